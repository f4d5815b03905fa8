// stats.cpp - the box score: counting events into the game, season and
// postseason copies of each entry, the readers and texts of the panels and
// the newspaper, and the choice of the player of the game.
#include "stats.h"
#include "game/anim.h"
#include "cmn/debug.h"
#include "game/game.h"

#include <cstdio>
#include <cstring>

namespace
{

// BATSTAT id -> the counter of the record.
const BAT_COUNTER BATCOUNTER[NUMBATSTATS] = {
    BC_GAMES,      BC_RUNS,     BC_HOMERUNS, BC_RBI,     BC_ASSISTS, BC_STOLEN,
    BC_STRIKEOUTS, BC_WALKS,    BC_ERRORS,   BC_DOUBLES, BC_SINGLES, BC_CAUGHT,
    BC_ATBATS,     BC_SACFLIES, BC_PUTOUTS,  BC_TRIPLES,
};
// PITCHSTAT id -> the counter of the record.
const PIT_COUNTER PITCOUNTER[NUMPITCHSTATS] = {
    PC_OUTS, PC_EARNEDRUNS, PC_HITS, PC_WINS, PC_LOSSES, PC_STRIKEOUTS, PC_WALKS,
};

// The long-term copy this game counts into besides its own, or -1.
int32_t longcopy()
{
    // Only a season game between two clubs, a series or the playoffs counts into a second copy;
    // any other game type counts into the game copy alone.
    switch (GetGameType()) {
    case GT_SEASON:
        // An all-star side's numbers belong to no season.
        return game.team[0] < NUMCLUBS && game.team[1] < NUMCLUBS ? BOX_SEASON : -1;
    case GT_SERIES:
    case GT_PLAYOFFS: return BOX_POSTSEASON;
    default: return -1;
    }
}

// The PB_TEAM bit of the player's bits picks side 1; without it the player is on side 0.
int32_t sideof(const FIELD_PLAYER *p)
{
    return (p->bits & PB_TEAM) ? 1 : 0;
}

// Checks only against the array's size, not against how many players the side's roster holds.
int validslot(int32_t side, int32_t slot)
{
    return side >= 0 && side < 2 && slot >= 0 && slot < ROSTERSIZE;
}

BATTING_BOX *batentry(int32_t side, int32_t slot)
{
    return validslot(side, slot) ? &game.batbox[side][slot] : nullptr;
}

// A pitcher's entry is reached through his roster slot's index into the side's staff; an index of
// STAFFSIZE or more gives null, so the counters of a player off the staff are never touched.
PITCHING_BOX *pitchentry(int32_t side, int32_t slot)
{
    if (!validslot(side, slot)) return nullptr;
    uint8_t idx = game.pitchidx[side][slot];
    return idx < STAFFSIZE ? &game.pitchbox[side][idx] : nullptr;
}

// The side's current pitcher stands in for a slot nobody holds.
int32_t pitcherslot(int32_t side, int32_t slot)
{
    // Any other side or slot passes through unchanged and is then checked by the entry lookups.
    if (slot == NOPITCHERSLOT && side >= 0 && side < 2) return game.curpitcher[side];
    return slot;
}

// A nonzero ingame reads the game copy, zero reads the season copy; no reader here reaches the
// postseason copy.
const BATTING_STATS *batcopy(int32_t side, int32_t slot, int32_t ingame)
{
    BATTING_BOX *b = batentry(side, slot);
    return b ? &b->stats[ingame ? BOX_GAME : BOX_SEASON] : nullptr;
}

const PITCHING_STATS *pitchcopy(int32_t side, int32_t slot, int32_t ingame)
{
    PITCHING_BOX *p = pitchentry(side, slot);
    return p ? &p->stats[ingame ? BOX_GAME : BOX_SEASON] : nullptr;
}

// An invalid side or slot reads as 0, so every reader below answers with a count and never fails.
int32_t batcounter(int32_t side, int32_t slot, int32_t ingame, BAT_COUNTER c)
{
    const BATTING_STATS *s = batcopy(side, slot, ingame);
    return s ? (int32_t)GetBattingCounter(*s, c) : 0;
}

int32_t pitchcounter(int32_t side, int32_t slot, int32_t ingame, PIT_COUNTER c)
{
    const PITCHING_STATS *s = pitchcopy(side, slot, ingame);
    return s ? GetPitchingCounter(*s, c) : 0;
}

// Thousandths, rounded by RoundedRate: 2 of 3 gives 667.
int32_t ratio(int32_t part, int32_t whole)
{
    return RoundedRate(part, 1000, whole);
}

// "1.00" for a perfect rate, else ".%03d"; an empty text without a
// divisor when the rate asks for it.
// Every text is cut to four characters; it is written whole into a
// buffer of its own first.
void puttext(char *text, const char *format, int a, int b = 0)
{
    // The text is formatted whole, then its first four bytes are copied; a shorter text such as
    // "00" brings its own terminator along, so it still reads whole.
    char whole[32];
    std::snprintf(whole, sizeof whole, format, a, b);
    std::memcpy(text, whole, 4);
    text[4] = 0;
}

int32_t ratetext(char *text, int32_t part, int32_t whole, int emptywithout)
{
    if (!whole && emptywithout) {
        text[0] = 0;
        return 0;
    }
    int32_t v = ratio(part, whole);
    // The value 1000 is spelled out here because ".%03d" would write ".1000", which the
    // four-character cut would turn into ".100".
    if (v == 1000)
        puttext(text, "1.00", 0);
    else
        puttext(text, ".%03d", (int)v);
    return v;
}

} // namespace

