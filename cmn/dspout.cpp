// dspout.cpp - the debug displays' lines, keys and questions.
#include "dspout.h"
#include "createw.h"
#include "debug.h"
#include "files.h"
#include "getargb.h"
#include "init.h"
#include "keyboard.h"
#include "font/textman.h"
#include "pc/intr.h"
#include "pc/machine.h"
#include "tga/drawrect.h"
#include "tga/movdfl.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

// 0 means no dump file is open, and fileline then writes nothing.
int32_t dumphandle = 0;
int dumpfailed = 0;

namespace
{

// A dump file of a stopped PC is gone with its DOS.
void resetdspout()
{
    dumphandle = 0;
    dumpfailed = 0;
}
PC_RESET dspoutreset(resetdspout);

constexpr int CONSOLEROWS = 25;
constexpr int CONSOLEWIDTH = 79; // the 80th column would move the console on
constexpr int ROWHEIGHT = 8;
constexpr uint8_t NORMAL = 0x07;
constexpr uint8_t BRIGHT = 0x70;

void screenline(int line, int highlight, const char *text)
{
    uint32_t white = findcolour(0xFFFFFFFF), black = findcolour(0xFF000000);
    uint32_t fg = highlight ? black : white, bg = highlight ? white : black;
    // The whole row across the current window is filled first, so a shorter line leaves no trace
    // of the longer one drawn there before.
    fillrect(0, line * ROWHEIGHT, curwindow.width, ROWHEIGHT, bg);
    textcolour(fg, bg);
    drawtextat(text, 0, line * ROWHEIGHT);
}

void consoleline(int line, int highlight, const char *text)
{
    // The caller's attribute is put back afterwards, so later console text keeps its colour.
    uint8_t attribute = debugconsole.attribute;
    setdebugattr(highlight ? BRIGHT : NORMAL);
    // Pads with spaces and cuts at 79 columns, so every line covers its whole row: "OK" becomes
    // "OK" and 77 spaces.
    printdebugat(0, line, "%-*.*s", CONSOLEWIDTH, CONSOLEWIDTH, text);
    setdebugattr(attribute);
}

void fileline(const char *text)
{
    if (!dumphandle) return;
    int32_t n = (int32_t)std::strlen(text);
    // A short write of the text or of the line end sets dumpfailed, which stays set until reset;
    // later lines are still attempted.
    if (writehandle(dumphandle, text, n) != n || writehandle(dumphandle, "\n", 1) != 1)
        dumpfailed = 1;
}

} // namespace

void opendisplay(DISPLAY_SAVE *saved, int target)
{
    savedrawcontext(&saved->context);
    savetextstate(&saved->text);
    setfont(builtinfont);
    // Only the screen target in a graphics mode changes windows; the console and file targets keep
    // the caller's window and clip.
    if (target == DSP_SCREEN && sysconfig.graphicsactive) {
        setscreenwindow();
        resetclip();
    }
}

void closedisplay(const DISPLAY_SAVE *saved)
{
    restoretextstate(&saved->text);
    restoredrawcontext(&saved->context);
}

int displaylines(int target)
{
    if (target == DSP_CONSOLE) return CONSOLEROWS;
    // A 200-pixel screen gives 25 rows; a screen under 8 pixels still reports 1.
    int lines = sysconfig.screenheight / ROWHEIGHT;
    return lines > 0 ? lines : 1;
}

void displaytext(int target, int line, int highlight, const char *text)
{
    switch (target) {
    case DSP_SCREEN: screenline(line, highlight, text); break;
    case DSP_CONSOLE: consoleline(line, highlight, text); break;
    default: fileline(text); break;
    }
}

void displayf(int target, int line, int highlight, const char *format, ...)
{
    char text[256];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    displaytext(target, line, highlight, text);
}

void cleardisplay(int target)
{
    if (target == DSP_SCREEN)
        clearwindow(findcolour(0xFF000000));
    else if (target == DSP_CONSOLE)
        cleardebug();
}

int waitdisplaykey()
{
    int key;
    // readkey gives 0 while no key is waiting, and pcidle runs between polls.
    while (!(key = readkey()))
        pcidle();
    return key;
}

int foldkey(int key)
{
    return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
}

int displayquestion(const char *question)
{
    if (!sysconfig.graphicsactive) {
        printdebug("%s (Y/N)\n", question);
        // Setting bit 0x20 folds 'Y' to 'y'; every other key counts as no.
        return (waitdisplaykey() | 0x20) == 'y';
    }
    // 8 pixels per character plus a 32-pixel margin: a 20-character question on a 320-pixel screen
    // gives a 192-wide box at x 64.
    int width = (int)std::strlen(question) * 8 + 32;
    return messagebox(question, (sysconfig.screenwidth - width) / 2,
                      sysconfig.screenheight / 2 - 12, width, 24, 1);
}
