// The Sound Blaster family driven by hand through its ports: reset and
// version, the DMA count as the card takes its bytes, the 16's interrupts,
// the Pro's stereo start, the old DSP's single-cycle blocks, and what the
// host hears.
#include "soundtest.h"
#include "pc/dma.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

std::vector<uint64_t> irqs_us;
int eoi = 1;
uint16_t ackport = 0x22E;

void sbhandler()
{
    irqs_us.push_back(pcclock_us());
    inp(ackport);
    if (eoi) outp(0x20, 0x20);
}

void hookirq5(uint16_t ack, int sendeoi)
{
    irqs_us.clear();
    ackport = ack;
    eoi = sendeoi;
    pcsetvector(8 + 5, sbhandler);
    outp(0x21, (uint8_t)(inp(0x21) & ~0x20));
}

} // namespace

TEST(SoundBlaster, ResetAnswersAndVersionIsTheModels)
{
    struct CASE {
        int type;
        uint16_t sbdsp;
        int major, minor;
    };
    const CASE cases[] = {
        {SND_SB, 0x0201, 2, 1},
        {SND_SB, 0x0105, 1, 5},
        {SND_SBPRO, 0x0201, 3, 2},
        {SND_SB16, 0x0201, 4, 5},
    };
    for (const CASE &c : cases) {
        TestPC pc;
        SOUND_SETUP s = soundsetup(c.type);
        s.sbdsp = c.sbdsp;
        pcsoundsetup(s);
        EXPECT_EQ(dspreset(), 0xAA);
        ASSERT_TRUE(dspwrite(0xE1));
        EXPECT_EQ(dspread(), c.major);
        EXPECT_EQ(dspread(), c.minor);
        EXPECT_EQ(inp(0x22E) & 0x80, 0); // nothing more to read
    }
}

TEST(SoundBlaster, BusyBitFollowsEachWriteAndData)
{
    TestPC pc;
    pcsoundsetup(soundsetup(SND_SB16));
    EXPECT_EQ(inp(0x22C) & 0x80, 0);
    outp(0x22C, 0xD1);
    EXPECT_EQ(inp(0x22C) & 0x80, 0x80);
    for (int i = 0; i < 4; i++)
        inp(0x22E);
    EXPECT_EQ(inp(0x22C) & 0x80, 0);
    // Reset: no data until the DSP has come back.
    outp(0x226, 1);
    outp(0x226, 0);
    EXPECT_EQ(inp(0x22E) & 0x80, 0);
    EXPECT_EQ(dspread(), 0xAA);
}

// An SB at 11,111 Hz (time constant 166) on channel 3 playing a 2,048-byte
// buffer: 111 bytes in 10 ms, and the count wraps every 184.3 ms.
TEST(SoundBlaster, ByteChannelCountFollowsThePlayingRate)
{
    TestPC pc;
    SOUND_SETUP s = soundsetup(SND_SB);
    s.sbdma8 = 3;
    pcsoundsetup(s);
    ASSERT_EQ(dspreset(), 0xAA);
    setupdma(3, 0x20000, 2048, 0x58);
    dspwrite(0x40);
    dspwrite(166);
    dspwrite(0x48);
    dspwrite(0xFF);
    dspwrite(0x07); // blocks of 2,048
    dspwrite(0x1C);
    uint64_t start = pcclock_us();
    rununtil(start + 10000);
    EXPECT_NEAR(dmacountnow(3), 2047 - 111, 1);
    // The count runs down to the wrap: 2048 bytes at 11,111 Hz.
    uint16_t last = dmacountnow(3);
    uint64_t wrap = 0;
    while (pcclock_us() < start + 400000 && !wrap) {
        pcspend(100);
        uint16_t c = dmacountnow(3);
        if (c > last) wrap = pcclock_us() - start;
        last = c;
    }
    EXPECT_NEAR((double)wrap, 184320.0, 300.0);
}

// The 16 on channel 6, 16-bit stereo at 22,050, 2,048 bytes: count 1023 at
// the start, 583 after 10 ms (220 frames, two words each).
TEST(SoundBlaster, WordChannelCountFollowsTheExactRate)
{
    TestPC pc;
    SOUND_SETUP s = soundsetup(SND_SB16);
    s.sbdma16 = 6;
    pcsoundsetup(s);
    ASSERT_EQ(dspreset(), 0xAA);
    setupdma(6, 0x30000, 2048, 0x58);
    EXPECT_EQ(dmacountnow(6), 1023);
    for (uint8_t b : {0x41, 0x56, 0x22, 0xB6, 0x30, 0xFF, 0x03})
        dspwrite(b);
    uint64_t start = pcclock_us();
    rununtil(start + 10000);
    EXPECT_NEAR(dmacountnow(6), 583, 2);
}

