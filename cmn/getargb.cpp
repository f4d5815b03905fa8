// getargb.cpp - the palette (in the DAC and as ARGB) and the conversion
// between ARGB colours and the pixel values of the current window.
#include "getargb.h"
#include "bldtbl.h"
#include "init.h"
#include "shpbytes.h"
#include "window.h"
#include "pc/machine.h"
#include "pc/ports.h"

#include <cstring>

// The palette as ARGB, written by setpalette6 and setpalette8 in every mode. getpalette6 and
// getpalette8 read it back only in modes deeper than 8 bits. getpaletteargb does the same outside
// DAC mode. getargb and nearestusablecolour read it in every mode.
uint32_t argbpalette[256];
// When set, getpalette8 passes the whole call to it before any range check.
void (*getpalette8hook)(int first, int count, uint8_t *triplets) = nullptr;

namespace
{

void resetgetargb()
{
    std::memset(argbpalette, 0, sizeof argbpalette);
    getpalette8hook = nullptr;
}
PC_RESET getargbreset(resetgetargb);

// How many entries from first lie inside the palette: a call whose range
// runs past entry 255 would write past the tables, so it stops there.
int inrange(int first, int count)
{
    if (first < 0 || first > 255 || count <= 0) return 0;
    // For example, first 250 and count 10 gives 6 entries, 250 to 255.
    return count < 256 - first ? count : 256 - first;
}

int dacmode()
{
    // At 8 bits per pixel or fewer, the colours live in the VGA DAC, which is reached through
    // ports 0x3C7 to 0x3C9.
    return sysconfig.bitsperpixel <= 8;
}

uint32_t argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return a << 24 | r << 16 | g << 8 | b;
}

uint8_t scale6to8(uint8_t v)
{
    // Rounds to nearest, so 63 gives 255 and 32 gives 130. scale8to6 is the inverse and maps 255
    // to 63 and 128 to 32.
    return (uint8_t)((v * 255 + 32) / 63);
}

uint8_t scale8to6(uint8_t v)
{
    return (uint8_t)((v * 63 + 128) / 255);
}

void transparent255()
{
    // Only entry 255 loses its alpha; its colour bits stay.
    argbpalette[255] &= 0x00FFFFFF;
}

} // namespace

int shapetypedepth(uint8_t type)
{
    // The top type bit is dropped first. An unknown type gives 0, which findcolour turns into
    // pixel 0 and getargb treats as a palette index.
    switch (basicshapetype(type & 0x7F)) {
    case SHAPE_4:
    case SHAPE_OLD4: return 4;
    case SHAPE_8:
    case SHAPE_OLD8: return 8;
    case SHAPE_15: return 15;
    case SHAPE_16: return 16;
    case SHAPE_24:
    case SHAPE_OLD24: return 24;
    case SHAPE_32: return 32;
    default: return 0;
    }
}

void setpalette6(int first, int count, const uint8_t *triplets)
{
    sysconfig.palettechanges++;
    count = inrange(first, count);
    for (int i = 0; i < count; i++) {
        const uint8_t *t = triplets + i * 3;
        // Each 6-bit component is masked and multiplied by 4, so 63 is stored as 252, not the 255
        // that scale6to8 gives.
        argbpalette[first + i] = argb(0xFF, (t[0] & 63u) * 4, (t[1] & 63u) * 4, (t[2] & 63u) * 4);
    }
    transparent255();
    // Writing 0x3C8 sets the DAC's write index. Each following triple written to 0x3C9 fills one
    // entry, and the index advances after every triple.
    if (!dacmode() || count == 0) return;
    outp(0x3C8, (uint8_t)first);
    for (int i = 0; i < count * 3; i++)
        outp(0x3C9, (uint8_t)(triplets[i] & 63));
}

void setpalette8(int first, int count, const uint8_t *triplets)
{
    sysconfig.palettechanges++;
    count = inrange(first, count);
    for (int i = 0; i < count; i++) {
        const uint8_t *t = triplets + i * 3;
        argbpalette[first + i] = argb(0xFF, t[0], t[1], t[2]);
    }
    transparent255();
    if (!dacmode() || count == 0) return;
    outp(0x3C8, (uint8_t)first);
    for (int i = 0; i < count * 3; i++)
        outp(0x3C9, (uint8_t)(triplets[i] / 4));
}

