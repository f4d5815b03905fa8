// sprites.cpp - the players, umpires, ball, bat and helmet as scaled
// sprites: sizes, the per-frame transform, depth order and boxes, shadows,
// the landing cursor and the name plates.
#include "sprites.h"
#include "panels.h"
#include "camdir.h"
#include "dirty.h"
#include "display.h"
#include "fieldgfx.h"
#include "field/loadani.h"
#include "overlay.h"
#include "palette.h"
#include "pc/machine.h"
#include "cmn/createw.h"
#include "cmn/debug.h"
#include "cmn/fastproj.h"
#include "cmn/fixmath.h"
#include "cmn/loadshp.h"
#include "font/textman.h"
#include "league/playerdb.h"
#include "game/control.h"
#include "game/umpire.h"
#include "game/format.h"
#include "game/game.h"
#include "game/pacing.h"
#include "game/options.h"
#include "render/frame.h"
#include "render/prefs.h"
#include "render/replay.h"
#include "tga/drawrect.h"
#include "tga/mapshape.h"
#include "tga/maptri.h"
#include "tga/movdfl.h"
#include "tga/scale.h"

#include <cstdio>
#include <cstring>

int32_t figureheight[NUMFIGURES];
int32_t figurescale[NUMFIGURES];
int32_t batpoint[3], helmetpoint[3];
int32_t batshown, helmetshown;
int32_t spritekeys[NUMFIELDOBJECTS];
int32_t spriteorder[NUMFIELDOBJECTS];
VECTOR3 vplayb[NUMFIELDOBJECTS], vplayt[NUMFIELDOBJECTS];
int32_t splayb[NUMFIELDOBJECTS][2], splayt[NUMFIELDOBJECTS][2];
VECTOR3 shadowtemplate[4];
int32_t landingcursor;

