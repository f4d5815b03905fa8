// season.h - screens 13 (season set-up: length, innings, injuries and the
// clubs the players manage) and 15 (standings: the six divisions' tables on
// a card that turns), and the rows of a division's table they draw.
#pragma once
#include <cstdint>

struct SHAPE_HEADER;
struct WINDOW_HEADER;

constexpr int32_t FEF_TEAMABBR = 4;
constexpr int32_t FEF_SEASONSC = 15;
constexpr int32_t FEF_SEASONSE = 17;
constexpr int32_t FEF_SEASONST = 18;

constexpr int32_t SEASONCLUBS = 28;     // the clubs a player may manage
constexpr int32_t SETUPSLOTS = 6;       // the set-up's team slots
constexpr int32_t FIRSTCANDIDATE = 14;  // the candidate club on entry
constexpr int32_t STANDINGSWINDOWS = 6; // one a division
constexpr int32_t MAXDIVISIONTEAMS = 5;

// The division each window holds, in window order: league 0 West, league 1
// West, league 0 Central, league 1 Central, league 0 East, league 1 East.
struct DIVISION_RANGE {
    int32_t first, last;
};
constexpr DIVISION_RANGE WINDOWTEAMS[STANDINGSWINDOWS] = {{10, 13}, {24, 27}, {5, 9},
                                                          {19, 23}, {0, 4},   {14, 18}};
// The window shown at each card position: league 0's three divisions West
// to East, then league 1's.
constexpr int32_t WINDOWORDER[STANDINGSWINDOWS] = {0, 2, 4, 1, 3, 5};

// A row of a division's table.
struct STANDINGS_ROW {
    int32_t team;
    int32_t wins, losses, played;
    int32_t behind;     // games behind x 100
    int32_t percentage; // x 1000
    int32_t difference; // wins - losses
};

// The next team from team by step (+1 or -1), modulo 28, that is not among
// the n entries of list.
int32_t NextFreeTeam(const uint8_t *list, int32_t n, int32_t team, int32_t step);

// The tie-break pass over a division already in order of wins - losses:
// count passes over neighbouring places, where two of equal games behind
// change places when the first has the lower percentage. behind and
// percentage are by row, order by place.
void SortStandings(int32_t count, const int32_t *behind, const int32_t *percentage, int32_t *order);

// The rows of the window's division from the season's standings (rows in
// team order) and the order of the table; the number of rows.
int32_t BuildDivisionRows(int32_t window, STANDINGS_ROW *rows, int32_t *order);

// The texts of a row: ".575", "1.00"; "2.5", "3", "0".
void FormatPercentage(char *out, int32_t size, int32_t percentage);
void FormatGamesBehind(char *out, int32_t size, int32_t behind);

// Builds the six division windows (each as large as the "amrn" picture)
// and draws their tables in the small font: tags are "amrn", "natl",
// "west", "cent", "east"; logos the 30 small logos.
void DrawDivisionStandings(const void *font, WINDOW_HEADER **windows, SHAPE_HEADER *const *tags,
                           SHAPE_HEADER *const *logos);
