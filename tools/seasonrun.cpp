// seasonrun.cpp - a whole simulated season and its checks (see seasonrun.h).
#include "seasonrun.h"
#include "league/leaders.h"
#include "league/playoffs.h"
#include "league/loadsave.h"
#include "league/playerdb.h"
#include "league/plstats.h"
#include "league/season.h"
#include "league/seasonres.h"
#include "league/simulate.h"
#include "league/store.h"
#include "cmn/debug.h"
#include "game/game.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

namespace
{

constexpr int32_t MAXRUNDAYS = 400; // more turns than any schedule has days
constexpr uint32_t BADLYHURT = 11;  // a condition that keeps a player out of the lineup

// Reset by runseason; checktablea compares each team's total with its pitchers' recorded outs.
int64_t outsmade[NUMLEAGUETEAMS]; // by the fielding team, as the games ended their halves

// After each half inning: the outs the fielding side recorded in it.
void halfdone(int32_t stage)
{
    // Only stage 1 adds anything, so each half inning adds its outs once.
    if (stage != 1) return;
    int32_t team = game.team[1 - game.batside];
    // The fielding team is the side that is not batting; All-Star teams, numbered at or above
    // NUMLEAGUETEAMS, are not counted.
    if (team < NUMLEAGUETEAMS) outsmade[team] += game.count[2];
}

// The format may use up to three long arguments, and any it does not need default to 0; each call
// adds one fault line.
void fault(SEASON_RUN &r, const char *format, long a = 0, long b = 0, long c = 0)
{
    char line[200];
    std::snprintf(line, sizeof line, format, a, b, c);
    r.faults.push_back(line);
}

// -1 marks a slot as undecided; runseason resets every slot before the first day.
int8_t decided[WINNERSLOTS]; // the playoff places as last seen

void handallstartocomputer()
{
    // All-Star places are flagged as computer games, because playday plays only places that have
    // SG_COMPUTER set.
    for (int32_t d = 0; d < GetScheduleDays(); d++)
        for (int32_t g = 0; g < DAYGAMES; g++)
            if (GetSeasonField(GetSchedulePlace(d, g)->word0, SG_ALLSTAR)) SetComputerGame(d, g, 1);
}

// The places decided since the last look are checked as they stand now,
// at their decision; a decided place never changes.
void watchplaces(SEASON_RUN &r)
{
    // Called after every game and after each day is advanced: a newly decided slot is checked
    // right away by slotdecisionfault, while the games still to be played are visible, and any
    // later change to a decided slot is a fault.
    const SEASON_REC *s = AccessSeason();
    for (int32_t slot = 0; slot < WINNERSLOTS; slot++) {
        int32_t was = decided[slot], now = s->winners[slot];
        if (was == now) continue;
        if (was != -1) {
            fault(r, "slot %ld: winner %ld became %ld", slot, was, now);
        } else {
            std::string f = slotdecisionfault(*s, slot);
            if (!f.empty()) r.faults.push_back(f);
        }
        decided[slot] = (int8_t)now;
    }
}

// One day's computer games; the starters and the hurt in the lineups noted.
void playday(SEASON_RUN &r, std::set<int32_t> *starters)
{
    int32_t today = GetSeasonToday();
    SCHED_GAME day[DAYGAMES];
    GetTodaySchedule(day);
    for (int32_t g = 0; g < DAYGAMES; g++) {
        uint32_t w = day[g].word0;
        if (GetSeasonField(w, SG_HOME) == EMPTYPLACE || GetSeasonField(w, SG_PLAYED) ||
            !GetSeasonField(w, SG_COMPUTER))
            continue;
        LaunchScheduledGame(1, today, g);
        for (int32_t side = 0; side < 2; side++) {
            int32_t team = game.team[side];
            if (team >= NUMLEAGUETEAMS) continue;
            // The starting pitcher's roster slot is taken from the PB_SLOT bits; as a set, repeat
            // starts count once, and runseason requires at least 4 per team.
            starters[team].insert((int32_t)(game.players[side * 10 + POS_P].bits & PB_SLOT));
            // Checks lineup positions C through DH, and DH only when the GVF_DH flag is set.
            for (int32_t pos = POS_C; pos <= POS_DH; pos++) {
                if (pos == POS_DH && !(gv.flags & GVF_DH)) continue;
                const PLAYER_ATTR *a = game.players[side * 10 + pos].attr;
                if (a && GetAttr(*a, AF_INJURY) >= BADLYHURT) r.injuredplayed++;
            }
        }
        game.simprogress = halfdone; // the set-up cleared the record
        SimulateGame();
        // The result is recorded before watchplaces runs, so a slot decided by this game is
        // checked against its outcome.
        RecordSeasonResult();
        watchplaces(r);
        r.games++;
    }
}

void checkstandings(SEASON_RUN &r)
{
    const SEASON_REC *s = AccessSeason();
    int32_t wins = 0, losses = 0, games = GetSeasonGames();
    int32_t scored[NUMLEAGUETEAMS] = {}, allowed[NUMLEAGUETEAMS] = {};
    // Rebuilds each team's runs scored and allowed from the scores on the schedule, independent of
    // the standings' own totals.
    for (int32_t d = 0; d < GetScheduleDays(); d++)
        for (const SCHED_GAME &p : s->schedule[d]) {
            int32_t h = (int32_t)GetSeasonField(p.word0, SG_HOME);
            int32_t v = (int32_t)GetSeasonField(p.word0, SG_VISITORS);
            // The All-Star game's teams lie outside the league range and are skipped.
            if (h >= NUMLEAGUETEAMS || v >= NUMLEAGUETEAMS) continue;
            if (!GetSeasonField(p.word0, SG_PLAYED)) {
                fault(r, "day %ld: game %ld at %ld not played", d, v, h);
                continue;
            }
            int32_t hr = (int32_t)GetSeasonField(p.word0, SG_HOMERUNS);
            int32_t vr = (int32_t)GetSeasonField(p.word1, SG_VISITRUNS);
            scored[h] += hr;
            allowed[h] += vr;
            scored[v] += vr;
            allowed[v] += hr;
        }
    for (int32_t t = 0; t < NUMLEAGUETEAMS; t++) {
        const STANDING_REC &st = s->standings[t];
        wins += st.wins;
        losses += st.losses;
        if (st.wins + st.losses != st.played)
            fault(r, "team %ld: %ld wins and losses in %ld games", t, st.wins + st.losses,
                  st.played);
        if (st.played < games) fault(r, "team %ld: %ld of %ld games", t, st.played, games);
        // Games played beyond the schedule are tie-breaks; each is counted once for each of its
        // two teams, hence the halving after the loop, so one tie-break gives two teams 163 of 162
        // and adds 2, then 1.
        r.tiebreaks += st.played - games;
        if (st.runsscored != scored[t] || st.runsallowed != allowed[t])
            fault(r, "team %ld: runs %ld, the scores give %ld", t, st.runsscored, scored[t]);
    }
    r.tiebreaks /= 2;
    // Every game gives one win and one loss, so the league totals must match.
    if (wins != losses) fault(r, "%ld wins and %ld losses", wins, losses);
}

void checktablea(SEASON_RUN &r)
{
    const SEASON_REC *s = AccessSeason();
    int64_t hits = 0, allowed = 0, k = 0, pk = 0, bb = 0, pbb = 0, wins = 0, losses = 0, ab = 0;
    // A batter's strikeouts and walks are bytes, and so are a pitcher's
    // walks: a long season can fill one, which then stays at 255 while the
    // other side's count goes on.
    int kfull = 0, bbfull = 0, pbbfull = 0;
    // runs and outs are per team; the other totals cover the whole league.
    for (int32_t t = 0; t < NUMLEAGUETEAMS; t++) {
        int64_t runs = 0, outs = 0;
        for (int32_t slot = 0; slot < CountRoster(t); slot++) {
            BATTING_STATS b;
            GetBattingStats(t, slot, &b, STATS_SEASON);
            runs += GetBattingCounter(b, BC_RUNS);
            hits += GetBattingCounter(b, BC_SINGLES) + GetBattingCounter(b, BC_DOUBLES) +
                    GetBattingCounter(b, BC_TRIPLES) + GetBattingCounter(b, BC_HOMERUNS);
            r.homeruns += GetBattingCounter(b, BC_HOMERUNS);
            r.doubles += GetBattingCounter(b, BC_DOUBLES);
            r.triples += GetBattingCounter(b, BC_TRIPLES);
            r.errors += GetBattingCounter(b, BC_ERRORS);
            r.stolen += GetBattingCounter(b, BC_STOLEN);
            k += GetBattingCounter(b, BC_STRIKEOUTS);
            bb += GetBattingCounter(b, BC_WALKS);
            kfull |= GetBattingCounter(b, BC_STRIKEOUTS) == 255;
            bbfull |= GetBattingCounter(b, BC_WALKS) == 255;
            ab += GetBattingCounter(b, BC_ATBATS);
            // Counts, for each counter, the players whose value has reached that counter's
            // maximum.
            for (int c = 0; c < NUMBATCOUNTERS; c++)
                r.fullbatting[c] += GetBattingCounter(b, (BAT_COUNTER)c) ==
                                    BattingCounterMax((BAT_COUNTER)c);
            PITCHING_STATS p;
            GetPitchingStats(t, slot, &p, STATS_SEASON);
            for (int c = 0; c < NUMPITCOUNTERS; c++)
                r.fullpitching[c] += GetPitchingCounter(p, (PIT_COUNTER)c) ==
                                     PitchingCounterMax((PIT_COUNTER)c);
            // Hits credited to batters across the league must equal hits charged to pitchers.
            allowed += p.hits;
            pk += GetPitchingCounter(p, PC_STRIKEOUTS);
            pbb += GetPitchingCounter(p, PC_WALKS);
            pbbfull |= GetPitchingCounter(p, PC_WALKS) == 255;
            wins += p.wins;
            losses += p.losses;
            outs += p.outs;
        }
        if (runs != s->standings[t].runsscored)
            fault(r, "team %ld: its batters scored %ld of its %ld runs", t, (long)runs,
                  s->standings[t].runsscored);
        // The outs pitched by a team's staff must equal the outs halfdone recorded while the team
        // was in the field.
        if (outs != outsmade[t])
            fault(r, "team %ld: %ld outs pitched, %ld in its halves", t, (long)outs,
                  (long)outsmade[t]);
        r.runs += runs;
    }
    r.hits = hits;
    r.strikeouts = k;
    r.walks = bb;
    // Plate appearances here are at-bats plus walks only.
    r.plateappearances = ab + bb;
    r.atbats = ab;
    if (hits != allowed) fault(r, "%ld hits, %ld allowed", (long)hits, (long)allowed);
    // When a batter's strikeout counter is full, the batters' total can only fall short, so only
    // more batter strikeouts than pitcher strikeouts is reported.
    if (kfull ? k > pk : k != pk) fault(r, "%ld strikeouts, %ld by pitchers", (long)k, (long)pk);
    // A full counter on one side only lets that side fall short; on both,
    // the totals say nothing.
    int walksoff = bbfull && pbbfull ? 0 : bbfull ? bb > pbb : pbbfull ? bb < pbb : bb != pbb;
    // walksoff: both sides full gives no fault; only batters full reports bb > pbb; only a pitcher
    // full reports bb < pbb; otherwise any difference is reported.
    if (walksoff) fault(r, "%ld walks, %ld by pitchers", (long)bb, (long)pbb);
    if (kfull || bbfull)
        r.notes.push_back("a batter's strikeouts or walks reached 255, where the counter stops");
    if (pbbfull) r.notes.push_back("a pitcher's walks reached 255, where the counter stops");
    // Pitchers' wins and losses across the league must balance, as the standings do.
    if (wins != losses) fault(r, "%ld pitchers' wins, %ld losses", (long)wins, (long)losses);
}

int32_t slotfirst(int32_t slot)
{
    // Slots 0-5 cover teams 0-4, 5-9, 10-13, 14-18, 19-23 and 24-27, and slots 6 and 7 cover the
    // whole leagues, 0-13 and 14-27; slotlast gives each range's end.
    static const int32_t FIRST[8] = {0, 5, 10, 14, 19, 24, 0, 14};
    return FIRST[slot];
}

int32_t slotlast(int32_t slot)
{
    static const int32_t LAST[8] = {4, 9, 13, 18, 23, 27, 13, 27};
    return LAST[slot];
}

// The pennant race as the schedule's places tell it, apart from the
// standings the season keeps: each team's wins minus losses and run
// difference over its played games, and the games still on the schedule
// for it.
struct RACE {
    int32_t margin[NUMLEAGUETEAMS] = {}, runs[NUMLEAGUETEAMS] = {}, left[NUMLEAGUETEAMS] = {};
};

RACE raceofschedule(const SEASON_REC &s)
{
    RACE race;
    // Only the season's days are read, capped at SEASONDAYS, the schedule array's bound.
    int32_t days = (int32_t)GetSeasonField(s.control1, SC1_DAYS);
    for (int32_t d = 0; d < days && d < SEASONDAYS; d++)
        for (const SCHED_GAME &p : s.schedule[d]) {
            int32_t h = (int32_t)GetSeasonField(p.word0, SG_HOME);
            int32_t v = (int32_t)GetSeasonField(p.word0, SG_VISITORS);
            if (h >= NUMLEAGUETEAMS || v >= NUMLEAGUETEAMS) continue;
            if (!GetSeasonField(p.word0, SG_PLAYED)) {
                race.left[h]++;
                race.left[v]++;
                continue;
            }
            int32_t hr = (int32_t)GetSeasonField(p.word0, SG_HOMERUNS);
            int32_t vr = (int32_t)GetSeasonField(p.word1, SG_VISITRUNS);
            // A tied score leaves both margins unchanged, though the run differences still move.
            int32_t won = hr > vr ? 1 : hr < vr ? -1 : 0;
            race.margin[h] += won;
            race.margin[v] -= won;
            race.runs[h] += hr - vr;
            race.runs[v] += vr - hr;
        }
    return race;
}

// The eight places at the end (each was checked as it was decided) and the
// first round the bracket was seeded with, against the pairings worked out
// here: in each league the two team A division winners; the wild card
// meets the one with the better record (wins minus losses, then that plus
// the run difference; the first when equal) unless it comes from that
// one's division, and the third division winner meets the other.
void checkplayoffs(SEASON_RUN &r)
{
    const SEASON_REC *s = AccessSeason();
    std::set<int32_t> teams;
    for (int32_t slot = 0; slot < WINNERSLOTS; slot++) {
        int32_t w = s->winners[slot];
        // Each winner is copied into r and checked against its slot's range; the set catches a
        // team holding two slots.
        r.winners[slot] = w;
        teams.insert(w);
        if (w < slotfirst(slot) || w > slotlast(slot))
            fault(r, "slot %ld: team %ld is not eligible", slot, w);
    }
    if (teams.size() != WINNERSLOTS) fault(r, "%ld distinct playoff teams", (long)teams.size());
    PLAYOFF_REC bracket;
    // The bracket is read by copying the bytes of s->playoffs into a PLAYOFF_REC.
    std::memcpy(&bracket, s->playoffs, sizeof bracket);
    for (int32_t n = 0; n < 4; n++) {
        r.pairs[n][0] = (int32_t)GetSeriesField(&bracket.series[n], SR_TEAMA);
        r.pairs[n][1] = (int32_t)GetSeriesField(&bracket.series[n], SR_TEAMB);
    }
    RACE race = raceofschedule(*s);
    auto better = [&](int32_t a, int32_t b) { // b's record better than a's
        if (race.margin[b] != race.margin[a]) return race.margin[b] > race.margin[a];
        return race.runs[b] > race.runs[a];
    };
    const struct {
        int32_t a0, a1, other, wild, series;
    } leagues[2] = {{1, 2, 0, WS_WILDCARD0, 0}, {3, 5, 4, WS_WILDCARD1, 2}};
    for (const auto &l : leagues) {
        int32_t t0 = s->winners[l.a0], t1 = s->winners[l.a1], wild = s->winners[l.wild];
        if (t0 < 0 || t1 < 0 || wild < 0) continue;
        // meets is 1 when t1's record is better, pairing the wild card with t1; equal records
        // leave it 0, so the wild card meets t0.
        int32_t meets = better(t0, t1) ? 1 : 0;
        // If the wild card comes from the division of the team it would meet, it switches; in
        // league 0, if t1 is better but the wild card is in 10-13, slot 2's range, it meets t0 and
        // the winner of slot 0 meets t1.
        if (wild >= slotfirst(meets ? l.a1 : l.a0) && wild <= slotlast(meets ? l.a1 : l.a0))
            meets ^= 1;
        int32_t want[2][2] = {{t0, 0}, {t1, 0}};
        want[meets][1] = wild;
        want[meets ^ 1][1] = s->winners[l.other];
        for (int32_t k = 0; k < 2; k++) {
            const int32_t *got = r.pairs[l.series + k];
            if (got[0] != want[k][0] || got[1] != want[k][1])
                fault(r, "series %ld: %ld v %ld seeded", l.series + k, got[0], got[1]);
        }
    }
}

void checkleaders(SEASON_RUN &r)
{
    for (int32_t league = 0; league < 2; league++) {
        int32_t ids[LEADERS], values[LEADERS];
        // Only the top value is compared, against the most home runs any batter on the league's 14
        // teams has in the season table.
        FindHomeRunLeaders(ids, values, league, 1);
        int32_t most = 0;
        for (int32_t t = league * 14; t < league * 14 + 14; t++)
            for (int32_t slot = 0; slot < CountRoster(t); slot++) {
                BATTING_STATS b;
                GetBattingStats(t, slot, &b, STATS_SEASON);
                most = std::max(most, (int32_t)GetBattingCounter(b, BC_HOMERUNS));
            }
        if (values[0] != most)
            fault(r, "league %ld: home-run leader %ld, table A's most %ld", league, values[0],
                  most);
        r.hrleaders[league] = most;
        FindEraLeaders(ids, values, league, 1);
        // Records 0 when the ERA search returns no leader.
        r.besteras[league] = ids[0] >= 0 ? values[0] : 0;
    }
}

// The qualified batters ranked by their batting ratings; the top and the
// bottom fifth summed.
void measurefifths(SEASON_RUN &r)
{
    struct BATTER {
        int32_t rating;
        BATTING_STATS stats;
    };
    std::vector<BATTER> batters;
    for (int32_t t = 0; t < NUMLEAGUETEAMS; t++)
        for (int32_t slot = 0; slot < CountRoster(t); slot++) {
            PLAYER_ATTR a;
            ReadPlayerAttr(t, slot, &a);
            // The rating is the sum of contact, eye and power.
            BATTER b{(int32_t)(GetAttr(a, AF_CONTACT) + GetAttr(a, AF_EYE) + GetAttr(a, AF_POWER)),
                     {}};
            GetBattingStats(t, slot, &b.stats, STATS_SEASON);
            int32_t threshold = BattingThreshold(t, 1);
            // Pitchers are left out, as are batters whose team has no positive threshold and
            // batters with at-bats at or below it.
            if (GetAttr(a, AF_POSITION) == POS_P || threshold <= 0 ||
                (int32_t)GetBattingCounter(b.stats, BC_ATBATS) <= threshold)
                continue;
            batters.push_back(b);
        }
    // The stable sort keeps roster order among equal ratings, so the fifths come out the same on
    // every run.
    std::stable_sort(batters.begin(), batters.end(),
                     [](const BATTER &x, const BATTER &y) { return x.rating > y.rating; });
    // For example, 53 batters give 10 at each end and leave the middle 33 unused; fewer than 5
    // give none.
    size_t fifth = batters.size() / 5;
    for (size_t i = 0; i < fifth; i++)
        for (int f = 0; f < 2; f++) {
            // f = 0 walks down from the top rating, and f = 1 walks up from the bottom.
            const BATTING_STATS &b = batters[f ? batters.size() - 1 - i : i].stats;
            SEASON_RUN::FIFTH &x = r.fifths[f];
            x.batters++;
            x.atbats += GetBattingCounter(b, BC_ATBATS);
            x.hits += GetBattingCounter(b, BC_SINGLES) + GetBattingCounter(b, BC_DOUBLES) +
                      GetBattingCounter(b, BC_TRIPLES) + GetBattingCounter(b, BC_HOMERUNS);
            x.homeruns += GetBattingCounter(b, BC_HOMERUNS);
            x.strikeouts += GetBattingCounter(b, BC_STRIKEOUTS);
            x.walks += GetBattingCounter(b, BC_WALKS);
        }
}

} // namespace

