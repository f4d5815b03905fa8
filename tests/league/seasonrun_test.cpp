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
