// The sample disc's sound as the game finds it in the install folder: every
// bank loads through the game's sound layer and holds each sample number
// the program plays, every sample of it plays (its 8-bit data signed, as
// the mixer reads it), the crowd's two beds loop and differ, and every
// crowd cue and organ tune reads into its blocks and plays.
#include "audio/crowd.h"
#include "audio/organ.h"
#include "audio/sndpxp.h"
#include "discsound.h"
#include "sampledisc.h"
#include "testpc.h"
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "cmn/memman.h"
#include "game/game.h"
#include "game/options.h"
#include "game/pacing.h"
#include "instdat/install.h"
#include "pc/cdrom.h"
#include "pc/pcmem.h"
#include "sound/banks.h"
#include "sound/patch.h"
#include "sound/sound.h"
#include "sound/voices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{

struct DiscSound : testing::Test {
    TestPC pc;
    void SetUp() override
    {
        const SAMPLEDISC &made = sampledisc();
        ASSERT_FALSE(made.disc.empty()) << made.error;
        std::string error;
        ASSERT_TRUE(copysampledisc(made.install, pc.root, error)) << error;
        ASSERT_GT(pcsetcdrom('D', made.disc), 0);
        ASSERT_GT(initmemmandefault(4000), 0);
        ASSERT_EQ(ReadInstallSettings(), 0);
        inittimer(100);
        // The library started without a card: banks register and voices
        // start, nothing mixes them.
        ASSERT_EQ(initsound(-1, 0), 0);
        soundstatus = 0;
        gv.crowdvol = gv.sfxvol = 127;
        game.type = 0;
        lowanims = 0;
    }
};

struct BANKNEED {
    const char *bank;
    std::vector<int> samples; // what the program plays from it
};

const BANKNEED needs[] = {
    {"FRONTEND", {1, 2, 3, 4, 5, 6, 7, 8, 14, 29, 30, 31}},
    // A catch sounds 4 or 5; a manager's command refused in a match, 30.
    {"gameplay", {1,  2,  3,  4,  5,  6,  7,  8,  10, 11, 12, 14, 15,
                  17, 18, 19, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}},
    {"gamesmll", {1,  2,  3,  4,  5,  6,  7,  8,  10, 11, 12, 14, 15,
                  17, 18, 19, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30}},
    {"crowd", {32, 33, 34, 35, 36}},
    {"crowdsml", {32, 33, 34, 35, 36}},
};

// The mean of 8-bit samples read as the mixer reads them, signed: a sound
// sits about 0 (written unsigned, it would sit about -128).
double signedmean(const uint8_t *p, uint32_t n)
{
    double sum = 0;
    for (uint32_t i = 0; i < n; i++)
        sum += (int8_t)p[i];
    return n ? sum / n : 0;
}

} // namespace

TEST_F(DiscSound, EveryBankLoadsAndPlaysEverySampleTheProgramAsksFor)
{
    for (const BANKNEED &need : needs) {
        int32_t slot = LoadSoundBank(need.bank);
        ASSERT_GE(slot, 0) << need.bank;
        EXPECT_EQ(soundbanksamples(need.bank), need.samples) << need.bank;
        const SOUND_BANK *h = soundbanks[bankslots[slot].bank].header;
        for (int n : need.samples) {
            ASSERT_NE(h->sample[n], 0u) << need.bank << " " << n;
            const uint8_t *patch = (const uint8_t *)pcptr(h->sample[n]);
            if (patch[0] == 'P' && patch[1] == 'T') {
                PT_VARIANT v;
                ASSERT_GE(ptvariant(patch + sizeof(PT_PATCH), patch + blockbytes(patch), 0, &v), 1);
                const uint8_t *data = (const uint8_t *)bankslots[slot].data + v.dataofs;
                if (v.bits == 8) {
                    EXPECT_LT(std::abs(signedmean(data, v.length)), 4) << need.bank << " " << n;
                }
            }
            int32_t voice = PlayEffect(slot, n);
            EXPECT_GE(voice, 0) << need.bank << " " << n;
            EXPECT_EQ(sounddone(voice), 0) << need.bank << " " << n;
            stopsound(voice);
        }
        EXPECT_EQ(FreeSoundBank(slot), 0);
    }
}

TEST_F(DiscSound, TheCrowdsBedsLoopAndAreTwoDifferentSounds)
{
    for (const char *bank : {"crowd", "crowdsml"}) {
        int32_t slot = LoadSoundBank(bank);
        ASSERT_GE(slot, 0);
        const SOUND_BANK *h = soundbanks[bankslots[slot].bank].header;
        PT_VARIANT loop[2];
        for (int i = 0; i < 2; i++) {
            const uint8_t *patch = (const uint8_t *)pcptr(h->sample[32 + i]);
            ASSERT_EQ(ptvariant(patch + sizeof(PT_PATCH), patch + blockbytes(patch), 0, &loop[i]),
                      1);
            EXPECT_EQ(loop[i].loopstart, 0) << bank;
            EXPECT_EQ(loop[i].loopend, (int32_t)loop[i].length) << bank;
            EXPECT_GT(loop[i].length, loop[i].rate * 3) << bank; // seconds, not a blip
        }
        EXPECT_NE(loop[0].length, loop[1].length) << bank;
        EXPECT_NE(loop[0].dataofs, loop[1].dataofs) << bank;
        FreeSoundBank(slot);
    }
}

TEST_F(DiscSound, EveryCueAndEveryTunePlaysFromItsBlocks)
{
    crowdbankslot = LoadSoundBank("crowd");
    ASSERT_GE(crowdbankslot, 0);
    crowd.cueheader = reservememadr("CrdSfxH", CROWDCUEHEADER, 0);
    crowd.cuedata = reservememadr("CrdSfxD", CROWDCUEDATA, 0);
    crowd.cuebankblock = reservememadr("sfxcrowd", banksize(), 0);
    std::vector<std::string> cues = crowdcuenames();
    for (const std::string &cue : cues) {
        std::vector<uint8_t> data = pc.read("sound/" + cue + ".ptd");
        EXPECT_LT(std::abs(signedmean(data.data(), (uint32_t)data.size())), 4) << cue;
    }
    EXPECT_EQ(cues, (std::vector<std::string>{"APPLAUS1", "APPLAUS2", "WHATSWNG", "BOO", "OH",
                                              "SCORE2"}));
    for (const std::string &cue : cues) {
        crowd.cuevoice = -1;
        PlayCrowdCue(cue.c_str());
        EXPECT_GE(crowd.cuevoice, 0) << cue;
        EXPECT_EQ(sounddone(crowd.cuevoice), 0) << cue;
    }
    ASSERT_EQ(OpenOrgan(), 0);
    std::vector<std::string> tunes(organtunes, organtunes + ORGANTUNES);
    for (const char *named : {"LETSGO", "HRSHRT1", "HRSHRT2"})
        tunes.push_back(named);
    for (const std::string &tune : tunes) {
        std::vector<uint8_t> data = pc.read("sound/" + tune + ".ptd");
        EXPECT_LT(std::abs(signedmean(data.data(), (uint32_t)data.size())), 4) << tune;
    }
    for (const std::string &tune : tunes) {
        organ.voice = -1;
        PlayOrganTune(tune.c_str());
        EXPECT_GE(organ.voice, 0) << tune;
        EXPECT_EQ(OrganTuneDone(), 0) << tune;
    }
    CloseOrgan();
}
