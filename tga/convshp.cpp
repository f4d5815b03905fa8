// convshp.cpp - shape conversion between pixel formats.
#include "convshp.h"
#include "pixio.h"
#include "cmn/bldtbl.h"
#include "cmn/debug.h"
#include "cmn/getargb.h"
#include "cmn/init.h"
#include "cmn/loadshp.h"
#include "cmn/memman.h"
#include "cmn/shpbytes.h"
#include "pc/machine.h"

#include <cstdio>
#include <cstring>

// Starts as argbpalette; setconvpalettes points it at palettebuffer or a shape's own palette.
// conv8to24 and conv8to32 read it, and convpal16 is built from it, so it must be set before an
// indexed source is converted to a deeper type.
const uint32_t *convpalette = argbpalette;
uint16_t convpal16[256];
int srcnibble = 0;
int dstnibble = 0;

namespace
{

// Backing store for convpalette. 256 entries cover any source of depth 8 or less; each
// setconvpalettes call rewrites it, which changes what an earlier convpalette seen by a caller
// holds.
uint32_t palettebuffer[256];

// Restores the shared conversion state to its starting values: convpalette back to argbpalette, a
// zeroed 16-bit table, and both nibble phases 0.
void resetconvshp()
{
    convpalette = argbpalette;
    std::memset(convpal16, 0, sizeof convpal16);
    srcnibble = dstnibble = 0;
}
PC_RESET convshpreset(resetconvshp);

// Bounds the chain in convertshapedepth. Each pass follows nexttype once; if the target is not
// reached after 10 passes, the last intermediate shape is returned.
constexpr int MAXSTEPS = 10;

// Widens each 5-bit field by shifting it up 3, with the low bits zero and alpha opaque: 0x7FFF
// gives 0xFFF8F8F8.
uint32_t from555(uint32_t v)
{
    return 0xFF000000u | (v >> 10 & 31) << 19 | (v >> 5 & 31) << 11 | (v & 31) << 3;
}

// Same as from555, with a 6-bit green shifted up 2: 0xFFFF gives 0xFFF8FCF8.
uint32_t from565(uint32_t v)
{
    return 0xFF000000u | (v >> 11 & 31) << 19 | (v >> 5 & 63) << 10 | (v & 31) << 3;
}

// Truncates, dropping the low bits of each channel and ignoring alpha: 0xFF8040 gives red 31,
// green 32 and blue 8, so 0xFC08.
uint32_t to565(uint32_t c)
{
    return ((c >> 16 & 0xFF) / 8) << 11 | ((c >> 8 & 0xFF) / 4) << 5 | (c & 0xFF) / 8;
}

uint32_t to555(uint32_t c)
{
    return ((c >> 16 & 0xFF) / 8) << 10 | ((c >> 8 & 0xFF) / 8) << 5 | (c & 0xFF) / 8;
}

// Keeps bit 15 and the green field (0x83E0) and exchanges the two 5-bit end fields, so 0x7C00
// becomes 0x001F.
uint32_t swapredblue15(uint32_t v)
{
    return (v & 0x83E0) | (v >> 10 & 31) | (v & 31) << 10;
}

// Fills convpal16 from convpalette for a 15- or 16-bit step.
void makeconvpal16(int depth, int keepkey)
{
    // The keepkey converters turn low-alpha entries into the key and move an opaque colour off the
    // key; the plain ones convert every entry by colour alone.
    ROWCONVERTER c = depth == 15 ? (keepkey ? convertpalette15 : conv32to15)
                                 : (keepkey ? convertpalette16 : conv32to16);
    // 256 entries of two bytes each.
    uint8_t packed[512];
    c((const uint8_t *)convpalette, packed, 256);
    for (int i = 0; i < 256; i++)
        convpal16[i] = load16(packed + 2 * i);
}

// An indexed source going deeper converts through the palette: its own, or
// with usecurrent the current colours through the remap table.
void setconvpalettes(const SHAPE_HEADER *palrecord, int sourcedepth, int stepdepth, int usecurrent,
                     int keepkey)
{
    // Only the first 1 << sourcedepth entries are filled (16 for a 4-bit source), each taken as
    // the current colour that remaptable assigns to that index.
    if (usecurrent) {
        for (int i = 0; i < (1 << sourcedepth); i++)
            palettebuffer[i] = argbpalette[remaptable[i]];
        convpalette = palettebuffer;
    } else {
        // A null palrecord yields argbpalette itself, with palettebuffer untouched.
        convpalette = getshapepalette(palrecord, palettebuffer);
    }
    // Only 15- and 16-bit steps need convpal16; 24- and 32-bit steps read convpalette directly.
    if (stepdepth == 15 || stepdepth == 16) makeconvpal16(stepdepth, keepkey);
}

// Depth is rounded up to even so that 15 counts as 16, then bits are rounded up to whole bytes:
// width 3 at depth 4 gives 2 bytes, width 5 at depth 15 gives 10. The 64-bit product keeps large
// widths from overflowing.
int64_t rowbytesof(int32_t width, int depth)
{
    return ((int64_t)width * ((depth + 1) & ~1) + 7) / 8;
}

} // namespace

