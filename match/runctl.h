// runctl.h - the commands that move one base runner (leads, shuffles,
// turns, slides, dives back), the time he needs to run a distance, the
// human side of the runner control and the batting side's commands, and
// the runner hooks the pitch and play phases call.
//
// Positions are 1/16 ft; within 32 means within 32 units in x and in z.
#pragma once
#include <cstdint>

struct FIELD_PLAYER;

// ---- commands on one runner ----
void TakeLead(FIELD_PLAYER *runner);
void ExtendLead(FIELD_PLAYER *runner);
void ShortenLead(FIELD_PLAYER *runner);
void StepTowardNextBase(FIELD_PLAYER *runner);
void StepTowardBase(FIELD_PLAYER *runner);
void TurnRunnerAround(FIELD_PLAYER *runner);
void SlideFeetFirst(FIELD_PLAYER *runner);
void SlideHeadFirst(FIELD_PLAYER *runner);
void DiveBackToBase(FIELD_PLAYER *runner);
int32_t LeadSteps(const FIELD_PLAYER *runner);
// A runner in a locked animation (a shuffle, a slide, a turn) is left to
// it by the controls; the end of the shuffles lets him go again.
int InSpecialAnim(const FIELD_PLAYER *runner);
void EndShuffle(FIELD_PLAYER *runner);

// Ticks to run distance (units) at the speed of his current or last move,
// at most NEVERTICKS.
constexpr int32_t NEVERTICKS = 32767;
int32_t TicksForDistance(FIELD_PLAYER *player, int32_t distance);
int32_t TicksToBase(FIELD_PLAYER *player, int32_t base);

// ---- the runner control's human side (runhuman.cpp) ----
// A runner with a controller slot, each sub-step, by its buttons and stick.
void ControlHumanRunner(FIELD_PLAYER *runner);
// A retreating runner who has gone past his slot's base comes back base
// by base.
void ControlRetreat(FIELD_PLAYER *runner, int32_t slot);
// A runner who has passed the runner ahead of him is out.
void CheckPassedRunners();
void HandleRunnerCommands();
void ClearStealCommitments();

// ---- phase hooks (runphase.cpp) ----
// 1 once the ball is live: the pitch or a pickoff throw is released, or
// the ball is in play.
int IsBallLive();
int IsPitchInFlight();
void BreakOnPitch();
void SetRunnerDelaysAtPitch();
void SetRunnerDelaysAtPickoff();
void SetRunnerDelaysAtHit();
void EndLeadStepsOnCatch();
void SendRunnersBack();
void HoldRunnersOnWalk();
int AreRunnersDone();
int ResetRunnersAfterPlay();
int MoveOutRunnersOff(int32_t now);
int AnyRunnerGoing();
int32_t GetStealingRunner();

// The manager's steal order: the runner breaks for the next base at the
// next pitch.
void CommitRunner(FIELD_PLAYER *runner);
