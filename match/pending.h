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
// The fielding decisions of phase 27 (chaser, throw target, the runners'
// choice, roles) and of phase 20 (chasers, roles).
void DecideGotBall();
void DecideLooseBall();
void SetInfieldFormation(int32_t formation, int32_t move);
void ResetManagerMoves();

// ---- [S] at-bat: batting and pitching control, the count, pitching
// decisions, hit generation ----
FIELD_PLAYER *GetLineupBatter(int32_t team, int32_t k);
int32_t LookupSpeechNumber(FIELD_PLAYER *player);
int32_t GetControlLevel(FIELD_PLAYER *player);
void BatterControl();
void PitcherControl();
void PitcherWait();
void PickoffThrow();
void BatterBoxControl();
int32_t SwingDecision();
void BatterReady();
void PlanCpuBatter();
int32_t ChoosePitch();
int32_t IsGameOver();
void AnnouncePitchResult();
void HitByPitch();
void GenerateHit(const int32_t *contact);
void NoteLeadChange(int32_t responsible);
void DecidePitchersOfRecord(int32_t winningside);

// ---- [T] fielding ----
void PlanThrowReception(FIELD_PLAYER *receiver, int32_t *point);
void FieldersMeetBall();
void DecideHolderAction();
void AssignFieldingRoles();
void FaceBallAll();
FIELD_PLAYER *GetChaser(); // the fielder chosen to chase the loose ball, or null

// ---- [U] runners ----
void RebuildRunnerSlots();
void MarkForcedRunners();
void ClearRunnerPlayFlags();
void SetReactionDelays();
void SetRunnerDelaysAtPitch();
void SetRunnerDelaysAtPickoff();
void SetRunnerDelaysAtHit();
void ControlRunners();
int32_t AnyRunnerGoing();
int32_t AnyRunnerOnBase();
int32_t AnyRunnerOffBase();
int32_t IsRunnerStillAdvancing();
int32_t AreRunnersSettled();
int32_t AreRunnersDone();
int32_t ResetRunnersAfterPlay();
void HoldRunnersOnWalk();
void SendRunnersBack();
void BreakOnPitch();
void HandleRunnerCommands();
void ClearStealCommitments();
int32_t GetStealingRunner();
void TryTagRunners();

// ---- [V] managers ----
void ChangePitcherIfTired(int32_t side);
void CheckComputerSubstitutions();
void RunDefensiveManager();
void SetOutfieldSettings(int32_t setting, int32_t move);
int32_t SubstitutionPending();

// ---- runners ----
void RunnerArrived(FIELD_PLAYER *runner);
void TryForceOut(FIELD_PLAYER *holder);
FIELD_PLAYER *GetRunnerOnBase(int32_t base);
void MoveRunnerToBase(FIELD_PLAYER *runner, int32_t from, int32_t to, int32_t mode);
void RetireBatter(FIELD_PLAYER *batter);
extern int32_t runnerhesitation; // shared by the computer's runners

// ---- sound: crowd, organ, play-by-play ----
void LoadCrowd();
void OpenPlayByPlay();
void OpenOrgan();
void ExciteCrowd(int32_t amount, int32_t kind);
void PlayCrowdCue(const char *name);
void PlayOrganTune(const char *name);
void FeedSpeechStream();
void UpdateCrowd(int32_t kind);
void NudgeCrowd(int32_t amount);
void RaiseCrowdLevel(int32_t level);
void PlayNextOrganTune();
void AnnounceBatter(int32_t speech, int32_t team, int32_t first);
void AnnounceRunnerGoing();
void AnnounceBunt(int32_t kind, int32_t situation, int32_t speech);
void AnnounceBattedBall(int32_t kind, int32_t zone);
void AnnounceDeepDrive();
void AnnounceDeepDriveResult(int32_t result);
void AnnounceHomeRun();
void AnnounceBuntResult(int32_t safe);
void AnnounceError(int32_t errors, int32_t speech);
void AnnounceHitResult(int32_t clean, int32_t speech, int32_t team, int32_t bases, int32_t rbi);
void AnnounceDoublePlay();
void AnnounceThreeOutsOnPlay();
void AnnounceSideRetired(int32_t leftonbase, int32_t side, int32_t firstpitch, int32_t gameover);
void AnnounceBaseSituation(int32_t outs, int32_t first, int32_t second, int32_t third);
void AnnounceFinalScore(int32_t home, int32_t visitors, int32_t homeruns, int32_t visitorruns,
                        int32_t kind);
void AnnounceInningScore(int32_t inning, int32_t homebatted, int32_t home, int32_t visitors,
                         int32_t homeruns, int32_t visitorruns, int32_t tie);

// ---- sound: what the game closes after a match ----
void FreeCrowd();
void CloseOrgan();
void ClosePlayByPlay();

// ---- [W] display and field graphics the game loads and frees ----
void DeleteReplayFiles();
void ClearDirtyRects();
void InitDirtyRects();
void SetDisplayMode(int32_t mode);
void LoadPreferences();
void DefaultPreferences();
void LoadFieldGraphics();
void FreeFieldGraphics();
void FreeFieldLines();
void ClearGameScreens();
void FreeDisplayBuffers();
// ---- [X] cameras ----
void FreeCameraDefs();
// ---- front end and the derby ----
int32_t PlayStadiumIntro(); // 1 when a key stopped it
int32_t RunHomeRunDerby();  // 1 when quit from the pause menu
void WaitLinkReady();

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
void StartReplayRecording();
void StopReplayRecording();
void SetFixedCamera(int32_t camera);
int32_t GetCameraTransition(); // -1 without a camera move
void ReloadBatterLogo();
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
