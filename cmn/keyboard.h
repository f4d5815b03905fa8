// keyboard.h - the library's keyboard: its INT 09 handler with the key-down
// table and the key ring, the key readers, hot keys, the Ctrl-Break and
// critical-error handlers, NumLock and the interrupt vectors.
#pragma once
#include "init.h"
#include "pc/intr.h"

#include <cstdint>

struct KEYBOARD_STATE {
    int32_t keyabort;     // Ctrl+Esc, Ctrl+Alt+Del exit and Shift+PrtSc prints while set
    uint32_t ring[16];    // key codes
    uint32_t ringhead;    // keys ever stored; the entry is head AND the mask
    uint32_t ringtail;    // keys ever read; equal to head when empty
    int32_t capslock;     // 0 or 1
    uint32_t ringmask;    // 15
    uint8_t keydown[128]; // by scan code, 1 while held
    PC_HANDLER oldint09;
    PC_HANDLER oldint16;
    PC_HANDLER oldint23;
    int32_t installed;     // non-zero while the handler is in
    uint8_t lastbyte;      // the byte before this one (for the 0xE0 prefix)
    uint8_t numlock;       // toggled by NumLock; affects no translation
    uint8_t prefixed;      // the byte before this one was 0xE0
    uint8_t tables[5][91]; // by scan code: plain, shift, caps, ctrl, alt
};
extern KEYBOARD_STATE keyboard;

using KEYSERVICE = int (*)(int function); // AH of the BIOS keyboard service
using KEYREADER = int (*)();
using CRITICALHOOK = int (*)(); // returns the DOS action: 0 ignore, 1 retry, 2 abort, 3 fail

// A hot key's callback and the key it is bound to.
struct HOTKEY_TABLE {
    uint8_t ascii[128];    // by character: callback index + 1, 0 none
    uint8_t extended[133]; // by extended code (bits 8-15 of the key)
    HOOK callbacks[64];
    int32_t reentry; // 1 when no callback runs
};
extern HOTKEY_TABLE hotkeys;

extern KEYSERVICE keyservice;
extern KEYREADER keyreader;

void installkeyboard();
void removekeyboard();
int iskeydown(int scancode);
int readkey();
int peekkey();
int getkey();
void setkeyreader(KEYREADER reader);
KEYREADER getkeyreader();
int readkeyfiltered();
void flushkeys();
int waitkey();
int waitkeyticks(int32_t ticks);
int waitkeyalarm();
void numlockoff();
void numlockon();
int getbiosshift();

void setcriticalhandler(CRITICALHOOK callback);
// A hook without an answer (such as nullhook) answers 0: ignore.
void setcriticalhandler(HOOK callback);
void restorecriticalhandler();

void addhotkey(int key, HOOK callback);
void removehotkey(int key);
int dispatchhotkey(int key);

PC_HANDLER getvector(int intno);
void setvector(PC_HANDLER handler, int intno);
void printscreen();

// Key readers for setkeyreader that add the analog stick (stick A) as
// cursor keys and Enter: plain, through the hot keys, and through the hot
// keys with the pointer's buttons as stick buttons.
int readkeyjoystick();
int readkeyjoystickfiltered();
int readkeyjoystickpointer();
