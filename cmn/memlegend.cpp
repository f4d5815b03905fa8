// memlegend.cpp - the memory browser's flag legend and the help screens of
// the debug displays.
#include "dspout.h"
#include "memdisp.h"
#include "memman.h"

#include <cstdio>

namespace
{

// Help screens: the title, then the keys, one a line; null ends a screen.
const char *const browserhelp[] = {
    "MemSizeDisplay() Help Screen",
    "",
    "Up Down PgUp PgDn Home End  move the highlight",
    "ENTER      hex dump of the block",
    "D          flag legend of the block",
    "B          break flag on or off",
    "F          clear the low-water mark (HW)",
    "Y          numbers in hex or decimal",
    "C          clear the display",
    "M          clear the console",
    "P SPACE    write the memory map to MEMMAPnn.TXT",
    "S [ ] Left Right  shape display (or next class)",
    "T          palette",
    "W          window display",
    "A TAB      screen or console",
    "BKSPC      previous class",
    "> <        compact memory high or low",
    "DEL        free the block",
    "INS        move the block to the cache",
    "H ? / F1   help",
    "ESC        leave",
    nullptr,
};

// This is page 1 of helppages; the other pages are listed in the order that showmemhelp shows
// them.
const char *const hexhelp[] = {
    "Hex Dump Help Screen",
    "",
    "Arrows     move the cursor",
    "PgUp PgDn  page up or down",
    "Home End   start or end of the block",
    "M          modify mode: type 0-9 A-F,",
    "           the high then the low nibble",
    "ESC        leave modify mode, then the dump",
    nullptr,
};

const char *const shapehelp[] = {
    "Shape Display Help Screen",
    "",
    "Left Right [ ]  previous or next shape",
    "Home End        first or last shape",
    "D               write the shape list to MEMSHPnn.TXT",
    "ESC             leave",
    nullptr,
};

// The index is the page number of showhelppage: 0 the browser, 1 the hex dump, 2 the shape
// display.
const char *const *const helppages[] = {browserhelp, hexhelp, shapehelp};

// Writes the low 16 bits, most significant first, in groups of four with a space between groups,
// so 0x8105 gives "1000 0001 0000 0101" (20 bytes with the zero).
void binary(uint32_t flags, char *out)
{
    int k = 0;
    for (int bit = 15; bit >= 0; bit--) {
        out[k++] = (char)('0' + (flags >> bit & 1));
        if (bit % 4 == 0 && bit) out[k++] = ' ';
    }
    out[k] = 0;
}

} // namespace

int showhelppage(int page, int target)
{
    DISPLAY_SAVE saved;
    opendisplay(&saved, target);
    cleardisplay(target);
    const char *const *lines = helppages[page];
    int row = 0;
    // Drawing stops at the page's null entry or at the last row of the target, whichever comes
    // first.
    for (; lines[row] && row < displaylines(target); row++)
        displaytext(target, row, row == 0, lines[row]);
    // The key is returned so that showmemhelp can stop on ESC; any other key moves on to the next
    // page.
    int key = waitdisplaykey();
    cleardisplay(target);
    closedisplay(&saved);
    return key;
}

void showmemhelp(int target)
{
    // With all three pages shown and no ESC pressed, control simply returns to the caller after
    // the last page.
    for (int page = 0; page < 3; page++)
        if (showhelppage(page, target) == KEY_ESC) return;
}

void showflaglegend(uint32_t flags, uint32_t sequence, int target)
{
    char bits[24];
    binary(flags, bits);
    DISPLAY_SAVE saved;
    opendisplay(&saved, target);
    cleardisplay(target);
    int row = 0;
    displayf(target, row++, 1, "%.4X (%s)", flags & 0xFFFF, bits);
    // This template has the same width as the line above it, so each letter stands under the bit
    // it names, and a dot marks a bit that has no letter.
    displaytext(target, row++, 0, "     (seb. .ccc .ahr piii)");
    if (flags & MB_SYSTEM) displaytext(target, row++, 0, " SYSTEM ");
    // A flags word of zero is labelled SPACE, after the binary line and before the lines for each
    // letter.
    if (!flags) displaytext(target, row++, 0, " SPACE ");
    displaytext(target, row++, 0, flags & MB_HIGH ? "h HIGH memory block" : "h LOW memory block");
    // Shown only when the flags' class field is exactly MB_DOS.
    if ((flags & MB_CLASS) == MB_DOS) displaytext(target, row++, 0, "Conventional memory");
    displaytext(target, row++, 0,
                flags & MB_RELOCATABLE ? "r Relocatable block" : "r Non-Relocatable block");
    if (flags & MB_SENTINEL) displaytext(target, row++, 0, "e Sentinel on");
    if (flags & MB_BREAK) displaytext(target, row++, 0, "b Break on");
    if (flags & MB_ALIGN) displaytext(target, row++, 0, "a ALIGN flag is set");
    // The value of the MB_PRIORITY bits is printed as it is, without any shift.
    displayf(target, row++, 0, "i PRIORITY #%1d", (int)(flags & MB_PRIORITY));
    displayf(target, row++, 0, "  Sequence #%d", (int)sequence);
    if (flags & MB_PURGABLE) displaytext(target, row++, 0, "p Block is PURGABLE");
    // After a key, the target is cleared and the saved display is restored, just as the help
    // screens do.
    waitdisplaykey();
    cleardisplay(target);
    closedisplay(&saved);
}