// A player, when given, replaces the entry with his own, found from his side bit and PB_SLOT; an
// id out of range counts nothing but still returns 1.
int32_t AddBattingStat(FIELD_PLAYER *player, BATTING_BOX *entry, int32_t id)
{
    if (player) entry = batentry(sideof(player), (int32_t)(player->bits & PB_SLOT));
    if (!entry) return 0;
    if (id < 0 || id >= NUMBATSTATS) return 1;
    // The game copy is counted every time; the long-term copy follows only when longcopy names
    // one.
    AddBattingCounter(entry->stats[BOX_GAME], BATCOUNTER[id]);
    int32_t copy = longcopy();
    if (copy >= 0) AddBattingCounter(entry->stats[copy], BATCOUNTER[id]);
    return 1;
}

// Unlike the adders, this needs the player; it cannot be aimed at an entry directly.
int32_t TakeBackBattingStat(FIELD_PLAYER *player, int32_t id)
{
    if (!player) return 0;
    BATTING_BOX *entry = batentry(sideof(player), (int32_t)(player->bits & PB_SLOT));
    if (!entry) return 0;
    if (id < 0 || id >= NUMBATSTATS) return 1;
    auto takeback = [&](BATTING_STATS &s) {
        uint32_t v = GetBattingCounter(s, BATCOUNTER[id]);
        // A counter at 0 is left alone, so a take-back with no earlier add cannot wrap the
        // unsigned value round.
        if (v > 0) SetBattingCounter(s, BATCOUNTER[id], v - 1);
    };
    takeback(entry->stats[BOX_GAME]);
    int32_t copy = longcopy();
    if (copy >= 0) takeback(entry->stats[copy]);
    return 1;
}

int32_t AddPitchingStat(FIELD_PLAYER *pitcher, PITCHING_BOX *entry, int32_t id)
{
    if (pitcher) entry = pitchentry(sideof(pitcher), (int32_t)(pitcher->bits & PB_SLOT));
    if (!entry) return 0;
    if (id < 0 || id >= NUMPITCHSTATS) return 1;
    AddPitchingCounter(entry->stats[BOX_GAME], PITCOUNTER[id]);
    int32_t copy = longcopy();
    if (copy >= 0) AddPitchingCounter(entry->stats[copy], PITCOUNTER[id]);
    return 1;
}

// A slot whose pitcher index lies off the staff gives a null entry, and nothing is charged.
void ChargeEarnedRun(int32_t side, int32_t slot)
{
    AddPitchingStat(nullptr, pitchentry(side, pitcherslot(side, slot)), PS_EARNEDRUNS);
}

void ChargeError(int32_t side, int32_t slot)
{
    AddBattingStat(nullptr, batentry(side, slot), BS_ERRORS);
}

