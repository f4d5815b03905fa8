// anim.h - the animated figure and the on-field player record.
//
// Both live only in the program's memory (inside the game record), so their
// pointers are host pointers. Positions are in 1/16 foot, y up, home plate
// at the origin.
#pragma once
#include <cstdint>

struct ANIM_STATE;
struct FIELD_PLAYER;
struct CONTROLLER_SLOT;
struct PLAYER_ATTR;
struct ROOT_MOTION; // per-animation root-motion table of the animation loader

using ANIMCALLBACK = void (*)(ANIM_STATE *figure);

// The head shared by players and umpires.
struct ANIM_STATE {
    ANIMCALLBACK callback;     // event callback; null = none
    const ROOT_MOTION *motion; // root motion of the current animation, or null
    FIELD_PLAYER *owner;       // the player moved and acted on; null for umpires
    int16_t id;                // current animation
    int16_t timer;             // ticks left in the current frame
    int16_t ticks;             // ticks per frame
    int16_t next;              // queued animation; 9999 = none
    uint8_t eventframe;        // frame at which callback fires; 0 = at the end
    uint8_t dir;               // facing direction 0..7
    uint8_t frame;
    uint8_t frames;
    uint8_t flags;    // 0x01 loop, 0x04 finished, 0x10 locked, 0x40 mirrored
    uint8_t newframe; // 1 while a frame step is processed
    uint8_t nextdir;  // direction of the queued animation
    uint8_t mirror;   // drawing mirror parity; 2 is neutral
    int32_t pos[3];
};

// One of the 20 players on the field: index team x 10 + position code.
struct FIELD_PLAYER {
    ANIM_STATE anim;
    int32_t target[3];     // target point of the current move
    CONTROLLER_SLOT *slot; // the human controller steering him, or null
    PLAYER_ATTR *attr;     // his attributes in the game record
    int32_t fx, fz;        // 16.16 position during a move
    int32_t vx, vz;        // 16.16 step per tick
    int16_t moveticks;     // ticks left in the move; 0 = standing
    int8_t burstticks;     // ticks left of a speed burst
    uint8_t position;      // POSITION_CODE, fixed per record
    uint8_t holdticks;     // reaction and hold countdown
    uint8_t thinkticks;    // staggers the fielding decisions
    int32_t speed;         // 16.16 units per tick of the current move
    uint8_t index;         // own index 0..19
    const void *drawcache; // last frame image drawn by the sprite layer
    uint8_t drawmirror;    // and its mirror bit
    uint8_t lastbase;      // runners: base last reached; fielders: last move state
    uint8_t movestate;     // state of the current move; 8 after reset
    uint8_t touchedbase;   // base recorded for the play result
    uint8_t playlog[5];    // inning, result code, result kind, out order, hit bits
    uint32_t bits;         // bits 0-4 roster slot, 5 team, 6 on the field, ...
    uint32_t bits2;        // bits 0-2 speed class, ...
};
