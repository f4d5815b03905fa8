// anim.h - the animated figure and the on-field player record.
//
// Both live only in the program's memory (inside the game record), so their
// pointers are host pointers. Positions are in 1/16 foot, y up, home plate
// at the origin.
#pragma once
#include "player.h" // POSITION_CODE, the records' positions

#include <cstdint>

struct ANIM_STATE;
struct FIELD_PLAYER;
struct CONTROLLER_SLOT;
struct PLAYER_ATTR;
struct ROOT_MOTION; // per-animation root-motion table of the animation loader

using ANIMCALLBACK = void (*)(ANIM_STATE *figure);

constexpr int16_t NOANIM = 9999; // no queued animation
constexpr int32_t KEEPDIR = 8;   // a direction that keeps the current one
constexpr int32_t KEEPFRAME = -1;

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

// FIELD_PLAYER.bits.
enum : uint32_t {
    PB_SLOT = 0x1Fu,        // roster slot 0..24
    PB_TEAM = 1u << 5,      // 0 home, 1 visitors
    PB_ONFIELD = 1u << 6,   // on the field, moved by the movement code
    PB_FORCED = 1u << 7,    // a runner forced to advance
    PB_WALKSHIFT = 21,      // bits 21-22 walk mode of the next move
    PB_WALKMODE = 3u << 21, // 0 run, 1 walk off, 2 walk to the plate
    PB_BIT23 = 1u << 23,    // cleared at every move
    PB_SLIDES = 3u << 28,   // slide kinds
    PB_OUT = 1u << 30,      // out of the play
    PB_OUTCALL = 1u << 31,  // the out call's sound is played or under way
};
// FIELD_PLAYER.bits2.
enum : uint32_t {
    P2_SPEEDCLASS = 7u,       // 0 rated, 3 fixed 15.0, 4 fixed 10.0 a tick
    P2_MARKER = 1u << 3,      // fielder marker of the throw decisions
    P2_SUBSTSHIFT = 4,        // bits 4-6, 5 at reset and on substitution
    P2_BURST = 1u << 7,       // the move runs with the burst animation
    P2_WALL = 1u << 10,       // the move crosses the outfield wall
    P2_THROWMARKS = 7u << 11, // bits 11-13
    P2_RECEIVER = 1u << 21,   // the receiver of a throw
};
