// The play does not depend on what is seen: two half innings of a test
// phase table (fielders taking the field and setting for the pitch,
// runners sprinting, a throw, the umpires' calls, everyone walking off),
// run by the match loop with the default view, with the camera and view
// keys pressed throughout, and at 320x200, give the same game record at
// every sub-step; two runs with one seed are the same, another seed is not.
#include "fieldtest.h"
#include "match/animev.h"
#include "match/hotkeys.h"
#include "render/display.h"
#include "render/frame.h"
#include "render/prefs.h"
#include "render/replay.h"
#include "render/sprites.h"
#include "cmn/debug.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "cmn/memman.h"
#include "host/headless.h"
#include "render/camdir.h"
#include "shell/korva.h"
#include "render/view.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{

// The game record's hash, less the match clock (read only by the loop's
// pacing).
uint64_t playhash()
{
    static GAME_DEF g;
    std::memcpy(&g, &game, sizeof g);
    g.tick60 = g.frames = g.lastframe = g.playticks = g.demotime = 0;
    const uint8_t *b = (const uint8_t *)&g;
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < sizeof g; i++)
        h = (h ^ b[i]) * 1099511628211ull;
    return h;
}

struct RUNLOG {
    std::vector<uint64_t> hashes;
    int signals, throws, bursts, halves, waits;
    int sawlowres, sawnight, sawdetail;
};
RUNLOG runlog;
int32_t phaseticks;

void record()
{
    runlog.hashes.push_back(playhash());
    runlog.sawlowres |= dispmode == 0;
    runlog.sawnight |= view.night;
    runlog.sawdetail |= detaillevel != 0;
}

void nextphase(int32_t id)
{
    SetPhase(id);
    phaseticks = 0;
}

int anyonfield()
{
    for (const FIELD_PLAYER &p : game.players)
        if (p.bits & PB_ONFIELD) return 1;
    return 0;
}

FIELD_PLAYER *batter()
{
    return game.batteam + 3;
}
FIELD_PLAYER *onfirst()
{
    return game.batteam + 6;
}

// 0: the fielders take the field from their dugout, the umpires their
// spots, a runner stands on first and the batter walks up.
void starthalf()
{
    record();
    batting(game.batside);
    game.pitcher = game.fieldteam + POS_P;
    game.batter = batter();
    TakeTheField();
    PlaceUmpires();
    QueueFielderIdle();
    FIELD_PLAYER *r = onfirst();
    put(r, game.runbases[1][0], game.runbases[1][2]);
    r->bits |= PB_ONFIELD;
    r->lastbase = 1;
    game.runners[1] = r;
    game.runners[0] = batter();
    FIELD_PLAYER *b = batter();
    b->bits = (b->bits & ~PB_WALKMODE) | (WALK_PLATE << PB_WALKSHIFT);
    BeginPlayerMove(b, game.dugouts[game.batside], game.batterspots[0], MOVE_TOSPOT);
    nextphase(PH_SHOWLINESCORE);
}

// 1: when everyone is in place, the umpires and fielders set for the pitch
// and the infield holds the runner.
void setforpitch()
{
    record();
    if (!FieldersStill() && ++phaseticks < 900) return;
    runlog.waits += phaseticks;
    betweenpitches = 1;
    game.atbat = 1;
    UmpiresSetForPitch();
    FieldersSetForPitch();
    PositionFielders(POSMODE_HOLD);
    nextphase(PH_PITCHSETUP);
}

// 11: a pause over the pitch, then the ball in play: the batter and the
// runner sprint, the infield covers, the shortstop throws to second.
void pitch()
{
    record();
    if (++phaseticks < 90) return;
    betweenpitches = 0;
    game.ball.mode = 1;
    FIELD_PLAYER *b = batter(), *r = onfirst();
    b->burstticks = BURSTTICKS;
    BeginPlayerMove(b, b->anim.pos, game.runbases[1], 1);
    r->burstticks = BURSTTICKS;
    BeginPlayerMove(r, r->anim.pos, game.runbases[2], 2);
    runlog.bursts += (b->bits2 & P2_BURST) && (r->bits2 & P2_BURST);
    FieldersWatchBatter();
    PositionFielders(POSMODE_PLAYS);
    FIELD_PLAYER *ss = game.fieldteam + POS_SS;
    ss->anim.flags = 0;
    SetAnimation(&ss->anim, 52, GetDirection(ss->anim.pos, game.bags[2]), 0);
    SetEventCallback(&ss->anim, EvThrowRelease, 5);
    game.thrower = ss;
    game.throwto = game.fieldteam + POS_2B;
    nextphase(PH_BALLISLOOSE);
}

