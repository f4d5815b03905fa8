// The 8237 pair: channels programmed through their ports, the bytes a card
// fetches through them, terminal count, pages of the word channels, and the
// extender's real-mode vectors.
#include "testpc.h"
#include "pc/dma.h"

#include <gtest/gtest.h>

namespace
{

struct PORTS {
    uint16_t mask, mode, flipflop, addr, count, page;
};

// Ports of channel 1, 3, 5 and 6, written out as a driver has them.
PORTS portsof(int channel)
{
    switch (channel) {
    case 1: return {0x0A, 0x0B, 0x0C, 0x02, 0x03, 0x83};
    case 3: return {0x0A, 0x0B, 0x0C, 0x06, 0x07, 0x82};
    case 5: return {0xD4, 0xD6, 0xD8, 0xC4, 0xC6, 0x8B};
    default: return {0xD4, 0xD6, 0xD8, 0xC8, 0xCA, 0x89};
    }
}

void program(int channel, uint8_t page, uint16_t addr, uint16_t count, uint8_t mode)
{
    PORTS p = portsof(channel);
    outp(p.mask, (uint8_t)(4 | (channel & 3)));
    outp(p.mode, (uint8_t)(mode | (channel & 3)));
    outp(p.flipflop, 0);
    outp(p.addr, (uint8_t)addr);
    outp(p.addr, (uint8_t)(addr >> 8));
    outp(p.page, page);
    outp(p.count, (uint8_t)count);
    outp(p.count, (uint8_t)(count >> 8));
    outp(p.mask, (uint8_t)(channel & 3));
}

uint16_t readback(uint16_t port, uint16_t flipflop)
{
    outp(flipflop, 0);
    uint8_t lo = inp(port);
    return (uint16_t)(lo | inp(port) << 8);
}

} // namespace

TEST(Dma, ByteChannelFetchesInOrderAndReloadsAtTerminalCount)
{
    TestPC pc;
    for (int i = 0; i < 4; i++)
        pcpokeb(0x23000 + i, (uint8_t)(0x10 + i));
    program(1, 0x02, 0x3000, 3, 0x58); // 4 bytes, auto-initialise
    uint8_t got[6] = {};
    int tc = 0;
    EXPECT_EQ(pcdmaread(1, got, 3, &tc), 3);
    EXPECT_EQ(tc, 0);
    EXPECT_EQ(readback(0x03, 0x0C), 0);      // one transfer left, minus one
    EXPECT_EQ(readback(0x02, 0x0C), 0x3003); // the next address
    // The fourth byte reaches terminal count: the transfer stops there,
    // the status shows it once, and the base values are back.
    EXPECT_EQ(pcdmaread(1, got + 3, 3, &tc), 1);
    EXPECT_EQ(tc, 1);
    EXPECT_EQ(inp(0x08) & 0x0F, 0x02);
    EXPECT_EQ(inp(0x08) & 0x0F, 0x00);
    EXPECT_EQ(readback(0x03, 0x0C), 3);
    EXPECT_EQ(pcdmaread(1, got + 4, 2, &tc), 2);
    EXPECT_EQ(std::vector<uint8_t>(got, got + 6),
              (std::vector<uint8_t>{0x10, 0x11, 0x12, 0x13, 0x10, 0x11}));
}

TEST(Dma, SingleCycleChannelMasksItselfAndAMaskedChannelMovesNothing)
{
    TestPC pc;
    program(3, 0x02, 0x0000, 1, 0x48); // 2 bytes, once
    uint8_t got[4];
    int tc = 0;
    EXPECT_EQ(pcdmaread(3, got, 4, &tc), 2);
    EXPECT_EQ(tc, 1);
    EXPECT_EQ(pcdmaread(3, got, 4, &tc), 0);
    EXPECT_EQ(inp(0x0F) & 0x08, 0x08); // channel 3's mask bit
    // Programmed the other way (memory write): nothing for a card to play.
    program(3, 0x02, 0x0000, 1, 0x44);
    EXPECT_EQ(pcdmaread(3, got, 4, &tc), 0);
}

TEST(Dma, WordChannelTakesThePageOfTheByteAddressAndHalfItsOffset)
{
    TestPC pc;
    // A buffer at 0x91000: page 0x09, address register 0x8800.
    const uint32_t buffer = 0x91000;
    for (int i = 0; i < 8; i++)
        pcpokeb(buffer + i, (uint8_t)(0xA0 + i));
    pcpokeb(0x51000, 0xEE); // where a halved page would point
    program(5, (uint8_t)(buffer >> 16), (uint16_t)(buffer >> 1), 3, 0x58);
    EXPECT_EQ(pcdmaaddress(5), buffer);
    uint8_t got[8];
    int tc = 0;
    EXPECT_EQ(pcdmaread(5, got, 4, &tc), 4); // four words
    EXPECT_EQ(tc, 1);
    EXPECT_EQ(std::vector<uint8_t>(got, got + 8),
              (std::vector<uint8_t>{0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7}));
    EXPECT_EQ(readback(0xC4, 0xD8), 0x8800); // reloaded
}

TEST(Dma, AddressWrapsInsideItsPage)
{
    TestPC pc;
    pcpokeb(0x2FFFF, 1);
    pcpokeb(0x20000, 2);
    pcpokeb(0x30000, 3);
    program(1, 0x02, 0xFFFF, 1, 0x48);
    uint8_t got[2];
    EXPECT_EQ(pcdmaread(1, got, 2, nullptr), 2);
    EXPECT_EQ(got[0], 1);
    EXPECT_EQ(got[1], 2);
}

TEST(Dma, CatchUpRunsBeforeTheCountIsRead)
{
    TestPC pc;
    static int calls;
    calls = 0;
    pcdmaattach(1, [] { calls++; });
    program(1, 0, 0x1000, 99, 0x58);
    int before = calls;
    readback(0x03, 0x0C);
    EXPECT_EQ(calls - before, 2); // each byte read sees the card's latest
}

TEST(Dpmi, RealModeVectorIsStoredInTheInterruptTable)
{
    TestPC pc;
    REGS r{};
    r.w.ax = 0x0201;
    r.h.bl = 0x0D; // IRQ 5
    r.w.cx = 0x9ABC;
    r.w.dx = 0x0003;
    int386(0x31, &r, &r);
    EXPECT_EQ(r.x.cflag, 0u);
    EXPECT_EQ(pcpeekd(0x0D * 4), 0x9ABC0003u);
    REGS q{};
    q.w.ax = 0x0200;
    q.h.bl = 0x0D;
    int386(0x31, &q, &q);
    EXPECT_EQ(q.x.cflag, 0u);
    EXPECT_EQ(q.w.cx, 0x9ABC);
    EXPECT_EQ(q.w.dx, 0x0003);
}
