// sdl.cpp - the SDL2 back-end: a resizable window showing the PC's picture
// at 4:3, scaled by whole factors or to fit (hostframe), Alt+Enter for the desktop's
// full screen; the host's keys as set-1 scan codes, its mouse as mouse motion, up to
// two joysticks as the game port's sticks A and B, and up to four game
// controllers as the pad adapter's pads; its audio device plays what the
// PC's sound card plays. The only file of the project that
// includes SDL.
#include "aspect.h"
#include "backend.h"
#include "host.h"
#include "sdlwindow.h"

#ifdef KORVA_HAVE_SDL
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

SDL_Window *window = nullptr;
SDL_Renderer *renderer = nullptr;
SDL_Texture *texture = nullptr;
int texw = 0, texh = 0;
// Where the picture was drawn last, in window coordinates (which a
// high-density display's pixels may outnumber): the mouse's motion is
// measured against it.
HOST_RECT shown;
int mousexrest = 0, mouseyrest = 0; // motion not yet a whole mickey

// --- keys ------------------------------------------------------------------

struct KEY_MAP {
    SDL_Scancode key;
    uint8_t code;     // set-1 make code
    uint8_t extended; // sent behind an E0 prefix
};

// clang-format off
const KEY_MAP keymap[] = {
    {SDL_SCANCODE_ESCAPE, 0x01, 0},       {SDL_SCANCODE_1, 0x02, 0},
    {SDL_SCANCODE_2, 0x03, 0},            {SDL_SCANCODE_3, 0x04, 0},
    {SDL_SCANCODE_4, 0x05, 0},            {SDL_SCANCODE_5, 0x06, 0},
    {SDL_SCANCODE_6, 0x07, 0},            {SDL_SCANCODE_7, 0x08, 0},
    {SDL_SCANCODE_8, 0x09, 0},            {SDL_SCANCODE_9, 0x0A, 0},
    {SDL_SCANCODE_0, 0x0B, 0},            {SDL_SCANCODE_MINUS, 0x0C, 0},
    {SDL_SCANCODE_EQUALS, 0x0D, 0},       {SDL_SCANCODE_BACKSPACE, 0x0E, 0},
    {SDL_SCANCODE_TAB, 0x0F, 0},          {SDL_SCANCODE_Q, 0x10, 0},
    {SDL_SCANCODE_W, 0x11, 0},            {SDL_SCANCODE_E, 0x12, 0},
    {SDL_SCANCODE_R, 0x13, 0},            {SDL_SCANCODE_T, 0x14, 0},
    {SDL_SCANCODE_Y, 0x15, 0},            {SDL_SCANCODE_U, 0x16, 0},
    {SDL_SCANCODE_I, 0x17, 0},            {SDL_SCANCODE_O, 0x18, 0},
    {SDL_SCANCODE_P, 0x19, 0},            {SDL_SCANCODE_LEFTBRACKET, 0x1A, 0},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B, 0}, {SDL_SCANCODE_RETURN, 0x1C, 0},
    {SDL_SCANCODE_LCTRL, 0x1D, 0},        {SDL_SCANCODE_A, 0x1E, 0},
    {SDL_SCANCODE_S, 0x1F, 0},            {SDL_SCANCODE_D, 0x20, 0},
    {SDL_SCANCODE_F, 0x21, 0},            {SDL_SCANCODE_G, 0x22, 0},
    {SDL_SCANCODE_H, 0x23, 0},            {SDL_SCANCODE_J, 0x24, 0},
    {SDL_SCANCODE_K, 0x25, 0},            {SDL_SCANCODE_L, 0x26, 0},
    {SDL_SCANCODE_SEMICOLON, 0x27, 0},    {SDL_SCANCODE_APOSTROPHE, 0x28, 0},
    {SDL_SCANCODE_GRAVE, 0x29, 0},        {SDL_SCANCODE_LSHIFT, 0x2A, 0},
    {SDL_SCANCODE_BACKSLASH, 0x2B, 0},    {SDL_SCANCODE_NONUSHASH, 0x2B, 0},
    {SDL_SCANCODE_Z, 0x2C, 0},            {SDL_SCANCODE_X, 0x2D, 0},
    {SDL_SCANCODE_C, 0x2E, 0},            {SDL_SCANCODE_V, 0x2F, 0},
    {SDL_SCANCODE_B, 0x30, 0},            {SDL_SCANCODE_N, 0x31, 0},
    {SDL_SCANCODE_M, 0x32, 0},            {SDL_SCANCODE_COMMA, 0x33, 0},
    {SDL_SCANCODE_PERIOD, 0x34, 0},       {SDL_SCANCODE_SLASH, 0x35, 0},
    {SDL_SCANCODE_RSHIFT, 0x36, 0},       {SDL_SCANCODE_KP_MULTIPLY, 0x37, 0},
    {SDL_SCANCODE_LALT, 0x38, 0},         {SDL_SCANCODE_SPACE, 0x39, 0},
    {SDL_SCANCODE_CAPSLOCK, 0x3A, 0},     {SDL_SCANCODE_F1, 0x3B, 0},
    {SDL_SCANCODE_F2, 0x3C, 0},           {SDL_SCANCODE_F3, 0x3D, 0},
    {SDL_SCANCODE_F4, 0x3E, 0},           {SDL_SCANCODE_F5, 0x3F, 0},
    {SDL_SCANCODE_F6, 0x40, 0},           {SDL_SCANCODE_F7, 0x41, 0},
    {SDL_SCANCODE_F8, 0x42, 0},           {SDL_SCANCODE_F9, 0x43, 0},
    {SDL_SCANCODE_F10, 0x44, 0},          {SDL_SCANCODE_NUMLOCKCLEAR, 0x45, 0},
    {SDL_SCANCODE_SCROLLLOCK, 0x46, 0},   {SDL_SCANCODE_KP_7, 0x47, 0},
    {SDL_SCANCODE_KP_8, 0x48, 0},         {SDL_SCANCODE_KP_9, 0x49, 0},
    {SDL_SCANCODE_KP_MINUS, 0x4A, 0},     {SDL_SCANCODE_KP_4, 0x4B, 0},
    {SDL_SCANCODE_KP_5, 0x4C, 0},         {SDL_SCANCODE_KP_6, 0x4D, 0},
    {SDL_SCANCODE_KP_PLUS, 0x4E, 0},      {SDL_SCANCODE_KP_1, 0x4F, 0},
    {SDL_SCANCODE_KP_2, 0x50, 0},         {SDL_SCANCODE_KP_3, 0x51, 0},
    {SDL_SCANCODE_KP_0, 0x52, 0},         {SDL_SCANCODE_KP_PERIOD, 0x53, 0},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56, 0}, {SDL_SCANCODE_F11, 0x57, 0},
    {SDL_SCANCODE_KP_ENTER, 0x1C, 1},     {SDL_SCANCODE_RCTRL, 0x1D, 1},
    {SDL_SCANCODE_KP_DIVIDE, 0x35, 1},    {SDL_SCANCODE_RALT, 0x38, 1},
    {SDL_SCANCODE_HOME, 0x47, 1},         {SDL_SCANCODE_UP, 0x48, 1},
    {SDL_SCANCODE_PAGEUP, 0x49, 1},       {SDL_SCANCODE_LEFT, 0x4B, 1},
    {SDL_SCANCODE_RIGHT, 0x4D, 1},        {SDL_SCANCODE_END, 0x4F, 1},
    {SDL_SCANCODE_DOWN, 0x50, 1},         {SDL_SCANCODE_PAGEDOWN, 0x51, 1},
    {SDL_SCANCODE_INSERT, 0x52, 1},       {SDL_SCANCODE_DELETE, 0x53, 1},
    {SDL_SCANCODE_LGUI, 0x5B, 1},         {SDL_SCANCODE_RGUI, 0x5C, 1},
    {SDL_SCANCODE_APPLICATION, 0x5D, 1},
};
// clang-format on

