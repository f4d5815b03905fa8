// animeng.cpp - starting and advancing the figures' animations by their
// descriptors, root motion, chaining, the event callback and the frame
// sound hook.
#include "animeng.h"
#include "field/loadani.h"
#include "match/hooks.h"
#include "batting.h"
#include "cosmetic.h"
#include "field/wall.h"
#include "game/ratings.h"
#include "cmn/matrix.h"
#include "pc/machine.h"
#include "game/game.h"

#include <climits>

const ANIM_DESC *animdescs = animtable;
int32_t animdesccount = MAX_ANIMS;

namespace
{

constexpr int32_t BATTERFIRST = 99, BATTERLAST = 111;
constexpr int32_t PITCHERFIRST = 66, PITCHERLAST = 81;
constexpr int32_t OUTCALLFIRST = 82, OUTCALLLAST = 85; // the umpires' out signals
constexpr int32_t OUTCALLFRAME = 8;

const ANIM_DESC *descof(int32_t animation)
{
    if (!animdescs || animation < 0 || animation >= animdesccount) return nullptr;
    return &animdescs[animation];
}

// A descriptor's frame count as the figure's byte holds it: at least one.
uint8_t framecount(const ANIM_DESC *desc)
{
    int32_t n = desc->frames;
    return (uint8_t)(n < 1 ? 1 : n > 255 ? 255 : n);
}

// The umpire's out call, heard as he signals; which of the two calls is
// only for the ear, so the cosmetic generator chooses.
void framesound(ANIM_STATE *f)
{
    if (f->id >= OUTCALLFIRST && f->id <= OUTCALLLAST && f->frame == OUTCALLFRAME)
        hooks.playeffect(BANK_GAME, (NextCosmetic() & 1) ? 21 : 28);
    f->newframe = 0;
}

void resetanimeng()
{
    animdescs = animtable;
    animdesccount = MAX_ANIMS;
}
PC_RESET animengreset(resetanimeng);

int handed(int32_t animation)
{
    return (animation >= BATTERFIRST && animation <= BATTERLAST) ||
           (animation >= PITCHERFIRST && animation <= PITCHERLAST);
}

// The mirror an animation starts with: 2 is neutral, the descriptor may
// mirror it, and the batter's and the pitcher's animations follow the box
// he bats from and the hand the pitcher throws with.
uint8_t startmirror(const ANIM_DESC *desc, int32_t animation)
{
    uint8_t mirror = (desc->flags & FIG_MIRROR) ? 1 : 2;
    if (animation >= BATTERFIRST && animation <= BATTERLAST && game.batleft == 1) mirror = 1;
    if (animation >= PITCHERFIRST && animation <= PITCHERLAST)
        mirror = game.pitcher && ThrowsLeft(game.pitcher->attr) ? 1 : 0;
    return mirror;
}

int32_t heading(const ROOT_MOTION *m, const ANIM_STATE *f)
{
    if (!(m->heading & 1024)) return m->heading;
    return (m->heading & 1023) + 128 * f->dir;
}

} // namespace

void UseAnimTable()
{
    animdescs = animtable;
    animdesccount = MAX_ANIMS;
}

void StartAnimation(ANIM_STATE *figure, int32_t animation, int32_t direction, int32_t frame,
                    int32_t ticks)
{
    ANIM_STATE *f = figure;
    if (animation == f->id && direction == f->dir && frame == KEEPFRAME) return;
    if (f->flags & FIG_LOCKED) return;
    const ANIM_DESC *desc = descof(animation);
    if (!desc) return;

    if (direction != KEEPDIR) f->dir = (uint8_t)(direction & 7);
    f->id = (int16_t)animation;
    f->frames = framecount(desc);
    f->timer = f->ticks = (int16_t)ticks;
    f->flags = (uint8_t)desc->flags;
    f->mirror = startmirror(desc, animation);
    f->motion = desc->motion;
    // A frame past the end, asked for or kept, would show another
    // animation's frames: it is held to the last one.
    if (frame < 0) frame = f->frame;
    f->frame = (uint8_t)(frame < f->frames ? frame : f->frames - 1);
    f->callback = nullptr;
}

void MirrorByHand(ANIM_STATE *figure)
{
    const ANIM_DESC *desc = descof(figure->id);
    if (desc && handed(figure->id)) figure->mirror = startmirror(desc, figure->id);
}

