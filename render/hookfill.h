// hookfill.h - the drawing's entries of the match's hook table.
#pragma once

struct MATCH_HOOKS;

// The panels, the frame, the cameras, the line score and the replay. The
// program top registers it (RegisterMatchHooks) before the first match.
void FillRenderHooks(MATCH_HOOKS *table);
