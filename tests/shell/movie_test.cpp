// The movie player: a movie from the disc played on the timer clock at 15
// frames a second, the frames and palette on the screen, late frames dropped,
// a key that stops the movie, stalls that end by their bound, a missing
// file that changes nothing and a damaged one that is skipped.
#include "chunkwrite.h"
#include "cmn/cdstream.h"
#include "cmn/debug.h"
#include "cmn/getargb.h"
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "cmn/memman.h"
#include "cmn/row.h"
#include "host/headless.h"
#include "pc/cdrom.h"
#include "pc/vga.h"
#include "fekit/movie.h"
#include "tga/initgrf.h"
#include "testpc.h"
#include "tgvwrite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{

const char *const MOVIEPATH = "D:/video/intro.tgv";

BYTES moviepalette(int kind)
{
    BYTES p;
    for (int i = 0; i < 256; i++) {
        p.push_back((uint8_t)i);
        p.push_back((uint8_t)(i * 3 + 64 * kind));
        p.push_back((uint8_t)(255 - i));
    }
    return p;
}

// Frame f: diagonal bands that move with f, so that every frame differs.
TGVPICTURE moviepicture(int f, int width, int height, int palettekind = 0)
{
    TGVPICTURE p;
    p.width = width;
    p.height = height;
    p.palette = moviepalette(palettekind);
    p.pixels.resize((size_t)width * height);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            p.pixels[(size_t)y * width + x] = (uint8_t)(1 + (x / 4 + y / 4 + 5 * f) % 250);
    return p;
}

// A movie of raw key frames; after frame i come sound[i] "SCDl" chunks of
// soundbytes data each (none past the list's end).
struct MOVIEFILE {
    int frames = 0;
    int width = 160;
    int height = 120;
    std::vector<int> sound;
    size_t soundbytes = 2000;
    int palettefrom = -1; // frames from here on take the second palette
};

MOVIEFILE moviefile(int frames, int width, int height, std::vector<int> sound,
                    size_t soundbytes = 2000, int palettefrom = -1)
{
    MOVIEFILE m;
    m.frames = frames;
    m.width = width;
    m.height = height;
    m.sound = sound;
    m.soundbytes = soundbytes;
    m.palettefrom = palettefrom;
    return m;
}

BYTES buildmovie(const MOVIEFILE &m)
{
    std::vector<TGVPICTURE> pictures;
    for (int f = 0; f < m.frames; f++)
        pictures.push_back(
            moviepicture(f, m.width, m.height, m.palettefrom >= 0 && f >= m.palettefrom));
    TGVOPTIONS options;
    options.keyevery = 1;
    std::string error;
    BYTES video = writetgvmovie(pictures, options, &error);
    EXPECT_FALSE(video.empty()) << error;
    std::vector<TGVCHUNK> chunks;
    EXPECT_EQ(listtgvchunks(video, chunks, error), 1) << error;
    EXPECT_EQ(chunks.size(), (size_t)m.frames);
    BYTES file;
    for (size_t i = 0; i < chunks.size(); i++) {
        file.insert(file.end(), video.begin() + (long)chunks[i].offset,
                    video.begin() + (long)(chunks[i].offset + chunks[i].size));
        int n = i < m.sound.size() ? m.sound[i] : 0;
        for (int k = 0; k < n; k++)
            EXPECT_EQ(appendchunk(file, "SCDl", BYTES(m.soundbytes, (uint8_t)k)), 1);
    }
    return file;
}

// The frame k shown: the tick its NextMovieFrame returned, the frames read
// by then, and the movie clock then.
struct SHOWN {
    uint32_t tick;
    int32_t read;
    int32_t elapsed;
};

struct Movie : testing::Test {
    TestPC pc;
    void SetUp() override
    {
        ASSERT_GT(initmemmandefault(400), 0);
        initrow();
        inittimer(100);
        installkeyboard();
    }
    // The movie on the disc in drive D: at a speed (0: reads take no time).
    void disc(const MOVIEFILE &m, int speed = 0)
    {
        BYTES file = buildmovie(m);
        ASSERT_GE(file.size(), 32768u); // the stream speed test needs this much
        pc.write("DISC/VIDEO/INTRO.TGV", file);
        ASSERT_EQ(pcsetcdrom('D', pc.path("DISC")), 1);
        pcsetcdromspeed(speed);
    }
    void script(const char *text)
    {
        std::string error;
        ASSERT_TRUE(headlessscript(text, &error)) << error;
    }
    // PlayMovie's set-up without its frame loop, then the frames one by
    // one as the loop shows them.
    std::vector<SHOWN> playstepwise(const char *name, int (*check)(int k) = nullptr,
                                    int doubled = 1, int height = 240)
    {
        movie.doubled = doubled;
        SetMovieMode(320, height);
        movie.soundavailable = 0;
        setstreamspeed(name, name);
        StartMovie(name);
        std::vector<SHOWN> shown;
        while (SHAPE_HEADER *frame = NextMovieFrame()) {
            shown.push_back({timerticks, movie.framesshown, MovieClock() - movie.clockbase});
            ShowMovieFrame(frame);
            if (check && !check((int)shown.size() - 1)) break;
            movie.page = 1 - movie.page;
        }
        EndMovie();
        return shown;
    }
};

