// sound.h - the sound card fitted in the PC, its settings and what the cards
// share: the port log, the frame clock, the IRQ line and the output stage
// to the host (internal to pc/ and its tests).
#pragma once
#include <cstdint>
#include <vector>

enum SOUND_CARDTYPE { SND_NONE, SND_SB, SND_SBPRO, SND_SB16, SND_WSS, SND_SCAPE, SND_GUS };

// The card fitted. Each member has a KORVA_ setting (README).
struct SOUND_SETUP {
    int type = SND_NONE;     // KORVA_SOUND: none sb sbpro sb16 wss scape gus
    uint16_t sbdsp = 0x0201; // KORVA_SB_DSP: the plain Sound Blaster's DSP version
    uint32_t guskb = 1024;   // KORVA_GUS_KB: card memory, 256 to 1024 KB
    int portlog = 0;         // record every access to the card's ports
    // The Sound Blasters' IRQ and DMA channels (tests; the PC fits them at
    // IRQ 5, DMA 1 and 5, as its BLASTER says).
    int sbirq = 5, sbdma8 = 1, sbdma16 = 5;
};

// The card the KORVA_ settings describe; headless the default is none, in
// a window the Sound Blaster 16.
SOUND_SETUP pcsounddefaultsetup(int headless);
// Called by pcstart after the environment is built: fits the card and puts
// its variable (BLASTER, ULTRASND, WSSDMA, SNDSCAPE) into the DOS
// environment unless the user set one.
void pcsoundinit(int headless);
// Called by pcstop before the host closes: the card plays what was due up
// to the PC's clock and gives back its ports.
void pcsoundclose();
// Refits the card (tests): the old one's ports are given back.
void pcsoundsetup(const SOUND_SETUP &setup);
const SOUND_SETUP &pcsoundcurrent();

// The port log: every access to the card's ports while portlog is set.
struct SOUND_PORTLOG {
    uint16_t port;
    uint8_t value;
    uint8_t write; // 1 for outp, 0 for inp
};
const std::vector<SOUND_PORTLOG> &pcsoundportlog();
void pcsoundclearlog();
// Cards record each access through this.
void pcsoundlog(uint16_t port, uint8_t value, int write);

// A card's sample clock: frames played since start_us at num / den frames a
// second, so that a rate such as 1,000,000 / 46 stays exact.
struct SOUND_CLOCK {
    uint64_t start_us = 0;
    uint64_t num = 22050, den = 1;
};
// Frames due by now_us, and the first microsecond at which frame n is due.
uint64_t pcsoundframesdue(const SOUND_CLOCK &clk, uint64_t now_us);
uint64_t pcsoundframetime(const SOUND_CLOCK &clk, uint64_t n);
// The rate in whole hertz (the capture file's).
int pcsoundrate(const SOUND_CLOCK &clk);

// The card raises its interrupt line: bus IRQ 2 arrives on line 9, as the
// AT's bus wires it to the second controller.
void pcsoundirq(int busirq);

// The output stage: frames the card has played, in its format (8-bit
// unsigned or 16-bit signed, mono or stereo), to the host.
void pcsoundplay(const uint8_t *data, int frames, int rate_hz, int channels, int bits);

// Each card's fitting and removal (sb.cpp, wss.cpp, scape.cpp, gus.cpp).
void pcsbfit(const SOUND_SETUP &setup);
void pcsbremove();
void pcwssfit();
void pcwssremove();
void pcscapefit();
void pcscaperemove();
// The codec both carry (codec.cpp), on an 8-bit DMA channel, IRQ 0 for none.
void pccodecfit(int dma, int irq);
void pccodecremove();
void pccodecsetdma(int dma);
void pccodecsetirq(int irq);
void pcgusfit(uint32_t kb);
void pcgusremove();
