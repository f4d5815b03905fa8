// sndpxp.cpp - the game sound layer: opening the library, the bank slots,
// effects, the user volumes and the texts of the library's error codes.
#include "sndpxp.h"
#include "sound/sound.h"
#include "cmn/debug.h"
#include "cmn/files.h"
#include "cmn/loadcall.h"
#include "cmn/memman.h"
#include "instdat/install.h"
#include "game/options.h"
#include "game/paths.h"
#include "game/game.h"
#include "pc/intr.h"
#include "pc/machine.h"

#include <cstdio>
#include <cstring>

namespace
{
// A free slot: no library bank, no loaded files and no voice; usedslot and FindFreeBankSlot treat
// a slot as free only by bank == -1.
constexpr BANK_SLOT EMPTYSLOT = {-1, nullptr, nullptr, -1};
}

int32_t soundstatus = -1;
BANK_SLOT bankslots[NUMBANKSLOTS] = {EMPTYSLOT, EMPTYSLOT, EMPTYSLOT, EMPTYSLOT};
// Each of these slot and voice numbers is -1 while none is in use; silenced compares against
// febankslot, and the volume setters skip a voice that is -1.
int32_t febankslot = -1;
int32_t gamebankslot = -1;
int32_t crowdbankslot = -1;
int32_t musicvoice = -1;
int32_t speechvoice = -1;
int32_t smallbanks;

namespace
{

// The banks whose fault was said: once a run each, as the match loads its
// banks again for every game.
constexpr int TOLDBANKS = 8;
// Up to eight names of 15 characters each; once all are filled, a further bank's fault is not
// recorded and so is told again at each failure.
char toldbanks[TOLDBANKS][16];

// The sound system and the banks of a stopped PC are gone with it.
void resetsndpxp()
{
    for (char *t : toldbanks)
        t[0] = 0;
    soundstatus = -1;
    for (BANK_SLOT &b : bankslots)
        b = EMPTYSLOT;
    febankslot = gamebankslot = crowdbankslot = -1;
    musicvoice = speechvoice = -1;
    smallbanks = 0;
}
// resetsndpxp is handed to a PC_RESET object built at static initialisation.
PC_RESET sndpxpreset(resetsndpxp);

int soundopen()
{
    // Only status 0 counts as open; both -1 and the library's negative error codes mean closed.
    return soundstatus >= 0;
}

int32_t clampvolume(int32_t volume)
{
    // Keeps a volume within 0..127: 200 gives 127, -5 gives 0.
    return volume < 0 ? 0 : volume > 127 ? 127 : volume;
}

// x scaled by v / 127 in 16.16, quotient and fraction formed apart so that
// v = 127 gives exactly 1.0.
int32_t scalevolume(int32_t x, int32_t v)
{
    // For v = 64 the factor is 0 + (64 << 16) / 127 = 33026, so x = 100 gives 100 * 33026 >> 16 =
    // 50; the 64-bit product keeps large x from overflowing.
    int32_t factor = (v / 127 << 16) + (int32_t)(((int64_t)(v % 127) << 16) / 127);
    return (int32_t)(((int64_t)x * factor) >> 16);
}

BANK_SLOT *usedslot(int32_t slot)
{
    // Null when sound is closed, the index is outside 0..3 or the slot holds no bank.
    if (!soundopen() || slot < 0 || slot >= NUMBANKSLOTS || bankslots[slot].bank == -1)
        return nullptr;
    return &bankslots[slot];
}

// During a quick-simulated game only the front-end bank may sound.
int silenced(int32_t slot)
{
    return game.type == 1 && slot != febankslot;
}

void *loadbankfile(const char *name, const char *extension, uint32_t flags)
{
    char file[64];
    // Names too long for the 64-byte buffer are cut short by snprintf.
    std::snprintf(file, sizeof file, "%s%s", name, extension);
    return loadfileadrquiet(MakeSoundPath(file), flags);
}

// A bank that cannot be played takes its sounds with it: the file and the
// loss on the debug console and the error output, once for each bank. A
// fault not given is told by the file: one with data that did not load
// found no memory for it.
void tellbankfault(const char *name, const char *extension, const char *fault)
{
    // A bank already told returns silently; otherwise its name takes the first empty entry.
    for (char *t : toldbanks)
        if (std::strcmp(t, name) == 0) return;
    for (char *t : toldbanks)
        if (!t[0]) {
            std::snprintf(t, sizeof toldbanks[0], "%s", name);
            break;
        }
    char file[64], line[160];
    std::snprintf(file, sizeof file, "%s%s", name, extension);
    const char *path = MakeSoundPath(file);
    // A file that exists with data but still failed to load is reported as "not loaded" rather
    // than missing.
    if (!fault) fault = getfilesizequiet(path) > 0 ? "not loaded" : "missing or empty";
    std::snprintf(line, sizeof line, "%s is %s: the sounds of the %s bank are not played\n", path,
                  fault, name);
    printdebug("%s", line);
    pcwrite(2, line, (int)std::strlen(line));
}

} // namespace

