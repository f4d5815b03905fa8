// season.cpp - the season block: building a new season from the schedule
// files, the queries of its schedule and standings, the day numbers for
// rest and injuries, and the launch of a scheduled game.
#include "season.h"
#include "gamesetup.h"
#include "playoffs.h"
#include "plstats.h"
#include "cmn/debug.h"
#include "cmn/files.h"
#include "cmn/init.h"
#include "game/feload.h"
#include "game/format.h"
#include "game/options.h"
#include "game/paths.h"

#include <cstring>

namespace
{

const char SOURCE[] = "season";

// The file names are indexed by season length 0-3, in the same order as the header's tables.
const char *const SCHEDULEFILES[SEASONLENGTHS] = {"seas26.dat", "seas52.dat", "seas104.dat",
                                                  "seas162.dat"};
// One day of the schedule file is 16 places of 8 bytes, i.e. 128 bytes.
constexpr int32_t DAYBYTES = DAYGAMES * (int32_t)sizeof(SCHED_GAME);
constexpr int32_t LASTYEARDAY = 365;
constexpr int32_t STANDALONEPLAYOFFDAY = 293; // calendar base of the standalone playoffs

// Exhibition and all-star games ignore saved injuries and fatigue (see ApplyPlayerCondition and
// ApplyPitcherCondition).
int freshgame()
{
    int32_t type = GetGameType();
    return type == GT_EXHIBITION || type == GT_ALLSTARS;
}

// "seashdr.dat", checked before anything is taken from it: 1 when it was
// taken (the stop for a damaged one does not come back in the program, but
// a caller's exit hook may return: nothing of the file is used then).
int loadheader(int32_t length, SEASON_HEADER &h)
{
    // The header is zeroed first, so if the fatal stop returns, h holds no partial file data.
    h = SEASON_HEADER{};
    char path[PATHBUFSIZE];
    std::strcpy(path, MakeDataPath("seashdr.dat"));
    int32_t size = getfilesize(path);
    // The file must be exactly the three four-entry tables of 32-bit values.
    if (size != SEASONHEADERSIZE) {
        FATALERROR(SOURCE, "NewSeason - %s HAS %d BYTES, NOT %d\n", path, (int)size,
                   (int)SEASONHEADERSIZE);
        return 0;
    }
    LoadFileToBuffer(path, &h, SEASONHEADERSIZE);
    // Only the chosen length's column is checked. For length 3 that is games[3], days[3] and
    // startday[3].
    int32_t days = h.days[length], games = h.games[length], start = h.startday[length];
    // Each bound keeps a value inside the block or its control field: days up to 210 fit the
    // schedule array, games up to 255 fit the 8-bit SC1_GAMES field, and start days up to 365 fit
    // the 9-bit SC2_STARTDAY field.
    if (days < 1 || days > SEASONDAYS || games < 1 || games > 255 || start < 0 ||
        start > LASTYEARDAY) {
        FATALERROR(SOURCE, "NewSeason - %s: LENGTH %d HAS %d DAYS, %d GAMES, START DAY %d\n", path,
                   (int)length, (int)days, (int)games, (int)start);
        return 0;
    }
    return 1;
}

// The length's schedule file over the first days of the block: at most the
// header's days, never more than the block holds.
void loadschedule(SEASON_REC *s, int32_t length, int32_t days)
{
    char path[PATHBUFSIZE];
    std::strcpy(path, MakeDataPath(SCHEDULEFILES[length]));
    int32_t handle = 0, offset = 0, size = 0;
    openhandle(path, &handle, &offset, &size);
    // A negative size, or a size that is not a multiple of 128, stops the build before anything is
    // read.
    if (size < 0 || size % DAYBYTES != 0) {
        closehandle(handle);
        FATALERROR(SOURCE, "NewSeason - %s HAS %d BYTES, NOT A WHOLE NUMBER OF %d-BYTE DAYS\n",
                   path, (int)size, (int)DAYBYTES);
        return;
    }
    // The read takes the smaller of the file and the header's days. Example: a 200-day header
    // needs 25600 bytes, but a 12800-byte file reads only days 0-99, and days 100-199 stay empty.
    int32_t want = size < days * DAYBYTES ? size : days * DAYBYTES;
    // A failed seek counts as zero bytes read, so any nonzero want then fails the check below.
    int32_t got = seekhandle(handle, offset) < 0 ? 0 : readhandle(handle, s->schedule, want);
    closehandle(handle);
    if (got != want)
        FATALERROR(SOURCE, "NewSeason - %s COULD NOT BE READ (%d OF %d BYTES)\n", path, (int)got,
                   (int)want);
}

int validteam(uint32_t team)
{
    // The team number is unsigned, so this upper bound is the only check needed.
    return team <= TEAM_ALLSTARS1;
}

// Places of the file naming a team that does not exist would index the
// standings out of range: they are emptied.
void checkplaces(SEASON_REC *s, int32_t days)
{
    // Only the days the header declares are checked; later days were already set empty by
    // NewSeason.
    for (int32_t d = 0; d < days; d++)
        for (int32_t g = 0; g < DAYGAMES; g++) {
            SCHED_GAME &p = s->schedule[d][g];
            uint32_t home = GetSeasonField(p.word0, SG_HOME);
            // Empty places are skipped, and their visitors field is never inspected.
            if (home == EMPTYPLACE) continue;
            uint32_t away = GetSeasonField(p.word0, SG_VISITORS);
            if (validteam(home) && validteam(away)) continue;
            printdebug("NewSeason - day %d place %d names teams %u and %u: emptied\n", (int)d,
                       (int)g, home, away);
            // Word 1 is cleared as well, so the emptied place keeps no visitors' runs.
            p.word0 = EMPTYPLACE;
            p.word1 = 0;
        }
}

// Both control-word readers go through AccessSeason, so they stop fatally when no season block is
// open.
int32_t cword1(SEASON_FIELD f)
{
    return (int32_t)GetSeasonField(AccessSeason()->control1, f);
}

int32_t cword2(SEASON_FIELD f)
{
    return (int32_t)GetSeasonField(AccessSeason()->control2, f);
}

int stagebegun(const SEASON_REC *s)
{
    return GetSeasonField(s->control3, SC3_PLAYOFFS) != 0;
}

} // namespace

