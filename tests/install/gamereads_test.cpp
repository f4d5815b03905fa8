// What setup mode writes back, read by the game's own reader of
// "INSTALL.DAT".
#include "testpc.h"
#include "install/setupdat.h"
#include "install/state.h"
#include "cmn/memman.h"
#include "instdat/install.h"
#include "../cmn/files_faults.h"

#include <cstdio>

#include <gtest/gtest.h>
#include <vector>

TEST(WriteSetup, TheChangedSettingsReachTheGame)
{
    TestPC pc;
    initmemmandefault(200);
    CalSetupSrc = 'C';
    setup_mode = 1;
    pc.write("INSTALL.DAT", std::vector<uint8_t>{0, 0, 0, 1, 4, 1, 0, 1});
    ASSERT_EQ(ReadSetup(), 1);
    DDrvType = 1; // Gravis UltraSound
    joypad_4but = 1;
    CalFeanim = 0;
    ASSERT_EQ(write_install_dat("", 0), 1);
    // DOS names ignore case: the file written back is "install.dat".
    EXPECT_EQ(pc.read("install.dat"), (std::vector<uint8_t>{0, 1, 1, 1, 4, 1, 1, 1}));
    EXPECT_FALSE(pc.exists("install.tmp"));
    ASSERT_EQ(ReadInstallSettings(), 0);
    EXPECT_EQ(sounddriver, 1);
    EXPECT_EQ(joypad4, 1);
    EXPECT_EQ(noanims, 1);
    EXPECT_EQ(cddrive, 4);
}

// The power goes after each disk change of the installer's save of the
// settings: the game's reader finds the newest whole settings, never "You
// must install", and nothing is left beside them.
TEST(WriteSetup, ACutAtEveryStepLeavesTheGameWholeSettings)
{
    TestPC pc;
    initmemmandefault(200);
    setup_mode = 0;
    const std::vector<uint8_t> old{0, 0, 0, 1, 4, 1, 0, 1};
    // Create, the data, the trailer (whole from here), commit, two removals,
    // two renames, the cut and its commit.
    constexpr int64_t WHOLE = 3, STEPS = 10;
    for (int64_t k = 0; k <= STEPS; k++) {
        SCOPED_TRACE(k);
        for (const char *f : {"install.$$N", "install.$$O"})
            std::remove(pc.path(f).c_str());
        pc.write("install.dat", old);
        DDrvType = 5;
        joypad_4but = 1;
        src_drive = 3;
        install_type = 1;
        CalPbyPInstall = 1;
        CalFeanim = 1;
        CalVideo = 1;
        lang_index = 0;
        installdosfaults();
        dosfaults.changesleft = k;
        write_install_dat("", 0);
        dosfaults = DOSFAULTS{};
        dosfaults.changesleft = -1;
        pcsetservice(0x21, realdos);
        ASSERT_EQ(ReadInstallSettings(), 0);
        EXPECT_EQ(sounddriver, k >= WHOLE ? 5 : 0);
        EXPECT_EQ(joypad4, k >= WHOLE ? 1 : 0);
        EXPECT_EQ(pc.read("install.dat").size(), 8u);
        EXPECT_FALSE(pc.exists("install.$$N"));
        EXPECT_FALSE(pc.exists("install.$$O"));
    }
}
