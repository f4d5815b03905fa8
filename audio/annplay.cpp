// annplay.cpp - the commentary of a ball in play: where it is hit, a drive
// to the wall and how it ends, home runs, fouls, catches and misses,
// throws, plays at a base, collisions, errors and double plays.
#include "audio/announce.h"
#include "audio/clipbook.h"
#include "audio/comment.h"

namespace
{

// These rings hold the recent picks of the ball-in-play calls and are emptied together by
// resetrings.
CLIP_HISTORY phrasering, deepring, homering, foul0ring, foul1ring, collidering, dpring, tpring,
    catchring, missring, baseclosering, basesafering, baseotherring, errorring;

void resetrings()
{
    CLIP_HISTORY *rings[] = {&phrasering,    &deepring,     &homering,      &foul0ring, &foul1ring,
                             &collidering,   &dpring,       &tpring,        &catchring, &missring,
                             &baseclosering, &basesafering, &baseotherring, &errorring};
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

// The catch list: 972..984, then 4766..4775.
int32_t catchclip(int32_t index)
{
    // Index 13 maps to 4766, and 14 to 4767.
    return index < 13 ? CLIP_CATCH + index : 4766 + index - 13;
}

// The play-at-base list: 985..997, then 4828..4839.
int32_t baseclip(int32_t index)
{
    return index < 13 ? CLIP_PLAYATBASE + index : 4828 + index - 13;
}

} // namespace

int32_t BattedBallEntry(int32_t kind, int32_t zone)
{
    if (kind < 0 || kind > 5 || zone < 0 || zone > 9) return -1;
    // A pop-up and the longer fly are not called deep or down the line on
    // their own: those calls are kind 0's.
    if ((kind == 3 || kind == 5) && (zone == 0 || zone == 1 || zone == 2 || zone == 7)) return -1;
    // Example: kind 2, zone 4 gives entry 24. Kinds 3 and 5 in zones 0, 1, 2 and 7 give -1.
    return kind * 10 + zone;
}

void AnnounceBattedBall(int32_t kind, int32_t zone)
{
    if (zone >= 0) {
        // Kind 4 is sometimes replaced by kind 5 before the table lookup.
        if (kind == 4 && PickChance(1, 2)) kind = 5;
        // Zones past 9 queue nothing but still speak pending clips.
        if (zone > 9) {
            SpeakClips();
            return;
        }
        int32_t e = BattedBallEntry(kind, zone);
        // A -1 entry falls back to the zone's own offset, which is kind 0's row. Example: kind 3,
        // zone 1 gives CLIP_BATTED + 1.
        QueueClip(CLIP_BATTED + (e >= 0 ? e : zone));
        SpeakClips();
        return;
    }
    // A negative zone selects the phrase tables. Kind 1 opens with the lead clip except in zone
    // -4.
    if (kind == 1 && zone != -4) QueueClip(CLIP_BATTEDLEAD);
    static const int32_t k2[5] = {0, 1, 2, 6, 7};
    static const int32_t z1[7] = {0, 1, 2, 3, 12, 17, 18}, z2[7] = {0, 1, 2, 3, 11, 17, 18};
    static const int32_t z3[7] = {0, 1, 2, 3, 8, 17, 18}, z4[6] = {4, 5, 13, 15, 19, 20};
    int32_t index = -1;
    // Kind 2 takes precedence over the zone. Any other negative zone leaves index at -1 and queues
    // only the lead clip, if any.
    if (kind == 2)
        index = PickOneOf(k2, 5, &phrasering, 2);
    else if (zone == -1)
        index = PickOneOf(z1, 7, &phrasering, 4);
    else if (zone == -2)
        index = PickOneOf(z2, 7, &phrasering, 4);
    else if (zone == -3)
        index = PickOneOf(z3, 7, &phrasering, 3);
    else if (zone == -4)
        index = PickOneOf(z4, 6, &phrasering, 3);
    if (index >= 0) QueueClip(CLIP_BATTEDPHRASE + index);
    SpeakClips();
}

void AnnounceDeepDrive()
{
    QueueClip(954 + PickVariant(7, &deepring, 2));
    SpeakClips();
}

void AnnounceHomeRun()
{
    static const int32_t calls[7] = {961, 962, 963, 965, 1112, 1114, 1115};
    QueueClip(PickOneOf(calls, 7, &homering, 2));
    SpeakClips();
}

void AnnounceDeepDriveResult(int32_t outcome)
{
    static const int32_t fouls[3] = {969, 970, 971};
    // Outcome 0 takes one of two clips, 1 and 2 each take a fixed clip, and 3 draws among three
    // fouls. Any other outcome queues nothing.
    switch (outcome) {
    case 0: QueueClip(PickVariant(2, nullptr, 0) ? 968 : 966); break;
    case 1: QueueClip(967); break;
    case 2: QueueClip(964); break;
    case 3: QueueClip(PickOneOf(fouls, 3, nullptr, 0)); break;
    default: break;
    }
    SpeakClips();
}

void AnnounceFoulBall(int32_t kind)
{
    // Kind 0 draws among the eight clips, kind 1 among the six.
    static const int32_t six[6] = {4750, 4751, 4752, 4758, 4903, 4904};
    static const int32_t eight[8] = {4749, 4750, 4751, 4752, 4758, 4759, 4763, 4764};
    // Any kind other than 0, 1 or 2 queues nothing and only flushes.
    if (kind == 0)
        QueueClip(PickOneOf(eight, 8, &foul0ring, 3));
    else if (kind == 1)
        QueueClip(PickOneOf(six, 6, &foul1ring, 2));
    else if (kind == 2)
        QueueClip(CLIP_NEARLINE);
    SpeakClips();
}

void AnnounceThrow(int32_t base)
{
    // Base 0 and base 4 share the last throw clip. Bases 1..3 take the first three, and other
    // values queue nothing.
    if (base == 4 || base == 0)
        QueueClip(1001);
    else if (base >= 1 && base <= 3)
        QueueClip(CLIP_THROW + base - 1);
    SpeakClips();
}

void AnnounceCollision()
{
    QueueClip(CLIP_COLLISION + PickVariant(4, &collidering, 1));
    SpeakClips();
}

void AnnounceDoublePlay()
{
    static const CLIP_RANGE calls[3] = {{0, 0, 3}, {1, 1, 2}, {2, 2, 1}};
    static const int32_t clips[3] = {1210, 1214, 1215};
    // PickClip yields 0..2 here, which selects one of the three clips.
    QueueClip(clips[PickClip(calls, 3, &dpring, 6, 1)]);
    SpeakClips();
}

void AnnounceThreeOutsOnPlay()
{
    static const int32_t clips[3] = {1211, 1216, 1217};
    QueueClip(PickOneOf(clips, 3, &tpring, 1));
    SpeakClips();
}

void AnnounceCatch(int32_t afterdeep, int32_t kind, int32_t speech)
{
    static const int32_t ordinary[11] = {11, 12, 5, 6, 14, 15, 17, 18, 19, 20, 22};
    static const int32_t special[5] = {0, 2, 6, 7, 8}, running[5] = {0, 2, 6, 13, 16};
    static const int32_t liner[4] = {0, 2, 6, 21};
    int32_t index;
    // A catch after a deep drive always takes entry 1. Unknown kinds take entry 0.
    if (afterdeep)
        index = 1;
    else if (kind == 1)
        index = PickOneOf(ordinary, 11, &catchring, 1);
    else if (kind == 0)
        index = PickOneOf(special, 5, &catchring, 2);
    else if (kind == -1)
        index = PickOneOf(running, 5, &catchring, 2);
    else if (kind == -2)
        index = PickOneOf(liner, 4, &catchring, 2);
    else
        index = 0;
    QueueClip(catchclip(index));
    // Entries below 6 are followed by the fielder's name, in variant 2 for kind 0.
    if (index < 6) SpeakNameVariant(speech, kind == 0 ? 2 : 1, 0);
    SpeakClips();
}

void AnnounceMissedCatch(int32_t kind, int32_t speech)
{
    static const int32_t dropped[4] = {3, 4, 9, 10};
    if (kind == 1) {
        int32_t index = PickOneOf(dropped, 4, &missring, 2);
        QueueClip(catchclip(index));
        // Only drops 3 and 4 name the fielder.
        if (index == 3 || index == 4) SpeakNameVariant(speech, 2, 0);
    } else if (kind == 0) {
        // Kind 0 uses entry 10 of the play-at-base list, not the catch list.
        QueueClip(baseclip(10));
    }
    SpeakClips();
}

void AnnouncePlayAtBase(int32_t kind, int32_t base, int32_t speech, int32_t closeness)
{
    static const int32_t closer[4] = {13, 14, 15, 16}, safe[6] = {0, 1, 2, 11, 12, 13};
    static const int32_t other[4] = {5, 22, 24, 6};
    int32_t index;
    if (kind == 1 && closeness == 1)
        index = PickVariant(2, nullptr, 0) ? 12 : 11;
    else if (kind == 1 && closeness == 2)
        index = PickOneOf(closer, 4, &baseclosering, 2);
    else if (kind == 0)
        index = PickOneOf(safe, 6, &basesafering, 2);
    else if (kind == 2)
        index = 10;
    else
        index = PickOneOf(other, 4, &baseotherring, 1);
    // Entries 6 and 13 are shifted by base - 1, to 6..8 or 13..15. Example: safe entry 13 at third
    // gives 15, which is baseclip 4830.
    if ((index == 6 || index == 13) && base >= 1 && base <= 3) index += base - 1;
    QueueClip(baseclip(index));
    // Only entry 0 names the runner.
    if (index == 0) SpeakNameVariant(speech, 2, 0);
    SpeakClips();
}

void AnnounceError(int32_t errors, int32_t speech)
{
    // Fewer than two errors give entries 2..7, otherwise 0 or 1. Entries 0..2 are followed by the
    // fielder's name.
    int32_t index = errors < 2 ? 2 + PickVariant(6, &errorring, 2) : PickVariant(2, nullptr, 0);
    QueueClip(CLIP_ERROR + index);
    if (index < 3) SpeakNameVariant(speech, 1, 0);
    SpeakClips();
}

void ResetPlayRings()
{
    resetrings();
}
