// The master save: its layout, creation with the league's defaults,
// reading back, writing, the slot files and every refusal of a bad file.
#include "leaguedefaults.h"
#include "leaguetest.h"
#include "league/defroster.h"
#include "league/derbyrec.h"
#include "league/plstats.h"
#include "league/slotcheck.h"
#include "league/store.h"
#include "league/trades.h"
#include "cmn/files.h"
#include "pc/dosfs.h"
#include "../cmn/files_faults.h"

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <filesystem>

namespace
{

// The options record's defaults with the master in use, byte by byte.
const uint8_t DEFAULTOPTIONS[45] = {
    0,    4,    4, 3, 1,  127, 127, 127, 127, 4, 6, 14, // mode .. lastaway
    3,    4,    4, 6, 14,                               // series set-up
    2,    3,    3, 4, 4,                                // playoff set-up
    3,    4,    4,                                      // season set-up
    0,    0,    0, 0,                                   // derby
    0x0B, 0,    0, 0,                                   // options bits 0, 1, 3
    0,    0,    0, 0,                                   // DH for league 1
    1,    0,    0, 0,                                   // DH for league 0
    0x20, 0x01, 0, 0,                                   // flags: master in use, wind
};

bool allbytes(const std::vector<uint8_t> &b, size_t at, size_t n, uint8_t value)
{
    for (size_t i = at; i < at + n; i++)
        if (b[i] != value) return false;
    return true;
}

std::vector<uint8_t> imagecopy()
{
    const uint8_t *p = (const uint8_t *)mastersave;
    return std::vector<uint8_t>(p, p + MASTERSAVESIZE);
}

void setstarted(int32_t kind)
{
    uint8_t *p = (uint8_t *)mastersave;
    if (kind == SLOT_SEASON) p[74586] |= 1;
    if (kind == SLOT_SERIES) p[75088 + 3] |= 0x20; // bit 29 of the word
    if (kind == SLOT_PLAYOFFS) p[78610] |= 1;
}

} // namespace

TEST(MasterSave, FieldsLieAtTheirFileOffsets)
{
    EXPECT_EQ(sizeof(MASTER_SAVE), 78719u);
    struct {
        size_t offset, expected;
    } cases[] = {
        {offsetof(MASTER_SAVE, options), 0},          {offsetof(MASTER_SAVE, createdattr), 45},
        {offsetof(MASTER_SAVE, createdpitcher), 445}, {offsetof(MASTER_SAVE, creatednames), 670},
        {offsetof(MASTER_SAVE, createdids), 1470},    {offsetof(MASTER_SAVE, derby), 1570},
        {offsetof(MASTER_SAVE, rosters), 1610},       {offsetof(MASTER_SAVE, battinga), 3842},
        {offsetof(MASTER_SAVE, pitchinga), 16892},    {offsetof(MASTER_SAVE, battingb), 20828},
        {offsetof(MASTER_SAVE, pitchingb), 33878},    {offsetof(MASTER_SAVE, stamina), 37814},
        {offsetof(MASTER_SAVE, lastpitched), 38142},  {offsetof(MASTER_SAVE, uniforms), 39454},
        {offsetof(MASTER_SAVE, injureduntil), 40179}, {offsetof(MASTER_SAVE, injuries), 41629},
        {offsetof(MASTER_SAVE, lineups), 42354},      {offsetof(MASTER_SAVE, unused), 43434},
        {offsetof(MASTER_SAVE, season), 43470},       {offsetof(MASTER_SAVE, series), 74590},
        {offsetof(MASTER_SAVE, playoffs), 75092},     {offsetof(MASTER_SAVE, slots), 78614},
        {offsetof(MASTER_SAVE, seasonname), 78626},   {offsetof(MASTER_SAVE, playoffsname), 78657},
        {offsetof(MASTER_SAVE, seriesname), 78688},   {offsetof(ROSTER_REC, ids), 22},
    };
    for (auto c : cases)
        EXPECT_EQ(c.offset, c.expected);
}

TEST_F(League, EmptyFolderCreatesTheDefaultMaster)
{
    LoadPlayerDatabase();
    InitMasterSave();
    EXPECT_EQ(mastersave, nullptr); // start-up leaves no image
    std::vector<uint8_t> b = master();
    ASSERT_EQ(b.size(), 78719u);
    EXPECT_EQ(std::memcmp(b.data(), DEFAULTOPTIONS, 45), 0);
    EXPECT_EQ(std::memcmp(&gv, DEFAULTOPTIONS, 45), 0);

    // Created players: nothing but free ids; the pool is empty.
    EXPECT_TRUE(allbytes(b, 45, 1470 - 45, 0));
    for (int n = 0; n < 25; n++)
        EXPECT_EQ(filei32(b, 1470 + 4 * n), -1) << n;
    for (int n = 0; n < 10; n++) {
        EXPECT_EQ(filei16(b, 1570 + 4 * n), -1) << n;
        EXPECT_EQ(filei16(b, 1572 + 4 * n), 0) << n;
    }
    for (int team = 0; team < 31; team++) {
        size_t at = 1610 + 72 * (size_t)team;
        EXPECT_EQ(b[at], 0) << team;
        std::vector<int> ids = team < 30 ? defaultrosterids(team) : std::vector<int>{};
        ids.resize(25, -1);
        for (int s = 0; s < 25; s++)
            EXPECT_EQ(filei16(b, at + 22 + 2 * s), ids[(size_t)s]) << team << " " << s;
    }
    // Saved lineups: the default batting orders, the DH's or the pitcher of
    // the day's place marked 1.
    for (int team = 0; team < 30; team++) {
        for (int i = 0; i < 9; i++) {
            const LINEUPPLACE &p = defaultlineups[team][i];
            EXPECT_EQ((uint32_t)filei32(b, 42354 + 36 * (size_t)team + 4 * (size_t)i),
                      (uint32_t)p.id | (uint32_t)p.position << 10)
                << team << " " << i;
        }
    }
    EXPECT_TRUE(allbytes(b, 39454, 725, 255)); // no uniform overrides
    // Statistics, injuries and days last pitched cleared; each rostered
    // pitcher rested.
    EXPECT_TRUE(allbytes(b, 3842, 37814 - 3842, 0));
    EXPECT_TRUE(allbytes(b, 38142, 1312, 0));
    EXPECT_TRUE(allbytes(b, 40179, 1450 + 725, 0));
    for (int id = 0; id < NUMDBPITCHERS; id++)
        EXPECT_EQ(b[37814 + (size_t)id], players[(size_t)id].stamina * 32 + 31) << id;
    // Season, series and playoffs blocks and the unused bytes are zero; no
    // slot is open.
    EXPECT_TRUE(allbytes(b, 43434, 78614 - 43434, 0));
    for (int k = 0; k < 3; k++)
        EXPECT_EQ(filei32(b, 78614 + 4 * (size_t)k), -1);
    EXPECT_TRUE(allbytes(b, 78626, 93, 0));
}

