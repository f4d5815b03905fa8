// palview.cpp - the palette editor.
#include "palview.h"
#include "createw.h"
#include "dspout.h"
#include "getargb.h"
#include "init.h"
#include "inittmr.h"
#include "keyboard.h"
#include "pc/intr.h"
#include "tga/drawrect.h"
#include "tga/movdfl.h"

#include <cstdint>

namespace
{

constexpr int TOPROWS = 3;
// The cursor's blink interval, in timer ticks.
constexpr int32_t BLINKTICKS = 25;

struct PALVIEW {
    int index;
    int cell; // swatch size in pixels
    int left, top;
    int cursor; // 1 while the cursor is drawn
    int swatches;
};

uint32_t swatchvalue(int i)
{
    // In 8-bit modes the index is itself the pixel value; otherwise the entry's colour, made
    // opaque, is matched with findcolour.
    return curwindow.bpp == 8 ? (uint32_t)i : findcolour(argbpalette[i] | 0xFF000000);
}

void swatch(const PALVIEW &v, int i)
{
    // The fill is inset one pixel on each side, which leaves a frame for the cursor; entry i lies
    // in column i%16 and row i/16.
    fillrect(v.left + i % 16 * v.cell + 1, v.top + i / 16 * v.cell + 1, v.cell - 2, v.cell - 2,
             swatchvalue(i));
}

void togglecursor(PALVIEW &v)
{
    if (!v.swatches) return;
    int x = v.left + v.index % 16 * v.cell, y = v.top + v.index / 16 * v.cell;
    // XOR drawing means a second call erases the frame. The cursor flag tracks this, so hidecursor
    // only erases a frame that is drawn.
    xordrawrect(x, y, x + v.cell - 1, y + v.cell - 1, findcolour(0xFFFFFFFF));
    v.cursor = !v.cursor;
}

void hidecursor(PALVIEW &v)
{
    if (v.cursor) togglecursor(v);
}

// Waits for a key, blinking the cursor while the timer runs.
int blinkkey(PALVIEW &v)
{
    uint32_t last = gettimerticks();
    int key;
    while (!(key = readkey())) {
        if (getticksince(last) >= BLINKTICKS) {
            togglecursor(v);
            last = gettimerticks();
        }
        pcidle();
    }
    // The cursor is erased before the key is run, so a move or a redrawn swatch never leaves a
    // stale frame behind.
    hidecursor(v);
    return key;
}

void change(int index, int component, int by)
{
    uint8_t rgb[3];
    getpalette6(index, 1, rgb);
    int c = rgb[component] + by;
    // A component already at 0 or 63 is left as it is.
    if (c < 0 || c > 63) return;
    rgb[component] = (uint8_t)c;
    setpalette6(index, 1, rgb);
}

// Runs one key; 0 when it leaves.
int palettekey(PALVIEW &v, int key)
{
    switch (key) {
    case KEY_ESC: return 0;
    // Moves wrap around all 256 entries: up adds 240, which is -16 modulo 256, so up from entry 5
    // goes to 245.
    case KEY_LEFT: v.index = (v.index + 255) % 256; break;
    case KEY_RIGHT: v.index = (v.index + 1) % 256; break;
    case KEY_UP: v.index = (v.index + 240) % 256; break;
    case KEY_DOWN: v.index = (v.index + 16) % 256; break;
    case 'R': change(v.index, 0, 1); break;
    case 'G': change(v.index, 1, 1); break;
    case 'B': change(v.index, 2, 1); break;
    case 'r': change(v.index, 0, -1); break;
    case 'g': change(v.index, 1, -1); break;
    case 'b': change(v.index, 2, -1); break;
    default: break;
    }
    // The swatch is redrawn so that a changed component shows at once.
    if (v.swatches) swatch(v, v.index);
    return 1;
}

} // namespace

void showpalettevalues(int index, int target)
{
    uint8_t rgb[3];
    getpalette6(index, 1, rgb);
    DISPLAY_SAVE saved;
    opendisplay(&saved, target);
    displayf(target, 0, 1, "%.3d (%.2X)", index, index);
    displayf(target, 1, 0, "R=%.2d G=%.2d B=%.2d", rgb[0], rgb[1], rgb[2]);
    closedisplay(&saved);
}

void showpalette(int target)
{
    PALVIEW v = {0, 0, 0, 0, 0, 0};
    if (!sysconfig.graphicsactive) target = DSP_CONSOLE;
    DISPLAY_SAVE saved;
    opendisplay(&saved, target);
    cleardisplay(target);
    if (target == DSP_SCREEN) {
        // Example at 320x200: room is 176, cell is 176/16 = 11, left is (320-176)/2 = 72, and top
        // is 24, below the value rows.
        int room = sysconfig.screenheight - TOPROWS * 8;
        v.cell = (room < sysconfig.screenwidth ? room : sysconfig.screenwidth) / 16;
        v.left = (sysconfig.screenwidth - 16 * v.cell) / 2;
        v.top = TOPROWS * 8;
        // A cell under 3 pixels would leave no room for the inset fill, so no swatches are drawn.
        v.swatches = v.cell >= 3;
        if (v.swatches)
            for (int i = 0; i < 256; i++)
                swatch(v, i);
    }
    // Each pass shows the values, draws the cursor, then waits for a key and runs it.
    do {
        showpalettevalues(v.index, target);
        togglecursor(v);
    } while (palettekey(v, blinkkey(v)));
    cleardisplay(target);
    closedisplay(&saved);
}
