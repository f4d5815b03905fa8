// Substitutions during a match, the exchange of fielders, the managers'
// decisions from a linked machine and the notice lists.
#include "managertest.h"
#include "match/subst.h"
#include "render/overlay.h"
#include "rules/substitute.h"
#include "match/hooks.h"

#include <vector>

TEST_F(ManagerTeam, ASubstituteEntersARunningMatch)
{
    FIELD_PLAYER &ss = game.players[POS_SS];
    ss.playlog[1] = 9;
    EXPECT_EQ(SubstitutePlayer(HOMESIDE, POS_SS, 11), 0) << "already there";
    EXPECT_EQ(SubstitutePlayer(HOMESIDE, POS_SS, BENCHSS), 1);
    EXPECT_EQ(slotat(HOMESIDE, POS_SS), (uint32_t)BENCHSS);
    EXPECT_EQ(ss.attr, &game.attribs[HOMESIDE][BENCHSS]);
    EXPECT_TRUE(game.batbox[HOMESIDE][11].stats[BOX_GAME].hrword & BSF_LEFTGAME);
    EXPECT_TRUE(hasappeared(HOMESIDE, BENCHSS));
    EXPECT_EQ((ss.bits2 >> P2_SUBSTSHIFT) & 7, 5u);
    const uint8_t cleared[5] = {0, 0, 16, 0, 0};
    EXPECT_EQ(std::memcmp(ss.playlog, cleared, 5), 0);
    EXPECT_EQ(game.newpitcher, 0);
}

TEST_F(ManagerTeam, BeforeTheMatchASubstituteNeitherLeavesNorAppears)
{
    game.matchstate = MATCH_SETUP;
    SubstitutePlayer(HOMESIDE, POS_SS, BENCHSS);
    EXPECT_FALSE(game.batbox[HOMESIDE][11].stats[BOX_GAME].hrword & BSF_LEFTGAME);
    EXPECT_FALSE(hasappeared(HOMESIDE, BENCHSS));
}

TEST_F(ManagerTeam, APitcherOnTheMoundBecomesTheCurrentPitcher)
{
    EXPECT_EQ(SubstitutePlayer(HOMESIDE, POS_P, 6), 1);
    EXPECT_EQ(game.curpitcher[HOMESIDE], 6);
    EXPECT_EQ(game.newpitcher, 1);
    game.newpitcher = 0;
    SubstitutePlayer(HOMESIDE, POS_P, BENCHSS); // a fielder to the mound
    EXPECT_EQ(game.curpitcher[HOMESIDE], 6);
    EXPECT_EQ(game.newpitcher, 0);
}

TEST_F(ManagerTeam, NobodyComesFromAnEmptyRosterPlace)
{
    EXPECT_EQ(SubstitutePlayer(HOMESIDE, POS_SS, ROSTER), 0);
    EXPECT_EQ(SubstitutePlayer(HOMESIDE, POS_SS, 24), 0);
    EXPECT_EQ(slotat(HOMESIDE, POS_SS), 11u);
}

TEST_F(ManagerTeam, SwappedFieldersExchangeTheirPlayers)
{
    SwapFielders(HOMESIDE, POS_SS, POS_2B);
    EXPECT_EQ(slotat(HOMESIDE, POS_SS), 10u);
    EXPECT_EQ(slotat(HOMESIDE, POS_2B), 11u);
    EXPECT_EQ(game.players[POS_SS].attr, &game.attribs[HOMESIDE][10]);
    EXPECT_EQ(game.players[POS_2B].attr, &game.attribs[HOMESIDE][11]);
    EXPECT_EQ((game.players[POS_2B].bits2 >> P2_SUBSTSHIFT) & 7, 5u);
}

