// The menu music as a player meets it: the title stands, the main menu
// opens and its first track sounds through a Sound Blaster 16 from the
// disc, the drive's seek and all.
#include "screentest.h"
#include "discpics.h"
#include "capture.h"
#include "audio/sndpxp.h"
#include "fekit/present.h"
#include "frontend/mainmenu.h"
#include "frontend/screens.h"
#include "host/host.h"
#include "pc/sound.h"
#include "sound/sound.h"
#include "sound/sounddrv.h"
#include "tools/soundwrite.h"

#include <cstddef>
#include <string>
#include <vector>

namespace
{

struct MenuMusic : ScreenTest {
    MenuMusic()
    {
        files({"gamesetu.fsh", "spinball.fsh", "balls.fsh", "med.ffn"});
        pc.write("fegfx/korvan.fsh", madefile("korvan.fsh", makepicturebank));
        atflow(flowexhib, 0);
        SOUND_SETUP s;
        s.type = SND_SB16;
        pcsoundsetup(s);
        pcputenv("BLASTER", "A220 I5 D1 H5 T6");
        sounddriver = SOUNDCARD_SB16;
        cddrive = 3; // the tracks lie in C:\sound
        gv.musicvol = 127;
        for (int set = 0; set < NUMMUSICSETS; set++)
            musictrack[set] = musicrotation[set] = 0;
        EXPECT_EQ(OpenSound(), 0);
    }
    ~MenuMusic() { CloseSound(); }
    // A track (four seconds unless given): a square wave that never rests
    // at zero, changing sign every period frames, in chunks of 2,048 frames
    // as the disc's.
    void track(const char *name, uint32_t period, uint32_t frames = 4 * 22050)
    {
        pc.write(std::string("sound/") + name, squaretrack(frames, period, 2048));
    }
};

// The card's output as the capture holds it: the left (or only) channel.
std::vector<int> heardleft(const std::vector<uint8_t> &b, int *rate)
{
    CAPTURED w = readcapture(b);
    *rate = w.rate;
    return w.left;
}

// Watches for the frame on which the menu starts its music: every
// millisecond of the PC's clock, whether the flag is still standing.
PC_EVENT watch;
uint64_t musicstarted_us;
void watchflag(PC_EVENT *ev)
{
    if (femusicstart) {
        pcarm(ev, pcclock_us() + 1000);
        return;
    }
    musicstarted_us = pcclock_us();
}

} // namespace

// The menu starts its music on its first fully open frame, a moment found
// first with no track on the disc (nothing to seek or read). With the
// track there the music sounds from that moment, not once the drive has
// sought and read (the title's hold covered both), and not while the
// title still stands.
TEST_F(MenuMusic, TheFirstTrackSoundsAsTheMainMenuOpens)
{
    const char QUIT[] = "+1500 tap esc\n+600 tap up\n+600 tap enter\n";
    watch.fire = watchflag;
    ShowTitleScreen(0);
    uint64_t menu = pcclock_us();
    femusicstart = 1; // as the screen loop sets it
    pcarm(&watch, menu);
    script(QUIT);
    FE_RunMainMenu();
    pcdisarm(&watch);
    EXPECT_EQ(musicstream, nullptr);
    ASSERT_GT(musicstarted_us, menu);
    const double open = (double)(musicstarted_us - menu) / 1e6;

    // Short tracks, each read whole long before it ends: the next is
    // queued while the menu still loads its files.
    track("MENU01.ASF", 20);
    track("MENU02.ASF", 50);
    std::string wav = pc.path("menus.wav");
    hostaudiocapture(wav.c_str());
    ShowTitleScreen(0);
    menu = pcclock_us();
    femusicstart = 1;
    script(QUIT);
    FE_RunMainMenu();
    hostaudiocapture(nullptr);
    const uint64_t stopped = pcclock_us();
    EXPECT_EQ(fequit, 1);
    ASSERT_NE(musicstream, nullptr);
    StopMusicNow();

    int rate = 0;
    std::vector<int> heard = heardleft(pc.read("menus.wav"), &rate);
    ASSERT_GT(rate, 0);
    size_t first = 0;
    while (first < heard.size() && heard[first] == 0)
        first++;
    ASSERT_LT(first, heard.size()) << "the card played nothing";
    // Within a tenth of a second of the menu standing open (the card's
    // buffer and the frames' pace between two runs of the menu), where the
    // drive's seek alone takes three.
    // The card plays on without a pause once the music has begun, so the
    // capture's end stands at the moment it was stopped.
    const double onset = (double)(stopped - menu) / 1e6 - (double)(heard.size() - first) / rate;
    EXPECT_NEAR(onset, open, 0.1);
    // The set's first track is what sounds: a fifth of a second of it
    // changes sign every 20 frames.
    ASSERT_GT(heard.size(), first + (size_t)rate / 5);
    int changes = 0;
    for (size_t i = first + 1; i < first + (size_t)rate / 5; i++)
        changes += (heard[i] > 0) != (heard[i - 1] > 0);
    const double expect = rate / 5.0 / (20.0 * rate / 22050);
    EXPECT_NEAR(changes, expect, expect / 10);
    // And from there on without a break.
    size_t longest = 0, run = 0;
    for (size_t i = first; i < heard.size(); i++) {
        run = heard[i] == 0 ? run + 1 : 0;
        if (run > longest) longest = run;
    }
    EXPECT_LT(longest, (size_t)rate / 1000);
}

// A track short enough to be read whole at once: the main menu's loads,
// which pump the music, queue the next track behind it while they run.
// Each still reads the file it asked for, and the music goes on into the
// next track.
TEST_F(MenuMusic, TheMenuOpensWhileItsLoadsQueueTheNextTrack)
{
    track("MENU01.ASF", 20, 22050 / 2);
    track("MENU02.ASF", 50);
    StartMusic(); // as the screen before left it
    ASSERT_NE(musicstream, nullptr);
    script("+1500 tap esc\n+600 tap up\n+600 tap enter\n");
    FE_RunMainMenu();
    EXPECT_EQ(fequit, 1);
    expectreleased();
    ASSERT_NE(musicstream, nullptr);
    EXPECT_EQ(sounddone(musicvoice), 0);
    StopMusicNow();
}
