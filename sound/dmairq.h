// dmairq.h - what every card driver uses of the PC/AT's 8237 DMA
// controllers and 8259 interrupt controllers, the interrupt vectors, the
// real-mode stub of a handler, and the DMA buffer's placement in DOS
// memory.
#pragma once
#include "pc/intr.h"

#include <cstdint>

enum : uint8_t {
    DMA_SINGLEAUTO = 0x58, // single transfer, auto-initialise, memory to card
    DMA_DEMANDAUTO = 0x18, // demand transfer, auto-initialise, memory to card
    DMA_SINGLEONCE = 0x48, // single transfer, once, memory to card
};

void maskdma(int32_t channel);
void unmaskdma(int32_t channel);
// Programs a channel and leaves it masked: the caller unmasks it when the
// card is ready. Interrupts are the caller's business.
void programdma(int32_t channel, uint32_t address, uint32_t length, uint8_t mode);
// address: linear (DOS memory, below 16 MB); length in bytes.
void setupdma(int32_t channel, uint32_t address, uint32_t length, uint8_t mode);
int32_t dmacount(int32_t channel);
// The free half's offset, or -1 when it is the one answered last time.
int32_t dmahalf(int32_t halfsize, int32_t channel);
// Forgets the last answer: a driver's start.
void dmahalfreset();

// IRQ 2 arrives on line 9 (the AT's cascade), so it is handled there.
int32_t irqline(int32_t irq);
void sendeoi();
// End of interrupt for one line: the second controller as well for 8-15.
void irqeoi(int32_t irq);
void enableirq(int32_t irq);
void disableirq(int32_t irq);
PC_HANDLER setirqvector(int32_t irq, PC_HANDLER handler);

// A real-mode stub in a "RMHandler" block of DOS memory, the IRQ's
// real-mode vector pointed at it; the previous vector (segment:offset) goes
// to *saved. The block, or null.
void *installrmhandler(int32_t irq, const uint8_t *stub, int32_t length, uint32_t *saved);
void removermhandler(void *block, int32_t irq, uint32_t saved);

// Where a buffer of size bytes starts in a block at linear address block:
// at the next 64 KB boundary when it would cross one.
uint32_t placedmabuffer(uint32_t block, uint32_t size);
// Reserves twice size bytes of DOS memory named name and places the buffer
// in it; null when there is no room (*block gets the block).
uint8_t *reservedmabuffer(const char *name, uint32_t size, void **block);
