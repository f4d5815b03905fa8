// The UltraSound driven by hand through its ports: the probe, memory banks
// and their mirrors, a looping voice's interrupts through the latch's
// line, an upload through the 8237, and a tone played from card memory.
#include "soundtest.h"

#include <gtest/gtest.h>

namespace
{

void w8(uint8_t reg, uint8_t v)
{
    outp(0x343, reg);
    outp(0x345, v);
}

void w16(uint8_t reg, uint16_t v)
{
    outp(0x343, reg);
    outpw(0x344, v);
}

uint8_t r8(uint8_t reg)
{
    outp(0x343, (uint8_t)(reg | 0x80));
    return inp(0x345);
}

void poke(uint32_t addr, uint8_t v)
{
    w16(0x43, (uint16_t)addr);
    w8(0x44, (uint8_t)(addr >> 16));
    outp(0x347, v);
}

uint8_t peek(uint32_t addr)
{
    w16(0x43, (uint16_t)addr);
    w8(0x44, (uint8_t)(addr >> 16));
    return inp(0x347);
}

// A voice address register pair: the address with 9 fraction bits.
void setaddr(uint8_t highreg, uint32_t addr)
{
    uint32_t v = addr << 9;
    w16(highreg, (uint16_t)(v >> 16));
    w16((uint8_t)(highreg + 1), (uint16_t)v);
}

// 16-bit data: bits 18-19 of the byte address kept, the rest halved.
uint32_t form16(uint32_t byte)
{
    return (byte & 0xC0000) | (byte & 0x3FFFF) >> 1;
}

std::vector<uint64_t> irqs_us;
std::vector<uint8_t> sources;
int dmadone = 0;

// As the driver's handler: end of interrupt, then the sources until none.
void gushandler()
{
    irqs_us.push_back(pcclock_us());
    outp(0x20, 0x20);
    uint8_t status = inp(0x246);
    if (status & 0x80) dmadone += (r8(0x41) & 0x40) != 0;
    for (int i = 0; i < 64; i++) {
        uint8_t s = r8(0x0F);
        if ((s & 0xC0) == 0xC0) break;
        sources.push_back(s);
    }
}

// Reset, voices, latches (DMA 1, IRQ 7) and running with interrupts on.
void opengf1(int voices)
{
    w8(0x4C, 0);
    w8(0x4C, 1);
    w8(0x0E, (uint8_t)((voices - 1) | 0xC0));
    for (int v = 0; v < 32; v++) {
        outp(0x342, (uint8_t)v);
        w8(0x00, 3);
        w8(0x0D, 3);
    }
    outp(0x24F, 0);
    outp(0x240, 0x08);
    outp(0x24B, 0x01); // DMA latch: channel 1
    outp(0x240, 0x48);
    outp(0x24B, 0x04); // IRQ latch: IRQ 7
    outp(0x240, 0x08);
    w8(0x4C, 7);
    irqs_us.clear();
    sources.clear();
    dmadone = 0;
    pcsetvector(8 + 7, gushandler);
    outp(0x21, (uint8_t)(inp(0x21) & ~0x80));
}

// Uploads bytes from PC memory at lin to card address dest through DMA 1.
void upload(uint32_t lin, uint32_t bytes, uint32_t dest)
{
    setupdma(1, lin, bytes, 0x48);
    w16(0x42, (uint16_t)(dest >> 4));
    w8(0x41, 0x41 | 0x21);
}

} // namespace

TEST(Gus, ProbeReadsBackBothPatterns)
{
    TestPC pc;
    pcsoundsetup(soundsetup(SND_GUS));
    for (uint8_t v : {0xAA, 0x55}) {
        outp(0x248, v);
        EXPECT_EQ(inp(0x24A), v);
    }
    pcsoundsetup(soundsetup(SND_NONE));
    outp(0x248, 0xAA);
    EXPECT_EQ(inp(0x24A), 0xFF);
}

TEST(Gus, AbsentBanksMirrorFittedOnes)
{
    struct CASE {
        uint32_t kb;
        uint32_t written, read;
        int same;
    };
    const CASE cases[] = {
        {512, 0x00100, 0x80100, 1},  // bank 2 is bank 0
        {512, 0x40100, 0xC0100, 1},  // bank 3 is bank 1
        {512, 0x00100, 0x40100, 0},  // banks 0 and 1 are both there
        {1024, 0x00100, 0x80100, 0}, // all four
        {256, 0x00100, 0xC0100, 1},
    };
    for (const CASE &c : cases) {
        TestPC pc;
        SOUND_SETUP s = soundsetup(SND_GUS);
        s.guskb = c.kb;
        pcsoundsetup(s);
        poke(c.read, 0x11);
        poke(c.written, 0xA5);
        EXPECT_EQ(peek(c.read) == 0xA5, c.same == 1) << c.kb << " " << std::hex << c.read;
    }
}

// A looping 8-bit voice of 1,024 samples at one sample a frame, 28 voices
// (22,050 frames a second): its loop end interrupts every 46.44 ms on the
// latch's IRQ 7, and the source register names voice 0 as a wave-table one.
TEST(Gus, LoopEndInterruptsEvery1024SamplesAt28Voices)
{
    TestPC pc;
    pcsoundsetup(soundsetup(SND_GUS));
    opengf1(28);
    outp(0x342, 0);
    setaddr(0x02, 0);
    setaddr(0x04, 1024);
    setaddr(0x0A, 0);
    w16(0x01, 0x400);
    w16(0x09, 0xF000);
    uint64_t start = pcclock_us();
    w8(0x00, 0x28); // 8-bit, loop, interrupt at the end
    rununtil(start + 200000);
    ASSERT_EQ(irqs_us.size(), 4u);
    for (size_t i = 0; i < irqs_us.size(); i++)
        EXPECT_NEAR((double)(irqs_us[i] - start), 46440.0 * (double)(i + 1), 60.0) << i;
    ASSERT_FALSE(sources.empty());
    EXPECT_EQ(sources[0], 0x60); // voice 0, wave-table (bit 7 clear)
}

