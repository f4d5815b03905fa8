// initgrf.cpp - graphics modes: the mode table and its scoring, setting a
// mode through the BIOS or the VESA BIOS extensions, the screen window, the
// VESA bank switch, VGA register access, mode X with its planar blit, and
// the vertical retrace waits.
#include "initgrf.h"
#include "cmn/createw.h"
#include "cmn/init.h"
#include "cmn/memman.h"
#include "cmn/row.h"
#include "cmn/shpbytes.h"
#include "pc/pc.h"
#include "pc/vga.h"

#include <cstring>

// clang-format off
const GFX_MODE gfxmodes[GFXMODES] = {
    {320, 200, 8, 0x13}, // the BIOS mode
    {640, 400, 8, 0x100},
    {640, 480, 8, 0x101},
    {800, 600, 8, 0x103},
    {1024, 768, 8, 0x105},
    {1280, 1024, 8, 0x107},
    {320, 200, 15, 0x10D},
    {640, 480, 15, 0x110},
    {800, 600, 15, 0x113},
    {1024, 768, 15, 0x116},
    {1280, 1024, 15, 0x119},
    {320, 200, 16, 0x10E},
    {640, 480, 16, 0x111},
    {800, 600, 16, 0x114},
    {1024, 768, 16, 0x117},
    {1280, 1024, 16, 0x11A},
    {320, 200, 32, 0x10F},
    {640, 480, 32, 0x112},
    {800, 600, 32, 0x115},
    {1024, 768, 32, 0x118},
    {1280, 1024, 32, 0x11B},
};
// clang-format on

namespace
{
constexpr int32_t RETRACELIMITSTART = 100000;
}

int32_t bankstart[BANKSTARTS];
int32_t vesagranshift = 0;
int32_t vesabothwindows = 0;
int32_t vesacurbank = -1;
int32_t vesalinear = 1;
int32_t retracelimit = RETRACELIMITSTART;
int (*initgraphicshook)(int width, int height, int bpp) = nullptr;

