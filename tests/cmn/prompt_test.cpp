// The library's modal box, its exit and pause prompts, the status line and
// the debug hot keys, with keys typed through the keyboard controller.
#include "cmn/createw.h"
#include "cmn/getargb.h"
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "cmn/memdisp.h"
#include "cmn/memman.h"
#include "font/textman.h"
#include "host/headless.h"
#include "testpc.h"
#include "tga/initgrf.h"
#include "tga/readpix.h"
#include "tga/writepix.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{

// Schedules script lines ("tap y", "press lshift", ...) 20 ms apart from
// now; they arrive while the program waits.
void typekeys(const std::vector<std::string> &events)
{
    // Each script line is the time in milliseconds on the PC's clock, a space and the event; the
    // first event is due 20 ms after now and each later one 20 ms after the one before.
    std::string script;
    uint64_t at = pcclock_us() / 1000 + 20;
    for (const std::string &e : events) {
        script += std::to_string(at) + " " + e + "\n";
        at += 20;
    }
    std::string error;
    // A fatal assertion inside this void helper returns only from typekeys, so the calling test
    // still goes on to open its prompt.
    ASSERT_TRUE(headlessscript(script.c_str(), &error)) << error;
}

std::function<void()> shown; // runs when a prompt shows its drawing
void showhook()
{
    // SetUp clears shown, so a lambda that captured an earlier test's locals is never called by a
    // later test.
    if (shown) shown();
}

int exits;
void countexit()
{
    exits++;
}

std::vector<int> buttons; // the pointer's buttons, one value a call
size_t buttonread;
int scriptedbuttons()
{
    // Past the end of the list the last value repeats, so a prompt that keeps polling sees the
    // final state held; the list must not be empty while this hook is installed.
    return buttonread < buttons.size() ? buttons[buttonread++] : buttons.back();
}

struct Prompt : testing::Test {
    TestPC pc;
    void SetUp() override
    {
        ASSERT_GT(initmemmandefault(200), 0);
        // 320 by 200 matches the loops in screenpixels and scene.
        initgraphics(320, 200, 8);
        inittextman();
        inittimer(100);
        numlockoff();
        installkeyboard();
        setkeyreader(readkeyfiltered);
        // Black, white and the outline's red at 0, 1 and 2; greys above.
        uint8_t rgb[768];
        // A grey ramp, 60 for index 0 up to 187 for 255, and then the first three entries are
        // overwritten with black, white and red.
        for (int i = 0; i < 256; i++)
            rgb[i * 3] = rgb[i * 3 + 1] = rgb[i * 3 + 2] = (uint8_t)(60 + i / 2);
        const uint8_t fixed[9] = {0, 0, 0, 255, 255, 255, 0xAA, 0, 0};
        std::memcpy(rgb, fixed, 9);
        setpalette8(0, 256, rgb);
        // The shown lambdas rely on the library calling this hook slot each time a prompt's
        // drawing appears; the pause prompt calls it twice, once for the box and once for the
        // restored screen.
        sysconfig.cursorhooks[2] = showhook;
        shown = nullptr;
        exits = 0;
    }
    // A pattern on the screen, and the caller's own window current.
    WINDOW_HEADER *scene()
    {
        setscreenwindow();
        // The colours run from 10 to 209, clear of the black, white and red at 0 to 2.
        for (int y = 0; y < 200; y += 2)
            for (int x = 0; x < 320; x += 3)
                writepixel(x, y, (uint32_t)((x + y) % 200 + 10));
        // The caller's own window, clip, text colour and text position are all set to values the
        // box must leave untouched.
        WINDOW_HEADER *own = newwindow(32, 32, 0);
        setwindow(own);
        setclip(2, 30, 3, 29);
        textcolour(9, 4);
        settextpos(5, 6);
        return own;
    }
};

