// The UltraSound driver on the PC's card: settings and their fix-up, the
// card memory heap, and a 440 Hz tone through the GF1 voices.
#include "pc/sound.h"
#include "host/host.h"
#include "sound/cards.h"
#include "sound/gus.h"
#include "sound/sound.h"
#include "sound/sounddrv.h"
#include "soundtest.h"
#include "tools/soundwrite.h"

namespace
{

// Fixture fitting an UltraSound with kb kilobytes of card memory, 1024 by default.
struct GusTest : SoundPC {
    void fit(uint32_t kb = 1024)
    {
        SOUND_SETUP s;
        s.type = SND_GUS;
        s.guskb = kb;
        pcsoundsetup(s);
    }
};

} // namespace

TEST_F(GusTest, SettingsAndTheirIrqFixUp)
{
    fit();
    // Each case is an ULTRASND string, the expected read result and, when it succeeds, the base
    // and both irqs after start-up.
    const struct {
        const char *text;
        int32_t result, base, irq1, irq2;
    } cases[] = {
        {"240,1,1,11,7", 0, 0x240, 7, 11},  // the first above 7 and the second not: swapped
        {"240,1,1,11,12", 0, 0x240, 5, 12}, // both above 7: the first becomes 5
        {"240,1,1,5,7", 0, 0x240, 5, 7},    {"240,1,0,5,7", -3, 0, 0, 0},
        {"240,1,1,5", -3, 0, 0, 0},
    };
    for (auto &c : cases) {
        pcputenv("ULTRASND", c.text);
        // The driver state is reset each case so values from an earlier string can't carry over.
        gus = GUS_DRIVER{};
        EXPECT_EQ(readultrasnd(), c.result) << c.text;
        // Refused strings (a zero third field, or only four fields) are not started.
        if (c.result < 0) continue;
        ASSERT_EQ(initsound(-1, SOUNDCARD_GUS), 0) << c.text;
        EXPECT_EQ(gus.base, c.base);
        EXPECT_EQ(gus.irq1, c.irq1) << c.text;
        EXPECT_EQ(gus.irq2, c.irq2) << c.text;
        EXPECT_EQ(restoresound(), 0);
    }
    pcputenv("ULTRASND", nullptr);
    // Without the variable, detection reports no environment, and mode 0x0801 is refused by the
    // driver's own start.
    EXPECT_EQ(detectgus(), SOUND_NOENVIRONMENT);
    EXPECT_EQ(gusinit(0x0801), SOUND_MODE);
}

TEST_F(GusTest, HeapTakesRequestsFromTheFirstBank)
{
    // 512 KB gives two banks. Each allocation returns an address 32 bytes past its block start:
    // 4100 takes 4128 bytes, so the next block starts at 32 + 4128 = 4160.
    fit(512);
    pcputenv("ULTRASND", "240,1,1,5,7");
    ASSERT_EQ(detectgus(), 1);
    ASSERT_EQ(gusheapsetup(), 0);
    EXPECT_EQ(gus.banks, 2);
    EXPECT_EQ(gusalloc(4100), 32u); // 4128 + 32 bytes from bank 0
    EXPECT_EQ(gusalloc(10), 4160u + 32);
    // 0x3F000 no longer fits in bank 0, so it goes to bank 1 at 0x40000. A second one fits nowhere
    // and gets 0.
    EXPECT_EQ(gusalloc(0x3F000), 0x40000u + 32); // bank 0 has no room left for it
    EXPECT_EQ(gusalloc(0x3F000), 0u);
}

TEST_F(GusTest, ToneThroughTheGf1VoicesAndDetection)
{
    fit();
    // Irqs 11 and 7 are swapped by the fix-up, as in the settings cases.
    pcputenv("ULTRASND", "240,1,1,11,7");
    EXPECT_EQ(detectsoundcard(), SOUNDCARD_GUS);
    std::vector<int16_t> tone(5000);
    for (int i = 0; i < 5000; i++)
        tone[i] = (int16_t)(12000 * std::sin(2 * 3.14159265358979 * i / 50));
    PTVARIANTOUT v;
    v.rate = 22000;
    v.length = 5000;
    v.loopstart = 0;
    v.loopend = 5000;
    std::string path = pc.path("tone.wav");
    hostaudiocapture(path.c_str());
    ASSERT_EQ(initsound(-1, SOUNDCARD_GUS), 0);
    int32_t b = -1;
    ASSERT_EQ(addbank(block(writebankheader({writeptpatch({v})})), block(samples16(tone)), &b), 0);
    EXPECT_GE(playsound(b, 0, -1), 0);
    // 200 ticks of the 100 Hz timer is two seconds.
    runticks(200);
    EXPECT_EQ(restoresound(), 0);
    hostaudiocapture(nullptr);
    CAPTURED w = readcapture(pc.read("tone.wav"));
    // At least 1.9 seconds of frames must be captured.
    EXPECT_GT(w.left.size(), (size_t)w.rate * 19 / 10);
    EXPECT_NEAR(loudesthz(w, 400, 480), 440, 8);
}
