// annscore.cpp - the commentary after a play and around it: the result of
// a hit, outs and runners, the side retired and the inning's score, the
// score now and then, the final score, substitutions, lineup changes and
// injuries.
#include "audio/announce.h"
#include "audio/clipbook.h"
#include "audio/comment.h"

#include "game/game.h"

namespace
{

// Rings of the after-play calls. pairring holds one ring for each of kinds 4..6 of
// AnnounceClubPair.
CLIP_HISTORY singlering, plainring, homerring, slamring, rbi2ring, rbi3ring, doublering, triplering,
    pitchchangering, remarkring, pairrowring, pairring[3], columnendring;

void resetrings()
{
    CLIP_HISTORY *rings[] = {&singlering,      &plainring,   &homerring,    &slamring,
                             &rbi2ring,        &rbi3ring,    &doublering,   &triplering,
                             &pitchchangering, &remarkring,  &pairrowring,  &pairring[0],
                             &pairring[1],     &pairring[2], &columnendring};
    for (CLIP_HISTORY *r : rings) {
        r->next = 0;
        for (int32_t &e : r->entry)
            e = -1;
    }
}
// Empties this file's rings during static initialization.
struct RINGSTART {
    RINGSTART() { resetrings(); }
} ringstart;

void clubclip(int32_t club)
{
    QueueClip(CLIP_CLUBNAME + TeamClipRow(club));
}

// The home-run list: 1092..1117, then 4820..4827.
int32_t homerunclip(int32_t index)
{
    // Index 26 maps to 4820, and 30 to 4824.
    return index < 26 ? CLIP_HOMERUN + index : 4820 + index - 26;
}

int32_t iabs(int32_t v)
{
    return v < 0 ? -v : v;
}

// n held to 0..last: the last entry of a counted list stands for every
// count beyond it.
int32_t counted(int32_t n, int32_t last)
{
    // Example: counted(15, 11) is 11 and counted(-2, 11) is 0.
    return n < 0 ? 0 : n > last ? last : n;
}

} // namespace

void AnnounceHitResult(int32_t clean, int32_t speech, int32_t club, int32_t bases, int32_t rbi)
{
    // Only the low four bits are kept, and anything above 4 is held at 4. Example: 13 & 15 is 13,
    // which becomes 4.
    bases &= 15;
    if (bases > 4) bases = 4;
    // A single with no runs batted in.
    if (bases <= 1 && rbi == 0) {
        // The +1 counts this hit.
        int32_t t = TeamHits(club) + 1;
        if (PickChance(1, 2)) {
            int32_t i = PickVariant(8, &singlering, 2);
            QueueClip(CLIP_SINGLE + i);
            if (i < 5) SpeakNameVariant(speech, 1, 1);
        } else if (t >= 3 && PickChance(1, 3)) {
            // Club hits 3..12 give entries 0..9, and 13 or more give entry 10. The club's name
            // follows.
            QueueClip(CLIP_CLUBHITS + (t < 13 ? t : 13) - 3);
            clubclip(club);
        } else {
            int32_t i = PickVariant(6, &plainring, 2);
            QueueClip(CLIP_PLAINSINGLE + i);
            if (i < 3) SpeakNameVariant(speech, 1, 1);
        }
    } else if (bases == 4) {
        static const int32_t slam[4] = {4, 30, 31, 33}, plain[6] = {0, 1, 2, 21, 24, 25};
        int32_t d;
        // A clean home run always takes entry 3. Otherwise a 4-RBI hit draws from the slam
        // entries, and 2 or 3 RBI usually take 26..27 or 28..29.
        if (clean) {
            d = 3;
        } else if (rbi == 4) {
            d = PickOneOf(slam, 4, &slamring, 1);
        } else if ((rbi == 2 || rbi == 3) && PickChance(3, 4)) {
            d = rbi == 2 ? 26 + PickVariant(2, &rbi2ring, 1) : 28 + PickVariant(2, &rbi3ring, 1);
        } else {
            int32_t h = TeamHomeRuns(club) + 1;
            // With h as the club's homer count including this one, counts 2..12 give h + 3 (5..15)
            // and higher counts give 18 or 19.
            if (h >= 2 && PickChance(1, 3))
                d = h <= 12 ? h + 3 : PickVariant(2, nullptr, 0) ? 19 : 18;
            else
                d = PickOneOf(plain, 6, &homerring, 2);
        }
        QueueClip(homerunclip(d));
        // Entries below 20 are followed by the club's name. Entries 20 and above, from the lists,
        // are said without it.
        if (d < 20) clubclip(club);
    } else if (rbi > 0) {
        // Bases 1, 2 or 3 plus a variant give entries 0..3.
        int32_t i = bases - 1 + PickVariant(2, nullptr, 0);
        if (i >= 0) {
            QueueClip(CLIP_RBIHIT + i);
            if (i < 3) SpeakNameVariant(speech, 2, 1);
        }
    } else if (bases == 2) {
        if (!clean) {
            QueueClip(CLIP_DOUBLEBYOTHERS);
        } else {
            int32_t i = PickVariant(5, &doublering, 2);
            QueueClip(CLIP_DOUBLE + i);
            if (i < 3) SpeakNameVariant(speech, 2, 1);
        }
    } else if (bases == 3) {
        int32_t i = PickVariant(5, &triplering, 2);
        QueueClip(CLIP_TRIPLE + i);
        if (i < 3) SpeakNameVariant(speech, 2, 1);
    }
    SpeakClips();
}

