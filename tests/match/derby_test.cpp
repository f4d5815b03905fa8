// The home run derby: the order of its turns, the pitch it throws, and
// whole derbies played on the virtual clock in the sample park, computer
// batting or a person at the keyboard, from the set-up to the end.
#include "fieldtest.h"
#include "../render/figfixture.h"
#include "match/derby.h"
#include "match/hooks.h"
#include "match/matchloop.h"
#include "match/overlay.h"
#include "league/derbyset.h"
#include "field/loadani.h"
#include "field/park.h"
#include "game/pacing.h"
#include "game/random.h"
#include "cmn/inittmr.h"
#include "shell/korva.h"
#include "leaguegen.h"
#include "league/loadsave.h"
#include "league/playerdb.h"
#include "league/rosters.h"
#include "league/store.h"
#include "host/headless.h"
#include "pc/pc.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// Each turn of a derby: who hit in which round.
struct TURN {
    int32_t batter, round;
    bool operator==(const TURN &) const = default;
};

TEST(DerbyTurns, TheBattersAndRoundsComeInTheirOrder)
{
    struct CASE {
        const char *what;
        int32_t batters, rounds, alternate;
        std::vector<TURN> turns;
    } cases[] = {
        {"one batter, 5 rounds: five pitches in a row", 1, 5, 0,
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}},
        {"one batter alternating is one batter", 1, 3, 1, {{0, 0}, {0, 1}, {0, 2}}},
        {"three batters alternating: 0, 1, 2, 0, 1, 2", 3, 2, 1,
         {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}},
        {"two batters in turn: each his rounds", 2, 3, 0,
         {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}},
        {"six batters of 20 rounds alternating", 6, 20, 1, {}},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<TURN> turns;
        TURN t{0, 0};
        for (int n = 0; n < 200; n++) {
            turns.push_back(t);
            DERBY_NEXT next = DerbyNextTurn(t.batter, t.round, c.batters, c.rounds, c.alternate);
            if (next.over) break;
            t = {next.batter, next.round};
        }
        if (c.turns.empty()) {
            // Every batter and round once, and nothing more.
            ASSERT_EQ((int32_t)turns.size(), c.batters * c.rounds);
            EXPECT_EQ(turns[5], (TURN{5, 0}));
            EXPECT_EQ(turns[6], (TURN{0, 1}));
            EXPECT_EQ(turns.back(), (TURN{5, 19}));
        } else {
            EXPECT_EQ(turns, c.turns);
        }
    }
}

TEST(DerbyTurns, ThePitchTypeOptionsPitchTypes015)
{
    EXPECT_EQ(DerbyPitchType(0), 0); // "Fastball"
    EXPECT_EQ(DerbyPitchType(1), 1); // "Changeup"
    EXPECT_EQ(DerbyPitchType(2), 5); // "Curve"
    EXPECT_EQ(DerbyPitchType(3), 5);
}

TEST(DerbyTurns, TheSettingsCopyIsFifteenBytes)
{
    DERBY_SETTINGS s;
    std::memset(&s, 0x11, sizeof s);
    s.spare = 0x77;
    derbysettings = DERBY_SETTINGS{};
    SetDerbySettings(&s);
    EXPECT_EQ(derbysettings.batters, 0x11);
    EXPECT_EQ(derbysettings.slots[5], 0x11);
    EXPECT_EQ(derbysettings.spare, 0); // the spare byte is not copied
}

// Nine players a side; the home side's first six are the derby's batters
// with the given power and contact, the visitors' pitcher middling.
void rosters(uint32_t power, uint32_t contact)
{
    for (int s = 0; s < 2; s++) {
        game.nplayers[s] = ROSTERSIZE;
        std::memset(game.pitchidx[s], 0xFF, sizeof game.pitchidx[s]);
        for (int i = 0; i < ROSTERSIZE; i++) {
            game.attribs[s][i] = PLAYER_ATTR{};
            SetAttr(game.attribs[s][i], AF_POSITION, (uint32_t)(i % 10));
            for (ATTR_FIELD f : {AF_EYE, AF_ARM, AF_FIELD1, AF_FIELDING, AF_SPEED, AF_REACTION})
                SetAttr(game.attribs[s][i], f, 4);
            SetAttr(game.attribs[s][i], AF_POWER, s ? 4 : power);
            SetAttr(game.attribs[s][i], AF_CONTACT, s ? 4 : contact);
        }
        game.pitchidx[s][POS_P] = 0;
        PITCHER_ATTR &p = game.pitchers[s][0];
        p = PITCHER_ATTR{};
        for (int f = PF_STAMINA; f < NUMPITCHERFIELDS; f++)
            SetPitcherField(p, (PITCHER_FIELD)f, 4);
        p.stamina = (uint8_t)FreshStamina(GetPitcherField(p, PF_STAMINA));
        for (int k = 0; k < 9; k++)
            game.lineup[s][k] = (uint8_t)k;
    }
}

