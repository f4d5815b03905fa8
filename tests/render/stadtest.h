// stadtest.h - the match's presentation on a headless PC: memory, timer,
// keyboard and the 640x480 8-bit screen, an install that reads stadiums
// from C:'s stad/ and art from art/, the game record of a match between two
// teams; small parks written with the model and bank writers; the debug
// console's text.
#pragma once
#include "shpwrite.h"
#include "stadart.h"
#include "stadwrite.h"
#include "testpc.h"
#include "cmn/bldtbl.h"
#include "cmn/debug.h"
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "cmn/memman.h"
#include "cmn/row.h"
#include "field/wall.h"
#include "render/camera.h"
#include "render/palette.h"
#include "render/stadium.h"
#include "game/game.h"
#include "instdat/install.h"
#include "game/options.h"
#include "tga/initgrf.h"
#include "cmn/createw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// A palette of 6-bit triplets where entry i is a grey of value i for i up
// to 63 and a colour of its own above.
inline void greypalette(uint8_t palette[256][3])
{
    for (int i = 0; i < 256; i++) {
        palette[i][0] = (uint8_t)(i < 64 ? i : (i * 7) % 64);
        palette[i][1] = (uint8_t)(i < 64 ? i : (i * 13) % 64);
        palette[i][2] = (uint8_t)(i < 64 ? i : (i * 29) % 64);
    }
}

inline std::vector<uint32_t> argb(const uint8_t palette[256][3])
{
    std::vector<uint32_t> out(256);
    for (int i = 0; i < 256; i++)
        out[i] = 0xFF000000u | (uint32_t)palette[i][0] << 18 | (uint32_t)palette[i][1] << 10 |
                 (uint32_t)palette[i][2] << 2;
    return out;
}

// An 8-bit shape filled with one value, with a 6-bit palette when given.
inline SHPIMAGE flatshape(const std::string &name, int w, int h, uint8_t value,
                          const uint8_t (*palette)[3] = nullptr)
{
    SHPIMAGE s;
    s.name = name;
    s.width = (int16_t)w;
    s.height = (int16_t)h;
    s.pixels.assign((size_t)w * h, value);
    if (palette) {
        s.palettetype = SHAPE_PAL6;
        s.palette = argb(palette);
    }
    return s;
}

struct StadiumPC {
    TestPC pc;
    uint8_t dflt[256][3];

    StadiumPC()
    {
        EXPECT_GT(initmemmandefault(400), 0);
        initrow();
        inittimer(100);
        installkeyboard();
        initgraphics(640, 480, 8);
        setscreenwindow();
        insttype = INSTALL_ALLLOCAL;
        std::memset(&game, 0, sizeof game);
        game.matchstate = MATCH_RUNNING;
        game.team[SIDE_HOME] = 3;
        game.team[SIDE_AWAY] = 11;
        greypalette(dflt);
        pc.write("art/daypal.fsh", skinpalettebank(0));
        pc.write("art/nitepal.fsh", skinpalettebank(1));
    }
    ~StadiumPC()
    {
        FreeStadium();
        AllocPaletteTables(0);
        FreeLineBlend();
        AllocBlendLookup(0);
        freeinversetbl();
        walloutline.count = 0;
        curcamera = CAMERA_REC{};
        // The timer, the keyboard and the screen given back while this PC
        // is still there, so that the next test's PC installs them afresh.
        exitlist();
        restorerow();
    }

    // A park's files under the names of stadium row n: the model, its
    // texture bank and its palette bank with "DFLT".
    void writepark(int n, const BYTES &model, const std::vector<SHPIMAGE> &textures)
    {
        std::string shapes = stadiuminfo[n].shapes, palette = shapes;
        palette[3] = 'p';
        pc.write(std::string("stad/") + stadiuminfo[n].model, model);
        pc.write("stad/" + shapes, writeshapebank(textures));
        pc.write("stad/" + palette, writeshapebank({flatshape("DFLT", 4, 4, 1, dflt)}));
    }

    // The debug console's 25 lines, blanks at their ends dropped.
    std::vector<std::string> debuglines() const
    {
        std::vector<std::string> lines;
        const uint8_t *page = (const uint8_t *)pcptr(debugconsole.buffer);
        for (int row = 0; row < 25; row++) {
            std::string line;
            for (int col = 0; col < 80; col++) {
                uint8_t c = page[row * 160 + col * 2];
                line += c ? (char)c : ' ';
            }
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
    bool debugshows(const std::string &text) const
    {
        for (const std::string &line : debuglines())
            if (line == text) return true;
        return false;
    }
};

// The small park of the loader's tests: four walls round home plate 160
// high, two field tiles, a mound, and one polygon of each board type.
// Textures: 0 "grs" (a 3-character name), 1 "wall", 2 "miss", which no
// bank holds.
inline STD_MODEL smallpark()
{
    STD_MODEL m;
    m.textures = {{"grs", 0x00FF00}, {"wall", 0x808080}, {"miss", 0}};
    auto v = [&](int32_t x, int32_t y, int32_t z) {
        m.vertices.push_back({x, y, z});
        return (uint16_t)(m.vertices.size() - 1);
    };
    const int32_t c[4][2] = {{-3000, -3000}, {-3000, 3000}, {3000, 3000}, {3000, -3000}};
    for (int i = 0; i < 4; i++) {
        const int32_t *p = c[i], *q = c[(i + 1) % 4];
        STD_POLY w;
        w.type = SPT_WALL;
        w.texture = 1;
        w.vertex[0] = v(p[0], 160, p[1]);
        w.vertex[1] = v(q[0], 160, q[1]);
        w.vertex[2] = v(q[0], 0, q[1]);
        w.vertex[3] = v(p[0], 0, p[1]);
        m.stadpolys.push_back(w);
    }
    const uint16_t types[5] = {SPT_MOUND, SPT_LINESCORE, SPT_BOARD, SPT_PANEL, SPT_VIDEOBOARD};
    for (int t = 0; t < 5; t++) {
        STD_POLY p;
        p.type = types[t];
        p.texture = 0;
        int32_t x = -2000 + 200 * t;
        p.vertex[0] = v(x, 400, 2000);
        p.vertex[1] = v(x + 100, 400, 2000);
        p.vertex[2] = v(x + 100, 300, 2000);
        p.vertex[3] = v(x, 300, 2000);
        m.stadpolys.push_back(p);
    }
    for (int t = 0; t < 2; t++) {
        STD_FIELD f;
        f.texture = 0;
        int32_t x = -480 * (t + 1);
        f.vertex[0] = v(x, 0, 0);
        f.vertex[1] = v(x + 480, 0, 0);
        f.vertex[2] = v(x + 480, 0, 480);
        f.vertex[3] = v(x, 0, 480);
        m.fieldpolys.push_back(f);
    }
    return m;
}

// The small park's bank: "grs " (found with its blank) and "wall".
inline std::vector<SHPIMAGE> smalltextures()
{
    SHPIMAGE see = flatshape("grs ", 8, 8, 3);
    see.pixels[5] = 255; // a transparent pixel
    return {see, flatshape("wall", 8, 8, 4)};
}
