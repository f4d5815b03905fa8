// parkdraw.h - a loaded park drawn from a camera as the frame render sees
// it (sky and ground, field tiles, stadium polygons by drawing class, far
// to near) into the current window; shared by the park and camera viewers.
#pragma once
#include "render/camera.h"

struct PARK;

struct STADIUM_MODEL;
struct SHAPE_FILE;

// sky: the "lbsky.fsh" bank ("bsky" and "grnd").
void drawcamera(const STADIUM_MODEL *m, const CAMERA_REC &c, const SHAPE_FILE *sky, int width,
                int height);

// The size of the pictures the viewers draw a camera's view at.
constexpr int PARKVIEWW = 640, PARKVIEWH = 480;

// The park viewers' start, for "tool folder park prefix": the generator's
// park argv[2], a headless PC on the install folder argv[1] with a screen
// of the view's size, and the park loaded as a match loads it. 0 after the
// usage or the fault went to stderr (the PC is stopped again).
int openparkviewer(const char *tool, int argc, char **argv, PARK &park, int *number);
