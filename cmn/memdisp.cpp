// memdisp.cpp - MemSizeDisplay: the memory browser and its map.
#include "memdisp.h"
#include "crc.h"
#include "createw.h"
#include "debug.h"
#include "drawctx.h"
#include "dspout.h"
#include "hexedit.h"
#include "init.h"
#include "keyboard.h"
#include "memdump.h"
#include "memman.h"
#include "palview.h"
#include "shapeview.h"
#include "window.h"
#include "winview.h"
#include "font/textman.h"
#include "pc/machine.h"

#include <cstdio>

namespace
{
// The browser's starting state, targeting the screen; resetmemdisp copies it back.
constexpr MEMDISPLAY_STATE DISPLAYSTART = {DSP_SCREEN, 0, 0, 0, 0, 1, nullptr, 0, 0, 0};
}

// Kept between calls of MemSizeDisplay, so the class, scroll, highlight and target are where the
// last session left them.
MEMDISPLAY_STATE memdisplay = DISPLAYSTART;

namespace
{

// memmaplines stops filling at this many lines, so blocks beyond them do not appear in the map.
constexpr int MAXLINES = 2048;
constexpr int TOPROWS = 3; // two summary lines and the header
// takehighlight and drawmemmap read these lines, so memmaplines must fill them first on each pass.
MEMMAP_LINE maplines[MAXLINES]; // built afresh each time the map is drawn

void resetmemdisp() { memdisplay = DISPLAYSTART; }
PC_RESET memdispreset(resetmemdisp);

int classopen(int memclass)
{
    // A class counts as set up when its number is from 0 to 15 and it has a low node.
    return memclass >= 0 && memclass < 16 && memmanager.classes[memclass].low;
}

// The class after (step 1) or before (-1) the one shown that is set up.
int stepclass(int memclass, int step)
{
    // The search wraps round all 16 numbers; adding 16 keeps the index positive, so class 0
    // stepped by -1 tries 15 first. With no other class set up, the class shown is kept.
    for (int i = 1; i < 16; i++) {
        int c = (memclass + step * i + 16) % 16;
        if (classopen(c)) return c;
    }
    return memclass;
}

uint32_t classflags(int memclass)
{
    // The class number sits in the flag bits from bit 8 up, where memtotals and flagletters take
    // it back out.
    return (uint32_t)memclass << 8;
}

void summary(int target, int row)
{
    int32_t used, freebytes, largest, ramused, ramfree, ramlargest;
    memtotals(classflags(memdisplay.memclass), &used, &freebytes, &largest);
    memtotals(MB_RAM, &ramused, &ramfree, &ramlargest);
    uint32_t pool = memmanager.end - memmanager.start;
    const MEM_CLASS &dos = memmanager.classes[2];
    // Class 2's span runs from its low node's address to its high node's; 0 when either is
    // missing.
    uint32_t dospool = dos.low && dos.high ? dos.high->address - dos.low->address : 0;
    // Both forms print the same fields, in hex or in decimal as the Y key chooses.
    if (memdisplay.hex) {
        displayf(target, row, 0, "  HW=%7.7x Pool=%7.7x Max=%7.7x DOSHW=%7.7x DOSPool=%7.7x",
                 memmanager.memlowwaterram, pool, (uint32_t)ramlargest, memmanager.memlowwaterdos,
                 dospool);
        displayf(target, row + 1, 0, "Used=%7.7x Free=%7.7x Largst=%7.7x ", (uint32_t)used,
                 (uint32_t)freebytes, (uint32_t)largest);
    } else {
        displayf(target, row, 0, "  HW=%-7u Pool=%-7u Max=%-7u DOSHW=%-7u DOSPool=%-7u",
                 memmanager.memlowwaterram, pool, (uint32_t)ramlargest, memmanager.memlowwaterdos,
                 dospool);
        displayf(target, row + 1, 0, "Used=%-7u Free=%-7u Largst=%-7u ", (uint32_t)used,
                 (uint32_t)freebytes, (uint32_t)largest);
    }
}

void header(int target, int row)
{
    displaytext(target, row, 0,
                target == DSP_SCREEN ? "    NAME      SIZE       ADR      FLAG  "
                                     : "IDX     NAME           SIZE    ADR    FLAG");
}

// One map line: name (at most 12 characters, needing no zero after them),
// size, address text, flag letters, flags, CRC and the sentinel's state.
void blockline(int target, int row, int highlight, int index, const char *name, int64_t size,
               uint32_t address, uint32_t flags, uint32_t crc, int sound)
{
    char adr[16], letters[10];
    std::snprintf(adr, sizeof adr, "%08x", address);
    flagletters(flags, letters);
    // The last column shows whether the block's sentinel checks out.
    const char *state = sound ? " ok" : "BAD";
    int32_t length = (int32_t)size;
    // The screen form leaves out the index and raw flag columns the wider form prints.
    if (target == DSP_SCREEN)
        displayf(target, row, highlight,
                 memdisplay.hex ? "%-12.12s %10x %8s %8s %04x %3s"
                                : "%-12.12s %10d %8s %8s %04x %3s",
                 name, length, adr, letters, crc & 0xFFFF, state);
    else
        displayf(target, row, highlight,
                 memdisplay.hex ? "%3.3d %-12.12s %10.10x %8.8s %8.8s %4.4x %04x %3s"
                                : "%3.3d %-12.12s %10d %8.8s %8.8s %4.4x %04x %3s",
                 index, name, length, adr, letters, flags & 0xFFFF, crc & 0xFFFF, state);
}

void spaceline(int target, int row, int highlight, int64_t size, uint32_t address)
{
    char adr[16];
    std::snprintf(adr, sizeof adr, "%08x", address);
    int32_t length = (int32_t)size;
    if (target == DSP_SCREEN)
        displayf(target, row, highlight,
                 memdisplay.hex ? "     SPACE   %10x %8s %8s         "
                                : "     SPACE   %10d %8s %8s         ",
                 length, adr, "");
    else
        displayf(target, row, highlight,
                 memdisplay.hex ? "       SPACE     %10.10x %8.8s %8.8s         "
                                : "       SPACE     %10d %8.8s %8.8s         ",
                 length, adr, "");
}

void drawline(int target, int row, int highlight, int index, const MEMMAP_LINE &line)
{
    if (line.kind == MAP_SPACE) {
        spaceline(target, row, highlight, line.size, line.address);
        return;
    }
    if (line.kind == MAP_CLASS) {
        blockline(target, row, highlight, index, "MEM BLOCKS", line.size, line.address,
                  MB_SYSTEM | classflags(memdisplay.memclass), 0, 1);
        return;
    }
    MEM_BLOCK *n = line.node;
    int system = (n->flags & MB_SYSTEM) != 0;
    // The CRC covers the requested bytes, not the block's length; system nodes and blocks with
    // nothing requested show 0.
    uint32_t crc = system || n->requested <= 0 ? 0 : calccrc(pcptr(n->address), n->requested);
    blockline(target, row, highlight, index, n->name, n->length, n->address, n->flags, crc,
              checksentinel(n));
}

// The highlighted line's block, address, length and flags.
void takehighlight(int count)
{
    memdisplay.node = nullptr;
    memdisplay.address = 0;
    memdisplay.length = 0;
    memdisplay.flags = 0;
    // The highlight is pulled back inside the lines built this pass; with no lines at all
    // everything stays cleared.
    if (memdisplay.highlight >= count) memdisplay.highlight = count - 1;
    if (memdisplay.highlight < 0) memdisplay.highlight = 0;
    if (count <= 0) return;
    const MEMMAP_LINE &line = maplines[memdisplay.highlight];
    memdisplay.address = line.address;
    // A space or class line gives its own size; a block gives the bytes requested, which the hex
    // editor is then held to.
    memdisplay.length = (int32_t)line.size;
    if (line.kind == MAP_BLOCK) {
        memdisplay.node = line.node;
        memdisplay.length = line.node->requested;
        memdisplay.flags = line.node->flags;
    } else if (line.kind == MAP_CLASS) {
        memdisplay.flags = MB_SYSTEM | classflags(memdisplay.memclass);
    }
}

int visible()
{
    // The rows left under the summary and header, never fewer than one.
    int rows = memdisplay.lines - TOPROWS;
    return rows > 1 ? rows : 1;
}

void move(int count, int by)
{
    int h = memdisplay.highlight + by;
    if (h >= count) h = count - 1;
    if (h < 0) h = 0;
    memdisplay.highlight = h;
    if (h < memdisplay.first) memdisplay.first = h;
    // The window scrolls just far enough to keep the highlight in view: with 22 visible rows,
    // first 0 and the highlight moved to 30, first becomes 9.
    if (h >= memdisplay.first + visible()) memdisplay.first = h - visible() + 1;
}

void showclass(int memclass)
{
    memdisplay.memclass = memclass;
    // A new class starts at its top line.
    memdisplay.first = 0;
    memdisplay.highlight = 0;
}

// A block the displays may change: not a system node and with its sentinel
// whole (the manager ends the program on a broken one).
int changeable()
{
    MEM_BLOCK *n = memdisplay.node;
    return n && !(n->flags & MB_SYSTEM) && checksentinel(n);
}

// The manager's own call fires a block's break point whenever the block is
// touched, its own removal included; the flag is therefore cleared here
// directly, so that a break point set from the browser can be taken off.
void togglebreak()
{
    if (!changeable()) return;
    if (memdisplay.flags & MB_BREAK)
        memdisplay.node->flags &= ~MB_BREAK;
    else
        breakmemnode(memdisplay.node, 1);
}

void settarget(int target)
{
    // Without graphics the console is used whatever target was asked for.
    if (!sysconfig.graphicsactive) target = DSP_CONSOLE;
    memdisplay.target = target;
    memdisplay.lines = displaylines(target);
    if (target == DSP_SCREEN) {
        setscreenwindow();
        resetclip();
    }
    cleardisplay(target);
}

void resetlowwater()
{
    // Both low-water marks are set back to their starting values, the RAM mark to the whole pool's
    // size.
    memmanager.memlowwaterram = memmanager.end - memmanager.start;
    memmanager.memlowwaterdos = 0xA0000;
}

// The shape viewer keys: on a system line they step through the classes.
void shapekey(int key)
{
    if (memdisplay.node && !(memdisplay.flags & MB_SYSTEM)) {
        showshapes(memdisplay.node, memdisplay.target);
        return;
    }
    showclass(stepclass(memdisplay.memclass, key == '[' || key == KEY_LEFT ? -1 : 1));
}

void windowkey()
{
    // The window view needs at least a whole header in the highlighted block.
    if (memdisplay.node && memdisplay.length >= (int32_t)sizeof(WINDOW_HEADER))
        showwindowshape((const WINDOW_HEADER *)pcptr(memdisplay.address), memdisplay.target);
}

// Runs one key; 0 when it leaves the browser.
int browserkey(int key, int count)
{
    // One page is as many lines as the visible rows.
    int page = visible();
    switch (foldkey(key)) {
    case KEY_ESC: return 0;
    case KEY_UP: move(count, -1); break;
    case KEY_DOWN: move(count, 1); break;
    case KEY_PGUP: move(count, -page); break;
    case KEY_PGDN: move(count, page); break;
    // Moving by the whole count always lands on the first or the last line after clamping.
    case KEY_HOME: move(count, -count); break;
    case KEY_END: move(count, count); break;
    case KEY_ENTER:
        if (memdisplay.node && memdisplay.length > 0)
            hexdumpeditor(pcptr(memdisplay.address), memdisplay.length, memdisplay.target);
        break;
    case 'D':
        showflaglegend(memdisplay.flags, memdisplay.node ? memdisplay.node->serial : 0,
                       memdisplay.target);
        break;
    case 'B': togglebreak(); break;
    case 'F': resetlowwater(); break;
    case 'Y': memdisplay.hex = !memdisplay.hex; break;
    case 'C': break; // every key clears the display below
    case 'M': cleardebug(); break;
    case 'P':
    case ' ': dumpmemmap(); break;
    case 'S':
    case '[':
    case ']':
    case KEY_LEFT:
    case KEY_RIGHT: shapekey(key); break;
    case 'T': showpalette(memdisplay.target); break;
    case 'W': windowkey(); break;
    case 'H':
    case '?':
    case '/':
    case KEY_F1: showmemhelp(memdisplay.target); break;
    case 'A':
    case KEY_TAB: settarget(memdisplay.target == DSP_SCREEN ? DSP_CONSOLE : DSP_SCREEN); break;
    case KEY_BACKSPACE: showclass(stepclass(memdisplay.memclass, -1)); break;
    case '>': packmemhigh(); break;
    case '<': packmemlow(); break;
    case KEY_DEL:
        // Once freed, the node is no longer read: the map and highlight are rebuilt from the
        // manager before the next draw.
        if (memdisplay.node && !(memdisplay.flags & MB_SYSTEM)) freememblock(memdisplay.node);
        break;
    case KEY_INS:
        if (changeable()) cachememnode(memdisplay.node);
        break;
    default: break;
    }
    return 1;
}

} // namespace

