// memdisp.h - MemSizeDisplay, the interactive browser of the memory
// manager's blocks, with its memory map, flag legend and help screens.
#pragma once
#include <cstdint>

struct MEM_BLOCK;

// What the browser shows and where.
struct MEMDISPLAY_STATE {
    int32_t target;    // DSP_SCREEN or DSP_CONSOLE (dspout.h)
    int32_t memclass;  // class number shown
    int32_t first;     // first map line on the target
    int32_t highlight; // highlighted map line
    int32_t lines;     // rows of the target
    int32_t hex;       // 1: numbers in hex
    // The highlighted line: its block (null for the class line and gaps),
    // address, length and flags.
    MEM_BLOCK *node;
    uint32_t address;
    int32_t length;
    uint32_t flags;
};
extern MEMDISPLAY_STATE memdisplay;

// One line of the memory map: the class itself, a block (system nodes
// included) or the free space before a block.
enum : int32_t { MAP_CLASS, MAP_BLOCK, MAP_SPACE };
struct MEMMAP_LINE {
    int32_t kind;
    MEM_BLOCK *node; // MAP_BLOCK only
    uint32_t address;
    int64_t size;
};

// The browser on a target (DSP_SCREEN, or DSP_CONSOLE, which it takes
// anyway without a graphics mode); returns when ESC is pressed.
void MemSizeDisplay(int target);
// The Ctrl-D binding: the browser on the target it used last.
void memdisplaykey();
// The Ctrl-E binding: the browser on the console.
void memdisplaymonokey();

// The map of class memclass: at most max lines into out; returns the count.
int memmaplines(int memclass, MEMMAP_LINE *out, int max);
// Draws the map of memdisplay.memclass on the screen or the console (summary,
// header, then lines first.. as far as `lines` rows reach, the highlighted
// one marked), or writes all of it to the dump file (DSP_FILE). Returns the
// number of the last map line written.
int drawmemmap(int highlight, int first, int lines, int target);
// The nine flag letters of a flags word and a terminating zero (10 bytes).
void flagletters(uint32_t flags, char *out);
// The bytes of the blocks of a class, of the free space between them and
// the largest free gap.
void memtotals(uint32_t classflags, int32_t *used, int32_t *freebytes, int32_t *largest);
// The highlighted block's flags and sequence number, one meaning a line;
// waits for a key.
void showflaglegend(uint32_t flags, uint32_t sequence, int target);
// The help screens, one after another, a key between them (ESC leaves).
void showmemhelp(int target);
// One help screen: 0 the browser, 1 the hex dump, 2 the shape display;
// waits for a key and returns it.
int showhelppage(int page, int target);
