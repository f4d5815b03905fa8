// The install run's pieces: the settings files' bytes, the file copy with
// its size check, a file kept or copied again, a full drive and Esc held.
#include "installpc.h"
#include "install/instdata.h"
#include "install/instrun.h"
#include "install/options.h"
#include "install/setupdat.h"
#include "install/state.h"
#include "pc/dosfs.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{

// The disc on D:, the install going to C:\KORVA\.
struct RunPC : InstallPC {
    RunPC()
    {
        std::filesystem::create_directories(path("disc"));
        std::filesystem::create_directories(path("KORVA"));
        pcsetdrive('D', path("disc"));
        dest_drive = 2;
        std::snprintf(destpath, sizeof destpath, "C:\\KORVA\\");
        background_image = windowshape(newwindow(640, 480, 0));
        font_mid_small = font_small = (void *)builtinfont;
        reserve_copy_buffer();
    }
    ~RunPC() { free_copy_buffer(); }
    void disc(const std::string &name, size_t size) const
    {
        std::vector<uint8_t> bytes = pattern(size);
        write("disc/" + name, bytes);
    }
};

} // namespace

// An install to D: from a disc in E:.
TEST(SettingsFiles, SetupBatAndInstallDatHoldTheirBytes)
{
    InstallPC pc;
    std::filesystem::create_directories(pc.path("d"));
    pcsetdrive('D', pc.path("d"));
    src_drive = 4;
    srcpath[0] = 0;
    dest_drive = 3;
    DDrvType = 5;
    joypad_4but = 1;
    install_type = 2;
    CalVideo = 1;
    CalFeanim = 0;
    CalPbyPInstall = 3;
    ASSERT_EQ(write_install_dat("D:\\", 1), 1);
    std::string bat = "@echo off\r\ncall E:baseball\\install setup\r\nd:\r\n";
    ASSERT_EQ(bat.size(), 46u);
    EXPECT_EQ(pc.read("d/setup.bat"), std::vector<uint8_t>(bat.begin(), bat.end()));
    EXPECT_EQ(pc.read("d/install.dat"), (std::vector<uint8_t>{0, 5, 1, 2, 5, 1, 1, 3}));
    EXPECT_FALSE(pc.exists("d/install.tmp"));
    EXPECT_EQ(installerror, 0);
    // The disc letter comes from the program's path when there is one.
    std::snprintf(srcpath, sizeof srcpath, "F:\\BASEBALL\\");
    ASSERT_EQ(write_setup_bat("D:\\"), 1);
    EXPECT_EQ(pc.read("d/setup.bat")[16], 'F');
}

TEST(CopyFile, ASourceOfTheWrongSizeStopsTheProgram)
{
    EXPECT_EXIT(
        {
            tostderr();
            RunPC pc;
            pc.disc("WRONG.DAT", 3);
            pcsetcurrent("D:\\");
            copy_file("C:\\KORVA\\WRONG.DAT", "WRONG.DAT", 5);
        },
        testing::ExitedWithCode(2),
        "Incorrect file size: 'WRONG\\.DAT'  5  3 - pbypdata.pbypinfo\\.dat gives 5 bytes, the "
        "disc's file has 3");
}

TEST(CopyFile, AnExistingFileOfTheSameSizeIsCopiedAgain)
{
    RunPC pc;
    pc.disc("A.DAT", 5000);
    pc.write("KORVA/A.DAT", std::vector<uint8_t>(5000, 0));
    pcsetcurrent("D:\\");
    total = 4;
    copy_file("C:\\KORVA\\A.DAT", "A.DAT", 5000);
    EXPECT_EQ(pc.read("KORVA/A.DAT"), pattern(5000));
    EXPECT_EQ(copied, 5000);
    EXPECT_EQ(copy_abort, 0);
    EXPECT_EQ(copy_failures, 0);
}

// 64 KB free in 512-byte clusters: a file of 100,000 bytes does not fit. Its
// part is removed, and the run stops for a full drive.
TEST(CopyFile, AFullDriveStopsTheRunAndLeavesNoPart)
{
    RunPC pc;
    pc.disc("BIG.DAT", 100000);
    pc.disc("SMALL.DAT", 700);
    pcsetdrivefree('C', 65536);
    pcsetcurrent("D:\\");
    total = 100;
    copy_file("C:\\KORVA\\SMALL.DAT", "SMALL.DAT", 700);
    EXPECT_EQ(copy_abort, 0);
    copy_file("C:\\KORVA\\BIG.DAT", "BIG.DAT", 100000);
    EXPECT_EQ(copy_abort, 2);
    EXPECT_EQ(copy_failures, 1);
    EXPECT_FALSE(pc.exists("KORVA/BIG.DAT"));
    EXPECT_EQ(copied, 700);
    pcsetdrivefree('C', -1);
}

// A file over a buffer long with Esc held: the abort is noted at the first
// progress update and the file is finished all the same.
TEST(CopyFile, EscHeldFinishesTheFileThenAborts)
{
    RunPC pc;
    pc.disc("HUGE.DAT", 3 * 524288 + 10);
    pcsetcurrent("D:\\");
    total = 1600;
    InstallPC::key(1, 1);
    copy_file("C:\\KORVA\\HUGE.DAT", "HUGE.DAT", 3 * 524288 + 10);
    InstallPC::key(1, 0);
    EXPECT_EQ(copy_abort, 1);
    EXPECT_EQ(pc.read("KORVA/HUGE.DAT"), pattern(3 * 524288 + 10));
    EXPECT_EQ(copy_failures, 0);
}

TEST(Progress, NothingToCopyDividesByNothing)
{
    RunPC pc;
    total = 0;
    copied = 0;
    show_progress();
    EXPECT_EQ(copy_abort, 0);
}

TEST(MakePath, EveryFolderAlongThePath)
{
    InstallPC pc;
    make_path("C:\\ONE\\TWO\\THREE");
    EXPECT_TRUE(std::filesystem::is_directory(pc.path("ONE/TWO/THREE")));
}
