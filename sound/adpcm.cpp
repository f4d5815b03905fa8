// adpcm.cpp - 4-bit IMA ADPCM (the DVI algorithm): the step and index
// tables, the per-index table of the 16 differences, and the mono and
// stereo decoders that fill the mixer's scratch buffer with 16-bit samples.
#include "adpcm.h"
#include "pc/pcmem.h"

// Step sizes for the 89 step indexes, 7 up to 32767; adpcmnibble holds the index to 0..88, so
// every lookup lands in this table.
const int16_t adpcmsteps[89] = {
    7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,
    25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,
    88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,   253,   279,
    307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,   876,   963,
    1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749,  3024,  3327,
    3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493,  10442, 11487,
    12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767,
};

// Indexed by a nibble's low three bits: magnitudes 0 to 3 move the step index down by one, and 4
// to 7 move it up by 2, 4, 6 or 8.
const int8_t adpcmindexmoves[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

int32_t adpcmdiffs[89][16];

// Must run before any decoding: adpcmdiffs starts all zero, and until it is filled no nibble moves
// the predictor.
void buildadpcmtable()
{
    for (int i = 0; i < 89; i++) {
        int32_t step = adpcmsteps[i];
        for (int n = 0; n < 16; n++) {
            // Each difference is step/8, plus step, step/2 and step/4 for bits 4, 2 and 1, with
            // bit 8 as the sign. With step 7, nibble 7 gives 0+7+3+1 = 11, nibble 15 gives -11,
            // and nibbles 0 and 8 both give 0.
            int32_t diff = step >> 3;
            if (n & 4) diff += step;
            if (n & 2) diff += step >> 1;
            if (n & 1) diff += step >> 2;
            adpcmdiffs[i][n] = (n & 8) ? -diff : diff;
        }
    }
}

namespace
{

// The state saved at a loop's start, taken when decoding reaches it.
void saveloopstate(MIX_VOICE *v, int32_t lp, int32_t li, int32_t rp, int32_t ri)
{
    // Left goes in the low 16 bits and right in the high 16, the layout both decoders unpack.
    v->savedpredictor = (uint32_t)(uint16_t)lp | (uint32_t)(uint16_t)rp << 16;
    v->savedindex = (uint32_t)li | (uint32_t)ri << 16;
}

} // namespace

void decodeadpcmmono(MIX_VOICE *v, uint32_t need)
{
    const uint8_t *data = (const uint8_t *)pcptr(v->adpcmdata);
    int32_t pred = (int16_t)(v->predictor & 0xFFFF);
    int32_t index = (int32_t)(v->stepindex & 0xFFFF);
    int16_t *out = (int16_t *)mixscratch;
    uint32_t pos = v->adpcmpos;
    for (uint32_t i = 0; i < need; i++, pos++) {
        // Saved before the loop-start nibble is decoded, so it holds the state that produced the
        // sample before it.
        if (v->looped && pos == v->adpcmloopstart) saveloopstate(v, pred, index, 0, 0);
        // Here pos counts nibbles: each byte holds two samples, high nibble first.
        uint8_t byte = data[pos >> 1];
        adpcmnibble(pred, index, (pos & 1) ? byte : byte >> 4);
        out[i] = (int16_t)pred;
    }
    v->adpcmpos = pos;
    v->predictor = (uint32_t)(uint16_t)pred;
    v->stepindex = (uint32_t)index;
}

void decodeadpcmstereo(MIX_VOICE *v, uint32_t need)
{
    const uint8_t *data = (const uint8_t *)pcptr(v->adpcmdata);
    int32_t lp = (int16_t)(v->predictor & 0xFFFF), rp = (int16_t)(v->predictor >> 16);
    int32_t li = (int32_t)(v->stepindex & 0xFFFF), ri = (int32_t)(v->stepindex >> 16);
    int16_t *out = (int16_t *)mixscratch;
    uint32_t pos = v->adpcmpos;
    for (uint32_t i = 0; i < need; i++, pos++) {
        if (v->looped && pos == v->adpcmloopstart) saveloopstate(v, lp, li, rp, ri);
        // Here pos counts bytes: each byte is one frame, left in the high nibble and right in the
        // low, written interleaved.
        uint8_t byte = data[pos];
        adpcmnibble(lp, li, byte >> 4);
        adpcmnibble(rp, ri, byte);
        out[2 * i] = (int16_t)lp;
        out[2 * i + 1] = (int16_t)rp;
    }
    v->adpcmpos = pos;
    v->predictor = (uint32_t)(uint16_t)lp | (uint32_t)(uint16_t)rp << 16;
    v->stepindex = (uint32_t)li | (uint32_t)ri << 16;
}