namespace
{

// The heights 66..81 inches: the weights below which a player counts as
// light, and from which he counts as heavy.
// clang-format off
const int16_t BODYWEIGHTS[16][2] = {
    {130, 165}, {135, 170}, {140, 175}, {145, 180}, // 66..69
    {150, 187}, {155, 194}, {160, 200}, {167, 207}, // 70..73
    {174, 214}, {180, 220}, {190, 230}, {200, 240}, // 74..77
    {210, 250}, {217, 257}, {224, 264}, {230, 270}, // 78..81
};
// clang-format on

// The plate's colour by controller slot.
const uint8_t SLOTCOLOURS[NUMNAMEPLATES] = {145, 240, 241, 154, 101, 157};
constexpr uint8_t PLATEGROUND = 146;
constexpr int32_t PLATECHARS = 14;

// What one object looks like this frame, worked out by the transform so
// that its box is known before it is drawn.
struct SPRITE {
    const SHAPE_HEADER *shape;
    int32_t x, y; // the bottom point on the screen (hot spot)
    int32_t w, h; // drawn size; w negative mirrored
    int32_t flip;
    int32_t frameindex;
    int32_t infront; // the bottom and top points lie beyond the near limit
};
SPRITE sprites[NUMFIELDOBJECTS];

// The change test's memory of the frame before, per figure.
struct LASTSEEN {
    int32_t x, y;
    int32_t anim, frame, dir;
    int32_t slot, holding;
    int32_t shown;
    int32_t again;        // changed last frame by slot or ball: changed once more
    int32_t shadow[4][2]; // the shadow quad's corners as drawn (whole pixels)
};
LASTSEEN lastseen[NUMFIGURES];

// The name plates: the object each was rendered for, whether it is
// current, and the width of its text.
struct PLATE {
    int32_t object;
    int32_t rendered;
    int32_t width;
};
PLATE plates[NUMNAMEPLATES];

VECTOR3 vshad[4];
VECTOR3 vbhad[4];
VECTOR3 vcur[4];
int32_t sbhad[4][2];
int32_t scur[4][2];
int32_t cycle;
MATRIX3 rotation;
int32_t translation[3];

void resetsprites()
{
    std::memset(figureheight, 0, sizeof figureheight);
    std::memset(figurescale, 0, sizeof figurescale);
    std::memset(batpoint, 0, sizeof batpoint);
    std::memset(helmetpoint, 0, sizeof helmetpoint);
    batshown = helmetshown = 0;
    std::memset(spritekeys, 0, sizeof spritekeys);
    std::memset(spriteorder, 0, sizeof spriteorder);
    std::memset(vplayb, 0, sizeof vplayb);
    std::memset(vplayt, 0, sizeof vplayt);
    std::memset(splayb, 0, sizeof splayb);
    std::memset(splayt, 0, sizeof splayt);
    std::memset(shadowtemplate, 0, sizeof shadowtemplate);
    landingcursor = 0;
    std::memset(sprites, 0, sizeof sprites);
    std::memset(lastseen, 0, sizeof lastseen);
    for (PLATE &p : plates)
        p = PLATE{-1, 0, PLATEWIDTH};
    std::memset(vshad, 0, sizeof vshad);
    std::memset(vbhad, 0, sizeof vbhad);
    std::memset(vcur, 0, sizeof vcur);
    std::memset(sbhad, 0, sizeof sbhad);
    std::memset(scur, 0, sizeof scur);
    cycle = 0;
    rotation = MATRIX3{};
    std::memset(translation, 0, sizeof translation);
}
PC_RESET spritesreset(resetsprites);

// R(v): v shifted right by 16, rounded up when bit 15 is set.
int64_t round16(int64_t v)
{
    return (v >> 16) + ((v >> 15) & 1);
}

int64_t isqrt64(uint64_t n)
{
    uint64_t r = 0, bit = (uint64_t)1 << 62;
    while (bit > n)
        bit >>= 2;
    while (bit) {
        if (n >= r + bit) {
            n -= r + bit;
            r = (r >> 1) + bit;
        } else {
            r >>= 1;
        }
        bit >>= 2;
    }
    return (int64_t)r;
}

// The screen distance of two 16.16 points, 16.16.
int64_t screendistance(const int32_t *a, const int32_t *b)
{
    int64_t dx = (int64_t)a[0] - b[0], dy = (int64_t)a[1] - b[1];
    // In whole 1/256 pixels the squares stay inside 64 bits.
    int64_t x = dx >> 8, y = dy >> 8;
    return isqrt64((uint64_t)(x * x + y * y)) << 8;
}

FIELD_PLAYER *player(int32_t object)
{
    return &game.players[object];
}

const ANIM_STATE *animof(int32_t object)
{
    if (object < 20) return &game.players[object].anim;
    return &game.umpires[object - OBJ_FIRSTUMPIRE].anim;
}

int figureshown(int32_t object)
{
    if (object < 20) return (game.players[object].bits & PB_ONFIELD) != 0;
    return game.umpires[object - OBJ_FIRSTUMPIRE].active != 0;
}

int ballshown()
{
    return game.ball.state != 0;
}

int objectshown(int32_t object)
{
    if (object < NUMFIGURES) return figureshown(object);
    if (object == OBJ_BALL) return ballshown();
    if (object == OBJ_BAT) return batshown;
    return helmetshown;
}

// The controller slot steering the player, or -1.
int32_t slotof(int32_t object)
{
    if (object >= 20) return -1;
    const CONTROLLER_SLOT *slot = game.players[object].slot;
    if (!slot) return -1;
    int32_t n = (int32_t)(slot - game.slots);
    return n >= 0 && n < NUMNAMEPLATES ? n : -1;
}

int32_t pitchview()
{
    return CameraDirectorMode() == 0;
}

void transform(const int32_t *world, VECTOR3 *view)
{
    VECTOR3 p = {world[0] + translation[0], world[1] + translation[1], world[2] + translation[2]};
    transformvector(&p, &rotation, view);
}

// 16.16 screen points of view points; behind the near limit both
// coordinates are PROJECTED_NONE.
void project(int32_t n, const VECTOR3 *view, int32_t (*screen)[2])
{
    int32_t cx = projection.centrex, cy = projection.centrey;
    projection.centrex = (int32_t)((uint32_t)cx << 16);
    projection.centrey = (int32_t)((uint32_t)cy << 16);
    fastprojectpoints(n, view, &screen[0][0], 0);
    projection.centrex = cx;
    projection.centrey = cy;
}

int32_t whole(int32_t v)
{
    return v >> 16;
}

DIRTY_BOX emptybox()
{
    return DIRTY_BOX{0, 0, 0, 0};
}

DIRTY_BOX clampbox(int64_t x0, int64_t y0, int64_t x1, int64_t y1)
{
    auto c = [](int64_t v) { return (int16_t)(v < -32768 ? -32768 : v > 32767 ? 32767 : v); };
    return DIRTY_BOX{c(x0), c(x1), c(y0), c(y1)};
}

DIRTY_BOX boxofpoints(int32_t n, const int32_t (*screen)[2], int32_t margin)
{
    int64_t x0 = INT64_MAX, y0 = INT64_MAX, x1 = INT64_MIN, y1 = INT64_MIN;
    for (int32_t i = 0; i < n; i++) {
        int64_t x = whole(screen[i][0]), y = whole(screen[i][1]);
        x0 = x < x0 ? x : x0;
        y0 = y < y0 ? y : y0;
        x1 = x > x1 ? x : x1;
        y1 = y > y1 ? y : y1;
    }
    return clampbox(x0 - margin, y0 - margin, x1 + 1 + margin, y1 + 1 + margin);
}

DIRTY_BOX unitebox(const DIRTY_BOX &p, const DIRTY_BOX &q)
{
    if (p.x0 >= p.x1 || p.y0 >= p.y1) return q;
    if (q.x0 >= q.x1 || q.y0 >= q.y1) return p;
    return DIRTY_BOX{p.x0 < q.x0 ? p.x0 : q.x0, p.x1 > q.x1 ? p.x1 : q.x1,
                     p.y0 < q.y0 ? p.y0 : q.y0, p.y1 > q.y1 ? p.y1 : q.y1};
}

// Where a scaled shape lands with its hot spot at (x, y).
DIRTY_BOX spritebox(const SPRITE &s)
{
    if (!s.shape || !s.w || !s.h || s.shape->width <= 0 || s.shape->height <= 0) return emptybox();
    int64_t sw = s.shape->width, sh = s.shape->height, w = s.w, h = s.h;
    int64_t left = w >= 0 ? s.x - s.shape->cx * w / sw : s.x + (sw - s.shape->cx) * w / sw;
    int64_t top = s.y - s.shape->cy * h / sh;
    int64_t aw = w < 0 ? -w : w;
    // A pixel either way for the scaler's rounding.
    return clampbox(left - 2, top - 2, left + aw + 2, top + h + 2);
}

// The figure's frame and drawn size (the facing from the camera, the box
// height and width, the animation's scale and the body scale).
void figuresprite(int32_t object)
{
    SPRITE &s = sprites[object];
    s = SPRITE{};
    const ANIM_STATE *a = animof(object);
    // The facing is judged from where the figure stands relative to the
    // camera before the camera's turn: after it the yaw would drop out and
    // a figure would show the same side to every camera.
    int32_t wx = a->pos[0] + translation[0], wz = a->pos[2] + translation[2];
    int32_t g = getangle16(wx, wz);
    int32_t direction = (a->dir - ((g + 4096) >> 13) - 1) & 7;
    const SHAPE_HEADER *frame = GetAnimFrame(a->id, a->frame, direction);
    s.frameindex = animframeindex;
    s.flip = ((a->mirror + animmirror) & 1) != 0;
    s.shape = frame;
    s.infront = vplayb[object].z >= SPRITENEAR && vplayt[object].z >= SPRITENEAR;
    if (!frame || !s.infront) return;
    s.x = whole(splayb[object][0]);
    s.y = whole(splayb[object][1]);
    VECTOR3 left = vplayb[object], right = vplayb[object];
    left.x -= 48;
    right.x += 48;
    int32_t sl[2], sr[2];
    project(1, &left, (int32_t(*)[2])sl);
    project(1, &right, (int32_t(*)[2])sr);
    int64_t hb = (screendistance(splayt[object], splayb[object]) + 4096) & ~(int64_t)0xFFFF;
    int64_t wb = (screendistance(sr, sl) + 4096) & ~(int64_t)0xFFFF;
    int64_t scale = 0;
    if (a->id >= 0 && a->id < MAX_ANIMS) scale = animtable[a->id].scale;
    if (lowanims) scale *= 2;
    // 64-bit products: a near figure's box times the shape's size leaves
    // 32 bits far behind.
    int64_t h = ((hb * scale >> 16) * frame->height) >> 16;
    int64_t k = dispmode == 1 ? 65536 : 78643;
    int64_t body = (int64_t)figurescale[object] * 65536 / 100;
    int64_t w = round16(round16((wb * scale >> 16) * frame->width * body) * k) >> 16;
    s.w = (int32_t)(s.flip ? -w : w);
    s.h = (int32_t)h;
}

void smallsprite(int32_t object)
{
    SPRITE &s = sprites[object];
    s = SPRITE{};
    s.infront = vplayb[object].z >= SPRITENEAR && vplayt[object].z >= SPRITENEAR;
    if (!s.infront) return;
    int64_t hb = (screendistance(splayt[object], splayb[object]) + 4096) & ~(int64_t)0xFFFF;
    if (hb < (int64_t)22 << 16) hb = (int64_t)22 << 16;
    const SHAPE_HEADER *shape = SmallObjectShape(object, hb);
    s.shape = shape;
    if (!shape) return;
    int64_t factor = round16(hb * 683);
    int64_t k = dispmode == 1 ? 65536 : 78643;
    s.x = whole(splayb[object][0]);
    s.y = whole(splayb[object][1]);
    s.h = (int32_t)((factor * shape->height) >> 16);
    s.w = (int32_t)(round16(factor * shape->width * k) >> 16);
}

// The plate's (or edge marker's) place for a player a slot controls; its
// box joins the player's so that a moving plate leaves no trail.
struct PLATEPLACE {
    const SHAPE_HEADER *marker; // null: the plate itself
    int32_t mirror;
    int32_t x, y; // top-left corner
    int32_t w, h;
};

PLATEPLACE placeplate(int32_t slot, int32_t object)
{
    PLATEPLACE p{};
    const VIEW_RECT &v = viewrect;
    int32_t hx = whole(splayt[object][0]), hy = whole(splayt[object][1]);
    const FIELD_SHAPES &f = fieldshapes;
    int32_t holding = game.holder == player(object);
    auto marker = [&](const SHAPE_HEADER *m, int32_t mirror, int32_t x, int32_t y) {
        p.marker = m;
        p.mirror = mirror;
        p.w = m ? m->width : 0;
        p.h = m ? m->height : 0;
        p.x = x;
        p.y = y;
    };
    if (hx >= v.x1) {
        marker(f.arrowright[slot], 0, v.x1 - (f.arrowright[slot] ? f.arrowright[slot]->width : 0),
               hy - 8);
    } else if (hx < v.x0) {
        marker(f.arrowright[slot], 1, v.x0, hy - 8);
    } else if (hy >= v.y1 && !pitchview()) {
        marker(f.arrowdown[slot], 0, hx - 8,
               v.y1 - (f.arrowdown[slot] ? f.arrowdown[slot]->height : 0));
    } else if (hy < v.y0) {
        marker(f.arrowdown[slot], 1, hx - 8, v.y0);
    } else {
        if (hy >= v.y1) hy = v.y1 - PLATEHEIGHT;
        if (playernames) {
            int32_t width = plates[slot].width;
            p.x = hx - width / 2;
            p.y = hy - PLATEHEIGHT - 2;
            p.w = width;
            p.h = PLATEHEIGHT;
        } else {
            const SHAPE_HEADER *m = holding ? f.fill[slot] : f.triangle[slot];
            marker(m, 0, hx - (m ? m->width / 2 : 0), hy - (m ? m->height : 0) - 2);
        }
    }
    // The edge markers clamp to the view like the plate.
    if (p.y < v.y0) p.y = v.y0;
    return p;
}

// A figure's shadow quad in view space as it is drawn: the template's
// corners at his feet, the batter's moved back and to his side so that it
// falls clear of him; 0 when a corner lies before the near limit.
int figureshadowquad(int32_t object, VECTOR3 *q)
{
    int front = 1;
    for (int k = 0; k < 4; k++) {
        q[k] = vplayb[object];
        q[k].x += vshad[k].x;
        q[k].y += vshad[k].y;
        q[k].z += vshad[k].z;
        if (object < 20 && player(object) == game.batter) {
            q[k].z += 40;
            q[k].x += game.batleft ? -8 : 8;
        }
        front &= q[k].z >= SPRITENEAR;
    }
    return front;
}

void figurechange(int32_t object)
{
    DIRTY_RECT &r = dirtyrects[object];
    if (r.state == DR_FREE) return;
    LASTSEEN &l = lastseen[object];
    const SPRITE &s = sprites[object];
    int shown = figureshown(object) && s.infront;
    if (!shown) {
        // Gone from the view: its last place is restored once.
        r.a = r.b = emptybox();
        dirtychanged[object] = l.shown ? 2 : 0;
        l.shown = 0;
        return;
    }
    const ANIM_STATE *a = animof(object);
    int32_t slot = slotof(object);
    int32_t holding = object < 20 && game.holder == player(object);
    int changed = 0;
    if (!l.shown) {
        // First seen (or back in view): drawn and presented whole.
        changed = 1;
        l.again = 0;
    } else if (object < 20 && (slot != l.slot || holding != l.holding)) {
        changed = 1;
        if (slot >= 0) {
            plates[slot].rendered = 0;
            plates[slot].width = PLATEWIDTH;
        }
        l.again = 1;
    } else if (l.again) {
        changed = 1;
        l.again = 0;
    }
    if (s.x != l.x || s.y != l.y || a->id != l.anim || a->frame != l.frame ||
        s.frameindex != l.dir || s.flip != (l.shown >> 1))
        changed = 1;
    DIRTY_BOX box = spritebox(s);
    if (slot >= 0) {
        PLATEPLACE p = placeplate(slot, object);
        box = unitebox(box, clampbox(p.x - 1, p.y - 1, p.x + p.w + 1, p.y + p.h + 1));
    }
    r.a = box;
    // The shadow's quad as drawn, projected: the batter's moved shadow
    // lands far from his feet when he stands near the camera, beyond any
    // margin round the unmoved quad, and was left on the screen.
    VECTOR3 q[4];
    int32_t sq[4][2] = {};
    if (figureshadowquad(object, q)) {
        project(4, q, sq);
        r.b = boxofpoints(4, sq, 12);
    } else {
        r.b = emptybox();
    }
    // A figure whose feet moved less than a pixel keeps his sprite's place
    // while his shadow's corners step to the next pixel: the shadow drawn
    // anew there reaches the screen only as a change.
    for (int k = 0; k < 4; k++)
        for (int c = 0; c < 2; c++) {
            changed |= whole(sq[k][c]) != l.shadow[k][c];
            l.shadow[k][c] = whole(sq[k][c]);
        }
    dirtychanged[object] = changed ? 2 : 0;
    l.x = s.x;
    l.y = s.y;
    l.anim = a->id;
    l.frame = a->frame;
    l.dir = s.frameindex;
    l.slot = slot;
    l.holding = holding;
    l.shown = 1 | (s.flip << 1);
}

// The landing cursor is drawn (drawcursor): outside a derby, the pause menu,
// the controller panel and a home run.
int cursorshown()
{
    return landingcursor == 1 && !game.derbymode && curoverlay != 18 && curoverlay != 21 &&
           !game.homerun && fieldshapes.plot;
}

int cursorallowed()
{
    return landingcursor == 1 && !pitchview() && !game.derbymode && curoverlay != 18 &&
           curoverlay != 21 && curoverlay != 22 && curoverlay != 23 && curoverlay != 24 &&
           curoverlay != 26;
}

void smallboxes()
{
    DIRTY_RECT &r = dirtyrects[DIRTY_BALL];
    const SPRITE &s = sprites[OBJ_BALL];
    if (ballshown() && s.infront) {
        r.a = spritebox(s);
        int front = 1;
        for (const VECTOR3 &v : vbhad)
            front &= v.z >= SPRITENEAR;
        r.b = front ? boxofpoints(4, sbhad, 3) : emptybox();
    } else {
        r.a = r.b = emptybox();
    }
    dirtychanged[DIRTY_BALL] = 2;
    // Wherever the cursor is drawn it has its box: drawn in the pitch view
    // (the camera back before the ball came down) without one, it was
    // darkened again over itself each frame.
    if (cursorallowed() || cursorshown()) {
        DIRTY_RECT &c = dirtyrects[DIRTY_PANEL];
        int front = 1;
        for (const VECTOR3 &v : vcur)
            front &= v.z >= SPRITENEAR;
        c.a = c.b = front ? boxofpoints(4, scur, 2) : emptybox();
        dirtychanged[DIRTY_PANEL] = 2;
    }
}

void drawfigureshadow(int32_t object)
{
    const ANIM_STATE *a = animof(object);
    VECTOR3 q[4];
    if (!figureshadowquad(object, q)) return;
    int32_t direction = ((((SUNANGLE + 4096) & 0xFFFF) >> 13) + a->dir + 6) & 7;
    const SHAPE_HEADER *frame = GetAnimFrame(a->id, a->frame, direction);
    if (!frame) return;
    int flip = ((a->mirror + animmirror) & 1) != 0;
    int32_t sq[4][2];
    project(4, q, sq);
    int32_t quad[8];
    // The shape's top-left, top-right, bottom-right, bottom-left corners:
    // the head end of the template first; mirrored frames swap the sides.
    const int order[2][4] = {{0, 1, 2, 3}, {1, 0, 3, 2}};
    for (int k = 0; k < 4; k++) {
        quad[2 * k] = whole(sq[order[flip][k]][0]);
        quad[2 * k + 1] = whole(sq[order[flip][k]][1]);
    }
    mapshapetris(frame, quad);
}

void drawballshadow()
{
    if (!fieldshapes.ball) return;
    for (const VECTOR3 &v : vbhad)
        if (v.z < SPRITENEAR) return;
    int32_t quad[8];
    for (int k = 0; k < 4; k++) {
        quad[2 * k] = whole(sbhad[k][0]);
        quad[2 * k + 1] = whole(sbhad[k][1]);
    }
    // The far edge is raised so that the square is at least 2 pixels high.
    int32_t top = quad[1], bottom = quad[1];
    for (int k = 1; k < 4; k++) {
        top = quad[2 * k + 1] < top ? quad[2 * k + 1] : top;
        bottom = quad[2 * k + 1] > bottom ? quad[2 * k + 1] : bottom;
    }
    if (bottom - top < 2)
        for (int k = 0; k < 4; k++)
            if (quad[2 * k + 1] == top) quad[2 * k + 1] = bottom - 2;
    mapshaperemap(fieldshapes.ball, quad);
}

int shadowsoff()
{
    return detailflags[2] && DetailReduced();
}

// The fielding team's catcher: object 0 when the visitors bat, else 10.
int32_t fieldcatcher()
{
    return game.batside == SIDE_AWAY ? 0 : 10;
}

int32_t nearhome(int32_t object)
{
    const int32_t *p = game.players[object].anim.pos;
    return (int64_t)p[0] * p[0] + (int64_t)p[2] * p[2] < 160 * 160;
}

void drawshadows(int32_t nearlimit)
{
    SelectShadowRemap();
    int noplayershadows = shadowsoff();
    for (int32_t i = 0; i < NUMFIELDOBJECTS; i++) {
        int32_t object = spriteorder[i];
        if (spritekeys[i] < nearlimit) break;
        if (whole(splayt[object][1]) >= viewrect.y1) continue;
        if (object < NUMFIGURES) {
            if (noplayershadows || !figureshown(object)) continue;
            if (object == fieldcatcher() && pitchview()) continue;
            drawfigureshadow(object);
        } else if (object == OBJ_BALL && ballshown()) {
            drawballshadow();
        }
    }
}

void drawcursor()
{
    if (!cursorshown()) return;
    for (const VECTOR3 &v : vcur)
        if (v.z < SPRITENEAR) return;
    int32_t quad[8];
    for (int k = 0; k < 4; k++) {
        quad[2 * k] = whole(scur[k][0]);
        quad[2 * k + 1] = whole(scur[k][1]);
    }
    SelectShadowRemap();
    mapshaperemap(fieldshapes.plot, quad);
}

void drawfigure(int32_t object)
{
    const SPRITE &s = sprites[object];
    if (object < 20) {
        player(object)->drawcache = s.shape;
        player(object)->drawmirror = (uint8_t)s.flip;
    }
    SelectFigureRemap(object);
    if (!s.shape || !s.w || !s.h) return;
    scaleremaphotb(s.w, s.h, s.shape, s.x, s.y);
}

void drawsmallobject(int32_t object)
{
    const SPRITE &s = sprites[object];
    if (!s.shape || !s.w || !s.h) return;
    SelectDefaultRemap();
    scaleremaphotb(s.w, s.h, s.shape, s.x, s.y);
}

int hiddenbycatchercam(int32_t object)
{
    if (!CatcherViewOn() || game.inreplay) return 0;
    if (object == OBJ_FIRSTUMPIRE) return 1;
    return object == fieldcatcher() && nearhome(object);
}

void drawmarker(const SHAPE_HEADER *m, int32_t mirror, int32_t x, int32_t y)
{
    if (!m) return;
    SelectDefaultRemap();
    scaleremap(mirror ? -m->width : m->width, m->height, m, x, y);
}

} // namespace

