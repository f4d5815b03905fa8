// cammove.h - smooth moves of the camera from where it is to a camera
// record along cubic curves, the masks that hold some components still,
// the view set-up from the camera, and the viewing octant.
#pragma once
#include "camera.h"

struct MATRIX3;

// A cubic a + b t + c t^2 + d t^3 over the move, t a 16.16 fraction.
struct HERMITE {
    int32_t c3, c2, c1, c0;
};
enum : int32_t {
    MOVE_X,
    MOVE_Y,
    MOVE_Z,
    MOVE_YAW,
    MOVE_PITCH,
    MOVE_VIEWX,
    MOVE_VIEWY,
    NUMMOVECURVES
};
extern HERMITE movecurves[NUMMOVECURVES];
extern int32_t movedistance;

// Starts a move from curcamera to r and returns its length in x, y, z;
// the target already being moved to leaves the move alone.
int32_t MoveCamera(const CAMERA_REC *r);
// Moves the running move on by n / 256 of its length; the end lands on the
// target exactly.
void AdvanceCameraMove(int32_t n);
// -1 while no move runs, else how far it has come (0..65536).
int32_t GetCameraTransition();
// Masks of three (x, y, z) and two (yaw, pitch) flags: a zero flag keeps
// that component where it is during a move. Null lets everything move; -1
// (keeplock) leaves that mask as it is.
void SetCameraMoveLocks(const int32_t *position, const int32_t *aim);
extern const int32_t keeplock[3];
extern const int32_t *camposlock;
extern const int32_t *camaimlock;
// The octant of the view direction (0..7), kept across the boundary
// sectors; stored in camoctant.
int32_t UpdateCameraOctant();

// The cubic through p0 and p1 with slopes m0 and m1 (per whole move).
HERMITE HermiteCoefficients(int32_t p0, int32_t p1, int32_t m0, int32_t m1);
int32_t HermiteValue(const HERMITE &h, int32_t t);
int32_t HermiteSlope(const HERMITE &h, int32_t t);
// a x b of 16.16 numbers, rounded by the highest bit shifted out.
int32_t mulfix(int32_t a, int32_t b);
