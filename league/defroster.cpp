// defroster.cpp - readers of the default rosters, the All-Star positions
// and the default lineups.
#include "defroster.h"

namespace
{

// True only for a team below NUMLINEUPTEAMS and a slot below ROSTERPLACES, so defaultrosters is
// never indexed out of range.
int validplace(int32_t team, int32_t slot)
{
    return team >= 0 && team < NUMLINEUPTEAMS && slot >= 0 && slot < ROSTERPLACES;
}

} // namespace

void LineupIdsByPosition(const int32_t *ids, const uint8_t *positions, int32_t *out)
{
    // All ten entries start as NOPLAYER, so a position that no place names stays empty.
    for (int p = 0; p < 10; p++)
        out[p] = NOPLAYER;
    for (int i = 0; i < LINEUPPLACES; i++) {
        int position = positions[i];
        // The place marked position 1 fills the DH index. For team 0, place {309, 1} gives
        // out[POS_DH] = 309; for a team whose ninth place is {1023, 1}, the DH index holds 1023.
        // Codes above POS_DH are ignored.
        if (position == POS_P)
            out[POS_DH] = ids[i];
        else if (position <= POS_DH)
            out[position] = ids[i];
    }
    out[POS_P] = NOPLAYER;
}

int32_t GetDefaultRosterCount(int32_t team)
{
    if (team < 0 || team >= NUMLINEUPTEAMS) return 0;
    return defaultrosters.team[team].count;
}

int32_t GetDefaultRosterId(int32_t team, int32_t slot)
{
    if (!validplace(team, slot)) return NOPLAYER;
    return defaultrosters.team[team].ids[slot];
}

void GetDefaultRosterName(int32_t team, int32_t slot, char *out)
{
    ReadPlayerDbName(GetDefaultRosterId(team, slot), out);
}

int FindDefaultTeam(int32_t id, int32_t *team, int32_t *slot)
{
    // Only league teams are searched, so an All-Star's slot on teams 28-29 is never reported.
    // NOPLAYER never matches, so empty places are skipped.
    for (int32_t t = 0; t < NUMLEAGUETEAMS; t++) {
        const DEFAULT_ROSTER &r = defaultrosters.team[t];
        for (int32_t s = 0; s < ROSTERPLACES; s++) {
            if (r.ids[s] == id && id != NOPLAYER) {
                *team = t;
                *slot = s;
                return 1;
            }
        }
    }
    *team = 0;
    *slot = 0;
    return 0;
}

void ApplyAllStarPosition(int32_t team, int32_t slot, PLAYER_ATTR *attr)
{
    // Other teams and out-of-range slots leave attr unchanged.
    if (team != TEAM_ALLSTARS0 && team != TEAM_ALLSTARS1) return;
    if (slot < 0 || slot >= ROSTERPLACES) return;
    SetAttr(*attr, AF_POSITION, ALLSTARPOSITIONS[slot]);
}

void GetDefaultLineupPositions(int32_t team, uint8_t *out)
{
    if (team < 0 || team >= NUMLINEUPTEAMS) return;
    for (int i = 0; i < LINEUPPLACES; i++)
        out[i] = DEFAULTLINEUPS[team][i].position;
    // out must hold LINEUPPLACES + 1 bytes.
    out[LINEUPPLACES] = POS_DH;
}

void GetDefaultLineupIds(int32_t team, int32_t *out)
{
    // A team out of range still gets a full set of NOPLAYER ids.
    if (team < 0 || team >= NUMLINEUPTEAMS) {
        for (int p = 0; p < 10; p++)
            out[p] = NOPLAYER;
        return;
    }
    int32_t ids[LINEUPPLACES];
    uint8_t positions[LINEUPPLACES];
    for (int i = 0; i < LINEUPPLACES; i++) {
        ids[i] = DEFAULTLINEUPS[team][i].id;
        positions[i] = DEFAULTLINEUPS[team][i].position;
    }
    LineupIdsByPosition(ids, positions, out);
}
