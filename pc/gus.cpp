// gus.cpp - the UltraSound at 0x240: a GF1 synthesiser of 32 voices
// playing from the card's own memory (DRAM), filled by peek and poke or by
// DMA from the PC through the 8237.
//
// Register map (base 0x240; the +0x100 ports on the card's second decoder):
//   +0x000 write  mix control: bit 0 line in off, bit 1 line out off (the
//                 card plays silence), bit 3 latches on, bit 6 the next
//                 latch write is the IRQ latch (else the DMA latch)
//   +0x006 read   IRQ status: bit 0 MIDI transmit, bit 1 MIDI receive,
//                 bit 2 timer 1, bit 3 timer 2, bit 5 a voice's wave-table
//                 interrupt waits, bit 6 a voice's volume-ramp interrupt
//                 waits, bit 7 DMA terminal count
//   +0x008 write  timer control (probe: the byte is read back at +0x00A)
//   +0x009 r/w    timer data (kept)
//   +0x00A read   the last byte written to +0x008
//   +0x00B write  the latch mix control bit 6 selects, while register
//                 control is 0: DMA latch bits 0-2 first channel (1 DMA 1,
//                 2 DMA 3, 3 DMA 5, 4 DMA 6, 5 DMA 7), bits 3-5 second, bit
//                 6 both the same; IRQ latch bits 0-2 first line (1 IRQ 2,
//                 2 IRQ 5, 3 IRQ 3, 4 IRQ 7, 5 IRQ 11, 6 IRQ 12, 7 IRQ 15),
//                 bits 3-5 second, bit 6 both the same
//   +0x00F write  register control (0 selects the latches at +0x00B)
//   +0x100/+0x101 MIDI control and data (kept; nothing is connected)
//   +0x102 r/w    voice select (0-31)
//   +0x103 r/w    GF1 register select (write numbers; reads add 0x80)
//   +0x104 r/w    16-bit register data, low byte (a word write at +0x104
//                 fills both)
//   +0x105 r/w    8-bit register data, or the high byte of a 16-bit one
//   +0x107 r/w    DRAM byte at the DRAM address (registers 0x43/0x44)
//
// GF1 registers. Voice: 0x00 control (bit 0 stopped, 1 stop, 2 16-bit, 3
// loop, 4 bidirectional, 5 interrupt at the end, 6 going down, 7 interrupt
// pending), 0x01 frequency control (FC / 1024 samples an output frame),
// 0x02/0x03 start, 0x04/0x05 end, 0x0A/0x0B current address (high word
// bits 0-12 and low word: an address with 9 fraction bits; for 16-bit
// data the address is in words with bits 18-19 a bank: byte address =
// bits 18-19 kept, the rest doubled), 0x06 ramp rate (bits 0-5 step, bits
// 6-7 every 1, 8, 64 or 512 frames), 0x07/0x08 ramp start and end (the top
// 8 bits of a volume), 0x09 current volume (12-bit log volume in bits
// 4-15: 6 dB an exponent step), 0x0C pan (0 left .. 15 right), 0x0D volume
// control (bits as the voice control, for the ramp). Global: 0x0E active
// voices - 1 (bits 0-5; 14 to 32), 0x0F voice interrupt source (read 0x8F:
// bits 0-4 voice, bit 5 set, bit 7 clear for a wave-table, bit 6 clear for
// a volume interrupt; 0xFF when none waits; a read takes the voice off the
// queue, voices in the order their interrupts came),
// 0x41 DMA control (bit 0 start, bit 1 card to PC (not fitted), bit 2
// 16-bit channel, bit 5 interrupt at the end, bit 6 on read the
// interrupt's pending bit, which the read clears; bit 6 written means
// nothing: the data is stored as it comes), 0x42 DMA address (card
// address / 16, in the 16-bit form on a 16-bit channel), 0x43/0x44 DRAM
// address (bits 0-15 and 16-19), 0x45 timer control, 0x46/0x47 timer
// counts, 0x49 sampling control (kept), 0x4C reset (bit 0 run, bit 1 DAC
// on, bit 2 interrupts on).
//
// The GF1 plays 617,400 / active voices frames a second (22,050 with 28),
// mixing the voices that run with linear interpolation, and hands 16-bit
// stereo to the host. Memory comes in banks of 256 KB; a bank not fitted
// answers as a mirror of a fitted one.
#include "dma.h"
#include "intr.h"
#include "ports.h"
#include "sound.h"

