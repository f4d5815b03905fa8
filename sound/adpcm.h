// adpcm.h - 4-bit IMA ADPCM decoding into the mixer's scratch buffer.
#pragma once
#include "mixer.h"

#include <cstdint>

extern const int16_t adpcmsteps[89];
extern const int8_t adpcmindexmoves[8];
// The 16 signed differences of every step index.
extern int32_t adpcmdiffs[89][16];

void buildadpcmtable();
// One nibble: the predictor and index move on (clamped).
inline void adpcmnibble(int32_t &predictor, int32_t &index, uint32_t nibble)
{
    predictor += adpcmdiffs[index][nibble & 15];
    if (predictor > 32767) predictor = 32767;
    if (predictor < -32768) predictor = -32768;
    index += adpcmindexmoves[nibble & 7];
    if (index < 0) index = 0;
    if (index > 88) index = 88;
}
// Decode need samples (frames) from the voice's ADPCM position into
// mixscratch; the position advances by need.
void decodeadpcmmono(MIX_VOICE *v, uint32_t need);
void decodeadpcmstereo(MIX_VOICE *v, uint32_t need);
