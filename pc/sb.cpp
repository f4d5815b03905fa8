// sb.cpp - the Sound Blaster family at 0x220, IRQ 5, DMA 1 (16-bit DMA 5):
// the plain card (DSP 1.05 or 2.01), the Pro (3.02) and the 16 (4.05).
//
// Register map (base 0x220):
//   +0x04 write  mixer register index
//   +0x05 r/w    mixer register data: 0x00 reset; 0x0E output (Pro: bit 1
//                stereo, bit 5 output filter off); 0x80 IRQ select, 0x81
//                DMA select, 0x82 interrupt status (16: bit 0 8-bit, bit 1
//                16-bit); the rest are kept as written
//   +0x06 write  DSP reset: 1 then 0; 0xAA is ready to read 20 us later
//   +0x0A read   DSP data
//   +0x0C write  DSP command or argument; read: bit 7 set while busy (a
//                couple of microseconds after each byte, and over a reset)
//   +0x0E read   bit 7 set when DSP data is ready; the read acknowledges
//                the 8-bit interrupt
//   +0x0F read   (16) acknowledges the 16-bit interrupt
//
// DSP commands served (arguments after the command byte):
//   0x14 lo hi    8-bit single-cycle output of length + 1 bytes
//   0x1C          8-bit auto-initialised output, blocks of the 0x48 size
//   0x40 tc       time constant: 1,000,000 / (256 - tc) samples a second
//   0x41 hi lo    (16) output rate in frames a second
//   0x48 lo hi    block size - 1 (2.00 and later)
//   0x90 / 0x91   high-speed 8-bit auto-initialised / single-cycle output
//                 (2.01 and later); the DSP takes no command until the
//                 block ends or it is reset
//   0xB0-0xBF, 0xC0-0xCF mode lo hi  (16) 16-bit / 8-bit output: bit 2
//                 of the command auto-initialise; mode bit 4 signed, bit 5
//                 stereo; length - 1 in samples
//   0xD0/0xD4, 0xD5/0xD6  pause / continue 8-bit, 16-bit output
//   0xD1 / 0xD3   speaker on / off (the plain card and the Pro are silent
//                 with it off); 0xD8 speaker status
//   0xD9 / 0xDA   end auto-initialised 16-bit / 8-bit output at the block's end
//   0xE1          version: major, minor
// Any other byte is logged to the debug capture and ignored.
//
// The card plays at its own clock and fetches its bytes through its DMA
// channel; a block's end raises the IRQ, which stays raised until the
// status port acknowledges it. The plain card and the Pro play
// 1,000,000 / ((256 - tc) x channels) frames a second, the rate the time
// constant really gives (21,739 Hz where 22,050 was asked).
#include "dma.h"
#include "intr.h"
#include "machine.h"
#include "ports.h"
#include "sound.h"

#include <cstdio>

