// camwrite.cpp - the camera file writers.
#include "camwrite.h"

#include <cstring>

// Zeroes every byte first, padding included, because writecamdefs copies definitions byte for
// byte; the loops then widen the limits (most scaled by 65536) so they seldom bind.
CAMERA_DEF camdefdefaults()
{
    CAMERA_DEF d;
    std::memset(&d, 0, sizeof d);
    for (int i = 0; i < 3; i++) {
        d.boundlow[i] = -10 * 65536;
        d.boundhigh[i] = 10 * 65536;
        d.vellow[i] = -100 * 65536;
        d.velhigh[i] = 100 * 65536;
        d.minimum[i] = -30000;
        d.maximum[i] = 30000;
    }
    for (int i = 0; i < 2; i++) {
        d.anglebound[0][i] = -10000 * 65536;
        d.anglebound[1][i] = 10000 * 65536;
        d.anglevellow[i] = -10000 * 65536;
        d.anglevelhigh[i] = 10000 * 65536;
    }
    d.viewfactor = 65536;
    d.speed = KEEPSPEED;
    return d;
}

// Example: offset -560 has bits 12-15 of 0xF, so s must end in 15 (32767 does); the word is (15 <<
// 12) | 0xDD0 = 0xFDD0, while offset 560 pairs with s 0 or 32768.
int camvalue(int32_t offset, int32_t s, int32_t *word)
{
    if (offset < -32768 || offset > 32767) return 0;
    // Compares the offset's top nibble with s's low nibble, since both occupy the word's bits
    // 12-15.
    if ((((uint32_t)offset >> 12) & 0xF) != ((uint32_t)s & 0xF)) return 0;
    // s up to 19 bits keeps the word's top within 32 bits.
    if (s < -(1 << 19) || s >= (1 << 19)) return 0;
    *word = (int32_t)(((uint32_t)s << 12) | ((uint32_t)offset & 0xFFF));
    return 1;
}

namespace
{
// An empty result is the failure signal every writer returns; the reason goes out only when the
// caller gave somewhere to put it.
BYTES refuse(std::string *error, const std::string &why)
{
    if (error) *error = why;
    return {};
}
} // namespace

// The file is the definitions' in-memory layout; memcpy is skipped for an empty list, and
// checkcamdefs returns the refusal reason or null.
BYTES writecamdefs(const std::vector<CAMERA_DEF> &defs, std::string *error)
{
    BYTES out(defs.size() * sizeof(CAMERA_DEF));
    if (!defs.empty()) std::memcpy(out.data(), defs.data(), out.size());
    if (const char *wrong = checkcamdefs(out.data(), (int32_t)out.size()))
        return refuse(error, wrong);
    return out;
}

// ndefs is the count of definitions these tables go with, as checkcamphases sees it.
BYTES writecamphases(const CAMERA_PHASES &phases, int32_t ndefs, std::string *error)
{
    BYTES out(sizeof phases);
    std::memcpy(out.data(), &phases, sizeof phases);
    if (const char *wrong = checkcamphases(out.data(), (int32_t)out.size(), ndefs))
        return refuse(error, wrong);
    return out;
}

// Only the count and the view half-angles are checked here, before the records are copied byte for
// byte.
BYTES writescorecams(const std::vector<CAMERA_REC> &cams, std::string *error)
{
    if (cams.size() != (size_t)NUMSCORECAMS)
        return refuse(error, "scorecam.def holds " + std::to_string(NUMSCORECAMS) +
                                 " cameras, not " + std::to_string(cams.size()));
    for (size_t i = 0; i < cams.size(); i++)
        if (cams[i].viewx < 1000 || cams[i].viewy < 1000)
            return refuse(error, "camera " + std::to_string(i) + ": a view half-angle below 1000");
    BYTES out((size_t)SCORECAMBYTES);
    std::memcpy(out.data(), cams.data(), out.size());
    return out;
}
