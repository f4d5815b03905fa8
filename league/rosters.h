// rosters.h - the match roster set-up: what the league puts into the game
// record before a match, and the line-ups it chooses.
#pragma once
#include <cstdint>

// Stores the game day, loads both teams into the game record, ends the
// conditions whose day has come, rests the pitchers, rolls the pre-game
// streaks and sets the line-ups. Called by InitGame as its last step.
void SetupMatchRosters(int32_t home, int32_t away);
// The 20 field players get their positions and sides.
void ResetLineupRecords();
// Clears both sides' boxes, loads both teams and points every field
// player at his roster slot's attributes.
void LoadGameTeams();
// Copies one team's roster into side 0 (home) or 1 (visitors). At most 16
// pitchers get pitcher records; any further one is logged and has none.
// A side with players but no pitcher is named on stderr and in
// rosterrefusal.
void LoadTeamIntoGame(int32_t side, int32_t team);
// Set by the roster set-up when a side has nobody to pitch (a damaged
// master save or players.att): the line the user is shown, naming the
// file; empty otherwise. SetupMatchRosters clears it. The program top does
// not start a match while it is set.
constexpr int ROSTERREFUSALSIZE = 192;
extern char rosterrefusal[ROSTERREFUSALSIZE];
// One day's stamina gain of every pitcher of the side per rest day.
void RecoverPitcherStamina(int32_t side);

// Suitability of roster player slot for position 0..9 in the line-up; -1
// for a pitcher at a fielding position or a non-pitcher at the pitcher's.
int32_t RateForLineup(int32_t side, int32_t slot, int32_t position);
// The best fit roster slot not yet used (for the pitcher only the
// rotation, slots 0-4); with nobody fit the injured one back first; -1
// when nobody is left.
int32_t FindBestForPosition(int32_t side, const uint8_t *used, int32_t position);
// Both sides' fielders from the saved (or default) line-ups, with the
// unavailable places filled, and the batting orders.
void SetupGameLineups();
// By batting place 0-9: the position code and the roster slot there.
void GetLineup(int32_t side, uint8_t *positions, uint8_t *slots);

struct DERBY_SETTINGS;
// The home run derby: the home team's roster with the picked batters in
// its first slots, a random visiting club. Batters outside the rosters
// are left out and logged.
void SetupDerbyRoster(const DERBY_SETTINGS *settings);
