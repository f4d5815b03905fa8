// The pitching decisions: the pitch timers for human and computer pitchers,
// pitch speeds by rating and stamina, the computer's choice, lead changes,
// save chances and the pitchers of record for scripted games.
#include "match/pitchdec.h"
#include "render/overlay.h"
#include "scriptrandom.h"
#include "game/game.h"
#include "testpc.h"
#include "rules/record.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

// Home staff: slot 1 the starter (index 0), slots 5 and 6 relievers (1, 2);
// visitors: slot 2 the starter (index 0), slot 7 a reliever (index 1).
struct PitchDec : testing::Test {
    TestPC pc;
    void SetUp() override
    {
        std::memset(&game, 0, sizeof game);
        std::memset(game.pitchidx, 0xFF, sizeof game.pitchidx);
        game.pitchidx[0][1] = 0;
        game.pitchidx[0][5] = 1;
        game.pitchidx[0][6] = 2;
        game.pitchidx[1][2] = 0;
        game.pitchidx[1][7] = 1;
        game.starter[0] = game.curpitcher[0] = 1;
        game.starter[1] = game.curpitcher[1] = 2;
        game.potwinner[0] = game.potwinner[1] = game.potloser[0] = game.potloser[1] = NORECORD;
        game.savepitcher = NORECORD;
        game.managerslot[0] = game.managerslot[1] = 6;
        game.pitcher = &game.players[1];
        game.batside = 1;
        game.inning = 9;
    }
    void outs(int side, int idx, int n, int earned = 0)
    {
        PITCHING_STATS &p = game.pitchbox[side][idx].stats[BOX_GAME];
        SetPitchingCounter(p, PC_OUTS, n);
        SetPitchingCounter(p, PC_EARNEDRUNS, earned);
    }
    // A run for the batting side, charged to the slot.
    void run(int slot)
    {
        game.linescore[game.batside][0]++;
        NoteLeadChange(slot);
    }
    void bat(int side) { game.batside = (uint8_t)side; }
};

TEST_F(PitchDec, TimersForHumanAndComputerPitchersWithBasesEmptyAndNot)
{
    struct Case {
        int human, runners;
        int32_t ready, clock;
    } cases[] = {
        {1, 0, 1020, 1120},
        {1, 1, 1030, 1120},
        {0, 0, 1080, 1360},
        {0, 1, 1180, 1360},
    };
    for (const Case &c : cases) {
        game.players[1].slot = c.human ? &game.slots[0] : nullptr;
        game.runners[2] = c.runners ? &game.players[12] : nullptr;
        game.frames = 1000;
        SetPitchTimers(1);
        EXPECT_EQ(game.readydelay, c.ready);
        EXPECT_EQ(game.pitchclock, c.clock);
        game.frames = c.ready;
        EXPECT_FALSE(IsPitchAllowed());
        game.frames = c.ready + 1;
        EXPECT_TRUE(IsPitchAllowed());
    }
}

TEST_F(PitchDec, LeadStepsPushTheReadyDelayButThePitchClockBoundsTheWait)
{
    game.runners[1] = &game.players[11];
    game.frames = 1000;
    SetPitchTimers(1);
    for (game.frames = 1100; game.frames <= 1340; game.frames += 60) {
        SetPitchTimers(0); // a lead step
        EXPECT_EQ(game.pitchclock, 1360);
        EXPECT_FALSE(IsPitchAllowed()) << game.frames;
    }
    game.frames = 1361;
    EXPECT_TRUE(IsPitchAllowed());
}

// The tick counters reset under a running timer: without the restart the
// computer would wait as long as the game had run.
TEST_F(PitchDec, ACounterResetRestartsBothTimers)
{
    game.frames = 50000;
    SetPitchTimers(1);
    ResetGameTimers();
    EXPECT_EQ(game.frames, 0);
    EXPECT_EQ(game.readydelay, 240);
    EXPECT_EQ(game.pitchclock, 240);
    game.frames = 241;
    EXPECT_TRUE(IsPitchAllowed());
}