void AnnounceBaseSituation(int32_t outs, int32_t r1, int32_t r2, int32_t r3)
{
    int32_t loaded = r1 && r2 && r3;
    // A runner on third, bases not loaded and fewer than two outs can take the third-baseman call
    // ahead of the situation table.
    if (r3 && !loaded && outs < 2 && PickChance(1, 4)) {
        QueueClip(CLIP_THIRDBASEMAN + PickVariant(2, nullptr, 0));
    } else if (outs >= 3) {
        QueueClip(CLIP_THREEOUTS);
    } else if (outs >= 0) {
        int32_t b;
        if (loaded)
            b = 3;
        else if (r1 && r2)
            b = PickVariant(2, nullptr, 0) ? 4 : 2;
        else if (r1 && r3)
            b = PickVariant(2, nullptr, 0) ? 5 : 2;
        else if (r2 && r3)
            b = PickVariant(2, nullptr, 0) ? 6 : 2;
        else
            b = r1 || r2 || r3 ? 1 : 0;
        // Each out count has a row of 7. Example: one out with runners on first and third takes
        // entry 7 + 5 or 7 + 2. Negative outs queue nothing.
        QueueClip(CLIP_SITUATION + 7 * outs + b);
    }
    SpeakClips();
}

void AnnounceSideRetired(int32_t left, int32_t visitors, int32_t perfect, int32_t over)
{
    // Over comes first, then a chance at the left-on-base call for 1..3 runners, then perfect,
    // then visitors.
    if (over)
        QueueClip(1234 + PickVariant(4, nullptr, 0));
    else if (left > 0 && left <= 3 && PickChance(1, 4))
        QueueClip(left == 1 ? 1228 : left == 2 ? 1229 : 1230 + PickVariant(2, nullptr, 0));
    else if (perfect)
        QueueClip(1226);
    else if (visitors)
        QueueClip(1233);
    else
        QueueClip(PickVariant(2, nullptr, 0) ? 1232 : 1227);
    SpeakClips();
}

void AnnounceInningScore(int32_t inning, int32_t full, int32_t home, int32_t visitors, int32_t hr,
                         int32_t vr, int32_t special)
{
    // The inning row is held to 0..9. Example: inning 12 gives row 9, and inning 0 gives row 0.
    int32_t i = (inning < 10 ? inning : 10) - 1;
    if (i < 0) i = 0;
    if (full) {
        // Row 9 shares row 8, and row 8 always takes its first entry.
        if (i == 9) i = 8;
        if (special)
            QueueClip(CLIP_INNINGSPECIAL + PickVariant(2, nullptr, 0));
        else
            QueueClip(CLIP_INNING + 2 * i + (i == 8 ? 0 : PickVariant(2, nullptr, 0)));
        if (hr == vr) {
            if (hr >= 0 && hr <= 30) QueueClip(CLIP_TIE + hr);
        } else {
            int32_t pickhome = PickVariant(2, nullptr, 0);
            // The margin is seen from the picked club. Example: visitors picked with home 5 and
            // visitors 2 give -3, which is CLIP_TRAIL + 2.
            int32_t club = pickhome ? home : visitors, margin = pickhome ? hr - vr : vr - hr;
            int32_t row = TeamClipRow(club);
            if (PickChance(5, 6) && iabs(margin) <= 30) {
                clubclip(club);
                QueueClip(margin > 0 ? CLIP_LEAD + margin - 1 : CLIP_TRAIL - margin - 1);
            } else {
                // Margins past 30, or a failed PickChance, use the club's lead or trail row
                // without a figure.
                QueueClip(margin > 0 ? CLIP_CLUBLEADS + row : CLIP_CLUBTRAILS + row);
            }
        }
    } else {
        int32_t apart = iabs(hr - vr);
        if (hr == vr && PickChance(1, 2)) {
            QueueClip(1416);
            QueueClip(1420 + i);
        } else if (apart > 15 && PickChance(1, 3)) {
            QueueClip(1417);
            QueueClip(1420 + i);
        } else if (apart > 8 && i > 3 && PickChance(1, 3)) {
            QueueClip(1418);
        } else if (apart == 1 && i > 3 && PickChance(1, 2)) {
            QueueClip(1419);
        }
        // Row 6 also adds one of three seventh-inning clips, after any remark above.
        if (i == 6) QueueClip(CLIP_SEVENTH + PickVariant(3, nullptr, 0));
    }
    SpeakClips();
}

