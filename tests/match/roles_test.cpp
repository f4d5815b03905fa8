// Fielding roles: who chases, covers and backs up on scripted plays; the
// holder's throw to the base the rules pick, the hand-off and the human
// holder's patience; the throw's kind by arm and length; collisions; and
// batted balls played out tick by tick until a fielder has the ball.
#include "fieldtest.h"
#include "match/ballflight.h"
#include "match/fielding.h"
#include "field/input.h"
#include "render/display.h"
#include "render/frame.h"
#include "render/prefs.h"
#include "render/replay.h"
#include "render/sprites.h"
#include "match/roles.h"
#include "match/runners.h"
#include "match/throw.h"
#include "game/random.h"

namespace
{

constexpr int32_t ONE = 65536;

void onfield(FIELD_PLAYER *p, int32_t x, int32_t z)
{
    put(p, x, z);
    p->bits |= PB_ONFIELD;
    p->moveticks = 0;
}

FIELD_PLAYER *runneron(int slot, int32_t base, int32_t x, int32_t z)
{
    FIELD_PLAYER *r = game.batteam + slot;
    onfield(r, x, z);
    r->lastbase = (uint8_t)base;
    r->movestate = (uint8_t)base;
    game.runners[slot] = r;
    return r;
}

// The fielder, played by the human of controller slot 0, holds the ball.
CONTROLLER_SLOT &humanholder(FIELD_PLAYER *f)
{
    CONTROLLER_SLOT &slot = game.slots[0];
    slot.level = 1;
    slot.player = f;
    f->slot = &slot;
    game.holder = f;
    return slot;
}

struct Roles : Field {
    void SetUp() override
    {
        Field::SetUp();
        for (int i = 0; i < 9; i++) {
            onfield(fielder(i), game.fieldspots[i][0], game.fieldspots[i][2]);
            rate(fielder(i), 3, 3);
        }
        for (int i = 0; i < 10; i++)
            rate(runner(i), 3);
        ClearFieldingPlay();
        game.buntcharger = NOCHARGER;
        game.phaseid = PH_BALLISLOOSE;
        game.batter = runner(0);
        gv.options = 0;
    }
    // A batted ball from home plate; speed in units a tick, 16-bit angles:
    // h 0 along the third-base line, 0x4000 along the first-base line.
    void hit(int32_t speed, int32_t h, int32_t v)
    {
        const int32_t home[3] = {0, 32, 0};
        game.ball.spin = 0;
        LaunchBattedBall(home, speed, h, v);
        // Everyone reacts after his delay, as when a ball is put in play.
        for (FIELD_PLAYER &p : game.players)
            SetReactionDelay(&p);
    }
    // A ball rolling from (x, z) at (vx, vz) a tick, its path a straight line.
    void roll(int32_t x, int32_t z, int32_t vx, int32_t vz)
    {
        BALL_STATE &b = game.ball;
        b.mode = 1;
        b.flying = 1;
        b.firstflight = 0;
        b.flyticks = 0;
        b.ticksleft = 0;
        b.pos[0] = b.landing[0] = x;
        b.pos[2] = b.landing[2] = z;
        b.pos[1] = b.landing[1] = 0;
        b.fpos[0] = x * ONE;
        b.fpos[2] = z * ONE;
        b.fvel[0] = vx * ONE;
        b.fvel[2] = vz * ONE;
        game.pathbase = 0;
        for (int k = 0; k < BALLPATHTICKS; k++) {
            game.ballpath.pos[k][0] = (x + k * vx) * ONE;
            game.ballpath.pos[k][1] = 0;
            game.ballpath.pos[k][2] = (z + k * vz) * ONE;
        }
    }
    // The batter leaves the box for first.
    void batterruns()
    {
        FIELD_PLAYER *b = runneron(0, 0, -16, 100);
        b->bits |= PB_FORCED;
        BeginPlayerMove(b, b->anim.pos, game.runbases[1], 1);
    }
    // One tick of the loose ball: its flight, everyone's move, the AI every
    // sixth tick, the catch.
    void tick(int32_t n)
    {
        UpdateBallFlight();
        for (FIELD_PLAYER &p : game.players) {
            if (!(p.bits & PB_ONFIELD)) continue;
            UpdatePlayerMove(&p);
            AdvanceAnimation(&p.anim);
        }
        if (n % 6 == 0) DecideLooseBall();
        FieldersMeetBall();
    }
    // Plays the ball until a fielder has it; the ticks taken, -1 past the bound.
    int32_t playout(int32_t bound)
    {
        DecideLooseBall();
        for (int32_t n = 1; n <= bound; n++) {
            tick(n);
            if (game.holder) return n;
        }
        return -1;
    }
};

} // namespace