std::vector<uint32_t> screenpixels()
{
    // The current window is saved by value and put back quietly, so reading the screen does not
    // disturb the window state that the tests compare afterwards.
    WINDOW_HEADER saved = curwindow;
    setscreenwindow();
    std::vector<uint32_t> p;
    // Row by row, so pixel (x, y) sits at y * 320 + x; for example, before[79 * 320 + 99] is (99,
    // 79).
    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 320; x++)
            p.push_back(readpixel(x, y));
    setwindowquiet(&saved);
    return p;
}

TEST_F(Prompt, TheBoxAnswersYesForYAndNoForAnyOtherKey)
{
    const struct {
        std::vector<std::string> keys;
        int answer;
    } cases[] = {
        {{"tap y"}, 1},     {{"press lshift", "tap y", "release lshift"}, 1},
        {{"tap n"}, 0},     {{"tap esc"}, 0},
        {{"tap enter"}, 0}, {{"tap space"}, 0},
        {{"tap up"}, 0},    {{"tap f1"}, 0},
        {{"tap 1"}, 0},
    };
    for (const auto &c : cases) {
        // This names the middle event, which is "tap y" for the three-event shift case and the
        // only event otherwise.
        SCOPED_TRACE(c.keys[c.keys.size() / 2]);
        typekeys(c.keys);
        // The last argument is the mask of pointer buttons that close the box, as the pointer test
        // shows.
        EXPECT_EQ(messagebox("Sure?", 100, 80, 120, 24, 1), c.answer);
    }
}

TEST_F(Prompt, TheBoxDrawsOverTheScreenAndPutsItBack)
{
    WINDOW_HEADER *own = scene();
    // Window and text state are copied whole and compared byte for byte once the box has closed.
    WINDOW_HEADER current = curwindow, screen = screenwindow;
    TEXT_STATE text;
    savetextstate(&text);
    std::vector<uint32_t> before = screenpixels();
    uint32_t red = findcolour(0xFFAA0000), white = findcolour(0xFFFFFFFF);
    ASSERT_EQ(red, 2u);
    ASSERT_EQ(white, 1u);
    int inside = -1, outline = -1, whites = 0, outside = -1;
    shown = [&] {
        if (inside >= 0) return; // the screen put back shows again
        WINDOW_HEADER saved = curwindow;
        setscreenwindow();
        // The box is placed at (100, 80), so (101, 81) is inside it, (104, 84) lies on its outline
        // and (99, 79) is just outside it.
        inside = (int)readpixel(101, 81);
        outline = (int)readpixel(104, 84);
        outside = (int)readpixel(99, 79);
        for (int y = 89; y < 97; y++)
            for (int x = 100; x < 220; x++)
                whites += readpixel(x, y) == white;
        setwindowquiet(&saved);
    };
    typekeys({"tap n"});
    EXPECT_EQ(messagebox("Sure?", 100, 80, 120, 24, 1), 0);
    EXPECT_EQ(inside, (int)findcolour(0xFF000000));
    EXPECT_EQ(outline, (int)red);
    EXPECT_EQ(outside, (int)before[79 * 320 + 99]);
    EXPECT_GT(whites, 20); // the text
    EXPECT_EQ(screenpixels(), before);
    EXPECT_EQ(std::memcmp(&curwindow, &current, sizeof curwindow), 0);
    EXPECT_EQ(std::memcmp(&screenwindow, &screen, sizeof screenwindow), 0);
    EXPECT_EQ(std::memcmp(&textstate, &text, sizeof textstate), 0);
    EXPECT_EQ(curwindow.base, own->base);
}

TEST_F(Prompt, PointerButtonOneAnswersYesOnceTheHeldButtonsAreLetGo)
{
    sysconfig.pointerhook = scriptedbuttons;
    // Held from before, let go, then pressed.
    buttons = {1, 1, 0, 0, 0, 1};
    buttonread = 0;
    EXPECT_EQ(messagebox("Sure?", 100, 80, 120, 24, 1), 1);
    EXPECT_EQ(buttonread, buttons.size());
    // The second button within the mask closes the box with a no.
    buttons = {0, 0, 2};
    buttonread = 0;
    EXPECT_EQ(messagebox("Sure?", 100, 80, 120, 24, 3), 0);
    // A button outside the mask does nothing; the key answers.
    buttons = {4};
    buttonread = 0;
    typekeys({"tap y"});
    EXPECT_EQ(messagebox("Sure?", 100, 80, 120, 24, 1), 1);
}

