// store.cpp - rosters, created players and what is read about a rostered
// player.
#include "store.h"
#include "defroster.h"
#include "cmn/debug.h"

#include <cstring>

namespace
{

int validplace(int32_t team, int32_t slot)
{
    // Teams 0 to NUMROSTERTEAMS-1 and slots 0 to ROSTERPLACES-1 are the only places the roster
    // arrays hold; every roster read and copy checks this first.
    return team >= 0 && team < NUMROSTERTEAMS && slot >= 0 && slot < ROSTERPLACES;
}

int validcreated(int32_t slot)
{
    return slot >= 0 && slot < NUMCREATED;
}

int iscreatedid(int32_t id)
{
    return id >= FIRSTCREATEDID && id < FIRSTCREATEDID + NUMCREATED;
}

// The attributes of a player id as the roster place (team, slot) shows him.
void readattr(int32_t id, int32_t team, int32_t slot, PLAYER_ATTR *out)
{
    // Database ids are packed from the data base, and a failed pack leaves a cleared record.
    // Higher ids take the record of the created slot that holds them, which is slot 0 when no slot
    // does.
    if (id >= 0 && id < NUMDBPLAYERS) {
        if (!PackPlayerAttrById(out, id)) *out = PLAYER_ATTR{};
    } else if (id >= NUMDBPLAYERS && mastersave) {
        *out = mastersave->createdattr[CreatedSlotOfId(id)];
    } else {
        *out = PLAYER_ATTR{};
        return;
    }
    int32_t t = team, s;
    // Roster teams carry their own number, but All-Star teams and created players take the league
    // team FindPlayerTeam finds. That is team 0 when he is on none, since FindPlayerTeam then
    // writes 0.
    if (team == TEAM_ALLSTARS0 || team == TEAM_ALLSTARS1 || id >= NUMDBPLAYERS)
        FindPlayerTeam(id, &t, &s);
    SetAttr(*out, AF_TEAM, (uint32_t)t);
    int32_t index = PlayerIndex(id);
    // An override byte of 0-127 is a uniform number. ResetRosters fills the table with 255, so 255
    // means the player keeps his own number.
    if (mastersave && index >= 0 && mastersave->uniforms[index] <= 127)
        SetAttr(*out, AF_UNIFORM, mastersave->uniforms[index]);
    // The All-Star position goes last, after the team and uniform fields are set.
    ApplyAllStarPosition(team, slot, out);
}

} // namespace

int32_t PlayerIndex(int32_t id)
{
    if (id >= 0 && id < NUMDBPLAYERS) return id;
    // Created ids map past the database players. With 700 of them and created ids from 701, id 703
    // gives index 702.
    if (iscreatedid(id)) return NUMDBPLAYERS + (id - FIRSTCREATEDID);
    return -1;
}

int32_t PitcherIndex(int32_t id)
{
    if (id >= 0 && id < NUMDBPITCHERS) return id;
    if (iscreatedid(id)) return NUMDBPITCHERS + (id - FIRSTCREATEDID);
    return -1;
}

int32_t CreatedSlotOfId(int32_t id)
{
    // Slot 0 is also the answer for an id no slot holds. Callers cannot tell "slot 0" from "not
    // found".
    if (!mastersave) return 0;
    for (int32_t n = 0; n < NUMCREATED; n++)
        if (mastersave->createdids[n] == id) return n;
    return 0;
}

int32_t GetRosterPlayerId(int32_t team, int32_t slot)
{
    if (!validplace(team, slot)) return NOPLAYER;
    // While the master is not in use, reads come from the default rosters even if the image is
    // loaded.
    if (MasterInUse()) return mastersave->rosters[team].ids[slot];
    return GetDefaultRosterId(team, slot);
}

int32_t CountRoster(int32_t team)
{
    int32_t n = 0;
    for (int32_t s = 0; s < ROSTERPLACES; s++)
        if (GetRosterPlayerId(team, s) >= 0) n++;
    return n;
}

void CopyRoster(int32_t team, ROSTER_REC *out)
{
    if (MasterInUse() && team >= 0 && team < NUMROSTERTEAMS) {
        *out = mastersave->rosters[team];
        return;
    }
    // The record is zeroed first, so the header is zero and only the ids come from the defaults.
    // Outside the teams every id is NOPLAYER.
    std::memset(out, 0, sizeof *out);
    for (int32_t s = 0; s < ROSTERPLACES; s++)
        out->ids[s] = (int16_t)GetRosterPlayerId(team, s);
}

int FindPlayerTeam(int32_t id, int32_t *team, int32_t *slot)
{
    // The league teams in order, then the pool; never the All-Star teams.
    // clang-format off
    static const int32_t searched[] = {
        0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
        14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
        TEAM_FREEAGENTS,
    };
    // clang-format on
    if (id >= 0) {
        for (int32_t t : searched) {
            for (int32_t s = 0; s < ROSTERPLACES; s++) {
                int32_t here = GetRosterPlayerId(t, s);
                // Rosters are filled from the front, so the first empty place ends that team's
                // search.
                if (here < 0) break;
                if (here == id) {
                    *team = t;
                    *slot = s;
                    return 1;
                }
            }
        }
    }
    *team = 0;
    *slot = 0;
    return 0;
}

