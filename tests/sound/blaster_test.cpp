// The Sound Blaster family's drivers on the PC's cards: the settings, the
// DMA and interrupt routines, the ports each start writes, and a 440 Hz
// tone played through each card into a WAV.
#include "pc/sound.h"
#include "host/host.h"
#include "sound/blaster.h"
#include "sound/cards.h"
#include "sound/dmairq.h"
#include "sound/sound.h"
#include "sound/sounddrv.h"
#include "soundtest.h"
#include "tools/soundwrite.h"

namespace
{

struct BLASTERCASE {
    const char *text;
    int32_t result, port, irq, dma, high;
};

const BLASTERCASE blastercases[] = {
    {"A220 I7 D1 T3", 0, 0x220, 7, 1, 0},
    {"A220 I5 D1 H5 P330 T6", 0, 0x220, 5, 1, 5},
    {"a240,i10,d3,h7", 0, 0x240, 10, 3, 7},
    {"I5 D1", -4, 0, 5, 1, 0},
    {"A220 D1", -4, 0x220, 0, 1, 0},
    {"A220 I5", -4, 0x220, 5, -1, 0},
    {"A220 I0 D0", -4, 0x220, 0, 0, 0},
    {"A220 I16 D1", -4, 0x220, 16, 1, 0},
    {"A220 I5 D4", -4, 0x220, 5, 4, 0},
    {"A220 I5 D1 H4", -4, 0x220, 5, 1, 4},
    {"A22000000000 I7 D1", 0, 0x2200000, 7, 1, 0}, // 7 characters taken, the rest passed over
};

struct CardTest : SoundPC {
    void fit(int type, const char *blaster, uint16_t dsp = 0x0201)
    {
        SOUND_SETUP s;
        s.type = type;
        s.sbdsp = dsp;
        s.portlog = 1;
        pcsoundsetup(s);
        pcputenv("BLASTER", blaster);
    }
    // A looped sine of 50 samples a cycle at 22,000 Hz: 440 Hz. A loop
    // restarts at its first frame with no fraction, so its length in output
    // frames is whole: 100 cycles keep that within 0.02 %.
    int32_t tonebank()
    {
        std::vector<int16_t> cycle(5000);
        for (int i = 0; i < 5000; i++)
            cycle[i] = (int16_t)(12000 * std::sin(2 * 3.14159265358979 * i / 50));
        PTVARIANTOUT v;
        v.rate = 22000;
        v.length = 5000;
        v.loopstart = 0;
        v.loopend = 5000;
        int32_t b = -1;
        EXPECT_EQ(addbank(block(writebankheader({writeptpatch({v})}), "BKH"),
                          block(samples16(cycle), "BKD"), &b),
                  0);
        return b;
    }
    // Plays the tone for two seconds on card into a WAV; its loudest hertz.
    int playtone(int32_t card, int hz)
    {
        std::string path = pc.path("tone.wav");
        hostaudiocapture(path.c_str());
        EXPECT_EQ(initsound(-1, card), 0);
        int32_t h = playsound(tonebank(), 0, -1);
        EXPECT_GE(h, 0);
        runticks(200);
        EXPECT_EQ(sounddone(h), 0);
        EXPECT_EQ(restoresound(), 0);
        hostaudiocapture(nullptr);
        CAPTURED w = readcapture(pc.read("tone.wav"));
        EXPECT_GT(w.left.size(), (size_t)w.rate * 19 / 10);
        return loudesthz(w, hz * 9 / 10, hz * 11 / 10);
    }
    static std::vector<uint8_t> dspbytes()
    {
        std::vector<uint8_t> out;
        for (const SOUND_PORTLOG &e : pcsoundportlog())
            if (e.write && e.port == 0x22C) out.push_back(e.value);
        return out;
    }
};

} // namespace

TEST_F(SoundPC, BlasterSettingsAreReadAndChecked)
{
    EXPECT_EQ(pcgetenv("BLASTER"), nullptr);
    int32_t port, irq, dma, high;
    EXPECT_EQ(readblaster(&port, &irq, &dma, &high), SOUND_NOENVIRONMENT);
    for (const BLASTERCASE &c : blastercases) {
        pcputenv("BLASTER", c.text);
        EXPECT_EQ(readblaster(&port, &irq, &dma, &high), c.result) << c.text;
        EXPECT_EQ(port, c.port) << c.text;
        EXPECT_EQ(irq, c.irq) << c.text;
        EXPECT_EQ(dma, c.dma) << c.text;
        EXPECT_EQ(high, c.high) << c.text;
    }
}

