// The game-port readers: axis times from scripted stick positions, the
// poll limit, the timer reload, bounded re-measuring, and the
// self-calibrating stick.
#include "cmn/debug.h"
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "cmn/joystick.h"
#include "cmn/keyboard.h"
#include "cmn/memman.h"
#include "host/headless.h"
#include "pc/gameport.h"
#include "testpc.h"

#include <gtest/gtest.h>
#include <cstring>
#include <string>

namespace {

struct Started {
    TestPC pc;
    Started()
    {
        initmemmandefault(200);
        inittimer(100);
    }
};

void script(const std::string &text)
{
    std::string error;
    ASSERT_TRUE(headlessscript(text.c_str(), &error)) << error;
    uint64_t until = pcclock_us() + 2000;
    while (pcclock_us() < until)
        pcidle();
}

// The count an axis should read: the channel runs in mode 3 and steps by
// two, 1.193182 counts a microsecond.
double expectedtime(int position)
{
    return 2.0 * pcgameportpulse_us(position) * 1.193182;
}

} // namespace

TEST(Joystick, AxesReadBackTheScriptedPositions)
{
    Started s;
    struct Case {
        int ax, ay, bx, by;
    };
    for (Case c : {Case{0, 0, 0, 0}, Case{-32768, 32767, 16000, -16000},
                   Case{-20000, 5000, 32767, -32768}}) {
        script("0 stick 0 " + std::to_string(c.ax) + " " + std::to_string(c.ay) + " 1\n0 stick 1 " +
               std::to_string(c.bx) + " " + std::to_string(c.by) + "\n");
        int r = readjoyaxes();
        EXPECT_EQ(r >> 8, 15);
        EXPECT_EQ(r & 0x0F, 0x0E); // button A1 held reads 0 until the game inverts
        int positions[4] = {c.ax, c.ay, c.bx, c.by};
        for (int i = 0; i < 4; i++)
            EXPECT_NEAR(joyport.axistime[i], expectedtime(positions[i]), 12) << "axis " << i;
    }
    joyport.buttoninvert = 0x0F;
    EXPECT_EQ(readjoybuttons(), 0x01);
}

// The window for interrupts is placed by a generator of the reader's own:
// the program's random numbers decide a match, and the sticks are read in
// every frame of it, suspended or not.
TEST(Joystick, ReadingTheSticksDrawsNoneOfTheProgramsRandomNumbers)
{
    Started s;
    script("0 stick 0 1000 -1000\n0 stick 1 -1000 1000\n");
    setrandomseed(99);
    uint32_t before[6];
    std::memcpy(before, randomstate, sizeof before);
    for (int i = 0; i < 20; i++)
        readjoyaxes();
    EXPECT_EQ(std::memcmp(before, randomstate, sizeof before), 0);
}

TEST(Joystick, NoStickEndsAtThePollLimitAndIsDropped)
{
    Started s;
    uint64_t t0 = pcclock_us();
    int r = readjoyaxes();
    EXPECT_EQ(r >> 8, 0);
    EXPECT_GE(pcclock_us() - t0, 100000u); // a microsecond a poll
    t0 = pcclock_us();
    readjoyaxes();
    EXPECT_LT(pcclock_us() - t0, 100u); // no axis is polled any more
}

TEST(Joystick, OneStickDropsTheOtherStickAxes)
{
    Started s;
    script("0 stick 0 0 0\n");
    EXPECT_EQ(readjoyaxes() >> 8, 3);
}

TEST(Joystick, TimerReloadIsCorrectedByTheDivisor)
{
    Started s;
    script("0 stick 0 32767 32767\n");
    int wrapped = 0;
    for (int i = 0; i < 60; i++) {
        pcspend(1371); // a new phase of the timer each time
        readjoyaxes();
        if (joyport.endlatch[0] > joyport.startlatch) wrapped++;
        EXPECT_NEAR(joyport.axistime[0], expectedtime(32767), 12) << i;
    }
    EXPECT_GT(wrapped, 0);
}

