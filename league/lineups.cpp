// lineups.cpp - the saved batting orders.
#include "lineups.h"
#include "loadsave.h"

namespace
{

int validteam(int32_t team)
{
    return team >= 0 && team < NUMLINEUPTEAMS;
}

} // namespace

void GetSavedLineup(int32_t team, int32_t *out)
{
    // Without a master in use, or for a team out of range, the defaults stand in.
    if (!MasterInUse() || !validteam(team)) {
        GetDefaultLineupIds(team, out);
        return;
    }
    int32_t ids[LINEUPPLACES];
    uint8_t positions[LINEUPPLACES];
    for (int i = 0; i < LINEUPPLACES; i++) {
        LINEUP_ENTRY e = mastersave->lineups[team][i];
        ids[i] = LineupEntryId(e);
        positions[i] = (uint8_t)LineupEntryPosition(e);
    }
    // Entries are stored in batting order; LineupIdsByPosition regroups their ids by position
    // code.
    LineupIdsByPosition(ids, positions, out);
}

void GetSavedLineupPositions(int32_t team, uint8_t *out)
{
    if (!MasterInUse() || !validteam(team)) {
        GetDefaultLineupPositions(team, out);
        return;
    }
    for (int i = 0; i < LINEUPPLACES; i++)
        out[i] = (uint8_t)LineupEntryPosition(mastersave->lineups[team][i]);
    // The 10th byte always holds the DH code.
    out[LINEUPPLACES] = POS_DH;
}

void SetSavedLineup(int32_t team, const int32_t *ids, const uint8_t *positions)
{
    // Writing needs only an image, not the master flag that the readers check.
    if (!mastersave || !validteam(team)) return;
    for (int i = 0; i < LINEUPPLACES; i++) {
        int32_t position = positions[i];
        int32_t id = NOPLAYER;
        // Position 1 stores the DH's id, and a code past POS_DH stores NOPLAYER.
        if (position == POS_P)
            id = ids[POS_DH];
        else if (position <= POS_DH)
            id = ids[position];
        mastersave->lineups[team][i] = MakeLineupEntry(id, position);
    }
}
