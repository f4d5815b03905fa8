// blaster.h - what the three Sound Blaster drivers share: the "BLASTER"
// settings, the DSP's ports and handshake, the Pro's mixer bits, and the
// driver record each keeps.
#pragma once
#include "pc/intr.h"

#include <cstdint>
#include <initializer_list>

struct BLASTER_PORTS {
    int32_t base, irq, dma, highdma;
    uint16_t mixerindex, mixerdata, reset, readdata, write, readstatus, ack16;
};
extern BLASTER_PORTS blaster;

// One Sound Blaster driver's state.
struct SB_DRIVER {
    int32_t rate;
    int32_t channel; // the DMA channel in use
    int32_t irq;
    int32_t version;
    void *block;     // the DMA buffer's block, null while none is held
    uint8_t *buffer; // its start inside one 64 KB page
    int32_t buffersize;
    int32_t halfsize;
    int32_t halfframes;
    PC_HANDLER oldvector;
    int32_t active;
    uint16_t ackport; // what the interrupt handler reads
    int32_t stereo, eightbit;
    int32_t oldstereo, oldfilter;
    void *stub; // the Pro's real-mode stub, null for none
    uint32_t oldrealvector;
};

int32_t readblaster(int32_t *port, int32_t *irq, int32_t *dma, int32_t *highdma);
int32_t dspwrite(uint8_t value);
int32_t dspread();
void dspdelay();
int32_t dspreset();
int32_t dspversion();
int32_t settimeconstant(int32_t rate, int32_t channels);
int32_t setstereobit(int32_t bit);
int32_t setfilterbit(int32_t bit);
// Writes the bytes in order; 0, or -5 at the first time-out.
int32_t dspcommands(std::initializer_list<uint8_t> bytes);
// The update every Sound Blaster driver runs.
void sbrefill(SB_DRIVER &d);
