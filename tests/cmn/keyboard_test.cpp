// The library's keyboard: scripted scan-code sequences through its INT 09
// handler into the key-down table and the key ring, hot keys, the abort
// keys, the BIOS hand-over, NumLock and the critical-error handler.
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "cmn/memman.h"
#include "host/headless.h"
#include "pc/critical.h"
#include "pc/keyboard.h"
#include "testpc.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Each test that builds one runs with the library's own INT 09 handler installed, NumLock's light
// out and readkeyfiltered as the key reader, so scan codes reach the key-down table and the ring,
// not the BIOS.
struct Started {
    TestPC pc;
    Started()
    {
        initmemmandefault(200);
        inittimer(100);
        numlockoff();
        installkeyboard();
        setkeyreader(readkeyfiltered);
    }
};

// Plays "bytes ..." through the headless script and lets them all arrive.
void play(const std::string &bytes)
{
    std::string error;
    uint64_t now = pcclock_us();
    // The script's times are whole milliseconds, so now/1000 + 1 starts the bytes at the next
    // millisecond after the clock: 4321 µs gives 5.
    std::string script = std::to_string(now / 1000 + 1) + " bytes " + bytes + "\n";
    ASSERT_TRUE(headlessscript(script.c_str(), &error)) << error;
    // Each byte is two hex digits and a space, so "1E 9E" (5 characters) counts (5 + 1) / 3 = 2
    // bytes.
    size_t count = (bytes.size() + 1) / 3;
    // The wait allows 2 ms, plus 1 ms for each byte, and pcidle moves the clock until then.
    uint64_t until = now + 2000 + 1000 * count;
    while (pcclock_us() < until)
        pcidle();
}

// Reads until readkey gives 0, so 0 stands for an empty ring and no key with that code can be
// collected.
std::vector<int> readall()
{
    std::vector<int> keys;
    while (int k = readkey())
        keys.push_back(k);
    return keys;
}

int hotcalls;
int innerkey;
void hot()
{
    hotcalls++;
    play("1D 19 99 9D"); // Ctrl+P again while the callback runs
    // The nested Ctrl+P comes back as the plain key 16 rather than running this callback again,
    // which is why hotcalls stays at 1.
    innerkey = readkeyfiltered();
}
void counthot()
{
    hotcalls++;
}

int printscreens;
// Installed on vector 5 by the Shift+PrtSc test to count how often print screen is raised.
void int05()
{
    printscreens++;
}

// EXPECT_EXIT matches this stderr text and the exit code 3, which shows the abort keys left
// through the hook.
void markedexit()
{
    std::fprintf(stderr, "exit hook\n");
    pcexit(3);
}

} // namespace

// bytes is the scan-code string to play; keys is what readkey must then give, in order, where
// function and Alt keys put the scan code in the high byte (F1, scan 3B, is 0x3B00).
struct KeyCase {
    const char *bytes;
    std::vector<int> keys;
};

// Lets gtest name a failing parameter by its byte string.
void PrintTo(const KeyCase &c, std::ostream *os)
{
    *os << c.bytes;
}

class KeyCodes : public testing::TestWithParam<KeyCase>
{
};

TEST_P(KeyCodes, ScanCodesTranslate)
{
    Started s;
    play(GetParam().bytes);
    EXPECT_EQ(readall(), GetParam().keys);
}

// Break codes are the make code plus 0x80, and E0 marks the grey keys, so each case presses and
// releases its keys.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyCodes,
    testing::Values(KeyCase{"1E 9E", {'a'}},                  // plain
                    KeyCase{"2A 1E 9E 02 82 AA", {'A', '!'}}, // Shift
                    KeyCase{"3A BA 1E 9E 02 82", {'A', '1'}}, // Caps Lock on: letters only
                    KeyCase{"3A BA 2A 1E AA", {'A'}}, // Caps Lock and Shift: the shift table
                    KeyCase{"1D 2E AE 9D", {0x03}},   // Ctrl+C
                    KeyCase{"38 10 90 B8", {0x1000}}, // Alt+Q
                    KeyCase{"3B BB", {0x3B00}},       // F1
                    KeyCase{"2A 3B BB AA", {0x5400}}, // Shift+F1
                    KeyCase{"2A 0F 8F AA", {0x8F00}}, // Shift+Tab
                    KeyCase{"57 D7 58 D8", {0x8700, 0x8800}},     // F11, F12
                    KeyCase{"E0 2A E0 48 E0 C8 E0 AA", {0x4800}}, // grey Up with false shifts
                    KeyCase{"48 C8", {0x4800}},                   // keypad 8
                    KeyCase{"45 C5 48 C8", {0x4800}},             // NumLock changes nothing
                    KeyCase{"E0 1C E0 9C", {0x0D}},               // keypad Enter
                    KeyCase{"E0 35 E0 B5", {'/'}},                // keypad /
                    KeyCase{"E0 5B E0 DB 5C DC 7F", {}},          // codes past the tables: no key
                    KeyCase{"FA", {}}));                          // an acknowledge gives no key

