// The player data base: its record layout, the packing of a record into
// the player, pitcher and statistics records, loading and the readers.
#include "leaguetest.h"
#include "league/playerdb.h"

#include <cstddef>
#include <cstdio>

namespace
{

// A record with every field set to a distinct value, written word by word
// in the file's layout.
PLAYER_DB_REC handmaderecord()
{
    // Value-initialised, so every field the function does not set, such as unused, stays zero.
    PLAYER_DB_REC r{};
    // The weight byte 99 sits in bits 16-23; being below 100, PackPlayerAttr turns it into 355.
    r.word[0] = 17u | 9u << 5 | 71u << 9 | 99u << 16 | 74u << 24 | 1u << 31;
    r.word[1] = 42u | 2u << 7 | 5u << 9 | 3u << 13 | 1u << 15 | 29u << 16 | 6u << 22 | 5u << 25 |
                3u << 28 | 1u << 31;
    r.word[2] = 7u | 1u << 3 | 2u << 6 | 3u << 9 | 4u << 12 | 5u << 15 | 6u << 18 | 2u << 21 |
                4u << 24 | 5u << 27 | 3u << 30;
    r.word[3] =
        1u | 2u << 3 | 3u << 6 | 4u << 9 | 5u << 12 | 6u << 15 | 7u << 18 | 200u << 21 | 7u << 29;
    // Several figures exceed their counters (300 walks, 2100), so the batting test can see them
    // capped at the counter's largest value.
    const uint16_t batting[17] = {150, 1100, 600, 40, 40, 200,  300, 70, 999,
                                  120, 99,   88,  77, 70, 2100, 600, 9};
    // The third figure, 300, comes out as 255 wins, and no figure here reaches the hits allowed,
    // which packing sets to 0.
    const uint16_t pitching[7] = {700, 90, 300, 10, 70, 1100, 80};
    std::memcpy(r.batting, batting, sizeof batting);
    std::memcpy(r.pitching, pitching, sizeof pitching);
    r.speech = 321;
    r.stance = 0;
    r.hair = 0xFD;
    r.cardflag = 1;
    // Ten bytes copy the nine letters and their terminator; the rest of the name field is already
    // zero.
    std::memcpy(r.name, "Hand Made", 10);
    return r;
}

// With every bit set, a test can tell which bits the packer writes or clears and which it leaves
// alone.
PLAYER_ATTR allones()
{
    PLAYER_ATTR a;
    for (uint32_t &w : a.word)
        w = 0xFFFFFFFFu;
    return a;
}

} // namespace

TEST(PlayerDb, RecordFieldsLieAtTheirFileOffsets)
{
    // PLAYERDBSIZE is 75600 bytes, as the short-file message shows, which at 108 bytes a record
    // makes 700 records, ids 0 to 699; the ids 700 and up used below lie past the data base.
    EXPECT_EQ(sizeof(PLAYER_DB_REC), 108u);
    EXPECT_EQ(offsetof(PLAYER_DB_REC, batting), 16u);
    EXPECT_EQ(offsetof(PLAYER_DB_REC, pitching), 50u);
    EXPECT_EQ(offsetof(PLAYER_DB_REC, unused), 64u);
    EXPECT_EQ(offsetof(PLAYER_DB_REC, speech), 68u);
    EXPECT_EQ(offsetof(PLAYER_DB_REC, stance), 70u);
    EXPECT_EQ(offsetof(PLAYER_DB_REC, hair), 72u);
    EXPECT_EQ(offsetof(PLAYER_DB_REC, cardflag), 74u);
    EXPECT_EQ(offsetof(PLAYER_DB_REC, name), 76u);
    EXPECT_EQ(offsetof(BATTING_STATS, hrword), 6u);
    EXPECT_EQ(offsetof(BATTING_STATS, abword), 10u);
    EXPECT_EQ(offsetof(BATTING_STATS, poword), 14u);
    EXPECT_EQ(offsetof(PITCHING_STATS, wins), 6u);
    EXPECT_EQ(offsetof(PITCHING_STATS, word), 8u);
    // The one-byte stamina leaves word1 at offset 1, so the pitcher record is packed without
    // alignment padding.
    EXPECT_EQ(offsetof(PITCHER_ATTR, word1), 1u);
    EXPECT_EQ(offsetof(PITCHER_ATTR, word5), 5u);
}

