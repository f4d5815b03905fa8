// drawrect.cpp - clearing and rectangle outlines, as runs of fillrect.
#include "drawrect.h"
#include "movdfl.h"
#include "cmn/window.h"

#include <algorithm>

namespace
{

using FILLER = void (*)(int x, int y, int width, int height, uint32_t value);

// Corners far outside the window are brought to just outside it, so that
// widths stay in range; what lies inside the clip rectangle is unchanged.
int32_t nearwindow(int32_t v)
{
    return std::clamp<int32_t>(v, -1, 16385);
}

// The top row across the full width, the right and then the left column
// between the top and bottom rows, the bottom row across the full width.
void outline(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t value, FILLER fill)
{
    int32_t left = nearwindow(std::min(x1, x2)), right = nearwindow(std::max(x1, x2));
    int32_t top = nearwindow(std::min(y1, y2)), bottom = nearwindow(std::max(y1, y2));
    int width = right - left + 1, inner = bottom - top - 1;
    fill(left, top, width, 1, value);
    fill(right, top + 1, 1, inner, value);
    fill(left, top + 1, 1, inner, value);
    fill(left, bottom, width, 1, value);
}

} // namespace

void clearwindow(uint32_t value)
{
    fillrect(curwindow.minx, curwindow.miny, curwindow.maxx - curwindow.minx,
             curwindow.maxy - curwindow.miny, value);
}

void drawrect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t value)
{
    outline(x1, y1, x2, y2, value, fillrect);
}

void xordrawrect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t value)
{
    outline(x1, y1, x2, y2, value, xorfillrect);
}