// The picture the movie mode shows for a frame centred in 320 x rows: with
// doubled lines (rows 240, 480 scan lines) each frame row on an odd scan
// line and every other line in colour 0; without, rows as they are.
std::vector<uint32_t> expectedpicture(const TGVPICTURE &p, int rows = 240, int doubled = 1)
{
    auto colour = [&](int index) {
        uint32_t rgb = 0;
        for (int c = 0; c < 3; c++) {
            uint32_t v = p.palette[(size_t)index * 3 + c] / 4u;
            rgb = rgb << 8 | (v * 4 + v / 16);
        }
        return rgb;
    };
    int left = ((320 - p.width) / 2 + 3) & ~3, top = ((rows - p.height) / 2 + 3) & ~3;
    std::vector<uint32_t> picture((size_t)320 * rows * (doubled ? 2 : 1), colour(0));
    for (int y = 0; y < p.height; y++) {
        size_t line = doubled ? (size_t)(2 * (top + y) + 1) : (size_t)(top + y);
        for (int x = 0; x < p.width; x++)
            picture[line * 320 + (size_t)(left + x)] = colour(p.pixels[(size_t)y * p.width + x]);
    }
    return picture;
}

std::vector<uint32_t> screenpicture(int height = 480)
{
    int w = 0, h = 0;
    const uint32_t *pixels = pcvgascanout(&w, &h);
    if (!pixels) return {};
    EXPECT_EQ(w, 320);
    EXPECT_EQ(h, height);
    return std::vector<uint32_t>(pixels, pixels + (size_t)w * h);
}

// The first tick at which the timer clock reads frame base + k.
uint32_t duetick(int32_t base, int k)
{
    uint32_t t = 0;
    while ((int32_t)(t * 15 / 100) < base + k)
        t++;
    return t;
}

} // namespace

TEST_F(Movie, MissingFileReturnsZeroAndLeavesTheScreenAlone)
{
    initgraphics(640, 480, 8);
    const uint8_t grey[3] = {40, 50, 60};
    setpalette8(7, 1, grey);
    int32_t mode = sysconfig.graphicsactive;
    int w, h;
    const uint32_t *before = pcvgascanout(&w, &h);
    std::vector<uint32_t> picture(before, before + (size_t)w * h);
    ASSERT_EQ(pcsetcdrom('D', pc.path("DISC")), -1); // no disc folder: an empty drive
    EXPECT_EQ(PlayMovie(MOVIEPATH, 0), 0);
    EXPECT_EQ(PlayMovie("C:\\VIDEO\\NONE.TGV", 1), 0);
    EXPECT_EQ(sysconfig.graphicsactive, mode);
    EXPECT_EQ(sysconfig.screenwidth, 640);
    const uint32_t *after = pcvgascanout(&w, &h);
    EXPECT_EQ(std::vector<uint32_t>(after, after + (size_t)w * h), picture);
    EXPECT_EQ(findmemblockbyname("CDSTREAM", MB_RAM), nullptr);
}

TEST_F(Movie, MovieWithoutSoundCardShowsEveryFrameWhenTheTimerClockReachesIt)
{
    disc(moviefile(24, 160, 120, std::vector<int>(24, 1)));
    std::vector<SHOWN> shown = playstepwise(MOVIEPATH);
    ASSERT_EQ(shown.size(), 24u);
    // The first sound chunk, right behind the first frame, starts the timer
    // clock; each frame is shown on the tick it falls due.
    EXPECT_EQ(movie.soundmode, MOVIESOUND_TIMER);
    EXPECT_LE(shown[0].tick, 1u);
    for (int k = 0; k < 24; k++) {
        EXPECT_EQ(shown[k].read, k + 1) << k;
        EXPECT_EQ(shown[k].elapsed, k) << k;
        if (k > 0) {
            EXPECT_EQ(shown[k].tick, duetick(movie.clockbase, k)) << k;
        }
    }
    EXPECT_EQ(movie.videoended, 1);
    EXPECT_EQ(movie.soundended, 1);
    EXPECT_EQ(movie.faultflags, 0);
    EXPECT_EQ(findmemblockbyname("CDSTREAM", MB_RAM), nullptr);
    EXPECT_EQ(findmemblockbyname("SECCDSTREAM", MB_RAM), nullptr);
    EXPECT_EQ(findmemblockbyname("TGV", MB_RAM), nullptr);
}

