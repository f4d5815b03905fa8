// slotcheck.cpp - the checks a save image's season, series and playoffs
// blocks pass before the league uses them.
#include "slotcheck.h"
#include "playoffs.h"
#include "season.h"
#include "series.h"
#include "game/game.h"
#include "game/player.h"

#include <cstdio>
#include <initializer_list>

namespace
{

// One shared buffer: each failing check overwrites it, so a returned message is good only until
// the next failure.
char fault[96];

const char *say(const char *format, int a, int b = 0, int c = 0)
{
    // Always receives three numbers; a format that uses fewer simply ignores the rest.
    std::snprintf(fault, sizeof fault, format, a, b, c);
    return fault;
}

// A club of the season's standings, or -1 where the record allows none.
int seasonteam(int32_t team, int emptyok)
{
    return (emptyok && team == -1) || (team >= 0 && team < SEASONTEAMS);
}

// A series of a bracket or the standalone one. Its teams may be not yet
// known (63) in a later round of a bracket.
const char *checkseries(const SERIES_REC *s, int index)
{
    // A series that has not been started passes without any of its fields being checked.
    if (!GetSeriesField(s, SR_SETUP)) return nullptr;
    int32_t length = (int32_t)GetSeriesField(s, SR_LENGTH);
    int32_t played = (int32_t)GetSeriesField(s, SR_PLAYED);
    int32_t innings = (int32_t)GetSeriesField(s, SR_INNINGS);
    int32_t a = (int32_t)GetSeriesField(s, SR_TEAMA), b = (int32_t)GetSeriesField(s, SR_TEAMB);
    // A length of 0 is a series never built, which its readers pass over.
    if (length > SERIESMAXGAMES)
        return say("SERIES %d IS %d GAMES LONG, NOT 0 TO %d", index, length, SERIESMAXGAMES);
    // Up to SERIESLINES (8) played games are allowed, which takes in the line of an extra game
    // after ties.
    if (played > SERIESLINES)
        return say("SERIES %d HAS %d GAMES PLAYED OF %d", index, played, length);
    if (innings > SERIESMAXINNINGS)
        return say("SERIES %d HAS %d INNINGS, NOT 0 TO %d", index, innings, SERIESMAXINNINGS);
    // Club ids up to TEAM_ALLSTARS1 pass, and so does 63, the team not yet known.
    for (int32_t team : {a, b})
        if (team > TEAM_ALLSTARS1 && team != SERIESNOTEAM)
            return say("SERIES %d NAMES CLUB %d", index, team);
    if (s->winsa > SERIESLINES || s->winsb > SERIESLINES)
        return say("SERIES %d HAS %d AND %d WINS", index, s->winsa, s->winsb);
    return nullptr;
}

const char *checkbracket(const PLAYOFF_REC *b)
{
    // A bracket that has not been set up passes, and so do its series.
    if (!(b->flags & PO_SETUP)) return nullptr;
    if (b->current < 0 || b->current >= BRACKETSERIES)
        return say("THE CURRENT SERIES %d IS NOT 0 TO %d", (int)b->current, BRACKETSERIES - 1);
    // The first failing series is reported, with its index within the bracket.
    for (int i = 0; i < BRACKETSERIES; i++)
        if (const char *f = checkseries(&b->series[i], i)) return f;
    return nullptr;
}

const char *checkplaces(const SEASON_REC *s)
{
    for (int d = 0; d < SEASONDAYS; d++)
        for (int g = 0; g < DAYGAMES; g++) {
            uint32_t w = s->schedule[d][g].word0;
            uint32_t home = GetSeasonField(w, SG_HOME);
            // An empty place is skipped, so its visitors and stadium are not checked.
            if (home == EMPTYPLACE) continue;
            uint32_t away = GetSeasonField(w, SG_VISITORS);
            // Reports the home club when that is the bad one, otherwise the visitors.
            if (home > TEAM_ALLSTARS1 || away > TEAM_ALLSTARS1)
                return say("DAY %d PLACE %d NAMES CLUB %d", d, g,
                           (int)(home > TEAM_ALLSTARS1 ? home : away));
            uint32_t stadium = GetSeasonField(w, SG_STADIUM);
            if (stadium >= (uint32_t)NUMSTADIUMS)
                return say("DAY %d PLACE %d NAMES STADIUM %d", d, g, (int)stadium);
        }
    return nullptr;
}

const char *checkseason(const SEASON_REC *s)
{
    // A season that has not started passes unchecked.
    if (!GetSeasonField(s->control4, SC4_STARTED)) return nullptr;
    int32_t days = (int32_t)GetSeasonField(s->control1, SC1_DAYS);
    int32_t today = (int32_t)GetSeasonField(s->control1, SC1_TODAY);
    if (days > SEASONDAYS) return say("THE SCHEDULE HAS %d DAYS, NOT 0 TO %d", days, SEASONDAYS);
    // Today may equal the number of days, but not exceed it.
    if (today > days) return say("TODAY %d IS PAST THE %d SCHEDULE DAYS", today, days);
    int32_t tieday = (int32_t)GetSeasonField(s->control2, SC2_TIEDAY);
    if (tieday > SEASONDAYS)
        return say("THE FIRST TIE-BREAK DAY %d IS PAST DAY %d", tieday, SEASONDAYS);
    for (int i = 0; i < SEASONUSERS; i++)
        if (!seasonteam(s->users[i], 1)) return say("USER CLUB %d IS CLUB %d", i, s->users[i]);
    for (int i = 0; i < WINNERSLOTS; i++) {
        if (!seasonteam(s->winners[i], 1))
            return say("PLAYOFF PLACE %d HOLDS CLUB %d", i, s->winners[i]);
        const TIEBREAK_REC &t = s->ties[i];
        if (t.count > TIEBREAKTEAMS) return say("TIE %d LISTS %d CLUBS", i, t.count);
        for (int k = 0; k < t.count; k++)
            if (!seasonteam(t.teams[k], 0)) return say("TIE %d NAMES CLUB %d", i, t.teams[k]);
    }
    if (const char *f = checkplaces(s)) return f;
    // The season's own playoffs block is checked as a bracket, after every schedule place has
    // passed.
    return checkbracket((const PLAYOFF_REC *)s->playoffs);
}

// A player id the league has: the data base's 0-699 or a created player's
// 701-725.
int leagueplayer(int32_t id)
{
    return (id >= 0 && id < NUMDBPLAYERS) ||
           (id >= FIRSTCREATEDID && id < FIRSTCREATEDID + NUMCREATED);
}

int allzero(const MASTER_SAVE *image)
{
    const uint8_t *b = (const uint8_t *)image;
    // Walks every byte of the whole image, stopping at the first nonzero byte.
    for (size_t i = 0; i < sizeof *image; i++)
        if (b[i]) return 0;
    return 1;
}

} // namespace

