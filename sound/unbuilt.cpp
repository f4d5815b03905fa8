// unbuilt.cpp - the card drivers not written yet: each answers that its
// card is not there, with the capabilities the card would have.
#include "cards.h"

int32_t gusinit(int32_t)
{
    return -2;
}
void gusshutdown() {}
void gusupdate() {}
SOUND_CAPS guscaps()
{
    return 0x0808;
}
int32_t wssinit(int32_t)
{
    return -2;
}
void wssshutdown() {}
void wssupdate() {}
SOUND_CAPS wsscaps()
{
    return 0x3F0B;
}
int32_t sbinit(int32_t)
{
    return -2;
}
void sbshutdown() {}
void sbupdate() {}
SOUND_CAPS sbcaps()
{
    return 0x0F01;
}
int32_t sbproinit(int32_t)
{
    return -2;
}
void sbproshutdown() {}
void sbproupdate() {}
SOUND_CAPS sbprocaps()
{
    return 0x0F03;
}
int32_t sb16init(int32_t)
{
    return -2;
}
void sb16shutdown() {}
void sb16update() {}
SOUND_CAPS sb16caps()
{
    return 0x3F0B;
}
int32_t scapeinit(int32_t)
{
    return -2;
}
void scapeshutdown() {}
void scapeupdate() {}
SOUND_CAPS scapecaps()
{
    return 0x3F0B;
}
int32_t detectgus()
{
    return -2;
}
int32_t readsndscapeini()
{
    return -3;
}
int32_t probesndscape()
{
    return -1;
}
int32_t readblaster(int32_t *, int32_t *, int32_t *, int32_t *)
{
    return -3;
}
int32_t dspversion()
{
    return -5;
}
int32_t wssprobe(int32_t)
{
    return -2;
}
