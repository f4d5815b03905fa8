// The quick game simulator: plate appearances against rates worked by
// hand from its tables, the runs of walks, walk-offs and home runs, and
// whole games that keep the box score's identities.
#include "leaguetest.h"
#include "league/gamesetup.h"
#include "league/simulate.h"
#include "game/game.h"
#include "cmn/debug.h"
#include "rules/stats.h"

#include <cmath>
#include <cstring>

namespace
{

const ATTR_FIELD RATINGS[] = {AF_CONTACT,  AF_EYE,   AF_POWER,    AF_ARM,       AF_FIELD1,
                              AF_FIELDING, AF_SPEED, AF_REACTION, AF_DBRATING1, AF_DBRATING2};

struct Sim : League {
    void SetUp() override
    {
        League::SetUp();
        start();
        gv.mode = 0;
        SetGameType(GT_EXHIBITION);
        InitGame(1, 3, 20, -1, -1, -1, 9, 0, 25);
        simhooks = SIM_HOOKS{};
    }
    FIELD_PLAYER *player(int side, int position) { return &game.players[side * 10 + position]; }
    // Every rating of the player (and, for a pitcher, every pitch) at v.
    void rate(FIELD_PLAYER *p, uint32_t v)
    {
        for (ATTR_FIELD f : RATINGS)
            SetAttr(*p->attr, f, v);
        int32_t slot = (int32_t)(p->bits & PB_SLOT), side = (p->bits & PB_TEAM) ? 1 : 0;
        uint8_t idx = game.pitchidx[side][slot];
        if (idx >= STAFFSIZE) return;
        for (int f = PF_PITCH1; f <= PF_PITCH8; f++)
            SetPitcherField(game.pitchers[side][idx], (PITCHER_FIELD)f, v);
    }
    BATTING_STATS &box(FIELD_PLAYER *p)
    {
        return game.batbox[(p->bits & PB_TEAM) ? 1 : 0][p->bits & PB_SLOT].stats[BOX_GAME];
    }
    uint32_t count(FIELD_PLAYER *p, BAT_COUNTER c) { return GetBattingCounter(box(p), c); }
    // The home side at bat in the given inning of a nine-inning game.
    void athome(int inning, int homeruns, int awayruns)
    {
        gv.innings = 4;
        ResetSimGame();
        game.inning = (uint8_t)inning;
        game.batside = SIDE_HOME;
        game.linescore[SIDE_HOME][0] = (uint8_t)homeruns;
        game.linescore[SIDE_AWAY][0] = (uint8_t)awayruns;
        for (FIELD_PLAYER *&r : game.runners)
            r = nullptr;
    }
    // Runners on first, second and third: the home side's 1B, 2B, SS.
    void loadbases()
    {
        for (int base = 1; base <= 3; base++) {
            game.runners[base] = player(SIDE_HOME, base + 1);
            SetSimEarned(game.runners[base], 1);
        }
    }
    FIELD_PLAYER *batterup()
    {
        FIELD_PLAYER *b = player(SIDE_HOME, POS_3B);
        game.runners[0] = b;
        SetSimEarned(b, 1);
        return b;
    }
};

// Rates over plate appearances with the bases empty.
struct RATES {
    double k, bb, hbp, avg, hr;
};

} // namespace

TEST_F(Sim, ScoresOfBatterAndPitcher)
{
    FIELD_PLAYER *b = player(SIDE_HOME, POS_3B), *p = player(SIDE_AWAY, POS_P);
    const struct {
        uint32_t batter, pitcher;
        int32_t bscore, pscore;
    } cases[] = {
        // power x 4 + arm x 2 + contact x 2 + F4 + (db1 x 2 - 8) + (db2 x 2 - 8);
        // speed x 4 + (F1 x 8 - 32) + F2 / 2 + pitch 1 x 2 + pitches 2-8
        {5, 3, 49, 32},  {0, 0, -16, 0}, // the pitcher's score is never below 0
        {7, 7, 75, 118}, {4, 1, 36, 0},  // 4 - 24 + 0 + 2 + 7 = -11: held at 0
        {1, 2, -3, 11},
    };
    for (auto c : cases) {
        rate(b, c.batter);
        rate(p, c.pitcher);
        EXPECT_EQ(SimBatterScore(b), c.bscore) << c.batter;
        EXPECT_EQ(SimPitcherScore(p), c.pscore) << c.pitcher;
    }
    // The home-run limit by (contact + 1) / 4 + power.
    const int32_t limits[][3] = {{0, 0, 1},   {3, 0, 5},   {7, 0, 25},  {0, 3, 80},  {3, 3, 225},
                                 {3, 4, 350}, {5, 5, 450}, {3, 7, 720}, {7, 7, 900}, {7, 6, 720}};
    for (auto l : limits)
        EXPECT_EQ(SimHomeRunLimit(l[0], l[1]), l[2]) << l[0] << " " << l[1];
}

