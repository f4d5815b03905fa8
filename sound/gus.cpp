// gus.cpp - card 1, the Gravis UltraSound. The mixer fills one half of a
// 4096-byte buffer in DOS memory; the driver uploads it by DMA into a
// looping buffer in card memory that GF1 voices 0 (left) and 1 (right)
// play, while silent voice 2 marks the middle. The voices' interrupts say
// which half is free.
#include "gus.h"
#include "cards.h"
#include "dmairq.h"
#include "mixer.h"
#include "sound.h"
#include "voices.h"
#include "cmn/memman.h"
#include "pc/machine.h"
#include "pc/pcmem.h"
#include "pc/ports.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

GUS_DRIVER gus;

namespace
{

constexpr uint32_t CARDBUFFER = 4096;
// At 16-bit stereo (4 bytes a frame), a 2048-byte half is the 512 frames gusupdate mixes.
constexpr uint32_t HALF = 2048;

void resetgus()
{
    gus = GUS_DRIVER{};
}
PC_RESET gusreset(resetgus);

uint16_t port(int32_t offset)
{
    // Example: with base 0x220, offset 0x102 is port 0x322.
    return (uint16_t)(gus.base + offset);
}

// A second write of a voice's control after the GF1 has had time to take
// the first.
void gf1pause()
{
    for (int i = 0; i < 7; i++)
        inp(port(0x107));
}

void voicecontrol(int32_t voice, uint8_t value)
{
    gf1select(voice);
    gf1write8(0x00, value);
    gf1pause();
    gf1write8(0x00, value);
}

void clearinterrupts()
{
    gf1write8(0x41, 0);
    gf1write8(0x45, 0);
    gf1write8(0x49, 0);
    inp(port(0x006));
    gf1read8(0x41);
    gf1read8(0x49);
    // The 32 reads of 0x0F match the 32 voices and drain the source register that dispatch reads
    // voice events from.
    for (int i = 0; i < 32; i++)
        gf1read8(0x0F);
}

// --- uploads -----------------------------------------------------------------

// Programs the next part of the upload that does not cross a 64 KB page of
// PC memory; the DMA-done interrupt continues it.
void uploadpart()
{
    // Example: dmafrom 0x2F800 with 4096 left gives room 0x800, so 2048 bytes go now and the rest
    // goes from 0x30000 when the DMA-done interrupt runs uploaddone.
    uint32_t room = 0x10000 - (gus.dmafrom & 0xFFFF);
    uint32_t part = gus.dmaleft < room ? gus.dmaleft : room;
    // Channels 4-7 are 16-bit: the card address goes through gus16form and 0x04 is added to the
    // control.
    int sixteen = gus.dma1 >= 4;
    setupdma(gus.dma1, gus.dmafrom, part, DMA_SINGLEONCE);
    uint32_t at = sixteen ? gus16form(gus.dmato) : gus.dmato;
    // The card address is written in 16-byte units. gustransfer has aligned it to 32, and
    // gus16form still leaves it a multiple of 16, so nothing is lost.
    gf1write16(0x42, (uint16_t)(at >> 4));
    gf1write8(0x41, (uint8_t)(gus.dmacontrol | 0x21 | (sixteen ? 0x04 : 0)));
    // The cursor advances after programming, so uploaddone continues from the next unsent byte.
    gus.dmafrom += part;
    gus.dmato += part;
    gus.dmaleft -= part;
}

int uploaddone(int32_t)
{
    // Runs from the GUSCB_DMA slot: chains parts until nothing is left, then clears dmabusy so
    // gustransfer accepts a new upload.
    if (gus.dmaleft > 0)
        uploadpart();
    else
        gus.dmabusy = 0;
    return 1;
}

// 0, or 7 while another upload runs.
int32_t gustransfer(uint32_t from, uint32_t to, uint32_t bytes, uint8_t control)
{
    // A busy refusal leaves the half's pending flag set, so gusupdate tries it again.
    if (gus.dmabusy) return 7;
    // Bytes up to the card's next 32-byte boundary, and short transfers,
    // go through the DRAM port.
    const uint8_t *src = (const uint8_t *)pcptr(from);
    // Example: to 0x1010 with 2048 bytes pokes 16 bytes, then sends 2032 by DMA from 0x1020; under
    // 32 bytes, everything is poked. gusalloc returns multiples of 32, so the halves normally go
    // whole by DMA.
    while (bytes > 0 && ((to & 31) || bytes < 32)) {
        guspoke(to++, *src++);
        from++;
        bytes--;
    }
    // Everything went through the DRAM port, so no DMA runs and the upload is done.
    if (bytes == 0) return 0;
    gus.dmabusy = 1;
    gus.dmafrom = from;
    gus.dmato = to;
    gus.dmaleft = bytes;
    gus.dmacontrol = control;
    uploadpart();
    return 0;
}

void gusupload(int32_t half)
{
    // Before half 0 goes, its first 4 bytes (one 16-bit stereo frame) are copied into the 4 extra
    // bytes past the buffer's end that gussetup reserves.
    if (half == 0)
        for (uint32_t i = 0; i < 4; i++)
            guspoke(gus.cardbuffer + CARDBUFFER + i, gus.buffer[i]);
    if (gustransfer(pclin(gus.buffer + half * HALF), gus.cardbuffer + (uint32_t)half * HALF, HALF,
                    0x41) == 0)
        gus.pending[half] = 0;
}

// --- interrupts --------------------------------------------------------------

int voicecallback(int32_t voice)
{
    // A voice 0 event frees half 1: voice 2 is set back to the buffer's start and restarted. A
    // voice 2 event frees half 0, and voice 2 is stopped with the 0x03 that gf1reset and gusclose
    // use for idle voices.
    if (voice == 0) {
        gf1select(2);
        gf1address(0x0A, 0x0B, gus.cardbuffer);
        voicecontrol(2, 0x24);
        gus.pending[1] = 1;
        gus.refill = 1;
    } else if (voice == 2) {
        voicecontrol(2, 0x03);
        gus.pending[0] = 1;
        gus.refill = 0;
    }
    return 1;
}

void callslot(int first, int count, int32_t voice)
{
    // Each non-null slot in the range is called; for example, GUSCB_WAVE with count 2 calls slots
    // 2 and 3.
    for (int i = first; i < first + count; i++)
        if (gus.callbacks[i]) gus.callbacks[i](voice);
}

void dispatch()
{
    // The guard ends the loop if the status never clears.
    for (int guard = 0; guard < 64; guard++) {
        uint8_t status = inp(port(0x006));
        // Only bits 0xEC are served here; bits 0x01 and 0x02 are left to gusirq2.
        if (!(status & 0xEC)) return;
        if (status & 0x80) {
            if (gf1read8(0x41) & 0x40) callslot(GUSCB_DMA, 2, -1);
        }
        if (status & 0x04) callslot(GUSCB_TIMER1, 1, -1);
        if (status & 0x08) callslot(GUSCB_TIMER2, 1, -1);
        if (status & 0x60) {
            uint32_t seen = 0;
            // Source entries are read until both top bits are set. The low 5 bits name the voice,
            // a clear 0x80 is a wave event (once per voice per pass, through seen) and a clear
            // 0x40 is a ramp event. For example, 0x42 is a wave event of voice 2.
            for (int n = 0; n < 64; n++) {
                uint8_t source = gf1read8(0x0F);
                if ((source & 0xC0) == 0xC0) break;
                int32_t voice = source & 31;
                if (!(source & 0x80) && !(seen >> voice & 1)) {
                    seen |= 1u << voice;
                    callslot(GUSCB_WAVE, 2, voice);
                }
                if (!(source & 0x40)) callslot(GUSCB_RAMP, 2, voice);
            }
        }
    }
}

void serve()
{
    // While enter() is held or serve runs, an arriving interrupt only sets irqpending; the loop
    // below reruns dispatch until none came meanwhile.
    if (gus.nesting) {
        gus.irqpending = 1;
        return;
    }
    gus.nesting++;
    do {
        gus.irqpending = 0;
        dispatch();
    } while (gus.irqpending);
    gus.nesting--;
}

void gusirq()
{
    // The EOI goes first; a second arrival during dispatch is caught by the nesting check.
    irqeoi(gus.irq1);
    serve();
}

void gusirq2()
{
    irqeoi(gus.irq2);
    uint8_t status = inp(port(0x006));
    if (status & 0x01) callslot(GUSCB_MIDIOUT, 1, -1);
    if (status & 0x02) callslot(GUSCB_MIDIIN, 1, -1);
}

// Entering code that touches the card outside its interrupt: the
// dispatcher waits, and runs on leaving for what came meanwhile.
void enter()
{
    int flags = pcsaveflags();
    gus.nesting++;
    pcrestoreflags(flags);
}

void leave()
{
    int flags = pcsaveflags();
    gus.nesting--;
    pcrestoreflags(flags);
    // The outermost leave serves whatever interrupt arrived while the card was held.
    if (gus.nesting == 0 && gus.irqpending) serve();
}

// --- opening -----------------------------------------------------------------

void gf1reset()
{
    gf1write8(0x4C, 0);
    gf1write8(0x4C, 1);
    // Register 0x0E takes the voice count minus one ORed with 0xC0: 32 while every voice is set,
    // then the clamped count.
    gf1write8(0x0E, 31 | 0xC0);
    clearinterrupts();
    for (int32_t v = 0; v < 32; v++) {
        gf1select(v);
        gf1write8(0x00, 3);
        gf1write8(0x0D, 3);
        gf1address(0x02, 0x03, 0);
        gf1address(0x04, 0x05, 0);
        gf1write8(0x06, 0x3F);
        gf1write8(0x07, 5);
        gf1write8(0x08, 0xFB);
        gf1write16(0x09, 0x0500);
        gf1write16(0x0A, 0);
        gf1write16(0x0B, 0x6000);
    }
    clearinterrupts();
    // Example: the 28 that gussetup sets writes 27 | 0xC0.
    int32_t voices = gus.voices < 14 ? 14 : gus.voices > 32 ? 32 : gus.voices;
    gf1write8(0x0E, (uint8_t)((voices - 1) | 0xC0));
    clearinterrupts();
    gf1write8(0x4C, 7);
}

void latches(uint8_t dmacodes, uint8_t irqcodes)
{
    uint8_t m = gus.mixcontrol;
    // The order matters: each byte written to base+0x00B follows a write of mixcontrol to
    // base+0x000, without 0x40 for the DMA codes and with 0x40 for the IRQ codes. Bit 8 stays set
    // in mixcontrol afterwards.
    outp(port(0x00F), 5);
    outp(port(0x000), m);
    outp(port(0x00B), 0);
    outp(port(0x00F), 0);
    outp(port(0x000), m);
    outp(port(0x00B), (uint8_t)(dmacodes | 0x80));
    outp(port(0x000), (uint8_t)(m | 0x40));
    outp(port(0x00B), irqcodes);
    outp(port(0x000), m);
    outp(port(0x00B), dmacodes);
    outp(port(0x000), (uint8_t)(m | 0x40));
    outp(port(0x00B), irqcodes);
    outp(port(0x00F), 0);
    gus.mixcontrol = (uint8_t)(m | 8);
    outp(port(0x000), gus.mixcontrol);
    outp(port(0x00F), 0);
}

uint8_t pair(int32_t first, int32_t second, int32_t code1, int32_t code2)
{
    // Example: DMA 1 and 5 (codes 1 and 3) give 1 | 3 << 3 = 0x19; IRQ 5 on both gives 2 | 0x40 =
    // 0x42.
    return (uint8_t)(first == second ? code1 | 0x40 : code1 | code2 << 3);
}

int32_t gusopen()
{
    // Opens are counted; only the first touches the card, and gusclose undoes it only at the last
    // close.
    if (gus.open) {
        gus.open++;
        return 0;
    }
    if (gus.base < 0x210 || gus.base > 0x260) return 1;
    if (gusprobe(gus.base) < 0) return 1;
    // The return codes 1, 2 and 3 mean a bad port, IRQ or DMA; gussetup turns any of them into
    // SOUND_HARDWARE.
    int32_t i1 = guslatchirq(gus.irq1), i2 = guslatchirq(gus.irq2);
    if (i1 < 0 || i2 < 0) return 2;
    int32_t d1 = guslatchdma(gus.dma1), d2 = guslatchdma(gus.dma2);
    if (d1 < 0 || d2 < 0) return 3;
    pcdisable();
    gus.mixcontrol = 3;
    outp(port(0x000), gus.mixcontrol);
    gus.oldvector1 = setirqvector(gus.irq1, gusirq);
    enableirq(gus.irq1);
    if (gus.irq2 != gus.irq1) {
        gus.oldvector2 = setirqvector(gus.irq2, gusirq2);
        enableirq(gus.irq2);
    }
    // Callbacks are cleared before the reset, so interrupts during it find only null slots, which
    // callslot skips.
    std::memset(gus.callbacks, 0, sizeof gus.callbacks);
    gf1reset();
    latches(pair(gus.dma1, gus.dma2, d1, d2), pair(gus.irq1, gus.irq2, i1, i2));
    gus.open = 1;
    pcenable();
    // The private init table: the heap, then the DMA channels.
    int32_t r = gusheapsetup();
    if (r) return r;
    gus.callbacks[GUSCB_DMA] = uploaddone;
    gus.mixcontrol = (uint8_t)(gus.mixcontrol & ~2);
    outp(port(0x000), gus.mixcontrol);
    return 0;
}

void gusclose()
{
    if (!gus.open || --gus.open > 0) return;
    for (int32_t v = 0; v < 32; v++) {
        gf1select(v);
        // Voices still above 0x5FF (gf1reset leaves 0x0500) get a ramp down; the rest are already
        // quiet.
        if (gf1read16(0x09) > 0x5FF) {
            gf1write8(0x07, 5);
            gf1write8(0x06, 1);
            gf1write8(0x0D, 0x40);
        }
    }
    // The ramps down take a few milliseconds; the voices stop once there.
    for (int i = 0; i < 2000; i++) {
        int ramping = 0;
        // Only voices 0-2, the ones gusplay starts, are waited on; the wait lasts at most 2000
        // pcidle rounds, and then every voice is stopped anyway.
        for (int32_t v = 0; v < 3; v++) {
            gf1select(v);
            ramping |= !(gf1read8(0x0D) & 1);
        }
        if (!ramping) break;
        pcidle();
    }
    for (int32_t v = 0; v < 32; v++) {
        gf1select(v);
        gf1write8(0x00, 3);
    }
    clearinterrupts();
    setirqvector(gus.irq1, gus.oldvector1);
    if (gus.irq1 != 2) disableirq(gus.irq1);
    if (gus.irq2 != gus.irq1) {
        setirqvector(gus.irq2, gus.oldvector2);
        if (gus.irq2 != 2) disableirq(gus.irq2);
    }
}

void gusplay()
{
    uint32_t a = gus.cardbuffer;
    std::memset(gus.buffer, 0, CARDBUFFER);
    for (uint32_t i = 0; i <= CARDBUFFER; i++)
        guspoke(a + i, 0);
    gus.callbacks[GUSCB_WAVE] = voicecallback;
    for (int32_t v = 0; v < 2; v++) {
        // Voices 0 and 1 start 2 bytes apart in the same 4096-byte loop, so they read alternate
        // 16-bit samples of the interleaved stereo.
        uint32_t at = a + 2 * (uint32_t)v;
        gf1select(v);
        gf1write16(0x01, 0x800);
        gf1address(0x02, 0x03, at);
        gf1address(0x0A, 0x0B, at);
        gf1address(0x04, 0x05, at + CARDBUFFER);
        gf1write16(0x09, 0x8FF0);
        gf1write8(0x0C, v == 0 ? 0 : 15);
    }
    // Voices 0 and 2 get 0x20 in their control and voice 1 does not; voicecallback acts only on
    // voices 0 and 2.
    voicecontrol(0, 0x2C);
    voicecontrol(1, 0x0C);
    gf1select(2);
    gf1write16(0x01, 0x800);
    // Voice 2 has level 0 and runs from a to a + HALF, so its event comes at the middle.
    gf1write16(0x09, 0);
    gf1address(0x02, 0x03, a);
    gf1address(0x0A, 0x0B, a);
    gf1address(0x04, 0x05, a + HALF);
    voicecontrol(2, 0x24);
    for (int32_t v = 0; v < 2; v++) {
        gf1select(v);
        gf1write8(0x0D, 3);
        gf1write8(0x06, 0x3F);
        gf1write8(0x07, 0x8F);
        gf1write8(0x08, 0xFB);
        gf1write8(0x0D, 0);
    }
    gus.playing = 1;
}

int32_t gussetup()
{
    if (gus.setup) return 0;
    // A block held from an earlier try is reused.
    if (!gus.block) {
        gus.buffer = reservedmabuffer("DMA BUFFER", CARDBUFFER, &gus.block);
        if (!gus.buffer) return SOUND_DMABUFFER;
    }
    if (!gus.settingsread || !gus.cardfound) {
        int32_t r = detectgus();
        if (r < 0) return r;
    }
    gus.voices = 28;
    // Example: IRQs 11 and 7 are swapped to 7 and 11, while 11 and 12 become 5 and 12.
    if (gus.irq1 > 7) {
        if (gus.irq2 <= 7) {
            int32_t t = gus.irq1;
            gus.irq1 = gus.irq2;
            gus.irq2 = t;
        } else {
            gus.irq1 = 5;
        }
    }
    if (gusopen() != 0) return SOUND_HARDWARE;
    gus.setup = 1;
    enter();
    // The 4 extra bytes hold the copy gusupload makes of the buffer's first frame.
    gus.cardbuffer = gusalloc(CARDBUFFER + 4);
    gusplay();
    leave();
    return 0;
}

void freegusblock()
{
    freemem(gus.block);
    gus.block = nullptr;
    gus.buffer = nullptr;
}

} // namespace

