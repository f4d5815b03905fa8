// keyboard.cpp - the library's keyboard interrupt handler (INT 09): the
// key-down table by scan code, the translation of presses into key codes
// for a 16-key ring, Caps Lock with its light, the abort keys; the key
// readers; hot keys; the empty Ctrl-Break handler and the critical-error
// handler; NumLock; the protected-mode vectors.
#include "keyboard.h"
#include "inittmr.h"
#include "joystick.h"
#include "pc/critical.h"
#include "pc/pc.h"

namespace {
// clang-format off
constexpr KEYBOARD_STATE KEYBOARDSTART = {
    1,          // keyabort
    {},         // ring
    0, 0,       // head, tail
    0,          // Caps Lock
    15,         // ring mask: all 16 entries
    {},         // keydown
    nullptr, nullptr, nullptr,
    0,          // installed
    0, 0, 0,    // last byte, NumLock, prefix flag
    {
        // plain
        {0x00, 0x1B, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x30, 0x2D, 0x3D, 0x08, 0x09,
         0x71, 0x77, 0x65, 0x72, 0x74, 0x79, 0x75, 0x69, 0x6F, 0x70, 0x5B, 0x5D, 0x0D, 0x00, 0x61, 0x73,
         0x64, 0x66, 0x67, 0x68, 0x6A, 0x6B, 0x6C, 0x3B, 0x27, 0x60, 0x00, 0x5C, 0x7A, 0x78, 0x63, 0x76,
         0x62, 0x6E, 0x6D, 0x2C, 0x2E, 0x2F, 0x00, 0x2A, 0x00, 0x20, 0x00, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF,
         0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0x00, 0x00, 0xC7, 0xC8, 0xC9, 0x2D, 0xCB, 0xCC, 0xCD, 0x2B, 0xCF,
         0xD0, 0xD1, 0xD2, 0xD3, 0x00, 0x00, 0x00, 0x87, 0x88, 0x00, 0x00},
        // shift
        {0x00, 0x1B, 0x21, 0x40, 0x23, 0x24, 0x25, 0x5E, 0x26, 0x2A, 0x28, 0x29, 0x5F, 0x2B, 0x08, 0x8F,
         0x51, 0x57, 0x45, 0x52, 0x54, 0x59, 0x55, 0x49, 0x4F, 0x50, 0x7B, 0x7D, 0x0D, 0x00, 0x41, 0x53,
         0x44, 0x46, 0x47, 0x48, 0x4A, 0x4B, 0x4C, 0x3A, 0x22, 0x7E, 0x00, 0x7C, 0x5A, 0x58, 0x43, 0x56,
         0x42, 0x4E, 0x4D, 0x3C, 0x3E, 0x3F, 0x00, 0x00, 0x00, 0x20, 0x00, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8,
         0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0x00, 0x00, 0xC7, 0xC8, 0xC9, 0x2D, 0xCB, 0xCC, 0xCD, 0x2B, 0xCF,
         0xD0, 0xD1, 0xD2, 0xD3, 0x00, 0x00, 0x00, 0x89, 0x8A, 0x00, 0x00},
        // caps
        {0x00, 0x1B, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x30, 0x2D, 0x3D, 0x08, 0x8F,
         0x51, 0x57, 0x45, 0x52, 0x54, 0x59, 0x55, 0x49, 0x4F, 0x50, 0x5B, 0x5D, 0x0D, 0x00, 0x41, 0x53,
         0x44, 0x46, 0x47, 0x48, 0x4A, 0x4B, 0x4C, 0x3B, 0x27, 0x60, 0x00, 0x5C, 0x5A, 0x58, 0x43, 0x56,
         0x42, 0x4E, 0x4D, 0x2C, 0x2E, 0x2F, 0x00, 0x00, 0x00, 0x20, 0x00, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8,
         0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0x00, 0x00, 0xC7, 0xC8, 0xC9, 0x2D, 0xCB, 0xCC, 0xCD, 0x2B, 0xCF,
         0xD0, 0xD1, 0xD2, 0xD3, 0x00, 0x00, 0x00, 0x89, 0x8A, 0x00, 0x00},
        // ctrl
        {0x00, 0x1B, 0x21, 0x00, 0x23, 0x24, 0x25, 0x1E, 0x26, 0x2A, 0x28, 0x29, 0x1F, 0xB3, 0x7F, 0x09,
         0x11, 0x17, 0x05, 0x12, 0x14, 0x19, 0x15, 0x09, 0x0F, 0x10, 0x1B, 0x1D, 0x0D, 0x00, 0x01, 0x13,
         0x04, 0x06, 0x07, 0x08, 0x0A, 0x0B, 0x0C, 0x3B, 0x2C, 0x60, 0x00, 0x1C, 0x1A, 0x18, 0x03, 0x16,
         0x02, 0x0E, 0xB2, 0x3C, 0x3E, 0x3F, 0x00, 0x00, 0x00, 0x20, 0x00, 0xDE, 0xDF, 0xE0, 0xE1, 0xE2,
         0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0x00, 0x00, 0xC7, 0xC8, 0xC9, 0x2D, 0xCB, 0xCC, 0xCD, 0x2B, 0xCF,
         0xD0, 0xD1, 0xD2, 0xD3, 0x00, 0x00, 0x00, 0x8B, 0x8C, 0x00, 0x00},
        // alt
        {0x00, 0x1B, 0x21, 0x40, 0x23, 0x24, 0x25, 0x5E, 0x26, 0x2A, 0x28, 0x29, 0x5F, 0x2B, 0x08, 0x8F,
         0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x7B, 0x7D, 0x0D, 0x00, 0x9E, 0x9F,
         0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0x3A, 0x22, 0x7E, 0x00, 0x7C, 0xAC, 0xAD, 0xAE, 0xAF,
         0xB0, 0xB1, 0xB2, 0x3C, 0x3E, 0x3F, 0x00, 0x00, 0x00, 0x20, 0x00, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC,
         0xFD, 0xFE, 0xFF, 0x80, 0x81, 0x00, 0x00, 0xC7, 0xC8, 0xC9, 0x2D, 0xCB, 0xCC, 0xCD, 0x2B, 0xCF,
         0xD0, 0xD1, 0xD2, 0xD3, 0x00, 0x00, 0x00, 0x8D, 0x8E, 0x00, 0x00},
    },
};
// clang-format on
constexpr HOTKEY_TABLE HOTKEYSSTART = {{}, {}, {}, 1};
} // namespace

