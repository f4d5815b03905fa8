// pending.h - entry points of the match's modules that are not in the
// program yet, called where the match loop, the movement and the animation
// events need them. Each stands in, in pending.cpp, with what the match does
// without that module: a presentation or sound call draws or plays nothing,
// a play decision decides nothing. The module that brings one takes its
// declaration into its own header and its stand-in out of pending.cpp.
#pragma once
#include <cstdint>

// The display mode, the background cache and the detail flags.
#include "render/display.h"
#include "render/prefs.h"
#include "render/frame.h"
#include "render/sprites.h"

struct FIELD_PLAYER;

// ---- batting, pitching and fielding decisions ----
void SetPitchControlConstants(int32_t derby); // the six bytes and the aiming ranges
void ResetSpareFigures();
void ClearThrowRequests();
int32_t GetThrowRange(FIELD_PLAYER *player);
void PitchRelease();
// The fielding decisions of phase 27 (chaser, throw target, the runners'
// choice, roles) and of phase 20 (chasers, roles).
void DecideGotBall();
void DecideLooseBall();
void SetInfieldFormation(int32_t formation, int32_t move);
void ResetManagerMoves();

// ---- runners ----
void RunnerArrived(FIELD_PLAYER *runner);
void TryForceOut(FIELD_PLAYER *holder);
FIELD_PLAYER *GetRunnerOnBase(int32_t base);
void MoveRunnerToBase(FIELD_PLAYER *runner, int32_t from, int32_t to, int32_t mode);
void RetireBatter(FIELD_PLAYER *batter);
extern int32_t runnerhesitation; // shared by the computer's runners

// ---- statistics ----
void ChargeError(int32_t side, int32_t slot);
int32_t NotePlayerAppeared(FIELD_PLAYER *player);

// ---- sound: crowd, organ, play-by-play ----
void LoadCrowd();
void OpenPlayByPlay();
void OpenOrgan();
void ExciteCrowd(int32_t amount, int32_t kind);
void PlayCrowdCue(const char *name);
void PlayOrganTune(const char *name);
void FeedSpeechStream();
void UpdateCrowd(int32_t kind);

// ---- link ----
void InitLinkInput();
int32_t ResyncLink();
void SendLinkMessage(int32_t type, int32_t value);

// ---- presentation: frame, display, camera, panels, replay ----
void DrawLineScore();
void InitCameraSystem();
void SetCameraMode(int32_t mode);
void UpdateZoneCamera(const int32_t *target);
void RecordReplayFrame(int32_t kind);
// The camera director's words the hot keys read and write.
extern int32_t camoverview; // the overview state; 8 asked for, 9 and up running
extern int32_t cammode;     // the director's mode (4: a camera move runs)
extern int32_t camredraw;   // the director asks for a redraw
extern int32_t cambatcam;   // the batting camera choice it follows
extern int32_t cammoving;   // a camera move runs

// ---- [X] ----
// The camera director and the camera moves, as the frame render calls them.
void UpdateCameraMode();
void StepCamera(int32_t step);
int32_t UpdateCameraOctant();
int32_t GetCameraTransition(); // -1 while no move runs
int32_t IsFreeCameraMode();
// The director's mode (0 the pitch view) and whether its catcher view is on.
int32_t CameraDirectorMode();
int32_t CatcherViewOn();
// The scoreboard camera sequence's step counter (0: not running).
extern int32_t scorecamstep;
// The video board: negative while a score animation plays, 0 to load the
// logo palettes, then shown; the director asks for the live view.
extern int32_t videoboardstate;
extern int32_t videoboardlive;

// ---- [Y] ----
// The overlay dispatcher, the insets and the score panel, drawn by the
// frame render into the current window.
void RunOverlay();
void DrawRunnerInsets();
void DrawDiamondInset();
void DrawScorePanel();
extern int32_t diamondoff;       // the diamond inset is switched off
extern int32_t panelsetupdone;   // the open panel has set itself up
extern int32_t scorepanelredraw; // the score panel is drawn anew
