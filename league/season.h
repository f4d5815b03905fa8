// season.h - the season block of the master save: the schedule of up to
// 210 days, the standings, the user teams, the eight playoff places, the
// tie-break state, the season's own playoff bracket and four control words;
// and the header of the season lengths ("seashdr.dat") with the schedule
// files ("seas26.dat" ... "seas162.dat") that a new season is built from.
#pragma once
#include "loadsave.h"

#include <cstddef>
#include <cstdint>

constexpr int32_t SEASONDAYS = 210;   // days the schedule can hold
constexpr int32_t DAYGAMES = 16;      // places of one day
constexpr int32_t SEASONTEAMS = 28;   // teams with a standing; 28, 29 the All-Star sides
constexpr int32_t SEASONUSERS = 6;    // user-controlled teams
constexpr int32_t WINNERSLOTS = 8;    // playoff places
constexpr int32_t TIEBREAKTEAMS = 14; // teams one tie can list
constexpr int32_t SEASONLENGTHS = 4;  // 26, 52, 104, 162 games
constexpr int32_t EMPTYPLACE = 63;    // home team of an empty place
constexpr int32_t SEASONHEADERSIZE = 48;

// The eight playoff places: the six division winners, then the wild cards.
enum WINNER_SLOT : int32_t {
    WS_DIVISION0 = 0,
    WS_DIVISION1,
    WS_DIVISION2,
    WS_DIVISION3,
    WS_DIVISION4,
    WS_DIVISION5,
    WS_WILDCARD0 = 6, // league 0: teams 0-13
    WS_WILDCARD1 = 7, // league 1: teams 14-27
};

#pragma pack(push, 1)
// One place of a day: two little-endian words.
//  word 0: bits 0-5 home team (63 empty), 6-11 visitors, 12 computer-only,
//          13 played, 14 home team in league 1, 15 All-Star game,
//          16-20 stadium, 21-27 home runs, 28-31 not used
//  word 1: bits 0-6 visitors' runs
struct SCHED_GAME {
    uint32_t word0;
    uint32_t word1;
};
static_assert(sizeof(SCHED_GAME) == 8);

struct STANDING_REC {
    uint8_t wins;
    uint8_t losses;
    uint8_t streak; // current winning streak
    uint8_t unused3;
    uint16_t runsscored;
    uint16_t runsallowed;
    uint8_t played; // games played
    uint8_t unused9[3];
};
static_assert(sizeof(STANDING_REC) == 12);

// The teams of one tie for a playoff place and how their games went.
struct TIEBREAK_REC {
    int8_t teams[TIEBREAKTEAMS];
    uint8_t wins[TIEBREAKTEAMS];
    uint8_t played[TIEBREAKTEAMS];
    uint8_t count; // teams listed
};
static_assert(sizeof(TIEBREAK_REC) == 43);

struct SEASON_REC {
    SCHED_GAME schedule[SEASONDAYS][DAYGAMES];
    STANDING_REC standings[SEASONTEAMS];
    int8_t users[SEASONUSERS];   // -1 unused
    int8_t winners[WINNERSLOTS]; // by WINNER_SLOT, -1 undecided
    uint8_t tiebreaks[WINNERSLOTS];
    TIEBREAK_REC ties[WINNERSLOTS];
    uint8_t playoffs[PLAYOFFRECSIZE]; // the season's bracket, a PLAYOFF_REC
    uint32_t control1;                // see the SC1_ fields
    uint32_t control2;                // SC2_
    uint32_t control3;                // SC3_
    uint32_t control4;                // bit 0: the season has been set up
};
static_assert(sizeof(SEASON_REC) == SEASONRECSIZE);
static_assert(offsetof(SEASON_REC, standings) == 26880);
static_assert(offsetof(SEASON_REC, users) == 27216);
static_assert(offsetof(SEASON_REC, winners) == 27222);
static_assert(offsetof(SEASON_REC, tiebreaks) == 27230);
static_assert(offsetof(SEASON_REC, ties) == 27238);
static_assert(offsetof(SEASON_REC, playoffs) == 27582);
static_assert(offsetof(SEASON_REC, control1) == 31104);
static_assert(offsetof(SEASON_REC, control4) == 31116);

// "seashdr.dat": three tables by season length index.
struct SEASON_HEADER {
    int32_t games[SEASONLENGTHS];    // games per team
    int32_t days[SEASONLENGTHS];     // schedule days
    int32_t startday[SEASONLENGTHS]; // day of the year of day 0
};
static_assert(sizeof(SEASON_HEADER) == SEASONHEADERSIZE);
#pragma pack(pop)

// A field of a word: its lowest bit and its width.
struct SEASON_FIELD {
    uint8_t shift;
    uint8_t width;
};