// A bound on a derby in game ticks, far beyond what its rounds may take.
constexpr int32_t DERBYTICKBOUND = 400000;

struct PLAYED {
    std::vector<TURN> turns;
    std::vector<int> hit; // by turn: the bat met the ball
    DERBY_STATE state;
    int32_t ticks;
    int32_t contacts;
    int32_t quit; // what RunHomeRunDerby returned
    int32_t nearest = INT32_MAX; // the least z - x of any figure
};

PLAYED *watched;
uint8_t watchedphase;
TURN watchedturn;
int watchedhit;
size_t quitafter; // the player quits once this many pitches are stored; 0 never

// After each frame's phase: a pitch is stored when the derby leaves the
// count phase, for the turn it counted.
void watch()
{
    const DERBY_STATE &d = derbygame;
    if (watchedphase == DP_COUNTBALL && d.phaseid != DP_COUNTBALL) {
        watched->turns.push_back(watchedturn);
        watched->hit.push_back(watchedhit);
        watchedhit = 0;
        // The pause menu's quit writes the state the loop ends on.
        if (quitafter && watched->turns.size() == quitafter) derbygame.state = DERBY_QUIT;
    }
    if (watchedphase != DP_HIT && d.phaseid == DP_HIT) {
        watched->contacts++;
        watchedhit = 1;
    }
    if (d.phaseid == DP_COUNTBALL) watchedturn = {d.batter, d.round};
    watchedphase = d.phaseid;
    // How far back toward the pitch camera, behind home plate, anyone
    // stood: z - x grows along the camera's line of sight to the mound.
    for (const FIELD_PLAYER &p : game.players) {
        int32_t depth = p.anim.pos[2] - p.anim.pos[0];
        if (depth < watched->nearest) watched->nearest = depth;
    }
    if (game.playticks > DERBYTICKBOUND) derbygame.state = DERBY_QUIT;
}

// Plays the derby as set up from the seed, watching every sub-step.
PLAYED playderby(uint32_t seed)
{
    setrandomseed(seed);
    PLAYED played{};
    watched = &played;
    watchedphase = DP_SETUP;
    watchedhit = 0;
    substepwatch = watch;
    played.quit = RunHomeRunDerby();
    substepwatch = nullptr;
    played.state = derbygame;
    played.ticks = game.playticks;
    return played;
}

// Nothing drawn or sounded: the null hook table with the park's loader, so
// the drives meet the park's walls.
void headless(MATCH_HOOKS *table)
{
    *table = nullhooks;
    table->loadstadium = LoadPark;
}

struct Derby : MatchPC {
    GAME_OPTIONS held{};
    void SetUp() override
    {
        held = gv;
        SetGameType(GT_DERBY);
        MatchPC::SetUp();
        RegisterMatchHooks(headless);
        writefigurefiles(pc);
        lowanims = 0;
        LoadAnimations();
        addtimer(TimerTick);
    }
    void TearDown() override
    {
        removetimer(TimerTick);
        substepwatch = nullptr;
        FreeAnimations();
        gv = held;
    }

    PLAYED play(int32_t batters, int32_t rounds, int32_t alternate, uint32_t seed,
                uint32_t power = 7, uint32_t contact = 7)
    {
        newgamerecord(0, -1);
        for (int i = 0; i < 20; i++)
            game.players[i].bits = (uint32_t)(i % 10);
        rosters(power, contact);
        for (int i = 0; i < NUMSLOTS; i++)
            game.slotside[i] = SIDE_NONE; // the computer bats
        DERBY_SETTINGS s{};
        s.batters = (uint8_t)batters;
        s.rounds = (uint8_t)rounds;
        s.alternate = (int8_t)alternate;
        for (int i = 0; i < DERBYBATTERS; i++)
            s.teams[i] = (uint8_t)(3 + i);
        SetDerbySettings(&s);
        return playderby(seed);
    }
};

int32_t homeruns(const DERBY_STATE &d, int32_t batter)
{
    int32_t n = 0;
    for (int32_t r = 0; r < DERBYROUNDS; r++)
        n += d.homeruns[batter][r];
    return n;
}

} // namespace

