// hitgen.h - hit generation: the swing's timing and squareness, the swing
// kind, the aim and the batter's ratings turned into a batted ball of one
// of five kinds, launched. Every draw is the shared generator's, so both
// machines of a link game make the same hit.
#pragma once
#include <cstdint>

enum : uint8_t {
    HIT_FLY = 1,
    HIT_LINE = 2,
    HIT_GROUND = 3,
    HIT_POPUP = 4,
    HIT_BUNT = 5,
};

// The camera request of the last batted ball (0 follow low, 1 follow the
// flight, 2 look up), read by the camera director.
extern int32_t hitcamera;
// Test keys that force a kind of hit on a single machine. A debug switch,
// off in play: a scripted run must not depend on the keys held.
extern int32_t hittestkeys;

// At the pitch's release, with the sideways offset of its target along the
// plate (units; positive away from a right-handed batter): the bias the
// pitch's place gives a batted ball, GAME_DEF.pitchpull. An outside pitch
// goes the other way, an inside one is pulled: half a 1024th a unit, at
// most 16 either way.
void SetPitchPull(int32_t offset);

// Called by the pitch-in-flight phase when the bat meets the ball, with the
// point of contact; reads the swing fields of the game record.
void GenerateHit(const int32_t *contact);

// low..high, peaked in the middle (a sum of three draws).
int32_t RandomInRange(int32_t low, int32_t high);
// 0 (square) .. 3, from n draws: more draws gather nearer to 0.
int32_t ContactQuality(int32_t n);
// Launch speed in units per tick for power p, contact k, eye e and the
// vertical angle v (a 16-bit angle).
int32_t LaunchSpeed(int32_t p, int32_t k, int32_t e, int32_t v);
// The sideways direction in 1024ths of a circle, spray and aim.
int32_t SprayAngle();
// One kind each: sets the kind, the spin and the camera request, gives the
// speed and returns the vertical angle.
int32_t HitFly(int32_t p, int32_t k, int32_t e, int32_t *speed);
int32_t HitLine(int32_t p, int32_t k, int32_t e, int32_t *speed);
int32_t HitGround(int32_t p, int32_t k, int32_t e, int32_t *speed);
int32_t HitPopup(int32_t p, int32_t k, int32_t e, int32_t *speed);
int32_t HitBunt(int32_t p, int32_t k, int32_t e, int32_t *speed);