// Keys the PC has seen go down, so that they can be let go when the window
// loses the keyboard (the PC would never see them come up).
uint8_t held[SDL_NUM_SCANCODES];

void send(std::initializer_list<uint8_t> bytes)
{
    if (!hostsinks.scancode) return;
    for (uint8_t b : bytes)
        hostsinks.scancode(b);
}

const KEY_MAP *find_key(SDL_Scancode key)
{
    for (const KEY_MAP &k : keymap)
        if (k.key == key) return &k;
    return nullptr;
}

void key_event(SDL_Scancode key, int down)
{
    // F12 asks the PC's screen for a picture; it is not the PC's key.
    if (key == SDL_SCANCODE_F12) {
        if (down && hostsinks.snapshot) hostsinks.snapshot();
        return;
    }
    // The two keys whose set-1 bytes are sequences of their own.
    if (key == SDL_SCANCODE_PAUSE) {
        if (down) send({0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5});
        return;
    }
    if (key == SDL_SCANCODE_PRINTSCREEN) {
        if (down)
            send({0xE0, 0x2A, 0xE0, 0x37});
        else
            send({0xE0, 0xB7, 0xE0, 0xAA});
        held[key] = (uint8_t)down;
        return;
    }
    const KEY_MAP *k = find_key(key);
    if (!k) return;
    if (!down && !held[key]) return;
    held[key] = (uint8_t)down;
    uint8_t code = (uint8_t)(down ? k->code : k->code | 0x80);
    if (k->extended)
        send({0xE0, code});
    else
        send({code});
}

