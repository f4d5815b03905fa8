// annbat.cpp - the commentary of the at-bat: each new batter introduced,
// every pitch called with its count and a remark from the batter's game,
// a runner taking off, and bunts.
#include "audio/announce.h"
#include "audio/clipbook.h"
#include "audio/comment.h"

namespace
{

// Each ring keeps the recent picks of one call between calls. Only a call that passes its ring to
// PickVariant, PickOneOf or PickClip keeps such a history.
CLIP_HISTORY leadoffring, introring, hbpring, ballfourring, calledring, swungring, thirdoutring,
    kbigring, shapering, generalring, ring5, ring7, ring2, remarkring, runnerring, buntring;

void resetrings()
{
    // This array must name every ring above. A ring left out would keep its history through
    // ResetCommentaryRings.
    CLIP_HISTORY *rings[] = {&leadoffring, &introring,   &hbpring,      &ballfourring,
                             &calledring,  &swungring,   &thirdoutring, &kbigring,
                             &shapering,   &generalring, &ring5,        &ring7,
                             &ring2,       &remarkring,  &runnerring,   &buntring};
    for (CLIP_HISTORY *r : rings) {
        // An empty ring has next at 0 and every entry at -1.
        r->next = 0;
        for (int32_t &e : r->entry)
            e = -1;
    }
}
// The constructor of this file-scope object empties the rings during static initialization, before
// any announcement can draw on them.
struct RINGSTART {
    RINGSTART() { resetrings(); }
} ringstart;

// The h-for-ab phrase of a table, or nothing outside it.
void hitsforatbats(int32_t base, int32_t hits, int32_t atbats)
{
    // Figures outside the table, such as 0 at-bats or more hits than at-bats, give -1, and then
    // nothing is queued.
    int32_t e = HitsForAtBatsEntry(hits, atbats);
    if (e >= 0) QueueClip(base + e);
}

} // namespace

// Row h = 0 holds at-bats 1..14 (14 entries), and row h >= 1 holds at-bats h..14 (15 - h entries),
// 119 in all. The loop adds the sizes of rows 1..hits-1 to row 0's 14. Example: 2 for 4 gives 14 +
// 14 = 28, then 28 + 4 - 2 = 30.
int32_t HitsForAtBatsEntry(int32_t hits, int32_t atbats)
{
    if (atbats < 1 || atbats > 14 || hits < 0 || hits > atbats) return -1;
    if (hits == 0) return atbats - 1;
    int32_t e = 14;
    for (int32_t h = 1; h < hits; h++)
        e += h == 1 ? 14 : 15 - h;
    return e + atbats - hits;
}

void AnnounceBatter(int32_t speech, int32_t club, int32_t first)
{
    // All six figures are read first. Only the first branch whose range test and PickChance both
    // pass queues a phrase, so the order of the tests is the order of preference.
    int32_t ab = BatterAtBats(), h = BatterHits(), r = BatterRuns();
    int32_t sb = BatterStolenBases(), hr = BatterHomeRuns(), rbi = BatterRbi();
    if (first) {
        // The leadoff lists are 4 blocks of 30 club rows. Example: variant 2 and club row 7 give
        // CLIP_LEADOFF + 67.
        QueueClip(CLIP_LEADOFF + 30 * PickVariant(4, &leadoffring, 2) + LeadoffClipRow(club));
    } else if (ab >= 1 && ab <= 14 && PickChance(11, 12)) {
        hitsforatbats(CLIP_HFORAB, h, ab);
    } else if (r >= 1 && r <= 3 && PickChance(11, 13)) {
        QueueClip(CLIP_BATRUNS + PickVariant(2, nullptr, 0) * 3 + r - 1);
    } else if (sb >= 3 && PickChance(11, 15)) {
        // Steals of 3, 4 and 5 take entries 0..2, 6 or 7 take entry 3, and 8 or more take entry 4.
        QueueClip(CLIP_BATSTEALS + (sb <= 5 ? sb - 3 : sb <= 7 ? 3 : 4));
    } else if (hr >= 1 && PickChance(11, 13)) {
        // Home runs 1..3 pick one of two blocks of three (variant 1 with 2 homers gives entry 4).
        // Four or more take entry 6.
        QueueClip(hr <= 3 ? CLIP_BATHOMERS + PickVariant(2, nullptr, 0) * 3 + hr - 1
                          : CLIP_BATHOMERS + 6);
    } else if (rbi >= 1 && PickChance(11, 12)) {
        // RBI of 1..10 map to entries 0..9, 11..14 to entry 10, and 15 or more to entry 11.
        QueueClip(CLIP_BATRBI + (rbi <= 10 ? rbi - 1 : rbi <= 14 ? 10 : 11));
    } else {
        QueueClip(CLIP_INTRO + PickVariant(11, &introring, 4));
    }
    // The name always follows the phrase chosen above, and only then is everything spoken.
    SpeakPlayerName(speech, 1);
    SpeakClips();
}

