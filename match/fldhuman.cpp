// fldhuman.cpp - the fielders a human steers: the stick and buttons while
// the ball is loose (chase, cover, jump, dive) and while it is held, and
// the small queries of the stick's direction and base.
#include "roles.h"
#include "animeng.h"
#include "game/control.h"
#include "fielding.h"
#include "rules/injury.h"
#include "fieldpos.h"
#include "field/input.h"
#include "movement.h"
#include "cmn/fixmath.h"
#include "game/game.h"

#include <cstdlib>

namespace
{

constexpr int32_t ONBAG = 32;
constexpr int32_t STICKRUN = 1024;   // units a stick order runs
constexpr int32_t REORDERTICKS = 30; // an order this near its end is renewed
constexpr int32_t DIVERANGE = 639;
constexpr int32_t CENTRED = 8;

int within(const int32_t *pos, const int32_t *point, int32_t reach)
{
    return std::abs(pos[0] - point[0]) <= reach && std::abs(pos[2] - point[2]) <= reach;
}

int32_t dirsteps(int32_t a, int32_t b)
{
    int32_t d = (a - b) & 7;
    return d > 4 ? 8 - d : d;
}

// Base 0..3 of a stick direction: right first, up second, left third,
// down home; a diagonal chooses none.
const int32_t stickbases[9] = {2, NOBASE, 1, NOBASE, 0, NOBASE, 3, NOBASE, NOBASE};

void coverstickbase(FIELD_PLAYER *f)
{
    int32_t base = GetFielderStickBase(f);
    if (base == NOBASE || within(f->anim.pos, game.bags[base], ONBAG)) return;
    SendPlayerTo(f, f->anim.pos, game.bags[base], MOVE_COVER);
}

// The ball lies still on the ground: nothing carries it across the field.
// Its vertical speed is not asked: resting on the ground it keeps the tick
// of gravity the ball's step adds, and a ball that never counted as lying
// was left there until the loose ball's bound gathered it, a minute on.
int balllies()
{
    const BALL_STATE &b = game.ball;
    return b.fvel[0] == 0 && b.fvel[2] == 0 && b.pos[1] <= 0 && !b.firstflight;
}

void whileloose(FIELD_PLAYER *f)
{
    uint16_t pressed = f->slot->pressed;
    int32_t d = GetFielderStickDirection(f);
    if (pressed & INPUT_BUTTON1) f->burstticks = BURSTTICKS;
    if (pressed & INPUT_BUTTON2) coverstickbase(f);
    if (d != CENTRED) {
        int tochase =
            f == game.fld.chaser && dirsteps(d, GetDirection(f->anim.pos, game.fld.chasepoint)) <= 1;
        if (tochase)
            SendPlayerTo(f, f->anim.pos, game.fld.chasepoint, MOVE_CHASE);
        else
            MoveFielderByStick(f);
    } else if (!(pressed & INPUT_BUTTON2)) {
        // A ball lying still is not left there for the fielders the
        // computer runs to stare at: the one sent after it goes to pick it
        // up while his stick is let go.
        if (f == game.fld.chaser && balllies() && !(pressed & INPUT_BUTTON3))
            MoveToChasePoint(f, game.ball.pos);
        else if (!(gv.options & GVO_LEVEL))
            FaceTheBall(f);
    }
    if ((pressed & INPUT_BUTTON3) && f == game.fld.chaser) {
        if (f->moveticks == 0) {
            SetAnimation(&f->anim, ANIM_JUMP, KEEPDIR, 0);
        } else if (getlength2(f->anim.pos[0] - game.ball.pos[0],
                              f->anim.pos[2] - game.ball.pos[2]) <= DIVERANGE) {
            f->moveticks = 0;
            SetAnimation(&f->anim, ANIM_DIVE, KEEPDIR, 0);
            RollDiveInjury(f);
        }
    }
}

void whileheld(FIELD_PLAYER *f)
{
    uint16_t pressed = f->slot->pressed;
    int32_t d = GetFielderStickDirection(f);
    if (d == CENTRED && !(pressed & INPUT_BUTTON2)) {
        if (f != game.holder && f->moveticks == 0) FaceTheBall(f);
        return;
    }
    if (pressed & INPUT_BUTTON2) coverstickbase(f);
    if (d != CENTRED) MoveFielderByStick(f);
}

} // namespace

int32_t GetStickDirection(const CONTROLLER_SLOT *slot)
{
    return slot && slot->dir ? slot->dir % 8 : CENTRED;
}

int32_t GetFielderStickDirection(const FIELD_PLAYER *fielder)
{
    return GetStickDirection(fielder ? fielder->slot : nullptr);
}

int32_t GetStickBase(const CONTROLLER_SLOT *slot)
{
    return stickbases[GetStickDirection(slot)];
}

int32_t GetFielderStickBase(const FIELD_PLAYER *fielder)
{
    return GetStickBase(fielder ? fielder->slot : nullptr);
}

void MoveFielderByStick(FIELD_PLAYER *fielder)
{
    FIELD_PLAYER *f = fielder;
    int32_t d = GetFielderStickDirection(f);
    if (d == CENTRED) return;
    if (f == game.holder && f->slot && f->slot->level != 0) {
        int32_t best = -1;
        uint32_t bestlength = 0;
        for (int32_t b = 0; b < 4; b++) {
            if (within(f->anim.pos, game.bags[b], ONBAG)) continue;
            if (GetDirection(f->anim.pos, game.bags[b]) != d) continue;
            uint32_t length =
                getlength2(game.bags[b][0] - f->anim.pos[0], game.bags[b][2] - f->anim.pos[2]);
            if (best < 0 || length < bestlength) {
                best = b;
                bestlength = length;
            }
        }
        if (best >= 0) {
            SendPlayerTo(f, f->anim.pos, game.bags[best], MOVE_COVER);
            return;
        }
    }
    if (f->moveticks >= REORDERTICKS && f->movestate == MOVE_CHASE &&
        GetDirection(f->anim.pos, f->target) == d)
        return;
    // Direction d faces the octant centred on (d - 1) x 45 degrees from +z.
    int32_t angle = (d - 1) * 128;
    const int32_t to[3] = {f->anim.pos[0] + (int32_t)((int64_t)getsin(angle) * STICKRUN >> 16), 0,
                           f->anim.pos[2] + (int32_t)((int64_t)getcos(angle) * STICKRUN >> 16)};
    SendPlayerTo(f, f->anim.pos, to, MOVE_CHASE);
}

void ControlHumanFielders()
{
    if (!game.fieldteam) return;
    for (int i = 0; i < 9; i++) {
        FIELD_PLAYER *f = game.fieldteam + i;
        if (!f->slot || InSpecialAnimation(f) || f == game.thrower || f == game.throwto) continue;
        if (game.buntcharger == f->position) continue;
        if (!game.holder)
            whileloose(f);
        else
            whileheld(f);
    }
}
