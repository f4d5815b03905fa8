// derbyrec.cpp - the home run derby records.
//
// A record of 0 feet is no record: a batter who hit no home run enters
// nothing, and the screens and the main menu see an entry of 0 feet that an
// older save kept as empty. Such entries are the lowest used ones, just
// above the empty places, so clearing them as records are entered keeps
// the table's order.
#include "derbyrec.h"
#include "store.h"
#include "cmn/debug.h"

namespace
{

int32_t longesthomerun(const DERBY_STATE *results, int32_t batter, int32_t rounds)
{
    int32_t best = 0;
    for (int32_t r = 0; r < rounds; r++) {
        int32_t distance = results->distances[batter][r];
        if (results->homeruns[batter][r] && distance > best) best = distance;
    }
    return best;
}

int isrecord(const DERBY_RECORD &rec)
{
    return rec.id >= 0 && rec.distance > 0;
}

void clearnorecords(DERBY_RECORD *rec)
{
    for (int32_t p = 0; p < DERBYRECORDS; p++)
        if (!isrecord(rec[p])) rec[p] = DERBY_RECORD{-1, 0};
}

void enterrecord(DERBY_RECORD *rec, int32_t id, int32_t distance)
{
    // The lowest record holds while it is used and at least as long.
    if (rec[0].id >= 0 && rec[0].distance >= distance) return;
    int32_t j = -1;
    for (int32_t p = 0; p < DERBYRECORDS; p++)
        if (rec[p].id == id) j = p;
    int32_t k = DERBYRECORDS - 1;
    for (int32_t p = 0; p < DERBYRECORDS - 1; p++) {
        if (rec[p + 1].id >= 0 && rec[p + 1].distance >= distance) {
            k = p;
            break;
        }
    }
    if (j > k) return; // his own record is better
    if (j < k) {
        for (int32_t p = j < 0 ? 0 : j; p < k; p++)
            rec[p] = rec[p + 1];
        rec[k].id = (int16_t)id;
    }
    rec[k].distance = (int16_t)distance;
}

} // namespace

void UpdateDerbyRecords(const DERBY_STATE *results, const DERBY_SETTINGS *settings)
{
    if (!mastersave) return;
    int32_t batters = settings->batters < DERBYBATTERS ? settings->batters : DERBYBATTERS;
    int32_t rounds = settings->rounds < DERBYROUNDS ? settings->rounds : DERBYROUNDS;
    clearnorecords(mastersave->derby);
    for (int32_t b = 0; b < batters; b++) {
        int32_t id = GetRosterPlayerId(settings->teams[b], settings->slots[b]);
        if (id < 0) continue;
        int32_t distance = longesthomerun(results, b, rounds);
        if (distance <= 0) {
            printdebug("Derby batter %d: no home run, no record", (int)id);
            continue;
        }
        printdebug("Derby batter %d: longest home run %d feet", (int)id, (int)distance);
        enterrecord(mastersave->derby, id, distance);
    }
}

void GetDerbyRecord(int32_t rank, DERBY_PLACE *out)
{
    *out = DERBY_PLACE{255, 255, 0};
    if (!mastersave || rank < 0 || rank >= DERBYRECORDS) return;
    const DERBY_RECORD &r = mastersave->derby[DERBYRECORDS - 1 - rank];
    if (!isrecord(r)) return;
    FindPlayerTeam(r.id, &out->team, &out->slot);
    out->distance = r.distance;
}

int HasDerbyRecords()
{
    return mastersave && isrecord(mastersave->derby[DERBYRECORDS - 1]);
}
