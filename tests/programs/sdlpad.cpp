// sdlpad - a game controller in a window reaches the game: run under Xvfb,
// it opens the PC with the SDL back-end, installs the game-pad driver the
// sample disc carries, plugs in one of SDL's virtual game controllers and
// presses its buttons, and checks what the game's polls read: the pad's
// byte and system bits, the game port's stick A fed by the same controller,
// and the pad gone when the controller is pulled out; then a plain joystick,
// which is a pad as well.
#include "match/matchinput.h"
#include "gripwrite.h"
#include "host/host.h"
#include "field/grip.h"
#include "field/input.h"
#include "pc/pc.h"
#include "render/overlay.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace
{

int failures = 0, passes = 0;

void check(bool ok, const char *what, unsigned got)
{
    if (ok) {
        passes++;
        return;
    }
    failures++;
    std::printf("sdlpad: %s (got 0x%X)\n", what, got);
}

// SDL's events reach the PC at its poll points.
void settle()
{
    for (int i = 0; i < 20; i++) {
        SDL_Delay(5);
        pcpoll();
    }
}

} // namespace

int main()
{
    setenv("KORVA_HOST", "sdl", 1);
    PC_CONFIG cfg = pcdefaultconfig();
    cfg.headless = 0;
    pcstart(cfg);
    if (!hostwindowed()) {
        std::printf("sdlpad: no window (is a display there?)\n");
        return 1;
    }
    std::vector<uint8_t> driver = gripdriverfile();
    if (!InstallGripDriver(driver.data(), (int32_t)driver.size())) {
        std::printf("sdlpad: the driver was refused (%d)\n", (int)griploadresult);
        return 1;
    }
    grip.state = 0;
    InitGrip();
    gripactive = IsGripActive();
    check(gripactive == 1 && grip.activepads == 4, "the driver runs with four pads",
          grip.activepads);

    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "korva test pad";
    int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0) {
        std::printf("sdlpad: no virtual controller: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Joystick *joy = SDL_JoystickOpen(device);
    settle();

    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    settle();
    PollMenuInput();
    check(inputbytes.frame[3] == (INPUT_BUTTON1 | INPUT_RIGHT),
          "A and right are pad 1's button 1 and right", inputbytes.frame[3]);
    // The same controller is stick A of the game port: its first button down.
    check((inp(0x201) & 0x10) == 0, "the game port's button A1 is down", inp(0x201));

    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, 0);
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTX, 0);
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_Y, 1);
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_BACK, 1);
    settle();
    PollMenuInput();
    check(inputbytes.frame[INPUT_SYSTEM] == (MENUSYS_SELECT | MENUSYS_BACK),
          "Y and Back are select and back", inputbytes.frame[INPUT_SYSTEM]);

    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_Y, 0);
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_BACK, 0);
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_START, 1);
    settle();
    curoverlay = OVL_PAUSE;
    PollMatchInput();
    check(inputbytes.frame[INPUT_SYSTEM] == MATCHSYS_PAUSE, "Start pauses a match",
          inputbytes.frame[INPUT_SYSTEM]);

    SDL_JoystickClose(joy);
    SDL_JoystickDetachVirtual(device);
    settle();
    PollMenuInput();
    check(GetPadWord(0) == 0 && inputbytes.frame[INPUT_SYSTEM] == 0,
          "a pulled-out controller is no pad", GetPadWord(0));

    // A plain joystick SDL knows no controller layout for is a pad too: with
    // the driver running the game reads the pads, not the game port.
    SDL_VirtualJoystickDesc plain{};
    plain.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    plain.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    plain.naxes = 2;
    plain.nbuttons = 4;
    plain.name = "korva test stick";
    device = SDL_JoystickAttachVirtualEx(&plain);
    if (device < 0) {
        std::printf("sdlpad: no virtual joystick: %s\n", SDL_GetError());
        return 1;
    }
    check(!SDL_IsGameController(device), "the plain joystick is no game controller", 0);
    joy = SDL_JoystickOpen(device);
    settle();
    SDL_JoystickSetVirtualButton(joy, 0, 1);
    SDL_JoystickSetVirtualAxis(joy, 1, -32768);
    settle();
    PollMenuInput();
    check(inputbytes.frame[3] == (INPUT_BUTTON1 | INPUT_UP),
          "a plain joystick's first button and up are pad 1's button 1 and up",
          inputbytes.frame[3]);
    SDL_JoystickSetVirtualButton(joy, 0, 0);
    SDL_JoystickSetVirtualButton(joy, 2, 1);
    SDL_JoystickSetVirtualAxis(joy, 1, 0);
    settle();
    PollMenuInput();
    check(inputbytes.frame[3] == INPUT_BUTTON3, "its third button is button 3",
          inputbytes.frame[3]);
    SDL_JoystickClose(joy);
    SDL_JoystickDetachVirtual(device);
    settle();
    PollMenuInput();
    check(GetPadWord(0) == 0, "a pulled-out joystick is no pad", GetPadWord(0));

    pcstop();
    std::printf("%d passed, %d failed\n", passes, failures);
    return failures ? 1 : 0;
}
