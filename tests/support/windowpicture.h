// windowpicture.h - every pixel of the current window, for tests that
// compare whole pictures.
#pragma once
#include "cmn/createw.h"
#include "cmn/window.h"
#include "tga/pixaddr.h"
#include "tga/readpix.h"

#include <cstdint>
#include <vector>

// Every pixel of the current window, row by row, as readpixel gives it with
// the clip opened wide; the window's clip rectangle is left as it was. The
// rows are read whole through the window's own bank-aware transfer, since a
// call a pixel costs whole seconds a picture under the sanitizers.
inline std::vector<uint32_t> windowpicture()
{
    WINDOW_HEADER saved = curwindow;
    resetclip();
    std::vector<uint32_t> p;
    p.reserve((size_t)curwindow.width * (size_t)curwindow.height);
    int bpp = curwindow.bpp;
    if (curwindow.width > 0 && pixelbytes(bpp) > 0) {
        std::vector<uint8_t> row((size_t)(curwindow.width * bpp + 7) / 8);
        for (int y = 0; y < curwindow.height; y++) {
            uint32_t offset = pixeloffset(0, y);
            if (!curwindow.banked && !pixelmemory(curwindow.base + offset, (int)row.size())) {
                // A row outside the PC's memory: what each pixel reads.
                for (int x = 0; x < curwindow.width; x++)
                    p.push_back(readpixel(x, y));
                continue;
            }
            pixeltransfer(offset, row.data(), (int)row.size(), 0);
            for (int x = 0; x < curwindow.width; x++) {
                const uint8_t *b = row.data() + (size_t)x * bpp / 8;
                switch (bpp) {
                case 4: p.push_back(x & 1 ? b[0] >> 4 : b[0] & 15u); break;
                case 8: p.push_back(b[0]); break;
                case 16: p.push_back(b[0] | (uint32_t)b[1] << 8); break;
                case 24: p.push_back(b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16); break;
                default:
                    p.push_back(b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 |
                                (uint32_t)b[3] << 24);
                }
            }
        }
    } else {
        // A depth without whole-row access: readpixel says what it holds.
        for (int y = 0; y < curwindow.height; y++)
            for (int x = 0; x < curwindow.width; x++)
                p.push_back(readpixel(x, y));
    }
    curwindow = saved;
    return p;
}
