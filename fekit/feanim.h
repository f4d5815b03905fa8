// feanim.h - the front end's animation kit: looping frame animations,
// straight-line motions, pulsing buttons, zoom transitions and the paths a
// carousel of buttons turns along.
#pragma once
#include "cmn/window.h"

#include <cstdint>

struct SHAPE_FILE;

struct FE_ANIM {
    SHAPE_HEADER **frames;
    int32_t count;
    int32_t time; // ticks
    int32_t ticksperframe;
    int32_t x; // offsets
    int32_t y;
};

struct FE_MOTION {
    SHAPE_HEADER *shape;
    int32_t x; // 16.16
    int32_t y;
    int32_t tx; // target, 16.16
    int32_t ty;
    int32_t dx; // step a tick, 16.16
    int32_t dy;
    int32_t ticks; // remaining
};

// A button's frames: 0-4 the highlight pulse, 5 plain, 6 pressed.
constexpr int FE_BUTTONFRAMES = 7;
extern const uint8_t fepulsetable[32];
// The pulse clock that the carousel advances.
extern int32_t fepulseclock;

// The pulse frame of a time: (time mod 65536) / 2048 through the table.
int FE_PulseFrame(int32_t time);

// The name of frame i in an image bank: mn00..mn99, then mn + a letter +
// a digit from 100 on. name has room for 5 bytes.
void FE_FrameName(int i, char *name);
void FE_GetFrames(const SHAPE_FILE *bank, int count, SHAPE_HEADER **out);

void FE_InitAnim(FE_ANIM *anim, SHAPE_HEADER **frames, int32_t count, int32_t ticksperframe,
                 int32_t x, int32_t y);
void FE_AdvanceAnim(FE_ANIM *anim, int32_t n);
SHAPE_HEADER *FE_AnimFrame(const FE_ANIM *anim);
void FE_DrawAnim(const FE_ANIM *anim, int x, int y);
void FE_DrawAnimPlaced(const FE_ANIM *anim, int x, int y);
void FE_DrawAnimCentred(const FE_ANIM *anim, int x, int y);

void FE_InitMotion(FE_MOTION *motion, SHAPE_HEADER *shape, int32_t x, int32_t y);
void FE_MoveAtSpeed(FE_MOTION *motion, int32_t x, int32_t y, int32_t speed);
void FE_MoveInTicks(FE_MOTION *motion, int32_t x, int32_t y, int32_t n);
void FE_StepMotion(FE_MOTION *motion, int32_t n);
// The motion's shape with its hot spot at the current position, when draw
// is set; always; and 1 while the motion has ticks left to go.
void FE_DrawMotionIf(const FE_MOTION *motion, int draw);
void FE_DrawMotion(const FE_MOTION *motion);
int FE_MotionMoving(const FE_MOTION *motion);

// b + (c - b) x a / 65536 to the nearest whole number: a is the 16.16
// fraction of the way from b to c.
int32_t FE_Interpolate(int32_t a, int32_t b, int32_t c);

void FE_DrawButton(SHAPE_HEADER **frames, SHAPE_HEADER *const *label, int32_t time, int current,
                   int flagged, int x, int y);

void FE_ZoomShape(const SHAPE_HEADER *shape, int x, int y, int32_t t);
// A base shape, its label and an optional highlight (null: none), growing
// together from (x, y).
void FE_ZoomShapeGroup(const SHAPE_HEADER *base, const SHAPE_HEADER *label,
                       const SHAPE_HEADER *highlight, int x, int y, int32_t t);
void FE_ZoomButton(const SHAPE_HEADER *base, SHAPE_HEADER *const *label,
                   const SHAPE_HEADER *highlight, int x, int y, int32_t t);
void FE_ZoomAnim(const FE_ANIM *anim, int32_t t, int x, int y);

