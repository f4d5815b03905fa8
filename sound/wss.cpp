// wss.cpp - card 2, the Windows Sound System: its codec plays the buffer
// by demand-mode auto-initialised DMA, polled from the sound service.
#include "cards.h"
#include "codec.h"
#include "dmairq.h"
#include "mixer.h"
#include "sound.h"
#include "voices.h"
#include "cmn/memman.h"
#include "pc/machine.h"
#include "pc/pcmem.h"
#include "pc/ports.h"

#include <cstdlib>

namespace
{

// One driver state: port base and DMA channel from wssconfigure, the format from codecoutput, the
// reserved block and its buffer, and flags for a running codec and for mixing.
struct WSS_DRIVER {
    int32_t base, channel;
    CODEC_OUTPUT out;
    void *block;
    uint8_t *buffer;
    int32_t started, active;
};
WSS_DRIVER wss;

void resetwss()
{
    wss = WSS_DRIVER{};
}
PC_RESET wssreset(resetwss);

const int32_t wssbases[] = {0x530, 0x604, 0xE80, 0xF40};

void freewss()
{
    freemem(wss.block);
    wss.block = nullptr;
    wss.buffer = nullptr;
}

} // namespace

SOUND_CAPS wsscaps()
{
    return 0x3F0B;
}

int32_t wssprobe(int32_t base)
{
    // A base passes only if the low nibble read from base+3 is 4 and bit 7 of base+4 clears within
    // 20000 reads.
    if ((inp((uint16_t)(base + 3)) & 0x0F) != 4) return SOUND_NOCARD;
    int32_t i = 0;
    while (i < 20000 && (inp((uint16_t)(base + 4)) & 0x80))
        i++;
    if (i == 20000) return SOUND_NOCARD;
    // Writes 0x18 through index 0x42 and reads it back; only an echo of 0x18 counts as a card.
    outp((uint16_t)(base + 4), 0x42);
    outp((uint16_t)(base + 5), 0x18);
    outp((uint16_t)(base + 4), 0x42);
    return inp((uint16_t)(base + 5)) == 0x18 ? 0 : SOUND_NOCARD;
}

int32_t wssconfigure()
{
    int32_t base = -1;
    for (int32_t b : wssbases)
        if (wssprobe(b) == 0) {
            base = b;
            break;
        }
    if (base < 0) return SOUND_NOCARD;
    // Channel 1 unless WSSDMA gives 0, 1 or 3; any other number, or text starting with no digits,
    // fails.
    int32_t dma = 1;
    if (const char *text = pcgetenv("WSSDMA")) {
        char *end;
        long v = std::strtol(text, &end, 10);
        if (end == text || (v != 0 && v != 1 && v != 3)) return SOUND_BADENVIRONMENT;
        dma = (int32_t)v;
    }
    static const uint8_t config[4] = {0x11, 0x12, 0, 0x13};
    outp((uint16_t)base, config[dma]);
    // Packs channel over base: channel 1 at 0x530 gives 0x10530, which wssinit splits with &
    // 0xFFFF and >> 16.
    return dma << 16 | base;
}

int32_t wssstart()
{
    // Gives 0 when already running, 1 after starting, and -302 when the codec does not answer.
    if (wss.started) return 0;
    if (waitcodec() < 0) return -302;
    codecmodechange(1);
    codecwrite(10, 0x40);
    codecmodechange(0);
    waitautocal();
    codecmodechange(1);
    codecwrite(8, wss.out.format);
    if (waitcodec() < 0) return -302;
    codecmodechange(0);
    waitautocal();
    codecwrite(6, 0);
    codecwrite(7, 0);
    pcdisable();
    // Auto-initialised over the whole buffer, the transfer wraps to its start, so both halves keep
    // playing while wssupdate refills them.
    programdma(wss.channel, pclin(wss.buffer), (uint32_t)wss.out.buffersize, DMA_DEMANDAUTO);
    codecmodechange(1);
    // The playback count goes to its own registers, 15 and 14.
    codecwrite(15, 0xFF);
    codecwrite(14, 0xFF);
    codecwrite(9, 0x0D);
    codecmodechange(0);
    waitautocal();
    unmaskdma(wss.channel);
    codecwrite(10, 0x00);
    wss.started = 1;
    pcenable();
    return 1;
}

void wssvolume(int32_t level)
{
    // Attenuation from level: 127 gives 0, 0 gives 63, the same for registers 6 and 7.
    codecwrite(6, (uint8_t)((127 - level) / 2));
    codecwrite(7, (uint8_t)((127 - level) / 2));
}

int32_t wssinit(int32_t mode)
{
    wss = WSS_DRIVER{};
    int32_t r = codecoutput(mode, wsscaps(), &wss.out);
    if (r < 0) return r;
    // The buffer is reserved before any card is found, so each later failure releases it through
    // freewss.
    wss.buffer = reservedmabuffer("DMA BUFFER", (uint32_t)wss.out.buffersize, &wss.block);
    if (!wss.buffer) return SOUND_DMABUFFER;
    r = wssconfigure();
    if (r < 0) {
        freewss();
        return r;
    }
    wss.base = r & 0xFFFF;
    wss.channel = r >> 16;
    codec = CODEC_PORTS{(uint16_t)(wss.base + 4), (uint16_t)(wss.base + 5), 0};
    // Both halves are mixed before the codec starts, so the DMA's first pass plays mixed sound.
    dmahalfreset();
    mixinit(wss.out.mixformat, wss.out.rate, endvoice);
    mixbuffer(wss.buffer, wss.out.halfframes);
    mixbuffer(wss.buffer + wss.out.halfsize, wss.out.halfframes);
    if (wssstart() < 0) {
        freewss();
        return -302;
    }
    wssvolume(127);
    wss.active = 1;
    return 0;
}

void wssshutdown()
{
    if (wss.block && wss.started) {
        int flags = pcsaveflags();
        maskdma(wss.channel);
        pcrestoreflags(flags);
        waitcodec();
        codecmodechange(1);
        codecwrite(10, 0x40);
        codecmodechange(0);
        waitautocal();
        wss.started = 0;
    }
    if (wss.block) freewss();
    wss.active = 0;
}

void wssupdate()
{
    // The offset h is added to the buffer to pick the half to refill; a negative h mixes nothing,
    // and so does a clear wss.active, which is set only at the end of wssinit.
    int32_t h = dmahalf(wss.out.halfsize, wss.channel);
    if (h >= 0 && wss.active) mixbuffer(wss.buffer + h, wss.out.halfframes);
}