// SCHED_GAME word 0 (word 1 holds only the visitors' runs, bits 0-6).
constexpr SEASON_FIELD SG_HOME = {0, 6};
constexpr SEASON_FIELD SG_VISITORS = {6, 6};
constexpr SEASON_FIELD SG_COMPUTER = {12, 1};
constexpr SEASON_FIELD SG_PLAYED = {13, 1};
constexpr SEASON_FIELD SG_LEAGUE1 = {14, 1};
constexpr SEASON_FIELD SG_ALLSTAR = {15, 1};
constexpr SEASON_FIELD SG_STADIUM = {16, 5};
constexpr SEASON_FIELD SG_HOMERUNS = {21, 7};
constexpr SEASON_FIELD SG_VISITRUNS = {0, 7}; // of word 1
// Control word 1.
constexpr SEASON_FIELD SC1_DAYS = {0, 9};  // schedule days in use
constexpr SEASON_FIELD SC1_GAMES = {9, 8}; // games per team
constexpr SEASON_FIELD SC1_TODAY = {17, 9};
// Control word 2.
constexpr SEASON_FIELD SC2_TIEDAY = {0, 9};   // first day a tie-break game may take
constexpr SEASON_FIELD SC2_STARTDAY = {9, 9}; // day of the year of day 0
constexpr SEASON_FIELD SC2_INJURY = {18, 4};
constexpr SEASON_FIELD SC2_INNINGS = {22, 4};
// Control word 3.
constexpr SEASON_FIELD SC3_DAY = {0, 9};       // day of the game being played
constexpr SEASON_FIELD SC3_GAME = {9, 5};      // its place within the day
constexpr SEASON_FIELD SC3_PLAYOFFS = {14, 1}; // the playoffs stage has begun
// Control word 4.
constexpr SEASON_FIELD SC4_STARTED = {0, 1};

inline uint32_t GetSeasonField(uint32_t word, SEASON_FIELD f)
{
    return (word >> f.shift) & ((1u << f.width) - 1);
}

// The word with the field's low bits replaced. The words lie unaligned in
// the master save's image: they are read and stored by value.
inline uint32_t PutSeasonField(uint32_t word, SEASON_FIELD f, uint32_t value)
{
    uint32_t mask = ((1u << f.width) - 1) << f.shift;
    return (word & ~mask) | ((value << f.shift) & mask);
}

struct PLAYER_ATTR;
struct PITCHER_ATTR;

// The season block of the open master; a fatal stop when there is none.
SEASON_REC *AccessSeason();
// The same gate, for the playoff code.
SEASON_REC *AccessSeasonForPlayoffs();

// Builds a new season of the length index (0-3: 26, 52, 104, 162 games)
// from "seashdr.dat" and the length's schedule file. unused is not read.
// A header whose days are outside 1-210, whose games per team are outside
// 1-255 or whose start day is outside 0-365, and a schedule file that is
// not a whole number of days, stop the program naming the file; a file
// shorter than the header's days leaves the rest of the days empty, and a
// place naming a team outside 0-29 is emptied and logged.
void NewSeason(int32_t length, int32_t injuries, int32_t innings, int32_t unused,
               const int8_t *users);

int IsUserTeam(int32_t team);
int32_t GetUserTeam(int32_t n);
void GetTodaySchedule(SCHED_GAME *out);            // 16 places
void GetScheduleDay(int32_t day, SCHED_GAME *out); // 16 places
int32_t GetScheduleDays();
void GetStanding(int32_t team, STANDING_REC *out);
int32_t GetSlotWinner(int32_t slot); // -1 undecided
// The playoffs stage has begun.
int IsRegularSeasonOver();
int32_t GetDivision(int32_t team);     // 0-5
int32_t GetWildCardSlot(int32_t team); // 6 or 7
void SetComputerGame(int32_t day, int32_t place, int32_t flag);
int32_t GetCalendarStartWeekday();
// FormatDate of the season's day: a marker byte, then the text.
char *FormatSeasonDate(char *out, int32_t day, int32_t style);

// The day number for rest and injuries.
int32_t GetGameDay();
// Days of rest before the team's next game.
int32_t GetRestDays(int32_t team);
// kind 0 played on the field, 1 quick-simulated.
void LaunchScheduledGame(int32_t kind, int32_t day, int32_t place);

// The saved condition, except in exhibition and all-star games, which
// start every player fresh.
void ApplyPlayerCondition(int32_t team, int32_t slot, PLAYER_ATTR *attr);
void ApplyPitcherCondition(int32_t team, int32_t slot, PITCHER_ATTR *attr);

// Fields of the control words, for the season's own modules.
int32_t GetSeasonToday();
int32_t GetSeasonGames();   // games per team
int32_t GetSeasonInnings(); // number of innings
int32_t GetSeasonInjuries();
// A place of the schedule; null outside the 210 x 16 places.
SCHED_GAME *GetSchedulePlace(int32_t day, int32_t place);
