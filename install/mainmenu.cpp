// mainmenu.cpp - the main menu and its toggles.
#include "mainmenu.h"
#include "buttons.h"
#include "frame.h"
#include "readme.h"
#include "soundset.h"
#include "state.h"
#include "texts.h"
#include "uikit.h"
#include "cmn/backbuf.h"
#include "cmn/createw.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "font/textman.h"
#include "pc/intr.h"
#include "pc/machine.h"
#include "tga/movdfl.h"

// Null until main sets it; run_row does nothing for the install row while it is null.
void (*install_flow)();

namespace
{

int16_t menu_selected;

void resetmainmenu()
{
    install_flow = nullptr;
    menu_selected = 0;
}
PC_RESET mainmenureset(resetmainmenu);

// Toggle ids start at 20.
enum { ID_PAD4 = 20, ID_HIRES, ID_FEANIM };

struct TOGGLE {
    BUTTON button;
    int16_t id;
    int16_t y;
    uint16_t accelerator;
    int message;
    int32_t *value;
    UI_IMAGE off, on; // the up images; the pressed ones follow each
};
// The three toggles sit 30 pixels apart at x 245, each flipping the 0 or 1 value it points to.
TOGGLE toggles[3] = {
    {{}, ID_PAD4, 315, 0x05, MSG_JOYPAD, &joypad_4but, UI_PAD4_OFF, UI_PAD4_ON},
    {{}, ID_HIRES, 345, 0x23, MSG_HIRESVIDEOS, &CalVideo, UI_HIRES_OFF, UI_HIRES_ON},
    {{}, ID_FEANIM, 375, 0x21, MSG_FEANIMS, &CalFeanim, UI_FEANIM_OFF, UI_FEANIM_ON},
};

void toggle_looks(TOGGLE &t)
{
    // The pressed image is the one right after the chosen up image.
    UI_IMAGE up = *t.value ? t.on : t.off;
    t.button.up_image = ui_image[up];
    t.button.pressed_image = ui_image[up + 1];
    t.button.dirty = 1;
}

void build_menu()
{
    // Pending input is drained before each rebuild.
    flush_input();
    reset_clicks();
    reset_buttons(0);
    enable_std_buttons();
    ok_button.label = button_label(LABEL_OK);
    // Started from Windows, the exit button takes the Windows images and the "Exit" label.
    exit_button.label = button_label(from_win ? LABEL_EXIT : LABEL_EXITDOS);
    if (from_win) {
        exit_button.up_image = ui_image[UI_EXIT];
        exit_button.pressed_image = ui_image[UI_EXIT_DOWN];
    }
    for (TOGGLE &t : toggles) {
        add_button(&t.button, 245, t.y, t.id, t.accelerator, 12, 0, nullptr, nullptr, nullptr,
                   nullptr, &background_image, msg(t.message), 1);
        toggle_looks(t);
    }
    usebackbuffer();
    drawshape(background_image, 0, 0);
    draw_alt_help_line(415);
    draw_title();
    draw_main_list(menu_selected);
    draw_buttons(1);
    present_rect(0, 640, 0, 480);
    setscreenwindow();
}

void show_list()
{
    usebackbuffer();
    draw_main_list(menu_selected);
    // Only the list's rectangle is presented, its bottom following the row count: 3 rows give 294.
    present_rect(95, 546, 175, (int16_t)(189 + 35 * main_rows()));
    setscreenwindow();
}

// Runs a row; 1 when the menu is to be built again.
void run_row(int row)
{
    if (row == ITEM_README) {
        view_readme();
    } else if (row == ITEM_SOUND) {
        sound_setup();
        // Outside setup mode, the selection moves to the install row after sound setup.
        if (!setup_mode) menu_selected = ITEM_INSTALL;
    } else if (row == ITEM_INSTALL && install_flow) {
        install_flow();
    }
}

} // namespace

void flush_input()
{
    // A 20-tick wait comes before 50 rounds of emptying both key readers.
    setalarm(20);
    waitalarm();
    for (int i = 0; i < 50; i++) {
        while (readkey()) {
        }
        read_key();
    }
}

void button_hook(int16_t)
{
    // Every pressed button passes here; the installer does nothing with it.
}

int main_rows()
{
    // Setup mode lists one row fewer.
    return setup_mode ? 2 : 3;
}

int16_t menu_key_row(uint16_t key, int16_t row, int rows)
{
    switch (key) {
    // Up and Down wrap: with 3 rows, Up from row 0 gives row 2 and Down from row 2 gives row 0.
    case KEY_UP: return (int16_t)(row > 0 ? row - 1 : rows - 1);
    case KEY_DOWN: return (int16_t)(row < rows - 1 ? row + 1 : 0);
    case KEY_HOME:
    case KEY_PGUP: return 0;
    case KEY_END:
    case KEY_PGDN: return (int16_t)(rows - 1);
    default: return row;
    }
}

void draw_main_list(int16_t selected)
{
    int rows = main_rows();
    // The current window is kept across setclip and restored afterwards, so the background is
    // redrawn only inside the list's area.
    WINDOW_HEADER saved = curwindow;
    setclip(95, 546, 175, 189 + 35 * rows);
    drawshape(background_image, 0, 0);
    setwindow(&saved);
    draw_shaded_box(95, 175, 545, (int16_t)(188 + 35 * rows), 8);
    setfont(font_medium);
    for (int i = 0; i < rows; i++) {
        set_text_colour(0);
        // Each item is drawn twice, a colour-0 shadow 2 pixels right and down, then colour 14 for
        // the selected row and 15 for the others.
        draw_text_aligned(322, (int16_t)(185 + 35 * i + 2), 1, "%s", menu_item(i));
        set_text_colour(i == selected ? 14 : 15);
        draw_text_aligned(320, (int16_t)(185 + 35 * i), 1, "%s", menu_item(i));
    }
}

int main_menu()
{
    int16_t top = 0, scrolled = 0, hit = 0, drag = 0;
    build_menu();
    for (;;) {
        uint16_t key = read_key();
        int32_t buttons = event_pump();
        int16_t id = update_buttons();
        draw_dirty_buttons(1);
        int rows = main_rows();
        int16_t before = menu_selected;
        menu_selected = menu_key_row(key, menu_selected, rows);
        if (buttons & 1) {
            // Once drag is 1, the press that began off the list is not hit-tested again until the
            // button is released.
            if (drag != 1) {
                setfont(font_medium);
                list_hit_test(&menu_selected, &top, &scrolled, (int16_t)rows, (int16_t)rows, 185,
                              35, 95, 545, &hit, &drag, 1);
                if (drag == 0) drag = 1; // the press began off the list
                // The hit test's result is capped at the last row.
                menu_selected = (int16_t)(menu_selected < rows ? menu_selected : rows - 1);
            }
        } else {
            drag = 0;
        }
        if (menu_selected != before) show_list();
        // Enter, OK or a double click on a list row run the selection, but Esc or Exit is checked
        // first and leaves the menu.
        int run = key == KEY_ENTER || id == ID_OK || (double_click && hit > 0);
        if (key == KEY_ESC || id == ID_EXIT) return ID_EXIT;
        for (TOGGLE &t : toggles)
            if (id == t.id) {
                *t.value = *t.value ? 0 : 1;
                toggle_looks(t);
                draw_dirty_buttons(1);
            }
        if (run) {
            run_row(menu_selected);
            // The menu is rebuilt after any row, since the row's screens replace it.
            build_menu();
        }
        // The loop polls without end, yielding each pass.
        pcidle();
    }
}