void CreditWin(int32_t side, int32_t slot)
{
    AddPitchingStat(nullptr, pitchentry(side, pitcherslot(side, slot)), PS_WINS);
}

void ChargeLoss(int32_t side, int32_t slot)
{
    AddPitchingStat(nullptr, pitchentry(side, pitcherslot(side, slot)), PS_LOSSES);
}

int32_t NotePlayerAppeared(FIELD_PLAYER *player)
{
    if (!player) return 0;
    int32_t side = sideof(player), slot = (int32_t)(player->bits & PB_SLOT);
    BATTING_BOX *b = batentry(side, slot);
    if (!b) return 0;
    // The BSF_APPEARED bit in the game copy makes the game count once per match, however many
    // times the player comes in.
    if (b->stats[BOX_GAME].hrword & BSF_APPEARED) return 1;
    // This tests the field position he takes, not his natural position, so a non-pitcher put on
    // the mound also gets today as his day last pitched.
    if (player->position == POS_P) {
        uint8_t idx = game.pitchidx[side][slot];
        if (idx < STAFFSIZE)
            SetPitcherField(game.pitchers[side][idx], PF_LASTPITCHED, game.gameday);
    }
    // Goes through AddBattingStat, so the appearance also reaches the season or postseason copy.
    AddBattingStat(nullptr, b, BS_GAMES);
    b->stats[BOX_GAME].hrword |= BSF_APPEARED;
    return 0;
}

// ---- readers ----

int32_t GetRuns(int32_t side, int32_t slot, int32_t ingame)
{
    return batcounter(side, slot, ingame, BC_RUNS);
}
int32_t GetWalks(int32_t side, int32_t slot, int32_t ingame)
{
    return batcounter(side, slot, ingame, BC_WALKS);
}
int32_t GetRbi(int32_t side, int32_t slot, int32_t ingame)
{
    return batcounter(side, slot, ingame, BC_RBI);
}
int32_t GetAssists(int32_t side, int32_t slot, int32_t ingame)
{
    return batcounter(side, slot, ingame, BC_ASSISTS);
}
int32_t GetStolenBases(int32_t side, int32_t slot, int32_t ingame)
{
    return batcounter(side, slot, ingame, BC_STOLEN);
}
int32_t GetErrors(int32_t side, int32_t slot, int32_t ingame)
{
    return batcounter(side, slot, ingame, BC_ERRORS);
}
int32_t GetSingles(int32_t side, int32_t slot, int32_t ingame)
{
    return batcounter(side, slot, ingame, BC_SINGLES);
}
int32_t GetDoubles(int32_t side, int32_t slot, int32_t ingame)
{
    return batcounter(side, slot, ingame, BC_DOUBLES);
}
int32_t GetTriples(int32_t side, int32_t slot, int32_t ingame)
{
    return batcounter(side, slot, ingame, BC_TRIPLES);
}
int32_t GetHomeRuns(int32_t side, int32_t slot, int32_t ingame)
{
    return batcounter(side, slot, ingame, BC_HOMERUNS);
}
// There is no hits counter: hits are the sum of the four hit kinds.
int32_t GetHits(int32_t side, int32_t slot, int32_t ingame)
{
    return GetSingles(side, slot, ingame) + GetDoubles(side, slot, ingame) +
           GetTriples(side, slot, ingame) + GetHomeRuns(side, slot, ingame);
}
int32_t GetCaughtStealing(int32_t side, int32_t slot, int32_t ingame)
{
    return batcounter(side, slot, ingame, BC_CAUGHT);
}
int32_t GetAtBats(int32_t side, int32_t slot, int32_t ingame)
{
    return batcounter(side, slot, ingame, BC_ATBATS);
}
int32_t GetStrikeouts(int32_t side, int32_t slot, int32_t ingame)
{
    return batcounter(side, slot, ingame, BC_STRIKEOUTS);
}
int32_t GetPutouts(int32_t side, int32_t slot, int32_t ingame)
{
    return batcounter(side, slot, ingame, BC_PUTOUTS);
}
int32_t GetSacrificeFlies(int32_t side, int32_t slot, int32_t ingame)
{
    return batcounter(side, slot, ingame, BC_SACFLIES);
}
int32_t GetPitcherStrikeouts(int32_t side, int32_t slot, int32_t ingame)
{
    return pitchcounter(side, slot, ingame, PC_STRIKEOUTS);
}
int32_t GetOutsPitched(int32_t side, int32_t slot, int32_t ingame)
{
    return pitchcounter(side, slot, ingame, PC_OUTS);
}
int32_t GetHitsAllowed(int32_t side, int32_t slot, int32_t ingame)
{
    return pitchcounter(side, slot, ingame, PC_HITS);
}
int32_t GetWalksAllowed(int32_t side, int32_t slot, int32_t ingame)
{
    return pitchcounter(side, slot, ingame, PC_WALKS);
}
int32_t GetEarnedRuns(int32_t side, int32_t slot, int32_t ingame)
{
    return pitchcounter(side, slot, ingame, PC_EARNEDRUNS);
}
int32_t GetWins(int32_t side, int32_t slot, int32_t ingame)
{
    return pitchcounter(side, slot, ingame, PC_WINS);
}
int32_t GetLosses(int32_t side, int32_t slot, int32_t ingame)
{
    return pitchcounter(side, slot, ingame, PC_LOSSES);
}
int32_t GetInningsPitched(int32_t side, int32_t slot, int32_t ingame)
{
    // Whole innings only: 8 outs give 2.
    return GetOutsPitched(side, slot, ingame) / 3;
}

