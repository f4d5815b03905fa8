// fuzz_seeds <folder>: writes the seed corpora of the fuzz targets, made by
// the packers, the archive writers and the video writer, into
// <folder>/<target>/.
#include "bigwrite.h"
#include "camgen.h"
#include "discart.h"
#include "discdata.h"
#include "discfigs.h"
#include "discfonts.h"
#include "discmodem.h"
#include "leaguegen.h"
#include "panelart.h"
#include "stadgen.h"
#include "packwrite.h"
#include "schedgen.h"
#include "shpwrite.h"
#include "tgvwrite.h"
#include "soundwrite.h"
#include "toolfile.h"

#include "cmn/inittmr.h"
#include "cmn/memman.h"
#include "cmn/shape.h"
#include "cmn/shpbytes.h"
#include "game/game.h"
#include "league/loadsave.h"
#include "audio/pbyp.h"
#include "league/playerdb.h"
#include "link/frames.h"
#include "link/link.h"
#include "link/modemcfg.h"
#include "pc/dosfs.h"
#include "pc/machine.h"
#include "pc/pc.h"
#include "pc/uart.h"
#include "render/prefs.h"
#include "render/replay.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{

std::vector<std::vector<uint8_t>> samples()
{
    std::string text;
    for (int i = 0; i < 60; i++)
        text += "the runner is safe at " + std::to_string(i % 4) + "rd base\n";
    std::vector<uint8_t> image;
    for (int y = 0; y < 24; y++)
        for (int x = 0; x < 32; x++)
            image.push_back(x < 4 || x > 27 ? 255 : (uint8_t)(32 + (x + y) / 3));
    std::vector<uint8_t> noise(300);
    uint32_t seed = 1;
    for (uint8_t &b : noise)
        b = (uint8_t)((seed = seed * 1103515245u + 12345u) >> 16);
    return {{},    {'x'}, std::vector<uint8_t>(text.begin(), text.end()),
            image, noise, std::vector<uint8_t>(500, 0)};
}

// Four frames of 16 x 8: a scrolling ramp with a changing corner, so the
// delta frames hold vectors, new blocks and pattern blocks.
std::vector<TGVPICTURE> tgvseedmovie()
{
    std::vector<TGVPICTURE> frames;
    for (int f = 0; f < 4; f++) {
        TGVPICTURE p;
        p.width = 16;
        p.height = 8;
        for (int i = 0; i < 16 * 3; i++)
            p.palette.push_back((uint8_t)(i * 5));
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 16; x++)
                p.pixels.push_back((uint8_t)(x < 4 && y < 4      ? (x * 7 + y * 3 + f * 5) % 16
                                             : x >= 12 && y >= 4 ? f + ((x ^ y) & 1)
                                                                 : (x + f + y) % 9));
        frames.push_back(p);
    }
    return frames;
}

void put(const std::filesystem::path &folder, int n, const std::vector<uint8_t> &bytes)
{
    std::filesystem::create_directories(folder);
    writehostfile((folder / ("seed" + std::to_string(n))).string(), bytes);
}

// A byte, then the file.
BYTES picked(uint8_t pick, const BYTES &file)
{
    // Room made first: growing a vector of one byte by insert makes GCC 12
    // see a copy past its end that never happens (-Warray-bounds).
    BYTES b;
    b.reserve(file.size() + 1);
    b.push_back(pick);
    b.insert(b.end(), file.begin(), file.end());
    return b;
}

// The master save the program writes for the sample league at its first
// start, made by the program's own start-up on a PC of its own.
int samplemaster(const BYTES &database, BYTES &out)
{
    std::string root = (std::filesystem::temp_directory_path() / "korvaseedXXXXXX").string();
    if (!mkdtemp(root.data())) return 0;
    std::filesystem::create_directories(root + "/DATA");
    writehostfile(root + "/DATA/PLAYERS.ATT", database);
    PC_CONFIG c;
    c.headless = 1;
    c.virtualclock = 1;
    pcstart(c);
    pcsetdrive('C', root);
    pcsetcurrent("C:\\");
    initmemmandefault(100);
    LoadPlayerDatabase();
    InitMasterSave();
    ReopenMasterSave();
    int ok = mastersave && CloseMasterSave();
    pcstop();
    std::ifstream f(root + "/KVMASTER.SAV", std::ios::binary);
    out.assign(std::istreambuf_iterator<char>(f), {});
    std::filesystem::remove_all(root);
    return ok && out.size() == (size_t)MASTERSAVESIZE;
}