int memmaplines(int memclass, MEMMAP_LINE *out, int max)
{
    // A class that is not set up, or no room for a line, gives no lines.
    if (!classopen(memclass) || max <= 0) return 0;
    int count = 0;
    int32_t used, freebytes, largest;
    memtotals(classflags(memclass), &used, &freebytes, &largest);
    MEM_BLOCK *low = memmanager.classes[memclass].low;
    // The first line stands for the whole class: its low node's address and its used plus free
    // bytes.
    out[count++] = {MAP_CLASS, nullptr, low->address, (int64_t)used + freebytes};
    const MEM_BLOCK *last = nullptr;
    for (MEM_BLOCK *n = low; n && count < max; n = nextmemblock(n)) {
        // A gap between the previous block's end and the next block's start becomes a space line;
        // touching blocks give none.
        if (last && n->address > memblockend(last))
            out[count++] = {MAP_SPACE, nullptr, (uint32_t)memblockend(last),
                            (int64_t)n->address - memblockend(last)};
        // The space line may have taken the last slot, so room is checked again.
        if (count < max) out[count++] = {MAP_BLOCK, n, n->address, n->length};
        last = n;
    }
    return count;
}

void memtotals(uint32_t classflags, int32_t *used, int32_t *freebytes, int32_t *largest)
{
    int64_t u = 0, f = 0, big = 0;
    int memclass = (int)((classflags & MB_CLASS) >> 8);
    const MEM_BLOCK *last = nullptr;
    if (classopen(memclass))
        for (MEM_BLOCK *n = memmanager.classes[memclass].low; n; n = nextmemblock(n)) {
            if (last && n->address > memblockend(last)) {
                int64_t gap = (int64_t)n->address - memblockend(last);
                f += gap;
                if (gap > big) big = gap;
            }
            // System nodes are not counted as used; free is the sum of the gaps between nodes and
            // largest the widest of them, so space before the first node or after the last is not
            // counted.
            if (!(n->flags & MB_SYSTEM)) u += n->length;
            last = n;
        }
    *used = (int32_t)u;
    *freebytes = (int32_t)f;
    *largest = (int32_t)big;
}

