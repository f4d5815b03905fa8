// dirty.cpp - the 28 dirty rectangles: their boxes this frame and the frame
// before, the unions restored from the background and presented.
#include "dirty.h"
#include "display.h"
#include "pc/machine.h"
#include "cmn/createw.h"
#include "tga/movdfl.h"

DIRTY_RECT dirtyrects[NUMDIRTY];
uint8_t dirtychanged[NUMDIRTY];

namespace
{

// The boxes drawn after the sprites this frame and the frame before. A
// frame draws a handful (the score panel, two runner windows, the batter
// box, its title strip, the wind, the radar gun); past the list's room a
// box joins the last one's hull.
constexpr int32_t MAXDRAWNBOXES = 16;
struct DRAWN_BOXES {
    int32_t count;
    DIRTY_BOX box[MAXDRAWNBOXES];
};
DRAWN_BOXES drawnnow, drawnlast;

void resetdirty()
{
    for (DIRTY_RECT &r : dirtyrects)
        r = DIRTY_RECT{};
    for (uint8_t &c : dirtychanged)
        c = 0;
    drawnnow = drawnlast = DRAWN_BOXES{};
}
PC_RESET dirtyreset(resetdirty);

int samebox(const DIRTY_BOX &p, const DIRTY_BOX &q)
{
    return p.x0 == q.x0 && p.x1 == q.x1 && p.y0 == q.y0 && p.y1 == q.y1;
}

int listed(const DRAWN_BOXES &list, const DIRTY_BOX &box)
{
    for (int32_t i = 0; i < list.count; i++)
        if (samebox(list.box[i], box)) return 1;
    return 0;
}

// The box of the window's picture, clipped to the view, drawn at its own
// place into the current window.
void copybox(WINDOW_HEADER *from, const DIRTY_BOX &box)
{
    int32_t x0 = box.x0 > viewrect.x0 ? box.x0 : viewrect.x0;
    int32_t y0 = box.y0 > viewrect.y0 ? box.y0 : viewrect.y0;
    int32_t x1 = box.x1 < viewrect.x1 ? box.x1 : viewrect.x1;
    int32_t y1 = box.y1 < viewrect.y1 ? box.y1 : viewrect.y1;
    if (x0 >= x1 || y0 >= y1) return;
    setclip(x0, x1, y0, y1);
    drawshapepos(windowshape(from));
}

// The changed records' unions; restoring, also every figure's shadow box:
// a shadow darkens what lies beneath it, so drawn again over itself it
// would grow darker each frame its figure stands still.
void copychanged(WINDOW_HEADER *from, int restoring)
{
    if (!from) return;
    for (int32_t i = 0; i < NUMDIRTY; i++) {
        const DIRTY_RECT &r = dirtyrects[i];
        if (r.state == DR_FREE) continue;
        if (dirtychanged[i]) {
            copybox(from, r.unia);
            if (i <= DIRTY_BALL) copybox(from, r.unib);
        } else if (restoring && i < DIRTY_BALL) {
            copybox(from, r.unib);
        }
    }
    setclip(viewrect.x0, viewrect.x1, viewrect.y0, viewrect.y1);
}

} // namespace

int EmptyBox(const DIRTY_BOX &b)
{
    return b.x0 >= b.x1 || b.y0 >= b.y1;
}

// An empty box (a thing not on the screen) adds nothing: its corners would
// stretch the union to wherever they were left.
DIRTY_BOX UniteBoxes(const DIRTY_BOX &p, const DIRTY_BOX &q)
{
    if (EmptyBox(p)) return q;
    if (EmptyBox(q)) return p;
    DIRTY_BOX u;
    u.x0 = p.x0 < q.x0 ? p.x0 : q.x0;
    u.y0 = p.y0 < q.y0 ? p.y0 : q.y0;
    u.x1 = p.x1 > q.x1 ? p.x1 : q.x1;
    u.y1 = p.y1 > q.y1 ? p.y1 : q.y1;
    return u;
}

void InitDirtyRects()
{
    for (int32_t i = 0; i < NUMDIRTY; i++) {
        dirtyrects[i] = DIRTY_RECT{};
        dirtyrects[i].state = DR_NEW;
        dirtychanged[i] = 0;
    }
}

void ClearDirtyRects()
{
    for (int32_t i = 0; i < NUMDIRTY; i++) {
        dirtyrects[i] = DIRTY_RECT{};
        dirtychanged[i] = 0;
    }
}

void UpdateDirtyRects()
{
    for (int32_t i = 0; i < NUMDIRTY; i++) {
        DIRTY_RECT &r = dirtyrects[i];
        if (r.state == DR_FREE) continue;
        if (r.state == DR_NEW) {
            r.lasta = r.a;
            r.lastb = r.b;
            r.state = DR_ACTIVE;
        }
        r.unia = UniteBoxes(r.a, r.lasta);
        r.unib = UniteBoxes(r.b, r.lastb);
        // A sprite standing on its shadow: the part of the sprite's union
        // that the shadow's union covers is copied once, with the shadow.
        if (i < 24 && r.unia.x0 >= r.unib.x0 && r.unia.x1 <= r.unib.x1 && r.unib.y0 < r.unia.y1 &&
            r.unib.y1 >= r.unia.y1)
            r.unia.y1 = r.unib.y0;
    }
}

void EndDirtyRects()
{
    for (DIRTY_RECT &r : dirtyrects) {
        if (r.state == DR_FREE) continue;
        r.lasta = r.a;
        r.lastb = r.b;
    }
}

void RestoreDirtyRects()
{
    copychanged(bgwindow, 1);
}

void PresentDirtyRects()
{
    copychanged(viewwindow, 0);
}

void CopyViewBox(WINDOW_HEADER *from, const DIRTY_BOX &box)
{
    if (!from || EmptyBox(box)) return;
    copybox(from, box);
    setclip(viewrect.x0, viewrect.x1, viewrect.y0, viewrect.y1);
}

void NoteDrawnBox(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    auto c = [](int32_t v) { return (int16_t)(v < -32768 ? -32768 : v > 32767 ? 32767 : v); };
    DIRTY_BOX box{c(x0), c(x1), c(y0), c(y1)};
    if (EmptyBox(box) || listed(drawnnow, box)) return;
    if (drawnnow.count < MAXDRAWNBOXES)
        drawnnow.box[drawnnow.count++] = box;
    else
        drawnnow.box[MAXDRAWNBOXES - 1] = UniteBoxes(drawnnow.box[MAXDRAWNBOXES - 1], box);
}

void BeginDrawnBoxes()
{
    drawnlast = drawnnow;
    drawnnow = DRAWN_BOXES{};
}

void RestoreDrawnBoxes()
{
    for (int32_t i = 0; i < drawnlast.count; i++)
        CopyViewBox(bgwindow, drawnlast.box[i]);
}

void PresentDrawnBoxes()
{
    for (int32_t i = 0; i < drawnlast.count; i++)
        if (!listed(drawnnow, drawnlast.box[i])) CopyViewBox(viewwindow, drawnlast.box[i]);
    for (int32_t i = 0; i < drawnnow.count; i++)
        CopyViewBox(viewwindow, drawnnow.box[i]);
}

void SetDirtyBox(int32_t record, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t changed)
{
    if (record < DIRTY_PANEL || record >= NUMDIRTY) return;
    DIRTY_RECT &r = dirtyrects[record];
    r.a = DIRTY_BOX{(int16_t)x0, (int16_t)x1, (int16_t)y0, (int16_t)y1};
    r.b = r.a;
    dirtychanged[record] = changed ? 2 : 0;
}
