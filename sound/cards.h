// cards.h - the card drivers' operations, one set a card, as the driver
// table holds them.
#pragma once
#include "sounddrv.h"

int32_t gusinit(int32_t mode);
void gusshutdown();
void gusupdate();
SOUND_CAPS guscaps();

int32_t wssinit(int32_t mode);
void wssshutdown();
void wssupdate();
SOUND_CAPS wsscaps();

int32_t sbinit(int32_t mode);
void sbshutdown();
void sbupdate();
SOUND_CAPS sbcaps();

int32_t sbproinit(int32_t mode);
void sbproshutdown();
void sbproupdate();
SOUND_CAPS sbprocaps();

int32_t sb16init(int32_t mode);
void sb16shutdown();
void sb16update();
SOUND_CAPS sb16caps();

int32_t scapeinit(int32_t mode);
void scapeshutdown();
void scapeupdate();
SOUND_CAPS scapecaps();

// The SoundScape's settings from its SNDSCAPE.INI and its gate array.
struct SCAPE_SETTINGS {
    int32_t port, dma, irq, sbirq, sbenable;
    int32_t soundfx;  // the product's second IRQ code table
    int32_t gatetype; // 0, 1 or 2
    int32_t codecbase;
    int32_t irqcode, sbirqcode;
};
extern SCAPE_SETTINGS scape;

// Probes of the detection.
int32_t detectgus();
int32_t readsndscapeini();
int32_t probesndscape();
int32_t readblaster(int32_t *port, int32_t *irq, int32_t *dma, int32_t *highdma);
int32_t dspversion();
int32_t wssprobe(int32_t base);
