// The install settings: the 8-byte file, its reader and its writer.
#include "instdat/install.h"
#include "cmn/init.h"
#include "instwrite.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <string>

// Checks how the install settings are stored in and read from INSTALL.DAT, an 8-byte file with one
// byte per field: language, sound driver, four-button pad, install type, CD drive, hi-res video,
// animations off and play-by-play level. writeinstallsettings and installbytes lay the bytes out
// in that order, and setinstalloption fills the settings from name=value text. ReadInstallSettings
// loads each byte into its global and sets the front-end tick timings from the animations byte. It
// returns 0 when the file is read and 1 when it is missing. A value out of range exits the program
// with code 2, or returns 2 if the exit hook comes back.
TEST(Install, ReadsEveryFieldIntoItsGlobal)
{
    TestPC pc;
    INSTALL_SETTINGS s{};
    s.language = 1;
    s.sounddriver = 5;
    s.joypad4 = 1;
    s.insttype = 2;
    s.cddrive = 4;
    s.hiresvideo = 1;
    s.noanims = 0;
    s.pbyplevel = 3;
    ASSERT_TRUE(writeinstallsettings(pc.path("INSTALL.DAT"), s));
    EXPECT_EQ(pc.read("INSTALL.DAT"), (std::vector<uint8_t>{1, 5, 1, 2, 4, 1, 0, 3}));
    EXPECT_EQ(ReadInstallSettings(), 0);
    EXPECT_EQ(instlang, 1);
    EXPECT_EQ(sounddriver, 5);
    EXPECT_EQ(joypad4, 1);
    EXPECT_EQ(insttype, 2);
    EXPECT_EQ(cddrive, 4);
    EXPECT_EQ(hiresvideo, 1);
    EXPECT_EQ(noanims, 0);
    EXPECT_EQ(pbyplevel, 3);
    // With animations on, the timings take their full values: 60 ticks to open, 16 to confirm and
    // to show help, and 12 to turn.
    EXPECT_EQ(feopenticks, 60);
    EXPECT_EQ(feconfirmticks, 16);
    EXPECT_EQ(fehelpticks, 16);
    EXPECT_EQ(feturnticks, 12);
}

TEST(Install, AnimationsOffShortenTheFrontEndTimings)
{
    TestPC pc;
    // The file is written in lower case and is still found. Its seventh byte, 1, turns animations
    // off.
    pc.write("install.dat", std::vector<uint8_t>{0, 0, 0, 1, 4, 0, 1, 0});
    EXPECT_EQ(ReadInstallSettings(), 0);
    EXPECT_EQ(noanims, 1);
    EXPECT_EQ(feopenticks, 1);
    // Only the confirm timing keeps its value with animations off. The other three drop to one
    // tick.
    EXPECT_EQ(feconfirmticks, 16);
    EXPECT_EQ(fehelpticks, 1);
    EXPECT_EQ(feturnticks, 1);
}

TEST(Install, ShortFileGivesZerosAndLongFileIsReadToItsEighthByte)
{
    TestPC pc;
    // These start at 9, so the zeros below show that the bytes missing from a short file were
    // cleared.
    pbyplevel = noanims = hiresvideo = 9;
    pc.write("INSTALL.DAT", std::vector<uint8_t>{1, 3, 0, 2, 4});
    EXPECT_EQ(ReadInstallSettings(), 0);
    EXPECT_EQ(instlang, 1);
    EXPECT_EQ(sounddriver, 3);
    EXPECT_EQ(insttype, 2);
    EXPECT_EQ(cddrive, 4);
    EXPECT_EQ(hiresvideo, 0);
    EXPECT_EQ(noanims, 0);
    EXPECT_EQ(pbyplevel, 0);

    // The file has ten bytes. The two 99s after the eighth byte are not checked, so they raise no
    // range error.
    pc.write("INSTALL.DAT", std::vector<uint8_t>{0, 1, 0, 3, 5, 0, 0, 2, 99, 99});
    EXPECT_EQ(ReadInstallSettings(), 0);
    EXPECT_EQ(insttype, 3);
    EXPECT_EQ(cddrive, 5);
    EXPECT_EQ(pbyplevel, 2);
}

