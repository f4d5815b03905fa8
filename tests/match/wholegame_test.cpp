// A whole game between two computer-managed sides in the sample disc's park
// of stadium row 0, quick-simulated or played on the field on the virtual
// clock: it ends within a bound of game ticks and its box score adds up.
#include "boxcheck.h"
#include "match/hooks.h"
#include "render/stadium.h"
#include "fieldtest.h"
#include "../render/figfixture.h"
#include "render/display.h"
#include "render/frame.h"
#include "render/prefs.h"
#include "render/replay.h"
#include "render/sprites.h"
#include "match/phstate.h"
#include "game/stats.h"
#include "field/wall.h"
#include "render/camdir.h"
#include "render/camfiles.h"
#include "render/overlay.h"
#include "cmn/debug.h"
#include "cmn/inittmr.h"
#include "shell/korva.h"
#include "rules/stats.h"

#include <cstring>

namespace
{

constexpr int32_t GAMETICKBOUND = 2000000;

// Nine middling players a side, each at the position of his roster slot,
// batting from first base round to the catcher and the pitcher; the
// pitchers (the starter in slot 1 and a bullpen from slot 15) come rested
// as the league sends them out: the full stamina of their rating.
void rosters()
{
    static const uint8_t ORDER[9] = {POS_1B, POS_2B, POS_SS, POS_3B, POS_LF,
                                     POS_CF, POS_RF, POS_C,  POS_P};
    constexpr int BULLPENFROM = 15;
    constexpr uint32_t MIDDLING = 4;
    for (int s = 0; s < 2; s++) {
        game.nplayers[s] = ROSTERSIZE;
        std::memset(game.pitchidx[s], 0xFF, sizeof game.pitchidx[s]);
        int staff = 0;
        for (int i = 0; i < ROSTERSIZE; i++) {
            uint32_t position = i < 10            ? (uint32_t)i
                                : i < BULLPENFROM ? (uint32_t)(i - 8)
                                                  : (uint32_t)POS_P;
            game.attribs[s][i] = PLAYER_ATTR{};
            SetAttr(game.attribs[s][i], AF_POSITION, position);
            for (ATTR_FIELD f : {AF_CONTACT, AF_EYE, AF_POWER, AF_ARM, AF_FIELD1, AF_FIELDING,
                                 AF_SPEED, AF_REACTION})
                SetAttr(game.attribs[s][i], f, MIDDLING);
            if (position == POS_P && staff < STAFFSIZE) game.pitchidx[s][i] = (uint8_t)staff++;
        }
        for (PITCHER_ATTR &p : game.pitchers[s]) {
            p = PITCHER_ATTR{};
            for (int f = PF_STAMINA; f < NUMPITCHERFIELDS; f++)
                SetPitcherField(p, (PITCHER_FIELD)f, MIDDLING);
            p.stamina = (uint8_t)FreshStamina(GetPitcherField(p, PF_STAMINA));
        }
        for (int k = 0; k < 9; k++)
            game.lineup[s][k] = ORDER[k];
    }
}

struct Whole : MatchPC {
    GAME_OPTIONS held{};
    int32_t modeframes[16] = {}; // frames the director spent in each mode
    void SetUp() override
    {
        held = gv;
        SetGameType(GT_EXHIBITION);
        gv.flags &= ~GVF_DH;
        gv.innings = 4; // nine innings
        MatchPC::SetUp();
        // The figures' frame records drive the play (the swing's contact,
        // the throws' release, the batter's run) in either kind of game.
        writefigurefiles(pc);
        lowanims = 0;
        LoadAnimations();
    }
    void TearDown() override
    {
        FreeCameraDefs();
        FreeAnimations();
        gv = held;
    }

    // The sample disc's scripted cameras and parks' cameras, for the
    // director to run as in the program.
    void writecameras()
    {
        for (const char *name : {"Xgamecam.def", "Xgamecam.pha", "scorecam.def"}) {
            BYTES bytes;
            std::string error;
            ASSERT_TRUE(makecamerafile(name, bytes, error)) << error;
            pc.write(std::string("stad/") + name, bytes);
        }
    }

