// The toolkit's key reader, double clicks, pointer count, text alignment
// and upper-casing, and the key tables' reverse look-up.
#include "installpc.h"
#include "install/libinst.h"

#include <gtest/gtest.h>
#include <vector>

// A held key comes at once, again once more than 40 ticks have gone by,
// then each time more than 7 further ticks have.
TEST(ReadKey, RepeatsAfterFortyOneTicksThenEveryEight)
{
    InstallPC pc;
    std::vector<int> at;
    InstallPC::press(0x1E); // A
    // read_key runs before each tick, so t counts ticks since the press: 0, then 41, then steps of
    // 8 give 49, 57 and 65, and the next, 73, lies past 70.
    for (int t = 0; t <= 70; t++) {
        if (read_key() == 'a') at.push_back(t);
        InstallPC::tick();
    }
    EXPECT_EQ(at, (std::vector<int>{0, 41, 49, 57, 65}));
    InstallPC::release(0x1E);
    // Once the key is released, the reader returns 0 and clears held_key, so no repeat outlives
    // the key-up.
    EXPECT_EQ(read_key(), 0);
    EXPECT_EQ(held_key, 0);
}

TEST(ReadKey, TranslatesThroughThePlainTable)
{
    InstallPC pc;
    struct {
        int modifier, scan;
        uint16_t key;
    } cases[] = {
        {0x2A, 0x1E, 'a'}, // Shift+A is still "a"
        {0, 0x1C, KEY_ENTER}, {0, 0x01, KEY_ESC},  {0, 0x3B, KEY_F1},
        {0, 0x48, KEY_UP},    {0, 0x51, KEY_PGDN}, {0, 0x2A, 0}, // a modifier alone
        {0, 0x38, 0},
    };
    for (const auto &c : cases) {
        held_key = 0;
        if (c.modifier) InstallPC::press(c.modifier);
        InstallPC::press(c.scan);
        EXPECT_EQ(read_key(), c.key) << std::hex << c.scan;
        InstallPC::release(c.scan);
        if (c.modifier) InstallPC::key(c.modifier, 0);
        // This extra read takes in the releases, so nothing from this case carries into the next.
        read_key();
    }
}

TEST(ReadKey, GivesNothingAndForgetsTheKeyWhileInputIsOff)
{
    InstallPC pc;
    InstallPC::press(0x1E);
    EXPECT_EQ(read_key(), 'a');
    key_input_enabled = 0;
    // Fifty ticks pass the 40-tick repeat delay, but with input off nothing comes and the held key
    // is dropped.
    InstallPC::tick(50);
    EXPECT_EQ(read_key(), 0);
    EXPECT_EQ(held_key, 0);
}

// Left-button changes at one place, t ticks apart; the double clicks seen.
int doubleclicks(const std::vector<int> &gaps, int firstdown = 1, int dx = 0)
{
    // down starts at firstdown and flips after every change, so the gaps alternate press and
    // release; double_click is added after each pump.
    int count = 0, down = firstdown;
    for (size_t i = 0; i < gaps.size(); i++) {
        InstallPC::tick(gaps[i]);
        // Only the final change moves by dx, which tests how far it may lie from the earlier ones.
        InstallPC::mouse(100 + (i == gaps.size() - 1 ? dx : 0), 100, down);
        event_pump();
        count += double_click;
        down ^= 1;
    }
    return count;
}

TEST(DoubleClick, FourChangesWithinSeventyFiveTicksAndTwoPixels)
{
    // With gaps {100, 10, 10, 10} the four changes span 30 ticks, within 75; with 30-tick gaps
    // they span 90, so none counts.
    struct {
        const char *what;
        std::vector<int> gaps;
        int firstdown, dx, expected;
    } cases[] = {
        {"four quick changes", {100, 10, 10, 10}, 1, 0, 1},
        {"eight within 75 ticks in all", {100, 9, 9, 9, 9, 9, 9, 9}, 1, 0, 2},
        {"the fourth too late", {100, 30, 30, 30}, 1, 0, 0},
        {"two pixels away still counts", {100, 10, 10, 10}, 1, 2, 1},
        {"three pixels away starts again", {100, 10, 10, 10}, 1, 3, 0},
        {"starting with a release is dropped", {100, 10, 10, 10}, 0, 0, 0},
    };
    for (const auto &c : cases) {
        InstallPC pc;
        pointer_shown = 1;
        // The button starts opposite to the first change, so that change is a real press or
        // release.
        InstallPC::mouse(100, 100, c.firstdown ? 0 : 1);
        event_pump();
        EXPECT_EQ(doubleclicks(c.gaps, c.firstdown, c.dx), c.expected) << c.what;
    }
}

