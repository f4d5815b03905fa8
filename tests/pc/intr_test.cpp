// The interrupt controller, the interrupt flag, the clock and the port bus.
#include "testpc.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<int> order;

void handler_irq3() { order.push_back(3); outp(0x20, 0x20); }
void handler_irq5() { order.push_back(5); outp(0x20, 0x20); }
void handler_irq10()
{
    order.push_back(10);
    outp(0xA0, 0x20);
    outp(0x20, 0x20);
}
void handler_no_eoi() { order.push_back(4); }

} // namespace

TEST(Interrupts, DeliveredAtPollPointsInPriorityOrder)
{
    TestPC pc;
    order.clear();
    outp(0x21, 0x00);
    outp(0xA1, 0x00);
    pcsetvector(8 + 3, handler_irq3);
    pcsetvector(8 + 5, handler_irq5);
    pcsetvector(0x70 + 2, handler_irq10);
    pcirq(5);
    pcirq(10);
    pcirq(3);
    EXPECT_TRUE(order.empty()); // nothing runs until a poll point
    pcpoll();
    // IRQ 10 cascades through IRQ 2, above 3 and 5.
    EXPECT_EQ(order, (std::vector<int>{10, 3, 5}));
}

TEST(Interrupts, MaskedAndDisabledLinesWait)
{
    TestPC pc;
    order.clear();
    pcsetvector(8 + 3, handler_irq3);
    outp(0x21, 0xFF);
    EXPECT_EQ(inp(0x21), 0xFF);
    pcirq(3);
    pcpoll();
    EXPECT_TRUE(order.empty());
    outp(0x21, 0x00);
    pcdisable();
    pcpoll();
    EXPECT_TRUE(order.empty());
    int flags = pcsaveflags();
    EXPECT_EQ(flags, 0);
    pcrestoreflags(flags);
    pcenable();
    pcpoll();
    EXPECT_EQ(order, std::vector<int>{3});
}

TEST(Interrupts, InServiceLineBlocksLowerUntilEoi)
{
    TestPC pc;
    order.clear();
    outp(0x21, 0x00);
    pcsetvector(8 + 4, handler_no_eoi);
    pcsetvector(8 + 5, handler_irq5);
    pcirq(4);
    pcirq(5);
    pcpoll();
    EXPECT_EQ(order, std::vector<int>{4});
    outp(0x20, 0x0B); // read ISR
    EXPECT_EQ(inp(0x20), 0x10);
    outp(0x20, 0x20);
    pcpoll();
    EXPECT_EQ(order, (std::vector<int>{4, 5}));
}

TEST(Interrupts, BiosTimerHandlerCountsTicks)
{
    TestPC pc;
    pcirq(0);
    pcirq(0); // latched once: an edge already pending is not counted twice
    pcpoll();
    EXPECT_EQ(pcpeekd(0x46C), 1u);
}

namespace {
int fired = 0;
PC_EVENT tick;
void fire_tick(PC_EVENT *ev)
{
    fired++;
    pcarm(ev, ev->due_us + 10000);
}
} // namespace

TEST(Clock, VirtualClockJumpsToTheNextEvent)
{
    TestPC pc;
    fired = 0;
    tick.fire = fire_tick;
    pcarm(&tick, 10000);
    EXPECT_EQ(pcclock_us(), 0u);
    pcidle();
    EXPECT_EQ(pcclock_us(), 10000u);
    EXPECT_EQ(fired, 1);
    while (pcclock_us() < 1000000) pcidle();
    EXPECT_EQ(fired, 100);
}

TEST(Clock, PortReadsLetTimePassAndIdleWithoutEventsMovesOn)
{
    TestPC pc;
    outp(0x43, 0x36); // the interval timer waits for a count: no tick is due
    uint64_t t0 = pcclock_us();
    for (int i = 0; i < 100; i++) inp(0x3FF);
    EXPECT_EQ(pcclock_us() - t0, 100u);
    pcidle();
    EXPECT_EQ(pcclock_us() - t0, 1100u);
}

