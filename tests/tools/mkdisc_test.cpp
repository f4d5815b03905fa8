// The sample disc generator: the same bytes every run, every file where the
// game looks for it, and each file read back by the program's own readers:
// the install settings, the front end's pictures with their palettes and
// the team logos, the palette, the fonts, the movies played through the CD
// stream and the TGV decoder, the player data base, the formations and the
// help records.
#include "disc.h"
#include "discmovie.h"
#include "discmusic.h"
#include "discoptions.h"
#include "sampledisc.h"
#include "schedgen.h"
#include "testpc.h"
#include "cmn/cdstream.h"
#include "cmn/files.h"
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "cmn/loadcall.h"
#include "cmn/loadshp.h"
#include "cmn/memman.h"
#include "cmn/tgv.h"
#include "font/textman.h"
#include "league/playerdb.h"
#include "match/positions.h"
#include "pc/cdrom.h"
#include "fekit/fefiles.h"
#include "fekit/fehelp.h"
#include "game/feload.h"
#include "fekit/fescreen.h"
#include "instdat/install.h"
#include "game/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// A host folder of its own, removed afterwards.
struct HOSTDIR {
    std::string path;
    HOSTDIR()
    {
        char name[] = "/tmp/mkdiscXXXXXX";
        path = mkdtemp(name);
    }
    ~HOSTDIR() { fs::remove_all(path); }
};

std::vector<uint8_t> hostread(const fs::path &path)
{
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

// Every file and folder below root by relative path; folders map to "/".
std::map<std::string, std::vector<uint8_t>> tree(const std::string &root)
{
    std::map<std::string, std::vector<uint8_t>> out;
    for (const fs::directory_entry &e : fs::recursive_directory_iterator(root)) {
        std::string relative = fs::relative(e.path(), root).string();
        out[relative] = e.is_directory() ? std::vector<uint8_t>{'/'} : hostread(e.path());
    }
    return out;
}

// The disc in drive D: and a copy of the install folder as drive C:, the
// game's current folder, with the install settings read.
struct SampleDisc : testing::Test {
    TestPC pc;
    void SetUp() override
    {
        const SAMPLEDISC &made = sampledisc();
        ASSERT_FALSE(made.disc.empty()) << made.error;
        std::string error;
        ASSERT_TRUE(copysampledisc(made.install, pc.root, error)) << error;
        ASSERT_GT(pcsetcdrom('D', made.disc), 0);
        ASSERT_GT(initmemmandefault(200), 0);
        ASSERT_EQ(ReadInstallSettings(), 0);
    }
};

const uint8_t *paletterecord(const SHAPE_HEADER *shape)
{
    return (const uint8_t *)shape + shapenext(shape);
}

// The shape and its palette record lie inside the loaded bank; the palette
// record holds 256 six-bit entries.
void expectpictureinside(const void *bank, const SHAPE_HEADER *shape)
{
    const uint8_t *start = (const uint8_t *)bank, *end = start + getmemsize(bank);
    const uint8_t *pixels = shapepixels(shape);
    ASSERT_LE(pixels + (size_t)shape->width * (size_t)shape->height, end);
    ASSERT_GT(shapenext(shape), 0);
    const uint8_t *record = paletterecord(shape);
    ASSERT_LE(record + 16 + 768, end);
    EXPECT_EQ(record[0], SHAPE_PAL6);
    for (int i = 0; i < 768; i++)
        ASSERT_LE(record[16 + i], 63) << "palette byte " << i;
}

// The lowest and highest pixel values of an 8-bit shape, leaving out the
// transparent 255.
std::pair<int, int> paintedrange(const SHAPE_HEADER *shape)
{
    int low = 255, high = 0;
    const uint8_t *p = shapepixels(shape);
    for (size_t i = 0; i < (size_t)shape->width * (size_t)shape->height; i++) {
        if (p[i] == 255) continue;
        low = std::min(low, (int)p[i]);
        high = std::max(high, (int)p[i]);
    }
    return {low, high};
}

} // namespace