constexpr int FE_FLAGFRAMES = 8;
constexpr int FE_PHOTOS = 25;
// A team's flag bank, "FLAGnnA.fsh" (which 0) or "FLAGnnB.fsh" (which 1)
// of the front-end folder, with its 8 frames in frames. A missing file or
// frame, or a bank that does not lie whole in its file, ends the program
// naming it.
void *FE_LoadTeamFlag(int team, SHAPE_HEADER **frames, int which);
// The player photos of teams 0-27 and 30, "BPICTnn.fsh", frames mn00..mn24
// (a missing one null); other teams have none (null bank, null frames). A
// missing or damaged bank ends the program naming it.
void *FE_LoadPhotos(int team, SHAPE_HEADER **frames);

// Loads frame n ("mn00"...) of the team's photo bank "BPICTnn.fsh" of the
// front-end folder alone, into a block named after the file; null when the
// file or the frame is missing, is of no known pixel type or does not read
// whole.
SHAPE_HEADER *FE_LoadPhoto(int team, int n);

// Draws pair[0] with its top-left corner at (x, y - 35) for which 1, pair[1]
// at (x, y - 25) for which 2 or 3; any other which draws nothing.
void FE_DrawShapePair(SHAPE_HEADER *const *pair, int x, int y, int which);

// The edit list: ten lines of at most 31 characters, FE_EDITLINEBYTES
// apart in lines (not necessarily zero-ended), drawn into the window panel
// (a window the size of background, which the caller then draws or zooms
// as one picture). background is copied to the panel's top-left corner;
// caret, the picture that marks the edited line (null: none), is drawn at
// its own placement taken relative to the background's; line i is drawn
// at (x, y + 24 i) in shadowed text of colour 1 in the current font. While
// caretpos is not -1 the edited line shows text, with an underline under
// the character at caretpos (6 pixels wide past the text's end) that is
// shown for 50 ticks of the library timer and hidden for the next 50.
// Nothing is recorded: the panel is not the back buffer.
constexpr int FE_EDITLINES = 10;
constexpr int FE_EDITLINEBYTES = 31;
constexpr int FE_EDITLINESTEP = 24;
constexpr uint32_t FE_CARETBLINK = 50;
void FE_DrawEditList(WINDOW_HEADER *panel, const SHAPE_HEADER *caret,
                     const SHAPE_HEADER *background, int x, int y, const char *lines,
                     int32_t edited, int32_t caretpos, const char *text);

// Carousel paths: a 16-bit angle to screen x and y about the centre and a
// 16.16 depth.
using FE_PATH = void (*)(int32_t angle, int32_t *x, int32_t *y, int32_t *depth);
// At most this many items turn on a carousel; more are not drawn.
constexpr int FE_CAROUSELMAX = 10;
// Items nearer than this depth are not drawn.
constexpr int32_t FE_NEARDEPTH = 16384;

// Draws up to 10 buttons (frames) with their labels on the path, back to
// front, each scaled by 65536 / depth about the screen centre. The i-th item
// after current, (current + i) mod count, stands at the 16-bit angle
// (rotation + i x 65536) / count, so current is at the front while the turn
// fraction rotation is 0. spin is the screen's opening fraction (16.16):
// 50 x spin^2 + 10 x spin is added to every depth, so the carousel comes in
// from the distance as the screen opens. While rotation and spin are 0 the
// front item is the current button: pressed (frame 6) while pressed ticks
// remain, else pulsing; every other item is plain. ticks (those that passed
// this frame) advance the pulse clock by 1310 each.
void FE_DrawCarousel(SHAPE_HEADER **frames, SHAPE_HEADER *const *labels, int count,
                     int32_t rotation, int current, int32_t pressed, int32_t ticks, int32_t spin,
                     FE_PATH path);

void FE_EllipsePath(int32_t angle, int32_t *x, int32_t *y, int32_t *depth);
void FE_TrianglePath(int32_t angle, int32_t *x, int32_t *y, int32_t *depth);
// Four legs of a quarter turn each: the front (0, 80, depth 1.0), the left
// (-250, -40, 1.5), the back (0, -160, 2.0), the right (250, -40, 1.5).
void FE_DiamondPath(int32_t angle, int32_t *x, int32_t *y, int32_t *depth);
