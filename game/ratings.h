// ratings.h - the few fields of a player's attribute words that the
// movement, throwing and animation code reads.
//
// Word 1: bits 13-16 position code, 20 throws left-handed; word 2: bits
// 7-9 arm, 16-18 running speed; word 3: bits 9-14 the condition id (11 or
// more hampered, 30 or more badly hampered), 23-26 the batting stance.
#pragma once
#include "player.h"

#include <cstdint>

// A player without attributes rates 0 everywhere.
inline uint32_t RatingArm(const PLAYER_ATTR *a)
{
    return a ? (a->word[2] >> 7) & 7 : 0;
}
inline uint32_t RatingRunSpeed(const PLAYER_ATTR *a)
{
    return a ? (a->word[2] >> 16) & 7 : 0;
}
inline uint32_t ConditionId(const PLAYER_ATTR *a)
{
    return a ? (a->word[3] >> 9) & 63 : 0;
}
inline uint32_t ThrowsLeft(const PLAYER_ATTR *a)
{
    return a ? (a->word[1] >> 20) & 1 : 0;
}
inline uint32_t NaturalPosition(const PLAYER_ATTR *a)
{
    return a ? (a->word[1] >> 13) & 15 : 0;
}
inline uint32_t BattingStance(const PLAYER_ATTR *a)
{
    return a ? (a->word[3] >> 23) & 15 : 0;
}

// The batting ratings: contact (word 1 bits 27-29), batting eye (word 2
// bits 0-2) and power (word 2 bits 3-5).
inline uint32_t RatingContact(const PLAYER_ATTR *a)
{
    return a ? (a->word[1] >> 27) & 7 : 0;
}
inline uint32_t RatingEye(const PLAYER_ATTR *a)
{
    return a ? a->word[2] & 7 : 0;
}
inline uint32_t RatingPower(const PLAYER_ATTR *a)
{
    return a ? (a->word[2] >> 3) & 7 : 0;
}