TEST_F(Movie, MovieWithoutSoundChunksWaitsFifteenFramesThenRunsOnTheTimer)
{
    // The reader cuts one chunk a turn and the player takes a turn a tick
    // while it waits: it reads these frames far faster than they play, but
    // not the whole file in the second the player waits for sound, so the
    // sound stream (which ends with the file) has not ended by then.
    disc(moviefile(300, 32, 32, {}));
    std::vector<SHOWN> shown = playstepwise(MOVIEPATH);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(movie.soundseen, 0);
    EXPECT_EQ(movie.soundmode, MOVIESOUND_TIMER);
    // Nothing is shown before the clock passes 15 frames (tick 107); the
    // frames of that second are late by then, ten of them in a row give the
    // tenth.
    EXPECT_EQ(shown[0].tick, 107u);
    EXPECT_EQ(shown[0].read, 10);
    for (const SHOWN &s : shown)
        if (s.read - 1 > 16) {
            EXPECT_EQ(s.tick, duetick(0, s.read - 1)) << s.read;
        }
    EXPECT_EQ(shown.back().read, 300);
    EXPECT_EQ(movie.faultflags, 0);
}

TEST_F(Movie, PlayMovieRunsToTheEndAndReturnsZero)
{
    disc(moviefile(20, 160, 120, std::vector<int>(20, 2)));
    EXPECT_EQ(PlayMovie(MOVIEPATH, 0), 0);
    EXPECT_EQ(movie.soundavailable, 0);
    EXPECT_EQ(movie.soundseen, 1);
    EXPECT_EQ(movie.framesshown, 20);
    EXPECT_EQ(movie.faultflags, 0);
    EXPECT_EQ(movie.stopflags, 0);
    EXPECT_LT(timerticks, duetick(0, 22));
    EXPECT_EQ(sysconfig.graphicsactive, MOVIE_MODE);
}

TEST_F(Movie, EachFrameAndKeyFramePaletteIsOnTheScreenWhenItsPageIsShown)
{
    MOVIEFILE m = moviefile(6, 320, 240, {1}, 2000, 3);
    disc(m);
    static std::vector<TGVPICTURE> pictures;
    pictures.clear();
    for (int f = 0; f < m.frames; f++)
        pictures.push_back(moviepicture(f, 320, 240, f >= 3));
    std::vector<SHOWN> shown = playstepwise(MOVIEPATH, [](int k) {
        EXPECT_EQ(movie.keyframe, 0); // the palette is set with the flip
        uint8_t palette[768];
        getpalette8(0, 256, palette);
        for (int i = 0; i < 768; i++)
            EXPECT_EQ(palette[i] / 4, movie.palette[i] / 4) << k << " " << i;
        EXPECT_EQ(std::memcmp(movie.palette, pictures[k].palette.data(), 768), 0) << k;
        EXPECT_TRUE(screenpicture() == expectedpicture(pictures[k])) << "frame " << k;
        return 1;
    });
    EXPECT_EQ(shown.size(), 6u);
}

TEST_F(Movie, SmallFrameIsCentredInTheMovieWindow)
{
    disc(moviefile(3, 96, 64, {12}));
    static std::vector<uint32_t> expected;
    expected = expectedpicture(moviepicture(0, 96, 64));
    std::vector<SHOWN> shown = playstepwise(MOVIEPATH, [](int k) {
        if (k == 0) {
            EXPECT_TRUE(screenpicture() == expected);
        }
        return 1;
    });
    EXPECT_EQ(shown.size(), 3u);
}

TEST_F(Movie, UndoubledMovieInTwoHundredLinesFlipsWholePages)
{
    disc(moviefile(4, 160, 120, {1}));
    std::vector<SHOWN> shown = playstepwise(
        MOVIEPATH,
        [](int k) {
            EXPECT_EQ(movie.height, 200);
            EXPECT_EQ(screenwindow.stride, 80);
            EXPECT_EQ(getcrtcreg(0x0C) << 8 | getcrtcreg(0x0D), movie.page * 200 * 80);
            EXPECT_TRUE(screenpicture(200) == expectedpicture(moviepicture(k, 160, 120), 200, 0))
                << "frame " << k;
            return 1;
        },
        0, 200);
    EXPECT_EQ(shown.size(), 4u);
}