int32_t ReadSoundFile(const char *name, const char *extension, void *block, int32_t capacity)
{
    char file[64];
    std::snprintf(file, sizeof file, "%s%s", name, extension);
    const char *path = MakeSoundPath(file);
    // The size is checked first, so an oversized file is never partly read into the block, and the
    // file's size, not the capacity, is returned.
    int32_t size = getfilesizequiet(path);
    if (size <= 0 || size > capacity) return 0;
    return readfilequiet(path, block, capacity) ? size : 0;
}

int32_t OpenSound()
{
    // After a failed start sounddriver is 0, so later calls return -1 at once without calling
    // initsound again.
    if (soundstatus >= 0) return soundstatus;
    if (sounddriver == 0) {
        soundstatus = -1;
        return -1;
    }
    soundstatus = initsound(-1, sounddriver);
    if (soundstatus < 0) {
        sounddriver = 0;
    } else {
        // Slots are cleared and the stored gv volumes pushed to the library only after a
        // successful start.
        ClearBankSlots();
        ApplyMusicVolume();
        ApplyEffectVolumes();
    }
    return soundstatus;
}

void CloseSound()
{
    if (!soundopen()) return;
    // Freeing a slot that holds no bank just returns -1, so all four are passed to FreeSoundBank.
    stopallsounds();
    for (int32_t slot = 0; slot < NUMBANKSLOTS; slot++)
        FreeSoundBank(slot);
    restoresound();
}

void ReportSoundError(int32_t code)
{
    static const char *const texts[] = {
        "SOUND: General failure\n",
        "SOUND: Audio Card Not Detected\n",
        "SOUND: Environment Variable Not Set\n",
        "SOUND: Error in Environment Variable\n",
        "SOUND: Error Reading/Writing Hardware\n",
        "SOUND: Error allocating buffers for DMA\n",
        "SOUND: Error allocating buffers for DMA\n",
        "SOUND: Error in parameter passed to function\n",
        "SOUND: Could not allocate channel or handle\n",
        "SOUND: No usable driver is currently inited\n",
        "SOUND: Incompatible version of something\n",
        "SOUND: Mode is not supported by this driver\n",
        "SOUND: Too many sequences have been added\n",
        "SOUND: Not Initialized\n",
    };
    // Non-negative values are voices, not errors: -1..-14 index texts[0..13], so -2 prints the
    // card-not-detected line.
    if (code >= 0) return;
    if (code >= -14)
        printdebug("%s", texts[-code - 1]);
    else
        printdebug("SOUND: UNKNOWN ERROR %d\n", code);
}

int32_t FindFreeBankSlot()
{
    for (int32_t slot = 0; slot < NUMBANKSLOTS; slot++)
        if (bankslots[slot].bank == -1) return slot;
    return -1;
}

void ClearBankSlots()
{
    // The header and data pointers are dropped without being freed.
    for (BANK_SLOT &s : bankslots)
        s = {-1, nullptr, nullptr, -1};
}

