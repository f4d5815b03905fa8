// The headless back-end's script of timed input events: parsing, timing on
// the virtual clock, and KORVA_SCRIPT.
#include "testpc.h"
#include "host/headless.h"
#include "host/host.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct RECEIVED {
    uint64_t at_us;
    std::string what;
};
std::vector<RECEIVED> received;

// What arrived, and when, in order.
std::vector<std::string> receivedwhat()
{
    std::vector<std::string> what;
    for (const RECEIVED &r : received)
        what.push_back(r.what);
    return what;
}
std::vector<uint64_t> receivedat()
{
    std::vector<uint64_t> at;
    for (const RECEIVED &r : received)
        at.push_back(r.at_us);
    return at;
}

void on_scancode(uint8_t code)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02X", code);
    received.push_back({pcclock_us(), text});
}
void on_stick(int stick, int connected, int x, int y, int buttons)
{
    received.push_back({pcclock_us(), "stick " + std::to_string(stick) + " " +
                                          std::to_string(connected) + " " + std::to_string(x) +
                                          " " + std::to_string(y) + " " + std::to_string(buttons)});
}
void on_mouse(int dx, int dy, int buttons)
{
    received.push_back({pcclock_us(), "mouse " + std::to_string(dx) + " " + std::to_string(dy) +
                                          " " + std::to_string(buttons)});
}
void on_pad(int pad, int connected, int x, int y, uint32_t buttons)
{
    received.push_back({pcclock_us(), "pad " + std::to_string(pad) + " " + std::to_string(connected) +
                                          " " + std::to_string(x) + " " + std::to_string(y) + " " +
                                          std::to_string(buttons)});
}
void on_quit()
{
    received.push_back({pcclock_us(), "quit"});
}

void listen()
{
    received.clear();
    hostsinks.scancode = on_scancode;
    hostsinks.joystick = on_stick;
    hostsinks.mouse = on_mouse;
    hostsinks.pad = on_pad;
    hostsinks.quit = on_quit;
}

void run_until(uint64_t us)
{
    while (pcclock_us() < us)
        pcidle();
}

} // namespace

TEST(Script, EventsArriveAtTheirTimeInOrder)
{
    TestPC pc;
    listen();
    std::string error;
    ASSERT_TRUE(headlessscript("# a comment line\n"
                               "300 tap up        # grey Up\n"
                               "100 press lshift\n"
                               "+0.5 bytes e0 2a\n"
                               "400 stick 1 -5 7 2\n"
                               "400 stick 0 none 1\n"
                               "+1 mouse 3 -4 5\n"
                               "500 pad 3 100 -200 0x404\n"
                               "+1 pad 0 none\n"
                               "1000 quit\n",
                               &error))
        << error;
    EXPECT_EQ(hostnextdue_us(), 100000u);
    run_until(1100000);
    std::vector<std::string> what = receivedwhat();
    std::vector<uint64_t> at = receivedat();
    EXPECT_EQ(what, (std::vector<std::string>{"2A", "E0", "2A", "E0", "48", "E0", "C8",
                                              "stick 1 1 -5 7 2", "stick 0 0 0 0 1", "mouse 3 -4 5",
                                              "pad 3 1 100 -200 1028", "pad 0 0 0 0 0", "quit"}));
    EXPECT_EQ(at, (std::vector<uint64_t>{100000, 100500, 100500, 300000, 300000, 350000, 350000,
                                         400000, 400000, 401000, 500000, 501000, 1000000}));
    EXPECT_EQ(hostnextdue_us(), UINT64_MAX);
}

// A script loaded while port reads are returning early: an event already
// past arrives at the next read, the others exactly at their time, not at
// the next millisecond's pump. The VGA's status port, answered ahead of the
// bus, is such a read as well.
TEST(Script, LoadedBetweenPortReadsArrivesAtItsTime)
{
    for (uint16_t port : {0x3FF, 0x3DA}) {
        TestPC pc;
        outp(0x43, 0x36); // no timer ticks
        listen();
        while (pcclock_us() < 200)
            inp(port);
        std::string error;
        ASSERT_TRUE(headlessscript("0.5 press a\n0.7 press b\n0.1 press c\n", &error)) << error;
        while (pcclock_us() < 2000)
            inp(port);
        EXPECT_EQ(receivedwhat(), (std::vector<std::string>{"2E", "1E", "30"})) << "port " << port;
        EXPECT_EQ(receivedat(), (std::vector<uint64_t>{201, 500, 700})) << "port " << port;
    }
}

