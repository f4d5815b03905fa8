// dmairq.cpp - the 8237 and 8259 routines, vectors and DOS buffers that
// the card drivers share.
#include "dmairq.h"
#include "cmn/keyboard.h"
#include "cmn/memman.h"
#include "pc/machine.h"
#include "pc/pcmem.h"
#include "pc/ports.h"
#include "pc/services.h"

#include <cstring>

namespace
{

// The 8237 ports of channels 0-7.
struct DMA_PORTS {
    // Channels 0-3 share the first controller's mask, mode and flip-flop ports and 4-7 the
    // second's; each channel has its own address, count and page port.
    uint16_t mask, mode, flipflop, address, count, page;
};
const DMA_PORTS dmaports[8] = {
    {0x0A, 0x0B, 0x0C, 0x00, 0x01, 0x87}, {0x0A, 0x0B, 0x0C, 0x02, 0x03, 0x83},
    {0x0A, 0x0B, 0x0C, 0x04, 0x05, 0x81}, {0x0A, 0x0B, 0x0C, 0x06, 0x07, 0x82},
    {0xD4, 0xD6, 0xD8, 0xC0, 0xC2, 0x8F}, {0xD4, 0xD6, 0xD8, 0xC4, 0xC6, 0x8B},
    {0xD4, 0xD6, 0xD8, 0xC8, 0xCA, 0x89}, {0xD4, 0xD6, 0xD8, 0xCC, 0xCE, 0x8A},
};

// -1 means no answer yet, so the first dmahalf call after a reset always returns a half.
int32_t lasthalf = -1;

void resetdmairq()
{
    lasthalf = -1;
}
PC_RESET dmairqreset(resetdmairq);

const DMA_PORTS &ports(int32_t channel)
{
    // The & 7 keeps any channel number inside the table.
    return dmaports[channel & 7];
}

// The real-mode interrupt number of an IRQ line.
int realvector(int32_t line)
{
    return line < 8 ? 8 + line : 0x70 + line - 8;
}

} // namespace

void maskdma(int32_t channel)
{
    // Bit 2 sets the mask and the low two bits pick the channel within its controller; for
    // example, channel 5 writes 0x05 to 0xD4.
    outp(ports(channel).mask, (uint8_t)((channel & 3) | 4));
}

void unmaskdma(int32_t channel)
{
    outp(ports(channel).mask, (uint8_t)(channel & 3));
}

void programdma(int32_t channel, uint32_t address, uint32_t length, uint8_t mode)
{
    const DMA_PORTS &p = ports(channel);
    maskdma(channel);
    outp(p.mode, (uint8_t)((channel & 3) | mode));
    // Clearing the flip-flop makes each following pair of writes go low byte first.
    outp(p.flipflop, 0);
    // Word channels count 16-bit words from a word address within the
    // 128 KB the page register's byte address starts.
    uint32_t at = channel >= 4 ? (address >> 1) & 0xFFFF : address & 0xFFFF;
    // The controller takes the transfer count minus one; for example, 4096 bytes on channel 5 is
    // 2048 words, written as 2047.
    uint32_t count = (channel >= 4 ? length / 2 : length) - 1;
    outp(p.address, (uint8_t)at);
    outp(p.address, (uint8_t)(at >> 8));
    outp(p.page, (uint8_t)(address >> 16));
    outp(p.count, (uint8_t)count);
    outp(p.count, (uint8_t)(count >> 8));
}

void setupdma(int32_t channel, uint32_t address, uint32_t length, uint8_t mode)
{
    int flags = pcsaveflags();
    programdma(channel, address, length, mode);
    unmaskdma(channel);
    pcrestoreflags(flags);
}

int32_t dmacount(int32_t channel)
{
    const DMA_PORTS &p = ports(channel);
    int flags = pcsaveflags();
    outp(p.flipflop, 0);
    int32_t lo = inp(p.count);
    // The count counts down and is doubled on word channels, so callers always compare bytes.
    int32_t count = lo | inp(p.count) << 8;
    pcrestoreflags(flags);
    return channel >= 4 ? count * 2 : count;
}

