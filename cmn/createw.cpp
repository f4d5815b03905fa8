// createw.cpp - creating, deleting and selecting windows, and their clip
// rectangles.
#include "createw.h"
#include "init.h"
#include "memman.h"
#include "row.h"
#include "validwin.h"
#include "pc/machine.h"
#include "pc/pcmem.h"

#include <cstdio>
#include <cstring>

WINDOW_HEADER curwindow = {};
WINDOW_HEADER screenwindow = {};

namespace
{

// Empties both window headers; registered through createwreset below.
void resetcreatew()
{
    curwindow = WINDOW_HEADER{};
    screenwindow = WINDOW_HEADER{};
}
PC_RESET createwreset(resetcreatew);

constexpr int MAXWIDTH = 16384;
constexpr int MAXHEIGHT = 8192;

// A window created no further than its block: the block goes back, so a
// failed creation leaves nothing reserved.
MEM_BLOCK *abandon(MEM_BLOCK *block, WINDOW_HEADER *w)
{
    // A table is removed only if its address was stored; w is null when the block's address could
    // not be had.
    if (w && w->rows) removewindow((int32_t *)pcptr(w->rows));
    if (w && w->columns) removewindow((int32_t *)pcptr(w->columns));
    freememblock(block);
    return nullptr;
}

// Bounds are only pulled into 0..width and 0..height; a min above its max is kept as given.
void clamp_clip(int32_t width, int32_t height, int &minx, int &maxx, int &miny, int &maxy)
{
    if (minx < 0) minx = 0;
    if (miny < 0) miny = 0;
    if (maxx > width) maxx = width;
    if (maxy > height) maxy = height;
}

} // namespace

// Depths not listed give type 0.
uint8_t bpptoshapetype(int bpp)
{
    switch (bpp) {
    case 1: return SHAPE_1;
    case 4: return SHAPE_4;
    case 8: return SHAPE_8;
    case 15: return SHAPE_15;
    case 16: return SHAPE_16;
    case 24: return SHAPE_24;
    case 32: return SHAPE_32;
    default: return 0;
    }
}

MEM_BLOCK *createwindow(int width, int height, int bpp, uint32_t flags, int fatal)
{
    // A depth of 0 takes the configured depth, or 8 when that is 0 too.
    if (bpp == 0) bpp = sysconfig.bitsperpixel ? sysconfig.bitsperpixel : 8;
    // Odd depths are stored at the next even one: 15 becomes 16 and 1 becomes 2, while 4, 8, 24
    // and 32 stay.
    int storage = (bpp + 1) & ~1;
    if (!rowpool) {
        if (fatal)
            FATALERROR(
                "cmn\\createw",
                "createwindow - ROW TABLE MANAGER NOT INITIALIZED\ncall initrow or initgraphics "
                "first.  requested: %dx%dx%d.\n",
                width, height, bpp);
        return nullptr;
    }
    if (width < 0 || width > MAXWIDTH || height < 0 || height > MAXHEIGHT) {
        if (fatal)
            FATALERROR(
                "cmn\\createw",
                "createwindow - INVALID WINDOW DIMENSIONS\nrequested: %dx%dx%d maximum: %dx%d\n",
                width, height, bpp, MAXWIDTH, MAXHEIGHT);
        return nullptr;
    }
    // Bytes per row, rounded up: a width of 10 at storage 2 is 20 bits, and (20+7)/8 gives 3.
    int64_t stride = ((int64_t)width * storage + 7) / 8;
    // The block holds the window header, the shape header, then height rows of stride bytes;
    // 64-bit math keeps a large depth from wrapping.
    int64_t bytes =
        (int64_t)sizeof(WINDOW_HEADER) + (int64_t)sizeof(SHAPE_HEADER) + height * stride;
    char name[40];
    // The block is named by its request, such as "320x200x8".
    std::snprintf(name, sizeof name, "%dx%dx%d", width, height, bpp);
    // A depth no block can hold (a size past 2 GB or below the header) is
    // memory that cannot be had.
    MEM_BLOCK *block = nullptr;
    if (stride >= 0 && bytes <= INT32_MAX) block = reservememquiet(name, (int32_t)bytes, flags);
    if (!block) {
        if (fatal)
            FATALERROR(
                "cmn\\createw",
                "createwindow - OUT OF MEMORY\nrequested: %dx%dx%d bytes: %d available: %d\n",
                width, height, bpp, (int)(bytes > INT32_MAX ? INT32_MAX : bytes),
                getlargestfreeram());
        return nullptr;
    }
    WINDOW_HEADER *w = (WINDOW_HEADER *)getmemaddress(block);
    // The block is freed before the error is raised, so nothing stays reserved.
    if (!w) {
        abandon(block, nullptr);
        if (fatal)
            FATALERROR("cmn\\createw", "createwindowblock - BAD BLOCK\nrequested: %dx%d\n", width,
                       height);
        return nullptr;
    }
    // Only the two headers are zeroed; the pixel rows keep whatever the block held.
    std::memset(w, 0, sizeof(WINDOW_HEADER) + sizeof(SHAPE_HEADER));
    SHAPE_HEADER *shape = windowshape(w);
    shape->type = bpptoshapetype(bpp);
    shape->width = (int16_t)width;
    shape->height = (int16_t)height;
    w->width = width;
    w->height = height;
    w->maxx = width;
    w->maxy = height;
    // bpp keeps the storage depth while type keeps the requested one, so a 15-bit window has bpp
    // 16 and type SHAPE_15.
    w->bpp = (uint8_t)storage;
    w->type = bpptoshapetype(bpp);
    w->stride = (int32_t)stride;
    w->base = pclin(shape);
    int32_t *rows = getrowtable((int32_t)sizeof(SHAPE_HEADER), (int32_t)stride, height);
    w->rows = pclin(rows);
    // The column step is storage/8 bytes per pixel: 4 at 32 bpp.
    int32_t *columns = getrowtable(0, storage / 8, width);
    w->columns = pclin(columns);
    // Both tables are asked for before the check, and abandon removes whichever one was stored.
    if (!rows || !columns) {
        abandon(block, w);
        if (fatal)
            FATALERROR("cmn\\createw", "createwindowblock - OUT OF ROW SPACE\nrequested: %dx%d\n",
                       width, height);
        return nullptr;
    }
    return block;
}

