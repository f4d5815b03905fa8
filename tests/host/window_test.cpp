// window_test.cpp - the SDL window on SDL's dummy video driver: Alt+Enter
// switches to the desktop's full screen and never reaches the PC's
// keyboard, every other key goes through as before; a picture is drawn at
// its whole-factor 4:3 frame with black round it; the mouse moves by the
// picture's pixels, not the window's.
#include "host/host.h"
#include "host/sdlwindow.h"

#include <gtest/gtest.h>

#ifdef KORVA_HAVE_SDL
#include <SDL.h>

#include <cstdlib>
#include <vector>

namespace
{

std::vector<int> codes;
struct MOTION {
    int dx, dy;
};
std::vector<MOTION> motions;

struct SdlWindow {
    SdlWindow()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        codes.clear();
        motions.clear();
        hostsinks = HOST_SINKS{};
        hostsinks.scancode = [](uint8_t code) { codes.push_back(code); };
        hostsinks.mouse = [](int dx, int dy, int) { motions.push_back({dx, dy}); };
        hostopen(0);
    }
    ~SdlWindow()
    {
        hostclose();
        hostsinks = HOST_SINKS{};
        unsetenv("SDL_VIDEODRIVER");
    }
    SDL_Window *window() const { return hostsdlwindow(); }
    // Full screen is the window over the whole display, its size the
    // display's.
    int fullscreen() const
    {
        SDL_Rect desk;
        int w = 0, h = 0;
        SDL_GetWindowSize(window(), &w, &h);
        int covers = SDL_GetDisplayBounds(0, &desk) == 0 && w == desk.w && h == desk.h;
        return hostsdlfullscreen() && covers;
    }
};

// A key as SDL reports it: the key, down or up, the modifiers held, and
// whether it is the keyboard's repeat.
struct KEY {
    SDL_Scancode key;
    int down;
    uint16_t mod;
    int repeat;
};

void push(const KEY &k)
{
    SDL_Event e{};
    e.type = k.down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.type = e.type;
    e.key.state = k.down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = (uint8_t)k.repeat;
    e.key.keysym.scancode = k.key;
    e.key.keysym.mod = k.mod;
    SDL_PushEvent(&e);
}

constexpr SDL_Scancode ENTER = SDL_SCANCODE_RETURN, LALT = SDL_SCANCODE_LALT,
                       RALT = SDL_SCANCODE_RALT;

} // namespace

TEST(Window, AltEnterSwitchesFullScreenAndIsNotThePcsKey)
{
    struct CASE {
        const char *name;
        std::vector<KEY> keys;
        std::vector<int> codes; // what the PC's keyboard receives
        int switches;           // times the full screen is switched
    } cases[] = {
        {"enter", {{ENTER, 1, 0, 0}, {ENTER, 0, 0, 0}}, {0x1C, 0x9C}, 0},
        {"alt+enter",
         {{LALT, 1, 0, 0}, {ENTER, 1, KMOD_LALT, 0}, {ENTER, 0, KMOD_LALT, 0}, {LALT, 0, 0, 0}},
         {0x38, 0xB8},
         1},
        {"alt+enter held: the repeats switch nothing",
         {{LALT, 1, 0, 0},
          {ENTER, 1, KMOD_LALT, 0},
          {ENTER, 1, KMOD_LALT, 1},
          {ENTER, 1, KMOD_LALT, 1},
          {ENTER, 0, KMOD_LALT, 0},
          {LALT, 0, 0, 0}},
         {0x38, 0xB8},
         1},
        {"alt let go before the enter",
         {{LALT, 1, 0, 0}, {ENTER, 1, KMOD_LALT, 0}, {LALT, 0, 0, 0}, {ENTER, 0, 0, 0}},
         {0x38, 0xB8},
         1},
        {"right alt+enter",
         {{RALT, 1, 0, 0}, {ENTER, 1, KMOD_RALT, 0}, {ENTER, 0, KMOD_RALT, 0}, {RALT, 0, 0, 0}},
         {0xE0, 0x38, 0xE0, 0xB8},
         1},
        // Enter held first: the PC saw it go down, so it sees it come up.
        {"enter held, then alt",
         {{ENTER, 1, 0, 0},
          {LALT, 1, 0, 0},
          {ENTER, 1, KMOD_LALT, 1},
          {ENTER, 0, KMOD_LALT, 0},
          {LALT, 0, 0, 0}},
         {0x1C, 0x38, 0x9C, 0xB8},
         0},
        {"alt+x",
         {{LALT, 1, 0, 0},
          {SDL_SCANCODE_X, 1, KMOD_LALT, 0},
          {SDL_SCANCODE_X, 0, KMOD_LALT, 0},
          {LALT, 0, 0, 0}},
         {0x38, 0x2D, 0xAD, 0xB8},
         0},
        {"alt+keypad enter",
         {{LALT, 1, 0, 0},
          {SDL_SCANCODE_KP_ENTER, 1, KMOD_LALT, 0},
          {SDL_SCANCODE_KP_ENTER, 0, KMOD_LALT, 0},
          {LALT, 0, 0, 0}},
         {0x38, 0xE0, 0x1C, 0xE0, 0x9C, 0xB8},
         0},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.name);
        SdlWindow w;
        ASSERT_TRUE(hostwindowed());
        ASSERT_EQ(w.fullscreen(), 0);
        for (const KEY &k : c.keys)
            push(k);
        hostpump(0);
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(w.fullscreen(), c.switches % 2);
    }
}

