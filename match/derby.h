// derby.h - the home run derby, which the program top plays instead of a
// match when the front end chose it: up to six batters, each given his
// rounds (pitches) against a batting-practice pitcher, every pitch scored
// by the drive's distance and whether it cleared the wall.
#pragma once
#include "game/derby.h"

#include <cstdint>

// The derby's phases (DERBY_STATE.phaseid).
enum DERBY_PHASE : uint8_t {
    DP_SETUP = 0,
    DP_NEWBATTER = 1,
    DP_PITCHERREADY = 2,
    DP_BATTERINBOX = 3,
    DP_PITCHBALL = 4,
    DP_SWINGRESULT = 5,
    DP_MISS = 6,
    DP_MISSWAIT = 7,
    DP_HIT = 8,
    DP_SHOWDISTANCE = 9,
    DP_COUNTBALL = 10,
    DP_END = 11,
    NUMDERBYPHASES = 12,
};

// The derby played last (or being played): its phase machine and results.
extern DERBY_STATE derbygame;

// The pitching options of the pause menu's derby options, each 0 at start:
// the style 0..3 (styles 2 and 3 are delivered alike), the hand (bit 0 set:
// left) and the pitch 0..2 (fastball, changeup, curve: pitch types 0, 1, 5).
extern int32_t derbypitchstyle;
extern int32_t derbypitchhand;
extern int32_t derbypitchtype;

// The rest of the derby's state.
extern int32_t derbyover;     // 0 running, 1 over, 2 and 3 the end winding down
extern int32_t derbyshowdist; // the distance panel is reopened while set
extern int32_t derbymeasure;  // the drive is measured until its first bounce
extern int32_t derbyohs;      // the "OH" cheers of the derby
extern int32_t derbylongest;  // the longest distance of this ball so far, in feet
extern int32_t derbycelebrate; // ticks the home run's celebration lasts yet
extern int32_t derbyrockets;   // rockets of the celebration still to launch
extern int32_t derbyrocketwait; // ticks to the next launch

// Plays the derby set up by the league's derby roster; returns when the
// derby state is no longer running: 1 when it was quit from the pause
// menu (state 4), 0 at its normal end (state 5).
int32_t RunHomeRunDerby();
// The state starts over: phase 0, batter and round 0, the derby running.
void InitDerby(DERBY_STATE *state);
// The pitcher's release during the derby (his wind-up's event).
void DerbyPitchRelease();
// One frame of the derby loop (RunHomeRunDerby repeats it while the derby
// runs): the tests step it to look between frames.
void RunDerbyFrame();

// The pitch type of a pitch-type option: 2 and up pitch the type-5 pitch.
int32_t DerbyPitchType(int32_t option);
// Where the derby goes after the current pitch was stored: the batter and
// round that come next and whether the derby is over, by the settings'
// batters, rounds and alternate flag.
struct DERBY_NEXT {
    int32_t batter;
    int32_t round;
    int32_t over;
};
DERBY_NEXT DerbyNextTurn(int32_t batter, int32_t round, int32_t batters, int32_t rounds,
                         int32_t alternate);

// The phases, in phase id order.
void DerbySetup();
void DerbyNewBatter();
void DerbyPitcherReady();
void DerbyBatterInBox();
void DerbyPitchBall();
void DerbySwingResult();
void DerbyMiss();
void DerbyMissWait();
void DerbyHit();
void DerbyShowDistance();
void DerbyCountBall();
void DerbyEnd();
