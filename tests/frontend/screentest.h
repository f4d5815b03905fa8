// screentest.h - a screen handler run whole on a headless PC: the sample
// disc's banks and fonts of the screens in the front-end folder, the game's
// timer driving tickcount on the virtual clock, scripted keys, and the
// screen machine holding the program's screens, set to a flow.
#pragma once
#include "feharness.h"
#include "discfonts.h"
#include "discmenus.h"
#include "leaguegen.h"
#include "cmn/inittmr.h"
#include "pc/intr.h"
#include "league/playerdb.h"
#include "fekit/fefiles.h"
#include "fekit/fescreen.h"
#include "game/game.h"
#include "instdat/install.h"
#include "shell/korva.h"
#include "game/options.h"
#include "league/gamesetup.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

// A file of the sample disc made by its maker, once a test program.
using DISCMAKER = int (*)(const ARTFONTS &, const std::string &, BYTES &, std::string &);
inline const BYTES &madefile(const std::string &name, DISCMAKER make)
{
    static std::map<std::string, BYTES> made;
    auto found = made.find(name);
    if (found != made.end()) return found->second;
    static ARTFONTS fonts;
    static int havefonts = 0;
    std::string error;
    if (!havefonts) {
        EXPECT_TRUE(artfonts(fonts, error)) << error;
        havefonts = 1;
    }
    BYTES bytes;
    EXPECT_TRUE(make(fonts, name, bytes, error)) << error;
    return made[name] = bytes;
}

inline int makefontordisc(const ARTFONTS &fonts, const std::string &name, BYTES &out,
                          std::string &error)
{
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".ffn") == 0)
        return makefontfile(name, out, error);
    return makemenubank(fonts, name, out, error);
}

// A bank or font of the sample disc, made once a test program.
inline const BYTES &discfile(const std::string &name)
{
    return madefile(name, makefontordisc);
}

// A screen that never leaves would keep the virtual clock running for ever:
// past this much of the PC's clock (five times the main menu's idle time)
// the test program stops, failing. The watchdog is a clock event of the PC,
// not a timer of the program, so a screen whose timer never ticks is caught
// as well.
constexpr uint64_t SCREENDEADLINE_US = 300000000;
inline void screenwatchdog(PC_EVENT *)
{
    std::fprintf(stderr, "the screen did not leave within %u s of the PC's clock\n",
                 (unsigned)(SCREENDEADLINE_US / 1000000));
    std::_Exit(3);
}

struct ScreenTest : testing::Test, FeHarness {
    ScreenTest()
    {
        insttype = INSTALL_ALLLOCAL;
        tickcount = 0;
        // The program's screens, as start-up hands them to the screen
        // machine: the main menu offers the modes whose screens are there.
        SetScreenHandlers(screenhandlers);
        addtimer(TimerTick);
        watchdog.fire = screenwatchdog;
        pcarm(&watchdog, pcclock_us() + SCREENDEADLINE_US);
        SetDefaultOptions();
        InitGame(0, 6, 14, -1, -1, -1, -1, -1, -1);
    }
    // The modules that keep blocks of the PC between tests let them go, so
    // that the next test's PC starts them afresh.
    ~ScreenTest()
    {
        FE_FreeBackBuffer();
        restorerow();
        pcdisarm(&watchdog);
        removetimer(TimerTick);
    }
    PC_EVENT watchdog;
    // Scripted keys timed from now: the first line's "+ms" counts from the
    // PC's present time rather than from its start, so that a test can run
    // a screen more than once.
    void script(const char *text)
    {
        std::string keys = text;
        if (keys.size() > 1 && keys[0] == '+') {
            size_t end = keys.find(' ');
            uint64_t first = pcclock_us() / 1000 + std::stoull(keys.substr(1, end - 1));
            keys = std::to_string(first) + keys.substr(end);
        }
        FeHarness::script(keys.c_str());
    }
    // Files of the front-end folder, as the disc makes them.
    void files(std::initializer_list<const char *> names)
    {
        for (const char *name : names)
            pc.write(std::string("fegfx/") + name, discfile(name));
    }
    void flags(int team)
    {
        char name[16];
        for (char side : {'A', 'B'}) {
            std::snprintf(name, sizeof name, "FLAG%02d%c.fsh", team, side);
            pc.write(std::string("fegfx/") + name, discfile(name));
        }
    }
    // The screen machine at a place of a flow.
    void atflow(const int32_t *flow, int32_t index, int32_t previous = 0)
    {
        curflow = flow;
        flowidx = index;
        curscreen = flow[index];
        prevscreen = previous;
        nextscreen = 0;
        nextscreenfn = nullptr;
        leavefe = fedemo = fequit = 0;
    }
    // Every front-end file is given back when a screen leaves.
    void expectreleased()
    {
        for (int i = 0; i < NUMFEFILES; i++)
            EXPECT_EQ(fefiletab[i].block, nullptr) << fefiletab[i].name;
    }
};
