// mouse.h - the mouse driver (internal to pc/ and its tests).
#pragma once

// Fitted by pcstart: serves INT 33h and takes the host's mouse reports.
void pcmouseinit();
// The same as the host's mouse sink (host.h).
void pcmousemove(int dx, int dy, int buttons);
