// roles.h - the fielding side's decisions once the ball is in play: who
// chases, who backs him up, who covers and backs up each base; what the
// ball holder does (throw, run, chase a runner, hand off); the human
// fielders' stick and buttons; and two fielders colliding under a deep ball.
#pragma once
#include <cstdint>

struct FIELD_PLAYER;
struct CONTROLLER_SLOT;

enum FIELD_ROLE : uint8_t {
    ROLE_CHASE = 0,
    ROLE_BACKUP = 1,     // behind the chaser
    ROLE_COVERHOME = 2,  // 2..5 cover home, first, second, third
    ROLE_BACKUPHOME = 6, // 6..9 back up home, first, second, third
    ROLE_NONE = 10,
    NUMROLES = 11,
};

constexpr int32_t MOVE_RETURN = 13; // back to his standard spot
constexpr int32_t NOCHARGER = 11;   // GAME_DEF.buntcharger: nobody charges a bunt

// Before a play: no chaser, no roles, no throw choice, the play's flags.
void ClearFieldingPlay();

// The eleven priorities sorted, largest first, with their role ids;
// returns 1 when some base needs covering.
int RateFieldingRoles(int32_t *priority, int32_t *roleids);
void AssignFieldingRoles();
void AssignBaseCoverers();
void ApplyFieldingRoles();
void MoveToChasePoint(FIELD_PLAYER *fielder, const int32_t *point);
// The fielding AI's runs of phases 27 and 20.
void DecideGotBall();
void DecideLooseBall();
void CoverStolenBase();
// A bunt's chaser, an infielder the computer runs, charges it at a burst
// of speed, left to himself until he stops for the ball (StopBuntCharge).
void ChargeBunt();
void StopBuntCharge();
void FaceBallAll();
// Figures the roles and the human control leave alone.
int InSpecialAnimation(const FIELD_PLAYER *fielder);

// The ball holder.
void DecideHolderAction();
// The point the throw is aimed at, in out (receiver redirected there).
void PlanThrowReception(FIELD_PLAYER *holder, FIELD_PLAYER *receiver, int32_t *out);
void StartThrow(FIELD_PLAYER *holder, FIELD_PLAYER *receiver, int32_t animation, int32_t direction,
                int32_t eventframe);

// Human fielders.
void ControlHumanFielders();
void MoveFielderByStick(FIELD_PLAYER *fielder);
int32_t GetStickDirection(const CONTROLLER_SLOT *slot); // 0..7, 8 centred
int32_t GetFielderStickDirection(const FIELD_PLAYER *fielder);
int32_t GetStickBase(const CONTROLLER_SLOT *slot); // 0..3, 16 none
int32_t GetFielderStickBase(const FIELD_PLAYER *fielder);
FIELD_PLAYER *GetActiveRunnerOnBase(int32_t base);
FIELD_PLAYER *GetActiveRunnerStandingOnBase(int32_t base);

void CheckFielderCollision();
// The fielder the roles chose to chase the loose ball, or null.
FIELD_PLAYER *GetChaser();
