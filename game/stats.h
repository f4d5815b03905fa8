// stats.h - the box score entries and the rate calculators that the match,
// the stat texts and the pitching decisions share.
#pragma once
#include "player.h"

#include <cstdint>

// Game, season and postseason copies of one roster player or pitcher.
struct BATTING_BOX {
    BATTING_STATS stats[3];
};
struct PITCHING_BOX {
    PITCHING_STATS stats[3];
};
static_assert(sizeof(BATTING_BOX) == 54 && sizeof(PITCHING_BOX) == 36);

enum { BOX_GAME = 0, BOX_SEASON = 1, BOX_POSTSEASON = 2 };

// Hits x 1000 / at-bats; 0 without at-bats.
inline int32_t CalcBattingAvg(int32_t singles, int32_t doubles, int32_t triples, int32_t homeruns,
                              int32_t atbats)
{
    if (atbats == 0) return 0;
    return (int32_t)((int64_t)(singles + doubles + triples + homeruns) * 1000 / atbats);
}

// Total bases x 1000 / at-bats; 0 without at-bats.
inline int32_t CalcSlugging(int32_t singles, int32_t doubles, int32_t triples, int32_t homeruns,
                            int32_t atbats)
{
    if (atbats == 0) return 0;
    int64_t bases =
        (int64_t)singles + 2 * (int64_t)doubles + 3 * (int64_t)triples + 4 * (int64_t)homeruns;
    return (int32_t)(bases * 1000 / atbats);
}

// Earned runs x 27 / outs as a 16.16 value; 0 without outs. An ERA past
// what 16.16 holds (more than 32767) stays at the largest value rather than
// wrapping into a negative one.
inline int32_t CalcEra(int32_t earnedruns, int32_t outs)
{
    if (outs == 0) return 0;
    int64_t v = (int64_t)earnedruns * 27 * 65536 / outs;
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : (int32_t)v;
}

struct FIELD_PLAYER;

// The batting counters the match credits, by their ids; any other id
// counts nothing. Hits are not a counter: singles + doubles + triples +
// home runs.
enum BATSTAT : int32_t {
    BS_GAMES = 0,
    BS_RUNS = 1,
    BS_HOMERUNS = 2,
    BS_RBI = 3,
    BS_ASSISTS = 4,
    BS_STOLEN = 5,
    BS_STRIKEOUTS = 6,
    BS_WALKS = 7,
    BS_ERRORS = 8,
    BS_DOUBLES = 9,
    BS_SINGLES = 10,
    BS_CAUGHT = 11,
    BS_ATBATS = 12,
    BS_SACFLIES = 13,
    BS_PUTOUTS = 14,
    BS_TRIPLES = 15,
    NUMBATSTATS = 16,
};
// The pitching counters by their ids; saves have none (the match never
// counts them).
enum PITCHSTAT : int32_t {
    PS_OUTS = 0,
    PS_EARNEDRUNS = 1,
    PS_HITS = 2,
    PS_WINS = 3,
    PS_LOSSES = 4,
    PS_STRIKEOUTS = 5,
    PS_WALKS = 6,
    NUMPITCHSTATS = 7,
};

constexpr int32_t NOPITCHERSLOT = 63; // a runner no pitcher is responsible for

// Counts one event into the game copy of the player's entry (or, without a
// player, of the entry given) and, by the game type, into the season copy
// (a season game between two clubs) or the postseason copy (a series or
// the playoffs). 0 when there is neither player nor entry, else 1.
int32_t AddBattingStat(FIELD_PLAYER *player, BATTING_BOX *entry, int32_t id);
// The same for a pitcher's entry, found through his roster slot's pitcher
// index.
int32_t AddPitchingStat(FIELD_PLAYER *pitcher, PITCHING_BOX *entry, int32_t id);
// Shortcuts on the entry of a side and roster slot. An earned run, a win or
// a loss for slot 63 (a runner nobody put on base) goes to the side's
// current pitcher.
void ChargeEarnedRun(int32_t side, int32_t slot);
void ChargeError(int32_t side, int32_t slot);
void CreditWin(int32_t side, int32_t slot);
void ChargeLoss(int32_t side, int32_t slot);
// 1 when the player has appeared in this match already; else a pitcher's
// day last pitched becomes today, the game is counted, the player marked,
// and 0.
int32_t NotePlayerAppeared(FIELD_PLAYER *player);

