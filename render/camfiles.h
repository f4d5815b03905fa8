// camfiles.h - the camera files of the stadium folder: the scripted camera
// definitions ("Xgamecam.def", "Xderbcam.def"), their choice table (the
// ".pha" of the same name) and the parks' cameras ("scorecam.def"); their
// checks, loaders and the blocks they live in during a match.
#pragma once
#include "camera.h"
#include "field/stadfile.h"

#include <cstdint>

#pragma pack(push, 1)
// One scripted camera: where it stands and what it looks at, relative to
// the ball and the players, and how softly it follows them.
struct CAMERA_DEF {
    // Low 16 bits signed: the axis's offset; the whole word >> 12: the
    // blend term s (blend factor (65536 - s) / 65536).
    int32_t value[3];
    int32_t ownpoint[3];
    int32_t subject; // object number, 0 the own point
    int32_t posmode[3];
    int32_t aimobject;
    int32_t secondobject;
    int32_t aimpoint[3];
    int32_t yawvalue;
    int32_t pitchvalue;
    int32_t yawmode;
    int32_t pitchmode;
    int32_t posjump; // 1 reached by a move and held, 0 followed each frame
    int32_t aimjump;
    int32_t speed; // 16.16; -1 keeps the director's
    int32_t boundlow[3];
    int32_t boundhigh[3];
    int32_t vellow[3];
    int32_t velhigh[3];
    int32_t minimum[3];
    int32_t maximum[3];
    int32_t anglebound[2][2]; // low yaw, pitch; high yaw, pitch
    int32_t anglevellow[2];
    int32_t anglevelhigh[2];
    int32_t angleminimum[2];
    int32_t anglemaximum[2];
    int32_t unused1[6];
    int32_t viewfactor; // 16.16 of the default view half-angles
    int32_t unused2[8];
};
struct CAMERA_PHASE_ROW {
    int32_t count;
    int32_t camera[10];
};
// Rows: 0 the pitch view, 1..3 the fielding views of director modes 1..3,
// 4 the random cut-aways.
struct CAMERA_PHASES {
    CAMERA_PHASE_ROW row[5];
};
#pragma pack(pop)
static_assert(sizeof(CAMERA_DEF) == 268);
static_assert(sizeof(CAMERA_PHASES) == 220);

constexpr int32_t MAXCAMDEFS = 29; // and the null that ends camdefs
constexpr int32_t NUMSCORECAMS = 56;
constexpr int32_t SCORECAMBYTES = NUMSCORECAMS * (int32_t)sizeof(CAMERA_REC);
constexpr int32_t PHASEROW_PITCH = 0;
constexpr int32_t PHASEROW_CUTS = 4;
constexpr int32_t MAXCUTS = 10;
// The fields of a definition that the director indexes or divides by.
constexpr int32_t NUMCAMOBJECTS = 23; // 0..22
constexpr int32_t NUMPOSMODES = 9;
constexpr int32_t NUMAIMMODES = 7;
// A view factor whose half-angles leave the projection a focal length: the
// smaller half-angle, factor x 4551, at least 1000.
constexpr int32_t MINVIEWFACTOR = (1000 * 65536 + 4550) / 4551;
// A view factor whose half-angles stay inside a quarter turn (16,384), past
// which the projection has no focal length: the larger half-angle, factor
// x 6007, at most 16,383.
constexpr int32_t MAXVIEWFACTOR = (int32_t)((16383LL * 65536) / DEFAULTVIEWX);
// The view half-angles a park camera may give: at least 1,000, inside a
// quarter turn.
constexpr int32_t MINVIEWANGLE = 1000;
constexpr int32_t MAXVIEWANGLE = 16383;
// The farthest a camera may stand from home plate on any axis, 1/16 ft:
// the stands' own reach, within which the frame render can measure every
// stand from the camera (a move's cubic takes four such positions in 32
// bits).
constexpr int32_t MAXCAMREACH = MAXSTADIUMREACH;
// The largest rate (per move, 1/16 ft or angle units) a camera file may
// give: the move's cubic takes twice a rate and four positions in 32 bits,
// times three.
constexpr int32_t MAXCAMRATE = 1 << 20;
// Speeds are 16.16 and move the camera speed x ticks / 256 of its way.
constexpr int32_t KEEPSPEED = -1;

extern CAMERA_DEF *camdefs[MAXCAMDEFS + 1];
extern CAMERA_PHASES camphases;
extern CAMERA_REC scorecams[NUMSCORECAMS];
extern int32_t numcamdefs;

// Null when size bytes hold definitions the director can run, else what is
// wrong, in capitals (the record named from 0).
const char *checkcamdefs(const uint8_t *file, int32_t size);
// Null when size bytes hold the parks' cameras whole, each within the
// park's reach, its view half-angles inside a quarter turn and its rates
// within MAXCAMRATE, else what is wrong (the camera named from 0).
const char *checkscorecams(const uint8_t *file, int32_t size);
// Null when the choice table is whole and names only definitions below
// ndefs, else what is wrong.
const char *checkcamphases(const uint8_t *file, int32_t size, int32_t ndefs);

// Loads the choice table, the definitions and the parks' cameras of the
// match (the derby's in a derby); a second call in the same match does
// nothing. A damaged file ends the program naming it.
void LoadCameraPhases();
void LoadCameraDefs();
void LoadScoreCameras();
void FreeCameraDefs();
// "Xgamecam" or "Xderbcam" with the extension given.
const char *CameraFileName(const char *extension);