TEST_F(ManagerTeam, ADecisionIsCheckedBeforeItIsApplied)
{
    struct {
        MANAGER_DECISION d;
        int dh;
        int32_t result;
    } cases[] = {
        {{1, 0, POS_SS, BENCHSS}, 0, DECISION_APPLIED},
        {{1, 0, 0x100 | POS_SS, BENCHSS}, 0, DECISION_APPLIED}, // the position's low byte
        {{1, 2, POS_SS, BENCHSS}, 0, DECISION_REFUSED},         // no such team
        {{1, 111, POS_SS, BENCHSS}, 0, DECISION_REFUSED},
        {{1, 0, POS_DH, BENCHSS}, 0, DECISION_REFUSED}, // no DH in this game
        {{1, 0, POS_DH, BENCHSS}, 1, DECISION_APPLIED},
        {{1, 0, POS_SS, ROSTER}, 0, DECISION_REFUSED}, // beyond the roster
        {{1, 0, POS_SS, -1}, 0, DECISION_REFUSED},
        {{1, 0, -1, BENCHSS}, 0, DECISION_REFUSED},
        {{2, 0, POS_SS, POS_2B}, 0, DECISION_APPLIED},
        {{2, 0, POS_SS, POS_SS}, 0, DECISION_REFUSED},
        {{2, 0, POS_SS, 12}, 0, DECISION_REFUSED},
        {{2, 1, -3, POS_2B}, 0, DECISION_REFUSED},
        {{3, 0, 0, 0}, 0, DECISION_QUIT},
        {{0, 0, 0, 0}, 0, DECISION_NONE},
        {{7, 0, POS_SS, BENCHSS}, 0, DECISION_REFUSED},
    };
    for (const auto &c : cases) {
        SetUp();
        gv.flags = c.dh ? gv.flags | GVF_DH : gv.flags & ~GVF_DH;
        EXPECT_EQ(ApplyManagerDecision(&c.d), c.result)
            << c.d.kind << " " << c.d.team << " " << c.d.position << " " << c.d.player;
        if (c.result == DECISION_REFUSED) {
            EXPECT_EQ(slotat(HOMESIDE, POS_SS), 11u);
            EXPECT_EQ(slotat(HOMESIDE, POS_2B), 10u);
        }
    }
}

TEST_F(ManagerTeam, NoticesHoldTenEntriesASideAndAPlayerOnce)
{
    for (int32_t i = 0; i < MAXNOTICES; i++)
        EXPECT_EQ(AddSubstitutionNotice(HOMESIDE, i, 11, POS_SS), 0);
    EXPECT_EQ(AddSubstitutionNotice(HOMESIDE, 12, 11, POS_SS), 1);
    EXPECT_EQ(notices.nsub[HOMESIDE], MAXNOTICES);
    EXPECT_EQ(curoverlay, OVL_SUBNOTICE);
    EXPECT_EQ(panel.noticeside, HOMESIDE);

    EXPECT_EQ(AddInjuryNotice(1, POS_C), 0);
    EXPECT_EQ(curoverlay, OVL_SUBNOTICE) << "the open notice stays; the injury waits";
    EXPECT_EQ(panel.noticeside, HOMESIDE);
    EXPECT_EQ(notices.ninjury[1], 1);

    ClearMatchNotices();
    EXPECT_EQ(notices.nsub[HOMESIDE], 0);
    EXPECT_EQ(notices.ninjury[1], 0);
    EXPECT_EQ(AddInjuryNotice(1, POS_C), 0);
    EXPECT_EQ(AddInjuryNotice(1, POS_C), 0);
    EXPECT_EQ(notices.ninjury[1], 1) << "listed once";
    EXPECT_EQ(curoverlay, OVL_INJURY);
    EXPECT_EQ(panel.noticeside, 1);
}

namespace
{

std::vector<std::vector<int32_t>> noticecalls;

} // namespace

TEST_F(ManagerTeam, TheNoticesAreAnnouncedByTheCommentary)
{
    ClearMatchNotices();
    noticecalls.clear();
    hooks.announcelineupchange = [](int32_t k, int32_t s, int32_t c, int32_t b) {
        noticecalls.push_back({0, k, s, c, b});
    };
    hooks.announcesubstitute = [](int32_t k, int32_t s, int32_t c, int32_t b) {
        noticecalls.push_back({1, k, s, c, b});
    };
    hooks.announceinjury = [](int32_t who) { noticecalls.push_back({2, who}); };
    game.inning = 7;
    game.batside = HOMESIDE ^ 1;
    game.speechnum[HOMESIDE][BENCHSS] = 321;
    game.speechnum[HOMESIDE][6] = 654;
    ReplacePlayer(HOMESIDE, POS_SS, BENCHSS);
    ReplacePlayer(HOMESIDE, POS_P, 6);
    AddInjuryNotice(HOMESIDE, POS_C);
    AddInjuryNotice(HOMESIDE, POS_C); // the same player once
    const int32_t club = game.team[HOMESIDE];
    const std::vector<std::vector<int32_t>> expected = {
        {0, 4, 321, club, 0}, // the change named before the side's first
        {1, 4, 321, club, 0}, // a shortstop
        {1, 6, 654, club, 0}, // a pitcher from the sixth inning on
        {2, INJURY_CATCHER},
    };
    EXPECT_EQ(noticecalls, expected);
    hooks = nullhooks;
}