TEST_F(Movie, MovieModeIsThePlanar480LineModeWithTheSplitLine)
{
    movie.doubled = 1;
    SetMovieMode(320, 240);
    EXPECT_EQ(sysconfig.graphicsactive, MOVIE_MODE);
    EXPECT_EQ(movie.height, 480);
    EXPECT_EQ(screenwindow.stride, 160);
    // Window rows stop at the end of the 64 KB of video memory.
    EXPECT_EQ(screenwindow.height, 409);
    EXPECT_EQ(screenwindow.maxy, 409);
    EXPECT_EQ(screenwindow.maxx, 320);
    EXPECT_EQ(getseqreg(4) & 0x08, 0); // chain-4 off
    EXPECT_EQ(getcrtcreg(0x09) & 0x1F, 0);
    EXPECT_EQ(getcrtcreg(0x18), 336 & 0xFF);
    EXPECT_EQ(sysconfig.splitline, 168);
    std::vector<uint32_t> picture = screenpicture();
    EXPECT_EQ(picture.size(), (size_t)320 * 480);
    for (int plane = 0; plane < 4; plane++) {
        const uint8_t *p = pcvgaplane(plane);
        EXPECT_TRUE(std::all_of(p, p + 65536, [](uint8_t b) { return b == 0; })) << plane;
    }
}

TEST_F(Movie, KeepPlaysOnTheScreenAsItIsWithoutChangingTheMode)
{
    disc(moviefile(4, 160, 120, {1}));
    initgraphics(640, 480, 8);
    int32_t vesamode = vesastate.mode;
    EXPECT_EQ(PlayMovie(MOVIEPATH, 3), 0);
    EXPECT_EQ(vesastate.mode, vesamode);
    EXPECT_EQ(sysconfig.screenwidth, 640);
    EXPECT_EQ(sysconfig.graphicsactive, MOVIE_MODE);
    EXPECT_EQ(movie.framesshown, 4);
    // The last frame, centred on the screen, through its palette.
    TGVPICTURE last = moviepicture(3, 160, 120);
    int w, h;
    const uint32_t *picture = pcvgascanout(&w, &h);
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 480);
    for (int y : {0, 57, 119})
        for (int x : {0, 33, 159}) {
            uint8_t index = last.pixels[(size_t)y * 160 + x];
            uint32_t rgb = 0;
            for (int c = 0; c < 3; c++) {
                uint32_t v = last.palette[(size_t)index * 3 + c] / 4u;
                rgb = rgb << 8 | (v * 4 + v / 16);
            }
            EXPECT_EQ(picture[(size_t)(180 + y) * 640 + (size_t)(240 + x)], rgb) << x << "," << y;
        }
}

TEST_F(Movie, KeyStopsTheMovieAtOnceAndPlayMovieReturnsOne)
{
    disc(moviefile(60, 160, 120, std::vector<int>(60, 1)));
    script("1500 press esc\n+200 release esc\n");
    EXPECT_EQ(PlayMovie(MOVIEPATH, 0), 1);
    // Stopped at the first frame after the key: within a frame's time.
    EXPECT_GE(pcclock_us(), 1500000u);
    EXPECT_LT(pcclock_us(), 1500000u + 100000u);
    EXPECT_LT(movie.framesshown, 60);
    EXPECT_EQ(movie.stopflags & 2, 2); // the key's flag, shifted at the end
    EXPECT_EQ(findmemblockbyname("CDSTREAM", MB_RAM), nullptr);
}

TEST_F(Movie, LateFramesAreDroppedAndTenLateInARowShowTheTenth)
{
    // A single-speed drive delivers a 320 x 240 raw frame in half a second,
    // seven and a half frames' time: nearly every frame is read late.
    disc(moviefile(26, 320, 240, {1}), 1);
    std::vector<SHOWN> shown = playstepwise(MOVIEPATH);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.back().read, 26);
    int tens = 0;
    for (size_t k = 1; k < shown.size(); k++) {
        int32_t step = shown[k].read - shown[k - 1].read;
        int32_t index = shown[k].read - 1;
        bool late = shown[k].elapsed >= index + 2;
        EXPECT_GE(step, 1) << k;
        EXPECT_LE(step, 10) << k;
        // A frame on time is shown as soon as it is read; a late one only
        // as the tenth attempt, or the last frame of the movie.
        if (late && k + 1 < shown.size()) {
            EXPECT_EQ(step, 10) << k;
            tens++;
        }
    }
    EXPECT_GE(tens, 1);
    EXPECT_EQ(movie.faultflags, 0);
}