namespace
{

void resetinitgrf()
{
    std::memset(bankstart, 0, sizeof bankstart);
    vesagranshift = 0;
    vesabothwindows = 0;
    vesacurbank = -1;
    vesalinear = 1;
    retracelimit = RETRACELIMITSTART;
    initgraphicshook = nullptr;
}
PC_RESET initgrfreset(resetinitgrf);

constexpr int32_t FAILED = 0x7FFFFFFF;
constexpr uint16_t VESA_OK = 0x004F;

// The fields of the VESA mode information block the library reads.
constexpr int MI_ATTRIBUTES = 0;    // u16, bit 7: a linear frame buffer exists
constexpr int MI_WINB = 3;          // u8, bit 0: window B exists
constexpr int MI_GRANULARITY = 4;   // u16, KB
constexpr int MI_SCANLINE = 16;     // u16, bytes per scan line
constexpr int MI_BITSPERPIXEL = 25; // u8
constexpr int MI_PHYSBASE = 40;     // u32, physical address of the frame buffer

// One weighted term of a score: the difference times a 16.16 weight,
// rounded (halves up), doubled when the wish is below the entry.
int64_t scoreterm(int requested, int entry, int64_t weight)
{
    int64_t difference = (int64_t)requested - entry;
    if (difference < 0) difference = -difference;
    int64_t term = (difference * weight + 0x8000) >> 16;
    return requested < entry ? term * 2 : term;
}

int outofrowspace(int width, int height)
{
    FATALERROR("tga\\initgrf", "setscreenrows - OUT OF ROW SPACE\nrequested: %dx%d\n", width,
               height);
    return 0;
}

int getgcreg(int index)
{
    outp(0x3CE, (uint8_t)index);
    return inp(0x3CF);
}

void setgcreg(int index, int value)
{
    outp(0x3CE, (uint8_t)index);
    outp(0x3CF, (uint8_t)value);
}

void crtcunlock()
{
    setcrtcreg(0x11, getcrtcreg(0x11) & 0x7F);
}

void crtclock()
{
    setcrtcreg(0x11, getcrtcreg(0x11) | 0x80);
}

// Input status 1 read twice: a bit counts only when both reads show it.
int readstatustwice()
{
    return inp(0x3DA) & inp(0x3DA);
}

// A wait's polls: while the retrace bit is as given, at most *left more.
int pollwhile(int set, int32_t *left)
{
    while (((readstatustwice() & 8) != 0) == set) {
        if (--*left <= 0) return 0;
    }
    return 1;
}

void endwait(int sawedges)
{
    retracelimit = sawedges ? 100000 : 10000;
}

// The chosen entry described: depth, stride and base of the screen.
struct SCREEN_SETUP {
    int32_t depth;
    int32_t stride;
    uint32_t physbase;
};

SCREEN_SETUP describemode(int index)
{
    const GFX_MODE &m = gfxmodes[index];
    SCREEN_SETUP s{8, m.width, 0};
    sysconfig.graphicsactive = 1;
    if (m.mode >= 0x100) {
        uint8_t info[256];
        if (!getvesamodeinfo(m.mode, info))
            FATALERROR("tga\\initgrf",
                       "initgraphics - UNABLE TO GET VESA MODE INFO FOR %dx%dx%d mode\n", m.width,
                       m.height, m.bpp);
        s.stride = (int32_t)getlittleendian(info + MI_SCANLINE, 2);
        s.depth = info[MI_BITSPERPIXEL];
        s.physbase = getlittleendian(info + MI_PHYSBASE, 4);
        uint32_t granularity = getlittleendian(info + MI_GRANULARITY, 2);
        vesagranshift = 0;
        while (granularity && granularity < 64) {
            granularity *= 2;
            vesagranshift++;
        }
        vesabothwindows = info[MI_WINB] & 1;
        sysconfig.graphicsactive = 8;
        setvesabank(-1);
    }
    if (s.depth == 0) s.depth = m.bpp;
    if (s.stride == 0) s.stride = m.width * ((s.depth + 1) & ~1) / 8;
    return s;
}

} // namespace

int scoremode(int index, int width, int height, int bpp)
{
    const GFX_MODE &m = gfxmodes[index];
    int64_t depth = scoreterm(bpp, m.bpp, 0x1E000);
    // An indexed mode for a direct-colour wish costs extra.
    if (m.bpp <= 8 && bpp > 8) depth = depth * 2 + 200;
    int64_t score = scoreterm(width, m.width, 0x5000) + scoreterm(height, m.height, 0x8000) + depth;
    return (int)(score < FAILED ? score : FAILED - 1);
}

int getvesamodeinfo(int mode, uint8_t *buffer)
{
    MEM_BLOCK *block = reservememfatal("VESA MEM", 1024, MB_DOS);
    if (!block) return 0;
    uint8_t *memory = (uint8_t *)getmemaddress(block);
    uint32_t lin = pclin(memory);
    // The call structure lies in the same DOS block, past the 256 bytes the
    // BIOS fills.
    RMREGS *rm = (RMREGS *)(memory + 512);
    std::memset(memory, 0, 1024);
    rm->eax = 0x4F01;
    rm->ecx = (uint32_t)mode;
    rm->es = (uint16_t)(lin >> 4);
    rm->edi = lin & 15;
    REGS r{};
    SREGS s{};
    r.x.eax = 0x0300;
    r.x.ebx = 0x10;
    r.x.edi = pclin(rm);
    int386x(0x31, &r, &r, &s);
    int ok = !r.x.cflag && (rm->eax & 0xFFFF) == VESA_OK;
    std::memcpy(buffer, memory, 256);
    freememblock(block);
    return ok;
}

int checkvesamode(int mode)
{
    uint8_t scratch[256];
    return getvesamodeinfo(mode, scratch);
}

