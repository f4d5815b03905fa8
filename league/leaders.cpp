// leaders.cpp - the league leaders (see leaders.h).
#include "leaders.h"
#include "plstats.h"
#include "season.h"
#include "store.h"
#include "game/stats.h"

namespace
{

constexpr int32_t DBBATTINGTHRESHOLD = 446; // 144 games x 3.1
constexpr int32_t DBGAMES = 144;
constexpr int32_t WINPCTPLACES = 5; // the rotation: roster places 0-4

// With ascending set, a smaller value wins; equal values never beat each other.
int beats(int32_t a, int32_t b, int ascending)
{
    return ascending ? a < b : a > b;
}

// Links node n into its sorted place: past every node whose value it
// strictly beats.
void link(LEADER_LIST *l, int32_t n, int ascending)
{
    // The list runs from the worst value at head to the best; n is walked past each node it
    // strictly beats, so among equal values the newer one sits nearer the worst end. Inserting 6
    // into the descending list 3,5,7 gives 3,5,6,7.
    int32_t prev = -1, at = l->head;
    while (at >= 0 && beats(l->nodes[n].value, l->nodes[at].value, ascending)) {
        prev = at;
        at = l->nodes[at].next;
    }
    l->nodes[n].next = at;
    if (prev < 0)
        l->head = n;
    else
        l->nodes[prev].next = n;
}

int32_t teamgames(int32_t team)
{
    const SEASON_REC *s = LocateSeasonBlock();
    // A missing season block or a team out of range counts as no games played, which makes both
    // current thresholds 0.
    if (!s || team < 0 || team >= SEASONTEAMS) return 0;
    return s->standings[team].played;
}

// Which figures a category reads of a player, and his value; 0 when he
// does not qualify.
using CATEGORY = int (*)(int32_t team, int32_t slot, int current, int32_t *value);

int batting(int32_t team, int32_t slot, int current, BATTING_STATS *b)
{
    // current picks the season table, otherwise the data base's figures.
    GetBattingStats(team, slot, b, current ? STATS_SEASON : STATS_DATABASE);
    return 1;
}

int counter(int32_t team, int32_t slot, int current, int32_t *value, BAT_COUNTER c)
{
    BATTING_STATS b;
    batting(team, slot, current, &b);
    *value = (int32_t)GetBattingCounter(b, c);
    // A count of zero never makes the list.
    return *value > 0;
}

int homeruns(int32_t team, int32_t slot, int current, int32_t *value)
{
    return counter(team, slot, current, value, BC_HOMERUNS);
}

int stolenbases(int32_t team, int32_t slot, int current, int32_t *value)
{
    return counter(team, slot, current, value, BC_STOLEN);
}

int rbi(int32_t team, int32_t slot, int current, int32_t *value)
{
    return counter(team, slot, current, value, BC_RBI);
}

int rate(int32_t team, int32_t slot, int current, int32_t *value, int slugging)
{
    BATTING_STATS b;
    batting(team, slot, current, &b);
    int32_t ab = (int32_t)GetBattingCounter(b, BC_ATBATS);
    // A batter's at-bats must exceed the threshold, whereas a pitcher's innings need only reach
    // theirs.
    if (ab <= BattingThreshold(team, current)) return 0;
    int32_t s = (int32_t)GetBattingCounter(b, BC_SINGLES),
            d = (int32_t)GetBattingCounter(b, BC_DOUBLES);
    int32_t t = (int32_t)GetBattingCounter(b, BC_TRIPLES),
            h = (int32_t)GetBattingCounter(b, BC_HOMERUNS);
    *value = slugging ? CalcSlugging(s, d, t, h, ab) : CalcBattingAvg(s, d, t, h, ab);
    return *value > 0;
}

int average(int32_t team, int32_t slot, int current, int32_t *value)
{
    return rate(team, slot, current, value, 0);
}

int slugging(int32_t team, int32_t slot, int current, int32_t *value)
{
    return rate(team, slot, current, value, 1);
}

// A pitcher with his innings at the threshold; his figures in p.
int qualifiedpitcher(int32_t team, int32_t slot, int current, PITCHING_STATS *p)
{
    PLAYER_ATTR a;
    ReadPlayerAttr(team, slot, &a);
    if (GetAttr(a, AF_POSITION) != POS_P) return 0;
    int32_t threshold = PitchingThreshold(team, current);
    // A threshold of 0, as when the team has played no games, lets no pitcher qualify.
    if (threshold <= 0) return 0;
    GetPitchingStats(team, slot, p, current ? STATS_SEASON : STATS_DATABASE);
    // Innings count whole: 430 outs make 143.
    return p->outs / 3 >= threshold;
}

int era(int32_t team, int32_t slot, int current, int32_t *value)
{
    PITCHING_STATS p;
    if (!qualifiedpitcher(team, slot, current, &p)) return 0;
    *value = RoundedRate(p.earnedruns, 2700, p.outs);
    return 1;
}

int winpct(int32_t team, int32_t slot, int current, int32_t *value)
{
    PITCHING_STATS p;
    // Only rotation slots 0-4 with at least one win rank; 15 wins and 5 losses give 750.
    if (slot >= WINPCTPLACES || !qualifiedpitcher(team, slot, current, &p) || p.wins < 1) return 0;
    *value = RoundedRate(p.wins, 1000, (int64_t)p.wins + p.losses);
    return 1;
}

void findleaders(int32_t *ids, int32_t *values, int32_t league, int current, CATEGORY category,
                 int ascending)
{
    LEADER_LIST list{};
    list.head = -1;
    // League 0 covers teams 0-13, and any other value covers teams 14-27.
    int32_t first = league == 0 ? 0 : 14;
    for (int32_t team = first; team < first + 14; team++) {
        ROSTER_REC r;
        CopyRoster(team, &r);
        int32_t count = CountRoster(team);
        // The roster count is capped at ROSTERPLACES, and empty places (negative ids) are skipped.
        for (int32_t slot = 0; slot < count && slot < ROSTERPLACES; slot++) {
            int32_t value = 0;
            if (r.ids[slot] < 0 || !category(team, slot, current, &value)) continue;
            InsertLeader(&list, r.ids[slot], value, ascending);
        }
    }
    ReadLeaders(&list, ids, values);
}

} // namespace

