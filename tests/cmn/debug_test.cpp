// The debug console and the library's small utilities.
#include "cmn/debug.h"
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "testpc.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

// Reads the 80 characters of text row r from the mono page. Each cell is two bytes, the character
// and then its attribute, so a row spans 160 bytes. For example, row 1 column 3 sits at offset 1 *
// 160 + 3 * 2 = 166.
std::string row(int r)
{
    std::string s;
    // Only the even, character byte of each cell is taken; the attribute bytes are skipped.
    for (int c = 0; c < 80; c++) s += (char)pcpeekb(PC_MONOPAGE + (uint32_t)(r * 160 + c * 2));
    return s;
}

} // namespace

TEST(DebugConsole, WritesCharactersWithTheAttribute)
{
    TestPC pc;
    // The cursor is a byte offset into the page (two per cell), so 0 puts the writes at the
    // top-left cell.
    debugconsole.cursor = 0;
    // The literal is split after \x70 so that C is not read as part of the hex escape. The 0x0E
    // byte with the byte after it sets the attribute for later characters. The tab takes D to
    // column 8, and the newline takes E to row 1.
    writedebug("AB\x0e\x70" "C\tD\nE");
    EXPECT_EQ(row(0).substr(0, 9), "ABC     D");
    // 'A' was written before the attribute change and keeps the default attribute 7.
    EXPECT_EQ(pcpeekb(PC_MONOPAGE + 1), 7);
    // Offset 5 is the attribute byte of the third cell, 'C', the first character after the 0x0E
    // pair.
    EXPECT_EQ(pcpeekb(PC_MONOPAGE + 5), 0x70);
    EXPECT_EQ(row(1)[0], 'E');
    // After "E" the cursor is on row 1 column 1; the backspace steps back to column 0, so X
    // overwrites E.
    writedebug("\bX");
    EXPECT_EQ(row(1)[0], 'X');
}

TEST(DebugConsole, SilentBelowLevelTwo)
{
    TestPC pc;
    debugconsole.cursor = 0;
    writedebug("keep");
    // At level 0 both the print and the clear have no effect, so the row written before still
    // reads "keep".
    debuglevel = 0;
    printdebug("lost %d", 1);
    cleardebug();
    EXPECT_EQ(row(0).substr(0, 4), "keep");
}

TEST(DebugConsole, The81stCharacterOfTheLastRowScrolls)
{
    TestPC pc;
    debugconsole.cursor = 0;
    writedebug("top\n");
    // 24 * 160 is the first cell of row 24, the last of the 25 rows.
    debugconsole.cursor = 24 * 160;
    std::string line(80, 'a');
    // Exactly 80 characters fill the row without scrolling, as the next check shows.
    writedebug(line.c_str());
    EXPECT_EQ(row(24), line);
    // The 81st character scrolls: the full row moves up to row 23, 'b' starts a fresh row 24, and
    // the rest of that row is blank.
    writedebug("b");
    EXPECT_EQ(row(23), line);
    EXPECT_EQ(row(24)[0], 'b');
    EXPECT_EQ(row(24)[1], ' ');
}

TEST(DebugConsole, TopLineStaysPut)
{
    TestPC pc;
    debugconsole.cursor = 0;
    writedebug("HEADER");
    setdebugtop(1);
    for (int i = 0; i < 30; i++) printdebug("line %d\n", i);
    EXPECT_EQ(row(0).substr(0, 6), "HEADER");
    EXPECT_EQ(row(23).substr(0, 7), "line 29");
}

TEST(DebugConsole, PrintIsCutAtItsBufferAndRangesAreChecked)
{
    TestPC pc;
    debugconsole.cursor = 0;
    std::string big(1000, 'z');
    printdebug("%s", big.c_str());
    // A 1000-character result is cut to the 255 characters that fit before the terminator, so the
    // cursor stands at 255 * 2 = 510.
    EXPECT_EQ(debugconsole.cursor, 255 * 2); // 255 characters and the zero
    // Column 100 is out of range and the position is not applied, yet "Q" is still written at the
    // cursor, which moves on by one cell.
    printdebugat(100, 3, "Q");
    EXPECT_EQ(debugconsole.cursor, 255 * 2 + 2);
    printdebugat(5, 3, "R");
    EXPECT_EQ(row(3)[5], 'R');
    // A page number of 7 leaves the console on the mono page, and 1 selects the text page.
    setdebugpage(7);
    EXPECT_EQ(debugconsole.buffer, PC_MONOPAGE);
    setdebugpage(1);
    EXPECT_EQ(debugconsole.buffer, PC_TEXTPAGE);
}

