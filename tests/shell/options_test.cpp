// The options record: its exact layout (the first 45 bytes of the master
// save) and its defaults.
#include "game/options.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

// Fields follow one another with no gaps. series takes bytes 12 to 16 and season 22 to 24; derby,
// options, dhleague1, dhleague0 and flags take four bytes each, so 4-byte fields start at odd
// offsets such as 29 and 41.
TEST(Options, FieldsLieAtTheirSaveFileOffsets)
{
    // At 45 bytes there is no padding at all, so a raw byte copy of the record is the saved form
    // and nothing else.
    EXPECT_EQ(sizeof(GAME_OPTIONS), 45u);
    struct {
        size_t offset, expected;
    } cases[] = {
        {offsetof(GAME_OPTIONS, mode), 0},
        {offsetof(GAME_OPTIONS, innings), 1},
        {offsetof(GAME_OPTIONS, injuries), 2},
        {offsetof(GAME_OPTIONS, fieldcam), 3},
        {offsetof(GAME_OPTIONS, batcam), 4},
        {offsetof(GAME_OPTIONS, musicvol), 5},
        {offsetof(GAME_OPTIONS, crowdvol), 6},
        {offsetof(GAME_OPTIONS, sfxvol), 7},
        {offsetof(GAME_OPTIONS, speechvol), 8},
        {offsetof(GAME_OPTIONS, lastinnings), 9},
        {offsetof(GAME_OPTIONS, lasthome), 10},
        {offsetof(GAME_OPTIONS, lastaway), 11},
        {offsetof(GAME_OPTIONS, series), 12},
        {offsetof(GAME_OPTIONS, playoffs), 17},
        {offsetof(GAME_OPTIONS, playofflenlea), 18},
        {offsetof(GAME_OPTIONS, playofflenwor), 19},
        {offsetof(GAME_OPTIONS, playoffinnings), 20},
        {offsetof(GAME_OPTIONS, playoffinjuries), 21},
        {offsetof(GAME_OPTIONS, season), 22},
        {offsetof(GAME_OPTIONS, derby), 25},
        {offsetof(GAME_OPTIONS, options), 29},
        {offsetof(GAME_OPTIONS, dhleague1), 33},
        {offsetof(GAME_OPTIONS, dhleague0), 37},
        {offsetof(GAME_OPTIONS, flags), 41},
    };
    for (auto c : cases)
        EXPECT_EQ(c.offset, c.expected);
}

TEST(Options, DefaultsByteByByte)
{
    // Zeroing gv first means a byte that SetDefaultOptions does not write reads 0, so a missed
    // field shows up as a mismatch.
    std::memset(&gv, 0, sizeof gv);
    SetDefaultOptions();
    // The 4-byte fields are read low byte first, so dhleague0 is the value 1 and flags bytes 00 01
    // 00 00 are 0x100.
    const uint8_t expected[45] = {
        0,    4,    4, 3, 1,  127, 127, 127, 127, 4, 6, 14, // mode .. lastaway
        3,    4,    4, 6, 14,                               // series
        2,    3,    3, 4, 4,                                // playoffs
        3,    4,    4,                                      // season
        0,    0,    0, 0,                                   // derby
        0x0B, 0,    0, 0,                                   // options: bits 0, 1, 3
        0,    0,    0, 0,                                   // dhleague1
        1,    0,    0, 0,                                   // dhleague0
        0x00, 0x01, 0, 0,                                   // flags: bit 8 (wind)
    };
    uint8_t bytes[45];
    // Comparing raw bytes checks values and layout together, unlike reading the fields by name.
    std::memcpy(bytes, &gv, sizeof bytes);
    for (int i = 0; i < 45; i++)
        EXPECT_EQ(bytes[i], expected[i]) << "byte " << i;
}

TEST(Options, DefaultsKeepTheDhAndMasterBitsAndClearTheRest)
{
    // With every flag bit set beforehand, only DH and master survive the defaults alongside the
    // wind bit, and the game type comes back as exhibition.
    gv.flags = 0xFFFFFFFFu;
    SetDefaultOptions();
    // flags sits at offset 41, which is not 4-aligned, and EXPECT_EQ takes references, so the
    // value is copied into an aligned local first.
    uint32_t flags = gv.flags;
    EXPECT_EQ(flags, GVF_DH | GVF_MASTER | GVF_WIND);
    EXPECT_EQ(GetGameType(), GT_EXHIBITION);
}

TEST(Options, GameTypeIsBitsOneToFourOfTheFlags)
{
    gv.flags = GVF_WIND | GVF_DH;
    SetGameType(GT_PLAYOFFS);
    uint32_t flags = gv.flags;
    // GT_PLAYOFFS is stored as 7 in bits 1 to 4, so it adds 7 << 1 = 0x0E; the wind and DH bits
    // stay as they were.
    EXPECT_EQ(flags, GVF_WIND | GVF_DH | (7u << 1));
    EXPECT_EQ(GetGameType(), GT_PLAYOFFS);
    // Setting a second type replaces the old bits rather than ORing into them.
    SetGameType(GT_SERIES);
    EXPECT_EQ(GetGameType(), GT_SERIES);
}

TEST(Options, ValuesReadBackOutOfRangeAreClamped)
{
    SetDefaultOptions();
    gv.mode = 9;
    gv.lastinnings = 200;
    gv.lasthome = 30; // the free agents: no flag, no ratings
    gv.lastaway = 255;
    ClampOptions();
    // Each value out of range is pulled to its top: mode 9 becomes 2, innings 200 becomes 4, and
    // teams 30 and 255 become 29.
    EXPECT_EQ(gv.mode, 2);
    EXPECT_EQ(gv.lastinnings, 4);
    EXPECT_EQ(gv.lasthome, 29);
    EXPECT_EQ(gv.lastaway, 29);

    SetDefaultOptions();
    // Defaults are already in range, so clamping them must leave every byte unchanged.
    GAME_OPTIONS before = gv;
    ClampOptions();
    EXPECT_EQ(std::memcmp(&before, &gv, sizeof gv), 0);
}
