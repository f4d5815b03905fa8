// fontwrite.cpp - the font writer: font images from coverage levels, from
// pictures of glyph cells, and from TrueType fonts through FreeType.
#include "fontwrite.h"
#include "cmn/shpbytes.h"
#include "font/textman.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <iconv.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{

// Returns 0 so a check can end with `return fail(...)`; the reason is stored only when error is
// non-null, since writefont's error defaults to null.
int fail(std::string *error, const std::string &why)
{
    if (error) *error = why;
    return 0;
}

// Covers the fields writefont stores as int8_t; a value outside -128..127 would wrap when cast.
int fitsbyte(int v)
{
    return v >= -128 && v <= 127;
}

int checkheader(const FONTDESC &font, std::string *error)
{
    if (font.signature.size() != 4 || !isfontsignature(font.signature.c_str()))
        return fail(error, "unknown font signature " + font.signature);
    if (font.bpp != 1 && font.bpp != 4) return fail(error, "glyph depth must be 1 or 4");
    // The table either starts at exactly FONT_TABLEAT or at or past the end of FONT_HEADER; any
    // other start would put entries over header fields the memcpy of the header has already
    // filled.
    if (font.tableat != FONT_TABLEAT && font.tableat < sizeof(FONT_HEADER))
        return fail(error, "the character table starts at 32 or from 34 on");
    if (!fitsbyte(font.xoffset) || !fitsbyte(font.yoffset) || !fitsbyte(font.lineparts[0]) ||
        !fitsbyte(font.lineparts[1]))
        return fail(error, "font offsets and line parts are signed bytes");
    // The count is stored as a uint16_t, so a larger count would wrap.
    if (font.glyphs.size() > 0xFFFF) return fail(error, "more than 65535 characters");
    return 1;
}

int checkglyph(const FONTGLYPH &g, int bpp, std::string *error)
{
    std::string name = "character " + std::to_string(g.code);
    if (g.width < 0 || g.width > 255 || g.height < 0 || g.height > 255)
        return fail(error, name + ": glyph sizes are unsigned bytes");
    // The pixel loop in writefont reads width*height levels, so this match keeps it inside the
    // vector.
    if (g.levels.size() != (size_t)g.width * (size_t)g.height)
        return fail(error, name + ": levels do not match the glyph's size");
    if (!fitsbyte(g.advance) || !fitsbyte(g.xoffset) || !fitsbyte(g.yoffset))
        return fail(error, name + ": advance and offsets are signed bytes");
    // Each 4-bit level fills one nibble and is ORed into its byte, so a value above 15 would spill
    // into the neighbouring pixel.
    if (bpp == 4 && std::any_of(g.levels.begin(), g.levels.end(), [](uint8_t v) { return v > 15; }))
        return fail(error, name + ": 4-bit levels run from 0 to 15");
    return 1;
}

// A glyph's top-left corner in the glyph image, in pixels.
struct PLACE {
    int x, y;
};

// Side by side in bands; 1-bit glyphs start on whole bytes, 4-bit ones on
// whole bytes as well (an even pixel).
int placeglyphs(const std::vector<const FONTGLYPH *> &glyphs, int bpp, int bandwidth,
                std::vector<PLACE> &places, int &width, int &height, std::string *error)
{
    // Each glyph's left edge falls on a byte: 8 pixels make a byte at 1 bit and 2 at 4 bits.
    int align = bpp == 1 ? 8 : 2;
    int x = 0, y = 0, band = 0;
    // Starting at one alignment unit keeps the image at least one byte wide; with no glyphs it is
    // 8 or 2 pixels wide and 1 high.
    width = align;
    for (const FONTGLYPH *g : glyphs) {
        // Only a band that already holds a glyph is closed, so a glyph wider than the band still
        // gets a band of its own. Example at 1 bit, band 16, widths 5, 5, 5: x goes 0, 8, 16, and
        // the third glyph opens a new band.
        if (x > 0 && x + g->width > bandwidth) {
            x = 0;
            y += band;
            band = 0;
        }
        places.push_back({x, y});
        // The width is rounded up to the alignment (5 becomes 8 and 9 becomes 16 at 1 bit), and a
        // glyph of width 0 takes no room.
        x += (g->width + align - 1) / align * align;
        band = std::max(band, g->height);
        width = std::max(width, x);
    }
    height = std::max(y + band, 1);
    // SHAPE_HEADER keeps both sizes in int16_t fields.
    if (width > 32767 || height > 32767)
        return fail(error, "the glyph image passes 32767 pixels; make the bands wider");
    return 1;
}

} // namespace

