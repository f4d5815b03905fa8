// view.h - the view record: what only the drawing of the match reads. The
// presentation alone writes it and the simulation never reads it, so no
// view key can change the play.
#pragma once
#include <cstdint>

struct VIEW_DEF {
    uint8_t night; // the lighting: the game's night when the match's palette
                   // is set up, then N toggles it (the wind keeps the game's)
};
extern VIEW_DEF view;
