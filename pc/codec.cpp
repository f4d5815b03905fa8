// codec.cpp - the AD1848-style codec that the Windows Sound System board
// and the SoundScape both carry, at 0x534-0x537 on either, playing from an
// 8-bit DMA channel.
//
// Register map (codec base 0x534):
//   +0 index: bits 0-3 register, bit 6 mode change (MCE), bit 5 transfer
//      request disable; reads 0x80 while the codec initialises (for a while
//      after it is fitted and after a new data format), when writes are
//      ignored
//   +1 data of the indexed register
//   +2 status: bit 0 interrupt (a write clears it)
//   +3 programmed-I/O data (not used)
// Indexed registers kept and used:
//   I6, I7   output attenuation, left and right (bit 7 mute)
//   I8       data format: bits 0-3 rate code (table below), bit 4 stereo,
//            bit 6 16-bit signed (else 8-bit unsigned); written only in MCE
//   I9       interface: bit 0 playback enable, bit 3 autocalibrate when MCE
//            ends, bit 2 single DMA channel; bits other than 0 and 1 only in
//            MCE; 0x08 after power-up
//   I10      pin control: bit 1 interrupt enable
//   I11      test and initialisation: bit 5 autocalibration in progress
//   I12      miscellaneous: 0x0A (revision)
//   I14, I15 playback count, high and low byte: frames - 1 between
//            interrupts
// The rest keep what is written. Leaving MCE with I9 bit 3 set starts an
// autocalibration of 384 sample periods, shown in I11 bit 5 from the next
// microsecond.
#include "dma.h"
#include "intr.h"
#include "ports.h"
#include "sound.h"

