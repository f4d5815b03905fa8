// movement.h - player movement: straight moves to a target at the player's
// speed (rating, role, condition, speed class, the speed burst), the time
// estimates the decisions use, what a fielder does when he arrives, the
// fielder nearest a point, the play log and the reset of the player records.
//
// Positions are in 1/16 ft, speeds 16.16 units a tick, times in ticks; every
// per-tick count goes by GAME_DEF.step.
#pragma once
#include <cstdint>

struct FIELD_PLAYER;

// Movement states (FIELD_PLAYER.movestate).
enum : uint8_t {
    MOVE_TOFIRST = 1, // 1-4 running to base 1 .. 4 (home)
    MOVE_TOHOME = 4,
    MOVE_LEAVING = 6, // walking off to the dugout
    MOVE_TOSPOT = 8,
    MOVE_COVER = 9,
    MOVE_FACEPITCHER = 10,
    MOVE_CHASE = 12,
    MOVE_GATHER = 14,
    MOVE_STANDING = 16,
};

// Walk modes of the next move (FIELD_PLAYER.bits 21-22).
enum : uint32_t {
    WALK_RUN = 0,
    WALK_OFF = 1,   // animation 15
    WALK_PLATE = 2, // animation 98
};

constexpr int32_t BURSTTICKS = 15; // a speed burst, set by the controls

// 1 for a player of the batting side.
int IsRunningSide(const FIELD_PLAYER *player);

int32_t GetMoveSpeed(FIELD_PLAYER *player);
int32_t GetCurrentSpeed(FIELD_PLAYER *player);
void BeginPlayerMove(FIELD_PLAYER *player, const int32_t *from, const int32_t *to, int32_t state);
void SendPlayerTo(FIELD_PLAYER *player, const int32_t *from, const int32_t *to, int32_t state);
void UpdatePlayerMove(FIELD_PLAYER *player);
int32_t TicksToReach(FIELD_PLAYER *player, const int32_t *point);
int32_t ThrowTicks(const FIELD_PLAYER *thrower, const int32_t *from, const int32_t *to);
void PitcherThrowTimes();
void FaceAfterArrival(FIELD_PLAYER *fielder);
// The fielder of the fielding team nearest to point by x/z length, among his
// nine records in position order; with freeonly only those without a
// controller slot. The catcher is the answer when nobody is nearer than
// 15984 units, and ties go to the lower position.
FIELD_PLAYER *NearestFielder(const int32_t *point, int freeonly);
void PlacePlayer(FIELD_PLAYER *player, const int32_t *point, int32_t animation, int32_t direction);
void RetimeMove(FIELD_PLAYER *player, int32_t newspeed);
void MarkSubstituted(FIELD_PLAYER *player);
void PlayOutSound(FIELD_PLAYER *player);

void ResetFieldPlayer(FIELD_PLAYER *player);
void ResetFieldPlayers();

// The play log read by the play-by-play; -1 leaves an entry as it is.
void WritePlayLog(FIELD_PLAYER *player, int32_t result, int32_t hitkind, int32_t outorder,
                  int32_t kind);
void LogCatchResult(FIELD_PLAYER *player);
void ClearPlayLog(FIELD_PLAYER *player);