// Checks every field, sorts the glyphs by code, rejects duplicate codes and places the glyphs in
// bands. It then lays out the header, the table at tableat and a shape image right after the
// table. The result is empty on any failure.
BYTES writefont(const FONTDESC &font, std::string *error)
{
    if (!checkheader(font, error)) return {};
    std::vector<const FONTGLYPH *> glyphs;
    for (const FONTGLYPH &g : font.glyphs) {
        if (!checkglyph(g, font.bpp, error)) return {};
        glyphs.push_back(&g);
    }
    // Sorting gives a table that rises by code and puts equal codes side by side, which the
    // duplicate scan below relies on.
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const FONTGLYPH *a, const FONTGLYPH *b) { return a->code < b->code; });
    for (size_t i = 1; i < glyphs.size(); i++)
        if (glyphs[i]->code == glyphs[i - 1]->code) {
            fail(error, "character " + std::to_string(glyphs[i]->code) + " given twice");
            return {};
        }
    std::vector<PLACE> places;
    int width, height;
    // The band is never narrower than 8 pixels, one aligned 1-bit byte.
    if (!placeglyphs(glyphs, font.bpp, std::max(font.imagewidth, 8), places, width, height, error))
        return {};

    size_t count = glyphs.size();
    size_t imageat = font.tableat + count * sizeof(FONT_CHAR);
    // The width is rounded up to whole bytes: 10 pixels at 4 bits are 40 bits, so 5 bytes. At 1
    // bit the width is already a multiple of 8.
    size_t rowbytes = ((size_t)width * (size_t)font.bpp + 7) / 8;
    // The buffer starts zeroed, so pixels can be ORed in and the unused space stays empty.
    BYTES b(imageat + sizeof(SHAPE_HEADER) + rowbytes * (size_t)height, 0);
    // The header first: a table at 32 overlaps its firstcode word, which the
    // first entry then fills.
    FONT_HEADER h{};
    std::memcpy(h.signature, font.signature.data(), 4);
    h.size = (uint32_t)b.size();
    h.count = (uint16_t)count;
    h.flags = font.flags;
    h.xoffset = (int8_t)font.xoffset;
    h.yoffset = (int8_t)font.yoffset;
    h.lineparts[0] = (int8_t)font.lineparts[0];
    h.lineparts[1] = (int8_t)font.lineparts[1];
    h.chartable = font.tableat;
    h.glyphimage = (uint32_t)imageat;
    if (font.tableat != FONT_TABLEAT) h.firstcode = font.firstcode;
    std::memcpy(b.data(), &h, sizeof h);

    uint8_t *pixels = b.data() + imageat + sizeof(SHAPE_HEADER);
    for (size_t i = 0; i < count; i++) {
        const FONTGLYPH &g = *glyphs[i];
        FONT_CHAR entry{g.code,
                        (uint8_t)g.width,
                        (uint8_t)g.height,
                        (uint16_t)places[i].x,
                        (uint16_t)places[i].y,
                        (int8_t)g.advance,
                        (int8_t)g.xoffset,
                        (int8_t)g.yoffset};
        // The entries are written in sorted order, one FONT_CHAR each, from tableat on.
        std::memcpy(b.data() + font.tableat + i * sizeof entry, &entry, sizeof entry);
        for (int r = 0; r < g.height; r++) {
            uint8_t *row = pixels + (size_t)(places[i].y + r) * rowbytes;
            for (int c = 0; c < g.width; c++) {
                uint8_t v = g.levels[(size_t)r * g.width + c];
                int x = places[i].x + c;
                if (font.bpp == 1)
                    row[x >> 3] |= v ? (uint8_t)(0x80 >> (x & 7)) : 0;
                else
                    row[x >> 1] |= x & 1 ? v : (uint8_t)(v << 4);
            }
        }
    }
    // The shape header sits directly before the pixel rows, and its type follows the glyph depth.
    SHAPE_HEADER image{};
    image.type = font.bpp == 1 ? SHAPE_1 : SHAPE_4;
    image.width = (int16_t)width;
    image.height = (int16_t)height;
    std::memcpy(b.data() + imageat, &image, sizeof image);
    return b;
}