TEST_F(League, NewMasterStartsFromClearedMemory)
{
    // Leave garbage where the new image is likely to be reserved.
    void *junk = reservememadr("junk", MASTERSAVESIZE, 0);
    std::memset(junk, 0xAB, MASTERSAVESIZE);
    freemem(junk);
    start();
    std::vector<uint8_t> b = master();
    ASSERT_EQ(b.size(), 78719u);
    EXPECT_TRUE(allbytes(b, 43434, 78614 - 43434, 0));
    EXPECT_TRUE(allbytes(b, 45, 1470 - 45, 0));
    EXPECT_TRUE(allbytes(b, 1610 + 72 * 30 + 1, 21, 0));
}

TEST_F(League, OptionsComeBackFromTheFile)
{
    start();
    gv.musicvol = 50;
    gv.lasthome = 20;
    EXPECT_TRUE(CloseMasterSave());
    EXPECT_EQ(mastersave, nullptr);
    std::memset(&gv, 0, sizeof gv);
    InitMasterSave();
    EXPECT_EQ(gv.musicvol, 50);
    EXPECT_EQ(gv.lasthome, 20);
    EXPECT_TRUE(gv.flags & GVF_MASTER);
    EXPECT_EQ(mastersave, nullptr);
    ReopenMasterSave();
    ASSERT_NE(mastersave, nullptr);
    EXPECT_EQ(+mastersave->options.musicvol, 50);
}

TEST_F(League, OptionsReadBackArePulledIntoRange)
{
    start();
    CloseMasterSave();
    std::vector<uint8_t> b = master();
    b[0] = 7;    // mode
    b[9] = 9;    // last innings index
    b[10] = 99;  // last home team
    b[11] = 45;  // last visiting team
    b[12] = 9;   // series length index
    b[17] = 5;   // first playoff series
    b[18] = 4;   // league series
    b[19] = 200; // final
    pc.write("KVMASTER.SAV", b);
    InitMasterSave();
    EXPECT_EQ(gv.mode, 2);
    EXPECT_EQ(gv.lastinnings, 4);
    EXPECT_EQ(gv.lasthome, 29); // the last team with a flag
    EXPECT_EQ(gv.lastaway, 29);
    EXPECT_EQ(gv.series[0], 3);
    EXPECT_EQ(gv.playoffs, 3);
    EXPECT_EQ(gv.playofflenlea, 3);
    EXPECT_EQ(gv.playofflenwor, 3);
    gv.mode = 200;
    gv.series[0] = 4;
    ReopenMasterSave();
    EXPECT_EQ(gv.mode, 2);
    EXPECT_EQ(gv.series[0], 3);
}

TEST_F(League, MasterOfTheWrongLengthIsKeptAsideAndReplaced)
{
    pc.write("KVMASTER.SAV", std::vector<uint8_t>(1000, 'Z'));
    start();
    EXPECT_EQ(pc.read("KVMASTER.BAD"), std::vector<uint8_t>(1000, 'Z'));
    EXPECT_EQ(master().size(), 78719u);
    EXPECT_EQ(std::memcmp(master().data(), DEFAULTOPTIONS, 45), 0);
    EXPECT_EQ(+mastersave->rosters[5].ids[0], 57); // team 5's first pitcher

    // One byte too long, while the master is in use: the game keeps its
    // options and goes on with a fresh master.
    gv.sfxvol = 33;
    CloseMasterSave();
    std::vector<uint8_t> longer = master();
    longer.push_back(0);
    pc.write("KVMASTER.SAV", longer);
    ReopenMasterSave();
    ASSERT_NE(mastersave, nullptr);
    EXPECT_EQ(pc.read("KVMASTER.B01"), longer);
    EXPECT_EQ(pc.read("KVMASTER.BAD"), std::vector<uint8_t>(1000, 'Z'));
    std::vector<uint8_t> b = master();
    ASSERT_EQ(b.size(), 78719u);
    EXPECT_EQ(gv.sfxvol, 33);
    EXPECT_EQ(b[7], 33);
    EXPECT_EQ(filei32(b, 78614), -1);
}

TEST_F(League, EmptyMasterFileIsABadFileNotAMissingOne)
{
    start();
    CloseMasterSave();
    pc.write("KVMASTER.SAV", std::vector<uint8_t>{});
    ReopenMasterSave();
    ASSERT_NE(mastersave, nullptr);
    EXPECT_EQ(master().size(), 78719u);
}

TEST_F(League, MasterThatDisappearsEndsTheProgram)
{
    start();
    CloseMasterSave();
    std::filesystem::remove(pc.path("KVMASTER.SAV"));
    EXPECT_EXIT(
        {
            tostderr();
            ReopenMasterSave();
        },
        testing::ExitedWithCode(2), "--> Master Save File disappeared");
}

