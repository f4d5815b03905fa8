// buttons.cpp - image buttons, the standard buttons and the list hit test.
#include "buttons.h"
#include "mainmenu.h"
#include "frame.h"
#include "scrollbar.h"
#include "uikit.h"
#include "cmn/backbuf.h"
#include "cmn/bldtbl.h"
#include "cmn/createw.h"
#include "cmn/getargb.h"
#include "cmn/init.h"
#include "cmn/keyboard.h"
#include "font/textman.h"
#include "pc/machine.h"
#include "tga/drawline.h"
#include "tga/initgrf.h"
#include "tga/movdfl.h"

#include <cstdlib>

// Up to BUTTONZONES buttons, with null slots allowed. sort_zones packs the entries to the front in
// reading order, and updating and drawing walk them in that order. When two buttons activate in
// one update, button_hook is called for each, but update_buttons returns the id of the later one
// in the table.
BUTTON *button_zones[BUTTONZONES];
// The button that holds the current press. While it is set, no other button can start a press, and
// key_input_enabled stays 0 until release_capture.
BUTTON *captured_button;
// Set while the left mouse button is up. A frame where the mouse is down and nothing is captured
// clears it. So a press that starts away from every button and is then dragged onto one never
// presses it; presses are ignored until the mouse is released.
uint8_t buttons_armed;
// Set when any button needs redrawing. update_buttons clears it and sets it again for each dirty
// button, and both draw functions clear it.
uint8_t buttons_dirty;
BUTTON ok_button, exit_button;
// Stopwatch ticks summed for the list's repeat. list_hit_test takes one step once this exceeds 7,
// so setting it to 8 makes the next step immediate.
int16_t list_time;