#include <vector>

namespace
{

constexpr uint16_t BASE = 0x240;
constexpr uint64_t SERVICE_US = 10000;
constexpr uint64_t DMA_US_PER_UNIT = 1; // about a megabyte a second
constexpr int CHUNK = 256;

const int irqofcode[8] = {0, 2, 5, 3, 7, 11, 12, 15};
const int dmaofcode[8] = {-1, 1, 3, 5, 6, 7, -1, -1};

struct GUS_VOICE {
    uint8_t control = 3;
    uint16_t fc = 0;
    uint32_t start = 0, end = 0, pos = 0; // addresses with 9 fraction bits
    uint8_t ramprate = 0, rampstart = 0, rampend = 0;
    uint16_t volume = 0; // 12-bit in bits 4-15
    uint8_t pan = 7;
    uint8_t volctl = 3;
    uint32_t rampcount = 0; // frames to the next ramp step
};

struct GUS_STATE {
    uint32_t dramsize = 1 << 20;
    std::vector<uint8_t> dram;
    uint8_t mixctl = 3, regctl = 0;
    uint8_t dmalatch = 0, irqlatch = 0;
    uint8_t probe = 0, timerdata = 0;
    uint8_t midictl = 0, mididata = 0;
    uint8_t voicesel = 0, regsel = 0;
    uint8_t datalo = 0; // the low byte of a 16-bit write, held for the high
    GUS_VOICE voice[32];
    int active = 14;
    uint8_t reset = 0;
    uint8_t dmactl = 0, dmapending = 0;
    uint16_t dmaaddr = 0;
    uint32_t dramaddr = 0;
    uint8_t timerctl = 0, timer1 = 0, timer2 = 0, sampctl = 0;
    std::vector<uint8_t> irqqueue; // voices with an interrupt waiting
    int lineup = 0;                // the IRQ line is raised
    // Output.
    int running = 0;
    SOUND_CLOCK clk;
    uint64_t frames = 0;
    PC_EVENT tick;
    // DMA upload.
    int dmarunning = 0;
    uint32_t dmadest = 0; // DRAM byte address
    uint64_t dmastart_us = 0, dmadone = 0;
    PC_EVENT dmatick;
};

GUS_STATE gus;

// --- memory ------------------------------------------------------------------

uint32_t physical(uint32_t addr)
{
    addr &= 0xFFFFF;
    uint32_t banks = gus.dramsize >> 18;
    return (addr >> 18) % banks << 18 | (addr & 0x3FFFF);
}

uint8_t peek(uint32_t addr)
{
    return gus.dram[physical(addr)];
}

void poke(uint32_t addr, uint8_t v)
{
    gus.dram[physical(addr)] = v;
}

// Byte address of a 16-bit voice's word address.
uint32_t wordbyte(uint32_t a)
{
    return (a & 0xC0000) | (a & 0x1FFFF) << 1;
}

int sampleat(int bits16, uint32_t a)
{
    if (!bits16) return (int8_t)peek(a) * 256;
    uint32_t b = wordbyte(a);
    return (int16_t)(peek(b) | peek(b + 1) << 8);
}

// --- interrupts ----------------------------------------------------------------

int pending()
{
    return !gus.irqqueue.empty() || gus.dmapending;
}

int gf1irq()
{
    return gus.mixctl & 0x08 ? irqofcode[gus.irqlatch & 7] : 0;
}

// The line rises when something starts to wait and falls when nothing does.
void updateline()
{
    int want = pending() && (gus.reset & 0x04);
    if (want && !gus.lineup && gf1irq()) pcsoundirq(gf1irq());
    gus.lineup = want;
}

void queuevoice(int v)
{
    for (uint8_t q : gus.irqqueue)
        if (q == v) return;
    gus.irqqueue.push_back((uint8_t)v);
    updateline();
}

uint8_t takeirqsource()
{
    if (gus.irqqueue.empty()) return 0xFF;
    int v = gus.irqqueue.front();
    gus.irqqueue.erase(gus.irqqueue.begin());
    GUS_VOICE &vc = gus.voice[v];
    uint8_t r = (uint8_t)(0xE0 | v);
    if (vc.control & 0x80) r &= 0x7F;
    if (vc.volctl & 0x80) r &= 0xBF;
    vc.control &= 0x7F;
    vc.volctl &= 0x7F;
    updateline();
    return r;
}

// --- the synthesiser -----------------------------------------------------------

int32_t gainof(uint16_t volume)
{
    int e = volume >> 12, m = volume >> 4 & 0xFF;
    return (int32_t)(((256 + m) << e) >> 9); // 1/32768ths: 0xFFF near full scale
}

void stepvoice(int v, GUS_VOICE &vc)
{
    uint32_t step = vc.fc >> 1;
    int down = vc.control & 0x40;
    vc.pos = down ? vc.pos - step : vc.pos + step;
    int past = down ? (int32_t)(vc.pos - vc.start) < 0 : (int32_t)(vc.pos - vc.end) >= 0;
    if (!past) return;
    if (vc.control & 0x20) {
        vc.control |= 0x80;
        queuevoice(v);
    }
    if (!(vc.control & 0x08)) {
        vc.control |= 0x01;
        vc.pos = down ? vc.start : vc.end;
        return;
    }
    if (vc.control & 0x10) {
        vc.control ^= 0x40;
        vc.pos = down ? vc.start + (vc.start - vc.pos) : vc.end - (vc.pos - vc.end);
    } else {
        vc.pos = down ? vc.end - (vc.start - vc.pos) : vc.start + (vc.pos - vc.end);
    }
}

void rampvoice(int v, GUS_VOICE &vc)
{
    if (vc.volctl & 0x03) return;
    if (vc.rampcount > 1) {
        vc.rampcount--;
        return;
    }
    static const uint32_t every[4] = {1, 8, 64, 512};
    vc.rampcount = every[vc.ramprate >> 6];
    int vol = vc.volume >> 4, inc = vc.ramprate & 0x3F;
    int lo = vc.rampstart << 4, hi = vc.rampend << 4;
    int down = vc.volctl & 0x40;
    vol += down ? -inc : inc;
    int done = down ? vol <= lo : vol >= hi;
    if (done) {
        vol = down ? lo : hi;
        if (vc.volctl & 0x20) {
            vc.volctl |= 0x80;
            queuevoice(v);
        }
        if (vc.volctl & 0x08) {
            if (vc.volctl & 0x10)
                vc.volctl ^= 0x40;
            else
                vol = down ? hi : lo;
        } else {
            vc.volctl |= 0x01;
        }
    }
    vc.volume = (uint16_t)(vol << 4);
}

void mixframe(int16_t *lr)
{
    int32_t l = 0, r = 0;
    for (int v = 0; v < gus.active; v++) {
        GUS_VOICE &vc = gus.voice[v];
        int runs = !(vc.control & 0x03);
        if (runs) {
            int bits16 = vc.control >> 2 & 1;
            uint32_t a = vc.pos >> 9, frac = vc.pos & 0x1FF;
            int s0 = sampleat(bits16, a), s1 = sampleat(bits16, a + 1);
            int32_t s = s0 + (int32_t)((s1 - s0) * (int32_t)frac / 512);
            int32_t out = s * gainof(vc.volume) / 32768;
            l += out * (15 - (vc.pan & 15)) / 15;
            r += out * (vc.pan & 15) / 15;
        }
        if (runs) stepvoice(v, vc);
        rampvoice(v, vc);
    }
    lr[0] = (int16_t)(l > 32767 ? 32767 : l < -32768 ? -32768 : l);
    lr[1] = (int16_t)(r > 32767 ? 32767 : r < -32768 ? -32768 : r);
}

int playing()
{
    return (gus.reset & 0x03) == 0x03;
}

void catchup()
{
    if (!gus.running) return;
    uint64_t due = pcsoundframesdue(gus.clk, pcclock_us());
    int16_t buf[CHUNK * 2];
    while (gus.frames < due) {
        uint64_t n = due - gus.frames;
        if (n > CHUNK) n = CHUNK;
        for (uint64_t i = 0; i < n; i++) {
            mixframe(buf + 2 * i);
            if (gus.mixctl & 0x02) buf[2 * i] = buf[2 * i + 1] = 0;
        }
        uint8_t bytes[CHUNK * 4];
        for (uint64_t i = 0; i < n * 2; i++) {
            bytes[2 * i] = (uint8_t)buf[i];
            bytes[2 * i + 1] = (uint8_t)((uint16_t)buf[i] >> 8);
        }
        pcsoundplay(bytes, (int)n, pcsoundrate(gus.clk), 2, 16);
        gus.frames += n;
    }
}

// Frames until the first running voice with an interrupt at its end gets
// there, so that the interrupt comes on its frame.
uint64_t framestoirq()
{
    uint64_t best = UINT64_MAX;
    for (int v = 0; v < gus.active; v++) {
        const GUS_VOICE &vc = gus.voice[v];
        uint32_t step = vc.fc >> 1;
        if ((vc.control & 0x23) != 0x20 || !step) continue;
        uint32_t dist = vc.control & 0x40 ? vc.pos - vc.start : vc.end - vc.pos;
        if ((int32_t)dist < 0) dist = 0;
        uint64_t n = (dist + step - 1) / step;
        if (n < best) best = n;
    }
    return best;
}

void arm()
{
    if (!gus.running) {
        pcdisarm(&gus.tick);
        return;
    }
    uint64_t now = pcclock_us(), due = now + SERVICE_US;
    uint64_t n = framestoirq();
    if (n != UINT64_MAX) {
        uint64_t at = pcsoundframetime(gus.clk, gus.frames + (n ? n : 1));
        if (at < due) due = at > now ? at : now + 1;
    }
    pcarm(&gus.tick, due);
}

void fire(PC_EVENT *)
{
    catchup();
    arm();
}

// The clock starts again whenever the rate or the running state changes.
void restartclock()
{
    catchup();
    gus.running = playing();
    gus.clk.start_us = pcclock_us();
    gus.clk.num = 617400;
    gus.clk.den = (uint64_t)gus.active;
    gus.frames = 0;
    arm();
}

// --- DMA upload ------------------------------------------------------------------

int dmachannel()
{
    return dmaofcode[gus.dmalatch & 7];
}

void dmacatchup()
{
    if (!gus.dmarunning) return;
    int ch = dmachannel();
    uint64_t due = (pcclock_us() - gus.dmastart_us) / DMA_US_PER_UNIT;
    uint8_t buf[512];
    while (gus.dmarunning && gus.dmadone < due) {
        uint64_t n = due - gus.dmadone;
        if (n > 256) n = 256;
        int tc = 0;
        int got = pcdmaread(ch, buf, (int)n, &tc);
        int unitbytes = ch >= 4 ? 2 : 1;
        for (int i = 0; i < got * unitbytes; i++)
            poke(gus.dmadest++, buf[i]);
        gus.dmadone += (uint64_t)got;
        if (tc) {
            gus.dmarunning = 0;
            if (gus.dmactl & 0x20) {
                gus.dmapending = 1;
                updateline();
            }
        }
        if (!got) break;
    }
}

void dmafire(PC_EVENT *)
{
    dmacatchup();
    if (gus.dmarunning) pcarm(&gus.dmatick, pcclock_us() + 64);
}

void dmastart()
{
    int ch = dmachannel();
    if (ch < 0 || (gus.dmactl & 0x02)) return;
    uint32_t a = (uint32_t)gus.dmaaddr << 4;
    gus.dmadest = gus.dmactl & 0x04 ? wordbyte(a) : a;
    gus.dmarunning = 1;
    gus.dmastart_us = pcclock_us();
    gus.dmadone = 0;
    pcarm(&gus.dmatick, pcclock_us() + 64);
}

// --- registers -----------------------------------------------------------------

uint32_t sethigh(uint32_t addr, uint16_t v)
{
    return (addr & 0xFFFF) | (uint32_t)(v & 0x1FFF) << 16;
}

uint32_t setlow(uint32_t addr, uint16_t v)
{
    return (addr & 0x1FFF0000) | v;
}

void writereg(uint8_t r, uint16_t v)
{
    GUS_VOICE &vc = gus.voice[gus.voicesel & 31];
    if (r < 0x0E) catchup();
    switch (r) {
    case 0x00:
        vc.control = (uint8_t)((v & 0x7F) | (v & 0x02 ? 0x01 : 0) | (vc.control & 0x80));
        arm();
        return;
    case 0x01: vc.fc = v; return;
    case 0x02: vc.start = sethigh(vc.start, v); return;
    case 0x03: vc.start = setlow(vc.start, v); return;
    case 0x04: vc.end = sethigh(vc.end, v); return;
    case 0x05: vc.end = setlow(vc.end, v); return;
    case 0x06: vc.ramprate = (uint8_t)v; return;
    case 0x07: vc.rampstart = (uint8_t)v; return;
    case 0x08: vc.rampend = (uint8_t)v; return;
    case 0x09: vc.volume = v; return;
    case 0x0A: vc.pos = sethigh(vc.pos, v); return;
    case 0x0B: vc.pos = setlow(vc.pos, v); return;
    case 0x0C: vc.pan = (uint8_t)(v & 15); return;
    case 0x0D:
        vc.volctl = (uint8_t)((v & 0x7F) | (v & 0x02 ? 0x01 : 0) | (vc.volctl & 0x80));
        vc.rampcount = 0;
        return;
    case 0x0E: {
        int n = (v & 0x3F) + 1;
        gus.active = n < 14 ? 14 : n;
        restartclock();
        return;
    }
    case 0x41:
        dmacatchup();
        gus.dmactl = (uint8_t)(v & ~0x40);
        if (v & 0x01) dmastart();
        return;
    case 0x42: gus.dmaaddr = v; return;
    case 0x43: gus.dramaddr = (gus.dramaddr & 0xF0000) | v; return;
    case 0x44: gus.dramaddr = (gus.dramaddr & 0xFFFF) | (uint32_t)(v & 0x0F) << 16; return;
    case 0x45: gus.timerctl = (uint8_t)v; return;
    case 0x46: gus.timer1 = (uint8_t)v; return;
    case 0x47: gus.timer2 = (uint8_t)v; return;
    case 0x49: gus.sampctl = (uint8_t)v; return;
    case 0x4C:
        gus.reset = (uint8_t)v;
        if (!(v & 1)) {
            // Held in reset: every interrupt forgotten.
            gus.irqqueue.clear();
            gus.dmapending = 0;
            for (GUS_VOICE &x : gus.voice) {
                x.control &= 0x7F;
                x.volctl &= 0x7F;
            }
        }
        restartclock();
        updateline();
        return;
    default: return;
    }
}

uint16_t readreg(uint8_t r)
{
    const GUS_VOICE &vc = gus.voice[gus.voicesel & 31];
    if (r >= 0x80 && r < 0x8E) catchup();
    switch (r) {
    case 0x80: return vc.control;
    case 0x81: return vc.fc;
    case 0x82: return (uint16_t)(vc.start >> 16);
    case 0x83: return (uint16_t)vc.start;
    case 0x84: return (uint16_t)(vc.end >> 16);
    case 0x85: return (uint16_t)vc.end;
    case 0x86: return vc.ramprate;
    case 0x87: return vc.rampstart;
    case 0x88: return vc.rampend;
    case 0x89: return vc.volume;
    case 0x8A: return (uint16_t)(vc.pos >> 16);
    case 0x8B: return (uint16_t)vc.pos;
    case 0x8C: return vc.pan;
    case 0x8D: return vc.volctl;
    case 0x8E: return (uint16_t)(0xC0 | (gus.active - 1));
    case 0x8F: catchup(); return takeirqsource();
    case 0xC1: {
        dmacatchup();
        uint8_t c = (uint8_t)((gus.dmactl & ~0x41) | (gus.dmapending ? 0x40 : 0) |
                              (gus.dmarunning ? 1 : 0));
        gus.dmapending = 0;
        updateline();
        return c;
    }
    case 0xC9: return gus.sampctl;
    case 0xCC: return gus.reset;
    default: return 0xFF;
    }
}

// --- ports -----------------------------------------------------------------------

// 16-bit registers, by write number: the voices' frequency, addresses and
// volume, the DMA address and the DRAM address's low word.
int sixteenbit(uint8_t r)
{
    static const uint8_t wide[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x09, 0x0A, 0x0B, 0x42, 0x43};
    for (uint8_t w : wide)
        if ((r & 0x7F) == w) return 1;
    return 0;
}

uint8_t read_port(uint16_t port)
{
    uint8_t v = 0xFF;
    switch (port - BASE) {
    case 0x006:
        catchup();
        dmacatchup();
        v = (uint8_t)((gus.irqqueue.empty() ? 0 : 0x20) | (gus.dmapending ? 0x80 : 0));
        for (uint8_t q : gus.irqqueue)
            if (gus.voice[q].volctl & 0x80) v |= 0x40;
        break;
    case 0x009: v = gus.timerdata; break;
    case 0x00A: v = gus.probe; break;
    case 0x100: v = 0x02; break; // transmit empty, nothing received
    case 0x101: v = gus.mididata; break;
    case 0x102: v = gus.voicesel; break;
    case 0x103: v = gus.regsel; break;
    case 0x104: v = (uint8_t)readreg((uint8_t)(gus.regsel | 0x80)); break;
    case 0x105: {
        uint16_t w = readreg((uint8_t)(gus.regsel | 0x80));
        v = sixteenbit(gus.regsel) ? (uint8_t)(w >> 8) : (uint8_t)w;
        break;
    }
    case 0x107: v = peek(gus.dramaddr); break;
    default: break;
    }
    pcsoundlog(port, v, 0);
    return v;
}

void write_port(uint16_t port, uint8_t value)
{
    pcsoundlog(port, value, 1);
    switch (port - BASE) {
    case 0x000:
        gus.mixctl = value;
        if (value & 0x08) updateline();
        return;
    case 0x008: gus.probe = value; return;
    case 0x009: gus.timerdata = value; return;
    case 0x00B:
        if (gus.regctl) return;
        if (gus.mixctl & 0x40) {
            gus.irqlatch = value & 0x7F;
        } else {
            dmacatchup();
            gus.dmalatch = value & 0x7F;
            if (dmachannel() >= 0) pcdmaattach(dmachannel(), dmacatchup);
        }
        return;
    case 0x00F: gus.regctl = value; return;
    case 0x100: gus.midictl = value; return;
    case 0x101: gus.mididata = value; return;
    case 0x102: gus.voicesel = value & 31; return;
    case 0x103: gus.regsel = value; return;
    case 0x104: gus.datalo = value; return;
    case 0x105:
        if (sixteenbit(gus.regsel))
            writereg(gus.regsel, (uint16_t)(value << 8 | gus.datalo));
        else
            writereg(gus.regsel, value);
        return;
    case 0x107: poke(gus.dramaddr, value); return;
    default: return;
    }
}

} // namespace

void pcgusfit(uint32_t kb)
{
    gus = GUS_STATE{};
    if (kb < 256) kb = 256;
    if (kb > 1024) kb = 1024;
    gus.dramsize = kb / 256 * 256 * 1024;
    gus.dram.assign(gus.dramsize, 0);
    gus.tick.fire = fire;
    gus.dmatick.fire = dmafire;
    pcclaimports(BASE, BASE + 0x0F, read_port, write_port);
    pcclaimports(BASE + 0x100, BASE + 0x107, read_port, write_port);
}

void pcgusremove()
{
    catchup(); // what was due is played
    pcdisarm(&gus.tick);
    pcdisarm(&gus.dmatick);
    pcreleaseports(BASE, BASE + 0x0F);
    pcreleaseports(BASE + 0x100, BASE + 0x107);
    if (dmachannel() >= 0) pcdmaattach(dmachannel(), nullptr);
    gus.running = 0;
    gus.dram.clear();
    gus.dram.shrink_to_fit();
}
