// fecommon.cpp - the parts of the screen frame that every handler shares.
#include "frontend/fecommon.h"
#include "frontend/savefail.h"

#include "audio/sndpxp.h"
#include "cmn/bldtbl.h"
#include "cmn/debug.h"
#include "cmn/getargb.h"
#include "cmn/init.h"
#include "cmn/keyboard.h"
#include "cmn/loadshp.h"
#include "cmn/memman.h"
#include "pc/intr.h"
#include "pc/machine.h"
#include "fekit/fedraw.h"
#include "fekit/fefiles.h"
#include "fekit/fescreen.h"
#include "instdat/install.h"
#include "league/loadsave.h"
#include "font/textman.h"
#include "fekit/shadow.h"
#include "tga/movdfl.h"

#include <cstring>

namespace
{

const char SOURCE[] = "fecommon";

// A frame waits for the game's tick at most two library timer ticks' time,
// measured on the PC's own clock: with the game timer stopped, or with no
// timer running at all, the screen still runs.
constexpr uint64_t FRAMEWAIT_US = 20000;

int32_t panelstep(uint32_t elapsed)
{
    int32_t ticks = fehelpticks > 0 ? fehelpticks : 1;
    return FE_FULL / ticks * (int32_t)elapsed;
}

// The colours every menu palette has alike.
constexpr int COMMONCOLOURS = 64;

// The table and the usable colours the screen's own table replaced.
uint8_t *starttable;
uint8_t startusable[256];
int screentable;

// The tables were blocks of the PC's memory: a restarted PC has neither.
void resetfecommon()
{
    starttable = nullptr;
    std::memset(startusable, 0, sizeof startusable);
    screentable = 0;
}
PC_RESET fecommonreset(resetfecommon);

void putbacktable()
{
    if (!screentable) return;
    if (inversetable) freemem(inversetable);
    inversetable = starttable;
    setcolourflags(nullptr, startusable);
    screentable = 0;
}

} // namespace

void FE_ScreenTextColours()
{
    putbacktable();
    starttable = inversetable;
    std::memcpy(startusable, usablecolours, sizeof startusable);
    uint8_t usable[256] = {};
    for (int i = 0; i < COMMONCOLOURS; i++)
        usable[i] = 1;
    setcolourflags(nullptr, usable);
    uint32_t palette[256];
    getpaletteargb(0, 256, palette);
    uint8_t *table = makeinversetbl(palette);
    // Without the memory for a table of its own the screen searches the
    // common colours one by one, which finds the same entries.
    inversetable = table;
    screentable = 1;
}

void FE_Effect(int32_t effect)
{
    // A screen answers every press it takes with an effect, and a press it
    // reads while it moves (opening, closing, turning) it drops: the answer
    // on the debug console tells a test typing through a window which of
    // its keys were taken.
    if (feframepress)
        printdebug("FE_Effect: %d answers 0x%X\n", (int)effect, (unsigned)feframepress);
    PlayEffect(febankslot, effect);
}

void FE_BeginScreen(FE_SCREEN *s, uint32_t repeatmask)
{
    FE_InitInput(&s->in, repeatmask);
    s->done = 0;
    s->countdown = -1;
    s->fraction = FE_FULL;
    s->lasttick = tickcount;
    s->told = 0;
}

void FE_StepScreen(FE_SCREEN *s)
{
    uint64_t start = pcclock_us();
    while (tickcount == s->lasttick && pcclock_us() - start < FRAMEWAIT_US)
        pcidle();
    s->lasttick = tickcount;
    // A damaged save the league set aside is told on the first screen that
    // stands open, whichever it is, before it takes another key.
    if (masternoticecount && FE_ScreenOpen(s)) FE_TellMasterNotices();
    FE_ReadInput(&s->in);
    s->fraction = FE_EaseCountdown(&s->in, &s->done, &s->countdown);
    if (!s->told && FE_ScreenOpen(s)) {
        s->told = 1;
        printdebug("FE_StepScreen: screen %d open\n", (int)curscreen);
    }
}

int FE_ScreenOpen(const FE_SCREEN *s)
{
    return s->fraction == 0 && s->countdown == -1;
}

void FE_LeaveScreen(FE_SCREEN *s)
{
    FE_Effect(FX_LEAVE);
    s->countdown = feopenticks;
}

