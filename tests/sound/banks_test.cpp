// Banks: the table of 32, playing by sample number, relocation once and
// only inside the header's block, and one-sample banks built in memory.
#include "sound/banks.h"
#include "sound/sound.h"
#include "sound/sounddrv.h"
#include "sound/voices.h"
#include "soundtest.h"
#include "tools/soundwrite.h"

namespace
{

// Every test starts the library with initsound(-1, 0) and shares one 1000-byte data block of 0x20
// bytes across all its banks.
struct BankTest : SoundPC {
    uint8_t *data = nullptr;
    void SetUp() override
    {
        SoundPC::SetUp();
        ASSERT_EQ(initsound(-1, 0), 0);
        data = block(std::vector<uint8_t>(1000, 0x20), "BKD");
    }
    // This builds one 8-bit variant of length samples, starting dataofs bytes into the data block.
    // With the defaults it covers bytes 0 to 100, inside the block.
    static std::vector<uint8_t> patch(uint32_t dataofs = 0, uint32_t length = 100)
    {
        PTVARIANTOUT v;
        v.bits = 8;
        v.length = length;
        v.dataofs = dataofs;
        return writeptpatch({v});
    }
    uint8_t *header(const std::vector<std::vector<uint8_t>> &patches)
    {
        return block(writebankheader(patches), "BKH");
    }
};

} // namespace

TEST_F(BankTest, ThirtyTwoBanksAndAFreedEntryIsTakenAgain)
{
    int32_t b = -1;
    // The 32 banks are numbered 0 to 31 in order. The 33rd gets SOUND_NOCHANNEL, and the entry
    // freed by removebank(5) is the one the next add takes.
    for (int i = 0; i < 32; i++) {
        ASSERT_EQ(addbank(header({patch()}), data, &b), 0);
        EXPECT_EQ(b, i);
    }
    EXPECT_EQ(addbank(header({patch()}), data, &b), SOUND_NOCHANNEL);
    EXPECT_EQ(removebank(5), 0);
    EXPECT_EQ(checkbank(5), SOUND_PARAMETER);
    ASSERT_EQ(addbank(header({patch()}), data, &b), 0);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(removebank(32), SOUND_PARAMETER);
}

TEST_F(BankTest, SampleNumbersAndEmptySamples)
{
    std::vector<std::vector<uint8_t>> patches(128, patch());
    // An empty patch leaves sample 3 unplayable. Sample numbers run 0 to 127, and a volume of -1
    // gives 127 while 128 is refused.
    patches[3].clear();
    int32_t b = -1;
    ASSERT_EQ(addbank(header(patches), data, &b), 0);
    int32_t h = playsound(b, 127, -1);
    ASSERT_GE(h, 0);
    EXPECT_EQ(soundvoices[h & 31].effvolume, 127);
    EXPECT_EQ(playsound(b, 128, 127), SOUND_PARAMETER);
    EXPECT_EQ(playsound(b, 3, 100), SOUND_PARAMETER);
    EXPECT_EQ(playsound(b, 0, 128), SOUND_PARAMETER);
    EXPECT_EQ(playsound(b + 1, 0, 100), SOUND_PARAMETER);
}

TEST_F(BankTest, RemovingABankStopsItsVoices)
{
    int32_t a = -1, b = -1;
    ASSERT_EQ(addbank(header({patch()}), data, &a), 0);
    ASSERT_EQ(addbank(header({patch()}), data, &b), 0);
    int32_t ha = playsound(a, 0, -1), hb = playsound(b, 0, -1);
    // removebank(a) stops only a's voice. removebank(-1) removes every remaining bank and stops hb
    // with it.
    EXPECT_EQ(removebank(a), 0);
    EXPECT_EQ(sounddone(ha), 1);
    EXPECT_EQ(sounddone(hb), 0);
    EXPECT_EQ(removebank(-1), 0);
    EXPECT_EQ(sounddone(hb), 1);
    EXPECT_EQ(removebank(-1), 0); // none left: still 0
}