int32_t LoadSoundBank(const char *name)
{
    if (!soundopen()) return -1;
    int32_t slot = FindFreeBankSlot();
    if (slot < 0) return -1;
    BANK_SLOT &s = bankslots[slot];
    // The bank number stays -1 until addbank succeeds, so the slot remains free through every
    // failure below.
    s.header = s.data = nullptr;
    s.header = loadbankfile(name, ".bkh", MB_HIGH);
    if (!s.header) {
        tellbankfault(name, ".bkh", nullptr);
        return -1;
    }
    s.data = loadbankfile(name, ".bkd", 0);
    if (!s.data) {
        tellbankfault(name, ".bkd", nullptr);
        // The header is freed when the data fails, so a failed load leaves no memory held by the
        // slot.
        freemem(s.header);
        s.header = nullptr;
        return -1;
    }
    if (addbank(s.header, s.data, &s.bank) < 0) {
        tellbankfault(name, ".bkh", "damaged");
        s.bank = -1;
        freemem(s.data);
        freemem(s.header);
        s.header = s.data = nullptr;
        return -1;
    }
    return slot;
}

int32_t FreeSoundBank(int32_t slot)
{
    BANK_SLOT *s = usedslot(slot);
    if (!s) return -1;
    // A still-sounding last voice is stopped and waited on (two seconds at most) before the bank
    // is removed and its memory freed.
    if (s->lastvoice >= 0 && !sounddone(s->lastvoice)) {
        stopsound(s->lastvoice);
        WaitSoundDone(s->lastvoice, 0);
    }
    removebank(s->bank);
    if (s->header) freemem(s->header);
    if (s->data) freemem(s->data);
    *s = {-1, nullptr, nullptr, -1};
    return 0;
}

int32_t PlayEffect(int32_t slot, int32_t sample)
{
    // A silenced slot returns 0 without touching its voice.
    if (silenced(slot)) return 0;
    BANK_SLOT *s = usedslot(slot);
    if (!s) return -1;
    // With effects volume 0 nothing plays, and the previous lastvoice is returned unchanged.
    if (gv.sfxvol != 0) s->lastvoice = playsound(s->bank, sample, gv.sfxvol);
    // A negative result from playsound is printed as its error text.
    ReportSoundError(s->lastvoice);
    return s->lastvoice;
}

int32_t PlayEffectAtVolume(int32_t slot, int32_t sample, int32_t volume)
{
    if (silenced(slot)) return 0;
    BANK_SLOT *s = usedslot(slot);
    if (!s) return -1;
    // The requested volume is scaled by the effects volume: 120 at sfxvol 64 plays at 60.
    if (gv.sfxvol != 0) s->lastvoice = playsound(s->bank, sample, ScaleEffectsVolume(volume));
    return s->lastvoice;
}

int32_t PlayEffectPanned(int32_t slot, int32_t sample, int32_t pan, int32_t volume, int32_t bend)
{
    if (silenced(slot)) return 0;
    BANK_SLOT *s = usedslot(slot);
    if (!s) return -1;
    if (gv.sfxvol != 0)
        s->lastvoice = playsoundex(s->bank, sample, pan, ScaleEffectsVolume(volume), bend);
    return s->lastvoice;
}

int32_t StopEffect(int32_t slot)
{
    if (!soundopen()) return -1;
    if (slot < 0 || slot >= NUMBANKSLOTS) return -1;
    // Only the last voice started from the slot is stopped; earlier ones play on.
    return stopsound(bankslots[slot].lastvoice);
}

void WaitSoundDone(int32_t voice, int32_t ticks)
{
    // A tick is 10000 microseconds, and negative ticks count as 0: ticks 50 wait at most 0.5 s
    // plus 2 s.
    uint64_t end = pcclock_us() + (uint64_t)(ticks > 0 ? ticks : 0) * 10000 + 2000000;
    while (!sounddone(voice) && pcclock_us() < end)
        pcidle();
}

void SetMusicVolume(int32_t volume)
{
    // The value is stored even while sound is closed, and OpenSound applies it later.
    gv.musicvol = (uint8_t)clampvolume(volume);
    if (soundopen() && musicvoice >= 0) setsoundvolume(musicvoice, gv.musicvol);
}

void SetCrowdVolume(int32_t volume)
{
    gv.crowdvol = (uint8_t)clampvolume(volume);
}

void SetEffectsVolume(int32_t volume)
{
    gv.sfxvol = (uint8_t)clampvolume(volume);
}

void SetSpeechVolume(int32_t volume)
{
    gv.speechvol = (uint8_t)clampvolume(volume);
    if (soundopen() && speechvoice >= 0) setsoundvolume(speechvoice, SpeechLoudness(gv.speechvol));
}

