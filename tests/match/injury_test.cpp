// Conditions: how long they last by the injury setting, which one a player
// keeps, that their ratings never stack and come back when they end, the
// follow-ups, the pre-game streaks and the rolls of a collision and a pitch.
#include "managertest.h"
#include "scriptrandom.h"
#include "link/link.h"
#include "match/subst.h"
#include "rules/injury.h"
#include "render/overlay.h"

namespace
{

// Rating kinds 9 (word 2 bits 7-9), 6 (bits 16-18), 2 (bits 3-5), 10
// (bits 10-12), as the conditions below change them.
constexpr int KIND9 = 7, KIND6 = 16, KIND2 = 3, KIND10 = 10;

struct Injuries : ManagerTeam {
    PLAYER_ATTR &shortstop() { return game.attribs[HOMESIDE][11]; }
    void ratings(PLAYER_ATTR &a, uint32_t value)
    {
        for (int shift : {KIND9, KIND6, KIND2, KIND10})
            setbits(a, 2, shift, value);
        game.mgr.baseattr[HOMESIDE][11] = a;
    }
};

} // namespace

TEST_F(Injuries, DurationByClassAndInjurySetting)
{
    struct {
        int32_t id;
        int level;
        uint32_t firstrandom; // the streak's length draw
        int32_t days;         // 0: not given
    } cases[] = {
        {39, 0, 0, 0},  // injuries off
        {39, 1, 0, 1},  // "Partial Shoulder Separation", class 3: four days, capped
        {39, 2, 0, 3},  //
        {39, 3, 0, 4},  // under the cap of 7
        {39, 4, 0, 4},  //
        {11, 4, 0, 1},  // class 0
        {15, 4, 0, 1},  // class 2
        {1, 4, 14, 15}, // a streak: draw mod 15, plus 1
        {1, 4, 15, 1},  //
        {1, 3, 14, 7},  // capped at 7
        {1, 2, 14, 3},  //
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " level " << c.level);
        ScriptRandom script({c.firstrandom});
        gv.injuries = (uint8_t)c.level;
        PLAYER_ATTR &a = shortstop();
        condition(a, 0, 0);
        EXPECT_EQ(InflictInjury(&a, c.id, INJURE_QUIET), c.days ? 1 : 0);
        EXPECT_EQ(GetConditionId(&a), c.days ? (uint32_t)c.id : 0u);
        if (c.days) {
            EXPECT_EQ(GetConditionEnd(&a), 100u + (uint32_t)c.days);
        }
    }
    EXPECT_EQ(GetInjuryDays(0), 364);
    EXPECT_EQ(GetInjuryDays(30), 4);
}

TEST_F(Injuries, NoConditionIsGivenInALinkGame)
{
    linkup = 1;
    EXPECT_EQ(InflictInjury(&shortstop(), 30, 0), 0);
    EXPECT_EQ(GetConditionId(&shortstop()), 0u);
    linkup = 0;
}

TEST_F(Injuries, TheMoreSevereOrLongerConditionStaysAndRatingsNeverStack)
{
    PLAYER_ATTR &a = shortstop();
    ratings(a, 5);
    InflictInjury(&a, 23, INJURE_QUIET); // "Back Sore": kind 9 -1, moderate
    EXPECT_EQ(getbits(a, 2, KIND9), 4u);
    InflictInjury(&a, 36, INJURE_QUIET); // "Sprained Knee": serious, 6 -3, 2 -1, 9 -1
    EXPECT_EQ(GetConditionId(&a), 36u);
    EXPECT_EQ(getbits(a, 2, KIND9), 4u) << "the sore back's -1 is not added to the sprain's";
    EXPECT_EQ(getbits(a, 2, KIND6), 2u);
    EXPECT_EQ(getbits(a, 2, KIND2), 4u);
    EXPECT_EQ(GetConditionEnd(&a), 104u);

    InflictInjury(&a, 23, INJURE_QUIET); // less severe: the sprain stays
    EXPECT_EQ(GetConditionId(&a), 36u);
    EXPECT_EQ(getbits(a, 2, KIND6), 2u);

    // Equal severity: the one that lasts longer stays.
    condition(a, 36, 110);
    ApplyInjuryEffects(&a);
    InflictInjury(&a, 40, INJURE_QUIET); // four days: to 104, sooner than 110
    EXPECT_EQ(GetConditionId(&a), 36u);
    condition(a, 36, 102);
    InflictInjury(&a, 40, INJURE_QUIET); // to 104, later than 102
    EXPECT_EQ(GetConditionId(&a), 40u);
    EXPECT_EQ(getbits(a, 2, KIND6), 1u); // "Sprained Ankle" 6 -4
}

TEST_F(Injuries, AnEndedConditionGivesItsFollowUpOnceThenTheRatingsComeBack)
{
    SetGameType(GT_SEASON);
    PLAYER_ATTR &a = shortstop();
    ratings(a, 5);
    InflictInjury(&a, 40, INJURE_QUIET); // "Sprained Ankle": 6 -4, 2 -2, 9 -2; to day 104
    game.gameday = 104;
    UpdateTeamInjuries(HOMESIDE);
    EXPECT_EQ(GetConditionId(&a), 26u); // "Leg Sore": 6 -2, 2 -1, 9 -1, one day
    EXPECT_EQ(GetConditionEnd(&a), 105u);
    EXPECT_EQ(getbits(a, 2, KIND6), 3u);
    EXPECT_EQ(getbits(a, 2, KIND2), 4u);
    EXPECT_EQ(getbits(a, 2, KIND9), 4u);

    game.gameday = 105;
    UpdateTeamInjuries(HOMESIDE);
    EXPECT_EQ(GetConditionId(&a), 0u);
    for (int shift : {KIND9, KIND6, KIND2, KIND10})
        EXPECT_EQ(getbits(a, 2, shift), 5u) << shift;
}

