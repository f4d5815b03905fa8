// input.cpp - the input frame: the key sets, the sticks or pads and the
// system byte; the effective input the slots read; the menus' poll. The
// match's poll is the match's (match/matchinput.cpp).
#include "input.h"

#include "cmn/keyboard.h"
#include "link/link.h"
#include "game/control.h"
#include "grip.h"
#include "sticks.h"
#include "pc/machine.h"
#include "game/game.h"
#include "instdat/install.h"
#include "game/pacing.h"

#include <cstring>

INPUT_BYTES inputbytes;
uint8_t keyset[2];
int32_t camoctant = -1;
int32_t inputsettle;

namespace
{

void resetinput()
{
    inputbytes = INPUT_BYTES{};
    keyset[0] = keyset[1] = 0;
    // The camera's octant turns the sticks: one left by a match of the last
    // PC would turn the next one's keys.
    camoctant = -1;
    inputsettle = 0;
}
PC_RESET inputreset(resetinput);

constexpr int KEYSETKEYS = 17;

// Scan codes of set 1; 0 stands for no key.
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
    SC_TAB = 15,
    SC_SPACE = 57,
    SC_F1 = 59,
    SC_F2 = 60,
    SC_F3 = 61,
    SC_F9 = 67,
    SC_F10 = 68,
};

// Direction number of the direction bits: 8 up, 1 up-right, 2 right,
// 3 down-right, 4 down, 5 down-left, 6 left, 7 up-left; opposite bits 0.
const uint8_t directionofbits[16] = {0, 8, 4, 0, 2, 1, 3, 0, 6, 7, 5, 0, 0, 0, 0, 0};
// And back: the bits of direction 1..8.
const uint8_t bitsofdirection[9] = {0, 0x05, 0x04, 0x06, 0x02, 0x0A, 0x08, 0x09, 0x01};
// The unit step of direction 0..8 in x and z.
const int8_t stepx[9] = {0, 0, 1, 1, 1, 0, -1, -1, -1};
const int8_t stepz[9] = {0, 1, 1, 0, -1, -1, -1, 0, 1};


int down(int scancode)
{
    return keyboard.keydown[scancode & 0x7f] != 0;
}

// A pad word as a device byte: directions, buttons 1-3 and the pause.
uint8_t padbyte(uint32_t word)
{
    return (uint8_t)((word & 0x7F) | (word & PAD_PAUSE ? INPUT_PAUSE : 0));
}

} // namespace

// Bytes 0-6 from the devices; pads replace the sticks when active.
void ReadInputDevices(uint32_t *padwords)
{
    ReadJoystickDirections();
    if (gripactive) PollGrip(1);
    for (int p = 0; p < NUMPADS; p++)
        padwords[p] = gripactive ? GetPadWord(p) : 0;
    ReadKeySets();
}

void FillInputFrame(const uint32_t *padwords, int menus)
{
    uint8_t *f = inputbytes.frame;
    f[0] = keyset[0] & 0x7f;
    f[1] = keyset[1] & 0x7f;
    f[2] = 0;
    if (gripactive) {
        for (int p = 0; p < NUMPADS; p++)
            f[DEV_STICK1 + p] = menus ? (uint8_t)(padwords[p] & 0x7F) : padbyte(padwords[p]);
    } else {
        f[DEV_STICK1] = JoystickByte(0);
        f[DEV_STICK2] = JoystickByte(1);
        f[5] = f[DEV_PAD4] = 0;
    }
}

void LocalEffectiveInput()
{
    std::memcpy(inputbytes.effective, inputbytes.frame, INPUT_FRAME_SIZE);
    std::memset(inputbytes.effective + INPUT_FRAME_SIZE, 0, EFFECTIVE_SIZE - INPUT_FRAME_SIZE);
}

uint8_t DirectionOfBits(uint8_t bits)
{
    return directionofbits[bits & 0x0F];
}

void DirectionStep(uint8_t direction, int8_t *x, int8_t *z)
{
    *x = direction < 9 ? stepx[direction] : 0;
    *z = direction < 9 ? stepz[direction] : 0;
}

uint8_t InputByte(int index)
{
    if (index < 0 || index >= (int)sizeof(INPUT_BYTES)) return 0;
    if (index < INPUT_FRAME_SIZE) return inputbytes.frame[index];
    if (index < 2 * INPUT_FRAME_SIZE) return inputbytes.linkframe[index - INPUT_FRAME_SIZE];
    return inputbytes.effective[index - 2 * INPUT_FRAME_SIZE];
}

uint8_t EffectiveByte(int device)
{
    if (device < 0 || device >= EFFECTIVE_SIZE) return 0;
    return inputbytes.effective[device];
}

uint8_t TurnDirection(uint8_t bits, int32_t oct)
{
    uint8_t r = directionofbits[bits & 0x0F];
    if (r == 0) return 0;
    uint8_t d = (uint8_t)(((r - 1 - oct) & 7) + 1);
    return bitsofdirection[d];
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

void PollMenuInput()
{
    uint32_t padwords[NUMPADS];
    ReadInputDevices(padwords);
    FillInputFrame(padwords, 1);
    uint8_t sys = 0;
    for (int p = 0; p < NUMPADS; p++)
        sys |= MenuFlagsToSystem(padwords[p]);
    if (!gripactive && joypad4 && (joybytes[0] & INPUT_PAUSE)) sys |= MENUSYS_BACK;
    if (down(SC_SPACE)) sys |= MENUSYS_SELECT;
    if (down(SC_BACKSPACE) || down(SC_ESC)) sys |= MENUSYS_BACK;
    if (down(SC_F9)) sys |= MENUSYS_F9;
    if (down(SC_F10)) sys |= MENUSYS_F10;
    if (down(SC_F1)) sys |= MENUSYS_HELP;
    inputbytes.frame[INPUT_SYSTEM] = sys;
    // The screens read the effective bytes too: left as a match last wrote
    // them, a button held at its end would be a press on the next screen.
    if (linkgame)
        std::memcpy(inputbytes.effective, inputbytes.frame, INPUT_FRAME_SIZE);
    else
        LocalEffectiveInput();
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
    if (flags & PAD_SELECT) sys |= MENUSYS_SELECT;
    if (flags & PAD_BACK) sys |= MENUSYS_BACK;
    if (flags & PAD_HELP) sys |= MENUSYS_HELP;
    if (flags & PAD_F9) sys |= MENUSYS_F9;
    if (flags & PAD_F10) sys |= MENUSYS_F10;
    return sys;
}