TEST(SubstitutionKinds, ByThePositionFilled)
{
    const struct {
        int32_t position, inning, kind;
    } cases[] = {{POS_P, 1, 0}, {POS_P, 5, 0}, {POS_P, 6, 6}, {POS_P, 12, 6}, {POS_C, 3, 1},
                 {2, 3, 2},     {3, 3, 3},     {4, 3, 4},     {5, 3, 5},      {6, 3, 7},
                 {7, 3, 8},     {8, 3, 9},     {9, 3, 10},    {10, 3, 11},    {-1, 3, 11}};
    for (const auto &c : cases)
        EXPECT_EQ(SubstitutionKind(c.position, c.inning), c.kind) << c.position << " " << c.inning;
}

// A change of players settles the field the same, drawn or not: the batter
// stands in the box his side and the pitcher's hand call for (a switch
// hitter faces the pitcher's other hand), walking there when he is on his
// way, else placed there; a pitcher in his pitching motion and a batter in
// his batting animations are mirrored by hand, a figure walking is not.
TEST_F(ManagerTeam, AChangeOfHandsSettlesTheField)
{
    constexpr int16_t WALK = 1, PITCHING = 66, STANCE = 99;
    struct CASE {
        uint32_t bats;     // 0 right, 1 left, 2 both ways
        uint32_t lefty;    // the pitcher throws left
        uint8_t wasleft;   // the box he stood in
        int16_t moving;    // his move's ticks left
        int16_t batanim;   // the batter's animation
        int16_t pitchanim; // the pitcher's
        uint8_t left;      // the box he then stands in
        int placed;        // moved to that box at once
        int walks;         // his move heads there
        uint8_t pitchermirror;
    } cases[] = {
        {0, 1, 0, 0, STANCE, PITCHING, 0, 0, 0, 1}, // a right-handed batter stays
        {1, 0, 0, 0, STANCE, PITCHING, 1, 1, 0, 0}, // a left-handed one goes over
        {2, 1, 0, 0, STANCE, WALK, 0, 0, 0, 2},     // both ways against a lefty: right
        {2, 1, 1, 12, WALK, PITCHING, 0, 0, 1, 1},  // ... walking: his move turns
        {2, 0, 0, 0, STANCE, WALK, 1, 1, 0, 2},     // both ways against a righty: left
    };
    FIELD_PLAYER *pitcher = &game.players[HOMESIDE * 10 + POS_P];
    FIELD_PLAYER *batter = &game.players[10 + POS_1B];
    game.pitcher = pitcher;
    game.batter = batter;
    for (const CASE &c : cases) {
        SCOPED_TRACE("bats " + std::to_string(c.bats) + " lefty " + std::to_string(c.lefty) +
                     " was left " + std::to_string(c.wasleft) + " moving " +
                     std::to_string(c.moving));
        SetAttr(*batter->attr, AF_BATS, c.bats);
        SetAttr(*pitcher->attr, AF_THROWS, c.lefty);
        game.batleft = c.wasleft;
        const int32_t from[3] = {11, 0, 22}, to[3] = {33, 0, 44};
        for (int k = 0; k < 3; k++) {
            batter->anim.pos[k] = from[k];
            batter->target[k] = to[k];
        }
        batter->moveticks = c.moving;
        batter->anim.id = c.batanim;
        batter->anim.mirror = 2;
        pitcher->anim.id = c.pitchanim;
        pitcher->anim.mirror = 2;

        SettleSubstitution();

        EXPECT_EQ(game.batleft, c.left);
        const int32_t *spot = game.batterspots[c.left];
        for (int k = 0; k < 3; k++) {
            EXPECT_EQ(batter->anim.pos[k], c.placed ? spot[k] : from[k]);
            EXPECT_EQ(batter->target[k], c.placed || c.walks ? spot[k] : to[k]);
        }
        if (c.batanim == STANCE && c.left != c.wasleft) {
            EXPECT_EQ(batter->anim.mirror & 1, c.left);
        }
        if (c.batanim == WALK) {
            EXPECT_EQ(batter->anim.mirror, 2);
        }
        EXPECT_EQ(pitcher->anim.mirror, c.pitchermirror);
    }
}