std::string slotdecisionfault(const SEASON_REC &s, int32_t slot)
{
    int32_t w = s.winners[slot];
    char line[200];
    auto says = [&](const char *format, long a, long b) {
        std::snprintf(line, sizeof line, format, (long)slot, a, b);
        return std::string(line);
    };
    // A winner outside the slot's team range is reported before anything else is checked.
    if (w < slotfirst(slot) || w > slotlast(slot))
        return says("slot %ld: team %ld is not eligible", w, 0);
    auto divisionwinner = [&](int32_t team) {
        return std::count(s.winners, s.winners + 6, team) > 0;
    };
    // A wild-card slot must be decided after its league's three division slots (0-2, or 3-5 for
    // any other wild-card slot), and must not go to a division winner.
    if (slot >= WS_WILDCARD0) {
        int32_t first = slot == WS_WILDCARD0 ? 0 : 3;
        for (int32_t d = first; d < first + 3; d++)
            if (s.winners[d] < 0)
                return says("slot %ld: decided (team %ld) before division %ld", w, d);
        if (divisionwinner(w)) return says("slot %ld: team %ld won its division", w, 0);
    }
    RACE race = raceofschedule(s);
    int full = (int32_t)GetSeasonField(s.control1, SC1_DAYS) >= SEASONDAYS;
    for (int32_t t = slotfirst(slot); t <= slotlast(slot); t++) {
        // Every other team in the slot's range is a rival, except that division winners are
        // skipped for a wild card.
        if (t == w || (slot >= WS_WILDCARD0 && divisionwinner(t))) continue;
        // worst is w's margin less its games left, and best is t's margin plus its games left; t
        // is ruled out only when worst is strictly greater.
        int32_t worst = race.margin[w] - race.left[w], best = race.margin[t] + race.left[t];
        if (worst > best) continue;
        // Level records with nothing left to play and no day to play a
        // tie off on: the run difference, then team order, decides.
        int byrecord = full && race.left[w] == 0 && race.left[t] == 0 && worst == best &&
                       (race.runs[w] > race.runs[t] || (race.runs[w] == race.runs[t] && w < t));
        if (byrecord) continue;
        return says(race.left[w] + race.left[t] > 0
                        ? "slot %ld: team %ld can still reach winner %ld"
                        : "slot %ld: team %ld has a record at least as good as winner %ld",
                    t, w);
    }
    // An empty string means the slot was decided soundly.
    return "";
}

