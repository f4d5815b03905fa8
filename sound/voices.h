// voices.h - the library's 16 voices: playing patches on them (allocation,
// stealing, handles), the fades and volume envelopes that the sound service
// steps, and the handle operations of the game's sound layer.
#pragma once
#include "patch.h"

#include <cstdint>

constexpr int SOUNDVOICES = 16;

struct SOUND_VOICE {
    int32_t handle;    // on the sound's first voice; -1 on its further voices
    uint8_t others[3]; // the further voices' indices
    int16_t pitch;     // cents
    uint8_t bank;      // 0xFF for the stream voice
    uint8_t pan;       // after all adjustments
    uint8_t state;     // 1 active, 0 free
    uint8_t mode;      // playback mode
    uint8_t priority;
    int32_t start;      // soundclock at allocation
    int32_t fadestep;   // 16.16
    int32_t fadetarget; // 16.16
    int32_t volume;     // 16.16, 0..127
    int32_t envstep;    // 16.16
    int32_t envlevel;   // 16.16
    uint32_t envcounter;
    uint8_t velvolume;
    uint8_t effvolume;
    uint8_t patchpan;
    uint8_t bend;
    uint8_t bendrange;
    uint8_t segments;
    uint8_t segment;
    uint8_t reserved;
    const ENVELOPE_SEGMENT *envelope;
    const uint8_t *volumecurve;
    const int8_t *pancurve;
    const int8_t *bendcurve;
};

struct VOICE_FORMAT {
    uint16_t rate;
    uint8_t bits;
    uint8_t channels;
    uint32_t compression; // 0 PCM, 2 ADPCM
};

extern SOUND_VOICE soundvoices[SOUNDVOICES];
extern VOICE_FORMAT voiceformats[SOUNDVOICES];
extern int32_t handleserial;
extern const ENVELOPE_SEGMENT builtinenvelope[1];

void freeallvoices();
void seedsoundrandom();
int32_t randomvariation(int32_t spread);

int32_t playpatch(void *patch, int32_t bank, int32_t key, int32_t velocity, int32_t voice,
                  int32_t pan, int32_t volume, int32_t bend);
int32_t playpatchset(PATCH_SET *set, int32_t bank, int32_t key, int32_t velocity, int32_t voice,
                     int32_t pan, int32_t volume, int32_t bend);
int32_t playptpatch(PT_PATCH *patch, int32_t bank, int32_t key, int32_t velocity, int32_t voice,
                    int32_t pan, int32_t volume, int32_t bend);
int32_t starttemplate(const SAMPLE_TEMPLATE *sample, int32_t mode, int32_t voice, int32_t pan,
                      int32_t volume, int32_t bend, int32_t bendrange, int32_t cents);
int32_t startptsample(int32_t format, const PT_VARIANT *sample, int32_t mode, int32_t voice,
                      int32_t pan, int32_t volume, int32_t bend, int32_t bendrange, int32_t cents);
int32_t allocvoices(uint32_t mask, int32_t count, int32_t priority, int32_t *handle);
int32_t findvoice(int32_t handle);
void endvoice(int32_t voice);
void calcvoicevolume(int32_t voice);
void setvoicevolume(int32_t voice, int32_t volume);
void stopvoice(int32_t voice);
void silencesamples(void *block, int32_t count, int32_t voice);
int32_t fadesound(int32_t handle, int32_t ticks, int32_t target);
// The fades and envelopes of the voices: every third service pass.
void voicestep();
