// feharness.h - front-end code on a headless PC: the 640x480 8-bit mode with
// the memory manager, scripted input on the virtual clock, one tick of the
// game's 100 Hz counter per frame, frames taken as a hash of the screen's
// 8-bit pixels with its palette, as pixel lists or as PNG files, and 8-bit
// shapes built in the test's memory.
#pragma once
#include "testpc.h"
#include "windowpicture.h"
#include "cmn/createw.h"
#include "cmn/getargb.h"
#include "cmn/keyboard.h"
#include "cmn/inittmr.h"
#include "cmn/memman.h"
#include "cmn/row.h"
#include "cmn/shpbytes.h"
#include "host/headless.h"
#include "host/png.h"
#include "fekit/fedraw.h"
#include "fekit/feinput.h"
#include "tga/readpix.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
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

// The 8-bit pixels of a window (null: the screen), row by row; the current
// window is left as it was.
inline std::vector<uint8_t> fewindowpixels(const WINDOW_HEADER *w)
{
    WINDOW_HEADER saved = curwindow;
    if (w)
        setwindow(w);
    else
        setscreenwindow();
    std::vector<uint8_t> bytes;
    size_t rowsize;
    if (curwindow.bpp == 8 && windowrowbytes(bytes, rowsize)) {
        curwindow = saved;
        return bytes;
    }
    std::vector<uint32_t> picture = windowpicture();
    curwindow = saved;
    return std::vector<uint8_t>(picture.begin(), picture.end());
}

inline std::vector<uint8_t> fescreenpixels()
{
    return fewindowpixels(nullptr);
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

// An 8-bit shape in the test's memory: its header, then its pixel rows.
struct FeShape {
    std::vector<uint8_t> bytes;
    SHAPE_HEADER *shape() { return (SHAPE_HEADER *)bytes.data(); }
};

// A width x height shape with its hot spot at (cx, cy), pixel (x, y) given
// by pixel(x, y).
template <typename PIXEL> FeShape feshape8(int width, int height, int cx, int cy, PIXEL pixel)
{
    SHAPE_HEADER h{};
    h.type = SHAPE_8;
    h.width = (int16_t)width;
    h.height = (int16_t)height;
    h.cx = (int16_t)cx;
    h.cy = (int16_t)cy;
    FeShape s;
    int32_t stride = shaperowbytes(&h);
    s.bytes.assign(sizeof h + (size_t)height * stride, 0);
    std::memcpy(s.bytes.data(), &h, sizeof h);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            s.bytes[sizeof h + (size_t)(y * stride + x)] = pixel(x, y);
    return s;
}
