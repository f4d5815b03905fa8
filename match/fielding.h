// fielding.h - getting to the ball and holding it: the fielders' ratings
// for the catch, the time estimates every fielding and running decision
// rests on (where a fielder first meets the ball, how long the fielding
// side needs to get it to a base), the catch itself with its drops and
// knock-downs, the receiving of throws, and the computer's choice of base.
//
// Positions are 1/16 ft, 16.16 values where named, times in ticks.
#pragma once
#include <cstdint>

struct FIELD_PLAYER;

// The small 16.16 helpers of the catch.
// a + (b - a) x t, t held to 0..1.0, the product to the nearest.
int32_t LerpFraction(int32_t t, int32_t a, int32_t b);
// Where x lies between lo and hi as 0..1.0.
int32_t InverseLerpFraction(int32_t x, int32_t lo, int32_t hi);
int32_t MaxAbs(int32_t a, int32_t b);    // the one of larger magnitude
int32_t ScaleUp(int32_t a, int32_t b);   // a x 2.5 / b
int32_t ScaleDown(int32_t a, int32_t b); // a x b / 2.5

// 0..7: the fielding rating less the penalty for playing out of position.
int32_t FieldingRating(const FIELD_PLAYER *fielder);
int InCollision(const FIELD_PLAYER *fielder); // in the collision animation
int IsHumanControlled(const FIELD_PLAYER *player);
// Units: 2240 + arm x 2080 / 7, halved for a hampered player.
int32_t GetThrowRange(FIELD_PLAYER *player);
// Counts the hesitation down by the step; 1 once it has run out.
int ThrowDelayDone();

// Where a player running at speed from (px, pz) meets a ball moving from
// (bx, bz) at (vx, vz) a tick, all 16.16: the 16.16 ticks, and the meeting
// point in out (whole units) when out is given; -1 when he cannot.
int32_t InterceptTime(int32_t bx, int32_t bz, int32_t vx, int32_t vz, int32_t px, int32_t pz,
                      int32_t speed, int32_t *outx, int32_t *outz);
// The first point of the ball's predicted path he can reach, in out, and
// his ticks to it (his reaction delay less allowance, less slack).
int32_t EarliestReach(FIELD_PLAYER *fielder, int32_t *out, int32_t allowance, int32_t slack);
// The nine fielders quickest first (order: position codes), each one's
// meeting point and ticks.
void RankChasers(int32_t *order, int32_t (*points)[3], int32_t *ticks);
void RankNearestToBall();
// Ticks the fielding side needs to have the ball at base (0..4, 4 home),
// with the time to reach the ball first when withreach.
int32_t FieldingTimeToBase(int32_t base, int32_t withreach);
// The play's deep-fly flag: the chaser waits under a long fly.
int32_t GetDeepFlyFlag();
// The last thrower of the play, for the assists; null when none.
FIELD_PLAYER *GetLastThrower();
void ChooseThrowBase();
// The batter reached while the throw went for a runner ahead of him.
void CheckFieldersChoice();

void FieldersMeetBall();
void FielderMeetsBall(FIELD_PLAYER *fielder);
void ReceiverCatch();
// 1 caught, 0 not.
int CatchAttempt(FIELD_PLAYER *fielder);
// The 16.16 chances of the ball as it is now to be held (*p) and touched
// at least (*q) by the fielder.
void CatchChances(FIELD_PLAYER *fielder, int32_t *p, int32_t *q);
enum CATCH_OUTCOME : int32_t { CATCH_HELD, CATCH_BOBBLED, CATCH_KNOCKED, CATCH_MISSED };
// What a draw z (0..32767) makes of those chances.
CATCH_OUTCOME CatchOutcome(int32_t p, int32_t q, int32_t z);
// The play's misplays. A failed catch is an error only when it costs the
// fielding side: the roster slot of the fielder whose first misplay of the
// play was followed by a runner or the batter, not put out, taking a base
// beyond the one he had at that moment; -1 when none. Cleared before each
// pitch.
int32_t ErringFielder();
void ClearMisplay();

// Animations the catch and the roles play.
enum : int16_t {
    ANIM_CATCHERLOWCATCH = 2,
    ANIM_CATCHERREACH = 3,
    ANIM_CATCHERHIGHCATCH = 4,
    ANIM_CATCHERREADY = 5,
    ANIM_CATCHERBASKET = 6,
    ANIM_READY = 44,
    ANIM_LOWCATCH = 49,
    ANIM_BASKET = 50,
    ANIM_OVERHAND = 52,
    ANIM_LONGTHROW = 53, // 53, 54, 55 by direction 3, 4, 5
    ANIM_REACH = 56,
    ANIM_TOSS = 57,
    ANIM_HIGHCATCH = 58,
    ANIM_COLLISION = 59,
    ANIM_RECEIVE = 60,
    ANIM_TAG = 61,
    ANIM_DIVE = 62,
    ANIM_RUNNINGCATCH = 63,
    ANIM_JUMP = 64,
    ANIM_PITCHERFOLLOW = 77,
    ANIM_PITCHERFIELD = 81,
    ANIM_CATCHERTHROW = 1,
};

constexpr int32_t LOOSEBOUND = 3600; // ticks a ball may lie loose before it is gathered
