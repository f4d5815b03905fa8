// The card the settings fit: the DOS variable its drivers read, the user's
// own variable kept, a card on bus IRQ 2 arriving on line 9, the port log,
// and a capture that ends with the PC.
#include "soundtest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{

struct Env {
    const char *name;
    explicit Env(const char *n, const char *v) : name(n) { setenv(n, v, 1); }
    ~Env() { unsetenv(name); }
};

int line9 = 0;

} // namespace

TEST(SoundCard, SettingFitsTheCardAndItsVariable)
{
    struct CASE {
        const char *setting;
        int type;
        const char *var, *value;
    };
    const CASE cases[] = {
        {"sb", SND_SB, "BLASTER", "A220 I5 D1 T3"},
        {"sbpro", SND_SBPRO, "BLASTER", "A220 I5 D1 T4"},
        {"sb16", SND_SB16, "BLASTER", "A220 I5 D1 H5 T6"},
        {"wss", SND_WSS, "WSSDMA", "1"},
        {"scape", SND_SCAPE, "SNDSCAPE", "C:\\SNDSCAPE"},
        {"gus", SND_GUS, "ULTRASND", "240,1,1,11,7"},
    };
    // The SoundScape's set-up writes its settings file on C:, which is the
    // current folder at start: a folder of the test's own.
    char folder[] = "/tmp/korvadriveXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    Env drive("KORVA_DRIVE_C", folder);
    for (const CASE &c : cases) {
        Env e("KORVA_SOUND", c.setting);
        TestPC pc;
        EXPECT_EQ(pcsoundcurrent().type, c.type) << c.setting;
        ASSERT_NE(pcgetenv(c.var), nullptr) << c.setting;
        EXPECT_STREQ(pcgetenv(c.var), c.value);
    }
    EXPECT_TRUE(std::filesystem::exists(std::string(folder) + "/SNDSCAPE/SNDSCAPE.INI"));
    std::filesystem::remove_all(folder);
    // Headless without a setting: no card, no variable.
    TestPC pc;
    EXPECT_EQ(pcsoundcurrent().type, SND_NONE);
    EXPECT_EQ(pcgetenv("BLASTER"), nullptr);
}

TEST(SoundCard, UsersOwnVariableIsKept)
{
    Env e("KORVA_SOUND", "gus");
    Env u("KORVA_ENV_ULTRASND", "220,3,3,5,5");
    TestPC pc;
    EXPECT_STREQ(pcgetenv("ULTRASND"), "220,3,3,5,5");
}

TEST(SoundCard, UnknownSettingSaysSoAndFitsNone)
{
    Env e("KORVA_SOUND", "adlib");
    testing::internal::CaptureStderr();
    SOUND_SETUP s = pcsounddefaultsetup(1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.type, SND_NONE);
    EXPECT_EQ(err,
              "KORVA_SOUND=adlib: expected none, sb, sbpro, sb16, wss, scape or gus; using none\n");
}

// Bus IRQ 2 is wired to the second controller's line 9 (vector 0x71).
TEST(SoundCard, BusIrq2ArrivesOnLine9)
{
    TestPC pc;
    SOUND_SETUP s = soundsetup(SND_SB16);
    s.sbirq = 2;
    pcsoundsetup(s);
    ASSERT_EQ(dspreset(), 0xAA);
    line9 = 0;
    pcsetvector(0x71, [] {
        line9++;
        inp(0x22E);
        outp(0xA0, 0x20);
        outp(0x20, 0x20);
    });
    outp(0xA1, (uint8_t)(inp(0xA1) & ~0x02));
    outp(0x21, (uint8_t)(inp(0x21) & ~0x04));
    setupdma(1, 0x20000, 256, 0x58);
    for (uint8_t b : {0x40, 210, 0x14, 0x7F, 0x00})
        dspwrite(b); // 128 bytes
    rununtil(pcclock_us() + 20000);
    EXPECT_EQ(line9, 1);
}

TEST(SoundCard, PortLogRecordsTheResetHandshake)
{
    TestPC pc;
    SOUND_SETUP s = soundsetup(SND_SB);
    s.portlog = 1;
    pcsoundsetup(s);
    outp(0x226, 1);
    outp(0x226, 0);
    rununtil(pcclock_us() + 100);
    inp(0x22E);
    inp(0x22A);
    const std::vector<SOUND_PORTLOG> &log = pcsoundportlog();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].port, 0x226);
    EXPECT_EQ(log[0].value, 1);
    EXPECT_EQ(log[0].write, 1);
    EXPECT_EQ(log[2].port, 0x22E);
    EXPECT_EQ(log[2].value & 0x80, 0x80);
    EXPECT_EQ(log[3].port, 0x22A);
    EXPECT_EQ(log[3].value, 0xAA);
    EXPECT_EQ(log[3].write, 0);
}

// The capture holds every frame up to the moment the PC stops, not only
// those the card had handed on.
TEST(SoundCard, CaptureEndsWithTheLastFrameDue)
{
    // Outside the PC's drive, which goes with it.
    std::string path = "/tmp/korvastop" + std::to_string(getpid()) + ".wav";
    {
        TestPC pc;
        pcsoundsetup(soundsetup(SND_SB16));
        ASSERT_EQ(dspreset(), 0xAA);
        hostaudiocapture(path.c_str());
        setupdma(5, 0x40000, 4096, 0x58);
        for (uint8_t b : {0x41, 0x56, 0x22, 0xB6, 0x30, 0xFF, 0xFF})
            dspwrite(b);
        rununtil(pcclock_us() + 105000);
    }
    WAVREAD w = readwav(path);
    std::remove(path.c_str());
    // 105 ms at 22,050: 2,315 frames.
    EXPECT_NEAR((double)w.left.size(), 2315.0, 2.0);
}
