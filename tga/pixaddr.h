// pixaddr.h - where a pixel of the current window lies and how its bytes
// are read and written, across VESA banks (shared by readpix and writepix).
#pragma once
#include "initgrf.h"
#include "cmn/window.h"
#include "pc/pcmem.h"

#include <cstdint>
#include <cstring>

// The bytes a pixel of storage depth bpp touches (the nibble's byte for 4
// bits); 0 for a depth without pixel access.
inline int pixelbytes(int bpp)
{
    switch (bpp) {
    case 4:
    case 8: return 1;
    case 16: return 2;
    case 24: return 3;
    case 32: return 4;
    default: return 0;
    }
}

inline int insideclip(int x, int y)
{
    return x >= curwindow.minx && x < curwindow.maxx && y >= curwindow.miny && y < curwindow.maxy;
}

// Byte offset of pixel (x, y) from the window's base.
inline uint32_t pixeloffset(int x, int y)
{
    const int32_t *rows = (const int32_t *)pcptr(curwindow.rows);
    return (uint32_t)rows[y] + (uint32_t)x * curwindow.bpp / 8;
}

// The host address of n bytes at a linear address, null when they do not
// lie in the PC's memory (a window whose descriptor is wrong).
inline uint8_t *pixelmemory(uint32_t lin, int n)
{
    uint8_t *p = (uint8_t *)pcptr(lin);
    return p && pcinside(p, (size_t)n) ? p : nullptr;
}

// Moves n bytes between a buffer and the window at offset; a banked window
// selects the bank, and the part of a pixel that runs past the bank's end
// comes from (or goes to) the start of the next bank.
inline void pixeltransfer(uint32_t offset, uint8_t *buffer, int n, int write)
{
    uint32_t at = offset, first = (uint32_t)n;
    if (curwindow.banked) {
        setvesabank((int32_t)(offset >> 16));
        at = offset & 0xFFFF;
        if (at + first > 0x10000) first = 0x10000 - at;
    }
    if (uint8_t *p = pixelmemory(curwindow.base + at, (int)first))
        write ? std::memcpy(p, buffer, first) : std::memcpy(buffer, p, first);
    if (first == (uint32_t)n) return;
    setvesabank((int32_t)(offset >> 16) + 1);
    if (uint8_t *p = pixelmemory(curwindow.base, n - (int)first))
        write ? std::memcpy(p, buffer + first, n - first)
              : std::memcpy(buffer + first, p, n - first);
}