TEST_F(PitchDec, PitchSpeedsByRatingAndStamina)
{
    PITCHER_ATTR &p = game.pitchers[0][0];
    for (PITCHER_FIELD f :
         {PF_PITCH1, PF_PITCH2, PF_PITCH3, PF_PITCH4, PF_PITCH5, PF_PITCH6, PF_PITCH7, PF_PITCH8})
        SetPitcherField(p, f, 7);
    struct Case {
        int type, stamina, derby;
        uint32_t draw;
        int32_t speed;
    } cases[] = {
        {0, 200, 0, 3, 95},  {0, 200, 0, 0, 92},  {0, 200, 0, 7, 99},
        {0, 200, 1, 3, 87},  {1, 200, 0, 3, 67}, // (95 - 14 - 2) x 0.85 = 67.1
        {2, 200, 0, 3, 87},  {3, 200, 0, 3, 68},  {4, 200, 0, 3, 85},
        {5, 200, 0, 3, 82},  {6, 200, 0, 3, 82},  {7, 200, 0, 3, 87},
        {8, 200, 0, 3, 100}, {10, 200, 0, 3, 75}, {0, 63, 0, 3, 83}, // tired: rating 2
        {1, 63, 0, 3, 65},                                           // (83 - 4 - 2) x 0.85 = 65.5
        {0, 31, 0, 3, 78},                                           // spent: rating 0
        {3, 31, 0, 3, 57},
    };
    for (const Case &c : cases) {
        ScriptRandom r({c.draw});
        p.stamina = (uint8_t)c.stamina;
        game.derbymode = (uint8_t)c.derby;
        EXPECT_EQ(GetPitchSpeed(c.type), c.speed) << c.type << " " << c.stamina;
        EXPECT_EQ(r.drawn(), 1);
    }
}

TEST_F(PitchDec, TheComputerPitchesOnlyWithoutAManagerAndOnceAllowed)
{
    SetPitcherField(game.pitchers[0][0], PF_PITCH5, 3);
    game.pitchers[0][0].stamina = 255;
    game.frames = 1000;
    SetPitchTimers(1);
    game.frames = 1080; // the computer's ready delay (80) has not passed
    {
        ScriptRandom r({2, 3});
        EXPECT_EQ(ChoosePitch(), 0);
        EXPECT_EQ(r.drawn(), 0);
    }
    game.frames = 1081;
    game.managerslot[1] = 2;
    game.slotside[2] = 1; // the visitors' manager is in play
    {
        ScriptRandom r({2, 3});
        EXPECT_EQ(ChoosePitch(), 0);
        EXPECT_EQ(r.drawn(), 0);
    }
    // A manager slot no longer playing for the side is no manager.
    game.slotside[2] = 2;
    ScriptRandom r({2, 3}); // 2 % 7 picks type 2: row 3, rating 3
    EXPECT_EQ(ChoosePitch(), 1);
    EXPECT_EQ(game.pitchkind, 2);
    EXPECT_EQ(game.pitchspeed, 78);
    EXPECT_EQ(game.pitchtempo, (78 * 25 - 500) / 64);
    EXPECT_EQ(r.drawn(), 2);
}

TEST_F(PitchDec, AComebackWinGoesToTheStarterWhoWentTheDistance)
{
    bat(1);
    run(1); // visitors 1-0: their starter leads, ours would lose
    EXPECT_EQ(game.potwinner[1], 2);
    EXPECT_EQ(game.potloser[0], 1);
    bat(0);
    run(2); // tied: every potential decision wiped
    EXPECT_EQ(game.potwinner[1], NORECORD);
    EXPECT_EQ(game.potloser[0], NORECORD);
    run(2); // home ahead by one
    EXPECT_EQ(game.potwinner[0], 1);
    EXPECT_EQ(game.potloser[1], 2);
    run(2); // a further run changes nothing
    outs(0, 0, 27);
    DecidePitchersOfRecord(0);
    EXPECT_EQ(game.winpitcher, 1);
    EXPECT_EQ(game.winside, 0);
    EXPECT_EQ(game.losepitcher, 2);
    EXPECT_EQ(game.loseside, 1);
}

TEST_F(PitchDec, AShortStartLosesTheWinToTheReliefPitcher)
{
    struct Case {
        int inning, starterouts, winner;
    } cases[] = {
        {9, 12, 5}, // 12 outs, no more than 27 / 2: the reliever
        {9, 15, 1}, // 15 outs: the starter keeps it
        {3, 3, 1},  // a 3-inning game: always the starter
    };
    for (const Case &c : cases) {
        SetUp();
        game.inning = (uint8_t)c.inning;
        bat(0);
        run(2);
        NoteRelieverEntry(0, 5);
        outs(0, 0, c.starterouts);
        outs(0, 1, 15);
        DecidePitchersOfRecord(0);
        EXPECT_EQ(game.winpitcher, c.winner) << c.starterouts;
        EXPECT_EQ(game.losepitcher, 2);
        EXPECT_EQ((game.saveflags[0][0] & SAVE_MARKED) != 0, c.winner != 1);
    }
}

