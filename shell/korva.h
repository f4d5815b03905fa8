// korva.h - program control: the start-up checks and sequence, the
// top-level loop's steps, the game timer and the loading of the in-game fonts.
#pragma once
#include "fekit/fescreen.h"
#include "game/options.h"
#include "game/pacing.h"

#include <cstdint>

// main's state: how the front end is entered.
enum FE_ENTER : int32_t {
    FE_ENTER_START = 0,
    FE_ENTER_GAMEDONE = 1,
    FE_ENTER_GAMEABORTED = 2,
    FE_ENTER_DEMO = 3,
    FE_ENTER_AFTERNEWS = 4,
    FE_ENTER_MENU = 5,
};

// Start-up thresholds, in bytes.
constexpr int32_t MINDISKFREE = 5000000;
constexpr int32_t MINEXTMEM = 5300000;
constexpr int32_t MINCONVMEM = 350000;
constexpr int32_t FULLBANKSMEMORY = 13000000;

// Measured once by main.
extern int32_t freeextmem;
extern int32_t freeconvmem;


extern int32_t attractvariant;

// The start-up refusals: each prints its lines and answers 1 when the
// program must stop.
int RefuseWindows();
int CheckDiskSpace(int32_t *free);
int RefuseDiskSpace();
int RefuseNotInstalled();
int RefuseMemory();

void StartUp();
// main's start-up: the refusals, the library start-up and everything up to
// the title screen. 0 when a refusal stopped the program.
int RunStartUp();
// The handler of each screen id, which RunStartUp hands the screen machine.
extern const SCREENHANDLER screenhandlers[NUMSCREENS + 1];
void TimerTick();
void DebugTrace(int32_t level, int32_t channel, const char *format, ...);
void *LoadGameFonts();
void FreeGameFonts();

int32_t RunFrontEnd(int32_t state);
int32_t RunScreens();
void ChooseFlow(int aborted);
int32_t CheckSeasonEvents();
int32_t PlayGame();
int32_t RunAttractMode(int restart);
// Puts back this machine's options after a link game that borrowed the
// other machine's.
void RestoreSavedOptions();
