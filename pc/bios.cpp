// bios.cpp - the BIOS data area and the video BIOS (INT 10h) for text modes.
//
// BIOS data area words used:
//   0x410 equipment word (bits 4-5: initial video mode, 10b = 80x25 colour)
//   0x417 keyboard flags     0x449 video mode        0x44A text columns
//   0x44C page size (bytes)  0x450 cursor column/row of page 0
//   0x460 cursor shape (end, start)  0x462 active page  0x463 CRTC base port
//   0x46C timer ticks since midnight (dword)
//   0x484 text rows minus one  0x485 character height  0x489 video flags
// INT 10h functions: 00h set mode, 01h cursor shape, 02h/03h cursor position,
// 0Fh current mode, 1112h load the 8x8 character set, 12h/BL=30h scan lines.
// Graphics modes are the VGA's (fitted later), which also hears the text
// mode sets and font loads to program its registers; a mode the PC does not
// know only updates the data area, as a BIOS without that mode would refuse it.
#include "pc.h"
#include "bios.h"

namespace {

int scanlines = 400; // 200, 350 or 400 for the next text mode set
PC_SERVICE graphicsmodes = nullptr;

void clear_text(uint32_t page, int cells)
{
    for (int i = 0; i < cells; i++) pcpokew(page + (uint32_t)i * 2, 0x0720);
}

void set_text_mode(uint8_t mode, int clear)
{
    int columns = mode <= 1 ? 40 : 80;
    int height = scanlines == 350 ? 14 : scanlines == 200 ? 8 : 16;
    int rows = scanlines / height;
    pcpokeb(0x449, mode);
    pcpokew(0x44A, (uint16_t)columns);
    pcpokew(0x44C, (uint16_t)(columns * rows * 2 <= 2000 ? 2048 : columns * rows * 2 <= 4000 ? 4096 : 8192));
    pcpokew(0x44E, 0);
    for (int p = 0; p < 8; p++) pcpokew(0x450 + p * 2, 0);
    pcpokew(0x460, height == 8 ? 0x0607 : height == 14 ? 0x0B0C : 0x0D0E);
    pcpokeb(0x462, 0);
    pcpokew(0x463, mode == 7 ? 0x3B4 : 0x3D4);
    pcpokeb(0x484, (uint8_t)(rows - 1));
    pcpokeb(0x485, (uint8_t)height);
    if (clear) clear_text(mode == 7 ? PC_MONOPAGE : PC_TEXTPAGE, columns * rows);
}

// 1112h: the 8x8 set makes the rows as many as the scan lines allow.
void load_8x8_font()
{
    int lines = (pcpeekb(0x485) ? pcpeekb(0x485) : 16) * (pcpeekb(0x484) + 1);
    int rows = lines / 8;
    pcpokeb(0x485, 8);
    pcpokeb(0x484, (uint8_t)(rows - 1));
    pcpokew(0x44C, (uint16_t)(pcpeekw(0x44A) * rows * 2));
}

void video(REGS *r, SREGS *s, int realmode)
{
    switch (r->h.ah) {
    case 0x00: {
        uint8_t mode = r->h.al & 0x7F;
        if (mode <= 3 || mode == 7) {
            set_text_mode(mode, !(r->h.al & 0x80));
            // The card programs its registers for the text mode as well.
            if (graphicsmodes) graphicsmodes(r, s, realmode);
        } else if (graphicsmodes)
            graphicsmodes(r, s, realmode);
        else
            pcpokeb(0x449, mode);
        return;
    }
    case 0x01: pcpokew(0x460, r->w.cx); return;
    case 0x02: pcpokew(0x450 + (r->h.bh & 7) * 2, r->w.dx); return;
    case 0x03:
        r->w.dx = pcpeekw(0x450 + (r->h.bh & 7) * 2);
        r->w.cx = pcpeekw(0x460);
        return;
    case 0x0F:
        r->h.al = pcpeekb(0x449);
        r->h.ah = (uint8_t)pcpeekw(0x44A);
        r->h.bh = pcpeekb(0x462);
        return;
    case 0x11:
        if (r->h.al == 0x12 || r->h.al == 0x02) load_8x8_font();
        if (graphicsmodes) graphicsmodes(r, s, realmode); // the card's character height
        return;
    case 0x12:
        if (r->h.bl == 0x30 && r->h.al <= 2) {
            scanlines = r->h.al == 0 ? 200 : r->h.al == 1 ? 350 : 400;
            r->h.al = 0x12; // supported
        }
        return;
    default:
        if (graphicsmodes) graphicsmodes(r, s, realmode);
    }
}

} // namespace

PC_SERVICE pcsetgraphicsbios(PC_SERVICE service)
{
    PC_SERVICE old = graphicsmodes;
    graphicsmodes = service;
    return old;
}

void pcbiosinit()
{
    scanlines = 400;
    graphicsmodes = nullptr;
    pcpokew(0x410, 0x0020); // 80x25 colour
    pcpokeb(0x417, 0x20);   // NumLock on, as most BIOSes start
    pcpoked(0x46C, 0);
    set_text_mode(3, 1);
    clear_text(PC_MONOPAGE, 80 * 25);
    pcpokew(0x450, (uint16_t)(24 << 8)); // cursor on the last row, as left by DOS
    pcsetservice(0x10, video);
}
