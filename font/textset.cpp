// textset.cpp - selecting a font image and the glyph renderer that draws it.
#include "textman.h"
#include "glyph.h"
#include "cmn/init.h"
#include "cmn/memman.h"

#include <cstring>

namespace
{

const char *const fontsignatures[] = {"FNTF", "FNT3", "FNTP", "FNTS", "FNTU"};

} // namespace

// Exactly four bytes are compared, so the signature needs no terminator.
int isfontsignature(const char *signature)
{
    for (const char *s : fontsignatures)
        if (std::memcmp(signature, s, 4) == 0) return 1;
    return 0;
}

// Only the signature is checked. The state keeps pointers into the image, so the image must stay
// in place while it is the current font.
void setfont(const void *image)
{
    const FONT_HEADER *font = (const FONT_HEADER *)image;
    if (!isfontsignature(font->signature)) {
        FATALERROR("font\\textset",
                   "setfont - UNRECOGNIZED FONT SIGNITURE.\nFOUND %4.4s. WANTS "
                   "FNTF,FNT3,FNTP,FNTS,OR FNTU",
                   font->signature);
        return;
    }
    const uint8_t *base = (const uint8_t *)image;
    textstate.font = font;
    textstate.xoffset = font->xoffset;
    textstate.yoffset = font->yoffset;
    textstate.lineparts[0] = font->lineparts[0];
    textstate.lineparts[1] = font->lineparts[1];
    textstate.lineheight = font->lineparts[0] + font->lineparts[1];
    textstate.count = font->count;
    textstate.chars = (const FONT_CHAR *)(base + font->chartable);
    textstate.glyphs = (const SHAPE_HEADER *)(base + font->glyphimage);
    textstate.glyphbpp = (textstate.glyphs->type & 0x7F) == SHAPE_4 ? 4 : 1;
    // A negative width counts as 0, so the row length is never negative. For example, a 4-bit
    // image 13 pixels wide gives (52 + 7) / 8 = 7 bytes.
    int32_t width = textstate.glyphs->width > 0 ? textstate.glyphs->width : 0;
    textstate.glyphrowbytes = (width * textstate.glyphbpp + 7) / 8;
    textstate.textmarker = TEXTMARKER;
    // The two-byte reader is chosen when the flags say Shift-JIS, or when the count or first code
    // is above 255.
    int twobyte = (font->flags & 3) == FONT_SHIFTJIS || font->count > 255 || font->firstcode > 255;
    textstate.reader = twobyte ? readcharjis : readchar;
    selectglyphrenderer();
}

// The block is allocated once, and later calls keep it.
void takeblendtable()
{
    if (textstate.blendtable) return;
    textstate.blendtable = (uint8_t *)galloc(BLENDTABLESIZE);
    textstate.blendtablesize = BLENDTABLESIZE;
}

// The table block is taken even for 1-bit fonts, so textcolour and restoretextstate can find it. A
// 1-bit font always gets the mono renderer, whatever the blend flag. For blended 4-bit glyphs the
// ramp is built before the table, because the table is made from it.
void selectglyphrenderer()
{
    takeblendtable();
    if (textstate.glyphbpp != 4) {
        textstate.renderer = drawglyphmono;
        return;
    }
    if (textstate.blend) {
        makeblendramp();
        makeblendtable();
        textstate.renderer = drawglyphblend;
        return;
    }
    textstate.renderer = drawglyphramp;
}
