// vesa.cpp - the card's VESA BIOS extensions (INT 10h, AH = 4Fh).
//
//   4F01h  mode information: CX mode, ES:DI 256-byte buffer
//   4F02h  set mode: BX mode, bit 14 linear frame buffer, bit 15 keep memory
//   4F05h  window control: BH 0 set, 1 get; BL window (0 A, 1 B); DX
//          position in granularity units
// Each answers AX = 004Fh, or 014Fh when the call failed. A function the
// card lacks leaves AX as it came (AL is then not 4Fh).
//
// The VESA modes' video memory is the linear frame buffer region of the PC
// (pclfbbase, the physical address the mode information reports); window A
// shows 64 KB of it at 0xA0000 from its position. Window B, when the card
// has one, lies at the same segment and keeps a position of its own.
#include "pc.h"
#include "vga.h"

#include <cstring>

namespace
{

struct VESA_MODE {
    uint16_t number;
    int width, height;
    int bpp; // 0: the card's true-colour depth (24 or 32)
};

const VESA_MODE knownmodes[] = {
    {0x100, 640, 400, 8},    {0x101, 640, 480, 8},   {0x103, 800, 600, 8},
    {0x105, 1024, 768, 8},   {0x107, 1280, 1024, 8}, {0x10D, 320, 200, 15},
    {0x10E, 320, 200, 16},   {0x10F, 320, 200, 0},   {0x110, 640, 480, 15},
    {0x111, 640, 480, 16},   {0x112, 640, 480, 0},   {0x113, 800, 600, 15},
    {0x114, 800, 600, 16},   {0x115, 800, 600, 0},   {0x116, 1024, 768, 15},
    {0x117, 1024, 768, 16},  {0x118, 1024, 768, 0},  {0x119, 1280, 1024, 15},
    {0x11A, 1280, 1024, 16}, {0x11B, 1280, 1024, 0},
};

#pragma pack(push, 1)
struct MODE_INFO {
    uint16_t modeattributes;
    uint8_t winaattributes;
    uint8_t winbattributes;
    uint16_t wingranularity; // KB
    uint16_t winsize;        // KB
    uint16_t winasegment;
    uint16_t winbsegment;
    uint32_t winfuncptr;
    uint16_t bytesperscanline;
    uint16_t xresolution;
    uint16_t yresolution;
    uint8_t xcharsize;
    uint8_t ycharsize;
    uint8_t numberofplanes;
    uint8_t bitsperpixel;
    uint8_t numberofbanks;
    uint8_t memorymodel;
    uint8_t banksize;
    uint8_t numberofimagepages;
    uint8_t reserved;
    uint8_t redmasksize, redfieldposition;
    uint8_t greenmasksize, greenfieldposition;
    uint8_t bluemasksize, bluefieldposition;
    uint8_t rsvdmasksize, rsvdfieldposition;
    uint8_t directcolormodeinfo;
    uint32_t physbaseptr;
    uint32_t offscreenmemoffset;
    uint16_t offscreenmemsize;
    uint8_t pad[206];
};
#pragma pack(pop)
static_assert(sizeof(MODE_INFO) == 256);

constexpr uint16_t VESA_OK = 0x004F;
constexpr uint16_t VESA_FAILED = 0x014F;

int mode_bpp(const VESA_MODE &m)
{
    return m.bpp ? m.bpp : pcvgacard().truecolour_bpp;
}

uint32_t mode_pitch(const VESA_MODE &m)
{
    return (uint32_t)m.width * (uint32_t)((mode_bpp(m) + 7) / 8);
}

uint32_t memory_bytes()
{
    uint32_t bytes = 0;
    pcvesamemory(&bytes);
    return bytes;
}

// The mode when this card offers it: listed, and its picture fits in memory.
const VESA_MODE *offered(uint32_t number)
{
    const VGA_CARD &card = pcvgacard();
    for (const VESA_MODE &m : knownmodes) {
        if (m.number != number) continue;
        if (!card.modes.empty()) {
            int listed = 0;
            for (uint16_t n : card.modes)
                listed |= n == number;
            if (!listed) return nullptr;
        }
        if ((uint64_t)mode_pitch(m) * (uint64_t)m.height > memory_bytes()) return nullptr;
        return &m;
    }
    return nullptr;
}

void colour_fields(MODE_INFO &info, int bpp)
{
    auto set = [&](int r, int rp, int g, int gp, int b, int bp, int x, int xp) {
        info.redmasksize = (uint8_t)r, info.redfieldposition = (uint8_t)rp;
        info.greenmasksize = (uint8_t)g, info.greenfieldposition = (uint8_t)gp;
        info.bluemasksize = (uint8_t)b, info.bluefieldposition = (uint8_t)bp;
        info.rsvdmasksize = (uint8_t)x, info.rsvdfieldposition = (uint8_t)xp;
    };
    if (bpp == 15) set(5, 10, 5, 5, 5, 0, 1, 15);
    if (bpp == 16) set(5, 11, 6, 5, 5, 0, 0, 0);
    if (bpp == 24) set(8, 16, 8, 8, 8, 0, 0, 0);
    if (bpp == 32) set(8, 16, 8, 8, 8, 0, 8, 24);
}

uint16_t mode_information(REGS *r, SREGS *s, int realmode)
{
    const VESA_MODE *m = offered(r->w.cx & 0x3FFF);
    if (!m) return VESA_FAILED;
    uint32_t at = pcaddress(r->x.edi, s->es, realmode);
    void *out = pcptr(at);
    if (!out || !pcinside(out, sizeof(MODE_INFO))) return VESA_FAILED;
    const VGA_CARD &card = pcvgacard();
    int bpp = mode_bpp(*m);
    uint32_t pitch = mode_pitch(*m);
    MODE_INFO info{};
    // Supported, colour, graphics (bit 1 is set by every VESA BIOS).
    info.modeattributes = (uint16_t)(0x1B | (card.linear ? 0x80 : 0));
    info.winaattributes = 0x07; // exists, readable, writable
    info.winbattributes = card.windowb ? 0x07 : 0;
    info.wingranularity = (uint16_t)card.granularity_kb;
    info.winsize = 64;
    info.winasegment = 0xA000;
    info.winbsegment = card.windowb ? 0xA000 : 0;
    info.bytesperscanline = (uint16_t)pitch;
    info.xresolution = (uint16_t)m->width;
    info.yresolution = (uint16_t)m->height;
    info.xcharsize = 8;
    info.ycharsize = 16;
    info.numberofplanes = 1;
    info.bitsperpixel = (uint8_t)bpp;
    info.numberofbanks = 1;
    info.memorymodel = bpp == 8 ? 4 : 6; // packed pixel, direct colour
    uint32_t pages = memory_bytes() / (pitch * (uint32_t)m->height);
    info.numberofimagepages = (uint8_t)(pages > 256 ? 255 : pages - 1);
    info.reserved = 1;
    colour_fields(info, bpp);
    info.physbaseptr = card.linear ? pclfbbase() : 0;
    std::memcpy(out, &info, sizeof info);
    return VESA_OK;
}

uint16_t set_mode(REGS *r)
{
    uint32_t number = r->w.bx & 0x1FF;
    int linear = (r->w.bx >> 14) & 1, keep = (r->w.bx >> 15) & 1;
    if (number < 0x100) {
        // A VGA mode through the VESA call: the BIOS mode set does it.
        REGS v{};
        v.h.al = (uint8_t)(number | (keep ? 0x80 : 0));
        int386(0x10, &v, &v);
        return VESA_OK;
    }
    const VESA_MODE *m = offered(number);
    if (!m || (linear && !pcvgacard().linear)) return VESA_FAILED;
    pcvgaflushwindow();
    vesastate = VESA_STATE{};
    vesastate.mode = m->number;
    vesastate.width = m->width;
    vesastate.height = m->height;
    vesastate.bpp = mode_bpp(*m);
    vesastate.pitch = mode_pitch(*m);
    vesastate.linear = linear;
    uint32_t bytes = 0;
    uint8_t *vram = pcvesamemory(&bytes);
    if (!keep && vram) pczero(pclfbbase(), bytes);
    pcvgaloadwindow();
    pcvgaretime();
    return VESA_OK;
}

uint16_t window_control(REGS *r)
{
    const VGA_CARD &card = pcvgacard();
    int windowb = r->h.bl == 1;
    if (!vesastate.mode || r->h.bl > 1 || (windowb && !card.windowb)) return VESA_FAILED;
    uint32_t granule = (uint32_t)card.granularity_kb << 10;
    uint32_t &position = windowb ? vesastate.windowb : vesastate.windowa;
    if (r->h.bh == 1) {
        r->w.dx = (uint16_t)(position / granule);
        return VESA_OK;
    }
    if (r->h.bh != 0) return VESA_FAILED;
    uint64_t bytes = (uint64_t)r->w.dx * granule;
    if (bytes >= memory_bytes()) return VESA_FAILED;
    if (windowb) {
        position = (uint32_t)bytes;
        return VESA_OK;
    }
    pcvgaflushwindow();
    position = (uint32_t)bytes;
    pcvgaloadwindow();
    return VESA_OK;
}

} // namespace

void pcvesaservice(union REGS *r, struct SREGS *s, int realmode)
{
    VESA_CALL call{r->w.ax, r->w.bx, r->w.cx, r->w.dx, 0};
    uint16_t result = r->w.ax;
    switch (r->h.al) {
    case 0x01: result = mode_information(r, s, realmode); break;
    case 0x02: result = set_mode(r); break;
    case 0x05: result = window_control(r); break;
    default: break; // not a function of this card
    }
    r->w.ax = result;
    call.result = result;
    pcvgalogcall(call);
}
