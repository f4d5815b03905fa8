// The match loop's sub-step with every figure on the field at work: the 20
// players running between the bases and the outfield, each animating, and
// the four umpires signalling; the phase handler keeps them going. Reported
// as sub-steps per second (items). The match's start loads its park from
// the sample disc, on the PC the whole-game benches set up.
#include "benchgame.h"
#include "cmn/memman.h"
#include "match/animeng.h"
#include "match/fieldpos.h"
#include "match/matchloop.h"
#include "match/movement.h"
#include "match/phases.h"
#include "game/umpire.h"
#include "pc/pc.h"
#include "game/game.h"

#include <benchmark/benchmark.h>

namespace
{

PHASE_DEF table[NUMPHASES];

// Sends every player who has stopped to the far corner from where he
// stands, with a burst now and then, and starts the umpires' calls again.
void keepgoing()
{
    static const int32_t corners[4][3] = {
        {-32, 0, 1424}, {-1424, 0, 1424}, {-4000, 0, 1000}, {-1000, 0, 4000}};
    for (int i = 0; i < 20; i++) {
        FIELD_PLAYER *p = &game.players[i];
        if (p->moveticks != 0) continue;
        p->anim.flags = 0;
        p->burstticks = (int8_t)(i % 3 == 0 ? BURSTTICKS : 0);
        BeginPlayerMove(p, p->anim.pos, corners[(i + substeps) & 3], MOVE_TOSPOT);
    }
    for (int u = 0; u < 4; u++) {
        ANIM_STATE &a = game.umpires[u].anim;
        if (a.flags & FIG_FINISHED) SetAnimation(&a, 82 + (u + substeps) % 8, 0, 0);
    }
}

struct Machine {
    Machine()
    {
        benchgame::startmachine("korva-bench-matchloop");
        game = GAME_DEF{};
        InitMatch();
        for (PHASE_DEF &row : table)
            row.handler = keepgoing;
        UsePhaseTable(table);
        SetPhase(0);
        PlaceUmpires();
        for (int i = 0; i < 20; i++) {
            FIELD_PLAYER *p = &game.players[i];
            p->bits |= PB_ONFIELD;
            p->anim.pos[0] = game.fieldspots[i % 10][0];
            p->anim.pos[2] = game.fieldspots[i % 10][2];
        }
        game.step = 1;
    }
    ~Machine()
    {
        UsePhaseTable(nullptr);
        benchgame::stopmachine();
    }
};

void BM_SubStep(benchmark::State &state)
{
    Machine m;
    for (auto _ : state)
        RunSubStep();
    int moving = 0;
    for (const FIELD_PLAYER &p : game.players)
        moving += p.moveticks != 0;
    if (moving < 10) state.SkipWithError("the players stood still");
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_SubStep);