void release_all()
{
    for (int i = 0; i < SDL_NUM_SCANCODES; i++)
        if (held[i]) key_event((SDL_Scancode)i, 0);
}

// --- mouse -----------------------------------------------------------------

int mousebuttons()
{
    uint32_t s = SDL_GetMouseState(nullptr, nullptr);
    int b = 0;
    if (s & SDL_BUTTON(SDL_BUTTON_LEFT)) b |= 1;
    if (s & SDL_BUTTON(SDL_BUTTON_RIGHT)) b |= 2;
    if (s & SDL_BUTTON(SDL_BUTTON_MIDDLE)) b |= 4;
    return b;
}

// Motion measured in a 640 x 480 picture filling the frame the picture is
// shown in: two mickeys a pixel across and one down, which is what the
// library's position moves by one pixel for. Parts of a mickey are kept for
// the next motion, so a slow hand on a big window still moves the pointer.
void mouse_event(int xrel, int yrel)
{
    if (!hostsinks.mouse) return;
    int fw = shown.w > 0 ? shown.w : 640, fh = shown.h > 0 ? shown.h : 480;
    mousexrest += xrel * 2 * 640;
    mouseyrest += yrel * 480;
    int dx = mousexrest / fw, dy = mouseyrest / fh;
    mousexrest -= dx * fw;
    mouseyrest -= dy * fh;
    hostsinks.mouse(dx, dy, mousebuttons());
}

// --- joysticks ---------------------------------------------------------------

struct HOST_STICK {
    SDL_Joystick *joy = nullptr;
    SDL_JoystickID id = -1;
    int x = 0, y = 0;
    int hatx = 0, haty = 0; // a hat pressed overrides the axes
    int buttons = 0;        // host buttons, bit per button
};

HOST_STICK sticks[2];

// A pad place of the adapter: a game controller, or a plain joystick SDL
// knows no controller layout for, which is offered there too: while the
// pad driver runs the game reads the pads and not the game port, and the
// joystick would be dead without KORVA_PADS=0.
constexpr int HOSTPADS = 4;
struct HOST_PAD {
    SDL_GameController *pad = nullptr;
    SDL_JoystickID id = -1;
    int stick = -1; // the plain joystick of sticks[] on this place
};
HOST_PAD pads[HOSTPADS];

// A plain joystick's first four buttons are the driver's buttons 2-5, as a
// controller's A, B, X, Y: buttons 1-3 and select.
uint32_t stickpadbuttons(int buttons)
{
    return (uint32_t)(buttons & 0x0F) << 2;
}

int stick_of(SDL_JoystickID id)
{
    for (int i = 0; i < 2; i++)
        if (sticks[i].joy && sticks[i].id == id) return i;
    return -1;
}

