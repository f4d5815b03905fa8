// camgen.h - the sample disc's camera files: the match's and the derby's
// scripted cameras with their choice tables, and the parks' cameras. The
// scripted cameras are shared by every park, so their limits keep the
// camera inside the smallest of the thirty.
#pragma once
#include "camwrite.h"
#include "stadgen.h"

#include <string>
#include <vector>

// The box every scripted camera is held in (x, y, z minimum and maximum),
// inside the wall of every park with a margin.
extern const int32_t CAMBOX[2][3];

std::vector<CAMERA_DEF> gamecamdefs();
std::vector<CAMERA_DEF> derbycamdefs();
CAMERA_PHASES gamecamphases();
CAMERA_PHASES derbycamphases();
// Park n's zone-9 camera: from short centre field back at home plate.
CAMERA_REC zonenine(const PARK &park);

// "Xgamecam.def", "Xgamecam.pha", "Xderbcam.def", "Xderbcam.pha",
// "scorecam.def"; 0 with the reason for any other name or a failure.
int makecamerafile(const std::string &name, BYTES &out, std::string &error);
std::vector<std::string> camerafilenames();

// 1 when the ground point (x, z) lies inside the park's wall.
int insidepark(const PARK &park, int32_t x, int32_t z);
