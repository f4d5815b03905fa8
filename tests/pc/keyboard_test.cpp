// The keyboard controller, the BIOS keyboard handler and its service.
#include "testpc.h"
#include "pc/keyboard.h"
#include "host/headless.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {

// Pushes each scan code into the keyboard, then idles the PC for 1000 µs per byte plus two more.
// For example, four bytes mean a 6 ms wait, so the BIOS handler has taken every byte before the
// test asks for a key.
void send(const std::vector<uint8_t> &bytes)
{
    for (uint8_t b : bytes)
        pckeyboardsend(b);
    // Let every byte reach the handler (a byte time each).
    uint64_t until = pcclock_us() + 1000 * (bytes.size() + 2);
    while (pcclock_us() < until)
        pcidle();
}

// Calls the BIOS keyboard service with AH set to the function and returns AX. For a key word, AH
// holds the scan code and AL the character, so 'a' gives 0x1E61.
uint16_t int16(uint8_t function)
{
    REGS r{};
    r.h.ah = function;
    int386(0x16, &r, &r);
    return r.w.ax;
}

// Holds the bytes the test's IRQ1 handler read. Tests clear it before they hook vector 9.
std::vector<uint8_t> seen;
void record_byte()
{
    seen.push_back(inp(0x60));
    // Sends the end of interrupt to the first controller so the next keyboard byte can be raised.
    outp(0x20, 0x20);
}

} // namespace

struct BiosKeyCase {
    std::vector<uint8_t> bytes;
    uint8_t function;
    uint16_t word;
};

// Makes a failing case print as its function and hex word.
void PrintTo(const BiosKeyCase &c, std::ostream *os)
{
    *os << "function " << (int)c.function << " word " << std::hex << c.word;
}

class BiosKeys : public testing::TestWithParam<BiosKeyCase>
{
};

// Each case starts a fresh PC, so no shift or lock state from an earlier case carries over.
TEST_P(BiosKeys, ScanCodesBecomeKeyWords)
{
    TestPC pc;
    send(GetParam().bytes);
    EXPECT_EQ(int16(GetParam().function), GetParam().word);
}

// Break codes are the make code with 0x80 set, as in 0x9E for 0x1E. NumLock is on at start, so
// keypad 8 gives '8'. Function 10h keeps 0xE0 in AL for grey keys, where 00h gives 0. F11 is seen
// only through 10h; 00h passes over it and returns F1.
INSTANTIATE_TEST_SUITE_P(
    Table, BiosKeys,
    testing::Values(BiosKeyCase{{0x1E, 0x9E}, 0x00, 0x1E61},             // a
                    BiosKeyCase{{0x2A, 0x1E}, 0x00, 0x1E41},             // Shift+a
                    BiosKeyCase{{0x1D, 0x2E}, 0x00, 0x2E03},             // Ctrl+c
                    BiosKeyCase{{0x38, 0x10}, 0x00, 0x1000},             // Alt+q
                    BiosKeyCase{{0x3A, 0xBA, 0x1E}, 0x00, 0x1E41},       // Caps Lock, a
                    BiosKeyCase{{0x48}, 0x00, 0x4838},                   // keypad 8, NumLock on
                    BiosKeyCase{{0x45, 0xC5, 0x48}, 0x00, 0x4800},       // NumLock off, keypad 8
                    BiosKeyCase{{0xE0, 0x2A, 0xE0, 0x48}, 0x10, 0x48E0}, // grey Up, false shift
                    BiosKeyCase{{0xE0, 0x48}, 0x00, 0x4800},             // grey Up, old function
                    BiosKeyCase{{0xE0, 0x1C}, 0x00, 0x1C0D},             // keypad Enter
                    BiosKeyCase{{0x57}, 0x10, 0x8500},                   // F11
                    BiosKeyCase{{0x57, 0x3B}, 0x00, 0x3B00}));           // F11 unknown to 00h

// Function 01h peeks and reads 0 when the buffer is empty. Function 00h removes the word.
TEST(Keyboard, NothingWaitingReadsZero)
{
    TestPC pc;
    EXPECT_EQ(int16(0x01), 0);
    send({0x1E});
    EXPECT_EQ(int16(0x01), 0x1E61);
    EXPECT_EQ(int16(0x01), 0x1E61); // peeking leaves it
    EXPECT_EQ(int16(0x00), 0x1E61);
    EXPECT_EQ(int16(0x01), 0);
}

