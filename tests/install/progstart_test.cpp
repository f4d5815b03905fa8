// The command line: the source drive and folder, the one switch read, the
// refusal away from the disc; the menu keys; the exit into the install
// folder.
#include "testpc.h"
#include "install/frame.h"
#include "install/mainmenu.h"
#include "install/progstart.h"
#include "install/state.h"
#include "cmn/memman.h"
#include "pc/dosfs.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// Builds a null-terminated argv the way main receives it. find_source answers 1 to go on, or 0
// when the start is refused, as the test below shows.
int start(std::vector<const char *> args)
{
    std::vector<char *> argv;
    for (const char *a : args)
        argv.push_back(const_cast<char *>(a));
    argv.push_back(nullptr);
    return find_source((int)args.size(), argv.data());
}

} // namespace

// Only the first argument counts, compared case by case: "SETUP" sets nothing, "rev setup" sets
// only reverse, and "setup win" sets only setup. Each case takes the source C: (drive 2) and the
// folder "C:\" from the program's own path.
TEST(Switches, OnlyTheFirstArgumentExactlyAsWritten)
{
    struct {
        std::vector<const char *> args;
        int setup, reverse, win, mem;
    } cases[] = {
        {{"C:\\INSTALL.EXE"}, 0, 0, 0, 0},
        {{"C:\\INSTALL.EXE", "setup"}, 1, 0, 0, 0},
        {{"C:\\INSTALL.EXE", "SETUP"}, 0, 0, 0, 0},
        {{"C:\\INSTALL.EXE", "rev", "setup"}, 0, 1, 0, 0},
        {{"C:\\INSTALL.EXE", "win"}, 0, 0, 1, 0},
        {{"C:\\INSTALL.EXE", "mem", "400", "8000"}, 0, 0, 0, 1},
        {{"C:\\INSTALL.EXE", "setup", "win"}, 1, 0, 0, 0},
    };
    for (const auto &c : cases) {
        TestPC pc;
        ASSERT_EQ(start(c.args), 1);
        EXPECT_EQ(setup_mode, c.setup) << c.args.size();
        EXPECT_EQ(reverse_mode, c.reverse);
        EXPECT_EQ(from_win, c.win);
        EXPECT_EQ(mem_tweak, c.mem);
        EXPECT_EQ(src_drive, 2);
        EXPECT_STREQ(srcpath, "C:\\");
    }
}

// "mem" with one size prints the notice and leaves mem_tweak at 0. With both sizes given, they are
// stored in KB as written.
TEST(Switches, MemNeedsBothSizes)
{
    TestPC pc;
    testing::internal::CaptureStdout();
    start({"C:\\INSTALL.EXE", "mem", "400"});
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "mem: two sizes in KB are needed (mem <DOS KB> <RAM KB>); the switch is ignored\n");
    EXPECT_EQ(mem_tweak, 0);
    start({"C:\\INSTALL.EXE", "mem", "400", "8000"});
    EXPECT_EQ(mem_dos_kb, 400);
    EXPECT_EQ(mem_ram_kb, 8000);
}

// The source folder keeps the path's own case and its closing backslash, while E: becomes drive 4.
// CalSetupSrc matches the drive that was current before the call, and afterwards the disc's root
// is current.
TEST(Source, TheProgramsFolderAndTheSetupDrive)
{
    TestPC pc;
    std::filesystem::create_directories(pc.path("disc/baseball"));
    pcsetdrive('E', pc.path("disc"));
    ASSERT_TRUE(pcsetcurrent("C:\\"));
    ASSERT_EQ(start({"e:\\BASEBALL\\INSTALL.EXE", "setup"}), 1);
    EXPECT_EQ(src_drive, 4);
    EXPECT_STREQ(srcpath, "e:\\BASEBALL\\");
    EXPECT_EQ(CalSetupSrc, 'C');
    EXPECT_EQ(pccurrentpath(), "E:\\"); // the disc's drive is current
}

// With no drive or folder in argv[0], the program is looked for in the current folder. If it is
// missing, the notice is printed and the answer is 0. Once install.exe exists, even in lower case,
// the start goes on with an empty srcpath on C:.
TEST(Source, AwayFromTheDiscWithoutAPath)
{
    TestPC pc;
    testing::internal::CaptureStdout();
    EXPECT_EQ(start({"INSTALL.EXE"}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Please run INSTALL directly from your CD.\n\n");
    pc.write("install.exe", std::string("marker"));
    EXPECT_EQ(start({"INSTALL.EXE"}), 1);
    EXPECT_STREQ(srcpath, "");
    EXPECT_EQ(src_drive, 2);
}

// The up and down keys wrap between row 0 and the last row. 0x4700 and 0x4900 go to row 0, 0x4F00
// and 0x5100 go to the last row, and any other key keeps the row.
TEST(MenuKeys, WrapAroundTheRows)
{
    struct {
        uint16_t key;
        int16_t row;
        int rows;
        int16_t to;
    } cases[] = {
        {0x4800, 0, 2, 1}, {0x5000, 1, 2, 0}, // setup mode's two rows
        {0x4800, 0, 3, 2}, {0x5000, 2, 3, 0}, {0x5000, 0, 3, 1}, {0x4700, 2, 3, 0},
        {0x4900, 1, 3, 0}, {0x4F00, 0, 3, 2}, {0x5100, 0, 3, 2}, {'x', 1, 3, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(menu_key_row(c.key, c.row, c.rows), c.to) << std::hex << c.key;
}

// release_system ends the child with code 0, so the child's final DOS folder can only come back
// through the file named by KORVA_EXITDIR. After an install, that folder is destpath.
TEST(Exit, AfterAnInstallTheProgramEndsInItsFolder)
{
    std::string report = (std::filesystem::temp_directory_path() / "korvainstallexit.txt").string();
    // Removing the file first keeps an earlier report from passing the test.
    std::filesystem::remove(report);
    EXPECT_EXIT(
        {
            setenv("KORVA_EXITDIR", report.c_str(), 1);
            TestPC pc;
            std::filesystem::create_directories(pc.path("KORVA"));
            pcsetdrive('D', pc.path("disc"));
            std::filesystem::create_directories(pc.path("disc"));
            pcsetcurrent("D:\\");
            initmemmandefault(200);
            install_ok = 1;
            dest_drive = 2;
            std::snprintf(destpath, sizeof destpath, "C:\\KORVA");
            release_system();
        },
        testing::ExitedWithCode(0), "");
    std::ifstream in(report);
    std::string dos;
    std::getline(in, dos);
    EXPECT_EQ(dos, "C:\\KORVA");
    std::filesystem::remove(report);
}

// With install_ok left unset, the folder reported is the one current before the exit: D:\.
TEST(Exit, WithoutAnInstallTheFolderStays)
{
    std::string report = (std::filesystem::temp_directory_path() / "korvainstallstay.txt").string();
    std::filesystem::remove(report);
    EXPECT_EXIT(
        {
            setenv("KORVA_EXITDIR", report.c_str(), 1);
            TestPC pc;
            pcsetdrive('D', pc.path("disc"));
            std::filesystem::create_directories(pc.path("disc"));
            pcsetcurrent("D:\\");
            initmemmandefault(200);
            dest_drive = 2;
            std::snprintf(destpath, sizeof destpath, "C:\\KORVA");
            release_system();
        },
        testing::ExitedWithCode(0), "");
    std::ifstream in(report);
    std::string dos;
    std::getline(in, dos);
    EXPECT_EQ(dos, "D:\\");
    std::filesystem::remove(report);
}
