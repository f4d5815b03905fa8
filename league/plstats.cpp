// plstats.cpp - statistics tables and player conditions of the master save.
#include "plstats.h"
#include "store.h"
#include "cmn/debug.h"

#include <cstring>

namespace
{

// With no master save the index is -1, so every load, store and put below leaves its target
// untouched.
int32_t playerindexat(int32_t team, int32_t slot)
{
    return mastersave ? PlayerIndex(GetRosterPlayerId(team, slot)) : -1;
}

int32_t pitcherindexat(int32_t team, int32_t slot)
{
    return mastersave ? PitcherIndex(GetRosterPlayerId(team, slot)) : -1;
}

// Only STATS_SERIES selects the b tables; any other kind reads or writes the a tables.
BATTING_STATS *battingtable(int32_t kind)
{
    return kind == STATS_SERIES ? mastersave->battingb : mastersave->battinga;
}

PITCHING_STATS *pitchingtable(int32_t kind)
{
    return kind == STATS_SERIES ? mastersave->pitchingb : mastersave->pitchinga;
}

void putbatting(int32_t team, int32_t slot, const BATTING_STATS *stats, int32_t kind)
{
    int32_t index = playerindexat(team, slot);
    if (index >= 0) battingtable(kind)[index] = *stats;
}

void putpitching(int32_t team, int32_t slot, const PITCHING_STATS *stats, int32_t kind)
{
    int32_t index = pitcherindexat(team, slot);
    if (index >= 0) pitchingtable(kind)[index] = *stats;
}

} // namespace

// An index below 0 leaves attr holding whatever it had before the call.
void LoadPlayerCondition(int32_t team, int32_t slot, PLAYER_ATTR *attr)
{
    int32_t index = playerindexat(team, slot);
    if (index < 0) return;
    SetAttr(*attr, AF_INJUREDUNTIL, mastersave->injureduntil[index]);
    SetAttr(*attr, AF_INJURY, mastersave->injuries[index]);
}

void StorePlayerCondition(int32_t team, int32_t slot, const PLAYER_ATTR *attr)
{
    int32_t index = playerindexat(team, slot);
    if (index < 0) return;
    mastersave->injureduntil[index] = (uint16_t)GetAttr(*attr, AF_INJUREDUNTIL);
    mastersave->injuries[index] = (uint8_t)GetAttr(*attr, AF_INJURY);
}

void LoadPitcherCondition(int32_t team, int32_t slot, PITCHER_ATTR *attr)
{
    int32_t index = pitcherindexat(team, slot);
    if (index < 0) return;
    // Stamina is a plain byte of the attributes, while the last-pitched day is a packed field.
    attr->stamina = mastersave->stamina[index];
    SetPitcherField(*attr, PF_LASTPITCHED, (uint32_t)mastersave->lastpitched[index]);
}

void StorePitcherCondition(int32_t team, int32_t slot, const PITCHER_ATTR *attr)
{
    int32_t index = pitcherindexat(team, slot);
    if (index < 0) return;
    mastersave->stamina[index] = attr->stamina;
    mastersave->lastpitched[index] = (int32_t)GetPitcherField(*attr, PF_LASTPITCHED);
}

void GetBattingStats(int32_t team, int32_t slot, BATTING_STATS *out, int32_t kind)
{
    *out = BATTING_STATS{};
    // STATS_DATABASE reads the player's record of players.att by his roster id and never touches
    // the master tables.
    if (kind == STATS_DATABASE) {
        PackBattingStatsById(out, GetRosterPlayerId(team, slot));
        return;
    }
    int32_t index = playerindexat(team, slot);
    if (index >= 0) *out = battingtable(kind)[index];
}

void GetPitchingStats(int32_t team, int32_t slot, PITCHING_STATS *out, int32_t kind)
{
    *out = PITCHING_STATS{};
    if (kind == STATS_DATABASE) {
        PackPitchingStatsById(out, GetRosterPlayerId(team, slot));
        return;
    }
    int32_t index = pitcherindexat(team, slot);
    if (index >= 0) *out = pitchingtable(kind)[index];
}

// Reads the record of the default roster's player at this place, not the roster of the master
// save.
void GetDefaultBattingStats(int32_t team, int32_t slot, BATTING_STATS *out)
{
    *out = BATTING_STATS{};
    PackBattingStatsByRoster(out, team, slot);
}

void GetDefaultPitchingStats(int32_t team, int32_t slot, PITCHING_STATS *out)
{
    *out = PITCHING_STATS{};
    PackPitchingStatsByRoster(out, team, slot);
}

void PutSeasonBattingStats(int32_t team, int32_t slot, const BATTING_STATS *stats)
{
    putbatting(team, slot, stats, STATS_SEASON);
}

void PutSeriesBattingStats(int32_t team, int32_t slot, const BATTING_STATS *stats)
{
    putbatting(team, slot, stats, STATS_SERIES);
}

void PutSeasonPitchingStats(int32_t team, int32_t slot, const PITCHING_STATS *stats)
{
    putpitching(team, slot, stats, STATS_SEASON);
}

void PutSeriesPitchingStats(int32_t team, int32_t slot, const PITCHING_STATS *stats)
{
    putpitching(team, slot, stats, STATS_SERIES);
}

int ResetLeagueStats()
{
    // With no master save there is nothing to reset, and this counts as success.
    if (!mastersave) return 1;
    MASTER_SAVE &m = *mastersave;
    // The stamina table is not cleared here; the loop below sets the entry of each rostered
    // pitcher that has a place in the pitcher tables.
    std::memset(m.battinga, 0, sizeof m.battinga);
    std::memset(m.pitchinga, 0, sizeof m.pitchinga);
    std::memset(m.battingb, 0, sizeof m.battingb);
    std::memset(m.pitchingb, 0, sizeof m.pitchingb);
    std::memset(m.injureduntil, 0, sizeof m.injureduntil);
    std::memset(m.injuries, 0, sizeof m.injuries);
    std::memset(m.lastpitched, 0, sizeof m.lastpitched);
    int whole = 1;
    for (int32_t team = 0; team < NUMROSTERTEAMS; team++) {
        for (int32_t s = 0; s < ROSTERPLACES; s++) {
            int32_t id = m.rosters[team].ids[s];
            // A negative id marks an empty roster place.
            if (id < 0) continue;
            PLAYER_ATTR a{};
            ReadPlayerAttr(team, s, &a);
            // The position comes from the player's attributes, so only players rated as pitchers
            // get their stamina refreshed.
            if (GetAttr(a, AF_POSITION) != POS_P) continue;
            int32_t index = PitcherIndex(id);
            if (index < 0) {
                // Only data-base pitchers and created players have a place
                // in the pitcher tables. One bad entry must not leave every
                // pitcher after it with his stamina of the last league.
                printdebug("Too many pitchers error!!!!!!\n");
                printdebug("--> Pitcher %d of team %d place %d has no pitcher index: skipped\n",
                           (int)id, (int)team, (int)s);
                // The loop goes on after a bad entry, so every later pitcher is still refreshed,
                // and the 0 returned tells the caller that the reset was partial.
                whole = 0;
                continue;
            }
            PITCHER_ATTR p{};
            GetPitcherAttr(team, s, &p);
            m.stamina[index] = (uint8_t)FreshStamina(GetPitcherField(p, PF_STAMINA));
        }
    }
    return whole;
}
