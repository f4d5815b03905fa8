// dma.cpp - the two 8237 DMA controllers of the AT: channels 0-3 move
// bytes, channels 4-7 move 16-bit words (channel 4 cascades the first
// controller and is never a card's).
//
// Register map (first controller / second controller):
//   0x00,02,04,06 / 0xC0,C4,C8,CC  address of channel 0-3 / 4-7: low byte,
//                 then high byte, as the flip-flop says; a write sets the
//                 base and current address, a read gives the current one
//   0x01,03,05,07 / 0xC2,C6,CA,CE  count (transfers - 1), the same way
//   0x08 / 0xD0   read: status, bits 0-3 terminal count reached (cleared
//                 by the read), bits 4-7 request; write: command (ignored)
//   0x09 / 0xD2   request (ignored: cards request by themselves)
//   0x0A / 0xD4   single mask: bits 0-1 channel, bit 2 set masks
//   0x0B / 0xD6   mode: bits 0-1 channel, 2-3 transfer (01 memory write,
//                 10 memory read, that is memory to card), 4 auto-
//                 initialise, 5 address decrement, 6-7 demand, single,
//                 block or cascade
//   0x0C / 0xD8   clear the byte flip-flop
//   0x0D / 0xDA   master clear: every channel masked, flip-flop cleared
//   0x0E / 0xDC   clear every mask
//   0x0F / 0xDE   write all masks (bits 0-3)
//   0x87,83,81,82 / 0x8F,8B,89,8A  page registers of channel 0-3 / 4-7
//
// Channels 0-3 address byte page << 16 | address. Channels 4-7 move words
// within a 128 KB page: byte (page AND 0xFE) << 16 | address << 1, so the
// address register holds (byte address >> 1) AND 0xFFFF and the page
// register the byte address >> 16, whose bit 0 the controller does not use.
// The address runs on within its page and never carries into the page.
#include "dma.h"
#include "pc.h"

namespace
{

struct DMA_CHANNEL {
    uint16_t baseaddr = 0, basecount = 0;
    uint16_t addr = 0, count = 0;
    uint8_t page = 0;
    uint8_t mode = 0;
    int masked = 1;
    void (*catchup)() = nullptr;
};

struct DMA_CONTROLLER {
    int flipflop = 0; // 1 when the next byte is the high one
    uint8_t status = 0;
};

struct DMA_STATE {
    DMA_CHANNEL ch[8];
    DMA_CONTROLLER ctl[2];
};

DMA_STATE dma;

// Page register port of each channel.
const uint16_t pageport[8] = {0x87, 0x83, 0x81, 0x82, 0x8F, 0x8B, 0x89, 0x8A};

int transfertype(const DMA_CHANNEL &c)
{
    return c.mode >> 2 & 3;
}

void catchup(int channel)
{
    if (dma.ch[channel].catchup) dma.ch[channel].catchup();
}

// Controller (0 or 1) and register number 0-15 of a port.
int ctlof(uint16_t port)
{
    return port >= 0xC0;
}

int regof(uint16_t port)
{
    return port >= 0xC0 ? (port - 0xC0) >> 1 : port;
}

uint8_t byteof(DMA_CONTROLLER &k, uint16_t value)
{
    uint8_t b = k.flipflop ? (uint8_t)(value >> 8) : (uint8_t)value;
    k.flipflop ^= 1;
    return b;
}

uint8_t read_p00(uint16_t port)
{
    int c = ctlof(port), reg = regof(port);
    DMA_CONTROLLER &k = dma.ctl[c];
    if (reg < 8) {
        int channel = c * 4 + reg / 2;
        catchup(channel);
        const DMA_CHANNEL &ch = dma.ch[channel];
        return byteof(k, reg & 1 ? ch.count : ch.addr);
    }
    if (reg == 8) {
        for (int i = 0; i < 4; i++)
            catchup(c * 4 + i);
        uint8_t s = k.status;
        k.status &= 0xF0;
        return s;
    }
    if (reg == 0x0F) {
        uint8_t m = 0;
        for (int i = 0; i < 4; i++)
            m |= (uint8_t)(dma.ch[c * 4 + i].masked << i);
        return (uint8_t)(0xF0 | m);
    }
    return 0xFF;
}

void write_p00(uint16_t port, uint8_t value)
{
    int c = ctlof(port), reg = regof(port);
    DMA_CONTROLLER &k = dma.ctl[c];
    if (reg < 8) {
        int channel = c * 4 + reg / 2;
        catchup(channel);
        DMA_CHANNEL &ch = dma.ch[channel];
        uint16_t &base = reg & 1 ? ch.basecount : ch.baseaddr;
        uint16_t &cur = reg & 1 ? ch.count : ch.addr;
        base = k.flipflop ? (uint16_t)((base & 0x00FF) | value << 8)
                          : (uint16_t)((base & 0xFF00) | value);
        cur = base;
        k.flipflop ^= 1;
        return;
    }
    int channel = c * 4 + (value & 3);
    switch (reg) {
    case 0x0A:
        catchup(channel);
        dma.ch[channel].masked = value >> 2 & 1;
        return;
    case 0x0B:
        catchup(channel);
        dma.ch[channel].mode = value;
        return;
    case 0x0C: k.flipflop = 0; return;
    case 0x0D:
        for (int i = 0; i < 4; i++) {
            catchup(c * 4 + i);
            dma.ch[c * 4 + i].masked = 1;
        }
        k.flipflop = 0;
        k.status = 0;
        return;
    case 0x0E:
    case 0x0F:
        for (int i = 0; i < 4; i++) {
            catchup(c * 4 + i);
            dma.ch[c * 4 + i].masked = reg == 0x0E ? 0 : value >> i & 1;
        }
        return;
    default: return; // command and request registers: nothing to do here
    }
}

int channelofpage(uint16_t port)
{
    for (int i = 0; i < 8; i++)
        if (pageport[i] == port) return i;
    return -1;
}

uint8_t read_p80(uint16_t port)
{
    int i = channelofpage(port);
    return i < 0 ? 0xFF : dma.ch[i].page;
}

void write_p80(uint16_t port, uint8_t value)
{
    int i = channelofpage(port);
    if (i < 0) return;
    catchup(i);
    dma.ch[i].page = value;
}

uint32_t byteaddress(int channel)
{
    const DMA_CHANNEL &ch = dma.ch[channel];
    if (channel < 4) return (uint32_t)ch.page << 16 | ch.addr;
    return (uint32_t)(ch.page & 0xFE) << 16 | (uint32_t)ch.addr << 1;
}

} // namespace