TEST_F(Prompt, ExitPromptCallsTheExitHookOnYes)
{
    sysconfig.exithook = countexit;
    typekeys({"tap n"});
    exitprompt();
    EXPECT_EQ(exits, 0);
    typekeys({"tap y"});
    exitprompt();
    EXPECT_EQ(exits, 1);
}

TEST_F(Prompt, PausePromptResumesOnAnyKey)
{
    std::vector<uint32_t> before = screenpixels();
    int drawn = 0;
    shown = [&] { drawn++; };
    typekeys({"tap x"});
    pauseprompt();
    EXPECT_EQ(drawn, 2); // the box, then the screen put back
    // The key that resumed the pause was consumed, not left queued.
    EXPECT_EQ(readkey(), 0);
    EXPECT_EQ(screenpixels(), before);
}

TEST_F(Prompt, TheStatusLineShowsForItsTicksAndPutsTheRowsBack)
{
    WINDOW_HEADER *own = scene();
    std::vector<uint32_t> before = screenpixels();
    uint32_t white = findcolour(0xFFFFFFFF), black = findcolour(0xFF000000);
    ASSERT_NE(white, black);
    int whites = 0, blacks = 0, above = -1;
    shown = [&] {
        if (whites + blacks) return; // the rows put back show again
        WINDOW_HEADER saved = curwindow;
        setscreenwindow();
        for (int y = 190; y < 200; y++)
            for (int x = 0; x < 320; x++) {
                uint32_t p = readpixel(x, y);
                whites += p == white;
                blacks += p == black;
            }
        above = (int)readpixel(0, 188);
        setwindowquiet(&saved);
    };
    uint32_t start = getbiosticks();
    showstatusmessage("saved snap.tga", 4);
    EXPECT_GE(getbiosticks() - start, 4u);
    EXPECT_GT(whites, 40);
    // Rows 190 to 199 give 10 × 320 = 3200 pixels, each of them either white or black, while row
    // 188 above stays as it was.
    EXPECT_EQ(whites + blacks, 3200);
    EXPECT_EQ(above, (int)before[188 * 320]);
    EXPECT_EQ(screenpixels(), before);
    EXPECT_EQ(curwindow.base, own->base);
}

TEST_F(Prompt, DebugKeysAreBound)
{
    initdebugkeys();
    EXPECT_EQ(keyboard.keyabort, 1);
    const struct {
        int key;
        HOOK callback;
    } bindings[] = {
        {4, memdisplaykey}, {5, memdisplaymonokey}, {16, pauseprompt},
        {24, exitprompt},   {22, snapscreen},
    };
    for (const auto &b : bindings) {
        // ascii maps a key code to a 1-based index into callbacks, and 0 means unbound, hence the
        // - 1; codes 4, 5, 16, 22 and 24 are Ctrl-D, E, P, V and X.
        ASSERT_NE(hotkeys.ascii[b.key], 0) << b.key;
        EXPECT_EQ(hotkeys.callbacks[hotkeys.ascii[b.key] - 1], b.callback) << b.key;
    }

    // Ctrl-V writes the screenshot; Ctrl-P pauses until a key.
    typekeys({"press lctrl", "tap v", "tap p", "release lctrl", "tap space", "tap a"});
    int key = 0;
    // pcidle lets scripted time pass between polls; the loop stops at the first key that gets
    // through, which is 'a' because the hot keys and the space that ends the pause never reach
    // getkey.
    for (int i = 0; i < 100000 && !key; i++) {
        key = getkey();
        if (!key) pcidle();
    }
    EXPECT_EQ(key, 'a');
    // Either letter case of the file name is accepted.
    EXPECT_TRUE(pc.exists("snap.tga") || pc.exists("SNAP.TGA"));
}

} // namespace
