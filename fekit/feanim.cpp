// feanim.cpp - frame animations, motions, buttons, zooms and paths.
#include "feanim.h"

#include "cmn/createw.h"
#include "cmn/debug.h"
#include "cmn/drawctx.h"
#include "cmn/fixmath.h"
#include "cmn/inittmr.h"
#include "cmn/loadshp.h"
#include "font/textman.h"
#include "fedraw.h"
#include "game/feload.h"
#include "game/paths.h"
#include "shadow.h"
#include "pc/machine.h"
#include "tga/movdfl.h"

#include <cstdio>
#include <cstring>

const uint8_t fepulsetable[32] = {0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4,
                                  4, 4, 4, 4, 3, 3, 3, 3, 2, 2, 2, 1, 1, 1, 0, 0};
int32_t fepulseclock;

namespace
{
void resetfeanim() { fepulseclock = 0; }
PC_RESET feanimreset(resetfeanim);
} // namespace

int FE_PulseFrame(int32_t time)
{
    // Masking to the low 16 bits and dividing by 2048 always gives an index of 0..31, even for a
    // negative time. For example, time 10000 gives 10000 / 2048 = 4, so entry 4, which is frame 1.
    return fepulsetable[((uint32_t)time & 0xffff) / 2048];
}

void FE_FrameName(int i, char *name)
{
    // Below 100 the name is "mn" and two digits. From 100 on, i / 10 - 10 picks the letter and i %
    // 10 the digit, so 100 gives "mna0" and 359 gives "mnz9". The buffer size of 5 keeps every
    // name to four characters and the terminator.
    if (i < 100)
        std::snprintf(name, 5, "mn%02u", (unsigned)i);
    else
        std::snprintf(name, 5, "mn%c%u", 'a' + (i / 10 - 10), (unsigned)(i % 10));
}

void FE_GetFrames(const SHAPE_FILE *bank, int count, SHAPE_HEADER **out)
{
    for (int i = 0; i < count; i++) {
        char names[5];
        FE_FrameName(i, names);
        // The frames are looked up by name in the order FE_FrameName numbers them, so out must
        // have room for count pointers.
        locateshapes(bank, names, &out[i]);
    }
}

void FE_InitAnim(FE_ANIM *anim, SHAPE_HEADER **frames, int32_t count, int32_t ticksperframe,
                 int32_t x, int32_t y)
{
    // Only the frames pointer is stored, so the array must outlive the animation.
    anim->frames = frames;
    anim->count = count;
    anim->time = 0;
    anim->ticksperframe = ticksperframe;
    anim->x = x;
    anim->y = y;
}

void FE_AdvanceAnim(FE_ANIM *anim, int32_t n)
{
    // The product and the sum are taken in 64 bits so they cannot overflow before wrapping. For
    // example, 4 frames of 10 ticks at time 35 advanced by 12 gives 47 % 40 = 7. With a loop of 0
    // or less, time is not wrapped.
    int64_t loop = (int64_t)anim->count * anim->ticksperframe;
    int64_t t = (int64_t)anim->time + n;
    if (loop > 0) t %= loop;
    anim->time = (int32_t)t;
}

SHAPE_HEADER *FE_AnimFrame(const FE_ANIM *anim)
{
    // Any time outside one loop, including a negative time left by a negative step, shows frame 0.
    // For example, time 25 at 10 ticks a frame is frame 2.
    int32_t frame = anim->ticksperframe > 0 ? anim->time / anim->ticksperframe : 0;
    if (frame < 0 || frame >= anim->count) frame = 0;
    return anim->frames[frame];
}

void FE_DrawAnim(const FE_ANIM *anim, int x, int y)
{
    // This draws like FE_DrawAnimCentred, but 16 pixels further left.
    FE_DrawShapeCentred(FE_AnimFrame(anim), x - 16 + anim->x, y + anim->y);
}

void FE_DrawAnimPlaced(const FE_ANIM *anim, int x, int y)
{
    FE_DrawShape(FE_AnimFrame(anim), x + anim->x, y + anim->y);
}

void FE_DrawAnimCentred(const FE_ANIM *anim, int x, int y)
{
    FE_DrawShapeCentred(FE_AnimFrame(anim), x + anim->x, y + anim->y);
}