namespace
{

// The decisive pitch: the batter walks, is hit or strikes out.
void decisivepitch(int32_t pitcher, int32_t balls, int32_t strikes, int32_t result)
{
    // result 1 draws from CLIP_HITBYPITCH, 2 from CLIP_BALLFOUR, 3 from CLIP_CALLEDTHREE, 4 from
    // CLIP_SWUNGTHREE and 5 from CLIP_THIRDOUTK. Any other result queues no call here, but the
    // remarks below still follow the count.
    switch (result) {
    case 1: QueueClip(CLIP_HITBYPITCH + PickVariant(4, &hbpring, 1)); break;
    case 2: QueueClip(CLIP_BALLFOUR + PickVariant(8, &ballfourring, 2)); break;
    case 3: QueueClip(CLIP_CALLEDTHREE + PickVariant(6, &calledring, 2)); break;
    case 4: QueueClip(CLIP_SWUNGTHREE + PickVariant(7, &swungring, 2)); break;
    case 5: QueueClip(CLIP_THIRDOUTK + PickVariant(3, &thirdoutring, 1)); break;
    default: break;
    }
    if (strikes == 3 && PickChance(1, 2)) {
        int32_t k = PitcherStrikeouts(), index = -1;
        static const int32_t big[4] = {15, 16, 18, 19};
        // Strikeout 1 takes remark 0 or 2, strikeouts 2..12 take k + 2 (5 gives 7), and 13 or more
        // draw from the listed four. A negative count leaves index at -1 and nothing is said.
        if (k == 1)
            index = PickVariant(2, nullptr, 0) * 2;
        else if (k >= 2 && k <= 12)
            index = k + 2;
        else if (k >= 13)
            index = PickOneOf(big, 4, &kbigring, 1);
        if (index >= 0) {
            SpeakPause();
            QueueClip(CLIP_KREMARK + index);
            // Only remarks up to 16 are followed by the pitcher's name.
            if (index <= 16) SpeakNameVariant(pitcher, 2, 1);
        }
    } else if (balls == 4 && PickChance(1, 2)) {
        SpeakPause();
        if (PickChance(1, 2)) {
            // The +1 counts this walk. A first walk takes entry 1 or 5, a second 0 or 4, walks
            // 3..10 take 2 or 6, and any later walk takes 10.
            int32_t w = PitcherWalksAllowed() + 1, pair = PickVariant(2, nullptr, 0), index;
            if (w == 1)
                index = pair ? 5 : 1;
            else if (w == 2)
                index = pair ? 4 : 0;
            else if (w <= 10)
                index = pair ? 6 : 2;
            else
                index = 10;
            QueueClip(CLIP_WALKREMARK + index);
            if (index <= 4) SpeakNameVariant(pitcher, 1, 1);
        }
    }
}

// A remark from the batter's game, by kind; an empty figure says nothing.
void batterremark(int32_t batter, int32_t kind)
{
    switch (kind) {
    case 0: hitsforatbats(CLIP_HFORAB2, BatterHits(), BatterAtBats()); break;
    case 1: {
        int32_t row = LastResultKindRow();
        // row / 16 picks the group and row % 16 the inning row. Example: row 35 gives 11 * 2 + 3 =
        // 25.
        if (row >= 0) QueueClip(CLIP_LASTKIND + 11 * (row / 16) + row % 16);
        break;
    }
    case 2: {
        int32_t hr = BatterHomeRuns();
        if (hr < 1) break;
        // Four or more home runs share entry 4. The entries n + 4 are the forms said without the
        // name.
        int32_t n = hr < 4 ? hr : 4;
        if (PickChance(1, 2)) {
            QueueClip(CLIP_HOMERSTODAY + n);
            SpeakNameVariant(batter, 1, 1);
        } else {
            QueueClip(CLIP_HOMERSTODAY + n + 4);
        }
        break;
    }
    case 3: {
        int32_t row = LastResultScoreRow();
        // Rows with bit 16 set use the second list of 11. Example: row 18 gives CLIP_LASTSCORE +
        // 13.
        if (row >= 0) QueueClip(row & 16 ? CLIP_LASTSCORE + 11 + row % 16 : CLIP_LASTSCORE + row);
        break;
    }
    case 4: {
        int32_t r = BatterRuns();
        if (r < 1) break;
        int32_t n = r < 4 ? r : 4;
        QueueClip(CLIP_RUNSTODAY + n);
        // A count of four or more takes entry 4 and is said without the name.
        if (n < 4) SpeakNameVariant(batter, 1, 1);
        break;
    }
    case 5: {
        int32_t row = LastResultRunnersRow();
        if (row >= 0) QueueClip(CLIP_LASTRUNNERS + 11 * (row / 16) + row % 16);
        break;
    }
    case 6: {
        int32_t sb = BatterStolenBases();
        if (sb >= 1 && sb <= 3) QueueClip(CLIP_STEALSTODAY + sb);
        break;
    }
    case 7: {
        int32_t row = LastResultHitRow();
        if (row >= 0) QueueClip(CLIP_LASTHIT + row);
        break;
    }
    default: break;
    }
}

} // namespace