TEST(Random, SequenceAndSeed)
{
    // The check below expects the state at this point to be the one setrandomseed(0) leaves.
    uint32_t first = getrandom();
    uint32_t second = getrandom();
    setrandomseed(0);
    EXPECT_EQ(getrandom(), first);
    EXPECT_EQ(getrandom(), second);
    // The words as the additions with carries leave them after one draw
    // from seed 0 (worked by hand from the seed constants).
    setrandomseed(0);
    uint32_t s0 = 0xF22D0E56u, s1 = s0 + 0x96041893u, s2 = s1 + 0x3DF3B646u, s3 = s2 + 0x40DDE76Du;
    uint32_t s4 = s3 + 0x97327AE1u, s5 = s4 + 0xD1A9FBE7u;
    // Each step sums two words in 64 bits so that bit 32 holds the carry. The carry feeds the next
    // sum up, from n4 through n1 to the result.
    uint64_t t = (uint64_t)s4 + s5;
    uint32_t n4 = (uint32_t)t;
    t = (uint64_t)s3 + n4 + (t >> 32);
    uint32_t n3 = (uint32_t)t;
    t = (uint64_t)s2 + n3 + (t >> 32);
    uint32_t n2 = (uint32_t)t;
    t = (uint64_t)s1 + n2 + (t >> 32);
    uint32_t n1 = (uint32_t)t;
    t = (uint64_t)s0 + n1 + (t >> 32);
    EXPECT_EQ(getrandom(), (uint32_t)t);
    // s5 is a counter that grows by one each draw; the other words are replaced by the sums.
    EXPECT_EQ(randomstate[5], s5 + 1);
    EXPECT_EQ(randomstate[1], n1);
}

TEST(Random, CounterWrapRipplesIntoTheResult)
{
    // randomstate[0] is the word s0 of the worked example above, so the result starts from 10.
    randomstate[0] = 10;
    randomstate[1] = randomstate[2] = randomstate[3] = randomstate[4] = 0;
    randomstate[5] = 0xFFFFFFFFu;
    // The sums leave s4 .. s1 at all ones and r = 10 - 1; the counter s5 then
    // wraps, rippling through s4 .. s1, and the last wrap adds one to r.
    EXPECT_EQ(getrandom(), 10u);
    // The wrapped counter leaves all five words at zero.
    for (int i = 1; i <= 5; i++) EXPECT_EQ(randomstate[i], 0u) << i;
    randomstate[0] = 10;
    randomstate[1] = randomstate[2] = randomstate[3] = randomstate[4] = 0xFFFFFFFFu;
    randomstate[5] = 0xFFFFFFFFu;
    // Here the sums carry out of every word and the ripple stops at s4.
    EXPECT_EQ(getrandom(), 9u);
    // The ripple stops at s4 because s4 does not wrap, so it keeps its all-ones value.
    EXPECT_EQ(randomstate[4], 0xFFFFFFFFu);
}

TEST(Utilities, SortDescendingKeepsEqualKeysOrder)
{
    // The values record each key's first position, so the output shows where the two equal keys
    // went.
    int32_t keys[] = {3, 9, 9, 1};
    int32_t values[] = {0, 1, 2, 3};
    sortdescending(4, keys, values);
    EXPECT_EQ(std::vector<int32_t>(keys, keys + 4), (std::vector<int32_t>{9, 9, 3, 1}));
    // The 9 from position 2 comes out before the 9 from position 1.
    EXPECT_EQ(std::vector<int32_t>(values, values + 4), (std::vector<int32_t>{2, 1, 0, 3}));
}

TEST(Utilities, BlockMoveOverlapping)
{
    // The first argument is the source and the second the destination. Here the source lies below
    // the destination, and all ten source bytes still arrive intact at positions 3 to 12.
    char up[] = "0123456789abc";
    blockmove(up, up + 3, 10);
    EXPECT_STREQ(up, "0120123456789");
    char down[] = "0123456789abc";
    // Moving down, positions 0 to 9 take "3456789abc", and the last three bytes keep their old
    // "abc".
    blockmove(down + 3, down, 10);
    EXPECT_STREQ(down, "3456789abcabc");
}

