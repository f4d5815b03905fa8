// rosters.cpp - loading both teams into the game record before a match:
// names, speech numbers, attributes with their conditions, the statistics
// the game adds to, pitcher records, and the pitchers' rest.
#include "rosters.h"
#include "defroster.h"
#include "season.h"
#include "playerdb.h"
#include "plstats.h"
#include "store.h"
#include "rules/record.h"
#include "rules/injury.h"
#include "cmn/debug.h"
#include "pc/machine.h"
#include "loadsave.h"
#include "game/paths.h"
#include "game/game.h"

#include <cstdio>
#include <cstring>

char rosterrefusal[ROSTERREFUSALSIZE];

namespace
{

void resetrosters()
{
    rosterrefusal[0] = 0;
}
PC_RESET rostersreset(resetrosters);

constexpr uint8_t NOSTAFF = 0xFF; // pitchidx of a player without a pitcher record
constexpr int32_t NORECORDPITCHER = 63;

int modemgame()
{
    return GetGameType() == GT_MODEM;
}

// Both machines of a modem game must hold the same teams: everything comes
// from the default rosters and the data base, conditions cleared.
void loaddefaultplayer(int32_t side, int32_t team, int32_t slot)
{
    int32_t id = GetDefaultRosterId(team, slot);
    GetDefaultRosterName(team, slot, game.names[side][slot]);
    game.speechnum[side][slot] = (int16_t)ReadPlayerSpeechId(id);
    PLAYER_ATTR &a = game.attribs[side][slot];
    ReadDefaultRosterAttr(team, slot, &a);
    SetAttr(a, AF_INJUREDUNTIL, 0);
    SetAttr(a, AF_INJURY, 0);
    GetDefaultBattingStats(team, slot, &game.batbox[side][slot].stats[BOX_SEASON]);
}

void loadrosterplayer(int32_t side, int32_t team, int32_t slot)
{
    GetRosterPlayerName(team, slot, game.names[side][slot]);
    game.speechnum[side][slot] = (int16_t)GetRosterSpeechId(team, slot);
    PLAYER_ATTR &a = game.attribs[side][slot];
    ReadPlayerAttr(team, slot, &a);
    ApplyPlayerCondition(team, slot, &a);
    BATTING_BOX &b = game.batbox[side][slot];
    int32_t kind = GetGameType() == GT_SEASON ? STATS_SEASON : STATS_DATABASE;
    GetBattingStats(team, slot, &b.stats[BOX_SEASON], kind);
    GetBattingStats(team, slot, &b.stats[BOX_POSTSEASON], STATS_SERIES);
}

void loadpitcher(int32_t side, int32_t team, int32_t slot, int32_t idx)
{
    PITCHING_BOX &b = game.pitchbox[side][idx];
    PITCHER_ATTR &p = game.pitchers[side][idx];
    if (modemgame()) {
        GetDefaultPitchingStats(team, slot, &b.stats[BOX_SEASON]);
        p = PITCHER_ATTR{};
        PackPitcherAttrById(&p, GetDefaultRosterId(team, slot));
        return;
    }
    int32_t kind = GetGameType() == GT_SEASON ? STATS_SEASON : STATS_DATABASE;
    GetPitchingStats(team, slot, &b.stats[BOX_SEASON], kind);
    GetPitchingStats(team, slot, &b.stats[BOX_POSTSEASON], STATS_SERIES);
    GetPitcherAttr(team, slot, &p);
    ApplyPitcherCondition(team, slot, &p);
}

int32_t daygain(const PITCHER_ATTR &p, int32_t top, int32_t age)
{
    int32_t r = (int32_t)p.stamina * 1024 / top - 24;
    int32_t divisor = r < 450 ? age / 7 + 7 : r < 600 ? age / 8 + 4 : age / 9 + 3;
    return (top + 70) / divisor;
}

} // namespace

void SetupMatchRosters(int32_t home, int32_t away)
{
    rosterrefusal[0] = 0;
    game.gameday = (uint16_t)GetGameDay();
    game.mgr.restdays[SIDE_HOME] = (uint8_t)GetRestDays(home);
    game.mgr.restdays[SIDE_AWAY] = (uint8_t)GetRestDays(away);
    game.team[SIDE_HOME] = (uint8_t)home;
    game.team[SIDE_AWAY] = (uint8_t)away;
    ResetLineupRecords();
    LoadGameTeams();
    for (int32_t side = 0; side < 2; side++)
        UpdateTeamInjuries(side);
    for (int32_t side = 0; side < 2; side++)
        RecoverPitcherStamina(side);
    for (int32_t side = 0; side < 2; side++)
        RollPregameInjuries(side);
    SetPitchersOfRecord(NORECORDPITCHER);
    SetupGameLineups();
}

