// bios.h - the PC's BIOS (internal to pc/).
#pragma once
#include "services.h"

void pcbiosinit();
// The VGA device serves the INT 10h functions the text BIOS does not know
// (graphics modes, palette, VESA); returns the previous server.
PC_SERVICE pcsetgraphicsbios(PC_SERVICE service);
