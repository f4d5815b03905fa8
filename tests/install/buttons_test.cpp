// Buttons: zones in reading order, presses and accelerators, radio groups,
// the press held over from the screen before, and the list hit test.
#include "installpc.h"
#include "install/buttons.h"

#include <gtest/gtest.h>

namespace
{

// Buttons need only their image's size to be hit.
SHAPE_HEADER image100x20 = {SHAPE_8, {0, 0, 0}, 100, 20, 0, 0, 0, 0};

void add(BUTTON *b, int x, int y, int id, uint16_t accelerator = 0, uint8_t group = 0)
{
    ASSERT_EQ(add_button(b, (int16_t)x, (int16_t)y, (int16_t)id, accelerator, 0, group,
                         &image100x20, &image100x20, nullptr, nullptr, nullptr, nullptr, 0),
              1);
}

// One frame of input: the mouse and the button ids update_buttons gives.
int16_t frame(int x, int y, int buttons)
{
    InstallPC::mouse(x, y, buttons);
    return update_buttons();
}

int16_t click(int x, int y)
{
    frame(x, y, 1);
    return frame(x, y, 0);
}

} // namespace

TEST(Zones, RowsFortyPixelsApartComeTopToBottomButtonsInARowLeftToRight)
{
    InstallPC pc;
    reset_buttons(3);
    BUTTON a, b, c, d;
    add(&a, 300, 100, 1);
    add(&b, 50, 130, 2); // the same band as a: by x
    add(&c, 300, 250, 3);
    add(&d, 310, 200, 4); // one column with c: by y
    int order[6] = {}, n = 0;
    for (BUTTON *z : button_zones)
        if (z && z != &ok_button && z != &exit_button) order[n++] = z->id;
    EXPECT_EQ(n, 4);
    EXPECT_EQ(order[0], 2);
    EXPECT_EQ(order[1], 1);
    EXPECT_EQ(order[2], 4);
    EXPECT_EQ(order[3], 3);
}

