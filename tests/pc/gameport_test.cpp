// The game port: one-shots fired by a write, axis bits that fall after the
// stick's position, buttons active low.
#include "testpc.h"
#include "pc/gameport.h"

#include <gtest/gtest.h>

namespace {

// Microseconds from the write until the axis bit falls, polling the port.
int64_t pulse(int bit)
{
    outp(0x201, 0);
    uint64_t start = pcclock_us();
    for (int i = 0; i < 5000; i++)
        if (!(inp(0x201) >> bit & 1)) return (int64_t)(pcclock_us() - start);
    return -1;
}

} // namespace

TEST(GamePort, NoStickReadsAllOnes)
{
    TestPC pc;
    EXPECT_EQ(inp(0x201), 0xFF);
    EXPECT_EQ(pulse(0), -1);
}

TEST(GamePort, PulseLengthFollowsThePosition)
{
    TestPC pc;
    struct Case {
        int position;
        int64_t us;
    };
    for (Case c : {Case{-32768, 24}, Case{0, 574}, Case{32767, 1124}, Case{-16384, 299}}) {
        pcgameportset(0, 1, c.position, 0, 0);
        EXPECT_EQ(pcgameportpulse_us(c.position), (uint32_t)c.us) << c.position;
        EXPECT_NEAR((double)pulse(0), (double)c.us, 1.0) << c.position;
    }
}

TEST(GamePort, EachAxisHasItsOwnPulse)
{
    TestPC pc;
    pcgameportset(0, 1, -32768, 32767, 0);
    pcgameportset(1, 1, 0, -16384, 0);
    EXPECT_NEAR((double)pulse(0), 24, 1);
    EXPECT_NEAR((double)pulse(1), 1124, 1);
    EXPECT_NEAR((double)pulse(2), 574, 1);
    EXPECT_NEAR((double)pulse(3), 299, 1);
}

TEST(GamePort, ButtonsReadZeroWhileHeld)
{
    TestPC pc;
    pcgameportset(0, 1, 0, 0, 1);
    EXPECT_EQ(inp(0x201) & 0xF0, 0xE0);
    pcgameportset(1, 0, 0, 0, 2); // a pad on stick B's buttons, no axes
    EXPECT_EQ(inp(0x201) & 0xF0, 0x60);
    EXPECT_EQ(inp(0x201) & 0x0C, 0x0C);
}

TEST(GamePort, UnpluggedStickNeverEnds)
{
    TestPC pc;
    pcgameportset(0, 1, 0, 0, 0);
    EXPECT_GT(pulse(0), 0);
    pcgameportset(0, 0, 0, 0, 0);
    EXPECT_EQ(pulse(0), -1);
}