// Uses the depth already in font.bpp and appends to font.glyphs without clearing them. Cells run
// left to right, then down. Pixels past the last whole column or row are ignored, as are cells
// beyond the code count.
int fontfrompicture(const PICTURE &picture, int cellwidth, int cellheight,
                    const std::vector<uint16_t> &codes, int mono, int spacing, int linegap,
                    FONTDESC &font, std::string &error)
{
    if (cellwidth <= 0 || cellheight <= 0 || cellwidth > 255 || cellheight > 255)
        return fail(&error, "cells are 1 to 255 pixels a side");
    int columns = picture.width / cellwidth, rows = picture.height / cellheight;
    if ((size_t)columns * (size_t)rows < codes.size())
        return fail(&error, "the picture holds " + std::to_string(columns * rows) + " cells for " +
                                std::to_string(codes.size()) + " characters");
    font.lineparts[0] = cellheight;
    font.lineparts[1] = linegap;
    for (size_t i = 0; i < codes.size(); i++) {
        // With 16 columns of 16-pixel cells, code index 17 takes the cell at left 16 and top
        // cellheight.
        int left = (int)(i % columns) * cellwidth, top = (int)(i / columns) * cellheight;
        std::vector<uint8_t> cell((size_t)cellwidth * cellheight);
        int inked = 0;
        for (int y = 0; y < cellheight; y++)
            for (int x = 0; x < cellwidth; x++) {
                uint32_t p = picture.argb[(size_t)(top + y) * picture.width + left + x];
                // Lightness weights red, green and blue by 30, 59 and 11 out of 100, and alpha
                // then scales it: opaque white gives 255, and white at alpha 128 gives 128.
                uint32_t light =
                    ((p >> 16 & 0xFF) * 30 + (p >> 8 & 0xFF) * 59 + (p & 0xFF) * 11) / 100;
                uint32_t cover = light * (p >> 24) / 255;
                // The 4-bit value is coverage rounded to 0..15: a coverage of 128 becomes
                // (1920+127)/255, which is 8.
                uint8_t v = font.bpp == 1 ? cover >= 128 : (uint8_t)((cover * 15 + 127) / 255);
                cell[(size_t)y * cellwidth + x] = v;
                // This keeps the rightmost inked column over all rows, plus one.
                if (v) inked = std::max(inked, x + 1);
            }
        FONTGLYPH g;
        g.code = codes[i];
        // An empty cell leaves the glyph 0 by 0 with no levels, which checkglyph accepts.
        if (inked) {
            g.width = inked;
            g.height = cellheight;
            for (int y = 0; y < cellheight; y++)
                g.levels.insert(g.levels.end(), cell.begin() + (size_t)y * cellwidth,
                                cell.begin() + (size_t)y * cellwidth + inked);
        }
        // With a 16-pixel cell, 9 inked columns and spacing 1, the advance is 10; an empty cell
        // advances 8, and mono advances 16.
        g.advance = mono ? cellwidth : inked ? inked + spacing : cellwidth / 2;
        font.glyphs.push_back(std::move(g));
    }
    return 1;
}

// A code up to 0xFF is one byte; a larger code is two bytes, high first. Each call opens and
// closes its own converter. The result is 0 when the conversion fails, stops partway or yields
// anything other than exactly one 4-byte character.
uint32_t sjistounicode(uint16_t code)
{
    if (code == 0) return 0;
    char in[2];
    size_t inleft = 0;
    if (code > 0xFF) in[inleft++] = (char)(code >> 8);
    in[inleft++] = (char)code;
    // Code page 932 is the Shift-JIS of DOS/V machines: its single bytes
    // below 0x80 are ASCII.
    iconv_t cd = iconv_open("UTF-32LE", "CP932");
    if (cd == (iconv_t)-1) return 0;
    uint8_t out[8] = {};
    char *inp = in, *outp = (char *)out;
    size_t outleft = sizeof out;
    size_t done = iconv(cd, &inp, &inleft, &outp, &outleft);
    iconv_close(cd);
    // Exactly 4 bytes written means one code point. A lone lead byte leaves an incomplete
    // sequence, which iconv reports as an error.
    if (done == (size_t)-1 || inleft != 0 || outleft != sizeof out - 4) return 0;
    return getlittleendian(out, 4);
}

