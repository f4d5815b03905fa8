// detect.cpp - finding the fitted card for the installer's autodetect:
// every probe's failure leads to the next, and none ends the program.
#include "cards.h"
#include "sounddrv.h"

int32_t detectblaster()
{
    int32_t port, irq, dma, highdma;
    if (readblaster(&port, &irq, &dma, &highdma) < 0) return -3;
    int32_t version = dspversion();
    if (version < 0x100) return -2;
    if (version < 0x300) return SOUNDCARD_SB;
    if (version < 0x400) return SOUNDCARD_SBPRO;
    return SOUNDCARD_SB16;
}

int32_t detectwss()
{
    static const int32_t bases[] = {0x530, 0x604, 0xE80, 0xF40};
    for (int32_t base : bases)
        if (wssprobe(base) >= 0) return 0;
    return -2;
}

int32_t detectsoundcard()
{
    if (detectgus() >= 0) return SOUNDCARD_GUS;
    if (readsndscapeini() >= 0 && probesndscape() >= 0) return SOUNDCARD_SCAPE;
    int32_t sb = detectblaster();
    if (sb >= 0) return sb;
    if (detectwss() >= 0) return SOUNDCARD_WSS;
    return -2;
}
