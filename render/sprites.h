// sprites.h - the things that move on the field, drawn as scaled sprites
// standing on projected ground points: the 20 players, the 4 umpires, the
// ball, the bat and the helmet. Their sizes, the per-frame transform and
// depth sort, the shadows, the landing cursor, the name plates of the
// players people control, and each sprite's screen boxes for the dirty
// rectangles.
#pragma once
#include "cmn/matrix.h"

#include <cstdint>

struct SHAPE_HEADER;

// Object numbers: 0..19 the players (team x 10 + position), 20..23 the
// umpires, then the ball, the bat and the helmet.
enum FIELD_OBJECTS : int32_t {
    OBJ_FIRSTUMPIRE = 20,
    OBJ_BALL = 24,
    OBJ_BAT = 25,
    OBJ_HELMET = 26,
    NUMFIELDOBJECTS = 27,
};
constexpr int32_t NUMFIGURES = 24;
constexpr int32_t SPRITENEAR = 100; // the near limit of the sprite pass
constexpr int32_t UMPIREHEIGHT = 112;
constexpr int32_t UMPIRESCALE = 120;
constexpr int32_t SMALLOBJECTHEIGHT = 80;

// Per figure: the height in world units (the head point) and the body
// scale in percent (the width only).
extern int32_t figureheight[NUMFIGURES];
extern int32_t figurescale[NUMFIGURES];
// The bat and the helmet lying on the field, placed by the match code;
// drawn only while shown.
extern int32_t batpoint[3], helmetpoint[3];
extern int32_t batshown, helmetshown;

// The depth order of the last transform: keys (view depth of the bottom
// point, far first) and object numbers.
extern int32_t spritekeys[NUMFIELDOBJECTS];
extern int32_t spriteorder[NUMFIELDOBJECTS];
// View-space and 16.16 screen points of the last transform.
extern VECTOR3 vplayb[NUMFIELDOBJECTS], vplayt[NUMFIELDOBJECTS];
extern int32_t splayb[NUMFIELDOBJECTS][2], splayt[NUMFIELDOBJECTS][2];

// The figure shadow: four ground points round the feet, the sun an eighth
// of a turn round.
constexpr int32_t SUNANGLE = 8192;
extern VECTOR3 shadowtemplate[4];
void BuildShadowTemplate();

// 90..120 by height (inches, 66..81) and weight (pounds).
int32_t GetBodyScale(int32_t inches, int32_t pounds);
// Every player's height value and body scale from his attributes, the
// umpires' fixed ones.
void ScalePlayers();
void ScaleOnePlayer(int32_t team, int32_t position);

// The shape of the ball, bat or helmet for a box boxheight high (16.16):
// the ball close up above 32 pixels, the small ball up to them.
const SHAPE_HEADER *SmallObjectShape(int32_t object, int64_t boxheight);

// The landing cursor shows (a batted ball in the air, the fielding aid on,
// no derby).
extern int32_t landingcursor;

// Once a frame (TransformScene): the camera's rotation and negated
// position; the objects transformed, sorted and projected, their boxes and
// change bytes written into the dirty rectangles.
void TransformSprites(const MATRIX3 *rotation, const int32_t *translation);
// Far to near into the current window: shadows, the landing cursor, the
// objects. nearlimit is the sprite pass's near limit.
void DrawSprites(int32_t nearlimit);
// A player (object 0..19) in a runner window: the frame the last transform
// chose for him, unit world units a pixel, placed by his offset from the
// world point origin as the camera sees it, origin standing at (cx, cy).
void DrawInsetFigure(int32_t object, const int32_t *origin, int32_t cx, int32_t cy, int32_t unit);
void DrawNamePlates(int32_t nearlimit);
// The plate of controller slot n anew (its window, its text's width).
void RenderNamePlate(int32_t slot, int32_t object);
// Every plate is rendered anew before it is next drawn.
void MarkNamePlatesStale();
// The "Player Names" option (panels.h): a plate with the surname (1) or a
// marker (0).