TEST_F(League, MasterThatCannotBeCreatedEndsTheProgram)
{
    std::filesystem::create_directories(pc.path("KVMASTER.$$N"));
    LoadPlayerDatabase();
    EXPECT_EXIT(
        {
            tostderr();
            InitMasterSave();
        },
        testing::ExitedWithCode(2),
        "--> WE SHOULD NEVER BE HERE: Master Save File C:\\\\KVMASTER.SAV could not be written");
}

TEST_F(League, MasterThatCannotBeMovedAsideIsKeptAndTheProgramStops)
{
    const std::vector<uint8_t> bad = pattern(1000);
    const std::string kept = "Master Save File C:\\\\KVMASTER.SAV \\(1000 bytes, a master save has "
                             "78719\\) was kept as it is, with no new master written over it: ";
    struct {
        const char *what;
        bool inuse;    // found bad by ReopenMasterSave, else at start-up
        bool alltaken; // KVMASTER.BAD and .B01 to .B99 exist
        bool readonly; // drive C: takes no writes
        const char *why;
    } cases[] = {
        {"start-up, every name taken", false, true, false,
         "KVMASTER.BAD and KVMASTER.B01 to KVMASTER.B99 are all taken"},
        {"start-up, read-only folder", false, false, true, "the folder is read-only"},
        {"in use, every name taken", true, true, false,
         "KVMASTER.BAD and KVMASTER.B01 to KVMASTER.B99 are all taken"},
        {"in use, read-only folder", true, false, true, "the folder is read-only"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto &e : std::filesystem::directory_iterator(pc.root))
            if (e.path().filename() != "DATA") std::filesystem::remove_all(e.path());
        if (c.inuse) {
            start();
            CloseMasterSave();
        }
        pc.write("KVMASTER.SAV", bad);
        if (c.alltaken)
            for (int n = 0; n < 100; n++) {
                char name[16];
                std::snprintf(name, sizeof name, n ? "KVMASTER.B%02d" : "KVMASTER.BAD", n);
                pc.write(name, std::vector<uint8_t>{(uint8_t)n});
            }
        pcsetdrivereadonly('C', c.readonly);
        EXPECT_EXIT(
            {
                tostderr();
                if (c.inuse) {
                    ReopenMasterSave();
                } else {
                    LoadPlayerDatabase();
                    InitMasterSave();
                }
            },
            testing::ExitedWithCode(2), kept + c.why);
        pcsetdrivereadonly('C', 0);
        EXPECT_EQ(master(), bad);
        int files = 0;
        for (const auto &e : std::filesystem::directory_iterator(pc.root))
            files += e.path().filename() != "DATA";
        EXPECT_EQ(files, c.alltaken ? 101 : 1);
        if (c.alltaken) {
            EXPECT_EQ(pc.read("KVMASTER.B57"), std::vector<uint8_t>{57});
        }
    }
}

TEST_F(League, MasterIsKeptAsideUnderTheFirstNameThatTakesIt)
{
    // A folder of the first name: DOS will not rename onto it.
    std::filesystem::create_directories(pc.path("KVMASTER.BAD"));
    pc.write("KVMASTER.SAV", pattern(1000));
    start();
    EXPECT_EQ(pc.read("KVMASTER.B01"), pattern(1000));
    EXPECT_EQ(master().size(), 78719u);
}

TEST_F(League, MasterInAReadOnlyFolderCannotBeCreatedAndSaysSo)
{
    pcsetdrivereadonly('C', 1);
    EXPECT_EXIT(
        {
            tostderr();
            LoadPlayerDatabase();
            InitMasterSave();
        },
        testing::ExitedWithCode(2),
        "--> Master Save File C:\\\\KVMASTER.SAV cannot be created: the folder is read-only");
    EXPECT_FALSE(pc.exists("KVMASTER.SAV"));
}

TEST_F(League, SavingWithNoSlotOpenWritesOnlyTheMaster)
{
    start();
    gv.crowdvol = 12;
    EXPECT_TRUE(SaveMaster());
    EXPECT_EQ(master()[6], 12);
    for (const auto &e : std::filesystem::directory_iterator(pc.root)) {
        std::string name = e.path().filename().string();
        EXPECT_TRUE(name == "DATA" || name == "KVMASTER.SAV") << name;
    }
}

TEST_F(League, FailedWritesAreReportedAndKeepTheOldFiles)
{
    start();
    StartSlot(SLOT_SERIES, 1, "Short series");
    std::vector<uint8_t> before = master();
    std::vector<uint8_t> slotbefore = pc.read("KVSERI01.SAV");
    ASSERT_EQ(slotbefore, before);

    std::filesystem::create_directories(pc.path("KVMASTER.$$N"));
    gv.speechvol = 1;
    EXPECT_FALSE(SaveMaster());
    EXPECT_EQ(master(), before);
    EXPECT_NE(pc.read("KVSERI01.SAV"), slotbefore); // the slot was written
    EXPECT_EQ(masterfailed, 1);
    EXPECT_EQ(masterkind, -1);

    std::filesystem::remove(pc.path("KVMASTER.$$N"));
    std::filesystem::create_directories(pc.path("KVSERI01.$$N"));
    gv.speechvol = 2;
    std::vector<uint8_t> slotnow = pc.read("KVSERI01.SAV");
    EXPECT_FALSE(SaveSeriesSlot());
    EXPECT_FALSE(SaveMaster());
    EXPECT_EQ(master()[8], 2); // the master was written
    EXPECT_EQ(pc.read("KVSERI01.SAV"), slotnow);
    EXPECT_EQ(masterfailed, 0);
    EXPECT_EQ(masterkind, SLOT_SERIES);
    EXPECT_FALSE(CloseMasterSave());
    EXPECT_EQ(mastersave, nullptr);
}