// ---- the converters ----

void copy4(const uint8_t *s, uint8_t *d, int32_t n)
{
    // With equal phases, a leading odd pixel is copied alone and the rest moves as whole bytes. A
    // final odd pixel takes only the low four bits of its byte and keeps the destination's high
    // four. With n 5 and phase 0, two bytes are moved and the third is merged. With unequal
    // phases, the copy goes pixel by pixel.
    int32_t i = 0;
    if (srcnibble == dstnibble) {
        if (srcnibble && n > 0) {
            setnibble(d, 1, getnibble(s, 1));
            s++, d++, i = 1;
        }
        int32_t whole = (n - i) / 2;
        blockmove(s, d, whole);
        if ((n - i) & 1) d[whole] = (uint8_t)((d[whole] & 0xF0) | (s[whole] & 0x0F));
        return;
    }
    for (; i < n; i++)
        setnibble(d, dstnibble + i, getnibble(s, srcnibble + i));
}

// Same-format copies move count times the bytes per pixel; 15- and 16-bit rows both go through
// copy16.
void copy8(const uint8_t *s, uint8_t *d, int32_t n)
{
    blockmove(s, d, n);
}
void copy16(const uint8_t *s, uint8_t *d, int32_t n)
{
    blockmove(s, d, n * 2);
}
void copy24(const uint8_t *s, uint8_t *d, int32_t n)
{
    blockmove(s, d, n * 3);
}
void copy32(const uint8_t *s, uint8_t *d, int32_t n)
{
    blockmove(s, d, n * 4);
}

void conv4to8(const uint8_t *s, uint8_t *d, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        d[i] = getnibble(s, srcnibble + i);
}

void conv8to4(const uint8_t *s, uint8_t *d, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        setnibble(d, dstnibble + i, s[i]);
}

// Reads convpal16, so the step must have been prepared by setconvpalettes with a 15- or 16-bit
// step depth.
void conv4to16(const uint8_t *s, uint8_t *d, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        store16(d + 2 * i, convpal16[getnibble(s, srcnibble + i)]);
}

void conv8to16(const uint8_t *s, uint8_t *d, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        store16(d + 2 * i, convpal16[s[i]]);
}

// Reads convpalette, which must be set before the call.
void conv8to24(const uint8_t *s, uint8_t *d, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        store24(d + 3 * i, convpalette[s[i]]);
}

void conv8to32(const uint8_t *s, uint8_t *d, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        store32(d + 4 * i, convpalette[s[i]]);
}

// Moves red and green up one bit and leaves blue, so green's new low bit is 0: 0x7FFF becomes
// 0xFFDF. The key 0 stays 0.
void conv15to16(const uint8_t *s, uint8_t *d, int32_t n)
{
    for (int32_t i = 0; i < n; i++) {
        uint32_t v = load16(s + 2 * i);
        store16(d + 2 * i, (v & 0x7FE0) << 1 | (v & 0x1F));
    }
}

// Drops green's lowest bit: 0xFFFF becomes 0x7FFF.
void conv16to15(const uint8_t *s, uint8_t *d, int32_t n)
{
    for (int32_t i = 0; i < n; i++) {
        uint32_t v = load16(s + 2 * i);
        store16(d + 2 * i, (v >> 1 & 0x7FE0) | (v & 0x1F));
    }
}

void conv15to32(const uint8_t *s, uint8_t *d, int32_t n)
{
    for (int32_t i = 0; i < n; i++) {
        uint32_t v = load16(s + 2 * i);
        // The key value becomes an ARGB word of 0, fully transparent, instead of an opaque black.
        store32(d + 4 * i, v == shapekey16 ? 0 : from555(v));
    }
}