// Against the disc made once for the program, or once for the test run by
// mkdisc in a process of its own.
TEST(MakeDisc, SameBytesEveryRun)
{
    const SAMPLEDISC &made = sampledisc();
    ASSERT_FALSE(made.disc.empty()) << made.error;
    HOSTDIR a, b;
    std::string error;
    ASSERT_TRUE(makedisc(a.path + "/disc", a.path + "/c/KORVA", error)) << error;
    ASSERT_TRUE(copysampledisc(made.disc, b.path + "/disc", error)) << error;
    ASSERT_TRUE(copysampledisc(made.install, b.path + "/c/KORVA", error)) << error;
    auto first = tree(a.path), second = tree(b.path);
    EXPECT_GT(first.size(), 40u);
    ASSERT_EQ(first.size(), second.size());
    for (const auto &[name, bytes] : first) {
        auto other = second.find(name);
        ASSERT_NE(other, second.end()) << name;
        EXPECT_TRUE(bytes == other->second) << name << " differs";
    }
}

TEST(MakeDisc, AFolderThatCannotBeMadeIsReported)
{
    HOSTDIR a;
    std::ofstream(a.path + "/file") << "x";
    std::string error;
    EXPECT_FALSE(makedisc(a.path + "/file/disc", a.path + "/c", error));
    EXPECT_NE(error.find("file/disc"), std::string::npos) << error;
}

TEST_F(SampleDisc, EachFileLiesWhereTheGameReadsIt)
{
    struct PLACE {
        const char *path; // a DOS path as the game builds it
        int found;
    } places[] = {
        {"install.dat", 1},
        {"position.def", 1},
        {"c:\\DOS4GW.EXE", 1},
        {"./art/helv12.pog", 1},
        {"./art/genv9.ffn", 1},
        {"./art/12.fnt", 1},
        {"./art/trekker1.fnt", 1},
        {"./art/20.fnt", 1},
        {"./data/players.att", 1},
        {"./data/korva.hdt", 1},
        {"./data/seashdr.dat", 1},
        {"./data/seas26.dat", 1},
        {"./data/seas162.dat", 1},
        {"./fegfx/frontend.cfs", 1},
        {"./fegfx/stand.cfs", 1},
        {"./fegfx/team_a.cfs", 1},
        {"./fegfx/team_b.cfs", 1},
        {"./fegfx/legal.cfs", 0}, // shown once at start: read from the
                                  // disc
        {"D:/fegfx/legal.cfs", 1},
        {"D:/fegfx/korvan.cfs", 1},
        {"D:/fegfx/stand.cfs", 1},
        {"D:/video/intro.tgv", 1},
        {"D:/fegfx/options.cfs", 1},
        {"./fegfx/options.cfs", 0},
        {"D:/sound/CREDITS.ASF", 1}, // streamed: never copied
        {"./sound/CREDITS.ASF", 0},
        {"D:/video/kvlogo.tgv", 1},
        {"D:/video/demo1.tgv", 1},
        {"D:/video/demo2.tgv", 1},
        {"D:/position.def", 1},
        {"D:/dos4gw.exe", 1},
        {"./video/intro.tgv", 0},
        {"C:\\GRIP\\GRIP.GLL", 1}, // where the game looks for the pad driver
        {"D:/GRIP/grip.gll", 1},
        // The parks stay on the disc; their shared art is installed.
        {"D:/stad/ori.std", 1},
        {"D:/stad/orib.fsh", 1},
        {"D:/stad/orip.fsh", 1},
        {"D:/stad/oriw.fsh", 1},
        {"D:/stad/3ri.std", 1},
        {"D:/stad/mysw.fsh", 1},
        {"./stad/ori.std", 0},
        {"./art/daypal.fsh", 1},
        {"./art/nitepal.fsh", 1},
        {"./art/lbsky.fsh", 1},
        {"./art/logosa.fsh", 1},
        {"./art/logosb.fsh", 1},
    };
    for (const PLACE &p : places)
        EXPECT_EQ(fileexists(p.path), p.found) << p.path;
    EXPECT_TRUE(fs::is_directory(pc.root + "/sound"));
    EXPECT_TRUE(fs::is_directory(pc.root + "/modem"));

    // The recommended install's rule: local where the packed form is local.
    EXPECT_STREQ(MakeFegfxPath("stand.ffn"), "./fegfx/stand.ffn");
    EXPECT_STREQ(MakeFegfxPath("team_b.fsh"), "./fegfx/team_b.fsh");
    EXPECT_STREQ(MakeFegfxPath("legal.fsh"), "D:/fegfx/legal.fsh");
    EXPECT_STREQ(MakeVideoPath("intro.tgv"), "D:/video/intro.tgv");
    EXPECT_STREQ(MakeStadPath("ori.std"), "D:/stad/ori.std");
    // The start-up's extender check finds a file of the size it accepts.
    EXPECT_EQ(checkextenderquiet(), 1);
}

