// ballflight.h - the loose ball: batted flights, bounces, the wall, the
// ground marker and the predicted path, and the ball's small set pieces
// (place, give, stop, catch, deflect, reflect).
//
// Speeds are 16.16 units per tick; positions 1/16 ft, y up, home at 0.
#pragma once
#include <cstdint>

struct FIELD_PLAYER;

// The nearest-value 16.16 product every ball figure is taken with.
inline int32_t mulnear(int32_t a, int32_t b)
{
    return (int32_t)(((int64_t)a * b + 0x8000) >> 16);
}

// Gravity a tick: -512 units/s^2 over 60 x 60.
constexpr int32_t BALLGRAVITY = -33554432 / 3600;

// Results of StepBall: the wall code in the low bits.
enum : int32_t {
    STEP_WALLSTRUCK = 1,
    STEP_OVERWALL = 3,
    STEP_GROUND = 0x80,
};

// The play-by-play and crowd calls the flight asks for, filled in by the
// sound layer when it starts; an empty entry stays silent.
struct BALL_CUES {
    void (*foulball)(int32_t kind);                  // AnnounceFoulBall
    void (*deepdrive)(int32_t result);               // AnnounceDeepDriveResult
    void (*missedcatch)(int32_t kind, int32_t clip); // AnnounceMissedCatch
    void (*crowdoh)();                               // PlayCrowdCue, the "OH"
};
extern BALL_CUES ballcues;

// The camera director's flags the flight sets: a ball is in the air, and
// a deep fly to follow.
extern uint8_t camballflying;
extern uint8_t camdeepfly;

// The prediction's own state, kept out of the game record.
struct BALL_PREDICT {
    int32_t fpos[3];
    int32_t fvel[3];
    int32_t spinaxis[3];
    int32_t spin;
    int32_t ticks;   // flight ticks simulated so far
    uint8_t waiting; // waits for the descent before it records
    uint8_t touched; // has touched the ground
};
extern BALL_PREDICT ballpredict;

// Turns (a, b) by 45 degrees: sense > 0 into the pitch frame, < 0 back.
void RotateEighth(int32_t sense, int32_t *a, int32_t *b);
void RotateEighthCopy(int32_t sense, const int32_t *in, int32_t *out);

// One tick of a 16.16 flight; returns STEP_ bits.
int32_t StepBall(int32_t *pos, int32_t *vel, int32_t *spin, const int32_t *axis, int32_t walltest);
void ApplyBallForces(int32_t *vel, int32_t *spin, const int32_t *axis, int32_t air);

void PlaceBall(const int32_t *point, int32_t state);
void SetBallPoint(const int32_t *point);
void GiveBall(FIELD_PLAYER *player);
void StopBall();
void BallCaught();
void DeflectBall();
void ReflectBall();
void LaunchBattedBall(const int32_t *from, int32_t speed, int32_t h, int32_t v);

// Called by the ball update of the match loop each step while no pitch
// flies.
void UpdateBallFlight();
void PlaceMarker();

int32_t PredictLanding();
void PredictPath();
void AdvanceBallPath();
void SimulateBallAhead(int32_t *point, int32_t n);

// A 16.16 square root by bisection (nothing calls it).
int32_t sqrt16(int32_t x);