TEST_F(BankTest, BadHeadersAndOffsetsAreRefusedWithoutHarm)
{
    int32_t b = -1;
    std::vector<uint8_t> bad = writebankheader({patch()});
    // Altering byte 3 spoils the header's tag, and the whole bank is refused.
    bad[3] = 'x';
    EXPECT_EQ(addbank(block(bad), data, &b), SOUND_BADFORMAT);
    // Sample 0 points past the header's block; sample 1's data lies past
    // the data block's end; sample 2 is sound.
    std::vector<uint8_t> h = writebankheader({patch(), patch(950, 100), patch()});
    // Byte 8 holds sample 0's offset. The bank is still accepted, and only the bad samples are
    // refused when played.
    uint32_t far = 0x100000;
    std::memcpy(h.data() + 8, &far, 4);
    uint8_t *hb = block(h);
    ASSERT_EQ(addbank(hb, data, &b), 0);
    EXPECT_EQ(playsound(b, 0, -1), SOUND_PARAMETER);
    EXPECT_EQ(playsound(b, 1, -1), SOUND_PARAMETER);
    EXPECT_GE(playsound(b, 2, -1), 0);
    // Registered once, its offsets are addresses: a second registration
    // of the same block is refused.
    int32_t again = -1;
    // Registration turned the offsets into addresses, so the same block fails the second time and
    // again stays -1.
    EXPECT_EQ(addbank(hb, data, &again), SOUND_BADFORMAT);
    EXPECT_EQ(again, -1);
}

TEST_F(BankTest, APreparedMarkInTheFileIsNotTrusted)
{
    // Sample 0's patch arrives marked prepared, its data past the data
    // block's end; samples 1 and 2 share one sound patch.
    std::vector<uint8_t> h = writebankheader({patch(950, 100), patch()});
    uint32_t rel0, rel1;
    std::memcpy(&rel0, h.data() + 8, 4);
    std::memcpy(&rel1, h.data() + 12, 4);
    // The patch of sample 0 lies at 8 + rel0, and bit 0 of its byte 3 is the prepared mark.
    h[8 + rel0 + 3] |= 1;
    // Offsets count from their own entry: 16 + rel2 = 12 + rel1, so sample 2's entry reaches
    // sample 1's patch.
    uint32_t rel2 = rel1 + 12 - 16;
    std::memcpy(h.data() + 16, &rel2, 4);
    int32_t b = -1;
    ASSERT_EQ(addbank(block(h), data, &b), 0);
    // Even when marked prepared, bytes 950 to 1050 overrun the data block.
    EXPECT_EQ(playsound(b, 0, -1), SOUND_PARAMETER);
    EXPECT_GE(playsound(b, 1, -1), 0);
    EXPECT_GE(playsound(b, 2, -1), 0);
}

TEST_F(BankTest, OneSampleBanksAreBuiltInMemory)
{
    // createbank needs a block of at least banksize() bytes, 520 here. The 100-byte block is
    // refused. Sounds are added as samples 0 to 127, and a 129th gets SOUND_NOCHANNEL.
    EXPECT_EQ(banksize(), 520);
    int32_t b = createbank(block(std::vector<uint8_t>(520, 0xEE)));
    ASSERT_EQ(b, 0);
    int32_t s = -1;
    for (int i = 0; i < 128; i++) {
        ASSERT_EQ(addbanksound(b, &s, block(patch()), data), 0);
        EXPECT_EQ(s, i);
    }
    EXPECT_EQ(addbanksound(b, &s, block(patch()), data), SOUND_NOCHANNEL);
    EXPECT_GE(playsound(b, 127, 90), 0);
    EXPECT_EQ(createbank(block(std::vector<uint8_t>(100, 0))), SOUND_PARAMETER);
}

TEST(BankOff, NothingRegistersOrPlaysBeforeTheLibraryStarts)
{
    TestPC pc;
    int32_t b = 7;
    // Without initsound every call answers SOUND_NOTSTARTED, and addbank leaves b untouched at 7.
    EXPECT_EQ(addbank(nullptr, nullptr, &b), SOUND_NOTSTARTED);
    EXPECT_EQ(b, 7);
    EXPECT_EQ(playsound(0, 0, -1), SOUND_NOTSTARTED);
    EXPECT_EQ(removebank(-1), SOUND_NOTSTARTED);
    EXPECT_EQ(sounddone(32), SOUND_NOTSTARTED);
}