// 20: the calls at the bags as the runners get there.
void loose()
{
    record();
    FIELD_PLAYER *b = batter(), *r = onfirst();
    if (game.ball.landing[1] == 112 && game.thrower) {
        runlog.throws++;
        game.thrower = nullptr;
    }
    if (r->moveticks == 0 && r->movestate == 2) {
        game.ball.pos[0] = game.bags[2][0];
        game.ball.pos[2] = game.bags[2][2];
        UmpireSignal(r, 2, 1);
        r->movestate = MOVE_STANDING;
        runlog.signals++;
    }
    if (b->moveticks == 0 && b->movestate == 1) {
        game.ball.pos[0] = game.bags[1][0];
        game.ball.pos[2] = game.bags[1][2];
        UmpireSignal(b, 1, 0);
        b->movestate = MOVE_STANDING;
        runlog.signals++;
    }
    if (++phaseticks < 240) return;
    game.ball.mode = 0;
    game.count[2]++;
    nextphase(PH_ENDPLAY1);
}

// 28: the umpires stand, the fielders face home, the at-bat ends.
void endplay()
{
    record();
    if (phaseticks++ == 0) {
        UmpiresIdle();
        FieldersFaceHome();
        game.throwto = nullptr;
    }
    if (phaseticks < 60) return;
    game.atbat = 0;
    nextphase(PH_CHANGESIDES);
}

// 35: both sides walk off; then the other side bats, or after two halves
// the match is over.
void changesides()
{
    record();
    LeaveTheField(2);
    if (anyonfield() && ++phaseticks < 3000) return;
    runlog.halves++;
    game.batside ^= 1;
    game.runners[0] = game.runners[1] = nullptr;
    if (runlog.halves == 2)
        game.matchstate = MATCH_OVER;
    else
        nextphase(PH_STARTHALFINNING);
}

struct Independence : MatchPC {
    PHASE_DEF table[NUMPHASES] = {};
    void SetUp() override
    {
        MatchPC::SetUp();
        addtimer(TimerTick);
        table[PH_STARTHALFINNING].handler = starthalf;
        table[PH_SHOWLINESCORE].handler = setforpitch;
        table[PH_PITCHSETUP].handler = pitch;
        table[PH_BALLISLOOSE].handler = loose;
        table[PH_ENDPLAY1].handler = endplay;
        table[PH_CHANGESIDES].handler = changesides;
        UsePhaseTable(table);
    }
    void TearDown() override
    {
        UsePhaseTable(nullptr);
        removetimer(TimerTick);
    }

    // A fresh game record with the same rosters each time.
    RUNLOG run(uint32_t seed, int32_t mode, int keys)
    {
        std::memset(&game, 0, sizeof game);
        for (int i = 0; i < 20; i++) {
            FIELD_PLAYER &p = game.players[i];
            p.bits = (uint32_t)(i % 10);
            p.attr = &game.attribs[i / 10][i % 10];
            rate(&p, (uint32_t)(i * 5 % 8), (uint32_t)(i * 3 % 8), i == 7 ? 12u : 0u);
        }
        runlog = RUNLOG{};
        phaseticks = 0;
        dispmode = mode;
        camstate = CAMERA_STATE{}; // the pitch view, as a match begins
        camstate.mode = CAM_PITCH;
        detaillevel = 0;
        hotkeylatch = 0;
        game.night = 0;
        view.night = 0;
        std::memset(detailflags, 0, sizeof detailflags);
        std::memset(keyboard.keydown, 0, sizeof keyboard.keydown);
        if (keys) presskeys();
        setrandomseed(seed);
        RunMatch();
        EXPECT_EQ(game.matchstate, MATCH_OVER);
        std::string error;
        EXPECT_TRUE(headlessscript("", &error)) << error;
        return runlog;
    }
    // The camera and view keys, one after another every 100 ms (a tap holds
    // its key 50 ms), for the length of a run.
    void presskeys()
    {
        static const char *const keys[] = {"f1", "f2", "f3", "f4", "f5", "r", "t", "y", "n"};
        uint64_t now = pcclock_us() / 1000 + 20;
        std::string text = std::to_string(now) + " tap f1\n";
        for (int i = 1; i < 2000; i++)
            text += "+100 tap " + std::string(keys[i % 9]) + "\n";
        std::string error;
        ASSERT_TRUE(headlessscript(text.c_str(), &error)) << error;
    }
};

} // namespace

TEST_F(Independence, TheViewNeverChangesThePlay)
{
    RUNLOG plain = run(1234, 1, 0);
    ASSERT_EQ(plain.halves, 2);
    EXPECT_EQ(plain.signals, 4);
    EXPECT_EQ(plain.throws, 2);
    EXPECT_EQ(plain.bursts, 2);
    EXPECT_GT(plain.hashes.size(), 1000u);

    RUNLOG again = run(1234, 1, 0);
    EXPECT_EQ(again.hashes, plain.hashes);

    RUNLOG keyed = run(1234, 1, 1);
    EXPECT_TRUE(keyed.sawlowres);
    EXPECT_TRUE(keyed.sawnight);
    EXPECT_TRUE(keyed.sawdetail);
    EXPECT_EQ(keyed.hashes, plain.hashes);

    RUNLOG low = run(1234, 0, 0);
    EXPECT_EQ(low.hashes, plain.hashes);

    RUNLOG other = run(4321, 1, 0);
    EXPECT_NE(other.hashes, plain.hashes);
}
