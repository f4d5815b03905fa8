// runctl.cpp - the commands that move one base runner: taking, extending
// and shortening a lead, shuffle steps, turning round between the bases,
// slides and dives back; and the time a runner needs for a distance.
#include "runctl.h"
#include "runners.h"
#include "animeng.h"
#include "animev.h"
#include "movement.h"
#include "cmn/fixmath.h"
#include "game/game.h"
#include "pitchdec.h"
#include "rules/injury.h"

namespace
{

constexpr int16_t SHUFFLEOUT = 16; // 16, 17, 18 at first, second, third
constexpr int16_t SHUFFLEIN = 19;  // 19, 20, 21
constexpr int16_t LEADSTANCE = 22; // 22, 23, 24
constexpr int32_t MAXLEAD = 7;
const uint8_t leadfacing[4] = {0, 5, 3, 1};

int onbase(const FIELD_PLAYER *r)
{
    return r->lastbase >= 1 && r->lastbase <= 3;
}

int moving(const FIELD_PLAYER *r)
{
    return r->moveticks != 0;
}

int inleadstance(const FIELD_PLAYER *r)
{
    return onbase(r) && r->anim.id == LEADSTANCE + r->lastbase - 1;
}

void setlead(FIELD_PLAYER *r, int32_t steps)
{
    r->bits = (r->bits & ~RB_LEAD) | ((uint32_t)steps << RB_LEADSHIFT);
}

// A shuffle step of his base, with the lead stance after it.
void shuffle(FIELD_PLAYER *r, int16_t first)
{
    int32_t b = r->lastbase;
    SetAnimation(&r->anim, first + b - 1, leadfacing[b], 0);
    QueueLeadStance(r, b);
}

// The half-open window lo <= v < hi; the z windows of the third-base
// path are open at both ends and are passed as (lo + 1, hi).
int inwindow(int32_t v, int32_t lo, int32_t hi)
{
    return v >= lo && v < hi;
}

// A slide or dive on the path the runner is on: one window and one
// animation for each of the three paths, indexed by the base he left.
struct SLIDEWINDOW {
    int axis; // 0 x, 2 z
    int32_t lo, hi;
    int16_t animation;
};
// Feet-first into second, third, home.
const SLIDEWINDOW feetfirst[4] = {
    {0, 0, 0, 0},
    {0, -1263, -1200, 25}, // first to second
    {2, 177, 240, 26},     // second to third, z in (176, 240)
    {0, -223, -160, 27},   // third to home
};
const SLIDEWINDOW headfirst[4] = {
    {0, 0, 0, 0},
    {0, -1231, -1168, 28},
    {2, 209, 272, 29}, // z in (208, 272)
    {0, -255, -192, 30},
};
// Dives back to the base he stands off.
const SLIDEWINDOW diveback[4] = {
    {0, 0, 0, 0},
    {0, -255, -208, 30},   // first
    {2, 1201, 1248, 31},   // second
    {0, -1247, -1200, 28}, // third
};

// He stops and the slide takes over: its touch event puts him on the bag.
void startslide(FIELD_PLAYER *r, const SLIDEWINDOW &w, uint32_t bit, ANIMCALLBACK touch)
{
    r->moveticks = 0;
    r->anim.flags = 0;
    SetAnimation(&r->anim, w.animation, KEEPDIR, 0);
    SetEventCallback(&r->anim, touch, 1);
    r->bits |= bit;
}

} // namespace

int32_t LeadSteps(const FIELD_PLAYER *runner)
{
    return (int32_t)((runner->bits & RB_LEAD) >> RB_LEADSHIFT);
}

int InSpecialAnim(const FIELD_PLAYER *runner)
{
    return (runner->anim.flags & FIG_LOCKED) != 0;
}

void EndShuffle(FIELD_PLAYER *runner)
{
    int16_t a = runner->anim.id;
    if (a >= SHUFFLEOUT && a <= SHUFFLEIN + 2) runner->anim.flags &= ~FIG_LOCKED;
}

void TakeLead(FIELD_PLAYER *runner)
{
    FIELD_PLAYER *r = runner;
    if (LeadSteps(r) != 0 || moving(r) || !onbase(r)) return;
    int32_t b = r->lastbase;
    r->bits |= RB_ORDERED;
    BeginPlayerMove(r, r->anim.pos, game.leadspots[b - 1], TARGETNONE);
    QueueLeadStance(r, b);
    SetPitchTimers(0);
    setlead(r, 1);
}

void ExtendLead(FIELD_PLAYER *runner)
{
    FIELD_PLAYER *r = runner;
    int32_t steps = LeadSteps(r);
    if (steps >= MAXLEAD || moving(r) || !inleadstance(r)) return;
    shuffle(r, SHUFFLEOUT);
    SetPitchTimers(0);
    setlead(r, steps + 1);
}

