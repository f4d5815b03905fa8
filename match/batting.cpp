// batting.cpp - the batter's control: the at-bat's look-ups, the stance
// and the box, the swing decision of a human batter (the computer's is in
// cpubat.cpp) and the ready animation.
#include "batting.h"
#include "field/loadani.h"
#include "match/overlay.h"

#include "animeng.h"
#include "cpubat.h"
#include "field/input.h"
#include "pitchdec.h"
#include "cmn/fixmath.h"
#include "game/control.h"
#include "game/game.h"
#include "game/random.h"

namespace
{

constexpr int16_t STANCEDELAY = 15;
constexpr int32_t BUTTONS = INPUT_BUTTON1 | INPUT_BUTTON2 | INPUT_BUTTON3;

int32_t teamof(const FIELD_PLAYER *p)
{
    return p->bits & PB_TEAM ? 1 : 0;
}

void movebatter(FIELD_PLAYER *b, int32_t dx, int32_t dz)
{
    b->anim.pos[0] += dx;
    b->anim.pos[2] += dz;
}

int32_t clamp(int32_t v, int32_t lo, int32_t hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

// The pitch clock has run out: the batter may no longer hold the pitcher.
int32_t pitchclockpassed()
{
    return game.pitchclock < game.frames;
}

void idleanimation(FIELD_PLAYER *b)
{
    if (!game.ctl.idleon) return;
    game.ctl.idletimer = (int16_t)(game.ctl.idletimer - game.step);
    if (game.ctl.idletimer >= 0 || !(b->anim.flags & FIG_FINISHED)) return;
    game.ctl.idletimer = (int16_t)(120 + (int32_t)(NextRandom() & 0x7FFF) % 180);
    SetAnimation(&b->anim, ANIM_BATIDLE, KEEPDIR, 0);
}

// Right and left turn the stance toward the plate or away from it; which
// way is which depends on the side the batter stands on.
void stancechange(FIELD_PLAYER *b, const CONTROLLER_SLOT *s)
{
    if (game.ctl.stancedelay > 0) {
        game.ctl.stancedelay = (int16_t)(game.ctl.stancedelay - game.step);
        return;
    }
    if (s->held & BUTTONS) return;
    int32_t change = 0;
    if (s->pressed == INPUT_RIGHT)
        change = game.batleft ? 1 : -1;
    else if (s->pressed == INPUT_LEFT)
        change = game.batleft ? -1 : 1;
    int32_t stance = game.stance + change;
    if (!change || stance < 0 || stance > 2) return;
    game.stance = (uint8_t)stance;
    movebatter(b, change, change);
    Loadstance(stance);
    SetPitchTimers(0);
    game.ctl.stancedelay = STANCEDELAY;
}

int32_t humanswing(const CONTROLLER_SLOT *s)
{
    game.aimup = game.aimdown = 0;
    int32_t kind = 0;
    if (s->pressed & INPUT_BUTTON1)
        kind = 1;
    else if (s->pressed & INPUT_BUTTON3)
        kind = 3;
    if (!kind) return 0;
    int32_t column = s->held & INPUT_RIGHT ? 0 : s->held & INPUT_LEFT ? 2 : 1;
    int32_t row = game.batleft ? 6 - 3 * game.stance : 3 * game.stance;
    game.aimindex = (uint8_t)(column + row);
    if (s->held & INPUT_UP) {
        game.aimup = 1;
        if (kind == 1) kind = 2;
    }
    if (s->held & INPUT_DOWN) game.aimdown = 1;
    game.swingkind = (uint8_t)kind;
    return 1;
}

} // namespace

int32_t GetControlLevel(const FIELD_PLAYER *player)
{
    return player && player->slot ? player->slot->level : 0;
}

int32_t LookupSpeechNumber(const FIELD_PLAYER *player)
{
    if (!player) return 0;
    int32_t slot = (int32_t)(player->bits & PB_SLOT);
    return slot < ROSTERSIZE ? game.speechnum[teamof(player)][slot] : 0;
}

FIELD_PLAYER *GetLineupBatter(int32_t team, int32_t k)
{
    team &= 1;
    int32_t place = (game.ctl.battingorder[team] + k) % 9;
    if (place < 0) place += 9;
    int32_t code = game.lineup[team][place];
    if (code == 1 && (gv.flags & GVF_DH)) code = 9;
    if (code > 9) code = 9;
    return &game.players[team * 10 + code];
}

int32_t AdvanceBattingOrder()
{
    uint8_t &index = game.ctl.battingorder[game.batside & 1];
    index = (uint8_t)((index + 1) % 9);
    return index == 0;
}

void SetBatterAndOnDeck()
{
    game.batter = GetLineupBatter(game.batside, 0);
    game.runners[4] = GetLineupBatter(game.batside, 1);
}

void ResetSpareFigures()
{
    for (FIELD_UMPIRE &s : game.spares) {
        s = FIELD_UMPIRE{};
        s.anim.next = NOANIM;
    }
}

void ResetAtBatControls()
{
    game.stance = 1;
    game.boxlat = game.boxdepth = 0;
    game.ctl.rubber = 0;
    game.play.pickoff = 16;
    game.ctl.pickoffthrown = 0;
    game.ctl.idleon = 1;
    game.ctl.idletimer = game.ctl.stancedelay = 0;
    game.ctl.shufflehold = game.ctl.button2hold = game.ctl.alignpause = 0;
    game.ctl.menubutton3 = 0;
}

void BatterControl()
{
    FIELD_PLAYER *b = game.batter;
    if (curoverlay == OVL_PAUSE || !b || !b->slot) return;
    const CONTROLLER_SLOT *s = b->slot;
    if ((s->pressed & INPUT_BUTTON1) && b->anim.id == ANIM_BATIDLE && !pitchclockpassed()) {
        SetAnimation(&b->anim, ANIM_STANCE, KEEPDIR, 0);
        SetPitchTimers(0);
        game.ctl.idleon = 0;
    }
    idleanimation(b);
    stancechange(b, s);
}

void BatterBoxControl()
{
    FIELD_PLAYER *b = game.batter;
    if (!b || !b->slot || b->anim.id == ANIM_SWING) return;
    const CONTROLLER_SLOT *s = b->slot;
    if (s->held & INPUT_BUTTON1) return;
    int32_t lat = game.boxlat, depth = game.boxdepth;
    if (s->held & INPUT_RIGHT) lat--;
    if (s->held & INPUT_LEFT) lat++;
    if (s->held & INPUT_UP) depth--;
    if (s->held & INPUT_DOWN) depth++;
    lat = game.batleft ? clamp(lat, -28, 10) : clamp(lat, -10, 28);
    depth = clamp(depth, -10, 32);
    int32_t dl = lat - game.boxlat, dd = depth - game.boxdepth;
    game.boxlat = (int8_t)lat;
    game.boxdepth = (int8_t)depth;
    movebatter(b, dl + dd, dl - dd);
}

int32_t SwingDecision()
{
    FIELD_PLAYER *b = game.batter;
    if (!b || b->anim.id == ANIM_SWING || b->anim.id == ANIM_BUNT || !game.pitchflying) return 0;
    if (b->slot) return humanswing(b->slot);
    // A person's batter whose controller is on a runner takes the pitch:
    // the computer never swings for a side a person plays.
    if (IsSidePlayed(game.batside)) return 0;
    return CpuBatterSwing();
}

void BatterReady()
{
    FIELD_PLAYER *b = game.batter;
    if (!b) return;
    // The ready stance of every stance and side has one id here, the figure
    // turned and mirrored by the side; once it has played, its follow-up is
    // the wait for the pitch.
    if (b->anim.id == ANIM_BATSTANCEREADY) {
        if (b->anim.flags & FIG_FINISHED) SetAnimation(&b->anim, ANIM_BATREADY, KEEPDIR, 0);
    } else if (b->anim.id != ANIM_BATREADY) {
        SetAnimation(&b->anim, ANIM_BATSTANCEREADY, KEEPDIR, 0);
    }
}
