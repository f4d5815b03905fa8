// figgen.h - the figure generator: an articulated body (head, torso, arms,
// legs, cap or helmet, glove, bat, mask) posed by key poses with in-betweens
// and drawn as 8-bit shapes with the graphics library's polygon filler.
//
// A pose is written in the figure's frame: x to the figure's right, y up, z
// forward (the way the figure faces), in world units (1/16 foot), the root
// on the ground. The yaw turns the hips, torso and head about the root;
// hands, ankles and the bat are placed in the figure's frame and the arms
// and legs reach them. The figure is seen from one of the eight views (0
// from behind, 2 facing screen right, 4 from the front) and set down so
// that its lowest point stands on the ground. The frame's hot spot is the
// root on its lowest opaque row.
//
// Frames paint only the uniform shades (162..195, render/uniform.h), the
// skin ramp (110..117) and the hair ramp (142..145); 255 is transparent.
// Geometry is done in doubles from the library's sine table and square
// roots only, so the same build gives the same bytes every run.
#pragma once
#include "shpwrite.h"

#include <cstdint>
#include <string>

enum : int { RIGHT = 0, LEFT = 1 };

// What a figure wears.
enum FIG_OUTFIT : uint8_t {
    OUTFIT_FIELDER,
    OUTFIT_CATCHER, // mask, chest protector and shin guards, a mitt
    OUTFIT_RUNNER,  // batting helmet, no glove
    OUTFIT_PITCHER,
    OUTFIT_UMPIRE, // dark clothes, no glove
    OUTFIT_BATTER, // helmet and bat
};

// Things held or worn only in some poses.
enum : uint8_t {
    GEAR_BAT = 0x01,     // the bat, gripped in the right hand
    GEAR_MASKOFF = 0x02, // the catcher's mask is off
    GEAR_BATLEFT = 0x04, // the bat in the left hand (carried)
};

struct POSE {
    int16_t yaw = 0;   // hips and all above turned to the right, degrees
    int16_t pitch = 0; // whole body tipped forward about the pelvis
    int16_t roll = 0;  // whole body tipped to its right
    int16_t lean = 0;  // torso forward from the hips
    int16_t twist = 0; // torso turned to its right from the hips
    int16_t bend = 0;  // torso leaning to its right
    int16_t nod = 0;   // head down, beyond the body's bow
    int16_t turn = 0;  // where the head looks: turned right from forward
    int16_t pelvis[3] = {0, 49, 0};
    int16_t hands[2][3] = {{13, 42, 1}, {-13, 42, 1}};
    int16_t feet[2][3] = {{6, 3, 0}, {-6, 3, 0}};
    int16_t bat[2] = {0, 0}; // heading (turned right from forward) and rise, degrees
    uint8_t gear = 0;

    // Copies with one part changed, for writing poses in a row.
    POSE at(int y, int x = 0, int z = 0) const; // the pelvis
    POSE hand(int side, int x, int y, int z) const;
    POSE foot(int side, int x, int y, int z) const;
    POSE torso(int lean, int twist = 0, int bend = 0) const;
    POSE body(int yaw, int pitch = 0, int roll = 0) const;
    POSE head(int nod, int turn = 0) const;
    POSE withbat(int heading, int rise) const;
    POSE with(uint8_t gear) const;
    POSE without(uint8_t gear) const;
};

// a and b mixed: t 0 gives a, 256 gives b (gear from a below 128).
POSE mixpose(const POSE &a, const POSE &b, int t);

// A key pose of a sequence.
struct FIGKEY {
    int16_t frame;
    POSE pose;
};
// The pose at frame, in between the keys around it (the first key before
// the first, the last after the last).
POSE keyed(const FIGKEY *keys, int count, int frame);
template <int N> POSE keyed(const FIGKEY (&keys)[N], int frame)
{
    return keyed(keys, N, frame);
}

struct FIGEVENT {
    int16_t frame;
    uint32_t bits;
};

// The frames of one letter of one bank: what is drawn and which frames
// carry event bits.
struct FIGSEQ {
    const char *bank; // "c-run.fsh"; null for the stance packs
    char letter;
    FIG_OUTFIT outfit;
    POSE (*pose)(int frame, int stance); // stance 0 closed, 1 even, 2 open
    FIGEVENT events[4];
};
// Null when no sequence draws that bank's letter.
const FIGSEQ *findsequence(const char *bank, char letter);
uint32_t sequenceevents(const FIGSEQ &seq, int frame);
// Every sequence, for listings and tests.
const FIGSEQ *figsequences(int *count);

// The drawing surface: a window of the PC's memory that the polygon filler
// draws into. A PC is started for the generator when none runs, and stopped
// again when the surface closes; a running PC lends a piece of its heap.
struct FIGCANVAS;
FIGCANVAS *openfigcanvas(std::string &error);
void closefigcanvas(FIGCANVAS *canvas);

// One frame as an 8-bit shape named tag, at drawing scale (1/1024; the
// figure's box fills 65536 / scale rows), half size for the low-memory
// frames. 0 with the reason in error when the frame does not fit the
// surface.
int renderfigure(FIGCANVAS *canvas, const FIGSEQ &seq, int frame, int view, int stance, int scale,
                 int half, const char *tag, SHPIMAGE &out, std::string &error);
// A pose drawn the same way (the viewer's and the tests' entry).
int renderpose(FIGCANVAS *canvas, const POSE &pose, FIG_OUTFIT outfit, int view, int scale,
               int half, const char *tag, SHPIMAGE &out, std::string &error);

// How far along its root motion an animation is at frame index i: 0 at
// the start, 256 where its steps end (after PrepareMotionTables).
int motionprogress(int animation, int frame);