int32_t dmahalf(int32_t halfsize, int32_t channel)
{
    // Example with halfsize 2048: a count of 3000 means the first half is still playing, so offset
    // 2048 is free; a count of 1000 frees offset 0.
    int32_t half = dmacount(channel) < halfsize ? 0 : halfsize;
    // Repeating the last answer gives -1, so each half is refilled once per pass.
    if (half == lasthalf) return -1;
    lasthalf = half;
    return half;
}

void dmahalfreset()
{
    lasthalf = -1;
}

int32_t irqline(int32_t irq)
{
    return irq == 2 ? 9 : irq;
}

void sendeoi()
{
    outp(0x20, 0x20);
    outp(0xA0, 0x20);
}

void irqeoi(int32_t irq)
{
    if (irqline(irq) >= 8) outp(0xA0, 0x20);
    outp(0x20, 0x20);
}

void enableirq(int32_t irq)
{
    int32_t line = irqline(irq);
    uint16_t port = line < 8 ? 0x21 : 0xA1;
    // Read-modify-write of the mask register touches only this line's bit; for example, IRQ 10
    // clears bit 2 at 0xA1.
    outp(port, (uint8_t)(inp(port) & ~(1 << (line & 7))));
}

void disableirq(int32_t irq)
{
    int32_t line = irqline(irq);
    uint16_t port = line < 8 ? 0x21 : 0xA1;
    outp(port, (uint8_t)(inp(port) | 1 << (line & 7)));
}

PC_HANDLER setirqvector(int32_t irq, PC_HANDLER handler)
{
    int32_t line = irqline(irq);
    int vector = line < 8 ? line + 8 : line + 0x68;
    PC_HANDLER old = getvector(vector);
    setvector(handler, vector);
    return old;
}

void *installrmhandler(int32_t irq, const uint8_t *stub, int32_t length, uint32_t *saved)
{
    int flags = pcsaveflags();
    REGS r{};
    r.w.ax = 0x0200;
    r.h.bl = (uint8_t)realvector(irqline(irq));
    // DPMI 0x0200 returns the real-mode vector in CX:DX, packed into *saved as segment in the high
    // word and offset in the low word.
    int386(0x31, &r, &r);
    *saved = (uint32_t)r.w.cx << 16 | r.w.dx;
    void *block = reservememadrquiet("RMHandler", length, MB_DOS);
    // With no DOS memory the vector is left unchanged and null is returned, though *saved is
    // already filled.
    if (block) {
        std::memcpy(block, stub, (size_t)length);
        uint32_t at = pclin(block);
        r = REGS{};
        r.w.ax = 0x0201;
        r.h.bl = (uint8_t)realvector(irqline(irq));
        // The linear address splits into segment:offset; for example, 0x12345 becomes
        // 0x1234:0x0005.
        r.w.cx = (uint16_t)(at / 16);
        r.w.dx = (uint16_t)(at & 15);
        int386(0x31, &r, &r);
    }
    pcrestoreflags(flags);
    return block;
}

void removermhandler(void *block, int32_t irq, uint32_t saved)
{
    REGS r{};
    r.w.ax = 0x0201;
    r.h.bl = (uint8_t)realvector(irqline(irq));
    r.w.cx = (uint16_t)(saved >> 16);
    r.w.dx = (uint16_t)saved;
    // The vector is restored before the block is freed, so it never points at released memory.
    int386(0x31, &r, &r);
    freemem(block);
}

uint32_t placedmabuffer(uint32_t block, uint32_t size)
{
    // Example with size 4096: a block at 0x1F800 has low 0xF800, above 0xF000, so the buffer moves
    // to 0x20000. Because the reservation is twice size, the moved buffer still lies inside the
    // block.
    if ((block & 0xFFFF) > 0x10000 - size) return (block + 0xFFFF) & ~0xFFFFu;
    return block;
}

uint8_t *reservedmabuffer(const char *name, uint32_t size, void **block)
{
    *block = reservememadrquiet(name, (int32_t)(2 * size), MB_DOS);
    if (!*block) return nullptr;
    uint8_t *buffer = (uint8_t *)pcptr(placedmabuffer(pclin(*block), size));
    // Zeroing makes the first DMA pass play silence.
    std::memset(buffer, 0, size);
    return buffer;
}
