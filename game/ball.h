// ball.h - the ball and its predicted path.
#pragma once
#include <cstdint>

struct BALL_STATE {
    int32_t pos[3];       // whole units (fpos >> 16)
    int32_t launch[3];    // where the current flight began
    int32_t landing[3];   // throw target or predicted first landing
    int32_t marker[3];    // ground marker inside the park
    int32_t delayfrom[3]; // delayed throw: origin
    int32_t delayto[3];   // and target
    int32_t pitchprev[3]; // previous position of a pitched ball
    int32_t fpos[3];      // 16.16 position
    int32_t fvel[3];      // 16.16 velocity per tick
    int32_t brk[3];       // pitch break terms
    int32_t pitchscale;   // 128.0 at rest
    int32_t spin;         // 16.16 spin magnitude of a batted ball
    int32_t spinaxis[3];  // 16.16 spin axis
    int16_t flyticks;     // ticks since the flight began
    int16_t ticksleft;    // ticks until the target or the landing
    int16_t distance;     // throw length or landing distance
    int16_t delayticks;   // flight time of the delayed throw
    int16_t throwspeed;   // units per tick of the next throw
    int16_t delaycount;   // ticks until the delayed throw; 0 = none
    uint8_t delaymode;
    uint8_t state; // 0 in a fielder's hand, 1 loose, others set by the pitch
    uint8_t flying;
    uint8_t firstflight;
    uint8_t overwall;
    uint8_t offwall;
    uint8_t mode; // 1 batted, 0 thrown or deflected, 4 delayed relay
    uint8_t deep;
    uint8_t foul;
    uint8_t bounces;
};

constexpr int BALLPATHTICKS = 180;

// The predicted 16.16 position for each of the next 180 ticks.
struct BALL_PATH {
    int32_t pos[BALLPATHTICKS][3];
};
