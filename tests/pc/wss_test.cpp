// The codec boards driven by hand through their ports: the Windows Sound
// System's probe, autocalibration and start, the SoundScape's settings
// file, gate array probe and start, and the tone each plays.
#include "soundtest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{

constexpr uint16_t IDX = 0x534, DATA = 0x535;

void setreg(uint8_t index, uint8_t value)
{
    outp(IDX, index);
    outp(DATA, value);
}

uint8_t getreg(uint8_t index)
{
    outp(IDX, index);
    return inp(DATA);
}

// Reads of the index port until the codec has initialised; the reads it took.
int waitcodec(int bound)
{
    for (int i = 0; i < bound; i++)
        if (!(inp(IDX) & 0x80)) return i;
    return -1;
}

// I11 bit 5 rises and then clears, within the reads the drivers allow.
void waitcalibration(int *rise, int *fall)
{
    *rise = *fall = -1;
    for (int i = 0; i < 30000 && *rise < 0; i++)
        if (getreg(11) & 0x20) *rise = i;
    for (int i = 0; i < 500000 && *rise >= 0 && *fall < 0; i++)
        if (!(getreg(11) & 0x20)) *fall = i;
}

void modechange(int on)
{
    outp(IDX, on ? 0x40 : 0x00);
    outp(DATA, 0);
}

void putsquare16(uint32_t buffer)
{
    std::vector<int> sq = square1k();
    for (size_t i = 0; i < sq.size(); i++) {
        int16_t v = (int16_t)(sq[i] * 12000);
        pcpokew(buffer + 4 * (uint32_t)i, (uint16_t)v);
        pcpokew(buffer + 4 * (uint32_t)i + 2, (uint16_t)v);
    }
}

// The Windows Sound System started as its driver starts it, 16-bit stereo
// at 22,050 Hz (I8 = 0x57) from a looping buffer on channel 1.
void wssstart(uint32_t buffer, uint32_t bytes)
{
    outp(0x530, 0x12); // DMA 1
    ASSERT_GE(waitcodec(500000), 0);
    modechange(1);
    setreg(0x4A, 0x40);
    modechange(0);
    int rise, fall;
    waitcalibration(&rise, &fall);
    modechange(1);
    setreg(0x48, 0x57);
    ASSERT_GE(waitcodec(500000), 0);
    modechange(0);
    waitcalibration(&rise, &fall);
    setreg(6, 0);
    setreg(7, 0);
    setupdma(1, buffer, bytes, 0x18);
    outp(0x0A, 5); // masked until the codec runs
    modechange(1);
    setreg(0x4F, 0xFF);
    setreg(0x4E, 0xFF);
    setreg(0x49, 0x0D);
    modechange(0);
    waitcalibration(&rise, &fall);
    outp(0x0A, 1);
    setreg(10, 0x00);
}

} // namespace

TEST(Wss, ProbeFindsTheCodecAtTheFirstPort)
{
    TestPC pc;
    pcsoundsetup(soundsetup(SND_WSS));
    EXPECT_EQ(inp(0x533) & 0x0F, 4);
    EXPECT_GE(waitcodec(20000), 0);
    setreg(0x42, 0x18);
    outp(IDX, 0x42);
    EXPECT_EQ(inp(DATA), 0x18);
    // The other ports of the probe have nothing.
    for (uint16_t base : {0x604, 0xE80, 0xF40})
        EXPECT_EQ(inp((uint16_t)(base + 3)), 0xFF);
}

TEST(Wss, AutocalibrationRisesAndClearsWithinTheDriversBounds)
{
    TestPC pc;
    pcsoundsetup(soundsetup(SND_WSS));
    ASSERT_GE(waitcodec(20000), 0);
    modechange(1);
    setreg(0x4A, 0x40);
    modechange(0);
    int rise, fall;
    waitcalibration(&rise, &fall);
    EXPECT_GE(rise, 0);
    EXPECT_GT(fall, 0);
    // Without the autocalibrate bit, leaving mode change calibrates nothing.
    modechange(1);
    setreg(0x49, 0x04);
    modechange(0);
    waitcalibration(&rise, &fall);
    EXPECT_EQ(rise, -1);
}