namespace {

// A port whose stick B y axis reads as changed whenever an interrupt was let
// in, as a disturbed port would, so every measurement is marked glitched.
int fires = 0, readssincefire = 0, interrupted = 0;
void fakewrite(uint16_t, uint8_t)
{
    fires++;
    readssincefire = 0;
}
uint8_t fakeread(uint16_t)
{
    readssincefire++;
    pcirq(5); // taken only in the reader's window, when interrupts are in
    int bit = readssincefire < 700 ? 1 : 0;
    if (interrupted) {
        interrupted = 0;
        bit = 0;
    }
    return (uint8_t)(0xF0 | bit << 3);
}
void irq5()
{
    interrupted = 1;
    outp(0x20, 0x20);
}

} // namespace

TEST(Joystick, RemeasuringAfterGlitchesIsBounded)
{
    Started s;
    pcreleaseports(0x201, 0x201);
    pcclaimports(0x201, 0x201, fakeread, fakewrite);
    pcsetvector(8 + 5, irq5);
    outp(0x21, (uint8_t)(inp(0x21) & ~0x20));
    fires = 0;
    int r = readjoyaxes();
    EXPECT_EQ(joyport.glitch, 1);
    EXPECT_GT(fires, 1);
    EXPECT_LE(fires, 8);
    EXPECT_EQ(r >> 8, 15); // every axis answered
}

TEST(Joystick, DisabledStickReadsNothing)
{
    Started s;
    script("0 stick 0 -32768 0 3\n");
    EXPECT_EQ(readjoystick(), 0);
}

TEST(Joystick, CalibrationEdgeMovesOnlyAtTheTwentiethRead)
{
    Started s;
    enablejoystick();
    STICK_AXIS &x = stickcalibration.axis[0];
    int32_t largest = 0;
    for (int i = 0; i < 19; i++) {
        script("0 stick 0 " + std::to_string(-32768 + i * 37 % 400) + " 0\n");
        readjoystick();
        ASSERT_LT(stickcalibration.xtime, 80);
        if (stickcalibration.xtime > largest) largest = stickcalibration.xtime;
        EXPECT_EQ(x.low, 80) << i;
    }
    script("0 stick 0 -32768 0\n");
    readjoystick();
    EXPECT_EQ(x.low, largest);
    EXPECT_EQ(x.hold, 20);
}

TEST(Joystick, CalibratedStickGivesDirectionsAndButtons)
{
    Started s;
    enablejoystick();
    // Swing the stick to both ends until both edges have settled.
    for (int round = 0; round < 2; round++) {
        for (const char *p : {"32767 32767", "-32768 -32768"})
            for (int i = 0; i < 20; i++)
                script(std::string("0 stick 0 ") + p + "\n"), readjoystick();
    }
    script("0 stick 0 0 0\n");
    EXPECT_EQ(readjoystick(), 0);
    script("0 stick 0 -32768 0\n");
    EXPECT_EQ(readjoystick(), 8);
    script("0 stick 0 32767 -32768 2\n");
    EXPECT_EQ(readjoystick(), 4 | 1 | 0x20);
    EXPECT_EQ(getstickdirection(4 | 1), 2);
    EXPECT_EQ(getstickdirection(8 | 2), 6);
}

TEST(Joystick, StickKeyReaderGivesEnterAfterFourReads)
{
    Started s;
    enablejoystick();
    script("0 stick 0 0 0 1\n");
    EXPECT_EQ(readkeyjoystick(), 0);
    EXPECT_EQ(readkeyjoystick(), 0);
    EXPECT_EQ(readkeyjoystick(), 0);
    EXPECT_EQ(readkeyjoystick(), 0x0D);
    EXPECT_EQ(readkeyjoystick(), 0); // held: repeats only after 70 ticks
    waitticks(70);
    EXPECT_EQ(readkeyjoystick(), 0x0D);
}
