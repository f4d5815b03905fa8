// frate.cpp - the frame-rate meter: frames counted per second of timer
// ticks, with an eight-sample running average.
#include "debug.h"
#include "init.h"
#include "inittmr.h"
#include "font/textman.h"
#include "pc/machine.h"

namespace {

// frames counts calls since the last sample closed. The sample's count becomes rate in 16.16, so
// 30 frames gives 30 << 16.
int32_t frames = 0;     // counted since the last sample
int32_t rate = 0;       // 16.16 frames in the last sample
int32_t average = 0;    // 16.16 mean of the history
// Eight 16.16 samples, oldest first. While historyfilled is 0, the next sample is copied into all
// eight, so the average starts at the first rate instead of climbing up from zero.
int32_t history[8];
int historyfilled = 0;
uint32_t sampletime = 0;
uint32_t printtime = 0;

void resetfrate()
{
    frames = rate = average = 0;
    for (int32_t &h : history) h = 0;
    historyfilled = 0;
    sampletime = printtime = 0;
}
PC_RESET fratereset(resetfrate);

void nullprint(int, int, const char *, ...) {}

// The first decimal digit of a 16.16 value, truncated. For example 0x8000 × 10 >> 16 gives 5.
int32_t tenths(int32_t v) { return (int32_t)((((uint32_t)v & 0xFFFF) * 10) >> 16); }

} // namespace

int32_t framerate(int x, int y, PRINTFUNCTION print, int seconds)
{
    frames++;
    if (sysconfig.TIMERHZ == 0) {
        FATALERROR("cmn\\frate", "framerate - TIMERHZ NOT SET!\n");
        return 0;
    }
    uint32_t now = systicks;
    // A sample closes once TIMERHZ ticks have passed since the last one, or when the tick count
    // reads below sampletime. If frames arrive slowly, the span can be longer than TIMERHZ ticks.
    if (now < sampletime || now - sampletime >= (uint32_t)sysconfig.TIMERHZ) {
        rate = (int32_t)((uint32_t)frames << 16);
        if (!historyfilled) {
            for (int32_t &h : history) h = rate;
            historyfilled = 1;
        } else {
            for (int i = 0; i < 7; i++) history[i] = history[i + 1];
            history[7] = rate;
        }
        int64_t sum = 0;
        for (int32_t h : history) sum += h;
        average = (int32_t)(sum / 8);
        sampletime = now;
        frames = 0;
    }
    // A nonzero seconds holds printing back until that many seconds of ticks have passed since the
    // last print. A seconds of 0 prints on every call.
    if (seconds && now - printtime < (uint32_t)(seconds * sysconfig.TIMERHZ)) return rate;
    print(x, y, "rate=%2d.%d  avg=%2d.%d  %d \n", rate >> 16, tenths(rate), average >> 16, tenths(average),
          (int)systicks);
    printtime = now;
    return rate;
}

void resetframerate()
{
    frames = 0;
    rate = 0;
    average = 0;
    historyfilled = 0;
    printtime = 0;
    // sampletime is set to the current tick count so that the first sample spans a full TIMERHZ.
    // The history's contents stay, but historyfilled is cleared, so the next sample overwrites all
    // of them.
    sampletime = systicks;
}

int32_t frameratedebug()
{
    return framerate(0, 0, debuglevel > 2 ? (PRINTFUNCTION)printdebugat : nullprint, 0);
}

int32_t frameratecount() { return framerate(0, 0, nullprint, 0); }

int32_t frameratescreen()
{
    return framerate(sysconfig.displayx, sysconfig.displayy, drawtextboxf, 0);
}
