// pending.h - entry points of the match's modules that are not in the
// program yet, called where the match loop, the movement and the animation
// events need them. Each stands in, in pending.cpp, with what the match does
// without that module: a presentation or sound call draws or plays nothing,
// a play decision decides nothing. The module that brings one takes its
// declaration into its own header and its stand-in out of pending.cpp.
#pragma once
#include <cstdint>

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

// ---- [T] fielding ----
int32_t FieldingTimeToBase(int32_t base, int32_t withreach);
// The play's deep-fly flag: the chaser waits under a long fly.
int32_t GetDeepFlyFlag();
// The last thrower of the play, for the assists; null when none.
FIELD_PLAYER *GetLastThrower();

// ---- [S] at-bat ----
void SetPitchTimers(int32_t type);
int32_t LookupSpeechNumber(FIELD_PLAYER *player);

// ---- [V] managers and injuries ----
void RollSlideInjury(FIELD_PLAYER *player);
void RollDiveInjury(FIELD_PLAYER *player);
// The manager's hit-and-run: the runner on first breaks with the pitch.
int32_t IsHitAndRunOn();

// ---- [Game] game statistics and the end of the game ----
int32_t IsGameOver();
struct BATTING_BOX;
int32_t AddBattingStat(FIELD_PLAYER *player, BATTING_BOX *entry, int32_t id);

// ---- presentation: the replay ----
void StartReplayRecording();

// ---- statistics ----
void ChargeError(int32_t side, int32_t slot);
int32_t NotePlayerAppeared(FIELD_PLAYER *player);

// ---- sound: crowd, organ, play-by-play ----
void LoadCrowd();
void OpenPlayByPlay();
void OpenOrgan();
void ExciteCrowd(int32_t amount, int32_t kind);
void AnnouncePlayAtBase(int32_t kind, int32_t base, int32_t speech, int32_t closeness);
void PlayCrowdCue(const char *name);
void PlayOrganTune(const char *name);
void FeedSpeechStream();
void UpdateCrowd(int32_t kind);

// ---- link ----
void InitLinkInput();
int32_t ResyncLink();
void SendLinkMessage(int32_t type, int32_t value);

// ---- presentation: frame, display, camera, panels, replay ----
void RenderFrame();
void DrawLineScore();
void SetPlayerScales();
void InitCameraSystem();
void SetCameraMode(int32_t mode);
void ToggleDisplayMode();
void SavePreferences();
void UpdateZoneCamera(const int32_t *target);
void RecordReplayFrame(int32_t kind);
extern int32_t dispmode;       // 0 320x200, 1 640x480
extern int32_t bgcached;       // the background picture is cached
extern int32_t bgdelay;        // frames before it is cached again
extern int32_t detailflags[5]; // the five detail flags of the preferences
// The camera director's words the hot keys read and write.
extern int32_t camoverview; // the overview state; 8 asked for, 9 and up running
extern int32_t cammode;     // the director's mode (4: a camera move runs)
extern int32_t camredraw;   // the director asks for a redraw
extern int32_t cambatcam;   // the batting camera choice it follows
extern int32_t cammoving;   // a camera move runs