namespace
{

constexpr uint16_t BASE = 0x534;
constexpr uint64_t POWERUP_US = 500;
constexpr uint64_t RESYNC_US = 100; // the codec's pause after a new format
constexpr uint64_t SERVICE_US = 10000;
constexpr int CHUNK = 256;

// Frames a second of each rate code of I8's bits 0-3.
const uint32_t ratehz[16] = {8000,  5512,  16000, 11025, 27429, 18900, 32000, 22050,
                             54857, 37800, 64000, 44100, 48000, 33075, 9600,  6615};

struct CODEC_STATE {
    int dma = 1, irq = 0;
    uint8_t index = 0; // with MCE and TRD bits
    uint8_t reg[16] = {};
    uint8_t status = 0;
    uint64_t init_until = 0;
    uint64_t acal_from = 0, acal_until = 0;
    int playing = 0;
    int bits16 = 0, stereo = 0;
    SOUND_CLOCK clk;
    uint64_t frames = 0;
    uint32_t left = 0; // frames to the next interrupt
    PC_EVENT tick;
};

CODEC_STATE codec;

int initialising()
{
    return pcclock_us() < codec.init_until;
}

uint32_t countframes()
{
    return (uint32_t)(codec.reg[14] << 8 | codec.reg[15]) + 1;
}

int fetch(uint8_t *buf, int units)
{
    int got = 0;
    while (got < units) {
        int tc = 0;
        int n = pcdmaread(codec.dma, buf + got, units - got, &tc);
        got += n;
        if (!tc || !n) break;
    }
    return got;
}

void catchup()
{
    if (!codec.playing) return;
    uint64_t due = pcsoundframesdue(codec.clk, pcclock_us());
    const int ch = codec.stereo ? 2 : 1, bytes = codec.bits16 ? 2 : 1, fb = ch * bytes;
    uint8_t buf[CHUNK * 4];
    while (codec.frames < due) {
        uint64_t want = due - codec.frames;
        if (want > CHUNK) want = CHUNK;
        if (want > codec.left) want = codec.left;
        int n = (int)want;
        int got = fetch(buf, n * fb) / fb;
        for (int i = got * fb; i < n * fb; i++)
            buf[i] = bytes == 2 ? 0 : 0x80;
        // Muted sides play silence.
        for (int c = 0; c < ch; c++) {
            if (!(codec.reg[6 + c] & 0x80)) continue;
            for (int f = 0; f < n; f++)
                for (int b = 0; b < bytes; b++)
                    buf[f * fb + c * bytes + b] = bytes == 2 ? 0 : 0x80;
        }
        pcsoundplay(buf, n, pcsoundrate(codec.clk), ch, bytes * 8);
        codec.frames += (uint64_t)n;
        codec.left -= (uint32_t)n;
        if (codec.left == 0) {
            codec.left = countframes();
            codec.status |= 1;
            if ((codec.reg[10] & 0x02) && codec.irq) pcsoundirq(codec.irq);
        }
    }
}

void arm()
{
    if (!codec.playing) {
        pcdisarm(&codec.tick);
        return;
    }
    uint64_t now = pcclock_us();
    uint64_t end = pcsoundframetime(codec.clk, codec.frames + codec.left);
    uint64_t next = now + SERVICE_US;
    pcarm(&codec.tick, end < next ? (end > now ? end : now + 1) : next);
}

void fire(PC_EVENT *)
{
    catchup();
    arm();
}

// Playback follows I9 bit 0 in the format I8 holds when it is set.
void setplayback(int on)
{
    catchup();
    if (on && !codec.playing) {
        codec.playing = 1;
        codec.bits16 = codec.reg[8] >> 6 & 1;
        codec.stereo = codec.reg[8] >> 4 & 1;
        codec.clk.start_us = pcclock_us();
        codec.clk.num = ratehz[codec.reg[8] & 0x0F];
        codec.clk.den = 1;
        codec.frames = 0;
        codec.left = countframes();
    } else if (!on) {
        codec.playing = 0;
    }
    arm();
}

void endmodechange()
{
    if (!(codec.reg[9] & 0x08)) return;
    uint64_t now = pcclock_us();
    uint64_t hz = ratehz[codec.reg[8] & 0x0F];
    codec.acal_from = now + 1;
    codec.acal_until = codec.acal_from + 384 * 1000000 / hz;
}

void writereg(int r, uint8_t value)
{
    int mce = codec.index & 0x40;
    switch (r) {
    case 8:
        if (!mce) return;
        codec.reg[8] = value;
        codec.init_until = pcclock_us() + RESYNC_US;
        return;
    case 9:
        if (!mce) value = (uint8_t)((codec.reg[9] & 0xFC) | (value & 0x03));
        codec.reg[9] = value;
        setplayback(value & 1);
        return;
    case 11:
    case 12: return; // read-only
    default: codec.reg[r] = value; return;
    }
}

uint8_t readreg(int r)
{
    if (r == 11) {
        uint64_t now = pcclock_us();
        int acal = now >= codec.acal_from && now < codec.acal_until;
        return (uint8_t)((codec.reg[11] & ~0x20) | (acal ? 0x20 : 0));
    }
    if (r == 12) return 0x0A;
    return codec.reg[r];
}

uint8_t read_port(uint16_t port)
{
    uint8_t v = 0xFF;
    switch (port - BASE) {
    case 0: v = initialising() ? 0x80 : codec.index; break;
    case 1: v = initialising() ? 0x80 : readreg(codec.index & 0x0F); break;
    case 2:
        catchup();
        v = codec.status;
        break;
    default: v = 0x00; break;
    }
    pcsoundlog(port, v, 0);
    return v;
}

void write_port(uint16_t port, uint8_t value)
{
    pcsoundlog(port, value, 1);
    if (initialising()) return;
    switch (port - BASE) {
    case 0: {
        int wasmce = codec.index & 0x40;
        codec.index = value & 0x6F;
        if (wasmce && !(value & 0x40)) endmodechange();
        return;
    }
    case 1: writereg(codec.index & 0x0F, value); return;
    case 2: codec.status = 0; return;
    default: return;
    }
}

void dmacatchup()
{
    catchup();
}

} // namespace

void pccodecfit(int dma, int irq)
{
    codec = CODEC_STATE{};
    codec.dma = dma;
    codec.irq = irq;
    codec.reg[9] = 0x08;
    codec.reg[6] = codec.reg[7] = 0x80; // muted until the driver sets the level
    codec.init_until = pcclock_us() + POWERUP_US;
    codec.tick.fire = fire;
    pcclaimports(BASE, BASE + 3, read_port, write_port);
    pcdmaattach(dma, dmacatchup);
}

void pccodecremove()
{
    catchup(); // what was due is played
    pcdisarm(&codec.tick);
    pcreleaseports(BASE, BASE + 3);
    pcdmaattach(codec.dma, nullptr);
    codec.playing = 0;
}

void pccodecsetdma(int dma)
{
    catchup();
    pcdmaattach(codec.dma, nullptr);
    codec.dma = dma;
    pcdmaattach(dma, dmacatchup);
}

void pccodecsetirq(int irq)
{
    codec.irq = irq;
}
