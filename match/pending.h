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
// The replay's recording, which the phases start and stop.
#include "render/replay.h"

struct FIELD_PLAYER;

// ---- batting, pitching and fielding decisions ----
void SetPitchControlConstants(int32_t derby); // the six bytes and the aiming ranges
void ResetSpareFigures();
void ClearThrowRequests();
void PitchRelease();
void SetInfieldFormation(int32_t formation, int32_t move);
void ResetManagerMoves();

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

// ---- [V] ----
void RollCollisionInjury(FIELD_PLAYER *player, int32_t kind);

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
void RaiseCrowdLevel(int32_t amount);
void AnnounceCatch(int32_t deep, int32_t kind, int32_t speech);
void AnnounceThrow(int32_t base);
void AnnounceCollision();
extern int32_t playbyplay; // the play-by-play is installed

// ---- link ----
void InitLinkInput();
int32_t ResyncLink();
void SendLinkMessage(int32_t type, int32_t value);

// ---- presentation: frame, display, camera, panels, replay ----
void InitCameraSystem();
void SetCameraMode(int32_t mode);
void UpdateZoneCamera(const int32_t *target);
// The camera director's words the hot keys read and write.
extern int32_t camoverview; // the overview state; 8 asked for, 9 and up running
extern int32_t cammode;     // the director's mode (4: a camera move runs)
extern int32_t camredraw;   // the director asks for a redraw
extern int32_t cambatcam;   // the batting camera choice it follows
extern int32_t cammoving;   // a camera move runs

// ---- [V] ----
// The managers' notice lists: per side up to 10 substitutions (position,
// new roster slot, old roster slot) and 10 injuries (roster slot,
// position); the panels show one side's list at a time.
constexpr int32_t MAXNOTICES = 10;
struct MATCH_NOTICES {
    uint8_t sub[2][MAXNOTICES][3];
    int32_t nsub[2];
    uint8_t injury[2][MAXNOTICES][2];
    int32_t ninjury[2];
};
extern MATCH_NOTICES notices;
// 1 when the side's list was full.
int32_t AddSubstitutionNotice(int32_t side, int32_t newslot, int32_t oldslot, int32_t position);
int32_t AddInjuryNotice(int32_t side, int32_t position);
void ClearMatchNotices();
// 1 when he came in, 0 when he already stood there.
int32_t SubstitutePlayer(int32_t side, int32_t position, int32_t slot);
// Button 1, 2 or 3 newly pressed on a slot that plays for a side.
int AnyButtonPressed();
int32_t RateSubstitute(int32_t side, int32_t slot, int32_t position);
void SetOutfieldPositioning(int32_t setting, int32_t fast);
extern uint8_t hitapproach;        // the batter's approach: 0 aggressive, 1 normal, 2 conservative
extern int32_t infieldformation;   // the infield formation in force
extern int32_t outfieldsetting[3]; // left, centre, right fielder

// ---- [Game] ----
extern int32_t matchendreason;  // why the match ended early (4 quit)
extern int32_t battingorder[2]; // by side, the spot of the order due up next

// ---- [link] ----
// The manager decisions of a link game: the panels append, the exchange
// sends them to the other machine and applies what comes back.
void AppendManagerDecision(int32_t kind, int32_t team, int32_t position, int32_t player);
void ClearManagerDecisions();
void ExchangeManagerDecisions();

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
// The replay viewer's camera: the move advanced by n / 256 of its length,
// the zones turned off (zone 10), and the point the follow camera (mode 8)
// tracks, CAMERA_STATE.track (null: the look point stays).
void AdvanceCameraMove(int32_t n);
extern int32_t zoneoff;
void SetFollowCameraTrack(const int32_t *point);

// ---- [Y] ----
// Words of the panels' the frame render reads and writes.
extern int32_t diamondoff;       // the diamond inset is switched off
extern int32_t panelsetupdone;   // the open panel has set itself up
extern int32_t scorepanelredraw; // the score panel is drawn anew