TEST(PlayerDb, PlayerAttributesTakeEveryFieldAndKeepTheUnownedBits)
{
    PLAYER_DB_REC r = handmaderecord();
    PLAYER_ATTR a = allones();
    PackPlayerAttr(&a, &r);
    // Weight byte 99 is 355 pounds; the stance code 0 becomes 1; the
    // condition bits are cleared; bits no field owns stay set.
    EXPECT_EQ(+a.word[0], 17u | 9u << 5 | 71u << 9 | 355u << 16 | 74u << 25);
    EXPECT_EQ(+a.word[1], 5u | 42u << 3 | 2u << 10 | 1u << 12 | 5u << 13 | 3u << 17 | 1u << 20 |
                              29u << 21 | 6u << 27 | 3u << 30);
    EXPECT_EQ(+a.word[2], 5u | 3u << 3 | 1u << 6 | 7u << 7 | 1u << 10 | 2u << 13 | 3u << 16 |
                              4u << 19 | 5u << 22 | 6u << 25 | 0xFu << 28);
    // Bits 27-31 belong to no field and so keep the ones from allones.
    EXPECT_EQ(+a.word[3], 200u << 15 | 1u << 23 | 0x1Fu << 27);
}

TEST(PlayerDb, WeightStanceAndSkinCases)
{
    struct {
        uint32_t weightbyte;
        uint16_t stance;
        uint32_t weight, packedstance;
    } cases[] = {
        {99, 0, 355, 1},  // below 100: 256 more
        {100, 1, 100, 2}, // 100 stays
        {255, 2, 255, 0},
        {0, 3, 256, 9}, // an unknown stance code leaves the field as it was
    };
    for (auto c : cases) {
        PLAYER_DB_REC r = handmaderecord();
        SetDbField(r, DBF_WEIGHT, c.weightbyte);
        r.stance = c.stance;
        PLAYER_ATTR a{};
        // The preset 9 shows whether the packer wrote the stance field: for code 3 it is still 9
        // afterwards.
        SetAttr(a, AF_STANCE, 9);
        PackPlayerAttr(&a, &r);
        EXPECT_EQ(GetAttr(a, AF_WEIGHT), c.weight) << c.weightbyte;
        EXPECT_EQ(GetAttr(a, AF_STANCE), c.packedstance) << c.stance;
        EXPECT_EQ(GetAttr(a, AF_SKIN), 3u); // the third bit stays clear
    }
}

TEST(PlayerDb, PitcherAttributesStartRestedWithTheRatings)
{
    PLAYER_DB_REC r = handmaderecord();
    PITCHER_ATTR p;
    p.stamina = 0;
    // All-ones words reveal which bits PackPitcherAttr leaves as they were.
    p.word1 = 0xFFFFFFFFu;
    p.word5 = 0xFFFFFFFFu;
    PackPitcherAttr(&p, &r);
    EXPECT_EQ(+p.stamina, 4 * 32 + 31);
    // Day last pitched 0, bit 17 clear, bit 39 and bits 49-71 left alone.
    EXPECT_EQ(+p.word1, 2u << 10 | 4u << 13 | 5u << 16 | 1u << 19 | 2u << 22 | 3u << 25 | 4u << 28 |
                            1u << 31);
    // The low nine bits hold three 3-bit ratings, 5, 6 and 7, and bits 9-31 keep their ones.
    EXPECT_EQ(+p.word5, 5u | 6u << 3 | 7u << 6 | 0xFFFFFE00u);
    EXPECT_EQ(GetPitcherField(p, PF_PITCH8), 7u);
}

TEST(PlayerDb, BattingFiguresAreHeldToTheirCounterWidths)
{
    PLAYER_DB_REC r = handmaderecord();
    BATTING_STATS s;
    // Filling with 0xFF shows both the cleared flags and the bits packing leaves alone.
    std::memset(&s, 0xFF, sizeof s);
    PackBattingStats(&s, &r);
    EXPECT_EQ(+s.games, 150);
    EXPECT_EQ(+s.walks, 255); // 300
    EXPECT_EQ(+s.strikeouts, 120);
    EXPECT_EQ(+s.runs, 99);
    EXPECT_EQ(+s.rbi, 88);
    EXPECT_EQ(+s.stolen, 77);
    // Figures too large for a counter show as its largest value, and the
    // three flags of the match statistics are clear.
    EXPECT_EQ(+s.hrword, 127u | 511u << 7 | 9u << 16 | 40u << 24);
    EXPECT_EQ(+s.abword, 511u | 63u << 9 | 1023u << 16 | 63u << 26);
    EXPECT_EQ(+s.poword, 2047u | 31u << 11 | 0xFFFF0000u);
}

