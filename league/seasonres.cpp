// seasonres.cpp - results, standings, clinching, tie-breaks and seeding of
// a season (see seasonres.h).
#include "seasonres.h"
#include "playoffs.h"
#include "plstats.h"
#include "cmn/debug.h"
#include "cmn/init.h"
#include "game/game.h"
#include "game/random.h"

#include <cstring>

// Records each finished regular-season game into its schedule place, the standings and the
// players' season tables, and decides the eight playoff slots from the results. RecordSeasonResult
// runs after every game; it sets a slot once CheckClinch finds a team no rival can reach, or once
// a tie-break game settles it. AdvanceSeasonDay runs after every day; when the schedule is used up
// it has ResolveTie add tie games for undecided slots, doing divisions before wild cards because a
// wild card excludes its league's division winners. The file-scope tiepass lists the places one
// ResolveTie call filled, so that call can undo them if it fails. The clinch variables describe
// only the latest RecordSeasonResult call.
int32_t clinchdiv = -1;
int32_t clinchdiv2 = -1;
int32_t clinchwild = -1;

namespace
{

constexpr int32_t MAXRUNS = 127;       // 7 bits of a schedule place
constexpr int32_t RESULT_DIVISION = 3; // the game decided a division
constexpr int32_t RESULT_WILDCARD = 4; // the game decided a wild card
// The number of games in a round robin of TIEBREAKTEAMS teams, one per pair: with 4 teams it would
// be 6.
constexpr int32_t MAXTIEGAMES = TIEBREAKTEAMS * (TIEBREAKTEAMS - 1) / 2;

// The eligible teams of each slot, a consecutive range.
const DIVISION_TEAMS SLOTTEAMS[WINNERSLOTS] = {
    {0, 4}, {5, 9}, {10, 13}, {14, 18}, {19, 23}, {24, 27}, {0, 13}, {14, 27},
};

int wildslot(int32_t slot)
{
    return slot == WS_WILDCARD0 || slot == WS_WILDCARD1;
}

// Any slot other than WS_WILDCARD0 maps to WS_DIVISION3; callers use the returned slot and the two
// after it as the league's three divisions.
int32_t firstdivision(int32_t wild)
{
    return wild == WS_WILDCARD0 ? WS_DIVISION0 : WS_DIVISION3;
}

// A division slot takes every team in its range. A wild-card slot also drops a team that already
// holds one of its league's three division slots; a division still at -1 excludes nobody.
int eligible(const SEASON_REC *s, int32_t slot, int32_t team)
{
    if (team < SLOTTEAMS[slot].first || team > SLOTTEAMS[slot].last) return 0;
    if (!wildslot(slot)) return 1;
    for (int32_t d = firstdivision(slot); d < firstdivision(slot) + 3; d++)
        if (s->winners[d] == team) return 0;
    return 1;
}

// Wins minus losses, the main ranking key: 90-72 gives 18. Drawn games change neither count.
int32_t margin(const SEASON_REC *s, int32_t team)
{
    return (int32_t)s->standings[team].wins - (int32_t)s->standings[team].losses;
}

int32_t rundiff(const SEASON_REC *s, int32_t team)
{
    return (int32_t)s->standings[team].runsscored - (int32_t)s->standings[team].runsallowed;
}

// Saturates only at the top, so 254 + 3 gives 255; a negative n is not clamped at zero.
uint8_t addbyte(uint8_t v, int32_t n)
{
    int32_t r = v + n;
    return (uint8_t)(r > 255 ? 255 : r);
}

uint16_t addword(uint16_t v, int32_t n)
{
    int32_t r = v + n;
    return (uint16_t)(r > 65535 ? 65535 : r);
}

// Empty places are skipped, because their team fields are not meaningful.
int playsday(const SEASON_REC *s, int32_t day, int32_t team)
{
    for (const SCHED_GAME &p : s->schedule[day]) {
        if (GetSeasonField(p.word0, SG_HOME) == EMPTYPLACE) continue;
        if ((int32_t)GetSeasonField(p.word0, SG_HOME) == team ||
            (int32_t)GetSeasonField(p.word0, SG_VISITORS) == team)
            return 1;
    }
    return 0;
}

// Returns the index of the day's first empty place, or -1 when every place holds a game.
int32_t emptyplace(const SEASON_REC *s, int32_t day)
{
    for (int32_t g = 0; g < DAYGAMES; g++)
        if (GetSeasonField(s->schedule[day][g].word0, SG_HOME) == EMPTYPLACE) return g;
    return -1;
}

int32_t daysinuse(const SEASON_REC *s)
{
    return (int32_t)GetSeasonField(s->control1, SC1_DAYS);
}

// The places that the current tie-break pass has filled, so that a failed
// pass takes back its own games and nobody else's.
struct TIE_PASS {
    int32_t count;
    int16_t day[MAXTIEGAMES];
    int8_t place[MAXTIEGAMES];
};
TIE_PASS tiepass;

// Runs are added with saturation. A win extends the streak, while a loss or a draw resets it to 0,
// so the streak counts only consecutive wins. Every game adds one to played.
void standing(STANDING_REC &t, int32_t scored, int32_t allowed)
{
    t.runsscored = addword(t.runsscored, scored);
    t.runsallowed = addword(t.runsallowed, allowed);
    if (scored > allowed) {
        t.wins = addbyte(t.wins, 1);
        t.streak = addbyte(t.streak, 1);
    } else if (scored < allowed) {
        t.losses = addbyte(t.losses, 1);
        t.streak = 0;
    } else {
        t.streak = 0;
    }
    t.played = addbyte(t.played, 1);
}

int32_t tieindex(const TIEBREAK_REC &t, int32_t team)
{
    // The TIEBREAKTEAMS bound keeps a damaged count from reading past teams[]; -1 means the team
    // is not in the tie.
    for (int32_t i = 0; i < t.count && i < TIEBREAKTEAMS; i++)
        if (t.teams[i] == team) return i;
    return -1;
}

// A game of the slot's tie: both teams count it, the winner a win; the
// team that takes the slot with it, or -1.
int32_t tiebreakgame(SEASON_REC *s, int32_t slot, int32_t home, int32_t away, int32_t homeruns,
                     int32_t awayruns)
{
    TIEBREAK_REC &t = s->ties[slot];
    int32_t h = tieindex(t, home), a = tieindex(t, away);
    if (h >= 0) t.played[h] = addbyte(t.played[h], 1);
    if (a >= 0) t.played[a] = addbyte(t.played[a], 1);
    // Equal runs leave winner at -1: both teams still count the game as played, but nobody gets a
    // win.
    int32_t winner = homeruns > awayruns ? home : awayruns > homeruns ? away : -1;
    int32_t w = winner == home ? h : winner == away ? a : -1;
    if (w >= 0) t.wins[w] = addbyte(t.wins[w], 1);
    // Once the slot is decided, later games only update the tallies.
    if (s->winners[slot] != -1) return -1;
    // Two tied teams play one game, and its winner takes the slot; a draw returns -1.
    if (t.count == 2) return winner;
    // Team i takes the slot once its wins exceed every rival's wins plus that rival's unplayed
    // round-robin games (count - 1 - played). With three teams, A beating B gives A 1 win against
    // B's possible 1, which is not enough. A then beating C gives A 2 against at most 1 for each
    // of B and C, so A takes the slot.
    for (int32_t i = 0; i < t.count; i++) {
        int best = 1;
        for (int32_t j = 0; j < t.count && best; j++) {
            if (j == i) continue;
            int32_t togo = t.count - 1 - t.played[j];
            if (t.wins[i] <= t.wins[j] + togo) best = 0;
        }
        if (best) return t.teams[i];
    }
    return -1;
}

void clearplace(SEASON_REC *s, int32_t day, int32_t place)
{
    s->schedule[day][place].word0 = EMPTYPLACE;
    s->schedule[day][place].word1 = 0;
}

void listtied(SEASON_REC *s, int32_t slot, int firstpass)
{
    // The old record is copied before the memset because later passes need its wins; the reset
    // tally starts a new round robin.
    TIEBREAK_REC old = s->ties[slot];
    TIEBREAK_REC &t = s->ties[slot];
    std::memset(&t, 0, sizeof t);
    if (firstpass) {
        // INT32_MIN keeps the count at 0 when the slot has no eligible team. In that case
        // ResolveTie adds no games and the slot is decided by record.
        int32_t best = INT32_MIN;
        for (int32_t team = SLOTTEAMS[slot].first; team <= SLOTTEAMS[slot].last; team++)
            if (eligible(s, slot, team) && margin(s, team) > best) best = margin(s, team);
        for (int32_t team = SLOTTEAMS[slot].first; team <= SLOTTEAMS[slot].last; team++)
            if (eligible(s, slot, team) && margin(s, team) == best && t.count < TIEBREAKTEAMS)
                t.teams[t.count++] = (int8_t)team;
        return;
    }
    // Later passes keep only the teams that led the last round robin. For example, a three-way
    // split of one win each lists the same three teams again.
    int32_t most = -1;
    for (int32_t i = 0; i < old.count && i < TIEBREAKTEAMS; i++)
        if (old.wins[i] > most) most = old.wins[i];
    for (int32_t i = 0; i < old.count && i < TIEBREAKTEAMS; i++)
        if (old.wins[i] == most) t.teams[t.count++] = old.teams[i];
}

// Finds a day for one tie game: the first day, from the later of the tie day and today, on which
// neither team plays and a place is free. Failing that, it appends a new cleared day. Either way
// it records that day and its place in tiepass, and it returns -1 when SEASONDAYS are in use.
int32_t addpass(SEASON_REC *s, int32_t home, int32_t away)
{
    int32_t before = daysinuse(s);
    int32_t tieday = (int32_t)GetSeasonField(s->control2, SC2_TIEDAY);
    int32_t today = (int32_t)GetSeasonField(s->control1, SC1_TODAY);
    // The search never goes back before today or the tie day. After AdvanceSeasonDay moves the tie
    // day to the end of the schedule, the first game gets a new day; a later game can share an
    // added day only when none of its teams plays there. For example, A-B and C-D can share a day,
    // but A-B and B-C cannot.
    int32_t first = tieday > today ? tieday : today;
    for (int32_t d = first; d < before; d++) {
        if (playsday(s, d, home) || playsday(s, d, away) || emptyplace(s, d) < 0) continue;
        if (tiepass.count < MAXTIEGAMES) {
            tiepass.day[tiepass.count] = (int16_t)d;
            tiepass.place[tiepass.count++] = (int8_t)emptyplace(s, d);
        }
        return d;
    }
    if (before >= SEASONDAYS) return -1;
    s->control1 = PutSeasonField(s->control1, SC1_DAYS, (uint32_t)before + 1);
    // Every place of the new day is marked empty, so the game goes into place 0 and the others
    // stay free.
    for (int32_t g = 0; g < DAYGAMES; g++)
        clearplace(s, before, g);
    if (tiepass.count < MAXTIEGAMES) {
        tiepass.day[tiepass.count] = (int16_t)before;
        tiepass.place[tiepass.count++] = 0;
    }
    return before;
}

// The games each team still has to play: those the season's length leaves
// it, or those the schedule still holds for it from today on when they are
// more, as the tie-break games after the last day are. Games played past
// the season's length leave nothing rather than a negative count: that
// would lift a team's worst margin above the record it has and drop its
// best below it, so that the loser of a tie-break could clinch the wild
// card over a better club, or a team that won one tie-break game a place
// whose other tied teams had not yet played theirs.
void gamesleft(const SEASON_REC *s, int32_t left[SEASONTEAMS])
{
    int32_t scheduled[SEASONTEAMS] = {};
    int32_t today = (int32_t)GetSeasonField(s->control1, SC1_TODAY);
    // Counts each team's unplayed, non-empty games from today through the last day in use; team
    // ids outside the season are ignored.
    for (int32_t d = today; d < daysinuse(s) && d < SEASONDAYS; d++)
        for (const SCHED_GAME &p : s->schedule[d]) {
            uint32_t home = GetSeasonField(p.word0, SG_HOME);
            uint32_t visitors = GetSeasonField(p.word0, SG_VISITORS);
            if (home == EMPTYPLACE || GetSeasonField(p.word0, SG_PLAYED)) continue;
            if (home < SEASONTEAMS) scheduled[home]++;
            if (visitors < SEASONTEAMS) scheduled[visitors]++;
        }
    int32_t games = GetSeasonGames();
    for (int32_t team = 0; team < SEASONTEAMS; team++) {
        int32_t unplayed = games - (int32_t)s->standings[team].played;
        // In a 162-game season, a team with 162 played and one tie game scheduled gets max(0, 1) =
        // 1. One with 163 played gets its scheduled count, which is never negative.
        left[team] = unplayed > scheduled[team] ? unplayed : scheduled[team];
    }
}

// Builds the first-round pairings from the decided slots and seeds the season's bracket. It then
// sets SC3_PLAYOFFS, so that every later RecordSeasonResult call goes to RecordPlayoffGame.
void seed(SEASON_REC *s)
{
    int32_t pairs[4][2];
    FindSeasonPairings(pairs);
    for (int32_t n = 0; n < 4; n++)
        printdebug("season playoffs: series %d team %d v team %d\n", (int)n, (int)pairs[n][0],
                   (int)pairs[n][1]);
    PLAYOFF_PAIRING pairings[FIRSTROUNDSERIES];
    for (int32_t n = 0; n < FIRSTROUNDSERIES; n++)
        pairings[n] = {pairs[n][0], pairs[n][1], 0};
    SeedSeasonPlayoffs((PLAYOFF_REC *)s->playoffs, pairings, GetSeasonInjuries(),
                       GetSeasonInnings());
    s->control3 = PutSeasonField(s->control3, SC3_PLAYOFFS, 1);
}

} // namespace

