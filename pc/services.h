// services.h - real-mode services: int386 and the register records.
//
// int386 (n, in, out) runs interrupt n's service as the extender would pass
// it to DOS or the BIOS: INT 10h video BIOS, INT 21h DOS, INT 31h DPMI, and
// the others as their devices are fitted. Where the extender passed a
// protected-mode pointer, the register holds a linear address of the PC's
// memory (pcmem.h). The carry flag comes back in cflag. Every call is a poll
// point.
#pragma once
#include <cstdint>

#pragma pack(push, 1)
struct DWORDREGS {
    uint32_t eax, ebx, ecx, edx, esi, edi;
    uint32_t cflag;
};
struct WORDREGS {
    uint16_t ax, _ax;
    uint16_t bx, _bx;
    uint16_t cx, _cx;
    uint16_t dx, _dx;
    uint16_t si, _si;
    uint16_t di, _di;
    uint32_t cflag;
};
struct BYTEREGS {
    uint8_t al, ah, _ax[2];
    uint8_t bl, bh, _bx[2];
    uint8_t cl, ch, _cx[2];
    uint8_t dl, dh, _dx[2];
};
union REGS {
    DWORDREGS x;
    WORDREGS w;
    BYTEREGS h;
};
struct SREGS {
    uint16_t es, cs, ss, ds, fs, gs;
};
// The DPMI real-mode call structure (INT 31h, 0300h): the registers a
// real-mode interrupt is called with and returns.
struct RMREGS {
    uint32_t edi, esi, ebp, reserved, ebx, edx, ecx, eax;
    uint16_t flags, es, ds, fs, gs, ip, cs, sp, ss;
};
#pragma pack(pop)
static_assert(sizeof(REGS) == 28);
static_assert(sizeof(RMREGS) == 50);

int int386(int n, union REGS *in, union REGS *out);
int int386x(int n, union REGS *in, union REGS *out, struct SREGS *s);

// A service module: called with the registers in place (in is out). realmode
// is 1 when the call came through DPMI 0300h (pointers are segment:offset
// pairs of conventional memory) and 0 for int386 (pointers are linear
// addresses); pcaddress reads a pointer either way.
using PC_SERVICE = void (*)(union REGS *r, struct SREGS *s, int realmode);
uint32_t pcaddress(uint32_t offset, uint16_t segment, int realmode);
// Fitted by pcstart and by devices; returns the previous service.
PC_SERVICE pcsetservice(int n, PC_SERVICE service);

// A far call into protected-mode code at selector:offset, as the program
// calls a driver it loaded itself: the PC has no processor to run the
// driver's bytes, so code it knows (a device's driver, pcsetfarcode) answers
// in its place. The registers go in and come back in r; the result is EAX.
// A call into code no device knows returns EAX = 0 with the carry set and a
// line on the debug capture, as a driver that refused would. A poll point.
int pcfarcall(uint16_t selector, uint32_t offset, union REGS *r);
// A device's far code: base and limit of the selector's segment and the
// offset called; returns 1 when it recognised the code and served the call.
using PC_FARCODE = int (*)(uint32_t base, uint32_t limit, uint32_t offset, union REGS *r);
// Fitted by pcstart (the game-pad driver); up to four.
void pcsetfarcode(PC_FARCODE code);
// The base and limit of a descriptor handed out by DPMI 0000h; 0 when the
// selector is not one.
int pcdescriptor(uint16_t selector, uint32_t *base, uint32_t *limit);
