// The sound never changes the play: the first minutes of a game between
// computer-managed sides give the same simulation state at every sub-step
// silent and sounded through each of the six cards, with the crowd, the
// organ, the cues, the effects and the play-by-play going; and what the card plays never
// falls silent, the crowd's beds under everything.
#include "sampledisc.h"
#include "simgame.h"
#include "testpc.h"
#include "pc/sound.h"
#include "sound/sounddrv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace
{

// Five minutes of the game's clock: the sides take the field, both teams
// bat (the home crowd cheers only while its team bats), balls are put in
// play.
constexpr int32_t SUBSTEPS = 18000;

long firstdiffering(const SIMRUN &a, const SIMRUN &b)
{
    size_t n = std::min(a.hashes.size(), b.hashes.size());
    for (size_t i = 0; i < n; i++)
        if (a.hashes[i] != b.hashes[i]) return (long)i;
    return a.hashes.size() == b.hashes.size() ? -1 : (long)n;
}

struct CARD {
    const char *setting; // KORVA_SOUND
    int32_t driver;
};

const CARD cards[] = {
    {"sb", SOUNDCARD_SB},   {"sbpro", SOUNDCARD_SBPRO}, {"sb16", SOUNDCARD_SB16},
    {"wss", SOUNDCARD_WSS}, {"scape", SOUNDCARD_SCAPE}, {"gus", SOUNDCARD_GUS},
};

// Seed 1's game sounded through a card (none: silent); the card's output
// goes to wav when one is named.
SIMRUN play(const CARD *card, const char *wav = nullptr)
{
    setenv("KORVA_SOUND", card ? card->setting : "none", 1);
    if (wav)
        setenv("KORVA_WAV", wav, 1);
    else
        unsetenv("KORVA_WAV");
    // The card is fitted as the PC starts, before the test's own drive C:
    // is set: a SoundScape's settings file goes to a folder of the test's,
    // then the card is fitted again with C: its own.
    char start[] = "/tmp/korvasoundXXXXXX";
    if (!mkdtemp(start)) return SIMRUN{};
    setenv("KORVA_DRIVE_C", start, 1);
    SIMRUN run;
    {
        TestPC pc;
        pcsoundsetup(SOUND_SETUP(pcsoundcurrent()));
        std::string error;
        EXPECT_TRUE(copysampledisc(sampledisc().disc, pc.root, error)) << error;
        // The install's clip file beside the disc's name archive, both on C:.
        for (const char *name : {"pbypdata.big", "pbypdata.off"})
            std::filesystem::copy_file(sampledisc().install + "/" + name, pc.root + "/" + name,
                                       std::filesystem::copy_options::overwrite_existing);
        cddrive = 3;
        pbyplevel = PBYP_RECOMMENDED;
        SIMVIEW view = {"sounded", 0, 1, 0, 0};
        view.card = card ? card->driver : 0;
        run = simgame(1, view, SUBSTEPS);
    }
    unsetenv("KORVA_SOUND");
    unsetenv("KORVA_WAV");
    unsetenv("KORVA_DRIVE_C");
    std::filesystem::remove_all(start);
    return run;
}

// The RMS of each second of a 16-bit capture's left channel.
std::vector<double> levels(const std::vector<uint8_t> &b)
{
    std::vector<double> out;
    if (b.size() < 44) return out;
    int channels = b[22], rate = b[24] | b[25] << 8 | b[26] << 16, bits = b[34];
    size_t frame = (size_t)channels * (size_t)bits / 8, second = frame * (size_t)rate;
    for (size_t at = 44; frame && at + second <= b.size(); at += second) {
        double sum = 0;
        for (size_t i = at; i < at + second; i += frame) {
            double x = bits == 8 ? b[i] - 128.0 : (double)(int16_t)(b[i] | b[i + 1] << 8);
            sum += x * x;
        }
        out.push_back(std::sqrt(sum / (double)rate));
    }
    return out;
}

// Seed 1's game through the Sound Blaster 16 with what the card played
// captured: played once a program for the cases that look at it.
struct CAPTURED {
    SIMRUN run;
    std::vector<uint8_t> wav; // the capture's bytes
    int read = 0;             // the capture could be read back
    std::string debug;        // what the debug console printed
};

std::string readtext(const std::string &path)
{
    std::string text;
    if (std::FILE *f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            text.append(buf, n);
        std::fclose(f);
    }
    return text;
}
const CAPTURED &sb16game()
{
    static CAPTURED c;
    static int played = 0;
    if (played) return c;
    played = 1;
    std::string wav =
        (std::filesystem::temp_directory_path() / ("soundgame" + std::to_string(getpid()) + ".wav"))
            .string();
    std::string debug = wav + ".log";
    setenv("KORVA_DEBUGLOG", debug.c_str(), 1);
    c.run = play(&cards[2], wav.c_str());
    unsetenv("KORVA_DEBUGLOG");
    c.debug = readtext(debug);
    std::remove(debug.c_str());
    if (std::FILE *f = std::fopen(wav.c_str(), "rb")) {
        c.read = 1;
        uint8_t buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
            c.wav.insert(c.wav.end(), buf, buf + n);
        std::fclose(f);
    }
    std::remove(wav.c_str());
    return c;
}

TEST(SoundGame, TheSoundNeverChangesThePlay)
{
    ASSERT_TRUE(sampledisc().error.empty()) << sampledisc().error;
    SIMRUN silent = play(nullptr);
    ASSERT_EQ(silent.hashes.size(), (size_t)SUBSTEPS);
    ASSERT_GE(silent.sidesout, 1); // the home team has come to bat
    ASSERT_GT(silent.inplay, 0);
    for (const CARD &c : cards) {
        SIMRUN sounded = &c == &cards[2] ? sb16game().run : play(&c);
        EXPECT_TRUE(sounded.error.empty()) << c.setting << ": " << sounded.error;
        EXPECT_EQ(firstdiffering(sounded, silent), -1) << c.setting;
        EXPECT_GT(sounded.phrases, 20) << c.setting << ": the play-by-play spoke too little";
    }
}

TEST(SoundGame, TheCrowdIsHeardThroughout)
{
    ASSERT_TRUE(sampledisc().error.empty()) << sampledisc().error;
    const CAPTURED &game = sb16game();
    EXPECT_TRUE(game.run.error.empty()) << game.run.error;
    ASSERT_TRUE(game.read) << "the card's capture could not be read back";
    std::vector<double> rms = levels(game.wav);
    // The five minutes of play.
    ASSERT_GE(rms.size(), 290u);
    double loudest = *std::max_element(rms.begin(), rms.end());
    // From the first second on, every second holds the crowd: never below
    // -58 dBFS (the calm crowd, levelled well under the commentator, sits
    // about -52), and the commentator, the cheers and the tunes well above
    // it.
    for (size_t s = 1; s < rms.size(); s++)
        EXPECT_GT(rms[s], 40) << "second " << s;
    EXPECT_GT(loudest, 3000);
}

// Every effect the game asks of the card's banks is one the bank holds: the
// sound layer logs no refusal ("SOUND: Error in parameter passed to
// function" was a catch's second sound, missing from the match bank).
TEST(SoundGame, EveryEffectAskedForIsPlayed)
{
    ASSERT_TRUE(sampledisc().error.empty()) << sampledisc().error;
    const CAPTURED &game = sb16game();
    ASSERT_NE(game.debug.find("Open Players"), std::string::npos) << "no debug console captured";
    EXPECT_EQ(game.debug.find("SOUND:"), std::string::npos)
        << game.debug.substr(game.debug.find("SOUND:"), 80);
}

} // namespace
