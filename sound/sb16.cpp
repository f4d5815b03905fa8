// sb16.cpp - card 5, the Sound Blaster 16: 8-bit mono or stereo on the
// 8-bit channel, 16-bit stereo on the 16-bit channel, at the exact output
// rate.
#include "blaster.h"
#include "cards.h"
#include "dmairq.h"
#include "mixer.h"
#include "sound.h"
#include "voices.h"
#include "cmn/memman.h"
#include "pc/machine.h"
#include "pc/pcmem.h"
#include "pc/ports.h"

namespace
{

SB_DRIVER sb16;
int32_t sb16mode; // index into the mode table

// By mode index: what the mode bit asks of the DSP and the mixer.
struct SB16_MODE {
    uint16_t modebit;
    uint8_t command, modebyte;
    int32_t format;
    int32_t sixteen; // the 16-bit channel
    int32_t divisor; // of 8192 for the buffer
};
const SB16_MODE sb16modes[4] = {
    {SMODE_8MONO, 0xC6, 0x00, MIXOUT_8MONO, 0, 4},       // 0: 8-bit mono, unsigned
    {0, 0, 0, 0, 0, 1},                                  // 1: unused
    {SMODE_8STEREO, 0xC6, 0x20, MIXOUT_8STEREO, 0, 2},   // 2: 8-bit stereo, unsigned
    {SMODE_16STEREO, 0xB6, 0x30, MIXOUT_16STEREO, 1, 1}, // 3: 16-bit stereo, signed
};

void resetsb16()
{
    sb16 = SB_DRIVER{};
    sb16mode = 0;
}
PC_RESET sb16reset(resetsb16);

void sb16irq()
{
    inp(sb16.ackport);
    irqeoi(sb16.irq);
}

void sb16stop()
{
    maskdma(sb16.channel);
    disableirq(sb16.irq);
    if (sb16.oldvector) setirqvector(sb16.irq, sb16.oldvector);
    dspwrite(sb16modes[sb16mode].sixteen ? 0xD9 : 0xDA);
    freemem(sb16.block);
    sb16.block = nullptr;
    sb16.active = 0;
}

int32_t sb16start()
{
    const SB16_MODE &m = sb16modes[sb16mode];
    mixbuffer(sb16.buffer, sb16.halfframes);
    mixbuffer(sb16.buffer + sb16.halfsize, sb16.halfframes);
    disableirq(sb16.irq);
    sb16.oldvector = setirqvector(sb16.irq, sb16irq);
    sendeoi();
    enableirq(sb16.irq);
    setupdma(sb16.channel, pclin(sb16.buffer), (uint32_t)sb16.buffersize, DMA_DEMANDAUTO);
    return dspcommands(
        {0x41, (uint8_t)(sb16.rate >> 8), (uint8_t)sb16.rate, m.command, m.modebyte, 0xFF, 0xFF});
}

} // namespace

SOUND_CAPS sb16caps()
{
    return 0x3F0B;
}

int32_t sb16init(int32_t mode)
{
    sb16 = SB_DRIVER{};
    if (mode & SMODE_8MONO)
        sb16mode = 0;
    else if (mode & SMODE_8STEREO)
        sb16mode = 2;
    else if (mode & SMODE_16STEREO)
        sb16mode = 3;
    else
        return SOUND_MODE;
    const SB16_MODE &m = sb16modes[sb16mode];
    sb16.rate = ratebithz(mode & 0xFF00 & sb16caps());
    int32_t d = sb16.rate <= 5500 ? 8 : sb16.rate <= 11025 ? 4 : sb16.rate <= 22050 ? 2 : 1;
    sb16.halfframes = 1024 / d;
    sb16.buffersize = 8192 / (d * m.divisor);
    sb16.halfsize = sb16.buffersize / 2;
    int32_t port, irq, dma, high;
    int32_t r = readblaster(&port, &irq, &dma, &high);
    if (r < 0) return r;
    // 16-bit output needs the 16-bit channel the settings' H names.
    if (m.sixteen && (high < 5 || high > 7)) return SOUND_BADENVIRONMENT;
    sb16.irq = irq;
    sb16.channel = m.sixteen ? high : dma;
    sb16.ackport = m.sixteen ? blaster.ack16 : blaster.readstatus;
    sb16.version = dspversion();
    if (sb16.version < 0x400) return SOUND_NOCARD;
    sb16.buffer = reservedmabuffer("DMABUF", (uint32_t)sb16.buffersize, &sb16.block);
    if (!sb16.buffer) return SOUND_DMABUFFER;
    dmahalfreset();
    mixinit(m.format, sb16.rate, endvoice);
    if (sb16start() < 0) {
        sb16stop();
        return SOUND_HARDWARE;
    }
    sb16.active = 1;
    return 0;
}

void sb16shutdown()
{
    if (sb16.block) sb16stop();
    sb16.active = 0;
}

void sb16update()
{
    sbrefill(sb16);
}
