// The commentary: the weighted draw with its rings, the name and position
// clips, and the calls' clips for the events of a match, heard through a
// recorder in place of the speech stream. The last tests walk every call
// through many draws, find each clip it says in the clip book and hear
// what the clips say: no phrase left waiting for a name, no play at a base
// called for another outcome or base, no home run for runs it did not drive
// in, no batted ball called as another kind.
#include "audio/announce.h"
#include "audio/clipbook.h"
#include "audio/comment.h"
#include "audio/matchsnd.h"
#include "cmn/debug.h"
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "game/anim.h"
#include "game/game.h"
#include "match/cosmetic.h"
#include "testpc.h"
#include "tools/pbyptext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

// Every clip the phrase player is handed, in order; record replaces the speech stream.
std::vector<int32_t> said;
void record(int32_t clip)
{
    said.push_back(clip);
}

struct Commentary : testing::Test {
    TestPC pc;
    void SetUp() override
    {
        // Each test starts from a zeroed game, the play-by-play on, empty rings and a fixed
        // cosmetic seed, so the draws repeat from run to run.
        game = GAME_DEF{};
        pbypon = 1;
        phraseplayer = record;
        said.clear();
        ResetCommentaryRings();
        SeedCosmetic(12345);
        game.team[0] = 3;
        game.team[1] = 7;
        game.inning = 1;
    }
    void TearDown() override { ResetCommentaryRings(); }
    // A player of a side at a position holding a roster slot and speech
    // number.
    static FIELD_PLAYER *place(int side, int position, int slot, int16_t speech)
    {
        // Players sit at side * 10 + position; the slot and the side are written into the bits,
        // and the speech number goes into the side's roster slot.
        FIELD_PLAYER *p = &game.players[side * 10 + position];
        p->position = (uint8_t)position;
        p->bits = (p->bits & ~(PB_SLOT | PB_TEAM)) | (uint32_t)slot | (side ? PB_TEAM : 0u);
        game.speechnum[side][slot] = speech;
        return p;
    }
    // What a call says over many draws: each distinct sequence.
    template <typename F> static std::set<std::vector<int32_t>> sayings(F call, int times = 400)
    {
        // Each call starts from an empty record, so a sequence holds only that call's clips; a
        // call that says nothing adds the empty sequence.
        std::set<std::vector<int32_t>> out;
        for (int i = 0; i < times; i++) {
            said.clear();
            call();
            out.insert(said);
        }
        return out;
    }
};

} // namespace

TEST_F(Commentary, ARingOfTwoLeavesItsValuesOutAndRecordsTheDraw)
{
    const CLIP_RANGE table[1] = {{0, 3, 1}};
    std::map<int32_t, int> counts;
    for (int i = 0; i < 4000; i++) {
        // Values 0 to 3 with 1 and 3 held in the ring: only 0 and 2 are left, about 2000 each in
        // 4000 draws, and the draw overwrites entry 0 and moves next to 1.
        CLIP_HISTORY ring = {0, {1, 3, -1, -1}};
        int32_t v = PickClip(table, 1, &ring, 4, 2);
        counts[v]++;
        EXPECT_EQ(ring.entry[0], v);
        EXPECT_EQ(ring.entry[1], 3);
        EXPECT_EQ(ring.next, 1);
    }
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_NEAR(counts[0], 2000, 200);
    EXPECT_NEAR(counts[2], 2000, 200);
}

TEST_F(Commentary, ARingThatExcludesEverythingIsClearedAndGivesTheFirstValue)
{
    const CLIP_RANGE table[1] = {{5, 5, 1}};
    CLIP_HISTORY ring = {0, {5, -1, -1, -1}};
    // With 5 both the only value and held, the ring is cleared and 5 is given; with ring length 1,
    // next goes from 0 back to 0.
    EXPECT_EQ(PickClip(table, 1, &ring, 1, 1), 5);
    EXPECT_EQ(ring.entry[0], 5);
    EXPECT_EQ(ring.next, 0); // a ring of one stays within itself
    CLIP_HISTORY two = {1, {7, 8, -1, -1}};
    const CLIP_RANGE both[2] = {{7, 7, 1}, {8, 8, 3}};
    // Both 7 and 8 are held, so the ring is cleared; 7 is given, written at entry 0 rather than at
    // the old next of 1, and next becomes 1.
    EXPECT_EQ(PickClip(both, 2, &two, 4, 2), 7);
    EXPECT_EQ(two.entry[0], 7);
    EXPECT_EQ(two.entry[1], -1);
    EXPECT_EQ(two.next, 1);
}

