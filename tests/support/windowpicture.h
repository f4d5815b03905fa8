// windowpicture.h - every pixel of the current window, for tests that
// compare whole pictures.
#pragma once
#include "cmn/createw.h"
#include "cmn/window.h"
#include "tga/readpix.h"

#include <cstdint>
#include <vector>

// Every pixel of the current window, row by row, read with the clip opened
// wide; the window's clip rectangle is left as it was.
inline std::vector<uint32_t> windowpicture()
{
    WINDOW_HEADER saved = curwindow;
    resetclip();
    std::vector<uint32_t> p;
    for (int y = 0; y < curwindow.height; y++)
        for (int x = 0; x < curwindow.width; x++)
            p.push_back(readpixel(x, y));
    curwindow = saved;
    return p;
}