void conv16to32(const uint8_t *s, uint8_t *d, int32_t n)
{
    for (int32_t i = 0; i < n; i++) {
        uint32_t v = load16(s + 2 * i);
        store32(d + 4 * i, v == shapekey16 ? 0 : from565(v));
    }
}

void conv16to24(const uint8_t *s, uint8_t *d, int32_t n)
{
    for (int32_t i = 0; i < n; i++) {
        uint32_t v = load16(s + 2 * i);
        // Writes blue, then green, then red, with no key check, so the key turns into black.
        d[3 * i] = (uint8_t)((v & 31) * 8);
        d[3 * i + 1] = (uint8_t)((v >> 5 & 63) * 4);
        d[3 * i + 2] = (uint8_t)((v >> 11 & 31) * 8);
    }
}

void conv16to8(const uint8_t *s, uint8_t *d, int32_t n)
{
    for (int32_t i = 0; i < n; i++) {
        // The inverse index keeps 5 bits per channel: white (31, 63, 31) gives 0x7FFF, so the
        // table is read at up to 32768 entries.
        uint32_t v = load16(s + 2 * i);
        uint32_t r5 = v >> 11 & 31, g6 = v >> 5 & 63, b5 = v & 31;
        // The nearest palette index, whatever the depth of the current
        // window: the inverse table, else the search over usable colours.
        d[i] = inversetable ? inversetable[r5 << 10 | (g6 / 2) << 5 | b5]
                            : (uint8_t)nearestusablecolour(from565(v));
    }
}

void conv24to32(const uint8_t *s, uint8_t *d, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        store32(d + 4 * i, 0xFF000000u | load24(s + 3 * i));
}

// Unlike conv24to32, which reads the pixel through load24, the first byte here is red; both set
// alpha to opaque.
void conv24rgbto32(const uint8_t *s, uint8_t *d, int32_t n)
{
    for (int32_t i = 0; i < n; i++) {
        const uint8_t *p = s + 3 * i;
        store32(d + 4 * i, 0xFF000000u | (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2]);
    }
}

void conv32to24(const uint8_t *s, uint8_t *d, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        store24(d + 3 * i, load32(s + 4 * i));
}

void conv32to16(const uint8_t *s, uint8_t *d, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        store16(d + 2 * i, to565(load32(s + 4 * i)));
}

void conv32to15(const uint8_t *s, uint8_t *d, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        store16(d + 2 * i, to555(load32(s + 4 * i)));
}

void convertpalette16(const uint8_t *s, uint8_t *d, int32_t n)
{
    for (int32_t i = 0; i < n; i++) {
        uint32_t c = load32(s + 4 * i), v = shapekey16;
        // Alpha below 0x40 gives the key. An opaque colour that truncates to the key, such as
        // 0xFF000000, is moved to shapeblack16 so it stays visible.
        if (c >> 24 >= 0x40) {
            v = to565(c);
            if (v == shapekey16) v = shapeblack16;
        }
        store16(d + 2 * i, v);
    }
}

void convertpalette15(const uint8_t *s, uint8_t *d, int32_t n)
{
    for (int32_t i = 0; i < n; i++) {
        // Uses 0 and 1 directly, the same values as shapekey16 and shapeblack16.
        uint32_t c = load32(s + 4 * i), v = 0;
        if (c >> 24 >= 0x40) {
            v = to555(c);
            if (v == 0) v = 1;
        }
        store16(d + 2 * i, v);
    }
}

void convswap15(const uint8_t *s, uint8_t *d, int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        store16(d + 2 * i, swapredblue15(load16(s + 2 * i)));
}

// ---- the tables ----