TEST_F(SampleDisc, InstallSettingsAreTheRecommendedInstall)
{
    EXPECT_EQ(pc.read("install.dat").size(), 8u);
    EXPECT_EQ(instlang, 0);
    EXPECT_EQ(sounddriver, 0);
    EXPECT_EQ(joypad4, 0);
    EXPECT_EQ(insttype, INSTALL_RECOMMENDED);
    EXPECT_EQ(cddrive, 4);
    EXPECT_EQ(hiresvideo, 0);
    EXPECT_EQ(noanims, 0);
    EXPECT_EQ(pbyplevel, PBYP_RECOMMENDED);
}

TEST_F(SampleDisc, PresentationPicturesFillTheScreenWithTheirPalettes)
{
    struct PICTURE {
        int32_t file;
        const char *tag;
        int highest; // highest palette entry painted
    } pictures[] = {
        {43, "legl", 254}, {48, "lgxl", 254}, {49, "mydq", 254}, {52, "lgxm", 254},
        {51, "krvn", 254}, {50, "hrun", 254}, {44, "vsvs", 63},
    };
    for (const PICTURE &p : pictures) {
        SCOPED_TRACE(p.tag);
        void *bank = FE_LoadFile(p.file);
        ASSERT_NE(bank, nullptr);
        SHAPE_HEADER *shape = locateshapequiet((const SHAPE_FILE *)bank, p.tag);
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->type, SHAPE_8);
        EXPECT_EQ(shape->width, 640);
        EXPECT_EQ(shape->height, 480);
        EXPECT_EQ(shape->x, 0);
        EXPECT_EQ(shape->y, 0);
        expectpictureinside(bank, shape);
        EXPECT_LE(paintedrange(shape).second, p.highest);
        EXPECT_EQ(findshapepalette(shape), (const SHAPE_HEADER *)paletterecord(shape));
        // The low-memory notice prints in entry 3 on entry 0 with this
        // palette: gold on black, as in the front-end palette.
        const uint8_t *entries = paletterecord(shape) + 16;
        EXPECT_EQ(entries[0] + entries[1] + entries[2], 0);
        EXPECT_GT(entries[9] + entries[10] + entries[11], 100);
        FE_ReleaseFile(p.file);
    }
}

