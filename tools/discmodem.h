// discmodem.h - the sample disc's link set-up: the screen's image bank
// "modem.fsh" (background, banners, help, the main panel and its four
// items, the directory and settings panels with their row frames, and the
// waiting, error, calling and connected panels) and the modem profiles
// "modems.cfg" (a direct cable, a Hayes-compatible modem and the PC's own
// emulated modem).
#pragma once
#include "discart.h"

#include <string>

// 1 with the file's bytes, or 0 with the reason in error; any name but
// "modem.fsh" or "modems.cfg" is refused.
int makemodemfile(const ARTFONTS &fonts, const std::string &name, BYTES &out, std::string &error);

// Where the screen's pictures stand (640 x 480).
constexpr int MODEMMENUX = 170, MODEMMENUY = 110, MODEMMENUW = 300, MODEMMENUH = 280;
constexpr int MODEMPANELX = 20, MODEMPANELY = 84, MODEMPANELW = 600;
constexpr int MODEMDIRH = 330, MODEMSETH = 240;
