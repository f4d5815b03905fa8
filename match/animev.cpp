// animev.cpp - the event callbacks the match hangs on its figures' frames:
// the throw release, the runner's slide onto the bag, the batter's
// follow-through, the pitcher's windup, delivery and recovery, the
// catcher's stances and the umpire's call.
#include "animev.h"
#include "match/hooks.h"
#include "animeng.h"
#include "fieldpos.h"
#include "formation.h"
#include "movement.h"
#include "fielding.h"
#include "runners.h"
#include "phstate.h"
#include "throw.h"
#include "game/ratings.h"
#include "cmn/debug.h"
#include "cmn/fixmath.h"
#include "game/game.h"
#include "game/random.h"
#include "rules/stats.h"

namespace
{

constexpr int32_t THROWHEIGHT = 112; // 7 ft
constexpr int32_t WILDMISS = 160;    // a wild throw lands 10 ft off
// The release point moves 64 units along the throw, by its direction.
const int32_t THROW_HAND_OFFSETS[2][8] = {
    {-64, 0, 64, 64, 64, 0, -64, -64}, // x
    {64, 64, 64, 0, -64, -64, -64, 0}, // z
};

// The batter's follow-through by stance (closed, even, open) and side.
const int16_t swingfollowa[3][2] = {{110, 110}, {110, 110}, {110, 110}};
// Every cell of both follow-through tables holds the same animation, so the stance and the side
// the batter hits from do not change which one is chosen.
const int16_t swingfollowb[3][2] = {{104, 104}, {104, 104}, {104, 104}};
// The pitcher's delivery by his arm slot: 0, 1, any other.
const int16_t deliveries[3] = {68, 73, 75};
constexpr int16_t RECOVERY = 69;
constexpr int16_t BATTERREADY = 105;
constexpr int16_t CATCHERCROUCH = 5;
constexpr int16_t CATCHERRUN = 0;
constexpr int16_t FIELDERRUN = 51;
constexpr int16_t READYSTANCE = 44;
constexpr int16_t SECONDBASEIDLE = 42;
constexpr int16_t THIRDBASEIDLE = 43;
constexpr int16_t ANIM95 = 95;
// Compared with game.pitchspeed in EvPitchDelivery: a pitch faster than this plays effect 11, any
// other plays effect 17.
constexpr int32_t FASTPITCH = 65;

// The PB_TEAM bit gives 0 or 1, the index into the per-team arrays (dugouts, pitchidx, pitchers,
// linescore).
int teamof(const FIELD_PLAYER *p)
{
    return (p->bits & PB_TEAM) ? 1 : 0;
}

// The callbacks act on the figure's owner; an umpire has none.
FIELD_PLAYER *ownerof(ANIM_STATE *figure)
{
    return figure->owner;
}

// Clearing every flag also clears FIG_LOCKED and FIG_FINISHED, so the SetAnimation that usually
// follows is not refused by StartAnimation's lock test, and a SetEventCallback after it installs
// the callback instead of firing it at once.
void dropcallback(ANIM_STATE *figure)
{
    figure->callback = nullptr;
    figure->flags = 0;
}

// The walk starts from where the player stands now, in the MOVE_LEAVING state.
void todugout(FIELD_PLAYER *p)
{
    BeginPlayerMove(p, p->anim.pos, game.dugouts[teamof(p)], MOVE_LEAVING);
}

// Only stances 0-2 index the follow-through tables; any other value falls back to 1, the even
// stance.
int32_t swingstance()
{
    return game.stance < 3 ? game.stance : 1;
}

// The sound plays even when there is no batter to move.
void batterrunsfirst(FIELD_PLAYER *batter)
{
    if (batter) MoveRunnerToBase(batter, 0, 1, 1);
    hooks.playeffect(BANK_GAME, 15);
}

// Reads the pitcher's staff entry by team and roster slot, and returns bits 10-12 of its word1, a
// value 0-7; a staff index past STAFFSIZE yields 0.
int32_t armslot(const FIELD_PLAYER *pitcher)
{
    int side = teamof(pitcher);
    int slot = pitcher->bits & PB_SLOT;
    uint8_t index = game.pitchidx[side][slot];
    if (index >= STAFFSIZE) return 0;
    return (int32_t)((game.pitchers[side][index].word1 >> 10) & 7);
}

} // namespace

