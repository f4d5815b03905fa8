// panelart.h - the sample disc's match panel pictures: the controller
// icons of "control.qfs" (25 images, slot letter and device), the controls
// help pages of "pops.fsh" and "lpops.fsh" (five devices by five pages),
// the half-inning backgrounds of "inning.qfs" and "linning.qfs", the
// replay viewer's VCR remote of "vcr.qfs", and the panels' frames and
// backgrounds ("menulo.fsh", and those "pause.fsh" takes from here).
//
// The pictures paint with the match's panel colours (PANELINKS), since the
// panels draw them in the match palette; every help page is followed in
// its bank by at least the 800 bytes the single-image reader takes after
// its pixels.
#pragma once
#include "discart.h"

#include <string>
#include <vector>

// Panel colour indices and what they look like in the viewer.
struct PANELINK {
    int index;
    uint32_t rgb;
};
extern const PANELINK PANELINKS[];
extern const int NUMPANELINKS;
// 256 colours for viewing the panels: the panel inks, black elsewhere.
std::vector<uint32_t> panelviewpalette();

// The control pack's tags in their order: kind x 6 + slot, then "AROW".
extern const char *const CONTROLTAGS[25];
// The help pages' tags by device row and page.
extern const char *const HELPTAGS[5][5];

// The panels' frames and backgrounds of a resolution (low: 320x200), in
// the order "ESPT" (the menus' frame, fitted to each panel), "ESPB" (their
// background, the shade), "PAUT" (the link panels' tab) and "PAUB" (their
// background): "pause.fsh" holds them at 640x480, "menulo.fsh" at 320x200.
void panelframeimages(int low, std::vector<SHPIMAGE> &images);
// A box's frame of that name and size, drawn fitted like the menus'.
void boxframeimage(const char *name, int w, int h, std::vector<SHPIMAGE> &images);

// The file of that name; 0 with the reason in error for any other name.
int makepanelfile(const ARTFONTS &fonts, const std::string &name, BYTES &out, std::string &error);
// The shapes of a panel bank before it is written (and packed).
int makepanelimages(const ARTFONTS &fonts, const std::string &name, std::vector<SHPIMAGE> &images,
                    std::string &error);