// What the disk cannot take outlives the close before a match: an image the
// files do not hold is kept and the reopening after the match takes it
// back. Its failure is to be told once for each change it loses; an image
// the files hold is neither kept nor told.
TEST_F(League, AnImageTheDiskCannotTakeOutlivesItsClose)
{
    start();
    ASSERT_TRUE(SaveMaster());
    const std::vector<uint8_t> saved = master();
    pcsetdrivereadonly('C', 1);
    EXPECT_FALSE(SaveMaster());
    EXPECT_EQ(MasterUnsaved(), 0);
    EXPECT_EQ(MasterFailureToTell(), 0);
    EXPECT_FALSE(CloseMasterSave());
    EXPECT_EQ(MasterUnsaved(), 0);

    ReopenMasterSave();
    setroster(30, {12, 13}); // a player joins the free agents
    EXPECT_FALSE(SaveMaster());
    EXPECT_EQ(MasterUnsaved(), 1);
    EXPECT_EQ(MasterFailureToTell(), 1);
    MasterFailureTold();
    EXPECT_FALSE(SaveMaster()); // the next screen's save of the same image
    EXPECT_EQ(MasterFailureToTell(), 0);
    EXPECT_FALSE(CloseMasterSave());
    EXPECT_EQ(mastersave, nullptr);
    EXPECT_EQ(MasterUnsaved(), 1);

    ReopenMasterSave();
    ASSERT_NE(mastersave, nullptr);
    EXPECT_EQ(mastersave->rosters[30].ids[1], 13);
    gv.crowdvol = 20; // another change
    EXPECT_FALSE(SaveMaster());
    EXPECT_EQ(MasterFailureToTell(), 1);
    EXPECT_EQ(master(), saved);

    pcsetdrivereadonly('C', 0);
    EXPECT_TRUE(CloseMasterSave());
    EXPECT_EQ(MasterUnsaved(), 0);
    ReopenMasterSave();
    EXPECT_EQ(mastersave->rosters[30].ids[1], 13);
    EXPECT_EQ(mastersave->options.crowdvol, 20);
}

TEST_F(League, NothingHappensWhileTheMasterIsNotInUse)
{
    start();
    gv.flags &= ~GVF_MASTER;
    std::vector<uint8_t> before = master();
    gv.musicvol = 3;
    StoreOptionsInMaster();
    EXPECT_EQ(+mastersave->options.musicvol, 127);
    EXPECT_TRUE(SaveMaster());
    EXPECT_TRUE(CloseMasterSave());
    EXPECT_NE(mastersave, nullptr);
    EXPECT_EQ(master(), before);
    EXPECT_EQ(LocateSeasonBlock(), nullptr);
    EXPECT_EQ(LocateSeriesBlock(), nullptr);
    EXPECT_EQ(LocatePlayoffsBlock(), nullptr);
    // Roster reads fall back to the default rosters.
    mastersave->rosters[3].ids[0] = 700;
    EXPECT_EQ(GetRosterPlayerId(3, 0), 33);
}

TEST_F(League, BlocksAndOptionsInTheImage)
{
    start();
    const uint8_t *base = (const uint8_t *)mastersave;
    EXPECT_EQ((const uint8_t *)LocateSeasonBlock(), base + 43470);
    EXPECT_EQ((const uint8_t *)LocateSeriesBlock(), base + 74590);
    EXPECT_EQ((const uint8_t *)LocatePlayoffsBlock(), base + 75092);
    gv.batcam = 2;
    StoreOptionsInMaster();
    EXPECT_EQ(base[4], 2);
    EXPECT_EQ(master()[4], 1); // not written yet
}

TEST_F(League, SlotRoundTrip)
{
    start();
    StartSlot(SLOT_SEASON, 3, "Summer of 97");
    EXPECT_EQ(+mastersave->slots[SLOT_SEASON], 3);
    EXPECT_STREQ(mastersave->seasonname, "Summer of 97");
    EXPECT_FALSE(IsModeStarted(SLOT_SEASON));

    // Play the season a little: its block, statistics and conditions.
    setstarted(SLOT_SEASON);
    mastersave->season[100] = 0x5A;
    BATTING_STATS hits{};
    SetBattingCounter(hits, BC_SINGLES, 7);
    PutSeasonBattingStats(0, 11, &hits);
    PLAYER_ATTR hurt{};
    SetAttr(hurt, AF_INJUREDUNTIL, 300);
    SetAttr(hurt, AF_INJURY, 12);
    StorePlayerCondition(0, 11, &hurt);
    mastersave->uniforms[303] = 77;
    EXPECT_TRUE(SaveMaster());
    std::vector<uint8_t> seasonfile = pc.read("KVSEAS03.SAV");
    EXPECT_EQ(seasonfile, master());

    // A series closes the season: its block and statistics are cleared.
    StartSlot(SLOT_SERIES, 1, "Fall series");
    EXPECT_EQ(+mastersave->slots[SLOT_SEASON], -1);
    EXPECT_EQ(+mastersave->slots[SLOT_PLAYOFFS], -1);
    EXPECT_EQ(+mastersave->season[100], 0);
    EXPECT_FALSE(IsModeStarted(SLOT_SEASON));
    BATTING_STATS back{};
    GetBattingStats(0, 11, &back, STATS_SEASON);
    EXPECT_EQ(GetBattingCounter(back, BC_SINGLES), 0u);
    EXPECT_EQ(pc.read("KVSERI01.SAV"), master());
    EXPECT_EQ(pc.read("KVSEAS03.SAV"), seasonfile); // closed slots stay as they were

    // Meanwhile the master's rosters and lineups change.
    ASSERT_TRUE(IsTradeLegal(0, 11, 1, 11));
    ASSERT_TRUE(TradePlayers(0, 11, 1, 11));
    mastersave->lineups[5][0] = 0;
    mastersave->series[10] = 0x33;

    ASSERT_TRUE(LoadSlot(SLOT_SEASON, 3));
    EXPECT_EQ(+mastersave->slots[SLOT_SEASON], 3);
    EXPECT_EQ(+mastersave->slots[SLOT_SERIES], -1);
    EXPECT_EQ(+mastersave->slots[SLOT_PLAYOFFS], -1);
    EXPECT_EQ(+mastersave->series[10], 0);
    EXPECT_TRUE(IsModeStarted(SLOT_SEASON));
    EXPECT_EQ(+mastersave->season[100], 0x5A);
    EXPECT_STREQ(mastersave->seasonname, "Summer of 97");
    EXPECT_EQ(+mastersave->uniforms[303], 77);
    EXPECT_EQ(+mastersave->injureduntil[303], 300);
    EXPECT_EQ(+mastersave->injuries[303], 12);
    EXPECT_EQ(GetBattingCounter(mastersave->battinga[303], BC_SINGLES), 7u);
    // Rosters and lineups stay the master's.
    EXPECT_EQ(+mastersave->rosters[0].ids[11], 317);
    EXPECT_EQ(+mastersave->rosters[1].ids[11], 303);
    EXPECT_EQ(+mastersave->lineups[5][0], 0u);
    // LoadSlot saved: the master and the open slot file are the image.
    EXPECT_EQ(master(), imagecopy());
    EXPECT_EQ(pc.read("KVSEAS03.SAV"), imagecopy());
}

