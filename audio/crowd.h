// crowd.h - the crowd of a match: two endless loops of the crowd bank whose
// volumes follow an excitement level, random cheers, and one-shot cues
// (applause, boos, an "oh") read from patch files when asked for. Nothing
// of it runs in a quick-simulated game or without a crowd bank.
#pragma once
#include <cstdint>

constexpr int32_t CROWDMIN = 100;
constexpr int32_t CROWDMID = 866;
constexpr int32_t CROWDMAX = 1633;

struct CROWD_STATE {
    int32_t active;       // the first update of the match started the loops
    int32_t loopsrunning; // the two loop voices play
    int32_t loopvoice[2]; // loop A (sample 33, pan 54) and loop B (sample 32, pan 74)
    int32_t hold;         // the level stands still
    int32_t level;        // the excitement now: 0 at match start, then 100..1633
    int32_t target;       // where the level moves to, 100..1633
    int32_t maximum;
    int32_t minimum;
    int32_t loopvolume; // loop A's last volume: the cheers play at it
    void *cueheader;    // "CrdSfxH": the cue's ".pth"
    void *cuedata;      // "CrdSfxD": the cue's ".ptd"
    void *cuebankblock; // "sfxcrowd": the cue's one-sample bank
    int32_t cuebank;    // -1 none
    int32_t cuesample;
    int32_t cuevoice; // -1 none
};
extern CROWD_STATE crowd;

constexpr int32_t CROWDCUEHEADER = 100;
constexpr int32_t CROWDCUEDATA = 179000;

void LoadCrowd();
void FreeCrowd();
// 0 once a frame: the level moves and the loops follow; 1 stops the loops
// and holds the level; 2 starts them again and lets it go.
void UpdateCrowd(int32_t command);
void RaiseCrowdLevel(int32_t amount);
// A reaction to a play: kind 2 whoever bats; kind 1 for the batting side
// (the whole amount for the home team, half for the visitors), kind 0
// against it (half for the home team, the whole for the visitors). The home
// crowd cheers now and then.
void ExciteCrowd(int32_t amount, int32_t kind);
void NudgeCrowd(int32_t amount);
void PlayCrowdCue(const char *name);
void StopCrowdCue(int32_t fade);
int32_t PlayCrowdEffect(int32_t slot, int32_t sample);
// The two loops' volumes at a level, scaled by the crowd volume.
void CrowdLoopVolumes(int32_t level, int32_t volume[2]);
void SetCrowdLoopVolumes(int32_t level);
void StartCrowdLoops();
void StopCrowdLoops();
void PauseCrowdLoops();
void ResumeCrowdLoops();
