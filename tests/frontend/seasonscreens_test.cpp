// The season screens run whole on the sample disc's banks, by keys: the
// set-up's choices and clubs handed to the schedule, the schedule making
// the season and setting up the user's game, the computer's games simulated
// up to the end of the regular season (the playoffs flow next) or stopped
// by the user, and the standings leaving for the schedule.
#include "screentest.h"
#include "disclineup.h"
#include "schedgen.h"
#include "frontend/bracket.h"
#include "frontend/schedule.h"
#include "frontend/screens.h"
#include "frontend/savefail.h"
#include "frontend/season.h"
#include "league/loadsave.h"
#include "league/playoffs.h"
#include "league/season.h"
#include "league/seasonres.h"
#include "cmn/savefile.h"
#include "pc/dosfs.h"

#include <cstddef>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{

struct SeasonScreens : ScreenTest {
    SeasonScreens()
    {
        files({"seasonse.fsh", "seasonst.fsh", "teamabbr.fsh", "seasonsc.fsh", "playoff.fsh",
               "balls.fsh", "spinball.fsh", "small.ffn", "med.ffn", "big.ffn"});
        for (const char *name : {"slogo.fsh", "goldteam.fsh"})
            pc.write(std::string("fegfx/") + name, madefile(name, makelineupbank));
        for (int team = 14; team <= 18; team++)
            flags(team);
        pc.write("DATA/PLAYERS.ATT", playerdbbytes(makeleague()));
        LoadPlayerDatabase();
        InitMasterSave();
        ReopenMasterSave();
        EXPECT_NE(mastersave, nullptr);
        EXPECT_EQ(StartSlot(SLOT_SEASON, 0, "PENNANT"), 1);
        gv.mode = 1;
        SetGameType(GT_SEASON);
    }
    void TearDown() override
    {
        CloseMasterSave();
        FreePlayerDatabase();
    }
    // The season files of length 0: days of (home, visitors) pairs.
    void schedule(const std::vector<std::vector<std::pair<int, int>>> &days, int32_t ndays)
    {
        SEASON_HEADER h{{26, 52, 104, 162}, {ndays, 80, 150, 200}, {237, 90, 80, 70}};
        pc.write("DATA/SEASHDR.DAT", seasonheaderbytes(h));
        std::vector<SCHED_DAY> out;
        for (const auto &d : days) {
            SCHED_DAY day = emptyday();
            for (size_t g = 0; g < d.size(); g++)
                day[g] = schedgame(d[g].first, d[g].second);
            out.push_back(day);
        }
        while ((int32_t)out.size() < ndays)
            out.push_back(emptyday());
        pc.write("DATA/SEAS26.DAT", schedulebytes(out));
    }
    // feparam as the set-up leaves it: 26 games, injuries 0, 1 inning.
    void setupparams(std::vector<uint8_t> users)
    {
        feparam.word[0] = 0;
        feparam.word[1] = 0;
        feparam.word[2] = 1;
        feparam.word[3] = 7;
        for (int i = 0; i < 6; i++)
            feparam.bytes[i] = i < (int)users.size() ? users[i] : 255;
    }
    template <typename SCREEN> void run(SCREEN screen, const std::string &keys)
    {
        script(keys.c_str());
        screen();
        expectreleased();
    }
};

std::string steps(const char *first, std::initializer_list<const char *> keys)
{
    std::string s = std::string("+") + first + "\n";
    for (const char *k : keys)
        s += std::string("+400 tap ") + k + "\n";
    return s;
}

// A quick simulator for the schedule: the lower-numbered club wins 2-1 in
// one inning, so every tie is settled by its first play-off, reporting each
// half inning as the league's simulator does.
int simulated;
void lowerwins()
{
    simulated++;
    int homewins = game.team[SIDE_HOME] < game.team[SIDE_AWAY];
    game.inning = 1;
    game.runsbyinning[SIDE_AWAY][1] = homewins ? 1 : 2;
    game.simprogress(1);
    game.runsbyinning[SIDE_HOME][1] = homewins ? 2 : 1;
    game.simprogress(1);
    game.batside = SIDE_HOME;
    game.linescore[SIDE_HOME][0] = game.runsbyinning[SIDE_HOME][1];
    game.linescore[SIDE_AWAY][0] = game.runsbyinning[SIDE_AWAY][1];
    game.simprogress(2);
}

// The user stops the simulation in the first game.
void stopped()
{
    simulated++;
    game.matchstate = MATCH_ABORTED;
}

int32_t played(int32_t day, int32_t place)
{
    return (int32_t)GetSeasonField(GetSchedulePlace(day, place)->word0, SG_PLAYED);
}

} // namespace

