// dma.h - the 8237 DMA controller pair (internal to pc/ and its tests).
//
// The program programs the channels through their ports; a card fetches
// the bytes it plays through its channel here, at its own pace, and gives
// the controller a catch-up function so that a read of the channel's
// address or count sees the transfer as far as the PC's clock has got.
#pragma once
#include <cstdint>

// Fitted by pcstart: claims 0x00-0x0F, 0xC0-0xDF and the page registers,
// every channel masked.
void pcdmainit();

// A card on channel (0-7) names the function that brings its transfer up to
// the PC's clock; null detaches it. Called when the card is fitted.
void pcdmaattach(int channel, void (*catchup)());

// Memory to card: up to units transfers (bytes on channels 0-3, 16-bit
// words on 4-7, stored little-endian into dst) at the channel's current
// address, as the channel's mode allows: none while masked or programmed
// the other way. Stops at terminal count, which sets *tc (when given): an
// auto-initialised channel reloads its base address and count there, any
// other masks itself. Returns the units transferred.
int pcdmaread(int channel, uint8_t *dst, int units, int *tc);

// 1 while the channel is unmasked and set to move memory to a card.
int pcdmaactive(int channel);

// The channel's byte address in PC memory now and its current count
// (tests and the card's logs).
uint32_t pcdmaaddress(int channel);
uint16_t pcdmacount(int channel);
