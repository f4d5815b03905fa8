// pending.cpp - the season's answers outside a season (see pending.h).
#include "pending.h"
#include "playerdb.h"
#include "plstats.h"
#include "game/options.h"

namespace
{
int freshgame()
{
    int32_t type = GetGameType();
    return type == GT_EXHIBITION || type == GT_ALLSTARS;
}
} // namespace

// ---- season ----
int32_t GetGameDay()
{
    return 1;
}

int32_t GetRestDays(int32_t)
{
    return 1;
}

void ApplyPlayerCondition(int32_t team, int32_t slot, PLAYER_ATTR *attr)
{
    if (!attr) return;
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
    LoadPitcherCondition(team, slot, attr);
    if (!freshgame()) return;
    attr->stamina = (uint8_t)FreshStamina(GetPitcherField(*attr, PF_STAMINA));
    SetPitcherField(*attr, PF_LASTPITCHED, 0);
}