namespace {
std::vector<uint64_t> firedat;
void record_fire(PC_EVENT *) { firedat.push_back(pcclock_us()); }
} // namespace

// Port reads with nothing to do return early; an event armed, brought
// forward or disarmed between them must still fire exactly when due. The
// VGA's status port, answered ahead of the bus, is such a read as well.
TEST(Clock, EventsArmedBetweenPortReadsFireAtTheirTime)
{
    for (uint16_t port : {0x3FF, 0x3DA}) {
        enum { AHEAD, REACHED, FORWARD, SWAPPED };
        struct {
            const char *name;
            int action;
            std::vector<uint64_t> expected; // fire times after t
        } cases[] = {
            {"due ahead", AHEAD, {7}},
            {"due already reached", REACHED, {1}},
            {"brought forward", FORWARD, {20}},
            {"disarmed, another armed later", SWAPPED, {30}},
        };
        for (const auto &c : cases) {
            TestPC pc;
            outp(0x43, 0x36); // no timer ticks: only the events under test
            PC_EVENT probe, other;
            probe.fire = other.fire = record_fire;
            firedat.clear();
            for (int i = 0; i < 50; i++)
                inp(port);
            uint64_t t = pcclock_us();
            switch (c.action) {
            case AHEAD: pcarm(&probe, t + 7); break;
            case REACHED: pcarm(&probe, t - 3); break;
            case FORWARD:
                pcarm(&probe, t + 500);
                for (int i = 0; i < 10; i++)
                    inp(port);
                pcarm(&probe, t + 20);
                break;
            case SWAPPED:
                pcarm(&probe, t + 5);
                pcdisarm(&probe);
                pcarm(&other, t + 30);
                break;
            }
            while (pcclock_us() < t + 900)
                inp(port);
            for (uint64_t &at : firedat)
                at -= t;
            EXPECT_EQ(firedat, c.expected) << c.name << ", port " << port;
        }
    }
}

// A request held back by the mask or the interrupt flag is taken at the
// first read of the status port once the program lets it through.
TEST(Interrupts, StatusPortReadsTakeARequestOnceLetThrough)
{
    enum { UNMASK, ENABLE, RESTORE };
    for (int opening : {UNMASK, ENABLE, RESTORE}) {
        TestPC pc;
        order.clear();
        outp(0x43, 0x36); // no timer ticks
        pcsetvector(8 + 3, handler_irq3);
        outp(0x21, opening == UNMASK ? 0xFF : 0x00);
        int flags = 1;
        if (opening == ENABLE) pcdisable();
        if (opening == RESTORE) flags = pcsaveflags();
        pcirq(3);
        for (int i = 0; i < 3000; i++)
            inp(0x3DA);
        EXPECT_TRUE(order.empty()) << opening;
        if (opening == UNMASK) outp(0x21, 0x00);
        if (opening == ENABLE) pcenable();
        if (opening == RESTORE) pcrestoreflags(flags);
        inp(0x3DA);
        EXPECT_EQ(order, std::vector<int>{3}) << opening;
    }
}

namespace {
uint8_t lastwrite = 0;
uint8_t read_probe(uint16_t port) { return (uint8_t)(port & 0xFF); }
void write_probe(uint16_t, uint8_t v) { lastwrite = v; }
} // namespace

TEST(Ports, ClaimedPortsAnswerAndOthersReadAllOnes)
{
    TestPC pc;
    EXPECT_EQ(inp(0x300), 0xFF);
    ASSERT_TRUE(pcclaimports(0x300, 0x303, read_probe, write_probe));
    EXPECT_FALSE(pcclaimports(0x303, 0x304, read_probe, write_probe));
    EXPECT_EQ(inp(0x302), 0x02);
    EXPECT_EQ(inpw(0x300), 0x0100);
    outpw(0x302, 0xABCD);
    EXPECT_EQ(lastwrite, 0xAB); // the high byte goes to the next port last
    pcreleaseports(0x300, 0x303);
    EXPECT_EQ(inp(0x300), 0xFF);
}
