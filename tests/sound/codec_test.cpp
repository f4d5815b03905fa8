// The Windows Sound System and SoundScape drivers on the PC's cards: their
// settings, formats and starts, and a 440 Hz tone through each.
#include "pc/sound.h"
#include "host/host.h"
#include "sound/cards.h"
#include "sound/codec.h"
#include "sound/sound.h"
#include "sound/sounddrv.h"
#include "soundtest.h"
#include "tools/soundwrite.h"

namespace
{

// Fixture for the codec cards: fit() picks the simulated card, ini() places its settings file,
// written() reads back port writes, and playtone() runs a full start, play and shutdown.
struct CodecTest : SoundPC {
    void fit(int type)
    {
        SOUND_SETUP s;
        s.type = type;
        // Port logging must be on, or written() and the log scan in the SoundScape count test find
        // nothing.
        s.portlog = 1;
        pcsoundsetup(s);
    }
    void ini(const std::string &text)
    {
        pc.write("SS/SNDSCAPE.INI", text);
        pcputenv("SNDSCAPE", "C:\\SS");
    }
    // Gives the values written to one port, in the order written; reads are skipped.
    static std::vector<uint8_t> written(uint16_t port)
    {
        std::vector<uint8_t> out;
        for (const SOUND_PORTLOG &e : pcsoundportlog())
            if (e.write && e.port == port) out.push_back(e.value);
        return out;
    }
    // Plays a looped 440 Hz tone on the given card for two seconds and returns the loudest whole
    // hertz between 400 and 480 in the captured output.
    int playtone(int32_t card)
    {
        std::vector<int16_t> tone(5000);
        // Period of 50 samples at the variant's rate of 22000 gives 22000 / 50 = 440 Hz; amplitude
        // 12000 stays well under full scale.
        for (int i = 0; i < 5000; i++)
            tone[i] = (int16_t)(12000 * std::sin(2 * 3.14159265358979 * i / 50));
        PTVARIANTOUT v;
        v.rate = 22000;
        v.length = 5000;
        v.loopstart = 0;
        // The loop spans the whole sample, so the tone lasts as long as the ticks run.
        v.loopend = 5000;
        std::string path = pc.path("tone.wav");
        hostaudiocapture(path.c_str());
        EXPECT_EQ(initsound(-1, card), 0);
        int32_t b = -1;
        EXPECT_EQ(addbank(block(writebankheader({writeptpatch({v})})), block(samples16(tone)), &b),
                  0);
        EXPECT_GE(playsound(b, 0, -1), 0);
        // 200 ticks of the 100 Hz timer is two seconds of playback.
        runticks(200);
        EXPECT_EQ(restoresound(), 0);
        hostaudiocapture(nullptr);
        CAPTURED w = readcapture(pc.read("tone.wav"));
        // At least 1.9 seconds of frames, rate x 19 / 10, must reach the capture, so a late start
        // or early stop fails here.
        EXPECT_GT(w.left.size(), (size_t)w.rate * 19 / 10);
        return loudesthz(w, 400, 480);
    }
};

// IRQ=2 in this file is expected to read back as irq 9, and SBEnable=false as zero.
const char scapeini[] = "[SoundScape]\r\nProduct=SoundScape\r\nPort=330\r\nWavePort=534\r\n"
                        "DMA=1\r\nIRQ=2\r\nSBIRQ=5\r\nSBEnable=false\r\n";

} // namespace

TEST(CodecOutput, FormatsAndBuffersOfTheModes)
{
    CODEC_OUTPUT o;
    // Each accepted mode is checked against the same caps word for its format byte, half-frame
    // count and buffer size.
    ASSERT_EQ(codecoutput(0x0808, 0x3F0B, &o), 0);
    EXPECT_EQ(o.format, 0x57);
    EXPECT_EQ(o.halfframes, 512);
    EXPECT_EQ(o.buffersize, 4096);
    ASSERT_EQ(codecoutput(0x0101, 0x3F0B, &o), 0);
    EXPECT_EQ(o.format, 0x00);
    EXPECT_EQ(o.halfframes, 256);
    EXPECT_EQ(o.buffersize, 512); // 8192 / (4 x 4)
    ASSERT_EQ(codecoutput(0x2002, 0x3F0B, &o), 0);
    EXPECT_EQ(o.format, 0x1B);
    EXPECT_EQ(o.buffersize, 4096); // 8192 / (1 x 2)
    // A mode these caps don't offer is refused with SOUND_MODE rather than fitted.
    EXPECT_EQ(codecoutput(0x0804, 0x3F0B, &o), SOUND_MODE);
}

