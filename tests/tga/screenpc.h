// screenpc.h - a fresh PC with a chosen video card and the memory manager
// running, for the graphics library's tests.
#pragma once
#include "testpc.h"
#include "cmn/memman.h"
#include "pc/vga.h"

#include <gtest/gtest.h>

#include <vector>

struct ScreenPC {
    TestPC pc;
    explicit ScreenPC(VGA_CARD card = VGA_CARD{})
    {
        card.portlog = 1;
        pcvgasetcard(card);
        EXPECT_GT(initmemmandefault(200), 0);
    }
};

// The VESA calls made since the last clear, as (AX, BX, CX, DX) quadruples
// of the given function (0 for all).
inline std::vector<VESA_CALL> vesacalls(uint16_t function = 0)
{
    std::vector<VESA_CALL> out;
    for (const VESA_CALL &c : pcvesacalllog())
        if (!function || c.ax == function) out.push_back(c);
    return out;
}

// The port writes logged since the last clear, as (port, value) pairs.
inline std::vector<std::pair<int, int>> portwrites()
{
    std::vector<std::pair<int, int>> out;
    for (const VGA_PORTLOG &p : pcvgaportlog())
        if (p.write) out.push_back({p.port, p.value});
    return out;
}