TEST_F(SampleDisc, TeamLogosInBothBanksKeepToTheirPaletteEntries)
{
    struct BANK {
        int32_t file;
        int low, high; // palette entries the loading screen takes from it
        int x;
    } banks[] = {{44, 64, 159, 72}, {45, 160, 254, 392}};
    for (const BANK &b : banks) {
        void *bank = FE_LoadFile(b.file);
        ASSERT_NE(bank, nullptr);
        for (int team = 0; team <= 30; team++) {
            char tag[8];
            std::snprintf(tag, sizeof tag, "mn%2.2u", (unsigned)team);
            SCOPED_TRACE(std::string(tag) + " in file " + std::to_string(b.file));
            SHAPE_HEADER *logo = locateshapequiet((const SHAPE_FILE *)bank, tag);
            ASSERT_NE(logo, nullptr);
            expectpictureinside(bank, logo);
            auto [low, high] = paintedrange(logo);
            EXPECT_GE(low, b.low);
            EXPECT_LE(high, b.high);
            EXPECT_EQ(logo->x, b.x);
            EXPECT_LE(logo->x + logo->width, 640);
            EXPECT_LE(logo->y + logo->height, 480);
            // The corners are transparent: the badge is round.
            EXPECT_EQ(shapepixels(logo)[0], 255);
        }
        EXPECT_EQ(locateshapequiet((const SHAPE_FILE *)bank, "mn31"), nullptr);
        FE_ReleaseFile(b.file);
    }
}

TEST_F(SampleDisc, FrontEndPaletteIs256SixBitEntries)
{
    void *pal = FE_LoadFile(FEF_FRONTENDPAL);
    ASSERT_NE(pal, nullptr);
    ASSERT_EQ(getmemsize(pal), 768);
    const uint8_t *p = (const uint8_t *)pal;
    for (int i = 0; i < 768; i++)
        ASSERT_LE(p[i], 63) << i;
    // Black, white, then the help label's gold.
    EXPECT_EQ(p[0] + p[1] + p[2], 0);
    EXPECT_EQ(p[3] + p[4] + p[5], 3 * 63);
    EXPECT_GT(p[9], p[11]);
    FE_ReleaseFile(FEF_FRONTENDPAL);
}

TEST_F(SampleDisc, FontsLoadAndMeasureText)
{
    inittextman();
    struct FONT {
        const char *name;
        int32_t feid;   // front-end file id, or -1 for the art folder
        int packed;     // the art file is a packed stream
        int lineheight; // at least
    } fonts[] = {
        {"small.ffn", 33, 0, 12}, {"med.ffn", 34, 0, 16},      {"big.ffn", 35, 0, 24},
        {"stand.ffn", 36, 0, 14}, {"helv12.pog", -1, 1, 12},   {"genv9.ffn", -1, 0, 9},
        {"12.fnt", -1, 0, 12},    {"trekker1.fnt", -1, 0, 18}, {"20.fnt", -1, 0, 20},
    };
    for (const FONT &f : fonts) {
        SCOPED_TRACE(f.name);
        void *font = f.feid >= 0 ? FE_LoadFile(f.feid)
                     : f.packed  ? LoadCfsFile(MakeArtPath(f.name), 0)
                                 : loadfileadr(MakeArtPath(f.name), 0);
        ASSERT_NE(font, nullptr);
        const char *fault = checkfont(font, getmemsize(font));
        ASSERT_EQ(fault, nullptr) << fault;
        const FONT_HEADER *h = (const FONT_HEADER *)font;
        EXPECT_EQ(std::memcmp(h->signature, "FNTF", 4), 0);
        EXPECT_EQ(h->count, 95); // 32-126
        setfont(font);
        EXPECT_EQ(textstate.textmarker, TEXTMARKER);
        EXPECT_GE(gettextheight(), f.lineheight);
        EXPECT_GT(gettextwidthn("Korvane '97", 11), gettextwidthn("Korvane", 7));
        setfont(builtinfont);
        if (f.feid >= 0)
            FE_ReleaseFile(f.feid);
        else
            freemem(font);
    }
}

