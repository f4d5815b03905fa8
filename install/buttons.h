// buttons.h - image buttons and list menus: a table of 20 button zones in
// reading order, mouse presses and Alt+letter accelerators turned into one
// activated id a frame, radio groups, labels with the accelerator letter
// underlined, the standard OK and Exit buttons, and the list hit test.
#pragma once
#include "cmn/window.h"
#include <cstdint>

struct BUTTON {
    uint8_t pressed;      // holds the current press (mouse or accelerator)
    int16_t x, y;         // top left on the screen
    int16_t id;           // what update_buttons returns; never -1
    uint16_t accelerator; // scan code of the letter that goes with Alt; 0 none
    uint16_t tag;         // the caller's
    SHAPE_HEADER *up_image, *pressed_image, *selected_image, *disabled_image;
    SHAPE_HEADER **background;
    int8_t state; // 0 up, 1 pressed, -1 selected (a checked radio button)
    uint8_t prev_state;
    uint8_t enabled;
    uint8_t radio_group; // 0 none
    uint8_t checked;
    uint8_t dirty;
    uint8_t zero;
    uint8_t activated; // the last update_buttons returned this button's id
    const char *label;
    int16_t label_left; // 0 centred, else at x 28 in the button
};

constexpr int BUTTONZONES = 20;
constexpr int16_t ID_OK = 12;
constexpr int16_t ID_EXIT = 13;

extern BUTTON *button_zones[BUTTONZONES];
extern BUTTON *captured_button;
extern uint8_t buttons_armed;
extern uint8_t buttons_dirty;
extern BUTTON ok_button, exit_button;
extern int16_t list_time;

void reset_buttons(int mode);
int add_button(BUTTON *b, int16_t x, int16_t y, int16_t id, uint16_t accelerator, uint16_t tag,
               uint8_t radio_group, SHAPE_HEADER *up, SHAPE_HEADER *pressed, SHAPE_HEADER *selected,
               SHAPE_HEADER *disabled, SHAPE_HEADER **background, const char *label,
               int16_t label_left);
int remove_button(BUTTON *b);
void enable_std_buttons();
int16_t update_buttons();
void draw_buttons(int mode);
void draw_dirty_buttons(int present);
void disable_button(BUTTON *b, int present);
void set_unmarked_shapes(BUTTON *b);
void set_marked_shapes(BUTTON *b);
// Puts the zones in reading order (add_button does it after each entry).
void sort_zones();
void list_hit_test(int16_t *selected, int16_t *top, int16_t *scrolled, int16_t count, int16_t rows,
                   int16_t top_y, int16_t row_height, int16_t left_x, int16_t right_x, int16_t *hit,
                   int16_t *drag_state, int16_t base);