// Both sides' roster slots, up to ROSTERSIZE, get their season batting line and condition stored.
// Only slots whose pitchidx is below STAFFSIZE also store a pitching line and pitcher condition.
void SaveGameStats()
{
    for (int32_t side = 0; side < 2; side++) {
        int32_t team = game.team[side];
        int32_t count = game.nplayers[side] < ROSTERSIZE ? game.nplayers[side] : ROSTERSIZE;
        for (int32_t slot = 0; slot < count; slot++) {
            PutSeasonBattingStats(team, slot, &game.batbox[side][slot].stats[BOX_SEASON]);
            StorePlayerCondition(team, slot, &game.attribs[side][slot]);
            uint8_t idx = game.pitchidx[side][slot];
            if (idx >= STAFFSIZE) continue;
            PutSeasonPitchingStats(team, slot, &game.pitchbox[side][idx].stats[BOX_SEASON]);
            StorePitcherCondition(team, slot, &game.pitchers[side][idx]);
        }
    }
}

// The worst case must strictly beat the best case, so an equal margin does not clinch. For
// example, a team at +20 with 3 left has a worst of 17; a rival at +10 with 6 left has a best of
// 16, so the first team clinches.
int32_t CheckClinch(int32_t slot)
{
    if (slot < 0 || slot >= WINNERSLOTS) return -1;
    const SEASON_REC *s = AccessSeason();
    int32_t left[SEASONTEAMS];
    gamesleft(s, left);
    int32_t worst[SEASONTEAMS] = {}, best[SEASONTEAMS] = {};
    for (int32_t team = SLOTTEAMS[slot].first; team <= SLOTTEAMS[slot].last; team++) {
        if (!eligible(s, slot, team)) continue;
        int32_t remaining = left[team];
        worst[team] = margin(s, team) - remaining;
        best[team] = margin(s, team) + remaining;
    }
    for (int32_t team = SLOTTEAMS[slot].first; team <= SLOTTEAMS[slot].last; team++) {
        if (!eligible(s, slot, team)) continue;
        int clinched = 1;
        for (int32_t other = SLOTTEAMS[slot].first; other <= SLOTTEAMS[slot].last; other++)
            if (other != team && worst[team] <= best[other]) clinched = 0;
        if (clinched) {
            printdebug("team %d clinched division %d \n", (int)team, (int)slot);
            return team;
        }
    }
    return -1;
}

