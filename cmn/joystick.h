// joystick.h - the analog joysticks on the game port: the four-axis reader
// the game's controls use and a self-calibrating reader of stick A.
#pragma once
#include <cstdint>

struct JOYPORT_STATE {
    int32_t axistime[4];  // timer counts from the trigger to each pulse's end
    uint8_t buttons;      // bit 0 = port bit 4 ... bit 3 = port bit 7, inverted by the mask
    uint8_t buttoninvert; // 0 at start; the game's input code sets it
    uint8_t axismask;     // bit i: axis i answers; 15 at start
    uint16_t port;        // 0x201
    int32_t startlatch;
    int32_t endlatch[4];
    uint8_t glitch; // the port changed while interrupts were let in
};
extern JOYPORT_STATE joyport;

// One axis of the self-calibrating reader.
struct STICK_AXIS {
    int32_t low;    // low calibration (80 at start)
    int32_t runmax; // largest time of the reads below low
    int32_t high;   // high calibration (0 at start)
    int32_t runmin; // smallest time of the reads above high
    int32_t hold;   // reads in a row beyond an edge still to come (20)
    int32_t lower;  // left or up below this
    int32_t upper;  // right or down at or above this
    int32_t scale;  // 0x4000 / calibrated span
};

struct STICK_CALIBRATION {
    int32_t reload; // the timer's reload value, added when the count wrapped
    int32_t startlatch;
    int32_t xend, yend;
    int32_t xtime, ytime;
    uint8_t buttons;    // remembered, pressed = 1 (0x10, 0x20)
    uint8_t rawbuttons; // the port's button bits at the previous read
    int32_t result;
    STICK_AXIS axis[2]; // x, y
};
extern STICK_CALIBRATION stickcalibration;

int readjoyaxes();
int readjoybuttons();
int readjoyaxesloop();
void enablejoystick();
int readjoystick();
int getstickdirection(int bits);
int getstickx();
int getsticky();
