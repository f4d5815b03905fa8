// fieldtest.h - a match set up on a fresh PC for the movement, positioning,
// animation and loop tests: the record cleared, InitMatch run, the
// visitors batting, and the players' ratings and places set by hand.
#pragma once
#include "match/animeng.h"
#include "match/fieldpos.h"
#include "match/matchloop.h"
#include "match/movement.h"
#include "match/phases.h"
#include "match/umpire.h"
#include "render/loadani.h"
#include "shell/game.h"
#include "testpc.h"

#include <gtest/gtest.h>

#include <cstdint>

constexpr int32_t UNIT = 65536; // 1.0 unit a tick

// Running speed (word 2 bits 16-18), arm (word 2 bits 7-9), condition id
// (word 3 bits 9-14) of the player's attribute words.
inline void rate(FIELD_PLAYER *p, uint32_t speed, uint32_t arm = 0, uint32_t condition = 0)
{
    PLAYER_ATTR *a = p->attr;
    a->word[2] = (a->word[2] & ~(7u << 16) & ~(7u << 7)) | speed << 16 | arm << 7;
    a->word[3] = (a->word[3] & ~(63u << 9)) | condition << 9;
}

inline void put(FIELD_PLAYER *p, int32_t x, int32_t z)
{
    p->anim.pos[0] = x;
    p->anim.pos[1] = 0;
    p->anim.pos[2] = z;
}

// The side that bats; the other fields.
inline void batting(int side)
{
    game.batside = (uint8_t)side;
    game.batteam = &game.players[side * 10];
    game.fieldteam = &game.players[(1 - side) * 10];
}

struct Field : testing::Test {
    TestPC pc;
    void SetUp() override
    {
        game = GAME_DEF{};
        for (int i = 0; i < 20; i++) game.players[i].bits = (uint32_t)(i % 10); // roster slots
        InitMatch();
        batting(1);
        game.step = 1;
    }
    FIELD_PLAYER *fielder(int position) { return game.fieldteam + position; }
    FIELD_PLAYER *runner(int slot = 0) { return game.batteam + slot; }
    // n sub-steps of the player's move and animation.
    void steps(FIELD_PLAYER *p, int n)
    {
        for (int i = 0; i < n; i++) {
            UpdatePlayerMove(p);
            AdvanceAnimation(&p->anim);
        }
    }
};