void FE_InitMotion(FE_MOTION *motion, SHAPE_HEADER *shape, int32_t x, int32_t y)
{
    motion->shape = shape;
    // Target equals position and ticks is 0, so the new motion reports itself as not moving.
    motion->x = motion->tx = x;
    motion->y = motion->ty = y;
    motion->dx = motion->dy = 0;
    motion->ticks = 0;
}

void FE_MoveInTicks(FE_MOTION *motion, int32_t x, int32_t y, int32_t n)
{
    motion->tx = x;
    motion->ty = y;
    if (n <= 0) {
        FE_StepMotion(motion, 0);
        return;
    }
    motion->ticks = n;
    // The step is the 16.16 distance divided by n and truncated. For example, 0 to 655360 in 3
    // ticks steps 218453 a tick, and the final FE_StepMotion call lands exactly on 655360.
    motion->dx = (int32_t)(((int64_t)x - motion->x) / n);
    motion->dy = (int32_t)(((int64_t)y - motion->y) / n);
}

// A speed of 0 or less has no duration: the motion arrives at once.
void FE_MoveAtSpeed(FE_MOTION *motion, int32_t x, int32_t y, int32_t speed)
{
    if (speed <= 0) {
        FE_MoveInTicks(motion, x, y, 0);
        return;
    }
    // The offsets are whole pixels, the 16.16 differences shifted down 16.
    int32_t ox = (int32_t)(((int64_t)x - motion->x) >> 16);
    int32_t oy = (int32_t)(((int64_t)y - motion->y) >> 16);
    int64_t distance = getlength2(ox, oy);
    if (distance < 1) distance = 1;
    // Duration is distance x 65536 / speed, clamped to 1..INT32_MAX. For example, distance 100 at
    // speed 131072 takes 50 ticks.
    int64_t duration = distance * 65536 / speed;
    if (duration < 1) duration = 1;
    FE_MoveInTicks(motion, x, y, duration > INT32_MAX ? INT32_MAX : (int32_t)duration);
}

void FE_StepMotion(FE_MOTION *motion, int32_t n)
{
    // While n is below the ticks left, the motion advances n steps. A larger n lands it exactly on
    // the target and stops it.
    if (n < motion->ticks) {
        motion->x += motion->dx * n;
        motion->y += motion->dy * n;
        motion->ticks -= n;
        return;
    }
    motion->x = motion->tx;
    motion->y = motion->ty;
    motion->dx = motion->dy = 0;
    motion->ticks = 0;
}

void FE_DrawMotionIf(const FE_MOTION *motion, int draw)
{
    if (draw) FE_DrawMotion(motion);
}

void FE_DrawMotion(const FE_MOTION *motion)
{
    FE_DrawShapeCentred(motion->shape, motion->x >> 16, motion->y >> 16);
}

int FE_MotionMoving(const FE_MOTION *motion)
{
    return motion->ticks > 0 ? 1 : 0;
}

int32_t FE_Interpolate(int32_t a, int32_t b, int32_t c)
{
    return interpolate(b, c, a);
}

void FE_DrawButton(SHAPE_HEADER **frames, SHAPE_HEADER *const *label, int32_t time, int current,
                   int flagged, int x, int y)
{
    // A button that is not current is plain (5). A current, flagged button is pressed (6).
    // Otherwise it pulses through frames 0..4.
    int frame = !current ? 5 : flagged ? 6 : FE_PulseFrame(time);
    const SHAPE_HEADER *b = frames[frame], *l = *label;
    int bx = x - b->cx, by = y - b->cy, lx = x - l->cx, ly = y - l->cy;
    drawshapetransb(b, bx, by);
    drawshapetransb(l, lx, ly);
    // The union of the button's and the label's boxes, one pixel larger on every side, is passed
    // to FE_AddRect in left, right, top, bottom order.
    int x0 = bx < lx ? bx : lx, y0 = by < ly ? by : ly;
    int x1 = bx + b->width > lx + l->width ? bx + b->width : lx + l->width;
    int y1 = by + b->height > ly + l->height ? by + b->height : ly + l->height;
    FE_AddRect(x0 - 1, x1 + 1, y0 - 1, y1 + 1);
}

