// The credits: the table's form, the roll's clock (standing still, then
// scrolling, then starting again from below) and what the roll draws where.
#include "feharness.h"
#include "frontend/credits.h"
#include "font/textman.h"
#include "tga/movdfl.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Credits, TheTableEndsWithItsOneEmptyLastLine)
{
    for (int i = 0; i < NUMCREDITS - 1; i++) {
        EXPECT_NE(credits[i].kind, CREDIT_END) << i;
        EXPECT_GE(credits[i].kind, CREDIT_HEADING) << i;
        EXPECT_LE(credits[i].kind, CREDIT_NAME) << i;
        EXPECT_NE(credits[i].text, nullptr) << i;
    }
    EXPECT_EQ(credits[NUMCREDITS - 1].kind, CREDIT_END);
    EXPECT_STREQ(credits[NUMCREDITS - 1].text, "");
}

TEST(Credits, EveryLineFitsTheRollsWindowInTheBuiltInFont)
{
    // The roll stands at x 65 in a window from x 100 to 505: a heading from
    // 165 has 340 pixels, a name ending at 465 has 365; 8 pixels a letter.
    for (int i = 0; i < NUMCREDITS; i++) {
        size_t most = credits[i].kind == CREDIT_NAME ? 365 / 8 : 340 / 8;
        EXPECT_LE(std::strlen(credits[i].text), most) << credits[i].text;
    }
}

TEST(Credits, TheRollStandsStillThenScrollsThenStartsAgainFromBelow)
{
    struct {
        int32_t timer, position;
        uint32_t elapsed;
        int32_t after, timerafter;
    } cases[] = {
        {0, CREDITSTART, 1, -1092, 1},
        {149, CREDITSTART, 1, -1092, 150}, // 1.5 s of standing still
        {150, CREDITSTART, 1, -1083, 151},
        {148, CREDITSTART, 3, -1065, 151}, // 9 for each tick of the frame
        {400, 1000, 6, 1054, 406},
        {900, 0xFFF7, 1, 0x10000, 901},
        {900, 0xFFF8, 1, -6553, 901}, // past the end: from below the window
    };
    for (auto &c : cases) {
        int32_t timer = c.timer;
        EXPECT_EQ(StepCredits(&timer, c.position, c.elapsed), c.after) << c.timer;
        EXPECT_EQ(timer, c.timerafter);
    }
}

namespace
{

struct Roll : testing::Test, FeHarness {
    Roll()
    {
        setfont(builtinfont);
        settextblend(0);
    }
    // The roll drawn on a cleared screen: the lowest and highest rows and
    // the rightmost column holding text, and the rows in colour 3.
    struct DRAWN {
        int top = 480, bottom = -1, right = -1;
        std::vector<int> headingrows;
    };
    DRAWN roll(int32_t position)
    {
        setscreenwindow();
        resetclip();
        fillrect(0, 0, 640, 480, 0);
        RollCredits(position, 65);
        std::vector<uint8_t> p = fescreenpixels();
        DRAWN d;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++) {
                uint8_t v = p[(size_t)y * 640 + x];
                if (v == 0) continue;
                d.top = std::min(d.top, y);
                d.bottom = std::max(d.bottom, y);
                d.right = std::max(d.right, x);
                if (v == 3 && (d.headingrows.empty() || d.headingrows.back() != y))
                    d.headingrows.push_back(y);
            }
        return d;
    }
};

} // namespace

TEST_F(Roll, AtTheStartTheFirstLineStandsBelowTheWindowsTop)
{
    // -1092 scrolls by (-1092 x 4500 + 0x8000) >> 16 = -75: line 0, a
    // title, at y 75; line 17 at 415 is the last drawn (435 is past 430).
    DRAWN d = roll(CREDITSTART);
    ASSERT_FALSE(d.headingrows.empty());
    EXPECT_EQ(d.headingrows.front() / 10 * 10, 70);
    EXPECT_GE(d.headingrows.front(), 75);
    EXPECT_LT(d.bottom, 415 + 10);
    EXPECT_LE(d.right, 465);
    EXPECT_GT(d.right, 465 - 8); // names end at x + 400
}

TEST_F(Roll, LinesOutsideFortyToFourHundredThirtyAreNotDrawn)
{
    for (int32_t position : {0, 3000, 20000, 40000, 55000}) {
        DRAWN d = roll(position);
        EXPECT_GT(d.top, 40) << position;
        EXPECT_LT(d.bottom, 430 + 10) << position;
    }
}

TEST_F(Roll, PastTheEndTheRollStaysAtItsEnd)
{
    // At 0x10000 the scroll is 4500: only lines 228 and 229, the spacing
    // and the empty last line, stand in the window.
    DRAWN end = roll(CREDITEND);
    EXPECT_EQ(end.bottom, -1);
    DRAWN beyond = roll(0x20000);
    EXPECT_EQ(beyond.bottom, -1);
    // Nearer the start the last words (line 200) are still in view.
    EXPECT_GT(roll(55000).bottom, 0);
}