void flagletters(uint32_t flags, char *out)
{
    static const char hexdigits[] = "0123456789abcdef";
    out[0] = flags & MB_SENTINEL ? 'e' : ' ';
    out[1] = flags & MB_BREAK ? 'b' : ' ';
    out[2] = flags & MB_HIGH ? 'h' : ' ';
    out[3] = flags & MB_RELOCATABLE ? 'r' : ' ';
    out[4] = flags & MB_PURGABLE ? 'p' : ' ';
    out[5] = flags & MB_ALIGN ? 'a' : ' ';
    out[6] = flags & MB_SYSTEM ? 's' : ' ';
    // The priority prints as a digit and the class as one hex digit.
    out[7] = (char)('0' + (flags & MB_PRIORITY));
    out[8] = hexdigits[(flags & MB_CLASS) >> 8];
    out[9] = 0;
}

int drawmemmap(int highlight, int first, int lines, int target)
{
    int count = memmaplines(memdisplay.memclass, maplines, MAXLINES);
    // A file gets every line with no highlight; the return is the last line's index.
    if (target == DSP_FILE) {
        summary(target, 0);
        header(target, 0);
        for (int i = 0; i < count; i++)
            drawline(target, 0, 0, i, maplines[i]);
        return count - 1;
    }
    DISPLAY_SAVE saved;
    opendisplay(&saved, target);
    summary(target, 0);
    header(target, 2);
    // Stays first - 1 when no line falls in the window.
    int last = first - 1;
    for (int row = TOPROWS; row < lines; row++) {
        int i = first + row - TOPROWS;
        if (i < count) {
            drawline(target, row, i == highlight, i, maplines[i]);
            last = i;
        } else {
            // Rows past the last line are written blank.
            displaytext(target, row, 0, "");
        }
    }
    closedisplay(&saved);
    return last;
}