TEST_F(Commentary, AChanceTableSaysYesElevenTimesInTwelve)
{
    const CLIP_RANGE table[2] = {{0, 0, 1}, {1, 1, 11}};
    int zeros = 0;
    // Rows of weight 1 and 11 with a total of 12: value 0 comes up about 1 time in 12, near 1000
    // of 12000.
    for (int i = 0; i < 12000; i++)
        zeros += PickClip(table, 2, nullptr, 12, 0) == 0;
    EXPECT_NEAR(zeros, 1000, 150);
}

TEST_F(Commentary, RowsNeedNotBeContiguous)
{
    const CLIP_RANGE table[3] = {{0, 0, 1}, {2, 2, 1}, {6, 6, 1}};
    std::set<int32_t> seen;
    for (int i = 0; i < 300; i++)
        seen.insert(PickClip(table, 3, nullptr, 3, 0));
    EXPECT_EQ(seen, (std::set<int32_t>{0, 2, 6}));
}

TEST_F(Commentary, WithThePlayByPlayOffOrATotalOfZeroNothingIsDrawn)
{
    const CLIP_RANGE table[1] = {{4, 9, 1}};
    CLIP_HISTORY ring = {0, {-1, -1, -1, -1}};
    // A total of 0 gives 0 even with the play-by-play on.
    EXPECT_EQ(PickClip(table, 1, &ring, 0, 2), 0);
    pbypon = 0;
    uint32_t before = cosmeticstate;
    EXPECT_EQ(PickClip(table, 1, &ring, 6, 2), 0);
    // Off, the draw uses no cosmetic random number and leaves the ring as it was.
    EXPECT_EQ(cosmeticstate, before);
    EXPECT_EQ(ring.entry[0], -1);
    EXPECT_EQ(ring.next, 0);
}

TEST_F(Commentary, NameIndicesAndNameClips)
{
    const struct {
        int32_t speech, index;
    } indices[] = {{0, 0},   {1, 1},      {700, 700},  {701, 0},  {850, 0},
                   {999, 0}, {1000, 701}, {1033, 734}, {1034, 0}, {-4, 0}};
    // Speech numbers 0 to 700 keep their value and 1000 to 1033 become 701 to 734, so 1033 gives
    // 734; the rest, negatives included, give 0.
    for (const auto &c : indices)
        EXPECT_EQ(NameClipIndex(c.speech), c.index) << c.speech;
    const struct {
        int32_t form, index, clip;
    } clips[] = {{1, 1, 2478},   {1, 700, 3177}, {1, 701, 4611}, {1, 731, 4641}, {1, 732, 4654},
                 {1, 734, 4656}, {2, 1, 3178},   {2, 701, 4657}, {2, 734, 4702}, {3, 700, 4577},
                 {3, 701, 4703}, {3, 731, 4733}, {3, 734, 4748}, {1, 0, -1},     {1, 735, -1}};
    // Indices 1 to 700 sit at 2477 + index in form 1, 3177 + index in form 2 and 3877 + index in
    // form 3: form 3 index 700 is 4577. Index 0 and 735 give -1.
    for (const auto &c : clips)
        EXPECT_EQ(NameClip(c.form, c.index), c.clip) << c.form << " " << c.index;
}

TEST_F(Commentary, ACreatedPlayerIsSpokenByHisPosition)
{
    place(0, 3, 6, 850); // a created player at second base
    SpeakPlayerName(850, 1);
    SpeakClips();
    // Speech 850 has name index 0, so one clip, 4584, is said for him.
    EXPECT_EQ(said, (std::vector<int32_t>{4584}));
    said.clear();
    place(1, 8, 2, 12); // a league player in right field
    SpeakPlayerName(12, 1);
    SpeakNameVariant(12, 2, 0 + 1);
    SpeakNameVariant(850, 1, 1);
    SpeakNameOnly(850);
    SpeakClips();
    // Speech 12 gives 2477 + 12 in form 1 and 3177 + 12 in form 2; the two calls for 850 add one
    // clip between them, 4604.
    EXPECT_EQ(said, (std::vector<int32_t>{2489, 3189, 4604}));
}

