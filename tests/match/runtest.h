// runtest.h - the field with runners on the bases for the base-running
// tests: the visitors bat, the batter is their record 9 (the designated
// hitter) at the plate, and runners stand on the bases asked for.
#pragma once
#include "fieldtest.h"
#include "match/cpurun.h"
#include "match/runctl.h"
#include "match/runners.h"

struct Bases : Field {
    void SetUp() override
    {
        Field::SetUp();
        for (int i = 0; i < 10; i++)
            game.batteam[i].bits &= ~PB_ONFIELD;
        game.batter = game.batteam + 9;
        stand(game.batter, 0);
        game.batter->movestate = 0;
    }
    // The visitors' record 1 + base - 1 for a runner on base 1..3.
    FIELD_PLAYER *on(int base) { return game.batteam + base; }
    void stand(FIELD_PLAYER *p, int base)
    {
        p->bits |= PB_ONFIELD;
        p->bits &= ~PB_OUT;
        p->lastbase = (uint8_t)base;
        p->movestate = (uint8_t)base;
        p->moveticks = 0;
        put(p, game.runbases[base][0], game.runbases[base][2]);
    }
    // Runners on the bases of mask (bit 0 first, bit 1 second, bit 2 third)
    // and the slots rebuilt.
    void load(int mask)
    {
        for (int base = 1; base <= 3; base++)
            if (mask & (1 << (base - 1))) stand(on(base), base);
        RebuildRunnerSlots();
    }
    // A fielder holding the ball on the covering spot of base b.
    FIELD_PLAYER *holdat(int b, int position)
    {
        FIELD_PLAYER *f = fielder(position);
        f->bits |= PB_ONFIELD;
        put(f, game.bags[b][0], game.bags[b][2]);
        game.holder = f;
        return f;
    }
    // Every on-field player's move and animation, n sub-steps.
    void run(int n)
    {
        for (int i = 0; i < n; i++)
            for (FIELD_PLAYER &p : game.players) {
                if (!(p.bits & PB_ONFIELD)) continue;
                UpdatePlayerMove(&p);
                AdvanceAnimation(&p.anim);
            }
    }
    int outs(const FIELD_PLAYER *p) { return (p->bits & PB_OUT) != 0; }
};