// An await holds the events timed after it until the debug console prints
// its text, or until its bound; those events move on by the wait. Text
// printed before its time (since the await before it ended) lets it pass
// at its time.
TEST(Script, AnAwaitHoldsTheEventsAfterItUntilItsTextOrItsBound)
{
    TestPC pc;
    listen();
    std::string error;
    ASSERT_TRUE(headlessscript("100 press a\n"
                               "200 await 1000 the menu opens\n"
                               "+50 press b\n"
                               "300 await 1000 the chat opens\n"
                               "+50 press c\n"
                               "400 await 500 never printed\n"
                               "+10 press d\n",
                               &error))
        << error;
    run_until(150000);
    pcdebugcapture("Link: the chat opens\n"); // not yet: the first await listens
    pcdebugcapture("Link: the menu opens\n");
    run_until(450000);
    uint64_t shift = pcclock_us() - 300000;
    pcdebugcapture("Link chat: the chat opens at once\n");
    run_until(2500000);
    EXPECT_EQ(receivedwhat(), (std::vector<std::string>{"1E", "30", "2E", "20"}));
    // b at its time; c held; the third await gives up at its bound, 500 ms
    // after its own time moved on as much.
    EXPECT_EQ(receivedat(),
              (std::vector<uint64_t>{100000, 250000, 350000 + shift, 910000 + shift}));
    EXPECT_FALSE(headlessscript("1 await 100\n", &error));
    EXPECT_EQ(error.rfind("line 1: bad await", 0), 0u) << error;
}

TEST(Script, KeyNamesAndCodes)
{
    TestPC pc;
    listen();
    std::string error;
    ASSERT_TRUE(
        headlessscript("1 press a\n1 press 0\n1 press f12\n1 press kpenter\n1 release 0x45\n"
                       "1 press F1\n1 press RCTRL\n",
                       &error))
        << error;
    run_until(2000);
    EXPECT_EQ(receivedwhat(),
              (std::vector<std::string>{"1E", "0B", "58", "E0", "1C", "C5", "3B", "E0", "1D"}));
}

TEST(Script, BadLinesAreNamedAndReplaceNothing)
{
    TestPC pc;
    listen();
    std::string error;
    ASSERT_TRUE(headlessscript("5 press a\n", &error));
    struct {
        const char *text;
        const char *message;
    } cases[] = {
        {"x press a\n", "line 1: bad time 'x'"},
        {"1 press a\n2 press nokey\n", "line 2: unknown key"},
        {"1 jump\n", "line 1: unknown event 'jump'"},
        {"1 bytes 1FF\n", "line 1: bad byte '1FF'"},
        {"1 stick 2 0 0\n", "line 1: bad stick"},
        {"1 stick 0 40000 0\n", "line 1: bad stick position"},
        {"1 stick 0 0 0 4\n", "line 1: bad stick buttons"},
        {"1 mouse 1 2\n", "line 1: bad mouse event"},
        {"1 pad 4 0 0\n", "line 1: bad pad"},
        {"1 pad 0 0\n", "line 1: bad pad position"},
        {"1 pad 0 none 1\n", "line 1: bad pad"},
        {"1 pad 0 0 0 -1\n", "line 1: bad pad buttons"},
        {"-4 press a\n", "line 1: bad time"},
    };
    for (const auto &c : cases) {
        error.clear();
        EXPECT_FALSE(headlessscript(c.text, &error)) << c.text;
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
    run_until(10000);
    ASSERT_EQ(received.size(), 1u); // the script loaded first still runs
    EXPECT_EQ(received[0].what, "1E");
}

TEST(Script, KorvaScriptIsLoadedAtStart)
{
    std::string file = testing::TempDir() + "korva_script_test.txt";
    {
        std::ofstream f(file);
        f << "20 tap q\n";
    }
    setenv("KORVA_SCRIPT", file.c_str(), 1);
    TestPC pc;
    unsetenv("KORVA_SCRIPT");
    EXPECT_EQ(hostnextdue_us(), 20000u);
    std::remove(file.c_str());
}

TEST(Script, BadKorvaScriptStopsTheProgram)
{
    std::string file = testing::TempDir() + "korva_bad_script_test.txt";
    {
        std::ofstream f(file);
        f << "20 tap q\n30 wiggle\n";
    }
    setenv("KORVA_SCRIPT", file.c_str(), 1);
    EXPECT_EXIT({ TestPC pc; }, testing::ExitedWithCode(2), "line 2: unknown event 'wiggle'");
    unsetenv("KORVA_SCRIPT");
    std::remove(file.c_str());
}
