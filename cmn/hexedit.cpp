// hexedit.cpp - the hex dump and editor.
#include "hexedit.h"
#include "dspout.h"
#include "memdisp.h"

#include <cstdio>

namespace
{

// Every row shows this many bytes, and row offsets are multiples of it, so the cursor's row is
// cursor / 16 * 16.
constexpr int PERLINE = 16;
constexpr int TOPROWS = 2; // title and the cursor's line

// The state of one editor session; follow keeps cursor inside [0, length) and first on a row
// boundary before each draw.
struct HEXEDIT {
    uint8_t *address;
    int32_t length;
    int32_t first;  // offset of the top row
    int32_t cursor; // offset of the byte under the cursor
    int modify;     // 1 in modify mode
    int nibble;     // 0: the next digit is the high nibble
    // Never below 1, which hexdumpeditor enforces even on a display with two lines or fewer.
    int rows;       // rows of dump on the target
};

// "%04x   " offset, the bytes with a space after every fourth, then the
// characters (a dot for anything unprintable).
void hexline(const uint8_t *p, int32_t offset, int32_t count, char *text)
{
    // The offset shows only its low 16 bits, so offset 0x12340 prints as 2340.
    int k = std::sprintf(text, "%04x   ", (unsigned)offset & 0xFFFF);
    for (int i = 0; i < PERLINE; i++) {
        // A short last row pads each missing byte with two spaces, so its characters still start
        // in the same column as full rows.
        if (i < count)
            k += std::sprintf(text + k, "%02x", p[i]);
        else
            k += std::sprintf(text + k, "  ");
        if (i % 4 == 3) text[k++] = ' ';
    }
    // The line needs at most 7 + 32 + 4 + 1 + 16 + 1 = 61 bytes, well inside the 128 that
    // drawhexlines gives it.
    text[k++] = ' ';
    for (int i = 0; i < count; i++)
        text[k++] = p[i] >= 32 && p[i] < 127 ? (char)p[i] : '.';
    text[k] = 0;
}

void follow(HEXEDIT &h)
{
    // Moves in hexkey leave the cursor out of range; it is clamped here, upper bound first, so a
    // length of 1 still gives 0.
    if (h.cursor >= h.length) h.cursor = h.length - 1;
    if (h.cursor < 0) h.cursor = 0;
    int32_t row = h.cursor / PERLINE * PERLINE;
    if (row < h.first) h.first = row;
    // This scrolls just far enough to put the cursor's row at the bottom: with 20 rows and the
    // cursor at 400, first becomes 400 - 19 * 16 = 96.
    if (row >= h.first + h.rows * PERLINE) h.first = row - (h.rows - 1) * PERLINE;
}

void draw(const HEXEDIT &h, int target)
{
    displayf(target, 0, 1, "HEX DUMP %d bytes   %s", (int)h.length,
             h.modify ? "MODIFY (0-9 A-F, ESC ends)" : "M modify  H help  ESC leave");
    // Reading h.address[h.cursor] is in range only because follow ran first.
    displayf(target, 1, 0, "offset %04x = %02x", (unsigned)h.cursor & 0xFFFF, h.address[h.cursor]);
    drawhexlines(h.address, h.length, h.first, h.cursor, h.rows, target);
}

// This gives 0-15 for a hex digit and -1 for anything else; letters go through foldkey before the
// A-F test.
int digit(int key)
{
    if (key >= '0' && key <= '9') return key - '0';
    key = foldkey(key);
    if (key >= 'A' && key <= 'F') return key - 'A' + 10;
    return -1;
}

// The first digit replaces the high nibble and the second the low nibble, then the cursor
// advances: 0x3C, typing 7 then 1, becomes 0x7C then 0x71.
void typedigit(HEXEDIT &h, int value)
{
    uint8_t &b = h.address[h.cursor];
    if (!h.nibble) {
        b = (uint8_t)((b & 0x0F) | value << 4);
        h.nibble = 1;
        return;
    }
    b = (uint8_t)((b & 0xF0) | value);
    h.nibble = 0;
    // Past the last byte, follow pulls the cursor back, so further digits keep rewriting the last
    // byte.
    h.cursor++;
}

// Runs one key; 0 when it leaves the dump.
int hexkey(HEXEDIT &h, int key, int target)
{
    int page = h.rows * PERLINE;
    switch (key) {
    case KEY_ESC:
        // The first ESC only leaves modify mode; the dump ends on an ESC typed outside it.
        if (!h.modify) return 0;
        h.modify = 0;
        h.nibble = 0;
        return 1;
    case KEY_UP: h.cursor -= PERLINE; break;
    case KEY_DOWN: h.cursor += PERLINE; break;
    case KEY_LEFT: h.cursor--; break;
    case KEY_RIGHT: h.cursor++; break;
    case KEY_PGUP: h.cursor -= page; break;
    case KEY_PGDN: h.cursor += page; break;
    case KEY_HOME: h.cursor = 0; break;
    case KEY_END: h.cursor = h.length - 1; break;
    default:
        if (h.modify && digit(key) >= 0) {
            typedigit(h, digit(key));
            return 1;
        }
        // M turns on modify mode before the help test, and that test needs modify off, so M never
        // shows help.
        if (foldkey(key) == 'M') h.modify = 1;
        if (!h.modify && (foldkey(key) == 'H' || key == KEY_F1)) showhelppage(1, target);
        return 1;
    }
    // A move starts the next byte at its high nibble.
    h.nibble = 0;
    return 1;
}

} // namespace

// Opening and closing the display brackets all the row writes; rows past the data are blanked, so
// the count returned is lines whenever lines is positive.
int drawhexlines(const uint8_t *address, int32_t length, int32_t first, int32_t cursor, int lines,
                 int target)
{
    char text[128];
    DISPLAY_SAVE saved;
    opendisplay(&saved, target);
    int row = 0;
    for (; row < lines; row++) {
        int32_t at = first + row * PERLINE;
        if (at >= length) {
            displaytext(target, TOPROWS + row, 0, "");
            continue;
        }
        // Length 40 with a row at 32 gives 8 bytes on that row.
        int32_t count = length - at < PERLINE ? length - at : PERLINE;
        hexline(address + at, at, count, text);
        displaytext(target, TOPROWS + row, cursor >= at && cursor < at + PERLINE, text);
    }
    closedisplay(&saved);
    return row;
}

void hexdumpeditor(void *address, int32_t length, int target)
{
    // A null address or an empty range returns at once; follow relies on length being at least 1.
    if (!address || length <= 0) return;
    HEXEDIT h = {(uint8_t *)address, length, 0, 0, 0, 0, displaylines(target) - TOPROWS};
    if (h.rows < 1) h.rows = 1;
    DISPLAY_SAVE saved;
    opendisplay(&saved, target);
    cleardisplay(target);
    // Each pass clamps and scrolls before drawing, so draw and hexkey always see a valid cursor.
    for (;;) {
        follow(h);
        draw(h, target);
        int key = waitdisplaykey();
        if (!hexkey(h, key, target)) break;
    }
    cleardisplay(target);
    closedisplay(&saved);
}