// ---- texts ----

int32_t FormatBattingAvg(int32_t side, int32_t slot, char *text, int32_t ingame)
{
    // With no divisor asked for, zero at-bats still get a text rather than an empty one.
    return ratetext(text, GetHits(side, slot, ingame), GetAtBats(side, slot, ingame), 0);
}

int32_t FormatSlugging(int32_t side, int32_t slot, char *text, int32_t ingame)
{
    int32_t s = GetSingles(side, slot, ingame), d = GetDoubles(side, slot, ingame);
    int32_t t = GetTriples(side, slot, ingame), h = GetHomeRuns(side, slot, ingame);
    int32_t ab = GetAtBats(side, slot, ingame);
    int32_t v = CalcSlugging(s, d, t, h, ab);
    if (v < 1000) {
        puttext(text, ".%03d", (int)v);
    } else {
        // Four characters hold two places past 1: rounded at the second.
        int32_t hundredths = RoundedRate((int64_t)s + 2 * d + 3 * t + 4 * h, 100, ab);
        // For example, 7 total bases in 3 at-bats give 233 hundredths and the text "2.33".
        puttext(text, "%d.%02d", (int)(hundredths / 100), (int)(hundredths % 100));
    }
    return v;
}

int32_t FormatOnBasePct(int32_t side, int32_t slot, char *text, int32_t ingame)
{
    int32_t walks = GetWalks(side, slot, ingame);
    // Hits and walks over at-bats, walks and sacrifice flies: 2 hits, 1 walk and 4 at-bats give 3
    // of 5, ".600".
    return ratetext(text, GetHits(side, slot, ingame) + walks,
                    GetAtBats(side, slot, ingame) + walks + GetSacrificeFlies(side, slot, ingame),
                    1);
}

int32_t FormatFieldingPct(int32_t side, int32_t slot, char *text, int32_t ingame)
{
    int32_t made = GetPutouts(side, slot, ingame) + GetAssists(side, slot, ingame);
    // Chances made over chances made plus errors; with no chances the text stays empty.
    return ratetext(text, made, made + GetErrors(side, slot, ingame), 1);
}

int32_t FormatStealPct(int32_t side, int32_t slot, char *text, int32_t ingame)
{
    int32_t sb = GetStolenBases(side, slot, ingame);
    // Steals over steals plus caught stealing; empty when he never ran.
    return ratetext(text, sb, sb + GetCaughtStealing(side, slot, ingame), 1);
}

int32_t FormatWinPct(int32_t side, int32_t slot, char *text, int32_t ingame)
{
    int32_t w = GetWins(side, slot, ingame);
    // Wins over decisions; empty without a decision.
    return ratetext(text, w, w + GetLosses(side, slot, ingame), 1);
}