// An upload of bytes with and without their top bit set lands byte for
// byte: the control's bit 6 inverts nothing, and reads back as the end
// of the transfer's interrupt.
TEST(Gus, DmaUploadLandsByteExactInCardMemory)
{
    TestPC pc;
    pcsoundsetup(soundsetup(SND_GUS));
    opengf1(28);
    std::vector<uint8_t> data = pattern(1000);
    for (size_t i = 0; i < data.size(); i++)
        pcpokeb(0x50000 + (uint32_t)i, data[i]);
    upload(0x50000, 1000, 0x2000);
    rununtil(pcclock_us() + 5000);
    EXPECT_EQ(irqs_us.size(), 1u);
    EXPECT_EQ(dmadone, 1);            // the handler saw it in the status and 0x41
    EXPECT_EQ(r8(0x41) & 0x40, 0x00); // its read cleared it
    std::vector<uint8_t> got;
    for (uint32_t i = 0; i < 1000; i++)
        got.push_back(peek(0x2000 + i));
    EXPECT_EQ(got, data);
    EXPECT_EQ(peek(0x2000 + 1000), 0);
}

// The 1 kHz square, uploaded as 16-bit samples through the 8237 and
// played by one looping voice panned left, at 28 voices.
TEST(Gus, ToneUploadedAndPlayedOnAVoiceComesOutAt1000Hz)
{
    TestPC pc;
    pcsoundsetup(soundsetup(SND_GUS));
    std::string path = pc.path("gus.wav");
    hostaudiocapture(path.c_str());
    opengf1(28);
    std::vector<int> sq = square1k();
    for (size_t i = 0; i < sq.size(); i++)
        pcpokew(0x50000 + 2 * (uint32_t)i, (uint16_t)(int16_t)(sq[i] * 12000));
    upload(0x50000, (uint32_t)sq.size() * 2, 0);
    rununtil(pcclock_us() + 10000);
    outp(0x342, 0);
    setaddr(0x02, form16(0));
    setaddr(0x04, form16((uint32_t)sq.size() * 2));
    setaddr(0x0A, form16(0));
    w16(0x01, 0x400);
    w16(0x09, 0xFFF0);
    w8(0x0C, 0);
    w8(0x00, 0x0C); // 16-bit, loop
    rununtil(pcclock_us() + 1000000);
    hostaudiocapture(nullptr);
    WAVREAD w = readwav(path);
    EXPECT_EQ(w.rate, 22050);
    EXPECT_EQ(w.channels, 2);
    EXPECT_EQ(w.bits, 16);
    EXPECT_NEAR(peakhz(w, 950, 1050), 1000, 1);
}

// The driver's way of playing: one looping buffer of interleaved 16-bit
// stereo frames read by voice 0 (left, panned 0) and voice 1 (right, two
// bytes on, panned 15), each at frequency control 0x800, two words a
// frame; a silent marker voice ends at the middle. The marker interrupts
// after 512 frames, the left voice's loop after 1,024.
TEST(Gus, TwoVoicesPlayInterleavedStereoAndTheMarkerHalvesTheLoop)
{
    TestPC pc;
    pcsoundsetup(soundsetup(SND_GUS));
    std::string path = pc.path("gus.wav");
    hostaudiocapture(path.c_str());
    opengf1(28);
    for (uint32_t f = 0; f < 1025; f++) {
        pcpokew(0x50000 + 4 * f, (uint16_t)8000);
        pcpokew(0x50000 + 4 * f + 2, (uint16_t)(int16_t)-8000);
    }
    upload(0x50000, 4100, 0);
    rununtil(pcclock_us() + 10000);
    for (int v = 0; v < 3; v++) {
        outp(0x342, (uint8_t)v);
        uint32_t a = v == 1 ? 2 : 0;
        setaddr(0x02, form16(a));
        setaddr(0x0A, form16(a));
        setaddr(0x04, form16(a + (v == 2 ? 2048 : 4096)));
        w16(0x01, 0x800);
        w16(0x09, v == 2 ? 0 : 0xFFF0);
        w8(0x0C, v == 1 ? 15 : 0);
    }
    sources.clear();
    irqs_us.clear();
    uint64_t start = pcclock_us();
    outp(0x342, 0);
    w8(0x00, 0x2C);
    outp(0x342, 1);
    w8(0x00, 0x0C);
    outp(0x342, 2);
    w8(0x00, 0x24);
    rununtil(start + 50000);
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0], 0x62); // the marker, voice 2
    EXPECT_EQ(sources[1], 0x60); // the left voice's loop end
    ASSERT_EQ(irqs_us.size(), 2u);
    EXPECT_NEAR((double)(irqs_us[0] - start), 23220.0, 60.0);
    EXPECT_NEAR((double)(irqs_us[1] - start), 46440.0, 60.0);
    hostaudiocapture(nullptr);
    WAVREAD w = readwav(path);
    ASSERT_GT(w.bytes.size(), 44u + 4 * 1000);
    // A frame well into the play: left up, right down, nearly full scale.
    size_t at = w.bytes.size() - 4 * 100;
    int16_t l = (int16_t)(w.bytes[at] | w.bytes[at + 1] << 8);
    int16_t r = (int16_t)(w.bytes[at + 2] | w.bytes[at + 3] << 8);
    EXPECT_NEAR(l, 7993, 16);
    EXPECT_NEAR(r, -7993, 16);
}