TEST_F(SeasonScreens, TheSetUpHandsItsChoicesAndClubsToTheSchedule)
{
    atflow(flowseason, 1, SCREEN_MAINMENU);
    // Length 162 -> 26, innings 9 -> 1, injuries 4 -> 0; then the first
    // slot takes club 14, the second club 16 (after a step right) and is
    // emptied again; up to "start".
    run(FE_RunSeasonSetup,
        steps("900 tap enter",
              {"right", "enter", "down",  "enter", "right", "enter", "down",  "enter",
               "up",    "enter", "down",  "down",  "enter", "right", "enter", "up",
               "enter", "down",  "enter", "up",    "up",    "up",    "up",    "enter"}));
    EXPECT_EQ(gv.season[0], 0);
    EXPECT_EQ(gv.season[1], 0);
    EXPECT_EQ(gv.season[2], 0);
    EXPECT_EQ(feparam.word[0], 0);
    EXPECT_EQ(feparam.word[1], 0);
    EXPECT_EQ(feparam.word[2], 1);
    EXPECT_EQ(feparam.word[3], 7);
    // Slot 1 holds 14, slot 2 was emptied, slot 3 holds 17 (the candidate
    // after 16): the clubs close up.
    const uint8_t want[6] = {14, 17, 255, 255, 255, 255};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(feparam.bytes[i], want[i]) << i;
    EXPECT_EQ(nextscreen, SCREEN_SCHEDULE);
}

TEST_F(SeasonScreens, TheScheduleMakesTheSeasonAndSetsUpTheUsersGame)
{
    schedule({{{16, 17}, {5, 6}}, {{6, 5}}}, 40);
    setupparams({5});
    atflow(flowseason, 2, SCREEN_SEASONSETUP);
    run(FE_RunSchedule, steps("900 tap enter", {}));
    EXPECT_EQ(GetSeasonInnings(), 1);
    EXPECT_EQ(GetUserTeam(0), 5);
    EXPECT_EQ(GetUserTeam(1), -1);
    EXPECT_EQ(nextscreen, SCREEN_CONTROLLERS);
    EXPECT_EQ(game.team[SIDE_HOME], 5);
    EXPECT_EQ(game.team[SIDE_AWAY], 6);
    EXPECT_EQ(played(0, 0), 0); // the computer's game waits for the next visit
    // The person's controller, key set 1 whose Enter went on, is on his
    // club's side when the controller screen opens.
    EXPECT_EQ(GetSlotSide(0), SIDE_HOME);
    EXPECT_EQ(game.slots[0].device, 0);
}

TEST_F(SeasonScreens, ComputerGamesAreSimulatedToTheEndOfTheRegularSeason)
{
    // No user club and the All-Star game absent: every game is the
    // computer's. Day 0 pairs all 28 clubs, home sides even.
    std::vector<std::pair<int, int>> day0;
    for (int t = 0; t < 28; t += 2)
        day0.push_back({t, t + 1});
    schedule({day0}, 3);
    setupparams({});
    schedulesimulator = lowerwins;
    simulated = 0;
    atflow(flowseason, 2, SCREEN_SEASONSETUP);
    // Enter opens the panel; each stop at added tie-break games closes it,
    // and enter goes on, until the playoffs are seeded.
    std::string keys = "+900 tap enter\n";
    for (int i = 0; i < 9; i++)
        keys += "+30000 tap enter\n";
    run(FE_RunSchedule, keys);
    EXPECT_GE(simulated, 14);
    for (int32_t g = 0; g < 14; g++)
        EXPECT_EQ(played(0, g), 1) << g;
    EXPECT_EQ(IsRegularSeasonOver(), 1);
    EXPECT_EQ(curflow, flowseasonpo);
    EXPECT_EQ(nextscreen, SCREEN_STANDINGS);
    EXPECT_EQ(GetGameType(), GT_PLAYOFFS);
    // The lower club won: club 0 its game, club 1 lost it.
    STANDING_REC r;
    GetStanding(0, &r);
    EXPECT_GE(r.wins, 1);
    GetStanding(1, &r);
    EXPECT_GE(r.losses, 1);
}