TEST_F(Roles, GroundBallToShortWithTheBasesEmpty)
{
    // Past the mound and on toward the shortstop's spot at 13.4 a tick.
    batterruns();
    roll(-900, 450, -12, 6);
    ApplyFieldingRoles();
    EXPECT_EQ(game.fld.chaser, fielder(POS_SS));
    EXPECT_EQ(game.fld.roles[POS_SS], ROLE_CHASE);
    EXPECT_EQ(fielder(POS_SS)->movestate, MOVE_CHASE);
    // The batter-runner makes first the base to cover (80); the others are
    // covered by their own fielders (10), and the right fielder backs up
    // first for the runner off his base.
    EXPECT_EQ(game.fld.roles[POS_1B], ROLE_COVERHOME + 1);
    EXPECT_EQ(game.coverers[1], fielder(POS_1B));
    EXPECT_EQ(fielder(POS_1B)->target[0], game.bags[1][0]);
    EXPECT_EQ(fielder(POS_1B)->target[2], game.bags[1][2]);
    EXPECT_EQ(game.fld.roles[POS_2B], ROLE_COVERHOME + 2);
    EXPECT_EQ(game.fld.roles[POS_3B], ROLE_COVERHOME + 3);
    EXPECT_EQ(game.fld.roles[POS_C], ROLE_COVERHOME + 0);
    EXPECT_EQ(game.fld.roles[POS_RF], ROLE_BACKUPHOME + 1);
    // No backup for a ball in the infield; the rest stay at their spots.
    EXPECT_EQ(game.fld.backup, nullptr);
    for (int i : {POS_P, POS_LF, POS_CF}) {
        EXPECT_EQ(game.fld.roles[i], ROLE_NONE) << i;
        EXPECT_EQ(fielder(i)->moveticks, 0) << i;
        EXPECT_EQ(fielder(i)->anim.pos[0], game.fieldspots[i][0]) << i;
    }
}

TEST_F(Roles, ThePitcherBacksUpFirstOnlyWithoutTheBall)
{
    // A ball played on the first-base side, the pitcher on first's bag and
    // the first baseman 600 units (some 100 ticks) from it: the pitcher,
    // more than 60 ticks quicker, backs up first. Holding the ball himself
    // he has no throw there to back up and keeps to his own spot; sent
    // back and forth between the two he would never stand still.
    for (int holds : {0, 1}) {
        SetUp();
        game.phaseid = PH_GOTBALL;
        game.fld.chasepoint[0] = -200;
        game.fld.chasepoint[2] = 1100;
        onfield(fielder(POS_P), game.bags[1][0], game.bags[1][2]);
        onfield(fielder(POS_1B), game.bags[1][0], game.bags[1][2] + 600);
        if (holds) GiveBall(fielder(POS_P));
        AssignFieldingRoles();
        EXPECT_EQ(game.fld.roles[POS_P], holds ? ROLE_NONE : ROLE_BACKUPHOME + 1) << holds;
    }
}

TEST_F(Roles, RatingsOfTheBasesByTheRunners)
{
    int32_t priority[NUMROLES], ids[NUMROLES];
    // Nobody on: only the chase and its backup.
    EXPECT_EQ(RateFieldingRoles(priority, ids), 0);
    EXPECT_EQ(ids[0], ROLE_CHASE);
    EXPECT_EQ(priority[0], 100);
    EXPECT_EQ(ids[1], ROLE_BACKUP);
    EXPECT_EQ(priority[1], 55);
    EXPECT_EQ(priority[2], 0);
    // A runner on third, off his base: home 80 and its backup 30, third 56
    // (a runner on it), its backup 1.
    FIELD_PLAYER *r = runneron(3, 3, -1000, 16);
    (void)r;
    EXPECT_EQ(RateFieldingRoles(priority, ids), 1);
    int32_t byrole[NUMROLES];
    for (int k = 0; k < NUMROLES; k++)
        byrole[ids[k]] = priority[k];
    EXPECT_EQ(byrole[ROLE_COVERHOME], 80);
    EXPECT_EQ(byrole[ROLE_BACKUPHOME], 30);
    EXPECT_EQ(byrole[ROLE_COVERHOME + 3], 56);
    EXPECT_EQ(byrole[ROLE_BACKUPHOME + 3], 1);
    EXPECT_EQ(byrole[ROLE_COVERHOME + 1], 10);
    EXPECT_EQ(byrole[ROLE_COVERHOME + 2], 10);
    // A home run: nothing to cover.
    game.homerun = 1;
    EXPECT_EQ(RateFieldingRoles(priority, ids), 0);
}

