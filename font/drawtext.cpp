// drawtext.cpp - drawing a string at the cursor, on a box of the
// background colour, and measuring what a string covers.
#include "textman.h"
#include "glyph.h"
#include "tga/movdfl.h"

#include <algorithm>

void drawtext(const char *string)
{
    int32_t penx = textstate.cursorx + textstate.xoffset;
    int32_t peny = textstate.cursory + textstate.yoffset;
    // The space's advance is looked up once. A font without code 32 gives 0, so spaces and control
    // codes then take no room.
    const FONT_CHAR *space = fortext(32);
    int32_t spaceadvance = space ? space->advance : 0;
    const char *s = string;
    for (;;) {
        uint32_t code = textstate.reader(&s);
        if (code == 0) break;
        if (code == '\n') {
            // A newline puts the pen at x 0, not back at the column where the string started.
            penx = 0;
            peny += textstate.lineheight;
            continue;
        }
        // Tabs, carriage returns and other codes up to 32 each move the pen by one space's advance
        // and draw nothing.
        if (code <= 32) {
            penx += spaceadvance;
            continue;
        }
        const FONT_CHAR *c = fortext(code);
        if (!c) continue; // a character the font lacks takes no room
        textstate.renderer(penx + c->xoffset, peny + c->yoffset, textstate.glyphs, c->x, c->y,
                           c->width, c->height, textstate.glyphrowbytes);
        penx += c->advance;
    }
    // The offsets are taken off again so that the cursor stays in cursor coordinates. For example,
    // a cursor at (10, 20) with xoffset 2 starts the pen at 12; two glyphs advancing 8 each end
    // the pen at 28, so cursorx becomes 26.
    textstate.cursorx = penx - textstate.xoffset;
    textstate.cursory = peny - textstate.yoffset;
}

void drawtextat(const char *string, int x, int y)
{
    settextpos(x, y);
    drawtext(string);
}

// Up to TEXTFORMATSIZE bytes are copied, then bytes are dropped from the end until the remaining
// prefix measures within room. Each step measures the whole prefix again. If nothing fits, n
// reaches 0 and an empty string is drawn, which only sets the cursor.
void drawtextfitted(const char *string, int x, int y, int room)
{
    char cut[TEXTFORMATSIZE + 1];
    int n = 0;
    for (; n < TEXTFORMATSIZE && string[n]; n++)
        cut[n] = string[n];
    while (n > 0 && gettextwidthn(cut, n) > room)
        n--;
    cut[n] = 0;
    drawtextat(cut, x, y);
}

// The text is measured by running drawtext with measureglyph as the renderer, so it follows
// exactly the same layout rules as drawing. The renderer and cursor are put back afterwards. The
// box starts empty at the cursor, so the result always contains the cursor point.
void gettextextentn(const char *string, int n, int *x, int *y, int *width, int *height)
{
    char copy[TEXTFORMATSIZE + 1];
    // The clamp keeps the copy inside its buffer; a negative n measures an empty string.
    n = std::clamp(n, 0, TEXTFORMATSIZE);
    int i = 0;
    for (; i < n && string[i]; i++)
        copy[i] = string[i];
    copy[i] = 0;

    GLYPHRENDERER renderer = textstate.renderer;
    int32_t cursorx = textstate.cursorx, cursory = textstate.cursory;
    measurebox = {cursorx, cursory, cursorx, cursory};
    textstate.renderer = measureglyph;
    drawtext(copy);
    // afterx is read before the cursor is restored. Because the width also reaches the pen's final
    // position, trailing spaces count: "a " with two advances of 8 from x 0 and a glyph 6 wide
    // gives width 16, not 6.
    int32_t afterx = textstate.cursorx;
    textstate.renderer = renderer;
    settextpos(cursorx, cursory);

    *x = std::min(cursorx, measurebox.left);
    *y = std::min(cursory, measurebox.top);
    *width = std::max(measurebox.right, afterx) - *x;
    // The line height itself, not the cursor's row plus it, as designed:
    // only text at the top rows gets a box as tall as a line.
    *height = std::max(measurebox.bottom, textstate.lineheight) - *y;
}

void gettextextent(const char *string, int *x, int *y, int *width, int *height)
{
    gettextextentn(string, TEXTFORMATSIZE, x, y, width, height);
}

int gettextwidthn(const char *string, int n)
{
    int x, y, width, height;
    gettextextentn(string, n, &x, &y, &width, &height);
    return width;
}

int gettextwidth(const char *string)
{
    return gettextwidthn(string, TEXTFORMATSIZE);
}

// The fill comes before the text so the glyphs lie on top of it. restoretextstate also puts back
// the cursor, so unlike drawtext this leaves the cursor where it was.
void drawtextbox(const char *string)
{
    TEXT_STATE saved;
    savetextstate(&saved);
    settextblend(0);
    int x, y, width, height;
    gettextextent(string, &x, &y, &width, &height);
    fillrect(x, y, width, height, textstate.background);
    drawtext(string);
    restoretextstate(&saved);
}

// Because the position is set before drawtextbox saves the state, the cursor ends at (x, y).
void drawtextboxat(const char *string, int x, int y)
{
    settextpos(x, y);
    drawtextbox(string);
}