    // Plays the game from the match start to its end; the ticks it took.
    int32_t play(int32_t type, uint32_t seed, int director = 0)
    {
        // A new game record, as InitGame starts it: no manager, no
        // controller, the default inning limit.
        newgamerecord(0, -1);
        for (int i = 0; i < 20; i++)
            game.players[i].bits = (uint32_t)(i % 10);
        rosters();
        InitMatch();
        // The park's wall closes round the field, so a ball can leave it.
        EXPECT_GT(walloutline.count, 0);
        if (director) InitCameraSystem();
        game.type = (uint8_t)type;
        setrandomseed(seed);
        // The match's start: the starters appear, and the pitcher on the
        // mound (roster slot 1) is each side's starter and current pitcher.
        for (int i = 0; i < 20; i++)
            NotePlayerAppeared(&game.players[i]);
        for (int s = 0; s < 2; s++)
            game.starter[s] = game.curpitcher[s] = POS_P;
        std::memset(modeframes, 0, sizeof modeframes);
        while (game.matchstate == MATCH_RUNNING && game.playticks < GAMETICKBOUND) {
            RunMatchFrame();
            if (director) modeframes[camstate.mode & 15]++;
        }
        return game.playticks;
    }
};

// The box score's identities, as korvabox checks a game's record.
void addsup()
{
    for (const std::string &fault : checkboxscore(game))
        ADD_FAILURE() << fault;
    for (int side = 0; side < 2; side++)
        EXPECT_LT(game.linescore[side][0], 255); // no counter stood at its ceiling
}

struct BOX {
    BATTING_BOX bat[2][ROSTERSIZE];
    PITCHING_BOX pitch[2][STAFFSIZE];
    uint8_t linescore[2][4];
    uint8_t innings[2][1 + MAXINNINGS];
};

BOX boxscore()
{
    BOX b;
    std::memcpy(b.bat, game.batbox, sizeof b.bat);
    std::memcpy(b.pitch, game.pitchbox, sizeof b.pitch);
    std::memcpy(b.linescore, game.linescore, sizeof b.linescore);
    std::memcpy(b.innings, game.runsbyinning, sizeof b.innings);
    return b;
}

} // namespace

TEST_F(Whole, AQuickGameEndsAndItsBoxScoreAddsUp)
{
    int32_t ticks = play(1, 12345);
    ASSERT_EQ(game.matchstate, MATCH_OVER)
        << "inning " << (int)game.inning << " phase " << (int)game.phaseid;
    EXPECT_LT(ticks, GAMETICKBOUND);
    EXPECT_GE(game.inning, 9);
    EXPECT_EQ(curoverlay, 0);
    addsup();
}

TEST_F(Whole, TwentySeededQuickGamesEndAndTheirBoxScoresAddUp)
{
    for (uint32_t seed = 1; seed <= 20; seed++) {
        SCOPED_TRACE(seed);
        play(1, seed);
        ASSERT_EQ(game.matchstate, MATCH_OVER);
        addsup();
    }
}

// A demo stopped by its time, or a game ended early, stands in the middle
// of a play: the out is made, but the pitcher is credited with it only when
// the play ends. Stopped just after the game's first put-out, the record
// fails the outs identities as a finished game's and holds them as a cut
// one's, whose runs and hits are still checked.
TEST_F(Whole, AGameCutInThePlayOfAnOutIsCheckedAsCutShort)
{
    auto outspitched = [] {
        int32_t outs = 0;
        for (int side = 0; side < 2; side++)
            for (int idx = 0; idx < STAFFSIZE; idx++)
                outs += (int32_t)GetPitchingCounter(game.pitchbox[side][idx].stats[BOX_GAME],
                                                    PC_OUTS);
        return outs;
    };
    newgamerecord(0, -1);
    for (int i = 0; i < 20; i++)
        game.players[i].bits = (uint32_t)(i % 10);
    rosters();
    InitMatch();
    game.type = 1;
    setrandomseed(7);
    for (int i = 0; i < 20; i++)
        NotePlayerAppeared(&game.players[i]);
    for (int s = 0; s < 2; s++)
        game.starter[s] = game.curpitcher[s] = POS_P;
    while (game.matchstate == MATCH_RUNNING && game.count[2] == 0)
        RunMatchFrame();
    ASSERT_EQ(game.count[2], 1);
    ASSERT_EQ(outspitched(), 0);

    game.matchstate = MATCH_OVER;
    EXPECT_FALSE(cutshort(game));
    EXPECT_FALSE(checkboxscore(game).empty());

    struct CUT {
        const char *how;
        uint8_t demo, matchstate;
        int32_t demotime;
    };
    const CUT cuts[] = {
        {"a demo at its time", 1, MATCH_OVER, DEMOTICKS + 4},
        {"a key in a demo", 1, MATCH_ABORTED, 200},
        {"a quit game", 0, MATCH_ABORTED, 0},
    };
    for (const CUT &c : cuts) {
        SCOPED_TRACE(c.how);
        game.demo = c.demo;
        game.matchstate = c.matchstate;
        game.demotime = c.demotime;
        EXPECT_TRUE(cutshort(game));
        EXPECT_TRUE(checkboxscore(game).empty());
        game.linescore[SIDE_AWAY][0]++;
        EXPECT_EQ(checkboxscore(game).size(), 2u); // the inning cells and the batters' runs
        game.linescore[SIDE_AWAY][0]--;
    }
}

