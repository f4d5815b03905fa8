// seasontest.h - the season tests' fixture: the league fixture with a
// season header and schedule files of the test's own in "DATA", and a new
// season built from them in the open master.
#pragma once
#include "leaguetest.h"
#include "schedgen.h"
#include "league/season.h"
#include "league/seasonres.h"

#include <string>
#include <vector>

// One place of a fixture day: home team, visitors.
struct FIXTURE_GAME {
    int32_t home, visitors;
};
using FIXTURE_DAY = std::vector<FIXTURE_GAME>;

inline std::vector<SCHED_DAY> fixturedays(const std::vector<FIXTURE_DAY> &days)
{
    std::vector<SCHED_DAY> out;
    for (const FIXTURE_DAY &d : days) {
        SCHED_DAY day = emptyday();
        for (size_t g = 0; g < d.size(); g++)
            day[g] = schedgame(d[g].home, d[g].visitors);
        out.push_back(day);
    }
    return out;
}

struct Season : League {
    SEASON_HEADER header{{26, 52, 104, 162}, {40, 80, 150, 200}, {100, 90, 80, 70}};

    void writeheader() { pc.write("DATA/SEASHDR.DAT", seasonheaderbytes(header)); }
    void writeschedule(int32_t length, const std::vector<SCHED_DAY> &days)
    {
        static const char *const names[SEASONLENGTHS] = {"DATA/SEAS26.DAT", "DATA/SEAS52.DAT",
                                                         "DATA/SEAS104.DAT", "DATA/SEAS162.DAT"};
        pc.write(names[length], schedulebytes(days));
    }
    // A new season of length 0 with the fixture days; games per team and
    // days from the header unless given.
    void newseason(const std::vector<FIXTURE_DAY> &days, int32_t games = -1, int32_t ndays = -1,
                   std::vector<int8_t> users = {-1, -1, -1, -1, -1, -1})
    {
        if (games > 0) header.games[0] = games;
        if (ndays > 0) header.days[0] = ndays;
        writeheader();
        writeschedule(0, fixturedays(days));
        start();
        NewSeason(0, 2, 9, 0, users.data());
    }
    SEASON_REC &season() { return *AccessSeason(); }
    // Standings set by hand: wins, losses, runs scored, runs allowed;
    // games played = wins + losses.
    void setrecord(int32_t team, int wins, int losses, int scored = 0, int allowed = 0)
    {
        STANDING_REC &r = season().standings[team];
        r.wins = (uint8_t)wins;
        r.losses = (uint8_t)losses;
        r.played = (uint8_t)(wins + losses);
        r.runsscored = (uint16_t)scored;
        r.runsallowed = (uint16_t)allowed;
    }
    void settoday(int32_t day)
    {
        season().control1 = PutSeasonField(season().control1, SC1_TODAY, (uint32_t)day);
    }
    void setdays(int32_t days)
    {
        season().control1 = PutSeasonField(season().control1, SC1_DAYS, (uint32_t)days);
    }
    int32_t days() { return GetScheduleDays(); }
    const SCHED_GAME &place(int32_t day, int32_t g) { return season().schedule[day][g]; }
};