int32_t GetBodyScale(int32_t inches, int32_t pounds)
{
    if (inches < 66) inches = 66;
    if (inches > 81) inches = 81;
    int32_t light = BODYWEIGHTS[inches - 66][0], heavy = BODYWEIGHTS[inches - 66][1];
    int32_t d = heavy - light;
    if (pounds < light) return 90;
    if (pounds < light + d / 4) return 95;
    if (pounds < light + d / 2 - d / 8) return 100;
    if (pounds < light + d / 2 + d / 8) return 105;
    if (pounds < heavy - d / 4) return 110;
    if (pounds < heavy) return 115;
    return 120;
}

const SHAPE_HEADER *SmallObjectShape(int32_t object, int64_t boxheight)
{
    if (object == OBJ_HELMET) return fieldshapes.helm;
    if (object == OBJ_BAT) return fieldshapes.bat;
    return boxheight > (int64_t)32 << 16 ? fieldshapes.ball : fieldshapes.smallball;
}

void ScaleOnePlayer(int32_t team, int32_t position)
{
    if (team < 0 || team > 1 || position < 0 || position > 9) return;
    int32_t object = team * 10 + position;
    const FIELD_PLAYER &p = game.players[object];
    const PLAYER_ATTR &attr =
        p.attr ? *p.attr : game.attribs[team][(p.bits & PB_SLOT) % ROSTERSIZE];
    int32_t inches = (int32_t)GetAttr(attr, AF_HEIGHT);
    int32_t pounds = (int32_t)GetAttr(attr, AF_WEIGHT);
    figureheight[object] = inches * 14 / 12 * 16 / 12;
    figurescale[object] = GetBodyScale(inches, pounds);
}

