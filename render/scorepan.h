// scorepan.h - the always-on score displays the frame render draws itself
// (score panel, runner insets or diamond, wind), the line score rendered
// into its buffer for the scoreboard views, and the inning's text.
#pragma once
#include "field/park.h"

#include <cstdint>

struct WINDOW_HEADER;

// "TOP 13th", "BOT 1st": "TOP " and an ordinal.
constexpr int INNINGTEXTSIZE = 20;
void FormatInningText(char *out, int32_t inning, int32_t bottom);
// The first inning of the line score's nine-inning window.
int32_t LineScoreFirstInning(int32_t inning);

// The line score, rendered into linescorewindow (created on first use;
// null when the memory could not be had).
void DrawLineScore();
// The count or the half inning changed since the line score was last
// rendered: the board shows an old one.
int LineScoreStale();
// (linescorewindow and its size are the display's.)

// The score panel: its buffer is rendered again only when the inning, a
// score or the count changed; drawn at the bottom of the screen.
void DrawScorePanel();
void MarkScorePanel(); // render it again at the next draw
extern WINDOW_HEADER *scorepanelwindow;

// The wind as the indicator shows it: the match wind's speed (16.16) times
// 25,631/65,536, rounded to whole units.
int32_t WindSpeedShown(int32_t speed);
// The arrow's angle (16 bits): the wind's direction seen from the camera.
int32_t WindArrowAngle(int32_t direction, int32_t camerayaw);
void DrawWindIndicator();

// The two insets beside the field view: the runners at first and third with
// the basemen, or the diamond with a marker per runner.
void DrawRunnerInsets();
void DrawDiamondInset();
// Where the diamond's marker of a field point goes (pixels, 640x480).
void DiamondMarkerSpot(const int32_t *pos, int32_t *x, int32_t *y);
