// palview.h - the debug displays' palette editor: 16 x 16 swatches with a
// blinking cursor and the values of the entry under it.
#pragma once

// Arrows move the cursor; R, G and B raise and r, g and b lower a 6-bit
// component of the entry, which is set at once; ESC leaves. The swatches
// need a graphics mode; without one only the values are shown.
void showpalette(int target);
// The entry's index and 6-bit red, green and blue at the top rows.
void showpalettevalues(int index, int target);