void ShortenLead(FIELD_PLAYER *runner)
{
    FIELD_PLAYER *r = runner;
    int32_t steps = LeadSteps(r);
    if (steps < 2 || moving(r) || !inleadstance(r)) return;
    shuffle(r, SHUFFLEIN);
    SetPitchTimers(0);
    setlead(r, steps - 1);
}

namespace
{
// A step of the shuffle on his base (out toward the next one, or in), or,
// while he runs, a turn.
void shufflestep(FIELD_PLAYER *r, int32_t animation)
{
    if (moving(r)) {
        TurnRunnerAround(r);
        return;
    }
    if (!onbase(r)) return;
    int32_t b = r->lastbase;
    if (r->anim.id != animation + b - 1) shuffle(r, animation);
    r->moveticks = 0;
}
} // namespace

void StepTowardNextBase(FIELD_PLAYER *runner)
{
    shufflestep(runner, SHUFFLEOUT);
}

void StepTowardBase(FIELD_PLAYER *runner)
{
    shufflestep(runner, SHUFFLEIN);
}

void TurnRunnerAround(FIELD_PLAYER *runner)
{
    FIELD_PLAYER *r = runner;
    if (!moving(r)) return;
    int32_t from = r->lastbase, to = r->movestate;
    int forward = to == from + 1;
    int back = to == from;
    int32_t x = r->anim.pos[0], z = r->anim.pos[2];
    int16_t turn = 0;
    if (from == 1 && forward && x >= -1283) turn = 36;
    if (from == 1 && back && x < -172) turn = 37;
    if (from == 2 && forward && z > 156) turn = 38;
    if (from == 2 && back && z < 1284) turn = 39;
    if (from == 3 && forward && x < -140) turn = 40;
    if (from == 3 && back && x >= -1283) turn = 41;
    if (!turn) return;
    r->moveticks = 0;
    SetAnimation(&r->anim, turn, KEEPDIR, 0);
    QueueLeadStance(r, from);
}

void SlideFeetFirst(FIELD_PLAYER *runner)
{
    FIELD_PLAYER *r = runner;
    int32_t from = r->lastbase;
    if (from < 1 || from > 3 || r->movestate != from + 1 || !moving(r)) return;
    const SLIDEWINDOW &w = feetfirst[from];
    if (!inwindow(r->anim.pos[w.axis], w.lo, w.hi)) return;
    startslide(r, w, RB_FEETFIRST, EvRunnerTouchA);
    RollSlideInjury(r);
}

void SlideHeadFirst(FIELD_PLAYER *runner)
{
    FIELD_PLAYER *r = runner;
    int32_t from = r->lastbase;
    if (from < 1 || from > 3 || r->movestate != from + 1 || !moving(r)) return;
    const SLIDEWINDOW &w = headfirst[from];
    if (!inwindow(r->anim.pos[w.axis], w.lo, w.hi)) return;
    startslide(r, w, RB_HEADFIRST, EvRunnerTouchB);
    RollDiveInjury(r);
}

void DiveBackToBase(FIELD_PLAYER *runner)
{
    FIELD_PLAYER *r = runner;
    int32_t b = r->lastbase;
    if (b < 1 || b > 3) return;
    if (r->movestate != b) return;
    const SLIDEWINDOW &w = diveback[b];
    if (!inwindow(r->anim.pos[w.axis], w.lo, w.hi)) return;
    startslide(r, w, RB_HEADFIRST, EvRunnerTouchB);
    RollDiveInjury(r);
}

int32_t TicksForDistance(FIELD_PLAYER *player, int32_t distance)
{
    // The speed of his current or last move; a player who has not moved
    // since the match began has none, and his rated speed stands in, read
    // without using up the speed class his next move is to run at.
    int32_t speed = player->speed;
    if (speed <= 0) {
        uint32_t speedclass = player->bits2 & P2_SPEEDCLASS;
        speed = GetCurrentSpeed(player);
        player->bits2 |= speedclass;
    }
    if (speed <= 0) return NEVERTICKS;
    int64_t ticks = (int64_t)distance * 65536 / speed;
    if (ticks > NEVERTICKS) return NEVERTICKS;
    if (ticks < -NEVERTICKS) return -NEVERTICKS;
    return (int32_t)ticks;
}

int32_t TicksToBase(FIELD_PLAYER *player, int32_t base)
{
    if (base < 0 || base > 4) return NEVERTICKS;
    const int32_t *spot = game.runbases[base];
    int32_t length =
        (int32_t)getlength2(player->anim.pos[0] - spot[0], player->anim.pos[2] - spot[2]);
    return TicksForDistance(player, length);
}
