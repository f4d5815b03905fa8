// cpurun.h - the computer's base running: leads before the pitch, steals,
// and once the ball is live whether each runner advances, holds, goes
// back, leans, turns, slides or dives back, with the tag-up on a deep fly.
// Its draws come from the shared random numbers, so that linked machines
// run the same runners.
#pragma once
#include <cstdint>

struct FIELD_PLAYER;

// Evaluations of computer runners in live play without a decision; any
// run a runner starts clears it (the movement code does).
extern int32_t runnerhesitation;

// The working values of one planning, every third call of ControlRunners.
struct RUN_PLAN {
    int32_t f0[5], f1[5]; // fielding side's ticks to have the ball at base 0..4; f1 with the reach
    int32_t a[4], b[4], g[4], room[4]; // by runner slot: to the next base, back, the path, the room
    uint8_t eligible[4];
    uint8_t decision[4];
    int32_t noadvance; // the last planning's answer
    int32_t clock;     // 0, 1, 2: the planning runs at 0
};
extern RUN_PLAN runplan;

// Decisions, one per runner slot per planning.
enum : uint8_t {
    RUNDEC_NONE = 0,
    RUNDEC_TURN = 1,
    RUNDEC_ADVANCE = 2,
    RUNDEC_RETURN = 3,
    RUNDEC_FORCED = 4, // advance, forced or pushed
    RUNDEC_LEAN = 5,   // lean toward the next base
    RUNDEC_LEANBACK = 6,
};

// The tuning of one running style (RUNNING_STYLE 0 aggressive, 1 normal, 2
// conservative), in ticks.
struct RUN_TUNING {
    int32_t p, c, n, tu, ta, tl, tr, h, far, ad, la, ll, lb, lr, sh, db, sf, l1, l2, l3, sc, st;
};
extern const RUN_TUNING runtuning[3];
const RUN_TUNING &RunTuning();

// Fills the working values and the base claims; 1 when no runner can
// advance comfortably.
int32_t PlanBaseRunning();
void ControlRunners();
int32_t CanRunnerAdvance(FIELD_PLAYER *runner);
// 1 when the planning is in tag-up mode: a deep fly with fewer than 2 outs.
int IsTagUpMode();
// The steal weighed for a runner with dN ticks to spare (one draw): 1 when
// he goes.
int WeighSteal(int32_t spare);
