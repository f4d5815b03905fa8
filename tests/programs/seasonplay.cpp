// seasonplay - a season with one club of a person, played headless from the
// game's start: the main menu's Season, a new slot, the set-up (26 games of
// 1 inning, club 14 in the first slot) by scripted keys; then the game's
// own top-level loop, where every game of the person's club (and the
// All-Star game, a person's game too) is set up by the schedule and played
// in the match, watched (the person's controller, which the schedule puts
// on his club, moved to the middle), and every other game is simulated by
// the schedule screen. The keys past the set-up come from a clock event of
// the PC that presses Enter once the game has been still for a while off
// the field (the standings, the schedule after a simulation stopped at the
// next game, the controllers, the pre-game options, the newspaper), and,
// once the regular season is over, goes back to the main menu and quits.
//
// Checked, on the master save read back from the disc after the quit:
// - the regular season is over; every club played its games; each club's
//   wins and losses fit in its games played; the standings add up (wins =
//   losses, runs scored = runs allowed, games played = twice the games
//   the schedule holds as played);
// - every game of the person's club is played and none was the
//   computer's; it played as many matches as its standing's games, and
//   the matches' results are its wins, losses and runs;
// - every match's box score holds.
// Exit 0 when all holds, 1 with each fault on stdout; the run's figures
// are printed.
//
// The PC's settings (the disc, the install folder, headless) come from the
// environment as for the game.
#include "boxcheck.h"
#include "shell/korva.h"
#include "fekit/fescreen.h"
#include "frontend/news.h"
#include "frontend/schedule.h"
#include "game/game.h"
#include "host/headless.h"
#include "league/loadsave.h"
#include "league/season.h"
#include "league/simulate.h"
#include "pc/pc.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

constexpr int32_t CLUB = 14;        // the set-up's first candidate club
constexpr int32_t SEASONGAMES = 26; // the shortest season
// Nothing moved for 3 s of the PC's clock off the field: the screen waits
// for a key (a simulated game is held 0.6 s, 1.8 s with a clinch).
constexpr uint64_t STILL_US = 3000000, LOOK_US = 500000;
// A season of 26 one-inning matches (from a few minutes of the PC's clock
// to over half an hour with extra innings; some 7 hours in all) and 340
// simulated games ends well within this much of the PC's clock; past it the
// run has hung.
constexpr uint64_t DEADLINE_US = 48ull * 3600 * 1000000;

// The main menu stands open by 20 s; its wheel turns left to the derby,
// then the season. Enter opens the slots (a new disc has none: the list of
// new slots), Enter names slot 1 and the name is typed. The set-up's rows
// open their editors: length 162 -> 26 (one step right), innings 9 -> 1
// (one step right); down past the injuries and "start" to the first slot,
// where Enter puts the candidate club (14) and moves on to the second;
// up twice to "start".
const char SETUPKEYS[] = "20000 tap left\n"
                         "+1500 tap left\n"
                         "+1500 tap enter\n"
                         "+1500 tap enter\n"
                         "+800 tap p\n"
                         "+300 tap e\n"
                         "+300 tap n\n"
                         "+500 tap enter\n"
                         "+3000 tap enter\n"
                         "+1000 tap right\n"
                         "+600 tap enter\n"
                         "+1000 tap down\n"
                         "+1000 tap enter\n"
                         "+1000 tap right\n"
                         "+600 tap enter\n"
                         "+1000 tap down\n"
                         "+1000 tap down\n"
                         "+1000 tap down\n"
                         "+1000 tap enter\n"
                         "+1000 tap up\n"
                         "+1000 tap up\n"
                         "+1000 tap enter\n";

int faults = 0;

void fault(const char *format, ...) __attribute__((format(printf, 1, 2)));
void fault(const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    std::vprintf(format, ap);
    va_end(ap);
    faults++;
}

// ---- the keys ----

PC_EVENT watcher;
int started;  // the schedule has been reached
int onfield;  // a match is being played
int quitting; // the quit's keys are given
int32_t lastscreen;
uint64_t lastactive_us;
int32_t simulated, keys;

void keyscript(const std::string &text)
{
    std::string error;
    if (!headlessscript(text.c_str(), &error)) fault("the driver's keys: %s\n", error.c_str());
}

void tap(const char *key)
{
    keyscript(std::to_string(pcclock_us() / 1000 + 10) + " tap " + key + "\n");
    keys++;
}

