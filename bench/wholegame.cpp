// Whole games between two computer-managed sides on the virtual clock, no
// sound and no controllers: game ticks per host second of a quick-simulated
// game and of one played on the field (figures loaded, the frame drawn by
// whatever presentation the program has), and a run of 20 seeded quick
// games that reports hangs and the batting rates per plate appearance.
#include "discfigs.h"
#include "cmn/debug.h"
#include "cmn/inittmr.h"
#include "cmn/createw.h"
#include "cmn/keyboard.h"
#include "cmn/memman.h"
#include "cmn/row.h"
#include "match/matchloop.h"
#include "match/stats.h"
#include "pc/dosfs.h"
#include "pc/pc.h"
#include "render/loadani.h"
#include "render/stadium.h"
#include "stadgen.h"
#include "shell/game.h"
#include "shell/install.h"
#include "tga/initgrf.h"
#include "shell/korva.h"
#include "toolfile.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace
{

namespace fs = std::filesystem;
constexpr int32_t GAMETICKBOUND = 2000000;

struct FOLDER {
    fs::path path;
    ~FOLDER()
    {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

// The sample disc's figures and the park of stadium row 0, made once a
// process.
const fs::path &discfolder()
{
    static FOLDER folder;
    fs::path &root = folder.path;
    if (!root.empty()) return root;
    root = fs::temp_directory_path() / "korva-bench-wholegame";
    fs::create_directories(root / "art");
    fs::create_directories(root / "stad");
    std::string error;
    std::string prefix = std::string(stadiuminfo[0].model).substr(0, 3);
    for (const std::string &name : parkfilenames()) {
        BYTES bytes;
        if (name.compare(0, 3, prefix) == 0 && makeparkfile(name, bytes, error))
            writehostfile((root / "stad" / name).string(), bytes);
    }
    for (const std::string &name : parkartnames()) {
        BYTES bytes;
        if (makeparkart(name, bytes, error)) writehostfile((root / "art" / name).string(), bytes);
    }
    ARTFONTS fonts;
    if (!artfonts(fonts, error)) return root;
    std::vector<std::string> names = {ANIMARCHIVE};
    for (const char *pack : stancepacks)
        names.push_back(pack);
    for (const std::string &name : names) {
        BYTES data;
        if (makefigurefile(fonts, name, data, error))
            writehostfile((root / "art" / name).string(), data);
    }
    return root;
}

// Nine a side, each at the position of his roster slot.
void rosters()
{
    static const uint8_t ORDER[9] = {POS_1B, POS_2B, POS_SS, POS_3B, POS_LF,
                                     POS_CF, POS_RF, POS_C,  POS_P};
    for (int s = 0; s < 2; s++) {
        for (int i = 0; i < ROSTERSIZE; i++) {
            SetAttr(game.attribs[s][i], AF_POSITION, i < 10 ? (uint32_t)i : 0u);
            // Middling players: every rating in the middle of its range.
            for (ATTR_FIELD f : {AF_ARM, AF_CONTACT, AF_POWER, AF_SPEED, AF_FIELD1, AF_FIELD2,
                                 AF_FIELD3, AF_FIELD4})
                SetAttr(game.attribs[s][i], f, 4);
            game.pitchidx[s][i] = (uint8_t)(i < STAFFSIZE ? i : 255);
            game.pitchers[s][i % STAFFSIZE].stamina = 255;
        }
        for (int k = 0; k < 9; k++)
            game.lineup[s][k] = ORDER[k];
    }
}

struct Machine {
    int rendered;
    explicit Machine(int onfield) : rendered(onfield)
    {
        pcstart(PC_CONFIG{});
        pcsetdrive('C', discfolder().string());
        pcsetcurrent("C:\\");
        initmemmandefault(400);
        initrow();
        inittimer(100);
        installkeyboard();
        initgraphics(640, 480, 8);
        setscreenwindow();
        insttype = INSTALL_ALLLOCAL;
        gv.innings = 4;
        gv.flags &= ~GVF_DH;
        // The figures' frame records drive the play in either kind of game.
        lowanims = 0;
        LoadAnimations();
        if (rendered) addtimer(TimerTick);
    }
    ~Machine()
    {
        if (rendered) removetimer(TimerTick);
        FreeAnimations();
        pcstop();
    }
    // One game from a fresh record; its game ticks, or -1 when it hung.
    int32_t play(uint32_t seed)
    {
        // A new game record, as InitGame leaves it: no pitcher of record,
        // no manager, no controller, no pickoff, the default inning limit.
        std::memset(&game, 0, sizeof game);
        game.potwinner[0] = game.potwinner[1] = game.potloser[0] = game.potloser[1] = 63;
        game.savepitcher = game.winpitcher = game.losepitcher = 63;
        game.winside = game.loseside = SIDE_NONE;
        game.managerslot[0] = game.managerslot[1] = 6;
        game.pickoff = 16;
        game.inninglimit = 25;
        for (int i = 0; i < NUMSLOTS; i++) {
            game.slotside[i] = SIDE_NONE;
            game.slots[i].device = -1;
            game.slots[i].level = 1;
        }
        std::memset(devslot, 0xFF, sizeof devslot);
        for (int i = 0; i < 20; i++)
            game.players[i].bits = (uint32_t)(i % 10);
        rosters();
        InitMatch();
        game.type = rendered ? 0 : 1;
        setrandomseed(seed);
        for (int i = 0; i < 20; i++)
            NotePlayerAppeared(&game.players[i]);
        while (game.matchstate == MATCH_RUNNING && game.playticks < GAMETICKBOUND)
            RunMatchFrame();
        return game.matchstate == MATCH_OVER ? game.playticks : -1;
    }
};

void gameticks(benchmark::State &state, int rendered)
{
    Machine m(rendered);
    int64_t ticks = 0;
    uint32_t seed = 1;
    for (auto _ : state) {
        int32_t t = m.play(seed++);
        if (t < 0) state.SkipWithError("a game did not end");
        ticks += t;
    }
    state.counters["gameticks/s"] = benchmark::Counter((double)ticks, benchmark::Counter::kIsRate);
}

void BM_QuickGame(benchmark::State &state)
{
    gameticks(state, 0);
}

void BM_GameOnTheField(benchmark::State &state)
{
    gameticks(state, 1);
}

// SEEDEDGAMES seeded quick games: how many ended, and the rates per plate
// appearance (at-bats + walks + sacrifice flies) in thousandths.
constexpr uint32_t SEEDEDGAMES = 20;

void BM_SeededGames(benchmark::State &state)
{
    Machine m(0);
    for (auto _ : state) {
        int64_t ended = 0, pa = 0, ab = 0, hits = 0, k = 0, bb = 0, hr = 0, runs = 0;
        for (uint32_t seed = 1; seed <= SEEDEDGAMES; seed++) {
            if (m.play(seed) >= 0) ended++;
            for (int s = 0; s < 2; s++) {
                for (int i = 0; i < ROSTERSIZE; i++) {
                    ab += GetAtBats(s, i, 1);
                    hits += GetHits(s, i, 1);
                    k += GetStrikeouts(s, i, 1);
                    bb += GetWalks(s, i, 1);
                    hr += GetHomeRuns(s, i, 1);
                    pa += GetAtBats(s, i, 1) + GetWalks(s, i, 1) + GetSacrificeFlies(s, i, 1);
                }
                runs += game.linescore[s][0];
            }
        }
        state.counters["ended"] = (double)ended;
        state.counters["avg"] = ab ? (double)hits * 1000 / (double)ab : 0;
        state.counters["k/pa"] = pa ? (double)k * 1000 / (double)pa : 0;
        state.counters["bb/pa"] = pa ? (double)bb * 1000 / (double)pa : 0;
        state.counters["hr/pa"] = pa ? (double)hr * 1000 / (double)pa : 0;
        state.counters["runs/game"] = (double)runs / SEEDEDGAMES;
    }
}

} // namespace

BENCHMARK(BM_QuickGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameOnTheField)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeededGames)->Iterations(1)->Unit(benchmark::kSecond);
