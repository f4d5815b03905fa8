// scenefixture.h - a headless PC with the files the scripted scenes read
// (the figures, the scenes' park, the sky, skin and logo art), the memory,
// timer and keyboard of the match, and the scenes opened in a display mode.
#pragma once
#include "figfixture.h"
#include "panelart.h"
#include "scenes.h"
#include "stadgen.h"
#include "testpc.h"
#include "cmn/bldtbl.h"
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "cmn/memman.h"
#include "cmn/row.h"
#include "field/wall.h"
#include "render/camera.h"
#include "render/palette.h"
#include "instdat/install.h"
#include "shell/korva.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

// The park and art files, made once per test process.
inline const std::map<std::string, BYTES> &scenefiles()
{
    static std::map<std::string, BYTES> files;
    if (!files.empty()) return files;
    std::string error;
    std::string model = stadiuminfo[SCENEPARK].model;
    for (const std::string &name : parkfilenames()) {
        if (name.compare(0, 3, model.substr(0, 3)) != 0) continue;
        BYTES bytes;
        EXPECT_TRUE(makeparkfile(name, bytes, error)) << error;
        files["stad/" + name] = bytes;
    }
    for (const std::string &name : parkartnames()) {
        BYTES bytes;
        EXPECT_TRUE(makeparkart(name, bytes, error)) << error;
        files["art/" + name] = bytes;
    }
    // The panels' pictures at 320x200 and the half-inning backgrounds.
    ARTFONTS fonts;
    EXPECT_TRUE(artfonts(fonts, error)) << error;
    for (const char *name : {"menulo.fsh", "inning.qfs", "linning.qfs"}) {
        BYTES bytes;
        EXPECT_TRUE(makepanelfile(fonts, name, bytes, error)) << error;
        files[std::string("art/") + name] = bytes;
    }
    return files;
}

struct ScenePC {
    TestPC pc;
    explicit ScenePC(int32_t mode)
    {
        writefigurefiles(pc);
        for (const auto &[name, bytes] : scenefiles())
            pc.write(name, bytes);
        EXPECT_GT(initmemmandefault(400), 0);
        initrow();
        inittimer(100);
        installkeyboard();
        insttype = INSTALL_ALLLOCAL;
        openscenes(mode);
    }
    ~ScenePC()
    {
        closescenes();
        AllocPaletteTables(0);
        FreeLineBlend();
        AllocBlendLookup(0);
        freeinversetbl();
        walloutline.count = 0;
        exitlist();
        restorerow();
    }
};
