// input.h - the input frame: every device reduced to one byte (directions
// and buttons), the bytes of all devices plus a byte of system keys, the
// effective input beside it, the menus' poll (the match's is match/matchinput.h).
#pragma once
#include <cstdint>

// Device byte bits, the same for every device.
enum : uint8_t {
    INPUT_UP = 0x01,
    INPUT_DOWN = 0x02,
    INPUT_RIGHT = 0x04,
    INPUT_LEFT = 0x08,
    INPUT_BUTTON1 = 0x10,
    INPUT_BUTTON2 = 0x20,
    INPUT_BUTTON3 = 0x40,
    INPUT_PAUSE = 0x80, // a pad's pause button
};

// System byte bits in the menus.
enum : uint8_t {
    MENUSYS_BACK = 0x01,   // Esc or Backspace
    MENUSYS_SELECT = 0x02, // Space
    MENUSYS_HELP = 0x04,   // F1
    MENUSYS_F9 = 0x10,
    MENUSYS_F10 = 0x20,
};

// System byte bits in the match.
enum : uint8_t {
    MATCHSYS_CHAT = 0x02,  // Space: the chat of a link game
    MATCHSYS_PANEL = 0x40, // Tab: the controller panel
    MATCHSYS_PAUSE = 0x80, // Esc, the four-button pad's fourth button, a pad's pause
};

// Byte 0 key set 1, 1 key set 2, 2 always 0, 3 joystick 1 or pad 1,
// 4 joystick 2 or pad 2, 5 pad 3, 6 pad 4, 7 the system byte.
constexpr int INPUT_FRAME_SIZE = 8;
constexpr int INPUT_SYSTEM = 7;
// The frame's device bytes of the two sticks and of the fourth pad.
constexpr int DEV_STICK1 = 3;
constexpr int DEV_STICK2 = 4;
constexpr int DEV_PAD4 = 6;
constexpr int EFFECTIVE_SIZE = 16;
using INPUT_FRAME = uint8_t[INPUT_FRAME_SIZE];

// The input frame, the other machine's frame of a link game (what the
// menus read as sources 8-15; zero outside link play), and the 16-byte
// effective input (bytes 0-7 this machine's devices, 8-15 the other
// machine's in a link game). The menus must not read the effective input
// as the other machine's frame: outside link play it repeats this
// machine's, and every key would act twice.
#pragma pack(push, 1)
struct INPUT_BYTES {
    INPUT_FRAME frame;
    INPUT_FRAME linkframe;
    uint8_t effective[EFFECTIVE_SIZE];
};
#pragma pack(pop)
static_assert(sizeof(INPUT_BYTES) == 32);
extern INPUT_BYTES inputbytes;

// Byte i (0..31) of the input frame and the bytes after it; 0 outside.
uint8_t InputByte(int index);
// The effective input byte of a device number (0..15); 0 for -1 or any
// number outside the effective input, so a slot's device read from a
// record never indexes past it.
uint8_t EffectiveByte(int device);

// The two key sets from the key-down table.
void ReadKeySets();
extern uint8_t keyset[2];

// The viewing octant of the local camera (0..7; -1 before the first frame,
// read as 0). The camera sets it each frame; the match's poll turns the
// direction bits of this machine's devices by it.
extern int32_t camoctant;

// Ticks since the last panel closed, counted up to 31; the pause and panel
// keys are ignored until it is above 30. Panels reset it when they close.
extern int32_t inputsettle;

// Bytes 0-6 from the devices, the pads' words read into padwords (NUMPADS);
// the pads replace the sticks when active.
void ReadInputDevices(uint32_t *padwords);
// The input frame's device bytes from the key sets and the sticks or pads
// (the menus take the pads' bytes without the pause).
void FillInputFrame(const uint32_t *padwords, int menus);
// Outside link play the effective input is this machine's frame.
void LocalEffectiveInput();
// Direction number 0..8 of direction bits (8 up, 1 up-right, ... 7
// up-left; opposite bits 0), and its unit step in x and z.
uint8_t DirectionOfBits(uint8_t bits);
void DirectionStep(uint8_t direction, int8_t *x, int8_t *z);
// The menus' poll: refills the input frame from the devices and the
// effective input from the frame.
void PollMenuInput();
// A byte of the input frame (or of the bytes after it) as menu key flags:
// bit 0 -> 0x100, bit 1 -> 0x80, bit 2 -> 0x10000, bit 4 -> 0x200,
// bit 5 -> 0x400.
uint32_t GetInputFlags(int index);
// A pad word's further buttons as the menus' system bits: 0x100 select,
// 0x8000 back, 0x10000 help, 0x200 F9, 0x400 F10.
uint8_t MenuFlagsToSystem(uint32_t flags);

// The direction bits turned by an octant (0..7): up seen from octant 2 is
// the direction 6, left. Opposite bits give no direction.
uint8_t TurnDirection(uint8_t bits, int32_t octant);
