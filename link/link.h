// link.h - what the rest of the game uses of link play: the link's state,
// its synchronisation points and the block transfer.
#pragma once
#include <cstdint>

// A link game is being set up or played.
extern int32_t linkgame;

// 2 while a link is up, else 1 (a game on one machine).
int CountLinkMachines();
// 0 on the calling machine (and without a link), 1 on the answering one.
int GetLinkSide();
// 1 when both machines reached the same synchronisation point, 0 on
// failure. Also resets the shared random index to the point's id.
int SyncLink();
// Sends a block of 1 to 1020 bytes; nonzero on success.
int SendLinkBlock(const void *data, int32_t length);
// The block received complete, with a correct length and CRC, within ticks
// timer ticks, with its length in *length; null when none arrived.
const void *ReceiveLinkBlock(int32_t ticks, int32_t *length);
// Ends the link: waits 100 ticks, stops the transmit tick, closes the line.
void CloseLink(int32_t code);
