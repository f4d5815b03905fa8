// schedgen.h - the writers of "seashdr.dat" and the schedule files
// ("seas26.dat" ... "seas162.dat"), a seeded generator of the four
// schedules, and the checker of a schedule's rules, which the viewer
// korvaseason and the tests share.
#pragma once
#include "league/season.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using SCHED_DAY = std::array<SCHED_GAME, DAYGAMES>;

// A day of 16 empty places.
SCHED_DAY emptyday();
// A place as the schedule files hold it: the teams, the league-1 bit of the
// home team, the home team's park, not played, not computer-only.
SCHED_GAME schedgame(int32_t home, int32_t visitors, int allstar = 0);
int32_t schedhome(const SCHED_GAME &g);
int32_t schedvisitors(const SCHED_GAME &g);

std::vector<uint8_t> seasonheaderbytes(const SEASON_HEADER &header);
std::vector<uint8_t> schedulebytes(const std::vector<SCHED_DAY> &days);
// The days of a schedule file's bytes (whole days only).
std::vector<SCHED_DAY> scheduledays(const std::vector<uint8_t> &bytes);

constexpr uint32_t SCHEDULESEED = 1997;
constexpr int32_t SEASONGAMES[SEASONLENGTHS] = {26, 52, 104, 162};
constexpr int32_t SEASONLASTDAY = 268; // day of the year every season ends near
// The schedule of a length index: each team exactly its games, half of
// them at home, at most one a day; no games between the leagues, more
// inside the division; series on consecutive days with off days between;
// the All-Star game (28 at 29) alone on a day near mid-season.
std::vector<SCHED_DAY> makeschedule(int32_t length, uint32_t seed = SCHEDULESEED);
// The header of the four schedules that makeschedule gives for the seed.
SEASON_HEADER makeseasonheader(uint32_t seed = SCHEDULESEED);

// Checks a schedule of the given games per team against the rules above,
// every team playing in the last week and at least mindays days left for
// tie-breaks under 210; the faults, one a line, go to report. 1 when it
// keeps every rule.
int checkschedule(const std::vector<SCHED_DAY> &days, int32_t games, int32_t mindays,
                  std::string &report);
// One team's calendar: a line a day it plays, "day  date-free  @ or v  opponent".
std::string teamcalendar(const std::vector<SCHED_DAY> &days, int32_t team);

// The sample disc's files: "seashdr.dat" or one of the schedule files.
int makeseasonfile(const std::string &name, std::vector<uint8_t> &out, std::string &error);