// The game port sees stick A and, when a second joystick is there, stick B;
// with one joystick its third and fourth buttons are stick B's buttons, as
// a four-button pad is wired.
void report_sticks()
{
    if (!hostsinks.joystick) return;
    for (int i = 0; i < 2; i++) {
        const HOST_STICK &s = sticks[i];
        int connected = s.joy != nullptr;
        int buttons = s.buttons & 3;
        if (i == 1 && !connected && sticks[0].joy) buttons = sticks[0].buttons >> 2 & 3;
        int x = s.hatx ? s.hatx * 32767 : s.x;
        int y = s.haty ? s.haty * 32767 : s.y;
        hostsinks.joystick(i, connected, x, y, buttons);
    }
    if (!hostsinks.pad) return;
    for (int p = 0; p < HOSTPADS; p++) {
        if (pads[p].stick < 0) continue;
        const HOST_STICK &s = sticks[pads[p].stick];
        int x = s.hatx ? s.hatx * 32767 : s.x;
        int y = s.haty ? s.haty * 32767 : s.y;
        hostsinks.pad(p, 1, x, y, stickpadbuttons(s.buttons));
    }
}

void give_stick_pad(int device, int stick)
{
    if (SDL_IsGameController(device)) return;
    for (HOST_PAD &p : pads)
        if (!p.pad && p.stick < 0) {
            p.stick = stick;
            return;
        }
}

void open_stick(int device)
{
    if (stick_of(SDL_JoystickGetDeviceInstanceID(device)) >= 0) return;
    for (HOST_STICK &s : sticks) {
        if (s.joy) continue;
        s = HOST_STICK{};
        s.joy = SDL_JoystickOpen(device);
        if (s.joy) {
            s.id = SDL_JoystickInstanceID(s.joy);
            give_stick_pad(device, (int)(&s - sticks));
        }
        break;
    }
    report_sticks();
}

void close_stick(SDL_JoystickID id)
{
    int i = stick_of(id);
    if (i < 0) return;
    SDL_JoystickClose(sticks[i].joy);
    sticks[i] = HOST_STICK{};
    for (int p = 0; p < HOSTPADS; p++)
        if (pads[p].stick == i) {
            pads[p].stick = -1;
            if (hostsinks.pad) hostsinks.pad(p, 0, 0, 0, 0);
        }
    report_sticks();
}

void joy_event(const SDL_Event &e)
{
    switch (e.type) {
    case SDL_JOYDEVICEADDED: open_stick(e.jdevice.which); return;
    case SDL_JOYDEVICEREMOVED: close_stick(e.jdevice.which); return;
    case SDL_JOYAXISMOTION: {
        int i = stick_of(e.jaxis.which);
        if (i < 0 || e.jaxis.axis > 1) return;
        (e.jaxis.axis ? sticks[i].y : sticks[i].x) = e.jaxis.value;
        break;
    }
    case SDL_JOYHATMOTION: {
        int i = stick_of(e.jhat.which);
        if (i < 0 || e.jhat.hat != 0) return;
        int v = e.jhat.value;
        sticks[i].hatx = (v & SDL_HAT_RIGHT) ? 1 : (v & SDL_HAT_LEFT) ? -1 : 0;
        sticks[i].haty = (v & SDL_HAT_DOWN) ? 1 : (v & SDL_HAT_UP) ? -1 : 0;
        break;
    }
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: {
        int i = stick_of(e.jbutton.which);
        if (i < 0 || e.jbutton.button > 3) return;
        int bit = 1 << e.jbutton.button;
        sticks[i].buttons =
            e.type == SDL_JOYBUTTONDOWN ? sticks[i].buttons | bit : sticks[i].buttons & ~bit;
        break;
    }
    default: return;
    }
    report_sticks();
}

// --- game controllers ----------------------------------------------------------

// The standard controller layout on the pad driver's buttons. The game's
// default button map reads driver buttons 2, 3, 4 as buttons 1-3, 5 as
// select (camera view 0), 6 back (view 1), 7 help (view 2), 1 F9 and 0 F10,
// which is also the pause of a match.
struct PAD_BUTTON {
    SDL_GameControllerButton button;
    uint8_t bit; // driver button
};