KEYBOARD_STATE keyboard = KEYBOARDSTART;
HOTKEY_TABLE hotkeys = HOTKEYSSTART;

namespace {

enum { TABLE_PLAIN, TABLE_SHIFT, TABLE_CAPS, TABLE_CTRL, TABLE_ALT };
enum : uint8_t {
    SC_ESC = 0x01,
    SC_CTRL = 0x1D,
    SC_LSHIFT = 0x2A,
    SC_RSHIFT = 0x36,
    SC_PRTSC = 0x37,
    SC_ALT = 0x38,
    SC_CAPSLOCK = 0x3A,
    SC_NUMLOCK = 0x45,
    SC_DEL = 0x53,
};

int biosservice(int function);

CRITICALHOOK criticalcallback = nullptr;
HOOK criticalhook = nullptr; // a hook without an answer, behind answerhook
PC_HANDLER oldint24 = nullptr;
int criticalinstalled = 0;

// --- the interrupt handler --------------------------------------------------

void acknowledge()
{
    outp(0x20, 0x20);
}

// A translation value into a key code: 0 none, a character, or a code in
// bits 8-15.
uint32_t keycode(uint8_t t)
{
    if (t < 0x80) return t;
    if (t < 0x90) return (uint32_t)t << 8;
    return (uint32_t)(t - 0x80) << 8;
}

void storekey(uint32_t key)
{
    KEYBOARD_STATE &k = keyboard;
    // A full ring keeps the keys it holds and drops the newest.
    if (k.ringhead - k.ringtail > k.ringmask) return;
    k.ring[k.ringhead & k.ringmask] = key;
    k.ringhead++;
}

void callexithook()
{
    if (sysconfig.exithook) sysconfig.exithook();
}

// The table a press translates through, after the abort keys.
int choosetable(uint8_t code)
{
    KEYBOARD_STATE &k = keyboard;
    if (k.keydown[SC_ALT]) {
        if (k.keydown[SC_CTRL] && k.keydown[SC_DEL] && k.keyabort) callexithook();
        return TABLE_ALT;
    }
    if (k.keydown[SC_CTRL]) {
        if (code == SC_ESC && k.keyabort) callexithook();
        return TABLE_CTRL;
    }
    if (k.keydown[SC_LSHIFT] || k.keydown[SC_RSHIFT]) {
        if (code == SC_PRTSC && k.keyabort) {
            k.keydown[SC_PRTSC] = 0;
            printscreen();
        }
        return TABLE_SHIFT;
    }
    return k.capslock ? TABLE_CAPS : TABLE_PLAIN;
}

void press(uint8_t code)
{
    KEYBOARD_STATE &k = keyboard;
    if (code == SC_CAPSLOCK) {
        k.capslock ^= 1;
        outp(0x60, 0xED);
        outp(0x60, (uint8_t)(k.capslock * 4));
        return;
    }
    if (code == SC_NUMLOCK) {
        k.numlock ^= 1;
        return;
    }
    int table = choosetable(code);
    // The tables end at scan code 90; keys beyond give nothing.
    if (code >= sizeof k.tables[0]) return;
    uint32_t key = keycode(k.tables[table][code]);
    if (key) storekey(key);
}

void keyboardhandler()
{
    KEYBOARD_STATE &k = keyboard;
    uint8_t b = inp(0x61);
    outp(0x61, (uint8_t)(b | 0x80));
    outp(0x61, b);
    uint8_t code = inp(0x60);
    k.prefixed = k.lastbyte == 0xE0;
    k.lastbyte = code;
    if (code & 0x80) {
        // The keyboard's false shift releases around grey keys are ignored.
        if (!(k.prefixed && (code == 0xAA || code == 0xB6))) k.keydown[code - 0x80] = 0;
        acknowledge();
        return;
    }
    if (k.prefixed && (code == SC_LSHIFT || code == SC_RSHIFT)) {
        acknowledge();
        return;
    }
    k.keydown[code] = 1;
    acknowledge();
    press(code);
}

// Ctrl-Break and Ctrl-C do nothing while the keyboard is ours.
void breakhandler() {}

// --- key services ----------------------------------------------------------

int ringservice(int function)
{
    KEYBOARD_STATE &k = keyboard;
    switch (function) {
    case 0x00:
    case 0x10: {
        while (k.ringhead == k.ringtail)
            pcidle();
        int key = (int)k.ring[k.ringtail & k.ringmask];
        k.ringtail++;
        return key;
    }
    case 0x01:
    case 0x11: return k.ringhead == k.ringtail ? 0 : (int)k.ring[k.ringtail & k.ringmask];
    case 0x02:
    case 0x12: return k.keydown[SC_LSHIFT] || k.keydown[SC_RSHIFT] ? 1 : 0;
    default: return 0;
    }
}

int biosservice(int function)
{
    REGS r{};
    r.h.ah = (uint8_t)function;
    int386(0x16, &r, &r);
    if (function == 0x02) return r.h.al;
    return r.w.ax;
}

// The BIOS delivers the scan code above a character; the library hands out
// the character alone.
int keyonly(int key)
{
    return key & 0xFF ? key & 0xFF : key;
}

// --- the critical-error handler --------------------------------------------

int answerhook()
{
    if (criticalhook) criticalhook();
    return 0;
}

void criticalhandler()
{
    pcenable();
    pccritical.action = (uint8_t)(criticalcallback ? criticalcallback() : 0);
}

void installcritical()
{
    if (criticalinstalled) return;
    oldint24 = pcgetvector(0x24);
    pcsetvector(0x24, criticalhandler);
    criticalinstalled = 1;
    addexitfunction(restorecriticalhandler);
}

// --- the joystick key readers ----------------------------------------------

struct STICK_KEYS {
    int code;      // key the stick gave at the last read
    int reads;     // reads in a row that gave it
    uint32_t next; // timer tick of its next repeat
};
STICK_KEYS stickkeys = {0, 0, 0};

int stickcode(int bits)
{
    if (bits & 0x30) return 0x0D;
    switch (bits & 0x0F) {
    case 1: return 0x4800;
    case 2: return 0x5000;
    case 4: return 0x4D00;
    case 8: return 0x4B00;
    case 5: return 0x4900;
    case 6: return 0x5100;
    case 9: return 0x4700;
    case 10: return 0x4F00;
    default: return 0;
    }
}

// A stick key is given once it has been read four times in a row; held, it
// repeats after 70 ticks and then every 15.
int stickkey(int bits)
{
    STICK_KEYS &s = stickkeys;
    int code = stickcode(bits);
    if (code != s.code) {
        s.code = code;
        s.reads = 0;
    }
    if (!code) return 0;
    s.reads++;
    if (s.reads == 4) {
        s.next = timerticks + 70;
        return code;
    }
    if (s.reads > 4 && (int32_t)(timerticks - s.next) >= 0) {
        s.next = timerticks + 15;
        return code;
    }
    return 0;
}

int joystickreader(int hot, int pointer)
{
    int key = readkey();
    if (key) return hot ? dispatchhotkey(key) : key;
    int bits = 0;
    if (pointer && sysconfig.pointerhook) bits = (sysconfig.pointerhook() & 3) * 16;
    bits |= readjoystick();
    return stickkey(bits);
}

} // namespace

