// aspect.cpp - the 4:3 arithmetic of the window and the snapshots, and the
// raw picture's hash.
#include "aspect.h"

#include <algorithm>
#include <cstddef>

namespace
{

// Room a window manager takes above a window for its title bar.
constexpr int TITLEBAR = 64;

constexpr uint64_t FNV_OFFSET = 0xCBF29CE484222325ull;
constexpr uint64_t FNV_PRIME = 0x100000001B3ull;

uint64_t hash_colour(uint64_t h, uint32_t colour)
{
    for (int shift = 16; shift >= 0; shift -= 8) {
        h ^= (colour >> shift) & 0xFF;
        h *= FNV_PRIME;
    }
    return h;
}

} // namespace

void hostaspect(int width, int height, int *outw, int *outh)
{
    if (width <= 0 || height <= 0) {
        *outw = *outh = 0;
        return;
    }
    // In 64 bits: a product of two sizes may pass the range of an int.
    int64_t w = width, h = height;
    if (w * 3 >= h * 4) { // as wide as 4:3 or wider: the height grows
        *outw = width;
        *outh = (int)((w * 3 + 2) / 4);
    } else {
        *outw = (int)((h * 4 + 1) / 3);
        *outh = height;
    }
}

HOST_RECT hostframe(int width, int height, int winw, int winh, int fit)
{
    HOST_RECT r;
    int bw, bh;
    hostaspect(width, height, &bw, &bh);
    if (bw <= 0 || winw <= 0 || winh <= 0) return r;
    int k = fit ? 0 : std::min(winw / bw, winh / bh);
    if (k >= 1) {
        r.w = bw * k;
        r.h = bh * k;
    } else if ((int64_t)winw * bh <= (int64_t)winh * bw) { // the width limits
        r.w = winw;
        r.h = std::max(1, (int)((int64_t)winw * bh / bw));
    } else {
        r.h = winh;
        r.w = std::max(1, (int)((int64_t)winh * bw / bh));
    }
    r.x = (winw - r.w) / 2;
    r.y = (winh - r.h) / 2;
    return r;
}

void hostwindowsize(int deskw, int deskh, int *w, int *h)
{
    int k = std::max(1, std::min(deskw / 640, (deskh - TITLEBAR) / 480));
    *w = 640 * k;
    *h = 480 * k;
}

uint64_t hostpicturehash(const uint32_t *pixels, int width, int height)
{
    uint64_t h = FNV_OFFSET;
    size_t n = width > 0 && height > 0 ? (size_t)width * (size_t)height : 0;
    for (size_t i = 0; i < n; i++)
        h = hash_colour(h, pixels[i]);
    return h;
}

uint64_t hostpicturehashpalette(const uint8_t *indices, const uint32_t *palette, int width,
                                int height)
{
    uint64_t h = FNV_OFFSET;
    size_t n = width > 0 && height > 0 ? (size_t)width * (size_t)height : 0;
    for (size_t i = 0; i < n; i++)
        h = hash_colour(h, palette[indices[i]]);
    return h;
}