TEST(Keyboard, KeyDownFollowsMakeAndBreak)
{
    Started s;
    play("E0 2A E0 48");
    EXPECT_EQ(iskeydown(0x48), 1);
    EXPECT_EQ(iskeydown(0x2A), 0); // the false shift did not press Shift
    play("E0 C8 E0 AA");
    EXPECT_EQ(iskeydown(0x48), 0);
    // Real Shift goes down, then a false release and a false press wrap grey Up; only the later
    // plain AA may release it.
    play("2A E0 AA E0 48 E0 C8 E0 2A");
    EXPECT_EQ(iskeydown(0x2A), 1); // nor did its false release let go
    play("AA");
    EXPECT_EQ(iskeydown(0x2A), 0);
    play("48");
    EXPECT_EQ(iskeydown(0x48), 1); // keypad 8 is the same key
}

TEST(Keyboard, CapsLockTogglesItsLight)
{
    Started s;
    EXPECT_EQ(pckeyboardlights(), 0); // numlockoff put NumLock's light out
    play("3A BA");
    EXPECT_EQ(keyboard.capslock, 1);
    // Caps Lock's light has the value 4; NumLock's is 2, as the BIOS test shows.
    EXPECT_EQ(pckeyboardlights(), 4);
    play("3A BA");
    EXPECT_EQ(keyboard.capslock, 0);
    EXPECT_EQ(pckeyboardlights(), 0);
    play("45 C5");
    EXPECT_EQ(keyboard.numlock, 1);
}

TEST(Keyboard, SecondKeyBeforeTheFirstIsReadIsKept)
{
    Started s;
    play("1E 9E 30 B0");
    EXPECT_EQ(readall(), (std::vector<int>{'a', 'b'}));
}

TEST(Keyboard, FullRingKeepsSixteenAndDropsTheNewest)
{
    Started s;
    std::string bytes;
    const char *letters[] = {"10", "11", "12", "13", "14", "15", "16", "17", "18",
                             "19", "1E", "1F", "20", "21", "22", "23", "24"};
    for (const char *l : letters)
        bytes += std::string(l) + " ";
    // Dropping the trailing space leaves 17 × 3 − 1 = 50 characters, which play counts as (50 + 1)
    // / 3 = 17 bytes; only make codes are sent.
    bytes.pop_back();
    play(bytes);
    std::vector<int> keys = readall();
    ASSERT_EQ(keys.size(), 16u);
    EXPECT_EQ(keys.front(), 'q');
    EXPECT_EQ(keys.back(), 'h'); // the seventeenth, 'j', was dropped
}

TEST(Keyboard, HotKeyRunsOnceAndDoesNotReEnter)
{
    Started s;
    hotcalls = 0;
    innerkey = -1;
    // 16 is the key Ctrl+P gives. While it is a hot key, getkey sees nothing from it. After
    // removehotkey, it arrives as an ordinary key.
    addhotkey(16, hot);
    play("1D 19 99 9D");
    EXPECT_EQ(getkey(), 0);
    EXPECT_EQ(hotcalls, 1);
    EXPECT_EQ(innerkey, 16); // read inside the callback: handed back
    play("1E 9E 1D 19 99 9D");
    EXPECT_EQ(getkey(), 'a'); // an ordinary key leaves the hot keys working
    EXPECT_EQ(getkey(), 0);
    EXPECT_EQ(hotcalls, 2);
    removehotkey(16);
    play("1D 19 99 9D");
    EXPECT_EQ(getkey(), 16);
}

TEST(Keyboard, ExtendedHotKeysShareCallbacks)
{
    Started s;
    hotcalls = 0;
    addhotkey(0x3B00, counthot);
    addhotkey(0x3C00, counthot);
    // Extended hot keys are indexed by scan code, and two keys given one callback hold the same
    // entry. F3, not registered, still arrives as 0x3D00.
    EXPECT_EQ(hotkeys.extended[0x3B], hotkeys.extended[0x3C]);
    play("3B BB 3C BC 3D BD");
    EXPECT_EQ(getkey(), 0);
    EXPECT_EQ(getkey(), 0);
    EXPECT_EQ(getkey(), 0x3D00);
    EXPECT_EQ(hotcalls, 2);
}

