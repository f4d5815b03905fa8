// The camera keys in a real game: F1, F2 and F3 tapped in turn while the
// computer-managed sides play the first minutes on the sample disc, drawn
// at 640x480 through the match's own loop.
#include "sampledisc.h"
#include "simgame.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <set>

namespace
{

constexpr int32_t SUBSTEPS = 7200; // two minutes of the game's clock

// F2, F3, F1 and again, one key every 1.5 s of the PC's clock.
std::string viewkeys(uint64_t now_ms)
{
    static const char *const keys[] = {"f2", "f3", "f1"};
    std::string text = std::to_string(now_ms + 3000) + " tap f2\n";
    for (int i = 1; i < 80; i++)
        text += "+1500 tap " + std::string(keys[i % 3]) + "\n";
    return text;
}

// For each batter's turn: the batting views seen while he stood at bat,
// and how often the view changed.
struct TURN {
    const void *batter = nullptr;
    std::set<int32_t> views;
    int changes = 0;
    int32_t last = -1;
};
std::vector<TURN> turns;

void watchturns()
{
    if (turns.empty() || turns.back().batter != (const void *)game.batter) {
        turns.emplace_back();
        turns.back().batter = game.batter;
    }
    TURN &t = turns.back();
    if (!game.atbat) return;
    t.views.insert(camstate.batview);
    if (t.last >= 0 && t.last != camstate.batview) t.changes++;
    t.last = camstate.batview;
}

} // namespace

// Each key that names another batting view changes it, any number of times
// in one batter's turn, not once until the ball is next put in play.
TEST(CameraKeys, EveryKeyChangesTheBattingViewAsOftenAsItIsPressed)
{
    ASSERT_TRUE(sampledisc().error.empty()) << sampledisc().error;
    TestPC pc;
    std::string error;
    ASSERT_TRUE(copysampledisc(sampledisc().disc, pc.root, error)) << error;
    turns.clear();
    simeach = watchturns;
    SIMVIEW view{"view keys in turn", 1, 1, 0, 0};
    view.script = viewkeys;
    SIMRUN run = simgame(1, view, SUBSTEPS);
    simeach = nullptr;
    EXPECT_TRUE(run.error.empty()) << run.error;
    size_t most = 0;
    int changes = 0;
    for (const TURN &t : turns) {
        most = std::max(most, t.views.size());
        changes = std::max(changes, t.changes);
    }
    EXPECT_EQ(most, 3u) << "every batting view in one batter's turn";
    EXPECT_GE(changes, 3);
}
