// A whole simulated season of 26 games: every place played, the standings,
// table A and the playoff places checked by the season runner, and the
// same seed giving the same master save byte for byte.
#include "leaguetest.h"
#include "schedgen.h"
#include "seasonrun.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace
{

// A fresh PC with the generated league and season files; the run's
// master save.
std::vector<uint8_t> playseason(int32_t injuries, uint32_t seed, SEASON_RUN *run)
{
    TestPC pc;
    EXPECT_GT(initmemmandefault(100), 0);
    pc.write("DATA/PLAYERS.ATT", playerdbbytes(makeleague()));
    pc.write("DATA/SEASHDR.DAT", seasonheaderbytes(makeseasonheader()));
    pc.write("DATA/SEAS26.DAT", schedulebytes(makeschedule(0)));
    *run = runseason(0, injuries, 9, seed);
    std::vector<uint8_t> master = pc.read("KVMASTER.SAV");
    gv.mode = 0;
    SetGameType(GT_EXHIBITION);
    return master;
}

// One game of a hand-made season: home, visitors, their runs, played.
struct HAND_GAME {
    int32_t home, visitors, homeruns, awayruns, played;
};

// A season block made by hand: every place empty but the games, each on a
// day of its own; at least the given days in use; the eight places.
std::unique_ptr<SEASON_REC> handseason(const std::vector<HAND_GAME> &games, int32_t days,
                                       const int8_t (&winners)[WINNERSLOTS])
{
    auto s = std::make_unique<SEASON_REC>();
    std::memset(s.get(), 0, sizeof(SEASON_REC));
    for (auto &day : s->schedule)
        for (SCHED_GAME &p : day)
            p.word0 = EMPTYPLACE;
    for (size_t d = 0; d < games.size(); d++) {
        const HAND_GAME &g = games[d];
        uint32_t w = PutSeasonField(0, SG_HOME, (uint32_t)g.home);
        w = PutSeasonField(w, SG_VISITORS, (uint32_t)g.visitors);
        w = PutSeasonField(w, SG_PLAYED, (uint32_t)g.played);
        w = PutSeasonField(w, SG_HOMERUNS, (uint32_t)g.homeruns);
        s->schedule[d][0] = {w, PutSeasonField(0, SG_VISITRUNS, (uint32_t)g.awayruns)};
    }
    int32_t used = std::max(days, (int32_t)games.size());
    s->control1 = PutSeasonField(0, SC1_DAYS, (uint32_t)used);
    std::memcpy(s->winners, winners, sizeof s->winners);
    return s;
}

} // namespace

// The season runner judges each playoff place at its decision, from the
// schedule's places alone, worked by hand. League 0's wild card: division
// winners 3, 5 and 13; teams 0, 10 and 11 finish level at +1 (each beat a
// team by one game) and play off, 10 v 11, 11 v 0, 0 v 10. Division 0
// in mid-season: team 0 three games up with one to play.
TEST(SeasonRun, EachPlayoffPlaceIsJudgedAtItsDecision)
{
    const std::vector<HAND_GAME> level = {{0, 1, 3, 2, 1}, {10, 12, 4, 1, 1}, {11, 9, 2, 1, 1}};
    auto with = [&](std::vector<HAND_GAME> more) {
        std::vector<HAND_GAME> g = level;
        g.insert(g.end(), more.begin(), more.end());
        return g;
    };
    const HAND_GAME elevenwins = {10, 11, 2, 6, 1}, zerowins1 = {11, 0, 1, 3, 1},
                    zerowins2 = {0, 10, 5, 4, 1};
    const HAND_GAME tocome1 = {11, 0, 0, 0, 0}, tocome2 = {0, 10, 0, 0, 0};
    const struct {
        const char *what;
        std::vector<HAND_GAME> games;
        int32_t days;
        int8_t winners[WINNERSLOTS];
        int32_t slot;
        const char *fault;
    } cases[] = {
        // 11 at +2 with one to play (worst +1), 0 at +1 with two (best +3)
        {"team 11 after its first win", with({elevenwins, tocome1, tocome2}), 0,
         {3, 5, 13, 14, 19, 24, 11, 15}, 6, "slot 6: team 0 can still reach winner 11"},
        // 0 at +3, 11 at +1, 10 at -1, the rest at most 0
        {"team 0 after two wins", with({elevenwins, zerowins1, zerowins2}), 0,
         {3, 5, 13, 14, 19, 24, 0, 15}, 6, ""},
        {"team 11 after the three games", with({elevenwins, zerowins1, zerowins2}), 0,
         {3, 5, 13, 14, 19, 24, 11, 15}, 6,
         "slot 6: team 0 has a record at least as good as winner 11"},
        {"before a division", level, 0, {3, 5, -1, 14, 19, 24, 0, 15}, 6,
         "slot 6: decided (team 0) before division 2"},
        {"a division winner", level, 0, {0, 5, 13, 14, 19, 24, 0, 15}, 6,
         "slot 6: team 0 won its division"},
        {"not of the league", level, 0, {3, 5, 13, 14, 19, 24, 15, 16}, 6,
         "slot 6: team 15 is not eligible"},
        // level at +1 (runs +1, +3, +1): a full schedule lets the runs
        // decide, the first of equal runs; else the tie is to be played
        {"level, runs decide", level, SEASONDAYS, {3, 5, 13, 14, 19, 24, 10, 15}, 6, ""},
        {"level, worse runs", level, SEASONDAYS, {3, 5, 13, 14, 19, 24, 0, 15}, 6,
         "slot 6: team 10 has a record at least as good as winner 0"},
        {"level, the later of equal runs", level, SEASONDAYS, {3, 5, 13, 14, 19, 24, 11, 15}, 6,
         "slot 6: team 0 has a record at least as good as winner 11"},
        {"level, a day to play it off", level, 0, {3, 5, 13, 14, 19, 24, 10, 15}, 6,
         "slot 6: team 0 has a record at least as good as winner 10"},
        // 0 at +3 with a game left (worst +2); 4 at 0 with one (best +1)
        {"a division clinched", {{0, 1, 1, 0, 1}, {0, 2, 1, 0, 1}, {0, 3, 1, 0, 1}, {0, 4, 0, 0, 0}},
         0, {0, -1, -1, -1, -1, -1, -1, -1}, 0, ""},
        // and 4 with two left reaches +2
        {"a division clinched too soon",
         {{0, 1, 1, 0, 1}, {0, 2, 1, 0, 1}, {0, 3, 1, 0, 1}, {0, 4, 0, 0, 0}, {4, 1, 0, 0, 0}}, 0,
         {0, -1, -1, -1, -1, -1, -1, -1}, 0, "slot 0: team 4 can still reach winner 0"},
    };
    for (const auto &c : cases) {
        auto s = handseason(c.games, c.days, c.winners);
        EXPECT_EQ(slotdecisionfault(*s, c.slot), c.fault) << c.what;
    }
}

