// What setup mode writes back, read by the game's own reader of
// "INSTALL.DAT".
#include "testpc.h"
#include "install/setupdat.h"
#include "install/state.h"
#include "cmn/memman.h"
#include "instdat/install.h"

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
