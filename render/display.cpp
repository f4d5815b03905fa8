// display.cpp - the window frames are composed in, cleared and presented.
#include "display.h"
#include "pc/machine.h"
#include "cmn/createw.h"
#include "cmn/memman.h"
#include "tga/drawrect.h"
#include "tga/movdfl.h"

WINDOW_HEADER *viewwindow;

namespace
{
void resetdisplay() { viewwindow = nullptr; }
PC_RESET displayreset(resetdisplay);
} // namespace

void ClearForLoading()
{
    setscreenwindow();
    clearwindow(0);
    if (viewwindow) {
        setwindow(viewwindow);
        clearwindow(0);
    }
}

void SelectViewWindow()
{
    if (viewwindow)
        setwindow(viewwindow);
    else
        setscreenwindow();
}

void PresentFrame()
{
    if (viewwindow) {
        setscreenwindow();
        drawshapepos((const SHAPE_HEADER *)pcptr(viewwindow->base));
    }
    SelectViewWindow();
}