SEASON_RUN runseason(int32_t length, int32_t injuries, int32_t innings, uint32_t seed)
{
    SEASON_RUN r;
    LoadPlayerDatabase();
    InitMasterSave();
    ReopenMasterSave();
    // A failure to open the slot is reported, but the run still goes on.
    if (!StartSlot(SLOT_SEASON, 0, "SIMULATED SEASON")) fault(r, "the season slot did not open");
    const int8_t users[SEASONUSERS] = {-1, -1, -1, -1, -1, -1};
    // All six season users are -1.
    NewSeason(length, injuries, innings, 0, users);
    gv.mode = 1;
    SetGameType(GT_SEASON);
    setrandomseed(seed);
    std::fill(outsmade, outsmade + NUMLEAGUETEAMS, 0);
    std::fill(decided, decided + WINNERSLOTS, -1);
    handallstartocomputer();
    std::set<int32_t> starters[NUMLEAGUETEAMS];
    int32_t turns = 0;
    // MAXRUNDAYS ends the loop even if the regular season never reports itself over; each turn
    // plays the day's games, advances the day and then looks at the slots again.
    for (; turns < MAXRUNDAYS && !IsRegularSeasonOver(); turns++) {
        playday(r, starters);
        AdvanceSeasonDay();
        watchplaces(r);
    }
    // Cleared so that games played after the run do not call halfdone.
    game.simprogress = nullptr;
    if (turns == MAXRUNDAYS) fault(r, "the season did not end in %ld days", MAXRUNDAYS);
    // Days are counted from the schedule, not from the turns taken.
    r.days = GetScheduleDays();
    checkstandings(r);
    checktablea(r);
    checkplayoffs(r);
    checkleaders(r);
    measurefifths(r);
    for (int32_t t = 0; t < NUMLEAGUETEAMS; t++)
        if (starters[t].size() < 4)
            fault(r, "team %ld: %ld starting pitchers", t, (long)starters[t].size());
    if (injuries == 4 && r.injuredplayed > 0)
        fault(r, "%ld lineup places went to badly hurt players", r.injuredplayed);
    // The master save is written only after every check has run.
    SaveMaster();
    return r;
}

