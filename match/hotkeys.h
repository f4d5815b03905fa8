// hotkeys.h - the match's keys of the view: F6 the overview with the line
// score, R the display mode, T the detail level, Y the details-off-while-
// fielding rule, N night. One press acts once: the latch holds until none
// of the watched keys (these and the camera keys F1-F5) is down.
#pragma once
#include <cstdint>

extern int32_t hotkeylatch;
extern int32_t detaillevel; // 0..4
extern int32_t freememory;  // largest free block, for the debug display

// Once a frame.
void HandleHotKeys();
