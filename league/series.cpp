// series.cpp - the series record: set-up, home pattern and calendar, the
// recording of finished games and the winner.
#include "series.h"
#include "gamesetup.h"
#include "plstats.h"
#include "store.h"
#include "cmn/debug.h"
#include "cmn/init.h"
#include "game/format.h"
#include "game/game.h"

#include <cstring>

namespace
{

// Keeps the state of one series: fields packed into a bit-field word, one line per game and each
// team's wins. InitSeries fills a cleared record, LaunchSeriesGame starts game number "played"
// with the home side taken from IsTeamAHome, and RecordSeriesGame writes the finished game into
// its line, counts the win and reports GetSeriesWinner. The calendar adds an extra day whenever
// the home side changes between games. Functions without a record argument act on the block from
// AccessSeries, which stops with a fatal error when no series is open.
const char SOURCE[] = "series";

// The line a game is recorded into: games played, never past the record's
// last line (a damaged length could ask for one).
int32_t lineindex(const SERIES_REC *s)
{
    int32_t played = (int32_t)GetSeriesField(s, SR_PLAYED);
    return played < SERIESLINES ? played : SERIESLINES - 1;
}

// The 10-bit id of a pitcher of record; 1023 (from -1) when none is.
uint32_t pitcherid(uint8_t side, uint8_t slot)
{
    int32_t id = side < 2 ? GetRosterPlayerId(game.team[side], slot) : -1;
    return (uint32_t)id & 0x3FF;
}

uint8_t clampbyte(int32_t v, int32_t top)
{
    return (uint8_t)(v < 0 ? 0 : v > top ? top : v);
}

} // namespace

uint32_t GetSeriesField(const SERIES_REC *s, SERIES_FIELD f)
{
    // Reads width bits starting at bit shift; width must stay below 32 for the mask to be defined.
    return (s->word >> f.shift) & ((1u << f.width) - 1);
}

void SetSeriesField(SERIES_REC *s, SERIES_FIELD f, uint32_t value)
{
    uint32_t mask = ((1u << f.width) - 1) << f.shift;
    // Value bits beyond the field's width are dropped, and the other fields of the word are left
    // unchanged.
    s->word = (s->word & ~mask) | ((value << f.shift) & mask);
}

SERIES_REC *AccessSeries()
{
    SERIES_REC *s = LocateSeriesBlock();
    if (!s) FATALERROR(SOURCE, "Attempted to access series when it was closed.\n");
    return s;
}

// On refusal the record is left unchanged. On success the whole record is zeroed first, so games,
// wins and played all start at 0, and SR_SETUP marks it usable.
int InitSeries(SERIES_REC *s, int32_t teama, int32_t teamb, int32_t length, int32_t injury,
               int32_t innings, int32_t swapped)
{
    // Eight game lines: seven games and one extra game after ties.
    if (length < 1 || length > SERIESMAXGAMES || innings < 1 || innings > SERIESMAXINNINGS) {
        printdebug("InitSeries - length %d, innings %d refused\n", (int)length, (int)innings);
        return 0;
    }
    std::memset(s, 0, sizeof *s);
    SetSeriesField(s, SR_TEAMA, (uint32_t)teama);
    SetSeriesField(s, SR_TEAMB, (uint32_t)teamb);
    SetSeriesField(s, SR_LENGTH, (uint32_t)length);
    SetSeriesField(s, SR_INJURY, (uint32_t)injury);
    SetSeriesField(s, SR_INNINGS, (uint32_t)innings);
    SetSeriesField(s, SR_SWAPPED, swapped ? 1 : 0);
    SetSeriesField(s, SR_SETUP, 1);
    return 1;
}

int NewSeries(int32_t teama, int32_t teamb, int32_t length, int32_t injury, int32_t innings)
{
    return InitSeries(AccessSeries(), teama, teamb, length, injury, innings, 0);
}

// 1-2 games: A is always home. 3-4 games: A is away only in game 0. 5-6 games: A is away in games
// 0 and 1. 7 or more: A is home in games 0, 1, 5 and 6.
int IsTeamAHome(const SERIES_REC *s, int32_t game)
{
    int32_t length = (int32_t)GetSeriesField(s, SR_LENGTH);
    if (length <= 2) return 1;
    if (length <= 4) return game != 0;
    if (length <= 6) return game >= 2;
    return game < 2 || game > 4; // 2-3-2
}

