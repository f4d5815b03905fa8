// The DOS command line handed over from the host, and the report of the
// folder the program ended in.
#include "pc/dosfs.h"
#include "testpc.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

TEST(CommandLine, TheProgramPathIsTheCurrentFolderWithTheNameInCapitals)
{
    // Cleared so that a KORVA_PROGRAM from the environment does not replace the path derived
    // below.
    unsetenv("KORVA_PROGRAM");
    TestPC pc;
    std::filesystem::create_directories(pc.path("disc"));
    ASSERT_TRUE(pcsetcurrent("C:\\DISC"));
    const char *host[] = {"/usr/local/bin/install", "setup", "x"};
    // argv[0] is the current DOS folder plus the host program's base name in capitals with .EXE;
    // the other arguments pass unchanged, and argv ends with a null.
    pcsetcommandline(3, host);
    char **argv;
    ASSERT_EQ(pcargs(&argv), 3);
    EXPECT_STREQ(argv[0], "C:\\DISC\\INSTALL.EXE");
    EXPECT_STREQ(argv[1], "setup");
    EXPECT_STREQ(argv[2], "x");
    EXPECT_EQ(argv[3], nullptr);

    ASSERT_TRUE(pcsetcurrent("C:\\"));
    // At the root, the folder's trailing backslash is not doubled, giving C:\INSTALL.EXE.
    pcsetcommandline(1, host);
    ASSERT_EQ(pcargs(&argv), 1);
    EXPECT_STREQ(argv[0], "C:\\INSTALL.EXE");
}

TEST(CommandLine, KorvaProgramNamesThePath)
{
    // The variable replaces the derived path exactly as given.
    setenv("KORVA_PROGRAM", "E:\\INSTALL.EXE", 1);
    TestPC pc;
    const char *host[] = {"install"};
    pcsetcommandline(1, host);
    char **argv;
    EXPECT_EQ(pcargs(&argv), 1);
    EXPECT_STREQ(argv[0], "E:\\INSTALL.EXE");
    unsetenv("KORVA_PROGRAM");
}

TEST(CommandLine, TheExitReportNamesTheFolderTheProgramEndedIn)
{
    std::string report = (std::filesystem::temp_directory_path() / "korvaexitdir.txt").string();
    std::filesystem::remove(report);
    // EXPECT_EXIT runs the block in a child process, so pcexit can end it; the report's first line
    // is the DOS folder in capitals, and the second is the host folder in its real case.
    EXPECT_EXIT(
        {
            setenv("KORVA_EXITDIR", report.c_str(), 1);
            TestPC pc;
            std::filesystem::create_directories(pc.path("Korva"));
            pcsetcurrent("C:\\korva");
            pcexit(0);
        },
        testing::ExitedWithCode(0), "");
    std::ifstream in(report);
    std::string dos, host;
    std::getline(in, dos);
    std::getline(in, host);
    EXPECT_EQ(dos, "C:\\KORVA");
    EXPECT_EQ(std::filesystem::path(host).filename(), "Korva");
    std::filesystem::remove(report);
}