TEST_F(Commentary, EachCallIsLoggedWithTheTimeItWasQueued)
{
    // A capture of the match is cut at the time the debug console gives
    // each call, to hear the commentator as a player hears him.
    sysconfig.TIMERHZ = 100;
    // At 100 ticks a second, 123456 ticks is the 1234560 ms the log line shows.
    systicks = 123456;
    debugconsole.cursor = 0;
    QueueClip(31);
    SpeakPause();
    QueueClip(2993);
    SpeakClips();
    SpeakClips(); // nothing queued: no line
    std::string rows[2];
    for (int i = 0; i < 160; i++)
        rows[i / 80] += (char)pcpeekb(PC_MONOPAGE + (uint32_t)(2 * i));
    // The pause is logged as clip 0, between the two queued clips.
    EXPECT_EQ(rows[0].substr(0, 35), "PBYP call at 1234560 ms: 31 0 2993 ");
    EXPECT_EQ(rows[1].find("PBYP"), std::string::npos);
    EXPECT_EQ(said, (std::vector<int32_t>{31, 0, 2993}));
}

TEST_F(Commentary, APlayerOnNoRosterIsSpokenAsTheBatter)
{
    game.batter = place(1, 6, 0, 44); // the batter plays left field
    // Speech 900 is on no roster, so the clip said, 4599, comes through the batter, who was placed
    // in left field.
    SpeakNameVariant(900, 2, 1);
    SpeakClips();
    EXPECT_EQ(said, (std::vector<int32_t>{4599}));
}

TEST_F(Commentary, TheBaseSituation)
{
    const struct {
        int32_t outs, r1, r2, r3;
        std::set<std::vector<int32_t>> heard;
    } cases[] = {
        {1, 1, 1, 1, {{1193}}},
        {3, 0, 0, 1, {{1204}}},
        {3, 1, 1, 1, {{1204}}},
        {0, 0, 0, 0, {{1183}}},
        {2, 1, 0, 0, {{1198}}},
        {2, 0, 1, 1, {{1199}, {1203}}}, // two outs: the runner on third is not remarked
        {0, 1, 0, 1, {{1185}, {1188}, {1208}, {1209}}},
    };
    // Each case lists every sequence its draws may give; a single set means the situation has one
    // call.
    for (const auto &c : cases)
        EXPECT_EQ(sayings([&] { AnnounceBaseSituation(c.outs, c.r1, c.r2, c.r3); }), c.heard)
            << c.outs << c.r1 << c.r2 << c.r3;
}

TEST_F(Commentary, TheScoreIsSaidOneTimeInEleven)
{
    int spoke = 0;
    for (int i = 0; i < 2200; i++) {
        said.clear();
        AnnounceScore(4, 4);
        // A tie at 4 says a pause and then 2303, in about 200 of 2200 calls, one in eleven.
        if (!said.empty()) {
            EXPECT_EQ(said, (std::vector<int32_t>{0, 2303}));
            spoke++;
        }
    }
    EXPECT_NEAR(spoke, 200, 50);
    EXPECT_EQ(sayings([] { AnnounceScore(3, 0); }, 300), (std::set<std::vector<int32_t>>{{}}));
    EXPECT_EQ(sayings([] { AnnounceScore(12, 11); }, 300), (std::set<std::vector<int32_t>>{{}}));
    // 2 to 1 is the first pair, 10 to 9 the last; 13 to 13 the high tie.
    auto pair = [](int32_t h, int32_t v) {
        std::set<int32_t> clips;
        for (const auto &s : sayings([&] { AnnounceScore(h, v); }, 600))
            if (!s.empty()) clips.insert(s.back());
        return clips;
    };
    EXPECT_EQ(pair(1, 2), (std::set<int32_t>{2311}));
    EXPECT_EQ(pair(9, 10), (std::set<int32_t>{2355}));
    EXPECT_EQ(pair(13, 13), (std::set<int32_t>{2310}));
}

TEST_F(Commentary, ThrowsAndBunts)
{
    const struct {
        int32_t base;
        std::vector<int32_t> heard;
    } throws[] = {{4, {1001}}, {0, {1001}}, {1, {998}}, {2, {999}}, {3, {1000}}, {5, {}}};
    for (const auto &c : throws) {
        said.clear();
        AnnounceThrow(c.base);
        // Base 4 and base 0 give the same clip, 1001; base 5 gives none.
        EXPECT_EQ(said, c.heard) << c.base;
    }
    said.clear();
    AnnounceBuntResult(1);
    AnnounceBuntResult(0);
    EXPECT_EQ(said, (std::vector<int32_t>{1127, 1047}));
}

