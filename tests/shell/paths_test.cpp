// The data-folder paths of every install type and the packed-name rule.
#include "instdat/install.h"
#include "game/paths.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(Paths, EveryBuilderForEveryInstallType)
{
    TestPC pc;
    // Drive 4 gives the letter D, and drive 5 (below) gives E.
    cddrive = 4;
    for (int type = 0; type <= 4; type++) {
        insttype = type;
        // Stadiums are local only for types 2 and 4. Art, modem, data and sound are local for
        // every type, and video and CD sound always come from the disc.
        bool stadlocal = type == 2 || type == 4;
        SCOPED_TRACE("install type " + std::to_string(type));
        EXPECT_STREQ(MakeArtPath("stadium1.fsh"), "./art/stadium1.fsh");
        EXPECT_STREQ(MakeStadPath("bal.std"), stadlocal ? "./stad/bal.std" : "D:/stad/bal.std");
        EXPECT_STREQ(MakeVideoPath("intro.tgv"), "D:/video/intro.tgv");
        EXPECT_STREQ(MakeCdSoundPath("MENU01.ASF"), "D:/sound/MENU01.ASF");
        EXPECT_STREQ(MakeModemPath("modems.cfg"), "./modem/modems.cfg");
        EXPECT_STREQ(MakeDataPath("players.att"), "./data/players.att");
        EXPECT_STREQ(MakeSoundPath("gameplay.bkh"), "./sound/gameplay.bkh");
        // Nothing lies in the local fegfx folder: only type 4 reads it.
        EXPECT_STREQ(MakeFegfxPath("gamesetu.fsh"),
                     type == 4 ? "./fegfx/gamesetu.fsh" : "D:/fegfx/gamesetu.fsh");
    }
}

TEST(Paths, FrontEndFileIsLocalWhereItsPackedFormIsThere)
{
    TestPC pc;
    pc.write("FEGFX/GAMESETU.CFS", std::string("packed"));
    // With its packed .cfs form present, gamesetu is local on types 0 to 3, but teamsele, which
    // has only its plain .fsh locally, still comes from the disc.
    pc.write("FEGFX/TEAMSELE.FSH", std::string("plain")); // only the plain form
    cddrive = 5;
    for (int type : {0, 1, 2, 3}) {
        insttype = type;
        EXPECT_STREQ(MakeFegfxPath("gamesetu.fsh"), "./fegfx/gamesetu.fsh");
        EXPECT_STREQ(MakeFegfxPath("teamsele.fsh"), "E:/fegfx/teamsele.fsh");
    }
}

TEST(Paths, PackedNameReplacesEverythingAfterTheFirstDotBeyondTheFirstCharacter)
{
    struct {
        const char *path, *packed;
    } cases[] = {
        {"./fegfx/gamesetu.fsh", "./fegfx/gamesetu.cfs"},
        {"./data/players.att", "./data/players.cfs"},
        {"frontend.pal", "frontend.cfs"},
        {"a.b.c", "a.cfs"},
        {"D:/video/intro.tgv", "D:/video/intro.cfs"},
        {"noext", "noext"},
        {".hidden", ".hidden"},
        {"", ""},
    };
    for (auto c : cases) {
        char out[PATHBUFSIZE];
        EXPECT_STREQ(MakePackedName(out, sizeof out, c.path), c.packed) << c.path;
    }
    char small[8];
    // An 8-byte buffer holds 7 characters and the terminator, so the output is cut at 7.
    EXPECT_STREQ(MakePackedName(small, sizeof small, "abcdefghij.fsh"), "abcdefg");
    EXPECT_STREQ(MakePackedName(small, sizeof small, "abcdef.x"), "abcdef."); // no room for cfs
}

TEST(Paths, OneSharedBufferThatALongNameCannotOverrun)
{
    insttype = 2;
    char *a = MakeArtPath("one.fsh");
    char *b = MakeDataPath("two.dat");
    // Every builder writes into the one pathbuf, so the second call overwrites the first, and a
    // now reads the data path.
    EXPECT_EQ(a, pathbuf);
    EXPECT_EQ(b, pathbuf);
    EXPECT_STREQ(a, "./data/two.dat");
    std::string longname(500, 'x');
    MakeStadPath(longname.c_str());
    // A 500-character name is cut to fill the buffer exactly, leaving room for the terminator.
    EXPECT_EQ(std::strlen(pathbuf), PATHBUFSIZE - 1);
}