TEST_F(League, SlotKindsKeepTheirOwnBlocksNamesAndStartedBits)
{
    start();
    const char *names[3] = {"season name", "series name", "playoffs name"};
    for (int32_t kind = 0; kind < 3; kind++) {
        StartSlot(kind, kind + 5, names[kind]);
        setstarted(kind);
        EXPECT_TRUE(IsModeStarted(kind)) << kind;
        SaveMaster();
    }
    EXPECT_EQ(filei32(pc.read("KVSERI06.SAV"), 75088) & (1 << 29), 1 << 29);
    EXPECT_EQ(pc.read("KVPLAY07.SAV")[78610] & 1, 1);
    EXPECT_EQ(std::string((const char *)pc.read("KVPLAY07.SAV").data() + 78657), "playoffs name");
    EXPECT_EQ(std::string((const char *)pc.read("KVSERI06.SAV").data() + 78688), "series name");
    ASSERT_TRUE(LoadSeriesSlot(6));
    EXPECT_TRUE(IsModeStarted(SLOT_SERIES));
    EXPECT_FALSE(IsModeStarted(SLOT_PLAYOFFS));
    EXPECT_STREQ(mastersave->seriesname, "series name");
    ASSERT_TRUE(LoadPlayoffsSlot(7));
    EXPECT_TRUE(IsModeStarted(SLOT_PLAYOFFS));
    EXPECT_FALSE(IsModeStarted(SLOT_SERIES));
    EXPECT_EQ(+mastersave->slots[SLOT_SERIES], -1);
    // Starting a kind again clears its started bit.
    StartSlot(SLOT_PLAYOFFS, 7, "again");
    EXPECT_FALSE(IsModeStarted(SLOT_PLAYOFFS));
}

TEST_F(League, ListingSlotNames)
{
    start();
    char names[310];
    std::memset(names, 'x', sizeof names);
    EXPECT_FALSE(ListSlotNames(SLOT_SEASON, names));
    EXPECT_TRUE(allbytes(std::vector<uint8_t>(names, names + 310), 0, 310, 0));

    StartSlot(SLOT_SEASON, 2, "Second");
    StartSlot(SLOT_SEASON, 9, "Ninth");
    // A slot file of the wrong length keeps its row, named as damaged.
    pc.write("KVSEAS05.SAV", std::vector<uint8_t>(78718, 'N'));
    // A name that fills its field is cut inside it.
    std::vector<uint8_t> full = master();
    std::memset(full.data() + 78626, 'L', 31);
    pc.write("KVSEAS07.SAV", full);
    // A file of the right length that no save of the game could be: zeroed,
    // or its name whole but its season naming a club the league lacks.
    pc.write("KVSEAS04.SAV", std::vector<uint8_t>(78719, 0));
    std::vector<uint8_t> badclub = master();
    badclub[43470 + 31116] = 1;                   // a season set up,
    badclub[43470 + 31104] = 40;                  // of 40 days,
    badclub[43470] = 45;                          // whose first game's home club is 45
    std::memset(badclub.data() + 78626, 'B', 10); // under a name of its own
    pc.write("KVSEAS06.SAV", badclub);
    EXPECT_TRUE(ListSlotNames(SLOT_SEASON, names));
    EXPECT_STREQ(names + 4 * 31, DAMAGEDSLOTNAME);
    EXPECT_STREQ(names + 6 * 31, DAMAGEDSLOTNAME);
    EXPECT_STREQ(names + 2 * 31, "Second");
    EXPECT_STREQ(names + 9 * 31, "Ninth");
    EXPECT_STREQ(names + 5 * 31, DAMAGEDSLOTNAME);
    EXPECT_EQ(std::string(names + 7 * 31), std::string(30, 'L'));
    EXPECT_STREQ(names + 0 * 31, "");
    // The other kinds list their own names.
    EXPECT_FALSE(ListSlotNames(SLOT_SERIES, names));
    EXPECT_EQ(findrammemblockbyname("tempgame"), nullptr);
}

