// textmovf.cpp - formatted text on a box of the background colour (the
// frame-rate meter's screen printer).
#include "textman.h"
#include "glyph.h"
#include "cmn/init.h"

#include <cstdarg>
#include <cstdio>

void drawtextboxf(int x, int y, const char *format, ...)
{
    if (textstate.reader == readcharjis) {
        FATALERROR("font\\textmovf", TEXTJISMESSAGE);
        return;
    }
    char text[TEXTFORMATSIZE];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    drawtextboxat(text, x, y);
}
