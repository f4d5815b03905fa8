// The scroll bar's mouse handling: arrows with auto-repeat, paging, the
// thumb dragged, and the thumb of a bar with nothing to scroll.
#include "installpc.h"
#include "install/scrollbar.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{

SHAPE_HEADER arrowimage = {SHAPE_8, {0, 0, 0}, 17, 17, 8, 8, 0, 0};
SHAPE_HEADER thumbimage = {SHAPE_8, {0, 0, 0}, 15, 15, 7, 7, 0, 0};

// The README viewer's bar: x 600, from y 118 to 393, values 0 to 25. Its
// track runs from 143 (118 + 17 + 7 + 1) for 225 pixels; the up arrow
// answers about y 115, the down arrow about y 396.
struct Bar {
    SCROLLBAR bar;
    int16_t value = 0;
    Bar()
    {
        ui_image[UI_UP] = ui_image[UI_DOWNARROW] = &arrowimage;
        ui_image[UI_THUMB] = &thumbimage;
        reset_scrollbars();
        EXPECT_EQ(add_scrollbar(&bar, &value, 14, 0, 25, 118, 393, 600, 0), 1);
        InstallPC::mouse(0, 0, 0);
        update_scrollbars();
    }
    int frame(int x, int y, int buttons)
    {
        InstallPC::mouse(x, y, buttons);
        return update_scrollbars();
    }
};

} // namespace

TEST(ScrollBar, TrackAndThumb)
{
    InstallPC pc;
    Bar b;
    EXPECT_EQ(b.bar.track_start, 143);
    EXPECT_EQ(b.bar.track_length, 225);
    b.value = 25;
    EXPECT_EQ(thumb_position(&b.bar), 368);
    b.value = 10;
    EXPECT_EQ(thumb_position(&b.bar), 143 + 90);
    b.bar.maximum = 0; // nothing to scroll: the thumb at the top
    EXPECT_EQ(thumb_position(&b.bar), 143);
}

// A step at once; the next once more than 40 ticks have gone by, on the
// frame after; then every 8 ticks, only while the pointer stays on the
// arrow where the press began. Back on it, the ticks spent away count: the
// step comes on the second frame.
TEST(ScrollBar, HoldingTheDownArrowRepeats)
{
    InstallPC pc;
    Bar b;
    std::vector<int> steps;
    int16_t last = b.value;
    for (int t = 0; t <= 80; t++) {
        int y = t >= 60 && t < 70 ? 300 : 396; // off the arrow for ten ticks
        b.frame(605, y, 1);
        if (b.value != last) steps.push_back(t);
        last = b.value;
        InstallPC::tick();
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 42, 50, 58, 71, 79}));
    b.frame(605, 396, 0);
    EXPECT_EQ(captured_scrollbar, nullptr);
    EXPECT_EQ(key_input_enabled, 1);
}

TEST(ScrollBar, TheUpArrowAtTheMinimumLeavesTheValue)
{
    InstallPC pc;
    Bar b;
    b.frame(605, 115, 1);
    EXPECT_EQ(b.value, 0);
    EXPECT_EQ(b.bar.up_state, 1);
    EXPECT_EQ(key_input_enabled, 0); // the bar holds the mouse
    b.frame(605, 115, 0);
    EXPECT_EQ(b.value, 0);
    EXPECT_EQ(b.bar.up_state, 0);
}

TEST(ScrollBar, PagesAndDragsTheThumb)
{
    InstallPC pc;
    Bar b;
    b.frame(605, 300, 1); // below the thumb: a page down
    EXPECT_EQ(b.value, 14);
    b.frame(605, 300, 0);
    b.frame(605, 300, 1); // the next page stops at the maximum
    EXPECT_EQ(b.value, 25);
    b.frame(605, 300, 0);
    b.bar.thumb_pos = thumb_position(&b.bar);
    b.frame(605, b.bar.thumb_pos, 1); // on the thumb: it follows the pointer
    b.frame(100, 143 + 45, 1);        // anywhere, once caught
    EXPECT_EQ(b.value, 5);            // 45 x 25 / 225
    b.frame(100, 0, 1);
    EXPECT_EQ(b.value, 0);
}
