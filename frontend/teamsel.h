// teamsel.h - screen 3, team select: the home and visiting teams of an
// exhibition, a modem game or a new series, each shown with its rank in
// six categories worked out from last season's figures.
#pragma once
#include <cstdint>

constexpr int RATINGTEAMS = 30;        // teams 0-29; 28 and 29 are the All-Stars
constexpr int RATEDTEAMS = 28;         // the league's teams, ranked 0-27
constexpr int RATINGCOLUMNS = 6;       // pitching, on-base, slugging, fielding, stealing, overall
constexpr int32_t NORATING = -1000000; // a category without a divisor

enum RATING_COLUMN : int32_t {
    RATE_PITCHING = 0,
    RATE_ONBASE = 1,
    RATE_SLUGGING = 2,
    RATE_FIELDING = 3,
    RATE_STEALING = 4,
    RATE_OVERALL = 5,
};

// Places 0 (best) to 27 of teams 0-27 in each column; -1 for teams 28, 29.
using RATINGTABLE = int32_t[RATINGTEAMS][RATINGCOLUMNS];

// The value of each column for each league team, before ranking (exposed
// for the ranking's own check).
using RATINGVALUES = int64_t[RATEDTEAMS][RATINGCOLUMNS];
void CalcTeamValues(RATINGVALUES values);
// The values ranked: the table the screen shows.
void CalcTeamRatings(RATINGTABLE table);

// The two columns of the table with the panel's top-left corner at (x, y):
// the names and the six places, the cell being changed (side 0 home, 1
// visitors; row 0 the team, 1-6 the columns) in colour 1, the others in 6.
void DrawTeamRatings(int x, int y, int32_t home, int32_t away, const RATINGTABLE table,
                     int32_t side, int32_t row);

// The team after (step +1) or before (-1) team on the screen's row: on row
// 0 the next team number of 0-29; on a rating row the team one place lower
// (or higher) in that column, from an All-Star team the first (or last)
// placed.
int32_t StepTeam(int32_t team, int32_t step, int32_t row, const RATINGTABLE table);