int32_t IsBetterRecord(int32_t a, int32_t b)
{
    const SEASON_REC *s = AccessSeason();
    if (a < 0 || a >= SEASONTEAMS || b < 0 || b >= SEASONTEAMS) return 0;
    // On equal margins, margin + rundiff reduces to comparing run differences. Equal on both, or
    // any team id out of range, returns 0.
    if (margin(s, b) != margin(s, a)) return margin(s, b) > margin(s, a);
    return margin(s, b) + rundiff(s, b) > margin(s, a) + rundiff(s, a);
}

// The best margin wins, with run difference breaking an equal margin. A full tie stays with the
// lowest team number; a slot with no eligible team falls back to its range's first team.
int32_t FindSlotWinner(int32_t slot)
{
    if (slot < 0 || slot >= WINNERSLOTS) return -1;
    const SEASON_REC *s = AccessSeason();
    int32_t winner = -1;
    for (int32_t team = SLOTTEAMS[slot].first; team <= SLOTTEAMS[slot].last; team++) {
        if (!eligible(s, slot, team)) continue;
        if (winner < 0 || margin(s, team) > margin(s, winner) ||
            (margin(s, team) == margin(s, winner) && rundiff(s, team) > rundiff(s, winner)))
            winner = team;
    }
    return winner < 0 ? SLOTTEAMS[slot].first : winner;
}