uint32_t mapphysical(uint32_t physical, uint32_t size)
{
    REGS r{};
    r.w.ax = 0x0800;
    r.w.bx = (uint16_t)(physical >> 16);
    r.w.cx = (uint16_t)physical;
    r.w.si = (uint16_t)(size >> 16);
    r.w.di = (uint16_t)size;
    int386(0x31, &r, &r);
    if (r.x.cflag) return 0;
    return (uint32_t)r.w.bx << 16 | r.w.cx;
}

int setvesamode(int mode)
{
    REGS r{};
    r.w.ax = 0x4F02;
    r.w.bx = (uint16_t)mode;
    int386(0x10, &r, &r);
    return r.w.ax;
}

void setbiosmode(int mode)
{
    REGS r{};
    r.w.ax = 0x0092; // mode 12h without clearing video memory first
    int386(0x10, &r, &r);
    r = REGS{};
    r.w.ax = (uint16_t)(mode & 0xFF);
    int386(0x10, &r, &r);
}

void setvesawindow(int window, int position)
{
    REGS r{};
    r.w.ax = 0x4F05;
    r.w.bx = (uint16_t)window;
    r.w.dx = (uint16_t)position;
    int386(0x10, &r, &r);
}

void setvesastart(int x, int y)
{
    REGS r{};
    r.w.ax = 0x4F07;
    r.w.cx = (uint16_t)x;
    r.w.dx = (uint16_t)y;
    int386(0x10, &r, &r);
}

void setvesabank(int32_t bank)
{
    if (bank < 0) {
        vesacurbank = bank; // forgotten: the next real selection is made
        return;
    }
    if (bank == vesacurbank) return;
    vesacurbank = bank;
    int position = (int)((uint32_t)bank << vesagranshift);
    setvesawindow(0, position);
    if (vesabothwindows) setvesawindow(1, position);
}

void setvesabankarg(int32_t bank)
{
    setvesabank(bank);
}

int trymode(int index)
{
    const GFX_MODE &m = gfxmodes[index];
    if (m.mode < 0x100) {
        setbiosmode(0x13);
        return 1;
    }
    uint8_t info[256];
    if (!getvesamodeinfo(m.mode, info)) return 0;
    if (vesalinear && (getlittleendian(info + MI_ATTRIBUTES, 2) & 0x80) &&
        setvesamode(m.mode | 0xC000) == VESA_OK)
        return 2;
    return setvesamode(m.mode | 0x8000) == VESA_OK ? 1 : 0;
}

void setscreenrows(WINDOW_HEADER *window, int32_t stride)
{
    window->stride = stride;
    if (window->rows) removewindow((int32_t *)pcptr(window->rows));
    int32_t *rows = getrowtable(0, stride, window->height);
    window->rows = pclin(rows);
    if (!rows) outofrowspace(window->width, window->height);
    for (int k = 0; k < BANKSTARTS; k++)
        bankstart[k] = stride > 0 ? (int32_t)((int64_t)(k + 1) * 65536 / stride) : 0;
}