TEST_F(League, BadSlotFilesAreRefusedAndTheImageKept)
{
    start();
    StartSlot(SLOT_SEASON, 4, "Kept");
    mastersave->season[0] = 9;
    SaveMaster();
    std::vector<uint8_t> before = imagecopy();
    struct {
        const char *file;
        int32_t kind, slot;
        size_t size;
    } cases[] = {
        {"KVSERI02.SAV", SLOT_SERIES, 2, 100},
        {"KVSERI03.SAV", SLOT_SERIES, 3, 78720},
        {"KVPLAY04.SAV", SLOT_PLAYOFFS, 4, 78718},
        {nullptr, SLOT_PLAYOFFS, 8, 0}, // no file at all
    };
    for (auto c : cases) {
        if (c.file) pc.write(c.file, std::vector<uint8_t>(c.size, 0x11));
        EXPECT_FALSE(LoadSlot(c.kind, c.slot)) << c.slot;
        EXPECT_EQ(imagecopy(), before) << c.slot;
        EXPECT_EQ(findrammemblockbyname("tempgame"), nullptr);
    }
    EXPECT_FALSE(LoadSeasonSlot(10)); // no such slot
    EXPECT_FALSE(LoadSeasonSlot(-1));
    EXPECT_EQ(imagecopy(), before);
}

TEST_F(League, LoadedSlotNameEndsInsideItsField)
{
    start();
    StartSlot(SLOT_SERIES, 0, "x");
    std::vector<uint8_t> b = master();
    std::memset(b.data() + 78688, 'S', 31);
    pc.write("KVSERI00.SAV", b);
    ASSERT_TRUE(LoadSeriesSlot(0));
    EXPECT_EQ(std::string(mastersave->seriesname, 30), std::string(30, 'S'));
    EXPECT_EQ(+mastersave->seriesname[30], 0);
}

namespace
{

// The PC stopped and started again on the same folder: the next start of
// the game.
void restartpc(TestPC &pc)
{
    pc.restart();
    ASSERT_GT(initmemmandefault(100), 0);
}

std::vector<std::string> sidefiles(const TestPC &pc)
{
    std::vector<std::string> out;
    for (const auto &e : std::filesystem::directory_iterator(pc.root)) {
        std::string name = e.path().filename().string();
        if (name.find(".$$") != std::string::npos) out.push_back(name);
    }
    return out;
}

} // namespace

// The power goes after each disk change of a save of the master and its
// open slot: the next start of the game finds the newest whole copy of
// each under its name (the new one once its side file was whole), and no
// default master is written over a player's league.
TEST_F(League, SaveCutAtEveryStepComesBackWholeAtTheNextStart)
{
    start();
    ASSERT_TRUE(StartSlot(SLOT_SEASON, 3, "Cut short"));
    setroster(30, {12, 13}); // something a player made
    ASSERT_TRUE(SaveMaster());
    const std::vector<uint8_t> old = master();
    ASSERT_EQ(pc.read("KVSEAS03.SAV"), old);
    // The master's steps (create, five writes of the data, the trailer,
    // commit, two removals, two renames, the cut and its commit: 14 with an
    // old file), then the slot's; a side file is whole after its seventh.
    constexpr int64_t SIDEWHOLE = 7, MASTERSTEPS = 14;
    int completed = 0;
    for (int64_t k = 0; !completed; k++) {
        SCOPED_TRACE(k);
        ASSERT_LT(k, 40);
        for (const std::string &f : sidefiles(pc))
            std::filesystem::remove(pc.path(f));
        pc.write("KVMASTER.SAV", old);
        pc.write("KVSEAS03.SAV", old);
        restartpc(pc);
        start();
        gv.crowdvol = 33;
        installdosfaults();
        dosfaults.changesleft = k;
        completed = SaveMaster();
        std::vector<uint8_t> fresh = old;
        fresh[6] = 33;

        restartpc(pc);
        start();
        EXPECT_EQ(master(), k >= SIDEWHOLE ? fresh : old);
        EXPECT_EQ(pc.read("KVSEAS03.SAV"), k >= MASTERSTEPS + SIDEWHOLE ? fresh : old);
        EXPECT_EQ(sidefiles(pc), std::vector<std::string>{});
        EXPECT_EQ(mastersave->rosters[30].ids[1], 13);
        EXPECT_EQ(gv.crowdvol, k >= SIDEWHOLE ? 33 : old[6]);
    }
}

// A slot whose season names a day past its schedule, a club that has no
// roster or a bracket out of its series is named and refused; the image
// and the other slots stay.
TEST_F(League, DamagedSlotIsNamedAndRefusedTheOthersStay)
{
    start();
    ASSERT_TRUE(StartSlot(SLOT_SEASON, 1, "Good"));
    uint8_t *season = (uint8_t *)mastersave->season;
    season[31116] = 1; // started
    // 40 days, today 12, one game on day 0.
    uint32_t control1 = 40u | (12u << 17);
    std::memcpy(season + 31104, &control1, 4);
    uint32_t game0 = 3u | (5u << 6) | (3u << 16);
    std::memcpy(season, &game0, 4);
    for (int d = 0; d < 210; d++)
        for (int g = d == 0 ? 1 : 0; g < 16; g++)
            season[(d * 16 + g) * 8] = 63;
    std::memset(season + 27216, 0xFF, 6 + 8); // no user teams, no winners
    ASSERT_TRUE(SaveMaster());
    const std::vector<uint8_t> good = pc.read("KVSEAS01.SAV");
    struct {
        const char *what;
        size_t at;
        std::vector<uint8_t> bytes;
        const char *said;
    } cases[] = {
        {"today past the schedule",
         43470 + 31104,
         {40, 0, 0x58, 0x02},
         "TODAY 300 IS PAST THE 40 SCHEDULE DAYS"},
        {"a schedule of 300 days",
         43470 + 31104,
         {0x2C, 0x01, 0x18, 0},
         "THE SCHEDULE HAS 300 DAYS"},
        {"a club past the rosters", 43470 + 8 * 17, {45, 0, 0, 0}, "DAY 1 PLACE 1 NAMES CLUB 45"},
        {"a user club past the standings", 43470 + 27216, {40}, "USER CLUB 0 IS CLUB 40"},
        {"a stadium past the parks", 43470 + 2, {31, 0}, "DAY 0 PLACE 0 NAMES STADIUM 31"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bad = good;
        std::memcpy(bad.data() + c.at, c.bytes.data(), c.bytes.size());
        pc.write("KVSEAS02.SAV", bad);
        std::vector<uint8_t> before = imagecopy();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(LoadSlot(SLOT_SEASON, 2));
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(std::string("KVSEAS02.SAV IS DAMAGED: ") + c.said), std::string::npos)
            << said;
        EXPECT_NE(std::string(GetSlotFault()).find(c.said), std::string::npos);
        EXPECT_EQ(imagecopy(), before);
        EXPECT_EQ(pc.read("KVSEAS02.SAV"), bad); // kept as it is
        // The good slot still loads.
        EXPECT_TRUE(LoadSlot(SLOT_SEASON, 1));
    }
}

