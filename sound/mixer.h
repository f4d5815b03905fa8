// mixer.h - the software mixer: 16 voices stepped through sample data at
// their own pitch, summed through the gain table into a 32-bit stereo
// accumulator, and converted to the card's output format. Drivers call
// mixinit once and mixbuffer from their update; the voice manager starts,
// steers and stops the voices under the sound lock.
#pragma once
#include <cstdint>

// Output formats: bit 0 16-bit, bit 1 stereo, bit 2 unsigned 8-bit.
enum : int32_t {
    MIXOUT_16MONO = 1,
    MIXOUT_16STEREO = 3,
    MIXOUT_8MONO = 4,
    MIXOUT_8STEREO = 6,
};

// Voice flags of mixstartvoice.
enum : uint32_t {
    MIXF_16BIT = 0x01,
    MIXF_STEREO = 0x02,
    MIXF_STREAMED = 0x08,
    MIXF_ADPCM = 0x10,
};

constexpr int MIXVOICES = 16;
constexpr int MIXPASSFRAMES = 512;
constexpr int MIXSCRATCHBYTES = 16384;

struct MIX_VOICE;
using MIX_DECODER = void (*)(MIX_VOICE *v, uint32_t need);
using MIX_LOOP = void (*)(MIX_VOICE *v, int32_t *acc, int32_t count);
using MIX_FETCH = int32_t (*)(int voice, MIX_VOICE *v, int32_t left);
// Hands the next block of a streamed voice: its linear address (0 for none)
// and its length in frames (ADPCM: samples a channel).
using MIX_STREAMCALLBACK = void (*)(uint32_t *data, uint32_t *count);
using MIX_ENDCALLBACK = void (*)(int32_t voice);

struct MIX_VOICE {
    uint8_t active;
    uint8_t looped;
    uint8_t adpcm; // 0x10 for ADPCM data
    uint8_t streamed;
    uint32_t flags;
    uint32_t frameshift; // log2 of the bytes a frame of the data
    uint32_t rate;       // Hz of the recording
    uint32_t start;      // frame index (linear address >> frameshift)
    uint32_t end;        // last frame (one-shot), one past the block (streamed)
    uint32_t position;
    uint32_t fraction; // 2^-32 units
    uint32_t loopstart;
    uint32_t loopend;
    uint32_t stepint;  // 0..255
    uint32_t stepfrac; // 2^-32 units
    uint32_t step;     // 8.24
    // ADPCM: indices 0..88 and predictors, left in the low half, right in
    // the high half; positions count samples of a channel.
    uint32_t stepindex;
    uint32_t predictor;
    uint32_t adpcmpos;
    uint32_t adpcmfrac;
    uint32_t adpcmdata; // linear address of the nibbles
    uint32_t adpcmloopstart;
    uint32_t adpcmloopend;
    uint32_t adpcmlength;
    uint32_t savedindex;
    uint32_t savedpredictor;
    MIX_DECODER decoder;
    MIX_LOOP mixloop;
    MIX_FETCH fetch;
    uint32_t leftgain; // gain row x 1024
    uint32_t rightgain;
    const uint8_t *base; // what positions count from: the PC's memory, or mixscratch
};

extern int32_t mixvolumetable[128][256];
extern uint32_t mixpitchtable[1200];
extern int32_t mixaccumulator[MIXPASSFRAMES * 2];
extern uint8_t mixscratch[MIXSCRATCHBYTES];
extern MIX_VOICE mixvoicerecords[MIXVOICES];
extern MIX_VOICE *mixvoices[MIXVOICES];
extern MIX_STREAMCALLBACK mixstreamcallback;

// The mixer's output settings.
struct MIX_OUTPUT {
    uint32_t rate;
    uint32_t frameshift; // 0, 1 or 2
    uint32_t eightbit;
    void (*convert)(uint8_t *out, int32_t frames);
    MIX_ENDCALLBACK endvoice;
    int started; // voices cleared once
};
extern MIX_OUTPUT mixout;

// The limiter's gain on the mix, 16.16 (MIXUNITY: none), carried from pass
// to pass.
constexpr int32_t MIXUNITY = 65536;
extern int32_t mixlimitgain;
// Turns the accumulator's frames down where they would pass the output's
// full scale (mixpass runs it before the converter).
void mixlimit(int32_t frames);

int32_t mixinit(int32_t format, int32_t rate, MIX_ENDCALLBACK endvoice);
void mixbuffer(void *out, int32_t frames);
void mixpass(uint8_t *out, int32_t frames);
// 0, or -1 when the data does not lie inside the PC's memory.
int32_t mixstartvoice(int voice, uint32_t data, uint32_t length, int32_t loopstart,
                      int32_t looplength, uint32_t rate, int32_t pan, int32_t volume,
                      uint32_t flags, int32_t cents);
void mixstopvoice(int voice);
void mixvoicelevel(int voice, int32_t pan, int32_t volume);
int32_t bendpitch(int32_t bend, int32_t range, int32_t cents);
// The step of a voice of rate Hz at cents on the output rate, as 8.24.
void mixsetstep(MIX_VOICE *v, uint32_t rate, int32_t cents);
void mixselectfetch(MIX_VOICE *v);

// Routines the selection chooses from; tests call them one by one.
int32_t fetchoneshot(int voice, MIX_VOICE *v, int32_t left);
int32_t fetchlooped(int voice, MIX_VOICE *v, int32_t left);
int32_t fetchstream(int voice, MIX_VOICE *v, int32_t left);
int32_t fetchadpcm(int voice, MIX_VOICE *v, int32_t left);
int32_t fetchadpcmlooped(int voice, MIX_VOICE *v, int32_t left);
int32_t fetchadpcmstream(int voice, MIX_VOICE *v, int32_t left);
void mix8mono(MIX_VOICE *v, int32_t *acc, int32_t count);
void mix8stereo(MIX_VOICE *v, int32_t *acc, int32_t count);
void mix16mono(MIX_VOICE *v, int32_t *acc, int32_t count);
void mix16stereo(MIX_VOICE *v, int32_t *acc, int32_t count);
void mix16mono8(MIX_VOICE *v, int32_t *acc, int32_t count);
void mix16stereo8(MIX_VOICE *v, int32_t *acc, int32_t count);
void convert16mono(uint8_t *out, int32_t frames);
void convert16stereo(uint8_t *out, int32_t frames);
void convert8mono(uint8_t *out, int32_t frames);
void convert8stereo(uint8_t *out, int32_t frames);