void getpalette6(int first, int count, uint8_t *triplets)
{
    count = inrange(first, count);
    if (count == 0) return;
    if (dacmode()) {
        // Writing 0x3C7 sets the DAC's read index. Three reads of 0x3C9 then return one entry.
        outp(0x3C7, (uint8_t)first);
        for (int i = 0; i < count * 3; i++)
            triplets[i] = inp(0x3C9);
        return;
    }
    for (int i = 0; i < count; i++) {
        uint32_t c = argbpalette[first + i];
        triplets[i * 3] = (uint8_t)((c >> 16 & 0xFF) / 4);
        triplets[i * 3 + 1] = (uint8_t)((c >> 8 & 0xFF) / 4);
        // Outside DAC mode the 8-bit components are divided by 4. For example, 255 becomes 63.
        triplets[i * 3 + 2] = (uint8_t)((c & 0xFF) / 4);
    }
}

void getpalette8(int first, int count, uint8_t *triplets)
{
    if (getpalette8hook) {
        getpalette8hook(first, count, triplets);
        return;
    }
    count = inrange(first, count);
    if (count == 0) return;
    if (dacmode()) {
        outp(0x3C7, (uint8_t)first);
        for (int i = 0; i < count * 3; i++) {
            uint8_t v = inp(0x3C9) & 63;
            // Widens the value to 8 bits with its top bits repeated below: 63 gives 255, 32 gives
            // 130 and 0 stays 0.
            triplets[i] = (uint8_t)(v * 4 + v / 16);
        }
        return;
    }
    for (int i = 0; i < count; i++) {
        uint32_t c = argbpalette[first + i];
        triplets[i * 3] = (uint8_t)(c >> 16);
        triplets[i * 3 + 1] = (uint8_t)(c >> 8);
        triplets[i * 3 + 2] = (uint8_t)c;
    }
}

void getpaletteargb(int first, int count, uint32_t *out)
{
    count = inrange(first, count);
    if (count == 0) return;
    if (!dacmode()) {
        for (int i = 0; i < count; i++)
            out[i] = argbpalette[first + i];
        return;
    }
    outp(0x3C7, (uint8_t)first);
    for (int i = 0; i < count; i++) {
        // Each declarator here is its own full expression, so the reads come in DAC order: red,
        // green, blue.
        uint32_t r = inp(0x3C9) & 63u, g = inp(0x3C9) & 63u, b = inp(0x3C9) & 63u;
        // The DAC's colours read back with the alpha its 6-bit scale gives.
        out[i] = argb(0xFC, r * 4, g * 4, b * 4);
    }
}

void rgb6toargb(int count, const uint8_t *source, uint32_t *destination)
{
    for (int i = 0; i < count; i++, source += 3)
        destination[i] = argb(i == 255 ? 0 : 0xFF, scale6to8(source[0]), scale6to8(source[1]),
                              scale6to8(source[2]));
}

void rgb8toargb(int count, const uint8_t *source, uint32_t *destination)
{
    for (int i = 0; i < count; i++, source += 3)
        destination[i] = argb(i == 255 ? 0 : 0xFF, source[0], source[1], source[2]);
}

void rgb6torgb8(int count, const uint8_t *source, uint8_t *destination)
{
    for (int i = 0; i < count * 3; i++)
        destination[i] = scale6to8(source[i]);
}

void rgb8torgb6(int count, const uint8_t *source, uint8_t *destination)
{
    for (int i = 0; i < count * 3; i++)
        destination[i] = scale8to6(source[i]);
}

void argbtorgb6(int count, const uint32_t *source, uint8_t *destination)
{
    for (int i = 0; i < count; i++) {
        destination[i * 3] = scale8to6((uint8_t)(source[i] >> 16));
        destination[i * 3 + 1] = scale8to6((uint8_t)(source[i] >> 8));
        destination[i * 3 + 2] = scale8to6((uint8_t)source[i]);
    }
}

