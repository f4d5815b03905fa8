// overlay.h - the in-match panels: the rectangle of the screen that the
// panel code darkens beneath a panel. The panels, the overlay dispatcher and
// the score displays join this module.
#pragma once
#include <cstdint>

struct PANEL_RECT {
    int32_t x, y, width, height;
};
// The dimmed-panel rectangle; empty (all 0) while no panel is up.
extern PANEL_RECT dimmedpanel;

void SetDimmedPanel(int32_t x, int32_t y, int32_t width, int32_t height);
