// animeng.h - the animation engine: every figure on the field (20 players,
// 4 umpires) plays one animation of the match's table in one of eight
// directions, frame by frame at its ticks per frame; it may loop, play to
// its end locked, move its owner by a root-motion step a frame, chain to a
// queued animation, and fire one event callback at a chosen frame or at its
// end. The simulation reads a figure's frame record from here, never from
// what was drawn.
#pragma once
#include "game/anim.h"

#include <cstdint>

struct ANIM_DESC;

// Figure flags, as the descriptors give them (ANIMF_ of the loader).
enum : uint8_t {
    FIG_LOOP = 0x01,
    FIG_FINISHED = 0x04,
    FIG_LOCKED = 0x10,
    FIG_MIRROR = 0x40,
};

// The table SetAnimation reads, and its length.
extern const ANIM_DESC *animdescs;
extern int32_t animdesccount;

// The match's animation table becomes the one the engine reads (InitMatch).
void UseAnimTable();
// Starts animation with its descriptor's ticks per frame; direction 8 keeps
// the current one, frame -1 keeps the current frame (within the new count).
void SetAnimation(ANIM_STATE *figure, int32_t animation, int32_t direction, int32_t frame);
void StartAnimation(ANIM_STATE *figure, int32_t animation, int32_t direction, int32_t frame,
                    int32_t ticks);
// A figure in one of the batter's or the pitcher's animations takes the
// mirror its start would give it now: after a substitution changed the box
// the batter stands in or the hand the pitcher throws with. Any other
// animation keeps its own.
void MirrorByHand(ANIM_STATE *figure);
// One simulation step of the figure (GAME_DEF.step ticks).
void AdvanceAnimation(ANIM_STATE *figure);
// Installs the callback for frame (0: the end); on an animation that has
// already finished it runs at once instead.
void SetEventCallback(ANIM_STATE *figure, ANIMCALLBACK callback, int32_t frame);
int HasRootMotionLeft(const ANIM_STATE *figure);
void ApplyRootMotion(ANIM_STATE *figure);
int32_t GetAnimFrameCount(int32_t animation);
int IsAnimFinished(const ANIM_STATE *figure, int32_t animation);
// The event bits of the frame the figure shows (EV_ of the loader).
uint32_t GetFigureEvents(const ANIM_STATE *figure);
// Before a match: the spare figures idle and the engine's table in use.
void ResetAnimEngine();