// Returns 0, adding nothing, when addpass finds no day. A negative stadium means the home team's
// own stadium.
int32_t AddTieBreakGame(SEASON_REC *s, int32_t home, int32_t visitors, int32_t stadium)
{
    int32_t day = addpass(s, home, visitors);
    if (day < 0) return 0;
    int32_t place = emptyplace(s, day);
    SCHED_GAME &p = s->schedule[day][place];
    p.word0 = 0;
    p.word1 = 0;
    p.word0 = PutSeasonField(p.word0, SG_HOME, (uint32_t)home);
    p.word0 = PutSeasonField(p.word0, SG_VISITORS, (uint32_t)visitors);
    p.word0 = PutSeasonField(p.word0, SG_COMPUTER, !IsUserTeam(home) && !IsUserTeam(visitors));
    p.word0 = PutSeasonField(p.word0, SG_LEAGUE1, GetTeamLeague(home) == 1);
    p.word0 = PutSeasonField(p.word0, SG_STADIUM,
                             (uint32_t)(stadium < 0 ? GetHomeStadium(home) : stadium));
    // Puts the place actually used into the entry addpass just made, so a later undo clears this
    // game.
    if (tiepass.count > 0) tiepass.place[tiepass.count - 1] = (int8_t)place;
    return 1;
}