TEST(PlayerDb, PitchingFiguresHaveNoHitsAllowed)
{
    PLAYER_DB_REC r = handmaderecord();
    PITCHING_STATS s;
    std::memset(&s, 0xFF, sizeof s);
    PackPitchingStats(&s, &r);
    EXPECT_EQ(+s.outs, 700);
    EXPECT_EQ(+s.earnedruns, 90);
    // Hits end up 0 even though the record was filled with 0xFF, so packing always writes zero
    // hits.
    EXPECT_EQ(+s.hits, 0);
    EXPECT_EQ(+s.wins, 255);
    EXPECT_EQ(+s.losses, 10);
    // The top byte keeps the 0xFF fill.
    EXPECT_EQ(+s.word, 80u | 63u << 8 | 1023u << 14 | 0xFF000000u);
}

TEST(PlayerDb, CountersStopAtTheirLargestValue)
{
    BATTING_STATS b{};
    SetBattingCounter(b, BC_TRIPLES, 30);
    // 30 plus one is 31, the largest 5-bit value; the second add leaves 31 instead of wrapping to
    // 0.
    AddBattingCounter(b, BC_TRIPLES);
    AddBattingCounter(b, BC_TRIPLES);
    EXPECT_EQ(GetBattingCounter(b, BC_TRIPLES), 31u);
    EXPECT_EQ(+b.poword, 31u << 11); // the neighbours are untouched
    for (int c = 0; c < NUMBATCOUNTERS; c++) {
        BATTING_STATS s{};
        // Setting every bit stores only the counter's largest value, so the flags sharing the same
        // word stay clear, as the next checks show.
        SetBattingCounter(s, (BAT_COUNTER)c, 0xFFFFFFFFu);
        AddBattingCounter(s, (BAT_COUNTER)c);
        EXPECT_EQ(GetBattingCounter(s, (BAT_COUNTER)c), BattingCounterMax((BAT_COUNTER)c)) << c;
        EXPECT_EQ(+s.hrword & (BSF_LEFTGAME | BSF_APPEARED), 0u) << c;
        EXPECT_EQ(+s.abword & BSF_FLAG3, 0u) << c;
    }
    PITCHING_STATS p{};
    // Earned runs are signed: -5 is stored and read back as -5.
    SetPitchingCounter(p, PC_EARNEDRUNS, -5);
    EXPECT_EQ(GetPitchingCounter(p, PC_EARNEDRUNS), -5);
    // At 32767, the largest signed 16-bit value, one more hit leaves the count unchanged.
    SetPitchingCounter(p, PC_HITS, 32767);
    AddPitchingCounter(p, PC_HITS);
    EXPECT_EQ(GetPitchingCounter(p, PC_HITS), 32767);
    SetPitchingCounter(p, PC_SAVES, 63);
    AddPitchingCounter(p, PC_SAVES);
    EXPECT_EQ(GetPitchingCounter(p, PC_SAVES), 63);
    // The saturated neighbours have not spilled into the strikeouts.
    EXPECT_EQ(GetPitchingCounter(p, PC_STRIKEOUTS), 0);
}

TEST(PlayerDb, ColourIndexes)
{
    const int32_t skin[] = {0, 2, 1, 1, 1};
    const int32_t hair[] = {0, 1, 2, 1, 1, 1, 1, 1};
    for (int32_t code = 0; code < 5; code++)
        EXPECT_EQ(GetSkinToneIndex(code), skin[code]) << code;
    for (int32_t code = 0; code < 8; code++)
        EXPECT_EQ(GetHairColourIndex(code), hair[code]) << code;
}

