// phstate.h - what the phase handlers share: their globals, the handlers
// themselves (the phase table holds them), and the helpers several of them
// use.
#pragma once
#include <cstdint>

struct FIELD_PLAYER;

extern int32_t pitcherwarn; // the pinch-hitter warning holds the half-inning's start
// The warning was waited out: the player on the mound pitches the half-inning.
extern int32_t pitcherwaived;
// The longest the pinch-hitter warning holds the match, in game ticks, when
// neither the panel nor the manager answers it (no drawing, or a roster the
// panel finds nobody in): five times the panel's own time.
constexpr int32_t PINCHWARNBOUND = 1800;
// Each suspended frame: the warning's hold counted, and past its bound the
// warning closed and the match resumed.
void StepPinchWarning(int32_t ticks);
extern int32_t snapplayers; // the next half-inning starts with everyone on his spot
extern int32_t sidedelay;   // ticks the line score has been shown after a side change
extern int32_t fromstretch; // the pitcher throws from the stretch
extern int32_t settime;     // ticks the pitcher has spent in a set frame
extern int32_t windup;      // the pitcher's delivery has begun
extern int32_t released;    // and the ball has left his hand
// The side change (or the scoreboard its key asks for) is being shown under
// the overview camera; the loop lifts the suspension after SIDESHOWTICKS, or
// when the player ends the show, never when the camera does.
extern int32_t sideshow;
constexpr int32_t SIDESHOWTICKS = 300;

// The waits the presentation is shown in hold a fixed number of ticks: a
// rendered game goes on after them whatever the camera does, and a
// quick-simulated one never waits.
constexpr int32_t SIDEDELAYTICKS = 90;
constexpr int32_t LEAVECALLS = 180; // sub-steps players may take to leave the field
constexpr int32_t CELEBRATETICKS = 1200;
constexpr int32_t CLOSINGTICKS = 300;
// Given to the closing move to the overview camera, which takes about 40
// ticks at its speed.
constexpr int32_t CLOSINGMOVETICKS = 60;
constexpr int32_t FOULTICKS = 60;
constexpr int32_t TROTSTOPTICKS = 40;
// Ticks a fielder may hold the ball with nothing left to do before the play
// is called dead.
constexpr int32_t QUIETTICKS = 120;

// The pitch cycle (phases 0-13, 16-19).
void StartHalfInning();
void ShowLineScore();
void NewBatter1();
void NewBatter2();
void NewBatter3();
void SameBatterup1();
void SameBatterup2();
void DefenseReady();
void Toss2pitcher();
void pitchercatch();
void Beginleadoffs();
void Pitchsetup();
void Pickoff();
void PitchInFlight();
void Strike();
void Ball();
void Stealing();
void BallInPlay();
void ClearPlayState();
void PitchRelease(); // the pitcher's release event
// 1 contact, -1 the pitch reached the catcher untouched, 0 still in the air.
int32_t ResolveSwing();
int32_t FieldZone(int32_t x, int32_t z, int32_t again);
void AnnounceBallInPlay();

// The play (phases 20-35, 37-40).
void Ballisloose();
void HomeRun1();
void HomeRun2();
void GroundDouble();
void TakeOneBase();
void BatterWalked();
void WalkToFirst();
void Gotball();
// Before each pitch: the next play's waits (its time in Gotball, and the
// walk of a hit batter, which reaches its award without the award's own
// start) count from 0.
void ClearPlayBounds();
void Endplay1();
void Endplay2();
void Endplay3();
void Endplay4();
void Endplay5();
void Endplay6();
void ThreeOuts();
void Changesides();
void Celebrate1();
void Celebrate2();
void Celebrate3();
void EndOfGame();

// Endplay3's statistics of the finished pitch or play, in their steps.
void ScoreBatter();
void ScoreRuns();
void ScoreOuts();
void ScoreSteals();
void ScoreError();

// The pitch cycle's and the play's state at the start of a match (the
// phases' globals and their fields of the record).
void ResetPlayState();

// Helpers.
int32_t QuickGame();    // the game is quick-simulated: nothing is shown or waited for
void RealignRandom();   // both machines' shared numbers meet again
void SendPitcherHome(); // a pitcher away from the mound walks back to it
int32_t FieldSide();    // the side in the field (0 home)
int32_t AnyoneOnField(int32_t team);