void initgraphics(int width, int height, int bpp)
{
    if (initgraphicshook && initgraphicshook(width, height, bpp)) return;
    if (!memmanager.start) {
        FATALERROR("tga\\initgrf", "initgraphics - INITMEMMAN REQUIRED BEFORE INITGRAPHICS\n");
        return;
    }
    if (sysconfig.graphicsactive == 0) {
        savevideomode();
        initrow();
    }
    if (screenwindow.rows) removewindow((int32_t *)pcptr(screenwindow.rows));
    if (screenwindow.columns) removewindow((int32_t *)pcptr(screenwindow.columns));
    screenwindow.rows = screenwindow.columns = 0;
    if (!width) width = 640;
    if (!height) height = 480;
    if (!bpp) bpp = 16;
    int32_t scores[GFXMODES];
    for (int i = 0; i < GFXMODES; i++)
        scores[i] = scoremode(i, width, height, bpp);
    int chosen, got;
    SCREEN_SETUP setup;
    uint32_t base = PC_VGAWINDOW;
    for (;;) {
        chosen = 0;
        for (int i = 1; i < GFXMODES; i++)
            if (scores[i] <= scores[chosen]) chosen = i; // a tie goes to the later entry
        if (scores[chosen] == FAILED) {
            FATALERROR("tga\\initgrf",
                       "initgraphics - UNABLE TO INITIALIZE ANY GRAPHICS MODES\nAttempted to "
                       "initialize %dx%dx%d "
                       "mode\n",
                       width, height, bpp);
            return;
        }
        got = trymode(chosen);
        if (!got) {
            scores[chosen] = FAILED;
            continue;
        }
        setup = describemode(chosen);
        if (got != 2) break;
        const GFX_MODE &m = gfxmodes[chosen];
        base = mapphysical(setup.physbase, (uint32_t)setup.stride * (uint32_t)m.height);
        if (base) break;
        // The frame buffer could not be mapped: the same mode through the
        // banked window serves as well, only slower.
        base = PC_VGAWINDOW;
        if (setvesamode(m.mode | 0x8000) == VESA_OK) {
            got = 1;
            break;
        }
        scores[chosen] = FAILED;
    }
    const GFX_MODE &m = gfxmodes[chosen];
    int storage = (setup.depth + 1) & ~1;
    sysconfig.screenwidth = m.width;
    sysconfig.screenheight = m.height;
    sysconfig.bitsperpixel = setup.depth;
    screenwindow.width = m.width;
    screenwindow.height = m.height;
    screenwindow.minx = screenwindow.miny = 0;
    screenwindow.maxx = m.width;
    screenwindow.maxy = m.height;
    screenwindow.bpp = (uint8_t)storage;
    screenwindow.type = bpptoshapetype(setup.depth);
    int32_t *columns = getrowtable(0, storage / 8, m.width);
    screenwindow.columns = pclin(columns);
    if (!columns) outofrowspace(m.width, m.height);
    screenwindow.base = base;
    screenwindow.banked = got != 2 && m.mode >= 0x100;
    setscreenrows(&screenwindow, setup.stride);
    if (sysconfig.backbuffer) {
        deletewindow(sysconfig.backbuffer);
        sysconfig.backbuffer = nullptr;
    }
    setscreenwindow();
}

int curwindowdirect()
{
    return !curwindow.banked;
}

// ---- VGA registers ----

void setseqreg(int index, int value)
{
    outp(0x3C4, (uint8_t)index);
    outp(0x3C5, (uint8_t)value);
}

int getseqreg(int index)
{
    outp(0x3C4, (uint8_t)index);
    return inp(0x3C5);
}

void setcrtcreg(int index, int value)
{
    outp(0x3D4, (uint8_t)index);
    outp(0x3D5, (uint8_t)value);
}

int getcrtcreg(int index)
{
    outp(0x3D4, (uint8_t)index);
    return inp(0x3D5);
}

void setattrreg(int index, int value)
{
    inp(0x3DA); // the next 3C0h write is an index
    outp(0x3C0, (uint8_t)index);
    outp(0x3C0, (uint8_t)value);
}

void setvgastart(uint32_t address)
{
    setcrtcreg(0x0C, (int)(address >> 8 & 0xFF));
    setcrtcreg(0x0D, (int)(address & 0xFF));
}

// ---- mode X ----

void setunchained()
{
    setseqreg(0x04, (getseqreg(0x04) & ~0x08) | 0x04);
    setgcreg(0x05, getgcreg(0x05) & ~0x10);
    setgcreg(0x06, getgcreg(0x06) & ~0x02);
    crtcunlock();
    setcrtcreg(0x14, getcrtcreg(0x14) & ~0x40);
    setcrtcreg(0x17, getcrtcreg(0x17) | 0x40);
    crtclock();
}