void MemSizeDisplay(int target)
{
    DISPLAY_SAVE saved;
    opendisplay(&saved, target);
    // A class no longer set up gives way to class 0.
    if (!classopen(memdisplay.memclass)) showclass(0);
    settarget(target);
    for (;;) {
        // The map is rebuilt before every key, so frees, packs and caching done by the last key
        // show at once.
        int count = memmaplines(memdisplay.memclass, maplines, MAXLINES);
        takehighlight(count);
        drawmemmap(memdisplay.highlight, memdisplay.first, memdisplay.lines, memdisplay.target);
        int key = waitdisplaykey();
        if (!browserkey(key, count)) break;
        if (memdisplay.target == DSP_SCREEN) {
            setscreenwindow();
            resetclip();
        }
        cleardisplay(memdisplay.target);
    }
    // Keys still waiting are dropped so they do not reach whatever runs after the browser.
    flushkeys();
    if (memdisplay.target == DSP_SCREEN) cleardisplay(DSP_SCREEN);
    closedisplay(&saved);
}

void memdisplaykey()
{
    // Reopens the browser on the target it last used.
    MemSizeDisplay(memdisplay.target);
}

void memdisplaymonokey()
{
    // Always opens on the console.
    MemSizeDisplay(DSP_CONSOLE);
}
