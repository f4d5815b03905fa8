// schedgen.cpp - season header and schedule writers, the schedule
// generator and its checker (see schedgen.h).
//
// A league's season is a run of rounds: in each, the 14 teams of a league
// meet in pairs (one perfect matching) for a series of two or three games
// on consecutive days. Most of the matchings pair teams of a division
// (the two spare teams of the five-team divisions meet each other); the
// others come from a round robin of the whole league. Every matching is
// played twice, once in each half of the season, with the home teams
// swapped, so each team has exactly half its games at home. Off days fall
// after every fourth round, and the All-Star game stands alone between the
// halves with an off day on each side.
#include "schedgen.h"
#include "game/game.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

namespace
{

// Teams inside a league are numbered 0-13 in every matching; league 1's teams get 14 added only
// when the days are written, so both leagues share the same matching code.
constexpr int32_t LEAGUETEAMS = 14;
constexpr int32_t ROUNDSBETWEENOFFDAYS = 4;
constexpr int32_t ALLSTARHOME = TEAM_ALLSTARS1, ALLSTARVISITORS = TEAM_ALLSTARS0;

// A linear congruential generator whose next() returns 15 bits taken from bit 16 up of the state;
// a given seed always yields the same sequence, so makeseasonheader can regenerate each schedule
// and count its days to match the written files.
struct RANDOM {
    uint32_t state;
    uint32_t next()
    {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7FFF;
    }
    template <typename T> void shuffle(std::vector<T> &v)
    {
        // Fisher-Yates from the back: each position i-1 swaps with one at or before it, picked by
        // next() modulo the i positions left.
        for (size_t i = v.size(); i > 1; i--)
            std::swap(v[i - 1], v[next() % i]);
    }
};

using PAIRS = std::vector<std::array<int32_t, 2>>; // home, visitors (league-local)

// The pairs of four teams by choice 0-2.
void pairfour(const int32_t t[4], int choice, PAIRS &out)
{
    // The three ways to split four teams into two pairs; in each pair the first listed team is at
    // home.
    static const int PAIRINGS[3][4] = {{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2}};
    out.push_back({t[PAIRINGS[choice][0]], t[PAIRINGS[choice][1]]});
    out.push_back({t[PAIRINGS[choice][2]], t[PAIRINGS[choice][3]]});
}

// Division matching k: teams 0-4, 5-9 and 10-13 of the league paired
// inside their divisions; one spare team of each five-team division.
PAIRS divisionmatching(int32_t k)
{
    PAIRS out;
    int32_t spare[2];
    for (int32_t d = 0; d < 2; d++) {
        // The team left out rotates with k and differs between the two divisions; for k = 0,
        // division 0 leaves out team 0 and pairs (1,2),(3,4) by choice 0, while division 1 leaves
        // out 7 and pairs (5,8),(6,9) by choice 1.
        int32_t leftover = (k + 2 * d) % 5, rest[4], n = 0;
        for (int32_t i = 0; i < 5; i++)
            if (i != leftover) rest[n++] = 5 * d + i;
        spare[d] = 5 * d + leftover;
        // Adding k/5 to the choice means that after five rounds, when the same team is left out
        // again, its four division mates are paired another way.
        pairfour(rest, (k + k / 5 + d) % 3, out);
    }
    const int32_t c[4] = {10, 11, 12, 13};
    pairfour(c, k % 3, out);
    // The two left-out teams play each other as the seventh pair, so every result holds 7 pairs
    // that cover all 14 teams once.
    out.push_back({spare[0], spare[1]});
    return out;
}

// Round r of the round robin (circle method) over a permutation of the teams.
PAIRS circlematching(int32_t r, const std::vector<int32_t> &perm)
{
    PAIRS out;
    int32_t ring = LEAGUETEAMS - 1;
    // Circle method: perm[13] stays fixed and meets the rotating perm[r % 13], and the other
    // twelve pair symmetrically around r; for r = 0 the pairs are positions (13,0), (1,12), (2,11)
    // through (6,7).
    out.push_back({perm[LEAGUETEAMS - 1], perm[(size_t)(r % ring)]});
    for (int32_t i = 1; i < LEAGUETEAMS / 2; i++)
        out.push_back({perm[(size_t)((r + i) % ring)], perm[(size_t)((r + ring - i) % ring)]});
    return out;
}

// Rounds of three and two games: 3 x threes + 2 x twos = games, both even.
void roundcounts(int32_t games, int32_t &threes, int32_t &twos)
{
    // Searches for the smallest even count of two-game series that leaves the rest as an even
    // number of three-game series, even because each half gets half of each; 26 gives 6 threes and
    // 4 twos, 52 gives 16 and 2, 104 gives 32 and 4, 162 gives 54 and 0.
    for (twos = 0; twos <= games / 2; twos += 2)
        if ((games - 2 * twos) % 3 == 0 && ((games - 2 * twos) / 3) % 2 == 0) break;
    threes = (games - 2 * twos) / 3;
}

struct LEAGUE_ROUNDS {
    std::vector<PAIRS> matchings; // one per round of a half
};

// Every other round comes from the round robin in the long seasons, every
// third in the short ones, whose few rounds would otherwise leave a spare
// team of a division with as many games outside it as inside.
int32_t circleevery(int32_t rounds)
{
    // For example, 26 games make 5 rounds a half, which take rounds 1 and 4 from the round robin;
    // 162 games make 27, which take every odd round.
    return rounds >= 18 ? 2 : 3;
}

LEAGUE_ROUNDS leaguerounds(int32_t rounds, RANDOM &rnd)
{
    std::vector<int32_t> perm(LEAGUETEAMS);
    for (int32_t i = 0; i < LEAGUETEAMS; i++)
        perm[(size_t)i] = i;
    rnd.shuffle(perm);
    LEAGUE_ROUNDS l;
    int32_t every = circleevery(rounds);
    // d and c count separately how many division matchings and round-robin rounds have been used,
    // so each source is walked in order; round i is a round-robin round when i % every == 1.
    for (int32_t i = 0, d = 0, c = 0; i < rounds; i++) {
        PAIRS p = i % every == 1 ? circlematching(c++, perm) : divisionmatching(d++);
        // A coin flip per pair decides who hosts in the first half; makeschedule swaps the roles
        // for the second half.
        for (auto &pair : p)
            if (rnd.next() & 1) std::swap(pair[0], pair[1]);
        l.matchings.push_back(p);
    }
    return l;
}

// Writes the home and visiting teams of each filled place into teams, so it returns twice the
// number of games; teams needs room for 2 * DAYGAMES entries.
int32_t dayteams(const SCHED_DAY &day, int32_t *teams)
{
    int32_t n = 0;
    for (const SCHED_GAME &g : day) {
        if (schedhome(g) == EMPTYPLACE) continue;
        teams[n++] = schedhome(g);
        teams[n++] = schedvisitors(g);
    }
    return n;
}

} // namespace

