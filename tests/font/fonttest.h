// fonttest.h - a PC with the memory manager and row tables for the text
// manager's tests, windows of any depth, a grey palette, fonts made by the
// font writer, and pictures of window pixels.
#pragma once
#include "fontwrite.h"
#include "testpc.h"
#include "windowpicture.h"
#include "cmn/createw.h"
#include "cmn/getargb.h"
#include "cmn/memman.h"
#include "cmn/row.h"
#include "font/glyph.h"
#include "font/textman.h"
#include "tga/readpix.h"
#include "tga/writepix.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// Palette entry i is the grey (i, i, i): a grey's nearest colour is its own
// level, so expected 8-bit pixels can be worked out by hand.
inline void greypalette()
{
    uint8_t grey[768];
    for (int i = 0; i < 256; i++)
        grey[3 * i] = grey[3 * i + 1] = grey[3 * i + 2] = (uint8_t)i;
    setpalette8(0, 256, grey);
}

struct TextPC {
    TestPC pc;
    TextPC()
    {
        EXPECT_GT(initmemmandefault(200), 0);
        initrow();
        greypalette();
    }
    // A window of the depth made current, every pixel set to fill.
    WINDOW_HEADER *use(int width, int height, int bpp, uint32_t fill = 0)
    {
        WINDOW_HEADER *w = createwindowadr(width, height, bpp, 0);
        setwindow(w);
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++)
                writepixel(x, y, fill);
        return w;
    }
};

// The level a picture character stands for: '.' is 0, '1'-'9' and 'a'-'f'
// their values, '#' is 15.
inline uint8_t levelof(char c)
{
    if (c == '.') return 0;
    if (c == '#') return 15;
    return c <= '9' ? (uint8_t)(c - '0') : (uint8_t)(c - 'a' + 10);
}

// A glyph of the given size whose levels come from a picture of characters.
inline FONTGLYPH glyph(uint16_t code, int width, int height, int advance, const char *picture,
                       int xoffset = 0, int yoffset = 0)
{
    FONTGLYPH g;
    g.code = code;
    g.width = width;
    g.height = height;
    g.advance = advance;
    g.xoffset = xoffset;
    g.yoffset = yoffset;
    for (int i = 0; i < width * height; i++)
        g.levels.push_back(levelof(picture[i]));
    return g;
}

inline BYTES makefont(const FONTDESC &font)
{
    std::string error;
    BYTES b = writefont(font, &error);
    EXPECT_FALSE(b.empty()) << error;
    return b;
}

// The entry of a code in a font image (for tests that damage the table).
inline FONT_CHAR *fontentry(BYTES &font, int index)
{
    uint32_t table;
    std::memcpy(&table, font.data() + 20, 4);
    return (FONT_CHAR *)(font.data() + table + (size_t)index * sizeof(FONT_CHAR));
}

// Pixel (x, y) of a 1-bit glyph image.
inline int builtinbit(int code, int x, int y)
{
    const SHAPE_HEADER *image = (const SHAPE_HEADER *)(builtinfont + 32 + BUILTINCHARS * 11);
    const uint8_t *row = (const uint8_t *)(image + 1) + (size_t)y * (image->width / 8);
    int px = (code - 32) * 8 + x;
    return row[px >> 3] >> (7 - (px & 7)) & 1;
}