int32_t readultrasnd()
{
    const char *text = pcgetenv("ULTRASND");
    if (!text) return SOUND_NOENVIRONMENT;
    unsigned base = 0;
    int dma1 = 0, dma2 = 0, irq1 = 0, irq2 = 0;
    // Example: "220,1,1,5,11" gives base 0x220, DMA 1 and 1, IRQ 5 and 11. All five fields must
    // parse and be nonzero.
    if (std::sscanf(text, "%x,%d,%d,%d,%d", &base, &dma1, &dma2, &irq1, &irq2) != 5 || !base ||
        !dma1 || !dma2 || !irq1 || !irq2)
        return SOUND_NOENVIRONMENT;
    gus.base = (int32_t)(base & 0xFFF);
    gus.dma1 = dma1;
    gus.dma2 = dma2;
    gus.irq1 = irq1;
    gus.irq2 = irq2;
    gus.settingsread = 1;
    return 0;
}

int32_t gusprobe(int32_t base)
{
    // Each value written at base+8 must come back at base+0x0A.
    for (uint8_t v : {0xAA, 0x55}) {
        outp((uint16_t)(base + 8), v);
        if (inp((uint16_t)(base + 0x0A)) != v) return SOUND_NOCARD;
    }
    return 0;
}

int32_t guslatchirq(int32_t irq)
{
    // IRQs not listed get -1, which makes gusopen return 2.
    switch (irq) {
    case 2: return 1;
    case 3: return 3;
    case 5: return 2;
    case 7: return 4;
    case 11: return 5;
    case 12: return 6;
    case 15: return 7;
    default: return -1;
    }
}

