// vga.cpp - the VGA card: its registers, the 256 KB of planar memory behind
// the window at 0xA0000, the DAC, the retrace clock, the scan-out that makes
// the picture at every retrace, and the video BIOS's graphics functions.
//
// Register map:
//   3C0h   attribute controller: an index write (bit 5: palette address
//          source) and a data write alternate; reading 3DAh makes the next
//          write an index. 3C1h reads the indexed register.
//          00h-0Fh palette, 10h mode control (bit 0 graphics, bit 3 blink,
//          bit 7 palette bits 5-4 from 14h), 11h overscan, 12h colour plane
//          enable, 13h panning, 14h colour select
//   3C2h   write: miscellaneous output (bit 0 colour CRTC at 3D4h);
//          read: input status 0.  3CCh reads the miscellaneous output.
//   3C4h   sequencer index, 3C5h data: 00h reset, 01h clocking mode (bit 5
//          screen off), 02h map mask, 03h character map, 04h memory mode
//          (bit 3 chain-4)
//   3C6h   pel mask
//   3C7h   write: DAC read index; read: DAC state (0 writing, 3 reading)
//   3C8h   DAC write index (reads back the index)
//   3C9h   DAC data: red, green, blue of one entry, 6 bits each
//   3CAh   read: feature control
//   3CEh   graphics controller index, 3CFh data: 04h read map select, 05h
//          mode (bit 6 256-colour shift), 06h miscellaneous (bit 0 graphics,
//          bits 2-3 memory map)
//   3D4h   CRTC index, 3D5h data: 00h-18h; 11h bit 7 write-protects 00h-07h
//          (all but the line compare bit of 07h)
//   3DAh   read: input status 1 (bit 0 display disabled, bit 3 vertical
//          retrace); write: feature control
//
// Memory. The window at 0xA0000 is plain memory of the PC: the program
// stores into it directly. At each synchronisation point (a retrace, a
// register write that changes what the window maps, a bank switch, a mode
// set, a planar write) the bytes changed since the last point are written
// through the mapping in force (chain-4, the planes of the map mask, or the
// VESA bank) and the window is loaded again through the read path. A copy
// of the window as last loaded tells which bytes the program changed, and
// only the pages the program has stored into since they last matched it
// are compared (winpages.h); the card writes the window through a view of
// its own that leaves the pages as they are.
//
// Chain-4 puts window byte a into plane a mod 4 at a / 4, the layout an
// unchained mode addresses directly, so a picture survives the switch to
// mode X and both are shown by the same scan-out: a row address counts
// 4-pixel columns, one byte in each plane.
#include "pc.h"
#include "bios.h"
#include "vga.h"
#include "textfont.h"
#include "winpages.h"
#include "../host/host.h"
#include "../host/png.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <sys/stat.h>

VESA_STATE vesastate;