TEST_F(Commentary, APlayAtThirdCanSayTheCloseCallOfThirdBase)
{
    place(0, 5, 4, 30);
    std::set<int32_t> first;
    for (const auto &s : sayings([] { AnnouncePlayAtBase(0, 3, 30, 0); }, 600)) {
        first.insert(s[0]);
        // Clip 985 is the only opening that brings a second clip, the name.
        EXPECT_EQ(s.size(), s[0] == 985 ? 2u : 1u); // index 0 is followed by a name
    }
    EXPECT_EQ(first, (std::set<int32_t>{985, 986, 987, 996, 997, 4830}));
}

TEST_F(Commentary, ACatchAfterADeepDriveAndASecondError)
{
    place(1, 7, 9, 321);
    for (const auto &s : sayings([] { AnnounceCatch(1, -1, 321); }, 100)) {
        ASSERT_EQ(s.size(), 2u);
        EXPECT_EQ(s[0], 973);
        // The second clip is form 3 of the catcher's name, 3877 + 321, or 4608.
        EXPECT_TRUE(s[1] == 3877 + 321 || s[1] == 4608) << s[1];
    }
    for (const auto &s : sayings([] { AnnounceError(2, 321); }, 200)) {
        ASSERT_EQ(s.size(), 2u);
        // The second error opens with 1218 or 1219, always followed by one clip.
        EXPECT_TRUE(s[0] == 1218 || s[0] == 1219) << s[0];
    }
}

TEST_F(Commentary, AGrandSlamNeverCountsTheClubsHomeRuns)
{
    std::set<int32_t> first;
    for (const auto &s : sayings([] { AnnounceHitResult(0, 5, 3, 4, 4); }, 400))
        first.insert(s[0]);
    EXPECT_EQ(first, (std::set<int32_t>{1096, 4824, 4825, 4827}));
}

TEST_F(Commentary, TheFirstBatterGetsALeadoffPhraseForHisClub)
{
    game.batter = place(1, 4, 2, 77);
    for (const auto &s : sayings([] { AnnounceBatter(77, 7, 1); }, 200)) {
        ASSERT_EQ(s.size(), 2u);
        // The leadoff clips run in rows of 30 from CLIP_LEADOFF, and the row must be club 7's.
        EXPECT_EQ((s[0] - CLIP_LEADOFF) % 30, leadoffcliprow[7]);
        EXPECT_LT(s[0], CLIP_HFORAB);
        // The batter's name follows in form 1, 2477 + 77.
        EXPECT_EQ(s[1], 2477 + 77);
    }
}

TEST_F(Commentary, ABatterWithoutAtBatsGetsAPlainIntroduction)
{
    game.batter = place(0, 2, 5, 15);
    std::set<int32_t> first;
    for (const auto &s : sayings([] { AnnounceBatter(15, 3, 0); }, 400))
        first.insert(s[0]);
    for (int32_t c : first) {
        EXPECT_GE(c, CLIP_INTRO);
        EXPECT_LT(c, CLIP_INTRO + 11);
    }
    // In 400 draws all 11 introduction clips come up and no others.
    EXPECT_EQ(first.size(), 11u);
}

TEST_F(Commentary, ACalledStrikeToOneAndTwoSaysTheRemarkAPauseAndTheCount)
{
    game.batter = place(0, 2, 5, 15);
    game.pitcher = place(1, 1, 0, 200);
    game.play.strikethis = 1;
    int found = 0;
    for (const auto &s : sayings([] { AnnouncePitch(15, 200, 0, 5, 1, 2, 0); }, 600))
        if (s.size() >= 4 && s[0] == 916 && std::find(s.begin(), s.end(), 587) != s.end()) {
            EXPECT_EQ(s[1], 3877 + 200); // strike two, then the pitcher's name
            EXPECT_EQ(s[2], 0);
            EXPECT_EQ(s[3], 587);
            found++;
        }
    EXPECT_GT(found, 0);
}

TEST_F(Commentary, WithThePlayByPlayOffThePitchSaysNothing)
{
    pbypon = 0;
    game.play.strikethis = 1;
    uint32_t before = cosmeticstate;
    // Even with a negative batter's speech number, nothing is said, queued or drawn from the
    // cosmetic random state.
    AnnouncePitch(-15, 200, 0, 5, 1, 2, 0);
    AnnounceBatter(15, 3, 1);
    EXPECT_TRUE(said.empty());
    EXPECT_EQ(npendingclips, 0);
    EXPECT_EQ(cosmeticstate, before);
}

