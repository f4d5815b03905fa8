// comment.cpp - the commentary engine: the pending clips of a call, the
// weighted draw with its rings, the name and position clips, and the
// figures of the game that the calls read.
#include "audio/comment.h"
#include "audio/matchsnd.h"
#include "audio/pbyp.h"

#include "game/anim.h"
#include "game/game.h"
#include "cmn/debug.h"
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "match/cosmetic.h"
#include "rules/stats.h"
#include "pc/machine.h"

// The clips of the call being built, in the order they were queued. QueueClip appends to it and
// SpeakClips plays it and then empties it; once MAXPENDINGCLIPS are waiting, further clips are
// dropped.
int32_t pendingclips[MAXPENDINGCLIPS];
int32_t npendingclips;
// SpeakClips hands every clip to whatever this points at, so reassigning it redirects all speech.
// resetcomment puts PlayPhrase back.
void (*phraseplayer)(int32_t clip) = PlayPhrase;

// The row of each club 0..29 in the club clip lists. TeamClipRow reads it and gives row 0 to any
// club outside that range.
const uint8_t teamcliprow[30] = {1,  2,  9,  18, 27, 5, 7,  12, 14, 15, 3,  19, 24, 26, 0,
                                 10, 16, 17, 20, 4,  6, 11, 21, 25, 8,  13, 22, 23, 28, 29};
// The same per-club row for the leadoff lists, read through LeadoffClipRow.
const uint8_t leadoffcliprow[30] = {14, 15, 19, 23, 27, 17, 18, 20, 21, 22, 16, 24, 25, 26, 0,
                                    4,  7,  8,  9,  1,  2,  5,  10, 11, 3,  6,  12, 13, 28, 29};

namespace
{

// Runs on each PC_RESET. It drops any call left half built and restores the default player.
void resetcomment()
{
    npendingclips = 0;
    phraseplayer = PlayPhrase;
}
PC_RESET commentreset(resetcomment);

// One row per form 1..3 (PositionClip indexes it with form - 1), one column per position 0..9.
const int32_t positionclips[3][10] = {
    {4582, 4581, 4583, 4584, 4585, 4586, 4589, 4588, 4587, 4590},
    {4592, 4591, 4593, 4594, 4595, 4596, 4599, 4598, 4597, 4600},
    {4602, 4601, 4603, 4604, 4605, 4606, 4609, 4608, 4607, 4610},
};
// Name clips by form: the data base's players, the fixed file's 31, its
// last three.
const int32_t namebase[3][3] = {
    {2477, 4611 - 701, 4654 - 732},
    {3177, 4657 - 701, 4700 - 732},
    {3877, 4703 - 701, 4746 - 732},
};

// Gives 0..total-1 as the generator's value modulo total. total must be above 0; PickClip checks
// total, and available, before every call.
int32_t draw(uint32_t total)
{
    return (int32_t)(NextCosmetic() % total);
}

// Only the first n entries are searched, so entries beyond a shorter ring never block a value.
int32_t inhistory(const CLIP_HISTORY *h, int32_t n, int32_t value)
{
    for (int i = 0; i < n; i++)
        if (h->entry[i] == value) return 1;
    return 0;
}

// Keeps the ring length in 1..MAXRING so the % n steps never divide by zero and never index past
// entry. For example, 0 becomes 1 and 9 becomes 4.
int32_t clampring(int32_t n)
{
    return n < 1 ? 1 : n > MAXRING ? MAXRING : n;
}

// The PB_TEAM bit picks side 1; without it the player is side 0. The stats getters take this side.
int sideof(const FIELD_PLAYER *p)
{
    return (p->bits & PB_TEAM) ? 1 : 0;
}

int slotof(const FIELD_PLAYER *p)
{
    return (int)(p->bits & PB_SLOT);
}

// Any club other than game.team[0] counts as side 1, unknown clubs included.
int32_t sideofclub(int32_t club)
{
    return club == game.team[0] ? 0 : 1;
}

} // namespace

// Does nothing while the play-by-play is off or the queue already holds MAXPENDINGCLIPS.
void QueueClip(int32_t clip)
{
    if (!pbypon || npendingclips >= MAXPENDINGCLIPS) return;
    pendingclips[npendingclips++] = clip;
}

// Clip 0 is queued like any other and reaches phraseplayer in its turn.
void SpeakPause()
{
    QueueClip(0);
}

