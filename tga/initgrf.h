// initgrf.h - graphics modes: choosing and setting a mode, the screen
// window, VESA banks, VGA registers, mode X and its planar blit, the
// retrace waits and the screenshot key.
#pragma once
#include "cmn/window.h"

#include <cstdint>

struct GFX_MODE {
    int32_t width;
    int32_t height;
    int32_t bpp;  // the depth used for scoring
    int32_t mode; // below 0x100 a BIOS mode, else a VESA mode
};
constexpr int GFXMODES = 21;
extern const GFX_MODE gfxmodes[GFXMODES];

// bankstart[k]: the screen row holding the byte (k + 1) x 65536 from the
// frame start. Room for the largest frame buffer a mode of the table can
// have (a 16-bit scan-line length times 1024 rows).
constexpr int BANKSTARTS = 1024;
extern int32_t bankstart[BANKSTARTS];
extern int32_t vesagranshift;
extern int32_t vesabothwindows;
extern int32_t vesacurbank;
extern int32_t vesalinear;
extern int32_t retracelimit;
extern int (*initgraphicshook)(int width, int height, int bpp);

void initgraphics(int width, int height, int bpp);
int scoremode(int index, int width, int height, int bpp);
int trymode(int index);
int getvesamodeinfo(int mode, uint8_t *buffer);
int checkvesamode(int mode);
uint32_t mapphysical(uint32_t physical, uint32_t size);
void setscreenrows(WINDOW_HEADER *window, int32_t stride);
void setvesabank(int32_t bank);
void setvesabankarg(int32_t bank);
int setvesamode(int mode);
void setbiosmode(int mode);
void setvesastart(int x, int y);
void setvesawindow(int window, int position);

void setseqreg(int index, int value);
int getseqreg(int index);
void setcrtcreg(int index, int value);
int getcrtcreg(int index);
void setattrreg(int index, int value);
void setvgastart(uint32_t address);

void setunchained();
void setmodex();
void setlinerepeat(int n);
void setsplitline(int line);
void drawshapeplanar(const SHAPE_HEADER *shape, int x, int y);
void drawshapeplanarpos(const SHAPE_HEADER *shape);
void drawshapeplanarhot(const SHAPE_HEADER *shape, int x, int y);
// Copies source pixels 0, 4, 8, ... to n bytes of planar video memory at
// the linear address destination (the planes of the map mask).
void copyplanarrow(const uint8_t *source, uint32_t destination, int n);

void waitretrace();
void waitnextretrace();
void waitretraceend();
int inretrace();

void snapscreen();
int curwindowdirect();