TEST_F(Derby, OneBatterTakesHisFiveRoundsAndTheDerbyEnds)
{
    PLAYED p = play(1, 5, 0, 1234);
    EXPECT_EQ(p.quit, 0);
    EXPECT_EQ(p.state.state, DERBY_OVER);
    EXPECT_LT(p.ticks, DERBYTICKBOUND);
    EXPECT_EQ(p.turns, (std::vector<TURN>{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}));
    EXPECT_EQ(game.derbymode, 0);
    for (int32_t r = 0; r < DERBYROUNDS; r++) {
        SCOPED_TRACE(r);
        // A home run has its distance; nothing was stored past his rounds.
        if (p.state.homeruns[0][r]) {
            EXPECT_GT(p.state.distances[0][r], 0);
        }
        if (r >= 5) {
            EXPECT_EQ(p.state.distances[0][r], 0);
        }
    }
    for (int32_t b = 1; b < DERBYBATTERS; b++)
        EXPECT_EQ(homeruns(p.state, b), 0);
}

TEST_F(Derby, ThreeBattersAlternatePitchByPitch)
{
    PLAYED p = play(3, 2, 1, 99);
    EXPECT_EQ(p.state.state, DERBY_OVER);
    EXPECT_EQ(p.turns,
              (std::vector<TURN>{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}));
}

// The pitch view looks from behind home plate over the catcher's back:
// no figure walks on, off or about nearer the camera than the catcher's
// spot (48, 0, -48), where a figure passing under it is drawn a screen
// high. Batters come from and go back to their side's spot off the
// third-base line, the pitcher and catcher from theirs off the first.
TEST_F(Derby, NoFigureWalksBehindTheCatcherUnderThePitchCamera)
{
    struct {
        int32_t batters, rounds, alternate;
        uint32_t seed;
    } cases[] = {{1, 2, 0, 1234}, {3, 1, 1, 99}, {2, 1, 0, 7}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.batters);
        PLAYED p = play(c.batters, c.rounds, c.alternate, c.seed);
        EXPECT_EQ(p.state.state, DERBY_OVER);
        EXPECT_GE(p.nearest, -48 - 48);
    }
}

TEST_F(Derby, TheSameSeedPlaysTheSameDerby)
{
    PLAYED first = play(2, 5, 0, 4242);
    PLAYED again = play(2, 5, 0, 4242);
    ASSERT_EQ(first.state.state, DERBY_OVER);
    EXPECT_EQ(first.ticks, again.ticks);
    EXPECT_EQ(first.contacts, again.contacts);
    EXPECT_EQ(std::memcmp(first.state.distances, again.state.distances, sizeof first.state.distances), 0);
    EXPECT_EQ(std::memcmp(first.state.homeruns, again.state.homeruns, sizeof first.state.homeruns), 0);
}

// A pitch the bat never met is stored as 0 feet and no home run; a drive is
// stored with the feet it carried. The computer, judging a derby pitch late
// enough to meet it square, meets nearly every one: the misses here are the
// person's of PersonsDerby, whose swings far too early meet nothing.
TEST_F(Derby, ADriveStoresItsCarry)
{
    PLAYED p = play(1, 20, 0, 5);
    ASSERT_EQ(p.turns.size(), 20u);
    int misses = 0, drives = 0;
    for (size_t i = 0; i < p.turns.size(); i++) {
        SCOPED_TRACE(i);
        const TURN &t = p.turns[i];
        if (!p.hit[i]) {
            misses++;
            EXPECT_EQ(p.state.distances[t.batter][t.round], 0);
            EXPECT_EQ(p.state.homeruns[t.batter][t.round], 0);
        } else if (p.state.distances[t.batter][t.round] > 100) {
            drives++;
        }
    }
    // Computer batting with top ratings meets most pitches, some of them far.
    EXPECT_LT(misses, 20);
    EXPECT_GT(drives, 0);
}

TEST_F(Derby, QuittingEndsTheDerbyAndKeepsWhatWasStored)
{
    quitafter = 3;
    PLAYED p = play(2, 5, 0, 4242);
    quitafter = 0;
    EXPECT_EQ(p.quit, 1);
    EXPECT_EQ(p.state.state, DERBY_QUIT);
    ASSERT_EQ(p.turns.size(), 3u);
    // The same seed played to its end stored the same first three pitches.
    PLAYED whole = play(2, 5, 0, 4242);
    EXPECT_EQ(whole.state.state, DERBY_OVER);
    for (int32_t r = 0; r < 3; r++)
        EXPECT_EQ(p.state.distances[0][r], whole.state.distances[0][r]);
    EXPECT_EQ(p.state.distances[0][3], 0);
}

