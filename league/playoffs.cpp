// playoffs.cpp - the playoff bracket: set-up, the recording of its games,
// winners moving on and the later series built as their teams are known.
#include "playoffs.h"
#include "season.h"
#include "cmn/debug.h"
#include "cmn/init.h"
#include "game/options.h"
#include "pc/machine.h"

#include <cstring>

// None of the four standalone first-round series starts swapped.
const PLAYOFF_PAIRING standalonepairings[FIRSTROUNDSERIES] = {
    {6, 1, 0}, {12, 3, 0}, {25, 20, 0}, {14, 24, 0}};

// Set by RecordPlayoffGame after each counted game and cleared to 0 when the PC is reset.
int32_t playoffround;

namespace
{

const char SOURCE[] = "playoffs";

void resetplayoffs()
{
    playoffround = 0;
}
PC_RESET playoffsreset(resetplayoffs);

// A current index outside 0-6 falls back to the final, so every reader indexes inside the seven
// series; for example, -1 or 7 reads series 6.
int32_t currentof(const PLAYOFF_REC *b)
{
    return b->current >= 0 && b->current < BRACKETSERIES ? b->current : FINALSERIES;
}

SEASON_REC *seasonblock()
{
    return LocateSeasonBlock();
}

// Tells the season's bracket from the standalone one by address alone. That choice decides a later
// series' length and whether the wild-card swap applies.
int isseasonbracket(const PLAYOFF_REC *b)
{
    SEASON_REC *season = seasonblock();
    return season && (const void *)b == (const void *)season->playoffs;
}

// Turns an option index into an odd series length, clamped at 7 games: 0 gives 1, 1 gives 3, 2
// gives 5, and 3 or more gives 7.
uint32_t lengthof(uint8_t index)
{
    return 2u * (index > 3 ? 3u : index) + 1u;
}

int setup(PLAYOFF_REC *b, const PLAYOFF_PAIRING *pairings, int32_t length, int32_t injury,
          int32_t innings)
{
    // Zeroing the whole record leaves every later series with length 0 and innings 0.
    // IsBracketSlotSelectable, GetPlayoffRestDays and RecordPlayoffGame's search read that as "not
    // built".
    std::memset(b, 0, sizeof *b);
    // When a first-round series is refused, this returns 0 at once, with the earlier series
    // already built and neither the current series nor PO_SETUP set.
    for (int32_t i = 0; i < FIRSTROUNDSERIES; i++)
        if (!InitSeries(&b->series[i], pairings[i].teama, pairings[i].teamb, length, injury,
                        innings, pairings[i].swapped))
            return 0;
    for (int32_t i = FIRSTROUNDSERIES; i < BRACKETSERIES; i++) {
        // Both sides marked unknown, so that AdvancePlayoffWinner builds the series only once each
        // feeder has sent its winner.
        SetSeriesField(&b->series[i], SR_TEAMA, SERIESNOTEAM);
        SetSeriesField(&b->series[i], SR_TEAMB, SERIESNOTEAM);
    }
    b->current = 0;
    b->flags |= PO_SETUP;
    return 1;
}

} // namespace

PLAYOFF_REC *AccessPlayoffs()
{
    PLAYOFF_REC *b = LocatePlayoffsBlock();
    if (!b) FATALERROR(SOURCE, "Attempted to access playoffs when it was closed.\n");
    return b;
}

PLAYOFF_REC *GetBracket()
{
    if (gv.mode != 1) return AccessPlayoffs();
    SEASON_REC *season = seasonblock();
    if (!season) FATALERROR(SOURCE, "Attempted to access season when it was closed.\n");
    return (PLAYOFF_REC *)season->playoffs;
}

int NewPlayoffs(const PLAYOFF_PAIRING *pairings, int32_t length, int32_t injury, int32_t innings)
{
    return setup(GetBracket(), pairings, length, injury, innings);
}

int SeedSeasonPlayoffs(PLAYOFF_REC *bracket, const PLAYOFF_PAIRING *pairings, int32_t injury,
                       int32_t innings)
{
    return setup(bracket, pairings, SEASONROUNDLENGTH, injury, innings);
}

void AdvancePlayoffWinner(PLAYOFF_REC *bracket, int32_t result, int32_t next, int32_t won,
                          int32_t asteama)
{
    // An index outside the bracket makes this a no-op rather than a write past the seven series.
    if (next < 0 || next >= BRACKETSERIES || won < 0 || won >= BRACKETSERIES) return;
    SERIES_REC *from = &bracket->series[won], *to = &bracket->series[next];
    // Result 1 takes team A; any other result takes team B.
    uint32_t winner = GetSeriesField(from, result == 1 ? SR_TEAMA : SR_TEAMB);
    SetSeriesField(to, asteama ? SR_TEAMA : SR_TEAMB, winner);
    uint32_t a = GetSeriesField(to, SR_TEAMA), b = GetSeriesField(to, SR_TEAMB);
    if (a != SERIESNOTEAM && b != SERIESNOTEAM) {
        int season = isseasonbracket(bracket);
        int32_t length;
        if (season) {
            printdebug("Initing Playoffs Season \n");
            length = SEASONLATERLENGTH;
        } else if (next == FINALSERIES) {
            printdebug("Initing New WORLD Series \n");
            printdebug("gv.playofflenwor = %i\n", (int)gv.playofflenwor);
            length = (int32_t)lengthof(gv.playofflenwor);
        } else {
            printdebug("Initing New LEAGUE Series \n");
            printdebug("gv.playofflenlea = %i\n", (int)gv.playofflenlea);
            length = (int32_t)lengthof(gv.playofflenlea);
        }
        // The wild card never has the home advantage in a league series.
        int swap = 0;
        if (season) {
            SEASON_REC *s = seasonblock();
            // A wild card drawn as team A of a league series is swapped to team B. For example, if
            // series 4 has a = the wild card 0 team, then InitSeries gets (b, a) with swap set.
            if (next == 4 && (int32_t)a == s->winners[WS_WILDCARD0]) swap = 1;
            if (next == 5 && (int32_t)a == s->winners[WS_WILDCARD1]) swap = 1;
        }
        // Injury and innings settings carry over from the series just won.
        InitSeries(to, (int32_t)(swap ? b : a), (int32_t)(swap ? a : b), length,
                   (int32_t)GetSeriesField(from, SR_INJURY),
                   (int32_t)GetSeriesField(from, SR_INNINGS), swap);
    }
    // The recording that moved the winner on saves the bracket whole: a
    // save of its own here would put the series on the disk as won even
    // when the game's own save then fails.
}