int32_t ResolveTie(SEASON_REC *s, int32_t slot)
{
    if (slot < 0 || slot >= WINNERSLOTS) return 0;
    // A slot that has never been through a tie-break is tied on margin; after that it is tied on
    // round-robin wins. The counter saturates.
    int firstpass = s->tiebreaks[slot] == 0;
    s->tiebreaks[slot] = addbyte(s->tiebreaks[slot], 1);
    listtied(s, slot, firstpass);
    const TIEBREAK_REC &t = s->ties[slot];
    // Starts a new undo list covering only this call, and keeps the day count so new days can be
    // dropped again.
    tiepass.count = 0;
    int32_t before = daysinuse(s);
    int32_t homes[MAXTIEGAMES], aways[MAXTIEGAMES], games = 0;
    // The better record is home; when the records are equal, the first listed team is home.
    if (t.count == 2) {
        int32_t a = t.teams[0], b = t.teams[1];
        homes[0] = IsBetterRecord(a, b) ? b : a;
        aways[0] = homes[0] == a ? b : a;
        games = 1;
    } else if (t.count > 2) {
        printdebug("tie for division or wildcard between more than two teams\n");
        int32_t pair = 0;
        int32_t order[MAXTIEGAMES];
        int32_t n = t.count * (t.count - 1) / 2;
        for (int32_t i = 0; i < n; i++)
            order[i] = -1;
        for (int32_t i = 0; i < t.count; i++)
            for (int32_t j = i + 1; j < t.count; j++, pair++) {
                int32_t pos = (int32_t)((NextRandom() & 0x7FFF) % (uint32_t)n);
                // The draws are bounded: after them the first free position.
                for (int tries = 0; order[pos] >= 0 && tries < 64 * n; tries++)
                    pos = (int32_t)((NextRandom() & 0x7FFF) % (uint32_t)n);
                // Fewer than n pairs are placed at this point, so this scan always ends on a free
                // position.
                if (order[pos] >= 0)
                    for (pos = 0; order[pos] >= 0; pos++) {
                    }
                order[pos] = pair;
                int earlierhome = pair % 2 == 0;
                homes[pos] = earlierhome ? t.teams[i] : t.teams[j];
                aways[pos] = earlierhome ? t.teams[j] : t.teams[i];
            }
        games = n;
    }
    // Zero or one listed team adds no games and returns 1 with an empty tiepass, and the caller
    // then decides the slot by record. When any game cannot be placed, this call's places and
    // added days are removed and 0 is returned.
    for (int32_t g = 0; g < games; g++) {
        if (AddTieBreakGame(s, homes[g], aways[g], -1)) continue;
        // Only this pass's games go: those of another slot stay placed.
        for (int32_t k = 0; k < tiepass.count; k++)
            clearplace(s, tiepass.day[k], tiepass.place[k]);
        s->control1 = PutSeasonField(s->control1, SC1_DAYS, (uint32_t)before);
        tiepass.count = 0;
        return 0;
    }
    return 1;
}