void AnnounceScore(int32_t hr, int32_t vr)
{
    // When the chance fails, the call returns before anything is queued or spoken.
    if (!PickChance(1, 11)) return;
    int32_t high = hr > vr ? hr : vr, low = hr > vr ? vr : hr;
    if (high == low) {
        SpeakPause();
        // Tied scores above 10 all take entry 11.
        QueueClip(CLIP_SCORETIE + (high < 11 ? high : 11));
    } else if (high <= 10 && low >= 1) {
        // By low then high: low 1 has highs 2..10, low 2 has 3..10, ...
        int32_t e = 0;
        for (int32_t l = 1; l < low; l++)
            e += 10 - l;
        SpeakPause();
        // Example: 5 to 3 gives e = 9 + 8 = 17 and then 17 + 1 = 18. Unequal scores above 10, or
        // with a low of 0, queue nothing but still flush.
        QueueClip(CLIP_SCOREPAIR + e + high - low - 1);
    }
    SpeakClips();
}

void AnnounceFinalScore(int32_t home, int32_t visitors, int32_t hr, int32_t vr, int32_t ending)
{
    // The margin is held to 31. On a tie the home club counts as winner.
    int32_t margin = hr - vr, m = iabs(margin) < 31 ? iabs(margin) : 31;
    int32_t winner = margin < 0 ? visitors : home;
    // A score above 10 has no clip in the final-score table, so the winner and margin are said
    // instead.
    if (hr > 10 || vr > 10) {
        QueueClip(CLIP_VICTORY + TeamClipRow(winner));
        QueueClip(CLIP_MARGIN + m);
    } else {
        QueueClip(CLIP_FINALSCORE);
        // Each club row holds scores 0..10. Example: row 3 with 7 runs gives CLIP_FINALHOME + 40.
        QueueClip(CLIP_FINALHOME + 11 * TeamClipRow(home) + (hr >= 0 ? hr : 0));
        QueueClip(CLIP_FINALVISITORS + 11 * TeamClipRow(visitors) + (vr >= 0 ? vr : 0));
    }
    if (ending >= 1 && ending <= 4) {
        QueueClip(CLIP_ENDINGS + ending - 1);
    } else if (ending == 5 || ending == 6) {
        QueueClip(CLIP_WINNERENDING + TeamClipRow(winner));
        QueueClip(ending == 5 ? CLIP_ENDING5 + PickVariant(3, nullptr, 0) : CLIP_ENDING6);
    }
    SpeakPause();
    // The closing words always end the call, after a pause.
    QueueClip(CLIP_CLOSING + PickVariant(2, nullptr, 0));
    SpeakClips();
}

void AnnounceSubstitute(int32_t kind, int32_t speech, int32_t, int32_t)
{
    // Kinds from 50 up reuse kinds 0..49. Kinds 0 and 6 take the short form only when
    // PickChance(1, 4) passes.
    int32_t k = kind >= 50 ? kind - 50 : kind;
    int32_t named = NameClipIndex(speech) != 0;
    if ((k == 0 || k == 6) && PickChance(1, 4)) {
        QueueClip(kind >= 50 ? 1500 : 1499);
        SpeakNameOnly(speech);
    } else if (k >= 0 && k <= 12) {
        if (named && PickChance(4, 5)) {
            // Only players with a name clip are named. The rest take the generic 1513 + k.
            QueueClip(k == 0 ? 1498 : 1500 + k);
            SpeakNameOnly(speech);
        } else {
            QueueClip(1513 + k);
        }
    }
    SpeakClips();
}

void AnnounceLineupChange(int32_t kind, int32_t, int32_t club, int32_t side)
{
    int32_t k = kind >= 50 ? kind - 50 : kind;
    if (k != 0 && k != 6) {
        int32_t group = 2 * PickVariant(3, nullptr, 0);
        // Groups 0, 2 and 4 are drawn. Group 0 becomes 1 for a club other than game.team[0], group
        // 2 becomes 3 for side 1, and each group holds two entries.
        if (group == 0 && club != game.team[0]) group = 1;
        if (group == 2 && side == 1) group = 3;
        QueueClip(CLIP_LINEUP + 2 * group + PickVariant(2, nullptr, 0));
    } else {
        int32_t i = PickVariant(4, &pitchchangering, 1);
        // Kinds 0 and 6 are pitching changes. Entry 3 names the club.
        QueueClip(i < 3 ? 1526 + i : CLIP_CLUBPITCHING + TeamClipRow(club));
    }
    SpeakClips();
}

