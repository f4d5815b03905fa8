// audiotest.h - a PC with the sound library started (no card: the voices
// are kept but nothing mixes them, so they play until stopped) and the game
// sound layer open, and banks built in its memory whose sample n plays at
// 8,000 + n Hz, so a voice tells which sample it plays.
#pragma once
#include "audio/sndpxp.h"
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "cmn/memman.h"
#include "game/game.h"
#include "game/options.h"
#include "sound/banks.h"
#include "sound/sound.h"
#include "sound/voices.h"
#include "testpc.h"
#include "tools/soundwrite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

// A one-sample patch: frames of a square wave at rate, looped or not.
inline std::vector<uint8_t> squarepatch(uint32_t rate, uint32_t frames, int looped,
                                        uint32_t dataofs = 0)
{
    PTVARIANTOUT v;
    v.bits = 8;
    v.rate = rate;
    v.length = frames;
    v.dataofs = dataofs;
    if (looped) {
        v.loopstart = 0;
        v.loopend = (int32_t)frames;
    }
    return writeptpatch({v});
}

inline std::vector<uint8_t> squaredata(uint32_t frames)
{
    std::vector<uint8_t> d(frames);
    for (uint32_t i = 0; i < frames; i++)
        d[i] = (i / 8) % 2 ? 0x20 : 0xE0;
    return d;
}

struct AudioPC : testing::Test {
    TestPC pc;
    void SetUp() override
    {
        ASSERT_GT(initmemmandefault(600), 0);
        inittimer(100);
        ASSERT_EQ(initsound(-1, 0), 0);
        soundstatus = 0;
        gv.musicvol = gv.crowdvol = gv.sfxvol = gv.speechvol = 127;
        game.type = 0;
    }
    static void *block(const std::vector<uint8_t> &bytes, const char *name)
    {
        void *p = reservememadr(name, (int32_t)bytes.size(), 0);
        std::memcpy(p, bytes.data(), bytes.size());
        return p;
    }
    // A bank holding the numbered samples (each 64 frames) in a free slot.
    static int32_t bankslot(const std::vector<int> &numbers, int looped = 0)
    {
        std::vector<std::vector<uint8_t>> patches;
        std::vector<uint8_t> data;
        for (int n : numbers) {
            if ((int)patches.size() <= n) patches.resize((size_t)n + 1);
            patches[(size_t)n] = squarepatch(8000 + (uint32_t)n, 64, looped, (uint32_t)data.size());
            std::vector<uint8_t> d = squaredata(64);
            data.insert(data.end(), d.begin(), d.end());
        }
        int32_t slot = FindFreeBankSlot();
        EXPECT_GE(slot, 0);
        BANK_SLOT &s = bankslots[slot];
        s.header = block(writebankheader(patches), "BKH");
        s.data = block(data, "BKD");
        s.lastvoice = -1;
        EXPECT_EQ(addbank(s.header, s.data, &s.bank), 0);
        return slot;
    }
    // The voice of a handle: its sample's rate and its volume now.
    static int rateof(int32_t handle)
    {
        int v = findvoice(handle);
        return v < 0 ? -1 : voiceformats[v].rate;
    }
    static int volumeof(int32_t handle)
    {
        int v = findvoice(handle);
        return v < 0 ? -1 : soundvoices[v].volume >> 16;
    }
    // The sounding voices as (sample number by rate, volume), by sample.
    static std::vector<std::pair<int, int>> sounding()
    {
        std::vector<std::pair<int, int>> out;
        for (int v = 0; v < SOUNDVOICES; v++)
            if (soundvoices[v].state && soundvoices[v].handle >= 0)
                out.push_back({voiceformats[v].rate - 8000, soundvoices[v].volume >> 16});
        std::sort(out.begin(), out.end());
        return out;
    }
};
