// textforf.cpp - formatted text at a position.
#include "textman.h"
#include "glyph.h"
#include "cmn/init.h"

#include <cstdarg>
#include <cstdio>

// Output longer than 255 characters is cut by vsnprintf. The cursor ends after the text, as with
// drawtextat.
void drawtextf(int x, int y, const char *format, ...)
{
    if (textstate.reader == readcharjis) {
        FATALERROR("font\\textforf", TEXTJISMESSAGE);
        return;
    }
    char text[TEXTFORMATSIZE];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    drawtextat(text, x, y);
}