// Each game is one day after the last, or two when the home side changes. For a 2-3-2 series of 7
// the offsets are 0, 1, 3, 4, 5, 7 and 8.
int32_t GetSeriesDayOffset(const SERIES_REC *s, int32_t game)
{
    int32_t days = 0;
    for (int32_t n = 1; n <= game; n++)
        days += IsTeamAHome(s, n) != IsTeamAHome(s, n - 1) ? 2 : 1;
    return days;
}

int32_t GetSeriesGameDay(int32_t game)
{
    return SERIESFIRSTDAY + GetSeriesDayOffset(AccessSeries(), game);
}

char *FormatSeriesGameDate(char *out, int32_t game)
{
    return FormatDate(out, GetSeriesGameDay(game), 0);
}

int LaunchSeriesGame(int32_t kind, SERIES_REC *s)
{
    if (!GetSeriesField(s, SR_SETUP) || GetSeriesField(s, SR_LENGTH) == 0 ||
        GetSeriesWinner(s) != 0) {
        printdebug("LaunchSeriesGame - no game left in this series\n");
        return 0;
    }
    // A series that is not set up, has no length or already has a winner launches nothing.
    int32_t a = (int32_t)GetSeriesField(s, SR_TEAMA), b = (int32_t)GetSeriesField(s, SR_TEAMB);
    // A team not yet known, or one team on both sides, plays no game.
    if (a >= NUMTEAMS || b >= NUMTEAMS || a == b) {
        printdebug("LaunchSeriesGame - teams %d and %d refused\n", (int)a, (int)b);
        return 0;
    }
    // The game number is games played, so the home side follows the pattern for the next unplayed
    // game.
    int ahome = IsTeamAHome(s, (int32_t)GetSeriesField(s, SR_PLAYED));
    InitGame(kind, ahome ? a : b, ahome ? b : a, -1, -1, -1, (int32_t)GetSeriesField(s, SR_INNINGS),
             (int32_t)GetSeriesField(s, SR_INJURY), MAXINNINGS);
    return 1;
}

int LaunchNextSeriesGame()
{
    return LaunchSeriesGame(0, AccessSeries());
}

void SaveSeriesPlayerState()
{
    // Mirrors SaveGameStats but stores postseason lines into the series tables; only slots with a
    // pitching index below STAFFSIZE get pitching stats.
    for (int side = 0; side < 2; side++) {
        int32_t team = game.team[side];
        for (int32_t slot = 0; slot < game.nplayers[side] && slot < ROSTERSIZE; slot++) {
            PutSeriesBattingStats(team, slot, &game.batbox[side][slot].stats[BOX_POSTSEASON]);
            StorePlayerCondition(team, slot, &game.attribs[side][slot]);
            uint8_t idx = game.pitchidx[side][slot];
            if (idx >= STAFFSIZE) continue;
            PutSeriesPitchingStats(team, slot, &game.pitchbox[side][idx].stats[BOX_POSTSEASON]);
            StorePitcherCondition(team, slot, &game.pitchers[side][idx]);
        }
    }
}

int32_t RecordSeriesGame(SERIES_REC *s)
{
    int32_t length = (int32_t)GetSeriesField(s, SR_LENGTH);
    if (!GetSeriesField(s, SR_SETUP) || length == 0) {
        printdebug("RecordSeriesGame - the series is not set up\n");
        return 0;
    }
    SaveSeriesPlayerState();
    // The line is taken from games played before the increment, so game n goes into line n.
    int32_t index = lineindex(s);
    int32_t played = (int32_t)GetSeriesField(s, SR_PLAYED) + 1;
    SetSeriesField(s, SR_PLAYED, (uint32_t)played);

    SERIES_GAME &g = s->games[index];
    std::memset(&g, 0, sizeof g);
    // Lines always hold team A's figures first, whichever side A played on.
    int sidea = IsTeamAHome(s, index) ? SIDE_HOME : SIDE_AWAY, sideb = sidea ^ 1;
    int32_t last = game.inning < SERIESINNINGS ? game.inning : SERIESINNINGS;
    // runsbyinning is read from index 1, so inning n goes to column n - 1; the count of innings
    // played is capped at SERIESINNINGS.
    for (int32_t n = 1; n <= SERIESINNINGS; n++) {
        g.runs[0][n - 1] = game.runsbyinning[sidea][n];
        g.runs[1][n - 1] = game.runsbyinning[sideb][n];
    }
    g.last = (uint8_t)((last & SG_LASTINNING) | (game.batside == SIDE_HOME ? SG_HOMEBATTED : 0));
    g.runsa = game.linescore[sidea][0];
    g.runsb = game.linescore[sideb][0];
    g.hitsa = game.linescore[sidea][1];
    g.hitsb = game.linescore[sideb][1];
    g.errorsa = game.linescore[sidea][2];
    g.errorsb = game.linescore[sideb][2];
    // The winning pitcher's 10-bit id fills the low bits and the losing pitcher's the next 10.
    g.pitchers =
        pitcherid(game.winside, game.winpitcher) | pitcherid(game.loseside, game.losepitcher) << 10;

    // A drawn game counts toward played but adds a win to neither team.
    if (g.runsa > g.runsb) s->winsa = clampbyte(s->winsa + 1, 255);
    if (g.runsb > g.runsa) s->winsb = clampbyte(s->winsb + 1, 255);
    // Games after ties go on in the line past the last until one team
    // has more wins: games played stays at the length.
    if (played > length) SetSeriesField(s, SR_PLAYED, (uint32_t)length);
    return GetSeriesWinner(s);
}