TEST_F(Injuries, AnExhibitionLeavesConditionsAsTheyAre)
{
    SetGameType(GT_EXHIBITION);
    condition(shortstop(), 40, 50);
    UpdateTeamInjuries(HOMESIDE);
    EXPECT_EQ(GetConditionId(&shortstop()), 40u);
}

TEST_F(Injuries, RatingsAreHeldToTheirRange)
{
    struct {
        uint32_t rating;
        int32_t delta;
        uint32_t after;
    } cases[] = {{1, -3, 0}, {6, 3, 7}, {4, -1, 3}, {0, 7, 7}, {7, -7, 0}};
    for (const auto &c : cases) {
        PLAYER_ATTR a{};
        setbits(a, 2, KIND6, c.rating);
        AdjustRating(&a, 6, c.delta);
        EXPECT_EQ(getbits(a, 2, KIND6), c.after) << c.rating << " " << c.delta;
    }
}

TEST_F(Injuries, PregameStreaksAreDrawnWithoutAReport)
{
    game.nplayers[HOMESIDE] = 3; // slots 0-2; slot 0 is the pitcher on the field
    ScriptRandom script({
        100, 20000, 7000, 5, // slot 0: a streak (below 327), hot (16383 or more), id 3, its length
        400,                 // slot 1: none
        0, 0, 30000, 5,      // slot 2: cold, id 10
    });
    RollPregameInjuries(HOMESIDE);
    EXPECT_EQ(GetConditionId(&game.attribs[HOMESIDE][0]), 3u);
    EXPECT_EQ(GetConditionId(&game.attribs[HOMESIDE][1]), 0u);
    EXPECT_EQ(GetConditionId(&game.attribs[HOMESIDE][2]), 10u);
    EXPECT_EQ(script.drawn(), 9); // the two lengths as well
    EXPECT_EQ(notices.ninjury[HOMESIDE], 0);
    EXPECT_NE(curoverlay, OVL_INJURY);
}

TEST_F(Injuries, AnInjuryOnTheFieldIsReportedOnce)
{
    InflictInjury(&shortstop(), 11, 0);
    InflictInjury(&shortstop(), 30, 0); // more severe: replaces it, already listed
    EXPECT_EQ(notices.ninjury[HOMESIDE], 1);
    EXPECT_EQ(notices.injury[HOMESIDE][0][0], 11); // roster slot
    EXPECT_EQ(notices.injury[HOMESIDE][0][1], POS_SS);
    EXPECT_EQ(curoverlay, OVL_INJURY);
}

TEST_F(Injuries, CollisionChanceGrowsWithSpeedWhileMoving)
{
    FIELD_PLAYER *ss = &game.players[POS_SS];
    ratings(shortstop(), 3);
    ss->moveticks = 5;
    // Head-on (kind 1): 327 + 2 x 46 x 3 + 983 = 1586.
    {
        ScriptRandom script({1587});
        EXPECT_EQ(RollCollisionInjury(ss, 1), 0);
    }
    {
        ScriptRandom script({1586, 5000}); // 983 + 5000 is up to 6553: "Charlie Horse"
        EXPECT_EQ(RollCollisionInjury(ss, 1), 11);
    }
    ss->moveticks = 0;
    condition(*ss->attr, 0, 0);
    ApplyInjuryEffects(ss->attr);
    {
        ScriptRandom script({1448}); // standing: 327 + 138 + 983 = 1448
        EXPECT_EQ(RollCollisionInjury(ss, 1), 12);
    }
}

TEST_F(Injuries, APitchCostsStaminaAndMayHurtTheArm)
{
    FIELD_PLAYER *p = &game.players[POS_P];
    PITCHER_ATTR &s = staff(0);
    SetPitcherField(s, PF_ARMSLOT, 2); // arm slot 2: 7
    // Tired (20 < 127): 32; below 12: 65. A fastball: 32 and 3 stamina.
    // w = 7 + 32 + 65 + 32 = 136.
    auto tired = [&] {
        condition(*p->attr, 0, 0);
        SetPitcherField(s, PF_SOREARM, 0);
        s.stamina = 10;
    };
    struct {
        uint32_t first, second;
        int32_t injury;
        uint32_t sorearm;
        uint8_t stamina;
    } cases[] = {
        {100, 9000, 0, 1, 7},   // 9136: the sore arm only
        {135, 13000, 24, 0, 4}, // 13136: "Elbow Sore", and 7 x 7 / 10
        {136, 0, 0, 0, 7},      // the first draw must be below w
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first);
        tired();
        ScriptRandom script({c.first, c.second});
        EXPECT_EQ(RollPitchInjury(p, 0), c.injury);
        EXPECT_EQ(GetPitcherField(s, PF_SOREARM), c.sorearm);
        EXPECT_EQ(s.stamina, c.stamina);
    }
    // A changeup from a fresh, healthy pitcher: 3 - 163 is no risk, no draw.
    tired();
    SetPitcherField(s, PF_ARMSLOT, 0);
    s.stamina = 127;
    ScriptRandom script({});
    EXPECT_EQ(RollPitchInjury(p, 3), 0);
    EXPECT_EQ(script.drawn(), 0);
    EXPECT_EQ(s.stamina, 126);
}