TEST_F(League, LoadsTheDataBaseAndReadsNamesSpeechAndCards)
{
    players[7].name = "Tovwick Pellander";
    players[7].cardflag = 1;
    players[8].cardflag = 0;
    writedatabase();
    // No block is held before the first load.
    EXPECT_EQ(playerdb, nullptr);
    LoadPlayerDatabase();
    ASSERT_NE(playerdb, nullptr);
    EXPECT_EQ(getmemsize(playerdb), PLAYERDBSIZE);
    char name[PLAYERNAMESIZE];
    ReadPlayerDbName(7, name);
    EXPECT_STREQ(name, "Tovwick Pellander");
    // Speech ids of players within the data base come from their records.
    EXPECT_EQ(ReadPlayerSpeechId(7), 8);
    // Ids from 700 up are returned as they are, and -1 gives 0.
    EXPECT_EQ(ReadPlayerSpeechId(705), 705); // a created player's id
    EXPECT_EQ(ReadPlayerSpeechId(-1), 0);
    EXPECT_EQ(ReadPlayerCardFlag(7), 1);
    EXPECT_EQ(ReadPlayerCardFlag(8), 0);
    // Past the data base the card flag reads 0 and the name empty.
    EXPECT_EQ(ReadPlayerCardFlag(701), 0);
    ReadPlayerDbName(700, name);
    EXPECT_STREQ(name, "");

    // Loading again keeps the block; freeing clears the pointer.
    PLAYER_DB_REC *first = playerdb;
    // A second load keeps the block it already holds and allocates none.
    LoadPlayerDatabase();
    EXPECT_EQ(playerdb, first);
    FreePlayerDatabase();
    EXPECT_EQ(playerdb, nullptr);
    // Freeing with the pointer already null must do nothing.
    FreePlayerDatabase();
}

TEST_F(League, NameFilledToTheEndOfItsFieldIsCutInsideIt)
{
    std::vector<uint8_t> bytes = playerdbbytes(players);
    // Record 3's name starts at byte 3 x 108 + 76 = 400; all 32 bytes are filled, with no
    // terminator.
    std::memset(bytes.data() + 3 * PLAYERDBRECSIZE + 76, 'Q', PLAYERNAMESIZE);
    pc.write("DATA/PLAYERS.ATT", bytes);
    LoadPlayerDatabase();
    char name[PLAYERNAMESIZE + 8];
    // The 'x' bytes past the name's 32 show any write beyond it.
    std::memset(name, 'x', sizeof name);
    ReadPlayerDbName(3, name);
    // The reader keeps 31 bytes and writes its terminator at index 31.
    EXPECT_EQ(std::string(name), std::string(31, 'Q'));
    EXPECT_EQ(name[PLAYERNAMESIZE], 'x'); // nothing written past the 32 bytes
}

TEST_F(League, PackingByIdAndByDefaultRosterPlace)
{
    LoadPlayerDatabase();
    PLAYER_ATTR byid{}, byplace{};
    ASSERT_TRUE(PackPlayerAttrById(&byid, 45));
    ASSERT_TRUE(PackPlayerAttrByRoster(&byplace, 4, 0)); // team 4 starts with pitcher 45
    // A byte-for-byte match shows both paths give the same attribute record.
    EXPECT_EQ(std::memcmp(&byid, &byplace, sizeof byid), 0);
    EXPECT_EQ(GetAttr(byid, AF_TEAM), 4u);
    EXPECT_EQ(GetAttr(byid, AF_POSITION), (uint32_t)POS_P);
    BATTING_STATS b{};
    // Team 0's roster place 24 holds player 316, whose record supplies the figure checked next.
    ASSERT_TRUE(PackBattingStatsByRoster(&b, 0, 24)); // id 316
    EXPECT_EQ(GetBattingCounter(b, BC_ATBATS), players[316].batting[DBBAT_ATBATS]);
    PITCHING_STATS p{};
    ASSERT_TRUE(PackPitchingStatsById(&p, 4));
    EXPECT_EQ(+p.outs, 432);
    PITCHER_ATTR q{};
    // An id past the data base and a team number of 30 are refused, not read.
    EXPECT_FALSE(PackPitcherAttrById(&q, 700));
    EXPECT_FALSE(PackPitcherAttrByRoster(&q, 30, 0));
}

TEST_F(League, ShortDataBaseIsRefused)
{
    std::vector<uint8_t> bytes = playerdbbytes(players);
    // One byte short, 75599 bytes, is enough to be refused.
    bytes.resize(PLAYERDBSIZE - 1);
    pc.write("DATA/PLAYERS.ATT", bytes);
    // The load runs in a child process; tostderr sends its message to stderr, where the expected
    // text is matched.
    EXPECT_EXIT(
        {
            tostderr();
            LoadPlayerDatabase();
        },
        testing::ExitedWithCode(2), "players.att is too short: 75599 bytes, 75600 needed");
}

TEST_F(League, MissingDataBaseEndsTheProgram)
{
    std::remove(pc.path("DATA/PLAYERS.ATT").c_str());
    EXPECT_EXIT(
        {
            tostderr();
            LoadPlayerDatabase();
        },
        testing::ExitedWithCode(2), "Problem loading file ./data/players.att");
}
