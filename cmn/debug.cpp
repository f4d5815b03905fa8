// debug.cpp - the debug console: a text console written straight into the
// monochrome adapter's page, so a second monitor shows the program's log.
//
// The game silences it (debuglevel 0) at start; KORVA_DEBUGLOG captures
// its text anyway (see pc/machine.h), so no failure reported only here is
// lost.
#include "debug.h"
#include "pc/pc.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {
constexpr int32_t DEBUGLEVELSTART = 2;
constexpr DEBUG_CONSOLE CONSOLESTART = {PC_MONOPAGE, 1920, 0, 7, 8};
} // namespace

int32_t debuglevel = DEBUGLEVELSTART;
DEBUG_CONSOLE debugconsole = CONSOLESTART;

namespace {

constexpr int PAGEBYTES = 4000; // 80 x 25 cells of character and attribute
constexpr int ROWBYTES = 160;
int attributenext = 0; // the byte after code 14 is an attribute

void resetdebug()
{
    debuglevel = DEBUGLEVELSTART;
    debugconsole = CONSOLESTART;
    attributenext = 0;
}
PC_RESET debugreset(resetdebug);

uint8_t *page() { return (uint8_t *)pcptr(debugconsole.buffer); }

void scrollcheck()
{
    if (debugconsole.cursor < PAGEBYTES) return;
    uint8_t *p = page();
    int top = debugconsole.topline + 1;
    if (top <= 24)
        std::memmove(p + (top - 1) * ROWBYTES, p + top * ROWBYTES, (size_t)(25 - top) * ROWBYTES);
    for (int i = 0; i < ROWBYTES; i += 2) {
        p[24 * ROWBYTES + i] = ' ';
        p[24 * ROWBYTES + i + 1] = debugconsole.attribute;
    }
    debugconsole.cursor = 24 * ROWBYTES;
}

void putbyte(uint8_t c)
{
    if (attributenext) {
        attributenext = 0;
        debugconsole.attribute = c;
        return;
    }
    int &cur = debugconsole.cursor;
    switch (c) {
    case 8:
        if (cur >= 2) cur -= 2;
        return;
    case 9:
        if (debugconsole.tabwidth > 1) {
            int col = (cur % ROWBYTES) / 2;
            int to = (col / debugconsole.tabwidth + 1) * debugconsole.tabwidth;
            cur = cur - cur % ROWBYTES + to * 2;
        }
        return;
    case 10:
        cur = cur - cur % ROWBYTES + ROWBYTES;
        scrollcheck();
        return;
    case 11: cur = debugconsole.topline * ROWBYTES; return;
    case 12:
        if (debuglevel >= 2) std::memset(page(), 0, PAGEBYTES);
        cur = debugconsole.topline * ROWBYTES;
        return;
    case 14: attributenext = 1; return;
    default:
        if (c < 32) return;
        scrollcheck();
        page()[cur] = c;
        page()[cur + 1] = debugconsole.attribute;
        cur += 2;
    }
}

} // namespace

void writedebug(const char *text)
{
    pcdebugcapture(text);
    if (debuglevel < 2 || !pcmemory) return;
    for (const char *p = text; *p; p++) putbyte((uint8_t)*p);
}

void printdebug(const char *format, ...)
{
    // The text is cut at the buffer's end, never written past it.
    char text[256];
    va_list ap;
    va_start(ap, format);
    vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    writedebug(text);
}

void printdebugat(int x, int y, const char *format, ...)
{
    if (x >= 0 && x <= 79 && y >= 0 && y <= 24) debugconsole.cursor = y * ROWBYTES + x * 2;
    char text[256];
    va_list ap;
    va_start(ap, format);
    vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    writedebug(text);
}

void scrolldebug()
{
    debugconsole.cursor = PAGEBYTES;
    scrollcheck();
}

void cleardebug()
{
    if (debuglevel >= 2 && pcmemory) std::memset(page(), 0, PAGEBYTES);
    debugconsole.cursor = debugconsole.topline * ROWBYTES;
}

void setdebugtop(int line)
{
    if (line >= 0 && line <= 24) debugconsole.topline = (uint8_t)line;
}

void setdebugattr(int attribute) { debugconsole.attribute = (uint8_t)attribute; }

void setdebugtab(int width)
{
    if (width > 0) debugconsole.tabwidth = (uint8_t)width;
}

void setdebugpage(int page)
{
    // Text memory ends at 0xC0000: page 0 is the monochrome page, page 1 the
    // colour page. Any other page would write outside the adapters.
    if (page < 0 || page > 1) return;
    debugconsole.buffer = PC_MONOPAGE + (uint32_t)page * 0x8000;
}