// A pitch the swing never settles (the ball left neither flying nor dead)
// once held the derby in its swing phase for good; it ends as a miss.
TEST_F(Derby, ASwingThatNeverSettlesEndsAsAMiss)
{
    newgamerecord(0, -1);
    game.derbymode = 1;
    InitDerby(&derbygame);
    game.batter = &game.players[0];
    game.batter->slot = nullptr;
    game.ball.state = 1;
    game.ball.flying = game.pitchflying = 0;
    game.step = 1;
    derbygame.phaseid = DP_SWINGRESULT;
    derbygame.phase = DerbySwingResult;
    int32_t ticks = 0;
    while (derbygame.phaseid == DP_SWINGRESULT && ticks < 5000) {
        DerbySwingResult();
        ticks++;
    }
    EXPECT_EQ(derbygame.phaseid, DP_MISS);
    EXPECT_LT(ticks, 5000);
}

namespace
{

// A person at key set 1 (the arrows and Enter): as the pitch comes within
// reach he holds Up and presses Enter together, a power swing, once a
// pitch. The keys reach the PC's keyboard as he presses them.
int32_t swingreach;            // the ball's depth (z) at which he swings
int swung;                     // he has swung at this pitch
std::vector<int> contactkinds; // the swing kind of each swing that met the ball
uint8_t personphase;

void person()
{
    watch();
    const DERBY_STATE &d = derbygame;
    if (d.phaseid != DP_SWINGRESULT) swung = 0;
    if (d.phaseid == DP_HIT && personphase != DP_HIT) contactkinds.push_back(game.swingkind);
    personphase = d.phaseid;
    if (d.phaseid != DP_SWINGRESULT || swung || !game.pitchflying || game.ball.pos[2] > swingreach)
        return;
    swung = 1;
    std::string text = std::to_string(pcclock_us() / 1000) +
                       " press up\n+0 press enter\n+60 release enter\n+0 release up\n";
    std::string error;
    EXPECT_TRUE(headlessscript(text.c_str(), &error)) << error;
}

struct PersonsDerby : Derby {
    int32_t team = -1, slot = -1; // the sample league's top power hitter
    struct HITTER {
        uint32_t rating;
        int32_t team, slot;
    };
    std::vector<HITTER> hitters; // the league's batters, the most power first

    void SetUp() override
    {
        Derby::SetUp();
        pc.write("DATA/PLAYERS.ATT", playerdbbytes(makeleague()));
        LoadPlayerDatabase();
        InitMasterSave();
        ReopenMasterSave();
        ASSERT_NE(mastersave, nullptr);
        // The most power, and of those the best contact, the first found;
        // and the next four after him the same way.
        for (int32_t t = 0; t < NUMLEAGUETEAMS; t++)
            for (int32_t r = 0; r < ROSTERPLACES; r++) {
                if (GetRosterPlayerId(t, r) < NUMDBPITCHERS) continue;
                PLAYER_ATTR a{};
                ReadPlayerAttr(t, r, &a);
                uint32_t rating = GetAttr(a, AF_POWER) * 8 + GetAttr(a, AF_CONTACT);
                hitters.push_back({rating, t, r});
            }
        std::stable_sort(hitters.begin(), hitters.end(),
                         [](const HITTER &x, const HITTER &y) { return x.rating > y.rating; });
        ASSERT_GE(hitters.size(), 5u);
        team = hitters[0].team;
        slot = hitters[0].slot;
        writesamplepark(pc, DERBYPARK);
    }