TEST(Zones, RefusesMinusOneAndATwentyFirstButton)
{
    InstallPC pc;
    reset_buttons(3);
    BUTTON extra[20];
    EXPECT_EQ(add_button(&extra[0], 0, 0, -1, 0, 0, 0, &image100x20, &image100x20, nullptr, nullptr,
                         nullptr, nullptr, 0),
              0);
    int added = 0;
    for (int i = 0; i < 19; i++)
        added += add_button(&extra[i], (int16_t)(i * 10), 0, (int16_t)i, 0, 0, 0, &image100x20,
                            &image100x20, nullptr, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(added, 18); // the two standard buttons hold two of the twenty zones
}

TEST(Press, ActivatesOnReleaseOnlyOverTheButton)
{
    InstallPC pc;
    reset_buttons(3);
    BUTTON b;
    add(&b, 200, 200, 7);
    frame(0, 0, 0);
    EXPECT_EQ(frame(210, 210, 1), -1);
    EXPECT_EQ(b.state, 1);
    EXPECT_EQ(frame(400, 400, 1), -1); // moved off: shows up again
    EXPECT_EQ(b.state, 0);
    EXPECT_EQ(frame(400, 400, 0), -1); // released away: nothing
    EXPECT_EQ(frame(300, 220, 1), -1);
    EXPECT_EQ(frame(400, 400, 1), -1);
    EXPECT_EQ(frame(300, 220, 1), -1); // back on (the edge is inside)
    EXPECT_EQ(frame(300, 220, 0), 7);
    EXPECT_EQ(b.activated, 1);
}

TEST(Press, TheMouseHeldFromTheScreenBeforeDoesNothingUntilReleased)
{
    InstallPC pc;
    reset_buttons(3);
    BUTTON b;
    add(&b, 200, 200, 7);
    frame(210, 210, 1); // held when the screen opened: arms nothing
    buttons_armed = 0;
    reset_buttons(3);
    add(&b, 200, 200, 7);
    EXPECT_EQ(frame(210, 210, 1), -1);
    EXPECT_EQ(frame(210, 210, 0), -1);
    EXPECT_EQ(click(210, 210), 7);
}

TEST(Accelerator, AltAndTheLetterActivateOnceWhenReleased)
{
    InstallPC pc;
    reset_buttons(0);
    enable_std_buttons();
    frame(0, 0, 0);
    InstallPC::key(0x38, 1);
    InstallPC::key(0x18, 1); // Alt+O
    int seen = 0;
    for (int i = 0; i < 5; i++)
        if (frame(0, 0, 0) == ID_OK) seen++;
    InstallPC::key(0x18, 0);
    InstallPC::key(0x38, 0);
    if (frame(0, 0, 0) == ID_OK) seen++;
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(frame(0, 0, 0), -1);
}

TEST(Accelerator, FOneButtonTakesTheExitKeyWhileExitIsDisabled)
{
    InstallPC pc;
    reset_buttons(3); // exit on Esc, both standard buttons disabled
    BUTTON help;
    add(&help, 300, 300, 9, 0x3B);
    frame(0, 0, 0);
    InstallPC::key(0x01, 1); // Esc alone
    EXPECT_EQ(frame(0, 0, 0), -1);
    InstallPC::key(0x01, 0);
    EXPECT_EQ(frame(0, 0, 0), 9);
    exit_button.enabled = 1;
    InstallPC::key(0x01, 1);
    frame(0, 0, 0);
    InstallPC::key(0x01, 0);
    EXPECT_EQ(frame(0, 0, 0), -1);
}

TEST(Radio, TheCheckedButtonIgnoresClicksAnotherTakesTheCheck)
{
    InstallPC pc;
    reset_buttons(3);
    BUTTON a, b;
    add(&a, 100, 100, 1, 0, 1);
    add(&b, 300, 100, 2, 0, 1);
    frame(0, 0, 0);
    EXPECT_EQ(click(110, 110), 1);
    EXPECT_EQ(a.checked, 1);
    EXPECT_EQ(a.state, -1);
    EXPECT_EQ(click(110, 110), -1);
    EXPECT_EQ(click(310, 110), 2);
    EXPECT_EQ(a.checked, 0);
    EXPECT_EQ(a.state, 0);
    EXPECT_EQ(b.checked, 1);
}

TEST(Press, ADisabledButtonLosesItsPressWithoutActivating)
{
    InstallPC pc;
    reset_buttons(3);
    BUTTON b;
    add(&b, 200, 200, 7);
    frame(0, 0, 0);
    frame(210, 210, 1);
    EXPECT_EQ(captured_button, &b);
    b.enabled = 0;
    EXPECT_EQ(frame(210, 210, 0), -1);
    EXPECT_EQ(captured_button, nullptr);
    EXPECT_EQ(b.pressed, 0);
}

// Seven rows, five shown 20 pixels apart from y 100; the pointer held
// below the list scrolls a row every 8 ticks until the last row shows.
TEST(List, DraggingBelowScrollsEveryEightTicksToTheEnd)
{
    InstallPC pc;
    textstate.lineheight = 10; // half = 5: the band runs from y 95 to 195
    int16_t selected = 0, top = 0, scrolled = 0, hit = 0, drag = 0;
    auto test = [&](int x, int y) {
        InstallPC::mouse(x, y, 1);
        list_hit_test(&selected, &top, &scrolled, 7, 5, 100, 20, 50, 300, &hit, &drag, 1);
    };
    test(100, 130); // a press on the second row
    EXPECT_EQ(hit, 2);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(drag, -1);
    // The press left the list's clock ready: the first step comes at once.
    std::vector<int> steps; // tick x 100 + top, at each change of top
    for (int t = 1; t <= 40; t++) {
        int before = top;
        InstallPC::tick();
        test(100, 260);
        if (top != before) steps.push_back(t * 100 + top);
    }
    EXPECT_EQ(steps, (std::vector<int>{101, 902}));
    EXPECT_EQ(top, 2);
    EXPECT_EQ(selected, 6);
}

TEST(List, RowsByThePointer)
{
    InstallPC pc;
    textstate.lineheight = 10;
    int16_t selected = 0, top = 2, scrolled = 0, hit = 0, drag = 0;
    struct {
        int y, hit, selected;
    } cases[] = {{95, 1, 2}, {114, 1, 2}, {115, 2, 3}, {194, 5, 6}, {195, 5, 6}};
    for (const auto &c : cases) {
        InstallPC::mouse(100, c.y, 1);
        list_hit_test(&selected, &top, &scrolled, 7, 5, 100, 20, 50, 300, &hit, &drag, 1);
        EXPECT_EQ(hit, c.hit) << c.y;
        EXPECT_EQ(selected, c.selected) << c.y;
    }
    InstallPC::mouse(301, 120, 1);
    list_hit_test(&selected, &top, &scrolled, 7, 5, 100, 20, 50, 300, &hit, &drag, 1);
    EXPECT_EQ(hit, 0);
}
