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
#include "rules/choices.h"
#include "field/input.h"
#include "game/control.h"
#include "match/animev.h"
#include "match/fielding.h"
#include "match/roles.h"
#include "match/runners.h"
#include "match/runctl.h"
#include "cmn/keyboard.h"
#include "cmn/fixmath.h"

#include <iterator>
#include <string>
#include <vector>

#include <cmath>
#include <cstring>

namespace
{

constexpr int32_t GAMETICKBOUND = 2000000;

// The hand every batter of both sides bats with (0 right, 1 left), and
// the hand every pitcher throws with (0 right, 1 left).
uint32_t rosterbats = 0, rosterthrows = 0;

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
            SetAttr(game.attribs[s][i], AF_BATS, rosterbats);
            SetAttr(game.attribs[s][i], AF_THROWS, rosterthrows);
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
    // The controllers the front end would have set up for the game; none
    // when null.
    void (*controllers)() = nullptr;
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
        substepwatch = nullptr;
        rosterbats = rosterthrows = 0;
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
        // The shared numbers seeded first, as the program's menus seed them
        // before a game is set up: the match's start draws its wind from
        // them. Then a new game record, as InitGame starts it: no manager,
        // no controller, the default inning limit.
        setrandomseed(seed);
        newgamerecord(0, -1);
        for (int i = 0; i < 20; i++)
            game.players[i].bits = (uint32_t)(i % 10);
        rosters();
        if (controllers) controllers();
        InitMatch();
        // The park's wall closes round the field, so a ball can leave it.
        EXPECT_GT(walloutline.count, 0);
        if (director) InitCameraSystem();
        game.type = (uint8_t)type;
        // The match's start: the starters appear, and the pitcher on the
        // mound (roster slot 1) is each side's starter and current pitcher.
        for (int i = 0; i < 20; i++)
            NotePlayerAppeared(&game.players[i]);
        for (int s = 0; s < 2; s++)
            game.starter[s] = game.curpitcher[s] =
                (uint8_t)(game.players[s * 10 + POS_P].bits & PB_SLOT);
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
                outs +=
                    (int32_t)GetPitchingCounter(game.pitchbox[side][idx].stats[BOX_GAME], PC_OUTS);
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

// A seed's game is the same played first or after another game: nothing
// of one game reaches the next, the place the shared numbers stand at
// included (with the wind on, the match's start draws from them).
TEST_F(Whole, TheSameSeedGivesTheSameGameAndAnotherSeedAnother)
{
    gv.flags |= GVF_WIND;
    play(1, 777);
    BOX first = boxscore();
    play(1, 778);
    BOX other = boxscore();
    EXPECT_NE(std::memcmp(&first, &other, sizeof first), 0);
    play(1, 777);
    BOX again = boxscore();
    EXPECT_EQ(std::memcmp(&first, &again, sizeof first), 0);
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

// Eight seeded games on the field between middling sides bat as a baseball
// game does: strike-outs 14-19 % of plate appearances, walks 7-10 %, home
// runs 2-3.5 %, a batting average of .255-.285. Eight games are some 580
// plate appearances, so each band is widened by two and a half standard
// errors of a rate at its middle over the plate appearances played (about
// 1.5 % of strike-outs): a sound rule that lands in the band over a season
// lands within this of it in these eight games, and a fault that halves or
// doubles a rate lands outside.
TEST_F(Whole, FieldGamesBetweenMiddlingSidesBatInTheBands)
{
    int64_t pa = 0, ab = 0, hits = 0, k = 0, bb = 0, hr = 0;
    addtimer(TimerTick);
    for (uint32_t seed = 1; seed <= 8; seed++) {
        play(0, seed);
        ASSERT_EQ(game.matchstate, MATCH_OVER) << seed;
        for (int s = 0; s < 2; s++)
            for (int i = 0; i < ROSTERSIZE; i++) {
                ab += GetAtBats(s, i, 1);
                hits += GetHits(s, i, 1);
                k += GetStrikeouts(s, i, 1);
                bb += GetWalks(s, i, 1);
                hr += GetHomeRuns(s, i, 1);
                pa += GetAtBats(s, i, 1) + GetWalks(s, i, 1) + GetSacrificeFlies(s, i, 1);
            }
    }
    removetimer(TimerTick);
    ASSERT_GT(ab, 0);
    struct {
        const char *name;
        int64_t count, of;
        double low, high;
    } rates[] = {
        {"strike-outs", k, pa, 0.14, 0.19},   {"walks", bb, pa, 0.07, 0.10},
        {"home runs", hr, pa, 0.02, 0.035},   {"average", hits, ab, 0.255, 0.285},
    };
    for (const auto &r : rates) {
        double mid = (r.low + r.high) / 2;
        double slack = 2.5 * std::sqrt(mid * (1 - mid) / (double)r.of);
        double rate = (double)r.count / (double)r.of;
        EXPECT_GE(rate, r.low - slack) << r.name << " " << r.count << " of " << r.of;
        EXPECT_LE(rate, r.high + slack) << r.name << " " << r.count << " of " << r.of;
    }
}

// Pitches counted by how each one ended: called a ball, a batter hit, or
// anything else (a called or swinging strike, a foul, a ball in play).
int pitchballs, pitchhits, pitchesthrown;
int32_t pitchphase;
void countpitches()
{
    if (pitchphase == PH_PITCHINFLIGHT && game.phaseid != PH_PITCHINFLIGHT) {
        pitchesthrown++;
        if (game.phaseid == PH_BALL) pitchballs++;
        if (game.phaseid == PH_WALKTOFIRST) pitchhits++;
    }
    pitchphase = game.phaseid;
}

// The computer pitcher misses alike whichever side of the plate the batter
// stands and whichever hand he throws with: with every batter of both
// sides batting with one hand and every pitcher throwing with one, each
// of the four pairs has as many of its pitches called balls as the
// others. Each share, over four games (900-1,200 pitches), lies near a
// middling pitcher's (a third to two fifths of all pitches), and any two
// lie within 6 points of each other (the spread of each is about 1.5
// points, of a difference 2: over sixteen games the four shares lie
// within 1.5 points of each other, .336 to .351, where these four games
// give .309 to .362): a miss that stops short of a left-handed batter's side of the
// plate leaves him a share of about a tenth, and a left-handed pitcher
// whose miss is drawn where a right-hander's is throws balls on two
// pitches in five. Nor does a left-hander's miss reach a right-handed
// batter more than a right-hander's, who hits a batter now and then (over
// sixteen games each hit a right-handed batter 13 times, in 4,617 and 4,270
// pitches; at most 5 in each four of them): a miss drawn where a right-hander's is
// hit him 8 times in the four games, and the bound is six.
TEST_F(Whole, AComputerPitcherMissesAlikeToEitherHand)
{
    struct {
        const char *pitcher, *batter;
        uint32_t throws, bats;
        double share;
    } hands[] = {{"right", "right", 0, 0, 0},
                 {"right", "left", 0, 1, 0},
                 {"left", "right", 1, 0, 0},
                 {"left", "left", 1, 1, 0}};
    addtimer(TimerTick);
    for (auto &h : hands) {
        rosterthrows = h.throws;
        rosterbats = h.bats;
        pitchballs = pitchhits = pitchesthrown = 0;
        pitchphase = -1;
        substepwatch = countpitches;
        for (uint32_t seed = 1; seed <= 4; seed++) {
            play(0, seed);
            ASSERT_EQ(game.matchstate, MATCH_OVER) << h.batter << " seed " << seed;
        }
        substepwatch = nullptr;
        ASSERT_GT(pitchesthrown, 600) << h.pitcher << " to " << h.batter;
        h.share = (double)pitchballs / pitchesthrown;
        EXPECT_GE(h.share, 0.25) << h.pitcher << " to " << h.batter << ": " << pitchballs
                                 << " balls of " << pitchesthrown;
        EXPECT_LE(h.share, 0.45) << h.pitcher << " to " << h.batter << ": " << pitchballs
                                 << " balls of " << pitchesthrown;
        EXPECT_LE(pitchhits, 6) << h.pitcher << " to " << h.batter << ": " << pitchhits
                                << " batters hit in " << pitchesthrown << " pitches";
    }
    removetimer(TimerTick);
    for (size_t i = 0; i < std::size(hands); i++)
        for (size_t j = i + 1; j < std::size(hands); j++)
            EXPECT_NEAR(hands[i].share, hands[j].share, 0.06)
                << hands[i].pitcher << " to " << hands[i].batter << " against "
                << hands[j].pitcher << " to " << hands[j].batter;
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

// ---- the computer's pitching changes with the bullpen used up ----

namespace
{

constexpr uint32_t BULLPENSEED = 1;

// The home side as a league club lines up: its ten in roster slots 5-14,
// each at his position, a rotation of five rested pitchers in slots 0-4
// and the bullpen in 15-24, every reliever of which has already pitched;
// its starter (stamina rating 1, fresh at 63) tires in the first inning.
void spentbullpen()
{
    const int s = SIDE_HOME;
    for (int i = 9; i >= 0; i--) {
        game.attribs[s][i + 5] = game.attribs[s][i];
        game.pitchidx[s][i + 5] = game.pitchidx[s][i];
        game.players[s * 10 + i].bits =
            (game.players[s * 10 + i].bits & ~PB_SLOT) | (uint32_t)(i + 5);
    }
    for (int i = 0; i < 5; i++) {
        game.attribs[s][i] = game.attribs[s][POS_P + 5];
        game.pitchidx[s][i] = (uint8_t)(STAFFSIZE - 5 + i); // records nobody else holds
    }
    PITCHER_ATTR &starter = game.pitchers[s][game.pitchidx[s][POS_P + 5]];
    SetPitcherField(starter, PF_STAMINA, 1);
    starter.stamina = (uint8_t)FreshStamina(1);
    for (int slot = 15; slot < ROSTERSIZE; slot++)
        game.batbox[s][slot].stats[BOX_GAME].hrword |= BSF_APPEARED;
}

} // namespace

// The home starter spent and every reliever gone, the computer's manager
// brings a rested starter of the rotation in rather than leave a pitcher who
// throws wild on the mound: no pitcher is charged more than 12 walks and hit
// batters.
TEST_F(Whole, ARestedStarterRelievesWhenTheBullpenIsUsedUp)
{
    controllers = spentbullpen;
    addtimer(TimerTick);
    play(0, BULLPENSEED);
    removetimer(TimerTick);
    ASSERT_EQ(game.matchstate, MATCH_OVER);
    addsup();
    int rotation = 0;
    for (int slot = 0; slot < 5; slot++)
        rotation += HasAppeared(SIDE_HOME, slot);
    EXPECT_GE(rotation, 1);
    for (int slot = 0; slot < ROSTERSIZE; slot++)
        EXPECT_LE(GetWalksAllowed(SIDE_HOME, slot, 1), 12) << "slot " << slot;
}

// ---- what the game's own loop does with the fielders, seen after each of
// its sub-steps ----

namespace
{

// The seeded games each of the behaviours below is seen in.
constexpr uint32_t COLLISIONSEED = 42, STEALSEED = 1, CAMERASEED = 3;
constexpr uint32_t PERSONSEED = 2, MANAGERSEED = 9, BUNTSEED = 1;

struct WATCH {
    int collisions; // two fielders gone down together in the collision animation
    int downbefore; // fielders down at the last sub-step
    int covers;     // pitches on which the second baseman broke to cover a steal of second
    int covering;   // he is doing so on this pitch
    int charges;    // bunts charged by an infielder
    int stops;      // chargers stopped in the bunt-fielding animation as the ball came
    uint8_t charger;
    int held;                 // a fielder held the ball at the last sub-step
    int32_t fieldedcolumn[6]; // the fielding view's column when each kind of ball was fielded
    int leadpitches;          // pitches thrown with a runner off his base at his lead
    int32_t longestlead;      // the most lead steps a runner took
    int leading;              // a runner leads on this pitch
};
WATCH seen;

// The hook calls a collision makes.
int collisioneffects, collisioncalls;
void (*effectcall)(int32_t, int32_t);
void (*collisioncall)();
void counteffect(int32_t bank, int32_t effect)
{
    if (bank == BANK_GAME && effect == 6) collisioneffects++;
    effectcall(bank, effect);
}
void countcollision()
{
    collisioncalls++;
    collisioncall();
}
void fillcollisioncount(MATCH_HOOKS *table)
{
    effectcall = table->playeffect;
    collisioncall = table->announcecollision;
    table->playeffect = counteffect;
    table->announcecollision = countcollision;
}

void watchfielders()
{
    FIELD_PLAYER *f = game.fieldteam;
    if (!f) return;
    int down = 0;
    for (int i = 0; i < 9; i++)
        if (f[i].anim.id == ANIM_COLLISION) down++;
    if (down >= 2 && seen.downbefore < 2) seen.collisions++;
    seen.downbefore = down;

    if (game.phaseid == PH_PITCHINFLIGHT) {
        const FIELD_PLAYER &second = f[POS_2B];
        int tosecond = second.movestate == MOVE_COVER && second.moveticks != 0 &&
                       second.target[0] == game.bags[2][0] && second.target[2] == game.bags[2][2];
        FIELD_PLAYER *r = game.runners[1];
        int stealing = r && r->movestate == 2 && r->moveticks != 0;
        if (tosecond && stealing && !seen.covering) seen.covers++;
        seen.covering = tosecond && stealing;
    } else {
        seen.covering = 0;
    }

    if (game.buntcharger != NOCHARGER && seen.charger == NOCHARGER) seen.charges++;
    if (game.buntcharger == NOCHARGER && seen.charger != NOCHARGER) {
        const FIELD_PLAYER &c = f[seen.charger];
        if (c.anim.id == ANIM_LOWCATCH && c.moveticks == 0) seen.stops++;
    }
    seen.charger = game.buntcharger;

    int held = game.holder != nullptr;
    if (held && !seen.held && game.hitkind >= 1 && game.hitkind <= 5 &&
        seen.fieldedcolumn[game.hitkind] < 0)
        seen.fieldedcolumn[game.hitkind] = camstate.hitcam;
    seen.held = held;

    if (game.phaseid == PH_PITCHSETUP) {
        for (int i = 1; i < 4; i++) {
            FIELD_PLAYER *r = game.runners[i];
            if (!r || r->slot || (r->bits & PB_OUT)) continue;
            int32_t steps = LeadSteps(r);
            if (steps > seen.longestlead) seen.longestlead = steps;
            if (steps && !seen.leading) seen.leadpitches++;
            if (steps) seen.leading = 1;
        }
    } else if (game.phaseid == PH_PITCHINFLIGHT) {
        seen.leading = 0;
    }
}

void newwatch()
{
    seen = WATCH{};
    seen.charger = NOCHARGER;
    for (int32_t &c : seen.fieldedcolumn)
        c = -1;
    collisioneffects = collisioncalls = 0;
    substepwatch = watchfielders;
}

} // namespace

// Two fielders converging on a deep ball run into each other: both go down
// in the collision animation, the collision is heard and called, and the
// game goes on to its end with its box score whole.
TEST_F(Whole, TwoFieldersCollideUnderADeepBall)
{
    RegisterMatchHooks(fillcollisioncount);
    newwatch();
    play(1, COLLISIONSEED);
    ASSERT_EQ(game.matchstate, MATCH_OVER);
    EXPECT_GE(seen.collisions, 1);
    EXPECT_EQ(collisioneffects, seen.collisions);
    EXPECT_EQ(collisioncalls, seen.collisions);
    addsup();
}

// A runner breaking for second with the pitch has the second baseman
// running to cover the bag while the pitch is in the air.
TEST_F(Whole, TheSecondBasemanCoversASteal)
{
    newwatch();
    play(1, STEALSEED);
    ASSERT_EQ(game.matchstate, MATCH_OVER);
    EXPECT_GE(seen.covers, 1);
    int32_t attempts = 0;
    for (int side = 0; side < 2; side++)
        for (int slot = 0; slot < ROSTERSIZE; slot++)
            attempts += GetStolenBases(side, slot, 1) + GetCaughtStealing(side, slot, 1);
    EXPECT_GE(attempts, 1);
    addsup();
}

// The computer's runners lead off while the pitcher sets, and lengthen
// their leads as the time to spare allows: the game runs their leads from
// the set-up of each pitch.
TEST_F(Whole, ComputerRunnersLeadOffWhileThePitcherSets)
{
    newwatch();
    play(1, STEALSEED);
    ASSERT_EQ(game.matchstate, MATCH_OVER);
    EXPECT_GE(seen.leadpitches, 3);
    EXPECT_GE(seen.longestlead, 2);
    addsup();
}

// With the automatic fielding view the director follows each batted ball
// in the column its kind asks for: a pop-up in column 2, a fly ball or a
// line drive in column 1, a ground ball in column 0.
TEST_F(Whole, TheAutomaticViewFollowsABattedBallByItsKind)
{
    writecameras();
    gv.innings = 1; // three innings
    gv.fieldcam = 3;
    gv.flags &= ~GVF_FIXEDCAM;
    addtimer(TimerTick);
    newwatch();
    play(0, CAMERASEED, 1);
    removetimer(TimerTick);
    ASSERT_EQ(game.matchstate, MATCH_OVER);
    EXPECT_EQ(camstate.fieldview, 3);
    struct {
        const char *kind;
        int32_t hitkind, column;
    } rows[] = {
        {"fly ball", 1, 1},
        {"line drive", 2, 1},
        {"ground ball", 3, 0},
        {"pop-up", 4, 2},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.kind);
        EXPECT_EQ(seen.fieldedcolumn[row.hitkind], row.column);
    }
}

// ---- the fielders between plays: their idle as a half-inning starts, the
// catcher's crouch for the pitch ----

namespace
{

constexpr int16_t PITCHERIDLE = 77, FIELDERIDLE = 48;
constexpr int16_t CROUCHFORPITCH = 7, CROUCH = 5;

struct IDLEWATCH {
    int halves;       // half-innings whose first pitch was set up
    int idlehalves;   // of them, those in which every fielder but the catcher idled first
    int catcheridled; // the catcher was seen in an idle
    uint16_t idled;   // this half's fielders seen idling, a bit a position
    int halfopen;     // a half-inning has started and its first pitch is to come
    int pitchsetups;  // pitch set-ups begun
    int crouchedset;  // of them, with the catcher crouched and set
    int settled;      // sends of the set catcher that settled him in his crouch
    int settledmoved; // of them, with the catcher off his spot or moving
    uint8_t phase;
};
IDLEWATCH idles;

void watchidles()
{
    FIELD_PLAYER *f = game.fieldteam;
    if (!f) return;
    if (game.phaseid == PH_STARTHALFINNING) {
        idles.idled = 0;
        idles.halfopen = 1;
    }
    for (int i = 0; i < 9; i++) {
        int16_t a = f[i].anim.id;
        if (a == (i == POS_P ? PITCHERIDLE : FIELDERIDLE)) idles.idled |= (uint16_t)(1 << i);
    }
    if (f[POS_C].anim.id == FIELDERIDLE || f[POS_C].anim.id == PITCHERIDLE) idles.catcheridled++;
    const FIELD_PLAYER &c = f[POS_C];
    if (game.phaseid == PH_PITCHSETUP && idles.phase != PH_PITCHSETUP) {
        idles.pitchsetups++;
        if (game.catcherset && (c.anim.id == CROUCHFORPITCH || c.anim.id == CROUCH))
            idles.crouchedset++;
        if (idles.halfopen) {
            idles.halves++;
            if ((idles.idled & 0x1FE) == 0x1FE) idles.idlehalves++;
            idles.halfopen = 0;
        }
    }
    // A send while he is set settles him in his crouch where he stands,
    // his own crouch called back at its end.
    if (c.anim.callback == &EvCatcherStance && !game.catcherset && c.anim.id == CROUCH) {
        idles.settled++;
        if (c.moveticks != 0 || c.movestate != MOVE_STANDING) idles.settledmoved++;
    }
    idles.phase = game.phaseid;
}

} // namespace

// As each half-inning starts the fielders take the field and, there, their
// idle: the pitcher his own, the others theirs, the catcher none. Each
// pitch is set up with the catcher crouched and set; sent anywhere then,
// he settles in his crouch instead of leaving it.
TEST_F(Whole, TheFieldersIdleAsAHalfInningStartsAndTheCatcherCrouchesForThePitch)
{
    gv.innings = 0; // one inning
    idles = IDLEWATCH{};
    substepwatch = watchidles;
    addtimer(TimerTick);
    play(0, 1);
    removetimer(TimerTick);
    ASSERT_EQ(game.matchstate, MATCH_OVER);
    EXPECT_GE(idles.halves, 2);
    EXPECT_EQ(idles.idlehalves, idles.halves);
    EXPECT_EQ(idles.catcheridled, 0);
    EXPECT_GT(idles.pitchsetups, 0);
    EXPECT_EQ(idles.crouchedset, idles.pitchsetups);
    EXPECT_GE(idles.settled, 1);
    EXPECT_EQ(idles.settledmoved, 0);
    addsup();
}

// ---- a person at the keys: the home side's controller on key set 1, its
// keys pressed by a script that follows the game's phases ----

namespace
{

constexpr int KEY_UP = 72, KEY_DOWN = 80, KEY_LEFT = 75, KEY_RIGHT = 77;
constexpr int KEY_BUTTON1 = 54, KEY_BUTTON2 = 53, KEY_BUTTON3 = 52;

// The keys that hold each stick position (the input byte's bits: up 1,
// down 2, right 4, left 8).
struct STICKKEYS {
    uint8_t bits;
    int first, second;
};
const STICKKEYS stickkeys[8] = {
    {0x01, KEY_UP, 0},           {0x02, KEY_DOWN, 0},        {0x04, KEY_RIGHT, 0},
    {0x08, KEY_LEFT, 0},         {0x05, KEY_UP, KEY_RIGHT},  {0x09, KEY_UP, KEY_LEFT},
    {0x06, KEY_DOWN, KEY_RIGHT}, {0x0A, KEY_DOWN, KEY_LEFT},
};

void press(int code)
{
    if (code) keyboard.keydown[code] = 1;
}

void letgo()
{
    std::memset(keyboard.keydown, 0, sizeof keyboard.keydown);
}

// The stick held toward figure direction d; the match has no camera to turn
// it by.
void holdstick(int32_t d)
{
    for (const STICKKEYS &k : stickkeys) {
        if (DirectionOfBits(k.bits) % 8 != (uint32_t)d) continue;
        press(k.first);
        press(k.second);
        return;
    }
}

// Slot 0 on key set 1 for the home side, as the controller screen leaves it
// for a person who plays; a manager's controls no player.
void homeplayer()
{
    game.slots[0].device = 0;
    devslot[0] = 0;
    game.slotside[0] = SIDE_HOME;
}
void homemanager()
{
    homeplayer();
    ExcludeSlotAll(SIDE_HOME, 0);
}

enum BATTING { TAKES, SWINGS, BUNTS };

// What the person does and what came of it.
struct PERSON {
    // The script.
    int batting;   // BATTING: at every pitch to him
    int stickaway; // runs the fielder he steers away from the first ball he chases
    int manages;   // gives the offence's orders in turn: steal, bunt, take
    // Where it stands.
    uint8_t phase;
    int32_t inphase;   // sub-steps since the phase began
    int32_t stickplay; // the play the stick took the fielder away in; -1 none
    int32_t order;     // orders given
    int takeordered;   // this pitch was ordered taken
    // What came of it.
    std::vector<std::string> plays; // each play's outs, runs, hits and errors
    int takes, swungontakes;
    int homebunts, homesacrifices, homebuntsafe;
};
PERSON person;

void (*buntresultcall)(int32_t);
void countbuntresult(int32_t safe)
{
    if (game.batside == SIDE_HOME) (safe ? person.homebuntsafe : person.homesacrifices)++;
    buntresultcall(safe);
}
void fillbuntcount(MATCH_HOOKS *table)
{
    buntresultcall = table->announcebuntresult;
    table->announcebuntresult = countbuntresult;
}

int homebats()
{
    return game.batside == SIDE_HOME;
}

// The home side pitches with button 1 now and then during the set-up.
void pitchkeys()
{
    if (game.phaseid == PH_PITCHSETUP && !homebats() && !person.manages &&
        person.inphase % 40 >= 20 && person.inphase % 40 < 23)
        press(KEY_BUTTON1);
}

// At the plate: a bunt squared as the pitch comes, or a swing as it arrives.
void battingkeys()
{
    if (game.phaseid != PH_PITCHINFLIGHT || !homebats()) return;
    if (person.batting == BUNTS && game.pitchflying) press(KEY_BUTTON3);
    if (person.batting == SWINGS && game.pitchflying && game.ball.ticksleft <= 14)
        press(KEY_BUTTON1);
}

// In the field: button 2 takes the fielder nearest the ball; the stick, once
// in the game, runs him away from the ball he was sent after.
void fieldingkeys()
{
    if (game.phaseid != PH_BALLISLOOSE || homebats()) return;
    if (person.inphase >= 1 && person.inphase <= 2) press(KEY_BUTTON2);
    if (!person.stickaway || person.inphase < 4) return;
    int32_t play = (int32_t)person.plays.size();
    if (person.stickplay >= 0 && person.stickplay != play) return;
    FIELD_PLAYER *f = game.slots[0].player;
    if (!f || f != game.fld.chaser) return;
    // A ball he is about to field, not one that drops far from him.
    if (person.stickplay < 0 && getlength2(f->anim.pos[0] - game.fld.chasepoint[0],
                                           f->anim.pos[2] - game.fld.chasepoint[2]) > 400)
        return;
    person.stickplay = play;
    holdstick((GetDirection(f->anim.pos, game.fld.chasepoint) + 4) & 7);
}

// The manager's orders, one a pitch at most: with the bases empty "Draw
// Walk" (right, button 2) every third pitch, the batter left to swing at
// the others; with a runner on first and second open "Steal Second" (down,
// button 3) and "Short Bunt" (left, button 3) in turn; with runners further
// on the bunt. Each is held a few sub-steps, then let go. Before that, at
// the first pitches of each half inning, the runners are told to run
// "Aggressive" (right, button 1, which steps the style once a press).
void managerkeys()
{
    if (game.phaseid != PH_PITCHSETUP || !homebats()) return;
    if (person.inphase == 1) {
        person.takeordered = 0;
        person.order++;
    }
    if (game.run.runstyle != 0 && person.inphase >= 8 && person.inphase <= 11) {
        press(KEY_RIGHT);
        press(KEY_BUTTON1);
        return;
    }
    if (person.inphase < 2 || person.inphase > 5) return;
    if (!AnyRunnerOnBase()) {
        if (person.order % 3) return;
        press(KEY_RIGHT);
        press(KEY_BUTTON2);
        person.takeordered = 1;
    } else if (GetRunnerOnBase(1) && !GetRunnerOnBase(2) && person.order % 2) {
        press(KEY_DOWN);
        press(KEY_BUTTON3);
    } else {
        press(KEY_LEFT);
        press(KEY_BUTTON3);
    }
}

void watchperson()
{
    if (game.phaseid != person.phase) {
        person.phase = game.phaseid;
        person.inphase = 0;
        if (game.phaseid == PH_ENDPLAY4) {
            char line[64];
            std::snprintf(line, sizeof line, "%d/%d outs %d runs %d-%d hits %d-%d errors %d-%d",
                          (int)game.inning, (int)game.batside, (int)game.count[2],
                          game.linescore[0][0], game.linescore[1][0], game.linescore[0][1],
                          game.linescore[1][1], game.linescore[0][2], game.linescore[1][2]);
            person.plays.push_back(line);
        }
        if (game.phaseid == PH_BALLINPLAY && homebats() && game.swingkind == 3) person.homebunts++;
        if (game.phaseid == PH_STRIKE || game.phaseid == PH_BALL || game.phaseid == PH_BALLINPLAY) {
            if (homebats() && person.takeordered && game.mgr.takepitch) {
                person.takes++;
                if (game.ctl.swung) person.swungontakes++;
            }
        }
    }
    person.inphase++;
    watchfielders();
    letgo();
    pitchkeys();
    battingkeys();
    fieldingkeys();
    if (person.manages) managerkeys();
}

void newperson(int batting, int stickaway, int manages)
{
    person = PERSON{};
    person.batting = batting;
    person.stickaway = stickaway;
    person.manages = manages;
    person.phase = 0xFF;
    person.stickplay = -1;
    letgo();
    newwatch();
    substepwatch = watchperson;
}

} // namespace

// The person runs the fielder he took with button 2 away from the first
// ball that fielder was sent after, where the fielding aid would have run
// him to it: every play before that one ends alike, that one does not, and
// the box scores differ.
TEST_F(Whole, APersonsStickRunsHisFielder)
{
    gv.innings = 1; // three innings
    gv.options = (gv.options & ~GVO_LEVEL) | (1u << 4);
    controllers = homeplayer;
    addtimer(TimerTick);
    newperson(TAKES, 0, 0);
    play(0, PERSONSEED);
    ASSERT_EQ(game.matchstate, MATCH_OVER);
    BOX aided = boxscore();
    std::vector<std::string> aidedplays = person.plays;
    newperson(TAKES, 1, 0);
    play(0, PERSONSEED);
    removetimer(TimerTick);
    ASSERT_EQ(game.matchstate, MATCH_OVER);
    addsup();
    ASSERT_GE(person.stickplay, 0);
    size_t at = (size_t)person.stickplay;
    ASSERT_LT(at, aidedplays.size());
    ASSERT_LT(at, person.plays.size());
    for (size_t i = 0; i < at; i++)
        EXPECT_EQ(person.plays[i], aidedplays[i]) << "play " << i;
    EXPECT_NE(person.plays[at], aidedplays[at]);
    BOX stick = boxscore();
    EXPECT_NE(std::memcmp(&aided, &stick, sizeof aided), 0);
}

// A person who manages the home side from a controller that plays nobody
// orders steals of second, short bunts and takes: the box score has the
// home side's stolen-base attempts, its sacrifices are called, a pitch
// ordered taken is never swung at, and the same orders give the same game.
TEST_F(Whole, APersonManagesTheOffence)
{
    gv.innings = 1; // three innings
    controllers = homemanager;
    RegisterMatchHooks(fillbuntcount);
    addtimer(TimerTick);
    newperson(TAKES, 0, 1);
    play(0, MANAGERSEED);
    ASSERT_EQ(game.matchstate, MATCH_OVER);
    addsup();
    int32_t attempts = 0;
    for (int slot = 0; slot < ROSTERSIZE; slot++)
        attempts += GetStolenBases(SIDE_HOME, slot, 1) + GetCaughtStealing(SIDE_HOME, slot, 1);
    EXPECT_GE(attempts, 1);
    EXPECT_GE(person.homesacrifices, 1);
    EXPECT_GE(person.takes, 1);
    EXPECT_EQ(person.swungontakes, 0);
    BOX first = boxscore();
    newperson(TAKES, 0, 1);
    play(0, MANAGERSEED);
    removetimer(TimerTick);
    BOX again = boxscore();
    EXPECT_EQ(std::memcmp(&first, &again, sizeof first), 0);
}

// A person who bunts at every pitch for three innings meets a defence that
// charges the bunts, fields them and throws the bunters out: he scores no
// more than one who swings at every pitch, give or take a run, and most of
// his bunts in play put him out.
TEST_F(Whole, BuntingEveryPitchScoresNoMoreThanSwinging)
{
    gv.innings = 1; // three innings
    controllers = homeplayer;
    RegisterMatchHooks(fillbuntcount);
    addtimer(TimerTick);
    newperson(SWINGS, 0, 0);
    play(0, BUNTSEED);
    ASSERT_EQ(game.matchstate, MATCH_OVER);
    int32_t swinging = game.linescore[SIDE_HOME][0];
    newperson(BUNTS, 0, 0);
    play(0, BUNTSEED);
    removetimer(TimerTick);
    ASSERT_EQ(game.matchstate, MATCH_OVER);
    addsup();
    int32_t bunting = game.linescore[SIDE_HOME][0];
    EXPECT_LE(bunting, swinging + 1);
    ASSERT_GE(person.homebunts, 3);
    EXPECT_LT(person.homebuntsafe * 3, person.homebunts)
        << person.homebuntsafe << " of " << person.homebunts << " bunters safe";
    // The computer's infielders charged the bunts, and stopped for them.
    EXPECT_GE(seen.charges, 1);
    EXPECT_GE(seen.stops, 1);
    EXPECT_LE(seen.stops, seen.charges);
}

// ---- a person's side at the Rookie level ----

namespace
{

// The game in which a ball comes to rest while the Rookie's side fields.
constexpr uint32_t ROOKIESEED = 9;

// Slot 0 on key set 1 for the home side, played at the Rookie level.
void homerookie()
{
    homeplayer();
    game.slots[0].level = 1;
}

// How long a ball lay still, loose, while the home side fielded: the
// sub-steps of the present stretch, the longest, and how many stretches.
struct LYING {
    int32_t now, longest, stretches;
    int32_t substeps; // since the game began, for the taps
};
LYING lying;

// Button 1 tapped every second (down 3 of every 60 sub-steps), the stick
// let go: it pitches, and while the ball is loose it is a burst of speed.
void rookiewatch()
{
    letgo();
    if (lying.substeps++ % 60 < 3) press(KEY_BUTTON1);
    const BALL_STATE &b = game.ball;
    int loose = game.phaseid == PH_BALLISLOOSE || game.phaseid == PH_GOTBALL;
    int still = b.fvel[0] == 0 && b.fvel[2] == 0 && b.pos[1] <= 0 && !b.firstflight;
    if (!homebats() && loose && !game.holder && b.flying && still) {
        if (lying.now++ == 0) lying.stretches++;
        if (lying.now > lying.longest) lying.longest = lying.now;
    } else {
        lying.now = 0;
    }
}

} // namespace

// A person whose side fields at the Rookie level taps button 1 every second
// and leaves his stick alone: a ball that comes to rest is fetched by the
// fielder sent after it within seconds, where it lay a minute until the
// loose ball's bound gathered it.
TEST_F(Whole, ARookieSidesBallLyingStillIsFetched)
{
    gv.innings = 1; // three innings
    controllers = homerookie;
    addtimer(TimerTick);
    lying = LYING{};
    letgo();
    substepwatch = rookiewatch;
    play(0, ROOKIESEED);
    removetimer(TimerTick);
    ASSERT_EQ(game.matchstate, MATCH_OVER);
    addsup();
    ASSERT_GE(lying.stretches, 1);
    EXPECT_LT(lying.longest, 600); // ten seconds; the bound is 3600
}
