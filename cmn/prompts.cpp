// prompts.cpp - the library's modal box and its prompts, the status line
// and the debug hot keys.
//
// Each draws on the screen on its own: the caller's window, clip rectangle,
// font and colours are saved first and come back after.
#include "createw.h"
#include "drawctx.h"
#include "getargb.h"
#include "init.h"
#include "inittmr.h"
#include "keyboard.h"
#include "memdisp.h"
#include "font/textman.h"
#include "pc/intr.h"
#include "tga/drawrect.h"
#include "tga/initgrf.h"
#include "tga/movdfl.h"

namespace
{

constexpr int STATUSROWS = 10;

void cursorhook(int n)
{
    if (sysconfig.cursorhooks[n]) sysconfig.cursorhooks[n]();
}

int pointerbuttons()
{
    return sysconfig.pointerhook ? sysconfig.pointerhook() : 0;
}

// What a prompt keeps of its caller: the screen area it covers, the drawing
// context and the text state.
struct PROMPT_SAVE {
    WINDOW_HEADER *under;
    DRAW_CONTEXT context;
    TEXT_STATE text;
};

// Saves the caller's state and grabs the screen area, then makes the whole
// screen current with the built-in font, clipped to the area. The cursor
// stays hidden while the prompt draws; the prompt shows it again.
void openprompt(PROMPT_SAVE *saved, int x, int y, int width, int height)
{
    saved->under = newwindow(width, height, sysconfig.defaultmemflags);
    savedrawcontext(&saved->context);
    savetextstate(&saved->text);
    setfont(builtinfont);
    setscreenwindow();
    setclip(x, x + width, y, y + height);
    cursorhook(0);
    moveshape(windowshape(saved->under), x, y);
}

// Puts the grabbed area back where it was taken from, then the caller's
// state.
void closeprompt(PROMPT_SAVE *saved)
{
    cursorhook(0);
    copyshapepos(windowshape(saved->under));
    cursorhook(2);
    restoretextstate(&saved->text);
    restoredrawcontext(&saved->context);
    deletewindow(saved->under);
}

} // namespace

int messagebox(const char *text, int x, int y, int width, int height, int buttonmask)
{
    PROMPT_SAVE saved;
    openprompt(&saved, x, y, width, height);
    uint32_t black = findcolour(0xFF000000), white = findcolour(0xFFFFFFFF);
    fillrect(x, y, width, height, black);
    drawrect(x + 4, y + 4, x + width - 5, y + height - 4, findcolour(0xFFAA0000));
    textcolour(white, black);
    drawtextcentre(text, y + 9);
    cursorhook(2);

    // A button still held from before the box opened does not answer it.
    while (pointerbuttons() & buttonmask)
        pcidle();
    int key = 0, buttons = 0;
    while (!(key = readkey()) && !(buttons = pointerbuttons() & buttonmask))
        pcidle();

    closeprompt(&saved);
    int letter = key & 0xFF;
    if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
    return letter == 'y' || (buttons & 1);
}

void exitprompt()
{
    int yes = messagebox("Exit (Y/N)", sysconfig.screenwidth / 2 - 80,
                         sysconfig.screenheight / 2 - 8, 160, 24, 7);
    if (yes && sysconfig.exithook) sysconfig.exithook();
}

void pauseprompt()
{
    messagebox("PAUSE - PRESS ANY KEY TO RESUME", sysconfig.screenwidth / 2 - 144,
               sysconfig.screenheight / 2 - 8, 288, 24, 1);
}

void showstatusmessage(const char *text, int ticks)
{
    int top = sysconfig.screenheight - STATUSROWS;
    PROMPT_SAVE saved;
    openprompt(&saved, 0, top, sysconfig.screenwidth, STATUSROWS);
    uint32_t black = findcolour(0xFF000000);
    fillrect(0, top, sysconfig.screenwidth, STATUSROWS, black);
    textcolour(findcolour(0xFFFFFFFF), black);
    drawtextcentre(text, top + 1);
    cursorhook(2);
    waitbiosticks(ticks);
    closeprompt(&saved);
}

void initdebugkeys()
{
    keyboard.keyabort = 1;
    addhotkey(4, memdisplaykey);     // Ctrl-D
    addhotkey(5, memdisplaymonokey); // Ctrl-E
    addhotkey(16, pauseprompt);      // Ctrl-P
    addhotkey(24, exitprompt);       // Ctrl-X
    addhotkey(22, snapscreen);       // Ctrl-V
}
