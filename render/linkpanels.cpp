// linkpanels.cpp - the panels of a link match: the chat window with its
// four lines, the wait for the other machine and the end of a game the
// other player quit. Each is a shaded box centred in the view.
#include "render/linkpanels.h"
#include "render/display.h"
#include "render/overlay.h"

#include "font/textman.h"
#include "match/linkplay.h"
#include "tga/drawrect.h"

namespace
{

constexpr uint32_t TITLECOLOUR = 0x91;
constexpr uint32_t LINECOLOUR = 0x9A;

struct LINKPANEL {
    int32_t width, height; // 320x200, then 640x480
};
// The chat window holds four lines of 20 characters under its title; the
// wait and terminate panels three lines.
const LINKPANEL CHATPANEL[NUMDISPMODES] = {{180, 96}, {240, 100}};
const LINKPANEL WAITPANEL[NUMDISPMODES] = {{150, 70}, {200, 60}};

// Draws the box; the text origin in *x, *y.
void panelbox(const LINKPANEL *sizes, int32_t *x, int32_t *y)
{
    const LINKPANEL &p = sizes[dispmode > 0 ? 1 : 0];
    SelectViewWindow();
    *x = viewrect.x0 + viewrect.width / 2 - p.width / 2;
    *y = viewrect.y0 + viewrect.height / 2 - p.height / 2;
    ShadeBox(*x, *y, p.width, p.height, 0);
    drawrect(*x, *y, *x + p.width - 1, *y + p.height - 1, PC_TEXT);
    PanelFont();
    *x += 5;
    *y += 8;
}

void text(const char *s, uint32_t colour, int32_t x, int32_t y)
{
    textcolour(colour, 0);
    drawtextat(s, x, y);
}

} // namespace

void DrawChatWindow()
{
    int32_t x, y;
    panelbox(CHATPANEL, &x, &y);
    int lo = dispmode == 0;
    text("Chat Window", TITLECOLOUR, x + 40, y);
    text(chatlines[CHAT_OWNLAST], LINECOLOUR, x, y + 15);
    text(chatlines[CHAT_OWNTYPED], LINECOLOUR, x, y + (lo ? 25 : 29));
    text(chatlines[CHAT_REMOTELAST], TITLECOLOUR, x, y + 45);
    text(chatlines[CHAT_REMOTETYPED], TITLECOLOUR, x, y + (lo ? 55 : 59));
}

void DrawWaitPanel()
{
    int32_t x, y;
    panelbox(WAITPANEL, &x, &y);
    text("Please Wait", TITLECOLOUR, x + 40, y);
    text("waiting for", LINECOLOUR, x, y + 15);
    text("remote player", LINECOLOUR, x, y + 25);
    PresentFrame();
}

void DrawTerminatePanel()
{
    int32_t x, y;
    panelbox(WAITPANEL, &x, &y);
    text("Please Wait", TITLECOLOUR, x + 40, y);
    text("Game is terminating.", LINECOLOUR, x, y + 15);
    // A link match the line ended says why.
    if (linkendreason) text(linkendreason, LINECOLOUR, x, y + 30);
    PresentFrame();
}
