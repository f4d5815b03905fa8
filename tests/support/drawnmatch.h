// drawnmatch.h - the match shown and sounded as the program top sets it
// up: the drawing's and the sound layer's entries of the hook table,
// registered on the test's fresh PC.
#pragma once
#include "audio/matchsnd.h"
#include "match/hooks.h"
#include "render/hookfill.h"

inline void drawnmatch()
{
    RegisterMatchHooks(FillRenderHooks);
    RegisterMatchHooks(FillAudioHooks);
}
