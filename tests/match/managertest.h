// managertest.h - a small team for the manager, substitution and injury
// tests: the home side fields with a roster of 18 (slots 0-4 the rotation,
// 5-7 the bullpen, 8-15 the starting fielders C to RF, 16 the DH, 17 a
// bench shortstop), the ten starters have appeared, every pitcher has
// stamina rating 3 (a fresh stamina of 127, the change threshold 63); slot
// 0, on the mound, is the game's starter.
#pragma once
#include "fieldtest.h"
#include "league/playerdb.h"
#include "match/manager.h"
#include "match/positions.h"
#include "match/subst.h"
#include "render/overlay.h"
#include "game/options.h"

#include <cstdint>

constexpr int32_t HOMESIDE = 0;
constexpr int32_t ROSTER = 18;
constexpr int32_t BENCHSS = 17;

// One 3-bit (or wider) field of an attribute word.
inline void setbits(PLAYER_ATTR &a, int word, int shift, uint32_t value, uint32_t width = 3)
{
    uint32_t mask = ((1u << width) - 1u) << shift;
    a.word[word] = (a.word[word] & ~mask) | ((value << shift) & mask);
}
inline uint32_t getbits(const PLAYER_ATTR &a, int word, int shift)
{
    return (a.word[word] >> shift) & 7;
}
inline void condition(PLAYER_ATTR &a, uint32_t id, uint32_t endday)
{
    a.word[3] = (a.word[3] & ~0x7FFFu) | endday | id << 9;
}

inline PITCHER_ATTR &staff(int32_t slot)
{
    return game.pitchers[HOMESIDE][game.pitchidx[HOMESIDE][slot]];
}

inline void appeared(int32_t side, int32_t slot)
{
    game.batbox[side][slot].stats[BOX_GAME].hrword |= BSF_APPEARED;
}
inline int hasappeared(int32_t side, int32_t slot)
{
    return (game.batbox[side][slot].stats[BOX_GAME].hrword & BSF_APPEARED) != 0;
}
inline uint32_t slotat(int32_t side, int32_t position)
{
    return game.players[side * 10 + position].bits & PB_SLOT;
}

// The position code of each roster slot.
inline constexpr uint8_t rosterpositions[ROSTER] = {
    POS_P,  POS_P,  POS_P,  POS_P,  POS_P,  POS_P,  POS_P,  POS_P,  POS_C,
    POS_1B, POS_2B, POS_SS, POS_3B, POS_LF, POS_CF, POS_RF, POS_DH, POS_SS,
};

struct ManagerTeam : testing::Test {
    TestPC pc;
    void SetUp() override
    {
        newfield();
        batting(1);
        gv.injuries = 4;
        gv.flags &= ~GVF_DH;
        game.inning = 1;
        game.gameday = 100;
        game.nplayers[HOMESIDE] = ROSTER;
        std::memset(game.pitchidx, 0xFF, sizeof game.pitchidx);
        for (int32_t slot = 0; slot < ROSTER; slot++) {
            PLAYER_ATTR &a = game.attribs[HOMESIDE][slot];
            a = PLAYER_ATTR{};
            setbits(a, 1, 13, rosterpositions[slot], 4);
            if (slot < 8) {
                game.pitchidx[HOMESIDE][slot] = (uint8_t)slot;
                PITCHER_ATTR &p = game.pitchers[HOMESIDE][slot];
                p = PITCHER_ATTR{};
                SetPitcherField(p, PF_STAMINA, 3);
                p.stamina = 127;
            }
        }
        const int32_t starters[10] = {8, 0, 9, 10, 11, 12, 13, 14, 15, 16};
        for (int32_t position = 0; position < 10; position++) {
            FIELD_PLAYER &f = game.players[HOMESIDE * 10 + position];
            f.bits = (f.bits & ~PB_SLOT) | (uint32_t)starters[position];
            f.attr = &game.attribs[HOMESIDE][starters[position]];
            appeared(HOMESIDE, starters[position]);
        }
        game.curpitcher[HOMESIDE] = game.starter[HOMESIDE] = 0;
        std::memset(game.slotside, SIDE_NONE, sizeof game.slotside);
        ResetTeamPositions();
        ResetManagerMoves();
        std::memcpy(game.mgr.baseattr, game.attribs, sizeof game.mgr.baseattr);
    }
};
