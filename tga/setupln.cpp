// setupln.cpp - line set-up and exact clipping.
//
// Every line is worked as a walk: a start on its major axis, a start on its
// minor axis with a 32-bit fraction, and a slope of 2^32. The pixel of step
// k lies k steps along the major axis and m(k) = floor((fraction + 2^31 +
// k x slope) / 2^32) along the minor axis. Clipping finds the first and last
// steps whose pixels lie inside and moves the start by whole steps, so the
// clipped line keeps the unclipped line's pixels. The arithmetic is wide
// enough for any 32-bit end points, so no line needs shortening first.
#include "setupln.h"
#include "cmn/window.h"

#include <algorithm>

namespace
{

using wide = unsigned __int128;

constexpr uint64_t ONE = 1ull << 32;
constexpr uint64_t HALF = 1ull << 31;
constexpr int64_t NEVER = INT64_MAX;

// floor(minor x 65536 / major) for majors 2..49, indexed [major][minor].
struct SLOPE_TABLE {
    uint16_t v[50][50];
};
constexpr SLOPE_TABLE buildslopes()
{
    SLOPE_TABLE t{};
    for (int major = 2; major < 50; major++)
        for (int minor = 1; minor < major; minor++)
            t.v[major][minor] = (uint16_t)(minor * 65536 / major);
    return t;
}
constexpr SLOPE_TABLE slopetable = buildslopes();

struct WALK {
    int64_t major; // major-axis start
    int64_t minor; // minor-axis start
    uint32_t frac; // its fraction, counted in the direction dminor
    uint64_t slope;
    int64_t dmajor; // +1 or -1 (x of shallow lines; y always runs down)
    int64_t dminor;
    int64_t count;
    int ymajor;
};

// Minor steps taken after k major steps, the rounding half included.
int64_t minorsteps(const WALK &w, int64_t k)
{
    return (int64_t)(((wide)w.frac + HALF + (wide)k * w.slope) >> 32);
}

// The least k with minorsteps (k) >= d; NEVER when the walk cannot get there.
int64_t firstminor(const WALK &w, int64_t d)
{
    if (d <= minorsteps(w, 0)) return 0;
    if (!w.slope) return NEVER;
    wide need = ((wide)(uint64_t)d << 32) - w.frac - HALF;
    return (int64_t)((need + w.slope - 1) / w.slope);
}

int64_t pixelx(const WALK &w, int64_t k)
{
    return w.ymajor ? w.minor + w.dminor * minorsteps(w, k) : w.major + w.dmajor * k;
}

int64_t pixely(const WALK &w, int64_t k)
{
    return w.ymajor ? w.major + k : w.minor + minorsteps(w, k);
}

// The least k whose pixel x lies at or beyond target in the line's direction
// of travel.
int64_t firstx(const WALK &w, int64_t target)
{
    if (w.ymajor) return firstminor(w, w.dminor * (target - w.minor));
    return std::max<int64_t>(0, w.dmajor * (target - w.major));
}

// The least k whose pixel row is at or below target.
int64_t firsty(const WALK &w, int64_t target)
{
    if (w.ymajor) return std::max<int64_t>(0, target - w.major);
    return firstminor(w, target - w.minor);
}

void advance(WALK &w, int64_t k)
{
    wide t = (wide)w.frac + (wide)k * w.slope;
    w.minor += w.dminor * (int64_t)(t >> 32);
    w.frac = (uint32_t)t;
    w.major += w.dmajor * k;
    w.count -= k;
}

uint8_t outcode(int64_t x, int64_t y)
{
    uint8_t code = 0;
    if (y >= curwindow.maxy) code |= OUT_BELOW;
    if (y < curwindow.miny) code |= OUT_ABOVE;
    if (x < curwindow.minx) code |= OUT_LEFT;
    if (x >= curwindow.maxx) code |= OUT_RIGHT;
    return code;
}

// Rows from y0 to y1 inside the clip rectangle's y range.
int32_t rowsinside(int64_t y0, int64_t y1)
{
    int64_t top = std::max<int64_t>(y0, curwindow.miny);
    int64_t bottom = std::min<int64_t>(y1, (int64_t)curwindow.maxy - 1);
    return bottom >= top ? (int32_t)(bottom - top + 1) : 0;
}

int reject(LINE_SETUP *line, uint8_t code)
{
    line->outcode = code;
    line->count = 0;
    return code;
}

// A line wholly left or right: its rows inside the y range are end rows of
// that side.
int rejectside(LINE_SETUP *line, uint8_t side, int32_t rows)
{
    if (side == OUT_LEFT)
        line->endrowsleft += rows;
    else
        line->endrowsright += rows;
    return reject(line, side);
}

int horizontal(int64_t x1, int64_t x2, int64_t y, LINE_SETUP *line, int clip)
{
    line->code = x1 == x2 ? LINE_POINT : x1 < x2 ? LINE_HORIZONTAL : LINE_LEFTWARD;
    int64_t left = std::min(x1, x2), right = std::max(x1, x2);
    if (clip) {
        if (y < curwindow.miny) return reject(line, OUT_ABOVE);
        if (y >= curwindow.maxy) return reject(line, OUT_BELOW);
        if (right < curwindow.minx) return rejectside(line, OUT_LEFT, 1);
        if (left >= curwindow.maxx) return rejectside(line, OUT_RIGHT, 1);
        left = std::max<int64_t>(left, curwindow.minx);
        right = std::min<int64_t>(right, (int64_t)curwindow.maxx - 1);
    }
    line->startx = (int32_t)left;
    line->starty = line->endy = (int32_t)y;
    line->endx = (int32_t)right;
    line->count = (int32_t)(right - left + 1);
    return 0;
}

// Clipping in y: the walk starts on the minimum row and ends on the last.
void clipy(WALK &w)
{
    if (pixely(w, 0) < curwindow.miny) advance(w, firsty(w, curwindow.miny));
    if (pixely(w, w.count - 1) >= curwindow.maxy) w.count = firsty(w, curwindow.maxy);
}

// Clipping in x, counting the rows spent outside on either side. Returns 0
// or the outcode of a line that keeps nothing.
int clipx(WALK &w, LINE_SETUP *line)
{
    int64_t dirx = w.ymajor ? w.dminor : w.dmajor;
    int64_t low = curwindow.minx, high = (int64_t)curwindow.maxx - 1;
    int64_t entry = dirx > 0 ? low : high, leave = dirx > 0 ? high : low;
    uint8_t entryside = dirx > 0 ? OUT_LEFT : OUT_RIGHT;
    uint8_t leaveside = dirx > 0 ? OUT_RIGHT : OUT_LEFT;
    int32_t rows = (int32_t)(pixely(w, w.count - 1) - pixely(w, 0) + 1);
    if (dirx * pixelx(w, 0) < dirx * entry) {
        int64_t k = firstx(w, entry);
        if (k >= w.count) return rejectside(line, entryside, rows);
        int32_t skipped = (int32_t)(pixely(w, k) - pixely(w, 0));
        if (entryside == OUT_LEFT)
            line->startrowsleft += skipped;
        else
            line->startrowsright += skipped;
        advance(w, k);
    }
    if (dirx * pixelx(w, w.count - 1) > dirx * leave) {
        int64_t j = firstx(w, leave + dirx);
        if (j <= 0) return rejectside(line, leaveside, rows);
        int32_t cut = (int32_t)(pixely(w, w.count - 1) - pixely(w, j - 1));
        if (leaveside == OUT_LEFT)
            line->endrowsleft += cut;
        else
            line->endrowsright += cut;
        w.count = j;
    }
    return 0;
}

int setup(int32_t ax, int32_t ay, int32_t bx, int32_t by, LINE_SETUP *line, int clip)
{
    int64_t x1 = ax, y1 = ay, x2 = bx, y2 = by;
    if (y2 < y1) std::swap(x1, x2), std::swap(y1, y2);
    uint32_t value = line->value;
    *line = LINE_SETUP{};
    line->value = value;
    line->code = LINE_NONE;
    if (y1 == y2) return horizontal(x1, x2, y1, line, clip);

    uint8_t start = 0, end = 0;
    if (clip) {
        if (y1 >= curwindow.maxy) return reject(line, OUT_BELOW);
        if (y2 < curwindow.miny) return reject(line, OUT_ABOVE);
        start = outcode(x1, y1);
        end = outcode(x2, y2);
        if (uint8_t shared = start & end) return rejectside(line, shared, rowsinside(y1, y2));
    }

    int64_t dx = x2 - x1, dy = y2 - y1, adx = dx < 0 ? -dx : dx;
    WALK w = {};
    w.dminor = w.dmajor = dx < 0 ? -1 : 1;
    if (adx < dy || dx == 0) {
        // One row a step: vertical, steep; diagonal has a slope of one.
        w.ymajor = 1;
        w.major = y1;
        w.minor = x1;
        w.dmajor = 1;
        w.count = dy + 1;
    } else {
        w.major = x1;
        w.minor = y1;
        w.dminor = 1;
        w.count = adx + 1;
    }
    int64_t major = std::max(adx, dy), minor = std::min(adx, dy);
    if (dx == 0)
        line->code = LINE_VERTICAL, w.slope = 0;
    else if (adx == dy)
        line->code = dx < 0 ? LINE_DIAGLEFT : LINE_DIAGRIGHT, w.slope = ONE;
    else {
        if (adx < dy)
            line->code = dx < 0 ? LINE_STEEPLEFT : LINE_STEEPRIGHT;
        else
            line->code = dx < 0 ? LINE_SHALLOWLEFT : LINE_SHALLOWRIGHT;
        if (major < 50)
            w.slope = (uint64_t)lineslope((int)major, (int)minor) << 16;
        else
            w.slope =
                (uint64_t)(((wide)(uint64_t)minor << 32) + (uint64_t)major / 2) / (uint64_t)major;
        line->slope = (uint32_t)w.slope;
    }

    if (start | end) {
        clipy(w);
        if (int code = clipx(w, line)) return code;
    }
    // The stored start is the walk's own position with its fraction; its
    // pixel is where that position rounds to.
    if (w.ymajor) {
        line->startx = (int32_t)w.minor;
        line->startxfrac = w.frac;
        line->starty = (int32_t)w.major;
    } else {
        line->startx = (int32_t)w.major;
        line->starty = (int32_t)w.minor;
        line->startyfrac = w.frac;
    }
    line->endx = (int32_t)pixelx(w, w.count - 1);
    line->endy = (int32_t)pixely(w, w.count - 1);
    line->count = (int32_t)w.count;
    return 0;
}

} // namespace