SEASON_REC *AccessSeason()
{
    SEASON_REC *s = LocateSeasonBlock();
    if (!s) FATALERROR(SOURCE, "Attempted to access season when it was closed.\n");
    return s;
}

SEASON_REC *AccessSeasonForPlayoffs()
{
    return AccessSeason();
}

void NewSeason(int32_t length, int32_t injuries, int32_t innings, int32_t, const int8_t *users)
{
    SEASON_REC *s = AccessSeason();
    if (length < 0 || length >= SEASONLENGTHS) {
        FATALERROR(SOURCE, "NewSeason - UNKNOWN SEASON LENGTH %d\n", (int)length);
        return;
    }
    // The length is checked before this clear, so an unknown length stops without touching the
    // block. After the clear, every control word, standing and bracket byte is zero and every
    // place is set empty. Days past those the file fills stay empty.
    std::memset(s, 0, sizeof *s);
    for (auto &day : s->schedule)
        for (SCHED_GAME &p : day)
            p.word0 = EMPTYPLACE;
    SEASON_HEADER h;
    // If the header fails and the stop returns, the block stays cleared with SC4_STARTED at 0.
    // GetGameDay and GetRestDays then treat it as a master with no season.
    if (!loadheader(length, h)) return;
    int32_t days = h.days[length];
    loadschedule(s, length, days);
    checkplaces(s, days);
    // With no users array, all six entries become -1 and no team is a user team.
    for (int32_t n = 0; n < SEASONUSERS; n++)
        s->users[n] = users ? users[n] : (int8_t)-1;
    s->control1 = PutSeasonField(s->control1, SC1_GAMES, (uint32_t)h.games[length]);
    s->control1 = PutSeasonField(s->control1, SC1_DAYS, (uint32_t)days);
    s->control1 = PutSeasonField(s->control1, SC1_TODAY, 0);
    // The tie day starts at the day after the last scheduled one, e.g. 162 for a 162-day header.
    s->control2 = PutSeasonField(s->control2, SC2_TIEDAY, (uint32_t)days);
    s->control2 = PutSeasonField(s->control2, SC2_STARTDAY, (uint32_t)h.startday[length]);
    s->control2 = PutSeasonField(s->control2, SC2_INJURY, (uint32_t)injuries);
    s->control2 = PutSeasonField(s->control2, SC2_INNINGS, (uint32_t)innings);
    // Every winner byte becomes -1 (undecided).
    std::memset(s->winners, -1, sizeof s->winners);
    s->control3 = PutSeasonField(s->control3, SC3_PLAYOFFS, 0);
    // This marking reads s->users through IsUserTeam, so it must come after the users are stored.
    // Each filled place that is not an All-Star game and has no user team on either side is marked
    // computer-only.
    for (int32_t d = 0; d < days; d++)
        for (SCHED_GAME &p : s->schedule[d]) {
            uint32_t home = GetSeasonField(p.word0, SG_HOME);
            if (home == EMPTYPLACE || GetSeasonField(p.word0, SG_ALLSTAR)) continue;
            if (IsUserTeam((int32_t)home) ||
                IsUserTeam((int32_t)GetSeasonField(p.word0, SG_VISITORS)))
                continue;
            p.word0 = PutSeasonField(p.word0, SG_COMPUTER, 1);
        }
    // The started bit is set last, so a stop earlier in the build leaves the season unstarted.
    s->control4 = PutSeasonField(s->control4, SC4_STARTED, 1);
}