int32_t guslatchdma(int32_t dma)
{
    switch (dma) {
    case 1: return 1;
    case 3: return 2;
    case 5: return 3;
    case 6: return 4;
    case 7: return 5;
    default: return -1;
    }
}

void gf1select(int32_t voice)
{
    outp(port(0x102), (uint8_t)voice);
}

void gf1write8(uint8_t reg, uint8_t value)
{
    outp(port(0x103), reg);
    outp(port(0x105), value);
}

void gf1write16(uint8_t reg, uint16_t value)
{
    outp(port(0x103), reg);
    outpw(port(0x104), value);
}

uint8_t gf1read8(uint8_t reg)
{
    outp(port(0x103), (uint8_t)(reg + 0x80));
    return inp(port(0x105));
}

uint16_t gf1read16(uint8_t reg)
{
    outp(port(0x103), (uint8_t)(reg + 0x80));
    return inpw(port(0x104));
}

uint32_t gus16form(uint32_t address)
{
    // Bits 18-19 (the 256 KB bank) are kept and the offset inside the bank is halved; for example,
    // 0x41000 becomes 0x40800.
    return (address & 0xC0000) | ((address & 0x3FFFF) >> 1);
}

void gf1address(uint8_t high, uint8_t low, uint32_t address)
{
    // Example: address 0x1000 becomes 0x800, then 0x100000 after the shift, so the high register
    // gets 0x10 and the low register 0.
    uint32_t v = gus16form(address) << 9;
    gf1write16(high, (uint16_t)(v >> 16 & 0x1FFF));
    gf1write16(low, (uint16_t)v);
}

