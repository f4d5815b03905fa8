// validwin.cpp - the window descriptor check.
#include "validwin.h"
#include "init.h"
#include "pc/pcmem.h"

namespace
{

// The window's linear address, or its host address for a descriptor that
// lies outside the PC's memory (curwindow itself).
unsigned long windowaddress(const WINDOW_HEADER *window)
{
    if (pcinside(window, sizeof *window)) return pclin(window);
    return (unsigned long)(uintptr_t)window;
}

} // namespace

int checkwindowfield(const WINDOW_HEADER *window, int32_t value, const char *name, int32_t low,
                     int32_t high, int fatal)
{
    if (value >= low && value <= high) return 1;
    if (fatal)
        FATALERROR("cmn\\validwin",
                   "checkwindow - BAD WINDOW FIELD '%s'.\nVALUE IS %d.  SHOULD BE %d..%d.  "
                   "%dx%dx%d @ %lx\n",
                   name, value, low, high, window->width, window->height, window->bpp,
                   windowaddress(window));
    return 0;
}

int checkwindow(const WINDOW_HEADER *window, int fatal)
{
    // Every field is checked, so a fatal stop names the first bad one.
    int ok = checkwindowfield(window, window->width, "width", 1, 16384, fatal);
    ok &= checkwindowfield(window, window->height, "height", 1, 16384, fatal);
    ok &= checkwindowfield(window, window->bpp, "bpp", 1, 32, fatal);
    ok &= checkwindowfield(window, window->type, "type", 0, 127, fatal);
    ok &= checkwindowfield(window, window->minx, "minx", 0, 16384, fatal);
    ok &= checkwindowfield(window, window->maxx, "maxx", 0, 16384, fatal);
    ok &= checkwindowfield(window, window->miny, "miny", 0, 16384, fatal);
    ok &= checkwindowfield(window, window->maxy, "maxy", 0, 16384, fatal);
    return ok;
}

int checkwindowfatal(const WINDOW_HEADER *window)
{
    return checkwindow(window, 1);
}

int checkwindowquiet(const WINDOW_HEADER *window)
{
    return checkwindow(window, 0);
}
