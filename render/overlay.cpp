// overlay.cpp - the open overlay's id. Without the panels in the program an
// overlay is opened and closed as an id and draws nothing.
#include "render/overlay.h"
#include "pc/machine.h"

#include "shell/game.h"

int32_t curoverlay;
int32_t radargun;
int32_t panelexclusive;
int32_t derbynopause;
int32_t batboxrequest;
int32_t pinchwarntimer;
PANEL_RECT dimmedpanel;

namespace
{
void resetoverlay()
{
    curoverlay = OVL_NONE;
    radargun = panelexclusive = derbynopause = batboxrequest = pinchwarntimer = 0;
    dimmedpanel = PANEL_RECT{};
}
PC_RESET overlayreset(resetoverlay);
} // namespace

namespace
{

// The ids that are panels of their own; the others change nothing here.
int ispanel(int32_t id)
{
    switch (id) {
    case 1:
    case 6:
    case 10:
    case 11:
    case 13:
    case 14:
    case 17:
    case 18:
    case 21:
    case 28:
    case 32:
    case 33: return 1;
    }
    return 0;
}

} // namespace

void OpenOverlay(int32_t id, int32_t, void *, void *)
{
    if (id == OVL_RADARGUN) {
        radargun = 1;
        return;
    }
    if (id == OVL_CLOSEPAUSE) {
        curoverlay = OVL_NONE;
        game.suspend = 0;
        game.tick60 = game.frames = game.lastframe = game.playticks = 0;
        return;
    }
    if (ispanel(id)) curoverlay = id;
}

void CloseOverlay(int32_t id)
{
    if (id == OVL_RADARGUN)
        radargun = 0;
    else
        curoverlay = OVL_NONE;
}

void ClearOverlay()
{
    curoverlay = OVL_NONE;
}

int IsOverlayOpen(int32_t id)
{
    return (id == OVL_INJURY || id == OVL_SUBNOTICE) && curoverlay == id;
}

void SetDimmedPanel(int32_t x, int32_t y, int32_t width, int32_t height)
{
    dimmedpanel = {x, y, width, height};
}