namespace
{

// The call on the debug console with the timer's time it was queued at,
// so that a capture of the match can be cut where each call is heard.
void logcall()
{
    // The rate falls back to 100 when the configuration gives none, so the division is never by
    // zero. The 64-bit product keeps long runs from overflowing: 250 ticks at 100 Hz prints 2500
    // ms.
    int32_t hz = sysconfig.TIMERHZ > 0 ? sysconfig.TIMERHZ : 100;
    printdebug("PBYP call at %u ms:", (unsigned)((uint64_t)systicks * 1000 / (uint32_t)hz));
    for (int i = 0; i < npendingclips; i++)
        printdebug(" %d", (int)pendingclips[i]);
    printdebug("\n");
}

} // namespace

int32_t SpeakClips()
{
    // While the play-by-play is off, the queue is neither played nor emptied.
    if (!pbypon) return 1;
    if (npendingclips > 0) logcall();
    for (int i = 0; i < npendingclips; i++)
        phraseplayer(pendingclips[i]);
    npendingclips = 0;
    return 1;
}

// Without a ring, r walks the rows; each row covers span × weight values of r, and the value is
// row.first + r / weight. With rows {10..12 w2} and {20..20 w4} and total 10, r = 5 gives 12, and
// r = 7 gives 20. If r passes every row, the result is table[0].first.
int32_t PickClip(const CLIP_RANGE *table, int32_t rows, CLIP_HISTORY *history, int32_t total,
                 int32_t n)
{
    if (!pbypon || total <= 0 || rows <= 0) return 0;
    if (!history) {
        int32_t r = draw((uint32_t)total);
        for (int i = 0; i < rows; i++) {
            const CLIP_RANGE &row = table[i];
            int32_t span = row.last - row.first + 1;
            if (r < span * row.weight) return row.first + r / row.weight;
            r -= span * row.weight;
        }
        return table[0].first;
    }
    // The weight still open: each row's full weight, minus one row weight for every ring entry
    // that falls inside the row. Rows are summed only until their running weight reaches total.
    n = clampring(n);
    int32_t available = 0, running = 0;
    for (int i = 0; i < rows && running < total; i++) {
        const CLIP_RANGE &row = table[i];
        int32_t weight = (row.last - row.first + 1) * row.weight;
        running += weight;
        for (int k = 0; k < n; k++)
            if (history->entry[k] >= row.first && history->entry[k] <= row.last)
                weight -= row.weight;
        available += weight;
    }
    // Every value is ringed, or the weights are not positive. The ring restarts holding only
    // table[0].first, which is returned; next becomes 1 % n, which is 0 for n = 1.
    if (available <= 0) {
        for (int k = 0; k < MAXRING; k++)
            history->entry[k] = -1;
        history->entry[0] = table[0].first;
        history->next = 1 % n;
        return table[0].first;
    }
    // A second walk skips ringed values and takes one weight from r per value until r drops below
    // 0. The winner goes into the ring at next. With {0..3 w1}, a ring of 2 holding 1 and 3, and r
    // = 1, value 0 leaves r at 0 and value 2 takes it to -1, so 2 is picked.
    int32_t r = draw((uint32_t)available);
    for (int i = 0; i < rows; i++) {
        const CLIP_RANGE &row = table[i];
        for (int32_t v = row.first; v <= row.last; v++) {
            if (inhistory(history, n, v)) continue;
            r -= row.weight;
            if (r < 0) {
                history->entry[history->next % n] = v;
                history->next = (history->next + 1) % n;
                return v;
            }
        }
    }
    return table[0].first;
}

// A single row 0..count-1 of weight 1 with total count. A count of 0 or less yields 0 through
// PickClip's guard.
int32_t PickVariant(int32_t count, CLIP_HISTORY *history, int32_t n)
{
    const CLIP_RANGE table[1] = {{0, count - 1, 1}};
    return PickClip(table, 1, history, count, n);
}

// Gives 1 with odds a in b. For a = 1 and b = 4, r of 0..2 gives 0 and r of 3 gives 1. There is
// never a ring.
int32_t PickChance(int32_t a, int32_t b)
{
    const CLIP_RANGE table[2] = {{0, 0, b - a}, {1, 1, a}};
    return PickClip(table, 2, nullptr, b, 0);
}

int32_t PickOneOf(const int32_t *values, int32_t count, CLIP_HISTORY *history, int32_t n)
{
    int32_t i = PickVariant(count, history, n);
    return values[i >= 0 && i < count ? i : 0];
}

