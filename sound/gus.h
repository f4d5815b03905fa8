// gus.h - the Gravis UltraSound: its settings, GF1 register access, the
// card memory heap, and the driver's state (the driver plays a looping
// buffer in card memory that it refills by DMA upload).
#pragma once
#include "pc/intr.h"

#include <cstdint>

using GUS_CALLBACK = int (*)(int32_t voice);

enum : int {
    GUSCB_DMA = 0,  // two slots each: DMA done,
    GUSCB_WAVE = 2, // wave-table interrupt,
    GUSCB_RAMP = 4, // volume-ramp interrupt,
    GUSCB_TIMER1 = 6,
    GUSCB_TIMER2 = 7,
    GUSCB_MIDIIN = 8,
    GUSCB_MIDIOUT = 9,
    GUSCALLBACKS = 10,
};

struct GUS_DRIVER {
    int32_t base, dma1, dma2, irq1, irq2, voices;
    int32_t setup, settingsread, cardfound, open, playing;
    uint8_t mixcontrol;
    void *block;     // "DMA BUFFER"
    uint8_t *buffer; // the 4096 bytes the mixer fills
    uint32_t cardbuffer;
    int32_t pending[2]; // halves waiting for their upload
    int32_t refill;     // the half to refill
    int32_t nesting, irqpending;
    PC_HANDLER oldvector1, oldvector2;
    GUS_CALLBACK callbacks[GUSCALLBACKS];
    // The upload running: what is left of it.
    int32_t dmabusy;
    uint32_t dmafrom, dmato, dmaleft;
    uint8_t dmacontrol;
    int32_t banks; // card memory banks present
};
extern GUS_DRIVER gus;

// 0, or -3 when "ULTRASND" is missing or a field is 0.
int32_t readultrasnd();
int32_t gusprobe(int32_t port);
int32_t guslatchirq(int32_t irq);
int32_t guslatchdma(int32_t dma);

void gf1select(int32_t voice);
void gf1write8(uint8_t reg, uint8_t value);
void gf1write16(uint8_t reg, uint16_t value);
uint8_t gf1read8(uint8_t reg);
uint16_t gf1read16(uint8_t reg);
// A card byte address in the GF1's 16-bit form with its fraction bits,
// written to a register pair.
void gf1address(uint8_t high, uint8_t low, uint32_t address);
uint32_t gus16form(uint32_t address);

void guspoke(uint32_t address, uint8_t value);
uint8_t guspeek(uint32_t address);
// Tests the banks and gives each present one a free block; 0, or 6 when
// no bank answers.
int32_t gusheapsetup();
uint32_t gusalloc(uint32_t bytes);