// A master whose own season block is damaged keeps its league: only the
// season is closed, named, and its slot file stays on the disk.
TEST_F(League, DamagedSeasonInTheMasterIsClosedTheLeagueStays)
{
    start();
    ASSERT_TRUE(StartSlot(SLOT_SEASON, 6, "Kept"));
    setroster(30, {21});
    ASSERT_TRUE(SaveMaster());
    CloseMasterSave();
    std::vector<uint8_t> bad = master();
    bad[43470 + 31116] = 1;
    uint32_t control1 = 10u | (200u << 17);
    std::memcpy(bad.data() + 43470 + 31104, &control1, 4);
    pc.write("KVMASTER.SAV", bad);
    const std::vector<uint8_t> slot = pc.read("KVSEAS06.SAV");
    testing::internal::CaptureStderr();
    ReopenMasterSave();
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_NE(mastersave, nullptr);
    EXPECT_NE(said.find("KVMASTER.SAV IS DAMAGED: TODAY 200 IS PAST THE 10 SCHEDULE DAYS"),
              std::string::npos)
        << said;
    EXPECT_EQ(mastersave->slots[SLOT_SEASON], -1);
    EXPECT_FALSE(IsModeStarted(SLOT_SEASON));
    EXPECT_EQ(mastersave->rosters[30].ids[0], 21);
    EXPECT_EQ(pc.read("KVSEAS06.SAV"), slot);
    // The player is told on his next screen.
    ASSERT_EQ(masternoticecount, 1);
    EXPECT_EQ(masternotices[0].kind, NOTICE_KINDCLOSED);
    EXPECT_EQ(masternotices[0].slotkind, SLOT_SEASON);
    EXPECT_STREQ(masternotices[0].slotfile, "KVSEAS06.SAV");
    EXPECT_STREQ(masternotices[0].fault,
                 "KVMASTER.SAV IS DAMAGED: TODAY 200 IS PAST THE 10 SCHEDULE DAYS");
}

namespace
{

// A derby round in which the batter in the team's slot hits a home run of
// that distance.
void derbyhomer(int32_t team, int32_t slot, int16_t distance)
{
    DERBY_SETTINGS settings{};
    DERBY_STATE state{};
    settings.batters = 1;
    settings.rounds = 1;
    settings.teams[0] = (uint8_t)team;
    settings.slots[0] = (uint8_t)slot;
    state.distances[0][0] = distance;
    state.homeruns[0][0] = 1;
    UpdateDerbyRecords(&state, &settings);
}

} // namespace