TEST(Wss, StartedByHandPlaysTheSquareAt1000Hz)
{
    TestPC pc;
    pcsoundsetup(soundsetup(SND_WSS));
    std::string path = pc.path("wss.wav");
    hostaudiocapture(path.c_str());
    putsquare16(0x40000);
    wssstart(0x40000, 2205 * 4);
    uint64_t from = pcclock_us();
    rununtil(from + 1000000);
    hostaudiocapture(nullptr);
    WAVREAD w = readwav(path);
    EXPECT_EQ(w.rate, 22050);
    EXPECT_EQ(w.channels, 2);
    EXPECT_EQ(w.bits, 16);
    EXPECT_NEAR(peakhz(w, 950, 1050), 1000, 1);
}

TEST(SoundScape, SettingsFileHoldsEveryKeyAndTheProbeAnswers)
{
    TestPC pc;
    pcputenv("SNDSCAPE", nullptr);
    pcsoundsetup(soundsetup(SND_SCAPE));
    ASSERT_NE(pcgetenv("SNDSCAPE"), nullptr);
    EXPECT_STREQ(pcgetenv("SNDSCAPE"), "C:\\SNDSCAPE");
    std::ifstream in(pc.path("SNDSCAPE/SNDSCAPE.INI"));
    std::stringstream text;
    text << in.rdbuf();
    for (const char *key :
         {"Product=", "Port=330", "DMA=1", "IRQ=9", "SBIRQ=", "SBEnable=", "WavePort=534"})
        EXPECT_NE(text.str().find(key), std::string::npos) << key;
    // The probe: status clear, a type-0 gate array, the index read back.
    EXPECT_EQ(inp(0x332) & 0x78, 0);
    EXPECT_NE(inp(0x334) & 0xF0, 0xF0);
    outp(0x334, 0xF5);
    EXPECT_NE(inp(0x334) & 0xF0, 0xF0);
    EXPECT_EQ(inp(0x334) & 0x0F, 5);
    EXPECT_EQ(inp(0x334) >> 4, 0); // type 0: the codec at WavePort
}

TEST(SoundScape, StartedByHandPlaysTheSquareAt1000Hz)
{
    TestPC pc;
    pcsoundsetup(soundsetup(SND_SCAPE));
    std::string path = pc.path("scape.wav");
    hostaudiocapture(path.c_str());
    putsquare16(0x40000);
    // Set-up: the emulation's interrupt cleared, the gate array's
    // registers, I9 with mode change, a pause.
    inp(0x22E);
    inp(0x24E);
    for (uint8_t r : {3, 4, 5, 6}) {
        outp(0x334, r);
        outp(0x335, (uint8_t)(0x20 + r));
    }
    outp(0x334, 6);
    EXPECT_EQ(inp(0x335), 0x26);
    setreg(0x49, 0x0C);
    outp(IDX, 0);
    rununtil(pcclock_us() + 117000);
    setreg(6, 0);
    setreg(7, 0);
    outp(0x536, 0);
    // Start: the buffer, the format 0x57, count 127, playback on.
    setupdma(1, 0x40000, 2205 * 4, 0x58);
    setreg(0x48, 0x57);
    rununtil(pcclock_us() + 117000);
    outp(IDX, 0);
    rununtil(pcclock_us() + 117000);
    EXPECT_EQ(getreg(8), 0x57);
    setreg(15, 127);
    setreg(14, 0);
    setreg(9, 0x01);
    uint64_t from = pcclock_us();
    rununtil(from + 1000000);
    inp(0x536); // the status read brings the codec up to the clock
    hostaudiocapture(nullptr);
    WAVREAD w = readwav(path);
    EXPECT_EQ(w.rate, 22050);
    EXPECT_NEAR((double)w.left.size(), 22050, 2);
    EXPECT_NEAR(peakhz(w, 950, 1050), 1000, 1);
}