// In each league, two division winners are team A of the league's two series. The wild card and
// the third division winner are the two team Bs.
void FindSeasonPairings(int32_t pairs[4][2])
{
    // series 0 and 1 are league 0's (division 1 and 2 winners as team A),
    // series 2 and 3 league 1's (divisions 3 and 5).
    struct LEAGUE_SEEDS {
        int32_t a0, a1, other, wild, series;
    };
    const LEAGUE_SEEDS leagues[2] = {
        {WS_DIVISION1, WS_DIVISION2, WS_DIVISION0, WS_WILDCARD0, 0},
        {WS_DIVISION3, WS_DIVISION5, WS_DIVISION4, WS_WILDCARD1, 2},
    };
    const SEASON_REC *s = AccessSeason();
    for (const LEAGUE_SEEDS &l : leagues) {
        int32_t t0 = s->winners[l.a0], t1 = s->winners[l.a1];
        int32_t wild = s->winners[l.wild], other = s->winners[l.other];
        // The wild card meets the better of the two, unless it comes from
        // that one's division.
        int32_t better = IsBetterRecord(t0, t1) ? 1 : 0;
        int32_t betterslot = better ? l.a1 : l.a0;
        if (wild >= 0 && GetDivision(wild) == betterslot) better ^= 1;
        int32_t wildmeets = better;
        pairs[l.series][0] = t0;
        pairs[l.series + 1][0] = t1;
        pairs[l.series + wildmeets][1] = wild;
        pairs[l.series + (wildmeets ^ 1)][1] = other;
    }
}

int32_t RecordSeasonResult()
{
    // Cleared on every call, so callers see only what this game settled.
    clinchdiv = clinchdiv2 = clinchwild = -1;
    SEASON_REC *s = AccessSeason();
    HoldMasterImage();
    // The season's bracket records its own games.
    if (GetSeasonField(s->control3, SC3_PLAYOFFS)) return RecordPlayoffGame();
    int32_t day = (int32_t)GetSeasonField(s->control3, SC3_DAY);
    int32_t place = (int32_t)GetSeasonField(s->control3, SC3_GAME);
    SCHED_GAME *p = GetSchedulePlace(day, place);
    int32_t home = game.team[SIDE_HOME], away = game.team[SIDE_AWAY];
    // Any mismatch with the scheduled place, or a place already played, leaves the season
    // untouched.
    if (!p || GetSeasonField(p->word0, SG_HOME) == EMPTYPLACE ||
        GetSeasonField(p->word0, SG_PLAYED) || (int32_t)GetSeasonField(p->word0, SG_HOME) != home ||
        (int32_t)GetSeasonField(p->word0, SG_VISITORS) != away) {
        printdebug(
            "RecordSeasonResult - day %d place %d does not hold an unplayed game of %d v %d: "
            "nothing recorded\n",
            (int)day, (int)place, (int)away, (int)home);
        return 0;
    }
    int32_t homeruns = game.linescore[SIDE_HOME][0], awayruns = game.linescore[SIDE_AWAY][0];
    // Clamped so each score fits its 7-bit field; the standings get the clamped runs too.
    if (homeruns > MAXRUNS) homeruns = MAXRUNS;
    if (awayruns > MAXRUNS) awayruns = MAXRUNS;
    // The place is marked played even for teams outside the season's table. Such teams save the
    // result and stop before the standings.
    p->word0 = PutSeasonField(p->word0, SG_PLAYED, 1);
    p->word0 = PutSeasonField(p->word0, SG_HOMERUNS, (uint32_t)homeruns);
    p->word1 = PutSeasonField(p->word1, SG_VISITRUNS, (uint32_t)awayruns);
    if (home >= SEASONTEAMS || away >= SEASONTEAMS) {
        SaveRecordedResult();
        return 0;
    }
    SaveGameStats();
    standing(s->standings[home], homeruns, awayruns);
    standing(s->standings[away], awayruns, homeruns);

    int32_t result = 0;
    // Only the home team's division and wild-card slot are checked for a running tie-break.
    int32_t division = GetDivision(home), wild = GetWildCardSlot(home);
    printdebug("Are we in a Division tie breaker detected ?\n");
    if (s->winners[division] == -1 && s->tiebreaks[division] > 0) {
        printdebug("Division tie breaker detected \n");
        int32_t w = tiebreakgame(s, division, home, away, homeruns, awayruns);
        printdebug("Game incremented \n");
        if (w >= 0) {
            // Of two teams, the one that won this game, home or visiting;
            // of more, the team the tie's record has settled on.
            s->winners[division] = (int8_t)w;
            (s->ties[division].count == 2 && w == away ? clinchdiv2 : clinchdiv) = w;
            result = RESULT_DIVISION;
        }
    } else if (s->tiebreaks[wild] > 0) {
        int32_t w = tiebreakgame(s, wild, home, away, homeruns, awayruns);
        if (w >= 0) {
            s->winners[wild] = (int8_t)w;
            clinchwild = w;
            result = RESULT_WILDCARD;
        }
    } else {
        printdebug("This Division is NOT in a tie breaker!!!!\n");
        const int32_t divisions[2] = {division, GetDivision(away)};
        // k = 0 is the home division, reported in clinchdiv, and k = 1 the visitors', in
        // clinchdiv2. When both teams share a division, the second pass skips it because the first
        // already set a winner.
        for (int32_t k = 0; k < 2; k++) {
            if (s->winners[divisions[k]] != -1) continue;
            int32_t w = CheckClinch(divisions[k]);
            if (w < 0) continue;
            s->winners[divisions[k]] = (int8_t)w;
            (k == 0 ? clinchdiv : clinchdiv2) = w;
            result = RESULT_DIVISION;
        }
    }
    // The wild card can clinch only after the league's three divisions are decided, since until
    // then a future division winner could still count as a rival.
    int32_t first = firstdivision(wild);
    if (s->winners[wild] == -1 && s->winners[first] != -1 && s->winners[first + 1] != -1 &&
        s->winners[first + 2] != -1) {
        int32_t w = CheckClinch(wild);
        if (w >= 0) {
            s->winners[wild] = (int8_t)w;
            clinchwild = w;
            result = RESULT_WILDCARD;
        }
    }
    // A game the files cannot hold is not counted: the image is as before
    // it, and no clinch is told.
    if (!SaveRecordedResult()) {
        clinchdiv = clinchdiv2 = clinchwild = -1;
        return 0;
    }
    printdebug("retvalue = %i\n", (int)result);
    return result;
}

