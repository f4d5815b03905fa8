// camdir.h - the camera director: which camera the match is seen through,
// chosen each frame from the play (pitch view, fielding views, cut-aways
// between plays, the scoreboard, the replay's follow camera) and driven
// toward by the camera's moves.
#pragma once
#include "camera.h"

#include <cstdint>

struct CAMERA_DEF;

enum : int32_t {
    CAM_PITCH = 0,
    CAM_FIELD1 = 1,
    CAM_FIELD2 = 2,
    CAM_FIELD3 = 3,
    CAM_CUTAWAY = 4,
    CAM_HOLD5 = 5,
    CAM_SCOREBOARD = 6,
    CAM_FREE = 7,
    CAM_FOLLOW = 8,
    CAM_HOLD = 9,
    CAM_HOLD10 = 10,
};
// scorewait: 8 asked for, 9 and up the camera is there and the view's
// ticks are counted.
constexpr uint16_t SCOREASKED = 8;
constexpr uint16_t SCORERUNNING = 9;
constexpr int32_t SCOREVIEWTICKS = 240;
constexpr uint8_t NOPITCHVIEW = 255;
constexpr int32_t NUMZONES = 11;
constexpr int32_t ZONEOFF = 10;

struct CAMERA_STATE {
    int32_t redraw;  // the wanted camera must be chosen and applied again
    int32_t started; // a handler started a move
    int32_t speed;   // 16.16, of the running move
    uint8_t freecam;
    uint16_t scorewait;
    uint8_t fixedcam;
    uint8_t zone;
    const int32_t *track; // the point the follow camera tracks
    int32_t lookpoint[3];
    int32_t followdist;
    int32_t mode; // -1 until the first choice
    int32_t batview;
    int32_t fieldview;
    int32_t hitcam;
    uint8_t pitchwanted;
    uint8_t pitchwas;
    uint8_t fieldstage;
    int8_t pitchhold;
    uint8_t filesloaded;
    uint8_t keycut;
    int32_t sparehold;
    const CAMERA_DEF *curdef;
    CAMERA_REC scorecamera;
    uint8_t scorecopied;
    int32_t groundball[3];
};
extern CAMERA_STATE camstate;
// The camera is in a cut of its own (a replay, a celebration), which the
// view keys must not interrupt.
extern int32_t camowncut;
// The first cut-away after a change of sides, a released fixed camera or a
// derby ball is the chosen one of the cut row, not a drawn one.
extern int32_t firstcut;
// The replay viewer turns the zones off (zone 10).
extern int32_t zoneoff;
// The built-in cameras: the fixed camera and the eleven zone cameras (zone
// 9 refreshed from the park's record when chosen).
extern CAMERA_REC zonecams[NUMZONES];
extern const CAMERA_REC fixedcamera;

void InitCameraSystem();
// First call of each frame: 1 while the pitch view is wanted.
int32_t UpdateCameraMode();
// Second call: moves the camera on and runs the director.
void StepCamera(int32_t ticks);
void RunCameraDirector(int32_t ticks);
// Modes above 9 become 0; a change re-runs the director at once.
void SetCameraMode(int32_t mode);
// which 0 the batting view (0..2), 1 the fielding view (0..3).
void SetViewCamera(int32_t value, int32_t which);
// The same from the view keys: the next change is a cut.
void SwitchViewCamera(int32_t value, int32_t which);
// The fielding column of the automatic view: the kind of hit.
void SetHitCamera(int32_t column);
void SetFixedCamera(int32_t n);
// The zone from the ball's target point (1) or its position (0).
void UpdateZoneCamera(int32_t usetarget);
// The zone of a ground point given the zone the camera is in (hysteresis).
int32_t GetCameraZone(int32_t x, int32_t z, int32_t current);
// The definition the fielding view of a mode runs for the ball as it is.
const CAMERA_DEF *GetFieldingCameraDef(int32_t mode, int32_t column);
// One frame of a scripted camera.
void RunScriptedCamera(const CAMERA_DEF *def, int32_t ticks);
// The spring follow of one axis: the change of rate for ticks of follow.
int32_t FollowValue(int32_t current, int32_t wanted, int32_t rate, int32_t low, int32_t high,
                    int32_t ticks);
// Aims w so that both points are framed; either may be null.
void FrameTwoObjects(CAMERA_REC *w, const int32_t *a, const int32_t *b);
// The point of a camera object number (0..22), null when there is none.
const int32_t *GetCameraObject(int32_t selector);
int32_t IsFreeCameraMode();
// The match loop ends the scoreboard view with the show it was asked for:
// the camera holds where it is and the view's wait is cleared.
void EndScoreboardView();

// The formation editor's camera: the follow camera behind the fielder (null:
// nothing changes), facing him from the direction of home plate.
struct FIELD_PLAYER;
void FollowEditedFielder(const FIELD_PLAYER *fielder);
// Where the camera stands EDITORCAMDIST behind a point for a yaw: the
// follow camera's pitch, at the height that pitch looks down from.
void EditorCameraPlace(CAMERA_REC *c, const int32_t *pos, int32_t yaw);

// The director's mode (0 the pitch view) and whether its catcher view is on.
int32_t CameraDirectorMode();
int32_t CatcherViewOn();
// The scoreboard camera sequence's step counter (0: not running).
extern int32_t scorecamstep;
// The video board: negative while a score animation plays, 0 to load the
// logo palettes, then shown; the director asks for the live view.
extern int32_t videoboardstate;
extern int32_t videoboardlive;