// A play recorded by the replay recorder: the fielders at their spots,
// the ball hit from home plate toward (tox, toz) at most high, the centre
// fielder running under it, the batter running to first and on, the ball
// held for the last fifth. Every figure stands in animation 6 (six
// frames), as the director target's animations have it.
BYTES recordplay(int32_t frames, int32_t tox, int32_t toz, int32_t high)
{
    static const int32_t SPOTS[10][2] = {{40, -40},     {-680, 680},  {-200, 1500},  {-900, 1700},
                                         {-1500, 200},  {-1700, 900}, {-3000, 1400}, {-2600, 2600},
                                         {-1400, 3000}, {20, -10}};
    std::memset(&game, 0, sizeof game);
    StartReplayRecording();
    for (int32_t f = 0; f < frames; f++) {
        int64_t t = f, n = frames * 4 / 5;
        if (t > n) t = n;
        for (int i = 0; i < 20; i++) {
            FIELD_PLAYER &p = game.players[i];
            p = FIELD_PLAYER{};
            const int32_t *spot = SPOTS[i % 10];
            p.anim.pos[0] = spot[0];
            p.anim.pos[2] = spot[1];
            p.anim.id = 6;
            p.anim.frame = (uint8_t)(f % 6);
            p.anim.dir = (uint8_t)((f / 8 + i) % 8);
            p.bits = i < 10 || i == 13 ? (uint32_t)PB_ONFIELD : 0u;
        }
        FIELD_PLAYER &cf = game.players[7], &batter = game.players[13];
        cf.anim.pos[0] = (int32_t)(SPOTS[7][0] + (tox - SPOTS[7][0]) * t / n);
        cf.anim.pos[2] = (int32_t)(SPOTS[7][1] + (toz - SPOTS[7][1]) * t / n);
        batter.anim.pos[0] = (int32_t)(-1440 * f / frames);
        batter.anim.pos[2] = (int32_t)(2880 * f / frames < 1440 ? 2880 * f / frames : 1440);
        game.ball.state = f <= n;
        game.ball.pos[0] = (int32_t)(tox * t / n);
        game.ball.pos[1] = (int32_t)(40 + high * 4 * t * (n - t) / (n * n));
        game.ball.pos[2] = (int32_t)(toz * t / n);
        game.step = 1 + f % 3;
        RecordReplayFrame(0);
    }
    REPLAY_HEADER header{};
    std::memcpy(header.signature, "RPLY", 4);
    header.count = (uint16_t)replaycount;
    BYTES replay((const uint8_t *)&header, (const uint8_t *)&header + sizeof header);
    replay.insert(replay.end(), (const uint8_t *)replayframes,
                  (const uint8_t *)(replayframes + replaycount));
    std::memset(&game, 0, sizeof game);
    return replay;
}

