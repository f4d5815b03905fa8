// crowd.cpp - the crowd engine: the excitement level and its target, the
// two loops' volume curves, the cheers and the cues.
#include "audio/crowd.h"
#include "audio/sndpxp.h"
#include "sound/banks.h"
#include "sound/sound.h"

#include "cmn/files.h"
#include "cmn/memman.h"
#include "game/game.h"
#include "game/options.h"
#include "game/paths.h"
#include "match/cosmetic.h"
#include "match/zone.h"
#include "pc/machine.h"

#include <cstdio>
#include <initializer_list>

// Shared by every crowd call. Both resetcrowd and LoadCrowd rebuild it, and a voice or bank of -1
// means none.
CROWD_STATE crowd;

namespace
{

// The loops: crowd bank sample, pan, and the volume at levels 100, 866, 1633.
struct CROWD_LOOP {
    int32_t sample, pan, low, mid, high;
};
constexpr CROWD_LOOP crowdloops[2] = {{33, 54, 20, 50, 175}, {32, 74, 20, 110, 150}};
constexpr int32_t LOOPFACTOR = 42598; // 0.65 in 16.16

// Per game tick, 16.16.
constexpr int32_t CROWDRISE = 602931; // 9.2
constexpr int32_t CROWDFALL = 275251; // 4.2
constexpr int32_t CROWDSINK = 183500; // 2.8

// Crowd bank samples for the two cheers ExciteCrowd may play.
constexpr int32_t CHEERA = 34, CHEERB = 35;
// The fade length used both for fadesound and for the wait that follows it.
constexpr int32_t CUEFADE = 70;

// Zeroing alone is not enough: every check treats a handle of 0 or more as live, so the voices and
// the cue bank are set to -1.
void resetcrowd()
{
    crowd = CROWD_STATE{};
    crowd.loopvoice[0] = crowd.loopvoice[1] = -1;
    crowd.cuebank = crowd.cuevoice = -1;
}
PC_RESET crowdreset(resetcrowd);

// The guards every call but LoadCrowd passes.
int crowdheard()
{
    // Sound must be up, the game must not be of type 1, and a crowd bank must be loaded.
    return soundstatus >= 0 && game.type != 1 && crowdbankslot != -1;
}

int32_t clamp(int32_t v)
{
    return v < crowd.minimum ? crowd.minimum : v > crowd.maximum ? crowd.maximum : v;
}

// ticks x rate, 16.16, to the nearest whole number.
int32_t bytick(int32_t ticks, int32_t rate)
{
    // Rounds by adding half before the shift, with a 64-bit product. For 2 ticks at CROWDRISE,
    // 1205862 + 32768 shifted by 16 gives 18.
    return (int32_t)(((int64_t)ticks * rate + 0x8000) >> 16);
}

} // namespace

// The state is cleared before the guards, so a match without sound still sees no voices. The three
// cue blocks are reserved only once the bank loads; PlayCrowdCue needs all three.
void LoadCrowd()
{
    crowd.active = crowd.loopsrunning = crowd.hold = 0;
    crowd.loopvoice[0] = crowd.loopvoice[1] = -1;
    crowd.level = crowd.target = 0;
    crowd.maximum = CROWDMAX;
    crowd.minimum = CROWDMIN;
    crowd.loopvolume = 0;
    crowd.cueheader = crowd.cuedata = crowd.cuebankblock = nullptr;
    crowd.cuebank = crowd.cuevoice = -1;
    if (soundstatus < 0 || game.type == 1) return;
    crowdbankslot = LoadSoundBank(smallbanks ? "crowdsml" : "crowd");
    if (crowdbankslot < 0) return;
    crowd.cueheader = reservememadr("CrdSfxH", CROWDCUEHEADER, 0);
    crowd.cuedata = reservememadr("CrdSfxD", CROWDCUEDATA, 0);
    crowd.cuebankblock = reservememadr("sfxcrowd", banksize(), 0);
}