TEST_F(Whole, TheSameSeedGivesTheSameGameAndAnotherSeedAnother)
{
    play(1, 777);
    BOX first = boxscore();
    play(1, 777);
    BOX again = boxscore();
    EXPECT_EQ(std::memcmp(&first, &again, sizeof first), 0);
    play(1, 778);
    BOX other = boxscore();
    EXPECT_NE(std::memcmp(&first, &other, sizeof first), 0);
}

TEST_F(Whole, AGameOnTheFieldEndsAndItsBoxScoreAddsUp)
{
    addtimer(TimerTick);
    int32_t ticks = play(0, 12345);
    removetimer(TimerTick);
    ASSERT_EQ(game.matchstate, MATCH_OVER)
        << "inning " << (int)game.inning << " phase " << (int)game.phaseid;
    EXPECT_LT(ticks, GAMETICKBOUND);
    EXPECT_GE(game.inning, 9);
    addsup();
}

// Nothing drawn, sounded or waited for: the null hook table, given only the
// park's loader (the play meets its walls), plays the drawn game tick for
// tick, its side changes' shows and its notices timed by the match alone.
static void headless(MATCH_HOOKS *table)
{
    *table = nullhooks;
    table->loadstadium = LoadPark;
}

TEST_F(Whole, TheNullHookTablePlaysTheDrawnGame)
{
    gv.innings = 1; // three innings
    addtimer(TimerTick);
    int32_t ticks = play(0, 4242);
    BOX drawn = boxscore();
    ASSERT_EQ(game.matchstate, MATCH_OVER);
    RegisterMatchHooks(headless);
    EXPECT_EQ(play(0, 4242), ticks);
    EXPECT_EQ(hooks.renderframe, nullhooks.renderframe);
    BOX bare = boxscore();
    EXPECT_EQ(std::memcmp(&drawn, &bare, sizeof drawn), 0);
    removetimer(TimerTick);
}

// What is shown never changes a play: the camera director, with its moving
// scripted views or with the zone cameras of the Lock Cam option, which cut,
// gives the game played without any, tick for tick. Three innings pass five side changes with their
// scoreboard view and the game's closing camera.
TEST_F(Whole, TheCameraDirectorNeverChangesTheGame)
{
    writecameras();
    gv.innings = 1; // three innings
    addtimer(TimerTick);
    int32_t ticks = play(0, 4242);
    BOX without = boxscore();
    ASSERT_EQ(game.matchstate, MATCH_OVER);
    EXPECT_GE(game.inning, 3); // a tie plays on

    struct VIEWS {
        const char *what;
        uint32_t lockcam;
        uint8_t fieldcam, batcam;
    } views[] = {
        {"automatic fielding view, low batting view", 0, 3, 0},
        {"Lock Cam's zone cameras, high batting view", GVF_FIXEDCAM, 3, 2},
    };
    for (const VIEWS &v : views) {
        SCOPED_TRACE(v.what);
        gv.flags = (gv.flags & ~GVF_FIXEDCAM) | v.lockcam;
        gv.fieldcam = v.fieldcam;
        gv.batcam = v.batcam;
        EXPECT_EQ(play(0, 4242, 1), ticks);
        // The director ran: the pitch view, a fielding view and the
        // scoreboard were all shown.
        EXPECT_GT(modeframes[CAM_PITCH], 0);
        EXPECT_GT(modeframes[CAM_FIELD1] + modeframes[CAM_FIELD2] + modeframes[CAM_FIELD3], 0);
        EXPECT_GT(modeframes[CAM_SCOREBOARD], 0);
        BOX with = boxscore();
        EXPECT_EQ(std::memcmp(&without, &with, sizeof without), 0);
    }
    removetimer(TimerTick);
}
