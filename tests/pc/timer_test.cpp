// The interval timer: the BIOS's rate, the program's divisor, the latched
// count, and ticks that keep their pace on the virtual clock.
#include "testpc.h"
#include "pc/pit.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<uint64_t> ticks_us;

void count_tick()
{
    ticks_us.push_back(pcclock_us());
    outp(0x20, 0x20);
}

// Moves the clock to exactly us, a millisecond at a time, polling.
void run_until(uint64_t us)
{
    while (pcclock_us() < us) {
        uint64_t step = us - pcclock_us();
        pcspend(step < 1000 ? step : 1000);
        pcpoll();
    }
}

uint16_t latched_count()
{
    outp(0x43, 0x00);
    uint8_t lo = inp(0x40);
    uint8_t hi = inp(0x40);
    return (uint16_t)(lo | hi << 8);
}

void program(uint8_t command, uint16_t divisor)
{
    outp(0x43, command);
    outp(0x40, (uint8_t)divisor);
    outp(0x40, (uint8_t)(divisor >> 8));
}

} // namespace

TEST(Timer, BiosClockRunsAt18Hz)
{
    TestPC pc;
    EXPECT_EQ(pcpitdivisor(), 65536u);
    run_until(10000000);
    // 10 s at 1193182 / 65536 Hz: 182 whole periods.
    EXPECT_EQ(pcpeekd(0x46C), 182u);
}

TEST(Timer, DivisorWrittenLowThenHighSetsTheRate)
{
    TestPC pc;
    ticks_us.clear();
    pcsetvector(8, count_tick);
    outp(0x40, (uint8_t)11931);
    EXPECT_EQ(pcpitdivisor(), 65536u); // only the low byte so far
    outp(0x40, (uint8_t)(11931 >> 8));
    EXPECT_EQ(pcpitdivisor(), 11931u);
    uint64_t start = pcclock_us();
    while (ticks_us.size() < 1000)
        pcidle();
    // Every tick lands on its own period: tick n at n x 11931 input clocks.
    uint64_t last = ticks_us.back() - start;
    uint64_t exact = (uint64_t)1000 * 11931 * 1000000 / 1193182;
    EXPECT_NEAR((double)last, (double)exact, 2.0);
}

TEST(Timer, LatchedCountStepsDownByTwoInSquareWaveMode)
{
    TestPC pc;
    program(0x36, 1000); // mode 3
    uint16_t a = latched_count();
    pcspend(100); // about 119 input clocks
    uint16_t b = latched_count();
    EXPECT_EQ(a % 2, 0);
    EXPECT_EQ(b % 2, 0);
    int stepped = a - b;
    EXPECT_GE(stepped, 2 * 118);
    EXPECT_LE(stepped, 2 * 122);
}

TEST(Timer, LatchedCountStepsDownByOneInRateMode)
{
    TestPC pc;
    program(0x34, 30000); // mode 2
    uint16_t a = latched_count();
    pcspend(1000); // 1193 input clocks, and the two reads of the latch
    uint16_t b = latched_count();
    EXPECT_NEAR(a - b, 1193 + 3, 3);
}

TEST(Timer, LatchHoldsUntilBothBytesAreRead)
{
    TestPC pc;
    program(0x34, 30000);
    outp(0x43, 0x00);
    uint8_t lo = inp(0x40);
    pcspend(5000);
    uint8_t hi = inp(0x40);
    uint16_t held = (uint16_t)(lo | hi << 8);
    EXPECT_GT(held, 30000 - 20); // read just after the count was loaded
}

TEST(Timer, ControlWordStopsTicksUntilACountIsWritten)
{
    TestPC pc;
    ticks_us.clear();
    pcsetvector(8, count_tick);
    outp(0x43, 0x36);
    run_until(200000);
    EXPECT_TRUE(ticks_us.empty());
    outp(0x40, 0x9B);
    outp(0x40, 0x2E); // 11931
    run_until(pcclock_us() + 100000);
    EXPECT_EQ(ticks_us.size(), 10u);
}

TEST(Timer, TicksPassedWhileBusyAreAllDelivered)
{
    TestPC pc;
    ticks_us.clear();
    pcsetvector(8, count_tick);
    program(0x36, 11931);
    // Work that takes 55 ms without a poll point: five periods pass.
    pcspend(55000);
    uint64_t late = pcclock_us();
    for (int i = 0; i < 50 && ticks_us.size() < 5; i++)
        pcidle();
    ASSERT_EQ(ticks_us.size(), 5u);
    EXPECT_LT(ticks_us.back() - late, 1000u); // caught up at once
    run_until(100000);
    EXPECT_EQ(ticks_us.size(), 10u);
}