TEST_F(Sim, PlateAppearancesFollowTheTables)
{
    // Worked by hand: all 5s against all 3s is B 49, P 32, v = r + 31:
    // strikeouts r <= 89; walks 20 of 1000 plus 15 % of the count's 225;
    // of the balls in play (.63 + .225 x .85 x .9) 9.5 % are deep, and
    // 451 of 1000 of those home runs.
    // All 7s against all 0s: v = r + 205; the count (196 of 1000) against
    // a pitcher of control 0 always hits the batter.
    const struct {
        uint32_t batter, pitcher;
        RATES want;
    } cases[] = {
        {5, 3, {.0900, .0537, .0050, .3174, .0344}},
        {7, 0, {0, 0, .196, -1, -1}},
    };
    const int n = 60000;
    setrandomseed(12345);
    for (auto c : cases) {
        FIELD_PLAYER *b = player(SIDE_HOME, POS_3B), *p = player(SIDE_AWAY, POS_P);
        rate(b, c.batter);
        rate(p, c.pitcher);
        double k = 0, bb = 0, hbp = 0, hits = 0, ab = 0, hr = 0;
        for (int i = 0; i < n; i++) {
            athome(1, 0, 0);
            box(b) = BATTING_STATS{};
            game.runners[0] = b;
            AddBattingStat(b, nullptr, BS_ATBATS);
            SimulatePlateAppearance(b, p);
            uint32_t h = count(b, BC_SINGLES) + count(b, BC_DOUBLES) + count(b, BC_TRIPLES) +
                         count(b, BC_HOMERUNS);
            k += count(b, BC_STRIKEOUTS);
            bb += count(b, BC_WALKS);
            hbp += count(b, BC_ATBATS) == 0 && count(b, BC_WALKS) == 0;
            ab += count(b, BC_ATBATS);
            hits += h;
            hr += count(b, BC_HOMERUNS);
        }
        auto within = [&](double got, double want, const char *what) {
            if (want < 0) return;
            double se = std::sqrt(want * (1 - want) / n);
            EXPECT_NEAR(got, want, 3 * se + 1e-9) << what << " " << c.batter << " v " << c.pitcher;
        };
        within(k / n, c.want.k, "strikeouts");
        within(bb / n, c.want.bb, "walks");
        within(hbp / n, c.want.hbp, "hit batters");
        if (c.want.avg >= 0) {
            double se = std::sqrt(c.want.avg * (1 - c.want.avg) / ab);
            EXPECT_NEAR(hits / ab, c.want.avg, 3 * se + 1e-9) << "average " << c.batter;
        }
        within(hr / n, c.want.hr, "home runs");
    }
}

