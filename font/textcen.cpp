// textcen.cpp - text centred on the screen's width.
#include "textman.h"
#include "glyph.h"
#include "cmn/init.h"

#include <cstdarg>
#include <cstdio>

// x is half of the room the screen width leaves beside the text. For example, 320 wide with text
// 100 wide gives x 110. Text wider than the screen gets a negative x.
void drawtextcentre(const char *string, int y)
{
    int32_t cursorx = textstate.cursorx, cursory = textstate.cursory;
    settextpos((sysconfig.screenwidth - gettextwidth(string)) / 2, y);
    drawtext(string);
    settextpos(cursorx, cursory);
}

void drawtextcentreb(const char *string, int y)
{
    drawtextcentre(string, y);
}

void drawtextcentref(int y, const char *format, ...)
{
    // The two-byte reader is refused before anything is formatted.
    if (textstate.reader == readcharjis) {
        FATALERROR("font\\textcen", TEXTJISMESSAGE);
        return;
    }
    char text[TEXTFORMATSIZE];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    drawtextcentre(text, y);
}