void FE_ZoomShape(const SHAPE_HEADER *shape, int x, int y, int32_t t)
{
    // t is a 16.16 fraction. At 1.0 or more the shape is drawn at its stored place and its box is
    // passed to FE_AddRect; at 0 or less nothing is drawn.
    if (t >= 0x10000) {
        drawshapetransposb(shape);
        FE_AddRect(shape->x - 1, shape->x + shape->width + 1, shape->y - 1,
                   shape->y + shape->height + 1);
        return;
    }
    if (t <= 0) return;
    // The hot spot moves from (x, y) towards its stored place as the size grows. For example, at t
    // 32768 a shape 100 wide stored at x 200 with cx 50, zoomed from x 0, is drawn 50 wide with
    // its hot spot at 125.
    int px = x + (int)((int64_t)(shape->x + shape->cx - x) * t / 65536);
    int py = y + (int)((int64_t)(shape->y + shape->cy - y) * t / 65536);
    int w = (int)((int64_t)shape->width * t / 65536);
    int h = (int)((int64_t)shape->height * t / 65536);
    if (w > 0 && h > 0) FE_DrawScaledCentred(w, h, shape, px, py);
}

void FE_ZoomShapeGroup(const SHAPE_HEADER *base, const SHAPE_HEADER *label,
                       const SHAPE_HEADER *highlight, int x, int y, int32_t t)
{
    FE_ZoomShape(base, x, y, t);
    FE_ZoomShape(label, x, y, t);
    if (highlight != nullptr) FE_ZoomShape(highlight, x, y, t);
}

void FE_ZoomButton(const SHAPE_HEADER *base, SHAPE_HEADER *const *label,
                   const SHAPE_HEADER *highlight, int x, int y, int32_t t)
{
    FE_ZoomShapeGroup(base, *label, highlight, x, y, t);
}

void FE_ZoomAnim(const FE_ANIM *anim, int32_t t, int x, int y)
{
    FE_ZoomShape(FE_AnimFrame(anim), x, y, t);
}

namespace
{

// A bank of the front-end folder, held to the bytes read by the loader
// before any of its frames is looked up; its frames cleared when there is
// none.
void *loadframebank(const char *name, SHAPE_HEADER **frames, int count)
{
    void *bank = LoadFileTryCfs(MakeFegfxPath(name), 0);
    // On a failed load every frame pointer is cleared, so callers see null frames rather than
    // stale ones.
    if (!bank)
        for (int i = 0; i < count; i++)
            frames[i] = nullptr;
    return bank;
}

} // namespace

void *FE_LoadTeamFlag(int team, SHAPE_HEADER **frames, int which)
{
    char name[16];
    // Any which other than 0 picks the B bank. The team is taken modulo 100 so the number stays
    // two digits.
    std::snprintf(name, sizeof name, which == 0 ? "FLAG%02uA.fsh" : "FLAG%02uB.fsh",
                  (unsigned)team % 100);
    void *bank = loadframebank(name, frames, FE_FLAGFRAMES);
    if (bank) FE_GetFrames((const SHAPE_FILE *)bank, FE_FLAGFRAMES, frames);
    return bank;
}

void *FE_LoadPhotos(int team, SHAPE_HEADER **frames)
{
    // Teams outside 0..27 and 30 load nothing.
    if (!((team >= 0 && team <= 27) || team == 30)) {
        for (int i = 0; i < FE_PHOTOS; i++)
            frames[i] = nullptr;
        return nullptr;
    }
    char name[16];
    std::snprintf(name, sizeof name, "BPICT%02u.fsh", (unsigned)team);
    void *bank = loadframebank(name, frames, FE_PHOTOS);
    for (int i = 0; bank && i < FE_PHOTOS; i++) {
        char frame[5];
        FE_FrameName(i, frame);
        // Unlike the flag bank, photos are found with the quiet locator, one name at a time.
        locateshapesquiet((const SHAPE_FILE *)bank, frame, &frames[i]);
    }
    return bank;
}

// Frame names run out after "mnz9".
constexpr int LASTFRAMENAME = 359;