namespace
{

// Puts every global of this file back to its starting value, standard buttons included.
void resetbuttons()
{
    for (BUTTON *&b : button_zones)
        b = nullptr;
    captured_button = nullptr;
    buttons_armed = buttons_dirty = 0;
    ok_button = exit_button = BUTTON{};
    list_time = 0;
}
PC_RESET buttonsreset(resetbuttons);

// The accelerators of the standard buttons by the mode of reset_buttons.
const uint16_t exit_accelerators[] = {0x12, 0x2E, 0x2E, 0x01};

// remove_button never takes the standard buttons out of the table; it only disables them.
// add_button only re-enables them.
int is_standard(const BUTTON *b)
{
    return b == &ok_button || b == &exit_button;
}

int in_zones(const BUTTON *b)
{
    for (BUTTON *z : button_zones)
        if (z == b) return 1;
    return 0;
}

void release_capture()
{
    captured_button = nullptr;
    key_input_enabled = 1;
}

// A button counts as pressed by key when key 0x38 is held together with the key its accelerator
// indexes (low 7 bits). A button whose accelerator is 0x3B also counts as pressed by the exit
// button's own key alone, with no 0x38, while the exit button is disabled.
int accelerator_down(const BUTTON *b)
{
    const uint8_t *k = keyboard.keydown;
    if (b->accelerator && k[b->accelerator & 0x7F] && k[0x38]) return 1;
    return b->accelerator == 0x3B && !exit_button.enabled && exit_button.accelerator &&
           k[exit_button.accelerator & 0x7F];
}

// Uses inclusive bounds from up_image, whatever image is shown, so up_image must not be null. A
// 100-wide button at x 20 is hit from x 20 through 120.
int pointer_on(const BUTTON *b)
{
    int mx = sysconfig.mousex, my = sysconfig.mousey;
    return mx >= b->x && mx <= b->x + b->up_image->width && my >= b->y &&
           my <= b->y + b->up_image->height;
}

// Tracks one press from start to release and returns the button's id only on a release over it;
// every other case returns -1.
int16_t process(BUTTON *b)
{
    // Cleared on every call, so activated marks only the update in which the id was returned.
    b->activated = 0;
    int acc = accelerator_down(b);
    // A checked radio button ignores presses, so clicking the selected choice again does nothing.
    if (!b->enabled || (b->radio_group && b->checked)) return -1;
    // The holding phase. Release is decided in the first frame in which neither the mouse button
    // nor the accelerator is down.
    if ((sysconfig.mousebuttons & 1) || acc) {
        // A press by accelerator counts as on the button wherever the pointer is.
        int on = pointer_on(b) || acc;
        if (!b->pressed && !captured_button) {
            if (on) {
                b->pressed = 1;
                captured_button = b;
                key_input_enabled = 0;
                b->prev_state = (uint8_t)b->state;
                b->state = 1;
                b->dirty = 1;
                buttons_armed = 1;
            }
        } else if (captured_button == b) {
            // Dragging off the held button shows it up, and dragging back shows it pressed. The
            // state at release decides whether the button fires.
            if (on && b->state == 0) {
                b->state = 1;
                b->dirty = 1;
            } else if (!on && b->state != 0) {
                b->prev_state = (uint8_t)b->state;
                b->state = 0;
                b->dirty = 1;
            }
        }
        return -1;
    }
    if (!b->pressed) return -1;
    b->pressed = 0;
    release_capture();
    // A release with the pointer off the button cancels the press.
    if (b->state == 0) return -1;
    if (b->radio_group) {
        // Unchecks every other enabled, checked member of the same group, so at most one stays
        // selected. The new choice then takes state -1.
        for (BUTTON *o : button_zones)
            if (o && o != b && o->enabled && o->checked && o->radio_group == b->radio_group) {
                o->checked = 0;
                o->state = 0;
                o->dirty = 1;
            }
        b->checked = 1;
        b->state = -1;
    } else {
        b->state = 0;
    }
    b->dirty = 1;
    b->activated = 1;
    return b->id;
}

// A missing selected image falls back to the pressed one. A null result makes draw_one draw
// nothing.
SHAPE_HEADER *image_of(const BUTTON *b)
{
    if (!b->enabled) return b->disabled_image;
    if (b->state == -1) return b->selected_image ? b->selected_image : b->pressed_image;
    if (b->state == 1) return b->pressed_image;
    return b->up_image;
}

// The label, its first letter underlined as the accelerator hint.
void draw_label(const BUTTON *b, const SHAPE_HEADER *image, int underline)
{
    setfont(font_small);
    int lit = b->state != 0;
    set_text_colour(lit ? 14 : 15);
    int width = gettextwidth(b->label);
    // A label set to the left starts at x 28; otherwise it is centred. For example, image width
    // 100 and text width 40 give x 30.
    int x = b->label_left ? 28 : (image->width - width) / 2;
    int y = image->height / 2 - 7;
    draw_text((int16_t)x, (int16_t)y, "%s", b->label);
    if (!underline || !b->label[0]) return;
    uint32_t colour = findcolour(lit ? 0xFFFFFF50 : 0xFFFFFFFF);
    int ly = y + gettextheight() + 1;
    // The underline spans only the first character, measured by gettextwidthn with a count of 1.
    drawline(x, ly, x + gettextwidthn(b->label, 1), ly, colour);
}

// A button drawn in an off-screen window over the background beneath it,
// then into the current window.
void draw_one(BUTTON *b)
{
    SHAPE_HEADER *image = image_of(b);
    if (!image) return;
    // The button is composed in a window of the image's size, and the previous window is restored
    // from this copy afterwards.
    WINDOW_HEADER previous = curwindow;
    WINDOW_HEADER *w = newwindow(image->width, image->height, 0);
    setwindow(w);
    // Drawing the background at (-x, -y) puts the part that lies under the button at the window's
    // origin.
    if (b->background && *b->background) drawshape(*b->background, -b->x, -b->y);
    drawshapetrans(image, 0, 0);
    if (b->label) draw_label(b, image, 1);
    setwindow(&previous);
    drawshape(windowshape(w), b->x, b->y);
    deletewindow(w);
    // A disabled button stays dirty, so it is drawn again next time.
    if (b->enabled) b->dirty = 0;
}

// While buttons are drawn every value remaps to 254 but 255.
void set_button_remap(uint8_t *saved)
{
    // The caller's table is saved into its 256 bytes, and the caller must restore it with
    // setremaptable.
    uint8_t table[256];
    getremaptable(saved);
    for (int i = 0; i < 255; i++)
        table[i] = 254;
    table[255] = 255;
    setremaptable(table);
}

// True when a belongs after b. That is when a is 40 or more lower, or in the same 40-pixel band
// but more than 20 to the right, or lower and within 20 horizontally. For example, a at (300,100)
// and b at (100,110) give dy -10 and dx 200, so b comes first.
int zone_order_wrong(const BUTTON *a, const BUTTON *b)
{
    int dy = a->y - b->y, dx = a->x - b->x;
    return dy >= 40 || (std::abs(dy) < 40 && dx > 20) || (a->y > b->y && std::abs(dx) < 20);
}

} // namespace