// A block of 2,048 samples of 16-bit stereo is 1,024 frames: an interrupt
// every 46.4 ms, acknowledged on 0x22F.
TEST(SoundBlaster, Sixteen16BitBlocksRaiseTheirIrqThroughTheController)
{
    TestPC pc;
    pcsoundsetup(soundsetup(SND_SB16));
    ASSERT_EQ(dspreset(), 0xAA);
    hookirq5(0x22F, 1);
    setupdma(5, 0x40000, 8192, 0x58);
    for (uint8_t b : {0x41, 0x56, 0x22, 0xB6, 0x30, 0xFF, 0x07})
        dspwrite(b);
    uint64_t start = pcclock_us();
    rununtil(start + 200000);
    ASSERT_EQ(irqs_us.size(), 4u);
    for (size_t i = 0; i < irqs_us.size(); i++)
        EXPECT_NEAR((double)(irqs_us[i] - start), 46440.0 * (double)(i + 1), 50.0) << i;

    // Masked at the controller: none arrives.
    outp(0x21, (uint8_t)(inp(0x21) | 0x20));
    irqs_us.clear();
    rununtil(pcclock_us() + 200000);
    EXPECT_TRUE(irqs_us.empty());
}

TEST(SoundBlaster, NoSecondIrqWithoutEndOfInterrupt)
{
    TestPC pc;
    pcsoundsetup(soundsetup(SND_SB16));
    ASSERT_EQ(dspreset(), 0xAA);
    hookirq5(0x22F, 0);
    setupdma(5, 0x40000, 8192, 0x58);
    for (uint8_t b : {0x41, 0x56, 0x22, 0xB6, 0x30, 0xFF, 0x07})
        dspwrite(b);
    rununtil(pcclock_us() + 300000);
    EXPECT_EQ(irqs_us.size(), 1u);
}

// The Pro's stereo start: a one-byte single-cycle transfer, then 0x91
// with no block size set. It ends at once with an interrupt and the DSP
// goes on taking commands.
TEST(SoundBlaster, ProStereoStartEndsAtOnceAndTakesCommands)
{
    TestPC pc;
    pcsoundsetup(soundsetup(SND_SBPRO));
    ASSERT_EQ(dspreset(), 0xAA);
    hookirq5(0x22E, 1);
    outp(0x224, 0x0E);
    outp(0x225, 0x02); // stereo
    dspwrite(0xD1);
    setupdma(1, 0x20000, 1, 0x48);
    for (uint8_t b : {0x14, 0x00, 0x00, 0x91})
        dspwrite(b);
    rununtil(pcclock_us() + 1000);
    EXPECT_GE(irqs_us.size(), 1u);
    ASSERT_TRUE(dspwrite(0xE1));
    EXPECT_EQ(dspread(), 3);
    EXPECT_EQ(dspread(), 2);
}

// DSP 1.05: a single-cycle block raises its interrupt at its end and the
// card stops until it is started again; it knows no auto-initialise.
TEST(SoundBlaster, OldDspStopsAfterEachSingleCycleBlock)
{
    TestPC pc;
    SOUND_SETUP s = soundsetup(SND_SB);
    s.sbdsp = 0x0105;
    pcsoundsetup(s);
    ASSERT_EQ(dspreset(), 0xAA);
    hookirq5(0x22E, 1);
    setupdma(1, 0x20000, 1024, 0x58);
    for (uint8_t b : {0x40, 210, 0x14, 0xFF, 0x00})
        dspwrite(b); // 256 bytes at 21,739 Hz
    uint64_t start = pcclock_us();
    rununtil(start + 50000);
    ASSERT_EQ(irqs_us.size(), 1u);
    EXPECT_NEAR((double)(irqs_us[0] - start), 256 * 46.0, 10.0);
    uint16_t stopped = dmacountnow(1);
    EXPECT_EQ(stopped, 1023 - 256);
    rununtil(pcclock_us() + 20000);
    EXPECT_EQ(dmacountnow(1), stopped);
    // Started again it goes on from where the channel stands.
    for (uint8_t b : {0x14, 0xFF, 0x00})
        dspwrite(b);
    rununtil(pcclock_us() + 20000);
    EXPECT_EQ(irqs_us.size(), 2u);
    EXPECT_EQ(dmacountnow(1), 1023 - 512);
    // 0x1C is not a command of this DSP: nothing plays.
    dspwrite(0x1C);
    rununtil(pcclock_us() + 20000);
    EXPECT_EQ(dmacountnow(1), 1023 - 512);
}