TEST_F(SeasonScreens, AStopLeavesTheGameUnplayedAndTheSeasonSaved)
{
    schedule({{{16, 17}, {18, 19}}, {{5, 6}}}, 40);
    setupparams({5});
    schedulesimulator = stopped;
    simulated = 0;
    atflow(flowseason, 2, SCREEN_SEASONSETUP);
    run(FE_RunSchedule, steps("900 tap enter", {}) + "+3000 tap esc\n");
    EXPECT_EQ(simulated, 1);
    EXPECT_EQ(played(0, 0), 0);
    EXPECT_EQ(played(0, 1), 0);
    EXPECT_EQ(GetSeasonToday(), 0);
    EXPECT_EQ(nextscreen, SCREEN_STANDINGS); // esc went back along the flow
    std::vector<uint8_t> saved = pc.read("KVMASTER.SAV");
    EXPECT_FALSE(saved.empty());
}

TEST_F(SeasonScreens, TheStandingsTurnAndGoOnToTheSchedule)
{
    schedule({{{16, 17}}}, 40);
    const int8_t users[6] = {5, -1, -1, -1, -1, -1};
    NewSeason(0, 0, 1, 7, users);
    atflow(flowseason, 1, SCREEN_MAINMENU);
    // Around the divisions and over to the other league, then on.
    run(FE_RunStandings, steps("900 tap right", {"right", "down", "left", "f9", "f10", "enter"}));
    EXPECT_EQ(nextscreen, SCREEN_SCHEDULE);
}

TEST_F(SeasonScreens, TheSeasonsPlayoffsGoFromTheStandingsThroughTheBracketToAChampion)
{
    std::vector<std::pair<int, int>> day0;
    for (int t = 0; t < 28; t += 2)
        day0.push_back({t, t + 1});
    schedule({day0}, 3);
    setupparams({});
    schedulesimulator = lowerwins;
    playoffsimulator = lowerwins;
    atflow(flowseason, 2, SCREEN_SEASONSETUP);
    std::string keys = "+900 tap enter\n";
    for (int i = 0; i < 6; i++)
        keys += "+15000 tap enter\n";
    run(FE_RunSchedule, keys);
    ASSERT_EQ(IsRegularSeasonOver(), 1);
    ASSERT_EQ(nextscreen, SCREEN_STANDINGS);
    // The season-in-playoffs flow: the standings go on to the bracket.
    run(FE_RunStandings, steps("900 tap enter", {}));
    EXPECT_EQ(nextscreen, SCREEN_PLAYOFFTREE);
    flowidx = 2;
    curscreen = SCREEN_PLAYOFFTREE;
    prevscreen = SCREEN_STANDINGS;
    // Each round simulated whole: the lower club wins every game.
    simulated = 0;
    run(FE_RunPlayoffTree,
        steps("900 tap period", {}) + "+25000 tap period\n+20000 tap period\n+15000 tap esc\n");
    const PLAYOFF_REC *b = GetBracket();
    // Four first-round series won 3-0, two league series and the final 4-0.
    EXPECT_EQ(simulated, 4 * 3 + 2 * 4 + 4);
    EXPECT_EQ(IsPlayoffFinalDecided(b), 1);
    EXPECT_EQ(BracketChampion(b), 0);
    EXPECT_EQ(playoffround, 7);
    EXPECT_EQ(GetGameType(), GT_PLAYOFFS);
    EXPECT_EQ(nextscreen, SCREEN_STANDINGS); // esc went back along the flow
}

namespace
{

// The picture on the screen a while into the hold after the game that
// clinched (KORVA_SEASON_PNG names a file for it, to look at).
PC_EVENT clinchshot;
uint64_t clinchhash;
int32_t clinchheld; // the division clinched, as the hold sees it
void takeclinchshot(PC_EVENT *)
{
    clinchhash = feframehash();
    clinchheld = clinchdiv;
    if (const char *path = std::getenv("KORVA_SEASON_PNG")) feframepng(path);
}

void lowerwinsshot()
{
    lowerwins();
    if (game.team[SIDE_HOME] == 24 && game.team[SIDE_AWAY] == 26)
        pcarm(&clinchshot, pcclock_us() + 500000);
}

} // namespace

TEST_F(SeasonScreens, AClinchingGameHoldsItsPanelWithTheClinch)
{
    // Two games a club. League 1 West: 24 and 26 win on day 0, 24 beats
    // 26 on day 1 and cannot be caught: the division is clinched.
    schedule({{{24, 25}, {26, 27}}, {{24, 26}, {25, 27}}}, 10);
    SEASON_HEADER h{{2, 52, 104, 162}, {10, 80, 150, 200}, {237, 90, 80, 70}};
    pc.write("DATA/SEASHDR.DAT", seasonheaderbytes(h));
    setupparams({});
    schedulesimulator = lowerwinsshot;
    clinchhash = 0;
    clinchheld = -1;
    clinchshot.fire = takeclinchshot;
    atflow(flowseason, 2, SCREEN_SEASONSETUP);
    uint32_t start = tickcount;
    run(FE_RunSchedule, steps("900 tap enter", {}) + "+20000 tap esc\n");
    EXPECT_EQ(clinchheld, 24); // the hold after the clinch was still on
    EXPECT_NE(clinchhash, 0u);
    EXPECT_EQ(GetSlotWinner(WS_DIVISION5), 24);
    // Four games held 60 ticks each, the clinch 120 more.
    EXPECT_GE(tickcount - start, 4u * 60 + 120);
}