TEST_F(Roles, DeepFlyGoesToAnOutfielderWhoGetsThereInTime)
{
    // The shortstop wandered near the landing point; with nobody steered
    // by a human the outfielders' pass takes the fly (beyond 2160 units).
    const int32_t landing[3] = {-3500, 0, 3300};
    BALL_STATE &b = game.ball;
    b.mode = 1;
    b.firstflight = 1;
    b.flying = 1;
    b.flyticks = 0;
    b.ticksleft = 150;
    for (int k = 0; k < 3; k++)
        b.landing[k] = b.pos[k] = landing[k];
    game.pathbase = 0;
    for (int k = 0; k < BALLPATHTICKS; k++)
        for (int i = 0; i < 3; i++)
            game.ballpath.pos[k][i] = landing[i] * ONE;
    onfield(fielder(POS_SS), -3400, 3200);
    AssignFieldingRoles();
    EXPECT_EQ(game.fld.chaser, fielder(POS_CF));
    EXPECT_EQ(game.fld.deepfly, 1); // there first, under a long flight
    EXPECT_EQ(game.fld.needbackup, 0);
    // Deep enough for a backup: the first free fielder of the chase list
    // that is an outfielder, since the chaser is one.
    ASSERT_NE(game.fld.backup, nullptr);
    EXPECT_GE(game.fld.backup->position, POS_LF);
    EXPECT_EQ(game.fld.roles[POS_SS], ROLE_NONE);
}

TEST_F(Roles, TheBackupStandsBehindTheChaserAwayFromHome)
{
    // A runner on first: second is covered (80) and backed up (30) while
    // he is off his base; the chaser's backup 224 units further out.
    FIELD_PLAYER *r = runneron(1, 1, -400, 1424);
    BeginPlayerMove(r, r->anim.pos, game.runbases[2], 2);
    const int32_t landing[3] = {-1800, 0, 3600};
    BALL_STATE &b = game.ball;
    b.mode = 1;
    b.firstflight = 1;
    b.flying = 1;
    b.ticksleft = 160;
    for (int k = 0; k < 3; k++)
        b.landing[k] = b.pos[k] = landing[k];
    for (int k = 0; k < BALLPATHTICKS; k++)
        for (int i = 0; i < 3; i++)
            game.ballpath.pos[k][i] = landing[i] * ONE;
    ApplyFieldingRoles();
    ASSERT_NE(game.fld.chaser, nullptr);
    ASSERT_NE(game.fld.backup, nullptr);
    EXPECT_GE(game.fld.chaser->position, POS_LF);
    // (-1800, 3600) has length 4024.9: moved 224 along it.
    EXPECT_EQ(game.fld.backup->target[0], -1800 - 100);
    EXPECT_EQ(game.fld.backup->target[2], 3600 + 200);
    int32_t cover2 = -1;
    for (int i = 0; i < 9; i++)
        if (game.fld.roles[i] == ROLE_COVERHOME + 2) cover2 = i;
    EXPECT_TRUE(cover2 == POS_2B || cover2 == POS_SS) << cover2;
    EXPECT_EQ(game.coverers[2], fielder(cover2));
    EXPECT_EQ(fielder(cover2)->movestate, MOVE_COVER);
}

TEST_F(Roles, HolderThrowsToTheChosenBase)
{
    // The shortstop fields the ball with a force on at second; the second
    // baseman covers. The computer's holder throws overhand at once: the
    // hesitation a changed choice starts is not waited out.
    batterruns();
    FIELD_PLAYER *lead = runneron(1, 1, -500, 1424);
    lead->bits |= PB_FORCED;
    BeginPlayerMove(lead, lead->anim.pos, game.runbases[2], 2);
    FIELD_PLAYER *ss = fielder(POS_SS), *second = fielder(POS_2B);
    onfield(second, game.bags[2][0], game.bags[2][2]);
    game.coverers[2] = second;
    GiveBall(ss);
    game.phaseid = PH_GOTBALL;
    ChooseThrowBase();
    ASSERT_EQ(game.throwbase, 2);
    int32_t n = 0;
    for (; n < 100 && !game.thrower; n++)
        DecideHolderAction();
    EXPECT_EQ(n, 1);
    ASSERT_EQ(game.thrower, ss);
    EXPECT_EQ(game.throwto, second);
    EXPECT_EQ(ss->anim.id, ANIM_OVERHAND);
    EXPECT_EQ(game.ball.throwspeed, 17 + 3);
    EXPECT_EQ(game.throwfault, 0);
    EXPECT_NE(second->bits2 & P2_RECEIVER, 0u);
}