void pcdmainit()
{
    dma = DMA_STATE{};
    pcclaimports(0x00, 0x0F, read_p00, write_p00);
    pcclaimports(0xC0, 0xDF, read_p00, write_p00);
    for (uint16_t port : pageport)
        pcclaimports(port, port, read_p80, write_p80);
}

void pcdmaattach(int channel, void (*fn)())
{
    if (channel >= 0 && channel < 8) dma.ch[channel].catchup = fn;
}

int pcdmaactive(int channel)
{
    if (channel < 0 || channel > 7) return 0;
    const DMA_CHANNEL &ch = dma.ch[channel];
    return !ch.masked && transfertype(ch) == 2;
}

int pcdmaread(int channel, uint8_t *dst, int units, int *tc)
{
    if (tc) *tc = 0;
    if (!pcdmaactive(channel)) return 0;
    DMA_CHANNEL &ch = dma.ch[channel];
    int word = channel >= 4;
    int done = 0;
    while (done < units) {
        uint32_t lin = byteaddress(channel);
        if (word) {
            dst[2 * done] = pcpeekb(lin);
            dst[2 * done + 1] = pcpeekb(lin + 1);
        } else {
            dst[done] = pcpeekb(lin);
        }
        done++;
        ch.addr = (uint16_t)(ch.mode & 0x20 ? ch.addr - 1 : ch.addr + 1);
        if (ch.count-- != 0) continue;
        // Terminal count: the count has run through zero.
        dma.ctl[word].status |= (uint8_t)(1 << (channel & 3));
        if (ch.mode & 0x10) {
            ch.addr = ch.baseaddr;
            ch.count = ch.basecount;
        } else {
            ch.masked = 1;
        }
        if (tc) *tc = 1;
        return done;
    }
    return done;
}

uint32_t pcdmaaddress(int channel)
{
    return channel >= 0 && channel < 8 ? byteaddress(channel) : 0;
}

uint16_t pcdmacount(int channel)
{
    return channel >= 0 && channel < 8 ? dma.ch[channel].count : 0;
}
