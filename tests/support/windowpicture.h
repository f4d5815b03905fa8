// windowpicture.h - every pixel of the current window, for tests that
// compare whole pictures.
#pragma once
#include "cmn/createw.h"
#include "cmn/window.h"
#include "tga/pixaddr.h"
#include "tga/readpix.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// The stored bytes of the current window's rows, one after the other, read
// whole through the window's own bank-aware transfer: a call a pixel costs
// seconds a picture under the sanitizers. 0 when a depth has no pixel
// access or a row lies outside the PC's memory: readpixel then says what
// each pixel reads.
inline int windowrowbytes(std::vector<uint8_t> &bytes, size_t &rowsize)
{
    int bpp = curwindow.bpp;
    if (curwindow.width <= 0 || curwindow.height <= 0 || pixelbytes(bpp) == 0) return 0;
    rowsize = ((size_t)curwindow.width * (size_t)bpp + 7) / 8;
    bytes.assign(rowsize * (size_t)curwindow.height, 0);
    for (int y = 0; y < curwindow.height; y++) {
        uint32_t offset = pixeloffset(0, y);
        if (!curwindow.banked && !pixelmemory(curwindow.base + offset, (int)rowsize)) return 0;
        pixeltransfer(offset, bytes.data() + (size_t)y * rowsize, (int)rowsize, 0);
    }
    return 1;
}

// Every pixel of the current window, row by row, as readpixel gives it with
// the clip opened wide; the window's clip rectangle is left as it was.
inline std::vector<uint32_t> windowpicture()
{
    WINDOW_HEADER saved = curwindow;
    resetclip();
    std::vector<uint32_t> p((size_t)std::max(curwindow.width, 0) *
                            (size_t)std::max(curwindow.height, 0));
    std::vector<uint8_t> bytes;
    size_t rowsize = 0;
    int bpp = curwindow.bpp;
    if (windowrowbytes(bytes, rowsize)) {
        size_t i = 0;
        for (int y = 0; y < curwindow.height; y++) {
            const uint8_t *row = bytes.data() + (size_t)y * rowsize;
            for (int x = 0; x < curwindow.width; x++, i++) {
                const uint8_t *b = row + (size_t)x * bpp / 8;
                switch (bpp) {
                case 4: p[i] = x & 1 ? b[0] >> 4 : b[0] & 15u; break;
                case 8: p[i] = b[0]; break;
                case 16: p[i] = b[0] | (uint32_t)b[1] << 8; break;
                case 24: p[i] = b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16; break;
                default:
                    p[i] = b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24;
                }
            }
        }
    } else {
        size_t i = 0;
        for (int y = 0; y < curwindow.height; y++)
            for (int x = 0; x < curwindow.width; x++)
                p[i++] = readpixel(x, y);
    }
    curwindow = saved;
    return p;
}