void ScalePlayers()
{
    for (int32_t team = 0; team < 2; team++)
        for (int32_t position = 0; position < 10; position++)
            ScaleOnePlayer(team, position);
    for (int32_t u = OBJ_FIRSTUMPIRE; u < NUMFIGURES; u++) {
        figureheight[u] = UMPIREHEIGHT;
        figurescale[u] = UMPIRESCALE;
    }
}

void BuildShadowTemplate()
{
    int64_t s = getsin16(SUNANGLE), c = getcos16(SUNANGLE);
    int32_t w = 32, l = 80;
    int32_t p = (int32_t)round16(w * c), q = (int32_t)round16(w * s);
    int32_t u = -(int32_t)round16(l * s), v = (int32_t)round16(l * c);
    int32_t e = (int32_t)round16(16 * s), f = -(int32_t)round16(16 * c);
    shadowtemplate[0] = VECTOR3{u - p, 0, v - q};
    shadowtemplate[1] = VECTOR3{u + p, 0, v + q};
    shadowtemplate[2] = VECTOR3{p + e, 0, q + f};
    shadowtemplate[3] = VECTOR3{e - p, 0, f - q};
}

void TransformSprites(const MATRIX3 *rot, const int32_t *trans)
{
    rotation = *rot;
    std::memcpy(translation, trans, sizeof translation);
    cycle = (cycle + 1) % 12;

    int32_t world[NUMFIELDOBJECTS][3];
    for (int32_t i = 0; i < NUMFIGURES; i++)
        std::memcpy(world[i], animof(i)->pos, sizeof world[i]);
    std::memcpy(world[OBJ_BALL], game.ball.pos, sizeof world[OBJ_BALL]);
    std::memcpy(world[OBJ_BAT], batpoint, sizeof world[OBJ_BAT]);
    std::memcpy(world[OBJ_HELMET], helmetpoint, sizeof world[OBJ_HELMET]);
    for (int32_t i = 0; i < NUMFIELDOBJECTS; i++) {
        int32_t top[3] = {world[i][0], world[i][1], world[i][2]};
        top[1] += i < NUMFIGURES ? figureheight[i] : SMALLOBJECTHEIGHT;
        transform(world[i], &vplayb[i]);
        transform(top, &vplayt[i]);
    }

    // The landing cursor: a square round the predicted landing point.
    landingcursor = game.ball.flying && game.ball.mode == 1 && !game.derbymode
                        ? (int32_t)((gv.options >> 1) & 1)
                        : 0;
    int32_t r = game.ball.pos[1] / 13 + 128;
    r = r < 160 ? 160 : r > 320 ? 320 : r;
    const int32_t *land = game.ball.landing;
    const int32_t corners[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
    for (int k = 0; k < 4; k++) {
        int32_t p[3] = {land[0] + corners[k][0] * r, 0, land[2] + corners[k][1] * r};
        transform(p, &vcur[k]);
    }
    int32_t shadowpoint[3] = {game.ball.pos[0], 0, game.ball.pos[2]};
    VECTOR3 vshadow;
    transform(shadowpoint, &vshadow);
    const int32_t ballcorners[4][2] = {{-10, 10}, {10, 10}, {10, -10}, {-10, -10}};
    for (int k = 0; k < 4; k++)
        vbhad[k] = VECTOR3{vshadow.x + ballcorners[k][0], vshadow.y, vshadow.z + ballcorners[k][1]};
    for (int k = 0; k < 4; k++)
        transformvector(&shadowtemplate[k], &rotation, &vshad[k]);

    for (int32_t i = 0; i < NUMFIELDOBJECTS; i++) {
        spritekeys[i] = vplayb[i].z;
        spriteorder[i] = i;
    }
    sortdescending(NUMFIELDOBJECTS, spritekeys, spriteorder);
    project(NUMFIELDOBJECTS, vplayb, splayb);
    project(NUMFIELDOBJECTS, vplayt, splayt);
    project(4, vbhad, sbhad);
    project(4, vcur, scur);

    for (int32_t i = 0; i < NUMFIGURES; i++)
        figuresprite(i);
    for (int32_t i = OBJ_BALL; i < NUMFIELDOBJECTS; i++)
        smallsprite(i);
    for (int32_t i = 0; i < NUMFIGURES; i++)
        figurechange(i);
    smallboxes();
}

void DrawSprites(int32_t nearlimit)
{
    drawshadows(nearlimit);
    drawcursor();
    for (int32_t i = 0; i < NUMFIELDOBJECTS; i++) {
        int32_t object = spriteorder[i];
        if (spritekeys[i] < nearlimit) break;
        if (whole(splayt[object][1]) >= viewrect.y1) continue;
        if (!objectshown(object) || hiddenbycatchercam(object)) continue;
        if (object < NUMFIGURES)
            drawfigure(object);
        else
            drawsmallobject(object);
    }
    SelectDefaultRemap();
}

void RenderNamePlate(int32_t slot, int32_t object)
{
    PLATE &p = plates[slot];
    p.object = object;
    p.rendered = 1;
    p.width = PLATEWIDTH;
    WINDOW_HEADER *w = nameplatewindows[slot];
    if (!w) return;
    WINDOW_HEADER saved = curwindow;
    setwindow(w);
    clearwindow(255);
    // The plates are written in whatever font the match has set; without
    // one there is no text to write.
    if (textstate.textmarker == TEXTMARKER) {
        char surname[64];
        const FIELD_PLAYER &pl = game.players[object];
        const char *name = game.names[object / 10][(pl.bits & PB_SLOT) % ROSTERSIZE];
        char local[32];
        std::memcpy(local, name, sizeof local);
        local[sizeof local - 1] = 0;
        FormatSurname(surname, local);
        char text[PLATECHARS + 1] = {};
        size_t at = 0;
        if (game.holder == &pl) text[at++] = '*';
        for (size_t i = 0; surname[i] && at < PLATECHARS; i++)
            text[at++] = surname[i];
        textcolour(SLOTCOLOURS[slot], PLATEGROUND);
        int32_t width = gettextwidth(text);
        if (width > PLATEWIDTH) width = PLATEWIDTH;
        drawtextat(text, (PLATEWIDTH - width) / 2, 1);
        p.width = width;
    }
    curwindow = saved;
}

void MarkNamePlatesStale()
{
    for (PLATE &p : plates)
        p.rendered = 0;
}

void DrawNamePlates(int32_t nearlimit)
{
    for (int32_t i = 0; i < NUMFIELDOBJECTS; i++) {
        int32_t object = spriteorder[i];
        if (spritekeys[i] < nearlimit) break;
        if (object >= 20 || !figureshown(object)) continue;
        int32_t slot = slotof(object);
        if (slot < 0) continue;
        if (whole(splayt[object][1]) >= viewrect.y1 && !pitchview()) continue;
        if (plates[slot].object != object || !plates[slot].rendered) RenderNamePlate(slot, object);
        PLATEPLACE place = placeplate(slot, object);
        if (place.marker) {
            drawmarker(place.marker, place.mirror, place.x, place.y);
        } else if (place.w && nameplatewindows[slot]) {
            // The plate's text is centred in its window: the window is
            // drawn so that the text lands on the place.
            drawshapetrans(windowshape(nameplatewindows[slot]),
                           place.x - (PLATEWIDTH - plates[slot].width) / 2, place.y);
        }
    }
}

// A player in a runner window, seen as the main view sees him: his frame
// of this picture, unit world units to a pixel, his feet placed by how far
// he stands from origin across the view (x) and into it (y, at half scale,
// the ground seen from above), the window's point for origin at (cx, cy).
// His shadow falls flattened below his feet. The caller clips.
void DrawInsetFigure(int32_t object, const int32_t *origin, int32_t cx, int32_t cy, int32_t unit)
{
    if (object < 0 || object >= 20 || unit <= 0 || !origin) return;
    const SPRITE &s = sprites[object];
    if (!s.shape || s.shape->height <= 0) return;
    VECTOR3 base;
    transform(origin, &base);
    int32_t x = cx + (vplayb[object].x - base.x) / unit;
    int32_t y = cy - (vplayb[object].z - base.z) / (2 * unit);
    int32_t h = figureheight[object] / unit;
    if (h < 4) h = 4;
    int64_t w = (int64_t)h * s.shape->width * figurescale[object] / (100 * s.shape->height);
    if (dispmode == 0) w = w * 6 / 5;
    if (w < 1) w = 1;
    int32_t sw = (int32_t)(s.flip ? -w : w);
    scaleshadehot(sw, -(h / 4 > 1 ? h / 4 : 1), s.shape, x, y);
    SelectFigureRemap(object);
    scaleremaphotb(sw, h, s.shape, x, y);
}