// -1 marks each of the first n slots as empty, and writing restarts at slot 0. Nothing changes
// while the play-by-play is off.
void ResetClipHistory(CLIP_HISTORY *history, int32_t n)
{
    if (!pbypon) return;
    n = clampring(n);
    for (int k = 0; k < n; k++)
        history->entry[k] = -1;
    history->next = 0;
}

// Speech numbers 1..NAMEPLAYERS keep their own index. Numbers from 1000 move down by 299 while the
// result stays within NAMEINDEXMAX, so 1000 gives 701 and 1033 gives 734. Anything else gives 0,
// meaning no name clip.
int32_t NameClipIndex(int32_t speech)
{
    if (speech >= 1 && speech <= NAMEPLAYERS) return speech;
    if (speech >= 1000 && speech - 299 <= NAMEINDEXMAX) return speech - 299;
    return 0;
}

// Indexes 1..700, 701..731 and 732..734 each take their own base. In form 1, index 5 gives 2482,
// 701 gives 4611 and 732 gives 4654.
int32_t NameClip(int32_t form, int32_t index)
{
    if (form < 1 || form > 3 || index < 1 || index > NAMEINDEXMAX) return -1;
    const int32_t *base = namebase[form - 1];
    return index + (index <= 700 ? base[0] : index <= 731 ? base[1] : base[2]);
}

// -1 for a form outside 1..3 or a position outside 0..9; the speakers queue nothing then.
int32_t PositionClip(int32_t form, int32_t position)
{
    if (form < 1 || form > 3 || position < 0 || position > 9) return -1;
    return positionclips[form - 1][position];
}

// Returns a position for PositionClip, not a clip. It finds speech in the rosters, then the
// fielder of that side in the matching slot. Setting t = 2 and breaking ends both loops at the
// first roster match, even when no fielder holds that slot. The fallback is the batter's position,
// or -1 when there is no batter.
int32_t PositionClipOfPlayer(int32_t speech)
{
    for (int t = 0; t < 2; t++)
        for (int s = 0; s < ROSTERSIZE; s++) {
            if (game.speechnum[t][s] != speech) continue;
            for (int p = 0; p < 10; p++) {
                // Ten fielders per side: side t occupies t*10..t*10+9.
                const FIELD_PLAYER &f = game.players[t * 10 + p];
                if (slotof(&f) == s) return f.position;
            }
            t = 2;
            break;
        }
    return game.batter ? game.batter->position : -1;
}

// A usename of 0 lets an even draw decide; the draw is always 0 while the play-by-play is off. The
// position clip is used only when there is no name index or the name is declined.
void SpeakPlayerName(int32_t speech, int32_t usename)
{
    if (usename == 0) usename = PickVariant(2, nullptr, 0);
    int32_t k = NameClipIndex(speech);
    if (k != 0 && usename != 0) {
        QueueClip(NameClip(1, k));
        return;
    }
    int32_t c = PositionClip(1, PositionClipOfPlayer(speech));
    if (c >= 0) QueueClip(c);
}

// There is no position fallback; an unknown speaker queues nothing.
void SpeakNameOnly(int32_t speech)
{
    int32_t k = NameClipIndex(speech);
    if (k != 0) QueueClip(NameClip(1, k));
}

// A variant of 0 draws 1 or 2. Variant 1 speaks in form 3 and every other value in form 2, for the
// name and the position alike.
void SpeakNameVariant(int32_t speech, int32_t variant, int32_t usename)
{
    if (variant == 0) variant = PickVariant(2, nullptr, 0) + 1;
    if (usename == 0) usename = PickVariant(2, nullptr, 0);
    int32_t form = variant == 1 ? 3 : 2;
    int32_t k = NameClipIndex(speech);
    if (k != 0 && usename != 0) {
        QueueClip(NameClip(form, k));
        return;
    }
    int32_t c = PositionClip(form, PositionClipOfPlayer(speech));
    if (c >= 0) QueueClip(c);
}

int32_t TeamClipRow(int32_t club)
{
    return club >= 0 && club < 30 ? teamcliprow[club] : 0;
}

int32_t LeadoffClipRow(int32_t club)
{
    return club >= 0 && club < 30 ? leadoffcliprow[club] : 0;
}

// ---- the figures ----

#define BATTERFIGURE(name, getter)                                                                 \
    int32_t name()                                                                                 \
    {                                                                                              \
        const FIELD_PLAYER *b = game.batter;                                                       \
        return b ? getter(sideof(b), slotof(b), 1) : 0;                                            \
    }