// Fires at the release frame of the throwing animation; it acts on game.thrower and game.throwto,
// not on the figure's owner.
void EvThrowRelease(ANIM_STATE *figure)
{
    FIELD_PLAYER *thrower = game.thrower, *receiver = game.throwto;
    if (!thrower || !receiver) return;
    int32_t from[3] = {thrower->anim.pos[0], THROWHEIGHT, thrower->anim.pos[2]};
    // A receiver still moving is aimed at his move target rather than where he stands.
    const int32_t *aim = receiver->moveticks != 0 ? receiver->target : receiver->anim.pos;
    int32_t to[3] = {aim[0], THROWHEIGHT, aim[2]};

    // Fault 1, wild throw: the error is charged and the landing point is pushed WILDMISS from the
    // aim at a random angle 0-1023; fault 1 is not cleared here.
    if (game.throwfault == 1) {
        printdebug("WILD THROW!! ");
        int side = teamof(thrower);
        ChargeError(side, (int32_t)(thrower->bits & PB_SLOT));
        // Held at 255 so the counter never passes that value.
        if (game.linescore[side][2] < 255) game.linescore[side][2]++;
        int32_t a = (int32_t)(NextRandom() % 1024);
        to[0] += (int32_t)((int64_t)getsin(a) * WILDMISS >> 16);
        to[2] += (int32_t)((int64_t)getcos(a) * WILDMISS >> 16);
        game.throwto = nullptr;
    } else if (game.throwfault == 2) {
        int32_t range = GetThrowRange(thrower);
        int32_t b = getangle(to[0] - from[0], to[2] - from[2]);
        to[0] = from[0] + (int32_t)((int64_t)getsin(b) * range >> 16);
        to[2] = from[2] + (int32_t)((int64_t)getcos(b) * range >> 16);
        game.throwto = nullptr;
        game.throwfault = 0;
    }
    if (game.throwsound == 1) hooks.playeffect(BANK_GAME, 11);

    // GetDirection gives 0-7, the column of the hand offsets, so the ball leaves from the hand's
    // side instead of the body's centre.
    int32_t d = GetDirection(from, to);
    from[0] += THROW_HAND_OFFSETS[0][d];
    from[2] += THROW_HAND_OFFSETS[1][d];
    figure->callback = nullptr;
    ThrowBall(from, to, 0, game.ball.throwspeed, 0);
    if (!game.atbat && (gv.flags & GVF_FIXEDCAM)) hooks.zonecamera(1);
    ClearThrowRequests();
}

// Only a runner whose last base is 2 or 3 gets an idle stance; any other keeps his current
// animation with its flags cleared.
void EvRunnerSettle(ANIM_STATE *figure)
{
    FIELD_PLAYER *p = ownerof(figure);
    dropcallback(figure);
    if (!p) return;
    if (p->lastbase == 2) SetAnimation(figure, SECONDBASEIDLE, KEEPDIR, 0);
    if (p->lastbase == 3) SetAnimation(figure, THIRDBASEIDLE, KEEPDIR, 0);
}

void EvWalkToDugout(ANIM_STATE *figure)
{
    FIELD_PLAYER *p = ownerof(figure);
    dropcallback(figure);
    if (p) todugout(p);
}

void EvStrollToDugout(ANIM_STATE *figure)
{
    FIELD_PLAYER *p = ownerof(figure);
    dropcallback(figure);
    if (!p) return;
    // A batter in plate walk mode keeps it; every other player is switched to WALK_OFF before
    // heading off.
    if ((p->bits & PB_WALKMODE) != (WALK_PLATE << PB_WALKSHIFT))
        p->bits = (p->bits & ~PB_WALKMODE) | (WALK_OFF << PB_WALKSHIFT);
    todugout(p);
}

// The two touch callbacks differ only in the frame of the bag event: 8 here, 9 in EvRunnerTouchB.
void EvRunnerTouchA(ANIM_STATE *figure)
{
    SetEventCallback(figure, EvRunnerOnBag, 8);
    hooks.playeffect(BANK_GAME, 12);
}

void EvRunnerTouchB(ANIM_STATE *figure)
{
    SetEventCallback(figure, EvRunnerOnBag, 9);
    hooks.playeffect(BANK_GAME, 12);
}

void EvRunnerOnBag(ANIM_STATE *figure)
{
    FIELD_PLAYER *p = ownerof(figure);
    figure->callback = nullptr;
    if (!p) return;
    // Snaps the runner onto the base of his move state, for states 0-4 only; other states leave
    // his position as it is.
    if (p->movestate < 5) {
        p->anim.pos[0] = game.runbases[p->movestate][0];
        p->anim.pos[2] = game.runbases[p->movestate][2];
    }
    RunnerArrived(p);
    p->bits &= ~PB_SLIDES;
    if (p->bits & PB_OUT) return;
    // A runner not put out walks off after reaching base 4, otherwise settles; either callback
    // runs at once if the slide has already finished.
    SetEventCallback(figure, p->lastbase == 4 ? EvWalkToDugout : EvRunnerSettle, 0);
}

void EvRunnerResume(ANIM_STATE *figure)
{
    FIELD_PLAYER *p = ownerof(figure);
    dropcallback(figure);
    // Only move states 1-4 resume a run toward that base; other states leave the runner standing.
    if (!p || p->movestate < 1 || p->movestate > 4) return;
    BeginPlayerMove(p, p->anim.pos, game.runbases[p->movestate], p->movestate);
}