SCHED_DAY emptyday()
{
    SCHED_DAY d;
    for (SCHED_GAME &g : d)
        g = SCHED_GAME{EMPTYPLACE, 0};
    return d;
}

SCHED_GAME schedgame(int32_t home, int32_t visitors, int allstar)
{
    SCHED_GAME g{0, 0};
    g.word0 = PutSeasonField(g.word0, SG_HOME, (uint32_t)home);
    g.word0 = PutSeasonField(g.word0, SG_VISITORS, (uint32_t)visitors);
    g.word0 = PutSeasonField(g.word0, SG_LEAGUE1, GetTeamLeague(home) == 1);
    g.word0 = PutSeasonField(g.word0, SG_ALLSTAR, allstar ? 1 : 0);
    g.word0 = PutSeasonField(g.word0, SG_STADIUM, (uint32_t)GetHomeStadium(home));
    return g;
}

int32_t schedhome(const SCHED_GAME &g)
{
    return (int32_t)GetSeasonField(g.word0, SG_HOME);
}

int32_t schedvisitors(const SCHED_GAME &g)
{
    return (int32_t)GetSeasonField(g.word0, SG_VISITORS);
}

std::vector<uint8_t> seasonheaderbytes(const SEASON_HEADER &header)
{
    std::vector<uint8_t> out(sizeof header);
    std::memcpy(out.data(), &header, sizeof header);
    return out;
}

std::vector<uint8_t> schedulebytes(const std::vector<SCHED_DAY> &days)
{
    std::vector<uint8_t> out(days.size() * sizeof(SCHED_DAY));
    // The empty case is skipped because memcpy must not be handed a null pointer from an empty
    // vector, even with a zero size.
    if (!days.empty()) std::memcpy(out.data(), days.data(), out.size());
    return out;
}

