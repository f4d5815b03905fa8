// pitching.h - the pitcher's control during the pitch set-up: shuffling on
// the rubber, the defensive alignment, the pickoff (the human's target and
// the computer's choice) and the pitcher's idle animations.
#pragma once
#include <cstdint>

// The chance (16.16) of a pickoff throw this tick against a runner whose
// margin v is the throw's ticks less 1.15 times his ticks back.
int32_t PickoffChance(int32_t v);
// Each tick of the pitch set-up for a computer pitcher: sets
// GAME_DEF.pickoff to the base of the runner he throws at, else 16.
void CpuPickoff();
// Each tick of the pitch set-up for a pitcher with a controller: the
// rubber and, with button 2 held long, the alignment.
void PitcherControl();
// Each tick of the pitch set-up: the computer's pickoff choice, then the
// throw at the chosen base.
void PickoffThrow();
// Each tick of the pitch set-up: the waiting pose, else the idle poses.
void PitcherWait(int32_t waiting, int32_t timer);
void PitcherIdle();
// The pitch control's six bytes and aiming ranges for a game or the derby.
// No values for them are known apart from the ones the pitch control
// already holds, so this sets nothing and the derby pitches as a game does.
void SetPitchControlConstants(int32_t derby);
