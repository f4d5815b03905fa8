// overlay.cpp - the dimmed-panel rectangle.
#include "overlay.h"

PANEL_RECT dimmedpanel;

void SetDimmedPanel(int32_t x, int32_t y, int32_t width, int32_t height)
{
    dimmedpanel = {x, y, width, height};
}
