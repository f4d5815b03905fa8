// derby.h - the home run derby's screens: the standings of the derby
// records (22), the set-up (18), the choice of the batters (9) and the
// results (23) with the question to play the same derby again. Their rules
// apart from the drawing, for the screens and their tests.
#pragma once
#include "game/derby.h"

#include <cstdint>

struct SHAPE_HEADER;

// The set-up's three choices, as gv keeps them.
struct DERBY_CHOICES {
    int32_t rounds;    // 0-3: 5, 10, 15, 20 rounds
    int32_t alternate; // 0 or 1
    int32_t batters;   // 0-5: 1 to 6 batters
};
// A key of the set-up (FEKEY_ bits: up, down, right, left) on the row.
void DerbySetupKey(DERBY_CHOICES *choices, int32_t *row, uint32_t press);
// Leaving forward: feparam words 0-2 and gv's derby bytes written.
void DerbySetupAccept(const DERBY_CHOICES *choices);

// The batter choice.
constexpr int32_t PICKTEAMS = 28;
constexpr int32_t PICKFIRSTTEAM = 14;
constexpr int32_t PICKROWS = 9;        // roster rows shown
constexpr int32_t DERBYLISTPITCH = 28; // the roster list's row pitch, nine in its window
struct DERBY_PICK {
    DERBY_SETTINGS settings;
    int32_t filled[DERBYBATTERS];
    int32_t place;     // the current batter place
    int32_t team;      // the team shown
    int32_t row;       // the highlighted roster row (list position)
    int32_t count;     // the shown team's players
    int32_t order[25]; // roster slot by list position
};
// A new choice from the set-up's hand-over (feparam words 0-2).
void StartDerbyPick(DERBY_PICK *pick);
// What a key does while no card is open; the effect to play (0 none).
// Leaving forward (16 with every place filled) gives FX_LEAVE and sets
// *leave to 1; 256 gives FX_LEAVE and *leave -1. A new team is shown by
// the caller (its rows rebuilt).
int32_t DerbyPickKey(DERBY_PICK *pick, uint32_t press, int32_t *leave);
// Every place filled.
int DerbyPickComplete(const DERBY_PICK *pick);
// The first place still empty, from 0; -1 when every place is filled.
int32_t DerbyPickFirstEmpty(const DERBY_PICK *pick);
// The game record made for the derby: cleared, the slots reset, the
// derby's roster set up, stadium 18, the first batter's team at home, no
// demo.
void PrepareDerbyGame(const DERBY_PICK *pick);

// The results of one batter as the results screen shows them.
struct DERBY_CARD_FIGURES {
    int32_t homeruns;
    int32_t longest; // the longest home run; 0 none
};
DERBY_CARD_FIGURES DerbyCardFigures(const DERBY_STATE *state, int32_t batter, int32_t rounds);
// Where the results card puts each round: ten columns, a row of ten a
// pitch apart, the round's number over its distance.
constexpr int32_t CARDROUNDX = 30, CARDROUNDPITCH = 50;
constexpr int32_t CARDROUNDY = 137, CARDROWPITCH = 36, CARDDISTANCEDY = 18;

// The small yes/no screen after a derby: returns the answer 0 or 1.
int32_t AskPlayDerbyAgain(const SHAPE_HEADER *background, const SHAPE_HEADER *banner,
                          const SHAPE_HEADER *question, const SHAPE_HEADER *answer0,
                          const SHAPE_HEADER *answer1);
