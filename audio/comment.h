// comment.h - the commentary engine every call of the play-by-play shares:
// the clips queued for the current call, the weighted choice of a variant
// with its rings of the last few drawn, the clips that speak a player's
// name or position, and the figures of the game the calls read.
//
// The draws come from the cosmetic generator, not the shared random
// numbers: the shared numbers decide play, so sound on or off, or another
// card, never changes a game.
#pragma once
#include <cstdint>

constexpr int MAXPENDINGCLIPS = 60;
extern int32_t pendingclips[MAXPENDINGCLIPS];
extern int32_t npendingclips;
// Where SpeakClips sends each clip: PlayPhrase (pbyp.h).
extern void (*phraseplayer)(int32_t clip);

// A row of a choice table: every value first..last, each of the weight.
struct CLIP_RANGE {
    int32_t first, last, weight;
};

// The last values drawn, most recent at entry[next - 1]; -1 empty. The
// rings live for the whole run.
constexpr int MAXRING = 4;
struct CLIP_HISTORY {
    int32_t next;
    int32_t entry[MAXRING];
};

void QueueClip(int32_t clip);
void SpeakPause();
// Plays every pending clip in order and empties the list; 1.
int32_t SpeakClips();
// The weighted draw of a table of rows (total their summed weights), with
// a ring of the last n drawn left out (null: none). 0 while the
// play-by-play is off, or for a table whose total is not above 0.
int32_t PickClip(const CLIP_RANGE *table, int32_t rows, CLIP_HISTORY *history, int32_t total,
                 int32_t n);
// One of count values 0..count-1, evenly, with an optional ring.
int32_t PickVariant(int32_t count, CLIP_HISTORY *history, int32_t n);
// 1 a times in b (a chance table {0: b - a}, {1: a}).
int32_t PickChance(int32_t a, int32_t b);
// One of the values of a list, evenly, with an optional ring.
int32_t PickOneOf(const int32_t *values, int32_t count, CLIP_HISTORY *history, int32_t n);
void ResetClipHistory(CLIP_HISTORY *history, int32_t n);

// Name and position clips.
constexpr int32_t NAMEINDEXMAX = 734;
int32_t NameClipIndex(int32_t speech);
int32_t NameClip(int32_t form, int32_t index); // form 1..3, index 1..734; -1 none
int32_t PositionClip(int32_t form, int32_t position);
int32_t PositionClipOfPlayer(int32_t speech);
void SpeakPlayerName(int32_t speech, int32_t usename);
void SpeakNameOnly(int32_t speech);
void SpeakNameVariant(int32_t speech, int32_t variant, int32_t usename);

// Club rows of the club clip lists.
extern const uint8_t teamcliprow[30];
extern const uint8_t leadoffcliprow[30];
int32_t TeamClipRow(int32_t club);
int32_t LeadoffClipRow(int32_t club);

// The figures of this game the calls read.
int32_t BatterAtBats();
int32_t BatterHits();
int32_t BatterRuns();
int32_t BatterStolenBases();
int32_t BatterHomeRuns();
int32_t BatterRbi();
int32_t BatterWalks();
int32_t PitcherWalksAllowed();
int32_t PitcherStrikeouts();
int32_t TeamHomeRuns(int32_t club);
int32_t TeamHits(int32_t club);
int32_t IsVisitingTeam(int32_t club);
int32_t LastResultInning();
int32_t LastResultKindRow();
int32_t LastResultScoreRow();
int32_t LastResultRunnersRow();
int32_t LastResultHitRow();
int32_t PitchResultKind();
