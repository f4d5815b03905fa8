// The game pads: driver files checked before they are installed, the
// driver found through GRIP, PATH and C:\GRIP, the enumeration and its
// thresholds, the default button map, and the pads in the input frame.
#include "match/matchinput.h"
#include "drawnmatch.h"
#include "inputtest.h"
#include "gripwrite.h"
#include "pc/grip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{

// Each test gets a fresh TestPC, and SetUp runs drawnmatch and resetinput before it, so the input
// frame and game slots that the last test reads begin from that setup rather than from an earlier
// test.
struct Grip : testing::Test {
    TestPC pc;
    void SetUp() override
    {
        drawnmatch();
        resetinput();
    }
    // The driver installed, started and its pads found.
    void start(const GRIP_DRIVERLAYOUT &layout = GRIP_DRIVERLAYOUT{})
    {
        std::vector<uint8_t> file = gripdriverfile(layout);
        // The test stops here if the install does not return 1, printing griploadresult to show
        // which check refused the file.
        ASSERT_EQ(InstallGripDriver(file.data(), (int32_t)file.size()), 1) << griploadresult;
        // Setting state 0 puts the driver where a successful LoadGripDriver leaves it (see the
        // search test). InitGrip then raises it to 1 when it finds pads, or leaves it at 0 when
        // none are offered.
        grip.state = 0;
        InitGrip();
        gripactive = IsGripActive();
    }
    uint32_t word(int pad, int x, int y, uint32_t buttons)
    {
        pcgripset(pad, 1, x, y, buttons);
        PollGrip(1);
        return GetPadWord(pad);
    }
};

// Builds the sample driver file and applies one edit to it, so each failing case in the table fits
// in a single lambda.
std::vector<uint8_t> damaged(void (*change)(std::vector<uint8_t> &))
{
    std::vector<uint8_t> f = gripdriverfile();
    change(f);
    return f;
}

} // namespace

TEST_F(Grip, DriverFilesAreCheckedBeforeAByteOfThemRuns)
{
    GRIP_DRIVERLAYOUT shortbody;
    shortbody.bodyparagraphs = 1; // 16 bytes: no room for the loader's words at 16-23
    GRIP_DRIVERLAYOUT longhead;
    longhead.headparagraphs = 3;
    struct Case {
        const char *what;
        std::vector<uint8_t> file;
        int32_t result;
    } cases[] = {
        {"the sample driver", gripdriverfile(), GRIPLOAD_OK},
        {"a longer header", gripdriverfile(longhead), GRIPLOAD_OK},
        {"bytes behind the body",
         damaged([](std::vector<uint8_t> &f) { f.resize(f.size() + 100, 0xAA); }), GRIPLOAD_OK},
        {"15 bytes", damaged([](std::vector<uint8_t> &f) { f.resize(15); }), GRIPLOAD_BADHEADER},
        {"not DB", damaged([](std::vector<uint8_t> &f) { f[1] = 'X'; }), GRIPLOAD_BADHEADER},
        {"cut short", damaged([](std::vector<uint8_t> &f) { f.resize(f.size() - 1); }),
         GRIPLOAD_SHORTFILE},
        {"a body byte changed", damaged([](std::vector<uint8_t> &f) { f[16 + 30] ^= 1; }),
         GRIPLOAD_BADCHECK},
        {"a wrong check value", damaged([](std::vector<uint8_t> &f) { f[11] ^= 1; }),
         GRIPLOAD_BADCHECK},
        {"a body too short for the loader's words", gripdriverfile(shortbody), GRIPLOAD_SHORTBODY},
        {"the entry at the body's end", damaged([](std::vector<uint8_t> &f) {
             // gripreseal has to follow each entry edit. Without it, the changed body would be
             // refused as GRIPLOAD_BADCHECK, as the one-byte body change above shows, before the
             // entry is ever looked at.
             f[16 + 8] = 48;
             gripreseal(f);
         }),
         GRIPLOAD_BADENTRY},
        {"the entry far outside", damaged([](std::vector<uint8_t> &f) {
             f[16 + 11] = 0x80;
             gripreseal(f);
         }),
         GRIPLOAD_BADENTRY},
        {"an entry the PC does not know", damaged([](std::vector<uint8_t> &f) {
             f[16 + 28] = 0xCC;
             gripreseal(f);
         }),
         GRIPLOAD_REFUSED},
    };
    for (Case &c : cases) {
        grip = GRIP_STATE{};
        // The largest free DOS block is taken before the install and checked again after it. A
        // refused file, and one that loads and is then shut down, must both give back every byte.
        uint32_t dosfree = pcdoslargest();
        int ok = InstallGripDriver(c.file.data(), (int32_t)c.file.size());
        EXPECT_EQ(griploadresult, c.result) << c.what;
        EXPECT_EQ(ok, c.result == GRIPLOAD_OK) << c.what;
        EXPECT_EQ(grip.loaded, ok) << c.what;
        if (ok) {
            grip.state = 0;
            // A loaded driver is started (state 0) and then shut down, and ShutdownGrip must leave
            // state at -1.
            ShutdownGrip();
            EXPECT_EQ(grip.state, -1) << c.what;
        }
        EXPECT_EQ(pcdoslargest(), dosfree) << c.what << ": DOS memory kept";
    }
}