// The director target's inputs: its settings, the disc's camera files of
// the set, a recorded play.
int directorseeds(const std::filesystem::path &root, std::string &error)
{
    struct {
        const char *set;
        uint8_t settings[12];
        int32_t frames, tox, toz, high;
    } seeds[] = {
        // The automatic fielding view over a fly ball to deep centre: the
        // pitch, the ball in play, the catch, the throw, the cut-aways, the
        // scoreboard ended by a button; the replay on the ball, a fielder
        // chosen by key, steered.
        {"Xgamecam",
         {0x1C, 4, 0, 0, 0x10, 0x21, 0x43, 0xC5, 0x0B, 0x1A, 0x02, 0x8F},
         120,
         -3000,
         3000,
         2400},
        // Lock Cam's zones over a line drive down the line, the view keys
        // and the fixed camera between.
        {"Xgamecam",
         {0x2A, 29, 0, 0, 0x10, 0x61, 0x27, 0x74, 0x00, 0x4F, 0x0C, 0x25},
         90,
         -3400,
         200,
         300},
        // The derby's cameras over a drive out of the park.
        {"Xderbcam",
         {0x05, 12, 0, 0, 0x10, 0x11, 0x21, 0x34, 0x0A, 0x0B, 0x1F, 0x03},
         150,
         -5200,
         5200,
         3200},
    };
    int n = 0;
    for (const auto &seed : seeds) {
        BYTES pha, score, defs;
        if (!makecamerafile(std::string(seed.set) + ".pha", pha, error) ||
            !makecamerafile("scorecam.def", score, error) ||
            !makecamerafile(std::string(seed.set) + ".def", defs, error))
            return 0;
        BYTES all(seed.settings, seed.settings + 12);
        all[2] = (uint8_t)defs.size();
        all[3] = (uint8_t)(defs.size() >> 8);
        all.insert(all.end(), pha.begin(), pha.end());
        all.insert(all.end(), score.begin(), score.end());
        all.insert(all.end(), defs.begin(), defs.end());
        BYTES replay = recordplay(seed.frames, seed.tox, seed.toz, seed.high);
        all.insert(all.end(), replay.begin(), replay.end());
        put(root / "director", n++, all);
    }
    return 1;
}

BYTES linebytes; // what left COM1 of the seed writer's PC

void catchline(int, uint64_t, uint8_t byte)
{
    linebytes.push_back(byte);
}

void runlinkticks(int32_t ticks)
{
    uint32_t start = gettimerticks();
    while (getticksince(start) < ticks)
        pcidle();
}

// What one machine's link sends the other over a cable as the game begins:
// its ready mark, input messages, a block and a sync point, sent by the
// link's own layers on a PC of its own and taken off its line.
BYTES linkstream(int32_t side, int32_t blocksize)
{
    static const SERIAL_PLUG plug = {catchline, nullptr, nullptr};
    linebytes.clear();
    PC_CONFIG c;
    c.headless = 1;
    c.virtualclock = 1;
    pcstart(c);
    pcuartfit(0, 4);
    pcuartplug(0, &plug);
    initmemmandefault(50);
    inittimer(100);
    InitLinkQueues();
    SetAnswerSide(side);
    LINK_PARAMS p{};
    p.baudindex = 9;
    p.direct = 1;
    p.timed = 1;
    p.owntick = 1;
    p.irq = 4;
    if (OpenSerial(&p) && ConnectSerial()) {
        SetFrameHandler(ReceiveLinkMessage);
        linkup = 1;
        addtimer(LinkTransmitTick);
        SendControlMessage(LINKMSG_CONTROL, LINKCTL_READY, 0);
        for (int32_t i = 0; i < 6; i++) {
            SendLinkMessage(LINKMSG_INPUT, 0x00010203 * (i + 1));
            NextLinkSequence();
            runlinkticks(2);
        }
        std::vector<uint8_t> block((size_t)blocksize);
        for (int32_t i = 0; i < blocksize; i++)
            block[(size_t)i] = (uint8_t)(i * 7 + side);
        SendLinkBlock(block.data(), blocksize);
        SendControlMessage(LINKMSG_CONTROL, LINKCTL_SYNC, 1);
        runlinkticks(30);
        linkup = 0;
    }
    pcstop();
    return linebytes;
}

// The link target's inputs: the scene byte, then the other machine's bytes;
// on a modem line the answers of a modem that answers the call first.
int linkseeds(const std::filesystem::path &root, std::string &error)
{
    BYTES fromanswerer = linkstream(1, 37), fromcaller = linkstream(0, 64);
    if (fromanswerer.size() < 100 || fromcaller.size() < 100) {
        error = "the link wrote nothing to its line";
        return 0;
    }
    put(root / "linkframes", 0, picked(0x02, fromanswerer));
    put(root / "linkframes", 1, picked(0x87, fromcaller));
    put(root / "linkframes", 2, picked(0x2E, fromanswerer));
    // Each answer as a modem with its echo on gives it, the answering
    // machine's commands in turn: attention, the set-up, the hang-up, auto
    // answer, then the ring and the connect.
    const char *answers[] = {"AT\r\r\nOK\r\n",
                             "ATE1\r\r\nOK\r\n",
                             "ATQ0\r\r\nOK\r\n",
                             "ATX4\r\r\nOK\r\n",
                             "ATF1\r\r\nOK\r\n",
                             "\r\r\nOK\r\n",
                             "AT\r\r\nOK\r\n",
                             "ATH0\r\r\nOK\r\n",
                             "ATS0=1\r\r\nOK\r\n\r\nRING\r\n\r\nCONNECT 9600\r\n"};
    BYTES modem;
    for (const char *a : answers) {
        modem.insert(modem.end(), a, a + std::strlen(a));
        modem.push_back(0);
    }
    BYTES line = {(uint8_t)modem.size(), (uint8_t)(modem.size() >> 8)};
    line.insert(line.end(), modem.begin(), modem.end());
    line.insert(line.end(), fromcaller.begin(), fromcaller.end());
    put(root / "linkframes", 3, picked(0x43, line));
    return 1;
}