void ResetLineupRecords()
{
    for (int32_t i = 0; i < 20; i++) {
        FIELD_PLAYER &p = game.players[i];
        p.position = (uint8_t)(i % 10);
        p.bits = i < 10 ? p.bits & ~PB_TEAM : p.bits | PB_TEAM;
    }
}

void LoadGameTeams()
{
    std::memset(game.batbox, 0, sizeof game.batbox);
    std::memset(game.pitchbox, 0, sizeof game.pitchbox);
    LoadTeamIntoGame(SIDE_HOME, game.team[SIDE_HOME]);
    LoadTeamIntoGame(SIDE_AWAY, game.team[SIDE_AWAY]);
    for (int32_t i = 0; i < 20; i++) {
        FIELD_PLAYER &p = game.players[i];
        uint32_t slot = p.bits & PB_SLOT;
        p.attr = &game.attribs[i / 10][slot < ROSTERSIZE ? slot : 0];
    }
}

void LoadTeamIntoGame(int32_t side, int32_t team)
{
    if (side < 0 || side > 1) return;
    // A modem game's teams are the default rosters on both machines: the
    // master's count (after trades) would cut one short or read past it.
    int32_t count = modemgame() ? GetDefaultRosterCount(team) : CountRoster(team);
    if (count > ROSTERSIZE) count = ROSTERSIZE;
    game.nplayers[side] = (uint8_t)count;
    std::memset(game.pitchidx[side], NOSTAFF, sizeof game.pitchidx[side]);
    int32_t pitchers = 0;
    for (int32_t slot = 0; slot < count; slot++) {
        if (modemgame())
            loaddefaultplayer(side, team, slot);
        else
            loadrosterplayer(side, team, slot);
        PLAYER_ATTR &a = game.attribs[side][slot];
        game.mgr.baseattr[side][slot] = a;
        BATTING_STATS &s = game.batbox[side][slot].stats[BOX_GAME];
        s.hrword &= ~(BSF_LEFTGAME | BSF_APPEARED);
        s.abword &= ~BSF_FLAG3;
        if (GetAttr(a, AF_POSITION) != POS_P) continue;
        // The game record has 16 pitcher records: a staff beyond them would
        // write past the last one.
        if (pitchers >= STAFFSIZE) {
            printdebug(
                "Team %d: pitcher in slot %d beyond the %d pitcher records, left without one",
                (int)team, (int)slot, (int)STAFFSIZE);
            continue;
        }
        game.pitchidx[side][slot] = (uint8_t)pitchers;
        loadpitcher(side, team, slot, pitchers);
        pitchers++;
    }
    // A side with players but nobody to pitch (damaged positions) is named
    // on stderr with the file it came from and nothing is written; the
    // program top refuses to start the match. A match started all the same
    // (tests, a caller that ignores the refusal) lets whoever stands on the
    // mound pitch rather than wait on a warning nobody can answer.
    if (pitchers == 0 && count > 0) {
        char file[PATHBUFSIZE];
        if (modemgame())
            std::snprintf(file, sizeof file, "%s", MakeDataPath("players.att"));
        else
            MasterSaveName(file, (int)sizeof file);
        char line[PATHBUFSIZE + 64];
        int n = std::snprintf(line, sizeof line, "LoadTeamIntoGame - %s - TEAM %d HAS NO PITCHER\n",
                              file, (int)team);
        printdebug("%s", line);
        pcwrite(2, line, n < (int)sizeof line ? n : (int)sizeof line - 1);
        std::snprintf(rosterrefusal, sizeof rosterrefusal, "Team %d of %s has no pitcher.",
                      (int)team, file);
    }
}

void RecoverPitcherStamina(int32_t side)
{
    if (side < 0 || side > 1) return;
    for (int32_t day = 0; day < game.mgr.restdays[side]; day++)
        for (int32_t slot = 0; slot < game.nplayers[side] && slot < ROSTERSIZE; slot++) {
            uint8_t idx = game.pitchidx[side][slot];
            if (idx >= STAFFSIZE) continue;
            PITCHER_ATTR &p = game.pitchers[side][idx];
            SetPitcherField(p, PF_SOREARM, 0);
            int32_t top = (int32_t)FreshStamina(GetPitcherField(p, PF_STAMINA));
            int32_t age = (int32_t)GetAttr(game.attribs[side][slot], AF_AGE);
            int32_t gain = daygain(p, top, age);
            if (p.stamina + gain < top)
                p.stamina = (uint8_t)(p.stamina + gain);
            else
                p.stamina = (uint8_t)(p.stamina >= top - 1 ? top : top - 1);
        }
}
