// boxcheck.cpp - the box score's identities, read from the game copies of
// the batting and pitching counters.
#include "boxcheck.h"
#include "match/matchloop.h"

#include <cstdio>

namespace
{

struct SIDETOTALS {
    int32_t innings;                                                  // the inning cells' runs
    int32_t runs, hits, homeruns, strikeouts, walks;                  // the batters'
    int32_t atbats, sacflies, putouts;                                // the batters' and fielders'
    int32_t hitsallowed, pitcherks, pitcherwalks, wins, losses, outs; // the pitchers'
};

SIDETOTALS totals(const GAME_DEF &g, int side)
{
    SIDETOTALS t{};
    int last = g.inning < MAXINNINGS ? g.inning : MAXINNINGS;
    for (int n = 1; n <= last; n++)
        t.innings += g.runsbyinning[side][n];
    for (int slot = 0; slot < ROSTERSIZE; slot++) {
        const BATTING_STATS &b = g.batbox[side][slot].stats[BOX_GAME];
        t.runs += (int32_t)GetBattingCounter(b, BC_RUNS);
        t.hits += (int32_t)(GetBattingCounter(b, BC_SINGLES) + GetBattingCounter(b, BC_DOUBLES) +
                            GetBattingCounter(b, BC_TRIPLES) + GetBattingCounter(b, BC_HOMERUNS));
        t.homeruns += (int32_t)GetBattingCounter(b, BC_HOMERUNS);
        t.strikeouts += (int32_t)GetBattingCounter(b, BC_STRIKEOUTS);
        t.walks += (int32_t)GetBattingCounter(b, BC_WALKS);
        t.atbats += (int32_t)GetBattingCounter(b, BC_ATBATS);
        t.sacflies += (int32_t)GetBattingCounter(b, BC_SACFLIES);
        t.putouts += (int32_t)GetBattingCounter(b, BC_PUTOUTS);
    }
    for (int idx = 0; idx < STAFFSIZE; idx++) {
        const PITCHING_STATS &p = g.pitchbox[side][idx].stats[BOX_GAME];
        t.hitsallowed += GetPitchingCounter(p, PC_HITS);
        t.pitcherks += GetPitchingCounter(p, PC_STRIKEOUTS);
        t.pitcherwalks += GetPitchingCounter(p, PC_WALKS);
        t.wins += GetPitchingCounter(p, PC_WINS);
        t.losses += GetPitchingCounter(p, PC_LOSSES);
        t.outs += GetPitchingCounter(p, PC_OUTS);
    }
    return t;
}

// The outs the side made at bat: three for each half it completed, and
// those of the half the game ended in.
int32_t outsmade(const GAME_DEF &g, int side)
{
    if (side == g.batside) return 3 * (g.inning - 1) + g.count[2];
    return side == SIDE_AWAY ? 3 * g.inning : 3 * (g.inning - 1);
}

const char *const sidename[2] = {"home", "visitors"};

void expect(std::vector<std::string> &faults, int side, const char *what, int32_t a, int32_t b)
{
    if (a == b) return;
    char line[160];
    std::snprintf(line, sizeof line, "%s: %s (%d against %d)", sidename[side], what, (int)a,
                  (int)b);
    faults.push_back(line);
}

} // namespace

int cutshort(const GAME_DEF &g)
{
    return g.matchstate == MATCH_ABORTED || (g.demo && g.demotime > DEMOTICKS);
}

std::vector<std::string> checkboxscore(const GAME_DEF &g)
{
    std::vector<std::string> faults;
    SIDETOTALS t[2] = {totals(g, 0), totals(g, 1)};
    int cut = cutshort(g);
    for (int side = 0; side < 2; side++) {
        const SIDETOTALS &own = t[side], &other = t[1 - side];
        expect(faults, side, "line-score runs and the inning cells", g.linescore[side][0],
               own.innings);
        expect(faults, side, "line-score runs and the batters' runs", g.linescore[side][0],
               own.runs);
        expect(faults, side, "line-score hits and the batters' 1B+2B+3B+HR", g.linescore[side][1],
               own.hits);
        expect(faults, side, "batters' hits and the other side's hits allowed", own.hits,
               other.hitsallowed);
        expect(faults, side, "line-score home runs and the batters'", g.linescore[side][3],
               own.homeruns);
        expect(faults, side, "batters' walks and the other side's pitchers'", own.walks,
               other.pitcherwalks);
        // A game cut in the middle of a play has made that play's outs and
        // credited its strike-out to the pitcher, but it credits the
        // batter's strike-out, the pitcher's outs and the batting order's
        // move only when the play ends.
        if (cut) continue;
        expect(faults, side, "batters' strikeouts and the other side's pitchers'", own.strikeouts,
               other.pitcherks);
        expect(faults, side, "outs made at bat and the other side's outs pitched",
               outsmade(g, side), other.outs);
        // The match credits no put-out for a strike-out: the fielders'
        // put-outs and the pitchers' strike-outs are the outs recorded.
        expect(faults, side, "put-outs + strike-outs and the outs pitched",
               own.putouts + own.pitcherks, own.outs);
        // Each plate appearance moves the batting order on by one place (a
        // hit batter counts among the walks).
        expect(faults, side, "plate appearances (AB + BB + SF) and the batting order's place",
               (own.atbats + own.walks + own.sacflies) % 9, g.ctl.battingorder[side]);
    }
    // An unfinished game has no pitchers of record.
    if (cut) return faults;
    int home = g.linescore[0][0], visitors = g.linescore[1][0];
    int winner = home > visitors ? 0 : 1;
    int decided = home != visitors;
    expect(faults, winner, "winning pitchers on the winning side", t[winner].wins, decided);
    expect(faults, 1 - winner, "losing pitchers on the losing side", t[1 - winner].losses, decided);
    expect(faults, winner, "losing pitchers on the winning side", t[winner].losses, 0);
    expect(faults, 1 - winner, "winning pitchers on the losing side", t[1 - winner].wins, 0);
    return faults;
}

std::string boxscoreline(const GAME_DEF &g)
{
    char line[200];
    std::snprintf(line, sizeof line,
                  "%d innings: visitors %d runs %d hits %d errors, home %d runs %d hits %d errors",
                  (int)g.inning, g.linescore[1][0], g.linescore[1][1], g.linescore[1][2],
                  g.linescore[0][0], g.linescore[0][1], g.linescore[0][2]);
    return line;
}

std::string battingline(const GAME_DEF &g, int side)
{
    side &= 1;
    int32_t n[7] = {};
    const int counters[7] = {BC_ATBATS, BC_STRIKEOUTS, BC_WALKS, BC_STOLEN, BC_CAUGHT,
                             -1,        BC_SACFLIES};
    for (int slot = 0; slot < ROSTERSIZE; slot++) {
        const BATTING_STATS &b = g.batbox[side][slot].stats[BOX_GAME];
        for (int i = 0; i < 7; i++)
            if (i != 5) n[i] += (int32_t)GetBattingCounter(b, (BAT_COUNTER)counters[i]);
        n[5] += (int32_t)(GetBattingCounter(b, BC_SINGLES) + GetBattingCounter(b, BC_DOUBLES) +
                          GetBattingCounter(b, BC_TRIPLES) + GetBattingCounter(b, BC_HOMERUNS));
    }
    char line[160];
    std::snprintf(line, sizeof line, "%s batting: AB %d H %d K %d BB %d SB %d CS %d SF %d",
                  sidename[side], (int)n[0], (int)n[5], (int)n[1], (int)n[2], (int)n[3], (int)n[4],
                  (int)n[6]);
    return line;
}
