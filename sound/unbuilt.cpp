// unbuilt.cpp - the card drivers not written yet: each answers that its
// card is not there, with the capabilities the card would have.
#include "cards.h"

// clang-format off
int32_t gusinit(int32_t) { return -2; }
void gusshutdown() {}
void gusupdate() {}
SOUND_CAPS guscaps() { return 0x0808; }
int32_t detectgus() { return -2; }
// clang-format on
