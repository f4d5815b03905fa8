// input.h - the input frame: every device reduced to one byte (directions
// and buttons), the bytes of all devices plus a byte of system keys, the
// effective input beside it, and the menus' poll.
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

// Byte 0 key set 1, 1 key set 2, 2 always 0, 3 joystick 1 or pad 1,
// 4 joystick 2 or pad 2, 5 pad 3, 6 pad 4, 7 the system byte.
constexpr int INPUT_FRAME_SIZE = 8;
using INPUT_FRAME = uint8_t[INPUT_FRAME_SIZE];

// The input frame and the 16-byte effective input that follows it (bytes
// 0-7 this machine's devices, 8-15 the other machine's in a link game).
#pragma pack(push, 1)
struct INPUT_BYTES {
    INPUT_FRAME frame;
    uint8_t effective[16];
};
#pragma pack(pop)
static_assert(sizeof(INPUT_BYTES) == 24);
extern INPUT_BYTES inputbytes;

// Byte i (0..23) of the input frame and the bytes after it.
uint8_t InputByte(int index);

// The two key sets from the key-down table.
void ReadKeySets();
extern uint8_t keyset[2];

// The menus' poll: refills the input frame from the devices.
void PollMenuInput();
// A byte of the input frame (or of the bytes after it) as menu key flags:
// bit 0 -> 0x100, bit 1 -> 0x80, bit 2 -> 0x10000, bit 4 -> 0x200,
// bit 5 -> 0x400.
uint32_t GetInputFlags(int index);
// The reverse for the system byte.
uint8_t MenuFlagsToSystem(uint32_t flags);
