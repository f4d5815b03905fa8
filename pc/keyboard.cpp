// keyboard.cpp - the keyboard controller (8042) with the keyboard behind it,
// the BIOS keyboard interrupt handler (INT 09) and the BIOS keyboard service
// (INT 16h).
//
// Controller register map:
//   0x60 read   the last byte the keyboard sent (set-1 scan codes, 0xE0 and
//               0xE1 prefixes, 0xFA acknowledges); reading it takes the byte
//   0x60 write  a command to the keyboard: 0xED sets the lights from the next
//               byte (bit 0 Scroll Lock, 1 NumLock, 2 Caps Lock); every
//               command and data byte is answered with 0xFA
//   0x61 read   system control port B as last written
//   0x61 write  bit 7 rising: the keyboard acknowledge pulse, which also takes
//               the byte waiting at 0x60 (it stays readable there)
// Each byte raises IRQ 1 as it reaches 0x60; the next follows a byte time
// after the previous was taken. Answers to commands go ahead of key bytes.
//
// BIOS data area used:
//   0x417 shift flags: 0 right Shift, 1 left Shift, 2 Ctrl, 3 Alt, 4 Scroll
//         Lock on, 5 NumLock on, 6 Caps Lock on, 7 Insert on
//   0x418 keys held: 0 left Ctrl, 1 left Alt, 4 Scroll, 5 NumLock, 6 Caps
//         Lock, 7 Insert
//   0x41A buffer head, 0x41C buffer tail (offsets from 0x400 into 0x41E-0x43D)
//   0x480 buffer start, 0x482 buffer end
//   0x496 bit 0 last byte was 0xE1, bit 1 last byte was 0xE0, bit 2 right
//         Ctrl, bit 3 right Alt, bit 4 enhanced keyboard
//   0x497 bits 0-2 the lights as last sent, bit 4 acknowledge received
// INT 16h functions (AH): 00h/10h read a key (waits), 01h/11h the waiting
// key or AX = 0 when none (the register form of the zero flag), 02h shift
// flags in AL, 12h also the held keys in AH.
#include "keyboard.h"
#include "pc.h"
#include "../host/host.h"