std::vector<SCHED_DAY> scheduledays(const std::vector<uint8_t> &bytes)
{
    std::vector<SCHED_DAY> days(bytes.size() / sizeof(SCHED_DAY));
    if (!days.empty()) std::memcpy(days.data(), bytes.data(), days.size() * sizeof(SCHED_DAY));
    return days;
}

std::vector<SCHED_DAY> makeschedule(int32_t length, uint32_t seed)
{
    // A length index outside 0..SEASONLENGTHS-1 is clamped to choose the games, but the raw index
    // still goes into the seed.
    int32_t games = SEASONGAMES[length < 0                ? 0
                                : length >= SEASONLENGTHS ? SEASONLENGTHS - 1
                                                          : length];
    // seed * 4 + length gives each of the four length indexes its own random stream for the same
    // seed.
    RANDOM rnd{seed * 4 + (uint32_t)length};
    int32_t threes, twos;
    roundcounts(games, threes, twos);
    // Each round is played once in each half, so half of all the series counted by roundcounts
    // belong to one half; for 26 games, (6 + 4) / 2 = 5 rounds.
    int32_t rounds = (threes + twos) / 2; // a half's rounds
    // The short series go to round-robin rounds first, so that the
    // division's rounds keep their weight.
    std::vector<int32_t> lengths((size_t)rounds, 3);
    // twos covers both halves, so one half gets twos / 2 short series; pass 0 places them on
    // round-robin rounds, and pass 1 places any left over on the earliest three-game rounds; for
    // 26 games the 2 short series fall on rounds 1 and 4, giving 3+2+3+3+2 = 13 games a half.
    int32_t shortones = twos / 2;
    for (int32_t pass = 0; pass < 2; pass++)
        for (int32_t i = 0; i < rounds && shortones > 0; i++)
            if (lengths[(size_t)i] == 3 && (pass == 1 || i % circleevery(rounds) == 1)) {
                lengths[(size_t)i] = 2;
                shortones--;
            }
    // Both leagues draw from the same generator, league 0 first, so changing anything drawn
    // earlier changes both leagues' rounds.
    LEAGUE_ROUNDS leagues[2] = {leaguerounds(rounds, rnd), leaguerounds(rounds, rnd)};
    std::vector<int32_t> order[2];
    for (int32_t i = 0; i < rounds; i++)
        order[0].push_back(i);
    order[1] = order[0];
    // The first half plays the rounds in the order they were built, and the second half replays
    // the same matchings in a shuffled order.
    rnd.shuffle(order[1]);

    std::vector<SCHED_DAY> days;
    for (int32_t half = 0; half < 2; half++) {
        for (int32_t r = 0; r < rounds; r++) {
            // An off day goes before rounds 4, 8, 12 and so on of each half, never before a half's
            // first round.
            if (r > 0 && r % ROUNDSBETWEENOFFDAYS == 0) days.push_back(emptyday());
            int32_t m = order[half][(size_t)r];
            for (int32_t g = 0; g < lengths[(size_t)m]; g++) {
                SCHED_DAY day = emptyday();
                int32_t place = 0;
                for (int32_t l = 0; l < 2; l++)
                    for (const auto &pair : leagues[l].matchings[(size_t)m]) {
                        // pair[half] is the home team: pair[0] in the first half and pair[1] in
                        // the second, so every matching is hosted once by each side.
                        int32_t home = pair[half] + LEAGUETEAMS * l;
                        int32_t away = pair[1 - half] + LEAGUETEAMS * l;
                        // Each league fills 7 places, so places 0-13 are used and the rest of the
                        // day's places stay empty.
                        day[(size_t)place++] = schedgame(home, away);
                    }
                days.push_back(day);
            }
        }
        // Between the halves come an off day, a day with only the All-Star game, and another off
        // day.
        if (half == 0) {
            days.push_back(emptyday());
            SCHED_DAY allstar = emptyday();
            allstar[0] = schedgame(ALLSTARHOME, ALLSTARVISITORS, 1);
            days.push_back(allstar);
            days.push_back(emptyday());
        }
    }
    return days;
}

