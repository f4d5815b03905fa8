// textcol.cpp - text colours: the foreground and background pixel values,
// the 16-step ramp between them, and the blend table of blended glyphs.
#include "textman.h"
#include "glyph.h"
#include "cmn/getargb.h"
#include "cmn/init.h"
#include "tga/pixio.h"

namespace
{

uint32_t component(uint32_t argb, int shift)
{
    return argb >> shift & 0xFF;
}

} // namespace

// Returns early when both values are unchanged, so the ramp and table are not rebuilt. The blend
// table is rebuilt only when 4-bit glyphs are blended and the block exists.
void textcolour(uint32_t foreground, uint32_t background)
{
    if (curwindow.bpp == 8 && foreground >= 256) {
        FATALERROR("font\\textcol",
                   "textcolour - INVALID COLOUR INDEX.\nCURRENT WINDOW BPP %d. REQUESTED "
                   "TEXTCOLOUR(0x%x,0x%x).\n",
                   curwindow.bpp, foreground, background);
        return;
    }
    if (foreground == textstate.foreground && background == textstate.background) return;
    textstate.foreground = foreground;
    textstate.background = background;
    uint32_t fore = getargb(foreground), back = getargb(background);
    // Step k gets alpha 16k, and each channel is (back × (15 − k) + fore × k) / 16. For example, k
    // = 15 with fore 255 and back 0 gives 239.
    for (uint32_t k = 0; k < 16; k++) {
        // Sixteenths, as designed: the top step lies one sixteenth short of
        // the foreground itself.
        uint32_t argb = (16 * k) << 24;
        for (int shift = 0; shift < 24; shift += 8)
            argb |= (component(back, shift) * (15 - k) + component(fore, shift) * k) / 16 << shift;
        // findcolour turns each mixed ARGB value into a pixel value of the current window.
        textstate.textramp[k] = findcolour(argb);
    }
    if (textstate.blend && textstate.glyphbpp == 4 && textstate.blendtable) {
        makeblendramp();
        makeblendtable();
    }
}

// Builds premultiplied values: alpha 17k (0 to 255) and each channel fore × k / 15. For example,
// red 200 at level 5 gives 66 with alpha 85. Level 15 is the full foreground and level 0 is all
// zero.
void makeblendramp()
{
    uint32_t fore = getargb(textstate.foreground);
    for (uint32_t k = 0; k < 16; k++) {
        uint32_t argb = (17 * k) << 24;
        for (int shift = 0; shift < 24; shift += 8)
            argb |= component(fore, shift) * k / 15 << shift;
        store32(textstate.blendtable + 4 * k, argb);
    }
}

uint32_t blendrampvalue(int level)
{
    return load32(textstate.blendtable + 4 * level);
}

// Reads the ramp, so makeblendramp must run first. Each entry places the level's colour over
// palette colour d: under × (255 − alpha) / 255 + ramp, per channel including alpha, capped at
// 255.
void makeblendtable()
{
    uint8_t *table = textstate.blendtable + BLENDRAMPBYTES;
    for (int k = 0; k < 16; k++) {
        // At level 0 the ramp is 0 and keep is 255, so the entry is d's own colour as findcolour
        // finds it.
        uint32_t ramp = blendrampvalue(k), keep = 255 - (ramp >> 24);
        for (int d = 0; d < 256; d++) {
            uint32_t under = argbpalette[d], argb = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                uint32_t c = component(under, shift) * keep / 255 + component(ramp, shift);
                argb |= (c > 255 ? 255 : c) << shift;
            }
            table[k * 256 + d] = (uint8_t)findcolour(argb);
        }
    }
}