int32_t RecordStandaloneSeriesGame()
{
    HoldMasterImage();
    int32_t result = RecordSeriesGame(AccessSeries());
    // A game the files cannot hold is not counted.
    if (!SaveRecordedResult()) return 0;
    return result;
}

// Returns 1 for A and 2 for B. Before every game is played, a team needs more than half the
// length: 4 of 7. Once all are played, more wins decides it, and a 2-2 split of 4 gives 0, so
// another game can be launched.
int32_t GetSeriesWinner(const SERIES_REC *s)
{
    int32_t length = (int32_t)GetSeriesField(s, SR_LENGTH);
    int32_t played = (int32_t)GetSeriesField(s, SR_PLAYED);
    if (length == 0) return 0;
    if (played < length) {
        if (s->winsb > length / 2) return 2;
        if (s->winsa > length / 2) return 1;
        return 0;
    }
    return s->winsa > s->winsb ? 1 : s->winsb > s->winsa ? 2 : 0;
}

int32_t GetOpenSeriesWinner()
{
    return GetSeriesWinner(AccessSeries());
}

int32_t SeriesStateOf(const SERIES_REC *s)
{
    // A series decided with every game played (after ties) has been won
    // too, though neither team has more than half the games.
    switch (GetSeriesWinner(s)) {
    case 1: return SS_AWON;
    case 2: return SS_BWON;
    default: break;
    }
    return s->winsa > s->winsb ? SS_ALEADS : s->winsb > s->winsa ? SS_BLEADS : SS_TIED;
}

int32_t GetSeriesState(int32_t *teama, int32_t *teamb)
{
    SERIES_REC *s = AccessSeries();
    if (teama) *teama = (int32_t)GetSeriesField(s, SR_TEAMA);
    if (teamb) *teamb = (int32_t)GetSeriesField(s, SR_TEAMB);
    return SeriesStateOf(s);
}

// Day offset of the next game's line, i.e. how many calendar days the series has taken so far.
int32_t GetSeriesDaysUsed(const SERIES_REC *s)
{
    return GetSeriesDayOffset(s, lineindex(s));
}

// Before any game, the caller's unplayed value is returned as it is. After that it is 1 day, or 2
// when the home side changes for the next game.
int32_t GetSeriesRestDays(const SERIES_REC *s, int32_t unplayed)
{
    int32_t played = lineindex(s);
    if (played == 0) return unplayed;
    return IsTeamAHome(s, played) == IsTeamAHome(s, played - 1) ? 1 : 2;
}

int GetSeriesTeamAHome(int32_t game)
{
    return IsTeamAHome(AccessSeries(), game);
}

int32_t GetSeriesLength()
{
    return (int32_t)GetSeriesField(AccessSeries(), SR_LENGTH);
}

int32_t GetSeriesGamesPlayed()
{
    return (int32_t)GetSeriesField(AccessSeries(), SR_PLAYED);
}

int32_t GetSeriesTeamA()
{
    return (int32_t)GetSeriesField(AccessSeries(), SR_TEAMA);
}

int32_t GetSeriesTeamB()
{
    return (int32_t)GetSeriesField(AccessSeries(), SR_TEAMB);
}

void GetSeriesGame(int32_t game, SERIES_GAME *out)
{
    // A game number outside the lines yields a zeroed line instead of a read past the array.
    if (game < 0 || game >= SERIESLINES) {
        std::memset(out, 0, sizeof *out);
        return;
    }
    *out = AccessSeries()->games[game];
}