TEST(SeasonRun, AWholeSeasonKeepsItsIdentities)
{
    SEASON_RUN a, b;
    std::vector<uint8_t> first = playseason(4, 7, &a);
    EXPECT_TRUE(a.faults.empty()) << seasonrunreport(a);
    EXPECT_EQ(a.games, 14 * 26 + 1 + a.tiebreaks); // the league's games and the All-Star game
    EXPECT_GE(a.days, (int32_t)makeschedule(0).size());
    std::vector<uint8_t> again = playseason(4, 7, &b);
    EXPECT_EQ(first.size(), 78719u);
    EXPECT_TRUE(first == again);
    EXPECT_EQ(seasonrunreport(a), seasonrunreport(b));
}

// The sample league's season reads like the era's baseball: a 52-game
// season, about 55,000 plate appearances, whose rates lie within a few
// thousandths of a full season's (seeds spread its average by about .003,
// its other rates by 0.3 % of plate appearances), inside the era's bands:
// AVG .255-.285, strike-outs 14-19 %, walks 7-10 %, home runs 2-3.5 %,
// 4.3-5.3 runs a team game. The best batters by their ratings still do
// better than the weakest.
TEST(SeasonRun, TheSampleLeaguesSeasonReadsLikeTheEra)
{
    TestPC pc;
    ASSERT_GT(initmemmandefault(100), 0);
    pc.write("DATA/PLAYERS.ATT", playerdbbytes(makeleague()));
    pc.write("DATA/SEASHDR.DAT", seasonheaderbytes(makeseasonheader()));
    pc.write("DATA/SEAS52.DAT", schedulebytes(makeschedule(1)));
    SEASON_RUN r = runseason(1, 0, 9, 1);
    gv.mode = 0;
    SetGameType(GT_EXHIBITION);
    ASSERT_TRUE(r.faults.empty()) << seasonrunreport(r);
    ASSERT_GT(r.atbats, 0);
    double pa = (double)r.plateappearances, average = (double)r.hits / (double)r.atbats;
    double runs = (double)r.runs / (2.0 * r.games);
    std::string report = seasonrunreport(r);
    EXPECT_GE(average, 0.255) << report;
    EXPECT_LE(average, 0.285) << report;
    EXPECT_GE(r.strikeouts / pa, 0.14) << report;
    EXPECT_LE(r.strikeouts / pa, 0.19) << report;
    EXPECT_GE(r.walks / pa, 0.07) << report;
    EXPECT_LE(r.walks / pa, 0.10) << report;
    EXPECT_GE(r.homeruns / pa, 0.02) << report;
    EXPECT_LE(r.homeruns / pa, 0.035) << report;
    EXPECT_GE(runs, 4.3) << report;
    EXPECT_LE(runs, 5.3) << report;

    const SEASON_RUN::FIFTH &top = r.fifths[0], &bottom = r.fifths[1];
    ASSERT_GE(top.batters, 20);
    ASSERT_EQ(top.batters, bottom.batters);
    auto avg = [](const SEASON_RUN::FIFTH &f) { return (double)f.hits / (double)f.atbats; };
    auto rate = [](const SEASON_RUN::FIFTH &f, int64_t n) {
        return (double)n / (double)(f.atbats + f.walks);
    };
    EXPECT_GT(avg(top), avg(bottom) + 0.03) << report;
    EXPECT_LT(rate(top, top.strikeouts), rate(bottom, bottom.strikeouts)) << report;
    EXPECT_GT(rate(top, top.homeruns), rate(bottom, bottom.homeruns)) << report;
    EXPECT_GT(rate(top, top.walks), rate(bottom, bottom.walks)) << report;
}
