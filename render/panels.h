// panels.h - the handlers RunOverlay calls for the open overlay, and what
// the panels offer the rest of the match.
#pragma once
#include <cstdint>

// ---- notices, batter box, half-inning summary (notices.cpp) ----
void DrawNotice();        // 6 injury report, 11 substitution
void DrawBatterBox();     // 10
void DrawInningSummary(); // 17

// ---- pause menu and its panels (pausemnu.cpp, optpanel.cpp) ----
void DrawPauseMenu(); // 18
void ChoosePauseEntry(int32_t id);
void DrawCameraMenu();      // 22, 23
void DrawOptionsPanel();    // 24
void DrawDetailsPanel();    // 26
void DrawFormationEditor(); // 27
void DrawHelpPanel();       // 28
void DrawQuitPanel();       // 29
void DrawReplayMenu();      // 20, 31
void DrawHomeRunPicture();  // 1
void DrawDemoBanner();
void DrawPausedBanner(int32_t recentre);

// ---- roster, pinch-hitter warning, derby (roster.cpp, derbypan.cpp) ----
void DrawRosterPanel();  // 25
void DrawPinchWarning(); // 32
void ResolvePinchWarning();
void RefreshAfterSubstitution(int32_t team);
void DrawDerbyStatus();   // 13
void DrawDerbyDistance(); // 14

// ---- controllers (ctrlpanl.cpp) ----
void OpenControllerPanel();
void DrawControllerFrame(); // 21, and 30 the calibration inside it
void MarkControllerPanel(); // render the panel's texts again
