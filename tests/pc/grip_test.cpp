// The game-pad adapter behind the driver's far entry point: code the PC
// does not know refuses, the driver's functions answer for the pads the
// host reports, and KORVA_PADS sets how many pads there are.
#include "testpc.h"
#include "host/host.h"
#include "pc/grip.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace
{

// A driver body in DOS memory behind a code descriptor, as the game's loader
// leaves it; returns the selector.
uint16_t install(uint8_t buttons = 11)
{
    REGS r{};
    r.w.ax = 0x0100;
    r.w.bx = 3;
    int386(0x31, &r, &r);
    uint32_t base = (uint32_t)r.w.ax << 4;
    GRIP_DRIVERBODY body{};
    std::memcpy(body.name, PC_GRIPNAME, 8);
    body.entry = offsetof(GRIP_DRIVERBODY, code);
    body.buttons = buttons;
    body.axes = 2;
    body.axismax = 1000;
    std::memcpy(body.code, PC_GRIPCODE, 8);
    std::memcpy(pcptr(base), &body, sizeof body);
    REGS d{};
    d.w.ax = 0x0000;
    d.w.cx = 1;
    int386(0x31, &d, &d);
    uint16_t sel = d.w.ax;
    REGS b{};
    b.w.ax = 0x0007;
    b.w.bx = sel;
    b.w.cx = (uint16_t)(base >> 16);
    b.w.dx = (uint16_t)base;
    int386(0x31, &b, &b);
    REGS l{};
    l.w.ax = 0x0008;
    l.w.bx = sel;
    l.w.dx = 47;
    int386(0x31, &l, &l);
    return sel;
}

uint32_t call(uint16_t sel, uint16_t ax, uint8_t bh = 0, uint8_t bl = 0, uint8_t ch = 0,
              uint8_t cl = 0)
{
    REGS r{};
    r.w.ax = ax;
    r.h.bh = bh;
    r.h.bl = bl;
    r.h.ch = ch;
    r.h.cl = cl;
    return (uint32_t)pcfarcall(sel, offsetof(GRIP_DRIVERBODY, code), &r);
}

} // namespace

TEST(GripAdapter, AFarCallIntoUnknownCodeReturnsZeroWithCarry)
{
    TestPC pc;
    uint16_t sel = install();
    REGS r{};
    r.w.ax = 0x8490;
    EXPECT_EQ(pcfarcall(sel, 0, &r), 0); // not the entry
    EXPECT_EQ(r.x.cflag, 1u);
    r.w.ax = 0x8490;
    EXPECT_EQ(pcfarcall(0x1234, 28, &r), 0); // not a selector
    EXPECT_EQ(r.x.cflag, 1u);
    EXPECT_EQ(call(sel, 0x8490), 1u);
}

TEST(GripAdapter, TheDriverAnswersForThePadsTheHostReports)
{
    TestPC pc;
    uint16_t sel = install();
    EXPECT_EQ(call(sel, 0x8490), 1u);
    EXPECT_EQ(call(sel, 0x84A1), 1u);
    EXPECT_EQ(call(sel, 0x84B0), 0x1Eu); // slots 1-4
    EXPECT_EQ(call(sel, 0x84B1, 1), 0x06u);
    EXPECT_EQ(call(sel, 0x84B1, 5), 0u);
    EXPECT_EQ(call(sel, 0x84B3, 2, 1), 10u);
    EXPECT_EQ(call(sel, 0x84B3, 2, 2), 1u);
    EXPECT_EQ(call(sel, 0x84B4, 2, 2, 1), 1000u);
    hostsinks.pad(1, 1, 32767, -32768, 0x7FF);
    EXPECT_EQ(call(sel, 0x84C1, 2, 1, 0, 10), 0u); // not refreshed yet
    call(sel, 0x84A0);
    EXPECT_EQ(call(sel, 0x84C1, 2, 1, 0, 10), 0x7FFu);
    EXPECT_EQ(call(sel, 0x84C1, 2, 1, 0, 3), 0x0Fu); // up to the last index asked for
    EXPECT_EQ(call(sel, 0x84C0, 2, 2, 0), 1000u);    // right
    EXPECT_EQ(call(sel, 0x84C0, 2, 2, 1), 1000u);    // up
    EXPECT_EQ(call(sel, 0x84C0, 1, 2, 0), 500u);     // nothing plugged in rests in the middle
    hostsinks.pad(1, 0, 0, 0, 0);
    call(sel, 0x84A0);
    EXPECT_EQ(call(sel, 0x84C1, 2, 1, 0, 10), 0u);
    REGS info{};
    info.w.ax = 0x84D0;
    info.h.bh = 1;
    info.x.edi = PC_TRANSFER;
    pcfarcall(sel, offsetof(GRIP_DRIVERBODY, code), &info);
    EXPECT_STREQ((const char *)pcptr(PC_TRANSFER), "Korvane pad");
}

TEST(GripAdapter, KorvaPadsSetsHowManyPadsThereAre)
{
    struct Case {
        const char *value;
        int pads;
        uint32_t slots, start;
    } cases[] = {
        {"2", 2, 0x06, 1}, {"0", 0, 0, 0}, {"4", 4, 0x1E, 1}, {"9", 4, 0x1E, 1}, {"x", 4, 0x1E, 1}};
    for (const Case &c : cases) {
        setenv("KORVA_PADS", c.value, 1);
        TestPC pc;
        EXPECT_EQ(pcgrippads(), c.pads) << c.value;
        uint16_t sel = install();
        EXPECT_EQ(call(sel, 0x84A1), c.start) << c.value;
        EXPECT_EQ(call(sel, 0x84B0), c.slots) << c.value;
    }
    unsetenv("KORVA_PADS");
}
