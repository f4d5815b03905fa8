// parkdraw.h - a loaded park drawn from a camera as the frame render sees
// it (sky and ground, field tiles, stadium polygons by drawing class, far
// to near) into the current window; shared by the park and camera viewers.
#pragma once
#include "render/camera.h"

struct STADIUM_MODEL;
struct SHAPE_FILE;

// sky: the "lbsky.fsh" bank ("bsky" and "grnd").
void drawcamera(const STADIUM_MODEL *m, const CAMERA_REC &c, const SHAPE_FILE *sky, int width,
                int height);