// clang-format off
const CONVERT_TABLES converttables = {
{
    //  4     8     15    16    24    32    old15      <- target class
    {0x7A, 0x7B, 0x7E, 0x78, 0x7B, 0x7B, 0x7E}, // 4
    {0x7A, 0x7B, 0x7E, 0x78, 0x7F, 0x7D, 0x7E}, // 8
    {0x78, 0x78, 0x7E, 0x78, 0x78, 0x7D, 0x42}, // 15
    {0x7B, 0x7B, 0x7E, 0x78, 0x7F, 0x7D, 0x7E}, // 16
    {0x7D, 0x7D, 0x7D, 0x7D, 0x7F, 0x7D, 0x7D}, // 24
    {0x78, 0x78, 0x7E, 0x78, 0x7F, 0x7D, 0x7E}, // 32
    {0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x42}, // old 15
},
// the converters keeping the colour key
{
    {copy4, conv4to8, conv4to16, conv4to16, conv4to8, conv4to8, conv4to16},
    {conv8to4, copy8, conv8to16, conv8to16, conv8to24, conv8to32, conv8to16},
    {conv15to16, conv15to16, copy16, conv15to16, conv15to16, conv15to32, convswap15},
    {conv16to8, conv16to8, conv16to15, copy16, conv16to24, conv16to32, conv16to15},
    {conv24to32, conv24to32, conv24to32, conv24to32, copy24, conv24to32, conv24to32},
    {convertpalette16, convertpalette16, convertpalette15, convertpalette16, conv32to24, copy32,
     convertpalette15},
    {convswap15, convswap15, convswap15, convswap15, convswap15, convswap15, copy16},
},
// the plain converters
{
    {copy4, conv4to8, conv4to16, conv4to16, conv4to8, conv4to8, conv4to16},
    {conv8to4, copy8, conv8to16, conv8to16, conv8to24, conv8to32, conv8to16},
    {conv15to16, conv15to16, copy16, conv15to16, conv15to16, conv15to32, convswap15},
    {conv16to8, conv16to8, conv16to15, copy16, conv16to24, conv16to32, conv16to15},
    {conv24to32, conv24to32, conv24to32, conv24to32, copy24, conv24to32, conv24to32},
    {conv32to16, conv32to16, conv32to15, conv32to16, conv32to24, copy32, conv32to15},
    {convswap15, convswap15, convswap15, convswap15, convswap15, convswap15, copy16},
},
};
// clang-format on

// ---- palettes ----

const uint32_t *getshapepalette(const SHAPE_HEADER *shape, uint32_t *buffer)
{
    // Callers must use the returned pointer: it is argbpalette when there is no record, and buffer
    // otherwise.
    const SHAPE_HEADER *record = shape ? findshapepalette(shape) : nullptr;
    if (!record) return argbpalette;
    const uint8_t *entries = (const uint8_t *)record + SHAPERECORDHEADER;
    switch (record->type) {
    case SHAPE_PAL6: rgb6toargb(256, entries, buffer); break;
    case SHAPE_PAL8: rgb8toargb(256, entries, buffer); break;
    // A 565 entry equal to the key comes out as a transparent 0.
    case SHAPE_PAL565: conv16to32(entries, (uint8_t *)buffer, 256); break;
    case SHAPE_PAL555: {
        uint8_t swapped[512];
        // The 555 record stores red and blue the other way round from conv15to32's order, so the
        // entries are swapped first through a 512-byte scratch.
        convswap15(entries, swapped, 256);
        conv15to32(swapped, (uint8_t *)buffer, 256);
        break;
    }
    // Any other record type is taken as 256 ARGB words as stored.
    default: std::memcpy(buffer, entries, 256 * 4); break;
    }
    return buffer;
}

// ---- whole shapes ----

ROWCONVERTER getrowconverter(const SHAPE_HEADER *shape, uint8_t target, int keepkey)
{
    // The installer's build has only the converters that keep the colour key.
    if (installerlibrary) keepkey = 1;
    int from = getconvindex(shape->type), to = getconvindex(target);
    // Only a single step is accepted: null unless one table step already produces the target's
    // basic type. Longer chains need convertshapedepth.
    if (from < 0 || to < 0 || converttables.nexttype[from][to] != basicshapetype(target))
        return nullptr;
    int sourcedepth = shapetypebpp[shape->type & 0x7F], stepdepth = shapetypebpp[target & 0x7F];
    // The palette set here stays in the globals after the call, until the next conversion or
    // reset.
    if (sourcedepth <= 8 && stepdepth > 8)
        setconvpalettes(findshapepalette(shape), sourcedepth, stepdepth, 0, keepkey);
    return keepkey ? converttables.key[from][to] : converttables.plain[from][to];
}