int32_t RecordPlayoffGame()
{
    HoldMasterImage();
    PLAYOFF_REC *b = GetBracket();
    int32_t cur = currentof(b);
    int32_t result = RecordSeriesGame(&b->series[cur]);
    // A game the files cannot hold is not counted.
    if (result == 0) {
        SaveRecordedResult();
        return 0;
    }
    // Series 0-3 give stage 5, series 4 and 5 give 6, and the final gives 7.
    playoffround = cur < FIRSTROUNDSERIES ? 5 : cur < FINALSERIES ? 6 : 7;
    // Series 0 and 1 feed series 4, and 2 and 3 feed series 5. An even index goes in as team A;
    // for example, series 3 sends its winner to series 5 as team B.
    if (cur < FINALSERIES) AdvancePlayoffWinner(b, result, 4 + cur / 2, cur, cur % 2 == 0);
    // The next series is the first one built that has no winner yet (one
    // whose games are all played with equal wins goes on).
    b->current = FINALSERIES;
    for (int32_t i = 0; i < BRACKETSERIES; i++)
        if (GetSeriesField(&b->series[i], SR_LENGTH) != 0 && GetSeriesWinner(&b->series[i]) == 0) {
            b->current = i;
            break;
        }
    // The bracket has already changed in memory, but a failed save still reports 0 to the caller.
    if (!SaveRecordedResult()) return 0;
    return result;
}

int LaunchPlayoffGame(int32_t kind)
{
    PLAYOFF_REC *b = GetBracket();
    return LaunchSeriesGame(kind, &b->series[currentof(b)]);
}

int32_t ReadPlayoffSeriesState(int32_t *teama, int32_t *teamb)
{
    if (gv.mode == 0) {
        printdebug("\nError - Tried to access playoffs even though no current one set up.\n\n");
        return 0;
    }
    PLAYOFF_REC *b = GetBracket();
    const SERIES_REC *s = &b->series[currentof(b)];
    if (teama) *teama = (int32_t)GetSeriesField(s, SR_TEAMA);
    if (teamb) *teamb = (int32_t)GetSeriesField(s, SR_TEAMB);
    return SeriesStateOf(s);
}

int32_t GetPlayoffDaysUsed(const PLAYOFF_REC *bracket)
{
    int32_t cur = currentof(bracket);
    // The stage offsets are 0 for the first round, 8 for the league series and 18 for the final;
    // with 2 days used in the final this gives 20.
    int32_t stage = cur < FIRSTROUNDSERIES ? 0 : cur < FINALSERIES ? 8 : 18;
    return stage + GetSeriesDaysUsed(&bracket->series[cur]);
}

int32_t GetPlayoffRestDays(const PLAYOFF_REC *bracket, int32_t team)
{
    // Searching from the last series down finds the team's latest built series; innings 0 marks a
    // series that set-up zeroed and nothing has built yet.
    for (int32_t i = BRACKETSERIES - 1; i >= 0; i--) {
        const SERIES_REC *s = &bracket->series[i];
        if (GetSeriesField(s, SR_INNINGS) == 0) continue;
        if ((int32_t)GetSeriesField(s, SR_TEAMA) != team &&
            (int32_t)GetSeriesField(s, SR_TEAMB) != team)
            continue;
        return GetSeriesRestDays(s, 2);
    }
    return 1;
}

int IsBracketSlotSelectable(const PLAYOFF_REC *bracket, int32_t slot)
{
    if (slot < 0 || slot >= 2 * BRACKETSERIES) return 0;
    int32_t t = slot / 2;
    const SERIES_REC *s = &bracket->series[t];
    // A series not yet built can be chosen only in the first round.
    if (GetSeriesField(s, SR_LENGTH) == 0) return t < FIRSTROUNDSERIES;
    if (t == FINALSERIES) return 1;
    return GetSeriesWinner(s) == 0;
}

int32_t NextSelectableSlot(const PLAYOFF_REC *bracket, int32_t slot, int32_t step)
{
    constexpr int32_t SLOTS = 2 * BRACKETSERIES;
    int32_t s = slot;
    for (int32_t n = 0; n < SLOTS; n++) {
        // The double modulo keeps a negative step in range: slot 0 with step -1 gives ((-1) % 14 +
        // 14) % 14 = 13.
        s = ((s + step) % SLOTS + SLOTS) % SLOTS;
        if (IsBracketSlotSelectable(bracket, s)) return s;
    }
    return slot;
}

int IsPlayoffFinalDecided(const PLAYOFF_REC *bracket)
{
    return GetSeriesWinner(&bracket->series[FINALSERIES]) != 0;
}