int32_t GetRosterSpeechId(int32_t team, int32_t slot)
{
    return ReadPlayerSpeechId(GetRosterPlayerId(team, slot));
}

void ReadPlayerName(int32_t id, char *out)
{
    if (id < NUMDBPLAYERS) {
        ReadPlayerDbName(id, out);
        return;
    }
    std::memset(out, 0, PLAYERNAMESIZE);
    if (!mastersave) return;
    // The save file's field need not end in a zero; the copy always does.
    std::memcpy(out, mastersave->creatednames[CreatedSlotOfId(id)], PLAYERNAMESIZE - 1);
}

void GetRosterPlayerName(int32_t team, int32_t slot, char *out)
{
    ReadPlayerName(GetRosterPlayerId(team, slot), out);
}

void ReadPlayerAttr(int32_t team, int32_t slot, PLAYER_ATTR *out)
{
    readattr(GetRosterPlayerId(team, slot), team, slot, out);
}

void ReadDefaultRosterAttr(int32_t team, int32_t slot, PLAYER_ATTR *out)
{
    int32_t id = GetDefaultRosterId(team, slot);
    // Default rosters name only database players. Any other id logs an error and leaves out
    // unchanged.
    if (id >= NUMDBPLAYERS) {
        printdebug("Error - Asked for a invalid player in the Data Base\n");
        return;
    }
    readattr(id, team, slot, out);
}

void GetPitcherAttr(int32_t team, int32_t slot, PITCHER_ATTR *out)
{
    int32_t id = GetRosterPlayerId(team, slot);
    // A database pitcher whose pack fails gets the cleared record, not a created slot's record.
    if (id >= 0 && id < NUMDBPLAYERS && PackPitcherAttrById(out, id)) return;
    if (id >= NUMDBPLAYERS && mastersave) {
        *out = mastersave->createdpitcher[CreatedSlotOfId(id)];
        return;
    }
    *out = PITCHER_ATTR{};
}

int HasCreatedPlayers()
{
    // Only slot 0 is checked, because a free slot is -1 and slots are taken from the front.
    return mastersave && mastersave->createdids[0] >= 0;
}

void SetCreatedPlayerId(int32_t slot, int32_t id)
{
    if (mastersave && validcreated(slot)) mastersave->createdids[slot] = id;
}

int32_t GetCreatedPlayerId(int32_t slot)
{
    if (!mastersave || !validcreated(slot)) return NOPLAYER;
    return mastersave->createdids[slot];
}

ROSTER_REC *GetFreeAgentRoster()
{
    return mastersave ? &mastersave->rosters[TEAM_FREEAGENTS] : nullptr;
}

char *GetCreatedPlayerName(int32_t slot)
{
    return mastersave && validcreated(slot) ? mastersave->creatednames[slot] : nullptr;
}

PLAYER_ATTR *GetCreatedPlayerAttr(int32_t slot)
{
    return mastersave && validcreated(slot) ? &mastersave->createdattr[slot] : nullptr;
}

PITCHER_ATTR *GetCreatedPitcherAttr(int32_t slot)
{
    return mastersave && validcreated(slot) ? &mastersave->createdpitcher[slot] : nullptr;
}

int32_t CountFreeAgents()
{
    return CountRoster(TEAM_FREEAGENTS);
}

int IsOffSeason()
{
    // A season counts as on only while both the season block is set up and the game type is
    // Season.
    return !(IsModeStarted(SLOT_SEASON) && GetGameType() == GT_SEASON);
}

void ResetRosters()
{
    if (!mastersave) return;
    MASTER_SAVE &m = *mastersave;
    std::memset(m.uniforms, 255, sizeof m.uniforms);
    // Teams up to NUMLINEUPTEAMS are restored; the pool keeps its ids until the loop below.
    for (int32_t team = 0; team < NUMLINEUPTEAMS; team++) {
        ROSTER_REC &r = m.rosters[team];
        r.header[0] = 0;
        for (int32_t s = 0; s < ROSTERPLACES; s++)
            r.ids[s] = (int16_t)GetDefaultRosterId(team, s);
    }
    // Every player traded into the pool gives way to the created player who
    // left it: place n belongs to created slot n.
    ROSTER_REC &pool = m.rosters[TEAM_FREEAGENTS];
    // A free created slot is -1. Masked to 0xFFFF and cast back to int16_t it is -1 again, so that
    // pool place becomes empty.
    for (int32_t n = 0; n < ROSTERPLACES && pool.ids[n] >= 0; n++)
        pool.ids[n] = (int16_t)(m.createdids[n] & 0xFFFF);
}