// Left Shift gives 0x02 and Ctrl gives 0x04, so both held read 0x06. Their break codes clear them.
TEST(Keyboard, ShiftFlagsFollowTheModifiers)
{
    TestPC pc;
    send({0x2A, 0x1D});
    EXPECT_EQ(int16(0x02) & 0x0F, 0x06);
    send({0xAA, 0x9D});
    EXPECT_EQ(int16(0x02) & 0x0F, 0x00);
}

// Port 0x60 command 0xED takes the next byte as the light mask, and the keyboard answers each byte
// with 0xFA through IRQ1. Mask 0x04 is the Caps Lock light.
TEST(Keyboard, LightCommandSetsTheLightsAndIsAcknowledged)
{
    TestPC pc;
    seen.clear();
    pcsetvector(9, record_byte);
    outp(0x60, 0xED);
    outp(0x60, 0x04);
    while (pcclock_us() < 5000)
        pcidle();
    EXPECT_EQ(pckeyboardlights(), 4);
    EXPECT_EQ(seen, (std::vector<uint8_t>{0xFA, 0xFA}));
}

// Bit 0x20 of the flag byte at 0x417 is NumLock. Clearing it by hand changes no light until a BIOS
// keyboard call runs.
TEST(Keyboard, BiosUpdatesTheLightsWhenTheFlagsChange)
{
    TestPC pc;
    EXPECT_EQ(pckeyboardlights(), 2); // NumLock on at start
    pcpokeb(0x417, (uint8_t)(pcpeekb(0x417) & ~0x20));
    int16(0x01);
    EXPECT_EQ(pckeyboardlights(), 0);
    send({0x3A, 0xBA}); // Caps Lock
    EXPECT_EQ(pckeyboardlights(), 4);
}

TEST(Keyboard, BytesArriveOneAtATimeAfterEachIsTaken)
{
    TestPC pc;
    seen.clear();
    pcsetvector(9, record_byte);
    // Four bytes are queued, but one poll delivers only the first. Each later byte comes only
    // after the handler has taken the one before.
    pckeyboardsend(0xE0);
    pckeyboardsend(0x48);
    pckeyboardsend(0xE0);
    pckeyboardsend(0xC8);
    pcpoll();
    EXPECT_EQ(seen, std::vector<uint8_t>{0xE0});
    while (pcclock_us() < 10000)
        pcidle();
    EXPECT_EQ(seen, (std::vector<uint8_t>{0xE0, 0x48, 0xE0, 0xC8}));
}

// The handler acknowledges by pulsing bit 7 of port 0x61 and then restoring the port. It counts
// through a static pointer because a lambda that captures cannot be set as a vector.
TEST(Keyboard, AcknowledgePulseTakesTheByteAndLeavesItReadable)
{
    TestPC pc;
    int calls = 0;
    static int *count;
    count = &calls;
    pcsetvector(9, [] {
        (*count)++;
        uint8_t b = inp(0x61);
        outp(0x61, (uint8_t)(b | 0x80));
        outp(0x61, b);
        outp(0x20, 0x20);
    });
    pckeyboardsend(0x1E);
    pckeyboardsend(0x9E);
    while (pcclock_us() < 5000)
        pcidle();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(inp(0x60), 0x9E);
}

// The script taps b at 250 ms and presses Enter 100 ms later. At 249 ms nothing is waiting yet.
TEST(Keyboard, ScriptedKeysReachTheBiosAtTheirTime)
{
    TestPC pc;
    std::string error;
    ASSERT_TRUE(headlessscript("250 tap b\n+100 press enter\n", &error)) << error;
    pcspend(249000 - pcclock_us());
    pcpoll();
    EXPECT_EQ(int16(0x01), 0);
    REGS r{};
    r.h.ah = 0x00;
    // This call blocks until the key arrives, so the clock afterwards shows when the key was
    // delivered.
    int386(0x16, &r, &r); // waits for the key
    EXPECT_EQ(r.w.ax, 0x3062);
    EXPECT_GE(pcclock_us(), 250000u);
    EXPECT_LT(pcclock_us(), 252000u);
    r.h.ah = 0x00;
    int386(0x16, &r, &r);
    EXPECT_EQ(r.w.ax, 0x1C0D);
    EXPECT_GE(pcclock_us(), 350000u);
}
