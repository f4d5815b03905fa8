// sounddrv.h - the spine of the sound library: the table of card drivers,
// the choice of output mode, start and shut-down, the sound service that
// the timer runs a hundred times a second, the sound lock, and the search
// for the fitted card.
#pragma once
#include <cstdint>

// Card numbers (byte 1 of the install settings).
enum SOUND_DRIVER_TYPE : int32_t {
    SOUNDCARD_NONE = 0,
    SOUNDCARD_GUS = 1,
    SOUNDCARD_WSS = 2,
    SOUNDCARD_SB = 3,
    SOUNDCARD_SBPRO = 4,
    SOUNDCARD_SB16 = 5,
    SOUNDCARD_SCAPE = 6,
    SOUNDCARDS = 7,
};

// Low byte output modes, high byte rates; a mode word has one of each.
using SOUND_CAPS = uint16_t;
enum : uint16_t {
    SMODE_8MONO = 0x01,
    SMODE_8STEREO = 0x02,
    SMODE_16MONO = 0x04,
    SMODE_16STEREO = 0x08,
    SRATE_8000 = 0x0100,
    SRATE_11025 = 0x0200,
    SRATE_16000 = 0x0400,
    SRATE_22050 = 0x0800,
    SRATE_32000 = 0x1000,
    SRATE_44100 = 0x2000,
};

struct SOUND_DRIVER {
    int32_t (*init)(int32_t mode); // negative: failed, and released what it took
    void (*shutdown)();            // safe when init failed or never ran
    void (*update)();              // once a service pass: refill the free half
    SOUND_CAPS (*caps)();
};
extern SOUND_DRIVER sounddrivers[SOUNDCARDS];

// The library's state.
struct SOUND_LIBRARY {
    int32_t initialised;
    int32_t card; // whose update and shutdown run; 0 after a failure
    int32_t serviceregistered;
    int32_t exitregistered;
    int32_t locks;
    int32_t deferred;
    int32_t busy;
    uint32_t calls;  // service calls since the clock last restarted
    int32_t timerhz; // the rate those calls were counted at
    int32_t passes;  // every pass, never reset
};
extern SOUND_LIBRARY soundlib;
extern int32_t soundclock;   // passes of 1/100 s
extern int32_t mastervolume; // 0..127

int32_t choosesoundmode(int32_t request, int32_t card);
SOUND_CAPS getsoundcaps(int32_t card);
int32_t initsounddriver(int32_t mode, int32_t card);
int32_t restoresounddriver();
void updatesounddriver();
int32_t ratebithz(int32_t ratebit);

void soundservice();
void soundtick();
void locksound();
int32_t unlocksound(int32_t value);

// The installer's autodetect: the fitted card 1..6, or -2.
int32_t detectsoundcard();
int32_t detectblaster();
int32_t detectwss();