TEST_F(CodecTest, WssDmaSettingPicksTheConfiguration)
{
    fit(SND_WSS);
    // A WSSDMA value the driver doesn't accept fails the start as a bad environment.
    pcputenv("WSSDMA", "2");
    EXPECT_EQ(initsound(-1, SOUNDCARD_WSS), SOUND_BADENVIRONMENT);
    pcputenv("WSSDMA", nullptr);
    // Clearing the log keeps only this start's writes, so exactly one byte on 0x530 is expected.
    pcsoundclearlog();
    ASSERT_EQ(initsound(-1, SOUNDCARD_WSS), 0);
    EXPECT_EQ(written(0x530), std::vector<uint8_t>{0x12});
    restoresound();
    // With no card fitted, the same start reports SOUND_NOCARD.
    fit(SND_NONE);
    EXPECT_EQ(initsound(-1, SOUNDCARD_WSS), SOUND_NOCARD);
}

TEST_F(CodecTest, WssCountGoesToRegistersFifteenAndFourteen)
{
    fit(SND_WSS);
    ASSERT_EQ(initsound(-1, SOUNDCARD_WSS), 0);
    // These are the index-port writes; 0x4F and 0x4E select the two count registers.
    std::vector<uint8_t> idx = written(0x534);
    EXPECT_NE(std::find(idx.begin(), idx.end(), 0x4F), idx.end());
    EXPECT_NE(std::find(idx.begin(), idx.end(), 0x4E), idx.end());
    EXPECT_EQ(std::find(idx.begin(), idx.end(), 0x55), idx.end()); // not register 5
    restoresound();
}

TEST_F(CodecTest, SoundScapeSettingsFile)
{
    fit(SND_SCAPE);
    ini(scapeini);
    ASSERT_EQ(readsndscapeini(), 0);
    EXPECT_EQ(scape.port, 0x330);
    EXPECT_EQ(scape.irq, 9);
    EXPECT_EQ(scape.irqcode, 0);
    EXPECT_EQ(scape.sbirqcode, 1);
    EXPECT_EQ(scape.sbenable, 0); // "false" reads as FALSE
    EXPECT_EQ(scape.gatetype, 0);
    EXPECT_EQ(scape.codecbase, 0x534);
    EXPECT_EQ(probesndscape(), 0);
    // A long comment line is read whole: what follows it still counts.
    ini(";" + std::string(200, 'x') +
        "\r\nProduct=SoundFX Pro\r\nPort=330\r\nWavePort=534\r\nDMA=1\r\n"
        "IRQ=7\r\nSBIRQ=5\r\nSBEnable=TRUE\r\n");
    ASSERT_EQ(readsndscapeini(), 0);
    EXPECT_EQ(scape.irqcode, 1); // the second table: 7 -> 1
    EXPECT_EQ(scape.sbirqcode, 2);
    // A file holding only a port line is refused as a failure.
    ini("[SoundScape]\r\nPort=330\r\n");
    EXPECT_EQ(readsndscapeini(), SOUND_FAILURE);
    // A directory without the file is a bad environment; no variable at all is a missing one.
    pcputenv("SNDSCAPE", "C:\\NONE");
    EXPECT_EQ(readsndscapeini(), SOUND_BADENVIRONMENT);
    pcputenv("SNDSCAPE", nullptr);
    EXPECT_EQ(readsndscapeini(), SOUND_NOENVIRONMENT);
}

TEST_F(CodecTest, SoundScapeAt22050In16BitStereoCountsA127)
{
    fit(SND_SCAPE);
    ini(scapeini);
    ASSERT_EQ(initsound(-1, SOUNDCARD_SCAPE), 0);
    // I15 := 127, I14 := 0 in the start's count.
    bool found = false;
    const std::vector<SOUND_PORTLOG> &log = pcsoundportlog();
    // Each index write with low four bits 15 followed by a data-port write is checked; the last
    // such pair decides the result.
    for (size_t i = 0; i + 1 < log.size(); i++)
        if (log[i].write && log[i].port == 0x534 && (log[i].value & 15) == 15 &&
            log[i + 1].port == 0x535)
            found = log[i + 1].value == 127;
    EXPECT_TRUE(found);
    restoresound();
}

TEST_F(CodecTest, WssAndSoundScapePlayTheToneAndAreDetected)
{
    fit(SND_WSS);
    // Detection and playback are checked on the same fitted card before switching to the next.
    EXPECT_EQ(detectsoundcard(), SOUNDCARD_WSS);
    EXPECT_NEAR(playtone(SOUNDCARD_WSS), 440, 8);
    fit(SND_SCAPE);
    EXPECT_EQ(detectsoundcard(), SOUNDCARD_SCAPE);
    EXPECT_NEAR(playtone(SOUNDCARD_SCAPE), 440, 8);
}