TEST_F(Sim, RunsOfWalksHitsAndWalkOffs)
{
    FIELD_PLAYER *p = player(SIDE_AWAY, POS_P);
    uint8_t idx = game.pitchidx[SIDE_AWAY][p->bits & PB_SLOT];
    auto earned = [&] { return +game.pitchbox[SIDE_AWAY][idx].stats[BOX_GAME].earnedruns; };
    // A walk with the bases empty: the batter on first, nobody scores.
    athome(3, 0, 0);
    FIELD_PLAYER *b = batterup();
    ForceAdvance(b, p);
    EXPECT_EQ(game.runners[1], b);
    EXPECT_EQ(game.runners[0], nullptr);
    EXPECT_EQ(+game.linescore[SIDE_HOME][0], 0);
    // First and third: only the runner on first is forced.
    athome(3, 0, 0);
    game.runners[1] = player(SIDE_HOME, POS_1B);
    game.runners[3] = player(SIDE_HOME, POS_SS);
    b = batterup();
    ForceAdvance(b, p);
    EXPECT_EQ(game.runners[1], b);
    EXPECT_EQ(game.runners[2], player(SIDE_HOME, POS_1B));
    EXPECT_EQ(game.runners[3], player(SIDE_HOME, POS_SS));
    EXPECT_EQ(+game.linescore[SIDE_HOME][0], 0);
    // The bases loaded: the runner from third scores, an RBI for the batter.
    athome(3, 0, 0);
    loadbases();
    b = batterup();
    int e0 = earned();
    ForceAdvance(b, p);
    EXPECT_EQ(+game.linescore[SIDE_HOME][0], 1);
    EXPECT_EQ(+game.runsbyinning[SIDE_HOME][3], 1);
    EXPECT_EQ(count(b, BC_RBI), 1u);
    EXPECT_EQ(count(player(SIDE_HOME, POS_SS), BC_RUNS), 1u);
    EXPECT_EQ(earned(), e0 + 1);
    // A walk-off double with the bases loaded in the ninth: one run, one
    // RBI; the runner from second crosses after the game is won.
    athome(9, 3, 3);
    loadbases();
    b = batterup();
    box(b) = BATTING_STATS{};
    box(player(SIDE_HOME, POS_2B)) = BATTING_STATS{};
    e0 = earned();
    AdvanceRunners(b, p, 2);
    EXPECT_EQ(+game.linescore[SIDE_HOME][0], 4);
    EXPECT_EQ(count(b, BC_RBI), 1u);
    EXPECT_EQ(count(player(SIDE_HOME, POS_2B), BC_RUNS), 0u);
    EXPECT_EQ(earned(), e0 + 1);
    EXPECT_EQ(game.runners[4], nullptr);
    // A grand slam there counts whole.
    athome(9, 3, 3);
    loadbases();
    b = batterup();
    box(b) = BATTING_STATS{};
    AdvanceRunners(b, p, 4);
    EXPECT_EQ(+game.linescore[SIDE_HOME][0], 7);
    EXPECT_EQ(count(b, BC_RBI), 4u);
    // A run on an error is unearned.
    athome(3, 0, 0);
    game.runners[3] = player(SIDE_HOME, POS_SS);
    SetSimEarned(game.runners[3], 0);
    e0 = earned();
    AdvanceRunners(nullptr, p, 1);
    EXPECT_EQ(+game.linescore[SIDE_HOME][0], 1);
    EXPECT_EQ(earned(), e0);
}

