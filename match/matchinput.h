// matchinput.h - the match's poll of the input frame (field/input.h).
#pragma once
#include <cstdint>

// The match's poll, once per simulation step: the frame from the devices,
// the effective input, the six controller slots, the pause and panel keys
// and the camera keys.
void PollMatchInput();

// The camera views from F1, F2, F3 and from the pads' camera buttons.
void CameraKeys();
void CameraPadButtons(uint32_t flags);