SHAPE_HEADER *FE_LoadPhoto(int team, int n)
{
    // 359 is the last index FE_FrameName turns into a four-character name.
    if (n < 0 || n > LASTFRAMENAME) return nullptr;
    char name[24], tag[5];
    std::snprintf(name, sizeof name, "BPICT%02i.fsh", team);
    FE_FrameName(n, tag);
    return (SHAPE_HEADER *)LoadImageByTag(MakeFegfxPath(name), tag, 0);
}

void FE_DrawShapePair(SHAPE_HEADER *const *pair, int x, int y, int which)
{
    if (which == 1)
        FE_DrawShapeAt(pair[0], x, y - 35);
    else if (which == 2 || which == 3)
        FE_DrawShapeAt(pair[1], x, y - 25);
}

namespace
{

// The underline under character caretpos of s drawn at (x, y): from the
// character's left edge, one pixel narrower than its advance, or 7 pixels
// wide past the end of the text; a black copy one pixel right and down
// first.
void drawcaret(const char *s, int32_t caretpos, int x, int y)
{
    int len = (int)strnlen(s, FE_EDITLINEBYTES);
    // The caret position is clamped to the text's length, which is itself capped at
    // FE_EDITLINEBYTES.
    int pos = caretpos < len ? caretpos : len;
    int left = x + gettextwidthn(s, pos);
    int width = 7;
    if (pos < len) width = gettextwidthn(s, pos + 1) - gettextwidthn(s, pos) - 1;
    if (width < 1) width = 1;
    int under = y + gettextheight();
    fillrect(left + 1, under + 1, width, 1, 0);
    fillrect(left, under, width, 1, 1);
}

} // namespace

void FE_DrawEditList(WINDOW_HEADER *panel, const SHAPE_HEADER *caret,
                     const SHAPE_HEADER *background, int x, int y, const char *lines,
                     int32_t edited, int32_t caretpos, const char *text)
{
    DRAW_CONTEXT context;
    TEXT_STATE textsaved;
    // The caller's draw context and text state are saved before drawing is redirected into the
    // panel, and restored in reverse order at the end.
    savedrawcontext(&context);
    savetextstate(&textsaved);
    setwindow(panel);
    resetclip();
    drawshapeb(background, 0, 0);
    if (caret != nullptr)
        drawshapetransb(caret, caret->x - background->x, caret->y - background->y);
    // Only an in-range edited line with caretpos not -1 shows the edit text in place of its stored
    // line.
    int editing = caretpos != -1 && edited >= 0 && edited < FE_EDITLINES;
    for (int i = 0; i < FE_EDITLINES; i++) {
        const char *s = editing && i == edited ? text : lines + i * FE_EDITLINEBYTES;
        // The precision of 31 bounds each line, because lines need not be zero-ended.
        DrawShadowFormat(1, x, y + FE_EDITLINESTEP * i, "%.31s", s);
    }
    // A negative caretpos other than -1 still shows the text but no caret. timerticks / 50 being
    // even shows the caret for 50 ticks, then hides it for 50.
    if (editing && caretpos >= 0 && (timerticks / FE_CARETBLINK) % 2 == 0)
        drawcaret(text, caretpos, x, y + FE_EDITLINESTEP * edited);
    restoretextstate(&textsaved);
    restoredrawcontext(&context);
}

void FE_EllipsePath(int32_t angle, int32_t *x, int32_t *y, int32_t *depth)
{
    int32_t s, c;
    getsincos16(angle & 0xffff, &s, &c);
    *x = (int32_t)((int64_t)200 * s >> 16);
    *y = (int32_t)((int64_t)120 * c >> 16) - 40;
    *depth = (4 * 65536 - c) / 3;
}

namespace
{

// A path of straight legs between corners {x, y, depth}, the last corner
// being the first again; each leg takes an equal share of the turn.
void walklegs(const int32_t (*corners)[3], int legs, int32_t angle, int32_t *x, int32_t *y,
              int32_t *depth)
{
    // The high part of angle x legs picks the leg and the low 16 bits are the fraction along it.
    // For example, 3 legs at angle 32768 gives a = 98304, which is leg 1 at t 32768. Because angle
    // is masked to 16 bits, leg + 1 is at most legs.
    int64_t a = (int64_t)(angle & 0xffff) * legs;
    int leg = (int)(a >> 16);
    int32_t t = (int32_t)(a & 0xffff);
    const int32_t *from = corners[leg], *to = corners[leg + 1];
    *x = interpolate(from[0], to[0], t);
    *y = interpolate(from[1], to[1], t);
    *depth = interpolate(from[2], to[2], t);
}

} // namespace

