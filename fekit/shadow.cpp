// shadow.cpp - shadowed text. The shadow is colour 0, drawn first one pixel
// right and one down; the text's background stays 255, so only the glyphs'
// own pixels are written.
#include "shadow.h"
#include "font/textman.h"

#include <cstdarg>
#include <cstdio>

namespace
{

constexpr int FORMATSIZE = 256; // a formatted line is cut here, never overrun

// Shadow goes down first so the text drawn second covers it wherever the two overlap; reversing
// the order would leave black over the glyphs.
void shadowat(uint32_t colour, const char *text, int x, int y)
{
    textcolour(0, 255);
    drawtextat(text, x + 1, y + 1);
    textcolour(colour, 255);
    drawtextat(text, x, y);
}

// drawtextcentre does the centring itself, so only y gets the one-pixel shadow offset here.
void shadowcentre(uint32_t colour, const char *text, int y)
{
    textcolour(0, 255);
    drawtextcentre(text, y + 1);
    textcolour(colour, 255);
    drawtextcentre(text, y);
}

} // namespace

void DrawShadowTextCentred(uint32_t colour, const char *text, int x, int y)
{
    // Half the width is found by shifting: a width of 41 at x 100 gives 41 >> 1 = 20, so drawing
    // starts at 80.
    shadowat(colour, text, x - (gettextwidth(text) >> 1), y);
}

void DrawShadowTextRight(uint32_t colour, const char *text, int x, int y)
{
    // The text ends at x: a width of 30 at x 200 starts at 170.
    shadowat(colour, text, x - gettextwidth(text), y);
}

void DrawShadowTextLeft(uint32_t colour, const char *text, int x, int y)
{
    shadowat(colour, text, x, y);
}

void DrawShadowString(uint32_t colour, const char *text, int x, int y)
{
    shadowat(colour, text, x, y);
}

void DrawShadowFormat(uint32_t colour, int x, int y, const char *format, ...)
{
    char text[FORMATSIZE];
    va_list ap;
    va_start(ap, format);
    // A longer result is cut to 255 characters plus the terminator.
    vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    shadowat(colour, text, x, y);
}

void DrawShadowFormatScreenCentred(uint32_t colour, int y, const char *format, ...)
{
    char text[FORMATSIZE];
    va_list ap;
    va_start(ap, format);
    vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    shadowcentre(colour, text, y);
}

void DrawShadowScreenCentred(uint32_t colour, const char *text, int y)
{
    shadowcentre(colour, text, y);
}

void DrawTextCentred(const char *text, int x, int y)
{
    // No colour is set here, so this uses whatever textcolour was last given, such as the colour a
    // shadow call left behind.
    drawtextat(text, x - (gettextwidth(text) >> 1), y);
}

void DrawTextRight(const char *text, int x, int y)
{
    drawtextat(text, x - gettextwidth(text), y);
}
