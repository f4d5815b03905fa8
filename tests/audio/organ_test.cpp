// The organ: on or off by memory and quality, the rotation of twenty tunes,
// a tune cut by the next, its volume, and tunes that cannot be played.
#include "audio/organ.h"
#include "audiotest.h"
#include "game/pacing.h"

namespace
{

struct Organ : AudioPC {
    void SetUp() override
    {
        AudioPC::SetUp();
        lowanims = 0;
        organ.next = 0;
        // Each tune's patch plays at a rate of its own: 8,000 + 10 x index,
        // the named riffs at 9,000 and up.
        for (int i = 0; i < ORGANTUNES; i++)
            tune(organtunes[i], 8000 + 10 * (uint32_t)i);
        tune("LETSGO", 9000);
    }
    void tune(const char *name, uint32_t rate)
    {
        pc.write(std::string("sound/") + name + ".pth", squarepatch(rate, 64, 0));
        pc.write(std::string("sound/") + name + ".ptd", squaredata(64));
    }
};

} // namespace

TEST_F(Organ, TwentyOneBattersPlayTheRotationAndComeBackToTheFirst)
{
    ASSERT_EQ(OpenOrgan(), 0);
    int32_t last = -1;
    for (int i = 0; i <= ORGANTUNES; i++) {
        PlayNextOrganTune();
        ASSERT_GE(organ.voice, 0) << i;
        EXPECT_EQ(rateof(organ.voice), 8000 + 10 * (i % ORGANTUNES)) << i;
        EXPECT_EQ(OrganTuneDone(), 0);
        if (last >= 0) {
            EXPECT_EQ(sounddone(last), 1) << "the tune before was cut at " << i;
        }
        last = organ.voice;
    }
    EXPECT_EQ(organ.next, 1);
    PlayOrganTune("LETSGO");
    EXPECT_EQ(rateof(organ.voice), 9000);
    EXPECT_EQ(organ.next, 1);
    CloseOrgan();
    EXPECT_EQ(sounddone(last), 1);
    EXPECT_EQ(OrganTuneDone(), 1);
    EXPECT_EQ(organ.organon, 0);
}

TEST_F(Organ, TunesPlayAtTheCrowdVolume)
{
    ASSERT_EQ(OpenOrgan(), 0);
    for (int vol : {0, 64, 127}) {
        gv.crowdvol = (uint8_t)vol;
        PlayNextOrganTune();
        EXPECT_EQ(volumeof(organ.voice), vol);
    }
}

TEST_F(Organ, OffWhenMemoryIsShortTheAnimationsLowOrTheGameQuick)
{
    // Fill every free block down to about bytes: blocks are whole
    // multiples of the memory manager's unit, so the largest left lies
    // within 16 bytes below.
    std::vector<void *> fills;
    auto leave = [&](int32_t bytes) {
        for (int i = 0; i < 8 && getlargestfree(0) > bytes; i++)
            fills.push_back(reservememadr("FILL", getlargestfree(0) - bytes, 0));
        EXPECT_LE(getlargestfree(0), bytes);
        EXPECT_GT(getlargestfree(0), bytes - 16);
    };
    auto release = [&] {
        for (void *f : fills)
            freemem(f);
        fills.clear();
    };
    leave(ORGANMEMORY - 1);
    EXPECT_EQ(OpenOrgan(), -1);
    EXPECT_EQ(organ.organon, 0);
    PlayNextOrganTune();
    EXPECT_EQ(organ.voice, -1);
    EXPECT_EQ(organ.next, 0);
    release();
    leave(ORGANMEMORY + 15);
    ASSERT_GE(getlargestfree(0), ORGANMEMORY);
    EXPECT_EQ(OpenOrgan(), 0);
    CloseOrgan();
    release();

    lowanims = 1;
    EXPECT_EQ(OpenOrgan(), -1);
    lowanims = 0;
    ASSERT_EQ(OpenOrgan(), 0);
    PlayNextOrganTune();
    game.type = 1;
    EXPECT_EQ(OrganTuneDone(), 1);
    PlayNextOrganTune();
    EXPECT_EQ(organ.next, 1);
}

TEST_F(Organ, ATuneThatCannotBeReadWholePlaysNothing)
{
    pc.write("sound/HRSHRT1.pth", squarepatch(9100, ORGANDATA + 1, 0));
    pc.write("sound/HRSHRT1.ptd", std::vector<uint8_t>(ORGANDATA + 1, 0x80));
    pc.write("sound/HRSHRT2.pth", squarepatch(9200, 64, 0)); // no data
    // Data that end before the patch's frames: the block still holds the
    // tune before, which is not played in their place.
    pc.write("sound/HRSHRT3.pth", squarepatch(9300, 64, 0));
    pc.write("sound/HRSHRT3.ptd", squaredata(32));
    ASSERT_EQ(OpenOrgan(), 0);
    for (const char *name : {"HRSHRT1", "HRSHRT2", "HRSHRT3", "MISSING"}) {
        PlayNextOrganTune();
        int32_t before = organ.voice;
        PlayOrganTune(name);
        EXPECT_EQ(sounddone(before), 1) << name;
        EXPECT_TRUE(sounding().empty()) << name;
        EXPECT_EQ(OrganTuneDone(), 1) << name;
    }
}