// Readers: one counter of the game copy (ingame nonzero) or the season copy.
int32_t GetRuns(int32_t side, int32_t slot, int32_t ingame);
int32_t GetWalks(int32_t side, int32_t slot, int32_t ingame);
int32_t GetRbi(int32_t side, int32_t slot, int32_t ingame);
int32_t GetAssists(int32_t side, int32_t slot, int32_t ingame);
int32_t GetStolenBases(int32_t side, int32_t slot, int32_t ingame);
int32_t GetErrors(int32_t side, int32_t slot, int32_t ingame);
int32_t GetHits(int32_t side, int32_t slot, int32_t ingame);
int32_t GetSingles(int32_t side, int32_t slot, int32_t ingame);
int32_t GetDoubles(int32_t side, int32_t slot, int32_t ingame);
int32_t GetTriples(int32_t side, int32_t slot, int32_t ingame);
int32_t GetHomeRuns(int32_t side, int32_t slot, int32_t ingame);
int32_t GetCaughtStealing(int32_t side, int32_t slot, int32_t ingame);
int32_t GetAtBats(int32_t side, int32_t slot, int32_t ingame);
int32_t GetStrikeouts(int32_t side, int32_t slot, int32_t ingame);
int32_t GetPutouts(int32_t side, int32_t slot, int32_t ingame);
int32_t GetSacrificeFlies(int32_t side, int32_t slot, int32_t ingame);
int32_t GetPitcherStrikeouts(int32_t side, int32_t slot, int32_t ingame);
int32_t GetOutsPitched(int32_t side, int32_t slot, int32_t ingame);
int32_t GetHitsAllowed(int32_t side, int32_t slot, int32_t ingame);
int32_t GetWalksAllowed(int32_t side, int32_t slot, int32_t ingame);
int32_t GetEarnedRuns(int32_t side, int32_t slot, int32_t ingame);
int32_t GetWins(int32_t side, int32_t slot, int32_t ingame);
int32_t GetLosses(int32_t side, int32_t slot, int32_t ingame);
int32_t GetInningsPitched(int32_t side, int32_t slot, int32_t ingame); // whole innings

// Formatters: write the text (at most 4 characters and the zero; text holds
// at least STATTEXTSIZE bytes) and return the value, in thousandths or, for
// the ERA, 16.16.
constexpr int32_t STATTEXTSIZE = 8;
int32_t FormatBattingAvg(int32_t side, int32_t slot, char *text, int32_t ingame);
int32_t FormatSlugging(int32_t side, int32_t slot, char *text, int32_t ingame);
int32_t FormatOnBasePct(int32_t side, int32_t slot, char *text, int32_t ingame);
int32_t FormatFieldingPct(int32_t side, int32_t slot, char *text, int32_t ingame);
int32_t FormatStealPct(int32_t side, int32_t slot, char *text, int32_t ingame);
int32_t FormatWinPct(int32_t side, int32_t slot, char *text, int32_t ingame);
int32_t FormatEra(int32_t side, int32_t slot, char *text, int32_t ingame);
int32_t FormatUniformNumber(int32_t side, int32_t slot, char *text);

// The player of the game, of the winning side (side 1 on a tie); the slot
// is left as the caller set it when nobody scores above 0.
void FindPlayerOfGame(int32_t *side, int32_t *slot);
// The n best hitters of the game, both sides.
void FindTopHitters(int32_t n, int32_t *slots, int32_t *sides);
