// runners.h - the base runners' bookkeeping: the runner slots, who is on
// which base, who is forced, where each runs, when one arrives, tags,
// forces and put-outs, and the runs a play scores.
//
// Bases: 0 home (the batter's start), 1 first, 2 second, 3 third, 4 home
// again (scored). A runner's base is FIELD_PLAYER.lastbase, the base he
// runs to his movestate (5 walking off, 6 to the dugout, 15 a lead or no
// target), the furthest base he reached safely on the play touchedbase,
// his reaction delay holdticks. "On the bases" is the on-field bit of a
// player of the batting side; "running" is on the bases and not out.
#pragma once
#include <cstdint>

struct FIELD_PLAYER;

// The runner's marks in FIELD_PLAYER.bits, beside PB_FORCED, PB_SLIDES and
// PB_OUT of anim.h.
constexpr uint32_t RB_LEADSHIFT = 8;
constexpr uint32_t RB_LEAD = 7u << 8;      // lead steps: 0 on the base, 1 at the lead spot, up to 7
constexpr uint32_t RB_ORDERED = 1u << 11;  // the retreat was ordered by a command
constexpr uint32_t RB_RETREAT = 1u << 12;  // running back to the base he left
constexpr uint32_t RB_OUTFIRST = 1u << 13; // the batter was put out before he left home
constexpr uint32_t RB_SCORED = 1u << 14;   // reached his new base while fewer than 3 outs stood
constexpr uint32_t RB_COMMITTED = 1u << 15; // breaks for the next base at the pitch
constexpr uint32_t RB_STRUCKOUT = 1u << 16; // the batter retired by strike three
constexpr uint32_t RB_STEALSHIFT = 24;      // bits 24-27 the computer's steal state
constexpr uint32_t RB_STEAL = 15u << 24;    // 1 weighing a steal, 2 stealing
constexpr uint32_t RB_HEADFIRST = 1u << 28; // head-first slide or dive back
constexpr uint32_t RB_FEETFIRST = 1u << 29; // feet-first slide
// FIELD_PLAYER.bits2.
constexpr uint32_t R2_LEAVE = 1u << 8;     // leaves the field when his animation ends
constexpr uint32_t R2_SAFECALL = 1u << 13; // the umpire has given him a safe signal
constexpr uint32_t R2_PITCHERSHIFT = 25;   // bits 25-29 roster slot of the pitcher who put him on
constexpr uint32_t R2_PITCHER = 31u << 25;

constexpr int32_t HOLDERNONE = 16; // GetHolderBase: no holder on a base
constexpr int32_t TARGETNONE = 15; // a lead, or no target
constexpr int32_t TARGETWALKOFF = 5;

// Modes of MoveRunnerToBase.
enum : int32_t {
    RUNMODE_RETREAT = 0, // an ordered retreat
    RUNMODE_PLAIN = 1,
    RUNMODE_FORCED = 2, // pushes the runner ahead on when he stands in the way
    RUNMODE_TROT = 3,   // the home-run trot: a plain move at the trot's pace
};

// ---- queries (empty slots are skipped; slots 0 to 3 in order) ----
int IsRunning(const FIELD_PLAYER *runner); // on the bases and not out
FIELD_PLAYER *GetRunnerOnBase(int32_t base);
FIELD_PLAYER *GetRunnerStandingOnBase(int32_t base);
FIELD_PLAYER *GetRunnerBoundFor(int32_t base);
FIELD_PLAYER *GetForcedRunnerFor(int32_t base);
int AnyRunnerOnBase();
int AreBasesLoaded();
int AnyRunnerOffBase();
int IsRunnerStillAdvancing();
int AreRunnersSettled();
// The base 1..4 whose covering spot the holder (any fielder) stands on.
int32_t GetHolderBase();
int32_t GetFielderBase(const FIELD_PLAYER *fielder);
int32_t GetBasePathProgress(const FIELD_PLAYER *runner);
// 1 when the runner counts as a run of the play: he crossed home, is not
// out, and got there before the third out. A runner is one run however
// often his arrival at home is seen.
int RunCounts(const FIELD_PLAYER *runner);
// Roster slot of the pitcher who put him on base (the one an earned run
// of his is charged to).
int32_t ResponsiblePitcher(const FIELD_PLAYER *runner);

// ---- the slots and the per-play state ----
void RebuildRunnerSlots();
// Two running runners left on one base at the end of a play: the one the
// safe test refuses the base is out (see runners.cpp). Run before the
// rebuild, so that no slot is ever written twice.
void SettleSharedBases();
void MarkForcedRunners();
void ClearRunnerPlayFlags();
void SetReactionDelays();
// A new reaction delay for one player (into holdticks); returns it in ticks.
int32_t SetReactionDelay(FIELD_PLAYER *player);
void ClearForcesBehind(FIELD_PLAYER *runner);

// ---- moves ----
// Bases 0..4; a target of 6 (MOVE_LEAVING) sends a runner who has scored
// on to his dugout.
void MoveRunnerToBase(FIELD_PLAYER *runner, int32_t from, int32_t to, int32_t mode);
void SendRunnerTo(FIELD_PLAYER *runner, int32_t base, int32_t mode);
void ResumeRunAfterSlide(FIELD_PLAYER *runner);
void SendRunnersBackAfterCatch();
void WalkOffField(FIELD_PLAYER *runner);
void LeaveFieldAfterRun(FIELD_PLAYER *runner);
// The batter retired by strike three: marked, put out, and off to his dugout.
void RetireBatter(FIELD_PLAYER *batter);
// The lead stance of base 1..3 queued for his arrival there.
void QueueLeadStance(FIELD_PLAYER *runner, int32_t base);

// ---- outs ----
// 1 when the player is put out; 0 when he was out already, has scored, or
// the side has its three outs (then no put-out is earned either).
int32_t PutOut(FIELD_PLAYER *player);
void TryTagRunners(FIELD_PLAYER *holder);
void TryForceOut(FIELD_PLAYER *holder);
void RunnerArrived(FIELD_PLAYER *runner);
// A putout for the fielder; with the assist, also an assist for the last
// thrower of the play.
void CreditPutout(FIELD_PLAYER *fielder);
void CreditPutoutAssist(FIELD_PLAYER *holder);