uint16_t lineslope(int major, int minor)
{
    return slopetable.v[major][minor];
}

int setupline(int32_t x1, int32_t y1, int32_t x2, int32_t y2, LINE_SETUP *line)
{
    return setup(x1, y1, x2, y2, line, 1);
}

int setuplinenoclip(int32_t x1, int32_t y1, int32_t x2, int32_t y2, LINE_SETUP *line)
{
    return setup(x1, y1, x2, y2, line, 0);
}

void startlinestep(const LINE_SETUP *line, LINE_STEP *step)
{
    int left = line->code == LINE_DIAGLEFT || line->code == LINE_STEEPLEFT ||
               line->code == LINE_SHALLOWLEFT || line->code == LINE_LEFTWARD;
    *step = LINE_STEP{};
    step->x = line->startx;
    step->y = line->starty;
    switch (line->code) {
    case LINE_VERTICAL: step->ymajor = 1; break;
    case LINE_DIAGLEFT:
    case LINE_DIAGRIGHT:
        step->ymajor = 1;
        step->slope = ONE;
        step->dminor = left ? -1 : 1;
        break;
    case LINE_STEEPLEFT:
    case LINE_STEEPRIGHT:
        step->ymajor = 1;
        step->slope = line->slope;
        step->dminor = left ? -1 : 1;
        step->acc = (uint64_t)line->startxfrac + HALF;
        break;
    case LINE_SHALLOWLEFT:
    case LINE_SHALLOWRIGHT:
        step->dx = left ? -1 : 1;
        step->slope = line->slope;
        step->dminor = 1;
        step->acc = (uint64_t)line->startyfrac + HALF;
        break;
    default: step->dx = 1; break; // horizontal and points
    }
    // The start position rounded to the nearest pixel.
    if (step->acc >= ONE) {
        step->acc -= ONE;
        if (step->ymajor)
            step->x += step->dminor;
        else
            step->y += step->dminor;
    }
}

void nextlinestep(LINE_STEP *step)
{
    step->acc += step->slope;
    int carry = step->acc >= ONE;
    if (carry) step->acc -= ONE;
    if (step->ymajor) {
        step->y++;
        if (carry) step->x += step->dminor;
    } else {
        step->x += step->dx;
        if (carry) step->y += step->dminor;
    }
}