TEST(Pointer, HidesNestAndShowsStopAtOne)
{
    InstallPC pc;
    mouse_present = 0; // the count alone
    reset_pointer();
    show_pointer();
    EXPECT_EQ(pointer_shown, 1);
    // Two hides take the count from 1 to -1, and one show brings it back only to 0; the two shows
    // after that stop at 1.
    hide_pointer();
    hide_pointer();
    show_pointer();
    EXPECT_EQ(pointer_shown, 0);
    show_pointer();
    show_pointer();
    EXPECT_EQ(pointer_shown, 1);
}

TEST(Text, CentredTextStartsHalfItsWidthLeftRoundedDown)
{
    // Centring takes half the width off and rounds down: 100 - 3.5 gives 96, and 100 - 4 gives 96;
    // mode 2 takes the whole width off, and mode 0 keeps x.
    EXPECT_EQ(aligned_x(100, 7, 1), 96);
    EXPECT_EQ(aligned_x(100, 8, 1), 96);
    EXPECT_EQ(aligned_x(100, 7, 2), 93);
    EXPECT_EQ(aligned_x(100, 7, 0), 100);
}

TEST(Text, UpperCaseKeepsTheInterfaceFontsLetters)
{
    char text[] = "ab\x81\x84\x86\x94\xa4\x82\x88\x89\x8a\x85\xa0\x87\x8b\x8c\x8d\xa1\x93\x95\xa2"
                  "\x96\xa3Z9\x9a";
    char out[sizeof text];
    char *end = upper_text(text, out);
    EXPECT_STREQ(out, "AB\x9a\x8e\x8f\x99\xa5"
                      "EEEEAACIIIIOOOUUZ9\x9a");
    // upper_text returns a pointer to the terminator it wrote; with a null output it rewrites the
    // input in place.
    EXPECT_EQ(end, out + std::strlen(out));
    upper_text(text, nullptr);
    EXPECT_STREQ(text, out);
}

TEST(KeyToScan, FindsTheKeyThatGivesACode)
{
    InstallPC pc;
    struct {
        uint16_t key, scan;
    } cases[] = {{0x61, 0x1E}, {0x41, 0x1E}, {0x4800, 0x48}, {0x1B, 0x01}, {0x3B00, 0x3B}, {0, 0}};
    // Both letter cases share one scan code, a code whose low byte is zero carries its scan code
    // in the high byte, and 0 finds nothing.
    for (const auto &c : cases)
        EXPECT_EQ(key_to_scan(c.key), c.scan) << std::hex << c.key;
}

// Alt+S held over several frames saves one picture; pressed again, the next.
TEST(Screenshot, OnePictureAPress)
{
    InstallPC pc;
    pointer_shown = 1;
    InstallPC::mouse(0, 0, 0);
    event_pump();
    InstallPC::key(0x38, 1);
    InstallPC::key(0x1F, 1);
    for (int i = 0; i < 5; i++)
        event_pump();
    EXPECT_TRUE(pc.exists("SCREEN0.TGA") || pc.exists("screen0.tga"));
    EXPECT_FALSE(pc.exists("SCREEN1.TGA") || pc.exists("screen1.tga"));
    // Releasing S while Alt is still held lets the next press take a new picture.
    InstallPC::key(0x1F, 0);
    event_pump();
    InstallPC::key(0x1F, 1);
    event_pump();
    EXPECT_TRUE(pc.exists("SCREEN1.TGA") || pc.exists("screen1.tga"));
}