void sort_zones()
{
    // Compacting keeps the entries' relative order before the bubble sort begins.
    int n = 0;
    for (int i = 0; i < BUTTONZONES; i++)
        if (button_zones[i]) button_zones[n++] = button_zones[i];
    for (int i = n; i < BUTTONZONES; i++)
        button_zones[i] = nullptr;
    // Bounded: a table whose rules contradict each other stops sorting.
    for (int pass = 0; pass < BUTTONZONES * BUTTONZONES; pass++) {
        int swapped = 0;
        for (int i = 0; i + 1 < n; i++)
            if (zone_order_wrong(button_zones[i], button_zones[i + 1])) {
                BUTTON *t = button_zones[i];
                button_zones[i] = button_zones[i + 1];
                button_zones[i + 1] = t;
                swapped = 1;
            }
        // A pass with no swap means the order is settled.
        if (!swapped) break;
    }
}

// Clears the table and rebuilds the OK and Exit buttons at their fixed places, with Exit's
// accelerator chosen by mode.
void reset_buttons(int mode)
{
    // The capture is released first, so a press held over from the previous screen cannot stay
    // locked.
    release_capture();
    for (BUTTON *&b : button_zones)
        b = nullptr;
    ok_button = BUTTON{};
    exit_button = BUTTON{};
    ok_button.x = 558;
    exit_button.x = 20;
    ok_button.y = exit_button.y = 446;
    ok_button.id = ID_OK;
    exit_button.id = ID_EXIT;
    ok_button.accelerator = 0x18;
    // Modes 0 to 2 pick their own entry; any other mode takes the last one.
    exit_button.accelerator = exit_accelerators[mode >= 0 && mode < 3 ? mode : 3];
    ok_button.tag = 0;
    exit_button.tag = 1;
    ok_button.up_image = ui_image[UI_OK];
    ok_button.pressed_image = ui_image[UI_OK_DOWN];
    exit_button.up_image = ui_image[UI_DOS];
    exit_button.pressed_image = ui_image[UI_DOS_DOWN];
    ok_button.background = exit_button.background = &background_image;
    BUTTON *standard[] = {&ok_button, &exit_button};
    for (BUTTON *b : standard) {
        b->dirty = 1;
        int i = 0;
        // The table was just cleared, so OK lands in slot 0 and Exit in slot 1 before sorting.
        while (button_zones[i])
            i++;
        button_zones[i] = b;
    }
    sort_zones();
}

int add_button(BUTTON *b, int16_t x, int16_t y, int16_t id, uint16_t accelerator, uint16_t tag,
               uint8_t radio_group, SHAPE_HEADER *up, SHAPE_HEADER *pressed, SHAPE_HEADER *selected,
               SHAPE_HEADER *disabled, SHAPE_HEADER **background, const char *label,
               int16_t label_left)
{
    // Returns 1 only when the button is entered. id -1 is refused because -1 is what the update
    // functions return for "nothing".
    if (id == -1) return 0;
    // For the standard buttons, every other argument is ignored.
    if (is_standard(b)) {
        b->enabled = 1;
        b->dirty = 1;
        return 0;
    }
    // Adding a button that is already in the table keeps its slot. A full table returns 0 and
    // leaves things unchanged.
    int entered = in_zones(b);
    if (!entered) {
        int free = -1;
        for (int i = 0; i < BUTTONZONES && free < 0; i++)
            if (!button_zones[i]) free = i;
        if (free < 0) return 0;
        button_zones[free] = b;
    }
    *b = BUTTON{};
    b->x = x;
    b->y = y;
    b->id = id;
    b->accelerator = accelerator;
    b->tag = tag;
    b->radio_group = radio_group;
    b->up_image = up;
    b->pressed_image = pressed;
    b->selected_image = selected;
    b->disabled_image = disabled;
    b->background = background;
    b->label = label;
    b->label_left = label_left;
    b->enabled = 1;
    b->dirty = 1;
    buttons_dirty = 1;
    sort_zones();
    return 1;
}

int remove_button(BUTTON *b)
{
    // Returns 0 for a button not in the table. A button removed while held gives up the capture,
    // so key input is not left switched off.
    if (!in_zones(b)) return 0;
    if (b->pressed || captured_button == b) {
        b->pressed = 0;
        release_capture();
    }
    if (is_standard(b)) {
        b->enabled = 0;
        b->dirty = 1;
        return 1;
    }
    // Every slot holding b is cleared.
    for (BUTTON *&z : button_zones)
        if (z == b) z = nullptr;
    sort_zones();
    return 1;
}

