// throw.h - thrown balls: a parabola back to the release height at the
// target, and the delayed relay.
#pragma once
#include <cstdint>

void ThrowBall(const int32_t *from, const int32_t *to, int32_t ticks, int32_t speed, int32_t mode);
// Stores a throw that UpdateBallFlight releases after delay ticks.
void SetDelayedThrow(const int32_t *from, const int32_t *to, int32_t ticks, int32_t speed,
                     int32_t mode, int32_t delay);
// The throw requests a fielder's release clears. The match keeps no queue
// of requests: a throw is made at once or held by SetDelayedThrow, which
// the flight releases itself, so there is nothing to clear.
void ClearThrowRequests();
