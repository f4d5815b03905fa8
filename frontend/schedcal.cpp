// schedcal.cpp - the schedule screen's calendar of one club's games, the
// games handed to the computer, the view placed on the next game a person
// plays, and that game set up.
#include "frontend/schedule.h"
#include "frontend/controls.h"

#include "cmn/debug.h"
#include "fekit/feinput.h"
#include "game/game.h"
#include "pc/machine.h"
#include "league/season.h"
#include "league/seasonres.h"

#include <cstring>

int32_t personsource;

namespace
{

void resetperson()
{
    personsource = 0;
}
PC_RESET personreset(resetperson);

constexpr int32_t LEAGUE1FIRST = 14;
constexpr int32_t ALLSTAR0 = 28, ALLSTAR1 = 29;
// Each turn ends a day or finds the season over; tie-break days can add a
// few to the schedule's 210.
constexpr int32_t MAXDAYTURNS = 2 * SEASONDAYS;

int32_t homeof(const SCHED_GAME &g)
{
    return (int32_t)GetSeasonField(g.word0, SG_HOME);
}

int32_t visitorsof(const SCHED_GAME &g)
{
    return (int32_t)GetSeasonField(g.word0, SG_VISITORS);
}

int isempty(const SCHED_GAME &g)
{
    return homeof(g) == EMPTYPLACE;
}

int isplayed(const SCHED_GAME &g)
{
    return GetSeasonField(g.word0, SG_PLAYED) != 0;
}

int iscomputer(const SCHED_GAME &g)
{
    return GetSeasonField(g.word0, SG_COMPUTER) != 0;
}

int isallstar(const SCHED_GAME &g)
{
    return GetSeasonField(g.word0, SG_ALLSTAR) != 0;
}

// A game a person plays, still to play.
int isusergame(const SCHED_GAME &g)
{
    return !isempty(g) && !isplayed(g) && !iscomputer(g);
}

int plays(const SCHED_GAME &g, int32_t team)
{
    return homeof(g) == team || visitorsof(g) == team;
}

int32_t allstarside(int32_t team)
{
    return team < LEAGUE1FIRST ? ALLSTAR0 : ALLSTAR1;
}

// The team whose game a person plays next on the day, -1 when none: the
// shown team's, else the first user team's that plays one, else the home
// team of the day's first.
int32_t nextgameteam(const SCHED_GAME *day, int32_t shown)
{
    int32_t first = -1;
    for (int32_t g = 0; g < DAYGAMES; g++) {
        if (!isusergame(day[g])) continue;
        if (plays(day[g], shown)) return shown;
        if (first < 0) first = g;
    }
    if (first < 0) return -1;
    for (int32_t u = 0; u < SEASONUSERS; u++) {
        int32_t user = GetUserTeam(u);
        if (user < 0) continue;
        for (int32_t g = 0; g < DAYGAMES; g++)
            if (isusergame(day[g]) && plays(day[g], user)) return user;
    }
    return homeof(day[first]);
}

// The person's controller on his club for the game set up: the shown
// club's side when it plays, else the first of his clubs that does. The
// game's set-up leaves every controller off the field; a person who goes
// on with Enter, as on every screen before, would hand his own game to the
// computer. A game of no club of his (one he took from the computer, the
// All-Star game) is left to the controller screen.
void seatperson(const SCHED_GAME &g, int32_t shown)
{
    int32_t side = -1;
    if (plays(g, shown)) {
        for (int32_t u = 0; u < SEASONUSERS && side < 0; u++)
            if (GetUserTeam(u) == shown) side = homeof(g) == shown ? SIDE_HOME : SIDE_AWAY;
    }
    for (int32_t u = 0; u < SEASONUSERS && side < 0; u++) {
        int32_t user = GetUserTeam(u);
        if (user >= 0 && plays(g, user)) side = homeof(g) == user ? SIDE_HOME : SIDE_AWAY;
    }
    if (side < 0) return;
    int32_t slot = AssignDevice(personsource, FEKEY_LEFT);
    if (slot >= 0) SetSlotSide(slot, side);
}

} // namespace

int32_t CalendarDay(const CALENDAR *cal, int32_t row, int32_t column)
{
    return (cal->firstweek + row) * CALCOLUMNS + column - cal->startweekday;
}

