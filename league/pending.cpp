// pending.cpp - the season's answers outside a season (see pending.h).
#include "pending.h"
#include "playerdb.h"
#include "plstats.h"
#include "playoffs.h"
#include "game/options.h"

namespace
{
// Nonzero for exhibition and all-star games, the two game types in which players take no saved
// condition from the master save.
int freshgame()
{
    int32_t type = GetGameType();
    return type == GT_EXHIBITION || type == GT_ALLSTARS;
}
} // namespace

// ---- season ----
// The standalone playoffs and series count their days (games and travel
// days) as a season's playoffs do.
int32_t GetGameDay()
{
    // In the standalone playoffs (gv.mode 2) the day is the current stage's first day plus the
    // days used in its current series, so the fourth day of a league series gives 8 + 4 = 12.
    if (gv.mode == 2 && LocatePlayoffsBlock()) return GetPlayoffDaysUsed(LocatePlayoffsBlock());
    if (gv.mode == 0 && GetGameType() == GT_SERIES && LocateSeriesBlock())
        return GetSeriesDaysUsed(LocateSeriesBlock());
    return 1;
}

int32_t GetRestDays(int32_t team)
{
    if (gv.mode == 2 && GetGameType() == GT_PLAYOFFS && LocatePlayoffsBlock())
        return GetPlayoffRestDays(LocatePlayoffsBlock(), team);
    if (GetGameType() == GT_SERIES && LocateSeriesBlock()) return GetSeriesRestDays(LocateSeriesBlock(), 1);
    return 1;
}

void ApplyPlayerCondition(int32_t team, int32_t slot, PLAYER_ATTR *attr)
{
    if (!attr) return;
    // A fresh game clears both injury fields and never reads the master save, so a player hurt in
    // a league still plays fit here.
    if (freshgame()) {
        SetAttr(*attr, AF_INJUREDUNTIL, 0);
        SetAttr(*attr, AF_INJURY, 0);
        return;
    }
    LoadPlayerCondition(team, slot, attr);
}

void ApplyPitcherCondition(int32_t team, int32_t slot, PITCHER_ATTR *attr)
{
    if (!attr) return;
    // The saved condition is loaded first so that a fresh game can then overwrite its stamina and
    // last-pitched day; in the other order the load would undo the reset.
    LoadPitcherCondition(team, slot, attr);
    if (!freshgame()) return;
    attr->stamina = (uint8_t)FreshStamina(GetPitcherField(*attr, PF_STAMINA));
    SetPitcherField(*attr, PF_LASTPITCHED, 0);
}