TEST_F(Movie, StalledVideoEndsTheMovieWithinTheStallBound)
{
    // Three frames, then more sound than the sound ring holds, then three
    // frames more. Without a sound card nothing takes the sound chunks while
    // the player waits for a frame: the ring fills, the reader cannot go on
    // and no video chunk comes.
    std::vector<int> sound(6, 0);
    sound[2] = 60;
    disc(moviefile(6, 64, 48, sound, 8000), 1);
    EXPECT_EQ(PlayMovie(MOVIEPATH, 0), 0);
    EXPECT_EQ(movie.framesshown, 3);
    EXPECT_EQ(movie.videoended, -1);
    EXPECT_EQ(movie.faultflags & MOVIEFAULT_VIDEO, MOVIEFAULT_VIDEO);
    // The wait for the fourth frame gives up after the bound; the sound
    // behind it is then read and dropped to the file's end.
    EXPECT_GE(timerticks, (uint32_t)MOVIE_STALLTICKS);
    EXPECT_LT(timerticks, (uint32_t)MOVIE_STALLTICKS + 150);
    EXPECT_EQ(findmemblockbyname("CDSTREAM", MB_RAM), nullptr);
}

// What the debug console shows, its rows run together.
std::string debugpage()
{
    std::string text;
    for (uint32_t at = 0; at < 4000; at += 2)
        text += (char)pcpeekb(debugconsole.buffer + at);
    return text;
}

// A damaged movie is optional: no frame from the damage on is shown (the
// reader fails as it meets the damage, and the frames it had read ahead go
// with it), the rest is skipped at once (not after the stall bound) with a line on the
// debug console naming the file, and the program goes on to play the next
// movie as usual.
TEST_F(Movie, DamagedMovieIsSkippedWithALineNamingItAndTheProgramGoesOn)
{
    BYTES good = buildmovie(moviefile(4, 160, 120, {1}));
    // The file offset of chunk k's size word.
    auto sizeword = [&](int k) {
        size_t at = 0;
        for (int i = 0; i < k; i++)
            at += (size_t)good[at + 4] | (size_t)good[at + 5] << 8 | (size_t)good[at + 6] << 16;
        return at + 4;
    };
    BYTES cut = good;
    cut.resize(cut.size() - 100); // the last frame runs past the file's end
    BYTES badsize = good;
    badsize[sizeword(3)] = 3; // the third frame's chunk (after a sound chunk): below a head
    badsize[sizeword(3) + 1] = badsize[sizeword(3) + 2] = badsize[sizeword(3) + 3] = 0;
    BYTES tiny = {'T', 'G', 'V', 'k', 0xFF, 0xFF, 0xFF, 0x7F};
    tiny.resize(1000, 0x5A); // too small to time the drive with, and damaged
    struct {
        const char *what;
        BYTES file;
        int32_t before; // frames before the damage
    } cases[] = {
        {"cut short", cut, 3},
        {"a chunk size below a head", badsize, 2},
        {"a tiny damaged file", tiny, 0},
    };
    debuglevel = 2;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        cleardebug();
        pc.write("DISC/VIDEO/INTRO.TGV", c.file);
        ASSERT_EQ(pcsetcdrom('D', pc.path("DISC")), 1);
        EXPECT_EQ(PlayMovie(MOVIEPATH, 0), 0);
        EXPECT_LE(movie.framesshown, c.before);
        EXPECT_EQ(movie.faultflags, MOVIEFAULT_STREAM);
        EXPECT_LT(timerticks, (uint32_t)MOVIE_STALLTICKS);
        EXPECT_NE(debugpage().find("PlayMovie: D:/video/intro.tgv is damaged or cannot be read; "
                                   "the movie is skipped"),
                  std::string::npos)
            << debugpage();
        EXPECT_EQ(findmemblockbyname("CDSTREAM", MB_RAM), nullptr);
        EXPECT_EQ(findmemblockbyname("SECCDSTREAM", MB_RAM), nullptr);
        EXPECT_EQ(findmemblockbyname("TGV", MB_RAM), nullptr);
    }
    cleardebug();
    pc.write("DISC/VIDEO/INTRO.TGV", good);
    EXPECT_EQ(PlayMovie(MOVIEPATH, 0), 0);
    EXPECT_EQ(movie.framesshown, 4);
    EXPECT_EQ(movie.faultflags, 0);
    EXPECT_EQ(debugpage().find("PlayMovie"), std::string::npos);
}
