// soundpc.h - the sound targets' PC: the match's PC with the 100 Hz timer
// and a Sound Blaster 16 started by the sound library, made again after a
// refused input restarts the PC.
#pragma once
#include "matchpc.h"
#include "cmn/inittmr.h"
#include "pc/intr.h"
#include "pc/sound.h"
#include "sound/sound.h"
#include "sound/sounddrv.h"

#include <cstdint>
#include <cstdlib>

inline void startsoundpc()
{
    static int started = 0;
    matchdrive(); // boots the PC the first time
    if (started == matchpcgeneration) return;
    started = matchpcgeneration;
    inittimer(100);
    SOUND_SETUP s;
    s.type = SND_SB16;
    pcsoundsetup(s);
    pcputenv("BLASTER", "A220 I5 D1 H5 T6");
    if (initsound(-1, SOUNDCARD_SB16) != 0) std::abort();
}

// The PC run on for ticks of the 100 Hz timer.
inline void runsoundticks(uint32_t ticks)
{
    uint32_t end = gettimerticks() + ticks;
    while ((int32_t)(gettimerticks() - end) < 0)
        pcidle();
}