void SetAnimation(ANIM_STATE *figure, int32_t animation, int32_t direction, int32_t frame)
{
    const ANIM_DESC *desc = descof(animation);
    if (desc) StartAnimation(figure, animation, direction, frame, desc->ticks);
}

void AdvanceAnimation(ANIM_STATE *figure)
{
    ANIM_STATE *f = figure;
    int32_t timer = f->timer;
    if (timer != 0) {
        timer -= game.step;
        if (timer > 0) {
            f->timer = (int16_t)timer;
            return;
        }
    }
    // Reloaded once however long the step: a frame a call. Held within the
    // counter's range so that steps longer than the frame time keep it
    // negative instead of wrapping it round to a long wait.
    timer += f->ticks;
    f->timer = (int16_t)(timer < SHRT_MIN ? SHRT_MIN : timer);

    if (f->flags & FIG_LOOP) {
        f->frame = (uint8_t)(f->frame + 1);
        f->newframe = 1;
        if (f->frame >= f->frames) f->frame = 0;
        framesound(f);
        return;
    }

    if (f->frame + 1 < f->frames) {
        f->frame = (uint8_t)(f->frame + 1);
        f->newframe = 1;
        if (f->callback && f->frame == f->eventframe) f->callback(f);
        framesound(f);
        if (f->motion && f->owner) ApplyRootMotion(f);
        return;
    }

    if (f->flags & FIG_FINISHED) return;
    f->flags = (uint8_t)((f->flags | FIG_FINISHED) & ~FIG_LOCKED);
    if (f->callback && f->eventframe == 0) {
        int16_t playing = f->id;
        f->callback(f);
        f->newframe = 0;
        if (f->id != playing) return;
    }
    if (f->next != NOANIM) {
        int16_t next = f->next;
        const ANIM_DESC *desc = descof(next);
        if (!desc) {
            f->next = NOANIM;
            return;
        }
        StartAnimation(f, next, f->nextdir, 0, desc->ticks);
        if (!(desc->flags & FIG_LOOP)) f->next = NOANIM;
    }
}

void SetEventCallback(ANIM_STATE *figure, ANIMCALLBACK callback, int32_t frame)
{
    if (figure->flags & FIG_FINISHED) {
        if (callback) callback(figure);
        return;
    }
    figure->callback = callback;
    figure->eventframe = (uint8_t)frame;
}

int HasRootMotionLeft(const ANIM_STATE *figure)
{
    return figure->motion && figure->frame < figure->motion->count - 1;
}

void ApplyRootMotion(ANIM_STATE *figure)
{
    const ROOT_MOTION *m = figure->motion;
    FIELD_PLAYER *owner = figure->owner;
    if (!m || !owner || !m->steps || figure->frame >= m->count) return;
    const MOTION_STEP &step = m->steps[figure->frame];
    MATRIX3 xrot, yrot, turn;
    makexrot(&xrot, 0);
    makeyrot(&yrot, heading(m, figure));
    mulmatrix(&xrot, &yrot, &turn);
    const VECTOR3 v = {step.x, 0, step.z};
    VECTOR3 r;
    transformvector(&v, &turn, &r);
    int32_t *pos = owner->anim.pos;
    const int32_t old[3] = {pos[0], pos[1], pos[2]};
    pos[0] += r.x;
    pos[2] += r.z;
    const VECTOR3 a = {old[0], old[1], old[2]}, b = {pos[0], pos[1], pos[2]};
    if (CrossesWall(&a, &b) != WALL_NONE) {
        pos[0] = old[0];
        pos[2] = old[2];
    }
}

int32_t GetAnimFrameCount(int32_t animation)
{
    const ANIM_DESC *desc = descof(animation);
    return desc ? desc->frames : 0;
}

int IsAnimFinished(const ANIM_STATE *figure, int32_t animation)
{
    return figure->id == animation && (figure->flags & FIG_FINISHED);
}

uint32_t GetFigureEvents(const ANIM_STATE *figure)
{
    // The frame record the figure shows in its own direction; every view of
    // a frame carries the same bits, so no camera enters. The look-up's
    // notes for the sprite pass are left as that pass set them.
    int32_t mirror = animmirror, index = animframeindex;
    uint32_t bits = GetFrameEvents(GetAnimFrame(figure->id, figure->frame, figure->dir));
    animmirror = mirror;
    animframeindex = index;
    return bits;
}

void ResetAnimEngine()
{
    UseAnimTable();
    ResetSpareFigures();
}