void argbtorgb8(int count, const uint32_t *source, uint8_t *destination)
{
    for (int i = 0; i < count; i++) {
        destination[i * 3] = (uint8_t)(source[i] >> 16);
        destination[i * 3 + 1] = (uint8_t)(source[i] >> 8);
        destination[i * 3 + 2] = (uint8_t)source[i];
    }
}

int nearestusablecolour(uint32_t colour)
{
    int r = colour >> 16 & 0xFF, g = colour >> 8 & 0xFF, b = colour & 0xFF;
    // The comparison uses squared RGB distance, and ties keep the lowest index. If no usable entry
    // lies nearer than 99999, the result is 0.
    int best = 0, bestdistance = 99999;
    for (int i = 0; i < 256; i++) {
        if (!usablecolours[i]) continue;
        uint32_t c = argbpalette[i];
        int dr = (int)(c >> 16 & 0xFF) - r, dg = (int)(c >> 8 & 0xFF) - g, db = (int)(c & 0xFF) - b;
        int d = dr * dr + dg * dg + db * db;
        if (d < bestdistance) {
            bestdistance = d;
            best = i;
        }
    }
    return best;
}

uint32_t findcolour(uint32_t colour)
{
    uint32_t r = colour >> 16 & 0xFF, g = colour >> 8 & 0xFF, b = colour & 0xFF;
    switch (shapetypedepth(curwindow.type)) {
    // Keeps the top 5 bits of each component. For example, r 255, g 128, b 0 gives 31 << 10 | 16
    // << 5 = 32256. The 16-bit case keeps 6 bits of green, so the same colour gives 31 << 11 | 32
    // << 5 = 64512.
    case 15: return (r / 8) << 10 | (g / 8) << 5 | b / 8;
    case 16: return (r / 8) << 11 | (g / 4) << 5 | b / 8;
    case 24:
    case 32: return colour;
    case 4:
    case 8:
        // The table is indexed by the 5-bit red, green and blue values, 32768 entries in all.
        // Without the table, the usable palette entry nearest in colour is used.
        if (inversetable) return inversetable[(r / 8) * 1024 + (g / 8) * 32 + b / 8];
        return (uint32_t)nearestusablecolour(colour);
    default: return 0;
    }
}

uint32_t getargb(uint32_t pixel)
{
    switch (shapetypedepth(curwindow.type)) {
    case 15:
        if (pixel > 0xFFFF)
            FATALERROR("cmn\\getargb",
                       "getargb - INVALID 15 BIT COLOUR.\nCURRENT WINDOW BPP %d. REQUESTED ARGB "
                       "FOR COLOUR %d ($%x).\n",
                       curwindow.bpp, (int)pixel, pixel);
        // Each 5-bit field returns to the top of its byte with the low 3 bits zero and alpha 0.
        // For example, 32256 gives 0x00F88000.
        return (pixel >> 10 & 31) << 19 | (pixel >> 5 & 31) << 11 | (pixel & 31) << 3;
    case 16:
        if (pixel > 0xFFFF)
            FATALERROR("cmn\\getargb",
                       "getargb - INVALID 16 BIT COLOUR.\nCURRENT WINDOW BPP %d. REQUESTED ARGB "
                       "FOR COLOUR %d ($%x).\n",
                       curwindow.bpp, (int)pixel, pixel);
        // The 6-bit green field is shifted by 10, which puts it at the top of the green byte.
        return (pixel >> 11 & 31) << 19 | (pixel >> 5 & 63) << 10 | (pixel & 31) << 3;
    case 24:
    case 32: return pixel;
    default:
        // Every other depth, including 4, 8 and unknown types, treats the pixel as a palette
        // index.
        if (pixel > 255) {
            FATALERROR("cmn\\getargb",
                       "getargb - INVALID COLOUR INDEX.\nCURRENT WINDOW BPP %d. REQUESTED ARGB FOR "
                       "COLOUR INDEX %d "
                       "($%x).\n",
                       curwindow.bpp, (int)pixel, pixel);
            return 0;
        }
        return argbpalette[pixel];
    }
}
