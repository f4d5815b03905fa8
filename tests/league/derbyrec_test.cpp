// The home run derby records: ten entries in ascending order of distance,
// one per player.
#include "leaguetest.h"
#include "league/derbyrec.h"
#include "league/store.h"

#include <initializer_list>

namespace
{

struct BATTER {
    int32_t team, slot;
    std::initializer_list<std::pair<int, int>> hits; // distance, home run
};

void derby(std::initializer_list<BATTER> batters, int rounds = 3)
{
    DERBY_SETTINGS settings{};
    DERBY_STATE state{};
    settings.batters = (uint8_t)batters.size();
    settings.rounds = (uint8_t)rounds;
    int b = 0;
    for (const BATTER &x : batters) {
        settings.teams[b] = (uint8_t)x.team;
        settings.slots[b] = (uint8_t)x.slot;
        int r = 0;
        for (auto [distance, homerun] : x.hits) {
            state.distances[b][r] = (int16_t)distance;
            state.homeruns[b][r++] = (uint8_t)homerun;
        }
        b++;
    }
    UpdateDerbyRecords(&state, &settings);
}

// The table from entry 0 up: id and distance.
std::vector<std::pair<int, int>> table()
{
    std::vector<std::pair<int, int>> t;
    for (const DERBY_RECORD &d : mastersave->derby)
        t.emplace_back(d.id, d.distance);
    return t;
}

void filltable()
{
    for (int n = 0; n < DERBYRECORDS; n++)
        mastersave->derby[n] = DERBY_RECORD{(int16_t)(400 + n), (int16_t)(100 * (n + 1))};
}

} // namespace

TEST_F(League, LongestHomeRunEntersABatterWithoutOneEntersNothing)
{
    start();
    EXPECT_FALSE(HasDerbyRecords());
    // Nobody homers: no record, not one of 0 feet.
    derby({{0, 12, {{300, 0}, {350, 0}}}});
    EXPECT_FALSE(HasDerbyRecords());
    for (const DERBY_RECORD &d : mastersave->derby)
        EXPECT_EQ(d.id, -1);
    // 303's longest home run is 420 (the 500-foot drive stayed in); 304 hit
    // none; the fourth round lies beyond the derby's three.
    derby({{0, 11, {{400, 1}, {420, 1}, {500, 0}, {600, 1}}}, {0, 12, {{300, 0}}}});
    EXPECT_TRUE(HasDerbyRecords());
    auto t = table();
    EXPECT_EQ(t[9], std::make_pair(303, 420));
    EXPECT_EQ(t[8], std::make_pair(-1, 0));
    DERBY_PLACE p;
    GetDerbyRecord(0, &p);
    EXPECT_EQ(+p.team, 0);
    EXPECT_EQ(+p.slot, 11);
    EXPECT_EQ(+p.distance, 420);
    GetDerbyRecord(1, &p);
    EXPECT_EQ(+p.team, 255);
    EXPECT_EQ(+p.slot, 255);
    GetDerbyRecord(10, &p);
    EXPECT_EQ(+p.team, 255);
}

// A save that kept records of 0 feet: they read as empty, the main menu
// sees no record when they are all it has, and the next derby clears them.
TEST_F(League, KeptRecordsOfZeroFeetReadAsEmptyAndAreCleared)
{
    start();
    mastersave->derby[8] = DERBY_RECORD{304, 0};
    mastersave->derby[9] = DERBY_RECORD{305, 0};
    EXPECT_FALSE(HasDerbyRecords());
    DERBY_PLACE p;
    GetDerbyRecord(0, &p);
    EXPECT_EQ(+p.team, 255);

    mastersave->derby[7] = DERBY_RECORD{306, 0};
    mastersave->derby[8] = DERBY_RECORD{304, 0};
    mastersave->derby[9] = DERBY_RECORD{303, 420};
    EXPECT_TRUE(HasDerbyRecords());
    GetDerbyRecord(1, &p);
    EXPECT_EQ(+p.team, 255);
    derby({{0, 13, {{350, 1}}}}); // id 305
    std::vector<std::pair<int, int>> expected(10, {-1, 0});
    expected[8] = {305, 350};
    expected[9] = {303, 420};
    EXPECT_EQ(table(), expected);
}

TEST_F(League, OnePlayerHoldsOneEntry)
{
    start();
    derby({{0, 11, {{420, 1}}}});
    derby({{0, 11, {{450, 1}}}}); // better: his entry grows
    derby({{0, 11, {{300, 1}}}}); // worse: nothing changes
    auto t = table();
    EXPECT_EQ(t[9], std::make_pair(303, 450));
    EXPECT_EQ(t[8], std::make_pair(-1, 0));
}

TEST_F(League, FullTable)
{
    start();
    filltable();
    // Not longer than the 10th record: ignored.
    derby({{5, 11, {{100, 1}}}});
    EXPECT_EQ(table()[0], std::make_pair(400, 100));
    // A newcomer pushes the lowest out.
    derby({{5, 11, {{550, 1}}}}); // id 371
    std::vector<std::pair<int, int>> expected = {{401, 200}, {402, 300}, {403, 400}, {404, 500},
                                                 {371, 550}, {405, 600}, {406, 700}, {407, 800},
                                                 {408, 900}, {409, 1000}};
    EXPECT_EQ(table(), expected);
    // A holder moving up leaves his old place; the lowest stays.
    derby({{5, 11, {{750, 1}}}});
    expected = {{401, 200}, {402, 300}, {403, 400}, {404, 500}, {405, 600},
                {406, 700}, {371, 750}, {407, 800}, {408, 900}, {409, 1000}};
    EXPECT_EQ(table(), expected);
    // An equal distance ranks below the record it equals.
    derby({{6, 11, {{1000, 1}}}}); // id 385
    EXPECT_EQ(table()[8], std::make_pair(385, 1000));
    EXPECT_EQ(table()[9], std::make_pair(409, 1000));
    EXPECT_EQ(table()[0], std::make_pair(402, 300));
}