KEYSERVICE keyservice = biosservice;
KEYREADER keyreader = readkeyfiltered;

namespace {
// The handlers of a stopped PC are not installed in the next one.
void resetkeyboard()
{
    keyboard = KEYBOARDSTART;
    hotkeys = HOTKEYSSTART;
    criticalcallback = nullptr;
    criticalhook = nullptr;
    oldint24 = nullptr;
    criticalinstalled = 0;
    stickkeys = {0, 0, 0};
    keyservice = biosservice;
    keyreader = readkeyfiltered;
}
PC_RESET keyboardreset(resetkeyboard);
} // namespace

void installkeyboard()
{
    KEYBOARD_STATE &k = keyboard;
    if (k.installed) return;
    k.installed = 1;
    for (uint8_t &d : k.keydown)
        d = 0;
    uint8_t mask = inp(0x21);
    outp(0x21, (uint8_t)(mask | 0x03));
    k.oldint09 = pcgetvector(9);
    k.oldint16 = pcgetvector(0x16);
    k.oldint23 = pcgetvector(0x23);
    pcsetvector(9, keyboardhandler);
    pcsetvector(0x23, breakhandler);
    outp(0x21, mask);
    keyservice = ringservice;
    addexitfunction(removekeyboard);
}

void removekeyboard()
{
    KEYBOARD_STATE &k = keyboard;
    if (!k.installed) return;
    k.installed = 0;
    uint8_t mask = inp(0x21);
    outp(0x21, (uint8_t)(mask | 0x03));
    pcsetvector(9, k.oldint09);
    pcsetvector(0x23, k.oldint23);
    // The BIOS did not see the modifiers go up while the handler was ours.
    pcpokeb(0x417, (uint8_t)(pcpeekb(0x417) & 0xF0));
    outp(0x21, mask);
    keyservice = biosservice;
}