void FE_StepPanel(FE_PANEL *p, uint32_t elapsed)
{
    if (p->dir == 0) return;
    int64_t t = (int64_t)p->t + (int64_t)panelstep(elapsed) * p->dir;
    if (t <= 0) {
        p->t = 0;
        p->dir = 0;
    } else if (t >= FE_FULL) {
        p->t = FE_FULL;
        p->dir = 0;
    } else {
        p->t = (int32_t)t;
    }
}

int FE_PanelOpen(const FE_PANEL *p)
{
    return p->t >= FE_FULL && p->dir == 0;
}

int FE_PanelMoving(const FE_PANEL *p)
{
    return p->dir != 0;
}

int FE_PanelShown(const FE_PANEL *p)
{
    return p->t > 0 || p->dir != 0;
}

void FE_OpenHelp(FE_HELP *h)
{
    FE_Effect(FX_OPEN);
    h->panel.dir = 1;
    h->openticks = 0;
    FE_FlushKeys();
}

// The key latch is watched on every frame, so the key that opened the
// panel, still held, never closes it: only a key going down after all
// were up does.
int FE_HelpFrame(FE_HELP *h, FE_INPUT *in, int32_t minticks)
{
    FE_StepPanel(&h->panel, in->elapsed);
    int keydown = FE_AnyKeyPressed();
    if (!FE_PanelOpen(&h->panel)) {
        h->openticks = 0;
        return FE_PanelShown(&h->panel);
    }
    h->openticks += (int32_t)in->elapsed;
    if (keydown && h->openticks >= minticks) {
        FE_Effect(FX_CLOSE);
        h->panel.dir = -1;
        FE_FlushKeys();
        in->press = 0;
    }
    return 1;
}

void FE_CarouselNext(FE_CAROUSEL *c)
{
    FE_Effect(FX_TURN);
    c->item = (c->item + 1) % c->count;
    c->turn = FE_FULL;
    c->turndir = -1;
}

void FE_CarouselPrevious(FE_CAROUSEL *c)
{
    FE_Effect(FX_TURN);
    c->turn = 0;
    c->turndir = 1;
}

void FE_StepCarousel(FE_CAROUSEL *c, uint32_t elapsed)
{
    int32_t ticks = fespinticks > 0 ? fespinticks : 1;
    if (c->turndir != 0) {
        int64_t t = (int64_t)c->turn + (int64_t)(FE_FULL / ticks) * (int32_t)elapsed * c->turndir;
        if (t >= FE_FULL) {
            c->item = (c->item + c->count - 1) % c->count;
            c->turn = 0;
            c->turndir = 0;
        } else if (t <= 0) {
            c->turn = 0;
            c->turndir = 0;
        } else {
            c->turn = (int32_t)t;
        }
    }
    c->pressed -= (int32_t)elapsed;
    if (c->pressed < 0) c->pressed = 0;
}

int FE_CarouselStill(const FE_CAROUSEL *c)
{
    return c->turndir == 0 && c->pressed == 0;
}

const SHAPE_FILE *FE_LoadBank(int32_t id)
{
    return (const SHAPE_FILE *)FE_LoadFile(id);
}

const uint8_t *FE_ShapePaletteOf(const char *name, const SHAPE_HEADER *shape)
{
    // The loader checked that every attached record lies whole in the file.
    const SHAPE_HEADER *palette = findshapepalette(shape);
    if (!palette || palette->type != SHAPE_PAL6) {
        FATALERROR(SOURCE, "%s - PICTURE HAS NO PALETTE\n", name);
        return nullptr;
    }
    return (const uint8_t *)palette + SHAPERECORDHEADER;
}

const uint8_t *FE_ShapePalette(int32_t id, const SHAPE_HEADER *shape)
{
    return FE_ShapePaletteOf(fefiletab[id].name, shape);
}

// The screen's font goes with its files: the text manager is left on the
// built-in font, never on a released block.
void FE_FinalRedraw(const SHAPE_HEADER *background)
{
    FE_BeginFrame(1);
    drawshapeposb(background);
    FE_Present();
    setfont(builtinfont);
    putbacktable();
}

void FE_FlushKeys()
{
    while (getkey() != 0) {
    }
}

int FE_ScreenBuilt(int32_t id)
{
    return id >= 1 && id <= NUMSCREENS && screentab[id] != nullptr;
}

void FE_TextCentred(uint32_t colour, const char *text, int x, int y)
{
    int width = gettextwidth(text);
    DrawShadowTextCentred(colour, text, x, y);
    FE_AddRect(x - width / 2 - 1, x + width / 2 + 3, y - 1, y + gettextheight() + 2);
}
