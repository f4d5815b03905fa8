// panels.h - the handlers RunOverlay calls for the open overlay, and what
// the panels offer the rest of the match.
#pragma once
#include <cstdint>

struct FIELD_PLAYER;
struct PANEL_RECT;

// ---- notices, batter box, half-inning summary (notices.cpp) ----
void DrawNotice();    // 6 injury report, 11 substitution
void DrawBatterBox(); // 10
// Where the batter box stands with its title strip: in the lower corner
// away from the batter. What else would lie there gives way to it.
PANEL_RECT BatterBoxArea();
void DrawInningSummary(); // 17

// The clubs' logos on the panels: the match's two logo pictures drawn
// square, PANELLOGOSIZE at 640x480 and half that at 320x200.
constexpr int32_t PANELLOGOSIZE = 64;
int32_t TeamLogoSize();
// The logos' colours put back into the palette: a panel showing them calls
// it when it opens.
void MapTeamLogos();
// The logo of a side (SIDE_HOME or SIDE_AWAY), its top left at x, y.
void DrawTeamLogo(int32_t side, int32_t x, int32_t y);

// ---- pause menu and its panels (pausemnu.cpp, optpanel.cpp) ----
void DrawPauseMenu(); // 18
void ChoosePauseEntry(int32_t id);
void ReturnToPauseMenu(int32_t id);
void DrawCameraMenu();      // 22, 23
void DrawOptionsPanel();    // 24
void DrawDetailsPanel();    // 26
void DrawFormationEditor(); // 27
void DrawHelpPanel();       // 28
void DrawQuitPanel();       // 29
void DrawReplayMenu();      // 20, 31
void DrawHomeRunPicture();  // 1
// The home run picture went: the slots its colours took (the logos', the
// panels' red) get theirs back.
void HomeRunPictureClosed();
void DrawDemoBanner();
void DrawPausedBanner(int32_t recentre);

// The options the panels keep beside gv: the runner insets and the name
// plates (the derby pitcher's style, hand and pitch are match/derby.h's).
extern int32_t runnerwindows;
extern int32_t playernames;
// The help picture's row for an input device; -1 none (the panel closes).
int32_t HelpDeviceRow(int32_t device);
// The formation editor opened from the pause menu; closed by the panel's
// closing, however it closes (the batting choice back, the fielders to
// their holding spots).
void OpenFormationEditor();
void CloseFormationEditor();
// The fielder the editor's camera stands behind: the infielder being edited
// (*walks 1: the editor's stick walks him), or the outfield group's man
// once button 2 asked for the camera; null otherwise.
FIELD_PLAYER *FormationEditorFielder(int32_t *walks);
// The held directions of the slot that opened the editor.
uint8_t FormationEditorInput();
// The edited fielder walks by the input's directions for the ticks, as a
// camera of that yaw behind him sees them (up away from it), kept inside
// the outfield wall.
void MoveEditedFielder(FIELD_PLAYER *fielder, uint8_t input, int32_t ticks, int32_t yaw);

// ---- roster, pinch-hitter warning, derby (roster.cpp, derbypan.cpp) ----
// The roster panel's state.
constexpr int32_t MAXSUBSTITUTES = 16;
struct ROSTER_PANEL {
    int32_t ownteam;  // the panel slot's side
    int32_t team;     // shown: the own team, or the other in the scouting view
    int32_t state;    // 0 lineup, 1 substitute list
    int32_t position; // being changed, POSITION_CODE
    FIELD_PLAYER *leaving;
    int32_t pinch;  // 0 none, 1 a pinch hitter is possible, 2 choosing one
    int32_t page;   // STAT_PAGE 0..10
    int32_t season; // season figures, else today's
    int32_t scout;  // the other team's roster
    int32_t sublist[MAXSUBSTITUTES], nsub;
    int32_t relief[MAXSUBSTITUTES], nrelief;
    int32_t first, last; // the visible window of the list
    int32_t frompause;   // opened from the pause menu, which it goes back to
};
extern ROSTER_PANEL roster;
// The controller slot that last sent in a pinch hitter; -1 none this match.
extern int32_t pinchslot;
void BuildSubstituteList(int32_t team);
void BuildReliefList(int32_t team);
void OpenRosterPanel();
// The position shown on a line of the lineup state (0..9).
int32_t RosterLinePosition(int32_t side, int32_t line);
// The "Pitcher Style" page's code for a roster slot: "OH ", "3/4", "SA ",
// "SUB" or "und".
const char *PitcherStyleCode(int32_t side, int32_t slot);
void DrawRosterPanel();  // 25
void DrawPinchWarning(); // 32
void ResolvePinchWarning();
// After a change of players: the match settles the field (the pitcher's
// mirror, the batter's box), the drawing its remaps, sizes, name plates and
// background. The hook table's refreshroster is the drawing's part alone,
// the match having settled the field itself.
void RefreshAfterSubstitution(int32_t team);
void RedrawAfterSubstitution(int32_t team);
// The derby's panels read its state; the derby's phases set these.
struct DERBY_STATE;
extern const DERBY_STATE *derbystate;
extern int32_t derbyshown;     // the largest distance shown for this ball
extern int32_t derbyballdead;  // the ball is dead: the distance stays
extern int32_t derbyscoreview; // the scoreboard view runs
void DerbyStatusFigures(const DERBY_STATE *d, int32_t *homeruns, int32_t *average, int32_t *best);
int32_t DerbyDistanceShown();
void DrawDerbyStatus();   // 13
void DrawDerbyDistance(); // 14

// ---- controllers (ctrlpanl.cpp) ----
// The controller panel's state, by slot.
struct CONTROL_PANEL {
    int32_t side[6];   // 0 home, 1 visitors, 2 none
    int32_t offset[6]; // the icon's target x offset: -72, 0, +72
    int32_t drawn[6];  // where it is drawn, gliding to the target
    int32_t level[6];  // 0 Rookie, 1 Pro, 2 Manager
    int32_t latch[6];  // an action once a press
    int32_t chosen;    // the sub-panel's slot, -1 none
    int32_t sub;       // the position sub-panel runs
    int32_t subside;
    int32_t cursor;   // 0..8
    int32_t joystick; // being calibrated, 0 or 1
    int32_t rendered; // the level texts are up to date
};
extern CONTROL_PANEL ctrlpanel;
extern const uint8_t SLOT_COLOURS[6];
void OpenControllerPanel();
void DrawControllerFrame(); // 21, and 30 the calibration inside it
void MarkControllerPanel(); // render the panel's texts again