SEASON_HEADER makeseasonheader(uint32_t seed)
{
    SEASON_HEADER h{};
    for (int32_t l = 0; l < SEASONLENGTHS; l++) {
        h.games[l] = SEASONGAMES[l];
        // Each schedule is regenerated just to count its days, so the header matches the files
        // only if both use the same seed; startday places the last day at SEASONLASTDAY, so a
        // 200-day schedule starts on day 68.
        h.days[l] = (int32_t)makeschedule(l, seed).size();
        h.startday[l] = SEASONLASTDAY - h.days[l];
    }
    return h;
}

int checkschedule(const std::vector<SCHED_DAY> &days, int32_t games, int32_t mindays,
                  std::string &report)
{
    char line[160];
    size_t before = report.size();
    auto fault = [&](const char *text) { report += text; };
    int32_t ndays = (int32_t)days.size();
    // The schedule's days plus mindays must fit within SEASONDAYS.
    if (ndays + mindays > SEASONDAYS) {
        std::snprintf(line, sizeof line, "%d days leave fewer than %d for tie-breaks\n", (int)ndays,
                      (int)mindays);
        fault(line);
    }
    // firstday and lastday stay -1 for a team that never plays, which leaves its off-day loop
    // empty.
    int32_t played[NUMLEAGUETEAMS] = {}, home[NUMLEAGUETEAMS] = {}, lastday[NUMLEAGUETEAMS];
    int32_t firstday[NUMLEAGUETEAMS];
    std::fill(lastday, lastday + NUMLEAGUETEAMS, -1);
    std::fill(firstday, firstday + NUMLEAGUETEAMS, -1);
    int32_t offdays[NUMLEAGUETEAMS] = {};
    std::map<std::pair<int32_t, int32_t>, int32_t> meetings;
    // opponent[d][t] holds team t's opponent on day d, or -1 if it has none; it drives both the
    // twice-a-day check and the series check.
    std::vector<std::array<int32_t, NUMLEAGUETEAMS>> opponent((size_t)ndays);
    int32_t allstars = 0;
    for (int32_t d = 0; d < ndays; d++) {
        opponent[(size_t)d].fill(-1);
        int32_t teams[2 * DAYGAMES];
        int32_t n = dayteams(days[(size_t)d], teams);
        // Up to 14 games a day, 7 per league.
        if (n / 2 > 14) {
            std::snprintf(line, sizeof line, "day %d: %d games\n", (int)d, (int)(n / 2));
            fault(line);
        }
        for (const SCHED_GAME &g : days[(size_t)d]) {
            int32_t h = schedhome(g), v = schedvisitors(g);
            if (h == EMPTYPLACE) continue;
            if (GetSeasonField(g.word0, SG_ALLSTAR)) {
                allstars++;
                int alone = n == 2;
                // nearmiddle means the middle third of the schedule; with 180 days, the game must
                // fall on days 60 to 120.
                int nearmiddle = d * 3 >= ndays && d * 3 <= 2 * ndays;
                if (h != ALLSTARHOME || v != ALLSTARVISITORS || !alone || !nearmiddle) {
                    std::snprintf(line, sizeof line,
                                  "day %d: All-Star game %d at %d, %s, %s mid-season\n", (int)d,
                                  (int)v, (int)h, alone ? "alone" : "not alone",
                                  nearmiddle ? "near" : "far from");
                    fault(line);
                }
                continue;
            }
            // Games with teams out of range, a team playing itself or teams from two leagues are
            // reported and then left out of every count.
            if (h >= NUMLEAGUETEAMS || v >= NUMLEAGUETEAMS || h == v ||
                GetTeamLeague(h) != GetTeamLeague(v)) {
                std::snprintf(line, sizeof line, "day %d: game %d at %d\n", (int)d, (int)v, (int)h);
                fault(line);
                continue;
            }
            for (int32_t t : {h, v}) {
                if (opponent[(size_t)d][(size_t)t] >= 0) {
                    std::snprintf(line, sizeof line, "day %d: team %d plays twice\n", (int)d,
                                  (int)t);
                    fault(line);
                }
                played[t]++;
                if (firstday[t] < 0) firstday[t] = d;
                lastday[t] = d;
            }
            opponent[(size_t)d][(size_t)h] = v;
            opponent[(size_t)d][(size_t)v] = h;
            home[h]++;
            // Meetings are keyed by the lower and then the higher team number, so each pair is
            // counted once whoever hosts.
            meetings[{std::min(h, v), std::max(h, v)}]++;
        }
    }
    if (allstars != 1) {
        std::snprintf(line, sizeof line, "%d All-Star games\n", (int)allstars);
        fault(line);
    }
    for (int32_t t = 0; t < NUMLEAGUETEAMS; t++) {
        // Off days are counted only between a team's first and last game, not before or after
        // them.
        for (int32_t d = firstday[t] + 1; d < lastday[t]; d++)
            if (opponent[(size_t)d][(size_t)t] < 0) offdays[t]++;
        int64_t division = 0, other = 0, divopp = 0, otheropp = 0;
        for (int32_t o = 0; o < NUMLEAGUETEAMS; o++) {
            if (o == t || GetTeamLeague(o) != GetTeamLeague(t)) continue;
            auto it = meetings.find({std::min(t, o), std::max(t, o)});
            int32_t m = it == meetings.end() ? 0 : it->second;
            int same = GetTeamLeague(t) == GetTeamLeague(o) && [&] {
                for (const DIVISION_TEAMS &dv : DIVISIONTEAMS)
                    if (t >= dv.first && t <= dv.last) return o >= dv.first && o <= dv.last;
                return false;
            }();
            (same ? division : other) += m;
            (same ? divopp : otheropp)++;
        }
        // Compares the average number of meetings per division opponent with the average per other
        // opponent, cross-multiplied to avoid dividing; 40 games against 4 division teams and 60
        // against 9 others gives 40*9 = 360 > 60*4 = 240.
        int moreinside = division * otheropp > other * divopp;
        int lastweek = lastday[t] >= ndays - 7;
        int series = 1;
        // On every game day the team must meet the same opponent on the day before or the day
        // after; a one-day meeting clears series and ends the loop.
        for (int32_t d = 0; d < ndays && series; d++) {
            int32_t o = opponent[(size_t)d][(size_t)t];
            if (o < 0) continue;
            int before = d > 0 && opponent[(size_t)d - 1][(size_t)t] == o;
            int after = d + 1 < ndays && opponent[(size_t)d + 1][(size_t)t] == o;
            if (!before && !after) series = 0;
        }
        if (played[t] != games || home[t] * 2 != games || !moreinside || !lastweek ||
            offdays[t] == 0 || !series) {
            std::snprintf(line, sizeof line, "team %d: %d games (%d at home)%s%s%s%s\n", (int)t,
                          (int)played[t], (int)home[t],
                          moreinside ? "" : ", no more games inside the division",
                          lastweek ? "" : ", idle in the last week",
                          offdays[t] ? "" : ", no off day",
                          series ? "" : ", a game outside a series");
            fault(line);
        }
    }
    // report may already hold text, so success is judged by whether anything was added since
    // before.
    return report.size() == before;
}