TEST(Keyboard, AbortKeysLeaveThroughTheExitHookWhileAbortIsSet)
{
    // Ctrl+Esc and Ctrl+Alt+Del. The second sends no releases, because the exit comes on the make
    // of Del. Each case runs in its own child process.
    for (const char *keys : {"1D 01 81 9D", "1D 38 53"}) {
        EXPECT_EXIT(
            {
                Started s;
                sysconfig.exithook = markedexit;
                play(keys);
            },
            testing::ExitedWithCode(3), "exit hook")
            << keys;
    }
}

TEST(Keyboard, AbortKeysAreOrdinaryWhenCleared)
{
    Started s;
    keyboard.keyabort = 0;
    // With abort cleared, Esc gives 0x1B and Del gives 0x5300, while Ctrl and Alt add no key.
    play("1D 01 81 9D 1D 38 53 D3 B8 9D");
    EXPECT_EQ(readall(), (std::vector<int>{0x1B, 0x5300}));
}

TEST(Keyboard, ShiftPrtScRaisesPrintScreen)
{
    Started s;
    printscreens = 0;
    pcsetvector(5, int05);
    play("2A 37 B7 AA");
    EXPECT_EQ(printscreens, 1);
    EXPECT_EQ(iskeydown(0x37), 0);
    // Clearing keyabort also stops Shift+PrtSc from raising INT 05.
    keyboard.keyabort = 0;
    play("2A 37 B7 AA");
    EXPECT_EQ(printscreens, 1);
}

TEST(Keyboard, RemovedKeyboardHandsBackToTheBios)
{
    Started s;
    PC_HANDLER ours = pcgetvector(9);
    play("2A"); // Shift held while the handler is ours
    // Both shift bits are set in the BIOS flag byte at 0x417, so the check after exitlist shows
    // the low four bits being cleared.
    pcpokeb(0x417, (uint8_t)(pcpeekb(0x417) | 0x03));
    exitlist();
    EXPECT_NE(pcgetvector(9), ours);
    EXPECT_EQ(pcpeekb(0x417) & 0x0F, 0);
    // With the BIOS handler back, the stray Shift break gives nothing, and the letter and F1 go
    // through the BIOS buffer.
    play("AA 1E 9E 3B BB");
    EXPECT_EQ(readkey(), 'a');
    EXPECT_EQ(readkey(), 0x3B00);
    EXPECT_EQ(readkey(), 0);
}

TEST(Keyboard, BiosServiceBeforeInstalling)
{
    TestPC pc;
    // No handler is installed, so these bytes are read by the BIOS service. peekkey leaves the key
    // in place for the following readkey.
    play("2A 1E 9E AA");
    EXPECT_EQ(getbiosshift() & 3, 0);
    EXPECT_EQ(peekkey(), 'A');
    EXPECT_EQ(readkey(), 'A');
    EXPECT_EQ(readkey(), 0);
    numlockon();
    // 0x20 is NumLock's bit in the BIOS flag byte.
    EXPECT_EQ(pcpeekb(0x417) & 0x20, 0x20);
    EXPECT_EQ(pckeyboardlights(), 2);
    numlockoff();
    EXPECT_EQ(pckeyboardlights(), 0);
}

TEST(Keyboard, WaitsReturnTheKeyOrRunOut)
{
    Started s;
    std::string error;
    ASSERT_TRUE(headlessscript("500 tap x\n", &error)) << error;
    // The tap is scripted for 500 ms, so ten ticks run out first. waitkey then blocks until it
    // comes, which puts the clock at 500000 µs or more.
    EXPECT_EQ(waitkeyticks(10), 0);
    EXPECT_EQ(waitkey(), 'x');
    EXPECT_GE(pcclock_us(), 500000u);
    play("1E 9E 30 B0");
    flushkeys();
    EXPECT_EQ(getkey(), 0);
    setalarm(5);
    // With no key waiting, the alarm ends the wait with 0.
    EXPECT_EQ(waitkeyalarm(), 0);
}

