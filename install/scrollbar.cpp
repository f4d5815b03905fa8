// scrollbar.cpp - the vertical scroll bar.
#include "scrollbar.h"
#include "buttons.h"
#include "uikit.h"
#include "cmn/backbuf.h"
#include "cmn/createw.h"
#include "cmn/init.h"
#include "cmn/keyboard.h"
#include "pc/machine.h"
#include "tga/movdfl.h"

// Fixed slots pointing at bars the callers own; a bar must be removed before it goes out of scope.
SCROLLBAR *scrollbar_table[SCROLLBARS];
// The bar a press started on; other bars ignore the mouse until it is let go.
SCROLLBAR *captured_scrollbar;
// A press starts a new capture only if the button was up in an earlier update_scrollbars, so
// holding it while moving onto a bar does nothing.
uint8_t scroll_armed;
int16_t scroll_step_ready;
// The first step comes at once, the next after 40 stopwatch counts, then one every 7 while held; a
// release puts the delay back to 40.
int16_t scroll_repeat_delay = 40;
int16_t scroll_repeat_time;

namespace
{

void resetscrollbars()
{
    for (SCROLLBAR *&b : scrollbar_table)
        b = nullptr;
    captured_scrollbar = nullptr;
    scroll_armed = 0;
    scroll_step_ready = 0;
    scroll_repeat_delay = 40;
    scroll_repeat_time = 0;
}
PC_RESET scrollbarreset(resetscrollbars);

const SHAPE_HEADER *up_image()
{
    return ui_image[UI_UP];
}
const SHAPE_HEADER *down_image()
{
    return ui_image[UI_DOWNARROW];
}
const SHAPE_HEADER *thumb_image()
{
    return ui_image[UI_THUMB];
}

int within(int v, int centre, int radius)
{
    return v >= centre - radius && v <= centre + radius;
}

// The keys that make the arrows show pressed; while any is down the mouse
// is not looked at.
int scroll_keys_down(SCROLLBAR *bar)
{
    const uint8_t *k = keyboard.keydown;
    bar->up_state = k[0x48] ? 1 : 0;
    bar->down_state = k[0x50] ? 1 : 0;
    // All six keys keep the mouse from being read, but only two show an arrow pressed.
    return k[0x48] || k[0x50] || k[0x49] || k[0x51] || k[0x47] || k[0x4F];
}

// The action under the pointer: a part of the track or an arrow.
int action_at(SCROLLBAR *bar, int mx, int my)
{
    const SHAPE_HEADER *up = up_image(), *th = thumb_image();
    // The bar's width is the thumb's width from bar->x.
    if (mx < bar->x || mx >= bar->x + th->width) return SCROLL_NONE;
    // The track reaches half a thumb past each end; above the thumb is a page up, below it a page
    // down, on it a drag.
    if (my >= bar->track_start - th->cy && my <= bar->track_start + bar->track_length + th->cy) {
        if (my < bar->thumb_pos - th->cy) return SCROLL_PAGEUP;
        if (my > bar->thumb_pos + th->cy) return SCROLL_PAGEDOWN;
        return SCROLL_DRAG;
    }
    // The arrows are centred 11 pixels beyond the arrow height above and below the track and hit
    // within their cy.
    int u = bar->track_start - up->height - 11;
    if (within(my, u, up->cy)) return SCROLL_UP;
    int v = bar->track_start + bar->track_length + up->height + 11;
    if (within(my, v, up->cy)) return SCROLL_DOWN;
    return SCROLL_NONE;
}

void step(SCROLLBAR *bar, int action, int my)
{
    int16_t &value = *bar->value;
    if (action == SCROLL_DRAG) {
        int y = my < bar->track_start ? bar->track_start : my;
        if (y > bar->track_start + bar->track_length) y = bar->track_start + bar->track_length;
        int range = bar->maximum - bar->minimum;
        int length = bar->track_length > 0 ? bar->track_length : 1;
        // Rounded to the nearest value: length 100, range 20, 37 pixels down gives (11840 / 100 +
        // 8) / 16 = 7, plus the minimum.
        value = (int16_t)(((y - bar->track_start) * range * 16 / length + 8) / 16 + bar->minimum);
        return;
    }
    // Other actions step only when the timer has made a step ready; the counts from the stopwatch
    // add up until the delay is passed.
    if (scroll_step_ready) {
        if (action == SCROLL_UP && value > bar->minimum) value--;
        if (action == SCROLL_DOWN && value < bar->maximum) value++;
        if (action == SCROLL_PAGEUP)
            value = (int16_t)(value - bar->page < bar->minimum ? bar->minimum : value - bar->page);
        if (action == SCROLL_PAGEDOWN)
            value = (int16_t)(value + bar->page > bar->maximum ? bar->maximum : value + bar->page);
    }
    scroll_step_ready = 0;
    scroll_repeat_time = (int16_t)(scroll_repeat_time + read_stopwatch(SW_SCROLL));
    if (scroll_repeat_time > scroll_repeat_delay) {
        scroll_repeat_time = 0;
        scroll_step_ready = 1;
        scroll_repeat_delay = 7;
    }
}

int update_one(SCROLLBAR *bar)
{
    // Does nothing while a button holds the mouse.
    if (captured_button || !bar->active) return 0;
    bar->up_state = bar->down_state = 0;
    int keys = scroll_keys_down(bar);
    int mx = sysconfig.mousex, my = sysconfig.mousey;
    int down = (sysconfig.mousebuttons & 1) && !keys && !bar->hidden;
    int action = SCROLL_NONE;
    if (down) {
        // A press held on a bar that did not capture it clears that bar's mode.
        if (captured_scrollbar && captured_scrollbar != bar) {
            bar->mode = SCROLL_NONE;
        } else {
            action = action_at(bar, mx, my);
            if (action == SCROLL_UP) bar->up_state = 1;
            if (action == SCROLL_DOWN) bar->down_state = 1;
            // Only the first press captures the bar, turns key input off and restarts the repeat.
            if (action != SCROLL_NONE && bar->mode == SCROLL_NONE) {
                scroll_repeat_time = 0;
                scroll_step_ready = 1;
                restart_stopwatch(SW_SCROLL);
                bar->mode = (uint8_t)action;
                captured_scrollbar = bar;
                key_input_enabled = 0;
                scroll_armed = 1;
            }
        }
    } else if (!captured_scrollbar || bar->mode != SCROLL_NONE) {
        bar->mode = SCROLL_NONE;
        captured_scrollbar = nullptr;
        key_input_enabled = 1;
        scroll_repeat_delay = 40;
    }
    // Arrows and paging step only while the pointer stays on the action that started them; a drag
    // follows the pointer anywhere.
    if (bar->mode != SCROLL_NONE && (bar->mode == action || bar->mode == SCROLL_DRAG))
        step(bar, bar->mode, my);
    if (bar->hidden) return 0;
    // Returns 1 when what is shown differs from what was last drawn.
    if (bar->up_state != bar->up_drawn || bar->down_state != bar->down_drawn ||
        *bar->value != bar->last_value) {
        bar->changed = 1;
        return 1;
    }
    return 0;
}

void draw_one(SCROLLBAR *bar)
{
    // A hidden bar only records its value, so it does not count as changed.
    if (bar->hidden) {
        bar->changed = 0;
        bar->last_value = *bar->value;
        return;
    }
    const SHAPE_HEADER *up = up_image(), *th = thumb_image();
    bar->thumb_pos = thumb_position(bar);
    int top = bar->track_start - up->height - 9;
    int bottom = bar->track_start + bar->track_length + up->height + 9;
    // The shaded box behind the bar is drawn only on a full redraw; the thumb and arrows are drawn
    // over it every time.
    if (bar->full_redraw)
        draw_shaded_box(
            (int16_t)(bar->x - 1), (int16_t)(top - up->cy + 9), (int16_t)(bar->x + up->width + 1),
            (int16_t)(top + up->cy + 1 + bar->track_length + up->height + th->height - 10), 8);
    drawshapetranshot(th, bar->x + up->cx + 1, bar->thumb_pos);
    drawshapetranshot(ui_image[bar->up_state ? UI_UP_DOWN : UI_UP], bar->x + up->cx, top - 3);
    drawshapetranshot(ui_image[bar->down_state ? UI_DOWNARROW_DOWN : UI_DOWNARROW],
                      bar->x + down_image()->cx, bottom + 3);
    bar->up_drawn = bar->up_state;
    bar->down_drawn = bar->down_state;
    bar->drawn = 1;
    bar->full_redraw = 0;
    bar->changed = 0;
    bar->last_value = *bar->value;
}

} // namespace

