// store.h - the league store: the 31 rosters, the created players and
// everything read about a rostered player (id, name, speech number,
// attributes with his team and uniform number). While the master save is
// not in use, roster reads answer from the default rosters.
#pragma once
#include "loadsave.h"
#include "playerdb.h"

#include <cstdint>

// The index of a player in the per-player tables (the id for data-base
// players, 700 + created slot), and of a pitcher in the per-pitcher tables
// (the id for data-base pitchers, 303 + created slot); -1 for any other id.
int32_t PlayerIndex(int32_t id);
int32_t PitcherIndex(int32_t id);
// The created slot whose id is the id; slot 0 when none is.
int32_t CreatedSlotOfId(int32_t id);

// The id at a place of the master roster while the master is in use, else
// of the default roster; -1 for an empty place or a place outside teams
// 0-30, slots 0-24.
int32_t GetRosterPlayerId(int32_t team, int32_t slot);
// Places holding an id of 0 or more.
int32_t CountRoster(int32_t team);
// The team's 72-byte roster record.
void CopyRoster(int32_t team, ROSTER_REC *out);
// The first place of teams 0-27 and then 30, each searched up to its first
// empty place, that holds the id; team 0, slot 0 when none does. Returns 1
// when found.
int FindPlayerTeam(int32_t id, int32_t *team, int32_t *slot);
int32_t GetRosterSpeechId(int32_t team, int32_t slot);
// 32-byte names, always ending in a zero inside the 32 bytes: from the data
// base, or from the created slot that holds the id; empty for an empty place.
void ReadPlayerName(int32_t id, char *out);
void GetRosterPlayerName(int32_t team, int32_t slot, char *out);
// The attributes of the player at the place: packed from the data base or
// the created slot's record; the team field becomes the team (for teams 28
// and 29 and for created players the team FindPlayerTeam finds); a uniform
// override replaces the number; All-Stars take their slot's position. An
// empty place gives a cleared record.
void ReadPlayerAttr(int32_t team, int32_t slot, PLAYER_ATTR *out);
// The same for the default roster's player at the place.
void ReadDefaultRosterAttr(int32_t team, int32_t slot, PLAYER_ATTR *out);
// The pitcher attributes from the data base or the created slot; a cleared
// record for an empty place.
void GetPitcherAttr(int32_t team, int32_t slot, PITCHER_ATTR *out);

// Created players: slot n (0-24) has id 701 + n while in use, -1 when free.
int HasCreatedPlayers();
void SetCreatedPlayerId(int32_t slot, int32_t id);
int32_t GetCreatedPlayerId(int32_t slot);
// The pool's roster record in the image (team 30), or null.
ROSTER_REC *GetFreeAgentRoster();
// The slot's blocks in the image, or null.
char *GetCreatedPlayerName(int32_t slot);
PLAYER_ATTR *GetCreatedPlayerAttr(int32_t slot);
PITCHER_ATTR *GetCreatedPitcherAttr(int32_t slot);
// Places used in the pool; 25 means no room for another created player.
int32_t CountFreeAgents();

// 1 unless a season has been set up and the game type is Season.
int IsOffSeason();

// All uniform overrides cleared, teams 0-29 back to their default rosters,
// and each pool place up to the first empty one given back to the created
// player of that slot.
void ResetRosters();
