// camera.h - the camera of the on-field view: the camera record the frame is
// drawn from and cutting to a record. The moves between records, the camera
// files and the viewing octant join this module with the camera director.
#pragma once
#include "cmn/matrix.h"

#include <cstdint>

#pragma pack(push, 1)
// One camera, twelve little-endian words as in the camera files.
struct CAMERA_REC {
    int32_t yaw;   // 16-bit angle in the low half
    int32_t pitch; // 16-bit angle in the low half
    int32_t x;     // position, 1/16 ft
    int32_t y;
    int32_t z;
    int32_t viewx; // view half-angles, 16-bit angle units, at least 1000
    int32_t viewy;
    int32_t yawrate; // slopes at this key of a move
    int32_t pitchrate;
    int32_t xrate;
    int32_t yrate;
    int32_t zrate;
};
#pragma pack(pop)
static_assert(sizeof(CAMERA_REC) == 48);

// The camera at the origin looking along +z, level, with the default view
// half-angles: what InitCamera starts with and the stadium loader cuts to.
extern const CAMERA_REC initialcamera;
constexpr int32_t DEFAULTVIEWX = 6007;
constexpr int32_t DEFAULTVIEWY = 4551;

extern CAMERA_REC curcamera;
extern CAMERA_REC targetcamera;
extern int32_t camtransition; // 0..65536 during a move, -1 without one
extern int32_t cameraready;

// A cut to the record: its view angles, when viewx changed, set the
// projection for the screen; no move runs afterwards. A position beyond
// the cameras' reach is placed at its edge.
void SetCamera(const CAMERA_REC *r);
// The camera's position held within the cameras' reach on each axis.
void holdcamerainreach(CAMERA_REC *c);
// At match set-up: the initial camera, no move, the camera ready.
void InitCamera();
int32_t IsCameraReady();
// The projection for view half-angles (16-bit units) and a view size.
void SetCameraProjection(int32_t viewx, int32_t viewy, int32_t width, int32_t height);
// The frame's view: the yaw turn times the pitch turn, and curcamera's
// negated position.
void GetViewMatrix(MATRIX3 *rotation, int32_t *translation);