int32_t AdvanceSeasonDay()
{
    SEASON_REC *s = AccessSeason();
    int32_t today = (int32_t)GetSeasonField(s->control1, SC1_TODAY) + 1;
    s->control1 = PutSeasonField(s->control1, SC1_TODAY, (uint32_t)today);
    // Keeps the tie day at or after today, so tie games are never placed on a day already passed.
    if ((int32_t)GetSeasonField(s->control2, SC2_TIEDAY) < today)
        s->control2 = PutSeasonField(s->control2, SC2_TIEDAY, (uint32_t)today);
    if (today < daysinuse(s)) return 0;

    int alldecided = 1;
    for (int8_t w : s->winners)
        if (w == -1) alldecided = 0;
    if (!alldecided) {
        // Tie games start after the last scheduled day.
        s->control2 = PutSeasonField(s->control2, SC2_TIEDAY, (uint32_t)daysinuse(s));
        int added = 0;
        // A division whose tie game could not be placed, or that has fewer than two tied teams, is
        // decided by record at once.
        for (int32_t slot = WS_DIVISION0; slot <= WS_DIVISION5; slot++) {
            if (s->winners[slot] != -1) continue;
            // A division tie that cannot be played off is decided at once,
            // so that no wild-card tie is played before its division is known.
            if (ResolveTie(s, slot) && tiepass.count > 0)
                added = 1;
            else
                s->winners[slot] = (int8_t)FindSlotWinner(slot);
        }
        // Returning here plays the division ties first, so the wild cards are tied only among
        // teams known to be eligible.
        if (added) return 1;
        for (int32_t slot = WS_WILDCARD0; slot <= WS_WILDCARD1; slot++)
            if (s->winners[slot] == -1 && ResolveTie(s, slot) && tiepass.count > 0) added = 1;
        if (added) return 1;
        // Slots still undecided, such as ties whose games could not be placed, are decided by
        // record before seeding.
        for (int32_t slot = 0; slot < WINNERSLOTS; slot++)
            if (s->winners[slot] == -1) s->winners[slot] = (int8_t)FindSlotWinner(slot);
    }
    seed(s);
    return 2;
}
