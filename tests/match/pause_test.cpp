// The keyboard pause: the game clock stands while the banner shows, a key
// ends it, Space is waited out, and without a key the wait has its bound.
#include "fieldtest.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "host/headless.h"
#include "pc/pc.h"
#include "render/display.h"
#include "shell/korva.h"

#include <string>

namespace
{

struct Pause : MatchPC {
    void SetUp() override
    {
        MatchPC::SetUp();
        addtimer(TimerTick);
    }
    void TearDown() override { removetimer(TimerTick); }
};

} // namespace

TEST_F(Pause, AKeyEndsThePauseAndTheClockStoodMeanwhile)
{
    // The script's times are the PC's clock. Space is let go 50 ms after
    // it went down; Esc needs no wait.
    const struct {
        const char *script;
        uint64_t fromus, tous; // when the pause ends
    } rows[] = {
        {"1000 tap space\n", 1050000, 1100000},
        {"3000 press esc\n", 3000000, 3050000},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.script);
        std::string error;
        ASSERT_TRUE(headlessscript(row.script, &error)) << error;
        int32_t frames = game.frames;
        bgcached = 1;
        Pausemode();
        EXPECT_GE(pcclock_us(), row.fromus);
        EXPECT_LT(pcclock_us(), row.tous);
        EXPECT_EQ(game.frames, frames);
        EXPECT_EQ(gamepaused, 0);
        EXPECT_EQ(bgcached, 0);
        keyboard.keydown[1] = 0; // the script leaves Esc down
    }
}

TEST_F(Pause, WithoutAKeyThePauseEndsAtItsBound)
{
    uint64_t start = pcclock_us();
    Pausemode();
    uint64_t took = pcclock_us() - start;
    EXPECT_GE(took, PAUSEWAIT_US);
    EXPECT_LT(took, PAUSEWAIT_US + 100000);
    EXPECT_EQ(gamepaused, 0);
}
