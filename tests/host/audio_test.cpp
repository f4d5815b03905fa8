// audio_test.cpp - what the card plays, on the host: the WAV capture in the
// card's own format, and the window's audio queue on SDL's dummy drivers,
// held to its cap while the device stands still.
#include "host/host.h"
#include "host/sdlwindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

std::vector<uint8_t> readfile(const std::string &path)
{
    std::vector<uint8_t> v;
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) return v;
    int c;
    while ((c = std::fgetc(f)) != EOF)
        v.push_back((uint8_t)c);
    std::fclose(f);
    return v;
}

uint32_t le(const std::vector<uint8_t> &v, size_t at, int bytes)
{
    uint32_t x = 0;
    for (int i = bytes - 1; i >= 0; i--)
        x = x << 8 | v[at + i];
    return x;
}

std::string tempname()
{
    char name[] = "/tmp/korvawavXXXXXX";
    int fd = mkstemp(name);
    if (fd >= 0) close(fd);
    return name;
}

} // namespace

TEST(Audio, CaptureKeepsTheFirstFormatAndConvertsLaterFrames)
{
    std::string path = tempname();
    hostopen(1);
    hostaudiocapture(path.c_str());
    const uint8_t mono8[3] = {0x80, 0xFF, 0x00};
    hostaudio(mono8, 3, 21739, 1, 8);
    // 16-bit stereo into the 8-bit mono file: the two sides averaged.
    const uint8_t stereo16[8] = {0x00, 0x40, 0x00, 0x40, 0x00, 0xC0, 0x00, 0x00};
    hostaudio(stereo16, 2, 21739, 2, 16);
    hostclose();
    std::vector<uint8_t> w = readfile(path);
    std::remove(path.c_str());
    ASSERT_EQ(w.size(), 44u + 5);
    EXPECT_EQ(std::string(w.begin(), w.begin() + 4), "RIFF");
    EXPECT_EQ(le(w, 4, 4), 36u + 5);
    EXPECT_EQ(std::string(w.begin() + 8, w.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(le(w, 20, 2), 1u);     // PCM
    EXPECT_EQ(le(w, 22, 2), 1u);     // mono
    EXPECT_EQ(le(w, 24, 4), 21739u); // the card's rate
    EXPECT_EQ(le(w, 28, 4), 21739u);
    EXPECT_EQ(le(w, 32, 2), 1u);
    EXPECT_EQ(le(w, 34, 2), 8u);
    EXPECT_EQ(le(w, 40, 4), 5u);
    // 0x4000 is 192 as an unsigned byte; -0x4000 and 0 average to 96.
    EXPECT_EQ(std::vector<uint8_t>(w.begin() + 44, w.end()),
              (std::vector<uint8_t>{0x80, 0xFF, 0x00, 192, 96}));
}

TEST(Audio, CaptureThatCannotBeWrittenSaysSoAndPlaysOn)
{
    hostopen(1);
    hostaudiocapture("/nonexistent-folder/x.wav");
    testing::internal::CaptureStderr();
    const uint8_t mono8[2] = {0x80, 0x80};
    hostaudio(mono8, 2, 22050, 1, 8);
    hostaudio(mono8, 2, 22050, 1, 8);
    std::string err = testing::internal::GetCapturedStderr();
    hostclose();
    EXPECT_EQ(err, "KORVA_WAV=/nonexistent-folder/x.wav: cannot write the file\n");
}

#ifdef KORVA_HAVE_SDL
TEST(Audio, StalledDeviceNeverGrowsTheQueuePastItsCap)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    hostopen(0);
    ASSERT_EQ(hostwindowed(), 1);
    uint32_t cap = hostsdlaudiocap();
    ASSERT_GT(cap, 0u);
    hostsdlaudiopause(1);
    // A second of 16-bit stereo at 22,050, in the pieces a card hands on.
    std::vector<uint8_t> piece(256 * 4, 0x10);
    for (int i = 0; i < 22050 / 256; i++) {
        hostaudio(piece.data(), 256, 22050, 2, 16);
        EXPECT_LE(hostsdlaudioqueued(), cap);
    }
    EXPECT_GE(hostsdlaudioqueued(), cap - 4 * 64);
    hostclose();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_VIDEODRIVER");
}

TEST(Audio, WindowWithoutAudioGoesOnSilent)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing::internal::CaptureStderr();
    hostopen(0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(hostwindowed(), 1);
    EXPECT_EQ(hostsdlaudiocap(), 0u);
    EXPECT_EQ(err.rfind("korva: no audio out (", 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    const uint8_t frames[4] = {0, 0, 0, 0};
    hostaudio(frames, 1, 22050, 2, 16);
    hostclose();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_VIDEODRIVER");
}
#endif
