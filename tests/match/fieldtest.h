// fieldtest.h - the field on a fresh PC for the movement, positioning and
// animation tests: the record cleared, the layout written, the records as
// the match start leaves them at their dugouts, the visitors batting; and
// for the loop's tests the whole match start on a PC with a screen and a
// generated park on its disc.
#pragma once
#include "drawnmatch.h"
#include "../render/stadtest.h"
#include "camgen.h"
#include "stadgen.h"
#include "cmn/loadshp.h"
#include "match/animeng.h"
#include "match/fieldpos.h"
#include "match/matchloop.h"
#include "match/movement.h"
#include "match/phases.h"
#include "game/umpire.h"
#include "field/loadani.h"
#include "game/game.h"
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

// The records as InitMatch leaves them, without the park it loads: no wall
// either (another test's may still stand).
inline void newfield()
{
    std::memset(&game, 0, sizeof game);
    walloutline.count = 0;
    SetupFieldLayout();
    for (int i = 0; i < 20; i++) {
        FIELD_PLAYER &p = game.players[i];
        p.index = (uint8_t)i;
        p.position = (uint8_t)(i % 10);
        p.bits = (uint32_t)(i % 10) | (i >= 10 ? PB_TEAM : 0u); // roster slot = position
        p.attr = &game.attribs[i / 10][i % 10];
        for (int k = 0; k < 3; k++)
            p.anim.pos[k] = game.dugouts[i / 10][k];
    }
    ResetFieldPlayers();
    UseAnimTable();
    PrepareMotionTables();
    game.throwbase = 16;
    game.buntcharger = 11;
    game.matchstate = MATCH_RUNNING;
}

// A park of the sample disc for stadium row n written to the PC's disc.
inline void writesamplepark(const TestPC &pc, int n)
{
    std::string error;
    std::string prefix = std::string(stadiuminfo[n].model).substr(0, 3);
    for (const std::string &name : parkfilenames()) {
        if (name.compare(0, 3, prefix) != 0) continue;
        BYTES bytes;
        ASSERT_TRUE(makeparkfile(name, bytes, error)) << error;
        pc.write("stad/" + name, bytes);
    }
    // The scripted cameras every park shares; without the parks' cameras
    // the match keeps the records it has.
    for (const std::string &name : camerafilenames()) {
        if (name == "scorecam.def") continue;
        BYTES bytes;
        ASSERT_TRUE(makecamerafile(name, bytes, error)) << error;
        pc.write("stad/" + name, bytes);
    }
}

struct Field : testing::Test {
    TestPC pc;
    void SetUp() override
    {
        drawnmatch();
        newfield();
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

// The match start whole: the screen, the timer and keys, park 0 on the
// disc, which InitMatch loads, and the two teams' logos in memory as the
// field graphics leave them.
struct MatchPC : testing::Test, StadiumPC {
    void SetUp() override
    {
        drawnmatch();
        writesamplepark(pc, 0);
        uint8_t colours[256][3];
        greypalette(colours);
        BYTES bank = writeshapebank({flatshape("lg00", 64, 64, 245, colours)});
        const SHAPE_HEADER *logo = locateshape((const SHAPE_FILE *)bank.data(), "lg00");
        for (const char *name : {"hlogo", "vlogo"}) {
            uint8_t *block = (uint8_t *)reservememadr(name, 4896, 0);
            std::memcpy(block, logo, 4896);
        }
        for (int i = 0; i < 20; i++)
            game.players[i].bits = (uint32_t)(i % 10);
        game.stadium = 0;
        InitMatch();
        ASSERT_EQ(game.matchstate, MATCH_RUNNING);
        batting(1);
        game.step = 1;
    }
    FIELD_PLAYER *fielder(int position) { return game.fieldteam + position; }
    FIELD_PLAYER *runner(int slot = 0) { return game.batteam + slot; }
};