TEST_F(SampleDisc, MoviesPlayFrameByFrameThroughTheCdStream)
{
    inittimer(100);
    ARTFONTS fonts;
    std::string error;
    ASSERT_TRUE(artfonts(fonts, error)) << error;
    struct MOVIE {
        const char *name;
        int frames;
        int keyframes; // at most: the first and the fades'
    } movies[] = {
        {"intro.tgv", 45, 14}, {"kvlogo.tgv", 36, 14}, {"demo1.tgv", 24, 5}, {"demo2.tgv", 24, 5}};
    for (const MOVIE &m : movies) {
        SCOPED_TRACE(m.name);
        std::vector<TGVPICTURE> made;
        ASSERT_TRUE(makemovieframes(fonts, m.name, made, error)) << error;
        ASSERT_EQ((int)made.size(), m.frames);

        // As the movie player sets it up: the primary stream and the sound
        // sub-stream, which takes the sound's chunks: its header, a lead
        // of data chunks before the first frame, the data, its end.
        STREAM_CONTEXT *video = createstreama(1000000, 8192, MB_HIGH, 1);
        STREAM_CONTEXT *sound = createsubstream(streamchunkid("SC\0\0"), 0xFFFF, 400000, 0);
        ASSERT_NE(sound, nullptr);
        TGV_STATE *tgv = createtgv();
        ASSERT_EQ(playstream(video, MakeVideoPath(m.name)), 1);
        int frames = 0, keys = 0, ended = 0, soundchunks = 0, lead = 0, soundended = 0;
        uint32_t soundframes = 0;
        std::string lastsound;
        auto takesound = [&]() {
            STREAM_CHUNK *s = getstreamchunk(sound);
            ASSERT_NE(s, STREAM_FAILED);
            if (s == STREAM_ENDED) soundended = 1;
            if (s == STREAM_NOCHUNK || s == STREAM_ENDED) return;
            std::string id((const char *)s, 4);
            if (soundchunks++ == 0) {
                EXPECT_EQ(id, "SCHl");
            }
            if (id == "SCDl") {
                uint32_t n;
                std::memcpy(&n, (const uint8_t *)s + 8, 4);
                soundframes += n;
                lead += frames == 0;
            }
            lastsound = id;
            releasestreamchunk(sound, s);
        };
        for (int turn = 0; turn < 200000 && !ended; turn++) {
            streamreader();
            takesound();
            STREAM_CHUNK *c = getstreamchunk(video);
            ASSERT_NE(c, STREAM_FAILED);
            // As the player tells it: the end chunk of the sound closes the file.
            if (c == STREAM_ENDED || (c == STREAM_NOCHUNK && isstreamdone(video, c))) ended = 1;
            if (c == STREAM_NOCHUNK || c == STREAM_ENDED) {
                pcidle();
                continue;
            }
            std::string id((const char *)c, 4);
            if (frames == 0) {
                EXPECT_EQ(id, "TGVk");
            }
            keys += id == "TGVk";
            SHAPE_HEADER *frame = tgvdecode(tgv, c);
            ASSERT_NE(frame, nullptr) << "frame " << frames;
            ASSERT_LT(frames, m.frames);
            ASSERT_EQ(frame->width, MOVIEW);
            ASSERT_EQ(frame->height, MOVIEH);
            const TGVPICTURE &expected = made[(size_t)frames];
            EXPECT_EQ(
                std::memcmp(shapepixels(frame), expected.pixels.data(), expected.pixels.size()), 0)
                << "frame " << frames;
            if (id == "TGVk") {
                EXPECT_EQ(std::memcmp(tgv->palette, expected.palette.data(), 768), 0);
            }
            frames++;
            releasestreamchunk(video, c);
        }
        EXPECT_TRUE(ended);
        EXPECT_EQ(frames, m.frames);
        for (int turn = 0; turn < 1000 && !soundended; turn++) {
            streamreader();
            takesound();
            pcidle();
        }
        // 1/15 s of sound a frame at 22,050 Hz; the player starts it once
        // more than 45 chunks are queued, before the first frame is due.
        EXPECT_EQ(soundframes, (uint32_t)(m.frames * 22050 / 15));
        EXPECT_GT(lead, 45);
        EXPECT_EQ(lastsound, "SCEl");
        EXPECT_GE(keys, 1);
        EXPECT_LE(keys, m.keyframes);
        deletetgv(tgv);
        delstream(video);
    }
}