TEST_F(Grip, TheFileIsFoundThroughGripThenPathThenCGrip)
{
    std::vector<uint8_t> good = gripdriverfile();
    // Only the copy under PADS is valid. The copies under TOOLS and GRIP have a broken first byte,
    // so a GRIPLOAD_BADHEADER result shows that the search stopped at one of them. GRIP is
    // searched first, then each PATH entry in order, then C:\GRIP. Missing directories are skipped
    // and a trailing backslash is accepted.
    std::vector<uint8_t> bad = good;
    bad[0] = 'X';
    pc.write("PADS/GRIP.GLL", good);
    pc.write("TOOLS/GRIP.GLL", bad);
    pc.write("GRIP/GRIP.GLL", bad);
    struct Case {
        const char *grip, *path;
        int32_t result;
    } cases[] = {
        {"C:\\PADS", "C:\\TOOLS", GRIPLOAD_OK},
        {"C:\\NONE;C:\\PADS\\", "C:\\TOOLS", GRIPLOAD_OK},
        {nullptr, "C:\\DOS;C:\\PADS", GRIPLOAD_OK},
        {nullptr, "C:\\TOOLS;C:\\PADS", GRIPLOAD_BADHEADER},
        {nullptr, "C:\\DOS", GRIPLOAD_BADHEADER}, // C:\GRIP\GRIP.GLL
    };
    for (const Case &c : cases) {
        grip = GRIP_STATE{};
        pcputenv("GRIP", c.grip);
        pcputenv("PATH", c.path);
        LoadGripDriver();
        EXPECT_EQ(griploadresult, c.result) << (c.grip ? c.grip : "-") << " " << c.path;
        // Success leaves state 0, loaded but not started, and any failure leaves it at -1.
        EXPECT_EQ(grip.state, c.result == GRIPLOAD_OK ? 0 : -1);
        if (grip.loaded) ShutdownGrip();
    }
}

TEST_F(Grip, AFileOf32768BytesIsTakenAndOneMoreIsNot)
{
    pcputenv("PATH", "C:\\");
    for (size_t size : {size_t(32768), size_t(32769)}) {
        grip = GRIP_STATE{};
        std::vector<uint8_t> f = gripdriverfile();
        f.resize(size, 0);
        pc.write("GRIP/GRIP.GLL", f);
        LoadGripDriver();
        EXPECT_EQ(griploadresult, size == 32768 ? GRIPLOAD_OK : GRIPLOAD_TOOLONG) << size;
        if (grip.loaded) ShutdownGrip();
    }
    // An empty file at C:\GRIP also fails to load.
    pc.write("GRIP/GRIP.GLL", std::vector<uint8_t>{});
    grip = GRIP_STATE{};
    LoadGripDriver();
    EXPECT_EQ(grip.state, -1);
}

TEST_F(Grip, PadsAreFoundOnceWithThresholdsFromTheAxisMaximum)
{
    start();
    EXPECT_EQ(grip.state, 1);
    EXPECT_EQ(grip.activepads, 4);
    // An axis maximum of 1000 gives 375 and 625. Axis values from the host's
    // -32768..32767: 8192 reads 625, 8258 reads 626; y counts up.
    EXPECT_EQ(grip.xlow[0], 375);
    EXPECT_EQ(grip.xhigh[0], 625);
    struct Case {
        int x, y;
        uint32_t dirs;
    } cases[] = {
        {0, 0, 0},     {8192, 0, 0},     {8258, 0, 0x04}, {-8258, 0, 0x08},
        {-8192, 0, 0}, {0, -8258, 0x01}, {0, 8258, 0x02}, {32767, -32768, 0x05},
    };
    // Pad 2 with no buttons, so the word holds only direction bits. A corner reading sets two of
    // them: 32767,-32768 gives right 0x04 plus up 0x01, which is 0x05.
    for (const Case &c : cases)
        EXPECT_EQ(word(2, c.x, c.y, 0), c.dirs) << c.x << "," << c.y;
}

