// subst.h - changing who plays where during a match: one player for
// another, the exchange of two fielders, the managers' decisions that a
// linked machine sends, and the substitution and injury notices that the
// panels announce.
#pragma once
#include "rules/substitute.h"

#include <cstdint>

// What a change of players moves on the field, drawn or not: a pitcher in
// his pitching motion is mirrored by his throwing hand, and a batter whose
// box changed (a switch hitter facing a pitcher of the other hand) goes to
// the new box, walking when he is on his way, else placed there. The
// drawing's refresh of the line-up (the hook table's refreshroster)
// follows it.
void SettleSubstitution();
// The two fielders exchange roster players.
void SwapFielders(int32_t side, int32_t a, int32_t b);
// The computer's moves: the notice, then the substitution.
void ReplacePlayer(int32_t side, int32_t position, int32_t slot);

// The managers' notice lists: per side up to 10 substitutions (position,
// new roster slot, old roster slot) and 10 injuries (roster slot,
// position); the panels show one side's list at a time and empty it.
constexpr int32_t MAXNOTICES = 10;
struct MATCH_NOTICES {
    uint8_t sub[2][MAXNOTICES][3];
    int32_t nsub[2];
    uint8_t injury[2][MAXNOTICES][2];
    int32_t ninjury[2];
};
extern MATCH_NOTICES notices;
// 1 when the side's list was full.
int32_t AddSubstitutionNotice(int32_t side, int32_t newslot, int32_t oldslot, int32_t position);
int32_t AddInjuryNotice(int32_t side, int32_t position);
void ClearMatchNotices();
// What the commentary calls a change by the position filled: 0 a new
// pitcher before the sixth inning, 6 from the sixth on; the other
// positions 1-5 and 7-10 (C, 1B, 2B, SS, 3B; LF, CF, RF, DH), 11 beyond.
int32_t SubstitutionKind(int32_t position, int32_t inning);
// Who an injured player is to the commentary.
enum INJURY_WHO : int32_t {
    INJURY_PITCHER = 0,
    INJURY_BATTER = 1,
    INJURY_RUNNER = 2,
    INJURY_CATCHER = 3,
    INJURY_FIELDER = 4,
};
int32_t InjuryWho(int32_t side, int32_t position);

#pragma pack(push, 1)
// One manager's move as the link exchanges it: kind 1 substitution
// (position, roster slot), 2 swap of two fielders (position, position),
// 3 the player quits, 0 nothing; a team of 100 or more ends the list.
struct MANAGER_DECISION {
    int32_t kind;
    int32_t team;
    int32_t position;
    int32_t player;
};
#pragma pack(pop)
static_assert(sizeof(MANAGER_DECISION) == 16);

enum DECISION_RESULT : int32_t {
    DECISION_REFUSED = -1, // outside its ranges: nothing changed
    DECISION_NONE = 0,
    DECISION_APPLIED = 1,
    DECISION_QUIT = 3, // the caller ends the match
};
// Checks the move against the game record before applying a substitution
// or a swap; a quit is left to the caller.
int32_t ApplyManagerDecision(const MANAGER_DECISION *decision);
// A substitution notice is queued and not yet read (its notice is up or
// waits behind the injury report): the end of a play holds for it.
int32_t SubstitutionPending();
