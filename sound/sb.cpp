// sb.cpp - card 3, the Sound Blaster: 8-bit mono through the DSP's time
// constant, a small buffer played endlessly by auto-initialised DMA; DSPs
// before 2.00 play single-cycle blocks that the interrupt restarts.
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

#include <cstring>

namespace
{

// Shared by the interrupt handlers, init, shutdown and refill; a non-null block marks a running
// card for sbshutdown.
SB_DRIVER sb;

void resetsb()
{
    sb = SB_DRIVER{};
}
PC_RESET sbreset(resetsb);

void sbirq()
{
    // Reading the read-status port acknowledges the DSP's 8-bit interrupt before the EOI.
    inp(sb.ackport);
    irqeoi(sb.irq);
}

void sbirqsingle()
{
    inp(sb.ackport);
    // DSPs before 2.00 stop after each single-cycle block, so output restarts with 0x14 and length
    // 0xFFFF (65536 bytes); each byte waits up to 10000 polls for bit 7 of the write port to
    // clear.
    for (uint8_t b : {0x14, 0xFF, 0xFF})
        for (int i = 0; i < 10000; i++)
            if (!(inp(blaster.write) & 0x80)) {
                outp(blaster.write, b);
                break;
            }
    irqeoi(sb.irq);
}

// Undoes a start that failed part way.
int32_t sbfail()
{
    maskdma(sb.channel);
    disableirq(sb.irq);
    // The vector is restored only if one was hooked; the SOUND_HARDWARE result lets sbinit return
    // this call directly.
    if (sb.oldvector) setirqvector(sb.irq, sb.oldvector);
    freemem(sb.block);
    sb.block = nullptr;
    sb.active = 0;
    return SOUND_HARDWARE;
}

} // namespace

SOUND_CAPS sbcaps()
{
    return 0x0F01;
}

int32_t sbinit(int32_t mode)
{
    if (!(mode & SMODE_8MONO)) return SOUND_MODE;
    sb = SB_DRIVER{};
    sb.rate = ratebithz(mode & 0xFF00 & sbcaps());
    // 11025 Hz gives d 2: 256 frames per half and a 512-byte buffer, one byte per 8-bit mono
    // frame.
    int32_t d = sb.rate <= 5500 ? 4 : sb.rate <= 11025 ? 2 : 1;
    sb.halfframes = 512 / d;
    sb.buffersize = 1024 / d;
    sb.halfsize = sb.buffersize / 2;
    int32_t port, irq, dma, high;
    int32_t r = readblaster(&port, &irq, &dma, &high);
    if (r < 0) return r;
    sb.irq = irq;
    sb.channel = dma;
    sb.ackport = blaster.readstatus;
    sb.version = dspversion();
    if (sb.version < 0) return SOUND_HARDWARE;
    sb.buffer = reservedmabuffer("DMA BUFFER", (uint32_t)sb.buffersize, &sb.block);
    if (!sb.buffer) return SOUND_DMABUFFER;
    dmahalfreset();
    if (dspreset() < 0 || settimeconstant(sb.rate, 1) < 0 || dspwrite(0xD1) < 0) return sbfail();
    // 0x80 is unsigned 8-bit silence, played until refills mix real halves.
    std::memset(sb.buffer, 0x80, (size_t)sb.buffersize);
    disableirq(sb.irq);
    sb.oldvector = setirqvector(sb.irq, sb.version < 0x200 ? sbirqsingle : sbirq);
    sendeoi();
    enableirq(sb.irq);
    setupdma(sb.channel, pclin(sb.buffer), (uint32_t)sb.buffersize, DMA_SINGLEAUTO);
    // 0x48 sets a 65536-byte block and 0x1C starts auto-initialised output.
    r = sb.version < 0x200 ? dspcommands({0x14, 0xFF, 0xFF})
                           : dspcommands({0x48, 0xFF, 0xFF, 0x1C});
    if (r < 0) return sbfail();
    sb.active = 1;
    mixinit(MIXOUT_8MONO, sb.rate, endvoice);
    return 0;
}

void sbshutdown()
{
    if (sb.block) {
        // Only 2.00 and later DSPs take 0xDA to leave auto-initialised output.
        if (sb.version >= 0x200) dspwrite(0xDA);
        maskdma(sb.channel);
        dspwrite(0xD3);
        disableirq(sb.irq);
        setirqvector(sb.irq, sb.oldvector);
        freemem(sb.block);
        sb.block = nullptr;
    }
    sb.active = 0;
}

void sbupdate()
{
    sbrefill(sb);
}
