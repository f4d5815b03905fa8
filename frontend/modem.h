// modem.h - screen 25, the link set-up: the dial directory, the modem
// settings, calling over the cable or a modem, waiting for a call, and the
// connect exchange that builds the link game's record on both machines.
#pragma once
#include <cstdint>

// One key of a one-line editor (getkey, no wait): 0 go on, 1 accepted, 2
// cancelled. size is the buffer's bytes with its terminator; *caret -1
// when the edit ended.
int32_t EditTextLine(char *buffer, int32_t size, int32_t *caret, int32_t allowempty);

// The connect step's game set-up once both machines are linked: the
// caller's setting words, the answerer's reply and restore words.
void FillLinkSetupWords();
void FillLinkReplyWords();
// After the exchange: the game record (the caller's team at home), the two
// controller slots from the exchanged devices and their device entries.
void BuildLinkGame(int32_t side);