// The seeds of the figure, panel, league and preferences targets, from the
// sample disc's writers.
int gameseeds(const std::filesystem::path &root, std::string &error)
{
    ARTFONTS fonts;
    if (!artfonts(fonts, error)) return 0;
    BYTES archive, pack;
    if (!makefigurefile(fonts, "lfish.viv", archive, error)) return 0;
    int n = 0;
    for (const char *stance : {"l-open.qfs", "l-closed.qfs"}) {
        if (!makefigurefile(fonts, stance, pack, error)) return 0;
        BYTES both(4);
        uint32_t length = (uint32_t)archive.size();
        std::memcpy(both.data(), &length, 4);
        both.insert(both.end(), archive.begin(), archive.end());
        both.insert(both.end(), pack.begin(), pack.end());
        put(root / "figures", n++, both);
    }
    // The panel target's files in its order of picks.
    const char *panels[] = {"control.qfs", "vcr.qfs", "inning.qfs", "lpops.fsh"};
    const char *fontnames[] = {"helv12.pog", "genv9.ffn", "12.fnt", "trekker1.fnt", "20.fnt"};
    n = 0;
    for (uint8_t pick = 0; pick < 4; pick++) {
        BYTES file;
        if (!makepanelfile(fonts, panels[pick], file, error)) return 0;
        put(root / "panels", n++, picked(pick, file));
    }
    for (uint8_t pick = 4; pick < 9; pick++) {
        BYTES file;
        if (!makefontfile(fontnames[pick - 4], file, error)) return 0;
        put(root / "panels", n++, picked(pick, file));
    }
    // The image-bank targets: the first help pages at 320 x 200 as the
    // disc has them (the whole bank is 670 KB, which slows every run), the
    // packed controller icons, and a bank of every pixel type with each
    // palette kind, comments and a further record.
    n = 0;
    std::vector<SHPIMAGE> pages;
    if (!makepanelimages(fonts, "lpops.fsh", pages, error)) return 0;
    pages.resize(2);
    BYTES help = writeshapebank(pages, "SHPI", &error), icons;
    if (help.empty() || !makepanelfile(fonts, "control.qfs", icons, error)) return 0;
    for (const BYTES *file : {&help, &icons}) {
        put(root / "shapebank", n, *file);
        put(root / "bankimage", n++, *file);
    }
    const uint8_t types[] = {SHAPE_8,  SHAPE_4,  SHAPE_1,    SHAPE_16,   SHAPE_15,
                             SHAPE_24, SHAPE_32, SHAPE_OLD8, SHAPE_OLD4, SHAPE_OLD15};
    const uint8_t palettes[] = {SHAPE_PAL6,   SHAPE_PAL8,    SHAPE_PAL565,
                                SHAPE_PAL555, SHAPE_PALARGB, 0};
    std::vector<SHPIMAGE> images;
    for (size_t i = 0; i < sizeof types; i++) {
        SHPIMAGE im;
        im.name = i == 0 ? "pict" : "im" + std::to_string(i);
        im.type = types[i];
        im.width = (int16_t)(7 + i);
        im.height = 5;
        SHAPE_HEADER h{};
        h.type = im.type;
        h.width = im.width;
        im.pixels.assign((size_t)(5 * shaperowbytes(&h)), (uint8_t)(i * 37));
        im.palettetype = palettes[i % sizeof palettes];
        im.palette.assign(256, 0xff204060u);
        if (i % 3 == 0) im.comment = "seed " + std::to_string(i);
        if (i == 4) im.records.push_back(BYTES{0x7D, 0, 0, 0, 1, 2, 3, 4});
        images.push_back(im);
    }
    BYTES kinds = writeshapebank(images, "SHPF", &error);
    if (kinds.empty()) return 0;
    put(root / "shapebank", n, kinds);
    put(root / "bankimage", n++, kinds);

    BYTES database = playerdbbytes(makeleague()), master;
    if (!samplemaster(database, master)) {
        error = "the sample master save could not be made";
        return 0;
    }
    put(root / "league", 0, picked(0, master));
    put(root / "league", 1, picked(1, database));
    PREFERENCES prefs{};
    prefs.dispmode = 1;
    prefs.formattag = PREFSTAG;
    BYTES bytes((const uint8_t *)&prefs, (const uint8_t *)&prefs + sizeof prefs);
    put(root / "prefs", 0, bytes);
    bytes[0] = 0;
    bytes[1] = bytes[3] = 1;
    put(root / "prefs", 1, bytes);
    // The link's files: the disc's modem profiles, a user's settings (the
    // disc's emulated modem on COM 2) and a dial directory of one entry.
    BYTES profiles;
    if (!makemodemfile(fonts, "modems.cfg", profiles, error)) return 0;
    put(root / "modemcfg", 0, picked(0, profiles));
    const int32_t settings[8] = {2, 1, 0, 1, 0, 0, 1, 1};
    put(root / "modemcfg", 1,
        picked(1, BYTES((const uint8_t *)settings, (const uint8_t *)settings + sizeof settings)));
    BYTES directory(640);
    std::memcpy(directory.data(), "127.0.0.1:2701", 14);
    std::memcpy(directory.data() + 320, "The club house", 14);
    put(root / "modemcfg", 2, picked(2, directory));
    // A replay of three frames: the batter (figure 0) seen in frames 0 to
    // 2 of animation 3, the ball shown in the last.
    REPLAY_HEADER header{};
    std::memcpy(header.signature, "RPLY", 4);
    header.count = 3;
    BYTES replay((const uint8_t *)&header, (const uint8_t *)&header + sizeof header);
    for (int i = 0; i < 3; i++) {
        REPLAY_FRAME f{};
        f.px[0] = (uint16_t)(100 << 2 | 1);
        f.panim[0] = 3;
        f.pframe[0] = (uint8_t)i;
        f.ballshown = i == 2;
        f.ticks = 2;
        replay.insert(replay.end(), (const uint8_t *)&f, (const uint8_t *)&f + sizeof f);
    }
    put(root / "replay", 0, replay);
    // Banks: a looped 16-bit tone beside an 8-bit one-shot and an empty
    // sample, the header's length first.
    PTVARIANTOUT tone, click;
    tone.length = 400;
    tone.loopstart = 0;
    tone.loopend = 400;
    click.bits = 8;
    click.rate = 11025;
    click.length = 200;
    click.dataofs = 800;
    BYTES bankheader = writebankheader({writeptpatch({tone}), {}, writeptpatch({click})});
    uint32_t headerlength = (uint32_t)bankheader.size();
    BYTES bank((const uint8_t *)&headerlength, (const uint8_t *)&headerlength + 4);
    bank.insert(bank.end(), bankheader.begin(), bankheader.end());
    for (int i = 0; i < 1000; i++)
        bank.push_back((uint8_t)(i * 37));
    put(root / "soundbank", 0, bank);
    // A stream of three blocks of an 8-bit streamed sample and its end mark.
    PTVARIANTOUT streamed;
    streamed.params = {{PT_MODE, PLAYMODE_STREAMED}};
    streamed.bits = 8;
    std::vector<ASFBLOCK> blocks;
    for (uint32_t b = 0; b < 3; b++)
        blocks.push_back({700, BYTES(700, (uint8_t)(0x60 + 0x20 * b))});
    put(root / "asf", 0, writeaudiostream(writeptpatch({streamed}), blocks));
    // The season's header, and the shortest season's schedule.
    put(root / "season", 0, picked(0, seasonheaderbytes(makeseasonheader())));
    put(root / "season", 1, picked(1, schedulebytes(makeschedule(0))));
    // A slot file as the sample master, under its name and as a side file.
    put(root / "slot", 0, picked(0, master));
    put(root / "slot", 1, picked(4, master));
    // The play-by-play's offset table: the fixed part's end, a few clips;
    // the name table: a word not read, then every player's three clips.
    std::vector<int32_t> offwords(NAMECLIP3 + NAMEPLAYERS + 2, -1), namewords{0};
    offwords[0] = 4000;
    for (int32_t e = 1; e < 200; e++)
        offwords[(size_t)e] = e * 20;
    for (int32_t n = 0; n <= 3 * NAMEPLAYERS; n++)
        namewords.push_back(n * 30);
    put(root / "pbyp", 0,
        picked(0, BYTES((const uint8_t *)offwords.data(),
                        (const uint8_t *)(offwords.data() + offwords.size()))));
    put(root / "pbyp", 1,
        picked(1, BYTES((const uint8_t *)namewords.data(),
                        (const uint8_t *)(namewords.data() + namewords.size()))));
    // The installer's name lists and length table of a small disc.
    put(root / "install", 0, picked(0, BYTES{'A', '.', 'D', 'A', 'T', '\r', '\n', '\r', '\n'}));
    const int32_t lengths[] = {10, 0, 20, 30, 0, 0, 5, 0, 0, 0, 0, 0, 7, 0};
    put(root / "install", 1,
        picked(4, BYTES((const uint8_t *)lengths, (const uint8_t *)lengths + sizeof lengths)));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
        return 1;
    }
    std::filesystem::path root = argv[1];
    const struct {
        const char *target;
        uint8_t codes[4];
    } codecs[] = {
        {"lz", {0x10, 0x11, 0x10, 0x11}},
        {"huffman", {0x30, 0x32, 0x34, 0x31}},
        {"pairs", {0x46, 0x47, 0x46, 0x47}},
        {"runs", {0x4A, 0x4A, 0x4A, 0x4A}},
    };
    int n = 0;
    for (const auto &c : codecs)
        for (uint8_t code : c.codes)
            for (const auto &s : samples()) {
                std::vector<uint8_t> packed = packdata(code, s);
                put(root / c.target, n, packed);
                put(root / "unpack", n, packed);
                n++;
            }
    std::vector<BIGMEMBER> members;
    int i = 0;
    for (const auto &s : samples())
        members.push_back({"MEMBER" + std::to_string(i++) + ".FSH", s});
    put(root / "big", 0, writebig(members));
    put(root / "big", 1, writeunit(members));
    put(root / "big", 2, writebig({{"a", {1}}, {"B.FSH", {}}}));
    // The sample disc's own match files.
    n = 0;
    std::string error;
    for (const char *park : {"ori.std", "fen.std", "met.std", "mys.std"}) {
        BYTES model;
        if (!makeparkfile(park, model, error)) {
            std::fprintf(stderr, "fuzz_seeds: %s\n", error.c_str());
            return 1;
        }
        put(root / "stadium", n++, model);
    }
    n = 0;
    for (const char *set : {"Xgamecam", "Xderbcam"}) {
        BYTES pha, score, defs;
        if (!makecamerafile(std::string(set) + ".pha", pha, error) ||
            !makecamerafile("scorecam.def", score, error) ||
            !makecamerafile(std::string(set) + ".def", defs, error)) {
            std::fprintf(stderr, "fuzz_seeds: %s\n", error.c_str());
            return 1;
        }
        BYTES all = pha;
        all.insert(all.end(), score.begin(), score.end());
        all.insert(all.end(), defs.begin(), defs.end());
        put(root / "cameras", n++, all);
    }
    put(root / "positions", 0, positiondefbytes(makepositiondefs()));
    n = 0;
    for (const TGVOPTIONS &o : {TGVOPTIONS{}, TGVOPTIONS{2, PACK_LZ, true, 4}})
        put(root / "tgv", n++, writetgvmovie(tgvseedmovie(), o));
    if (!gameseeds(root, error) || !directorseeds(root, error) || !linkseeds(root, error)) {
        std::fprintf(stderr, "fuzz_seeds: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