TEST_F(PitchDec, WithoutAReliefScoreAboveZeroTheStarterKeepsTheWin)
{
    bat(0);
    run(2);
    NoteRelieverEntry(0, 5);
    outs(0, 0, 9);
    outs(0, 1, 3, 2); // 3 - 8 below zero
    DecidePitchersOfRecord(0);
    EXPECT_EQ(game.winpitcher, 1);
}

TEST_F(PitchDec, SaveChancesByLeadRunnersOutsAndEra)
{
    struct Case {
        int leadruns, runners, outs, earned;
        uint8_t flags;
        int saved;
    } cases[] = {
        {5, 3, 8, 0, SAVE_CHANCE | SAVE_TYINGNEARBIG, 0},
        {5, 3, 9, 0, SAVE_CHANCE | SAVE_TYINGNEARBIG, 1},
        {5, 3, 9, 1, SAVE_CHANCE | SAVE_TYINGNEARBIG, 0}, // ERA 3.0
        {4, 0, 1, 0, SAVE_CHANCE, 1},
        {4, 0, 0, 0, SAVE_CHANCE, 0},
        {2, 1, 2, 0, SAVE_CHANCE | SAVE_TYINGNEAR, 0},
        {2, 1, 3, 0, SAVE_CHANCE | SAVE_TYINGNEAR, 1},
        {0, 0, 9, 0, 0, 0}, // no lead, no chance
    };
    for (const Case &c : cases) {
        SetUp();
        bat(1);
        game.linescore[0][0] = (uint8_t)c.leadruns;
        for (int b = 1; b <= c.runners; b++)
            game.runners[b] = &game.players[10 + b];
        NoteRelieverEntry(0, 6);
        EXPECT_EQ(game.saveflags[0][2], c.flags) << c.leadruns << " " << c.runners;
        outs(0, 2, c.outs, c.earned);
        JudgeSave(0, 6);
        EXPECT_EQ(game.savepitcher == 6, c.saved == 1) << c.leadruns << " " << c.outs;
    }
}

TEST_F(PitchDec, ATieWipesASaveChanceTakenBefore)
{
    bat(1);
    game.linescore[0][0] = 2;
    NoteRelieverEntry(0, 6);
    game.linescore[1][0] = 1;
    run(6); // tied 2-2
    outs(0, 2, 9);
    JudgeSave(0, 6);
    EXPECT_EQ(game.savepitcher, NORECORD);
    EXPECT_EQ(game.saveflags[0][2] & SAVE_CHANCE, 0);
}

TEST_F(PitchDec, ASaveGoesToTheClosingRelieverAndIsMarked)
{
    bat(0);
    run(2); // home 1-0
    game.curpitcher[0] = 6;
    bat(1);
    NoteRelieverEntry(0, 6);
    outs(0, 0, 24);
    outs(0, 2, 3);
    DecidePitchersOfRecord(0);
    EXPECT_EQ(game.winpitcher, 1);
    EXPECT_EQ(game.savepitcher, 6);
    EXPECT_NE(game.saveflags[0][2] & SAVE_MARKED, 0);
}

TEST_F(PitchDec, ATieAtTheInningLimitGivesNoDecision)
{
    bat(1);
    run(1);
    bat(0);
    run(2);
    DecidePitchersOfRecord(SIDE_NONE);
    EXPECT_EQ(game.winpitcher, NORECORD);
    EXPECT_EQ(game.losepitcher, NORECORD);
}

// A run charged to nobody while a side leads by one: the pitcher on the
// mound is charged, and the game still has a winner.
TEST_F(PitchDec, ARunChargedToNobodyChargesTheCurrentPitcher)
{
    bat(1);
    run(NORECORD);
    EXPECT_EQ(game.potwinner[1], 2);
    EXPECT_EQ(game.potloser[0], 1);
    outs(1, 0, 27);
    DecidePitchersOfRecord(1);
    EXPECT_EQ(game.winpitcher, 2);
    EXPECT_EQ(game.losepitcher, 1);
}

} // namespace
