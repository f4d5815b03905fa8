// uikit.h - the installer's interface toolkit: the interface images by
// tag, the interface pointer with its save-under window, the event pump
// (mouse, double clicks, developer hot keys, pointer redraw), the key
// reader with auto-repeat, text in the interface colours and the shaded
// box. Every screen is composed in the back buffer and shown a rectangle
// at a time; while a screen waits for input the screen window is current.
#pragma once
#include "cmn/window.h"
#include <cstdint>

// The interface images, in the order of their tags (uikit.cpp).
enum UI_IMAGE {
    UI_BACK,
    UI_MOUSE,
    UI_EXIT,
    UI_EXIT_DOWN,
    UI_DOS,
    UI_DOS_DOWN,
    UI_PLAY,
    UI_PLAY_DOWN,
    UI_OK,
    UI_OK_DOWN,
    UI_PAD4_OFF,
    UI_PAD4_OFF_DOWN,
    UI_PAD4_ON,
    UI_PAD4_ON_DOWN,
    UI_HIRES_OFF,
    UI_HIRES_OFF_DOWN,
    UI_HIRES_ON,
    UI_HIRES_ON_DOWN,
    UI_FEANIM_OFF,
    UI_FEANIM_OFF_DOWN,
    UI_FEANIM_ON,
    UI_FEANIM_ON_DOWN,
    UI_CANCEL,
    UI_CANCEL_DOWN,
    UI_TEST,
    UI_TEST_DOWN,
    UI_AUTODETECT,
    UI_AUTODETECT_DOWN,
    UI_REC,
    UI_REC_DOWN,
    UI_REC2,
    UI_REC2_DOWN,
    UI_XREC,
    UI_XREC_DOWN,
    UI_XREC2,
    UI_XREC2_DOWN,
    UI_MAX,
    UI_MAX_DOWN,
    UI_XMAX,
    UI_XMAX_DOWN,
    UI_INSTALL,
    UI_INSTALL_DOWN,
    UI_THUMB,
    UI_UP,
    UI_UP_DOWN,
    UI_DOWNARROW,
    UI_DOWNARROW_DOWN,
    UI_LEFT,
    UI_LEFT_DOWN,
    UI_RIGHT,
    UI_RIGHT_DOWN, // horizontal arrows: none
    UI_IMAGES
};
extern SHAPE_HEADER *ui_image[UI_IMAGES];
// The variable that holds the screens' background (the "back" image).
extern SHAPE_HEADER *background_image;

// The pointer and click state.
extern SHAPE_HEADER *pointer_shape;
extern WINDOW_HEADER *pointer_saveunder;
extern int16_t pointer_shown;
extern int32_t mouse_buttons, mouse_x, mouse_y;
extern int16_t double_click;
extern int16_t click_count;
extern int16_t click_time;
extern int16_t last_click_x, last_click_y;

// The key reader.
extern uint16_t held_key;
extern uint16_t repeat_delay;
extern uint16_t repeat_time;
extern uint8_t key_input_enabled;

// Four tick stopwatches; reading one gives the ticks since its last reading.
enum { SW_CLICK, SW_LIST, SW_KEY, SW_SCROLL, STOPWATCHES };
int16_t read_stopwatch(int n);
void restart_stopwatch(int n);

// The bank "iart\install" once loaded: locates the tags (a missing one is
// fatal), makes the save-under, sets the palette and the shade table and
// shows the pointer.
void load_ui_shapes(const void *bank);
void reset_pointer();
void reset_clicks();
void show_pointer();
void hide_pointer();
void pointer_draw();
void pointer_erase();
void present_rect(int16_t x1, int16_t x2, int16_t y1, int16_t y2);
int32_t event_pump();
uint16_t read_key();
// The key code of a scan code through the unshifted key table.
uint16_t scan_to_key(uint16_t scan);
void wait_key_release(uint16_t scan);

void set_text_colour(int n);
void draw_text(int16_t x, int16_t y, const char *format, ...) __attribute__((format(printf, 3, 4)));
void draw_text_aligned(int16_t x, int16_t y, int16_t align, const char *format, ...)
    __attribute__((format(printf, 4, 5)));
// The x at which draw_text_aligned starts a text of this width.
int aligned_x(int x, int width, int align);
char *upper_text(char *source, char *destination);
char upper_char(char c);
void draw_shaded_box(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t border);

// Key codes read_key gives.
enum : uint16_t {
    KEY_ENTER = 0x0D,
    KEY_ESC = 0x1B,
    KEY_F1 = 0x3B00,
    KEY_HOME = 0x4700,
    KEY_UP = 0x4800,
    KEY_PGUP = 0x4900,
    KEY_END = 0x4F00,
    KEY_DOWN = 0x5000,
    KEY_PGDN = 0x5100,
};