void EvSwingFollowA(ANIM_STATE *figure)
{
    dropcallback(figure);
    // On a strikeout the batter is retired instead of following through.
    if (game.struckout == 0)
        SetAnimation(figure, swingfollowa[swingstance()][game.batleft ? 1 : 0], KEEPDIR, 0);
    else if (ownerof(figure))
        RetireBatter(ownerof(figure));
}

void EvSwingFollowB(ANIM_STATE *figure)
{
    dropcallback(figure);
    if (game.struckout == 0)
        SetAnimation(figure, swingfollowb[swingstance()][game.batleft ? 1 : 0], KEEPDIR, 0);
    else if (ownerof(figure))
        RetireBatter(ownerof(figure));
}

void EvBatterRunSound(ANIM_STATE *figure)
{
    figure->callback = nullptr;
    batterrunsfirst(ownerof(figure));
}

void EvBatterWalks(ANIM_STATE *figure)
{
    FIELD_PLAYER *p = ownerof(figure);
    figure->callback = nullptr;
    if (!p) return;
    p->bits = (p->bits & ~PB_WALKMODE) | (WALK_OFF << PB_WALKSHIFT);
    MoveRunnerToBase(p, 0, 1, 1);
}

void EvFaceBase(ANIM_STATE *figure)
{
    FIELD_PLAYER *p = ownerof(figure);
    dropcallback(figure);
    if (!p) return;
    int32_t base = game.throwbase;
    // A throw base of 5 or more has no bag to face, so the current direction is kept.
    SetReadyStance(p, base < 5 ? GetDirection(p->anim.pos, game.bags[base]) : KEEPDIR);
}

void EvCatcherStance(ANIM_STATE *figure)
{
    dropcallback(figure);
    SetAnimation(figure, CATCHERCROUCH, KEEPDIR, 0);
}

void EvCatcherReady(ANIM_STATE *figure)
{
    FIELD_PLAYER *p = ownerof(figure);
    dropcallback(figure);
    if (p) SetReadyStance(p, 0);
}

// Sets the infield and moves the fielders to their spots as the windup ends, chains the delivery
// to the end of the current animation and puts the batter in his ready stance.
void EvPitcherSet(ANIM_STATE *figure)
{
    figure->callback = nullptr;
    SetInfieldFormation(0, 0);
    PositionFielders(POSMODE_SPOTS);
    SetEventCallback(figure, EvPitchDelivery, 0);
    if (game.batter) SetAnimation(&game.batter->anim, BATTERREADY, KEEPDIR, 0);
}

void EvPitchDelivery(ANIM_STATE *figure)
{
    FIELD_PLAYER *p = ownerof(figure);
    dropcallback(figure);
    if (!p) return;
    int32_t slot = armslot(p);
    // Arm slots 0 and 1 have their own delivery; slots 2-7 all share the third.
    SetAnimation(figure, deliveries[slot < 2 ? slot : 2], KEEPDIR, 0);
    SetEventCallback(figure, EvPitcherRecover, 0);
    hooks.playeffect(BANK_GAME, game.pitchspeed > FASTPITCH ? 11 : 17);
    PitchRelease();
}

void EvPitcherRecover(ANIM_STATE *figure)
{
    figure->callback = nullptr;
    // Does nothing unless the figure still plays one of the three deliveries, so a callback left
    // over after another animation replaced it has no effect.
    if (figure->id != deliveries[0] && figure->id != deliveries[1] && figure->id != deliveries[2])
        return;
    figure->flags = 0;
    SetAnimation(figure, RECOVERY, KEEPDIR, 0);
    SetEventCallback(figure, EvPitcherToRubber, 0);
}

void EvPitcherToRubber(ANIM_STATE *figure)
{
    FIELD_PLAYER *p = ownerof(figure);
    figure->callback = nullptr;
    if (!p) return;
    // All three coordinates are reset, height included, putting the pitcher back on his fielding
    // spot.
    p->anim.pos[0] = game.fieldspots[POS_P][0];
    p->anim.pos[1] = game.fieldspots[POS_P][1];
    p->anim.pos[2] = game.fieldspots[POS_P][2];
}

void EvUmpireCallSound(ANIM_STATE *)
{
    hooks.playeffect(BANK_GAME, 23);
}

void EvFielderIdle(ANIM_STATE *figure)
{
    FIELD_PLAYER *p = ownerof(figure);
    dropcallback(figure);
    if (!p) return;
    int moving = p->moveticks != 0;
    // Catcher and other fielders differ only in animation: a running one while a move is under
    // way, a stance while standing.
    int16_t a = p->position == POS_C ? (moving ? CATCHERRUN : CATCHERCROUCH)
                                     : (moving ? FIELDERRUN : READYSTANCE);
    SetAnimation(figure, a, KEEPDIR, 0);
}

void BatterRunsWithSound()
{
    batterrunsfirst(game.batter);
}

void StartAnim95(ANIM_STATE *figure)
{
    // Flags are cleared first so that a locked figure can still start the animation.
    figure->flags = 0;
    SetAnimation(figure, ANIM95, KEEPDIR, 0);
}