int32_t detectgus()
{
    int32_t r = readultrasnd();
    if (r < 0) return r;
    if (gusprobe(gus.base) < 0) return SOUND_NOCARD;
    gus.cardfound = 1;
    // Success is 1, which the callers' >= 0 tests accept.
    return 1;
}

SOUND_CAPS guscaps()
{
    return 0x0808;
}

int32_t gusinit(int32_t mode)
{
    // Only 16-bit stereo is accepted, and the mixer then runs at 22050 Hz whatever rate bits the
    // mode has.
    if (!(mode & SMODE_16STEREO)) return SOUND_MODE;
    int32_t r = gussetup();
    if (r < 0) {
        // The DMA buffer is freed on failure, so the next try reserves it again.
        if (gus.block) freegusblock();
        return r;
    }
    dmahalfreset();
    mixinit(MIXOUT_16STEREO, 22050, endvoice);
    return 0;
}

void gusshutdown()
{
    if (gus.setup) {
        enter();
        gusclose();
        leave();
        gus.setup = 0;
        // Clearing these makes the next setup read "ULTRASND" and probe the card again.
        gus.settingsread = 0;
        gus.cardfound = 0;
        gus.playing = 0;
        gus.dmabusy = 0;
        gus.pending[0] = gus.pending[1] = 0;
    }
    if (gus.block) freegusblock();
}

void gusupdate()
{
    // Nothing pending means nothing is mixed.
    if (!gus.setup || !(gus.pending[0] || gus.pending[1])) return;
    enter();
    int32_t half = gus.refill;
    // One call mixes 512 frames (2048 bytes) into the refill half, then uploads that half first
    // and the other half if it is still pending from an earlier refusal.
    mixbuffer(gus.buffer + half * HALF, 512);
    for (int32_t h : {half, 1 - half})
        if (gus.pending[h]) gusupload(h);
    leave();
}
