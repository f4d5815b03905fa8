// unbuilt.cpp - the card drivers not written yet: each answers that its
// card is not there, with the capabilities the card would have.
#include "cards.h"

// clang-format off
int32_t gusinit(int32_t) { return -2; }
void gusshutdown() {}
void gusupdate() {}
SOUND_CAPS guscaps() { return 0x0808; }
int32_t wssinit(int32_t) { return -2; }
void wssshutdown() {}
void wssupdate() {}
SOUND_CAPS wsscaps() { return 0x3F0B; }
int32_t scapeinit(int32_t) { return -2; }
void scapeshutdown() {}
void scapeupdate() {}
SOUND_CAPS scapecaps() { return 0x3F0B; }
int32_t detectgus() { return -2; }
int32_t readsndscapeini() { return -3; }
int32_t probesndscape() { return -1; }
int32_t wssprobe(int32_t) { return -2; }
// clang-format on
