// sbpro.cpp - card 4, the Sound Blaster Pro: 8-bit mono or stereo in
// high-speed auto-initialised output, with a real-mode stub that
// acknowledges interrupts arriving while the processor is in real mode.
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

// Shared by the handler, start, stop and refill; a non-null block means the card runs.
SB_DRIVER pro;

void resetsbpro()
{
    pro = SB_DRIVER{};
}
PC_RESET sbproreset(resetsbpro);

void sbproirq()
{
    inp(pro.ackport);
    irqeoi(pro.irq);
}

// The real-mode stub: mov dx, ack port; in al, dx; mov al, 20h;
// [out 0A0h, al;] out 20h, al; iret. It acknowledges at the card's own
// base + 0x0E, whatever the base.
int stubbytes(uint8_t *s, uint16_t ack, int32_t irq)
{
    int n = 0;
    s[n++] = 0xBA;
    s[n++] = (uint8_t)ack;
    s[n++] = (uint8_t)(ack >> 8);
    s[n++] = 0xEC;
    s[n++] = 0xB0;
    s[n++] = 0x20;
    // IRQs 8 and up sit on the slave controller, which needs its own EOI at 0xA0; the stub is then
    // 11 bytes, else 9, both within sbprostart's 16.
    if (irqline(irq) >= 8) {
        s[n++] = 0xE6;
        s[n++] = 0xA0;
    }
    s[n++] = 0xE6;
    s[n++] = 0x20;
    s[n++] = 0xCF;
    return n;
}

void sbprostop()
{
    // sbprostop also undoes a failed start, so the vector and stub are restored only when set, and
    // the mixer bits only in stereo.
    maskdma(pro.channel);
    dspreset();
    dspwrite(0xD3);
    if (pro.stereo) {
        setstereobit(pro.oldstereo);
        setfilterbit(pro.oldfilter);
    }
    if (pro.oldvector) setirqvector(pro.irq, pro.oldvector);
    if (pro.stub) removermhandler(pro.stub, pro.irq, pro.oldrealvector);
    pro.stub = nullptr;
    disableirq(pro.irq);
    freemem(pro.block);
    pro.block = nullptr;
    pro.active = 0;
}

int32_t sbprostart()
{
    // Both halves are mixed before DMA starts, so the first pass plays sound rather than stale
    // bytes.
    mixbuffer(pro.buffer, pro.halfframes);
    mixbuffer(pro.buffer + pro.halfsize, pro.halfframes);
    disableirq(pro.irq);
    pro.oldvector = setirqvector(pro.irq, sbproirq);
    uint8_t stub[16];
    int n = stubbytes(stub, pro.ackport, pro.irq);
    // pro.stub is kept so sbprostop can remove it and put back the old real-mode vector.
    pro.stub = installrmhandler(pro.irq, stub, n, &pro.oldrealvector);
    sendeoi();
    enableirq(pro.irq);
    if (dspwrite(0xD1) < 0) return SOUND_HARDWARE;
    if (pro.stereo) {
        // In stereo a one-byte single-cycle transfer (DMA count 1, DSP length 0x0000) is played
        // first and given 1000 DSP delays before the full buffer is programmed.
        pro.oldstereo = setstereobit(0x02);
        setupdma(pro.channel, pclin(pro.buffer), 1, DMA_SINGLEONCE);
        if (dspcommands({0x14, 0x00, 0x00, 0x91}) < 0) return SOUND_HARDWARE;
        for (int i = 0; i < 1000; i++)
            dspdelay();
    }
    setupdma(pro.channel, pclin(pro.buffer), (uint32_t)pro.buffersize, DMA_DEMANDAUTO);
    if (settimeconstant(pro.rate, pro.stereo ? 2 : 1) < 0) return SOUND_HARDWARE;
    // The old filter bit is kept for sbprostop.
    if (pro.stereo) pro.oldfilter = setfilterbit(0x20);
    // 0x48 sets a 65536-byte block; 0x90 starts high-speed auto-initialised output.
    return dspcommands({0x48, 0xFF, 0xFF, 0x90});
}

} // namespace

SOUND_CAPS sbprocaps()
{
    return 0x0F03;
}

int32_t sbproinit(int32_t mode)
{
    pro = SB_DRIVER{};
    if (mode & SMODE_8MONO)
        pro.stereo = 0;
    else if (mode & SMODE_8STEREO)
        pro.stereo = 1;
    else
        return SOUND_MODE;
    pro.rate = ratebithz(mode & 0xFF00 & sbprocaps());
    int32_t d = pro.rate <= 5500 ? 4 : pro.rate <= 11025 ? 2 : 1;
    pro.halfframes = 512 / d;
    // Example at 22050 Hz: d 1, 512 frames per half, 2048 bytes in stereo (2 bytes a frame) or
    // 1024 in mono.
    pro.buffersize = pro.stereo ? 2048 / d : 2048 / (d * 2);
    pro.halfsize = pro.buffersize / 2;
    int32_t port, irq, dma, high;
    int32_t r = readblaster(&port, &irq, &dma, &high);
    if (r < 0) return r;
    pro.irq = irq;
    pro.channel = dma;
    pro.ackport = blaster.readstatus;
    if (dspreset() < 0) return SOUND_HARDWARE;
    pro.version = dspversion();
    if (pro.version < 0x300) return SOUND_NOCARD;
    pro.buffer = reservedmabuffer("DMABUF", (uint32_t)pro.buffersize, &pro.block);
    if (!pro.buffer) return SOUND_DMABUFFER;
    dmahalfreset();
    mixinit(pro.stereo ? MIXOUT_8STEREO : MIXOUT_8MONO, pro.rate, endvoice);
    // Any failure of the start, whatever its code, is undone by sbprostop and reported as
    // SOUND_HARDWARE.
    if (sbprostart() < 0) {
        sbprostop();
        return SOUND_HARDWARE;
    }
    pro.active = 1;
    return 0;
}

void sbproshutdown()
{
    if (pro.block) sbprostop();
    pro.active = 0;
}

void sbproupdate()
{
    sbrefill(pro);
}