namespace
{

// Indexed by counter number, so the names must follow the order of BAT_COUNTER, as PITCOUNTERNAMES
// follows PIT_COUNTER.
const char *const BATCOUNTERNAMES[NUMBATCOUNTERS] = {
    "games",      "runs",    "runs batted in", "stolen bases", "strikeouts", "walks",
    "home runs",  "assists", "errors",         "doubles",      "singles",    "caught stealing",
    "at-bats",    "sacrifice flies", "putouts", "three-base hits",
};
const char *const PITCOUNTERNAMES[NUMPITCOUNTERS] = {
    "outs", "earned runs", "hits", "wins", "losses", "walks", "saves", "strikeouts",
};

std::string fifthline(const char *name, const SEASON_RUN::FIFTH &f)
{
    char text[200];
    // Zero at-bats or zero plate appearances are replaced by 1 so the rates print as 0 rather than
    // dividing by zero.
    double ab = f.atbats > 0 ? (double)f.atbats : 1, pa = (double)(f.atbats + f.walks);
    if (pa <= 0) pa = 1;
    std::snprintf(text, sizeof text,
                  "%s fifth of %d qualified batters by rating: AVG %.3f, of plate appearances: "
                  "strikeouts %.4f, walks %.4f, home runs %.4f\n",
                  name, (int)f.batters, (double)f.hits / ab, (double)f.strikeouts / pa,
                  (double)f.walks / pa, (double)f.homeruns / pa);
    return text;
}

} // namespace