void enable_std_buttons()
{
    ok_button.enabled = exit_button.enabled = 1;
}

// Call once a frame. Returns the id of the activated button or -1, and recomputes buttons_dirty.
int16_t update_buttons()
{
    int16_t result = -1;
    buttons_dirty = 0;
    // A button disabled while it is held loses its press.
    if (captured_button && !captured_button->enabled) {
        captured_button->pressed = 0;
        release_capture();
    }
    // While a scrollbar holds the mouse, no button reacts.
    if (captured_scrollbar) return -1;
    if (!(sysconfig.mousebuttons & 1)) {
        buttons_armed = 1;
    } else if (!captured_button) {
        if (!buttons_armed) return -1;
        buttons_armed = 0;
    }
    // Disabled entries are skipped entirely, so a disabled button never fires or reports itself
    // dirty.
    for (BUTTON *b : button_zones) {
        if (!b || !b->enabled) continue;
        int16_t id = process(b);
        if (id != -1) {
            result = id;
            button_hook(id);
        }
        if (b->dirty) buttons_dirty = 1;
    }
    return result;
}

void draw_buttons(int mode)
{
    uint8_t saved[256];
    set_button_remap(saved);
    for (BUTTON *b : button_zones) {
        if (!b) continue;
        // Mode 0 draws only enabled dirty buttons, mode 1 every enabled one, and any other mode
        // every button, disabled ones included.
        if (mode == 0 && (!b->enabled || !b->dirty)) continue;
        if (mode == 1 && !b->enabled) continue;
        draw_one(b);
        b->prev_state = (uint8_t)b->state;
    }
    setremaptable(saved);
    buttons_dirty = 0;
}

// Each button is drawn into the back buffer with the pointer over it. With present set, only the
// rectangle around the button is shown. The remap is set once, at the first button, and restored
// only if something was drawn.
void draw_dirty_buttons(int present)
{
    uint8_t saved[256];
    int drawn = 0;
    WINDOW_HEADER previous = curwindow;
    for (BUTTON *b : button_zones) {
        if (!b || !b->enabled || !b->dirty) continue;
        usebackbuffer();
        setclip(0, 640, 0, 480);
        if (!drawn) set_button_remap(saved);
        drawn = 1;
        draw_one(b);
        pointer_draw();
        b->prev_state = (uint8_t)b->state;
        SHAPE_HEADER *image = b->up_image;
        // The clip is the up image's size plus 2 pixels, so presenting shows just this button's
        // area; the full 640x480 clip is put back afterwards.
        setwindowclip(&screenwindow, b->x, b->x + image->width + 2, b->y, b->y + image->height + 2);
        if (present) {
            waitretraceend();
            showbackbuffer();
        }
        pointer_erase();
        setwindowclip(&screenwindow, 0, 640, 0, 480);
        setwindow(&previous);
    }
    if (drawn) setremaptable(saved);
    buttons_dirty = 0;
}

// Draws the disabled look straight away and leaves the button disabled and dirty.
void disable_button(BUTTON *b, int present)
{
    if (b->pressed || captured_button == b) {
        b->pressed = 0;
        release_capture();
        if (b->state != 0) {
            b->state = 0;
            b->dirty = 1;
        }
    }
    // The state is reset only for a held button, so a checked radio button (state -1) is sized
    // from its pressed image.
    SHAPE_HEADER *image = b->state ? b->pressed_image : b->up_image;
    WINDOW_HEADER previous = curwindow;
    WINDOW_HEADER *w = newwindow(image->width, image->height, 0);
    setwindow(w);
    if (b->background && *b->background) drawshape(*b->background, -b->x, -b->y);
    if (b->disabled_image) drawshapetrans(b->disabled_image, 0, 0);
    // Left-aligned labels are not drawn here, and the shaded box covers only buttons without one.
    if (b->label && !b->label_left) {
        setfont(font_small);
        set_text_colour(b->prev_state ? 14 : 15);
        draw_text((int16_t)((image->width - gettextwidth(b->label)) / 2),
                  (int16_t)(image->height / 2 - 7), "%s", b->label);
    }
    if (!b->label || !b->label_left)
        draw_shaded_box(0, 0, (int16_t)image->width, (int16_t)image->height, 255);
    // With present set, the button goes to the back buffer and its rectangle is presented.
    // Otherwise it is drawn in the previous window with the pointer hidden.
    if (present) {
        usebackbuffer();
        drawshape(windowshape(w), b->x, b->y);
        present_rect(b->x, (int16_t)(b->x + image->width), b->y, (int16_t)(b->y + image->height));
        setwindow(&previous);
    } else {
        setwindow(&previous);
        hide_pointer();
        drawshape(windowshape(w), b->x, b->y);
        show_pointer();
    }
    deletewindow(w);
    b->enabled = 0;
    b->dirty = 1;
}