MEM_BLOCK *createwindowfatal(int width, int height, int bpp, uint32_t flags)
{
    return createwindow(width, height, bpp, flags, 1);
}

MEM_BLOCK *createwindowquiet(int width, int height, int bpp, uint32_t flags)
{
    return createwindow(width, height, bpp, flags, 0);
}

WINDOW_HEADER *createwindowadra(int width, int height, int bpp, uint32_t flags, int fatal)
{
    MEM_BLOCK *block = createwindow(width, height, bpp, flags, fatal);
    // The window header is the start of the block.
    return block ? (WINDOW_HEADER *)getmemaddress(block) : nullptr;
}

WINDOW_HEADER *createwindowadr(int width, int height, int bpp, uint32_t flags)
{
    return createwindowadra(width, height, bpp, flags, 1);
}

WINDOW_HEADER *createwindowadrquiet(int width, int height, int bpp, uint32_t flags)
{
    return createwindowadra(width, height, bpp, flags, 0);
}

WINDOW_HEADER *newwindowa(int width, int height, uint32_t flags, int fatal)
{
    // Depth 0 selects the default depth rule in createwindow.
    return createwindowadra(width, height, 0, flags, fatal);
}

WINDOW_HEADER *newwindow(int width, int height, uint32_t flags)
{
    return newwindowa(width, height, flags, 1);
}

WINDOW_HEADER *newwindowquiet(int width, int height, uint32_t flags)
{
    return newwindowa(width, height, flags, 0);
}

void deletewindow(WINDOW_HEADER *window)
{
    if (!window) return;
    if (window->rows) removewindow((int32_t *)pcptr(window->rows));
    if (window->columns) removewindow((int32_t *)pcptr(window->columns));
    // Fields are cleared before the memory is freed, so a stale copy of the header shows no tables
    // and no depth.
    window->rows = window->columns = 0;
    window->bpp = 0;
    window->type = 0;
    freemem(window);
}

int setwindowa(const WINDOW_HEADER *window, int fatal)
{
    // curwindow is overwritten before the check, so it changes even when checkwindow reports a
    // failure.
    curwindow = *window;
    return checkwindow(window, fatal);
}

int setwindow(const WINDOW_HEADER *window)
{
    return setwindowa(window, 1);
}

int setwindowquiet(const WINDOW_HEADER *window)
{
    return setwindowa(window, 0);
}

void setscreenwindow()
{
    curwindow = screenwindow;
}

void setclip(int minx, int maxx, int miny, int maxy)
{
    // Only curwindow, a copy, is clipped, not the header it came from: setclip(-5, 400, 0, 100) on
    // a 320x200 window gives 0, 320, 0, 100.
    clamp_clip(curwindow.width, curwindow.height, minx, maxx, miny, maxy);
    curwindow.minx = minx;
    curwindow.maxx = maxx;
    curwindow.miny = miny;
    curwindow.maxy = maxy;
}

void resetclip()
{
    setclip(0, curwindow.width, 0, curwindow.height);
}

void setwindowclip(WINDOW_HEADER *window, int minx, int maxx, int miny, int maxy)
{
    clamp_clip(window->width, window->height, minx, maxx, miny, maxy);
    window->minx = minx;
    window->maxx = maxx;
    window->miny = miny;
    window->maxy = maxy;
    // curwindow is matched to this window by its base address, so a selected copy keeps the same
    // clip.
    if (window->base == curwindow.base) {
        curwindow.minx = minx;
        curwindow.maxx = maxx;
        curwindow.miny = miny;
        curwindow.maxy = maxy;
    }
}

void resetwindowclip(WINDOW_HEADER *window)
{
    // Opens the clip to the whole window and, when the window is selected, curwindow with it.
    setwindowclip(window, 0, window->width, 0, window->height);
}