void countedsimulator()
{
    SimulateGame();
    simulated++;
    lastactive_us = pcclock_us();
}

void watch(PC_EVENT *ev)
{
    uint64_t now = pcclock_us();
    if (now > DEADLINE_US) {
        std::printf("seasonplay: the season did not end within %u hours of the PC's clock\n",
                    (unsigned)(DEADLINE_US / 3600000000ull));
        std::fflush(stdout);
        std::_Exit(3);
    }
    pcarm(ev, now + LOOK_US);
    if (!started) {
        if (curscreen != SCREEN_SCHEDULE) return;
        started = 1;
        lastactive_us = now;
    }
    if (curscreen != lastscreen) {
        lastscreen = curscreen;
        lastactive_us = now;
    }
    if (onfield || quitting || now - lastactive_us < STILL_US) return;
    lastactive_us = now;
    if (!IsRegularSeasonOver()) {
        // The schedule puts the person's controller (key set 1) on his
        // club: the match is watched, so it goes to the middle first.
        if (curscreen == SCREEN_CONTROLLERS && GetSlotSide(0) != SIDE_NONE) {
            tap(GetSlotSide(0) == SIDE_HOME ? "right" : "left");
            return;
        }
        tap("enter");
        return;
    }
    // Back along the flow to the main menu, whose quit question is
    // answered "yes".
    if (curscreen != SCREEN_MAINMENU) {
        tap("esc");
        return;
    }
    keyscript(std::to_string(pcclock_us() / 1000 + 3000) +
              " tap esc\n+1500 tap up\n+800 tap enter\n");
    quitting = 1;
}

// ---- the matches ----

struct CLUBTALLY {
    int32_t matches, wins, losses, scored, allowed;
};
CLUBTALLY club;
int32_t matches, allstarmatches;

void notematch()
{
    if (GetGameType() != GT_SEASON || game.type != 0) return;
    matches++;
    for (const std::string &line : checkboxscore(game))
        fault("match %d (%d at %d): %s\n", (int)matches, (int)game.team[SIDE_AWAY],
              (int)game.team[SIDE_HOME], line.c_str());
    int side = game.team[SIDE_HOME] == CLUB   ? SIDE_HOME
               : game.team[SIDE_AWAY] == CLUB ? SIDE_AWAY
                                              : -1;
    if (game.team[SIDE_HOME] >= SEASONTEAMS) allstarmatches++;
    if (side < 0) return;
    int32_t own = game.linescore[side][0], other = game.linescore[1 - side][0];
    club.matches++;
    club.scored += own;
    club.allowed += other;
    club.wins += own > other;
    club.losses += own < other;
}

// The game's top-level loop, as the program's entry runs it.
void play()
{
    int32_t state = FE_ENTER_START;
    int32_t code;
    do {
        code = RunFrontEnd(state);
        switch (code) {
        case RUN_PLAYGAME: {
            onfield = 1;
            uint64_t kickoff = pcclock_us();
            state = PlayGame() ? FE_ENTER_GAMEABORTED : FE_ENTER_GAMEDONE;
            onfield = 0;
            lastactive_us = pcclock_us();
            std::printf("seasonplay: match: %d at %d, %d-%d in %d innings, %.1f minutes of the "
                        "PC's clock\n",
                        (int)game.team[SIDE_AWAY], (int)game.team[SIDE_HOME],
                        (int)game.linescore[SIDE_AWAY][0], (int)game.linescore[SIDE_HOME][0],
                        (int)game.inning, (double)(lastactive_us - kickoff) / 60e6);
            std::fflush(stdout);
            if (state == FE_ENTER_GAMEABORTED) fault("a match was abandoned\n");
            notematch();
            RestoreSavedOptions();
            break;
        }
        case RUN_NEWS_DIVCLINCH:
        case RUN_NEWS_CLINCH:
        case RUN_NEWS_DIVSERIES:
        case RUN_NEWS_LEAGUESERIES:
        case RUN_NEWS_WORLDSERIES:
        case RUN_NEWS_GAME:
            FE_RunNewsScreen(code);
            state = FE_ENTER_AFTERNEWS;
            break;
        case RUN_QUIT: break;
        default:
            // The attract mode comes only from a main menu left alone.
            fault("the top-level loop was asked for %d\n", (int)code);
            return;
        }
    } while (code != RUN_QUIT);
}