TEST(DmaBuffer, ABufferCrossingA64KbPageMovesToTheNext)
{
    EXPECT_EQ(placedmabuffer(0x2FC00, 1024), 0x2FC00u); // ends at the boundary
    EXPECT_EQ(placedmabuffer(0x2FC01, 1024), 0x30000u);
    EXPECT_EQ(placedmabuffer(0x20010, 4096), 0x20010u);
}

TEST_F(SoundPC, IrqsAboveSevenUseTheSecondControllerAndTwoIsNine)
{
    PC_HANDLER mine = [] {};
    PC_HANDLER old = setirqvector(10, mine);
    EXPECT_EQ(pcgetvector(0x72), mine);
    setirqvector(10, old);
    setirqvector(2, mine);
    EXPECT_EQ(pcgetvector(0x71), mine);
    outp(0xA1, 0xFF);
    enableirq(10);
    EXPECT_EQ(inp(0xA1), 0xFB); // bit 2
    enableirq(2);
    EXPECT_EQ(inp(0xA1), 0xF9); // line 9: bit 1
    disableirq(10);
    EXPECT_EQ(inp(0xA1), 0xFD);
}

TEST_F(CardTest, DmaHalfAnswersEachHalfOnce)
{
    fit(SND_SB, "A220 I5 D1 T3");
    ASSERT_EQ(initsound(-1, SOUNDCARD_SB), 0);
    soundlib.locks++; // hold the service off
    dmahalfreset();
    int32_t first = dmahalf(512, 1);
    EXPECT_TRUE(first == 0 || first == 512);
    EXPECT_EQ(dmahalf(512, 1), -1);
    soundlib.locks--;
    restoresound();
}

TEST_F(CardTest, SoundBlasterStartsAutoInitialisedOutput)
{
    fit(SND_SB, "A220 I5 D1 T3");
    ASSERT_EQ(initsound(-1, SOUNDCARD_SB), 0);
    // Version, time constant 65536 - 256000000 / 22050 = 53926 (high byte
    // 210), speaker on, block size, auto-initialised output.
    EXPECT_EQ(dspbytes(), (std::vector<uint8_t>{0xE1, 0x40, 210, 0xD1, 0x48, 0xFF, 0xFF, 0x1C}));
    pcsoundclearlog();
    EXPECT_EQ(restoresound(), 0);
    EXPECT_EQ(dspbytes(), (std::vector<uint8_t>{0xDA, 0xD3}));
}

TEST_F(CardTest, EachBlasterPlaysTheToneAndIsDetected)
{
    const struct {
        int type;
        uint16_t dsp;
        const char *blaster;
        int32_t card;
        int hz;
    } cases[] = {
        {SND_SB, 0x0201, "A220 I5 D1 T3", SOUNDCARD_SB, 434}, // 21,739 Hz by the time constant
        {SND_SB, 0x0105, "A220 I5 D1 T3", SOUNDCARD_SB,
         434}, // DSP 1.05: a single-cycle block of 65536 bytes
        {SND_SBPRO, 0, "A220 I5 D1 T4", SOUNDCARD_SBPRO, 434},
        {SND_SB16, 0, "A220 I5 D1 H5 T6", SOUNDCARD_SB16, 440},
    };
    for (auto &c : cases) {
        fit(c.type, c.blaster, c.dsp ? c.dsp : 0x0201);
        EXPECT_EQ(detectsoundcard(), c.card) << c.card;
        int hz = playtone(c.card, c.hz);
        EXPECT_NEAR(hz, c.hz, c.hz / 50) << c.card;
    }
}

TEST_F(CardTest, SixteenBitOutputNeedsItsChannel)
{
    fit(SND_SB16, "A220 I5 D1 T6");
    EXPECT_EQ(initsound(-1, SOUNDCARD_SB16), SOUND_BADENVIRONMENT);
    EXPECT_EQ(initsound(0x0801, SOUNDCARD_SB16), 0); // 8-bit output is fine
    restoresound();
    fit(SND_SB, "A220 I5 D1 T3");
    EXPECT_EQ(initsound(-1, SOUNDCARD_SBPRO), SOUND_NOCARD); // DSP 2.01 is no Pro
    pcputenv("BLASTER", nullptr);
    EXPECT_EQ(initsound(-1, SOUNDCARD_SB), SOUND_NOENVIRONMENT);
    EXPECT_EQ(detectblaster(), -3);
}
