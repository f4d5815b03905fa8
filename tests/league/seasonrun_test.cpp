// A whole simulated season of 26 games: every place played, the standings,
// table A and the playoff places checked by the season runner, and the
// same seed giving the same master save byte for byte.
#include "leaguetest.h"
#include "schedgen.h"
#include "seasonrun.h"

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

} // namespace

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
    SEASON_RUN r = runseason(1, 0, 9, 3);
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
