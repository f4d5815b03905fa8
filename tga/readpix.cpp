// readpix.cpp - reading one pixel of the current window in any depth.
#include "readpix.h"
#include "pixaddr.h"
#include "cmn/init.h"

uint32_t readpixel(int x, int y)
{
    if (!insideclip(x, y)) return 0;
    if (curwindow.bpp == 0) {
        FATALERROR("tga\\readpix", "readpixel - INVALID CURRENTWINDOW. BPP %d\n", curwindow.bpp);
        return 0;
    }
    int n = pixelbytes(curwindow.bpp);
    // A depth that pixelbytes does not list, such as 15, has no pixel access and reads as 0.
    if (!n) return 0;
    uint8_t b[4] = {};
    // The buffer is zeroed, so the bytes the depth does not fill stay 0.
    pixeltransfer(pixeloffset(x, y), b, n, 0);
    switch (curwindow.bpp) {
    // An odd column lies in the high nibble: x = 5 gives b[0] >> 4.
    case 4: return x & 1 ? b[0] >> 4 : b[0] & 15u;
    case 8: return b[0];
    case 16: return b[0] | (uint32_t)b[1] << 8;
    case 24: return b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16;
    default: return b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24;
    }
}

uint32_t readpixelb(int x, int y)
{
    return readpixel(x, y);
}
