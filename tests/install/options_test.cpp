// The destination: the proposed folder and its probe, the checks a typed
// path passes with each message, and the characters the path editor takes.
#include "installpc.h"
#include "install/dosutil.h"
#include "install/options.h"
#include "install/state.h"
#include "install/texts.h"
#include "pc/cdrom.h"
#include "pc/dosfs.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{

// answer is what the fake overwrite prompt returns, and asked counts how many times it was called.
int answer;
int asked;
// Installed as ask_overwrite by DestPC; the folder name passed in is ignored.
int answer_overwrite(const char *)
{
    asked++;
    return answer;
}

// C: the test's folder, D: the disc, E: a write-protected hard drive.
struct DestPC : InstallPC {
    DestPC()
    {
        std::filesystem::create_directories(path("disc"));
        std::filesystem::create_directories(path("e"));
        pcsetdrive('D', path("disc"));
        pcsetdrive('E', path("e"));
        pcsetdrivereadonly('E', 1);
        // Drive numbers count from 0 = A:, so 3 marks D:, the disc, as the source.
        src_drive = 3;
        // Each check that finds an existing folder goes through this fake instead of asking.
        ask_overwrite = answer_overwrite;
    }
};

} // namespace

// Each case gives the typed path, the code check_destination answers, the stop index (compared
// only for codes 5 and 6), and the two message lines check_message gives for that code.
TEST(Destination, EveryCheckGivesItsCodeAndMessage)
{
    struct {
        const char *path;
        int code, stop;
        const char *one, *two;
    } cases[] = {
        {"C:", 1, 0, "Invalid path", "Press F1 for Help"},
        {"C:KORVA", 1, 0, "Invalid path", "Press F1 for Help"},
        {"eiluxkoxa", 1, 0, "You betcha!", ""},
        {"A:\\KORVA", 7, 0, "You cannot install to a floppy drive", ""},
        {"Q:\\KORVA", 2, 0, "Q: is not a valid drive", ""},
        {"C:\\.DIR", 1, 3, "Invalid path", "Press F1 for Help"},
        {"C:\\TOOLONGNAME", 5, 11, "Each directory name in the path",
         "Must be 8 characters or shorter"},
        {"C:\\DIR.LONG", 6, 10, "No more than 3 characters",
         "may follow a period in a directory name."},
        {"D:\\KORVA", 3, 8, "You cannot install to your CD", ""},
        {"C:\\", 9, 0, "Error - Cannot Install to a Root Directory", ""},
        {"C:\\GAMES\\KORVA", 1, 14, "Invalid path",
         "Press F1 for Help"}, // only the last folder is new
        {"C:\\AFILE", 1, 8, "Invalid path", "Press F1 for Help"},
        {"E:\\KORVA", 4, 8, "Drive E: Cannot be written to", ""},
        {"C:\\KORVA", 0, 8, "", ""},
        {"C:\\KORVA\\", 0, 9, "", ""},
    };
    for (const auto &c : cases) {
        DestPC pc;
        // AFILE is a file and not a folder, so "C:\AFILE" is refused with code 1.
        pc.write("AFILE", std::string("x"));
        char path[64];
        // check_destination takes a writable buffer, so each literal is copied into one first.
        std::snprintf(path, sizeof path, "%s", c.path);
        // Starting at -1 shows whether a case never set the stop.
        int stop = -1;
        EXPECT_EQ(check_destination(path, &stop), c.code) << c.path;
        // Stop marks the character that broke the rule. In "C:\TOOLONGNAME", the name starts at
        // index 3, so index 11 is its ninth letter. In "C:\DIR.LONG", the period is at 6, so index
        // 10 is the fourth character after it.
        if (c.code == 5 || c.code == 6) {
            EXPECT_EQ(stop, c.stop) << c.path;
        }
        char buffer[120];
        const char *one = nullptr, *two = nullptr;
        // Messages that name the drive or path, such as "Q: is not a valid drive", are built in
        // the buffer. That is why its size goes along with it.
        check_message(c.code, c.path[0], c.path, &one, &two, buffer, (int)sizeof buffer);
        EXPECT_STREQ(one, c.one) << c.path;
        EXPECT_STREQ(two, c.two) << c.path;
        // Nothing is left behind by a check.
        EXPECT_FALSE(pc.exists("KORVA")) << c.path;
    }
}