const PAD_BUTTON padbuttons[] = {
    {SDL_CONTROLLER_BUTTON_A, 2},
    {SDL_CONTROLLER_BUTTON_B, 3},
    {SDL_CONTROLLER_BUTTON_X, 4},
    {SDL_CONTROLLER_BUTTON_Y, 5},
    {SDL_CONTROLLER_BUTTON_BACK, 6},
    {SDL_CONTROLLER_BUTTON_GUIDE, 7},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1},
    {SDL_CONTROLLER_BUTTON_START, 0},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 8},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, 9},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 10},
};

int pad_of(SDL_JoystickID id)
{
    for (int i = 0; i < HOSTPADS; i++)
        if (pads[i].pad && pads[i].id == id) return i;
    return -1;
}

// The whole state of a pad, read from SDL: the left stick, overridden by the
// D-pad while it is pressed, and the buttons of the table.
void report_pad(int i)
{
    if (!hostsinks.pad) return;
    SDL_GameController *c = pads[i].pad;
    if (!c) {
        hostsinks.pad(i, 0, 0, 0, 0);
        return;
    }
    int x = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
    int y = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
    if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) x = -32768;
    if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) x = 32767;
    if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP)) y = -32768;
    if (SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) y = 32767;
    uint32_t buttons = 0;
    for (const PAD_BUTTON &b : padbuttons)
        if (SDL_GameControllerGetButton(c, b.button)) buttons |= 1u << b.bit;
    hostsinks.pad(i, 1, x, y, buttons);
}

void open_pad(int device)
{
    if (!SDL_IsGameController(device)) return;
    if (pad_of(SDL_JoystickGetDeviceInstanceID(device)) >= 0) return;
    for (int i = 0; i < HOSTPADS; i++) {
        if (pads[i].pad || pads[i].stick >= 0) continue;
        pads[i].pad = SDL_GameControllerOpen(device);
        if (!pads[i].pad) return;
        pads[i].id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pads[i].pad));
        report_pad(i);
        return;
    }
}

void close_pad(SDL_JoystickID id)
{
    int i = pad_of(id);
    if (i < 0) return;
    SDL_GameControllerClose(pads[i].pad);
    pads[i] = HOST_PAD{};
    report_pad(i);
}

void pad_event(const SDL_Event &e)
{
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: open_pad(e.cdevice.which); return;
    case SDL_CONTROLLERDEVICEREMOVED: close_pad(e.cdevice.which); return;
    case SDL_CONTROLLERAXISMOTION: {
        int i = pad_of(e.caxis.which);
        if (i >= 0) report_pad(i);
        return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        int i = pad_of(e.cbutton.which);
        if (i >= 0) report_pad(i);
        return;
    }
    }
}

// ---- the window ----------------------------------------------------------

// The picture of the last present, in the frame the window's size gives it;
// the rest of the window black.
void draw()
{
    if (!renderer) return;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (texture) {
        int outw = 0, outh = 0, winw = 0, winh = 0;
        SDL_GetRendererOutputSize(renderer, &outw, &outh);
        SDL_GetWindowSize(window, &winw, &winh);
        HOST_RECT f = hostframe(texw, texh, outw, outh, hostscalefit);
        SDL_Rect to{f.x, f.y, f.w, f.h};
        SDL_RenderCopy(renderer, texture, nullptr, &to);
        if (outw > 0 && outh > 0)
            shown = HOST_RECT{f.x * winw / outw, f.y * winh / outh, f.w * winw / outw,
                              f.h * winh / outh};
    }
    SDL_RenderPresent(renderer);
}

// The full screen is the window without its frame over the whole display,
// and back in its old place: SDL's desktop full screen waits for a window
// manager to grant it, and without one SDL took the display's size while
// the window kept its own, the picture framed for the one and shown in the
// other (shifted up by half the difference, in and out).
HOST_RECT windowed; // the window's place before the full screen
int fullscreen = 0;

