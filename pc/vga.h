// vga.h - the VGA card with its VESA BIOS: planar memory, the picture it
// shows, and what tests and pcstart set on it.
//
// Program code calls only pcvgaplanarwrite (mode X drawing). pcstart fits the
// card with pcvgainit and pcstop closes it with pcvgaclose; tests choose the
// card they want with pcvgasetcard and read the logs, the planes and the
// picture.
#pragma once
#include <cstdint>
#include <vector>

// Planar writes. A plain store into the window at 0xA0000 reaches whatever
// the card maps there at the next synchronisation point, but it cannot pick
// planes; this call is the CPU's store through the card's write path.
// Writes count bytes to the window addresses lin, lin + 1, ... taking the
// source bytes source[0], source[step], source[2 x step], ...; in an
// unchained mode each byte lands in every plane the sequencer map mask
// (register 02h) enables. Addresses outside the 64 KB window are dropped.
void pcvgaplanarwrite(uint32_t lin, const uint8_t *source, int count, int step);

// The card fitted. Each member has a KORVA_ setting (README).
struct VGA_CARD {
    int vesa = 1;                // KORVA_VESA: 0 = a plain VGA without VESA BIOS
    int linear = 1;              // KORVA_VESA_LFB: 0 = no linear frame buffer
    int windowb = 0;             // KORVA_VESA_WINB: 1 = a window B beside window A
    int granularity_kb = 64;     // KORVA_VESA_GRAN_KB: bank window granularity
    uint32_t memory_kb = 4096;   // KORVA_VESA_KB: video memory of the VESA modes
    int truecolour_bpp = 32;     // KORVA_VESA_TRUECOLOUR: 24 or 32 for 0x10F, 0x112, ...
    std::vector<uint16_t> modes; // KORVA_VESA_MODES: modes offered; empty = all known
    int portlog = 0;             // record every VGA port access and VESA call
    // KORVA_VGA_TRACK: 0 = find the program's stores into the window by
    // comparing all of it, without write faults on its pages (for running
    // under a debugger, which stops at each of them).
    int trackwrites = 1;
    // Present a picture to the host at every retrace (the default with a
    // window); 0 builds pictures only on request (the default headless).
    int present = 0;
};

// The card the KORVA_ settings describe.
VGA_CARD pcvgadefaultcard();
// Refits the card (tests): registers, memory and logs start afresh in the
// text mode 3 state.
void pcvgasetcard(const VGA_CARD &card);
const VGA_CARD &pcvgacard();

// Called by pcstart after the BIOS, and by pcstop before the host closes
// (which writes the KORVA_SNAPSHOT picture).
void pcvgainit();
void pcvgaclose();

// The port log: every access to the card's ports while VGA_CARD::portlog
// is set (cleared by pcvgaclearlog).
struct VGA_PORTLOG {
    uint16_t port;
    uint8_t value;
    uint8_t write; // 1 for outp, 0 for inp
};
const std::vector<VGA_PORTLOG> &pcvgaportlog();
// The VESA calls (INT 10h AH=4Fh): registers in and AX out.
struct VESA_CALL {
    uint16_t ax, bx, cx, dx;
    uint16_t result;
};
const std::vector<VESA_CALL> &pcvesacalllog();
void pcvgaclearlog();

// The four planes of 64 KB (the VGA modes' memory) and the VESA modes'
// video memory (the linear frame buffer region).
const uint8_t *pcvgaplane(int plane);
uint8_t *pcvesamemory(uint32_t *bytes);

// Brings the window's stores into video memory and the window up to date
// with it, as the next retrace would.
void pcvgasync();
// Builds the picture the card shows now and hands it to the host; returns
// it (0x00RRGGBB, width x height). Called at every retrace when the card
// presents, for snapshots and by tests.
const uint32_t *pcvgascanout(int *width, int *height);
// 1 while the vertical retrace bit of 3DAh is set.
int pcvgainretrace();
// Writes the picture the card shows now to a PNG file, a palette PNG in the
// modes whose pixels are DAC entries (the VGA modes, the 8-bit VESA modes),
// at its 4:3 shape with the raw picture recorded (hostwritesnapshot); 1 when
// written.
int pcvgasnapshot(const char *path);

// ---- internal to pc/: shared by vga.cpp and vesa.cpp ----

// The VESA mode the card is in (number 0 = a VGA mode).
struct VESA_STATE {
    int mode = 0;
    int width = 0, height = 0, bpp = 0;
    uint32_t pitch = 0;   // bytes per scan line
    uint32_t windowa = 0; // window positions in bytes
    uint32_t windowb = 0;
    uint32_t start = 0; // display start in bytes
    int linear = 0;     // set with the linear frame buffer
};
extern VESA_STATE vesastate;

// vesa.cpp: the INT 10h AH=4Fh functions; vga.cpp passes them on.
void pcvesaservice(union REGS *r, struct SREGS *s, int realmode);
// vga.cpp: the window and its mapping change (flush before, load after).
void pcvgaflushwindow();
void pcvgaloadwindow();
// vga.cpp: the frame timing changed (a mode set); the next retrace is due anew.
void pcvgaretime();
// vga.cpp: a VGA mode set through the BIOS (mode 0x03, 0x12, 0x13, ...).
void pcvgasetmode(int mode, int clear);
void pcvgalogcall(const VESA_CALL &call);