namespace
{

constexpr uint16_t BASE = 0x220;
constexpr uint64_t BUSY_US = 2;
constexpr uint64_t RESET_US = 20;
constexpr uint64_t SERVICE_US = 10000; // output handed on at least this often
constexpr int CHUNK = 256;             // frames fetched at a time

struct SB_OUTPUT {
    int on = 0;
    int bits16 = 0, stereo = 0, sign = 0;
    int autoinit = 0, highspeed = 0, paused = 0;
    int endafterblock = 0;               // 0xD9/0xDA: stop at the end of this block
    uint32_t blocksamples = 0, left = 0; // samples a block, left in this one
    SOUND_CLOCK clk;
    uint64_t frames = 0; // frames played since clk.start_us
};

struct SB_STATE {
    int type = SND_SB16;
    uint16_t version = 0x0405;
    int irq = 5, dma8 = 1, dma16 = 5;
    uint8_t mixidx = 0;
    uint8_t mixer[256] = {};
    // DSP
    uint8_t cmd = 0;
    int need = 0, got = 0; // argument bytes the command takes, and has
    uint8_t args[3] = {};
    uint8_t out[4] = {};
    int outn = 0, outpos = 0;
    uint64_t busy_until = 0;
    int resetting = 0;
    uint64_t ready_at = 0; // 0xAA after a reset
    uint8_t tc = 131;      // 8 kHz until set
    uint32_t rate16 = 22050;
    int exactrate = 0;      // (16) the rate of 0x41 holds, not the time constant
    uint32_t blocksize = 0; // 0x48's length; 0 until set
    int speaker = 0;
    int irq8 = 0, irq16 = 0;
    SB_OUTPUT play;
    PC_EVENT tick;
};

SB_STATE sb;

int channel()
{
    return sb.play.bits16 ? sb.dma16 : sb.dma8;
}

void raise(int sixteen)
{
    int &pending = sixteen ? sb.irq16 : sb.irq8;
    if (pending) return; // the line is up already; no new edge
    pending = 1;
    pcsoundirq(sb.irq);
}

void debug(const char *text, int value)
{
    char line[80];
    std::snprintf(line, sizeof line, text, value);
    pcdebugcapture(line);
}

int channels()
{
    return sb.play.stereo ? 2 : 1;
}

void stop()
{
    sb.play.on = 0;
}

void blockend()
{
    raise(sb.play.bits16);
    if (!sb.play.autoinit || sb.play.endafterblock) {
        stop();
        return;
    }
    sb.play.left = sb.play.blocksamples;
}

// Units from the channel, on past its terminal count while it runs on.
int fetch(uint8_t *buf, int units)
{
    const int unitbytes = channel() >= 4 ? 2 : 1;
    int got = 0;
    while (got < units) {
        int tc = 0;
        int n = pcdmaread(channel(), buf + got * unitbytes, units - got, &tc);
        got += n;
        if (!tc || !n) break;
    }
    return got;
}

// Plays the frames due by now, fetching them through the channel.
void catchup()
{
    SB_OUTPUT &p = sb.play;
    if (!p.on || p.paused) return;
    uint64_t due = pcsoundframesdue(p.clk, pcclock_us());
    const int ch = channels();
    const int bytes = p.bits16 ? 2 : 1;
    const int unitbytes = channel() >= 4 ? 2 : 1;
    uint8_t buf[CHUNK * 4];
    while (p.on && p.frames < due) {
        uint64_t want = due - p.frames;
        uint32_t leftframes = (p.left + ch - 1) / ch;
        if (want > CHUNK) want = CHUNK;
        if (want > leftframes) want = leftframes;
        int n = (int)want;
        if (n == 0) break;
        int units = n * ch * bytes / unitbytes;
        int got = fetch(buf, units);
        uint32_t samples = (uint32_t)(got * unitbytes / bytes);
        int gotframes = (int)((samples + ch - 1) / ch);
        // A channel that stops short leaves the DSP waiting: what it did
        // not get plays as silence.
        for (int i = gotframes * ch; i < n * ch; i++) {
            if (bytes == 1) {
                buf[i] = p.sign ? 0x00 : 0x80;
            } else {
                buf[2 * i] = 0;
                buf[2 * i + 1] = p.sign ? 0x00 : 0x80;
            }
        }
        if (p.sign && bytes == 1)
            for (int i = 0; i < n * ch; i++)
                buf[i] = (uint8_t)(buf[i] ^ 0x80);
        if (bytes == 2 && !p.sign)
            for (int i = 0; i < n * ch; i++)
                buf[2 * i + 1] = (uint8_t)(buf[2 * i + 1] ^ 0x80);
        if (sb.type != SND_SB16 && !sb.speaker)
            for (int i = 0; i < n * ch; i++)
                buf[i] = 0x80;
        pcsoundplay(buf, n, pcsoundrate(p.clk), ch, bytes * 8);
        p.frames += (uint64_t)n;
        p.left = samples < p.left ? p.left - samples : 0;
        if (p.left == 0 && samples > 0) blockend();
    }
}

void arm()
{
    if (!sb.play.on || sb.play.paused) {
        pcdisarm(&sb.tick);
        return;
    }
    const SB_OUTPUT &p = sb.play;
    uint64_t now = pcclock_us();
    uint64_t end = pcsoundframetime(p.clk, p.frames + (p.left + channels() - 1) / channels());
    uint64_t next = now + SERVICE_US;
    pcarm(&sb.tick, end < next ? (end > now ? end : now + 1) : next);
}

void fire(PC_EVENT *)
{
    catchup();
    arm();
}

void start(int bits16, int stereo, int sign, int autoinit, int highspeed, uint32_t samples)
{
    catchup();
    SB_OUTPUT &p = sb.play;
    p = SB_OUTPUT{};
    p.on = 1;
    p.bits16 = bits16;
    p.stereo = stereo;
    p.sign = sign;
    p.autoinit = autoinit;
    p.highspeed = highspeed;
    p.blocksamples = p.left = samples;
    p.clk.start_us = pcclock_us();
    if (sb.exactrate) {
        p.clk.num = sb.rate16;
        p.clk.den = 1;
    } else {
        p.clk.num = 1000000;
        p.clk.den = (uint64_t)(256 - sb.tc) * (uint64_t)(stereo ? 2 : 1);
    }
    arm();
}

// The Pro plays stereo when its mixer says so; the others have no such bit.
int prostereo()
{
    return sb.type == SND_SBPRO && (sb.mixer[0x0E] & 0x02);
}

void reply(uint8_t a)
{
    sb.out[sb.outn++] = a;
}

void reply2(uint8_t a, uint8_t b)
{
    reply(a);
    reply(b);
}

int argcount(uint8_t cmd)
{
    const int v = sb.version;
    switch (cmd) {
    case 0x10:
    case 0x40:
    case 0xE0:
    case 0xE4: return 1;
    case 0x14: return 2;
    case 0x41:
    case 0x42: return sb.type == SND_SB16 ? 2 : -1;
    case 0x48: return v >= 0x200 ? 2 : -1;
    case 0x1C: return v >= 0x200 ? 0 : -1;
    case 0x90:
    case 0x91: return v >= 0x201 ? 0 : -1;
    case 0xD0:
    case 0xD1:
    case 0xD3:
    case 0xD4:
    case 0xD8:
    case 0xDA:
    case 0xE1: return 0;
    case 0xD5:
    case 0xD6:
    case 0xD9: return sb.type == SND_SB16 ? 0 : -1;
    default: return sb.type == SND_SB16 && cmd >= 0xB0 && cmd <= 0xCF ? 3 : -1;
    }
}

void run()
{
    const uint8_t *a = sb.args;
    switch (sb.cmd) {
    case 0x10: return; // direct output of one byte: not played
    case 0x14: start(0, prostereo(), 0, 0, 0, (uint32_t)(a[0] | a[1] << 8) + 1); return;
    case 0x40:
        catchup();
        sb.tc = a[0];
        sb.exactrate = 0;
        return;
    case 0x41:
    case 0x42:
        catchup();
        sb.rate16 = (uint32_t)(a[0] << 8 | a[1]);
        if (sb.rate16 < 5000) sb.rate16 = 5000;
        if (sb.rate16 > 45000) sb.rate16 = 45000;
        sb.exactrate = 1;
        return;
    case 0x48: sb.blocksize = (uint32_t)(a[0] | a[1] << 8) + 1; return;
    case 0x1C:
    case 0x90:
    case 0x91:
        // Without a block size there is nothing to play: the transfer ends
        // at once with its interrupt and the DSP takes commands again
        // (the Pro's stereo start sends 0x91 straight after a reset; a DSP
        // that stayed in high-speed mode there would refuse the rest of
        // the start).
        if (!sb.blocksize) {
            catchup();
            stop();
            raise(0);
            return;
        }
        start(0, prostereo(), 0, sb.cmd != 0x91, sb.cmd != 0x1C, sb.blocksize);
        return;
    case 0xD0:
    case 0xD5:
        catchup();
        sb.play.paused = 1;
        arm();
        return;
    case 0xD4:
    case 0xD6:
        if (sb.play.paused) {
            // Continue from where it stood: the clock starts again now.
            sb.play.paused = 0;
            sb.play.clk.start_us = pcclock_us();
            sb.play.frames = 0;
            arm();
        }
        return;
    case 0xD1: sb.speaker = 1; return;
    case 0xD3: sb.speaker = 0; return;
    case 0xD8: reply(sb.speaker ? 0xFF : 0x00); return;
    case 0xD9:
    case 0xDA:
        catchup();
        sb.play.endafterblock = 1;
        return;
    case 0xE0: reply((uint8_t)~a[0]); return;
    case 0xE1: reply2((uint8_t)(sb.version >> 8), (uint8_t)sb.version); return;
    case 0xE4: return;
    default: {
        // 0xBx and 0xCx of the 16: bit 3 input (not fitted), bit 2
        // auto-initialise; mode byte, length - 1 in samples.
        if (sb.cmd & 0x08) {
            debug("sb: DSP input command 0x%02X ignored\n", sb.cmd);
            return;
        }
        int bits16 = (sb.cmd & 0xF0) == 0xB0;
        start(bits16, a[0] >> 5 & 1, a[0] >> 4 & 1, sb.cmd >> 2 & 1, 0,
              (uint32_t)(a[1] | a[2] << 8) + 1);
        return;
    }
    }
}

void dspwrite(uint8_t value)
{
    sb.busy_until = pcclock_us() + BUSY_US;
    if (sb.resetting) return;
    // High-speed output takes nothing but a reset until its block ends.
    catchup();
    if (sb.play.on && sb.play.highspeed) return;
    if (sb.need > sb.got) {
        sb.args[sb.got++] = value;
        if (sb.got == sb.need) run();
        return;
    }
    sb.cmd = value;
    sb.got = 0;
    sb.need = argcount(value);
    if (sb.need < 0) {
        debug("sb: DSP command 0x%02X ignored\n", value);
        sb.need = 0;
        return;
    }
    if (sb.need == 0) run();
}

void dspreset(uint8_t value)
{
    if (value & 1) {
        sb.resetting = 1;
        return;
    }
    if (!sb.resetting) return;
    sb.resetting = 0;
    catchup();
    stop();
    pcdisarm(&sb.tick);
    sb.need = sb.got = 0;
    sb.outn = sb.outpos = 0;
    sb.speaker = 0;
    sb.blocksize = 0;
    sb.ready_at = pcclock_us() + RESET_US;
    reply(0xAA);
}

int dataready()
{
    return sb.outpos < sb.outn && pcclock_us() >= sb.ready_at;
}

uint8_t mixerread()
{
    switch (sb.mixidx) {
    case 0x82: return (uint8_t)(sb.irq8 | sb.irq16 << 1);
    default: return sb.mixer[sb.mixidx];
    }
}

void mixerreset()
{
    for (uint8_t &m : sb.mixer)
        m = 0;
    sb.mixer[0x80] = 0x02; // IRQ 5
    sb.mixer[0x81] = 0x22; // DMA 1 and 5
}

uint8_t read_port(uint16_t port)
{
    uint8_t v = 0xFF;
    switch (port - BASE) {
    case 0x05: v = sb.type == SND_SB ? 0xFF : mixerread(); break;
    case 0x0A:
        if (dataready()) {
            v = sb.out[sb.outpos++];
            if (sb.outpos == sb.outn) sb.outn = sb.outpos = 0;
        }
        break;
    case 0x0C: v = sb.resetting || pcclock_us() < sb.busy_until ? 0xFF : 0x7F; break;
    case 0x0E:
        catchup();
        sb.irq8 = 0;
        v = dataready() ? 0xFF : 0x7F;
        break;
    case 0x0F:
        if (sb.type != SND_SB16) break;
        catchup();
        sb.irq16 = 0;
        v = 0xFF;
        break;
    default: break;
    }
    pcsoundlog(port, v, 0);
    return v;
}

void write_port(uint16_t port, uint8_t value)
{
    pcsoundlog(port, value, 1);
    switch (port - BASE) {
    case 0x04: sb.mixidx = value; return;
    case 0x05:
        if (sb.type == SND_SB) return;
        if (sb.mixidx == 0x00) {
            mixerreset();
            return;
        }
        if (sb.mixidx == 0x0E) catchup(); // the next frames are played the new way
        if (sb.mixidx != 0x82) sb.mixer[sb.mixidx] = value;
        return;
    case 0x06: dspreset(value); return;
    case 0x0C: dspwrite(value); return;
    default: return;
    }
}

void dmacatchup()
{
    catchup();
}

} // namespace

void pcsbfit(const SOUND_SETUP &setup)
{
    sb = SB_STATE{};
    sb.type = setup.type;
    sb.version = setup.type == SND_SB16 ? 0x0405 : setup.type == SND_SBPRO ? 0x0302 : setup.sbdsp;
    sb.irq = setup.sbirq;
    sb.dma8 = setup.sbdma8;
    sb.dma16 = setup.sbdma16;
    sb.tick.fire = fire;
    mixerreset();
    pcclaimports(BASE, BASE + 0x0F, read_port, write_port);
    pcdmaattach(sb.dma8, dmacatchup);
    if (sb.type == SND_SB16) pcdmaattach(sb.dma16, dmacatchup);
}

void pcsbremove()
{
    catchup(); // what was due is played
    pcdisarm(&sb.tick);
    pcreleaseports(BASE, BASE + 0x0F);
    pcdmaattach(sb.dma8, nullptr);
    pcdmaattach(sb.dma16, nullptr);
    sb.play.on = 0;
}