// Gives b the unmarked pair of images; set_marked_shapes below gives the marked pair. Both mark
// the button for redrawing.
void set_unmarked_shapes(BUTTON *b)
{
    b->up_image = ui_image[UI_REC];
    b->pressed_image = ui_image[UI_REC_DOWN];
    b->dirty = 1;
}

void set_marked_shapes(BUTTON *b)
{
    b->up_image = ui_image[UI_XREC];
    b->pressed_image = ui_image[UI_XREC_DOWN];
    b->dirty = 1;
}

// top is the first visible row. hit gets base plus the row under the pointer, or 0 when the
// pointer is off the rows. drag_state starts at 0, becomes -1 once the pointer enters the rows,
// and -2 when it leaves them sideways.
void list_hit_test(int16_t *selected, int16_t *top, int16_t *scrolled, int16_t count, int16_t rows,
                   int16_t top_y, int16_t row_height, int16_t left_x, int16_t right_x, int16_t *hit,
                   int16_t *drag_state, int16_t base)
{
    int mx = sysconfig.mousex, my = sysconfig.mousey;
    // The rows' band starts above top_y by half the row's spare height. For example, row_height 20
    // and text height 14 give half 3; with top_y 100 and 5 rows, the band is 97 to 197.
    int half = (row_height - gettextheight()) / 2;
    int y0 = top_y - half, y1 = top_y - half + rows * row_height;
    int r = -1;
    if (my >= y0 && my <= y1 && mx >= left_x && mx <= right_x) {
        r = rows - 1;
        // The row is the first whose bottom passes my. With the numbers above, my 130 gives row 1,
        // and my 197 gives the last row, 4.
        for (int i = 0; i < rows; i++)
            if (y0 + (i + 1) * row_height > my) {
                r = i;
                break;
            }
        *hit = (int16_t)(base + r);
    } else {
        *hit = 0;
        // Leaving sideways within the rows' vertical span sets -2, which stops the list scrolling.
        if (*drag_state == -1 && my >= y0 && my <= y1) *drag_state = -2;
    }
    if (r >= 0) {
        // The first entry into the rows restarts the stopwatch and sets list_time to 8, so the
        // first step is immediate.
        if (*drag_state == -2) *drag_state = -1;
        if (*drag_state == 0) {
            restart_stopwatch(SW_LIST);
            list_time = 8;
            *drag_state = -1;
        }
        int target = *top + r;
        // Without key 0x38 held, the selection jumps to the row under the pointer.
        if (!keyboard.keydown[0x38]) {
            *selected = (int16_t)target;
        } else if (target != *selected) {
            list_time = (int16_t)(list_time + read_stopwatch(SW_LIST));
            if (list_time > 7) {
                list_time = 0;
                int halfpage = rows / 2;
                // With key 0x38 held, the selection steps by one toward the pointed row on each
                // repeat, but jumps straight there within half a page of either end. For example,
                // with 6 rows, count 20, target 10 and selected 7, it moves to 8.
                if (target < halfpage || target >= count - halfpage)
                    *selected = (int16_t)target;
                else
                    *selected = (int16_t)(*selected + (target > *selected ? 1 : -1));
                if (*selected < 0) *selected = 0;
                if (*selected > count - 1) *selected = (int16_t)(count - 1);
            }
        } else {
            restart_stopwatch(SW_LIST);
            list_time = 8;
        }
        return;
    }
    // Scrolling happens only after the pointer entered the rows and left them above or below.
    if (*drag_state != -1) return;
    list_time = (int16_t)(list_time + read_stopwatch(SW_LIST));
    if (list_time <= 7) return;
    list_time = 0;
    *scrolled = 1;
    // Above the rows, top moves up (not below 0) and the first visible row is selected. Below, top
    // moves down up to count minus rows and the last visible row is selected. Beside the rows,
    // nothing scrolls.
    if (my < top_y) {
        if (*top > 0) (*top)--;
        *selected = *top;
    } else if (my > top_y + rows * row_height) {
        if (*top < count - rows) (*top)++;
        *selected = (int16_t)(*top + rows - 1);
    } else {
        *scrolled = 0;
    }
}