void toggle_fullscreen()
{
    if (!fullscreen) {
        SDL_Rect desk;
        int display = SDL_GetWindowDisplayIndex(window);
        if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &desk) != 0) {
            std::fprintf(stderr, "korva: the full screen could not be entered: %s\n",
                         SDL_GetError());
            return;
        }
        SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
        SDL_GetWindowSize(window, &windowed.w, &windowed.h);
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowPosition(window, desk.x, desk.y);
        SDL_SetWindowSize(window, desk.w, desk.h);
        fullscreen = 1;
    } else {
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, windowed.w, windowed.h);
        SDL_SetWindowPosition(window, windowed.x, windowed.y);
        fullscreen = 0;
    }
    draw();
}

// Alt+Enter is the window's key, not the PC's: the Enter's make code is not
// sent, and its break then finds no key held and is not sent either. The
// Alt's codes go through, as the PC saw the Alt go down. A held Alt+Enter
// repeats without switching again.
int window_key(const SDL_KeyboardEvent &k)
{
    if (k.type != SDL_KEYDOWN || k.keysym.scancode != SDL_SCANCODE_RETURN) return 0;
    if (!(k.keysym.mod & KMOD_ALT)) return 0;
    if (!k.repeat) toggle_fullscreen();
    return 1;
}

// The window's first size: the biggest whole multiple of 640 x 480 the
// desktop holds, so that the 640 x 480 screens and the 320-pixel modes
// both fill it by whole factors.
void first_size(int *w, int *h)
{
    SDL_Rect desk{0, 0, 1280, 1024};
    if (SDL_GetDisplayUsableBounds(0, &desk) != 0) SDL_GetDisplayBounds(0, &desk);
    hostwindowsize(desk.w, desk.h, w, h);
}

int open()
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 0;
    // Sticks and controllers are welcome but not needed; their devices
    // arrive as events, and are plugged in and out while the game runs.
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    for (HOST_PAD &p : pads)
        p = HOST_PAD{};
    for (auto &h : held)
        h = 0;
    for (HOST_STICK &st : sticks)
        st = HOST_STICK{};
    shown = HOST_RECT{};
    windowed = HOST_RECT{};
    fullscreen = 0;
    mousexrest = mouseyrest = 0;
    int w, h;
    first_size(&w, &h);
    window = SDL_CreateWindow("Korvane '97", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_RESIZABLE);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 0;
    }
    renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        SDL_DestroyWindow(window);
        window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 0;
    }
    SDL_SetWindowMinimumSize(window, 320, 240);
    // Whole factors repeat pixels; the stretch of a 200-line mode to 4:3
    // repeats rows, never blurs them.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    draw();
    return 1;
}

void close()
{
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
    texw = texh = 0;
    for (HOST_STICK &st : sticks) {
        if (st.joy) SDL_JoystickClose(st.joy);
        st = HOST_STICK{};
    }
    for (HOST_PAD &p : pads) {
        if (p.pad) SDL_GameControllerClose(p.pad);
        p = HOST_PAD{};
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void pump(uint64_t)
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            if (hostsinks.quit) hostsinks.quit();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (window_key(e.key)) break;
            // A held key repeats its make code, as the keyboard's typematic does.
            key_event(e.key.keysym.scancode, e.type == SDL_KEYDOWN);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) release_all();
            // A new size is drawn at once, not at the PC's next retrace.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_EXPOSED)
                draw();
            break;
        case SDL_MOUSEMOTION: mouse_event(e.motion.xrel, e.motion.yrel); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: mouse_event(0, 0); break;
        default:
            joy_event(e);
            pad_event(e);
        }
    }
}

uint64_t nextdue()
{
    return UINT64_MAX;
}

void present(const uint32_t *pixels, int width, int height)
{
    if (!renderer || width <= 0 || height <= 0) return;
    if (!texture || texw != width || texh != height) {
        if (texture) SDL_DestroyTexture(texture);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                    width, height);
        texw = width;
        texh = height;
    }
    if (!texture) return;
    SDL_UpdateTexture(texture, nullptr, pixels, width * 4);
    draw();
}