int32_t FormatEra(int32_t side, int32_t slot, char *text, int32_t ingame)
{
    int32_t runs = GetEarnedRuns(side, slot, ingame), outs = GetOutsPitched(side, slot, ingame);
    // Each width rounded at its own last place: 9.996 is 10.0, not 9.99.
    int32_t hundredths = RoundedRate(runs, 2700, outs), tenths = RoundedRate(runs, 270, outs);
    if (hundredths < 1000)
        puttext(text, "%d.%02d", (int)(hundredths / 100), (int)(hundredths % 100));
    else if (tenths < 1000)
        puttext(text, "%d.%01d", (int)(tenths / 10), (int)(tenths % 10));
    else
        puttext(text, "%d", (int)RoundedRate(runs, 27, outs));
    // The text and the value are worked out apart; the returned value is in 16.16.
    return CalcEra(runs, outs);
}

int32_t FormatUniformNumber(int32_t side, int32_t slot, char *text)
{
    int32_t n = validslot(side, slot) ? (int32_t)GetAttr(game.attribs[side][slot], AF_UNIFORM) : 0;
    // A uniform value of 127 is shown as "00"; an invalid slot reads as 0 and shows "0".
    puttext(text, n == 127 ? "00" : "%d", (int)n);
    return n;
}

// ---- the newspaper's choices ----

void FindPlayerOfGame(int32_t *side, int32_t *slot)
{
    // Only a strictly higher first line-score column gives side 0, so a tie goes to side 1.
    int32_t s = game.linescore[0][0] > game.linescore[1][0] ? 0 : 1;
    *side = s;
    // Starting at 0 means only a score above 0 can set the slot.
    int32_t best = 0;
    for (int32_t i = 0; i < ROSTERSIZE; i++) {
        // For example, a home run with its own RBI and run scores 20 + 10 + 3 = 33.
        int32_t score = GetHomeRuns(s, i, 1) * 20 + GetStolenBases(s, i, 1) * 5 +
                        GetRbi(s, i, 1) * 10 + GetRuns(s, i, 1) * 3 + GetPutouts(s, i, 1) +
                        GetAssists(s, i, 1);
        // Strikeouts are added by the player's natural position in his attributes, not by where he
        // stands on the field.
        if (GetAttr(game.attribs[s][i], AF_POSITION) == POS_P)
            score += GetPitcherStrikeouts(s, i, 1) * 5;
        // The strict comparison keeps the earliest slot on a tied score.
        if (score > best) {
            best = score;
            *slot = i;
        }
    }
}

void FindTopHitters(int32_t n, int32_t *slots, int32_t *sides)
{
    int32_t keys[2 * ROSTERSIZE], values[2 * ROSTERSIZE];
    for (int32_t s = 0; s < 2; s++) {
        for (int32_t i = 0; i < ROSTERSIZE; i++) {
            int32_t score = 0;
            // A player without an at-bat scores 0 whatever else he did.
            if (GetAtBats(s, i, 1))
                score = GetSingles(s, i, 1) + GetHomeRuns(s, i, 1) * 10 + GetRbi(s, i, 1) * 7 +
                        GetStolenBases(s, i, 1) * 3 + GetRuns(s, i, 1) * 3 +
                        GetTriples(s, i, 1) * 5 + GetDoubles(s, i, 1) * 2;
            keys[s * ROSTERSIZE + i] = score;
            // The side rides in the sign: side 1's slots are stored complemented, so slot 0
            // becomes -1 and slot 3 becomes -4, and complementing again gives the slot back.
            values[s * ROSTERSIZE + i] = s ? ~i : i;
        }
    }
    sortdescending(2 * ROSTERSIZE, keys, values);
    // At most every slot of both sides is returned; slots and sides must hold n entries, and n of
    // 0 or less writes nothing.
    if (n > 2 * ROSTERSIZE) n = 2 * ROSTERSIZE;
    for (int32_t k = 0; k < n; k++) {
        sides[k] = values[k] < 0 ? 1 : 0;
        slots[k] = values[k] < 0 ? ~values[k] : values[k];
    }
}