void AnnounceInjury(int32_t who)
{
    // Kinds 0..4 usually take entries 2..6. Any other kind takes entry 0 or 1.
    if (who >= 0 && who <= 4 && PickChance(2, 3))
        QueueClip(CLIP_INJURY + 2 + who);
    else
        QueueClip(CLIP_INJURY + PickVariant(2, nullptr, 0));
    SpeakClips();
}

void ResetScoreRings()
{
    resetrings();
}

// ---- entry points of the same interface that the match does not raise ----

void SpeakPlayerNameNow(int32_t speech, int32_t usename)
{
    SpeakPlayerName(speech, usename);
    SpeakClips();
}

void SpeakNameNow(int32_t speech)
{
    SpeakNameOnly(speech);
    SpeakClips();
}

void SpeakNameVariantNow(int32_t speech, int32_t variant, int32_t usename)
{
    SpeakNameVariant(speech, variant, usename);
    SpeakClips();
}

void SpeakPauseNow()
{
    SpeakPause();
    SpeakClips();
}

void FlushClips(int32_t)
{
    SpeakClips();
}

void AnnounceClip989()
{
    QueueClip(989);
    SpeakClips();
}

void AnnounceClip1212()
{
    QueueClip(1212);
    SpeakClips();
}

void AnnounceClip1213()
{
    QueueClip(1213);
    SpeakClips();
}

void AnnounceClosingClip()
{
    QueueClip(CLIP_CLOSING + PickVariant(2, nullptr, 0));
    SpeakClips();
}

void AnnounceRemarkOfSix()
{
    QueueClip(CLIP_REMARK + PickVariant(6, &remarkring, 2));
    SpeakClips();
}

void AnnounceClubPair(int32_t kind, int32_t row, int32_t club1, int32_t club2)
{
    // A kind or row out of range flushes pending clips and queues nothing.
    if (kind < 0 || kind > 6 || row < 0 || row >= PAIRROWS) {
        SpeakClips();
        return;
    }
    switch (kind) {
    case 0: {
        // Only a pair made of clubs 28 and 29 takes entry 6.
        int32_t allstars = (club1 == 28 || club1 == 29) && (club2 == 28 || club2 == 29);
        QueueClip(CLIP_PAIRPLAIN + (allstars ? 6 : row == 1 ? 2 : 3));
        break;
    }
    case 1: QueueClip(CLIP_PAIRROW + 4 * row + PickVariant(4, &pairrowring, 1)); break;
    // Row 7 takes entry 6, rows 3..6 take 1, and rows 0..2 take 0.
    case 2: QueueClip(CLIP_PAIRLATE + (row == 7 ? 6 : row >= 3 ? 1 : 0)); break;
    case 3: QueueClip(CLIP_PAIRONE + row); break;
    default:
        // Kinds 4..6 each own PAIRROWS pairs and their own ring. Example: kind 5, row 3 gives 2 *
        // (8 + 3) = 22, plus the variant.
        QueueClip(CLIP_PAIRTWO + 2 * (PAIRROWS * (kind - 4) + row) +
                  PickVariant(2, &pairring[kind - 4], 1));
        break;
    }
    // Both clubs are named after the phrase, in order.
    QueueClip(CLIP_PAIRCLUB1 + TeamClipRow(club1));
    QueueClip(CLIP_PAIRCLUB2 + TeamClipRow(club2));
    SpeakClips();
}

void AnnounceColumnPhrase(int32_t column)
{
    if (column >= 0 && column < PHRASECOLUMNS) {
        // Two rows of PHRASECOLUMNS, chosen by variant, then one of three endings. Columns out of
        // range queue nothing.
        QueueClip(CLIP_COLUMN + PHRASECOLUMNS * PickVariant(2, nullptr, 0) + column);
        QueueClip(CLIP_COLUMNEND + PickVariant(3, &columnendring, 1));
    }
    SpeakClips();
}

void AnnounceCountedPhraseA(int32_t speech, int32_t n, int32_t flag)
{
    if (flag) {
        // Counts above 4 say entry 4, and then the name follows. Without the flag, counts above 3
        // say entry 3 and no name follows.
        QueueClip(CLIP_COUNTEDA5 + counted(n, 4));
        SpeakNameVariant(speech, 2, 1);
    } else {
        QueueClip(CLIP_COUNTEDA4 + counted(n, 3));
    }
    SpeakClips();
}

void AnnounceCountedPhraseB(int32_t n, int32_t flag, int32_t speech)
{
    // The name follows either list.
    QueueClip(flag ? CLIP_COUNTEDB12 + counted(n, 11) : CLIP_COUNTEDB22 + counted(n, 21));
    SpeakNameVariant(speech, 1, 1);
    SpeakClips();
}