int32_t SpeechLoudness(int32_t volume)
{
    // Rounded to the nearest: 127 * 62259 + 0x8000 gives 7939661, which shifted by 16 is 121.
    return (int32_t)(((int64_t)volume * SPEECHFACTOR + 0x8000) >> 16);
}

int32_t ScaleEffectsVolume(int32_t value)
{
    return scalevolume(value, gv.sfxvol);
}

int32_t ScaleCrowdVolume(int32_t value)
{
    return scalevolume(value, gv.crowdvol);
}

void ApplyVolumes()
{
    // Only music reaches the library here; the crowd and effects values are just re-clamped and
    // used at the next play.
    SetMusicVolume(gv.musicvol);
    SetEffectsVolume(gv.sfxvol);
    SetCrowdVolume(gv.crowdvol);
}

void ApplyMusicVolume()
{
    SetMusicVolume(gv.musicvol);
}

void ApplyEffectVolumes()
{
    SetEffectsVolume(gv.sfxvol);
    SetCrowdVolume(gv.crowdvol);
}

void MuteAllVolumes()
{
    // The gv volumes themselves become 0, so a later ApplyVolumes keeps everything muted.
    SetMusicVolume(0);
    SetCrowdVolume(0);
    SetEffectsVolume(0);
}

void MuteMusic()
{
    SetMusicVolume(0);
}

void MuteEffects()
{
    SetCrowdVolume(0);
    SetEffectsVolume(0);
}

namespace
{
// The bat's thresholds of contact power and the volumes of its samples.
constexpr int32_t CONTACT_T0 = 20, CONTACT_T1 = 35, CONTACT_T2 = 48;
constexpr int32_t CONTACT_HARD = 120;
constexpr int32_t CONTACT_MEDIUMLOW = 70, CONTACT_WEAKLOW = 60, CONTACT_LOWEST = 30;
constexpr int32_t GAMEBATTED_BUNT = 5; // game.hitkind of a bunt
enum : int32_t { SAMPLE_HARD = 1, SAMPLE_BUNT = 3, SAMPLE_MEDIUM = 8, SAMPLE_WEAK = 18 };

int32_t limit(int32_t v, int32_t lo, int32_t hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}
} // namespace

void PlayBatContact(int32_t power)
{
    if (!soundopen()) return;
    // A bunt always plays its own sample at the plain effects volume, whatever the power.
    if (game.hitkind == GAMEBATTED_BUNT) {
        PlayEffect(gamebankslot, SAMPLE_BUNT);
        return;
    }
    // Above 48 the hard sample plays at 120.
    if (power > CONTACT_T2) {
        PlayEffectAtVolume(gamebankslot, SAMPLE_HARD, CONTACT_HARD);
    } else if (power > CONTACT_T1) {
        // For 36..48 the hard and medium samples are crossfaded: power 42 gives v = 7 * 120 / 13 =
        // 64, so hard plays at 64 and medium at 63.
        int32_t v = (power - CONTACT_T1) * CONTACT_HARD / (CONTACT_T2 - CONTACT_T1);
        PlayEffectAtVolume(gamebankslot, SAMPLE_HARD, v < 127 ? v : 127);
        int32_t rest = 127 - v < 0 ? v - 127 : 127 - v;
        PlayEffectAtVolume(gamebankslot, SAMPLE_MEDIUM, limit(rest, 0, 127));
    } else if (power > CONTACT_T0) {
        // For 21..35 the medium volume rises from 70 towards 127: power 28 gives 8 * 57 / 15 + 70
        // = 100.
        int32_t v = (power - CONTACT_T0) * (127 - CONTACT_MEDIUMLOW) / (CONTACT_T1 - CONTACT_T0) +
                    CONTACT_MEDIUMLOW;
        PlayEffectAtVolume(gamebankslot, SAMPLE_MEDIUM, limit(v, CONTACT_LOWEST, 127));
    } else {
        // For 20 and below, power 10 gives 67 * 10 / 20 + 60 = 93; a negative power such as -20
        // gives -7, which is raised to 30.
        int32_t v = (127 - CONTACT_WEAKLOW) * power / CONTACT_T0 + CONTACT_WEAKLOW;
        PlayEffectAtVolume(gamebankslot, SAMPLE_WEAK, limit(v, CONTACT_LOWEST, 127));
    }
}
