// voices.cpp - the 16 voices: playing patch sets and tagged patches on
// them, allocation with stealing, handles, the voice step of fades and
// envelopes, effective volumes, and the handle operations.
#include "voices.h"
#include "mixer.h"
#include "sound.h"
#include "sounddrv.h"
#include "pc/pcmem.h"
#include "pc/machine.h"

#include <algorithm>
#include <cstring>

// A handle's low 5 bits hold the index of its first voice in this array.
SOUND_VOICE soundvoices[SOUNDVOICES];
// Filled as each voice starts; silencesamples reads it to know how to zero that voice's data.
VOICE_FORMAT voiceformats[SOUNDVOICES];
// Advances by 32 on each allocation, so its low 5 bits stay clear for the voice index.
int32_t handleserial;
// A single full-level segment whose time gives 0xFFFFFFFF / 3 steps; used by PT patches that carry
// no envelope.
const ENVELOPE_SEGMENT builtinenvelope[1] = {{0xFFFFFFFF, 127}};

namespace
{

// The library's own generator for random variations: the game's shared
// and cosmetic numbers stay untouched by whatever sound plays.
uint32_t soundrandomstate = 1;

// A linear congruential step modulo 2^32.
uint32_t soundrandom()
{
    soundrandomstate = soundrandomstate * 1664525u + 1013904223u;
    return soundrandomstate;
}

void resetvoices()
{
    for (SOUND_VOICE &v : soundvoices)
        v = SOUND_VOICE{};
    for (VOICE_FORMAT &f : voiceformats)
        f = VOICE_FORMAT{};
    handleserial = 0;
    soundrandomstate = 1;
}
PC_RESET voicesreset(resetvoices);

// Inclusive on both ends; lo must not exceed hi.
int32_t clamp(int32_t v, int32_t lo, int32_t hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

// What a patch asks of the voice it plays on.
struct VOICE_REQUEST {
    int32_t bank;
    int32_t mode;
    // The caller's volume; fillvoice stores it in 16.16.
    int32_t volume;    // 0..127
    // The patch's own level, already scaled by the note's velocity.
    int32_t velvolume; // 0..127
    // Pitch offset in cents from the sample's own rate.
    int32_t cents;
    int32_t patchpan;
    int32_t pan;
    int32_t bend;
    int32_t bendrange;
    const ENVELOPE_SEGMENT *envelope;
    int32_t segments;
    const uint8_t *volumecurve;
    const int8_t *pancurve;
    const int8_t *bendcurve;
};

// Capping at 127 keeps level * 65536 inside int32_t.
uint32_t envelopelevel(const ENVELOPE_SEGMENT &s)
{
    return s.level > 127 ? 127 : s.level;
}

// Only the sound's description is set here; state, handle, priority and start come from
// allocvoices. Envelope times count service passes, and voicestep runs every third pass, so the
// first segment's time is divided by 3 (30 passes give 10 steps).
void fillvoice(int32_t voice, const VOICE_REQUEST &r)
{
    SOUND_VOICE &v = soundvoices[voice];
    v.volumecurve = r.volumecurve;
    v.pancurve = r.pancurve;
    v.bendcurve = r.bendcurve;
    v.envelope = r.envelope;
    v.mode = (uint8_t)r.mode;
    v.fadestep = 0;
    v.fadetarget = 0;
    v.volume = r.volume * 65536;
    v.velvolume = (uint8_t)r.velvolume;
    v.pitch = (int16_t)clamp(r.cents, -8192, 9599);
    v.patchpan = (uint8_t)r.patchpan;
    v.pan = (uint8_t)r.pan;
    v.bend = (uint8_t)r.bend;
    v.bendrange = (uint8_t)r.bendrange;
    v.bank = (uint8_t)r.bank;
    v.segment = 0;
    // At least one segment, so nextsegment always finds an end.
    v.segments = (uint8_t)clamp(r.segments, 1, 255);
    v.envlevel = (int32_t)envelopelevel(r.envelope[0]) * 65536;
    v.envstep = 0;
    v.envcounter = r.envelope[0].time / 3;
}

// Pan, bend and the curves as the two formats share them.
void steer(VOICE_REQUEST &r, int32_t pan, int32_t bend)
{
    // 64 is the centre: pan 64 keeps the patch pan, and patch pan 80 with pan 30 gives 46. The
    // clamps keep each curve index within 0..127.
    r.pan = clamp(r.patchpan + pan - 64, 0, 127);
    if (r.pancurve) r.pan = clamp(r.pancurve[r.pan], 0, 127);
    r.bend = clamp(bend, 0, 127);
    if (r.bendcurve) r.bend = clamp(r.bendcurve[r.bend], 0, 127);
}

// Allocates the voices, fills the first and starts its sample through
// start; the handle or a code.
template <typename START>
int32_t playon(uint32_t mask, int32_t count, int32_t priority, const VOICE_REQUEST &r, START start)
{
    // The lock holds the service off while the voices are half filled; unlocksound passes its
    // argument through, so each return also drops the lock.
    locksound();
    int32_t handle;
    int32_t voice = allocvoices(mask, count, priority, &handle);
    if (voice < 0) return unlocksound(voice);
    fillvoice(voice, r);
    calcvoicevolume(voice);
    SOUND_VOICE &v = soundvoices[voice];
    if (start(voice, v.pan, v.effvolume, v.bend, v.bendrange, v.pitch) < 0) {
        endvoice(voice);
        handle = SOUND_FAILURE;
    }
    return unlocksound(handle);
}

// -1 lets the patch's mask and priority decide; a named voice is forced with priority 101, which
// can steal any voice, since stored priorities never exceed 101.
int32_t requestedvoices(int32_t voice, uint32_t mask, int32_t priority, uint32_t *outmask,
                        int32_t *outpriority)
{
    if (voice == -1) {
        *outmask = mask;
        *outpriority = priority;
        return 0;
    }
    if (voice < 0 || voice >= SOUNDVOICES) return SOUND_PARAMETER;
    *outmask = 1u << voice;
    *outpriority = 101;
    return 0;
}

int32_t patchflags(uint32_t bits, uint32_t channels, uint32_t compression)
{
    return (bits == 16 ? MIXF_16BIT : 0u) | (channels == 2 ? MIXF_STEREO : 0u) |
           (compression == 2 ? MIXF_ADPCM : 0u);
}

} // namespace

// A fixed seed at each initsound, so the variations repeat the same sequence after every start.
void seedsoundrandom()
{
    soundrandomstate = 0x1997;
}

// r lies in -16384..16383 and is scaled by spread / 16384: spread 100 gives -100..99, and spread 0
// gives 0.
int32_t randomvariation(int32_t spread)
{
    spread = clamp(spread, 0, 65536);
    int32_t r = (int32_t)((soundrandom() & 0x7FFFFFFF) % 32768) - 16384;
    return (int32_t)((int64_t)r * spread / 16384);
}

// Marks each voice free without touching the mixer.
void freeallvoices()
{
    for (SOUND_VOICE &v : soundvoices)
        v.state = 0;
}

int32_t playpatch(void *patch, int32_t bank, int32_t key, int32_t velocity, int32_t voice,
                  int32_t pan, int32_t volume, int32_t bend)
{
    if (!patch) return SOUND_PARAMETER;
    if (std::memcmp(patch, "PATl", 4) == 0)
        return playpatchset((PATCH_SET *)patch, bank, key, velocity, voice, pan, volume, bend);
    if (std::memcmp(patch, "PT", 2) == 0)
        return playptpatch((PT_PATCH *)patch, bank, key, velocity, voice, pan, volume, bend);
    return SOUND_BADFORMAT;
}

// -1 asks for defaults: velocity 127, key 60, volume 127, pan 64. The first template whose key and
// velocity ranges both hold the note is used.
int32_t playpatchset(PATCH_SET *set, int32_t bank, int32_t key, int32_t velocity, int32_t voice,
                     int32_t pan, int32_t volume, int32_t bend)
{
    if (std::memcmp(set->tag, "PATl", 4) != 0) return SOUND_BADFORMAT;
    if (set->version != 1) return SOUND_VERSION;
    if (velocity == -1) velocity = 127;
    if (key == -1) key = 60;
    if (velocity < 0 || velocity > 127 || key < 0 || key > 127) return SOUND_PARAMETER;
    if (!set->prepared) return SOUND_FAILURE;
    const PATCH_TEMPLATE *t = (const PATCH_TEMPLATE *)pcptr(set->first), *found = nullptr;
    for (int i = 0; i < set->templates && !found; i++)
        if (velocity >= t[i].lowvelocity && velocity <= t[i].highvelocity && key >= t[i].lowkey &&
            key <= t[i].highkey)
            found = &t[i];
    if (!found) return SOUND_FAILURE;
    if (volume == -1) volume = 127;
    if (pan == -1) pan = 64;
    if (volume < 0 || volume > 127 || pan < 0 || pan > 127) return SOUND_PARAMETER;
    VOICE_REQUEST r{};
    r.bank = bank;
    r.mode = set->mode;
    r.volume = volume;
    r.volumecurve = (const uint8_t *)pcptr(found->volumecurve);
    r.pancurve = (const int8_t *)pcptr(found->pancurve);
    r.bendcurve = (const int8_t *)pcptr(found->bendcurve);
    r.envelope = (const ENVELOPE_SEGMENT *)pcptr(found->envelope);
    r.segments = found->segments;
    // Set and template pans combine around 64 before the spread and the clamp.
    r.patchpan = set->pan + found->pan - 64;
    if (found->panspread != 0) r.patchpan += randomvariation(found->panspread);
    r.patchpan = clamp(r.patchpan, 0, 127);
    // Example: root key 60, key 72, no fine pitch, gives +1200 cents, an octave up.
    r.cents = set->pitch + found->finepitch - (found->rootkey - key) * 100;
    if (found->pitchspread != 0) r.cents += randomvariation(found->pitchspread);
    steer(r, pan, bend == -1 ? found->bend : bend);
    r.bendrange = found->bendrange;
    // Example: set 127, template 100, no spread, gives 100; velocity 64 then makes 100 * 64 / 127
    // = 50.
    int32_t vv = set->volume * found->volume / 127 + randomvariation(found->volumespread);
    r.velvolume = clamp(vv, 0, 127) * velocity / 127;
    uint32_t mask;
    int32_t priority;
    if (requestedvoices(voice, found->voicemask, found->priority, &mask, &priority) < 0)
        return SOUND_PARAMETER;
    const SAMPLE_TEMPLATE *sample = &found->sample;
    return playon(mask, found->voices, priority, r,
                  [&](int32_t v, int32_t p, int32_t vol, int32_t b, int32_t range, int32_t c) {
                      return starttemplate(sample, set->mode, v, p, vol, b, range, c);
                  });
}

// In streamed mode the mixer gets no data block or loop, only the flag. The format is recorded
// before the mixer starts the voice.
int32_t starttemplate(const SAMPLE_TEMPLATE *s, int32_t mode, int32_t voice, int32_t pan,
                      int32_t volume, int32_t bend, int32_t bendrange, int32_t cents)
{
    if (std::memcmp(s->tag, "TMpl", 4) != 0) return SOUND_BADFORMAT;
    if (s->version != 0) return SOUND_VERSION;
    uint32_t flags = (uint32_t)patchflags(s->bits, s->channels, s->compression);
    uint32_t data = s->data, length = s->length;
    int32_t loopstart = (int32_t)s->loopstart;
    int32_t looplength = (int32_t)(s->loopend - s->loopstart);
    if (mode == PLAYMODE_STREAMED) {
        flags |= MIXF_STREAMED;
        data = length = 0;
        loopstart = looplength = 0;
    }
    voiceformats[voice] = {s->rate, s->bits, s->channels, s->compression == 2 ? 2u : 0u};
    return mixstartvoice(voice, data, length, loopstart, looplength, s->rate, pan, volume, flags,
                         bendpitch(bend, bendrange, cents));
}

// Variants are walked in order; ptvariant's 0 means there is no variant n, and 1 marks the last,
// which is still tried before the walk stops.
int32_t playptpatch(PT_PATCH *patch, int32_t bank, int32_t key, int32_t velocity, int32_t voice,
                    int32_t pan, int32_t volume, int32_t bend)
{
    if (std::memcmp(patch->tag, "PT", 2) != 0) return SOUND_BADFORMAT;
    // Unprepared, its slots hold whatever the file held.
    if (!(patch->flags & 1)) return SOUND_FAILURE;
    if (velocity == -1) velocity = 127;
    if (key == -1) key = 60;
    if (velocity < 0 || velocity > 127 || key < 0 || key > 127) return SOUND_PARAMETER;
    const uint8_t *list = (const uint8_t *)(patch + 1);
    const uint8_t *end = (const uint8_t *)patch + blockbytes(patch);
    PT_VARIANT v;
    int found = 0;
    for (int n = 0;; n++) {
        int r = ptvariant(list, end, n, &v);
        if (r == 0) break;
        const int32_t *p = v.param;
        if (velocity >= p[PT_LOWVELOCITY] && velocity <= p[PT_HIGHVELOCITY] &&
            key >= p[PT_LOWKEY] && key <= p[PT_HIGHKEY]) {
            found = 1;
            break;
        }
        if (r == 1) break;
    }
    if (!found) return SOUND_FAILURE;
    if (volume == -1) volume = 127;
    if (pan == -1) pan = 64;
    if (volume < 0 || volume > 127 || pan < 0 || pan > 127) return SOUND_PARAMETER;
    const int32_t *p = v.param;
    VOICE_REQUEST r{};
    r.bank = bank;
    r.mode = p[PT_MODE];
    r.volume = volume;
    // A zero slot gives 0 without reading memory.
    auto slot = [&](int s) -> uint32_t { return v.curveslot[s] ? pcpeekd(v.curveslot[s]) : 0; };
    r.volumecurve = (const uint8_t *)pcptr(slot(0));
    r.pancurve = (const int8_t *)pcptr(slot(1));
    r.bendcurve = (const int8_t *)pcptr(slot(2));
    r.envelope = (const ENVELOPE_SEGMENT *)pcptr(slot(3));
    r.segments = p[PT_SEGMENTS];
    if (!r.envelope) {
        r.envelope = builtinenvelope;
        r.segments = 1;
    }
    // The tags' values are any 32-bit numbers the file holds: worked out
    // wide, and a pitch far past what the mixer plays held there.
    int64_t patchpan = p[PT_PAN];
    if (p[PT_PANSPREAD] != 0) patchpan += randomvariation(p[PT_PANSPREAD]);
    r.patchpan = (int32_t)std::clamp<int64_t>(patchpan, 0, 127);
    int64_t cents = (int64_t)p[PT_FINEPITCH] - ((int64_t)p[PT_ROOTKEY] - key) * 100;
    if (p[PT_PITCHSPREAD] != 0) cents += randomvariation(p[PT_PITCHSPREAD]);
    // fillvoice holds this further to the int16_t pitch range.
    r.cents = (int32_t)std::clamp<int64_t>(cents, -(1 << 24), 1 << 24);
    // With no bend given, the centre 64 is used, where a patch set takes its template's bend.
    steer(r, pan, bend == -1 ? 64 : bend);
    r.bendrange = clamp(p[PT_BENDRANGE], 0, 255);
    int32_t vv = clamp(p[PT_VOLUME], 0, 127) + randomvariation(p[PT_VOLUMESPREAD]);
    r.velvolume = clamp(vv, 0, 127) * velocity / 127;
    uint32_t mask;
    int32_t priority;
    if (requestedvoices(voice, (uint32_t)p[PT_VOICEMASK], clamp(p[PT_PRIORITY], 0, 101), &mask,
                        &priority) < 0)
        return SOUND_PARAMETER;
    // Only format 0 is played; startptsample rejects the rest.
    int32_t format = patch->format;
    return playon(mask, p[PT_VOICES], priority, r,
                  [&](int32_t vc, int32_t pn, int32_t vol, int32_t b, int32_t range, int32_t c) {
                      return startptsample(format, &v, p[PT_MODE], vc, pn, vol, b, range, c);
                  });
}

// Loop points below -1 are raised to -1. Example: loop -1 to INT32_MAX gives 2^31, held to
// INT32_MAX.
int32_t startptsample(int32_t format, const PT_VARIANT *s, int32_t mode, int32_t voice, int32_t pan,
                      int32_t volume, int32_t bend, int32_t bendrange, int32_t cents)
{
    if (format != 0) return SOUND_BADFORMAT;
    uint32_t compression = s->compression == 2 ? 2 : 0;
    uint32_t flags = (uint32_t)patchflags(s->bits, s->channels, compression);
    uint32_t data = s->dataslot ? pcpeekd(s->dataslot) : 0, length = s->length;
    int32_t loopstart = s->loopstart < -1 ? -1 : s->loopstart;
    int32_t loopend = s->loopend < -1 ? -1 : s->loopend;
    // A bank's loop points are any 32-bit values: the length is worked in
    // 64 bits and held to the mixer's range (a loop from -1 to the largest
    // end is longer than any sample, as the mixer takes it).
    int64_t widelength = (int64_t)loopend - loopstart;
    int32_t looplength = widelength > INT32_MAX ? INT32_MAX : (int32_t)widelength;
    if (mode == PLAYMODE_STREAMED) {
        flags |= MIXF_STREAMED;
        data = length = 0;
        loopstart = looplength = 0;
    }
    voiceformats[voice] = {(uint16_t)s->rate, (uint8_t)s->bits, (uint8_t)s->channels, compression};
    return mixstartvoice(voice, data, length, loopstart, looplength, s->rate, pan, volume, flags,
                         bendpitch(bend, bendrange, cents));
}

// One to four voices. Free voices in the mask are taken first, lowest index first; each further
// pass looks for a voice to steal, where a voice replaces the candidate only when its priority is
// no higher and it started strictly earlier. The candidate is taken only if its priority does not
// exceed the request's. On SOUND_NOCHANNEL no voice changes, though the serial has still advanced.
int32_t allocvoices(uint32_t mask, int32_t count, int32_t priority, int32_t *handle)
{
    count = clamp(count, 1, 4);
    locksound();
    // Wrapping to 0 before the top keeps every handle non-negative, which findvoice requires.
    handleserial = handleserial > INT32_MAX - 32 ? 0 : handleserial + 32;
    int taken[4], n = 0;
    auto istaken = [&](int v) {
        for (int i = 0; i < n; i++)
            if (taken[i] == v) return true;
        return false;
    };
    for (int v = 0; v < SOUNDVOICES && n < count; v++)
        if ((mask >> v & 1) && soundvoices[v].state == 0 && !istaken(v)) taken[n++] = v;
    for (int pass = 0, passes = count - n; pass < passes; pass++) {
        int candidate = -1;
        int32_t candprio = 102, candtime = INT32_MAX;
        for (int v = 0; v < SOUNDVOICES; v++) {
            if (!(mask >> v & 1) || istaken(v)) continue;
            if (soundvoices[v].priority <= candprio && soundvoices[v].start < candtime) {
                candidate = v;
                candprio = soundvoices[v].priority;
                candtime = soundvoices[v].start;
            }
        }
        if (candidate >= 0 && candprio <= priority) taken[n++] = candidate;
    }
    if (n < count) return unlocksound(SOUND_NOCHANNEL);
    *handle = handleserial | taken[0];
    // Stolen voices that lead a sound are stopped through their handle before reuse.
    for (int i = 0; i < n; i++) {
        SOUND_VOICE &v = soundvoices[taken[i]];
        if (v.state && v.handle >= 0) stopsound(v.handle);
    }
    for (int i = 0; i < n; i++) {
        SOUND_VOICE &v = soundvoices[taken[i]];
        v.state = 1;
        v.start = soundclock;
        v.priority = (uint8_t)priority;
        v.handle = i == 0 ? *handle : -1;
    }
    // Up to three further voices are listed on the first; 0xFF marks an unused entry.
    for (int i = 0; i < 3; i++)
        soundvoices[taken[0]].others[i] = (uint8_t)(i + 1 < n ? taken[i + 1] : 0xFF);
    return unlocksound(taken[0]);
}

// A handle is stale once its voice is reused, since the new handle carries a different serial: 69
// & 31 is 5, but voice 5 must still hold 69.
int32_t findvoice(int32_t handle)
{
    if (handle < 0) return SOUND_PARAMETER;
    int32_t v = handle & 31;
    if (v >= SOUNDVOICES) return SOUND_PARAMETER;
    locksound();
    int ok = soundvoices[v].state != 0 && soundvoices[v].handle == handle;
    return unlocksound(ok ? v : SOUND_PARAMETER);
}

void endvoice(int32_t voice)
{
    if (voice >= 0 && voice < SOUNDVOICES) soundvoices[voice].state = 0;
}

// Four 0..127 factors divided by 127^3 (2048383) give 0..127. Example: volume 127, velocity level
// 100, envelope 127, master 127 give 100.
void calcvoicevolume(int32_t voice)
{
    SOUND_VOICE &v = soundvoices[voice];
    int64_t e =
        (int64_t)(v.volume / 65536) * v.velvolume * (v.envlevel / 65536) * mastervolume / 2048383;
    int32_t vol = clamp((int32_t)e, 0, 127);
    if (v.volumecurve) vol = clamp(v.volumecurve[vol], 0, 127);
    v.effvolume = (uint8_t)vol;
}

void setvoicevolume(int32_t voice, int32_t volume)
{
    mixvoicelevel(voice, soundvoices[voice].pan, volume);
}

void stopvoice(int32_t voice)
{
    mixstopvoice(voice);
    // Without a card the mixer was never started and has no callback to
    // free the voice; it is free either way once stopped.
    endvoice(voice);
}

// Setting a volume cancels any fade in progress.
int32_t setsoundvolume(int32_t handle, int32_t volume)
{
    if (!soundlib.initialised) return SOUND_NOTSTARTED;
    if (volume < 0 || volume > 127) return SOUND_PARAMETER;
    locksound();
    int32_t voice = findvoice(handle);
    if (voice < 0) return unlocksound(voice);
    SOUND_VOICE &v = soundvoices[voice];
    v.volume = volume * 65536;
    v.fadestep = 0;
    calcvoicevolume(voice);
    setvoicevolume(voice, v.effvolume);
    return unlocksound(0);
}

// Ticks are 1/100 s and a step comes every third pass, so the step is the gap times 3 over ticks.
// Example: 127 to 0 over 300 ticks gives -83230 per step, 100 steps. Target -1 aims below zero,
// and voicestep stops the sound once the volume turns negative.
int32_t fadesound(int32_t handle, int32_t ticks, int32_t target)
{
    if (!soundlib.initialised) return SOUND_NOTSTARTED;
    if (target < -1 || target > 127) return SOUND_PARAMETER;
    if (ticks < 1) ticks = 1;
    locksound();
    int32_t voice = findvoice(handle);
    if (voice < 0) return unlocksound(voice);
    SOUND_VOICE &v = soundvoices[voice];
    v.fadestep = (int32_t)(((int64_t)target * 65536 - v.volume) * 3 / ticks);
    v.fadetarget = target * 65536;
    return unlocksound(0);
}

int32_t stopsound(int32_t handle)
{
    if (!soundlib.initialised) return SOUND_NOTSTARTED;
    locksound();
    int32_t voice = findvoice(handle);
    if (voice >= 0) stopvoice(voice);
    return unlocksound(voice < 0 ? voice : 0);
}

// Any invalid or stale handle counts as done; before initsound it answers SOUND_NOTSTARTED rather
// than 1.
int32_t sounddone(int32_t handle)
{
    if (!soundlib.initialised) return SOUND_NOTSTARTED;
    return findvoice(handle) < 0 ? 1 : 0;
}

// Uses the handle stored on each active voice and returns 0 whatever the stops return.
int32_t stopallsounds()
{
    for (SOUND_VOICE &v : soundvoices)
        if (v.state) stopsound(v.handle);
    return 0;
}

namespace
{

// One voice's envelope segment change: 1 while the sound goes on.
int nextsegment(SOUND_VOICE &v)
{
    // Past the last segment the sound stops. Otherwise the step is chosen so the level reaches the
    // segment's target after its count: from 127 to 0 over time 30 gives 10 steps of -832307.
    v.segment++;
    if (v.segment >= v.segments) {
        stopsound(v.handle);
        return 0;
    }
    const ENVELOPE_SEGMENT &s = v.envelope[v.segment];
    // A segment shorter than one step takes one step: zero would divide by 0.
    v.envcounter = s.time / 3 ? s.time / 3 : 1;
    v.envstep = (int32_t)(((int64_t)envelopelevel(s) * 65536 - v.envlevel) / (int64_t)v.envcounter);
    return 1;
}

} // namespace

// Only a sound's first voice (handle not negative) is stepped; further voices follow its handle's
// operations.
void voicestep()
{
    for (int i = 0; i < SOUNDVOICES; i++) {
        SOUND_VOICE &v = soundvoices[i];
        if (!v.state || v.handle < 0) continue;
        int changed = 0;
        if (v.fadestep != 0) {
            v.volume += v.fadestep;
            if ((v.fadestep > 0 && v.volume >= v.fadetarget) ||
                (v.fadestep < 0 && v.volume <= v.fadetarget)) {
                v.volume = v.fadetarget;
                v.fadestep = 0;
            }
            // Only a fade to -1 can take the volume below zero; the sound is stopped and the voice
            // left alone.
            if (v.volume < 0) {
                stopsound(v.handle);
                continue;
            }
            changed = 1;
        }
        if (v.envstep != 0) {
            v.envlevel += v.envstep;
            changed = 1;
        }
        // The count is checked before the decrement, so it never wraps below zero; a finished
        // envelope skips the volume update.
        if (v.envcounter == 0 && !nextsegment(v)) continue;
        v.envcounter--;
        if (changed) {
            calcvoicevolume(i);
            if (v.handle >= 0) setvoicevolume(i, v.effvolume);
        }
    }
}

// ADPCM zeroes 8 bytes plus a byte for each stereo frame or for each two mono samples; PCM zeroes
// frames times channels times bytes per sample (100 frames of 16-bit stereo give 400 bytes). Any
// other compression value leaves the block untouched.
void silencesamples(void *block, int32_t count, int32_t voice)
{
    if (!block || count <= 0 || voice < 0 || voice >= SOUNDVOICES) return;
    const VOICE_FORMAT &f = voiceformats[voice];
    uint8_t *p = (uint8_t *)block;
    if (f.compression == 2) {
        size_t bytes = f.channels == 2 ? (size_t)count : ((size_t)count + 1) / 2;
        std::memset(p, 0, 8 + bytes);
    } else if (f.compression == 0) {
        size_t samples = (size_t)count * (f.channels == 2 ? 2 : 1);
        if (f.bits == 16)
            std::memset(p, 0, samples * 2);
        else
            std::memset(p, 0, samples);
    }
}
