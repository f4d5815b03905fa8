// animev.h - the figures' event callbacks: installed on a figure for one of
// its frames or for its end, they release throws, put sliding runners on
// the bag, hand the batter to the runner code, chain the pitcher's windup,
// delivery and recovery, and sound the umpire's call.
#pragma once
#include "game/anim.h"

void EvThrowRelease(ANIM_STATE *figure);
void EvRunnerSettle(ANIM_STATE *figure);
void EvWalkToDugout(ANIM_STATE *figure);
void EvStrollToDugout(ANIM_STATE *figure);
void EvRunnerTouchA(ANIM_STATE *figure);
void EvRunnerTouchB(ANIM_STATE *figure);
void EvRunnerOnBag(ANIM_STATE *figure);
void EvRunnerResume(ANIM_STATE *figure);
void EvSwingFollowA(ANIM_STATE *figure);
void EvSwingFollowB(ANIM_STATE *figure);
void EvBatterRunSound(ANIM_STATE *figure);
void EvBatterWalks(ANIM_STATE *figure);
void EvFaceBase(ANIM_STATE *figure);
void EvCatcherStance(ANIM_STATE *figure);
void EvCatcherReady(ANIM_STATE *figure);
void EvPitcherSet(ANIM_STATE *figure);
void EvPitchDelivery(ANIM_STATE *figure);
void EvPitcherRecover(ANIM_STATE *figure);
void EvPitcherToRubber(ANIM_STATE *figure);
void EvUmpireCallSound(ANIM_STATE *figure);
void EvFielderIdle(ANIM_STATE *figure);

// The pitch-in-flight phase's call: the batter sets off for first with the
// sound of his first step.
void BatterRunsWithSound();
// The runner code's: the figure's flags cleared and animation 95 started.
void StartAnim95(ANIM_STATE *figure);
