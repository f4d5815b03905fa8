// fontchk.cpp - checks a font image read from a file before it is used:
// setfont trusts the offsets and glyph boxes it finds, so a loader holds
// them to the bytes it really read.
#include "textman.h"

#include <cstring>

const char *checkfont(const void *image, int32_t size)
{
    const uint8_t *base = (const uint8_t *)image;
    if (!image || size < (int32_t)sizeof(FONT_HEADER)) return "FONT TOO SHORT";
    const FONT_HEADER *font = (const FONT_HEADER *)base;
    if (!isfontsignature(font->signature)) return "NOT A FONT";
    int64_t table = font->chartable;
    int64_t tableend = table + (int64_t)font->count * (int64_t)sizeof(FONT_CHAR);
    if (table < FONT_TABLEAT || tableend > size) return "CHARACTER TABLE OUTSIDE THE FONT";
    int64_t glyphs = font->glyphimage;
    if (glyphs + (int64_t)sizeof(SHAPE_HEADER) > size)
        return "GLYPH IMAGE OUTSIDE THE FONT";
    const SHAPE_HEADER *image8 = (const SHAPE_HEADER *)(base + glyphs);
    uint8_t type = image8->type & 0x7F;
    if (type != SHAPE_1 && type != SHAPE_4) return "GLYPH IMAGE OF AN UNKNOWN TYPE";
    if (image8->width < 0 || image8->height < 0) return "GLYPH IMAGE OF A NEGATIVE SIZE";
    int bpp = type == SHAPE_4 ? 4 : 1;
    int64_t rowbytes = ((int64_t)image8->width * bpp + 7) / 8;
    if (glyphs + (int64_t)sizeof(SHAPE_HEADER) + rowbytes * image8->height > size)
        return "GLYPH IMAGE OUTSIDE THE FONT";
    for (int i = 0; i < font->count; i++) {
        FONT_CHAR c;
        std::memcpy(&c, base + table + (int64_t)i * (int64_t)sizeof(FONT_CHAR), sizeof c);
        if (c.x + c.width > image8->width || c.y + c.height > image8->height)
            return "GLYPH OUTSIDE THE GLYPH IMAGE";
    }
    return nullptr;
}
