// The at-bat's rules: when the game is over, the foul strike, the hit
// batsman and the radar gun; and the draws of the at-bat, which all come
// from the shared generator while the cosmetic code draws nothing from it.
#include "fieldtest.h"
#include "match/atbat.h"
#include "match/batting.h"
#include "match/cosmetic.h"
#include "match/cpubat.h"
#include "match/fireworks.h"
#include "match/hitgen.h"
#include "match/pitchdec.h"
#include "match/pitching.h"
#include "render/overlay.h"
#include "scriptrandom.h"

#include <gtest/gtest.h>

namespace
{

struct AtBat : Field {
    void SetUp() override
    {
        Field::SetUp();
        game.schedinnings = 9;
        game.inninglimit = 12;
        game.batter = game.batteam + POS_CF;
        game.pitcher = game.fieldteam + POS_P;
    }
    void score(int home, int visitors)
    {
        game.linescore[SIDE_HOME][0] = (uint8_t)home;
        game.linescore[SIDE_AWAY][0] = (uint8_t)visitors;
    }
};

TEST_F(AtBat, WhenTheGameIsOver)
{
    struct Case {
        const char *what;
        uint8_t inning, side, outs;
        int home, visitors;
        int32_t over;
    } cases[] = {
        {"top 9th done, home ahead", 9, SIDE_AWAY, 3, 3, 2, 1},
        {"top 9th done, tied", 9, SIDE_AWAY, 3, 2, 2, 0},
        {"top 9th, two out, home ahead", 9, SIDE_AWAY, 2, 3, 2, 0},
        {"bottom 9th, home goes ahead with one out", 9, SIDE_HOME, 1, 4, 3, 1},
        {"bottom 9th done, visitors ahead", 9, SIDE_HOME, 3, 2, 3, 1},
        {"bottom 9th done, tied: extra innings", 9, SIDE_HOME, 3, 3, 3, 0},
        {"bottom 8th, home ahead", 8, SIDE_HOME, 1, 4, 3, 0},
        {"bottom 8th done, visitors ahead", 8, SIDE_HOME, 3, 2, 3, 0},
        {"bottom 12th done, tied at the limit", 12, SIDE_HOME, 3, 5, 5, 1},
        {"bottom 11th done, tied", 11, SIDE_HOME, 3, 5, 5, 0},
        {"top 12th done, tied at the limit", 12, SIDE_AWAY, 3, 5, 5, 0},
    };
    for (const Case &c : cases) {
        game.inning = c.inning;
        game.batside = c.side;
        game.count[2] = c.outs;
        score(c.home, c.visitors);
        EXPECT_EQ(IsGameOver(), c.over) << c.what;
    }
    // A limit below the schedule ends a shorter game.
    game.inninglimit = 5;
    game.inning = 5;
    game.batside = SIDE_HOME;
    game.count[2] = 3;
    score(1, 1);
    EXPECT_EQ(IsGameOver(), 1);
    EXPECT_EQ(HomeNotAhead(), 1);
    score(2, 1);
    EXPECT_EQ(HomeNotAhead(), 0);
}

// A foul is a strike until there are two; with two a bunted foul strikes
// the batter out.
TEST_F(AtBat, AFoulStrike)
{
    struct Case {
        uint8_t strikes, hitkind, to;
    } cases[] = {
        {0, HIT_FLY, 1}, {1, HIT_GROUND, 2}, {2, HIT_FLY, 2}, {2, HIT_BUNT, 3}, {1, HIT_BUNT, 2},
    };
    for (const Case &c : cases) {
        game.count[0] = c.strikes;
        game.hitkind = c.hitkind;
        AddFoulStrike();
        EXPECT_EQ(game.count[0], c.to) << (int)c.strikes << " " << (int)c.hitkind;
    }
}

TEST_F(AtBat, TheHitBatsmanTakesHisWalk)
{
    HitByPitch();
    EXPECT_EQ(game.batter->anim.id, 108);
    EXPECT_NE(game.batter->anim.callback, nullptr);
}

// The radar gun shows with its option, except on a third strike with a
// runner on.
TEST_F(AtBat, TheRadarGun)
{
    gv.options &= ~1u;
    ShowRadarGun();
    EXPECT_EQ(radargun, 0);
    gv.options |= 1u;
    game.count[0] = 3;
    game.runners[1] = game.batteam + POS_LF;
    ShowRadarGun();
    EXPECT_EQ(radargun, 0);
    game.runners[1] = nullptr;
    ShowRadarGun();
    EXPECT_EQ(radargun, 1);
    gv.options &= ~1u;
}

// Every draw of the at-bat is the shared generator's: each routine takes
// its count from it. The rockets, the catch sound and the out call draw
// from the cosmetic generator and take nothing from the shared one.
TEST_F(AtBat, TheAtBatDrawsFromTheSharedGeneratorAndTheCosmeticCodeNever)
{
    PLAYER_ATTR attr{};
    attr.word[1] = 7u << 27;
    game.batter->attr = &attr;
    game.pitchflying = 1;
    game.pitchspeed = 90;
    game.swingkind = 1;
    game.play.contactquality = 65536;
    game.aimindex = 4;
    game.stance = 1;
    struct Draws {
        const char *what;
        void (*run)();
        int32_t count;
    } draws[] = {
        // the bunt's, the power draw (power 0: the situation), with the
        // bases empty the aim down and the spray's, the lead
        {"the plan", [] { PlanCpuBatter(); }, 5},
        {"the read pitch speed", [] { NoisyPitchSpeed(3, 65536 * 30); }, 1},
        {"the pitch speed", [] { GetPitchSpeed(0); }, 1},
        {"the hit",
         [] {
             int32_t contact[3] = {0, 60, 0};
             GenerateHit(contact);
         },
         12}, // kind 1, angle 3, contact 4 (contact 7: one each), spray 4
    };
    for (const Draws &d : draws) {
        ScriptRandom r({}, 100);
        d.run();
        EXPECT_EQ(r.drawn(), d.count) << d.what;
    }

    ScriptRandom r({}, 100);
    SeedCosmetic(7);
    uint32_t before = cosmeticstate;
    game.phaseid = PH_CELEBRATE3;
    rocketcredits = 8;
    for (int i = 0; i < 600; i++)
        UpdateFireworks();
    FIELD_PLAYER *out = game.batteam + POS_LF;
    for (int i = 0; i < 8; i++) {
        out->bits &= ~PB_OUTCALL;
        PlayOutSound(out);
    }
    EXPECT_NE(cosmeticstate, before);
    EXPECT_EQ(r.drawn(), 0);
}

} // namespace
