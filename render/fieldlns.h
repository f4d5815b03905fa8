// fieldlns.h - the chalk lines: foul lines, the batter's and coaches'
// boxes, the running lane, the pitcher's plate and, under lights, the
// infield arc, drawn as perspective-correct, tapered, anti-aliased lines
// over the field while the static background is drawn.
#pragma once
#include "cmn/matrix.h"

#include <cstdint>

struct VIEW_RECT;

constexpr int32_t NUMLINEPOINTS = 59;
constexpr int32_t ARCPOINTS = 25;
constexpr int32_t FIRSTARCPOINT = 33;
// The 59 world points (x, y, z; y 0): 0..32 fixed, 33..57 the arc, 58 a
// zero point no strip uses.
extern int32_t linepoints[NUMLINEPOINTS][3];
// The strip lists by GAME_DEF.lighting: consecutive entries a, b give the
// segments a..a+1, ..., b-2..b-1; a negative entry ends the list.
extern const int8_t *const linestrips[2];
// "vline" (view space) and "sline" (16.16 screen) of the frame.
extern VECTOR3 *vline;
extern int32_t *sline;
constexpr int32_t LINEWIDTH = 5; // world units

// At palette set-up before the match (palette: 256 6-bit triplets): the
// blend table, the arc's points and the frame's point blocks.
void InitFieldLines(const uint8_t *palette);
void FreeFieldLines();
// While the static background is drawn, into the current window.
void DrawFieldLines(const VIEW_RECT *view, int32_t nearlimit);
// One segment of view points P, Q with their screen points.
void DrawLineSegment(const VECTOR3 *p, const VECTOR3 *q, const int32_t *sp, const int32_t *sq,
                     int32_t nearlimit);
// The point of P..Q at depth limit, and at the side plane (side +1: x = z,
// -1: x = -z).
VECTOR3 ClipAtDepth(const VECTOR3 *p, const VECTOR3 *q, int32_t limit);
VECTOR3 ClipAtSide(const VECTOR3 *p, const VECTOR3 *q, int32_t side);
// The screen segment (16.16) drawn with the end widths of its view points.
void DrawLineScreen(const int32_t *a, const int32_t *b, int32_t deptha, int32_t depthb);
// 16.16 width in pixels of a line of world width at depth d seen from a
// camera at height h along the screen segment (dx, dy).
int32_t LineEndWidth(int32_t dx, int32_t dy, int32_t depth, int32_t height, int32_t width);
// A line from (x0, y0) to (x1, y1), 16.16, w0 wide at its start and w1 at
// its end, clipped to the clip rectangle, its edges blended through the
// table (byte 0 the solid colour, then 16 rows of 256).
void DrawTaperedLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const uint8_t *blend,
                     int32_t w0, int32_t w1);