void InsertLeader(LEADER_LIST *l, int32_t id, int32_t value, int ascending)
{
    // An empty list (count 0 or below) restarts with this entry as its head.
    if (l->count <= 0) {
        l->count = 1;
        l->head = 0;
        l->nodes[0] = LEADER_NODE{-1, id, value};
        return;
    }
    // Until LEADERS nodes are held, every value enters however poor.
    if (l->count < LEADERS) {
        int32_t n = l->count++;
        l->nodes[n] = LEADER_NODE{-1, id, value};
        link(l, n, ascending);
        return;
    }
    int32_t n = l->head;
    // Once the list is full the head is the worst entry, so a newcomer must strictly beat it; a
    // tie with tenth place stays out and the earlier entry is kept. The head's node is reused and
    // relinked.
    if (!beats(value, l->nodes[n].value, ascending)) return;
    l->head = l->nodes[n].next;
    l->nodes[n].id = id;
    l->nodes[n].value = value;
    link(l, n, ascending);
}

void ReadLeaders(const LEADER_LIST *l, int32_t *ids, int32_t *values)
{
    for (int32_t i = 0; i < LEADERS; i++)
        ids[i] = values[i] = -1;
    // Walking from worst to best fills the array from the last counted index downward, so index 0
    // is the best; with 3 entries the head goes to index 2.
    int32_t i = l->count - 1;
    for (int32_t at = l->head; at >= 0 && i >= 0; at = l->nodes[at].next, i--) {
        ids[i] = l->nodes[at].id;
        values[i] = l->nodes[at].value;
    }
}

int32_t BattingThreshold(int32_t team, int current)
{
    if (!current) return DBBATTINGTHRESHOLD;
    int32_t games = teamgames(team);
    const SEASON_REC *s = LocateSeasonBlock();
    // The season's innings setting counts only once the season has started; otherwise 9 innings
    // are assumed, as when there is no master.
    int32_t innings = s && GetSeasonField(s->control4, SC4_STARTED)
                          ? (int32_t)GetSeasonField(s->control2, SC2_INNINGS)
                          : 9;
    switch (innings) {
    case 1:
    case 3: return games * 3 / 2;
    case 5: return games * 2;
    case 7: return games * 5 / 2;
    // This asks about 3.1 at-bats per game: 144 games give 446, the same as the data base's
    // threshold.
    case 9: return (int32_t)((int64_t)games * 203161 / 65536);
    // Any other innings setting asks one at-bat per game.
    default: return games;
    }
}

int32_t PitchingThreshold(int32_t team, int current)
{
    int32_t games = current ? teamgames(team) : DBGAMES;
    // Teams 14 and up need about 0.8 innings per game (144 games give 115), while teams below 14
    // need one per game.
    return team >= 14 ? (int32_t)((int64_t)games * 52428 / 65536) : games;
}

void FindHomeRunLeaders(int32_t *ids, int32_t *values, int32_t league, int current)
{
    findleaders(ids, values, league, current, homeruns, 0);
}

void FindStolenBaseLeaders(int32_t *ids, int32_t *values, int32_t league, int current)
{
    findleaders(ids, values, league, current, stolenbases, 0);
}

void FindRbiLeaders(int32_t *ids, int32_t *values, int32_t league, int current)
{
    findleaders(ids, values, league, current, rbi, 0);
}

void FindBattingAverageLeaders(int32_t *ids, int32_t *values, int32_t league, int current)
{
    findleaders(ids, values, league, current, average, 0);
}

void FindSluggingLeaders(int32_t *ids, int32_t *values, int32_t league, int current)
{
    findleaders(ids, values, league, current, slugging, 0);
}

void FindEraLeaders(int32_t *ids, int32_t *values, int32_t league, int current)
{
    // Only the earned run average ranks ascending, a lower value being better.
    findleaders(ids, values, league, current, era, 1);
}

void FindWinPctLeaders(int32_t *ids, int32_t *values, int32_t league, int current)
{
    findleaders(ids, values, league, current, winpct, 0);
}