SHAPE_HEADER *convertshapedepth(const SHAPE_HEADER *shape, uint8_t target, int usecurrent,
                                int keepkey)
{
    if (installerlibrary) keepkey = 1;
    // The block's closing mark: the installer's build writes its own.
    const char *mark = installerlibrary ? "FEND" : "CSHP";
    // Found once on the original shape, because the intermediate shapes carry no records.
    const SHAPE_HEADER *palrecord = findshapepalette(shape);
    const SHAPE_HEADER *source = shape;
    SHAPE_HEADER *made = nullptr;
    for (int step = 0; step < MAXSTEPS; step++) {
        int from = getconvindex(source->type);
        if (from < 0) {
            FATALERROR("tga\\convshp", "convertshapedepth - SOURCE SHAPE TYPE UNRECOGNIZED ($%02x)",
                       source->type);
            return nullptr;
        }
        int to = getconvindex(target);
        if (to < 0) {
            FATALERROR("tga\\convshp",
                       "convertshapedepth - REQUESTED DESTINATION SHAPE TYPE UNRECOGNIZED ($%02x)",
                       target);
            return nullptr;
        }
        ROWCONVERTER convert =
            keepkey ? converttables.key[from][to] : converttables.plain[from][to];
        // A next type of 0 marks a pair of classes with no path.
        uint8_t next = converttables.nexttype[from][to];
        if (next == 0) {
            FATALERROR("tga\\convshp",
                       "convertshapetype - UNABLE TO CONVERT TO TARGET SHAPE TYPE.\nInitial shape "
                       "type ($%02x). Target shape type ($%02x)\n",
                       shape->type, target);
            return nullptr;
        }
        int sourcedepth = shapetypebpp[source->type], stepdepth = shapetypebpp[next];
        // A negative width or height converts as empty, yet the header still copies the stored
        // values.
        int32_t width = source->width > 0 ? source->width : 0;
        int32_t height = source->height > 0 ? source->height : 0;
        int32_t sourcerow = shaperowbytes(source);
        int64_t row = rowbytesof(width, stepdepth);
        // The extra 4 bytes hold the closing mark after the last row. For example, width 100 at
        // step depth 16 gives rows of 200 bytes, so 50 rows need the header plus 10004 bytes.
        int64_t bytes = (int64_t)sizeof(SHAPE_HEADER) + height * row + 4;
        if (bytes > INT32_MAX) {
            FATALERROR("tga\\convshp", "convertshapedepth - SHAPE TOO LARGE. %dx%dx%d->%dx%dx%d\n",
                       width, height, sourcedepth, width, height, stepdepth);
            return nullptr;
        }
        if (sourcedepth <= 8 && stepdepth > 8) {
            setconvpalettes(palrecord, sourcedepth, stepdepth, usecurrent, keepkey);
            // Only the first deepening uses the current colours; a later one, such as 8 to 16
            // after 4 to 8, uses the palette record.
            usecurrent = 0;
        }
        char name[16];
        std::snprintf(name, sizeof name, "%dto%d", sourcedepth, stepdepth);
        SHAPE_HEADER *out =
            (SHAPE_HEADER *)reservememadr(name, (int32_t)bytes, sysconfig.defaultmemflags);
        if (!out) { // no room: the fatal stop's hook returned
            if (made) freemem(made);
            return nullptr;
        }
        // Clears the header and every row, including row padding, but leaves the last 4 bytes for
        // the mark written next.
        std::memset(out, 0, (size_t)bytes - 4);
        out->type = next;
        out->width = source->width;
        out->height = source->height;
        out->cx = source->cx;
        out->cy = source->cy;
        out->x = source->x;
        out->y = source->y;
        uint8_t *sentinel = shapepixels(out) + height * row;
        std::memcpy(sentinel, mark, 4);
        const uint8_t *from_row = shapepixels(source);
        uint8_t *to_row = shapepixels(out);
        // Each side advances by its own stride: shaperowbytes for the source and the rounded row
        // for the result.
        for (int32_t y = 0; y < height; y++, from_row += sourcerow, to_row += row)
            convert(from_row, to_row, width);
        // If the fatal stop returns, conversion goes on with this shape.
        if (std::memcmp(sentinel, mark, 4) != 0)
            FATALERROR("tga\\convshp", "convshp - SENTINAL CORRUPTED. %dx%dx%d->%dx%dx%d\n", width,
                       height, sourcedepth, width, height, stepdepth);
        // The previous intermediate is freed only now, because it was this step's source. The
        // caller's shape is never freed, since made is null on the first pass.
        if (made) freemem(made);
        source = made = out;
        if (next == target) return made;
    }
    return made;
}

SHAPE_HEADER *convertshape(const SHAPE_HEADER *shape, uint8_t target)
{
    // Keeps the colour key and uses the shape's own palette.
    return convertshapedepth(shape, target, 0, 1);
}

SHAPE_HEADER *convertshapebpp(const SHAPE_HEADER *shape, int bpp)
{
    return convertshapedepth(shape, bpptoshapetype(bpp), 0, 1);
}
