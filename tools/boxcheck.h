// boxcheck.h - the box score's identities on a finished game's record: per
// side the runs of the line score, of its inning cells and of the batters
// agree; the line score's hits are the batters' singles, doubles, triples
// and home runs and the other side's hits allowed; the batters' strikeouts
// and walks are the other side's pitchers'; the home runs agree with the
// batters'; the outs each side made at bat (from the inning, the half and
// the count) are the other side's outs pitched, and its own outs pitched
// are its fielders' put-outs and its pitchers' strike-outs; the plate
// appearances (at-bats + walks, hit batters among them, + sacrifice flies)
// have moved the batting order to its place; a decided game has one winning
// and one losing pitcher, on the right sides, and a tie has neither.
#pragma once
#include "game/game.h"

#include <string>
#include <vector>

// A game ended early (a key in a demo, a quit, a failed link) or a demo
// stopped by its time stands as it was in the middle of a play; of its
// identities only the runs, hits, home runs and walks are checked.
int cutshort(const GAME_DEF &record);
// One line for each identity that fails; empty when the box score holds.
std::vector<std::string> checkboxscore(const GAME_DEF &record);
// One line of the figures the identities compare, for a report.
std::string boxscoreline(const GAME_DEF &record);
// One line of a side's batting totals (0 home, 1 visitors): at-bats, hits,
// strike-outs, walks, stolen bases, times caught stealing and sacrifices.
std::string battingline(const GAME_DEF &record, int side);
