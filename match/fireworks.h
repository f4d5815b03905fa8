// fireworks.h - the rockets after a home run and at the end of a won game:
// eight at most, each 12 frames of 4 ticks. Their state advances with the
// simulation's ticks (the derby waits on it); drawing only shows it. Where
// they burst, their colour and their launch sound are cosmetic draws.
#pragma once
#include <cstdint>

constexpr int NUMROCKETS = 8;
constexpr int ROCKETFRAMES = 12;
constexpr int32_t ROCKETFRAMETICKS = 4;
constexpr int32_t ROCKETSOUNDTICKS = 30; // between two launch sounds

struct ROCKET {
    int16_t frame;   // 0..11, -1 idle
    int16_t timer;   // ticks left in the frame
    uint8_t variant; // which of the two rocket sequences
    int16_t x, y;    // centre on the screen
};
extern ROCKET rockets[NUMROCKETS];
extern int32_t rocketcredits;   // rockets still to launch
extern int32_t rocketsoundwait; // ticks before the next launch sound

void ResetFireworks();
// 1 while a rocket flies or credits remain.
int FireworksActive();
// One simulation step (GAME_DEF.step ticks): credits, launches, frames.
void UpdateFireworks();