// Each expands to a function giving the current batter's figure from his side and slot, or 0 when
// there is no batter.
BATTERFIGURE(BatterAtBats, GetAtBats)
BATTERFIGURE(BatterHits, GetHits)
BATTERFIGURE(BatterRuns, GetRuns)
BATTERFIGURE(BatterStolenBases, GetStolenBases)
BATTERFIGURE(BatterHomeRuns, GetHomeRuns)
BATTERFIGURE(BatterRbi, GetRbi)
BATTERFIGURE(BatterWalks, GetWalks)
#undef BATTERFIGURE

int32_t PitcherWalksAllowed()
{
    // 0 when there is no pitcher.
    const FIELD_PLAYER *p = game.pitcher;
    return p ? GetWalksAllowed(sideof(p), slotof(p), 1) : 0;
}

int32_t PitcherStrikeouts()
{
    const FIELD_PLAYER *p = game.pitcher;
    return p ? GetPitcherStrikeouts(sideof(p), slotof(p), 1) : 0;
}

int32_t TeamHomeRuns(int32_t club)
{
    // Sums every roster slot of the side, so the figure counts benched and replaced players too.
    int32_t side = sideofclub(club), sum = 0;
    for (int s = 0; s < ROSTERSIZE; s++)
        sum += GetHomeRuns(side, s, 1);
    return sum;
}

int32_t TeamHits(int32_t club)
{
    int32_t side = sideofclub(club), sum = 0;
    for (int s = 0; s < ROSTERSIZE; s++)
        sum += GetHits(side, s, 1);
    return sum;
}

// game.team[0] is the only club not counted as visiting; unknown clubs count as visiting.
int32_t IsVisitingTeam(int32_t club)
{
    return club != game.team[0];
}

// playlog[0] holds the inning of the batter's last result, with 0 meaning none. The previous
// inning is tested first and gives 9. Innings 1..9 give 0..8, and any other inning gives 10. In
// inning 5, a log of 4 gives 9 and a log of 2 gives 1.
int32_t LastResultInning()
{
    const FIELD_PLAYER *b = game.batter;
    if (!b || b->playlog[0] == 0) return -1;
    int32_t inning = b->playlog[0];
    if (inning == game.inning - 1) return 9;
    if (inning >= 1 && inning <= 9) return inning - 1;
    return 10;
}

// Inning rows run 0..10, so each kind group takes a block of 16. playlog[1] is read as a signed
// byte. Kind 9 in row 3 gives 3 + 64 = 67. Kinds 0, 5..8 and 13 give -1.
int32_t LastResultKindRow()
{
    int32_t row = LastResultInning();
    if (row < 0) return -1;
    int32_t kind = (int8_t)game.batter->playlog[1];
    int32_t group;
    switch (kind) {
    case 2: group = 1; break;
    case 3: group = 2; break;
    case 4: group = 3; break;
    case 9: group = 4; break;
    case 12: group = 5; break;
    case 11: group = 6; break;
    case 10: group = 7; break;
    default:
        if (kind == 1 || kind >= 14 || kind < 0) {
            group = 0;
            break;
        }
        return -1;
    }
    return row + 16 * group;
}

int32_t LastResultScoreRow()
{
    int32_t row = LastResultInning();
    if (row < 0) return -1;
    // Score code 1 takes the first block and 2 the second; any other code has no row.
    switch (game.batter->playlog[3]) {
    case 1: return row;
    case 2: return row + 16;
    default: return -1;
    }
}

int32_t LastResultRunnersRow()
{
    int32_t row = LastResultInning();
    if (row < 0) return -1;
    // Code 1 takes block 0, 2..3 block 1 and 4..7 block 2; anything else has no row.
    int32_t bits = game.batter->playlog[4];
    if (bits == 1) return row;
    if (bits == 2 || bits == 3) return row + 16;
    if (bits >= 4 && bits <= 7) return row + 32;
    return -1;
}

int32_t LastResultHitRow()
{
    int32_t row = LastResultInning();
    // A hit code of 16 has no row.
    if (row < 0 || game.batter->playlog[2] == 16) return -1;
    return row;
}

// Strike is tested before ball: a swinging strike gives 2, a called strike 1, a ball 0, and
// neither gives -1.
int32_t PitchResultKind()
{
    int32_t k;
    if (game.play.strikethis)
        k = game.ctl.swung ? 2 : 1;
    else if (game.play.ballthis)
        k = 0;
    else
        return -1;
    // The record keeps no further pitch flag: the + 4 forms are never asked.
    return k;
}