namespace
{

// The glyph FreeType rendered into the slot, as coverage levels.
int slotglyph(FT_GlyphSlot slot, int bpp, int ascent, FONTGLYPH &g, std::string &error)
{
    const FT_Bitmap &bm = slot->bitmap;
    // A negative pitch means the rows are stored bottom-up, which the row arithmetic below does
    // not handle.
    if (bm.pitch < 0) return fail(&error, "bottom-up bitmaps are not taken");
    if (bm.pixel_mode != FT_PIXEL_MODE_MONO && bm.pixel_mode != FT_PIXEL_MODE_GRAY)
        return fail(&error, "a glyph came in an unexpected pixel mode");
    g.width = (int)bm.width;
    g.height = (int)bm.rows;
    g.xoffset = slot->bitmap_left;
    // yoffset counts down from the top of the line: with an ascent of 12 and a bitmap_top of 9 it
    // is 3.
    g.yoffset = ascent - slot->bitmap_top;
    // The advance is in 26.6 fixed point, and adding 32 rounds it to the nearest pixel: 576 gives
    // 9 and 608 gives 10.
    g.advance = (int)((slot->advance.x + 32) >> 6);
    for (int y = 0; y < g.height; y++) {
        const uint8_t *row = bm.buffer + (size_t)y * (size_t)bm.pitch;
        for (int x = 0; x < g.width; x++) {
            // Mono bitmaps hold 1 bit a pixel, high bit first. Each bit is widened to 0 or 255 so
            // both modes go through the same thresholds.
            uint32_t v = bm.pixel_mode == FT_PIXEL_MODE_MONO
                             ? (row[x >> 3] >> (7 - (x & 7)) & 1) * 255
                             : row[x];
            g.levels.push_back(bpp == 1 ? v >= 128 : (uint8_t)((v * 15 + 127) / 255));
        }
    }
    return 1;
}

} // namespace

// The face and library are released on every path after they are made. The first failure ends the
// loop, and the glyphs appended before it stay in font.
int fontfromtruetype(const std::string &path, int pixelsize, const std::vector<uint16_t> &codes,
                     int sjis, FONTDESC &font, std::string &error)
{
    if (pixelsize < 1 || pixelsize > 100) return fail(&error, "pixel sizes run from 1 to 100");
    FT_Library library;
    if (FT_Init_FreeType(&library)) return fail(&error, "FreeType did not start");
    FT_Face face;
    if (FT_New_Face(library, path.c_str(), 0, &face)) {
        FT_Done_FreeType(library);
        return fail(&error, path + ": not a font FreeType can read");
    }
    int ok = 1;
    // A failed size only clears ok; the metrics below are still read, but the glyph loop does not
    // run.
    if (FT_Set_Pixel_Sizes(face, 0, (FT_UInt)pixelsize)) ok = fail(&error, path + ": no such size");
    // The metrics are in 26.6 and are rounded up, so a 12.2-pixel ascent becomes 13.
    int ascent = (int)((face->size->metrics.ascender + 63) >> 6);
    int height = (int)((face->size->metrics.height + 63) >> 6);
    font.lineparts[0] = ascent;
    font.lineparts[1] = height - ascent;
    if (sjis) font.flags |= FONT_SHIFTJIS;
    // At 1 bit, glyphs are hinted and rendered for a mono target, so the MONO branch of slotglyph
    // handles them.
    FT_Int32 load = FT_LOAD_RENDER | (font.bpp == 1 ? FT_LOAD_TARGET_MONO : FT_LOAD_DEFAULT);
    for (size_t i = 0; ok && i < codes.size(); i++) {
        uint32_t character = sjis ? sjistounicode(codes[i]) : codes[i];
        // Glyph index 0 is FreeType's missing glyph, and a code with no Unicode match comes back
        // as 0; both are skipped without error.
        if (!character || !FT_Get_Char_Index(face, character)) continue;
        FONTGLYPH g;
        g.code = codes[i];
        if (FT_Load_Char(face, character, load))
            ok =
                fail(&error, path + ": character " + std::to_string(character) + " did not render");
        else
            ok = slotglyph(face->glyph, font.bpp, ascent, g, error);
        if (ok) font.glyphs.push_back(std::move(g));
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return ok;
}

// Appends to codes, so a list that fails partway may already have added some codes. An empty list,
// an empty item or a trailing comma gives an empty item, which fails the number check.
int parsefontcodes(const std::string &list, std::vector<uint16_t> &codes)
{
    size_t start = 0;
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        std::string item = list.substr(start, comma == std::string::npos ? comma : comma - start);
        // For the last item, start moves past the end, which stops the loop.
        start = comma == std::string::npos ? list.size() + 1 : comma + 1;
        if (item == "fullwidth") {
            codes.insert(codes.end(), std::begin(fullwidthcodes), std::end(fullwidthcodes));
            continue;
        }
        char *end;
        // Base 0 takes decimal, 0x hex and leading-zero octal, so "32-126" adds 95 codes and
        // "0x8140-0x8145" adds 6.
        long first = std::strtol(item.c_str(), &end, 0), last = first;
        if (end == item.c_str()) return 0;
        if (*end == '-') {
            const char *second = end + 1;
            last = std::strtol(second, &end, 0);
            if (end == second) return 0;
        }
        // Leftover characters, a negative start, a code above 0xFFFF or a reversed range all
        // reject the list.
        if (*end || first < 0 || last > 0xFFFF || first > last) return 0;
        for (long c = first; c <= last; c++)
            codes.push_back((uint16_t)c);
    }
    return 1;
}
