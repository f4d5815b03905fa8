// savetga.cpp - the screenshot writer.
//
// The TGA file (little-endian): an 18-byte header, the palette of an 8-bit
// window (256 entries of blue, green, red), then the rows of curwindow's
// clip rectangle bottom to top: palette indices, or blue, green, red of
// every pixel of any other depth.
#include "savetga.h"
#include "getargb.h"
#include "init.h"
#include "memman.h"
#include "savefile.h"
#include "window.h"
#include "tga/readpix.h"

#include <cstring>

namespace
{

constexpr int32_t HEADERSIZE = 18;
constexpr int32_t PALETTESIZE = 768;

int indexed()
{
    return curwindow.bpp == 8;
}

void put16(uint8_t *p, int32_t v)
{
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
}

void fillheader(uint8_t *h, int32_t w, int32_t ht)
{
    std::memset(h, 0, HEADERSIZE);
    h[1] = indexed() ? 1 : 0; // colour map present
    h[2] = indexed() ? 1 : 2; // colour-mapped or true colour
    put16(h + 5, indexed() ? 256 : 0);
    h[7] = 24;                    // colour map entries of 24 bits
    put16(h + 8, curwindow.minx); // origin
    put16(h + 10, curwindow.height - curwindow.maxy);
    put16(h + 12, w);
    put16(h + 14, ht);
    h[16] = indexed() ? 8 : 24;
    h[17] = 0; // rows bottom to top
}

int64_t filesize()
{
    int64_t w = curwindow.maxx - curwindow.minx, h = curwindow.maxy - curwindow.miny;
    if (w < 0) w = 0;
    if (h < 0) h = 0;
    return HEADERSIZE + w * h * (indexed() ? 1 : 3) + (indexed() ? PALETTESIZE : 0);
}

} // namespace

int32_t tgafilesize()
{
    int64_t size = filesize();
    return size > INT32_MAX ? INT32_MAX : (int32_t)size;
}

int savewindowtga(const char *name)
{
    int32_t w = curwindow.maxx - curwindow.minx, h = curwindow.maxy - curwindow.miny;
    if (w < 0) w = 0;
    if (h < 0) h = 0;
    int64_t size = filesize();
    // The buffer is reserved quietly: a screenshot that cannot be had is
    // reported by the result, never by ending the program.
    uint8_t *buffer = size <= INT32_MAX ? (uint8_t *)reservememadrquiet("savetga", (int32_t)size,
                                                                        sysconfig.defaultmemflags)
                                        : nullptr;
    if (!buffer) return 0;
    fillheader(buffer, w, h);
    uint8_t *p = buffer + HEADERSIZE;
    if (indexed()) {
        uint8_t rgb[PALETTESIZE];
        getpalette8(0, 256, rgb);
        for (int i = 0; i < 256; i++, p += 3) {
            p[0] = rgb[i * 3 + 2];
            p[1] = rgb[i * 3 + 1];
            p[2] = rgb[i * 3];
        }
    }
    for (int y = curwindow.maxy - 1; y >= curwindow.miny; y--) {
        for (int x = curwindow.minx; x < curwindow.maxx; x++) {
            uint32_t pixel = readpixel(x, y);
            if (indexed()) {
                *p++ = (uint8_t)pixel;
                continue;
            }
            uint32_t c = getargb(pixel);
            *p++ = (uint8_t)c;
            *p++ = (uint8_t)(c >> 8);
            *p++ = (uint8_t)(c >> 16);
        }
    }
    int ok = savefilequiet(name, buffer, (int32_t)size);
    freemem(buffer);
    return ok;
}
