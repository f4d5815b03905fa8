// throw.h - thrown balls: a parabola back to the release height at the
// target, and the delayed relay.
#pragma once
#include <cstdint>

struct FIELD_PLAYER;

void ThrowBall(const int32_t *from, const int32_t *to, int32_t ticks, int32_t speed, int32_t mode);
// Stores a throw that UpdateBallFlight releases after delay ticks.
void SetDelayedThrow(const int32_t *from, const int32_t *to, int32_t ticks, int32_t speed, int32_t mode,
                     int32_t delay);
// The thrower's own throwing speed, units per tick, for a release that
// found no speed set.
int32_t ThrowerSpeed(const FIELD_PLAYER *thrower);