TEST_F(SampleDisc, PlayerDatabaseLoads)
{
    LoadPlayerDatabase();
    ASSERT_NE(playerdb, nullptr);
    EXPECT_EQ(getmemsize(playerdb), PLAYERDBSIZE);
    for (int32_t id : {0, 302, 303, 699}) {
        char name[PLAYERNAMESIZE];
        ReadPlayerDbName(id, name);
        EXPECT_GT(std::strlen(name), 3u) << id;
    }
    FreePlayerDatabase();
}

TEST_F(SampleDisc, FormationsAreFieldingSpotsInFairTerritory)
{
    EXPECT_EQ(pc.read("POSITION.DEF").size(), (size_t)POSITIONDEFSIZE);
    std::memset(positiondefs, 0, sizeof positiondefs);
    LoadPositionDef();
    const POSITION_DEF *spots = positiondefs;
    // The normal formation of hold set 0.
    const POSITION_DEF normal[4] = {{-455, 1718}, {-1223, 1884}, {-1856, 1013}, {-1678, 402}};
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(spots[k].x, normal[k].x);
        EXPECT_EQ(spots[k].z, normal[k].z);
    }
    auto distance2 = [&](int i) {
        return (int64_t)spots[i].x * spots[i].x + (int64_t)spots[i].z * spots[i].z;
    };
    for (int i = 0; i < NUMPOSITIONDEFS; i++) {
        SCOPED_TRACE(i);
        EXPECT_LE(spots[i].x, 0); // third-base side of the first-base line
        EXPECT_GE(spots[i].z, 0); // first-base side of the third-base line
        EXPECT_LT(distance2(i), (int64_t)(400 * 16) * (400 * 16));
    }
    for (int k = 0; k < 4; k++) {
        EXPECT_LT(distance2(4 + k), distance2(k)) << "infield in, infielder " << k;
        EXPECT_GT(distance2(8 + k), distance2(k)) << "infield out, infielder " << k;
    }
    // The first baseman holding a runner stands by his bag (-32, 1424).
    EXPECT_LT(std::abs(spots[32].x + 32) + std::abs(spots[32].z - 1424), 64);
    // Outfield settings: depth row 0 deep, 1 normal, 2 in.
    for (int fielder : {64, 73, 82}) {
        EXPECT_GT(distance2(fielder + 1), distance2(fielder + 4));
        EXPECT_LT(distance2(fielder + 7), distance2(fielder + 4));
    }
}

TEST_F(SampleDisc, TheSeasonFilesAgreeWithTheirHeader)
{
    std::vector<uint8_t> h = pc.read("data/seashdr.dat");
    ASSERT_EQ(h.size(), sizeof(SEASON_HEADER));
    SEASON_HEADER header;
    std::memcpy(&header, h.data(), sizeof header);
    const char *const files[SEASONLENGTHS] = {"data/seas26.dat", "data/seas52.dat",
                                              "data/seas104.dat", "data/seas162.dat"};
    for (int32_t l = 0; l < SEASONLENGTHS; l++) {
        std::vector<SCHED_DAY> days = scheduledays(pc.read(files[l]));
        EXPECT_EQ((int32_t)days.size(), header.days[l]) << files[l];
        std::string report;
        EXPECT_TRUE(checkschedule(days, header.games[l], 8, report)) << files[l] << "\n" << report;
    }
}

TEST_F(SampleDisc, HelpHasARecordForEveryScreen)
{
    EXPECT_EQ(pc.read("data/korva.hdt").size(), (size_t)NUMSCREENS * HELPRECORD);
    for (int32_t id = 1; id <= NUMSCREENS; id++) {
        curscreen = id;
        FE_ReadHelp();
        EXPECT_GT(std::strlen(fehelptext[0]), 3u) << "screen " << id;
    }
}

