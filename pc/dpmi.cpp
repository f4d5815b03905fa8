// dpmi.cpp - the extender's DPMI services (INT 31h) that the program calls.
//
//   0000h allocate descriptors     0001h free descriptor
//   0007h set segment base         0008h set segment limit
//   0009h set access rights        0100h allocate DOS memory
//   0101h free DOS memory          0200h get real-mode vector
//   0201h set real-mode vector     0300h simulate real-mode interrupt
//   0800h map physical address (the linear frame buffer)
// Descriptors are plain numbers here: the address space is flat, so a base
// set on one is remembered and nothing else follows from it. Real-mode
// vectors live in the interrupt table at linear 0 as segment:offset pairs;
// the PC has no real-mode processor, so code they point at (a driver's
// stub in DOS memory) is kept but never run.
#include "pc.h"

#include <cstring>

void pcrealmodeint(int n, union REGS *r, struct SREGS *s);

namespace {

struct DESCRIPTOR {
    int used = 0;
    uint32_t base = 0;
    uint32_t limit = 0;
};

DESCRIPTOR descriptors[64];
// The DOS block selectors handed out: selector -> segment.
uint16_t dosselectors[64];

void fail(REGS *r, uint16_t code)
{
    r->w.ax = code;
    r->x.cflag = 1;
}

void alloc_dos(REGS *r)
{
    uint32_t largest = 0;
    uint16_t seg = pcdosalloc(r->w.bx, &largest);
    if (!seg) {
        r->w.bx = (uint16_t)(largest > 0xFFFF ? 0xFFFF : largest);
        fail(r, 8); // insufficient memory
        return;
    }
    for (int i = 1; i < 64; i++) {
        if (!dosselectors[i]) {
            dosselectors[i] = seg;
            r->w.ax = seg;
            r->w.dx = (uint16_t)(0x100 + i * 8);
            return;
        }
    }
    pcdosfree(seg);
    fail(r, 0x8011); // descriptor unavailable
}

void free_dos(REGS *r)
{
    int i = (r->w.dx - 0x100) / 8;
    if (r->w.dx < 0x100 || i <= 0 || i >= 64 || !dosselectors[i] || !pcdosfree(dosselectors[i])) {
        fail(r, 9); // invalid memory block
        return;
    }
    dosselectors[i] = 0;
}

void realmode_int(REGS *r)
{
    uint32_t lin = r->x.edi;
    RMREGS *rm = (RMREGS *)pcptr(lin);
    if (!rm || !pcinside(rm, sizeof(RMREGS))) {
        fail(r, 0x8021);
        return;
    }
    REGS rr{};
    rr.x.eax = rm->eax;
    rr.x.ebx = rm->ebx;
    rr.x.ecx = rm->ecx;
    rr.x.edx = rm->edx;
    rr.x.esi = rm->esi;
    rr.x.edi = rm->edi;
    SREGS ss{rm->es, rm->cs, rm->ss, rm->ds, rm->fs, rm->gs};
    pcrealmodeint(r->h.bl, &rr, &ss);
    rm->eax = rr.x.eax;
    rm->ebx = rr.x.ebx;
    rm->ecx = rr.x.ecx;
    rm->edx = rr.x.edx;
    rm->esi = rr.x.esi;
    rm->edi = rr.x.edi;
    rm->es = ss.es;
    rm->ds = ss.ds;
    rm->flags = (uint16_t)((rm->flags & ~1) | (rr.x.cflag ? 1 : 0));
}

void dpmi(REGS *r, SREGS *, int)
{
    r->x.cflag = 0;
    switch (r->w.ax) {
    case 0x0000: // allocate CX descriptors
        for (int i = 1; i < 64; i++) {
            if (!descriptors[i].used) {
                descriptors[i] = DESCRIPTOR{1, 0, 0xFFFF};
                r->w.ax = (uint16_t)(0x1000 + i * 8);
                return;
            }
        }
        fail(r, 0x8011);
        return;
    case 0x0001:
    case 0x0007:
    case 0x0008:
    case 0x0009: {
        int i = (r->w.bx - 0x1000) / 8;
        if (r->w.bx < 0x1000 || i <= 0 || i >= 64 || !descriptors[i].used) {
            fail(r, 0x8022);
            return;
        }
        if (r->w.ax == 0x0001) descriptors[i] = DESCRIPTOR{};
        if (r->w.ax == 0x0007) descriptors[i].base = (uint32_t)r->w.cx << 16 | r->w.dx;
        if (r->w.ax == 0x0008) descriptors[i].limit = (uint32_t)r->w.cx << 16 | r->w.dx;
        return;
    }
    case 0x0100: alloc_dos(r); return;
    case 0x0101: free_dos(r); return;
    case 0x0200: // vector BL -> CX:DX
        r->w.dx = pcpeekw((uint32_t)r->h.bl * 4);
        r->w.cx = pcpeekw((uint32_t)r->h.bl * 4 + 2);
        return;
    case 0x0201: // vector BL := CX:DX
        pcpokew((uint32_t)r->h.bl * 4, r->w.dx);
        pcpokew((uint32_t)r->h.bl * 4 + 2, r->w.cx);
        return;
    case 0x0300: realmode_int(r); return;
    case 0x0800: { // physical BX:CX, size SI:DI -> linear BX:CX
        uint32_t phys = (uint32_t)r->w.bx << 16 | r->w.cx;
        uint32_t size = (uint32_t)r->w.si << 16 | r->w.di;
        if (phys < PC_EXTENDED) {
            // Below 1 MB physical and linear are the same.
            return;
        }
        // The only memory-mapped device above 1 MB is the linear frame
        // buffer, which the video BIOS reports at the region's own address.
        if (phys < pclfbbase() || size > pclfbsize() || phys - pclfbbase() > pclfbsize() - size) {
            fail(r, 0x8021);
            return;
        }
        return;
    }
    default: fail(r, 0x8001); // unsupported function
    }
}

} // namespace

int pcdescriptor(uint16_t selector, uint32_t *base, uint32_t *limit)
{
    int i = (selector - 0x1000) / 8;
    if (selector < 0x1000 || i <= 0 || i >= 64 || !descriptors[i].used) return 0;
    *base = descriptors[i].base;
    *limit = descriptors[i].limit;
    return 1;
}

void pcdpmiinit()
{
    for (auto &d : descriptors) d = DESCRIPTOR{};
    for (auto &s : dosselectors) s = 0;
    pcsetservice(0x31, dpmi);
}