void AnnouncePitch(int32_t speech, int32_t pitcher, int32_t type, int32_t location, int32_t balls,
                   int32_t strikes, int32_t result)
{
    // A negative speech number first empties the remark ring, and its magnitude is used from then
    // on.
    if (speech < 0) {
        ResetClipHistory(&remarkring, 3);
        speech = -speech;
    }
    // With an empty count and no result, the call returns before anything is queued or spoken.
    if (balls == 0 && strikes == 0 && result == 0) return;
    // Ball four, strike three or a hit batter goes to the decisive calls alone, and nothing about
    // the pitch's shape, the count or a batter remark is added.
    if (balls == 4 || strikes == 3 || result == 1) {
        decisivepitch(pitcher, balls, strikes, result);
        SpeakClips();
        return;
    }
    static const CLIP_RANGE shapes[5] = {{1, 1, 8}, {2, 2, 12}, {4, 4, 10}, {5, 5, 3}, {6, 6, 3}};
    // The drawn shape is read as bits: 1 describes the pitch, 2 remarks on its result, and 4 gives
    // the count. The table lists the shapes 1, 2, 4, 5 and 6.
    int32_t shape = PickClip(shapes, 5, &shapering, 36, 2);
    // The two low bits of location are the column and the rest is the row.
    int32_t column = location & 3, row = location >> 2;
    if (result != 6) {
        if (shape & 1) {
            // A pitch in column 0 gets the specific description only when PickChance(1, 2) passes.
            // Rows past 2 and pitch types outside 0..8 fall to a general phrase.
            if ((column != 0 || PickChance(1, 2)) && row <= 2 && type >= 0 && type < 9) {
                // Example: row 1, type 2 and column 3 give (9 + 2) * 4 + 3 = 47.
                QueueClip(CLIP_PITCHDESC + (row * 9 + type) * 4 + column);
            } else {
                static const CLIP_RANGE general[4] = {{0, 0, 20}, {1, 1, 15}, {2, 2, 2}, {3, 3, 5}};
                QueueClip(CLIP_PITCHGENERAL + PickClip(general, 4, &generalring, 42, 1));
            }
        }
        if (shape & 2) {
            if (shape & 1) SpeakPause();
            int32_t k = PitchResultKind(), index = -1;
            static const int32_t called[4] = {7, 8, 9, 10}, swung[3] = {4, 5, 6};
            switch (k) {
            // PitchResultKind chooses the remark. For kind 0 the entry depends on balls (2 or 3),
            // for kind 1 on strikes (1, or 11 or 0), and kinds 2 and 6 say nothing when result is
            // 7.
            case 0: index = balls <= 1 ? 2 : 3; break;
            case 4: index = 12; break;
            case 1: index = strikes >= 2 ? 1 : PickVariant(2, nullptr, 0) ? 11 : 0; break;
            case 5: index = PickOneOf(called, 4, &ring5, 1); break;
            case 2:
            case 6:
                if (result != 7) index = PickOneOf(swung, 3, &ring7, 1);
                break;
            default: break;
            }
            if (index >= 0) {
                QueueClip(CLIP_RESULTREMARK + index);
                // Remarks 0..3 are followed by the pitcher's name.
                if (index <= 3) SpeakNameVariant(pitcher, 1, 1);
            }
        }
    }
    if (shape & 4) {
        // Shape 4 alone has queued nothing before the count, so no pause is needed. With result 6
        // a pause comes even though bits 1 and 2 were skipped.
        if (shape != 4) SpeakPause();
        // Example: 2 balls and 1 strike give CLIP_COUNT + 7. Counts outside 0..3 balls and 0..2
        // strikes are not said.
        if (balls >= 0 && balls <= 3 && strikes >= 0 && strikes <= 2)
            QueueClip(CLIP_COUNT + 3 * balls + strikes);
    }
    if (PickChance(100, 103)) {
        static const CLIP_RANGE kinds[8] = {{0, 0, 4}, {1, 1, 3}, {2, 2, 3}, {3, 3, 5},
                                            {4, 4, 2}, {5, 5, 3}, {6, 6, 4}, {7, 7, 4}};
        int32_t kind = PickClip(kinds, 8, &remarkring, 28, 3);
        SpeakPause();
        // The remark uses the magnitude of speech, so it never sees the negative form.
        batterremark(speech, kind);
    }
    SpeakClips();
}