TEST_F(Roles, ACatchPointWithin80IsAHandOff)
{
    FIELD_PLAYER *second = fielder(POS_2B), *ss = fielder(POS_SS);
    onfield(second, game.bags[2][0], game.bags[2][2]);
    onfield(ss, game.bags[2][0] - 50, game.bags[2][2] - 40);
    game.coverers[2] = second;
    GiveBall(ss);
    game.throwbase = 2;
    game.fld.throwdelay = 0;
    DecideHolderAction();
    EXPECT_EQ(game.holder, second);
    EXPECT_EQ(game.thrower, nullptr);
    EXPECT_EQ(game.ball.flying, 0);
}

TEST_F(Roles, AHumanHolderKeepsTheBallUntilHeGivesItUp)
{
    FIELD_PLAYER *ss = fielder(POS_SS);
    humanholder(ss);
    game.throwbase = NOBASE;
    for (int n = 0; n < 180; n++) {
        DecideHolderAction();
        ASSERT_EQ(game.holder, ss) << n;
        ASSERT_EQ(game.thrower, nullptr) << n;
    }
    // Past 180 ticks with everyone settled the ball goes to the pitcher.
    DecideHolderAction();
    EXPECT_EQ(game.thrower, ss);
    EXPECT_EQ(game.throwto, fielder(POS_P));
}

TEST_F(Roles, AHumanHolderWaitingOutARunnerForMinutesStillGivesTheBallUp)
{
    // Eleven minutes of game ticks with a runner off his bag: the held time
    // must not wrap round to a short hold, so the ball goes back to the
    // pitcher the moment the runner is home on his bag.
    FIELD_PLAYER *ss = fielder(POS_SS);
    humanholder(ss);
    game.throwbase = NOBASE;
    FIELD_PLAYER *r = runneron(1, 1, game.runbases[1][0] + 200, game.runbases[1][2]);
    for (int n = 0; n < 40000; n++)
        DecideHolderAction();
    ASSERT_EQ(game.thrower, nullptr);
    onfield(r, game.runbases[1][0], game.runbases[1][2]);
    DecideHolderAction();
    EXPECT_EQ(game.thrower, ss);
    EXPECT_EQ(game.throwto, fielder(POS_P));
}

TEST_F(Roles, AHumanHolderThrowsWhereTheStickPoints)
{
    FIELD_PLAYER *ss = fielder(POS_SS);
    CONTROLLER_SLOT &slot = humanholder(ss);
    struct {
        uint8_t dir;
        int32_t base;
    } rows[] = {{2, 1}, {8, 2}, {6, 3}, {4, 0}, {1, NOBASE}, {0, NOBASE}};
    for (const auto &row : rows) {
        slot.dir = row.dir;
        EXPECT_EQ(GetFielderStickBase(ss), row.base) << (int)row.dir;
    }
    slot.dir = 2; // right: first
    slot.pressed = INPUT_BUTTON3;
    DecideHolderAction();
    EXPECT_EQ(game.thrower, ss);
    EXPECT_EQ(game.throwto, fielder(POS_1B));
    EXPECT_EQ(game.ball.throwspeed, 17 + 3 + 4); // a hard throw
}