TEST(SoundBlaster, NoCardEveryCardPortReadsAllOnes)
{
    TestPC pc;
    pcsoundsetup(soundsetup(SND_NONE));
    const uint16_t ranges[][2] = {{0x220, 0x22F}, {0x240, 0x24F}, {0x340, 0x347}, {0x530, 0x537},
                                  {0x330, 0x33F}, {0x534, 0x537}, {0x388, 0x38B}};
    for (const auto &r : ranges)
        for (uint16_t p = r[0]; p <= r[1]; p++)
            EXPECT_EQ(inp(p), 0xFF) << std::hex << p;
}

namespace
{

// Plays the 1 kHz square from a looping DMA buffer for a second of the
// PC's clock, captured to path, as each model's driver starts it.
void playsquare(int type, const std::string &path)
{
    pcsoundsetup(soundsetup(type));
    ASSERT_EQ(dspreset(), 0xAA);
    hostaudiocapture(path.c_str());
    std::vector<int> sq = square1k();
    const uint32_t buffer = 0x40000;
    if (type == SND_SB16) {
        for (size_t i = 0; i < sq.size(); i++) {
            int16_t v = (int16_t)(sq[i] * 12000);
            pcpokew(buffer + 4 * (uint32_t)i, (uint16_t)v);
            pcpokew(buffer + 4 * (uint32_t)i + 2, (uint16_t)v);
        }
        setupdma(5, buffer, (uint32_t)sq.size() * 4, 0x58);
        for (uint8_t b : {0x41, 0x56, 0x22, 0xB6, 0x30, 0xFF, 0xFF})
            dspwrite(b);
    } else {
        for (size_t i = 0; i < sq.size(); i++)
            pcpokeb(buffer + (uint32_t)i, (uint8_t)(128 + sq[i] * 64));
        setupdma(1, buffer, (uint32_t)sq.size(), 0x58);
        // The time constant a driver works out for 22,050 Hz: 210.
        for (uint8_t b : {0xD1, 0x40, 210, 0x48, 0xFF, 0xFF, 0x1C})
            dspwrite(b);
    }
    rununtil(pcclock_us() + 1000000);
    hostaudiocapture(nullptr);
}

} // namespace

TEST(SoundBlaster, SquareComesOutAtThePitchTheCardsRateGives)
{
    struct CASE {
        int type;
        int rate, channels, bits, hz;
    };
    // The plain card and the Pro play 1,000,000 / 46 = 21,739 frames a
    // second: the tone made for 22,050 sounds at 986 Hz.
    const CASE cases[] = {
        {SND_SB16, 22050, 2, 16, 1000},
        {SND_SB, 21739, 1, 8, 986},
        {SND_SBPRO, 21739, 1, 8, 986},
    };
    for (const CASE &c : cases) {
        TestPC pc;
        std::string path = pc.path("tone.wav");
        playsquare(c.type, path);
        WAVREAD w = readwav(path);
        EXPECT_EQ(w.rate, c.rate);
        EXPECT_EQ(w.channels, c.channels);
        EXPECT_EQ(w.bits, c.bits);
        EXPECT_NEAR((double)w.left.size(), c.rate, 2.0);
        EXPECT_NEAR(peakhz(w, 950, 1050), c.hz, 1) << c.type;
    }
}

TEST(SoundBlaster, TwoRunsCaptureTheSameBytes)
{
    std::vector<uint8_t> first;
    for (int run = 0; run < 2; run++) {
        TestPC pc;
        std::string path = pc.path("tone.wav");
        playsquare(SND_SB16, path);
        WAVREAD w = readwav(path);
        ASSERT_GT(w.bytes.size(), 44u);
        if (run == 0)
            first = w.bytes;
        else
            EXPECT_TRUE(w.bytes == first);
    }
}
