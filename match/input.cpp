// input.cpp - the key sets and the menus' poll of the input frame.
#include "match/input.h"

#include "cmn/keyboard.h"
#include "pc/machine.h"

INPUT_BYTES inputbytes;
uint8_t keyset[2];

namespace
{

void resetinput()
{
    inputbytes = INPUT_BYTES{};
    keyset[0] = keyset[1] = 0;
}
PC_RESET inputreset(resetinput);

constexpr int KEYSETKEYS = 17;

// Scan codes of set 1; entry 0 of the table stands for no key.
const uint8_t keysetcodes[2][KEYSETKEYS] = {
    {75, 77, 72, 80, 71, 73, 81, 79, 54, 53, 52, 28, 40, 39, 0, 83, 82},
    {30, 32, 17, 45, 16, 18, 46, 44, 58, 42, 29, 56, 0, 0, 35, 34, 33},
};
const uint8_t keysetbits[KEYSETKEYS] = {
    0x08, 0x04, 0x01, 0x02, 0x09, 0x05, 0x06, 0x0A, 0x10,
    0x20, 0x40, 0x10, 0x20, 0x40, 0x10, 0x20, 0x40,
};
// The extra down key of each set: keypad 5 and S.
const uint8_t keysetdown[2] = {76, 31};

enum : uint8_t {
    SC_ESC = 1,
    SC_BACKSPACE = 14,
    SC_SPACE = 57,
    SC_F1 = 59,
    SC_F9 = 67,
    SC_F10 = 68,
};

int down(int scancode)
{
    return keyboard.keydown[scancode & 0x7f] != 0;
}

} // namespace

uint8_t InputByte(int index)
{
    if (index < 0 || index >= (int)sizeof(INPUT_BYTES)) return 0;
    if (index < INPUT_FRAME_SIZE) return inputbytes.frame[index];
    return inputbytes.effective[index - INPUT_FRAME_SIZE];
}

void ReadKeySets()
{
    for (int set = 0; set < 2; set++) {
        uint8_t bits = 0;
        for (int k = 0; k < KEYSETKEYS; k++) {
            uint8_t code = keysetcodes[set][k];
            if (code != 0 && down(code)) bits |= keysetbits[k];
        }
        if (down(keysetdown[set])) bits |= INPUT_DOWN;
        keyset[set] = bits;
    }
}

// The joysticks and game pads reach the frame's bytes 3 to 6 through their
// own drivers; the keyboard fills the key sets and the system byte.
void PollMenuInput()
{
    ReadKeySets();
    inputbytes.frame[0] = keyset[0] & 0x7f;
    inputbytes.frame[1] = keyset[1] & 0x7f;
    inputbytes.frame[2] = 0;
    uint8_t sys = 0;
    if (down(SC_SPACE)) sys |= MENUSYS_SELECT;
    if (down(SC_BACKSPACE) || down(SC_ESC)) sys |= MENUSYS_BACK;
    if (down(SC_F9)) sys |= MENUSYS_F9;
    if (down(SC_F10)) sys |= MENUSYS_F10;
    if (down(SC_F1)) sys |= MENUSYS_HELP;
    inputbytes.frame[7] = sys;
}

uint32_t GetInputFlags(int index)
{
    uint8_t b = InputByte(index);
    uint32_t flags = 0;
    if (b & MENUSYS_BACK) flags |= 0x100;
    if (b & MENUSYS_SELECT) flags |= 0x80;
    if (b & MENUSYS_HELP) flags |= 0x10000;
    if (b & MENUSYS_F9) flags |= 0x200;
    if (b & MENUSYS_F10) flags |= 0x400;
    return flags;
}

uint8_t MenuFlagsToSystem(uint32_t flags)
{
    uint8_t sys = 0;
    if (flags & 0x100) sys |= MENUSYS_BACK;
    if (flags & 0x8000) sys |= MENUSYS_SELECT;
    if (flags & 0x10000) sys |= MENUSYS_HELP;
    if (flags & 0x200) sys |= MENUSYS_F9;
    if (flags & 0x400) sys |= MENUSYS_F10;
    return sys;
}
