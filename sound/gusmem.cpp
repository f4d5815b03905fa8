// gusmem.cpp - the UltraSound's card memory: byte access through the DRAM
// port, the bank test, and the heap of blocks whose headers live in card
// memory.
#include "gus.h"
#include "pc/ports.h"

namespace
{

constexpr uint32_t BANKBYTES = 0x40000;
constexpr uint32_t HEADERBYTES = 32;
constexpr uint32_t NONE = 0xFFFFFFFF;

// A block's header in card memory.
struct GUS_BLOCK {
    uint32_t size; // header included
    uint32_t next, prev;
    uint16_t reserved;
    uint8_t flags; // bit 0 used
};

uint32_t peek32(uint32_t a)
{
    return (uint32_t)guspeek(a) | (uint32_t)guspeek(a + 1) << 8 | (uint32_t)guspeek(a + 2) << 16 |
           (uint32_t)guspeek(a + 3) << 24;
}

void poke32(uint32_t a, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        guspoke(a + (uint32_t)i, (uint8_t)(v >> (8 * i)));
}

GUS_BLOCK readblock(uint32_t a)
{
    GUS_BLOCK b;
    b.size = peek32(a);
    b.next = peek32(a + 4);
    b.prev = peek32(a + 8);
    b.reserved = (uint16_t)(guspeek(a + 12) | guspeek(a + 13) << 8);
    b.flags = guspeek(a + 14);
    return b;
}

void writeblock(uint32_t a, const GUS_BLOCK &b)
{
    poke32(a, b.size);
    poke32(a + 4, b.next);
    poke32(a + 8, b.prev);
    guspoke(a + 12, (uint8_t)b.reserved);
    guspoke(a + 13, (uint8_t)(b.reserved >> 8));
    guspoke(a + 14, b.flags);
}

int banktest(uint32_t a)
{
    static const uint8_t values[] = {0x55, 0x00, 0xAA, 0xFF};
    for (uint8_t v : values) {
        guspoke(a, v);
        guspoke(a ^ 0x20, (uint8_t)~v);
        if (guspeek(a) != v || guspeek(a ^ 0x20) != (uint8_t)~v) return 0;
    }
    return 1;
}

// A bank above the first that only mirrors a lower one.
int mirror(uint32_t bank)
{
    for (uint32_t lower = 0; lower < bank; lower++) {
        guspoke(lower * BANKBYTES, 0x5A);
        guspoke(bank * BANKBYTES, 0xA5);
        if (guspeek(lower * BANKBYTES) == 0xA5) return 1;
    }
    return 0;
}

} // namespace

void guspoke(uint32_t address, uint8_t value)
{
    gf1write16(0x43, (uint16_t)address);
    gf1write8(0x44, (uint8_t)(address >> 16 & 0x0F));
    outp((uint16_t)(gus.base + 0x107), value);
}

uint8_t guspeek(uint32_t address)
{
    gf1write16(0x43, (uint16_t)address);
    gf1write8(0x44, (uint8_t)(address >> 16 & 0x0F));
    return inp((uint16_t)(gus.base + 0x107));
}

int32_t gusheapsetup()
{
    gus.banks = 0;
    // Every bank is tested before any header is written: the mirror test
    // writes the lower banks' first bytes.
    for (uint32_t bank = 0; bank < 4; bank++) {
        if (!banktest(bank * BANKBYTES) || (bank > 0 && mirror(bank))) break;
        gus.banks++;
    }
    if (gus.banks == 0) return 6;
    for (int32_t bank = 0; bank < gus.banks; bank++)
        writeblock((uint32_t)bank * BANKBYTES, {BANKBYTES, NONE, NONE, 0, 0});
    guspoke(30, 0);
    guspoke(31, 0);
    return 0;
}

uint32_t gusalloc(uint32_t bytes)
{
    uint32_t need = (bytes + 31) / 32 * 32 + HEADERBYTES;
    for (int32_t bank = 0; bank < gus.banks; bank++) {
        uint32_t a = (uint32_t)bank * BANKBYTES;
        for (int guard = 0; a != NONE && guard < 8192; guard++) {
            GUS_BLOCK b = readblock(a);
            if (!(b.flags & 1) && b.size >= need) {
                if (b.size - need > 63) {
                    uint32_t rest = a + need;
                    writeblock(rest, {b.size - need, b.next, a, 0, 0});
                    b.size = need;
                    b.next = rest;
                }
                b.flags |= 1;
                writeblock(a, b);
                return a + HEADERBYTES;
            }
            a = b.next;
        }
    }
    return 0;
}
