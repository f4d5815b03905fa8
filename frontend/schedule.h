// schedule.h - screen 14, the season's schedule: a month calendar of one
// club's games, single games handed to the computer, and the season played
// or simulated up to the next game a person plays, with the simulated
// games' line scores drawn as their innings pass.
#pragma once
#include <cstdint>

struct SHAPE_HEADER;

constexpr int32_t CALROWS = 5, CALCOLUMNS = 7;
constexpr int32_t CALCELLS = CALROWS * CALCOLUMNS;
constexpr uint8_t CAL_NOGAME = 255;
constexpr int32_t LINESCORE_CLINCH = 1423; // a division or a wild card was clinched

// The schedule screen's view of one club's games.
struct CALENDAR {
    int32_t team;
    int32_t firstweek;          // the week in the top row
    int32_t lastweek;           // (days + start weekday) / 7
    int32_t startweekday;       // of the season's day 0
    uint8_t opponent[CALCELLS]; // CAL_NOGAME: no game that day
    uint8_t home[CALCELLS];
    uint8_t played[CALCELLS];
    uint8_t computer[CALCELLS];
    uint8_t ownscore[CALCELLS];
    uint8_t oppscore[CALCELLS];
    uint8_t allstar[CALCELLS];
};

// The schedule day a cell stands for (may lie outside the schedule).
int32_t CalendarDay(const CALENDAR *cal, int32_t row, int32_t column);
// Fills the cells from the schedule for the shown team (and its league's
// All-Star side).
void BuildCalendar(CALENDAR *cal);
// Flips the cell's computer flag, and that of the day's All-Star game and
// of every game of the day the shown team plays.
void ToggleComputerGame(CALENDAR *cal, int32_t row, int32_t column);
// The view and the cursor on the next game a person plays (the last day and
// the first division winner once the regular season is over); the calendar
// rebuilt.
void SetCalendarToNextGame(CALENDAR *cal, int32_t *column, int32_t *row);
// Sets up today's next game a person plays (the shown team's first): 0
// when one was set up or the season is over, 1 when computer games must be
// simulated first. Days without either are ended. The game set up has the
// person's controller (personsource) on the side of his club.
int32_t StartNextUserGame(int32_t team);
// The input source the person at the schedule uses: the one whose button
// started the last game; key set 1 until then.
extern int32_t personsource;
// Simulates today's and the following days' computer games up to the next
// game a person plays (set up), tie-break games added or the playoffs
// seeded; 1 when the user stopped it. The drawing context and the input
// state are the schedule screen's, which this module keeps itself.
int32_t SimToNextUserGame(void *context, void *input);
// The simulator's progress callback and the clinch display: 0 keeps the
// music going; any other code draws the calendar with the simulation panel
// open and the game's line score in it.
void DrawSimLineScore(int32_t code);
// One frame of the schedule screen. tags: the bank's tags in the order
// "back", "bann", "inst", "blue", "red0", "gren", "grey", "bloc", "box0",
// "chck", "bord"; markers "mn00"-"mn02"; logos the 30 small logos.
void DrawCalendar(SHAPE_HEADER *const *tags, SHAPE_HEADER *const *markers,
                  SHAPE_HEADER *const *logos, const void *ball, const CALENDAR *cal, int32_t column,
                  int32_t row, int32_t slide, int32_t panel);

// The quick simulator that settles a game set up in the game record: the
// league's SimulateGame (null: the simulation is refused).
extern void (*schedulesimulator)();
