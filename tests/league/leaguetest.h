// leaguetest.h - the league tests' fixture: a fresh PC with the memory
// manager, the generated league written as "DATA/PLAYERS.ATT", and helpers
// to start the league as the game does and to read the master save file.
#pragma once
#include "leaguegen.h"
#include "league/loadsave.h"
#include "league/playerdb.h"
#include "league/store.h"
#include "cmn/memman.h"
#include "game/options.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <unistd.h>
#include <vector>

// A little-endian number from a file image.
inline int32_t filei32(const std::vector<uint8_t> &b, size_t at)
{
    return (int32_t)((uint32_t)b[at] | (uint32_t)b[at + 1] << 8 | (uint32_t)b[at + 2] << 16 |
                     (uint32_t)b[at + 3] << 24);
}
inline int32_t filei16(const std::vector<uint8_t> &b, size_t at)
{
    return (int16_t)(uint16_t)(b[at] | b[at + 1] << 8);
}

struct League : testing::Test {
    TestPC pc;
    std::vector<DB_PLAYER> players = makeleague();

    void SetUp() override
    {
        ASSERT_GT(initmemmandefault(100), 0);
        writedatabase();
    }
    void writedatabase() { pc.write("DATA/PLAYERS.ATT", playerdbbytes(players)); }
    // The start-up and the first entry of the front end.
    void start()
    {
        LoadPlayerDatabase();
        InitMasterSave();
        ReopenMasterSave();
        ASSERT_NE(mastersave, nullptr);
    }
    std::vector<uint8_t> master() const { return pc.read("KVMASTER.SAV"); }
};

// A roster of the master save: the given ids, filled from the front.
inline void setroster(int32_t team, std::initializer_list<int32_t> ids)
{
    ROSTER_REC &r = mastersave->rosters[team];
    int s = 0;
    for (int32_t id : ids)
        r.ids[s++] = (int16_t)id;
    for (; s < ROSTERPLACES; s++)
        r.ids[s] = -1;
}

// The team's first position player (by id) at a position, after skip others.
inline int32_t playerat(const std::vector<DB_PLAYER> &players, int32_t team, int position,
                        int skip = 0)
{
    for (int id = NUMDBPITCHERS; id < NUMDBPLAYERS; id++)
        if (players[(size_t)id].team == team && players[(size_t)id].position == position &&
            skip-- == 0)
            return id;
    return -1;
}
