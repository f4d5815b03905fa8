// benchgame.h - what the benches of seeded whole games share: the sample
// disc made once a process, the players of the runs, the PC a match runs
// on, and a fresh game record set up as the match's start leaves it.
#pragma once
#include "audio/matchsnd.h"
#include "match/hooks.h"
#include "render/hookfill.h"
#include "benchdisc.h"
#include "benchtemp.h"
#include "cmn/createw.h"
#include "cmn/debug.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "cmn/memman.h"
#include "cmn/row.h"
#include "league/gamesetup.h"
#include "league/loadsave.h"
#include "league/playerdb.h"
#include "match/matchloop.h"
#include "match/phases.h"
#include "game/stats.h"
#include "pc/dosfs.h"
#include "pc/pc.h"
#include "render/camdir.h"
#include "field/loadani.h"
#include "game/game.h"
#include "instdat/install.h"
#include "shell/korva.h"
#include "tga/initgrf.h"
#include "rules/stats.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace benchgame
{

constexpr int32_t GAMETICKBOUND = 2000000;

// The sample disc, made once a process in the process's own folder (named
// for the bench): the match reads its figures, park, cameras, panels and
// fonts from it as the game does.
inline const std::filesystem::path &discfolder(const char *name)
{
    static int made;
    const std::filesystem::path &root = benchtemp(name);
    if (made || root.empty()) return root;
    made = 1;
    std::string error;
    if (!benchdisc((root / "disc").string(), (root / "install").string(), error))
        std::fprintf(stderr, "the sample disc could not be made: %s\n", error.c_str());
    return root;
}

// One of n, 0..n-1, from a small generator of the benches' own.
inline uint32_t spreaddraw(uint32_t &state, uint32_t n)
{
    state = state * 1103515245u + 12345u;
    return (state >> 16) % n;
}

// A rating 1..7: the sum of three draws of 0..2, plus 1, so most players
// are middling and a few are stars or weak.
inline uint32_t spreadrating(uint32_t &state)
{
    uint32_t r = 1;
    for (int i = 0; i < 3; i++)
        r += spreaddraw(state, 3);
    return r;
}

// Nine a side, each at the position of his roster slot, and a full roster
// behind them as a league team brings: bench players in slots 10-14 and a
// bullpen of ten pitchers in slots 15-24, so that a tired starter is
// relieved as in a season game (with no one to relieve him he would pitch
// the whole game spent, his aim scattered). Every rating is 4 and everyone
// right-handed (middling players), or with a seed the ratings spread round
// 4 and the hands mixed as in a league: of ten batters six bat right, three
// left and one both ways; of ten players three throw left.
inline void rosters(uint32_t spreadseed)
{
    static const uint8_t ORDER[9] = {POS_1B, POS_2B, POS_SS, POS_3B, POS_LF,
                                     POS_CF, POS_RF, POS_C,  POS_P};
    constexpr int BULLPENFROM = 15;
    uint32_t state = spreadseed;
    auto rating = [&] { return spreadseed ? spreadrating(state) : 4u; };
    static const uint32_t BATS[10] = {0, 0, 0, 0, 0, 0, 1, 1, 1, 2};
    for (int s = 0; s < 2; s++) {
        game.nplayers[s] = ROSTERSIZE;
        std::memset(game.pitchidx[s], 0xFF, sizeof game.pitchidx[s]);
        int staff = 0;
        for (int i = 0; i < ROSTERSIZE; i++) {
            uint32_t position = i < 10            ? (uint32_t)i
                                : i < BULLPENFROM ? (uint32_t)(i - 8)
                                                  : (uint32_t)POS_P;
            SetAttr(game.attribs[s][i], AF_POSITION, position);
            for (ATTR_FIELD f : {AF_CONTACT, AF_EYE, AF_POWER, AF_ARM, AF_FIELD1, AF_FIELDING,
                                 AF_SPEED, AF_REACTION})
                SetAttr(game.attribs[s][i], f, rating());
            if (spreadseed) {
                SetAttr(game.attribs[s][i], AF_BATS, BATS[spreaddraw(state, 10)]);
                SetAttr(game.attribs[s][i], AF_THROWS, spreaddraw(state, 10) < 3);
            }
            if (position == POS_P && staff < STAFFSIZE) game.pitchidx[s][i] = (uint8_t)staff++;
        }
        // The pitchers rated alike, rested as the league sends them out: the
        // current stamina is the full stamina of the rating.
        for (PITCHER_ATTR &p : game.pitchers[s]) {
            for (int f = PF_STAMINA; f < NUMPITCHERFIELDS; f++)
                SetPitcherField(p, (PITCHER_FIELD)f, rating());
            p.stamina = (uint8_t)FreshStamina(GetPitcherField(p, PF_STAMINA));
        }
        for (int k = 0; k < 9; k++)
            game.lineup[s][k] = ORDER[k];
    }
}

// The PC a match runs on, its figures loaded (their frame records drive the
// play in either kind of game), the game's default options (the wind and
// the fielding errors among them, as the league's master save sets them),
// nine innings without the designated hitter or injuries.
inline void startmachine(const char *discname)
{
    pcstart(PC_CONFIG{});
    // Shown and sounded as the program top sets a match up.
    RegisterMatchHooks(FillRenderHooks);
    RegisterMatchHooks(FillAudioHooks);
    pcsetdrive('C', (discfolder(discname) / "disc").string());
    pcsetcurrent("C:\\");
    initmemmandefault(400);
    initrow();
    inittimer(100);
    installkeyboard();
    initgraphics(640, 480, 8);
    setscreenwindow();
    insttype = INSTALL_ALLLOCAL;
    SetDefaultOptions();
    gv.innings = 4;
    gv.injuries = 0;
    gv.flags &= ~GVF_DH;
    lowanims = 0;
    LoadAnimations();
}

inline void stopmachine()
{
    FreeAnimations();
    pcstop();
}

// A new game record as InitGame starts it (the default inning limit), the
// players of the run, and the match's start: quick-simulated or on the
// field (where the camera director runs, as in the program: it never
// changes the game), the starters appeared, and the pitcher on the mound
// (roster slot 1) each side's starter and current pitcher, whose stamina
// the pitches wear down. The shared numbers are seeded first, as the
// program's menus seed them before a game is set up: the match's start
// draws its wind from them, and seeded after it a game would blow with
// the wind the last game's numbers left.
inline void newgame(uint32_t seed, int spread, int onfield)
{
    setrandomseed(seed);
    newgamerecord(0, -1);
    for (int i = 0; i < 20; i++)
        game.players[i].bits = (uint32_t)(i % 10);
    rosters(spread ? seed : 0);
    InitMatch();
    if (onfield) InitCameraSystem();
    game.type = onfield ? 0 : 1;
    for (int i = 0; i < 20; i++)
        NotePlayerAppeared(&game.players[i]);
    for (int s = 0; s < 2; s++)
        game.starter[s] = game.curpitcher[s] = POS_P;
}

// The sample league as the program's start-up reads it: the disc's data
// base and a master save made from it (in the disc's temporary folder).
inline void loadleague()
{
    LoadPlayerDatabase();
    InitMasterSave();
    ReopenMasterSave();
}

// The two sample-league teams of the seed's game: every pairing of the 28
// teams comes round, home and away, before one repeats.
inline void leagueteams(uint32_t seed, int32_t &home, int32_t &away)
{
    uint32_t n = (seed - 1) % (NUMLEAGUETEAMS * (NUMLEAGUETEAMS - 1));
    home = (int32_t)(n % NUMLEAGUETEAMS);
    away = (home + 1 + (int32_t)(n / NUMLEAGUETEAMS)) % NUMLEAGUETEAMS;
}

// The innings of a sample-league game: nine, or as a run asks (an
// exhibition is always nine; the run sets its own as a season's game would).
inline int32_t leagueinnings = 9;

// A game between two sample-league teams as an exhibition starts it: their
// rosters, line-ups, rotation and bullpen loaded by the league, nine
// innings (leagueinnings) without the designated hitter or injuries, in the
// park of row 0; then the match's start as newgame (the shared numbers
// seeded first), the starters the line-ups' pitchers, each side's starter
// and current pitcher as the program's match start notes them.
inline void newleaguegame(uint32_t seed, int onfield)
{
    int32_t home, away;
    leagueteams(seed, home, away);
    setrandomseed(seed);
    InitGame(0, home, away, 0, -1, 0, 9, 0, -1);
    gv.innings = (uint8_t)((leagueinnings - 1) / 2);
    InitMatch();
    if (onfield) InitCameraSystem();
    game.type = onfield ? 0 : 1;
    for (int i = 0; i < 20; i++)
        NotePlayerAppeared(&game.players[i]);
    for (int s = 0; s < 2; s++)
        game.starter[s] = game.curpitcher[s] =
            (uint8_t)(game.players[s * 10 + POS_P].bits & PB_SLOT);
}

// The players of a seeded run: middling (every rating 4), spread round 4
// by the seed, or two teams of the sample league.
enum PLAYERS { MIDDLING, SPREAD, LEAGUE };

inline void startgame(uint32_t seed, int players, int onfield)
{
    if (players != LEAGUE) {
        newgame(seed, players == SPREAD, onfield);
        return;
    }
    if (!mastersave) loadleague();
    newleaguegame(seed, onfield);
}

// The games of a seeded run: the count its registration gives, or
// KORVA_BENCHGAMES when that is set: the suite runs every bench once with
// 1, so that none rots, and a run by hand may pool hundreds.
inline uint32_t seededgames(int64_t registered)
{
    const char *count = std::getenv("KORVA_BENCHGAMES");
    int64_t n = count ? std::atoll(count) : 0;
    return (uint32_t)(n > 0 && n <= 100000 ? n : registered);
}

} // namespace benchgame