TEST_F(Roles, TheThrowsKindByArmLengthAndCondition)
{
    // The right fielder throws to first (the first baseman on the bag),
    // from 2000 units out along the line.
    struct {
        const char *what;
        uint32_t arm, condition;
        int32_t out;
        uint8_t fault;
    } rows[] = {
        {"within range (2240)", 0, 0, 2000, 0},
        {"beyond the range falls short", 0, 0, 2400, 2},
        {"a hampered arm halves the range (1120)", 0, 11, 1500, 2},
        {"a strong arm reaches", 7, 0, 4000, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        FIELD_PLAYER *rf = fielder(POS_RF), *first = fielder(POS_1B);
        onfield(first, game.bags[1][0], game.bags[1][2]);
        onfield(rf, game.bags[1][0], game.bags[1][2] + row.out);
        rf->anim.flags = 0;
        rate(rf, 3, row.arm, row.condition);
        game.coverers[1] = first;
        game.thrower = game.throwto = nullptr;
        GiveBall(rf);
        game.throwbase = 1;
        game.fld.throwdelay = 0;
        DecideHolderAction();
        ASSERT_EQ(game.thrower, rf);
        EXPECT_EQ(game.throwfault, row.fault);
    }
}

TEST_F(Roles, AHardThrowWithAHurtArmGoesWildOneTimeInTen)
{
    // With the errors option on and the bases empty.
    gv.options = 1u << 3;
    FIELD_PLAYER *ss = fielder(POS_SS), *first = fielder(POS_1B);
    CONTROLLER_SLOT &slot = game.slots[0];
    slot.level = 1;
    int wild = 0;
    const int throws = 400;
    for (int i = 0; i < throws; i++) {
        onfield(first, game.bags[1][0], game.bags[1][2]);
        onfield(ss, -1000, 1000);
        ss->anim.flags = 0;
        rate(ss, 3, 7, 11);
        slot.player = ss;
        ss->slot = &slot;
        slot.dir = 2;
        slot.pressed = INPUT_BUTTON3;
        game.thrower = game.throwto = nullptr;
        game.coverers[1] = first;
        game.holder = ss;
        DecideHolderAction();
        ASSERT_EQ(game.thrower, ss);
        wild += game.throwfault == 1;
    }
    // 3276 in 32768: about 40 of 400.
    EXPECT_GT(wild, 20);
    EXPECT_LT(wild, 65);
}

TEST_F(Roles, HeadOnCollisionKnocksTheBallLoose)
{
    FIELD_PLAYER *a = fielder(POS_CF), *b = fielder(POS_RF);
    game.ball.landing[0] = -2400;
    game.ball.landing[2] = 2400;
    onfield(a, -2400, 2400);
    onfield(b, -2390, 2410);
    a->anim.dir = 1;
    b->anim.dir = 5;
    game.fld.nearest[0] = a;
    game.fld.nearest[1] = b;
    GiveBall(a);
    CheckFielderCollision();
    EXPECT_EQ(a->anim.id, ANIM_COLLISION);
    EXPECT_EQ(b->anim.id, ANIM_COLLISION);
    EXPECT_EQ(a->anim.dir, 1);
    EXPECT_EQ(b->anim.dir, 5);
    EXPECT_EQ(game.holder, nullptr);
    EXPECT_EQ(game.ball.flying, 1);
    EXPECT_EQ(game.ball.mode, 3);
    EXPECT_NEAR(game.ball.distance, 160, 2);
    EXPECT_EQ(game.throwto, nullptr);
}

TEST_F(Roles, SideBySideCollisionTurnsTheSecondAStep)
{
    FIELD_PLAYER *a = fielder(POS_CF), *b = fielder(POS_LF);
    game.ball.landing[0] = -3000;
    game.ball.landing[2] = 2000;
    onfield(a, -3000, 2000);
    onfield(b, -3010, 1990);
    a->anim.dir = 2;
    b->anim.dir = 2;
    game.fld.nearest[0] = a;
    game.fld.nearest[1] = b;
    CheckFielderCollision();
    EXPECT_EQ(a->anim.id, ANIM_COLLISION);
    EXPECT_EQ(b->anim.id, ANIM_COLLISION);
    EXPECT_EQ(b->anim.dir, 3);
    // Nothing more while they are down, nor for a shallow ball.
    a->anim.id = b->anim.id = ANIM_READY;
    game.ball.landing[0] = -1000;
    game.ball.landing[2] = 1000;
    CheckFielderCollision();
    EXPECT_EQ(a->anim.id, ANIM_READY);
}

TEST_F(Roles, BattedBallsAgainstTheChaserAndTheCatch)
{
    struct {
        const char *what;
        int32_t speed, h, v;
        int chaser;
        int inair; // caught on the fly
    } rows[] = {
        {"grounder to short", 25, 0x1400, 0x0100, POS_SS, 0},
        {"grounder to the right side", 25, 0x3000, 0x0100, POS_1B, 0},
        {"fly to centre", 30, 0x2000, 0x2000, POS_CF, 1},
        {"fly to left", 30, 0x0A00, 0x2000, POS_LF, 1},
        {"fly to right", 30, 0x3600, 0x2000, POS_RF, 1},
        // Only a fielder a human steers is preferred to the pitcher; among the
        // computer's, the quickest takes the pop-up.
        {"pop-up between the mound and third", 18, 0x0400, 0x3000, POS_P, 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        newfield();
        batting(1);
        game.step = 1;
        SetUp();
        batterruns();
        game.hitkind = row.inair ? 1 : 3;
        hit(row.speed, row.h, row.v);
        int32_t ticks = playout(900);
        ASSERT_GT(ticks, 0);
        EXPECT_EQ(game.holder, fielder(row.chaser));
        EXPECT_EQ(game.flyout, row.inair);
        EXPECT_EQ(game.catchresult, 0);
    }
}

TEST_F(Roles, AHundredPlaysWithoutErrorsDropNoBall)
{
    int flies = 0;
    for (int play = 0; play < 100; play++) {
        SCOPED_TRACE(play);
        newfield();
        batting(1);
        game.step = 1;
        SetUp();
        batterruns();
        uint32_t r = NextRandom();
        int32_t speed = 12 + (int32_t)(r % 24);
        int32_t h = 0x0400 + (int32_t)((r >> 8) % 0x3800);
        int32_t v = (int32_t)((r >> 20) % 0x3000);
        game.hitkind = v > 0x0800 ? 1 : 3;
        hit(speed, h, v);
        int32_t ticks = playout(LOOSEBOUND + 60);
        ASSERT_GT(ticks, 0);
        ASSERT_NE(game.holder, nullptr);
        EXPECT_EQ(game.misscall, 0);
        EXPECT_EQ(game.catchresult, 0);
        flies += game.flyout;
    }
    EXPECT_GT(flies, 0);
}

TEST_F(Roles, ABallOutOfEveryonesReachIsGatheredAtTheBound)
{
    // Rolling away faster than anyone runs: past the bound the chaser (or
    // the nearest fielder) has it, and nothing lies loose for ever.
    roll(-3000, 3000, -40, 40);
    int32_t runs = 0;
    while (!game.holder && runs < LOOSEBOUND / 6 + 2) {
        DecideLooseBall();
        runs++;
    }
    ASSERT_NE(game.holder, nullptr);
    EXPECT_EQ(runs, LOOSEBOUND / 6);
    EXPECT_EQ(game.ball.flying, 0);
    EXPECT_EQ(game.holder, game.fld.chaser);
}

TEST_F(Roles, FielderWithinReachCatches)
{
    struct {
        const char *what;
        int32_t dx, height;
        int16_t animation;
        int level;   // -1 no slot
        int charger; // charging a bunt
        int caught;
    } rows[] = {
        {"within 64", 63, 40, ANIM_READY, -1, 0, 1},
        {"at 64, out of reach", 64, 40, ANIM_READY, -1, 0, 0},
        {"too high", 0, 160, ANIM_READY, -1, 0, 0},
        {"a jump reaches 48 higher", 0, 200, ANIM_JUMP, -1, 0, 1},
        {"charging a bunt: 48", 50, 0, ANIM_READY, -1, 1, 0},
        {"the computer helping a human: 45", 46, 0, ANIM_READY, 0, 0, 0},
        {"the computer helping a human, within 45", 44, 0, ANIM_READY, 0, 0, 1},
        {"a human steers: 64", 60, 0, ANIM_READY, 1, 0, 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        FIELD_PLAYER *f = fielder(POS_SS);
        f->anim.id = row.animation;
        f->holdticks = 0;
        CONTROLLER_SLOT &slot = game.slots[0];
        if (row.level >= 0) {
            slot.level = (uint8_t)row.level;
            slot.player = f;
            f->slot = &slot;
        }
        if (row.charger) game.buntcharger = POS_SS;
        BALL_STATE &b = game.ball;
        b.mode = 1;
        b.flying = 1;
        b.firstflight = 1;
        b.pos[0] = f->anim.pos[0] + row.dx;
        b.pos[1] = row.height;
        b.pos[2] = f->anim.pos[2];
        b.fvel[0] = b.fvel[2] = 0;
        b.fvel[1] = -2 * ONE;
        game.catchchance = 1;
        game.hitkind = 1;
        game.batter = runner(0);
        FielderMeetsBall(f);
        EXPECT_EQ(game.holder == f, row.caught != 0);
        if (!row.caught) continue;
        EXPECT_EQ(game.flyout, 1);
        EXPECT_NE(game.batter->bits & PB_OUT, 0u);
        EXPECT_NE(f->bits2 & (1u << 13), 0u);
        EXPECT_EQ(game.catchchance, 0);
        EXPECT_EQ(b.firstflight, 0);
        EXPECT_EQ(f->anim.id, row.height >= 32 ? ANIM_HIGHCATCH : ANIM_LOWCATCH);
    }
}

TEST_F(Roles, AReceiverReachesForTheThrowAndHoldsIt)
{
    FIELD_PLAYER *ss = fielder(POS_SS), *second = fielder(POS_2B);
    onfield(second, game.bags[2][0], game.bags[2][2]);
    const int32_t from[3] = {ss->anim.pos[0], 112, ss->anim.pos[2]};
    const int32_t to[3] = {second->anim.pos[0], 112, second->anim.pos[2]};
    GiveBall(ss);
    ThrowBall(from, to, 0, 20, 0);
    game.thrower = ss;
    game.throwto = second;
    int32_t n = 0;
    for (; n < 200 && !game.holder; n++) {
        UpdateBallFlight();
        UpdatePlayerMove(second);
        AdvanceAnimation(&second->anim);
        if (game.ball.ticksleft <= 11 && !game.fld.catchpending && !game.holder) {
            ReceiverCatch();
            if (game.fld.catchpending) {
                EXPECT_EQ(second->anim.id, ANIM_REACH);
                EXPECT_EQ(second->anim.next, ANIM_READY);
            }
            continue;
        }
        ReceiverCatch();
    }
    EXPECT_EQ(game.holder, second);
    EXPECT_EQ(game.fld.catchpending, 0);
    EXPECT_EQ(game.throwto, nullptr);
    EXPECT_EQ(game.thrower, nullptr);
}

TEST_F(Roles, AFaultyThrowIsLetGo)
{
    FIELD_PLAYER *second = fielder(POS_2B);
    game.ball.flying = 1;
    game.ball.mode = 0;
    game.ball.ticksleft = 10;
    game.throwto = second;
    game.throwfault = 2;
    ReceiverCatch();
    EXPECT_EQ(game.throwfault, 0);
    EXPECT_EQ(game.catchresult, 1);
    EXPECT_EQ(game.fld.catchpending, 0);
}

TEST_F(Roles, FieldingTimeToBaseByPhase)
{
    FIELD_PLAYER *c = fielder(POS_C), *ss = fielder(POS_SS), *second = fielder(POS_2B);
    // The pitch in flight: 0.9 x 30 ticks and the catcher's throw to
    // second, 2013 units at 20 a tick.
    game.phaseid = PH_PITCHINFLIGHT;
    game.ball.ticksleft = 30;
    onfield(c, 0, 0);
    int32_t throwc = ThrowTicks(c, nullptr, game.bags[2]);
    EXPECT_EQ(throwc, 2013 / 20);
    EXPECT_EQ(FieldingTimeToBase(2, 0), 27 + throwc);
    // The ball held: the coverer's run or the throw, whichever is longer.
    game.phaseid = PH_GOTBALL;
    GiveBall(ss);
    onfield(second, game.bags[2][0] + 300, game.bags[2][2]);
    game.coverers[2] = second;
    int32_t run = TicksToReach(second, game.bags[2]);
    int32_t toss = ThrowTicks(ss, nullptr, game.bags[2]);
    EXPECT_EQ(FieldingTimeToBase(2, 0), run > toss ? run : toss);
    // The holder covering himself runs there.
    game.coverers[2] = ss;
    EXPECT_EQ(FieldingTimeToBase(2, 0), TicksToReach(ss, game.bags[2]));
    // A home run: no play.
    game.phaseid = PH_HOMERUN1;
    game.homerun = 1;
    EXPECT_EQ(FieldingTimeToBase(4, 1), 5000);
}

TEST_F(Roles, TheLooseBallsTimeChoosesAChaserOnlyWhenThereIsNone)
{
    roll(-900, 450, -12, 6);
    EXPECT_EQ(game.fld.chaser, nullptr);
    int32_t without = FieldingTimeToBase(1, 0), with = FieldingTimeToBase(1, 1);
    ASSERT_EQ(game.fld.chaser, fielder(POS_SS));
    int32_t point[3];
    int32_t reach = EarliestReach(game.fld.chaser, point, 10, 7);
    EXPECT_EQ(without, ThrowTicks(game.fld.chaser, point, game.bags[1]));
    EXPECT_EQ(with, without + reach);
    // A chaser already chosen stays.
    game.fld.chaser = fielder(POS_3B);
    FieldingTimeToBase(1, 1);
    EXPECT_EQ(game.fld.chaser, fielder(POS_3B));
}

TEST_F(Roles, StolenBasesAreCoveredAndABuntChargeStops)
{
    FIELD_PLAYER *r = runneron(1, 1, -200, 1424);
    BeginPlayerMove(r, r->anim.pos, game.runbases[2], 2);
    CoverStolenBase();
    EXPECT_EQ(fielder(POS_2B)->movestate, MOVE_COVER);
    EXPECT_EQ(fielder(POS_2B)->target[0], game.bags[2][0]);
    EXPECT_NE(fielder(POS_3B)->movestate, MOVE_COVER);

    // The charger meets the ball in front of the mound; it rolls toward
    // that point at a unit a tick.
    FIELD_PLAYER *third = fielder(POS_3B);
    game.buntcharger = POS_3B;
    const int32_t meet[3] = {-400, 0, 400};
    for (int k = 0; k < 3; k++)
        game.fld.chasepoint[k] = meet[k];
    BeginPlayerMove(third, third->anim.pos, meet, MOVE_CHASE);
    game.ball.flying = 1;
    game.ball.fvel[0] = -ONE;
    game.ball.pos[0] = meet[0] + 50;
    game.ball.pos[2] = meet[2];
    StopBuntCharge();
    EXPECT_NE(third->moveticks, 0); // still 50 ticks off
    game.ball.pos[0] = meet[0] + 43;
    StopBuntCharge();
    EXPECT_EQ(third->moveticks, 0);
    EXPECT_EQ(game.buntcharger, NOCHARGER);
}

TEST_F(Roles, AHumanFielderRunsWithTheStick)
{
    FIELD_PLAYER *lf = fielder(POS_LF);
    CONTROLLER_SLOT &slot = game.slots[0];
    slot.level = 1;
    slot.player = lf;
    lf->slot = &slot;
    roll(-3000, 3000, 0, 0);
    // Stick direction 2, the octant centred 45 degrees from +z toward +x:
    // 1024 units that way, 724 in x and in z.
    slot.dir = 2;
    ControlHumanFielders();
    EXPECT_EQ(lf->movestate, MOVE_CHASE);
    EXPECT_EQ(GetDirection(lf->anim.pos, lf->target), 2);
    EXPECT_EQ(lf->target[0], game.fieldspots[POS_LF][0] + 724);
    EXPECT_EQ(lf->target[2], game.fieldspots[POS_LF][2] + 724);
    // Button 3 standing, as the chaser: he jumps.
    slot.dir = 0;
    lf->moveticks = 0;
    game.fld.chaser = lf;
    slot.pressed = INPUT_BUTTON3;
    ControlHumanFielders();
    EXPECT_EQ(lf->anim.id, ANIM_JUMP);
}

TEST_F(Roles, UnderAFallingFlyTheBasketOrTheReachingCatch)
{
    struct {
        const char *what;
        int32_t ticksleft, vy, vx;
        int16_t animation;
    } rows[] = {
        {"still high: ready, facing the plate", 60, -8, 2, ANIM_READY},
        {"dropping steeply: the basket catch", 30, -8, 2, ANIM_BASKET},
        // 1.2 x 4 is below 6: a flat fly, reached for at the last.
        {"flat, not yet", 30, -4, 6, ANIM_READY},
        {"flat, at the last", 16, -4, 6, ANIM_REACH},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        FIELD_PLAYER *cf = fielder(POS_CF);
        cf->anim.flags = 0;
        cf->anim.id = 0;
        BALL_STATE &b = game.ball;
        b.mode = 1;
        b.flying = 1;
        b.firstflight = 1;
        b.ticksleft = (int16_t)row.ticksleft;
        for (int k = 0; k < 3; k++)
            b.launch[k] = 0;
        b.landing[0] = cf->anim.pos[0];
        b.landing[2] = cf->anim.pos[2];
        b.pos[0] = cf->anim.pos[0] + 1000;
        b.pos[1] = 600;
        b.pos[2] = cf->anim.pos[2];
        b.fvel[0] = row.vx * ONE;
        b.fvel[1] = row.vy * ONE;
        b.fvel[2] = 0;
        FielderMeetsBall(cf);
        EXPECT_EQ(cf->anim.id, row.animation);
        EXPECT_EQ(game.holder, nullptr);
    }
}

// A ball lying still is picked up by the fielder sent after it whatever
// the fielding aid: a person who lets his stick go has him run to it, and
// with the stick held he goes where the stick says.
TEST_F(Roles, AHumanChaserGoesToABallLyingStill)
{
    FIELD_PLAYER *p = fielder(POS_P);
    CONTROLLER_SLOT &slot = game.slots[0];
    slot.level = 1;
    slot.player = p;
    p->slot = &slot;
    gv.options &= ~GVO_LEVEL;
    game.fld.chaser = p;
    roll(-700, 500, 0, 0);
    ControlHumanFielders();
    EXPECT_EQ(p->movestate, MOVE_CHASE);
    EXPECT_EQ(p->target[0], -700);
    EXPECT_EQ(p->target[2], 500);
    // Still rolling, the ball is his to run down: he waits facing it.
    p->moveticks = 0;
    roll(-700, 500, -1, 1);
    ControlHumanFielders();
    EXPECT_EQ(p->moveticks, 0);
}