std::string teamcalendar(const std::vector<SCHED_DAY> &days, int32_t team)
{
    std::string out;
    char line[80];
    for (size_t d = 0; d < days.size(); d++)
        for (const SCHED_GAME &g : days[d]) {
            int32_t h = schedhome(g), v = schedvisitors(g);
            // Lists only the places where team plays; "v" marks a home game and "@" an away game
            // against the other team.
            if (h == EMPTYPLACE || (h != team && v != team)) continue;
            std::snprintf(line, sizeof line, "day %3d  %s %2d%s\n", (int)d, h == team ? "v" : "@",
                          (int)(h == team ? v : h),
                          GetSeasonField(g.word0, SG_ALLSTAR) ? "  All-Star game" : "");
            out += line;
        }
    return out;
}

int makeseasonfile(const std::string &name, std::vector<uint8_t> &out, std::string &error)
{
    if (name == "seashdr.dat") {
        out = seasonheaderbytes(makeseasonheader());
        return 1;
    }
    for (int32_t l = 0; l < SEASONLENGTHS; l++) {
        char file[16];
        // The file names come from SEASONGAMES, and only an exact match selects that length's
        // schedule, built with the default seed.
        std::snprintf(file, sizeof file, "seas%d.dat", (int)SEASONGAMES[l]);
        if (name != file) continue;
        out = schedulebytes(makeschedule(l));
        return 1;
    }
    error = name + ": not a season file";
    return 0;
}
