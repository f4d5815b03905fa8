// sticks.h - the two analog joysticks of the game port as input devices:
// an auto-centring reading with its direction rules, and the button-hold
// filter that the 100 Hz timer runs.
#pragma once
#include <cstdint>

// Flag word bits.
enum : uint16_t {
    JOY_PRESENT = 0x01,
    JOY_XBELOW = 0x02, // x seen below the centre band
    JOY_XABOVE = 0x04,
    JOY_YBELOW = 0x08,
    JOY_YABOVE = 0x10,
};

// One stick, in game-port counts.
struct JOYSTICK_STATE {
    int16_t minx, miny, maxx, maxy;
    uint16_t flags;
    int16_t x, y;
    int16_t centrex, centrey;
    int16_t clampx, clampy; // an axis is held within centre +- clamp
    uint16_t buttons;       // bit 0 button 1, bit 1 button 2; 1 while held
};

constexpr int NUMSTICKS = 2;
// A band this wide either side of the centre gives no direction until the
// stick has been seen on both sides.
constexpr int32_t JOYDEADBAND = 300;
// Timer ticks a button must be held before it counts.
constexpr int32_t JOYHOLDTICKS = 6;

extern JOYSTICK_STATE joysticks[NUMSTICKS];
// Set, the next sample takes the stick's centre; both set at start.
extern uint8_t joyrecentre[NUMSTICKS];
// The joystick bytes: direction bits from the polls, button bits from the
// timer's filter (the four-button pad's byte in stick 1's).
extern volatile uint8_t joybytes[NUMSTICKS];
// Timer ticks each button has been held, held at 255 rather than wrapping.
extern uint8_t joyhold[NUMSTICKS][2];
// The number of sticks the port has axes for, as the last re-centring found.
extern int32_t joystickcount;

// One sample of both sticks: buttons only while a movie plays, axes and
// buttons otherwise; centring, clamping and the range seen.
void SampleJoysticks();
// SampleJoysticks and the direction bits of both joystick bytes; a stick
// whose axes the port no longer reports is marked absent.
void ReadJoystickDirections();
// From the timer, 100 times a second: the held buttons into the joystick
// bytes' button bits.
void UpdateJoystickButtons();
// Start-up detection: bit 0 stick 1 present, bit 1 stick 2.
int32_t InitJoysticks();
// The device byte of stick 0 or 1 as the input frame takes it: 0 while the
// stick is absent (its last byte would hold a button or direction
// forever), else its byte without bit 7.
uint8_t JoystickByte(int stick);
// 1 while the stick is present.
int IsJoystickPresent(int stick);
