// scenes.h - scripted match scenes for the frame render, posed frame by
// frame without the simulation: a pitch, a fly ball to the wall, a play at
// the plate. The scene viewer, the render tests and the frame benchmark
// draw them on a headless PC.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum SCENE : int {
    SCENE_PITCH,
    SCENE_FLYBALL,
    SCENE_PLATE,
    NUMSCENES,
};
extern const char *const scenenames[NUMSCENES];
constexpr int SCENEFRAMES = 24;
constexpr int SCENEPARK = 1;

// After the PC is running (memory, timer, keyboard, the install's drives
// with the disc's art and stad folders): the game record of the scenes, the
// display in mode (0 320x200, 1 640x480), the figures, the park and the
// field graphics, for the two clubs by day or at night.
struct SCENE_CLUBS {
    int32_t home = 3, away = 11;
    int32_t night = 0;
};
void openscenes(int32_t mode, const SCENE_CLUBS &clubs = SCENE_CLUBS());
// Everything openscenes loaded, freed.
void closescenes();
// The scene's frame posed: players, umpires, ball, camera.
void posescene(int scene, int frame);
// One frame composed and presented.
void drawsceneframe();
// A window's pixels; the screen's, and a hash of them with the palette.
struct WINDOW_HEADER;
std::vector<uint8_t> windowpixels(const WINDOW_HEADER *w);
std::vector<uint8_t> screenpixels();
uint64_t screenhash();
// The screen as a PNG through the palette; 1 when written.
int writescreenpng(const std::string &path);