TEST_F(SampleDisc, TeamLogosOfBothSidesPaintOnlyTheirSlots)
{
    // Shape number = team number: 30 logos of 64 x 64, each with its
    // palette; the home logos (logosa) in 243..248, the visitors' (logosb)
    // in 249..254, transparent elsewhere.
    struct {
        const char *file;
        int low, high;
    } banks[] = {{"./art/logosa.fsh", 243, 248}, {"./art/logosb.fsh", 249, 254}};
    for (const auto &b : banks) {
        SCOPED_TRACE(b.file);
        const SHAPE_FILE *bank = loadshapeadr(b.file, 0);
        ASSERT_EQ(getshapecount(bank), 30);
        for (int team = 0; team < 30; team++) {
            const SHAPE_HEADER *logo = getnthshape(bank, team);
            EXPECT_EQ(logo->type, SHAPE_8);
            EXPECT_EQ(logo->width, 64);
            EXPECT_EQ(logo->height, 64);
            expectpictureinside(bank, logo);
            // What the field graphics copy: the logo with its palette.
            EXPECT_EQ(shapenext(logo), 16 + 64 * 64);
            std::pair<int, int> range = paintedrange(logo);
            EXPECT_GE(range.first, b.low) << team;
            EXPECT_LE(range.second, b.high) << team;
        }
        freemem(bank);
    }
}

// The menu music, the credits' music and the installer's sound test read
// through the CD stream as the music player reads them: the header patch
// first, streamed 16-bit mono PCM at 22,050 Hz, the count of data chunks, the data chunks whose frames
// add up to the length the patch gives, then the end.
TEST_F(SampleDisc, EveryMusicTrackIsAStreamOfItsHeaderDataAndEnd)
{
    inittimer(100);
    std::vector<std::string> tracks = musicfilenames();
    ASSERT_EQ(tracks.size(), 17u); // and the installer's sound test
    for (const std::string &track : tracks) {
        STREAM_CONTEXT *music = createstreama(200000, 4096, MB_HIGH, 1);
        ASSERT_EQ(playstream(music, MakeCdSoundPath(track.c_str())), 1) << track;
        std::vector<std::string> ids;
        std::vector<uint8_t> patch;
        int64_t frames = 0, chunks = 0, counted = -1;
        for (int turn = 0; turn < 1000000; turn++) {
            streamreader();
            STREAM_CHUNK *c = getstreamchunk(music);
            ASSERT_NE(c, STREAM_FAILED) << track;
            if (c == STREAM_ENDED) break;
            if (c == STREAM_NOCHUNK) {
                pcidle();
                continue;
            }
            const uint8_t *body = (const uint8_t *)(c + 1);
            std::string id((const char *)c, 4);
            if (ids.empty() || ids.back() != id) ids.push_back(id);
            if (id == "SCHl") patch.assign(body, body + c->size - 8);
            if (id == "SCCl") {
                int32_t n;
                std::memcpy(&n, body, 4);
                counted = n;
            }
            if (id == "SCDl") {
                int32_t count;
                std::memcpy(&count, body, 4);
                EXPECT_EQ(c->size, 8 + 4 + 2 * count);
                frames += count;
                chunks++;
            }
            releasestreamchunk(music, c);
        }
        delstream(music);
        EXPECT_EQ(ids, (std::vector<std::string>{"SCHl", "SCCl", "SCDl", "SCEl"})) << track;
        EXPECT_EQ(counted, chunks) << track;
        // "PT", format 0, not prepared; mode 2; then the sample tags.
        const uint8_t head[] = {'P', 'T', 0,    0, 0, 1,    2, 0xFD, 0x81, 1,    16, 0x82,
                                1,   1,   0x83, 1, 0, 0x84, 2, 0x22, 0x56, 0x85, 4};
        ASSERT_GT(patch.size(), sizeof head + 4);
        EXPECT_EQ(std::memcmp(patch.data(), head, sizeof head), 0) << track;
        int32_t length;
        std::memcpy(&length, patch.data() + sizeof head, 4);
        EXPECT_EQ(length, frames) << track;
        // A whole piece: ten seconds or more; the sound test three.
        EXPECT_GT(frames, 22050 * (track == "check.asf" ? 2 : 10)) << track;
        EXPECT_EQ(patch.back(), 0xFF);
    }
}