TEST(Utilities, DateStampFromDos)
{
    setenv("KORVA_DATE", "866808245", 1); // 1997-06-20 12:04:05 UTC
    // TZ is set to UTC so that the conversion to date and time does not depend on the host's zone.
    setenv("TZ", "UTC", 1);
    TestPC pc;
    char date[16], time[16];
    getdatestamp(date, time);
    EXPECT_STREQ(date, "20-Jun-97");
    EXPECT_STREQ(time, "12:04:05");
    unsetenv("KORVA_DATE"); // the cases after this one run on the host's date
    unsetenv("TZ");
}

TEST(Utilities, DetectCpuSetsTheProbedFlags)
{
    TestPC pc;
    // The expected flags are those the TestPC processor answers the probes with: everything up to
    // family 5, and MMX, but not family 6.
    detectcpu();
    EXPECT_EQ(sysconfig.cpu386, 1);
    EXPECT_EQ(sysconfig.cpu486, 1);
    EXPECT_EQ(sysconfig.cpufamily5, 1);
    EXPECT_EQ(sysconfig.cpufamily6, 0);
    EXPECT_EQ(sysconfig.cpummx, 1);
    EXPECT_EQ(sysconfig.cpuprotected, 1);
}

namespace {
std::string printed;
// Matches the print callback that framerate takes: two ints (the tests pass 0 or 3 and 4) and a
// printf format. Only the last text is kept, cut to 127 characters.
void capture(int, int, const char *format, ...)
{
    char text[128];
    va_list ap;
    va_start(ap, format);
    vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    printed = text;
}
} // namespace

TEST(FrameRate, CountsFramesPerSecondOfTicksAndAverages)
{
    TestPC pc;
    // At 100 ticks a second, a second is 100 ticks of systicks.
    sysconfig.TIMERHZ = 100;
    systicks = 1000;
    resetframerate();
    // 30 frames in the first second, then 20 a second.
    for (int i = 0; i < 30; i++) framerate(0, 0, capture, 0);
    systicks += 100;
    // The rate comes back in 16.16 fixed point. The 30 calls and this one make 31 frames, so the
    // result is 31 << 16, and the print shows the tick count 1100.
    EXPECT_EQ(framerate(0, 0, capture, 0), 31 << 16);
    EXPECT_EQ(printed, "rate=31.0  avg=31.0  1100 \n");
    for (int i = 0; i < 19; i++) framerate(0, 0, capture, 0);
    systicks += 100;
    // The 19 calls plus this one make 20 frames in the second second.
    EXPECT_EQ(framerate(0, 0, capture, 0), 20 << 16);
    // (7 x 31 + 20) / 8 = 29.625: tenths are cut, not rounded.
    EXPECT_EQ(printed, "rate=20.0  avg=29.6  1200 \n");
}

TEST(FrameRate, PrintsOnlyEverySoManySeconds)
{
    TestPC pc;
    sysconfig.TIMERHZ = 100;
    systicks = 500;
    resetframerate();
    printed.clear();
    // The last argument 2 sets the seconds between prints, which is 200 ticks at 100 Hz. The first
    // call prints at tick 500.
    framerate(3, 4, capture, 2);
    EXPECT_NE(printed, ""); // the reset cleared the print time
    printed.clear();
    systicks += 199;
    // At tick 699 only 199 ticks have passed since the print at 500.
    framerate(3, 4, capture, 2);
    EXPECT_EQ(printed, ""); // two seconds have not passed since the print
    systicks += 1;
    framerate(3, 4, capture, 2);
    EXPECT_NE(printed, "");
}

TEST(FrameRate, WithoutATimerRateItStops)
{
    // The block runs in a child process. tostderr sends the message to standard error, where the
    // matcher reads it, and the child must exit with code 2.
    EXPECT_EXIT(
        {
            tostderr();
            TestPC pc;
            sysconfig.TIMERHZ = 0;
            frameratecount();
        },
        testing::ExitedWithCode(2), "framerate - TIMERHZ NOT SET!\nFILE cmn.frate");
}