// The highest value of every byte is read; one past it (or a drive of 0,
// which a file cut before the drive byte gives) stops the program with a
// message that names the file and the value, and changes no setting.
TEST(Install, ValueOutOfItsRangeStopsNamingTheFileAndTheValue)
{
    // Every byte at its highest value passes. This read also sets the values that each failing
    // case below must leave in place.
    const std::vector<uint8_t> highest = {5, 6, 1, 4, 26, 1, 1, 3};
    struct {
        std::vector<uint8_t> file;
        const char *message;
    } cases[] = {
        {{6, 6, 1, 4, 26, 1, 1, 3}, "install.dat: LANGUAGE 6 IS NOT 0 TO 5"},
        {{5, 7, 1, 4, 26, 1, 1, 3}, "install.dat: SOUND DRIVER 7 IS NOT 0 TO 6"},
        {{5, 6, 2, 4, 26, 1, 1, 3}, "install.dat: FOUR-BUTTON PAD 2 IS NOT 0 TO 1"},
        {{5, 6, 1, 5, 26, 1, 1, 3}, "install.dat: INSTALL TYPE 5 IS NOT 0 TO 4"},
        {{5, 6, 1, 4, 27, 1, 1, 3}, "install.dat: DISC DRIVE 27 IS NOT 1 TO 26"},
        {{5, 6, 1, 4, 139, 1, 1, 3}, "install.dat: DISC DRIVE 139 IS NOT 1 TO 26"},
        {{5, 6, 1, 4, 0, 1, 1, 3}, "install.dat: DISC DRIVE 0 IS NOT 1 TO 26"},
        {{1, 3, 0}, "install.dat: DISC DRIVE 0 IS NOT 1 TO 26"},
        {{}, "install.dat: DISC DRIVE 0 IS NOT 1 TO 26"},
        {{5, 6, 1, 4, 26, 2, 1, 3}, "install.dat: HI-RES VIDEOS 2 IS NOT 0 TO 1"},
        {{5, 6, 1, 4, 26, 1, 255, 3}, "install.dat: ANIMATIONS OFF 255 IS NOT 0 TO 1"},
        {{5, 6, 1, 4, 26, 1, 1, 4}, "install.dat: PLAY-BY-PLAY LEVEL 4 IS NOT 0 TO 3"},
    };
    TestPC pc;
    pc.write("INSTALL.DAT", highest);
    ASSERT_EQ(ReadInstallSettings(), 0);
    EXPECT_EQ(cddrive, 26);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        pc.write("INSTALL.DAT", c.file);
        EXPECT_EXIT(
            {
                tostderr();
                ReadInstallSettings();
            },
            testing::ExitedWithCode(2),
            std::string("ReadInstallSettings - ") + c.message + "\nFILE install");
        // Should the exit hook return, the settings read before stand.
        HOOK exithook = sysconfig.exithook;
        // With a null hook the reader returns 2 instead of exiting. instlang, cddrive and
        // pbyplevel then still hold the values read at the start.
        sysconfig.exithook = nullhook;
        EXPECT_EQ(ReadInstallSettings(), 2);
        sysconfig.exithook = exithook;
        EXPECT_EQ(instlang, 5);
        EXPECT_EQ(cddrive, 26);
        EXPECT_EQ(pbyplevel, 3);
    }
}

TEST(Install, MissingFileIsReported)
{
    TestPC pc;
    // The fresh PC has no INSTALL.DAT, so the reader returns 1.
    EXPECT_EQ(ReadInstallSettings(), 1);
}

TEST(InstallWriter, OptionsByName)
{
    INSTALL_SETTINGS s{};
    struct {
        const char *option;
        bool ok;
    } cases[] = {{"lang=1", true},     {"sound=6", true},  {"pad4=1", true},    {"type=4", true},
                 {"drive=e", true},    {"hires=1", true},  {"noanims=1", true}, {"pbyp=2", true},
                 {"drive=256", false}, {"type=-1", false}, {"colour=1", false}, {"type", false},
                 {"type=", false},     {"type=2x", false}};
    // Unknown names, missing or non-numeric values and out-of-range numbers return 0, and the
    // field keeps its last good value.
    for (auto c : cases)
        EXPECT_EQ(setinstalloption(s, c.option), c.ok ? 1 : 0) << c.option;
    // "drive=e" was stored as 5, the letter's place counting A as 1. The rejected options changed
    // nothing.
    EXPECT_EQ(installbytes(s), (std::vector<uint8_t>{1, 6, 1, 4, 5, 1, 1, 2}));
    EXPECT_EQ(setinstalloption(s, "drive=4"), 1);
    EXPECT_EQ(s.cddrive, 4);
}