void AnnounceRunnerGoing()
{
    QueueClip(CLIP_RUNNERGOING + PickVariant(4, &runnerring, 2));
    SpeakClips();
}

void AnnounceBunt(int32_t inplay, int32_t situation, int32_t speech)
{
    static const int32_t list[9] = {1124, 1125, 1126, 1127, 1128, 1129, 1046, 1047, 1048};
    static const int32_t played[4] = {0, 1, 2, 6};
    int32_t index;
    // Situation 1 takes entry 4 and situation 2 takes entry 5. Situation 0 draws from the played
    // entries when the bunt is in play, and otherwise takes 8 or 1. Any other situation takes
    // entry 0.
    if (situation == 1)
        index = 4;
    else if (situation == 2)
        index = 5;
    else if (situation == 0)
        index = inplay ? PickOneOf(played, 4, &buntring, 1) : PickVariant(2, nullptr, 0) ? 8 : 1;
    else
        index = 0;
    QueueClip(list[index]);
    // Only entries 0 and 1 are followed by the name.
    if (index <= 1) SpeakNameVariant(speech, 1, 1);
    SpeakClips();
}

void AnnounceBuntResult(int32_t safe)
{
    // A safe value other than 0 or 1 queues nothing, but pending clips are still spoken.
    if (safe == 1)
        QueueClip(1127);
    else if (safe == 0)
        QueueClip(1047);
    SpeakClips();
}

void ResetCommentaryRings()
{
    // All three files' rings are emptied together.
    resetrings();
    ResetPlayRings();
    ResetScoreRings();
}
