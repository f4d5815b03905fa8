// service.cpp - the sound service on the timer: each pass lets the card's
// driver refill its free half buffer and every third pass steps the voices;
// the sound lock holds the service off while the main program changes
// voice and stream records, and makes up the missed calls at unlock.
#include "sounddrv.h"
#include "voices.h"
#include "cmn/init.h"

void soundtick()
{
    soundclock = (int32_t)((uint32_t)soundclock + 1);
    soundlib.passes = (int32_t)((uint32_t)soundlib.passes + 1);
    updatesounddriver();
    if ((uint32_t)soundlib.passes % 3 == 0) voicestep();
}

void soundservice()
{
    if (soundlib.busy) return;
    if (soundlib.locks != 0) {
        soundlib.deferred++;
        return;
    }
    soundlib.busy = 1;
    int32_t hz = sysconfig.TIMERHZ > 0 ? sysconfig.TIMERHZ : 100;
    if (hz != soundlib.timerhz) {
        soundlib.timerhz = hz;
        soundlib.calls = 0;
        soundclock = 0;
    }
    soundlib.calls++;
    uint32_t target = (uint32_t)((uint64_t)soundlib.calls * 100 / (uint32_t)hz);
    while (target >= (uint32_t)soundclock)
        soundtick();
    soundlib.busy = 0;
}

void locksound()
{
    soundlib.locks++;
}

int32_t unlocksound(int32_t value)
{
    if (soundlib.locks > 0) soundlib.locks--;
    if (soundlib.locks == 0)
        while (soundlib.deferred > 0) {
            soundlib.deferred--;
            soundservice();
        }
    return value;
}