TEST(Window, AltEnterTwiceComesBackToTheWindow)
{
    SdlWindow w;
    ASSERT_TRUE(hostwindowed());
    SDL_SetWindowSize(w.window(), 1000, 800);
    hostpump(0);
    for (int round = 1; round <= 2; round++) {
        push({LALT, 1, 0, 0});
        push({ENTER, 1, KMOD_LALT, 0});
        push({ENTER, 0, KMOD_LALT, 0});
        push({LALT, 0, 0, 0});
        hostpump(0);
        EXPECT_EQ(w.fullscreen(), round % 2) << round;
    }
    // Back at the size it had, not at the display's.
    int width = 0, height = 0;
    SDL_GetWindowSize(w.window(), &width, &height);
    EXPECT_EQ(width, 1000);
    EXPECT_EQ(height, 800);
    EXPECT_EQ(codes, (std::vector<int>{0x38, 0xB8, 0x38, 0xB8}));
}

// The window's row y from x0 to x1 (exclusive), as 0x00RRGGBB.
std::vector<uint32_t> windowrow(SDL_Window *window, int y, int x0, int x1)
{
    std::vector<uint32_t> row((size_t)(x1 - x0));
    SDL_Rect r{x0, y, x1 - x0, 1};
    SDL_RenderReadPixels(SDL_GetRenderer(window), &r, SDL_PIXELFORMAT_RGB888, row.data(),
                         (x1 - x0) * 4);
    for (uint32_t &p : row)
        p &= 0xFFFFFF;
    return row;
}

TEST(Window, PictureDrawnAtItsWholeFactorFrameLetterboxed)
{
    // 320 x 200 in a 1000 x 800 window: 320 x 240 x 3, 960 x 720 at
    // (20, 40). A 320 x 480 movie frame: 640 x 480 once, at (180, 160).
    struct CASE {
        int w, h;
        int x, y, fw, fh;
    } cases[] = {
        {320, 200, 20, 40, 960, 720},
        {320, 480, 180, 160, 640, 480},
    };
    SdlWindow w;
    ASSERT_TRUE(hostwindowed());
    SDL_SetWindowSize(w.window(), 1000, 800);
    hostpump(0);
    for (const CASE &c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        std::vector<uint32_t> picture((size_t)c.w * c.h, 0x3060C0);
        hostpresent(picture.data(), c.w, c.h);
        int mid = c.y + c.fh / 2;
        std::vector<uint32_t> across = windowrow(w.window(), mid, 0, 1000);
        for (int x : {0, c.x - 1, c.x + c.fw, 999})
            EXPECT_EQ(across[(size_t)x], 0u) << "bar at x " << x;
        for (int x : {c.x, c.x + c.fw / 2, c.x + c.fw - 1})
            EXPECT_EQ(across[(size_t)x], 0x3060C0u) << "picture at x " << x;
        int midx = c.x + c.fw / 2;
        for (int y : {c.y - 1, c.y + c.fh})
            EXPECT_EQ(windowrow(w.window(), y, midx, midx + 1)[0], 0u) << "bar at y " << y;
        for (int y : {c.y, c.y + c.fh - 1})
            EXPECT_EQ(windowrow(w.window(), y, midx, midx + 1)[0], 0x3060C0u)
                << "picture at y " << y;
    }
}

TEST(Window, MouseMovesByThePicturesPixels)
{
    // A 1280 x 960 frame is a 640 x 480 picture twice over: three window
    // pixels across are 1.5 of its pixels, 3 mickeys (two a pixel); down,
    // 1.5 pixels are one mickey, and the half left over makes the next
    // window pixel's motion a whole one.
    SdlWindow w;
    ASSERT_TRUE(hostwindowed());
    SDL_SetWindowSize(w.window(), 1280, 960);
    hostpump(0);
    std::vector<uint32_t> picture(640 * 480, 0);
    hostpresent(picture.data(), 640, 480);
    motions.clear();
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = 3;
    e.motion.yrel = 3;
    SDL_PushEvent(&e);
    e.motion.xrel = 0;
    e.motion.yrel = 1;
    SDL_PushEvent(&e);
    hostpump(0);
    ASSERT_EQ(motions.size(), 2u);
    EXPECT_EQ(motions[0].dx, 3);
    EXPECT_EQ(motions[0].dy, 1);
    EXPECT_EQ(motions[1].dx, 0);
    EXPECT_EQ(motions[1].dy, 1);
}

#else
TEST(Window, NeedsSdl)
{
    GTEST_SKIP() << "built without SDL2";
}
#endif