const char *CheckSaveImage(const MASTER_SAVE *image)
{
    // Checked first, so an image that was never written is refused before any field is read.
    if (allzero(image)) return say("EVERY BYTE IS ZERO", 0);
    for (int32_t n = 0; n < NUMCREATED; n++) {
        int32_t id = image->createdids[n];
        // Created slot n must be empty (-1) or hold exactly FIRSTCREATEDID + n.
        if (id != -1 && id != FIRSTCREATEDID + n) return say("CREATED SLOT %d HOLDS ID %d", n, id);
    }
    for (int32_t team = 0; team < NUMROSTERTEAMS; team++)
        for (int32_t s = 0; s < ROSTERPLACES; s++) {
            int32_t id = image->rosters[team].ids[s];
            // -1 marks an empty roster place; any other id must be a database or created player.
            if (id != -1 && !leagueplayer(id))
                return say("CLUB %d PLACE %d HOLDS PLAYER %d", team, s, id);
        }
    for (int32_t r = 0; r < DERBYRECORDS; r++) {
        int32_t id = image->derby[r].id;
        if (id != -1 && !leagueplayer(id)) return say("DERBY RECORD %d HOLDS PLAYER %d", r, id);
    }
    return nullptr;
}

const char *CheckSlotBlock(const MASTER_SAVE *image, int32_t kind)
{
    // Checks only the block of the given kind. An unknown kind returns nullptr, which is the same
    // as passing.
    switch (kind) {
    case SLOT_SEASON: return checkseason((const SEASON_REC *)image->season);
    case SLOT_SERIES: return checkseries((const SERIES_REC *)image->series, 0);
    case SLOT_PLAYOFFS: return checkbracket((const PLAYOFF_REC *)image->playoffs);
    default: return nullptr;
    }
}