int16_t thumb_position(const SCROLLBAR *bar)
{
    int range = bar->maximum - bar->minimum;
    // With nothing to scroll the thumb sits at the top of the track.
    if (range <= 0) return bar->track_start;
    int v = *bar->value - bar->minimum;
    if (v < 0) v = 0;
    if (v > range) v = range;
    // Track start 130, length 200, range 10 and value 5 put the thumb at 230; out-of-range values
    // are clamped to the ends.
    return (int16_t)(bar->track_start + bar->track_length * v / range);
}

void reset_scrollbars()
{
    for (SCROLLBAR *&b : scrollbar_table)
        b = nullptr;
    captured_scrollbar = nullptr;
    key_input_enabled = 1;
}

int add_scrollbar(SCROLLBAR *bar, int16_t *value, int16_t page, int16_t minimum, int16_t maximum,
                  int16_t start, int16_t end, int16_t x, int16_t)
{
    if (!thumb_image()) reset_scrollbars();
    const SHAPE_HEADER *up = up_image(), *th = thumb_image();
    int uh = up ? up->height : 0, thh = th ? th->height : 0;
    *bar = SCROLLBAR{};
    bar->active = 1;
    bar->x = x;
    // The track lies inside both arrows and half a thumb: start 100, end 300, arrows 20 high and a
    // thumb 10 high give start 126 and length 149.
    bar->track_start = (int16_t)(start + uh + thh / 2 + 1);
    bar->track_length = (int16_t)(end - start - 2 * uh - thh - 1);
    bar->thumb_pos = bar->track_start;
    bar->value = value;
    // A last value one off and drawn states of 255 make the first update and draw see a change.
    bar->last_value = (int16_t)(*value - 1);
    bar->page = page;
    bar->minimum = minimum;
    bar->maximum = maximum;
    bar->up_drawn = bar->down_drawn = 255;
    bar->changed = bar->full_redraw = 1;
    bar->flags = 4;
    // Adding a bar that is already listed keeps its slot; 0 means every slot is taken.
    for (SCROLLBAR *b : scrollbar_table)
        if (b == bar) return 1;
    for (SCROLLBAR *&b : scrollbar_table)
        if (!b) {
            b = bar;
            return 1;
        }
    return 0;
}