void BuildCalendar(CALENDAR *cal)
{
    int32_t days = GetScheduleDays();
    int32_t allstar = allstarside(cal->team);
    cal->startweekday = GetCalendarStartWeekday();
    cal->lastweek = (days + cal->startweekday) / CALCOLUMNS;
    for (int32_t c = 0; c < CALCELLS; c++) {
        cal->opponent[c] = CAL_NOGAME;
        cal->home[c] = cal->played[c] = cal->computer[c] = 0;
        cal->ownscore[c] = cal->oppscore[c] = cal->allstar[c] = 0;
        int32_t d = CalendarDay(cal, c / CALCOLUMNS, c % CALCOLUMNS);
        if (d < 0 || d >= days) continue;
        SCHED_GAME day[DAYGAMES];
        GetScheduleDay(d, day);
        for (const SCHED_GAME &g : day) {
            if (isempty(g)) continue;
            int32_t h = homeof(g), v = visitorsof(g);
            int home = h == cal->team || h == allstar;
            if (!home && v != cal->team && v != allstar) continue;
            uint8_t hr = (uint8_t)GetSeasonField(g.word0, SG_HOMERUNS);
            uint8_t vr = (uint8_t)GetSeasonField(g.word1, SG_VISITRUNS);
            cal->opponent[c] = (uint8_t)(home ? v : h);
            cal->home[c] = (uint8_t)home;
            cal->ownscore[c] = home ? hr : vr;
            cal->oppscore[c] = home ? vr : hr;
            cal->played[c] = (uint8_t)isplayed(g);
            cal->computer[c] = (uint8_t)iscomputer(g);
            cal->allstar[c] = (uint8_t)isallstar(g);
            break;
        }
    }
}

void ToggleComputerGame(CALENDAR *cal, int32_t row, int32_t column)
{
    if (row < 0 || row >= CALROWS || column < 0 || column >= CALCOLUMNS) return;
    int32_t c = row * CALCOLUMNS + column;
    int32_t d = CalendarDay(cal, row, column);
    if (d < 0 || d >= GetScheduleDays()) return;
    cal->computer[c] = (uint8_t)!cal->computer[c];
    SCHED_GAME day[DAYGAMES];
    GetScheduleDay(d, day);
    for (int32_t g = 0; g < DAYGAMES; g++)
        if (!isempty(day[g]) && (isallstar(day[g]) || plays(day[g], cal->team)))
            SetComputerGame(d, g, cal->computer[c]);
}

void SetCalendarToNextGame(CALENDAR *cal, int32_t *column, int32_t *row)
{
    int32_t days = GetScheduleDays();
    int32_t today = GetGameDay();
    int32_t d = today;
    if (IsRegularSeasonOver()) {
        d = days - 1;
        cal->team = GetSlotWinner(WS_DIVISION0);
    } else {
        int32_t found = -1;
        for (d = today; d < days && found < 0; d++) {
            SCHED_GAME day[DAYGAMES];
            GetScheduleDay(d, day);
            found = nextgameteam(day, cal->team);
        }
        if (found >= 0) {
            d--;
            cal->team = found;
        } else {
            d = today;
        }
    }
    if (cal->team < 0 || cal->team >= SEASONTEAMS) cal->team = GetUserTeam(0);
    if (cal->team < 0 || cal->team >= SEASONTEAMS) cal->team = 0;
    if (d < 0) d = 0;
    cal->startweekday = GetCalendarStartWeekday();
    cal->lastweek = (days + cal->startweekday) / CALCOLUMNS;
    cal->firstweek = 0;
    *column = (d + cal->startweekday) % CALCOLUMNS;
    *row = (d + cal->startweekday) / CALCOLUMNS;
    if (*row > 2) {
        cal->firstweek = *row - 2;
        *row = 2;
        if (cal->firstweek >= cal->lastweek - 5) {
            // The view keeps its last five weeks on screen; a schedule of
            // fewer weeks starts at its first.
            int32_t first = cal->lastweek - 4 < 0 ? 0 : cal->lastweek - 4;
            *row -= first - cal->firstweek;
            cal->firstweek = first;
        }
    }
    BuildCalendar(cal);
}

int32_t StartNextUserGame(int32_t team)
{
    for (int32_t turn = 0; turn < MAXDAYTURNS; turn++) {
        if (IsRegularSeasonOver()) return 0;
        int32_t today = GetSeasonToday();
        SCHED_GAME day[DAYGAMES];
        GetTodaySchedule(day);
        int32_t pick = -1;
        for (int32_t g = 0; g < DAYGAMES; g++) {
            if (!isusergame(day[g])) continue;
            if (pick < 0 || (plays(day[g], team) && !plays(day[pick], team))) pick = g;
        }
        if (pick >= 0) {
            LaunchScheduledGame(0, today, pick);
            seatperson(day[pick], team);
            return 0;
        }
        for (const SCHED_GAME &g : day)
            if (!isempty(g) && !isplayed(g) && iscomputer(g)) return 1;
        if (AdvanceSeasonDay() == 2) return 0;
    }
    printdebug("StartNextUserGame - the season did not end in %d days\n", (int)MAXDAYTURNS);
    return 0;
}