// --- audio out -------------------------------------------------------------

// The device plays 16-bit stereo at its own rate; the card's frames reach it
// by linear interpolation. The queue holds about 120 ms: a host that falls
// behind loses the newest frames rather than letting the sound lag more and
// more behind the picture.
constexpr int QUEUE_MS = 120;

struct SDL_AUDIO {
    SDL_AudioDeviceID dev = 0;
    int freq = 0;
    int inrate = 0;
    uint64_t step = 0;  // input frames an output frame, 32.32
    uint64_t phase = 0; // next output's place after the previous input frame
    int16_t prev[2] = {0, 0};
    std::vector<int16_t> out;
};

SDL_AUDIO audio;

uint32_t queue_cap()
{
    return (uint32_t)audio.freq * QUEUE_MS / 1000 * 4;
}

void audio_open()
{
    audio = SDL_AUDIO{};
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "korva: no audio out (%s); the game runs silent\n", SDL_GetError());
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 512;
    audio.dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!audio.dev) {
        std::fprintf(stderr, "korva: no audio out (%s); the game runs silent\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    audio.freq = have.freq;
    SDL_PauseAudioDevice(audio.dev, 0);
}

void audio_close()
{
    if (!audio.dev) return;
    SDL_CloseAudioDevice(audio.dev);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio = SDL_AUDIO{};
}

void resample(const int16_t *in, int frames)
{
    audio.out.clear();
    uint64_t end = (uint64_t)frames << 32;
    while (audio.phase < end) {
        uint64_t i = audio.phase >> 32;
        int64_t frac = (int64_t)(audio.phase & 0xFFFFFFFFu);
        for (int c = 0; c < 2; c++) {
            int64_t a = i == 0 ? audio.prev[c] : in[2 * (i - 1) + c];
            int64_t b = in[2 * i + c];
            audio.out.push_back((int16_t)(a + ((b - a) * frac >> 32)));
        }
        audio.phase += audio.step;
    }
    audio.phase -= end;
    audio.prev[0] = in[2 * frames - 2];
    audio.prev[1] = in[2 * frames - 1];
}

void play(const int16_t *stereo, int frames, int rate_hz)
{
    if (!audio.dev) return;
    if (rate_hz != audio.inrate) {
        audio.inrate = rate_hz;
        audio.step = ((uint64_t)rate_hz << 32) / (uint64_t)audio.freq;
        audio.phase = 0;
    }
    resample(stereo, frames);
    uint32_t queued = SDL_GetQueuedAudioSize(audio.dev);
    uint32_t room = queued < queue_cap() ? queue_cap() - queued : 0;
    uint32_t bytes = (uint32_t)audio.out.size() * 2;
    if (bytes > room) bytes = room & ~3u;
    if (bytes) SDL_QueueAudio(audio.dev, audio.out.data(), bytes);
}

int open_all()
{
    if (!open()) return 0;
    audio_open();
    return 1;
}

void close_all()
{
    audio_close();
    close();
}

const HOST_BACKEND backend = {"sdl", open_all, close_all, pump, nextdue, present, 1, play};

} // namespace

const HOST_BACKEND *sdlbackend = &backend;

SDL_Window *hostsdlwindow()
{
    return window;
}

int hostsdlfullscreen()
{
    return window ? fullscreen : 0;
}

uint32_t hostsdlaudioqueued()
{
    return audio.dev ? SDL_GetQueuedAudioSize(audio.dev) : 0;
}

uint32_t hostsdlaudiocap()
{
    return audio.dev ? queue_cap() : 0;
}

void hostsdlaudiopause(int paused)
{
    if (audio.dev) SDL_PauseAudioDevice(audio.dev, paused);
}
#else
const HOST_BACKEND *sdlbackend = nullptr;

SDL_Window *hostsdlwindow()
{
    return nullptr;
}

int hostsdlfullscreen()
{
    return 0;
}

uint32_t hostsdlaudioqueued()
{
    return 0;
}

uint32_t hostsdlaudiocap()
{
    return 0;
}

void hostsdlaudiopause(int) {}
#endif
