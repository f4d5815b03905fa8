// ratings.h - the fields of a player's attribute words that the match
// reads, through the one table of fields in player.h.
#pragma once
#include "player.h"

#include <cstdint>

// A player without attributes rates 0 everywhere.
inline uint32_t AttrOrZero(const PLAYER_ATTR *a, ATTR_FIELD f)
{
    return a ? GetAttr(*a, f) : 0;
}
inline uint32_t RatingArm(const PLAYER_ATTR *a)
{
    return AttrOrZero(a, AF_ARM);
}
inline uint32_t RatingRunSpeed(const PLAYER_ATTR *a)
{
    return AttrOrZero(a, AF_SPEED);
}
inline uint32_t RatingFielding(const PLAYER_ATTR *a)
{
    return AttrOrZero(a, AF_FIELDING);
}
inline uint32_t RatingReaction(const PLAYER_ATTR *a)
{
    return AttrOrZero(a, AF_REACTION);
}
// The condition id: 11 or more hampered, 30 or more badly hampered.
inline uint32_t ConditionId(const PLAYER_ATTR *a)
{
    return AttrOrZero(a, AF_INJURY);
}
inline uint32_t ThrowsLeft(const PLAYER_ATTR *a)
{
    return AttrOrZero(a, AF_THROWS);
}
inline uint32_t NaturalPosition(const PLAYER_ATTR *a)
{
    return AttrOrZero(a, AF_POSITION);
}
inline uint32_t BattingStance(const PLAYER_ATTR *a)
{
    return AttrOrZero(a, AF_STANCE);
}

// The batting ratings.
inline uint32_t RatingContact(const PLAYER_ATTR *a)
{
    return AttrOrZero(a, AF_CONTACT);
}
inline uint32_t RatingEye(const PLAYER_ATTR *a)
{
    return AttrOrZero(a, AF_EYE);
}
inline uint32_t RatingPower(const PLAYER_ATTR *a)
{
    return AttrOrZero(a, AF_POWER);
}