// ---- the checks ----

void checkseason()
{
    const SEASON_REC *s = AccessSeason();
    if (!IsRegularSeasonOver()) fault("the regular season is not over\n");
    int32_t placesplayed = 0, clubgames = 0;
    for (int32_t d = 0; d < SEASONDAYS; d++)
        for (int32_t p = 0; p < DAYGAMES; p++) {
            uint32_t w = s->schedule[d][p].word0;
            int32_t home = (int32_t)GetSeasonField(w, SG_HOME);
            int32_t visitors = (int32_t)GetSeasonField(w, SG_VISITORS);
            if (home == EMPTYPLACE || GetSeasonField(w, SG_ALLSTAR)) continue;
            int played = (int)GetSeasonField(w, SG_PLAYED);
            placesplayed += played;
            if (home != CLUB && visitors != CLUB) continue;
            clubgames++;
            if (!played)
                fault("day %d: the club's game with %d is not played\n", (int)d,
                      (int)(home == CLUB ? visitors : home));
            if (GetSeasonField(w, SG_COMPUTER))
                fault("day %d: the club's game was the computer's\n", (int)d);
        }
    int32_t wins = 0, losses = 0, played = 0, scored = 0, allowed = 0;
    for (int32_t t = 0; t < SEASONTEAMS; t++) {
        const STANDING_REC &r = s->standings[t];
        if (r.played < SEASONGAMES) fault("club %d played %d games\n", (int)t, (int)r.played);
        if (r.wins + r.losses > r.played)
            fault("club %d: %d wins and %d losses in %d games\n", (int)t, (int)r.wins,
                  (int)r.losses, (int)r.played);
        wins += r.wins;
        losses += r.losses;
        played += r.played;
        scored += r.runsscored;
        allowed += r.runsallowed;
    }
    if (wins != losses) fault("the standings hold %d wins and %d losses\n", (int)wins, (int)losses);
    if (scored != allowed)
        fault("the standings hold %d runs scored, %d allowed\n", (int)scored, (int)allowed);
    if (played != 2 * placesplayed)
        fault("the standings hold %d games played, the schedule %d games\n", (int)played,
              (int)placesplayed);
    const STANDING_REC &r = s->standings[CLUB];
    if (clubgames != r.played)
        fault("the schedule holds %d games of the club, its standing %d\n", (int)clubgames,
              (int)r.played);
    if (club.matches != r.played || club.wins != r.wins || club.losses != r.losses ||
        club.scored != r.runsscored || club.allowed != r.runsallowed)
        fault("the club's matches: %d, %d-%d, runs %d-%d; its standing: %d, %d-%d, runs %d-%d\n",
              (int)club.matches, (int)club.wins, (int)club.losses, (int)club.scored,
              (int)club.allowed, (int)r.played, (int)r.wins, (int)r.losses, (int)r.runsscored,
              (int)r.runsallowed);
    std::printf("seasonplay: %d matches (%d of club %d, %d-%d; %d All-Star), %d games simulated, "
                "%d keys, %d schedule games played\n",
                (int)matches, (int)club.matches, (int)CLUB, (int)club.wins, (int)club.losses,
                (int)allstarmatches, (int)simulated, (int)keys, (int)placesplayed);
}

} // namespace

int main()
{
    pcstartdefault();
    std::string error;
    if (!headlessscript(SETUPKEYS, &error)) {
        std::printf("seasonplay: the set-up's keys: %s\n", error.c_str());
        return 1;
    }
    if (!RunStartUp()) {
        std::printf("seasonplay: the game refused to start\n");
        return 1;
    }
    auto begun = std::chrono::steady_clock::now();
    schedulesimulator = countedsimulator;
    watcher.fire = watch;
    pcarm(&watcher, pcclock_us() + LOOK_US);
    play();
    pcdisarm(&watcher);
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - begun;
    if (!started) fault("the schedule screen was never reached\n");
    if (!quitting) fault("the game quit before the regular season was over\n");
    // The season as the game left it on the disc.
    ReopenMasterSave();
    if (!mastersave) {
        fault("no master save to read back\n");
    } else {
        checkseason();
        CloseMasterSave();
    }
    std::printf("seasonplay: %.0f host seconds, %.0f s of the PC's clock\n", took.count(),
                (double)pcclock_us() / 1e6);
    std::fflush(stdout);
    pcstop();
    return faults ? 1 : 0;
}