void setmodex()
{
    // 320 x 240, four planes: 480 lines at 60 Hz, each row shown twice.
    static const uint8_t crtcvalues[][2] = {
        {0x06, 0x0D}, // vertical total
        {0x07, 0x3E}, // overflow
        {0x09, 0x41}, // maximum scan line: rows twice
        {0x10, 0xEA}, // vertical retrace start
        {0x11, 0xAC}, // vertical retrace end (and the lock)
        {0x12, 0xDF}, // vertical display end
        {0x14, 0x00}, // no doubleword addressing
        {0x15, 0xE7}, // vertical blank start
        {0x16, 0x06}, // vertical blank end
        {0x17, 0xE3}, // byte addressing
    };
    setseqreg(0x04, 0x06);
    setseqreg(0x00, 0x01);
    outp(0x3C2, 0xE3);
    setseqreg(0x00, 0x03);
    crtcunlock();
    for (const auto &reg : crtcvalues)
        setcrtcreg(reg[0], reg[1]);
    crtclock();
}

void setlinerepeat(int n)
{
    crtcunlock();
    setcrtcreg(0x09, (getcrtcreg(0x09) & ~0x1F) | (n & 0x1F));
    crtclock();
}

void setsplitline(int line)
{
    sysconfig.splitline = line;
    uint32_t v = (uint32_t)line * 2;
    crtcunlock();
    setcrtcreg(0x18, (int)(v & 0xFF));
    setcrtcreg(0x07, (getcrtcreg(0x07) & ~0x10) | (v & 0x100 ? 0x10 : 0));
    setcrtcreg(0x09, (getcrtcreg(0x09) & ~0x40) | (v & 0x200 ? 0x40 : 0));
    // Mode control with the palette address bit: panning leaves the lower
    // part where it is.
    setattrreg(0x30, 0x61);
    crtclock();
}

void copyplanarrow(const uint8_t *source, uint32_t destination, int n)
{
    pcvgaplanarwrite(destination, source, n, 4);
}

void drawshapeplanar(const SHAPE_HEADER *shape, int x, int y)
{
    int width = shape->width, height = shape->height;
    const uint8_t *pixels = (const uint8_t *)(shape + 1);
    int left = x, top = y, skipx = 0, skipy = 0;
    if (left < curwindow.minx) {
        skipx = curwindow.minx - left;
        left = curwindow.minx;
    }
    if (top < curwindow.miny) {
        skipy = curwindow.miny - top;
        top = curwindow.miny;
    }
    int right = x + width < curwindow.maxx ? x + width : curwindow.maxx;
    int bottom = y + height < curwindow.maxy ? y + height : curwindow.maxy;
    int w = right - left, h = bottom - top;
    if (w <= 0 || h <= 0) return;
    for (int p = 0; p < 4 && p < w; p++) {
        setseqreg(0x02, 1 << ((left + p) & 3));
        int n = (w - p + 3) / 4;
        for (int row = 0; row < h; row++) {
            const uint8_t *source =
                pixels + (size_t)(skipy + row) * (size_t)width + (size_t)(skipx + p);
            uint32_t destination = PC_VGAWINDOW +
                                   (uint32_t)(top + row) * (uint32_t)curwindow.stride +
                                   (uint32_t)(left + p) / 4;
            copyplanarrow(source, destination, n);
        }
    }
}

void drawshapeplanarpos(const SHAPE_HEADER *shape)
{
    drawshapeplanar(shape, shape->x, shape->y);
}

void drawshapeplanarhot(const SHAPE_HEADER *shape, int x, int y)
{
    drawshapeplanar(shape, x - shape->cx, y - shape->cy);
}

// ---- retrace ----

int inretrace()
{
    return (readstatustwice() & 8) != 0;
}

void waitretrace()
{
    int32_t left = retracelimit;
    endwait(pollwhile(0, &left));
}

void waitnextretrace()
{
    int32_t left = retracelimit;
    endwait(pollwhile(1, &left) && pollwhile(0, &left));
}

void waitretraceend()
{
    int32_t left = retracelimit;
    endwait(pollwhile(0, &left) && pollwhile(1, &left));
}