// An existing C:\OLD calls the prompt exactly once. A yes gives code 0 and sets overwrite_ok to 1;
// a no gives code 8 and leaves overwrite_ok at 0.
TEST(Destination, AnExistingFolderAsksAndOverwritesOnlyOnYes)
{
    for (int yes = 0; yes < 2; yes++) {
        DestPC pc;
        std::filesystem::create_directories(pc.path("OLD"));
        answer = yes;
        asked = 0;
        char path[] = "C:\\OLD";
        int stop = 0;
        EXPECT_EQ(check_destination(path, &stop), yes ? 0 : 8);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(overwrite_ok, yes);
    }
}

// Codes from 100 up give drive messages, and the letter comes from the second argument, not from
// the path: 102 and 111 have texts of their own, and 100 gets the general one.
TEST(Destination, TheDriveMessagesOfCriticalErrors)
{
    struct {
        int code;
        const char *text;
    } cases[] = {{102, "Drive F: Has no disk in it"},
                 {111, "Unable to read drive F:"},
                 {100, "Error accessing drive F:"}};
    for (const auto &c : cases) {
        char buffer[120];
        const char *one = nullptr, *two = nullptr;
        check_message(c.code, 'F', "F:\\KORVA", &one, &two, buffer, (int)sizeof buffer);
        EXPECT_STREQ(one, c.text);
    }
}

// Lower case is raised, both slash forms become a backslash, and refused characters give 0. The
// two high bytes map to the values in the table.
TEST(PathEditor, TypedCharactersAreUpperCasedOrRefused)
{
    struct {
        char typed, taken;
    } cases[] = {{'c', 'C'},
                 {'/', '\\'},
                 {'|', '\\'},
                 {':', ':'},
                 {'.', '.'},
                 {'~', '~'},
                 {'_', '_'},
                 {'7', '7'},
                 {'!', '!'},
                 {'*', 0},
                 {' ', 0},
                 {'+', 0},
                 {'"', 0},
                 {'?', 0},
                 {(char)0x84, (char)0x8E},
                 {(char)0x81, (char)0x9A}};
    for (const auto &c : cases)
        EXPECT_EQ(path_char(c.typed), c.taken) << (int)(unsigned char)c.typed;
}

// The folder proposed is C:\KORVA on drive 2. A probe folder ending in byte 0xE5 already exists,
// so the probe created is the one ending in 0xE4. It is left behind for the test to remove.
TEST(DefaultDestination, TheProbeStepsDownPastAnExistingOne)
{
    DestPC pc;
    std::string taken = std::string("KORV") + (char)0xE5;
    std::filesystem::create_directories(pc.path(taken));
    char probe[16];
    getdefdest(probe, (int)sizeof probe);
    EXPECT_STREQ(destpath, "C:\\KORVA");
    EXPECT_EQ(dest_drive, 2);
    EXPECT_EQ(std::string(probe), std::string("C:\\KORV") + (char)0xE4);
    EXPECT_TRUE(dos_is_folder(probe));
    EXPECT_TRUE(dos_rmdir(probe));
}

TEST(DefaultDestination, WithoutADriveToProposeTheProgramEndsSayingWhy)
{
    // Only C: and the source drive. From the disc, C: too full is the
    // fault; from C: itself, with all the room there is, the installer was
    // started away from the disc, and C: is passed over as the disc.
    struct {
        const char *what;
        int source;      // drive of the installer, 0 = A:
        int32_t cfreekb; // free on C:
        const char *said;
    } cases[] = {
        {"from the disc, C: full", 3, 400,
         "Your hard disk is full\\.  You need to delete some files before you can install this "
         "game\\.\n\n"},
        {"from C:", 2, 60000, "Please run INSTALL directly from your CD\\.\n\n"},
    };
    // SCOPED_TRACE labels any failure with the case. Both cases exit with code 0, and the "\\." in
    // the texts escapes the periods for the regex.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                tostderr();
                DestPC pc;
                std::filesystem::create_directories(pc.path("cd"));
                pc.write("cd/INSTALL.EXE", std::vector<uint8_t>(16, 0));
                pcsetcdrom('D', pc.path("cd"));
                pcsetdrive('E', "");
                pcsetdrivefree('C', c.cfreekb * 1024);
                src_drive = c.source;
                char probe[16];
                getdefdest(probe, (int)sizeof probe);
            },
            testing::ExitedWithCode(0), c.said);
    }
}
