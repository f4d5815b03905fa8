// pitchdec.cpp - the pitching decisions: the pitch timers, the pitch's
// rating and speed and the computer's choice.
#include "pitchdec.h"

#include "field/input.h"
#include "game/ratings.h"
#include "game/stats.h"
#include "cmn/debug.h"
#include "game/game.h"
#include "game/random.h"
#include "rules/injury.h"

namespace
{

// Miles per hour by rating 0..7, one row a family of pitches.
const int32_t speedrows[7][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},         {78, 81, 83, 85, 87, 89, 92, 95}, // 1 fastball
    {71, 74, 76, 78, 81, 83, 85, 87},                                   // 2 the derby's fastball
    {71, 74, 76, 78, 80, 82, 84, 87},                                   // 3
    {69, 72, 74, 75, 78, 80, 83, 85},                                   // 4
    {65, 68, 70, 72, 74, 76, 78, 82},                                   // 5
    {57, 59, 61, 62, 63, 64, 66, 68},                                   // 6 the slowest
};

// The attribute field rating each pitch type 0..8.
const PITCHER_FIELD typefields[9] = {
    PF_PITCH1, PF_PITCH3, PF_PITCH5, PF_PITCH8, PF_PITCH4,
    PF_PITCH2, PF_PITCH7, PF_PITCH6, PF_PITCH1,
};

// The computer's pitches; types 3 and 8 are never its choice.
const int32_t cpupitches[7] = {0, 1, 2, 4, 5, 6, 7};

int32_t fieldside()
{
    return game.batside ? 0 : 1;
}

// The pitcher index of a roster slot; STAFFSIZE or more for none.
int32_t staffindex(int32_t side, int32_t slot)
{
    if (side < 0 || side > 1 || slot < 0 || slot >= ROSTERSIZE) return STAFFSIZE;
    return game.pitchidx[side][slot];
}

PITCHER_ATTR *currentpitcher()
{
    int32_t side = fieldside();
    int32_t idx = staffindex(side, game.curpitcher[side]);
    return idx < STAFFSIZE ? &game.pitchers[side][idx] : nullptr;
}

int32_t ishuman()
{
    return game.pitcher && game.pitcher->slot;
}

int32_t runnerson()
{
    return game.runners[1] || game.runners[2] || game.runners[3];
}

// The stick's base for a pickoff: up second, down home, left third, right
// first; 16 when centred.
int32_t pickoffbase(uint32_t held)
{
    if (held & INPUT_UP) return 2;
    if (held & INPUT_DOWN) return 0;
    if (held & INPUT_LEFT) return 3;
    if (held & INPUT_RIGHT) return 1;
    return 16;
}

// The pitch of a human pitcher, -1 for none this tick (a pickoff is
// chosen instead with button 2). Left and right mean the break toward
// that side, so they swap with the throwing hand.
int32_t choosehuman(FIELD_PLAYER *p)
{
    const CONTROLLER_SLOT *s = p->slot;
    if (game.ctl.shufflehold > 14) return -1;
    if (game.ctl.menubutton3) {
        if (s->held & INPUT_BUTTON3) return -1;
        game.ctl.menubutton3 = 0;
    }
    if (!IsPitchAllowed()) return -1;
    int32_t left = (int32_t)ThrowsLeft(p->attr);
    if ((s->held & INPUT_BUTTON2) && game.ctl.button2hold <= 14) {
        int32_t base = pickoffbase(s->held);
        if (base != 16 && game.play.pickoff == 16) {
            game.play.pickoff = (uint8_t)base;
            PITCHER_ATTR *a = currentpitcher();
            if (a && a->stamina > 0) a->stamina--;
        }
        return -1;
    }
    if (s->pressed & INPUT_BUTTON1) {
        if (s->held & INPUT_UP) return PT_CHANGEUP;
        if (s->held & INPUT_RIGHT) return left ? PT_BREAKOUT : PT_BREAKIN;
        if (s->held & INPUT_LEFT) return left ? PT_BREAKIN : PT_BREAKOUT;
        return PT_FASTBALL;
    }
    if (s->pressed & INPUT_BUTTON3) {
        if (s->held & INPUT_UP) return PT_KNUCKLE;
        if (s->held & INPUT_DOWN) return PT_SINKER;
        if (s->held & INPUT_LEFT) return left ? PT_SLOT : PT_DROP;
        if (s->held & INPUT_RIGHT) return left ? PT_DROP : PT_SLOT;
        // Button 3 alone is the change-up once it is held.
        return -1;
    }
    if (s->held & INPUT_BUTTON3) return PT_CHANGEUP;
    return -1;
}

int32_t choosecpu()
{
    if (IsManagerActive(0) || IsManagerActive(1) || !IsPitchAllowed()) return -1;
    return cpupitches[(NextRandom() & 0x7FFF) % 7];
}

} // namespace

void SetPitchTimers(int32_t type)
{
    int32_t now = game.frames;
    if (type == 2) {
        game.readydelay = game.pitchclock = now + 240;
        return;
    }
    int32_t human = ishuman();
    if (type == 1) game.pitchclock = now + (human ? 120 : 360);
    if (human)
        game.readydelay = now + (runnerson() ? 30 : 20);
    else
        game.readydelay = now + (runnerson() ? 180 : 80);
}

int32_t IsPitchAllowed()
{
    return game.readydelay < game.frames || game.pitchclock < game.frames;
}

int32_t GetPitchRating(int32_t type)
{
    if (type >= 9 && type <= 11) return 7;
    if (type < 0 || type > 11) {
        printdebug("No pitch found!");
        return 0;
    }
    const PITCHER_ATTR *p = currentpitcher();
    return p ? (int32_t)GetPitcherField(*p, typefields[type]) : 0;
}

int32_t GetPitchSpeed(int32_t type)
{
    int32_t r = GetPitchRating(type);
    const PITCHER_ATTR *p = currentpitcher();
    int32_t stamina = p ? p->stamina : 0;
    if (stamina < (int32_t)WILDSTAMINA)
        r = 0;
    else if (stamina < 64 && r > 1)
        r = 2;
    int32_t base;
    switch (type) {
    case 0: base = speedrows[game.derbymode ? 2 : 1][r]; break;
    case 1: base = ((speedrows[1][r] - 2 * r - 2) * 55705 + 32768) >> 16; break;
    case 2:
    case 7: base = speedrows[3][r]; break;
    case 3: base = speedrows[6][r]; break;
    case 4: base = speedrows[4][r]; break;
    case 5:
    case 6: base = speedrows[5][r]; break;
    case 8: base = speedrows[1][r] + 5; break;
    default: base = 75; break;
    }
    return base + (int32_t)(NextRandom() & 7) - 3;
}

void RestartPitchTimers()
{
    SetPitchTimers(2);
}

int32_t IsManagerActive(int32_t side)
{
    int32_t slot = game.managerslot[side & 1];
    // A slot number left from another match or a slot no longer playing for
    // the side is no manager: the computer pitcher would wait for ever.
    return slot < NUMSLOTS && game.slotside[slot] == (side & 1);
}

int32_t ChoosePitch()
{
    FIELD_PLAYER *p = game.pitcher;
    int32_t type = p && p->slot ? choosehuman(p) : choosecpu();
    if (type < 0) return 0;
    game.pitchkind = (uint8_t)type;
    game.pitchspeed = GetPitchSpeed(type);
    game.pitchtempo = (game.pitchspeed * 25 - 500) / 64;
    game.newpitcher = 0;
    RollPitchInjury(p, type);
    return 1;
}