void FE_TrianglePath(int32_t angle, int32_t *x, int32_t *y, int32_t *depth)
{
    // The front is at depth 1.0 and the two back corners at 2.0, the first corner repeated to
    // close the loop.
    static const int32_t corners[4][3] = {
        {0, 80, 65536}, {-280, -160, 131072}, {280, -160, 131072}, {0, 80, 65536}};
    walklegs(corners, 3, angle, x, y, depth);
}

void FE_DiamondPath(int32_t angle, int32_t *x, int32_t *y, int32_t *depth)
{
    static const int32_t corners[5][3] = {
        {0, 80, 65536}, {-250, -40, 98304}, {0, -160, 131072}, {250, -40, 98304}, {0, 80, 65536}};
    walklegs(corners, 4, angle, x, y, depth);
}

namespace
{

void drawscaledabout(const SHAPE_HEADER *shape, int32_t x, int32_t y, int32_t depth)
{
    // Size and offset are divided by the 16.16 depth about the screen point (320, 240). For
    // example, depth 131072 halves the size and puts x 280 at 460. The carousel's FE_NEARDEPTH
    // skip keeps depth from reaching 0 here.
    int w = (int)((int64_t)shape->width * 65536 / depth);
    int h = (int)((int64_t)shape->height * 65536 / depth);
    int sx = 320 + (int)((int64_t)x * 65536 / depth);
    int sy = 240 + (int)((int64_t)y * 65536 / depth);
    if (w > 0 && h > 0) FE_DrawScaledCentred(w, h, shape, sx, sy);
}

} // namespace

// The list of items holds 10: a longer carousel draws its first 10.
void FE_DrawCarousel(SHAPE_HEADER **frames, SHAPE_HEADER *const *labels, int count,
                     int32_t rotation, int current, int32_t pressed, int32_t ticks, int32_t spin,
                     FE_PATH path)
{
    // The clock runs for as long as the menus stay up; only its low 16 bits
    // choose a frame, so it wraps instead of overflowing.
    fepulseclock = (int32_t)((uint32_t)fepulseclock + 1310u * (uint32_t)ticks);
    if (count > FE_CAROUSELMAX) count = FE_CAROUSELMAX;
    if (count <= 0) return;
    int32_t x[FE_CAROUSELMAX], y[FE_CAROUSELMAX], depth[FE_CAROUSELMAX];
    int32_t keys[FE_CAROUSELMAX], items[FE_CAROUSELMAX];
    // spin and the depths are 16.16: at spin 1.0 the items stand 60 further.
    int64_t spinterm = 50 * ((int64_t)spin * spin >> 16) + 10 * (int64_t)spin;
    for (int i = 0; i < count; i++) {
        // The items are spaced evenly. For example, 4 items at rotation 0 get angles 0, 16384,
        // 32768 and 49152.
        int32_t angle = (int32_t)(((int64_t)rotation + (int64_t)i * 65536) / count);
        path(angle, &x[i], &y[i], &depth[i]);
        int64_t d = depth[i] + spinterm;
        depth[i] = d > INT32_MAX ? INT32_MAX : d < INT32_MIN ? INT32_MIN : (int32_t)d;
        keys[i] = depth[i];
        items[i] = i;
    }
    // Sorting by depth, greatest first, draws the far items before the near ones covering them.
    sortdescending(count, keys, items);
    // This brings current into 0..count-1 even when negative; -1 with 4 items gives 3.
    int first = ((current % count) + count) % count;
    int still = rotation == 0 && spin == 0;
    for (int k = 0; k < count; k++) {
        int i = items[k];
        if (depth[i] < FE_NEARDEPTH) continue;
        int frame = 5;
        // Only item 0, which stands at angle 0 while still, can pulse or show pressed.
        if (i == 0 && still) frame = pressed > 0 ? 6 : FE_PulseFrame(fepulseclock);
        drawscaledabout(frames[frame], x[i], y[i], depth[i]);
        drawscaledabout(labels[(first + i) % count], x[i], y[i], depth[i]);
    }
}
