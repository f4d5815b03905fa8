// pcmem.h - the PC's linear address space.
//
// One host allocation holds the whole machine: conventional memory (the
// interrupt table, the BIOS data area at 0x400, the DOS memory pool, the VGA
// window at 0xA0000 and the text pages at 0xB0000 and 0xB8000), extended
// memory above 1 MB (the program's heap, which the memory manager takes its
// arenas from) and the linear frame buffer. Addresses the program stores in
// its records are 32-bit linear addresses of this space; a host pointer is
// base + address. Linear address 0 (the real-mode interrupt table, which no
// program code touches) stands for a null pointer in both directions.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr uint32_t PC_BIOSDATA = 0x400;     // BIOS data area
constexpr uint32_t PC_VGAWINDOW = 0xA0000;  // 64 KB graphics window
constexpr uint32_t PC_MONOPAGE = 0xB0000;   // monochrome text page
constexpr uint32_t PC_TEXTPAGE = 0xB8000;   // colour text page
constexpr uint32_t PC_EXTENDED = 0x100000;  // first byte above 1 MB
constexpr uint32_t PC_TRANSFER = 0x8000;    // the extender's 16 KB transfer buffer
constexpr uint32_t PC_TRANSFERSIZE = 0x4000;
constexpr uint32_t PC_DOSTOP = 0xA0000;     // DOS memory ends below the VGA window

extern uint8_t *pcmemory; // base of the address space (null before pcstart)
extern uint32_t pcmemsize; // bytes in the address space

// Host pointer of a linear address; 0 gives null. Called by program code
// whenever it follows an address held in a record.
inline void *pcptr(uint32_t lin)
{
    return lin ? pcmemory + lin : nullptr;
}

// A host pointer that the program turned into a linear address lies outside
// the PC's memory: on the real machine a wild pointer, here a fault of the
// program. Prints the pointer, the space and the caller's file and line to
// standard error and ends through the exit list with code 2.
[[noreturn]] void pcbadpointer(const void *p, const char *file, int line);

// Linear address of a host pointer into the PC's memory; null gives 0, and
// the end of the space its size. Called by program code whenever it stores
// an address in a record, so the test is one subtraction and one compare,
// made on integers because the pointer may belong to no part of the space.
// The caller's file and line come as default arguments (GCC's and clang's
// builtins, which std::source_location stands on and older clang lacks).
inline uint32_t pclin(const void *p, const char *file = __builtin_FILE(), int line = __builtin_LINE())
{
    if (!p) return 0;
    uintptr_t off = (uintptr_t)p - (uintptr_t)pcmemory;
    if (off > pcmemsize) [[unlikely]]
        pcbadpointer(p, file, line);
    return (uint32_t)off;
}

// Sets bytes [lin, lin + bytes) of the space to 0, as a memset would; the
// whole pages inside go back to the host, which gives them again as zeros
// when next touched, so clearing video memory that was never drawn costs
// nothing. Called by the video card when its memory is cleared.
void pczero(uint32_t lin, uint32_t bytes);

// 1 when [p, p + len) lies wholly inside the PC's memory.
int pcinside(const void *p, size_t len);

// Byte, word and dword access by linear address (the BIOS data area, the
// text pages). Little-endian as on the real machine.
uint8_t pcpeekb(uint32_t lin);
uint16_t pcpeekw(uint32_t lin);
uint32_t pcpeekd(uint32_t lin);
void pcpokeb(uint32_t lin, uint8_t v);
void pcpokew(uint32_t lin, uint16_t v);
void pcpoked(uint32_t lin, uint32_t v);

// The program's heap in extended memory (what the C run time's malloc would
// hand out under the extender). The memory manager probes it for its arenas.
// Each returns a linear address, 0 when the heap cannot serve the request.
uint32_t pcheapalloc(uint32_t size);
// Grows a heap block in place as far as the free space behind it allows;
// returns its new size.
uint32_t pcheapgrow(uint32_t lin);
uint32_t pcheapsize(uint32_t lin);
void pcheapfree(uint32_t lin);
// Largest block the heap could serve now.
uint32_t pcheaplargest();

// The DOS memory pool (served by DPMI 0100h/0101h). Sizes in paragraphs.
// Returns the real-mode segment, or 0 with *largest set to the largest free
// block in paragraphs.
uint16_t pcdosalloc(uint32_t paragraphs, uint32_t *largest);
int pcdosfree(uint16_t segment);
uint32_t pcdoslargest();

// Linear frame buffer region reserved behind extended memory.
uint32_t pclfbbase();
uint32_t pclfbsize();

// Set up by pcstart; internal to pc/.
void pcmeminit(uint32_t extended_bytes, uint32_t dos_bytes, uint32_t lfb_bytes);
void pcmemfree();
