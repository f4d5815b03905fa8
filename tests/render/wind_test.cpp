// The match's wind, with the shared random numbers fixed: each park's pair
// by day and at night through the speed formula, the direction by the wind
// type, and no wind (and no draw) with the option off.
#include "game/game.h"
#include "game/options.h"
#include "game/random.h"
#include "render/stadium.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

// A link game's table: the draws come from randtab in order.
struct FixedDraws : testing::Test {
    FixedDraws()
    {
        randomlink = RANDOM_LINK{[] { return 1; },
                                 [] { return 2; },
                                 [] { return 0; },
                                 [] { return 1; },
                                 [](const void *, int32_t) { return 1; },
                                 [](int32_t, int32_t *) -> const void * { return nullptr; },
                                 [](int32_t) {}};
        std::memset(&game, 0, sizeof game);
        gv.flags |= GVF_WIND;
    }
    ~FixedDraws() override { randomlink = RANDOM_LINK{}; }
    void draws(std::initializer_list<uint32_t> words)
    {
        int i = 0;
        for (uint32_t w : words)
            randtab[i++] = w;
        randidx = -1;
    }
};

} // namespace

TEST_F(FixedDraws, SpeedAndDirectionByTheFormula)
{
    // r is the sum of four draws' low 14 bits; a = 2 hi - lo, b = 4 lo - hi;
    // speed = R((R(a r) + b) r 167563), R rounding 16.16 to whole units.
    struct {
        int stadium, night;
        uint32_t r[4], d[4];
        int32_t speed, direction;
        const char *worked;
    } cases[] = {
        // lo 5, hi 15: a 25, b 5; r 32768 (the high bits of a draw are not
        // taken): R(819200) = 13 (12.5 rounds up), 18 x 32768 x 167563 /
        // 65536 = 9 x 167563. Type 6: 0 x 8192 + 4 x 4096.
        {0,
         0,
         {0x2000, 0x2000, 0x7FFE2000, 0x2000},
         {4096, 4096, 4096, 4096},
         1508067,
         16384,
         "park 0 by day"},
        // The same by night: the same pair.
        {0, 1, {0x2000, 0x2000, 0x2000, 0x2000}, {0, 0, 0, 0}, 1508067, 0, "park 0 at night"},
        // r 65532: R(1638300) = 25, 30 x 65532 x 167563 / 65536 = 5026583.3.
        {0, 0, {0x3FFF, 0x3FFF, 0x3FFF, 0x3FFF}, {1, 2, 3, 4}, 5026583, 10, "park 0, strongest"},
        // lo 15, hi 30 at night: a 45, b 30: R(1474560) = 23 (22.5 up),
        // 53 x 32768 x 167563 / 65536 = 4440419.5, rounded up. Type 9: one
        // draw's low 15 bits.
        {27, 1, {0x2000, 0x2000, 0x2000, 0x2000}, {0x12345}, 4440420, 0x2345, "park 27 at night"},
        // lo 10, hi 25 by day: a 40, b 15: R(1310720) = 20, 35 x 32768 x
        // 167563 / 65536 = 2932352.5, rounded up.
        {27, 0, {0x2000, 0x2000, 0x2000, 0x2000}, {0xFFFF}, 2932353, 0x7FFF, "park 27 by day"},
        // Type 2: 4 x 8192 + 4 x 4096.
        {2, 0, {0, 0, 0, 0}, {4096, 4096, 4096, 4096}, 0, 49152, "park 2, r 0"},
        // No wind (type 0, pair 0): speed 0; 6 x 8192 + 16384 wraps to 0.
        {4, 0, {0x2000, 0x2000, 0x2000, 0x2000}, {4096, 4096, 4096, 4096}, 0, 0, "park 4"},
    };
    for (const auto &c : cases) {
        int i = 0;
        for (uint32_t w : c.r)
            randtab[i++] = w;
        for (uint32_t w : c.d)
            randtab[i++] = w;
        randidx = -1;
        game.stadium = (uint8_t)c.stadium;
        game.night = (uint8_t)c.night;
        SetWind();
        EXPECT_EQ(game.wind[1], c.speed) << c.worked;
        EXPECT_EQ(game.wind[0], c.direction) << c.worked;
    }
}

TEST_F(FixedDraws, WindOffIsNoWindAndTakesNoDraw)
{
    draws({0x2000, 0x2000, 0x2000, 0x2000, 1, 2, 3, 4});
    gv.flags &= ~GVF_WIND;
    game.wind[0] = game.wind[1] = 77;
    SetWind();
    EXPECT_EQ(game.wind[0], 0);
    EXPECT_EQ(game.wind[1], 0);
    EXPECT_EQ(randidx, -1);
}