// No save the game writes has a created slot of id 0, so a zeroed file is
// refused whatever its length, as is one whose rosters or derby records
// name players the league does not have; a league the player made through
// the game's own operations passes, and comes back at the next start with
// nothing said.
TEST_F(League, SavesTheGameCannotHaveWrittenAreRefusedItsOwnPass)
{
    start();
    EXPECT_EQ(CheckSaveImage(mastersave), nullptr); // the defaults
    SetCreatedPlayerId(0, 701);
    std::strncpy(GetCreatedPlayerName(0), "Made Here", PLAYERNAMESIZE);
    GetFreeAgentRoster()->ids[0] = 701;
    ASSERT_TRUE(TradePlayers(30, 0, 4, 0)); // 701 for club 4's first pitcher
    derbyhomer(4, 0, 410);
    ASSERT_TRUE(StartSlot(SLOT_SERIES, 2, "Mine"));
    ASSERT_TRUE(SaveMaster());
    const std::vector<uint8_t> saved = master();
    EXPECT_EQ(CheckSaveImage((const MASTER_SAVE *)saved.data()), nullptr);

    struct {
        const char *what;
        size_t at;
        std::vector<uint8_t> bytes;
        const char *said; // null: every byte zeroed
    } cases[] = {
        {"zeroed", 0, {}, "EVERY BYTE IS ZERO"},
        {"a created slot of id 0", 1470 + 4 * 3, {0, 0, 0, 0}, "CREATED SLOT 3 HOLDS ID 0"},
        {"a created slot of another's id",
         1470 + 4 * 1,
         {0xBD, 2, 0, 0},
         "CREATED SLOT 1 HOLDS ID 701"},
        {"a roster of id 700", 1610 + 72 * 5 + 22, {0xBC, 2}, "CLUB 5 PLACE 0 HOLDS PLAYER 700"},
        {"a derby record of id 726", 1570 + 4 * 9, {0xD6, 2}, "DERBY RECORD 9 HOLDS PLAYER 726"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bad = c.bytes.empty() ? std::vector<uint8_t>(78719, 0) : saved;
        std::memcpy(bad.data() + c.at, c.bytes.data(), c.bytes.size());
        const char *fault = CheckSaveImage((const MASTER_SAVE *)bad.data());
        ASSERT_NE(fault, nullptr);
        EXPECT_STREQ(fault, c.said);
    }

    CloseMasterSave();
    restartpc(pc);
    start();
    EXPECT_EQ(masternoticecount, 0);
    EXPECT_FALSE(pc.exists("KVMASTER.BAD"));
    EXPECT_EQ(mastersave->createdids[0], 701);
    EXPECT_EQ(+mastersave->rosters[4].ids[0], 701);
    EXPECT_EQ(+mastersave->derby[9].id, 701);
}

TEST_F(League, ZeroedMasterIsKeptAsideAndANewLeagueBeginsSaidOnScreen)
{
    const std::vector<uint8_t> zeros(78719, 0);
    pc.write("KVMASTER.SAV", zeros);
    testing::internal::CaptureStderr();
    start();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(pc.read("KVMASTER.BAD"), zeros);
    EXPECT_EQ(std::memcmp(master().data(), DEFAULTOPTIONS, 45), 0);
    EXPECT_EQ(+mastersave->rosters[5].ids[0], 57);
    EXPECT_NE(said.find("KVMASTER.SAV IS DAMAGED: EVERY BYTE IS ZERO; IT IS KEPT AS KVMASTER.BAD; "
                        "A NEW LEAGUE BEGINS"),
              std::string::npos)
        << said;
    ASSERT_EQ(masternoticecount, 1);
    const MASTER_NOTICE &n = masternotices[0];
    EXPECT_EQ(n.kind, NOTICE_NEWLEAGUE);
    EXPECT_STREQ(n.fault, "KVMASTER.SAV IS DAMAGED: EVERY BYTE IS ZERO");
    EXPECT_STREQ(n.keptas, "KVMASTER.BAD");
}

// Every save of the master writes the open slot's file with the same image:
// the slot file saved last is the league's newest whole copy. One that is
// damaged, or is another slot's file under this name, is passed over.
TEST_F(League, DamagedMasterGivesWayToItsNewestWholeCopy)
{
    start();
    ASSERT_TRUE(StartSlot(SLOT_SEASON, 2, "Older"));
    setroster(30, {21});
    ASSERT_TRUE(SaveMaster());
    ASSERT_TRUE(StartSlot(SLOT_SERIES, 4, "Newest"));
    setroster(30, {22});
    gv.crowdvol = 55;
    ASSERT_TRUE(CloseMasterSave());
    const std::vector<uint8_t> newest = pc.read("KVSERI04.SAV");
    ASSERT_EQ(newest, master());
    pc.write("KVSEAS08.SAV", pc.read("KVSEAS02.SAV")); // says it is slot 2
    pc.write("KVPLAY07.SAV", std::vector<uint8_t>(78719, 0));
    auto at = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    const char *order[] = {"KVSEAS02.SAV", "KVSERI04.SAV", "KVSEAS08.SAV", "KVPLAY07.SAV"};
    for (const char *name : order) {
        std::filesystem::last_write_time(pc.path(name), at);
        at += std::chrono::seconds(10);
    }
    std::vector<uint8_t> cut = newest;
    cut.resize(39359);
    pc.write("KVMASTER.SAV", cut);

    restartpc(pc);
    // The copy's stamp as it was found: the start saves the league again.
    uint16_t date, time;
    ASSERT_TRUE(getfilestamp("KVSERI04.SAV", &date, &time));
    testing::internal::CaptureStderr();
    start();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(pc.read("KVMASTER.BAD"), cut);
    EXPECT_EQ(master(), newest);
    EXPECT_EQ(gv.crowdvol, 55);
    EXPECT_EQ(+mastersave->rosters[30].ids[0], 22);
    EXPECT_EQ(mastersave->slots[SLOT_SERIES], 4);
    EXPECT_NE(said.find("KVMASTER.SAV HAS 39359 BYTES, A SAVE HAS 78719; IT IS KEPT AS "
                        "KVMASTER.BAD; THE LEAGUE IS TAKEN FROM ITS NEWEST WHOLE COPY, "
                        "KVSERI04.SAV"),
              std::string::npos)
        << said;
    ASSERT_EQ(masternoticecount, 1);
    const MASTER_NOTICE &n = masternotices[0];
    EXPECT_EQ(n.kind, NOTICE_COPYTAKEN);
    EXPECT_STREQ(n.fault, "KVMASTER.SAV HAS 39359 BYTES, A SAVE HAS 78719");
    EXPECT_STREQ(n.keptas, "KVMASTER.BAD");
    EXPECT_STREQ(n.copy, "KVSERI04.SAV");
    EXPECT_EQ(n.date, date);
    EXPECT_EQ(n.time, time);
    // The other files stay as they were.
    EXPECT_EQ(pc.read("KVPLAY07.SAV"), std::vector<uint8_t>(78719, 0));
    EXPECT_TRUE(pc.exists("KVSEAS02.SAV"));
}

// A whole master whose open slot's file is damaged: the file would be
// written over by the next save without a word. It is kept aside, the
// player told, and the master saves the slot anew.
TEST_F(League, DamagedFileOfTheOpenSlotIsKeptAsideAndSavedAnew)
{
    start();
    ASSERT_TRUE(StartSlot(SLOT_SEASON, 3, "Mine"));
    ASSERT_TRUE(CloseMasterSave());
    const std::vector<uint8_t> zeros(78719, 0);
    pc.write("KVSEAS03.SAV", zeros);
    restartpc(pc);
    start();
    EXPECT_EQ(pc.read("KVSEAS03.BAD"), zeros);
    ASSERT_EQ(masternoticecount, 1);
    const MASTER_NOTICE &n = masternotices[0];
    EXPECT_EQ(n.kind, NOTICE_SLOTKEPT);
    EXPECT_EQ(n.slotkind, SLOT_SEASON);
    EXPECT_STREQ(n.slotfile, "KVSEAS03.SAV");
    EXPECT_STREQ(n.keptas, "KVSEAS03.BAD");
    EXPECT_STREQ(n.fault, "KVSEAS03.SAV IS DAMAGED: EVERY BYTE IS ZERO");
    ASSERT_TRUE(SaveMaster());
    EXPECT_EQ(pc.read("KVSEAS03.SAV"), master());
}
