// The word-wrapped text box with the library's own font: every character
// 8 pixels wide, so a box 80 pixels wide holds 9 characters and breaks on
// the tenth.
#include "installpc.h"
#include "install/textbox.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

void box(int width, int first = 0, int maxlines = 0)
{
    text_first_line = (int16_t)first;
    text_width = (int16_t)width;
    text_max_lines = (int16_t)maxlines;
    text_pen_x = 0;
    text_centred = 0;
    text_left = 10;
    text_y = 100;
}

int count(std::string text, int width = 80)
{
    box(width);
    return draw_wrapped_text(text.data(), 1);
}

} // namespace

TEST(WrappedText, CountsLines)
{
    InstallPC pc;
    struct {
        const char *text;
        int lines;
    } cases[] = {
        {"short", 1},
        {"short\n", 1}, // the newline ends the line, no further line
        {"one\ntwo", 2},
        {"one\n\nthree", 3},          // an empty line counts
        {"aaaa bbbb cccc", 2},        // "aaaa " then "bbbb cccc"
        {"aaaa-bbbbbbb", 2},          // after the hyphen: "aaaa-" "bbbbbbb"
        {"abcdefghijklmnopqrstu", 3}, // no space: broken where it runs over, 9 a line
        {"", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(count(c.text), c.lines) << c.text;
}

TEST(WrappedText, DrawsOnlyTheLinesAsked)
{
    InstallPC pc;
    std::string text;
    for (int i = 0; i < 40; i++)
        text += "L" + std::to_string(i) + "\n";
    box(200, 10, 22);
    EXPECT_EQ(draw_wrapped_text(text.data(), 0), 0);
    // 22 lines drawn from y 102, 20 apart; the pen starts the next line.
    EXPECT_EQ(text_y, 102 + 22 * 20 - 2);
    EXPECT_EQ(text_pen_x, 0);
    EXPECT_EQ(text, [] {
        std::string t;
        for (int i = 0; i < 40; i++)
            t += "L" + std::to_string(i) + "\n";
        return t;
    }()); // put back as it was
}

TEST(WrappedText, TwoCallsFlowOnOneLine)
{
    InstallPC pc;
    box(400);
    std::string first = "abc", second = "de";
    draw_wrapped_text(first.data(), 0);
    EXPECT_EQ(text_pen_x, 24);
    EXPECT_EQ(text_y, 100);
    draw_wrapped_text(second.data(), 0);
    EXPECT_EQ(text_pen_x, 40);
    EXPECT_EQ(text_y, 100);
}

TEST(WrappedText, AWordWiderThanTheBoxStillEnds)
{
    InstallPC pc;
    std::string word(300, 'w');
    box(80, 0, 0);
    EXPECT_EQ(draw_wrapped_text(word.data(), 1), 34); // 33 lines of 9, one of 3
    box(80);
    draw_wrapped_text(word.data(), 0);
    EXPECT_EQ(text_y, 102 + 33 * 20 - 2);
    EXPECT_EQ(text_pen_x, 24);
}