TEST_F(Sim, WholeGamesKeepTheirIdentities)
{
    int extra = 0;
    for (uint32_t seed = 1; seed <= 40; seed++) {
        setrandomseed(seed);
        InitGame(1, (int32_t)(seed % 28), (int32_t)((seed + 5) % 28), -1, -1, -1, 9, 0, 25);
        gv.innings = seed % 2 ? 0 : 4; // one inning or nine
        SimulateGame();
        int32_t runs[2], hits[2], k[2], bb[2], battedruns[2] = {}, cells[2] = {};
        int32_t allowed[2] = {}, pk[2] = {}, pbb[2] = {}, outs[2] = {}, wins[2] = {},
                losses[2] = {};
        for (int s = 0; s < 2; s++) {
            runs[s] = game.linescore[s][0];
            hits[s] = k[s] = bb[s] = 0;
            for (int slot = 0; slot < game.nplayers[s]; slot++) {
                const BATTING_STATS &b = game.batbox[s][slot].stats[BOX_GAME];
                battedruns[s] += (int32_t)GetBattingCounter(b, BC_RUNS);
                hits[s] +=
                    (int32_t)(GetBattingCounter(b, BC_SINGLES) + GetBattingCounter(b, BC_DOUBLES) +
                              GetBattingCounter(b, BC_TRIPLES) + GetBattingCounter(b, BC_HOMERUNS));
                k[s] += (int32_t)GetBattingCounter(b, BC_STRIKEOUTS);
                bb[s] += (int32_t)GetBattingCounter(b, BC_WALKS);
            }
            for (int i = 1; i <= MAXINNINGS; i++)
                cells[s] += game.runsbyinning[s][i];
            for (int idx = 0; idx < STAFFSIZE; idx++) {
                const PITCHING_STATS &p = game.pitchbox[s][idx].stats[BOX_GAME];
                allowed[s] += p.hits;
                pk[s] += GetPitchingCounter(p, PC_STRIKEOUTS);
                pbb[s] += GetPitchingCounter(p, PC_WALKS);
                outs[s] += p.outs;
                wins[s] += p.wins;
                losses[s] += p.losses;
            }
        }
        int32_t innings = game.inning, sched = 2 * gv.innings + 1;
        if (innings > sched) extra++;
        ASSERT_NE(runs[0], runs[1]) << seed;
        EXPECT_GE(innings, sched) << seed;
        int homewon = runs[0] > runs[1];
        for (int s = 0; s < 2; s++) {
            EXPECT_EQ(runs[s], battedruns[s]) << seed << " side " << s;
            if (innings <= MAXINNINGS) {
                EXPECT_EQ(runs[s], cells[s]) << seed << " side " << s;
            }
            EXPECT_EQ(hits[s], game.linescore[s][1]) << seed;
            EXPECT_EQ(hits[s], allowed[1 - s]) << seed;
            EXPECT_EQ(k[s], pk[1 - s]) << seed;
            EXPECT_EQ(bb[s], pbb[1 - s]) << seed;
        }
        EXPECT_EQ(wins[homewon ? 0 : 1], 1) << seed;
        EXPECT_EQ(losses[homewon ? 1 : 0], 1) << seed;
        EXPECT_EQ(wins[0] + wins[1], 1) << seed;
        EXPECT_EQ(losses[0] + losses[1], 1) << seed;
        // The visitors bat every inning to three outs; the home side's last
        // half ends early when it wins, or is not played.
        EXPECT_EQ(outs[SIDE_HOME], 3 * innings) << seed;
        if (homewon) {
            EXPECT_GE(outs[SIDE_AWAY], 3 * (innings - 1)) << seed;
            EXPECT_LT(outs[SIDE_AWAY], 3 * innings) << seed;
        } else {
            EXPECT_EQ(outs[SIDE_AWAY], 3 * innings) << seed;
        }
    }
    EXPECT_GT(extra, 0); // some one-inning games went on past their inning
}

TEST_F(Sim, AKeyStopsTheGameAfterTheInning)
{
    simhooks.stoppressed = [] { return 1; };
    int calls = 0;
    static int *seen;
    seen = &calls;
    game.simprogress = [](int32_t stage) { *seen += stage == 1; };
    SimulateGame();
    EXPECT_EQ(game.matchstate, MATCH_ABORTED);
    EXPECT_EQ(game.inning, 1);
    EXPECT_EQ(calls, 2);
    for (int s = 0; s < 2; s++)
        for (int idx = 0; idx < STAFFSIZE; idx++)
            EXPECT_EQ(game.pitchbox[s][idx].stats[BOX_GAME].wins, 0);
    simhooks = SIM_HOOKS{};
    game.simprogress = nullptr;
}

TEST_F(Sim, APitcherWithNobodyLeftKeepsPitchingSpent)
{
    // Every pitcher of the home side has appeared: the one on the mound
    // stays, his stamina run down to 0.
    for (int slot = 0; slot < game.nplayers[SIDE_HOME]; slot++)
        if (game.pitchidx[SIDE_HOME][slot] < STAFFSIZE)
            game.batbox[SIDE_HOME][slot].stats[BOX_GAME].hrword |= BSF_APPEARED;
    FIELD_PLAYER *p = player(SIDE_HOME, POS_P);
    uint32_t slot = p->bits & PB_SLOT;
    PITCHER_ATTR &attr = game.pitchers[SIDE_HOME][game.pitchidx[SIDE_HOME][slot]];
    attr.stamina = 40;
    gv.innings = 4;
    ResetSimGame();
    setrandomseed(3);
    // Three half innings face at least nine batters: at 6 a batter, 40 is
    // spent by the seventh.
    for (int half = 0; half < 3; half++) {
        game.batside = SIDE_AWAY;
        SimulateHalfInning();
        EXPECT_EQ(p->bits & PB_SLOT, slot);
    }
    EXPECT_EQ(attr.stamina, 0);
}
