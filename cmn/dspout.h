// dspout.h - where the debug displays write a line: the graphics screen
// (8-pixel rows in the built-in font), the monochrome debug console (25 rows
// of 80 columns) or the open dump file; and the key and question helpers
// the displays share.
#pragma once
#include "drawctx.h"
#include "font/textman.h"

#include <cstdint>

enum : int {
    DSP_SCREEN = 0,
    DSP_CONSOLE = 1,
    DSP_FILE = 2,
};

// The dump file the file target writes to (0 none) and whether every line
// written to it arrived.
extern int32_t dumphandle;
extern int dumpfailed;

// What a display saves of its caller: the drawing context and the text
// state.
struct DISPLAY_SAVE {
    DRAW_CONTEXT context;
    TEXT_STATE text;
};
// Saves the caller's state, selects the built-in font and, for the screen
// target, makes the whole screen window current.
void opendisplay(DISPLAY_SAVE *saved, int target);
// Puts the caller's state back.
void closedisplay(const DISPLAY_SAVE *saved);

// Rows a target shows: 25 on the console, screen height / 8 on the screen.
int displaylines(int target);
// Writes one line at row `line` of the screen or the console (highlighted:
// dark on light), or appends it with a line end to the dump file.
void displaytext(int target, int line, int highlight, const char *text);
void displayf(int target, int line, int highlight, const char *format, ...)
    __attribute__((format(printf, 4, 5)));
// Clears the screen (black) or the console; nothing for the file.
void cleardisplay(int target);
// Waits for a key (polling the PC) and returns it.
int waitdisplaykey();
// Letters a-z folded to capitals; other keys as they are.
int foldkey(int key);
// Asks a yes-or-no question in a box in the middle of the screen; 1 for yes.
// Without a graphics mode the question goes to the console and a key is
// read for it.
int displayquestion(const char *question);

// Key codes the displays read.
enum : int {
    KEY_BACKSPACE = 8,
    KEY_TAB = 9,
    KEY_ENTER = 13,
    KEY_ESC = 27,
    KEY_F1 = 0x3B00,
    KEY_HOME = 0x4700,
    KEY_UP = 0x4800,
    KEY_PGUP = 0x4900,
    KEY_LEFT = 0x4B00,
    KEY_RIGHT = 0x4D00,
    KEY_END = 0x4F00,
    KEY_DOWN = 0x5000,
    KEY_PGDN = 0x5100,
    KEY_INS = 0x5200,
    KEY_DEL = 0x5300,
};