namespace
{

// The disk takes no more saves from the third simulated game on: full, or
// made read-only.
int fillreadonly;
void fillingdisk()
{
    lowerwins();
    if (simulated != 3) return;
    if (fillreadonly)
        pcsetdrivereadonly('C', 1);
    else
        pcsetdrivefree('C', 1000);
}

const SEASON_REC *savedseason(const std::vector<uint8_t> &file)
{
    return (const SEASON_REC *)(file.data() + offsetof(MASTER_SAVE, season));
}

} // namespace

// The disk fills (or turns read-only) in the middle of a simulated day: the
// game whose save failed is not counted, the notice stands over the
// schedule until Enter goes on, the simulation stops at that game, and the
// files hold the season as its last save left it; with the disk mended the
// season goes on from there and every game is played once.
TEST_F(SeasonScreens, ASeasonWhoseSaveFailsStopsAtThatGameAndResumesFromTheLastSave)
{
    for (int readonly = 0; readonly < 2; readonly++) {
        SCOPED_TRACE(readonly ? "read-only disk" : "full disk");
        std::vector<std::pair<int, int>> day0;
        for (int t = 0; t < 28; t += 2)
            day0.push_back({t, t + 1});
        schedule({day0}, 3);
        setupparams({});
        schedulesimulator = fillingdisk;
        fillreadonly = readonly;
        simulated = 0;
        atflow(flowseason, 2, SCREEN_SEASONSETUP);
        run(FE_RunSchedule, "+900 tap enter\n+6000 tap enter\n+3000 tap esc\n");
        EXPECT_EQ(simulated, 3);
        EXPECT_EQ(masterfault, readonly ? SAVEFAULT_READONLY : SAVEFAULT_FULL);
        EXPECT_EQ(played(0, 0), 1);
        EXPECT_EQ(played(0, 1), 1);
        EXPECT_EQ(played(0, 2), 0);
        std::vector<uint8_t> file = pc.read("KVSEAS00.SAV");
        EXPECT_EQ(pc.read("KVMASTER.SAV"), file);
        EXPECT_EQ(GetSeasonField(savedseason(file)->schedule[0][1].word0, SG_PLAYED), 1u);
        EXPECT_EQ(GetSeasonField(savedseason(file)->schedule[0][2].word0, SG_PLAYED), 0u);

        // The next start, the disk mended: the season from its files.
        pcsetdrivereadonly('C', 0);
        pcsetdrivefree('C', -1);
        CloseMasterSave();
        ReopenMasterSave();
        ASSERT_NE(mastersave, nullptr);
        schedulesimulator = lowerwins;
        std::string keys = "+900 tap enter\n";
        for (int i = 0; i < 9; i++)
            keys += "+30000 tap enter\n";
        atflow(flowseason, 1, SCREEN_MAINMENU);
        run(FE_RunSchedule, keys);
        for (int32_t g = 0; g < 14; g++)
            EXPECT_EQ(played(0, g), 1) << g;
        for (int32_t team = 0; team < 28; team++) {
            STANDING_REC r;
            GetStanding(team, &r);
            EXPECT_GE(r.played, 1) << team;
            EXPECT_EQ(r.wins + r.losses, r.played) << team;
        }
        ASSERT_TRUE(StartSlot(SLOT_SEASON, 0, "PENNANT"));
    }
}

// The notice names the file that could not be written: the master save is
// the league, whatever slot is open beside it (a created player, a trade);
// a slot file alone, its kind.
TEST(SaveNotice, NamesWhatCouldNotBeSaved)
{
    const struct {
        int32_t master, kind;
        const char *line;
    } cases[] = {
        {1, -1, "The league could not be saved: the disk is full"},
        {1, SLOT_SEASON, "The league could not be saved: the disk is full"},
        {0, SLOT_SEASON, "The season could not be saved: the disk is full"},
        {0, SLOT_PLAYOFFS, "The playoffs could not be saved: the disk is full"},
    };
    for (auto c : cases) {
        char line[96];
        SaveFailedLine(line, sizeof line, c.master, c.kind, SAVEFAULT_FULL);
        EXPECT_STREQ(line, c.line);
    }
}