// The loops stop before their bank is freed. The cue fades out and is waited on before its bank
// and blocks go.
void FreeCrowd()
{
    if (crowdbankslot < 0) return;
    StopCrowdLoops();
    FreeSoundBank(crowdbankslot);
    crowdbankslot = -1;
    StopCrowdCue(1);
    if (crowd.cuebank >= 0) removebank(crowd.cuebank);
    crowd.cuebank = -1;
    for (void *block : {crowd.cueheader, crowd.cuedata, crowd.cuebankblock})
        if (block) freemem(block);
    crowd.cuevoice = -1;
    crowd.cueheader = crowd.cuedata = crowd.cuebankblock = nullptr;
}

void UpdateCrowd(int32_t command)
{
    if (!crowdheard()) return;
    // At crowd volume 0 the loops stop and active drops, so the next update after the volume
    // returns starts them again.
    if (gv.crowdvol == 0) {
        if (crowd.active) {
            crowd.active = 0;
            StopCrowdLoops();
        }
        return;
    }
    switch (command) {
    case 0: {
        if (crowd.hold) return;
        // game.step counts the ticks since the last update. The level steps toward the target at
        // the rise or fall rate and stops on it rather than overshooting.
        int32_t ticks = game.step;
        if (crowd.level < crowd.target) {
            crowd.level += bytick(ticks, CROWDRISE);
            if (crowd.level > crowd.target) crowd.level = crowd.target;
        } else if (crowd.level > crowd.target) {
            crowd.level -= bytick(ticks, CROWDFALL);
            if (crowd.level < crowd.target) crowd.level = crowd.target;
        }
        // The target sinks on every update, so without new excitement the level drifts down to the
        // minimum.
        crowd.target -= bytick(ticks, CROWDSINK);
        if (crowd.target < crowd.minimum) crowd.target = crowd.minimum;
        if (!crowd.active) {
            crowd.active = 1;
            StartCrowdLoops();
        }
        SetCrowdLoopVolumes(crowd.level);
        break;
    }
    case 1:
        StopCrowdLoops();
        crowd.hold = 1;
        break;
    case 2:
        StartCrowdLoops();
        crowd.hold = 0;
        break;
    }
}

void RaiseCrowdLevel(int32_t amount)
{
    if (!crowdheard()) return;
    crowd.target = clamp(crowd.target + amount);
}

void ExciteCrowd(int32_t amount, int32_t kind)
{
    if (!crowdheard()) return;
    if (kind == 2) {
        crowd.target = clamp(crowd.target + amount);
        return;
    }
    if (game.batside == 0) {
        crowd.target = clamp(crowd.target + (kind == 1 ? amount : amount >> 1));
        // The cheer is a cosmetic draw: the shared numbers never hear it.
        uint32_t r = NextCosmetic() & 0x7fff;
        if (r < 10922)
            PlayCrowdEffect(crowdbankslot, CHEERA);
        else if (r < 21844)
            PlayCrowdEffect(crowdbankslot, CHEERB);
    } else {
        crowd.target = clamp(crowd.target + (kind == 1 ? amount >> 1 : amount));
    }
}

// Takes an amount and does nothing with it.
void NudgeCrowd(int32_t) {}

void PlayCrowdCue(const char *name)
{
    if (!crowdheard() || !crowd.cueheader || !crowd.cuedata || !crowd.cuebankblock) return;
    // The old cue is cut at once, not faded, before its bank is removed and replaced.
    StopCrowdCue(0);
    if (crowd.cuebank >= 0) removebank(crowd.cuebank);
    crowd.cuebank = -1;
    // Both files whole within their blocks, or no cue at all: half a pair
    // would play whatever the blocks held before. The patch is held to the
    // bytes read, not to the blocks, for the same reason.
    int32_t headerbytes = ReadSoundFile(name, ".pth", crowd.cueheader, CROWDCUEHEADER);
    int32_t databytes = headerbytes ? ReadSoundFile(name, ".ptd", crowd.cuedata, CROWDCUEDATA) : 0;
    if (!databytes) return;
    crowd.cuebank = createbank(crowd.cuebankblock);
    if (crowd.cuebank < 0 ||
        addbanksoundin(crowd.cuebank, &crowd.cuesample, crowd.cueheader, (uint32_t)headerbytes,
                       crowd.cuedata, (uint32_t)databytes) < 0) {
        ReportSoundError(crowd.cuebank < 0 ? crowd.cuebank : SOUND_BADFORMAT);
        return;
    }
    // The cue plays at full scale before the crowd volume is applied.
    crowd.cuevoice = playsound(crowd.cuebank, crowd.cuesample, ScaleCrowdVolume(127));
    ReportSoundError(crowd.cuevoice);
}

