// fieldpos.h - the field layout (spots, bases, bags, backups, lead-offs,
// dugout exits, umpire spots) and the routines that put fielders where the
// phases want them: taking and leaving the field, the positioning modes,
// facing, the ready stance, throwing speed, covering the bases, and the test
// whether a runner is safe on his base.
//
// Points are int32_t[3] (x, y, z) in 1/16 ft; fielders are the nine records
// from GAME_DEF.fieldteam in position order.
#pragma once
#include <cstdint>

struct FIELD_PLAYER;

constexpr int32_t NOBASE = 16; // no base, no movement state

// Every layout table of GAME_DEF, once per match (InitMatch).
void SetupFieldLayout();

// 0..7, the octant from one point toward the other.
int32_t GetDirection(const int32_t *from, const int32_t *to);
// Stops him and starts his ready stance facing direction (8 keeps it).
void SetReadyStance(FIELD_PLAYER *player, int32_t direction);
void FaceTheBall(FIELD_PLAYER *player);
// Units a tick of his throws: 17 + arm rating; 24 without a player.
int32_t GetThrowSpeed(const FIELD_PLAYER *player);
// The base 1..4 whose bag or hold spot he stands within 32 units of, else 16.
int32_t GetCoverBase(const FIELD_PLAYER *fielder);
int IsSafeOnBase(const FIELD_PLAYER *runner);
FIELD_PLAYER *NearestFielderTo(const int32_t *point);
// The nine positions by margin for covering base (1..4; 0 and 4 are home),
// largest first, and their margins.
void RankFieldersForBase(int32_t base, int32_t *order, int32_t *margin);

// Modes of PositionFielders.
enum : int32_t {
    POSMODE_SPOTS = 0, // everyone to his standard spot
    POSMODE_HOLD = 1,  // hold the runners on
    POSMODE_COVER = 2, // the four bags, the others stay
    POSMODE_PLAYS = 3, // the bags where a play can come
};
void PositionFielders(int32_t mode);
void StopFielders();
int FieldersStill();
void TakeTheField();
void QueueFielderIdle();
void FieldersSetForPitch();
void FieldersWatchBatter();
void FieldersFaceHome();
void ClearCoverers();
void DefaultCoverers();
// team 0, 1, or 2 for both; 1 once nobody of them is left moving.
int LeaveTheField(int32_t team);
int GatherTeam(int32_t team);
int GatherAround();
void WalkOffAll();