int iskeydown(int scancode)
{
    return keyboard.keydown[scancode & 0x7F];
}

int readkey()
{
    if (!keyservice(0x01)) return 0;
    return keyonly(keyservice(0x00));
}

int peekkey()
{
    return keyonly(keyservice(0x01));
}

int getkey()
{
    return keyreader();
}

void setkeyreader(KEYREADER reader)
{
    keyreader = reader;
}

KEYREADER getkeyreader()
{
    return keyreader;
}

int readkeyfiltered()
{
    int key = readkey();
    return key ? dispatchhotkey(key) : 0;
}

void flushkeys()
{
    while (readkey()) {
    }
}

int waitkey()
{
    int key;
    while (!(key = getkey()))
        pcidle();
    return key;
}

int waitkeyticks(int32_t ticks)
{
    uint32_t start = timerticks;
    for (;;) {
        if (int key = getkey()) return key;
        if (getticksince(start) >= ticks) return 0;
        pcidle();
    }
}

int waitkeyalarm()
{
    for (;;) {
        if (int key = getkey()) return key;
        if (checkalarm()) return 0;
        pcidle();
    }
}

void numlockoff()
{
    pcpokeb(0x417, (uint8_t)(pcpeekb(0x417) & ~0x20));
    peekkey();
}

void numlockon()
{
    pcpokeb(0x417, (uint8_t)(pcpeekb(0x417) | 0x20));
    peekkey();
}

