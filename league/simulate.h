// simulate.h - the quick game simulator: a whole game between the two
// sides set up in the game record, plate appearance by plate appearance
// from the players' ratings and the shared random numbers, counted into
// the same line score and box score as a played game. It never runs the
// match.
#pragma once
#include <cstdint>

struct FIELD_PLAYER;

// What the simulator asks of the floors above the league; the program top
// fills it at start-up, and a null entry does nothing (no music to keep
// going, no key that stops the games).
struct SIM_HOOKS {
    // The menus' poll: 1 when button 1 is down on any of the first seven
    // bytes of the input frame.
    int (*stoppressed)();
    // Keeps the menu music streaming while games are simulated.
    void (*updatemusic)();
};
extern SIM_HOOKS simhooks;

// A game that has not ended after this many innings is stopped where it
// stands (logged), and a half inning after this many plate appearances.
constexpr int32_t SIMMAXINNINGS = 99;
constexpr int32_t SIMMAXBATTERS = 200;

void ResetSimGame();
// Plays the game; on a stop request the match state becomes 4 and the game
// ends undecided.
void SimulateGame();
// The batting side bats until three outs (or a home side that leads in the
// last inning).
void SimulateHalfInning();

// The plate appearance's pieces, for the tests: the batter in runner slot
// 0 against the fielding side's pitcher.
void SimulatePlateAppearance(FIELD_PLAYER *batter, FIELD_PLAYER *pitcher);
void ResolveBallInPlay(FIELD_PLAYER *batter, FIELD_PLAYER *pitcher);
void FieldBallToFielder(FIELD_PLAYER *pitcher);
void FieldGroundBall(FIELD_PLAYER *pitcher);
void FieldDoublePlayBall(FIELD_PLAYER *pitcher);
void AdvanceRunners(FIELD_PLAYER *batter, FIELD_PLAYER *pitcher, int32_t bases);
void ForceAdvance(FIELD_PLAYER *batter, FIELD_PLAYER *pitcher);
void ScoreRunner(FIELD_PLAYER *batter, FIELD_PLAYER *pitcher, int32_t alwayscount);
void UndoAtBat(FIELD_PLAYER *batter);
void AdvanceRunnerFrom(FIELD_PLAYER *batter, FIELD_PLAYER *pitcher, int32_t base);
// The side's batter at its batting-order place plus ahead (modulo 9).
FIELD_PLAYER *GetBatterAt(int32_t side, int32_t ahead);
// The batter's and the pitcher's scores of the plate appearance.
int32_t SimBatterScore(const FIELD_PLAYER *batter);
int32_t SimPitcherScore(const FIELD_PLAYER *pitcher);
// The home-run limit of ResolveBallInPlay (of 1000) for contact and power.
int32_t SimHomeRunLimit(int32_t contact, int32_t power);
// The earned-run flag of a player on the field (index 0-19).
int SimEarned(const FIELD_PLAYER *player);
void SetSimEarned(const FIELD_PLAYER *player, int earned);