namespace {

constexpr uint64_t BYTE_US = 1000; // a byte on the keyboard's serial line
constexpr int QUEUE = 32;          // the keyboard's own buffer

struct KBC_STATE {
    uint8_t queue[QUEUE] = {};
    int qhead = 0;
    int qcount = 0;
    uint8_t data = 0;    // the output latch at 0x60
    int full = 0;        // the byte at 0x60 has not been taken yet
    uint8_t portb = 0;   // system control port B
    int expect_leds = 0; // 0xED seen: the next byte is the lights
    uint8_t leds = 0;
    PC_EVENT load;
};

KBC_STATE kbc;

// --- the controller -------------------------------------------------------

void arm_load(uint64_t due_us)
{
    if (!kbc.full && kbc.qcount && !kbc.load.armed) pcarm(&kbc.load, due_us);
}

void fire_load(PC_EVENT *)
{
    if (kbc.full || !kbc.qcount) return;
    kbc.data = kbc.queue[kbc.qhead];
    kbc.qhead = (kbc.qhead + 1) % QUEUE;
    kbc.qcount--;
    kbc.full = 1;
    pcirq(1);
}

void enqueue(uint8_t byte, int front)
{
    if (kbc.qcount == QUEUE) return; // the keyboard's buffer overflows
    if (front) {
        kbc.qhead = (kbc.qhead + QUEUE - 1) % QUEUE;
        kbc.queue[kbc.qhead] = byte;
    } else {
        kbc.queue[(kbc.qhead + kbc.qcount) % QUEUE] = byte;
    }
    kbc.qcount++;
    arm_load(pcclock_us());
}

void take()
{
    if (!kbc.full) return;
    kbc.full = 0;
    arm_load(pcclock_us() + BYTE_US);
}

uint8_t read_p60(uint16_t)
{
    take();
    return kbc.data;
}

void write_p60(uint16_t, uint8_t value)
{
    if (kbc.expect_leds) {
        kbc.expect_leds = 0;
        kbc.leds = value & 7;
    } else if (value == 0xED) {
        kbc.expect_leds = 1;
    }
    enqueue(0xFA, 1);
}

uint8_t read_p61(uint16_t)
{
    return kbc.portb;
}

void write_p61(uint16_t, uint8_t value)
{
    if ((value & 0x80) && !(kbc.portb & 0x80)) take();
    kbc.portb = value;
}

void host_scancode(uint8_t code)
{
    enqueue(code, 0);
}

// --- the BIOS -------------------------------------------------------------

// One row per scan code: the key word (scan code << 8 | character) plain,
// with Shift, with Ctrl and with Alt; 0 is no key.
struct BIOS_KEY {
    uint16_t plain, shift, ctrl, alt;
};

// clang-format off
const BIOS_KEY bioskeys[0x59] = {
    {0, 0, 0, 0},                              // 00
    {0x011B, 0x011B, 0x011B, 0x0100},          // 01 Esc
    {0x0231, 0x0221, 0, 0x7800},               // 02 1 !
    {0x0332, 0x0340, 0x0300, 0x7900},          // 03 2 @
    {0x0433, 0x0423, 0, 0x7A00},               // 04 3 #
    {0x0534, 0x0524, 0, 0x7B00},               // 05 4 $
    {0x0635, 0x0625, 0, 0x7C00},               // 06 5 %
    {0x0736, 0x075E, 0x071E, 0x7D00},          // 07 6 ^
    {0x0837, 0x0826, 0, 0x7E00},               // 08 7 &
    {0x0938, 0x092A, 0, 0x7F00},               // 09 8 *
    {0x0A39, 0x0A28, 0, 0x8000},               // 0A 9 (
    {0x0B30, 0x0B29, 0, 0x8100},               // 0B 0 )
    {0x0C2D, 0x0C5F, 0x0C1F, 0x8200},          // 0C - _
    {0x0D3D, 0x0D2B, 0, 0x8300},               // 0D = +
    {0x0E08, 0x0E08, 0x0E7F, 0x0E00},          // 0E Backspace
    {0x0F09, 0x0F00, 0x9400, 0xA500},          // 0F Tab
    {0x1071, 0x1051, 0x1011, 0x1000},          // 10 q
    {0x1177, 0x1157, 0x1117, 0x1100},          // 11 w
    {0x1265, 0x1245, 0x1205, 0x1200},          // 12 e
    {0x1372, 0x1352, 0x1312, 0x1300},          // 13 r
    {0x1474, 0x1454, 0x1414, 0x1400},          // 14 t
    {0x1579, 0x1559, 0x1519, 0x1500},          // 15 y
    {0x1675, 0x1655, 0x1615, 0x1600},          // 16 u
    {0x1769, 0x1749, 0x1709, 0x1700},          // 17 i
    {0x186F, 0x184F, 0x180F, 0x1800},          // 18 o
    {0x1970, 0x1950, 0x1910, 0x1900},          // 19 p
    {0x1A5B, 0x1A7B, 0x1A1B, 0x1A00},          // 1A [ {
    {0x1B5D, 0x1B7D, 0x1B1D, 0x1B00},          // 1B ] }
    {0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},          // 1C Enter
    {0, 0, 0, 0},                              // 1D Ctrl
    {0x1E61, 0x1E41, 0x1E01, 0x1E00},          // 1E a
    {0x1F73, 0x1F53, 0x1F13, 0x1F00},          // 1F s
    {0x2064, 0x2044, 0x2004, 0x2000},          // 20 d
    {0x2166, 0x2146, 0x2106, 0x2100},          // 21 f
    {0x2267, 0x2247, 0x2207, 0x2200},          // 22 g
    {0x2368, 0x2348, 0x2308, 0x2300},          // 23 h
    {0x246A, 0x244A, 0x240A, 0x2400},          // 24 j
    {0x256B, 0x254B, 0x250B, 0x2500},          // 25 k
    {0x266C, 0x264C, 0x260C, 0x2600},          // 26 l
    {0x273B, 0x273A, 0, 0x2700},               // 27 ; :
    {0x2827, 0x2822, 0, 0x2800},               // 28 ' "
    {0x2960, 0x297E, 0, 0x2900},               // 29 ` ~
    {0, 0, 0, 0},                              // 2A left Shift
    {0x2B5C, 0x2B7C, 0x2B1C, 0x2B00},          // 2B \ |
    {0x2C7A, 0x2C5A, 0x2C1A, 0x2C00},          // 2C z
    {0x2D78, 0x2D58, 0x2D18, 0x2D00},          // 2D x
    {0x2E63, 0x2E43, 0x2E03, 0x2E00},          // 2E c
    {0x2F76, 0x2F56, 0x2F16, 0x2F00},          // 2F v
    {0x3062, 0x3042, 0x3002, 0x3000},          // 30 b
    {0x316E, 0x314E, 0x310E, 0x3100},          // 31 n
    {0x326D, 0x324D, 0x320D, 0x3200},          // 32 m
    {0x332C, 0x333C, 0, 0x3300},               // 33 , <
    {0x342E, 0x343E, 0, 0x3400},               // 34 . >
    {0x352F, 0x353F, 0, 0x3500},               // 35 / ?
    {0, 0, 0, 0},                              // 36 right Shift
    {0x372A, 0x372A, 0x9600, 0x3700},          // 37 keypad *
    {0, 0, 0, 0},                              // 38 Alt
    {0x3920, 0x3920, 0x3920, 0x3920},          // 39 Space
    {0, 0, 0, 0},                              // 3A Caps Lock
    {0x3B00, 0x5400, 0x5E00, 0x6800},          // 3B F1
    {0x3C00, 0x5500, 0x5F00, 0x6900},          // 3C F2
    {0x3D00, 0x5600, 0x6000, 0x6A00},          // 3D F3
    {0x3E00, 0x5700, 0x6100, 0x6B00},          // 3E F4
    {0x3F00, 0x5800, 0x6200, 0x6C00},          // 3F F5
    {0x4000, 0x5900, 0x6300, 0x6D00},          // 40 F6
    {0x4100, 0x5A00, 0x6400, 0x6E00},          // 41 F7
    {0x4200, 0x5B00, 0x6500, 0x6F00},          // 42 F8
    {0x4300, 0x5C00, 0x6600, 0x7000},          // 43 F9
    {0x4400, 0x5D00, 0x6700, 0x7100},          // 44 F10
    {0, 0, 0, 0},                              // 45 NumLock
    {0, 0, 0, 0},                              // 46 Scroll Lock
    {0x4700, 0x4737, 0x7700, 0},               // 47 Home / 7
    {0x4800, 0x4838, 0x8D00, 0},               // 48 Up / 8
    {0x4900, 0x4939, 0x8400, 0},               // 49 PgUp / 9
    {0x4A2D, 0x4A2D, 0x8E00, 0x4A00},          // 4A keypad -
    {0x4B00, 0x4B34, 0x7300, 0},               // 4B Left / 4
    {0, 0x4C35, 0x8F00, 0},                    // 4C keypad 5
    {0x4D00, 0x4D36, 0x7400, 0},               // 4D Right / 6
    {0x4E2B, 0x4E2B, 0x9000, 0x4E00},          // 4E keypad +
    {0x4F00, 0x4F31, 0x7500, 0},               // 4F End / 1
    {0x5000, 0x5032, 0x9100, 0},               // 50 Down / 2
    {0x5100, 0x5133, 0x7600, 0},               // 51 PgDn / 3
    {0x5200, 0x5230, 0x9200, 0},               // 52 Ins / 0
    {0x5300, 0x532E, 0x9300, 0},               // 53 Del / .
    {0, 0, 0, 0},                              // 54
    {0, 0, 0, 0},                              // 55
    {0, 0, 0, 0},                              // 56
    {0x8500, 0x8700, 0x8900, 0x8B00},          // 57 F11
    {0x8600, 0x8800, 0x8A00, 0x8C00},          // 58 F12
};
// clang-format on

struct BIOS_KEYBOARD {
    int lctrl = 0, rctrl = 0, lalt = 0, ralt = 0;
    int e1skip = 0; // bytes of a Pause sequence still to swallow
};

BIOS_KEYBOARD bioskbd;

void setbit(uint32_t lin, int bit, int on)
{
    uint8_t v = pcpeekb(lin);
    pcpokeb(lin, (uint8_t)(on ? v | 1 << bit : v & ~(1 << bit)));
}

int flag(uint32_t lin, int bit)
{
    return pcpeekb(lin) >> bit & 1;
}

// The lights follow the lock bits of 0x417; sent only when they differ.
void update_lights()
{
    uint8_t want = (uint8_t)(pcpeekb(0x417) >> 4 & 7);
    uint8_t shown = pcpeekb(0x497) & 7;
    if (want == shown) return;
    pcpokeb(0x497, (uint8_t)((pcpeekb(0x497) & ~7) | want));
    outp(0x60, 0xED);
    outp(0x60, want);
}

void store_key(uint16_t word)
{
    uint16_t head = pcpeekw(0x41A), tail = pcpeekw(0x41C);
    uint16_t next = (uint16_t)(tail + 2);
    if (next >= pcpeekw(0x482)) next = pcpeekw(0x480);
    if (next == head) return; // the BIOS buffer is full: the key is lost
    pcpokew(0x400 + tail, word);
    pcpokew(0x41C, next);
}

// A lock key toggles on its first make only, not on the keyboard's repeats.
void lock_key(int make, int onbit, int heldbit)
{
    if (!make) {
        setbit(0x418, heldbit, 0);
        return;
    }
    if (flag(0x418, heldbit)) return;
    setbit(0x418, heldbit, 1);
    setbit(0x417, onbit, !flag(0x417, onbit));
}

void modifiers()
{
    setbit(0x417, 2, bioskbd.lctrl || bioskbd.rctrl);
    setbit(0x417, 3, bioskbd.lalt || bioskbd.ralt);
    setbit(0x418, 0, bioskbd.lctrl);
    setbit(0x418, 1, bioskbd.lalt);
    setbit(0x496, 2, bioskbd.rctrl);
    setbit(0x496, 3, bioskbd.ralt);
}

// The key word of a make code, 0 for none.
uint16_t translate(uint8_t sc, int prefixed)
{
    uint8_t f = pcpeekb(0x417);
    int shift = f & 3, ctrl = f & 4, alt = f & 8;
    if (prefixed) {
        if (sc == 0x1C) return alt ? 0xA600 : ctrl ? 0x1C0A : 0x1C0D;
        if (sc == 0x35) return alt || ctrl ? 0 : 0x352F;
        if (sc < 0x47 || sc > 0x53 || sc == 0x4A || sc == 0x4C || sc == 0x4E) return 0;
        // The grey cursor block: its own low byte, whatever NumLock says.
        if (alt) return 0;
        return (uint16_t)((ctrl ? bioskeys[sc].ctrl & 0xFF00 : sc << 8) | 0xE0);
    }
    if (sc >= 0x59) return 0;
    const BIOS_KEY &k = bioskeys[sc];
    if (alt) return k.alt;
    if (ctrl) return k.ctrl;
    int letter = (k.plain & 0xFF) >= 'a' && (k.plain & 0xFF) <= 'z';
    int keypad = sc >= 0x47 && sc <= 0x53 && sc != 0x4A && sc != 0x4E;
    int shifted = shift != 0;
    if (letter && (f & 0x40)) shifted = !shifted;
    if (keypad && (f & 0x20)) shifted = !shifted;
    return shifted ? k.shift : k.plain;
}

void bios_key(uint8_t code)
{
    int prefixed = flag(0x496, 1);
    setbit(0x496, 1, 0);
    if (code == 0xE0) {
        setbit(0x496, 1, 1);
        return;
    }
    if (code == 0xE1) {
        bioskbd.e1skip = 2;
        return;
    }
    if (bioskbd.e1skip) { // Pause is not served
        bioskbd.e1skip--;
        return;
    }
    if (code == 0xFA) {
        setbit(0x497, 4, 1);
        return;
    }
    int make = !(code & 0x80);
    uint8_t sc = code & 0x7F;
    switch (sc) {
    case 0x2A:
    case 0x36:
        // The keyboard's false shifts around grey keys change nothing.
        if (!prefixed) setbit(0x417, sc == 0x2A ? 1 : 0, make);
        return;
    case 0x1D:
        (prefixed ? bioskbd.rctrl : bioskbd.lctrl) = make;
        modifiers();
        return;
    case 0x38:
        (prefixed ? bioskbd.ralt : bioskbd.lalt) = make;
        modifiers();
        return;
    case 0x3A:
        lock_key(make, 6, 6);
        update_lights();
        return;
    case 0x45:
        lock_key(make, 5, 5);
        update_lights();
        return;
    case 0x46:
        lock_key(make, 4, 4);
        update_lights();
        return;
    case 0x52: lock_key(make, 7, 7); break;
    }
    if (!make) return;
    uint16_t word = translate(sc, prefixed);
    if (word) store_key(word);
}

void bios_int09()
{
    bios_key(inp(0x60));
    outp(0x20, 0x20);
}

int buffer_empty()
{
    return pcpeekw(0x41A) == pcpeekw(0x41C);
}

uint16_t buffer_front()
{
    return pcpeekw(0x400 + pcpeekw(0x41A));
}

void buffer_pop()
{
    uint16_t head = (uint16_t)(pcpeekw(0x41A) + 2);
    if (head >= pcpeekw(0x482)) head = pcpeekw(0x480);
    pcpokew(0x41A, head);
}

// The old functions (00h, 01h) know neither F11/F12 nor the grey keys' own
// low byte: the first are dropped, the second read as plain cursor keys.
int extended_only(uint16_t word)
{
    return (word >> 8) > 0x84 || word == 0xA600;
}

uint16_t old_form(uint16_t word)
{
    return (word & 0xFF) == 0xE0 && (word >> 8) ? (uint16_t)(word & 0xFF00) : word;
}

void drop_extended_only()
{
    while (!buffer_empty() && extended_only(buffer_front()))
        buffer_pop();
}

void bios_int16(REGS *r, SREGS *, int)
{
    update_lights();
    switch (r->h.ah) {
    case 0x00:
    case 0x10:
        for (;;) {
            if (r->h.ah == 0x00) drop_extended_only();
            if (!buffer_empty()) break;
            pcidle();
        }
        r->w.ax = r->h.ah == 0x00 ? old_form(buffer_front()) : buffer_front();
        buffer_pop();
        return;
    case 0x01:
        drop_extended_only();
        r->w.ax = buffer_empty() ? 0 : old_form(buffer_front());
        return;
    case 0x11: r->w.ax = buffer_empty() ? 0 : buffer_front(); return;
    case 0x02: r->h.al = pcpeekb(0x417); return;
    case 0x12:
        r->h.al = pcpeekb(0x417);
        r->h.ah = (uint8_t)((pcpeekb(0x418) & 0x73) | (pcpeekb(0x496) & 0x0C));
        return;
    }
}

} // namespace

void pckeyboardinit()
{
    kbc = KBC_STATE{};
    kbc.load.fire = fire_load;
    bioskbd = BIOS_KEYBOARD{};
    pcclaimports(0x60, 0x60, read_p60, write_p60);
    pcclaimports(0x61, 0x61, read_p61, write_p61);
    pcpokew(0x41A, 0x1E);
    pcpokew(0x41C, 0x1E);
    pcpokew(0x480, 0x1E);
    pcpokew(0x482, 0x3E);
    pcpokeb(0x418, 0);
    pcpokeb(0x496, 0x10); // an enhanced keyboard
    // The lights as the BIOS left them after the power-on test.
    kbc.leds = pcpeekb(0x417) >> 4 & 7;
    pcpokeb(0x497, kbc.leds);
    pcsetvector(9, bios_int09);
    pcsetservice(0x16, bios_int16);
    hostsinks.scancode = host_scancode;
}

void pckeyboardsend(uint8_t code)
{
    enqueue(code, 0);
}

int pckeyboardlights()
{
    return kbc.leds;
}
