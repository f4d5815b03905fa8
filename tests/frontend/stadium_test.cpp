// The stadium select: the map's list, the hidden sequences, and the screen
// run whole on the sample disc's banks, reached from the pre-game options.
#include "screentest.h"
#include "frontend/screens.h"
#include "frontend/stadium.h"

namespace
{

struct Stadium : ScreenTest {
    Stadium()
    {
        files({"stadiums.fsh", "stadiump.fsh", "stadium1.fsh", "stadium2.fsh", "stadium3.fsh",
               "stadium4.fsh"});
        atflow(flowexhib, 3, SCREEN_PREGAME);
    }
    void run(const char *keys)
    {
        script(keys);
        FE_RunStadiumSelect();
        expectreleased();
        EXPECT_EQ(nextscreen, SCREEN_PREGAME);
    }
};

} // namespace

TEST(StadiumMap, TheListIndexOfAStadium)
{
    struct {
        int32_t stadium, entry;
    } cases[] = {{12, 0}, {24, 27}, {0, 11}, {15, 8}, {28, 27}, {29, 27}, {NOSTADIUM, 27}};
    for (auto &c : cases)
        EXPECT_EQ(StadiumListIndex(c.stadium), c.entry) << c.stadium;
    // Every park is on the map once.
    int seen[MAPPARKS] = {};
    for (const STADIUM_SPOT &s : stadiummap)
        seen[s.stadium]++;
    for (int s = 0; s < MAPPARKS; s++)
        EXPECT_EQ(seen[s], 1) << s;
}

TEST(StadiumMap, TheHiddenSequences)
{
    auto feed = [](std::initializer_list<int32_t> codes) {
        HIDDEN_TRACKER t{};
        int32_t picked = -1;
        for (int32_t c : codes)
            picked = FeedHiddenSequence(&t, c);
        return picked;
    };
    const int32_t *a = hiddensequences[0], *b = hiddensequences[1];
    EXPECT_EQ(feed({a[0], a[1], a[2], a[3], a[4], a[5], a[6]}), 28);
    EXPECT_EQ(feed({b[0], b[1], b[2], b[3], b[4], b[5], b[6]}), 29);
    // Frames without a press leave the match where it is.
    EXPECT_EQ(feed({a[0], -1, a[1], -1, a[2], a[3], a[4], -1, a[5], a[6]}), 28);
    // Accept, back or help in between restart it from nothing.
    EXPECT_EQ(feed({a[0], a[1], a[2], 0, a[3], a[4], a[5], a[6]}), -1);
    // A wrong direction restarts it from that press: here the press that
    // breaks the first sequence begins the second.
    EXPECT_EQ(feed({a[0], a[1], b[0], b[1], b[2], b[3], b[4], b[5], b[6]}), 29);
    EXPECT_EQ(feed({2, a[0], a[1], a[2], a[3], a[4], a[5], a[6]}), 28);
    EXPECT_EQ(feed({a[0], a[1], a[2], a[3], a[4], a[5]}), -1);
}

TEST(StadiumMap, TheBankOfEachPark)
{
    struct {
        int32_t stadium, bank;
    } cases[] = {{0, 0}, {6, 0}, {7, 1}, {13, 1}, {14, 2}, {20, 2}, {21, 3}, {27, 3}};
    for (auto &c : cases)
        EXPECT_EQ(StadiumBankOf(c.stadium), c.bank) << c.stadium;
}

TEST_F(Stadium, FourStepsRightFromEntry26LandOnEntry2)
{
    SetStadium(stadiummap[26].stadium);
    run("+800 tap right\n+300 tap right\n+300 tap right\n+300 tap right\n"
        "+400 tap enter\n+400 tap enter\n");
    EXPECT_EQ(GetStadium(), stadiummap[2].stadium);
}

TEST_F(Stadium, AStadiumOfTheRecordStartsTheCursor)
{
    struct {
        int32_t stadium, home, taken;
    } cases[] = {
        {28, 3, 24},   // not on the map: entry 27
        {29, 3, 3},    // none: the home team's park
        {200, 20, 20}, // the same
        {29, 28, 18},  // an All-Star home team plays in the shared park
        {stadiummap[5].stadium, 3, stadiummap[5].stadium},
    };
    for (auto &c : cases) {
        SetStadium(c.stadium);
        game.team[SIDE_HOME] = (uint8_t)c.home;
        atflow(flowexhib, 3, SCREEN_PREGAME);
        run("+800 tap enter\n+400 tap enter\n");
        EXPECT_EQ(GetStadium(), c.taken) << c.stadium;
    }
}

TEST_F(Stadium, BackFromThePictureOnlyZoomsOutAndBackAgainKeepsTheStadium)
{
    // Park 29, picked by its sequence before, is kept: the screen's "none"
    // never reaches the record.
    SetStadium(29);
    run("+800 tap right\n+400 tap enter\n+400 tap esc\n+400 tap esc\n");
    EXPECT_EQ(GetStadium(), 29);
}

TEST_F(Stadium, TheHiddenSequencesPickTheExtraParks)
{
    const char *keys[] = {"up", "down", "right", "left"};
    for (int s = 0; s < 2; s++) {
        SetStadium(5);
        atflow(flowexhib, 3, SCREEN_PREGAME);
        std::string text = "+800 tap down\n"; // begins neither sequence
        for (int i = 0; i < HIDDENLENGTH; i++)
            text += std::string("+300 tap ") + keys[hiddensequences[s][i] - 1] + "\n";
        run(text.c_str());
        EXPECT_EQ(GetStadium(), 28 + s);
    }
}

namespace
{

int32_t mostbanks; // the most large-picture banks held at once

void countbanks()
{
    int32_t n = 0;
    for (int32_t id : {37, 38, 56, 57})
        n += fefiletab[id].block != nullptr;
    if (n > mostbanks) mostbanks = n;
}

} // namespace

TEST_F(Stadium, OneLargeBankIsHeldAtATime)
{
    // Park 0 (bank 0) looked at, then park 27 (bank 3) looked at and taken;
    // a timer task watches the file table as the screen runs.
    SetStadium(0);
    mostbanks = 0;
    addtimer(countbanks);
    int32_t from = StadiumListIndex(0), to = StadiumListIndex(27);
    std::string text = "+800 tap enter\n+400 tap esc\n";
    for (int32_t e = from; e != to; e = (e + 1) % MAPPARKS)
        text += "+300 tap right\n";
    text += "+400 tap enter\n+400 tap enter\n";
    run(text.c_str());
    removetimer(countbanks);
    EXPECT_EQ(mostbanks, 1);
    EXPECT_EQ(GetStadium(), 27);
}
