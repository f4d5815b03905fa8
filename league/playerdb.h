// playerdb.h - the player records of the league: attributes, pitcher
// attributes and the statistics counters that the box score, the saves and
// the stat texts share.
//
// Every record keeps its file layout: byte-packed, little-endian words whose
// bit fields are listed beside them.
#pragma once
#include <cstdint>

// Fielding position codes.
enum POSITION_CODE : uint8_t {
    POS_C = 0,
    POS_P = 1,
    POS_1B = 2,
    POS_2B = 3,
    POS_SS = 4,
    POS_3B = 5,
    POS_LF = 6,
    POS_CF = 7,
    POS_RF = 8,
    POS_DH = 9,
};

#pragma pack(push, 1)
// Four 32-bit words (word n at byte 4n):
//   word 0: bits 0-4 birth day, 5-8 birth month, 9-15 two-digit birth year,
//           16-24 weight in pounds, 25-31 height in inches
//   word 1: bits 0-2 hair, 3-9 uniform number (127 shows "00"), 10-11
//           batting side, 13-16 position code, 17-19 skin, 20 throws left,
//           27-29 contact
//   word 2: 3-bit ratings: 0-2 eye, 3-5 power, 7-9 arm, 10-12, 13-15
//           fielding, 16-18 speed, 19-21 reaction, 22-24, 25-27
//   word 3: bits 0-8 day the condition ends, 9-14 condition id, 15 left
//           alone, 23-26 batting stance
struct PLAYER_ATTR {
    uint32_t word[4];
};
static_assert(sizeof(PLAYER_ATTR) == 16);

// Byte 0 current stamina; the word at byte 1: bits 0-8 day last pitched,
// 9 sore arm, 10-12 arm slot, 13-15 stamina rating, 3-bit pitch ratings at
// 16, 19, 22, 25 and 28; the word at byte 5: pitch ratings at 0, 3 and 6.
struct PITCHER_ATTR {
    uint8_t stamina;
    uint32_t word1;
    uint32_t word5;
};
static_assert(sizeof(PITCHER_ATTR) == 9);

// A player's batting and fielding counters.
//   hrword (bytes 6-9): 0-6 home runs, 7-15 assists, 16-22 errors, 23 left
//           the game, 24-30 doubles, 31 appeared in this match
//   abword (bytes 10-13): 0-8 singles, 9-14 caught stealing, 16-25 at-bats,
//           26-31 sacrifice flies
//   poword (bytes 14-17): 0-10 putouts, 11-15 triples
struct BATTING_STATS {
    uint8_t games;
    uint8_t runs;
    uint8_t rbi;
    uint8_t stolen;
    uint8_t strikeouts;
    uint8_t walks;
    uint32_t hrword;
    uint32_t abword;
    uint32_t poword;
};
static_assert(sizeof(BATTING_STATS) == 18);

// A pitcher's counters; word (bytes 8-11): 0-7 walks, 8-13 saves, 14-23
// strikeouts.
struct PITCHING_STATS {
    uint16_t outs;
    uint16_t earnedruns;
    uint16_t hits;
    uint8_t wins;
    uint8_t losses;
    uint32_t word;
};
static_assert(sizeof(PITCHING_STATS) == 12);
#pragma pack(pop)
