// Setup mode's "INSTALL.DAT": read with the game's ranges, a damaged file
// refused and left as it was, nothing written without the file.
#include "testpc.h"
#include "install/setupdat.h"
#include "instdat/install.h"
#include "install/state.h"
#include "cmn/memman.h"
#include <cstring>

#include <gtest/gtest.h>
#include <vector>

namespace
{

// Each test starts with memory ready, setup mode on, and 'C' as the drive INSTALL.DAT is read
// from, which shows as "C:install.dat" in the messages.
struct SetupPC : TestPC {
    SetupPC()
    {
        initmemmandefault(200);
        CalSetupSrc = 'C';
        setup_mode = 1;
    }
};

} // namespace

// The byte order is language, sound driver, four-button pad, install type, disc drive, hi-res
// videos, animations off and play-by-play level. The driver 5 also selects row 3, and the drive
// byte 4 becomes src_drive 3. The animations-off byte 1 becomes CalFeanim 0.
TEST(ReadSetup, ReadsTheEightBytesIntoTheSettings)
{
    SetupPC pc;
    pc.write("INSTALL.DAT", std::vector<uint8_t>{2, 5, 1, 2, 4, 0, 1, 3});
    ASSERT_EQ(ReadSetup(), 1);
    EXPECT_EQ(lang_index, 2);
    EXPECT_EQ(DDrvType, 5);
    EXPECT_EQ(souncard, 3); // Sound Blaster 16's row
    EXPECT_EQ(joypad_4but, 1);
    EXPECT_EQ(install_type, 2);
    EXPECT_EQ(src_drive, 3); // D:
    EXPECT_EQ(CalVideo, 0);
    EXPECT_EQ(CalFeanim, 0); // animations off
    EXPECT_EQ(CalPbyPInstall, 3);
}

// Each case breaks one rule, and 8-byte cases are also checked straight through
// checkinstallsettings. On any fault, ReadSetup prints the fault and answers 0, DDrvType stays 0,
// and the file's bytes are unchanged, even after a write is tried.
TEST(ReadSetup, ADamagedFileIsMissingAndNeverWrittenBack)
{
    struct {
        std::vector<uint8_t> bytes;
        const char *fault;
    } cases[] = {
        {{6, 0, 0, 1, 4, 1, 0, 1}, "LANGUAGE 6 IS NOT 0 TO 5"},
        {{0, 7, 0, 1, 4, 1, 0, 1}, "SOUND DRIVER 7 IS NOT 0 TO 6"},
        {{0, 0, 2, 1, 4, 1, 0, 1}, "FOUR-BUTTON PAD 2 IS NOT 0 TO 1"},
        {{0, 0, 0, 5, 4, 1, 0, 1}, "INSTALL TYPE 5 IS NOT 0 TO 4"},
        {{0, 0, 0, 1, 0, 1, 0, 1}, "DISC DRIVE 0 IS NOT 1 TO 26"},
        {{0, 0, 0, 1, 27, 1, 0, 1}, "DISC DRIVE 27 IS NOT 1 TO 26"},
        {{0, 0, 0, 1, 4, 2, 0, 1}, "HI-RES VIDEOS 2 IS NOT 0 TO 1"},
        {{0, 0, 0, 1, 4, 1, 2, 1}, "ANIMATIONS OFF 2 IS NOT 0 TO 1"},
        {{0, 0, 0, 1, 4, 1, 0, 4}, "PLAY-BY-PLAY LEVEL 4 IS NOT 0 TO 3"},
        {{0, 0, 0, 1, 4, 1, 0}, "NOT 8 BYTES"},
        {{0, 0, 0, 1, 4, 1, 0, 1, 0}, "NOT 8 BYTES"},
    };
    for (const auto &c : cases) {
        SetupPC pc;
        if (c.bytes.size() == 8) {
            INSTALL_SETTINGS s;
            std::memcpy(&s, c.bytes.data(), 8);
            EXPECT_STREQ(checkinstallsettings(s), c.fault);
        }
        pc.write("INSTALL.DAT", c.bytes);
        testing::internal::CaptureStdout();
        EXPECT_EQ(ReadSetup(), 0);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, std::string("C:install.dat: ") + c.fault + " - the file is left as it is\n");
        EXPECT_EQ(DDrvType, 0);
        // Clearing installerror first proves the 1 comes from this write.
        installerror = 0;
        EXPECT_EQ(write_install_dat("", 0), 0);
        EXPECT_EQ(installerror, 1);
        EXPECT_EQ(pc.read("INSTALL.DAT"), c.bytes);
    }
}

// With no INSTALL.DAT, the write is refused, and neither the file nor install.tmp is created.
TEST(WriteSetup, WithoutTheFileNothingIsWritten)
{
    SetupPC pc;
    EXPECT_EQ(ReadSetup(), 0);
    EXPECT_EQ(write_install_dat("", 0), 0);
    EXPECT_EQ(installerror, 1);
    EXPECT_FALSE(pc.exists("INSTALL.DAT"));
    EXPECT_FALSE(pc.exists("install.tmp"));
}
