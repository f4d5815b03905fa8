// matchloop.h - the match: InitMatch builds its state in the game record,
// RunMatch plays it frame by frame. Each frame runs whole game ticks of
// simulation as one-tick sub-steps (two-tick in a link game), each ending in
// the current phase handler, then draws once. Time is counted in game ticks
// of 1/60 s from the timer tick.
#pragma once
#include <cstdint>

// Globals of the loop.
extern int32_t substeps;       // sub-steps whose phase handler ran
extern int32_t menumark;       // GAME_DEF.frames at the last suspended frame
extern int32_t menustep;       // ticks of a suspended frame
extern int32_t betweenpitches; // a batter is up and no ball is in play
extern int32_t matchframes;    // frames run in this match
extern int32_t setupsteps;     // sub-steps spent in the pitch set-up without a pitch
// The link exchange found no input message for this sub-step: the loop's
// name for the flag the exchange keeps (linkstalled), one and the same.
extern int32_t &linkstall;

// Bounds of the loop's waits for the game clock, in the PC's microseconds:
// a frame whose clock does not move in that long goes on with the ticks it
// has (none), so keys and the end of the match are still seen.
constexpr uint64_t CLOCKWAIT_US = 1000000;
constexpr int32_t MAXFRAMESTEP = 10; // ticks of simulation one frame may run
constexpr int32_t DEMOTICKS = 3600;
constexpr int32_t LETSGOSTEPS = 1800;

// Plays the match that InitGame set up and the shell loaded; the outcome
// is GAME_DEF.matchstate (5 played out, 4 ended early) and the record.
void RunMatch();
// The match state in the game record (also the derby's set-up).
void InitMatch();
// Runs one frame of the loop (RunMatch repeats it while the match runs).
void RunMatchFrame();
// One machine: the ticks since the last frame, unsigned, at most 10 (a
// clock that went backwards gives 10); GAME_DEF.lastframe catches up and
// the ticks are added to GAME_DEF.playticks.
int32_t StepGameTicks();
// One sub-step of GAME_DEF.step ticks; 1 when the phase handler ran.
int RunSubStep();
// A suspended frame of the side change's show or the overview the F6 key
// asks for (sideshow): ends the show, the suspension and the drawing's view
// by the show's own clock or the player's buttons, and at once when
// something else has lifted the suspension. The match's and the derby's
// loops call it each frame.
void StepSideShow();
// Called at the end of every sub-step when set: a test's look at the state
// the simulation reached. Null in the program.
extern void (*substepwatch)();
// The keyboard pause of the first versions, which the pause menu replaced:
// nothing calls it. The game clock stands and the "Paused" banner shows
// until Esc or Space is down, then Space is waited out; the background
// cache is redrawn. Each of the two waits ends after PAUSEWAIT_US of the
// PC's clock all the same.
constexpr uint64_t PAUSEWAIT_US = 600000000;
void Pausemode();

void UpdateBall(int32_t step);
void UpdateFigures();
void UpdateFieldingAI();
void UpdateCatcherSpot();

// Why the match ended early (4 quit from the pause menu); 0 it did not.
extern int32_t matchendreason;