namespace
{

constexpr uint32_t PLANESIZE = 65536;
constexpr uint32_t WINDOWSIZE = 65536;
constexpr uint64_t LINE_NS = 31778; // 25.175 MHz dot clock, 800 dots a line
constexpr size_t LOGLIMIT = 1u << 20;
// A page of the window found unchanged at this many synchronisation points
// in a row is made read-only again. Opening it once more costs a write
// fault, far more than comparing it, so a page the program stores into now
// and then stays open; one it has left alone (the whole window, while mode X
// is drawn by planar writes alone) is no longer compared.
constexpr uint16_t IDLE_CLOSE = 256;

enum WINDOW_MAP { MAP_NONE, MAP_CHAIN4, MAP_PLANAR, MAP_BANK };

struct TIMING {
    uint64_t line_ns;
    uint32_t total;       // scan lines a frame
    uint32_t vrs;         // first line of the vertical retrace
    uint32_t vrlen;       // its lines
    uint32_t display;     // lines shown
    uint32_t hdisplay_pc; // per cent of a line shown
    // Where in a line the horizontal blanking begins: the first nanosecond
    // whose whole per cent of the line reaches hdisplay_pc.
    uint64_t hblank_ns;
    bool operator==(const TIMING &) const = default;
};

// A change of input status 1: where in the frame it comes (a frame begins
// at line 0) and the status from there on.
struct STATUSCHANGE {
    uint64_t at_ns;
    uint8_t status;
};

// A place of the beam: its line, the clock at which that line began, and
// how far into the line it is.
struct BEAM {
    uint32_t line;
    uint64_t base_ns;
    uint64_t at_ns;
};

// A picture as a snapshot holds it: an indexed mode's as DAC entries with
// the DAC's colours, any other as RGB.
struct SNAPSHOT {
    int width = 0, height = 0;
    int indexed = 0;
    std::vector<uint8_t> entries;
    std::array<uint32_t, 256> palette{};
    std::vector<uint32_t> rgb;
    uint32_t colour(size_t i) const { return indexed ? palette[entries[i]] : rgb[i]; }
};

struct VGA {
    uint8_t misc = 0x67;
    uint8_t seqindex = 0;
    std::array<uint8_t, 8> seq{};
    uint8_t gcindex = 0;
    std::array<uint8_t, 16> gc{};
    uint8_t crtcindex = 0;
    std::array<uint8_t, 32> crtc{};
    uint8_t attrindex = 0; // with the palette address source bit
    std::array<uint8_t, 32> attr{};
    uint8_t feature = 0;
    uint8_t pelmask = 0xFF;
    uint8_t dacwrite = 0;
    uint8_t dacread = 0;
    int dacwritestep = 0; // component of the entry being written
    int dacreadstep = 0;
    uint8_t dacstate = 0;
    std::array<uint8_t, 3> dacpending{};
    std::array<std::array<uint8_t, 3>, 256> dac{};
    std::vector<uint8_t> planes = std::vector<uint8_t>(4 * PLANESIZE);
    std::vector<uint8_t> shadow = std::vector<uint8_t>(WINDOWSIZE); // window as loaded
    int mapping = MAP_NONE;                                         // how the window was loaded
    std::array<uint16_t, 16> idle{}; // synchronisation points each open page has matched
    PC_EVENT retrace{};
    TIMING timing{}; // the frame, as the registers last set it
    // The status's changes over one frame of the timing, in frame order:
    // each differs from the one before, the first from the last across the
    // frame's end; none when the bits never change. Worked out at the first
    // read after the timing changed.
    std::vector<STATUSCHANGE> changes;
    int changesknown = 0;
    // The change that ends the span of input status 1 (pcstatusport):
    // changes[nextchange] of the frame that begins at frame_ns.
    size_t nextchange = 0;
    uint64_t frame_ns = 0;
    std::vector<uint32_t> picture;
    int picturewidth = 0, pictureheight = 0;
    VGA_CARD card;
    std::vector<VGA_PORTLOG> portlog;
    std::vector<VESA_CALL> calllog;
    std::string snapshotpath; // KORVA_SNAPSHOT
    // KORVA_SNAPSHOTS: a folder that receives each new picture the screen
    // shows, looked at every KORVA_SNAPSHOT_MS of the PC's clock.
    std::string snapshotdir;
    uint64_t snapshotinterval_us = 250000;
    int snapshotcount = 0;
    // The series stops once its pictures fill KORVA_SNAPSHOTS_MB (0: never):
    // a long headless run would otherwise fill the disc.
    uint64_t snapshotbytes = 0, snapshotcap = 0;
    double snapshotcapmb = 0;
    SNAPSHOT shot, lastshot; // the picture looked at, and the one written last
    PC_EVENT snapshotevent{};
    int fitted = 0;
    int statusclaimed = 0; // 3DAh is ours on the bus
};

VGA vga;

// ---- mode register tables (miscellaneous, sequencer 0-4, CRTC 0-18h,
// graphics controller 0-8, attribute 0-14h) ----

struct MODE_REGS {
    int mode;
    uint8_t misc;
    uint8_t seq[5];
    uint8_t crtc[25];
    uint8_t gc[9];
    uint8_t attr[21];
};

// clang-format off
const MODE_REGS moderegs[] = {
    {0x03, 0x67, {0x03, 0x00, 0x03, 0x00, 0x02},
     {0x5F, 0x4F, 0x50, 0x82, 0x55, 0x81, 0xBF, 0x1F, 0x00, 0x4F, 0x0D, 0x0E, 0x00, 0x00, 0x00, 0x00,
      0x9C, 0x8E, 0x8F, 0x28, 0x1F, 0x96, 0xB9, 0xA3, 0xFF},
     {0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x0E, 0x00, 0xFF},
     {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
      0x0C, 0x00, 0x0F, 0x08, 0x00}},
    {0x12, 0xE3, {0x03, 0x01, 0x0F, 0x00, 0x06},
     {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0x0B, 0x3E, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0xEA, 0x8C, 0xDF, 0x28, 0x00, 0xE7, 0x04, 0xE3, 0xFF},
     {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x0F, 0xFF},
     {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,
      0x01, 0x00, 0x0F, 0x00, 0x00}},
    {0x13, 0x63, {0x03, 0x01, 0x0F, 0x00, 0x0E},
     {0x5F, 0x4F, 0x50, 0x82, 0x54, 0x80, 0xBF, 0x1F, 0x00, 0x41, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
      0x9C, 0x8E, 0x8F, 0x28, 0x40, 0x96, 0xB9, 0xA3, 0xFF},
     {0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x05, 0x0F, 0xFF},
     {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F,
      0x41, 0x00, 0x0F, 0x00, 0x00}},
};
// clang-format on

// The 16 colours of the text modes and the EGA palette behind them, as 6-bit
// DAC values: entry i of the first 64 has red, green and blue from bits
// (5, 2), (4, 1) and (3, 0) of i, each pair (high, low) giving 2/3 and 1/3.
void load_text_dac()
{
    for (int i = 0; i < 64; i++) {
        auto level = [&](int hi, int lo) {
            return (uint8_t)(((i >> hi) & 1) * 42 + ((i >> lo) & 1) * 21);
        };
        vga.dac[i] = {level(2, 5), level(1, 4), level(0, 3)};
    }
}

// The 256-colour modes' palette at a mode set: the 16 text colours, a ramp
// of 16 greys, then 216 colours of a 6 x 6 x 6 cube, the rest black.
void load_256_dac()
{
    static const uint8_t ega16[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                      0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
    load_text_dac();
    std::array<std::array<uint8_t, 3>, 64> ega{};
    for (int i = 0; i < 64; i++)
        ega[i] = vga.dac[i];
    for (int i = 0; i < 16; i++)
        vga.dac[i] = ega[ega16[i]];
    for (int i = 0; i < 16; i++) {
        uint8_t g = (uint8_t)(i * 63 / 15);
        vga.dac[16 + i] = {g, g, g};
    }
    for (int i = 0; i < 216; i++) {
        vga.dac[32 + i] = {(uint8_t)(i / 36 * 63 / 5), (uint8_t)(i / 6 % 6 * 63 / 5),
                           (uint8_t)(i % 6 * 63 / 5)};
    }
    for (int i = 248; i < 256; i++)
        vga.dac[i] = {0, 0, 0};
}

// ---- the window and its mapping ----

// The card's view of the window (the program's is pcmemory + PC_VGAWINDOW).
uint8_t *window()
{
    return winpagesview();
}

uint32_t vesa_memory_bytes()
{
    uint64_t bytes = (uint64_t)vga.card.memory_kb << 10;
    return (uint32_t)(bytes < pclfbsize() ? bytes : pclfbsize());
}

int current_mapping()
{
    if (vesastate.mode) return MAP_BANK;
    if (!(vga.gc[6] & 1)) return MAP_NONE; // text: the window maps nothing
    int map = (vga.gc[6] >> 2) & 3;
    if (map >= 2) return MAP_NONE; // the card answers at 0xB0000 or 0xB8000 only
    return vga.seq[4] & 8 ? MAP_CHAIN4 : MAP_PLANAR;
}

// The program's stores among window bytes [from, to): each byte that differs
// from the shadow goes through the mapping, decided once for the run with
// the map mask, and is taken into the shadow.
void store_changed(uint32_t from, uint32_t to)
{
    uint8_t *win = window();
    uint8_t *shadow = vga.shadow.data();
    uint8_t *planes = vga.planes.data();
    uint32_t mask = vga.seq[2] & 15u;
    switch (vga.mapping) {
    case MAP_CHAIN4:
        for (uint32_t k = from; k < to; k++) {
            if (win[k] == shadow[k]) continue;
            if (mask >> (k & 3) & 1) planes[(k & 3) * PLANESIZE + (k >> 2)] = win[k];
            shadow[k] = win[k];
        }
        return;
    case MAP_PLANAR:
        for (uint32_t k = from; k < to; k++) {
            if (win[k] == shadow[k]) continue;
            for (uint32_t p = 0; p < 4; p++)
                if (mask >> p & 1) planes[p * PLANESIZE + k] = win[k];
            shadow[k] = win[k];
        }
        return;
    case MAP_BANK: {
        uint64_t size = vesa_memory_bytes();
        uint8_t *vram = pcmemory + pclfbbase();
        for (uint32_t k = from; k < to; k++) {
            if (win[k] == shadow[k]) continue;
            uint64_t at = (uint64_t)vesastate.windowa + k;
            if (at < size) vram[at] = win[k];
            shadow[k] = win[k];
        }
        return;
    }
    default: return;
    }
}

// Writes the program's stores in [from, to) of the window through the mapping.
// The window is compared with its shadow a chunk at a time, so untouched
// stretches cost one memcmp. Returns 1 when something had changed.
int flush_range(uint32_t from, uint32_t to)
{
    uint8_t *win = window();
    uint8_t *shadow = vga.shadow.data();
    constexpr uint32_t CHUNK = 4096, BLOCK = 64;
    int changed = 0;
    for (uint32_t i = from; i < to;) {
        uint32_t n = to - i < CHUNK ? to - i : CHUNK;
        if (std::memcmp(win + i, shadow + i, n) != 0) {
            changed = 1;
            for (uint32_t b = i; b < i + n; b += BLOCK) {
                uint32_t m = i + n - b < BLOCK ? i + n - b : BLOCK;
                if (std::memcmp(win + b, shadow + b, m) != 0) store_changed(b, b + m);
            }
        }
        i += n;
    }
    return changed;
}

// The program's stores in the pages it has opened. With nothing mapped no
// store can land anywhere and the next load takes the window afresh, so
// there is nothing to do. A page that has matched long enough is closed.
void flush_window()
{
    if (!pcmemory || !vga.fitted || vga.mapping == MAP_NONE) return;
    uint32_t open = winpagesopen();
    if (!open) return;
    uint32_t bytes = winpagesbytes(), idle = 0;
    for (uint32_t p = 0; p < 16 && open >> p; p++) {
        if (!(open >> p & 1)) continue;
        if (flush_range(p * bytes, (p + 1) * bytes))
            vga.idle[p] = 0;
        else if (++vga.idle[p] >= IDLE_CLOSE)
            idle |= 1u << p;
    }
    if (idle) {
        winpagesclose(idle);
        for (uint32_t p = 0; p < 16; p++)
            if (idle >> p & 1) vga.idle[p] = 0;
    }
}

void load_all()
{
    if (!pcmemory || !vga.fitted) return;
    uint8_t *win = window();
    vga.mapping = current_mapping();
    switch (vga.mapping) {
    case MAP_PLANAR:
        std::memcpy(win, vga.planes.data() + (vga.gc[4] & 3) * PLANESIZE, WINDOWSIZE);
        break;
    case MAP_CHAIN4:
        for (uint32_t i = 0; i < WINDOWSIZE; i++)
            win[i] = vga.planes[(i & 3) * PLANESIZE + (i >> 2)];
        break;
    case MAP_BANK: {
        uint32_t size = vesa_memory_bytes();
        uint32_t have = vesastate.windowa < size ? size - vesastate.windowa : 0;
        if (have > WINDOWSIZE) have = WINDOWSIZE;
        std::memcpy(win, pcmemory + pclfbbase() + vesastate.windowa, have);
        std::memset(win + have, 0, WINDOWSIZE - have);
        break;
    }
    default: break;
    }
    std::memcpy(vga.shadow.data(), win, WINDOWSIZE);
}

// A register write that changes what the window maps: stores made so far
// go where they were aimed, reads see the new mapping.
template <typename F> void remap(F change)
{
    pcvgaflushwindow();
    change();
    load_all();
}

// ---- planar writes ----

// The bytes source[0], source[step], ... into window bytes [at, at + n) of
// every plane the map mask enables: gathered once, copied to the others.
void store_planes(uint32_t at, const uint8_t *source, uint32_t n, int step)
{
    uint32_t mask = vga.seq[2] & 15u;
    const uint8_t *first = nullptr;
    for (uint32_t p = 0; p < 4; p++) {
        if (!(mask >> p & 1)) continue;
        uint8_t *plane = vga.planes.data() + p * PLANESIZE + at;
        if (first) {
            std::memcpy(plane, first, n);
        } else if (step == 1) {
            std::memcpy(plane, source, n);
        } else if (step == 4) {
            // A mode X row, every fourth pixel: a fixed stride, which the
            // compiler turns into vector shuffles.
            for (uint32_t k = 0; k < n; k++)
                plane[k] = source[(size_t)k * 4];
        } else {
            for (uint32_t k = 0; k < n; k++)
                plane[k] = source[(size_t)k * (size_t)step];
        }
        if (!first) first = plane;
    }
}

// After a planar write the window and its shadow show the read map's plane.
void show_read_plane(uint32_t at, uint32_t n)
{
    const uint8_t *shown = vga.planes.data() + (vga.gc[4] & 3) * PLANESIZE + at;
    std::memcpy(window() + at, shown, n);
    std::memcpy(vga.shadow.data() + at, shown, n);
}

// 1 when a planar write's source bytes lie in the window, whose bytes the
// write itself changes as it goes.
int reads_window(const uint8_t *source, uint32_t n, int step)
{
    int64_t span = (int64_t)(n - 1) * step;
    uintptr_t first = (uintptr_t)source + (uintptr_t)(span < 0 ? span : 0);
    uintptr_t last = (uintptr_t)source + (uintptr_t)(span > 0 ? span : 0);
    uintptr_t lo = (uintptr_t)(pcmemory + PC_VGAWINDOW), hi = lo + WINDOWSIZE;
    return first < hi && last >= lo;
}

// A byte at a time, for a source in the window: each byte is read after
// the ones before it were written, as the card's write path would see them.
void planar_bytes(uint32_t at, const uint8_t *source, uint32_t n, int step)
{
    for (uint32_t k = 0; k < n; k++) {
        uint8_t v = source[(size_t)k * (size_t)step];
        store_planes(at + k, &v, 1, 1);
        show_read_plane(at + k, 1);
    }
}

// ---- logs ----

void log_port(uint16_t port, uint8_t value, int write)
{
    if (vga.card.portlog && vga.portlog.size() < LOGLIMIT)
        vga.portlog.push_back(VGA_PORTLOG{port, value, (uint8_t)write});
}

// ---- timing ----

uint32_t crtc_vertical(int low, int bit8, int bit9)
{
    uint32_t v = vga.crtc[low];
    if (vga.crtc[7] & bit8) v |= 0x100;
    if (vga.crtc[7] & bit9) v |= 0x200;
    return v;
}

TIMING work_out_timing()
{
    TIMING t{};
    if (vesastate.mode) {
        // Every VESA mode runs at 60 Hz with 45 lines of blanking.
        t.display = (uint32_t)vesastate.height;
        t.total = t.display + 45;
        t.line_ns = 1000000000ull / 60 / t.total;
        t.vrs = t.display + 10;
        t.vrlen = 2;
        t.hdisplay_pc = 80;
    } else {
        t.line_ns = LINE_NS;
        t.total = crtc_vertical(0x06, 0x01, 0x20) + 2;
        t.display = crtc_vertical(0x12, 0x02, 0x40) + 1;
        t.vrs = crtc_vertical(0x10, 0x04, 0x80);
        t.vrlen = (uint32_t)((vga.crtc[0x11] - vga.crtc[0x10]) & 15);
        if (t.vrlen == 0) t.vrlen = 16;
        if (t.total < 16) t.total = 16;
        if (t.vrs >= t.total) t.vrs %= t.total;
        uint32_t htotal = vga.crtc[0] + 5u, hdisp = vga.crtc[1] + 1u;
        t.hdisplay_pc = hdisp >= htotal ? 100 : hdisp * 100 / htotal;
    }
    t.hblank_ns = (t.hdisplay_pc * t.line_ns + 99) / 100;
    return t;
}

uint64_t now_ns()
{
    return pcclock_us() * 1000;
}

// Input status 1 on a line, at ns into it: bit 0 while the beam is outside
// the shown picture, bit 3 in the vertical retrace.
uint8_t line_status(const TIMING &t, uint32_t line, uint64_t ns)
{
    int blank = line >= t.display || ns >= t.hblank_ns;
    uint32_t from = line >= t.vrs ? line - t.vrs : line + t.total - t.vrs;
    return (uint8_t)((blank ? 0x01 : 0) | (from < t.vrlen ? 0x08 : 0));
}

// The frame timing may have changed (a mode set, a CRTC write): if it has,
// the status port's answer is worked out afresh at its next read. Programs
// that flip pages write the CRTC every frame without touching the timing,
// which keeps its changes.
void retime()
{
    TIMING t = work_out_timing();
    if (vga.changesknown && t == vga.timing) return;
    vga.timing = t;
    vga.changesknown = 0;
    pcstatusport.from_us = 1;
    pcstatusport.until_us = 0;
    pcstatusbound();
}

// Each line has at most two stretches of constant status, shown then
// blanked; stretch_end gives where the one holding a place in a line ends.
uint64_t stretch_end(const TIMING &t, uint64_t at_ns)
{
    return at_ns < t.hblank_ns && t.hblank_ns < t.line_ns ? t.hblank_ns : t.line_ns;
}

BEAM next_stretch(const TIMING &t, BEAM b)
{
    b.at_ns = stretch_end(t, b.at_ns);
    if (b.at_ns >= t.line_ns) {
        b.line = b.line + 1 == t.total ? 0 : b.line + 1;
        b.base_ns += t.line_ns;
        b.at_ns = 0;
    }
    return b;
}

// Steps over the stretches of one frame and keeps where the status changes.
void work_out_changes()
{
    const TIMING &t = vga.timing;
    uint64_t frame_ns = t.line_ns * t.total;
    vga.changes.clear();
    uint8_t last = line_status(t, t.total - 1, t.line_ns - 1); // the frame's end
    for (BEAM b{0, 0, 0}; b.base_ns < frame_ns; b = next_stretch(t, b)) {
        uint8_t v = line_status(t, b.line, b.at_ns);
        if (v != last) vga.changes.push_back(STATUSCHANGE{b.base_ns + b.at_ns, v});
        last = v;
    }
    vga.changesknown = 1;
}

// Finds the first change after clock ns, and the status before it, by
// division and a search of the frame's changes.
void find_change(uint64_t ns)
{
    const std::vector<STATUSCHANGE> &c = vga.changes;
    uint64_t frame_ns = vga.timing.line_ns * vga.timing.total;
    uint64_t base = ns / frame_ns * frame_ns;
    size_t i =
        (size_t)(std::upper_bound(c.begin(), c.end(), ns - base,
                                  [](uint64_t at, const STATUSCHANGE &x) { return at < x.at_ns; }) -
                 c.begin());
    pcstatusport.status = (i ? c[i - 1] : c.back()).status;
    if (i == c.size()) {
        i = 0;
        base += frame_ns;
    }
    vga.nextchange = i;
    vga.frame_ns = base;
}

// Works out input status 1 at clock us, and the clock span over which it
// holds. The clock has mostly just crossed the change found last time, so
// the changes are stepped over from there rather than searched again.
void work_out_status(uint64_t us)
{
    if (!vga.changesknown) work_out_changes();
    const std::vector<STATUSCHANGE> &c = vga.changes;
    if (c.empty()) {
        pcstatusport.status = line_status(vga.timing, 0, 0);
        pcstatusport.from_us = us;
        pcstatusport.until_us = UINT64_MAX;
        pcstatusbound();
        return;
    }
    uint64_t ns = us * 1000;
    // No span yet for this timing (retime leaves until_us 0), or a clock
    // started anew: nothing to step on from.
    if (us < pcstatusport.from_us || pcstatusport.until_us == 0) {
        find_change(ns);
    } else {
        const uint64_t frame_ns = vga.timing.line_ns * vga.timing.total;
        for (int step = 0; vga.frame_ns + c[vga.nextchange].at_ns <= ns; step++) {
            if (step == 4) {
                find_change(ns);
                break;
            }
            pcstatusport.status = c[vga.nextchange].status;
            if (++vga.nextchange == c.size()) {
                vga.nextchange = 0;
                vga.frame_ns += frame_ns;
            }
        }
    }
    pcstatusport.from_us = us;
    pcstatusport.until_us = (vga.frame_ns + c[vga.nextchange].at_ns + 999) / 1000;
    pcstatusbound();
}

// Input status 1 now; worked out again only once the clock has left the
// span of the last answer.
uint8_t status_now()
{
    uint64_t us = pcclock_us();
    if (us < pcstatusport.from_us || us >= pcstatusport.until_us) work_out_status(us);
    return pcstatusport.status;
}

// A read of 3DAh from the port's own path (ports.cpp), which has spent the
// bus cycle and found the poll point quiet: the same read as read_p3d4's
// (the fast path is off while the card logs its ports).
uint8_t reread_status(uint64_t now_us)
{
    work_out_status(now_us);
    pcstatusport.attrdata = 0;
    return pcstatusport.status;
}

void fire_retrace(PC_EVENT *);

// The presenter's clock event at the start of each vertical retrace. Without
// a window nothing is shown, so the picture is built only when asked for
// (a snapshot, a test); the retrace bit follows the clock either way.
void arm_retrace()
{
    if (!vga.card.present) {
        pcdisarm(&vga.retrace);
        return;
    }
    const TIMING &t = vga.timing;
    uint64_t frame = t.line_ns * t.total;
    uint64_t ns = now_ns();
    uint64_t start = ns / frame * frame + t.vrs * t.line_ns;
    if (start <= ns) start += frame;
    vga.retrace.fire = fire_retrace;
    pcarm(&vga.retrace, (start + 999) / 1000);
}

void fire_retrace(PC_EVENT *)
{
    int w, h;
    pcvgascanout(&w, &h);
    arm_retrace();
}

// ---- scan-out ----

std::array<uint32_t, 256> dac_colours()
{
    std::array<uint32_t, 256> c{};
    for (int i = 0; i < 256; i++) {
        uint32_t rgb = 0;
        for (int k = 0; k < 3; k++) {
            uint32_t v = vga.dac[i][k] & 63;
            rgb = rgb << 8 | (v * 4 + v / 16);
        }
        c[i] = rgb;
    }
    return c;
}

// The DAC entry an attribute colour (0-15) selects in the 16-colour modes.
uint8_t attribute_colour(int c)
{
    uint8_t v = vga.attr[c & 15] & 0x3F;
    uint8_t select = vga.attr[0x14];
    if (vga.attr[0x10] & 0x80) v = (uint8_t)((v & 0x0F) | (select & 0x03) << 4);
    return (uint8_t)(v | (select & 0x0C) << 4);
}

void set_picture(int w, int h)
{
    if (w < 1) w = 1;
    if (h < 1) h = 1;
    // Every renderer writes each pixel, so a picture of the same size is
    // simply drawn over.
    if (w != vga.picturewidth || h != vga.pictureheight || vga.picture.empty())
        vga.picture.assign((size_t)w * h, 0);
    vga.picturewidth = w;
    vga.pictureheight = h;
}

uint32_t row_repeat()
{
    uint32_t r = (vga.crtc[9] & 0x1Fu) + 1;
    return vga.crtc[9] & 0x80 ? r * 2 : r;
}

// The address each scan line starts at: the start address, a row every
// row_repeat lines, back to 0 after the line compare line (the split).
std::vector<uint32_t> line_addresses(uint32_t lines, uint32_t pitch)
{
    uint32_t repeat = row_repeat();
    uint32_t compare = vga.crtc[0x18] | (vga.crtc[7] & 0x10u) << 4 | (vga.crtc[9] & 0x40u) << 3;
    uint32_t address = (uint32_t)vga.crtc[0x0C] << 8 | vga.crtc[0x0D];
    std::vector<uint32_t> at(lines);
    uint32_t count = 0;
    for (uint32_t s = 0; s < lines; s++) {
        at[s] = address;
        if (s == compare) {
            address = 0;
            count = 0;
            continue;
        }
        if (++count == repeat) {
            count = 0;
            address += pitch;
        }
    }
    return at;
}

// The DAC's colours by pixel value, the pel mask applied.
std::array<uint32_t, 256> pel_colours()
{
    auto dac = dac_colours();
    std::array<uint32_t, 256> c{};
    for (int i = 0; i < 256; i++)
        c[i] = dac[i & vga.pelmask];
    return c;
}

// Where the renderers put a picture: the RGB picture the host is shown, or
// the DAC entries a snapshot of an indexed mode is written from. A renderer
// works out each pixel's value; the canvas applies the pel mask and makes
// it a pixel.
struct RGB_CANVAS {
    std::array<uint32_t, 256> colours = pel_colours();
    int width = 0, height = 0;
    void size(int w, int h)
    {
        set_picture(w, h);
        width = vga.picturewidth;
        height = vga.pictureheight;
    }
    uint32_t *row(int y) { return vga.picture.data() + (size_t)y * (size_t)width; }
    uint32_t pixel(uint8_t value) const { return colours[value]; }
    void blank(uint32_t *out) { std::fill(out, out + width, 0u); }
};

struct ENTRY_CANVAS {
    std::vector<uint8_t> &entries;
    int width = 0, height = 0;
    uint8_t mask = vga.pelmask;
    int whole = 1; // 0 once a pixel is black without being a DAC entry
    void size(int w, int h)
    {
        width = w < 1 ? 1 : w;
        height = h < 1 ? 1 : h;
        entries.resize((size_t)width * (size_t)height);
    }
    uint8_t *row(int y) { return entries.data() + (size_t)y * (size_t)width; }
    uint8_t pixel(uint8_t value) const { return value & mask; }
    void blank(uint8_t *) { whole = 0; }
};

template <typename CANVAS> void render_256(uint32_t lines, CANVAS &cv)
{
    uint32_t repeat = row_repeat();
    cv.size((vga.crtc[1] + 1) * 4, (int)(lines / repeat));
    std::vector<uint32_t> at = line_addresses(lines, vga.crtc[0x13] * 2u);
    const int width = cv.width;
    const uint8_t *planes = vga.planes.data();
    for (int y = 0; y < cv.height; y++) {
        uint32_t a = at[(uint32_t)y * repeat + repeat - 1];
        auto *out = cv.row(y);
        // Four pixels a column, one from each plane.
        for (int x = 0; x < width; x += 4) {
            uint32_t column = (a + (uint32_t)x / 4) & 0xFFFF;
            for (int p = 0; p < 4 && x + p < width; p++)
                out[x + p] = cv.pixel(planes[(uint32_t)p * PLANESIZE + column]);
        }
    }
}

template <typename CANVAS> void render_16(uint32_t lines, CANVAS &cv)
{
    uint32_t repeat = row_repeat();
    cv.size((vga.crtc[1] + 1) * 8, (int)(lines / repeat));
    std::vector<uint32_t> at = line_addresses(lines, vga.crtc[0x13] * 2u);
    uint8_t enable = vga.attr[0x12] & 15;
    for (int y = 0; y < cv.height; y++) {
        uint32_t a = at[(uint32_t)y * repeat + repeat - 1];
        auto *out = cv.row(y);
        for (int x = 0; x < cv.width; x++) {
            uint32_t byte = (a + (uint32_t)x / 8) & 0xFFFF;
            int bit = 7 - (x & 7), c = 0;
            for (int p = 0; p < 4; p++)
                if (enable & (1 << p)) c |= ((vga.planes[p * PLANESIZE + byte] >> bit) & 1) << p;
            out[x] = cv.pixel(attribute_colour(c));
        }
    }
}

template <typename CANVAS> void render_text(uint32_t lines, CANVAS &cv)
{
    int columns = vga.crtc[1] + 1;
    int height = (vga.crtc[9] & 0x1F) + 1;
    int scan = vga.crtc[9] & 0x80 ? 2 : 1;
    int rows = (int)lines / (height * scan);
    if (columns > 132) columns = 132;
    if (rows > 100) rows = 100;
    if (rows < 1) rows = 1;
    cv.size(columns * 8, rows * height);
    uint32_t page = vga.misc & 1 ? PC_TEXTPAGE : PC_MONOPAGE;
    uint32_t start = (uint32_t)vga.crtc[0x0C] << 8 | vga.crtc[0x0D];
    uint32_t pitch = vga.crtc[0x13] * 2u;
    int blink = vga.attr[0x10] & 0x08;
    for (int row = 0; row < rows; row++) {
        for (int col = 0; col < columns; col++) {
            uint32_t cell = (start + (uint32_t)row * pitch + (uint32_t)col) * 2 & 0x7FFF;
            uint8_t ch = pcmemory[page + cell];
            uint8_t a = pcmemory[page + cell + 1];
            auto fg = cv.pixel(attribute_colour(a & 15));
            auto bg = cv.pixel(attribute_colour(blink ? (a >> 4) & 7 : a >> 4));
            const uint8_t *glyph = pctextglyph(ch, height);
            int drawn = height <= 11 ? 8 : height < 16 ? 14 : 16; // rows the glyph has
            for (int gy = 0; gy < height; gy++) {
                uint8_t bits = gy < drawn ? glyph[gy] : 0;
                auto *out = cv.row(row * height + gy) + col * 8;
                for (int gx = 0; gx < 8; gx++)
                    out[gx] = bits & (0x80 >> gx) ? fg : bg;
            }
        }
    }
}

uint32_t rgb555(uint32_t v)
{
    uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
    return (r << 3 | r >> 2) << 16 | (g << 3 | g >> 2) << 8 | (b << 3 | b >> 2);
}

uint32_t rgb565(uint32_t v)
{
    uint32_t r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
    return (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
}

void render_direct_row(const uint8_t *p, uint32_t *out, int width)
{
    switch (vesastate.bpp) {
    case 15:
        for (int x = 0; x < width; x++, p += 2)
            out[x] = rgb555(p[0] | p[1] << 8);
        return;
    case 16:
        for (int x = 0; x < width; x++, p += 2)
            out[x] = rgb565(p[0] | p[1] << 8);
        return;
    default: {
        int bytes = vesastate.bpp == 24 ? 3 : 4;
        for (int x = 0; x < width; x++, p += bytes)
            out[x] = (uint32_t)p[2] << 16 | p[1] << 8 | p[0];
        return;
    }
    }
}

// A VESA mode's rows from the display start; a row past the end of video
// memory shows nothing. The 8-bit modes' pixels are DAC entries, the others'
// their own colours (RGB canvas only).
template <typename CANVAS> void render_vesa(CANVAS &cv)
{
    cv.size(vesastate.width, vesastate.height);
    uint32_t size = vesa_memory_bytes();
    const uint8_t *vram = pcmemory + pclfbbase();
    // Held in locals: the stores to the picture could otherwise be taken to
    // change them, and they would be read again for every pixel.
    const int width = cv.width;
    uint64_t rowbytes = (uint64_t)width * (uint64_t)((vesastate.bpp + 7) / 8);
    for (int y = 0; y < cv.height; y++) {
        uint64_t row = vesastate.start + (uint64_t)y * vesastate.pitch;
        auto *out = cv.row(y);
        if (row + rowbytes > size) {
            cv.blank(out);
        } else if (vesastate.bpp == 8) {
            const uint8_t *p = vram + row;
            for (int x = 0; x < width; x++)
                out[x] = cv.pixel(p[x]);
        } else if constexpr (std::is_same_v<CANVAS, RGB_CANVAS>) {
            render_direct_row(vram + row, out, width);
        }
    }
}

// 1 for the modes whose pixels are DAC entries: every VGA mode, and the
// VESA modes of 8 bits.
int indexed_mode()
{
    return !vesastate.mode || vesastate.bpp == 8;
}

// The picture the card shows now on a canvas; a screen switched off
// (sequencer 01h bit 5) is left to the caller.
template <typename CANVAS> void render_on(CANVAS &cv)
{
    if (vesastate.mode) {
        render_vesa(cv);
        return;
    }
    uint32_t lines = crtc_vertical(0x12, 0x02, 0x40) + 1;
    if (!(vga.attr[0x10] & 1))
        render_text(lines, cv);
    else if (vga.gc[5] & 0x40)
        render_256(lines, cv);
    else
        render_16(lines, cv);
}

void render()
{
    RGB_CANVAS cv;
    render_on(cv);
    // Screen off: the picture keeps its size, black.
    if (vga.seq[1] & 0x20) std::fill(vga.picture.begin(), vga.picture.end(), 0u);
}

// ---- ports ----

uint8_t read_p3c0(uint16_t port)
{
    uint8_t v = 0xFF;
    switch (port) {
    case 0x3C0: v = vga.attrindex; break;
    case 0x3C1: v = vga.attr[vga.attrindex & 0x1F]; break;
    case 0x3C2: v = 0x10; break; // input status 0: switch sense
    case 0x3C4: v = vga.seqindex; break;
    case 0x3C5: v = vga.seq[vga.seqindex & 7]; break;
    case 0x3C6: v = vga.pelmask; break;
    case 0x3C7: v = vga.dacstate; break;
    case 0x3C8: v = vga.dacwrite; break;
    case 0x3C9:
        v = vga.dac[vga.dacread][vga.dacreadstep] & 63;
        if (++vga.dacreadstep == 3) {
            vga.dacreadstep = 0;
            vga.dacread++;
        }
        break;
    case 0x3CA: v = vga.feature; break;
    case 0x3CC: v = vga.misc; break;
    case 0x3CE: v = vga.gcindex; break;
    case 0x3CF: v = vga.gc[vga.gcindex & 15]; break;
    default: break;
    }
    log_port(port, v, 0);
    return v;
}

void write_attr(uint8_t value)
{
    if (!pcstatusport.attrdata) {
        vga.attrindex = value & 0x3F;
    } else if ((vga.attrindex & 0x1F) < 0x15) {
        vga.attr[vga.attrindex & 0x1F] = value;
    }
    pcstatusport.attrdata ^= 1;
}

void write_seq(uint8_t value)
{
    int index = vga.seqindex & 7;
    if (index == 2) {
        // Stores made under the old mask keep their planes. Only a mapping
        // that heeds the mask, and a mask that changes, make that matter.
        int heeded = vga.mapping == MAP_PLANAR || vga.mapping == MAP_CHAIN4;
        if (heeded && ((value ^ vga.seq[2]) & 15)) pcvgaflushwindow();
        vga.seq[2] = value;
    } else if (index == 4) {
        remap([&] { vga.seq[4] = value; });
    } else if (index < 5) {
        vga.seq[index] = value;
    }
}

void write_gc(uint8_t value)
{
    int index = vga.gcindex & 15;
    if (index == 4 || index == 6)
        remap([&] { vga.gc[index] = value; });
    else if (index < 9)
        vga.gc[index] = value;
}

void write_dac(uint8_t value)
{
    vga.dacpending[vga.dacwritestep] = value & 63;
    if (++vga.dacwritestep == 3) {
        vga.dacwritestep = 0;
        vga.dac[vga.dacwrite] = vga.dacpending;
        vga.dacwrite++;
    }
}

void write_p3c0(uint16_t port, uint8_t value)
{
    log_port(port, value, 1);
    switch (port) {
    case 0x3C0: write_attr(value); break;
    case 0x3C2: vga.misc = value; break;
    case 0x3C4: vga.seqindex = value; break;
    case 0x3C5: write_seq(value); break;
    case 0x3C6: vga.pelmask = value; break;
    case 0x3C7:
        vga.dacread = value;
        vga.dacreadstep = 0;
        vga.dacstate = 3;
        break;
    case 0x3C8:
        vga.dacwrite = value;
        vga.dacwritestep = 0;
        vga.dacstate = 0;
        break;
    case 0x3C9: write_dac(value); break;
    case 0x3CE: vga.gcindex = value; break;
    case 0x3CF: write_gc(value); break;
    default: break;
    }
}

uint8_t read_p3d4(uint16_t port)
{
    uint8_t v = 0xFF;
    switch (port) {
    case 0x3D4: v = vga.crtcindex; break;
    case 0x3D5: v = vga.crtcindex < 0x19 ? vga.crtc[vga.crtcindex] : 0xFF; break;
    case 0x3DA:
        v = status_now();
        pcstatusport.attrdata = 0;
        break;
    default: break;
    }
    log_port(port, v, 0);
    return v;
}

void write_crtc(uint8_t value)
{
    uint8_t index = vga.crtcindex;
    if (index >= 0x19) return;
    if (index <= 7 && (vga.crtc[0x11] & 0x80)) {
        // Protected: only the line compare bit of 07h gets through.
        if (index == 7) vga.crtc[7] = (uint8_t)((vga.crtc[7] & ~0x10) | (value & 0x10));
    } else {
        vga.crtc[index] = value;
    }
    retime();
}

void write_p3d4(uint16_t port, uint8_t value)
{
    log_port(port, value, 1);
    switch (port) {
    case 0x3D4: vga.crtcindex = value; break;
    case 0x3D5: write_crtc(value); break;
    case 0x3DA: vga.feature = value; break;
    default: break;
    }
}

// ---- modes ----

void load_registers(const MODE_REGS &m)
{
    vga.misc = m.misc;
    for (int i = 0; i < 5; i++)
        vga.seq[i] = m.seq[i];
    for (int i = 0; i < 25; i++)
        vga.crtc[i] = m.crtc[i];
    for (int i = 0; i < 9; i++)
        vga.gc[i] = m.gc[i];
    for (int i = 0; i < 21; i++)
        vga.attr[i] = m.attr[i];
    vga.pelmask = 0xFF;
    pcstatusport.attrdata = 0;
}

// The text rows: the character height and rows the BIOS data area holds;
// a screen of 200 lines or fewer shows each line twice.
void set_text_geometry()
{
    int height = pcpeekb(0x485), rows = pcpeekb(0x484) + 1;
    if (height < 8 || height > 16) height = 16;
    int lines = rows * height;
    uint8_t scan = 0;
    if (lines <= 200) {
        lines *= 2;
        scan = 0x80;
    }
    if (lines > 480) lines = 480;
    vga.crtc[9] = (uint8_t)((vga.crtc[9] & 0x60) | scan | (height - 1));
    uint32_t end = (uint32_t)lines - 1;
    vga.crtc[0x12] = (uint8_t)end;
    vga.crtc[7] =
        (uint8_t)((vga.crtc[7] & ~0x42) | (end & 0x100 ? 0x02 : 0) | (end & 0x200 ? 0x40 : 0));
}

void set_text_registers(int mode)
{
    load_registers(moderegs[0]);
    if (mode == 7) vga.misc = 0x66;
    if (mode <= 1) { // 40 columns: the dot clock halved
        vga.seq[1] = 0x08;
        vga.crtc[1] = 0x27;
        vga.crtc[0x13] = 0x14;
    }
    set_text_geometry();
    load_text_dac();
}

void set_bios_data(int mode, int columns, int rows, int height)
{
    pcpokeb(0x449, (uint8_t)mode);
    pcpokew(0x44A, (uint16_t)columns);
    pcpokeb(0x484, (uint8_t)(rows - 1));
    pcpokeb(0x485, (uint8_t)height);
    pcpokew(0x44E, 0);
}

// ---- the video BIOS's graphics functions (INT 10h) ----

// Palette functions, AH = 10h.
void palette_bios(REGS *r, SREGS *s, int realmode)
{
    switch (r->h.al) {
    case 0x00: // one palette register BL = BH
        if (r->h.bl < 16) vga.attr[r->h.bl] = r->h.bh;
        return;
    case 0x01: vga.attr[0x11] = r->h.bh; return; // overscan
    case 0x02: {                                 // 16 palette registers and the overscan from ES:DX
        uint32_t at = pcaddress(r->x.edx, s->es, realmode);
        for (int i = 0; i < 17; i++)
            vga.attr[i < 16 ? i : 0x11] = pcpeekb(at + (uint32_t)i);
        return;
    }
    case 0x03: // blink (BL 1) or bright backgrounds (BL 0)
        vga.attr[0x10] = (uint8_t)((vga.attr[0x10] & ~0x08) | (r->h.bl ? 0x08 : 0));
        return;
    case 0x07: r->h.bh = r->h.bl < 16 ? vga.attr[r->h.bl] : 0; return;
    case 0x10: // one DAC entry BX = DH, CH, CL
        vga.dac[r->h.bl] = {(uint8_t)(r->h.dh & 63), (uint8_t)(r->h.ch & 63),
                            (uint8_t)(r->h.cl & 63)};
        return;
    case 0x12: { // CX DAC entries from BX, triplets at ES:DX
        uint32_t at = pcaddress(r->x.edx, s->es, realmode);
        // Entries past 255 are not there; the burst stops at the end of the DAC.
        for (uint32_t i = 0; i < r->w.cx && r->w.bx + i < 256; i++)
            for (int k = 0; k < 3; k++)
                vga.dac[r->w.bx + i][k] = pcpeekb(at + i * 3 + (uint32_t)k) & 63;
        return;
    }
    case 0x15:
        r->h.dh = vga.dac[r->h.bl][0];
        r->h.ch = vga.dac[r->h.bl][1];
        r->h.cl = vga.dac[r->h.bl][2];
        return;
    case 0x17: {
        uint32_t at = pcaddress(r->x.edx, s->es, realmode);
        for (uint32_t i = 0; i < r->w.cx && r->w.bx + i < 256; i++)
            for (int k = 0; k < 3; k++)
                pcpokeb(at + i * 3 + (uint32_t)k, vga.dac[r->w.bx + i][k]);
        return;
    }
    default: return;
    }
}

void video_bios(REGS *r, SREGS *s, int realmode)
{
    switch (r->h.ah) {
    case 0x00: {
        int mode = r->h.al & 0x7F, clear = !(r->h.al & 0x80);
        if (mode <= 3 || mode == 7) {
            pcvgasetmode(mode, 0); // the text BIOS has set the data area and page
        } else if (mode == 0x12 || mode == 0x13) {
            pcvgasetmode(mode, clear);
            if (mode == 0x12)
                set_bios_data(0x12, 80, 30, 16);
            else
                set_bios_data(0x13, 40, 25, 8);
        } else {
            pcpokeb(0x449, (uint8_t)mode); // a mode this card does not have
        }
        return;
    }
    case 0x10: palette_bios(r, s, realmode); return;
    case 0x11:
        // The BIOS has loaded the 8 x 8 set into its data area.
        if ((r->h.al == 0x12 || r->h.al == 0x02) && !(vga.attr[0x10] & 1)) {
            set_text_geometry();
            pcvgaretime();
        }
        return;
    case 0x4F:
        if (vga.card.vesa) {
            pcvesaservice(r, s, realmode);
        } else {
            // Without a VESA BIOS the call returns as it came: AL is not 4Fh.
            pcvgalogcall(VESA_CALL{r->w.ax, r->w.bx, r->w.cx, r->w.dx, r->w.ax});
        }
        return;
    default: return;
    }
}

// ---- host snapshot ----

// The picture the card shows now. The indexed modes' pictures are taken as
// DAC entries, a quarter of the RGB picture to build, compare and pack; a
// blanked screen or rows past the end of video memory are black, which is
// no entry, and go as RGB.
int take_snapshot(SNAPSHOT &shot)
{
    if (!vga.fitted || !pcmemory) return 0;
    pcvgasync();
    if (indexed_mode() && !(vga.seq[1] & 0x20)) {
        ENTRY_CANVAS cv{shot.entries};
        render_on(cv);
        if (cv.whole) {
            shot.indexed = 1;
            shot.width = cv.width;
            shot.height = cv.height;
            shot.palette = dac_colours();
            return 1;
        }
    }
    render();
    shot.indexed = 0;
    shot.width = vga.picturewidth;
    shot.height = vga.pictureheight;
    shot.rgb = vga.picture;
    return 1;
}

// 1 when two snapshots show the same picture: the same shape and colours,
// whichever DAC entries hold them.
int same_picture(const SNAPSHOT &a, const SNAPSHOT &b)
{
    if (a.width != b.width || a.height != b.height) return 0;
    if (a.indexed && b.indexed && a.palette == b.palette && a.entries == b.entries) return 1;
    if (!a.indexed && !b.indexed) return a.rgb == b.rgb;
    size_t n = (size_t)a.width * (size_t)a.height;
    for (size_t i = 0; i < n; i++)
        if (a.colour(i) != b.colour(i)) return 0;
    return 1;
}

// At the picture's 4:3 shape, as the monitor showed it, with the raw
// picture's size and hash recorded for tests.
int write_snapshot(const char *path, const SNAPSHOT &shot)
{
    if (shot.indexed)
        return hostwritesnapshotpalette(path, shot.entries.data(), shot.palette.data(), 256,
                                        shot.width, shot.height);
    return hostwritesnapshot(path, shot.rgb.data(), shot.width, shot.height);
}

void snapshot_key()
{
    const char *path = vga.snapshotpath.empty() ? "korva.png" : vga.snapshotpath.c_str();
    if (pcvgasnapshot(path))
        std::fprintf(stderr, "korva: picture saved to %s\n", path);
    else
        std::fprintf(stderr, "korva: could not write %s\n", path);
}

// Writes the picture on the screen as the next file of the series when it
// differs from the one written last.
void snapshot_series()
{
    if (!take_snapshot(vga.shot)) return;
    if (vga.snapshotcount > 0 && same_picture(vga.shot, vga.lastshot)) return;
    char name[32];
    std::snprintf(name, sizeof name, "/korva-%04d.png", vga.snapshotcount);
    std::string path = vga.snapshotdir + name;
    if (!write_snapshot(path.c_str(), vga.shot)) {
        std::fprintf(stderr, "KORVA_SNAPSHOTS=%s: could not write %s\n", vga.snapshotdir.c_str(),
                     path.c_str());
        vga.snapshotdir.clear();
        return;
    }
    vga.snapshotcount++;
    std::swap(vga.shot, vga.lastshot); // the buffers are kept for the next look
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) vga.snapshotbytes += (uint64_t)st.st_size;
    if (vga.snapshotcap && vga.snapshotbytes >= vga.snapshotcap) {
        std::fprintf(stderr,
                     "KORVA_SNAPSHOTS=%s: the %g MB allowed (KORVA_SNAPSHOTS_MB) is full after %d "
                     "pictures; no more are written\n",
                     vga.snapshotdir.c_str(), vga.snapshotcapmb, vga.snapshotcount);
        vga.snapshotdir.clear();
    }
}

void fire_snapshot(PC_EVENT *ev)
{
    snapshot_series();
    if (!vga.snapshotdir.empty()) pcarm(ev, pcclock_us() + vga.snapshotinterval_us);
}

int setting_int(const char *name, int fallback)
{
    const char *v = pcsetting(name);
    if (!v || !*v) return fallback;
    char *end = nullptr;
    long n = std::strtol(v, &end, 10);
    if (end == v || *end) {
        std::fprintf(stderr, "%s=%s: expected a number; using %d\n", name, v, fallback);
        return fallback;
    }
    return (int)n;
}

// A setting that is on (1) or off (0).
int setting_switch(const char *name, int fallback)
{
    const char *v = pcsetting(name);
    if (!v || !*v) return fallback;
    if (!std::strcmp(v, "0") || !std::strcmp(v, "1")) return v[0] == '1';
    std::fprintf(stderr, "%s=%s: expected 0 or 1; using %d\n", name, v, fallback);
    return fallback;
}

// KORVA_VESA_MODES: hexadecimal mode numbers separated by commas or spaces.
// A list that names no mode offers none: the card has VESA but no modes.
void setting_modes(const char *list, std::vector<uint16_t> &modes)
{
    for (const char *p = list; *p;) {
        size_t n = std::strcspn(p, ", ");
        if (n) {
            std::string word(p, n);
            char *end = nullptr;
            unsigned long m = std::strtoul(word.c_str(), &end, 16);
            if (*end || m < 0x100 || m > 0x1FF)
                std::fprintf(stderr,
                             "KORVA_VESA_MODES=%s: %s is not a VESA mode 100-1FF; left out\n",
                             list, word.c_str());
            else
                modes.push_back((uint16_t)m);
        }
        p += n;
        if (*p) p++;
    }
    if (modes.empty()) modes.push_back(0);
}

// KORVA_SNAPSHOTS_MB: 300 MB unless set, 0 for no cap.
double snapshot_cap_mb()
{
    const double fallback = 300;
    const char *v = pcsetting("KORVA_SNAPSHOTS_MB");
    double mb = fallback;
    if (v && *v) {
        char *end = nullptr;
        mb = std::strtod(v, &end);
        if (end == v || *end || !(mb >= 0) || mb > 1e9) {
            std::fprintf(stderr, "KORVA_SNAPSHOTS_MB=%s: expected a number of megabytes; using %.0f\n",
                         v, fallback);
            mb = fallback;
        }
    }
    return mb;
}

} // namespace

// ---- card set-up ----

VGA_CARD pcvgadefaultcard()
{
    VGA_CARD c;
    c.present = hostwindowed();
    c.vesa = setting_switch("KORVA_VESA", c.vesa);
    c.linear = setting_switch("KORVA_VESA_LFB", c.linear);
    c.windowb = setting_switch("KORVA_VESA_WINB", c.windowb);
    c.trackwrites = setting_switch("KORVA_VGA_TRACK", c.trackwrites);
    int g = setting_int("KORVA_VESA_GRAN_KB", c.granularity_kb);
    if (g == 1 || g == 2 || g == 4 || g == 8 || g == 16 || g == 32 || g == 64)
        c.granularity_kb = g;
    else
        std::fprintf(stderr, "KORVA_VESA_GRAN_KB=%d: expected 1, 2, 4, ... 64; using 64\n", g);
    int kb = setting_int("KORVA_VESA_KB", (int)c.memory_kb);
    if (kb >= 256 && kb <= 65536)
        c.memory_kb = (uint32_t)kb;
    else
        std::fprintf(stderr, "KORVA_VESA_KB=%d: expected 256 to 65536; using %u\n", kb,
                     c.memory_kb);
    int tc = setting_int("KORVA_VESA_TRUECOLOUR", c.truecolour_bpp);
    if (tc == 24 || tc == 32)
        c.truecolour_bpp = tc;
    else
        std::fprintf(stderr, "KORVA_VESA_TRUECOLOUR=%d: expected 24 or 32; using 32\n", tc);
    if (const char *list = pcsetting("KORVA_VESA_MODES")) setting_modes(list, c.modes);
    return c;
}

const VGA_CARD &pcvgacard()
{
    return vga.card;
}

void pcvgasetcard(const VGA_CARD &card)
{
    vga.card = card;
    if (!pcmemory) return;
    if ((uint64_t)vga.card.memory_kb << 10 > pclfbsize()) {
        std::fprintf(stderr,
                     "korva: %u KB of video memory do not fit the %u KB frame buffer region\n",
                     vga.card.memory_kb, pclfbsize() >> 10);
        vga.card.memory_kb = pclfbsize() >> 10;
    }
    vga.portlog.clear();
    vga.calllog.clear();
    std::fill(vga.planes.begin(), vga.planes.end(), 0);
    pczero(pclfbbase(), pclfbsize());
    vesastate = VESA_STATE{};
    vga.fitted = 1;
    // A logged card answers every read through its handler, which logs it.
    pcstatusport.on = vga.statusclaimed && !vga.card.portlog;
    pcstatusbound();
    vga.mapping = MAP_NONE;
    vga.idle = {};
    winpagestrack(vga.card.trackwrites);
    set_text_registers(pcpeekb(0x449) == 7 ? 7 : 3);
    load_all();
    retime();
    arm_retrace();
}

void pcvgainit()
{
    vga = VGA{};
    vesastate = VESA_STATE{};
    pcstatusport = PC_STATUSPORT{};
    pcstatusport.reread = reread_status;
    retime();
    if (const char *snap = pcsetting("KORVA_SNAPSHOT")) vga.snapshotpath = snap;
    if (const char *dir = pcsetting("KORVA_SNAPSHOTS")) vga.snapshotdir = dir;
    pcclaimports(0x3C0, 0x3CF, read_p3c0, write_p3c0);
    vga.statusclaimed = pcclaimports(0x3D4, 0x3DA, read_p3d4, write_p3d4);
    pcsetgraphicsbios(video_bios);
    hostsinks.snapshot = snapshot_key;
    pcvgasetcard(pcvgadefaultcard());
    if (!vga.snapshotdir.empty()) {
        int ms = setting_int("KORVA_SNAPSHOT_MS", 250);
        if (ms <= 0) {
            std::fprintf(stderr, "KORVA_SNAPSHOT_MS=%d: expected a time above 0 ms; using 250\n",
                         ms);
            ms = 250;
        }
        vga.snapshotinterval_us = (uint64_t)ms * 1000;
        vga.snapshotcapmb = snapshot_cap_mb();
        vga.snapshotcap = (uint64_t)(vga.snapshotcapmb * 1048576.0);
        vga.snapshotevent.fire = fire_snapshot;
        pcarm(&vga.snapshotevent, pcclock_us() + vga.snapshotinterval_us);
    }
}

void pcvgaclose()
{
    if (!vga.fitted) return;
    if (!vga.snapshotdir.empty()) snapshot_series();
    pcdisarm(&vga.snapshotevent);
    if (!vga.snapshotpath.empty() && !pcvgasnapshot(vga.snapshotpath.c_str()))
        std::fprintf(stderr, "KORVA_SNAPSHOT=%s: could not write the picture\n",
                     vga.snapshotpath.c_str());
    pcdisarm(&vga.retrace);
    hostsinks.snapshot = nullptr;
    winpagestrack(0);
    pcstatusport.on = 0;
    pcstatusbound();
    vga.fitted = 0;
}

void pcvgasetmode(int mode, int clear)
{
    remap([&] {
        vesastate = VESA_STATE{};
        if (mode == 0x12 || mode == 0x13) {
            load_registers(moderegs[mode == 0x12 ? 1 : 2]);
            if (mode == 0x13)
                load_256_dac();
            else
                load_text_dac();
            if (clear) std::fill(vga.planes.begin(), vga.planes.end(), 0);
        } else {
            set_text_registers(mode);
        }
    });
    retime();
    arm_retrace();
}

void pcvgaflushwindow()
{
    flush_window();
}

void pcvgaloadwindow()
{
    load_all();
}

void pcvgaretime()
{
    retime();
    arm_retrace();
}

void pcvgasync()
{
    pcvgaflushwindow();
    load_all();
}

void pcvgaplanarwrite(uint32_t lin, const uint8_t *source, int count, int step)
{
    if (!vga.fitted || !pcmemory || count <= 0 || lin < PC_VGAWINDOW) return;
    uint32_t at = lin - PC_VGAWINDOW;
    if (at >= WINDOWSIZE) return;
    uint32_t n = WINDOWSIZE - at < (uint32_t)count ? WINDOWSIZE - at : (uint32_t)count;
    if (vga.mapping != MAP_PLANAR) { // any other mapping: plain stores, as the program's own
        uint8_t *win = pcmemory + PC_VGAWINDOW;
        for (uint32_t k = 0; k < n; k++)
            win[at + k] = source[(size_t)k * (size_t)step];
        return;
    }
    if (reads_window(source, n, step)) {
        planar_bytes(at, source, n, step);
        return;
    }
    // A plain store made before to these bytes would land in the same planes
    // and be written over here, so it needs no flush of its own.
    store_planes(at, source, n, step);
    show_read_plane(at, n);
}

const uint8_t *pcvgaplane(int plane)
{
    return vga.planes.data() + (plane & 3) * PLANESIZE;
}

uint8_t *pcvesamemory(uint32_t *bytes)
{
    if (bytes) *bytes = vesa_memory_bytes();
    return pcmemory ? pcmemory + pclfbbase() : nullptr;
}

const uint32_t *pcvgascanout(int *width, int *height)
{
    if (vga.fitted && pcmemory) {
        pcvgasync();
        render();
        hostpresent(vga.picture.data(), vga.picturewidth, vga.pictureheight);
    }
    *width = vga.picturewidth;
    *height = vga.pictureheight;
    return vga.picture.empty() ? nullptr : vga.picture.data();
}

int pcvgainretrace()
{
    return status_now() >> 3 & 1;
}

int pcvgasnapshot(const char *path)
{
    int w, h;
    if (!pcvgascanout(&w, &h)) return 0;
    SNAPSHOT shot;
    return take_snapshot(shot) && write_snapshot(path, shot);
}

const std::vector<VGA_PORTLOG> &pcvgaportlog()
{
    return vga.portlog;
}

const std::vector<VESA_CALL> &pcvesacalllog()
{
    return vga.calllog;
}

void pcvgaclearlog()
{
    vga.portlog.clear();
    vga.calllog.clear();
}

void pcvgalogcall(const VESA_CALL &call)
{
    if (vga.card.portlog && vga.calllog.size() < LOGLIMIT) vga.calllog.push_back(call);
}
