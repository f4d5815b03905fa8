// stadium.h - screen 4, the stadium select: a map with a dot for each of
// the 28 ballparks, the park's name and picture, a card turn between parks,
// the large picture, and two hidden sequences that pick the extra parks 28
// and 29.
#pragma once
#include <cstdint>

struct SHAPE_HEADER;

constexpr int32_t MAPPARKS = 28;
constexpr int32_t NOSTADIUM = 255; // the screen's own "none"; never stored
constexpr int32_t PARKSPERBANK = 7;
constexpr int32_t HIDDENLENGTH = 7;

// An entry of the map, in list order: the dot's place on the screen and its
// stadium.
struct STADIUM_SPOT {
    int32_t x;
    int32_t y;
    int32_t stadium;
};
extern const STADIUM_SPOT stadiummap[MAPPARKS];

// The direction codes of the hidden sequences: 1 up, 2 down, 3 right, 4
// left; the first picks stadium 28, the second 29.
extern const int32_t hiddensequences[2][HIDDENLENGTH];

// The entry of the map that holds the stadium; 27 when none does.
int32_t StadiumListIndex(int32_t stadium);

// How far the presses have followed the hidden sequences.
struct HIDDEN_TRACKER {
    int32_t sequence; // the sequence being followed
    int32_t matched;  // codes of it matched so far
};
// The code of a frame's new press: 1-4 for the directions, 0 for accept,
// back and help, -1 for none (the tracker stays).
int32_t HiddenCode(uint32_t press);
// Feeds one code: a code that goes on with a sequence advances it, any
// other restarts the match from that code (a direction that begins a
// sequence counts as its first); 0 restarts from nothing, -1 leaves it.
// Returns the stadium picked (28 or 29) when a sequence is complete, else
// -1.
int32_t FeedHiddenSequence(HIDDEN_TRACKER *tracker, int32_t code);

// The bank (0-3) of a stadium's large picture.
int32_t StadiumBankOf(int32_t stadium);
// Makes the stadium's bank the loaded one (*bank, -1 for none), releasing
// the bank loaded before, and finds its seven pictures in frames.
void LoadStadiumBank(int32_t stadium, int32_t *bank, SHAPE_HEADER **frames);