void StopCrowdCue(int32_t fade)
{
    // Nothing happens when there is no cue voice or it has already finished. Otherwise it waits
    // for the fade or the stop to end.
    if (soundstatus < 0 || crowd.cuevoice < 0 || sounddone(crowd.cuevoice)) return;
    if (fade)
        fadesound(crowd.cuevoice, CUEFADE, -1);
    else
        stopsound(crowd.cuevoice);
    WaitSoundDone(crowd.cuevoice, fade ? CUEFADE : 0);
}

// -1 for a bad slot or an empty bank. At crowd volume 0 nothing plays, and the slot's earlier
// voice is returned. Cheers play at loop A's last volume.
int32_t PlayCrowdEffect(int32_t slot, int32_t sample)
{
    if (slot < 0 || slot >= NUMBANKSLOTS || bankslots[slot].bank < 0) return -1;
    if (gv.crowdvol != 0)
        bankslots[slot].lastvoice = playsound(bankslots[slot].bank, sample, crowd.loopvolume);
    return bankslots[slot].lastvoice;
}

void CrowdLoopVolumes(int32_t level, int32_t volume[2])
{
    int32_t f = CalcRangeFraction(level, CROWDMIN, CROWDMAX, CROWDMID);
    for (int i = 0; i < 2; i++) {
        const CROWD_LOOP &l = crowdloops[i];
        // Products floored by the arithmetic shift.
        int64_t span = f < 0 ? l.mid - l.low : l.high - l.mid;
        int32_t v = l.mid + (int32_t)(((int64_t)f * span) >> 16);
        v = (int32_t)(((int64_t)v * LOOPFACTOR) >> 16);
        v = ScaleCrowdVolume(v);
        volume[i] = v < 0 ? 0 : v > 127 ? 127 : v;
    }
}

void SetCrowdLoopVolumes(int32_t level)
{
    int32_t v[2];
    CrowdLoopVolumes(level, v);
    // The volumes are computed even when the loops are stopped, but only running loops take them.
    if (!crowd.loopsrunning) return;
    crowd.loopvolume = v[0];
    for (int i = 0; i < 2; i++)
        if (crowd.loopvoice[i] >= 0) setsoundvolume(crowd.loopvoice[i], v[i]);
}

void StartCrowdLoops()
{
    // The loops start through the effects: at effects volume 0 nothing
    // starts, and the slot's handle of an earlier effect is not taken for
    // a loop.
    if (crowd.loopsrunning || gv.sfxvol == 0) return;
    for (int i = 0; i < 2; i++) {
        int32_t voice =
            PlayEffectPanned(crowdbankslot, crowdloops[i].sample, crowdloops[i].pan, 0, 64);
        crowd.loopvoice[i] = voice >= 0 ? voice : -1;
    }
    // If neither loop started, loopsrunning stays 0 so a later call tries again.
    if (crowd.loopvoice[0] < 0 && crowd.loopvoice[1] < 0) return;
    crowd.loopsrunning = 1;
    SetCrowdLoopVolumes(crowd.level);
}

void StopCrowdLoops()
{
    if (!crowd.loopsrunning) return;
    for (int32_t &voice : crowd.loopvoice) {
        if (voice < 0) continue;
        if (!sounddone(voice)) stopsound(voice);
        // Each voice is waited out before its handle is cleared.
        WaitSoundDone(voice, 0);
        voice = -1;
    }
    crowd.loopsrunning = 0;
}

void PauseCrowdLoops()
{
    if (crowdheard()) StopCrowdLoops();
}

void ResumeCrowdLoops()
{
    if (crowdheard()) StartCrowdLoops();
}