TEST_F(Commentary, TheInningScoreAfterTheFifthWithTheVisitorsFarAhead)
{
    std::set<std::vector<int32_t>> heard =
        sayings([] { AnnounceInningScore(5, 0, 3, 7, 2, 12, 0); });
    // After the fifth the score is said as 1418 or not at all.
    EXPECT_EQ(heard, (std::set<std::vector<int32_t>>{{}, {1418}}));
}

// Club 3 has club row 18, club 7 row 12, the All-Star sides 28 and 29 rows
// 28 and 29. Speech number 5's name 2 is clip 3182 (3177 + 5), his name 3
// clip 3882 (3877 + 5).
TEST_F(Commentary, TheCallsTheMatchDoesNotMake)
{
    using HEARD = std::set<std::vector<int32_t>>;
    const struct {
        const char *call;
        std::function<void()> run;
        HEARD heard;
    } cases[] = {
        {"remark", [] { AnnounceRemarkOfSix(); }, {{886}, {887}, {888}, {889}, {890}, {891}}},
        // kind 0: the All-Star pair's entry 6, else entry 2 for row 1, 3 otherwise
        {"pair 0 all-stars", [] { AnnounceClubPair(0, 1, 29, 28); }, {{1136, 2417, 2476}}},
        {"pair 0 row 1", [] { AnnounceClubPair(0, 1, 28, 7); }, {{1132, 2416, 2460}}},
        {"pair 0 row 5", [] { AnnounceClubPair(0, 5, 3, 7); }, {{1133, 2406, 2460}}},
        // kind 1: one of the four of row 2
        {"pair 1 row 2",
         [] { AnnounceClubPair(1, 2, 3, 7); },
         {{2364, 2406, 2460}, {2365, 2406, 2460}, {2366, 2406, 2460}, {2367, 2406, 2460}}},
        // kind 2: entry 6 for row 7, entry 1 from row 3, else entry 0
        {"pair 2 row 7", [] { AnnounceClubPair(2, 7, 3, 7); }, {{1143, 2406, 2460}}},
        {"pair 2 row 3", [] { AnnounceClubPair(2, 3, 3, 7); }, {{1138, 2406, 2460}}},
        {"pair 2 row 2", [] { AnnounceClubPair(2, 2, 3, 7); }, {{1137, 2406, 2460}}},
        {"pair 3 row 5", [] { AnnounceClubPair(3, 5, 7, 3); }, {{1149, 2400, 2466}}},
        // kinds 4..6: a pair a row, 16 clips a kind
        {"pair 4 row 0",
         [] { AnnounceClubPair(4, 0, 3, 7); },
         {{4848, 2406, 2460}, {4849, 2406, 2460}}},
        {"pair 6 row 7",
         [] { AnnounceClubPair(6, 7, 3, 7); },
         {{4894, 2406, 2460}, {4895, 2406, 2460}}},
        {"pair kind 7", [] { AnnounceClubPair(7, 0, 3, 7); }, {{}}},
        {"pair row 8", [] { AnnounceClubPair(1, 8, 3, 7); }, {{}}},
        {"column 3",
         [] { AnnounceColumnPhrase(3); },
         {{1005, 1022}, {1005, 1023}, {1005, 1024}, {1015, 1022}, {1015, 1023}, {1015, 1024}}},
        {"column 10", [] { AnnounceColumnPhrase(10); }, {{}}},
        {"counted A 2 set", [] { AnnounceCountedPhraseA(5, 2, 1); }, {{894, 3182}}},
        {"counted A 9 set", [] { AnnounceCountedPhraseA(5, 9, 1); }, {{896, 3182}}},
        {"counted A -3 set", [] { AnnounceCountedPhraseA(5, -3, 1); }, {{892, 3182}}},
        {"counted A 2 clear", [] { AnnounceCountedPhraseA(5, 2, 0); }, {{899}}},
        {"counted A 4 clear", [] { AnnounceCountedPhraseA(5, 4, 0); }, {{900}}},
        {"counted B 7 set", [] { AnnounceCountedPhraseB(7, 1, 5); }, {{1056, 3882}}},
        {"counted B 12 set", [] { AnnounceCountedPhraseB(12, 1, 5); }, {{1060, 3882}}},
        {"counted B 20 clear", [] { AnnounceCountedPhraseB(20, 0, 5); }, {{1081, 3882}}},
        {"counted B 30 clear", [] { AnnounceCountedPhraseB(30, 0, 5); }, {{1082, 3882}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sayings(c.run), c.heard) << c.call;
}

namespace
{

// Every call walked through many draws and arguments, in and out of the
// match's own: each distinct sequence of clips said.
std::set<std::vector<int32_t>> walkcalls()
{
    // Batter and pitcher are held on the game; the speeches walked cover the roster, the 1000s
    // range (1010 has index 711), a created player (850) and 0.
    game.batter = Commentary::place(0, 2, 5, 15);
    game.pitcher = Commentary::place(1, 1, 0, 200);
    Commentary::place(0, 3, 6, 850);
    Commentary::place(1, 5, 3, 1010);
    std::set<std::vector<int32_t>> heard;
    // Sixty draws a call, every distinct sequence gathered into one set.
    auto run = [&](auto call) {
        for (int i = 0; i < 60; i++) {
            said.clear();
            call();
            heard.insert(said);
        }
    };
    const int32_t speeches[] = {15, 200, 850, 1010, 0};
    for (int32_t s : speeches) {
        for (int club = 0; club < 30; club++) {
            // Clubs 0 to 29 run through each club call, with the other arguments derived from the
            // club number so the walk reaches many combinations.
            run([&] { AnnounceBatter(s, club, 1); });
            run([&] { AnnounceHitResult(club & 1, s, club, 1 + club % 4, club % 5); });
            run([&] { AnnounceLineupChange(club % 13, s, club, club & 1); });
            run([&] { AnnounceFinalScore(club, 29 - club, club % 14, (club * 7) % 12, club % 7); });
            run([&] {
                AnnounceInningScore(1 + club % 12, club & 1, club, 29 - club, club % 9,
                                    (club * 5) % 9, club % 3 == 0);
            });
        }
        for (int kind = 0; kind < 13; kind++)
            run([&] { AnnounceSubstitute(kind + (kind == 6 ? 50 : 0), s, 4, kind & 1); });
        for (int k = -3; k <= 2; k++) {
            // k from -3 to 2 sends negative and out-of-range values too; only k == 2 sets the
            // first flag of the catch.
            run([&] { AnnounceCatch(k == 2, k, s); });
            run([&] { AnnouncePlayAtBase(k + 1, 1 + (k + 3) % 3, s, (k + 3) % 3); });
            run([&] { AnnounceMissedCatch(k, s); });
            run([&] { AnnounceError(k + 2, s); });
            run([&] { AnnounceBunt(k & 1, k + 1, s); });
        }
    }
    for (int ab = 0; ab <= 15; ab++)
        for (int stat = 0; stat < 6; stat++) {
            // Slot 5 of side 0 is the batter's own box, so the stats and play log set here are
            // what the at-bat introduction reads.
            game.batbox[0][5] = BATTING_BOX{};
            BATTING_STATS &b = game.batbox[0][5].stats[0];
            b.runs = (uint8_t)(ab % 5);
            b.rbi = (uint8_t)(ab + stat);
            b.stolen = (uint8_t)(ab % 9);
            b.abword = (uint32_t)ab;
            game.batter->playlog[0] = (uint8_t)(1 + ab % 12);
            game.batter->playlog[1] = (uint8_t)(ab % 15);
            // Only stat 0 puts 16 into the log's third entry; the others copy the at-bat number.
            game.batter->playlog[2] = (uint8_t)(stat == 0 ? 16 : ab);
            game.batter->playlog[3] = (uint8_t)(stat % 3);
            game.batter->playlog[4] = (uint8_t)(ab % 8);
            game.inning = (uint8_t)(1 + stat * 2);
            run([&] { AnnounceBatter(15, 3, 0); });
            for (int balls = 0; balls <= 4; balls++)
                for (int strikes = 0; strikes <= 3; strikes++)
                    for (int result = 0; result <= 7; result++) {
                        game.play.strikethis = (uint8_t)(result & 1);
                        game.play.ballthis = (uint8_t)(result >> 1 & 1);
                        game.ctl.swung = (uint8_t)(stat & 1);
                        // Four calls per count vary the third and fourth arguments by an offset,
                        // wrapping at 9 and 12.
                        for (int call = 0; call < 4; call++) {
                            said.clear();
                            AnnouncePitch(15, 200, (ab + call) % 9,
                                          (balls * 4 + strikes + call) % 12, balls, strikes,
                                          result);
                            heard.insert(said);
                        }
                    }
        }
    for (int kind = 0; kind <= 5; kind++)
        for (int zone = -5; zone <= 10; zone++)
            run([&] { AnnounceBattedBall(kind, zone); });
    for (int k = -1; k <= 5; k++) {
        run([&] { AnnounceDeepDriveResult(k); });
        run([&] { AnnounceFoulBall(k); });
        run([&] { AnnounceThrow(k); });
        run([&] { AnnounceInjury(k); });
        run([&] { AnnounceBuntResult(k); });
        for (int l = 0; l <= 4; l++)
            run([&] { AnnounceSideRetired(l, k & 1, k == 2, k == 5); });
        for (int s = 0; s <= 14; s++)
            run([&] { AnnounceScore(s, (s * k + 3) % 14); });
    }
    run(AnnounceClip989);
    run(AnnounceClip1212);
    run(AnnounceClip1213);
    run(AnnounceClosingClip);
    run(AnnounceRemarkOfSix);
    for (int kind = 0; kind <= 6; kind++)
        for (int row = 0; row < PAIRROWS; row++)
            run([&] { AnnounceClubPair(kind, row, 28 + (row & 1), (kind * 5 + row) % 30); });
    for (int column = 0; column < PHRASECOLUMNS; column++)
        run([&] { AnnounceColumnPhrase(column); });
    for (int n = 0; n <= 22; n++) {
        run([&] { AnnounceCountedPhraseA(15, n, n & 1); });
        run([&] { AnnounceCountedPhraseB(n, n & 1, 15); });
        run([&] { AnnounceCountedPhraseB(n, 0, 15); });
    }
    run(SpeakPauseNow);
    run([] { SpeakNameVariantNow(1010, 0, 0); });
    run([] { SpeakPlayerNameNow(850, 0); });
    run(AnnounceDeepDrive);
    run(AnnounceHomeRun);
    run(AnnounceRunnerGoing);
    run(AnnounceCollision);
    run(AnnounceDoublePlay);
    run(AnnounceThreeOutsOnPlay);
    return heard;
}

} // namespace

TEST_F(Commentary, EveryClipACallSaysIsInTheClipBook)
{
    std::set<int32_t> clips;
    // All clips of every sequence the walk heard, counted once each.
    for (const std::vector<int32_t> &s : walkcalls())
        clips.insert(s.begin(), s.end());
    EXPECT_GT(clips.size(), 500u); // the walk reached most of the lists
    for (int32_t c : clips) {
        EXPECT_GE(c, 0);
        EXPECT_LE(c, CLIPBOOKLAST);
        // The data base's name clips are copied in at match start.
        if (c > 2477 && c <= 4577) continue;
        EXPECT_FALSE(cliptext(c).empty()) << "clip " << c;
    }
}

namespace
{

// What a sequence of clips says, as one lower-case text with a space
// before and after each word.
std::string spoken(const std::vector<int32_t> &s)
{
    // Commas and colons become spaces and letters lower case; a space starts the text and follows
    // each clip, so says can match whole words. "Safe, at first" becomes " safe  at first ".
    std::string text = " ";
    for (int32_t c : s)
        for (char ch : cliptext(c) + " ")
            text += ch == ',' || ch == ':' ? ' ' : (char)std::tolower((unsigned char)ch);
    return text;
}

bool says(const std::string &text, const char *words)
{
    // Padding the words with spaces keeps "out" from matching inside "outfield", and a comma or
    // colon between words breaks a match.
    return text.find(std::string(" ") + words + " ") != std::string::npos;
}

// A clip that names someone: the data base's players and the fixed file's,
// a position, a club.
bool namesomeone(int32_t c)
{
    // Named player clips 2478 to 4577 and the 30 clips of each club list count as names, as do the
    // position clips up to CLIP_FOUL.
    return (c > 2477 && c <= 4577) || (c >= CLIP_POSITION && c < CLIP_FOUL) ||
           (c >= CLIP_CLUBNAME && c < CLIP_CLUBNAME + 30) ||
           (c >= CLIP_PAIRCLUB1 && c < CLIP_PAIRCLUB1 + 30) ||
           (c >= CLIP_PAIRCLUB2 && c < CLIP_PAIRCLUB2 + 30);
}

// A text that leaves its sentence open for a name: "Base hit for".
bool waitsforname(const std::string &text)
{
    // The last word is what follows the final space, or the whole text when there is none; a text
    // ending in a space gives an empty word and never waits.
    size_t space = text.rfind(' ');
    std::string last = space == std::string::npos ? text : text.substr(space + 1);
    for (const char *word : {"for", "by", "of", "from", "is", "between"})
        if (last == word) return true;
    return false;
}

} // namespace

TEST_F(Commentary, EveryPhraseThatWaitsForANameGetsOne)
{
    for (const std::vector<int32_t> &s : walkcalls())
        for (size_t i = 0; i < s.size(); i++) {
            if (!waitsforname(cliptext(s[i]))) continue;
            // The clip after must name someone; a waiting clip at the end of its sequence fails
            // too.
            EXPECT_TRUE(i + 1 < s.size() && namesomeone(s[i + 1]))
                << "clip " << s[i] << " \"" << cliptext(s[i]) << "\" in" << spoken(s);
        }
}

TEST_F(Commentary, APlayAtABaseNamesNoOtherOutcomeNorBase)
{
    place(0, 3, 6, 30);
    static const char *const bases[4] = {"", "first", "second", "third"};
    // Safe (0) and out (1), at home (0 from a tag, 4 at the plate) and the
    // three bases, plain, close and closer.
    for (int32_t kind = 0; kind <= 1; kind++)
        for (int32_t base = 0; base <= 4; base++)
            for (int32_t close = 0; close <= 2; close++)
                for (const auto &s :
                     sayings([&] { AnnouncePlayAtBase(kind, base, 30, close); }, 200)) {
                    // The call's own words, not the fielder's position.
                    std::vector<int32_t> words;
                    for (int32_t c : s)
                        if (!namesomeone(c)) words.push_back(c);
                    std::string text = spoken(words);
                    // A safe call may not say "out"; an out call may say neither "safe" nor "in
                    // there".
                    EXPECT_FALSE(says(text, kind ? "safe" : "out") ||
                                 (kind && says(text, "in there")))
                        << kind << " " << base << " " << close << ":" << text;
                    // Each base word other than the play's own is forbidden, so base 0 and base 4,
                    // both home, may name no base at all.
                    for (int b = 1; b <= 3; b++)
                        EXPECT_TRUE(base == b || !says(text, bases[b]))
                            << kind << " " << base << " " << close << ":" << text;
                }
}

TEST_F(Commentary, AHomeRunsResultCountsOnlyTheRunsItDroveIn)
{
    const struct {
        int32_t rbi;
        std::vector<const char *> runs; // the counts only this many runs may be called
    } cases[] = {{1, {"solo"}},
                 {2, {"two run", "two runs"}},
                 {3, {"three run", "three runs"}},
                 {4, {"grand slam", "four runs", "bases are cleared"}}};
    for (const auto &c : cases)
        for (const auto &s : sayings([&] { AnnounceHitResult(0, 5, 3, 4, c.rbi); })) {
            std::string text = spoken(s);
            for (const auto &other : cases)
                for (const char *runs : other.runs)
                    EXPECT_TRUE(other.rbi == c.rbi || !says(text, runs))
                        << c.rbi << " batted in:" << text;
        }
}

TEST_F(Commentary, EachBattedBallIsCalledAsItsOwnKind)
{
    // The match's call kinds: a fly ball, a pop-up, a long fly or pop-up, a
    // ground ball, a line drive; and the words each may not hear.
    const struct {
        int32_t kind;
        std::vector<const char *> never;
    } cases[] = {
        {0, {"ground", "pop", "liner", "line drive", "long", "deep"}},
        {1, {"ground", "liner", "line drive", "long", "deep"}},
        {2, {"ground", "liner", "line drive"}},
        {3, {"fly", "pop", "popped", "liner", "line drive", "long", "deep", "air", "high"}},
        {4, {"fly", "pop", "popped", "ground", "long", "deep"}},
    };
    for (const auto &c : cases)
        for (int32_t zone = -4; zone <= 9; zone++)
            for (const auto &s : sayings([&] { AnnounceBattedBall(c.kind, zone); }, 60)) {
                std::string text = spoken(s);
                // Each kind is checked over zones -4 to 9 with 60 draws a zone, and none of the
                // words listed for it may be heard.
                for (const char *word : c.never)
                    EXPECT_FALSE(says(text, word)) << c.kind << " " << zone << ":" << text;
            }
}