    // His derby of 5 rounds as the front end sets it up, slot 0 given to
    // the home side on the keyboard, the person swinging at reach.
    PLAYED play(int32_t reach, uint32_t seed)
    {
        newgamerecord(0, -1);
        for (int i = 0; i < 20; i++)
            game.players[i].bits = (uint32_t)(i % 10);
        ResetSlots();
        DERBY_SETTINGS s{};
        s.batters = 1;
        s.rounds = 5;
        s.teams[0] = (uint8_t)team;
        s.slots[0] = (uint8_t)slot;
        SetupDerbyRoster(&s);
        game.team[SIDE_HOME] = (uint8_t)team;
        game.stadium = DERBYPARK;
        for (int i = 0; i < NUMSLOTS; i++)
            game.slotside[i] = SIDE_NONE;
        game.slotside[0] = SIDE_HOME;
        game.slots[0].device = 0;
        setrandomseed(seed);
        PLAYED played{};
        watched = &played;
        watchedphase = DP_SETUP;
        watchedhit = 0;
        swingreach = reach;
        swung = 0;
        contactkinds.clear();
        personphase = DP_SETUP;
        substepwatch = person;
        played.quit = RunHomeRunDerby();
        substepwatch = nullptr;
        std::string ignored;
        headlessscript("", &ignored);
        played.state = derbygame;
        played.ticks = game.playticks;
        return played;
    }
    // The league's five top power hitters, 20 pitches each in turn, the
    // computer swinging for every one of them.
    PLAYED computerplays(uint32_t seed)
    {
        newgamerecord(0, -1);
        for (int i = 0; i < 20; i++)
            game.players[i].bits = (uint32_t)(i % 10);
        ResetSlots();
        DERBY_SETTINGS s{};
        s.batters = 5;
        s.rounds = 20;
        for (int i = 0; i < 5; i++) {
            s.teams[i] = (uint8_t)hitters[(size_t)i].team;
            s.slots[i] = (uint8_t)hitters[(size_t)i].slot;
        }
        SetDerbySettings(&s);
        SetupDerbyRoster(&s);
        game.stadium = DERBYPARK;
        for (int i = 0; i < NUMSLOTS; i++)
            game.slotside[i] = SIDE_NONE;
        return playderby(seed);
    }
    static constexpr int32_t DERBYPARK = 18; // the park the derby's screens choose
};

} // namespace

// The sample league's top power hitter batting for a person who swings for
// power as each pitch comes about 12 feet from the plate (170 units, found
// by trying: from about 140 to 190 his drives clear the wall) hits home
// runs, the same ones each time; the same swings far too early meet
// nothing, so the drives are the person's and not the computer's.
TEST_F(PersonsDerby, ATopPowerHitterTimingPowerSwingsHitsHomeRuns)
{
    PLAYED timed = play(170, 77);
    ASSERT_EQ(timed.state.state, DERBY_OVER);
    ASSERT_EQ(timed.turns.size(), 5u);
    EXPECT_GE(homeruns(timed.state, 0), 1);
    EXPECT_EQ(timed.contacts, (int32_t)contactkinds.size());
    for (int kind : contactkinds)
        EXPECT_EQ(kind, 2) << "every swing that met the ball was a power swing";
    for (int32_t r = 0; r < 5; r++) {
        if (timed.state.homeruns[0][r]) {
            EXPECT_GT(timed.state.distances[0][r], 300) << r;
        }
    }

    // The same swings again meet the ball as often, with the same kinds,
    // and clear the wall again. The drives themselves may differ: the
    // person's key reaches the match at the end of a frame, and the frames
    // of a derby fall on odd or even ticks by how long its start took to
    // load, which differs from one derby of the program to the next; a
    // tick earlier or later is another swing.
    std::vector<int> kinds = contactkinds;
    PLAYED again = play(170, 77);
    EXPECT_EQ(again.contacts, timed.contacts);
    EXPECT_EQ(contactkinds, kinds);
    EXPECT_GE(homeruns(again.state, 0), 1);

    PLAYED early = play(400, 77);
    ASSERT_EQ(early.state.state, DERBY_OVER);
    EXPECT_EQ(early.contacts, 0);
    EXPECT_EQ(homeruns(early.state, 0), 0);
    // A miss stores nothing: no feet, no home run.
    for (int32_t r = 0; r < DERBYROUNDS; r++) {
        EXPECT_EQ(early.state.distances[0][r], 0) << r;
        EXPECT_EQ(early.state.homeruns[0][r], 0) << r;
    }
}

// The computer swinging for the sample league's five top power hitters
// clears the wall in a derby of 100 pitches as great hitters do, and not
// at will: 15 to 40 of the pitches go out (a computer that meets the ball
// at the front of the hitting box, as on the field, put 6 out; one that
// starts judging a tick later still, 48).
TEST_F(PersonsDerby, TheComputerSwingingForTheTopFivePowerHittersHitsHomeRuns)
{
    PLAYED derby = computerplays(77);
    ASSERT_EQ(derby.state.state, DERBY_OVER);
    ASSERT_EQ(derby.turns.size(), 100u);
    int32_t hr = 0;
    for (int32_t b = 0; b < 5; b++)
        hr += homeruns(derby.state, b);
    EXPECT_GE(hr, 15) << derby.contacts << " contacts";
    EXPECT_LE(hr, 40) << derby.contacts << " contacts";
}
