// The link set-up screen run whole: the dial directory's line editor (a
// name kept when the number's edit is cancelled, the directory saved), the
// settings list on a direct cable (its four fields, COM stepping, custom.cfg
// saved on leaving the panel), a refused dial of an empty entry, and a
// call on a port that is not fitted, refused with its reason shown.
#include "screentest.h"
#include "discmodem.h"
#include "frontend/modem.h"
#include "frontend/screens.h"
#include "link/link.h"
#include "link/modemcfg.h"
#include "pc/uart.h"

#include <filesystem>

namespace
{

struct ModemScreen : ScreenTest {
    ModemScreen()
    {
        files({"spinball.fsh"});
        pc.write("fegfx/modem.fsh", madefile("modem.fsh", makemodemfile));
        pc.write("fegfx/med.ffn", discfile("med.ffn"));
        std::filesystem::create_directories(pc.root + "/modem");
        pc.write("modem/modems.cfg", madefile("modems.cfg", makemodemfile));
        atflow(flowmodem, 4, SCREEN_PREGAME);
    }
    void run(const char *keys)
    {
        script(keys);
        FE_ModemConnect();
        expectreleased();
    }
    std::vector<uint8_t> custom(std::initializer_list<int32_t> words)
    {
        std::vector<uint8_t> b;
        for (int32_t w : words)
            for (int k = 0; k < 4; k++)
                b.push_back((uint8_t)((uint32_t)w >> (8 * k)));
        return b;
    }
};

} // namespace

TEST_F(ModemScreen, ADirectoryNameIsKeptWhenTheNumbersEditIsCancelled)
{
    // A modem profile: the menu starts on the directory.
    pc.write("modem/custom.cfg", custom({1, 0, 0, 1, 0, 0, 1, 1}));
    run("+1500 tap enter\n" // the directory opens
        "+1500 tap enter\n" // entry 0's name
        "+300 tap h\n+100 tap o\n+100 tap m\n+100 tap e\n"
        "+300 tap enter\n" // the number column follows
        "+300 tap 1\n+100 tap 2\n"
        "+300 tap esc\n"    // cancelled: the number stays empty
        "+800 tap slash\n"  // button 2: dial the empty entry, refused
        "+800 tap esc\n"    // the directory closes
        "+1500 tap esc\n"); // back to the pre-game options
    std::vector<uint8_t> dir = pc.read("modem/direct.cfg");
    ASSERT_EQ(dir.size(), 640u);
    EXPECT_EQ(std::string((const char *)&dir[320]), "home");
    EXPECT_EQ(std::string((const char *)&dir[0]), "");
    EXPECT_EQ(nextscreen, SCREEN_PREGAME);
    EXPECT_EQ(linkgame, 0);
}

TEST_F(ModemScreen, OnADirectCableTheSettingsListHasFourFields)
{
    // No custom.cfg: the direct cable; the cursor starts on its item.
    run("+1500 tap down\n+300 tap down\n" // wait for a call, then the settings
        "+300 tap enter\n"
        "+1500 tap down\n"                              // COM
        "+300 tap right\n+300 tap right\n"              // COM 3
        "+300 tap down\n+300 tap down\n+300 tap down\n" // speed, IRQ, back to the profile
        "+300 tap left\n"                               // the profile before the first: the last
        "+300 tap right\n"                              // and back to the cable
        "+300 tap esc\n"                                // closes, saves
        "+1500 tap esc\n");
    EXPECT_EQ(pc.read("modem/custom.cfg"), custom({0, 2, 0, 1, 0, 0, 1, 1}));
    EXPECT_EQ(GetLinkSetting(LSET_COMPORT), 2);
    EXPECT_EQ(nextscreen, SCREEN_PREGAME);
}

namespace
{

std::vector<uint8_t> shown;
PC_EVENT lookat;
void takepicture(PC_EVENT *)
{
    shown = fescreenpixels();
}

// Pixels of the error box's middle band, between its "NO CONNECTION"
// title and its key hint, where the reason is written, that are not the
// box's plain ground (the band's first pixel). The ground is worked out
// from the picture so that the palette's numbering does not matter.
int32_t reasoninks(const std::vector<uint8_t> &picture)
{
    const uint8_t ground = picture[(size_t)232 * 640 + 170];
    int32_t n = 0;
    for (int y = 232; y < 250; y++)
        for (int x = 170; x < 470; x++)
            n += picture[(size_t)y * 640 + x] != ground;
    return n;
}

} // namespace

// Calling over a direct cable on COM1: with no UART there the call is
// refused at once and the error box says why (until Enter); with one
// fitted and nobody at the far end the call waits until Esc cancels it, and
// the box gives no reason of a missing port.
TEST_F(ModemScreen, ACallOnAPortNotFittedSaysThereIsNoPort)
{
    struct {
        int fitted;
        const char *keys;
        int32_t error;
    } cases[] = {
        {0, "+1500 tap enter\n+4000 tap enter\n+1500 tap esc\n", LINKERR_NOPORT},
        {1, "+1500 tap enter\n+2500 tap esc\n+1500 tap enter\n+1500 tap esc\n", LINKERR_CANCEL},
    };
    InitLinkQueues(); // as start-up makes them
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fitted);
        if (c.fitted) pcuartfit(0, 4);
        atflow(flowmodem, 4, SCREEN_PREGAME);
        shown.clear();
        lookat.fire = takepicture;
        pcarm(&lookat, pcclock_us() + (c.fitted ? 5000000 : 4500000));
        run(c.keys);
        pcdisarm(&lookat);
        EXPECT_EQ(linkerror, c.error);
        EXPECT_EQ(nextscreen, SCREEN_PREGAME);
        EXPECT_EQ(linkgame, 0);
        ASSERT_FALSE(shown.empty());
        if (c.fitted)
            EXPECT_EQ(reasoninks(shown), 0);
        else
            EXPECT_GT(reasoninks(shown), 100);
    }
}
