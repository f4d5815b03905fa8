// sounddrv.cpp - the driver table, the choice of output mode from a card's
// capabilities, and the start and shut-down of the whole library.
#include "sounddrv.h"
#include "banks.h"
#include "cards.h"
#include "sound.h"
#include "voices.h"
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "pc/machine.h"

namespace
{

// The driver for card 0: its init always succeeds and its caps are 0, so choosesoundmode gives it
// the fallback of 8-bit mono at 8000 Hz.
int32_t silentinit(int32_t)
{
    return 0;
}
void silentnothing() {}
SOUND_CAPS silentcaps()
{
    return 0;
}

} // namespace

// Indexed by SOUND_DRIVER_TYPE; initsound rejects any driver outside 0..SOUNDCARDS-1 before an
// entry is used, and soundlib.card picks the entry whose update and shutdown run.
SOUND_DRIVER sounddrivers[SOUNDCARDS] = {
    {silentinit, silentnothing, silentnothing, silentcaps}, // 0 none
    {gusinit, gusshutdown, gusupdate, guscaps},             // 1 Gravis UltraSound
    {wssinit, wssshutdown, wssupdate, wsscaps},             // 2 Windows Sound System
    {sbinit, sbshutdown, sbupdate, sbcaps},                 // 3 Sound Blaster
    {sbproinit, sbproshutdown, sbproupdate, sbprocaps},     // 4 Sound Blaster Pro
    {sb16init, sb16shutdown, sb16update, sb16caps},         // 5 Sound Blaster 16
    {scapeinit, scapeshutdown, scapeupdate, scapecaps},     // 6 SoundScape
};

SOUND_LIBRARY soundlib;
int32_t soundclock;
int32_t mastervolume;

namespace
{
// Returns the library record, the sound clock and the master volume to zero; it is handed to the
// PC_RESET object below.
void resetsounddrv()
{
    soundlib = SOUND_LIBRARY{};
    soundclock = 0;
    mastervolume = 0;
}
PC_RESET sounddrvreset(resetsounddrv);
} // namespace

// A card number out of range answers 0 capabilities, which leads choosesoundmode to its fallback.
SOUND_CAPS getsoundcaps(int32_t card)
{
    if (card < 0 || card >= SOUNDCARDS) return 0;
    return sounddrivers[card].caps();
}

// A request of -1 wants nothing in particular. Otherwise the wanted mode and rate bits are cut
// down to what the card has, and each list is searched in order for the first bit the card has
// that is also wanted, or any the card has when none wanted is left. Example: request 0x0804 on
// caps 0x0808 gives m = 0, so the first listed mode the card has wins (16-bit stereo), and r =
// 0x0800 keeps 22050 Hz, giving 0x0808.
int32_t choosesoundmode(int32_t request, int32_t card)
{
    static const uint16_t modes[] = {SMODE_16STEREO, SMODE_8STEREO, SMODE_16MONO};
    static const uint16_t rates[] = {SRATE_22050, SRATE_32000, SRATE_16000, SRATE_44100,
                                     SRATE_11025};
    uint32_t wantmodes = request == -1 ? 0 : (uint32_t)request & 0x00FF;
    uint32_t wantrates = request == -1 ? 0 : (uint32_t)request & 0xFF00;
    uint32_t caps = getsoundcaps(card);
    uint32_t m = wantmodes & caps, r = wantrates & caps;
    // Neither list holds these two bits, so they are chosen only when the card has none of the
    // listed ones.
    uint32_t mode = SMODE_8MONO, rate = SRATE_8000;
    for (uint16_t bit : modes)
        if ((caps & bit) && (m == 0 || (m & bit))) {
            mode = bit;
            break;
        }
    for (uint16_t bit : rates)
        if ((caps & bit) && (r == 0 || (r & bit))) {
            rate = bit;
            break;
        }
    return (int32_t)(mode | rate);
}

// Expects a single rate bit; any other value, a whole mode word included, comes out as 22050.
int32_t ratebithz(int32_t ratebit)
{
    switch (ratebit) {
    case SRATE_8000: return 8000;
    case SRATE_11025: return 11025;
    case SRATE_16000: return 16000;
    case SRATE_32000: return 32000;
    case SRATE_44100: return 44100;
    default: return 22050;
    }
}

// The card is not range-checked here; initsound does it. After a failed init the card falls back
// to 0, so later update and shutdown calls go to the silent driver rather than the one that
// failed.
int32_t initsounddriver(int32_t mode, int32_t card)
{
    int32_t result = sounddrivers[card].init(mode);
    soundlib.card = result >= 0 ? card : 0;
    // The timer service and the exit hook are each added once, whether or not the driver started;
    // the flags keep a second start from adding them again.
    if (!soundlib.serviceregistered) {
        addtimer(soundservice);
        soundlib.serviceregistered = 1;
    }
    if (!soundlib.exitregistered) {
        addexitfunction([] { restoresound(); });
        soundlib.exitregistered = 1;
    }
    return result;
}

// The service comes off the timer before the driver shuts down, so its update calls stop first;
// the exit hook stays registered.
int32_t restoresounddriver()
{
    if (soundlib.serviceregistered) {
        removetimer(soundservice);
        soundlib.serviceregistered = 0;
    }
    sounddrivers[soundlib.card].shutdown();
    soundlib.card = 0;
    return 0;
}

void updatesounddriver()
{
    sounddrivers[soundlib.card].update();
}

// A second call while started returns 0 and leaves the mode as it was. Voices, clock, master
// volume and the random seed are set before the driver starts, because the timer service may run
// as soon as it is registered.
int32_t initsound(int32_t mode, int32_t driver)
{
    if (soundlib.initialised) return 0;
    if (driver < 0 || driver >= SOUNDCARDS) return SOUND_PARAMETER;
    freeallvoices();
    soundlib.calls = 0;
    soundclock = 0;
    mastervolume = 127;
    seedsoundrandom();
    int32_t result = initsounddriver(choosesoundmode(mode, driver), driver);
    // The timer service is removed again, and initialised stays 0, so restoresound answers
    // SOUND_NOTSTARTED.
    if (result < 0) {
        restoresounddriver();
        return result;
    }
    soundlib.initialised = 1;
    return 0;
}

// Sounds are stopped and every bank (-1) removed before the driver goes, so nothing still plays
// from the banks' memory. Also runs from the exit hook, where a second call just returns
// SOUND_NOTSTARTED.
int32_t restoresound()
{
    if (!soundlib.initialised) return SOUND_NOTSTARTED;
    stopallsounds();
    removebank(-1);
    if (restoresounddriver() >= 0) soundlib.initialised = 0;
    return 0;
}