TEST_F(Grip, TheDefaultButtonMap)
{
    start();
    struct Case {
        int button; // the driver's
        uint32_t bit;
    } cases[] = {
        {2, 0x10},     {3, 0x20},   {4, 0x40},    {5, PAD_SELECT}, {6, PAD_BACK},
        {7, PAD_HELP}, {1, PAD_F9}, {0, PAD_F10}, {8, 0},          {10, 0},
    };
    for (const Case &c : cases) {
        // Only the one driver button is pressed, so the word must equal exactly its mapped bit.
        // Buttons 8 and 10 map to nothing.
        EXPECT_EQ(word(1, 0, 0, 1u << c.button), c.bit) << c.button;
        EXPECT_EQ(GetPadWord(0), 0u); // a pad not plugged in
    }
    // Mode 0 skips the map: pad 1 still holds button 10 from the last case and reports it as it
    // stands.
    PollGrip(0);
    EXPECT_EQ(GetPadWord(1), 1u << 10); // raw: the buttons themselves
}

TEST_F(Grip, APadWithSevenButtonsIsNotUsed)
{
    // The driver installs and runs, but a pad with seven buttons is not counted. Even full right
    // deflection with every button down leaves pad 0's word at zero.
    GRIP_DRIVERLAYOUT seven;
    seven.buttons = 7;
    start(seven);
    EXPECT_EQ(IsGripActive(), 1); // the driver runs, without pads
    EXPECT_EQ(grip.activepads, 0);
    pcgripset(0, 1, 32767, 0, 0x7F);
    PollGrip(1);
    EXPECT_EQ(GetPadWord(0), 0u);
}

TEST_F(Grip, WithoutPadsOfferedTheDriverDoesNotStart)
{
    // The host offers no pads, so InitGrip leaves state at 0 rather than 1, and the driver counts
    // as inactive.
    pcsetgrippads(0);
    std::vector<uint8_t> file = gripdriverfile();
    ASSERT_EQ(InstallGripDriver(file.data(), (int32_t)file.size()), 1);
    grip.state = 0;
    InitGrip();
    EXPECT_EQ(grip.state, 0);
    EXPECT_EQ(IsGripActive(), 0);
}

TEST_F(Grip, PadsFillTheFrameAndTheirPauseAndCameraButtonsAct)
{
    pcsetgrippads(2);
    start();
    EXPECT_EQ(grip.activepads, 2);
    // Slot 0's device 4 reads host pad 1, whose byte lands at frame index 4.
    game.slots[0].device = 4; // pad 2
    game.slotside[0] = SIDE_HOME;
    curoverlay = OVL_PAUSE;
    pcgripset(1, 1, -32768, 0, 1u << 2 | 1u << 0); // left, button 1, pause
    PollMatchInput();
    EXPECT_EQ(inputbytes.frame[4], INPUT_LEFT | INPUT_BUTTON1 | INPUT_PAUSE);
    // With the pause overlay up, the pad's pause also raises MATCHSYS_PAUSE in the system byte.
    EXPECT_EQ(inputbytes.frame[INPUT_SYSTEM], MATCHSYS_PAUSE);
    EXPECT_EQ(game.slots[0].held, INPUT_LEFT | INPUT_BUTTON1 | INPUT_PAUSE);
    EXPECT_EQ(game.slots[0].dir, 6);
    // The menus: the pad's byte without the pause, its buttons as system bits.
    pcgripset(1, 1, 0, 0, 1u << 5 | 1u << 6);
    PollMenuInput();
    EXPECT_EQ(inputbytes.frame[4], 0);
    EXPECT_EQ(inputbytes.frame[INPUT_SYSTEM], MENUSYS_SELECT | MENUSYS_BACK);
    // A camera button during a play cuts to its fielding view.
    curoverlay = OVL_NONE;
    inputsettle = 0;
    // Driver button 7 is PAD_HELP in the default map, and it is the button that cuts the camera
    // here.
    pcgripset(1, 1, 0, 0, 1u << 7);
    PollMatchInput();
    EXPECT_EQ(camstate.fieldview, 2);
}
