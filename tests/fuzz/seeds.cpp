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
#include "tgvwrite.h"
#include "soundwrite.h"
#include "toolfile.h"

#include "cmn/memman.h"
#include "league/loadsave.h"
#include "league/playerdb.h"
#include "pc/dosfs.h"
#include "pc/pc.h"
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
    BYTES b{pick};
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
    // The installer's name lists and length table of a small disc.
    put(root / "install", 0, picked(0, BYTES{'A', '.', 'D', 'A', 'T', '\r', '\n', '\r', '\n'}));
    const int32_t lengths[] = {10, 0, 20, 30, 0, 0, 5, 0, 0, 0, 0, 0, 7, 0};
    put(root / "install", 1, picked(4, BYTES((const uint8_t *)lengths,
                                            (const uint8_t *)lengths + sizeof lengths)));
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
    if (!gameseeds(root, error)) {
        std::fprintf(stderr, "fuzz_seeds: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
