// wss.cpp - the Windows Sound System board at 0x530: its configuration
// and ID ports in front of the codec (codec.cpp) at 0x534.
//
// Register map (base 0x530):
//   +0 write  configuration: bits 0-2 DMA (1 channel 0, 2 channel 1,
//             3 channel 3), bits 3-5 IRQ (1 IRQ 7, 2 IRQ 9, 3 IRQ 10,
//             4 IRQ 11; others none)
//   +3 read   ID: 0x04 in the low bits
//   +4..+7    the codec
#include "ports.h"
#include "sound.h"

namespace
{

constexpr uint16_t BASE = 0x530;

// DMA channel and IRQ of each configuration code; -1 / 0 for none.
const int dmaofcode[8] = {-1, 0, 1, 3, -1, -1, -1, -1};
const int irqofcode[8] = {0, 7, 9, 10, 11, 0, 0, 0};

struct WSS_STATE {
    uint8_t config = 0;
};

WSS_STATE wss;

uint8_t read_port(uint16_t port)
{
    uint8_t v = port - BASE == 3 ? 0x04 : port - BASE == 0 ? wss.config : 0xFF;
    pcsoundlog(port, v, 0);
    return v;
}

void write_port(uint16_t port, uint8_t value)
{
    pcsoundlog(port, value, 1);
    if (port != BASE) return;
    wss.config = value;
    int dma = dmaofcode[value & 7];
    if (dma >= 0) pccodecsetdma(dma);
    pccodecsetirq(irqofcode[value >> 3 & 7]);
}

} // namespace

void pcwssfit()
{
    wss = WSS_STATE{};
    pcclaimports(BASE, BASE + 3, read_port, write_port);
    // Until the driver configures it the codec answers on channel 1 without
    // an interrupt, as the board comes up.
    pccodecfit(1, 0);
}

void pcwssremove()
{
    pcreleaseports(BASE, BASE + 3);
    pccodecremove();
}
