// soundtest.h - a PC with the memory manager and the 100 Hz timer for the
// sound library's tests, and blocks of the PC's memory filled from bytes.
#pragma once
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "cmn/memman.h"
#include "pc/intr.h"
#include "sound/mixer.h"
#include "capture.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

struct SoundPC : testing::Test {
    TestPC pc;
    void SetUp() override
    {
        ASSERT_GT(initmemmandefault(400), 0);
        inittimer(100);
    }
    // A block of the PC's memory holding bytes.
    static uint8_t *block(const std::vector<uint8_t> &bytes, const char *name = "TEST")
    {
        uint8_t *p = (uint8_t *)reservememadr(name, (int32_t)bytes.size(), 0);
        std::memcpy(p, bytes.data(), bytes.size());
        return p;
    }
    // Runs the PC on for ticks timer ticks.
    static void runticks(uint32_t ticks)
    {
        uint32_t end = gettimerticks() + ticks;
        while ((int32_t)(gettimerticks() - end) < 0)
            pcidle();
    }
};

// 16-bit little-endian samples as bytes.
inline std::vector<uint8_t> samples16(const std::vector<int16_t> &s)
{
    std::vector<uint8_t> b(s.size() * 2);
    std::memcpy(b.data(), s.data(), b.size());
    return b;
}

// The whole hertz between lo and hi where the samples are loudest.
inline int loudesthz(const CAPTURED &w, int lo, int hi)
{
    int best = 0;
    double bestpower = -1;
    for (int hz = lo; hz <= hi; hz++) {
        double c = 2 * std::cos(2 * 3.14159265358979 * hz / w.rate), s1 = 0, s2 = 0;
        for (int x : w.left) {
            double s = x + c * s1 - s2;
            s2 = s1;
            s1 = s;
        }
        double power = s1 * s1 + s2 * s2 - c * s1 * s2;
        if (power > bestpower) {
            bestpower = power;
            best = hz;
        }
    }
    return best;
}