int IsUserTeam(int32_t team)
{
    const SEASON_REC *s = AccessSeason();
    // The u >= 0 test keeps an unused -1 entry from matching a team number of -1.
    for (int8_t u : s->users)
        if (u >= 0 && u == team) return 1;
    return 0;
}

int32_t GetUserTeam(int32_t n)
{
    if (n < 0 || n >= SEASONUSERS) return -1;
    return AccessSeason()->users[n];
}

void GetScheduleDay(int32_t day, SCHED_GAME *out)
{
    const SEASON_REC *s = AccessSeason();
    // Any day outside 0-209 gives 16 empty places instead of reading outside the block.
    if (day < 0 || day >= SEASONDAYS) {
        // A day past the block reads as empty places.
        for (int32_t g = 0; g < DAYGAMES; g++)
            out[g] = SCHED_GAME{EMPTYPLACE, 0};
        return;
    }
    std::memcpy(out, s->schedule[day], sizeof s->schedule[day]);
}

void GetTodaySchedule(SCHED_GAME *out)
{
    GetScheduleDay(GetSeasonToday(), out);
}

int32_t GetScheduleDays()
{
    return cword1(SC1_DAYS);
}

void GetStanding(int32_t team, STANDING_REC *out)
{
    const SEASON_REC *s = AccessSeason();
    // A team outside 0-27, including the two All-Star sides, gets an all-zero standing.
    if (team < 0 || team >= SEASONTEAMS) {
        *out = STANDING_REC{};
        return;
    }
    *out = s->standings[team];
}

int32_t GetSlotWinner(int32_t slot)
{
    if (slot < 0 || slot >= WINNERSLOTS) return -1;
    return AccessSeason()->winners[slot];
}

int IsRegularSeasonOver()
{
    return stagebegun(AccessSeason());
}

int32_t GetDivision(int32_t team)
{
    // The first division whose last team is at or above the number wins. A number past every
    // division falls to the last one.
    for (int32_t d = 0; d < NUMDIVISIONS; d++)
        if (team <= DIVISIONTEAMS[d].last) return d;
    return NUMDIVISIONS - 1;
}

int32_t GetWildCardSlot(int32_t team)
{
    // Teams 0-13 take wild card 6 and every other number takes 7.
    return team <= 13 ? WS_WILDCARD0 : WS_WILDCARD1;
}

void SetComputerGame(int32_t day, int32_t place, int32_t flag)
{
    SCHED_GAME *p = GetSchedulePlace(day, place);
    // An out-of-range or empty place is left alone, so only real games carry the computer flag.
    if (!p || GetSeasonField(p->word0, SG_HOME) == EMPTYPLACE) return;
    p->word0 = PutSeasonField(p->word0, SG_COMPUTER, flag ? 1 : 0);
}

int32_t GetCalendarStartWeekday()
{
    return GetWeekday(cword2(SC2_STARTDAY));
}

char *FormatSeasonDate(char *out, int32_t day, int32_t style)
{
    // When gv.mode is 2 the standalone playoffs count from a fixed base; otherwise counting starts
    // from the season's start day. Example: start day 90 and day 5 give FormatDate of day 95.
    int32_t base = gv.mode == 2 ? STANDALONEPLAYOFFDAY : cword2(SC2_STARTDAY);
    return FormatDate(out, base + day, style);
}

int32_t GetGameDay()
{
    // The days of the season's playoffs and of the standalone playoffs and
    // series count the games and travel days of their series. A season game
    // set up with no season in the master (a test's, a tool's) counts day 1.
    if (gv.mode == 1) {
        // LocateSeasonBlock is used here rather than AccessSeason, so a master with no season
        // gives day 1 instead of a fatal stop.
        const SEASON_REC *s = LocateSeasonBlock();
        if (!s || !GetSeasonField(s->control4, SC4_STARTED)) return 1;
        if (!stagebegun(s)) return GetSeasonToday();
        // Playoff days continue the season count. Example: today 180 with 7 bracket days used
        // gives 187.
        return GetSeasonToday() + GetPlayoffDaysUsed((const PLAYOFF_REC *)s->playoffs);
    }
    if (gv.mode == 2 && LocatePlayoffsBlock()) return GetPlayoffDaysUsed(LocatePlayoffsBlock());
    if (GetGameType() == GT_SERIES && LocateSeriesBlock())
        return GetSeriesDaysUsed(LocateSeriesBlock());
    return 1;
}

