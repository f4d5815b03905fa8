// linkpanels.cpp - the panels of a link match: the chat window with its
// four lines, the wait for the other machine and the end of a game the
// other player quit. Each is the display mode's link frame over its
// background, darkened through the darkest shade, centred in the view.
#include "render/linkpanels.h"
#include "render/display.h"
#include "render/overlay.h"
#include "render/palette.h"

#include "cmn/shape.h"
#include "font/textman.h"
#include "match/linkplay.h"
#include "tga/movdfl.h"

namespace
{

constexpr uint32_t TITLECOLOUR = 0x91;
constexpr uint32_t LINECOLOUR = 0x9A;

// What a panel adds to the frame picture's width and the background
// picture's height, at 320x200 and at 640x480.
struct LINKPANEL {
    int32_t addwidth[NUMDISPMODES], addheight[NUMDISPMODES];
};
const LINKPANEL CHATPANEL = {{77, 128}, {40, 10}};
const LINKPANEL WAITPANEL = {{50, 40}, {30, 0}};

// The panel's size from its pictures, centred in the view (halves rounded
// towards zero); the dimmed area below the frame picture, the background
// through the darkest shade, the frame at the corner. The texts' origin in
// *x, *y.
void panelbox(const LINKPANEL &sizes, int32_t *x, int32_t *y)
{
    int32_t mode = dispmode > 0 ? 1 : 0;
    const SHAPE_HEADER *frame = PanelImage(PI_LINKFRAME);
    const SHAPE_HEADER *background = PanelImage(PI_LINKBACK);
    int32_t framew = frame ? frame->width : 0, frameh = frame ? frame->height : 0;
    int32_t width = framew + sizes.addwidth[mode];
    int32_t height = (background ? background->height : 0) + sizes.addheight[mode];
    SelectViewWindow();
    *x = viewrect.x0 + viewrect.width / 2 - width / 2;
    *y = viewrect.y0 + viewrect.height / 2 - height / 2;
    ShadePicture(background, *x, *y + frameh, width, height, 1);
    // The body's edge as the menus' is drawn: a line stretched with the
    // picture would be one pixel here and two there.
    DrawPanelFrame(PanelImage(PI_MENUFRAME), *x, *y + frameh, width, height);
    if (frame) drawshapetranshot(frame, *x, *y);
    PanelFont();
    *x += 5;
    *y += 20;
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
