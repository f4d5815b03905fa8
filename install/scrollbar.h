// scrollbar.h - the vertical scroll bar: up and down arrows and a thumb,
// bound to a caller's 16-bit value, worked with the mouse with auto-repeat.
// Up to five bars are registered at a time.
#pragma once
#include <cstdint>

struct SCROLLBAR {
    uint8_t active; // 1 once added
    uint8_t mode;   // the mouse action in progress (SCROLL_)
    uint8_t zero;
    uint8_t drawn;      // drawn at least once since it was added
    uint8_t horizontal; // always 0: there are no horizontal arrows
    int16_t x;          // the bar's column
    int16_t thumb_pos;  // y of the thumb's hot spot
    int16_t track_start, track_length;
    int16_t *value;
    int16_t last_value; // the value when last drawn
    int16_t page, minimum, maximum;
    uint8_t up_state, up_drawn, down_state, down_drawn; // 0 up, 1 pressed
    uint8_t changed, full_redraw, keep_full;
    uint8_t hidden;
    uint8_t flags;
};

enum { SCROLL_NONE, SCROLL_DRAG, SCROLL_UP, SCROLL_DOWN, SCROLL_PAGEUP, SCROLL_PAGEDOWN };
constexpr int SCROLLBARS = 5;

extern SCROLLBAR *scrollbar_table[SCROLLBARS];
extern SCROLLBAR *captured_scrollbar;
extern uint8_t scroll_armed;
extern int16_t scroll_step_ready;
extern int16_t scroll_repeat_delay;
extern int16_t scroll_repeat_time;

// Empties the table, ends any capture and enables key input.
void reset_scrollbars();
int add_scrollbar(SCROLLBAR *bar, int16_t *value, int16_t page, int16_t minimum, int16_t maximum,
                  int16_t start, int16_t end, int16_t x, int16_t horizontal);
int remove_scrollbar(SCROLLBAR *bar);
int update_scrollbars();
void draw_scrollbars(int mode);
void present_scrollbars();
// The thumb's y for the bar's value.
int16_t thumb_position(const SCROLLBAR *bar);