namespace {

int answer;
int criticalcalls;
int critical()
{
    criticalcalls++;
    // A retry answer retries once and then fails, so the retry test sees two calls and still gets
    // the carry set.
    return criticalcalls == 1 && answer == PC_RETRY ? PC_RETRY
           : answer == PC_RETRY                     ? PC_FAIL
                                                    : answer;
}

// Reads 16 bytes through DOS from a file whose every read fails with an
// I/O error; returns the carry flag and AX.
void failingread(TestPC &pc, uint32_t *carry, uint32_t *ax)
{
    // The C: drive maps onto the TestPC's directory. Reading /proc/self/mem at offset 0 fails on
    // Linux because that address is not mapped.
    ASSERT_EQ(symlink("/proc/self/mem", pc.path("MEM.DAT").c_str()), 0);
    REGS r{};
    // DOS open: AH 3Dh, AL 0 for read-only, with the name at linear 0x9000.
    r.h.ah = 0x3D;
    r.h.al = 0;
    r.x.edx = pclin(pcptr(0x9000));
    std::snprintf((char *)pcptr(0x9000), 16, "C:\\MEM.DAT");
    int386(0x21, &r, &r);
    ASSERT_EQ(r.x.cflag, 0u);
    uint16_t handle = r.w.ax;
    r = REGS{};
    // DOS read: AH 3Fh, with BX the handle and CX the byte count, into 0x9100.
    r.h.ah = 0x3F;
    r.w.bx = handle;
    r.x.ecx = 16;
    r.x.edx = 0x9100;
    int386(0x21, &r, &r);
    *carry = r.x.cflag;
    *ax = r.x.eax;
}

} // namespace

TEST(CriticalError, FailAnswerFailsTheCall)
{
    Started s;
    answer = PC_FAIL;
    criticalcalls = 0;
    setcriticalhandler(critical);
    uint32_t carry = 0, ax = 0;
    failingread(s.pc, &carry, &ax);
    EXPECT_EQ(criticalcalls, 1);
    EXPECT_EQ(carry, 1u);
    // 0x53 is the DOS extended error for a failure chosen in the INT 24 handler.
    EXPECT_EQ(ax, 0x53u);
    EXPECT_EQ(pccritical.di & 0xFF, 0x0B); // read fault
    // Bits 3 to 5 of AH are the fail, retry and ignore answers the handler may give; here all
    // three are offered.
    EXPECT_EQ(pccritical.ax >> 8 & 0x38, 0x38);
}

TEST(CriticalError, RetryAsksAgain)
{
    Started s;
    answer = PC_RETRY;
    criticalcalls = 0;
    setcriticalhandler(critical);
    uint32_t carry = 0, ax = 0;
    failingread(s.pc, &carry, &ax);
    EXPECT_EQ(criticalcalls, 2);
    EXPECT_EQ(carry, 1u);
}

TEST(CriticalError, NullHookAnswersIgnore)
{
    Started s;
    setcriticalhandler(nullhook);
    // Both values are preset to 1, so the zeros must come from the call: ignore reports success
    // with nothing read.
    uint32_t carry = 1, ax = 1;
    failingread(s.pc, &carry, &ax);
    EXPECT_EQ(carry, 0u); // ignored: no error, nothing read
    EXPECT_EQ(ax, 0u);
}

TEST(CriticalError, WithoutAHandlerDosFailsTheCall)
{
    TestPC pc;
    uint32_t carry = 0, ax = 0;
    failingread(pc, &carry, &ax);
    EXPECT_EQ(carry, 1u);
    EXPECT_EQ(ax, 0x53u);
}

TEST(CriticalError, ExitPutsTheVectorsBack)
{
    TestPC pc;
    initmemmandefault(200);
    PC_HANDLER dos24 = pcgetvector(0x24);
    PC_HANDLER bios23 = pcgetvector(0x23);
    installkeyboard();
    setcriticalhandler(nullhook);
    // If the second call saved the vectors again, exitlist would put back the library's own
    // handlers and the checks below would fail.
    setcriticalhandler(critical); // installs once
    EXPECT_NE(pcgetvector(0x24), dos24);
    EXPECT_NE(pcgetvector(0x23), bios23);
    exitlist();
    EXPECT_EQ(pcgetvector(0x24), dos24);
    EXPECT_EQ(pcgetvector(0x23), bios23);
}

TEST(CriticalError, AbortEndsTheProgram)
{
    EXPECT_EXIT(
        {
            Started s;
            tostderr();
            answer = PC_ABORT;
            criticalcalls = 0;
            setcriticalhandler(critical);
            uint32_t carry;
            uint32_t ax;
            failingread(s.pc, &carry, &ax);
        },
        testing::ExitedWithCode(2), "chose to abort");
}