int32_t GetRestDays(int32_t team)
{
    int32_t type = GetGameType();
    if (type == GT_SERIES && LocateSeriesBlock()) return GetSeriesRestDays(LocateSeriesBlock(), 1);
    if (type == GT_PLAYOFFS && gv.mode == 2 && LocatePlayoffsBlock())
        return GetPlayoffRestDays(LocatePlayoffsBlock(), team);
    // Exhibition, all-star and other game types always rest exactly one day.
    if (type != GT_SEASON && type != GT_PLAYOFFS) return 1;
    if (gv.mode != 1) return 1;
    // A season game set up with no season in the master (a test's, a
    // tool's) rests a day, as any other game, rather than stopping.
    const SEASON_REC *s = LocateSeasonBlock();
    if (!s || !GetSeasonField(s->control4, SC4_STARTED)) return 1;
    // The rest between the games of a series is counted on the bracket.
    if (stagebegun(s)) return GetPlayoffRestDays((const PLAYOFF_REC *)s->playoffs, team);
    int32_t today = GetSeasonToday();
    // The scan goes back from yesterday to the team's last scheduled place, filled or played.
    // Example: today 10 with the last game on day 7 gives 3 days. A team with no earlier game gets
    // today + 1, so on day 0 it gets 1.
    for (int32_t d = today - 1; d >= 0; d--) {
        // The 9-bit today field can exceed 210, so days outside the schedule array are skipped.
        if (d >= SEASONDAYS) continue;
        for (const SCHED_GAME &p : s->schedule[d]) {
            if (GetSeasonField(p.word0, SG_HOME) == EMPTYPLACE) continue;
            if ((int32_t)GetSeasonField(p.word0, SG_HOME) == team ||
                (int32_t)GetSeasonField(p.word0, SG_VISITORS) == team)
                return today - d;
        }
    }
    return today + 1;
}

void LaunchScheduledGame(int32_t kind, int32_t day, int32_t place)
{
    SEASON_REC *s = AccessSeason();
    if (stagebegun(s)) {
        // The season's bracket launches its own games.
        LaunchPlayoffGame(kind);
        return;
    }
    const SCHED_GAME *p = GetSchedulePlace(day, place);
    if (!p || GetSeasonField(p->word0, SG_HOME) == EMPTYPLACE) {
        FATALERROR(SOURCE, "LaunchScheduledGame - DAY %d PLACE %d HOLDS NO GAME\n", (int)day,
                   (int)place);
        return;
    }
    // The day and place of the game being played go into control word 3 before InitGame starts it.
    s->control3 = PutSeasonField(s->control3, SC3_DAY, (uint32_t)day);
    s->control3 = PutSeasonField(s->control3, SC3_GAME, (uint32_t)place);
    InitGame(kind, (int32_t)GetSeasonField(p->word0, SG_HOME),
             (int32_t)GetSeasonField(p->word0, SG_VISITORS),
             (int32_t)GetSeasonField(p->word0, SG_STADIUM), -1, -1, GetSeasonInnings(),
             GetSeasonInjuries(), 25);
}

void ApplyPlayerCondition(int32_t team, int32_t slot, PLAYER_ATTR *attr)
{
    if (!attr) return;
    // Exhibition and all-star games clear the injury fields without reading the saved tables.
    if (freshgame()) {
        SetAttr(*attr, AF_INJUREDUNTIL, 0);
        SetAttr(*attr, AF_INJURY, 0);
        return;
    }
    LoadPlayerCondition(team, slot, attr);
}

void ApplyPitcherCondition(int32_t team, int32_t slot, PITCHER_ATTR *attr)
{
    if (!attr) return;
    // The saved condition is always loaded first. A fresh game then replaces the stamina with the
    // full stamina of the pitcher's rating and resets the day last pitched to 0.
    LoadPitcherCondition(team, slot, attr);
    if (!freshgame()) return;
    attr->stamina = (uint8_t)FreshStamina(GetPitcherField(*attr, PF_STAMINA));
    SetPitcherField(*attr, PF_LASTPITCHED, 0);
}

int32_t GetSeasonToday()
{
    return cword1(SC1_TODAY);
}

int32_t GetSeasonGames()
{
    return cword1(SC1_GAMES);
}

int32_t GetSeasonInnings()
{
    return cword2(SC2_INNINGS);
}

int32_t GetSeasonInjuries()
{
    return cword2(SC2_INJURY);
}

SCHED_GAME *GetSchedulePlace(int32_t day, int32_t place)
{
    SEASON_REC *s = AccessSeason();
    // Callers must check for null. GetSchedulePlace is the only route from a day and place to a
    // writable place.
    if (day < 0 || day >= SEASONDAYS || place < 0 || place >= DAYGAMES) return nullptr;
    return &s->schedule[day][place];
}