std::string seasonrunreport(const SEASON_RUN &r)
{
    char text[600];
    // Each game counts as two team games; with no games played, 1 is used instead.
    double teamgames = 2.0 * (r.games > 0 ? r.games : 1);
    double pa = r.plateappearances > 0 ? (double)r.plateappearances : 1;
    std::snprintf(text, sizeof text,
                  "%d games in %d days (%d tie-break games)\n"
                  "runs a team game %.2f, hits %.2f; of plate appearances: strikeouts %.4f, "
                  "walks %.4f, home runs %.4f\n"
                  "division winners %d %d %d %d %d %d, wild cards %d %d\n"
                  "first round %d-%d, %d-%d, %d-%d, %d-%d\n",
                  (int)r.games, (int)r.days, (int)r.tiebreaks, r.runs / teamgames,
                  r.hits / teamgames, r.strikeouts / pa, r.walks / pa, r.homeruns / pa,
                  (int)r.winners[0], (int)r.winners[1], (int)r.winners[2], (int)r.winners[3],
                  (int)r.winners[4], (int)r.winners[5], (int)r.winners[6], (int)r.winners[7],
                  (int)r.pairs[0][0], (int)r.pairs[0][1], (int)r.pairs[1][0], (int)r.pairs[1][1],
                  (int)r.pairs[2][0], (int)r.pairs[2][1], (int)r.pairs[3][0], (int)r.pairs[3][1]);
    std::string out = text;
    // The ERA values are printed divided by 100, so 312 prints as 3.12.
    std::snprintf(text, sizeof text,
                  "AVG %.3f; a team game: doubles %.2f, three-base hits %.2f, stolen bases %.2f, "
                  "errors %.2f\n"
                  "home-run leaders %d and %d, best ERA %.2f and %.2f\n",
                  (double)r.hits / (double)(r.atbats > 0 ? r.atbats : 1), r.doubles / teamgames,
                  r.triples / teamgames, r.stolen / teamgames, r.errors / teamgames,
                  (int)r.hrleaders[0],
                  (int)r.hrleaders[1], r.besteras[0] / 100.0, r.besteras[1] / 100.0);
    out += text;
    std::string full;
    for (int c = 0; c < NUMBATCOUNTERS; c++)
        if (r.fullbatting[c])
            full += " " + std::string(BATCOUNTERNAMES[c]) + " " + std::to_string(r.fullbatting[c]);
    for (int c = 0; c < NUMPITCOUNTERS; c++)
        if (r.fullpitching[c])
            full += " pitchers' " + std::string(PITCOUNTERNAMES[c]) + " " +
                    std::to_string(r.fullpitching[c]);
    // Lists each counter that filled with the number of players who filled it, or " none" when no
    // counter filled.
    out += "counters full:" + (full.empty() ? std::string(" none") : full) + "\n";
    out += fifthline("top", r.fifths[0]);
    out += fifthline("bottom", r.fifths[1]);
    // Notes come first, then faults, one line each.
    for (const std::string &n : r.notes)
        out += "NOTE: " + n + "\n";
    for (const std::string &f : r.faults)
        out += "FAULT: " + f + "\n";
    return out;
}
