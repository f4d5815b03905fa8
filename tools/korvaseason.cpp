// korvaseason - looks at schedules and seasons.
//
//   korvaseason check <schedule file> <games per team>
//       checks the schedule's rules and prints every fault (exit 1 on any)
//   korvaseason team <schedule file> <team 0-29>
//       prints the team's calendar
//   korvaseason run <install folder> <length 0-3> [injury level] [seed]
//       plays a whole season with the quick simulator on a headless PC
//       whose drive C: is the folder (its data folder holding the player
//       data base and the season files; the master save and season slot 0
//       are written there), checks it and prints its figures (exit 1 on a
//       fault)
//   korvaseason save <master save file>
//       prints the season block: control words, standings by division,
//       the playoff places, the tie-breaks and the bracket's state with
//       its champion once the final is decided
#include "schedgen.h"
#include "seasonrun.h"
#include "viewerpc.h"
#include "toolargs.h"
#include "toolfile.h"
#include "frontend/bracket.h"
#include "league/loadsave.h"
#include "league/playoffs.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

constexpr int32_t TIEBREAKDAYS = 8; // days a schedule leaves for tie-breaks at least

const char USAGE[] = "usage: korvaseason check <schedule> <games> | team <schedule> <team> | "
                     "run <folder> <length> [injuries] [seed] | save <master save>\n";

int number(const char *text, long low, long high, long *out)
{
    if (toolnumber(text, low, high, out)) return 1;
    std::fprintf(stderr, "korvaseason: %s: expected a number %ld..%ld\n", text, low, high);
    return 0;
}

int loadschedule(const char *path, std::vector<SCHED_DAY> &days)
{
    std::vector<uint8_t> bytes;
    if (!toolinputfile(path) || !readhostfile(path, bytes)) return 0;
    if (bytes.size() % sizeof(SCHED_DAY) != 0) {
        std::fprintf(stderr, "korvaseason: %s: %zu bytes, not a whole number of days\n", path,
                     bytes.size());
        return 0;
    }
    days = scheduledays(bytes);
    return 1;
}

void dumpseason(const SEASON_REC &s)
{
    std::printf("days in use %u, games per team %u, today %u\n",
                GetSeasonField(s.control1, SC1_DAYS), GetSeasonField(s.control1, SC1_GAMES),
                GetSeasonField(s.control1, SC1_TODAY));
    std::printf("first tie-break day %u, calendar start %u, injury level %u, innings %u\n",
                GetSeasonField(s.control2, SC2_TIEDAY), GetSeasonField(s.control2, SC2_STARTDAY),
                GetSeasonField(s.control2, SC2_INJURY), GetSeasonField(s.control2, SC2_INNINGS));
    std::printf("game in play: day %u place %u; playoffs stage %u; set up %u\n",
                GetSeasonField(s.control3, SC3_DAY), GetSeasonField(s.control3, SC3_GAME),
                GetSeasonField(s.control3, SC3_PLAYOFFS), GetSeasonField(s.control4, SC4_STARTED));
    std::printf("user teams:");
    for (int8_t u : s.users)
        std::printf(" %d", u);
    std::printf("\n");
    for (int d = 0; d < NUMDIVISIONS; d++) {
        std::printf("division %d           W   L  strk   RS   RA   G\n", d);
        for (int t = DIVISIONTEAMS[d].first; t <= DIVISIONTEAMS[d].last; t++) {
            const STANDING_REC &r = s.standings[t];
            std::printf("  team %2d          %3u %3u  %4u %4u %4u %3u\n", t, r.wins, r.losses,
                        r.streak, r.runsscored, r.runsallowed, r.played);
        }
    }
    static const char *const slots[WINNERSLOTS] = {"division 0",  "division 1", "division 2",
                                                   "division 3",  "division 4", "division 5",
                                                   "wild card 0", "wild card 1"};
    for (int n = 0; n < WINNERSLOTS; n++) {
        const TIEBREAK_REC &t = s.ties[n];
        std::printf("%-12s winner %3d  tie-break passes %u", slots[n], s.winners[n],
                    s.tiebreaks[n]);
        for (int i = 0; i < t.count && i < TIEBREAKTEAMS; i++)
            std::printf("%s team %d %u-%u", i ? "," : ":", t.teams[i], t.wins[i],
                        t.played[i] - t.wins[i]);
        std::printf("\n");
    }
    int32_t current = 0;
    uint32_t flags = 0;
    std::memcpy(&current, s.playoffs, 4);
    std::memcpy(&flags, s.playoffs + PLAYOFFRECSIZE - 4, 4);
    std::printf("bracket: current series %d, set up %u\n", (int)current, flags & 1);
    PLAYOFF_REC bracket;
    std::memcpy(&bracket, s.playoffs, sizeof bracket);
    if (IsPlayoffFinalDecided(&bracket))
        std::printf("champion %d\n", (int)BracketChampion(&bracket));
    else
        std::printf("champion none\n");
}

} // namespace

int main(int argc, char **argv)
{
    if (!toolflags(argc, argv, nullptr, USAGE)) return 1;
    if (argc == 4 && !std::strcmp(argv[1], "check")) {
        long games;
        std::vector<SCHED_DAY> days;
        if (!number(argv[3], 1, 255, &games) || !loadschedule(argv[2], days)) return 1;
        std::string report;
        int ok = checkschedule(days, (int32_t)games, TIEBREAKDAYS, report);
        std::printf("%zu days\n%s%s", days.size(), report.c_str(), ok ? "every rule kept\n" : "");
        return ok ? 0 : 1;
    }
    if (argc == 4 && !std::strcmp(argv[1], "team")) {
        long team;
        std::vector<SCHED_DAY> days;
        if (!number(argv[3], 0, 29, &team) || !loadschedule(argv[2], days)) return 1;
        std::fputs(teamcalendar(days, (int32_t)team).c_str(), stdout);
        return 0;
    }
    if (argc >= 4 && argc <= 6 && !std::strcmp(argv[1], "run")) {
        long length, injuries = 0, seed = 1;
        if (!number(argv[3], 0, 3, &length)) return 1;
        if (argc >= 5 && !number(argv[4], 0, 4, &injuries)) return 1;
        if (argc >= 6 && !number(argv[5], 0, 2147483647, &seed)) return 1;
        if (!toolfolder(argv[2])) return 1;
        startviewerpc(argv[2]);
        SEASON_RUN run = runseason((int32_t)length, (int32_t)injuries, 9, (uint32_t)seed);
        std::fputs(seasonrunreport(run).c_str(), stdout);
        return run.faults.empty() ? 0 : 1;
    }
    if (argc == 3 && !std::strcmp(argv[1], "save")) {
        std::vector<uint8_t> bytes;
        if (!toolinputfile(argv[2]) || !readhostfile(argv[2], bytes)) return 1;
        if (bytes.size() != (size_t)MASTERSAVESIZE) {
            std::fprintf(stderr, "korvaseason: %s: %zu bytes, a master save has %d\n", argv[2],
                         bytes.size(), (int)MASTERSAVESIZE);
            return 1;
        }
        SEASON_REC s;
        std::memcpy(&s, bytes.data() + offsetof(MASTER_SAVE, season), sizeof s);
        dumpseason(s);
        return 0;
    }
    toolusage(USAGE);
    return 1;
}
