// substitute.h - one player for another at a field position.
#pragma once
#include <cstdint>

// Puts roster player slot of side at field position 0..9: 0 when he is
// already there (or the request lies outside the roster), else 1.
int32_t SubstitutePlayer(int32_t side, int32_t position, int32_t slot);