int remove_scrollbar(SCROLLBAR *bar)
{
    for (SCROLLBAR *&b : scrollbar_table)
        if (b == bar) {
            b = nullptr;
            if (captured_scrollbar == bar) {
                captured_scrollbar = nullptr;
                key_input_enabled = 1;
            }
            return 1;
        }
    return 0;
}

int update_scrollbars()
{
    if (captured_button) return 0;
    // Releasing the mouse arms the next press; a press with no capture is used once and then
    // disarms.
    if (!(sysconfig.mousebuttons & 1)) {
        scroll_armed = 1;
    } else if (!captured_scrollbar) {
        if (!scroll_armed) return 0;
        scroll_armed = 0;
    }
    int changed = 0;
    for (SCROLLBAR *b : scrollbar_table)
        if (b && update_one(b)) changed = 1;
    return changed;
}

void draw_scrollbars(int mode)
{
    for (SCROLLBAR *b : scrollbar_table) {
        if (!b || b->hidden) continue;
        if (mode == 2) b->drawn = 0;
        // Mode 0 redraws only changed bars, with the box only if never drawn; any other mode
        // redraws every visible bar with its box.
        if (mode == 0 && !b->changed && *b->value == b->last_value) continue;
        b->keep_full = 1;
        b->full_redraw = mode != 0 || !b->drawn;
        draw_one(b);
        b->keep_full = 0;
    }
}

void present_scrollbars()
{
    for (SCROLLBAR *b : scrollbar_table) {
        // Each changed bar is drawn into the back buffer and only its column is copied to the
        // screen with the pointer drawn, then the clip and window are put back.
        if (!b || !b->active || b->hidden || (!b->changed && *b->value == b->last_value)) continue;
        WINDOW_HEADER previous = curwindow;
        usebackbuffer();
        b->full_redraw = !b->drawn;
        draw_one(b);
        pointer_draw();
        const SHAPE_HEADER *up = up_image(), *th = thumb_image();
        int a = b->track_start - up->height + 1;
        setwindowclip(&screenwindow, b->x - 3, b->x + up->width + 3, a - up->cy - 15,
                      a + up->cy + 1 + b->track_length + up->height + th->height + 15);
        showbackbuffer();
        pointer_erase();
        setwindowclip(&screenwindow, 0, 640, 0, 480);
        setwindow(&previous);
    }
}
