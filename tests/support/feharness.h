// feharness.h - front-end code on a headless PC: the 640x480 8-bit mode with
// the memory manager, scripted input on the virtual clock, one tick of the
// game's 100 Hz counter per frame, and frames taken as a hash of the screen's
// 8-bit pixels with its palette, as pixel lists or as PNG files.
#pragma once
#include "testpc.h"
#include "cmn/createw.h"
#include "cmn/getargb.h"
#include "cmn/keyboard.h"
#include "cmn/inittmr.h"
#include "cmn/memman.h"
#include "cmn/row.h"
#include "host/headless.h"
#include "host/png.h"
#include "shell/fedraw.h"
#include "shell/feinput.h"
#include "tga/readpix.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

struct FeHarness {
    TestPC pc;
    FeHarness()
    {
        EXPECT_GT(initmemmandefault(400), 0);
        initrow();
        inittimer(100);
        installkeyboard();
        FE_SetVideoMode();
    }
    // Loads a script of timed input (the headless back-end's format).
    void script(const char *text)
    {
        std::string error;
        ASSERT_TRUE(headlessscript(text, &error)) << error;
    }
    // One frame's worth of time: frames start 10 ms apart on the virtual
    // clock (what a frame's own work took counts towards them), the
    // script's events arrive, and the game counter moves one tick.
    uint64_t nextframe_us = 0;
    void tick()
    {
        if (nextframe_us == 0) nextframe_us = pcclock_us();
        nextframe_us += 10000;
        while (pcclock_us() < nextframe_us)
            pcidle();
        tickcount++;
    }
    // Runs a screen's frame function until it returns 0 or frames run out;
    // after each frame the hook sees the screen. Returns the frames run.
    template <typename FRAME, typename HOOK> int run(FRAME frame, HOOK afterframe, int maxframes)
    {
        int n = 0;
        while (n < maxframes) {
            tick();
            int more = frame();
            n++;
            afterframe(n);
            if (!more) break;
        }
        return n;
    }
};

// The screen's 8-bit pixels, row by row.
inline std::vector<uint8_t> fescreenpixels()
{
    WINDOW_HEADER saved = curwindow;
    setscreenwindow();
    resetclip();
    std::vector<uint8_t> p;
    p.reserve((size_t)screenwindow.width * screenwindow.height);
    for (int y = 0; y < screenwindow.height; y++)
        for (int x = 0; x < screenwindow.width; x++)
            p.push_back((uint8_t)readpixel(x, y));
    curwindow = saved;
    return p;
}

// A hash of the screen's pixels and its 256 palette entries.
inline uint64_t feframehash()
{
    uint64_t h = 1469598103934665603ull;
    auto add = [&](uint8_t b) { h = (h ^ b) * 1099511628211ull; };
    for (uint8_t b : fescreenpixels())
        add(b);
    uint8_t pal[768];
    getpalette8(0, 256, pal);
    for (uint8_t b : pal)
        add(b);
    return h;
}

// Writes the screen as a PNG through its palette; 1 when written.
inline int feframepng(const char *path)
{
    uint8_t pal[768];
    getpalette8(0, 256, pal);
    std::vector<uint8_t> p = fescreenpixels();
    std::vector<uint32_t> rgb(p.size());
    for (size_t i = 0; i < p.size(); i++)
        rgb[i] =
            (uint32_t)pal[3 * p[i]] << 16 | (uint32_t)pal[3 * p[i] + 1] << 8 | pal[3 * p[i] + 2];
    return hostwritepng(path, rgb.data(), screenwindow.width, screenwindow.height);
}
