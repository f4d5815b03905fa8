// pacing.h - the frame pacing words the game timer keeps and the match and
// its drawing read, the low-memory animation switch, and the in-game fonts.
#pragma once
#include <cstdint>

// Kept by TimerTick: centisecond ticks since start, frames drawn in the
// current second, the frame rate of the last second, ticks left before the
// next frame may start, and the pause that stops the count.
extern uint32_t tickcount;
extern int32_t framecount;
extern int32_t fps;
extern volatile uint8_t framepace;
extern volatile int32_t gamepaused;

// Set at start-up when extended memory is short: fewer animations load.
extern int32_t lowanims;

// The in-game fonts, loaded per game.
struct GAME_FONTS {
    void *fonthelv12;
    void *fontgenv9;
    void *font12;
    void *fonttrekker;
    void *font20;
};
extern GAME_FONTS gamefonts;