int getbiosshift()
{
    return biosservice(0x02);
}

void setcriticalhandler(CRITICALHOOK callback)
{
    criticalcallback = callback;
    criticalhook = nullptr;
    installcritical();
}

void setcriticalhandler(HOOK callback)
{
    criticalhook = callback;
    criticalcallback = answerhook;
    installcritical();
}

void restorecriticalhandler()
{
    if (!criticalinstalled) return;
    pcsetvector(0x24, oldint24);
    criticalinstalled = 0;
}

void addhotkey(int key, HOOK callback)
{
    HOTKEY_TABLE &h = hotkeys;
    int index = -1;
    for (int i = 0; i < 64 && index < 0; i++)
        if (h.callbacks[i] == callback) index = i;
    for (int i = 0; i < 64 && index < 0; i++)
        if (!h.callbacks[i]) index = i;
    if (index < 0) return;
    h.callbacks[index] = callback;
    if (key & 0xFF) {
        if (key <= 127) h.ascii[key] = (uint8_t)(index + 1);
    } else if ((key >> 8 & 0xFF) <= 132) {
        h.extended[key >> 8 & 0xFF] = (uint8_t)(index + 1);
    }
}

void removehotkey(int key)
{
    HOTKEY_TABLE &h = hotkeys;
    if (key & 0xFF) {
        if (key <= 127) h.ascii[key] = 0;
    } else if ((key >> 8 & 0xFF) <= 132) {
        h.extended[key >> 8 & 0xFF] = 0;
    }
}

int dispatchhotkey(int key)
{
    HOTKEY_TABLE &h = hotkeys;
    // A key read while a hot key's callback runs is handed back as it is.
    if (--h.reentry != 0) {
        h.reentry++;
        return key;
    }
    int index;
    if (key & 0xFF) {
        index = h.ascii[key & 0x7F];
    } else {
        int code = key >> 8 & 0xFF;
        index = h.extended[code > 132 ? 132 : code];
    }
    HOOK callback = index ? h.callbacks[index - 1] : nullptr;
    if (!callback) {
        h.reentry++;
        return key;
    }
    callback();
    h.reentry++;
    return 0;
}

PC_HANDLER getvector(int intno)
{
    return pcgetvector(intno);
}

void setvector(PC_HANDLER handler, int intno)
{
    pcsetvector(intno, handler);
}

void printscreen()
{
    PC_HANDLER handler = pcgetvector(5);
    int flags = pcsaveflags();
    if (handler) handler();
    pcrestoreflags(flags);
}

int readkeyjoystick()
{
    return joystickreader(0, 0);
}

int readkeyjoystickfiltered()
{
    return joystickreader(1, 0);
}

int readkeyjoystickpointer()
{
    return joystickreader(1, 1);
}
