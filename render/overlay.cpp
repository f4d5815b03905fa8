// overlay.cpp - the open overlay drawn: the per-frame dispatcher with its
// table of panel handlers, the strategy popups and the radar gun, and the
// routines the panels share.
#include "match/hooks.h"
#include "render/overlay.h"
#include "render/gametext.h"
#include "field/loadani.h"
#include "render/panels.h"
#include "render/scorepan.h"

#include "cmn/bldtbl.h"
#include "cmn/createw.h"
#include "cmn/debug.h"
#include "cmn/files.h"
#include "cmn/init.h"
#include "cmn/keyboard.h"
#include "cmn/loadshp.h"
#include "cmn/memman.h"
#include "cmn/unpack.h"
#include "font/textman.h"
#include "link/link.h"
#include "field/input.h"
#include "match/manager.h"
#include "render/dirty.h"
#include "render/display.h"
#include "render/fieldgfx.h"
#include "render/frame.h"
#include "render/palette.h"
#include "render/prefs.h"
#include "render/replay.h"
#include "render/sprites.h"
#include "match/runners.h"
#include "match/pitchdec.h"
#include "match/subst.h"
#include "pc/machine.h"
#include "game/format.h"
#include "game/game.h"
#include "game/pacing.h"
#include "game/options.h"
#include "game/paths.h"
#include "tga/drawrect.h"
#include "tga/movdfl.h"
#include "tga/readpix.h"
#include "tga/scale.h"

#include <algorithm>

#include <cstdio>
#include <cstring>

PANEL_RECT dimmedpanel;

namespace
{

constexpr const char *SOURCE = "render\\overlay";
constexpr int32_t NOINPUT = 32;     // the delay while no input is held
constexpr int32_t MOVEDELAY = 16;   // up, down, left, right taken from here
constexpr int32_t ACCEPTDELAY = 29; // buttons taken above this
constexpr int32_t EFFECT_MOVE = 31;
constexpr int32_t MAXFRAMETICKS = 60; // a frame longer than a second counts as one

// The open panel's own state is the match's (match/overlay.cpp).
void resetoverlay()
{
    dimmedpanel = PANEL_RECT{};
}
PC_RESET overlayreset(resetoverlay);

void forceredraw()
{
    bgcached = 0;
    bgdelay = 1;
}

// By OVERLAY_ID, what RunOverlay runs while the id is open; null nothing.
// What opening an id sets up is the match's (match/overlay.cpp).
void (*const overlaytab[NUMOVERLAYS])() = {
    nullptr,             // 0 none
    DrawHomeRunPicture,  // 1
    nullptr,             // 2
    nullptr,             // 3
    nullptr,             // 4
    nullptr,             // 5 new batter: input reset only
    DrawNotice,          // 6 injury report
    nullptr,             // 7
    nullptr,             // 8
    nullptr,             // 9
    DrawBatterBox,       // 10
    DrawNotice,          // 11 substitution notice
    nullptr,             // 12 derby value
    DrawDerbyStatus,     // 13
    DrawDerbyDistance,   // 14
    nullptr,             // 15 radar gun
    nullptr,             // 16
    DrawInningSummary,   // 17
    DrawPauseMenu,       // 18
    nullptr,             // 19 closes the pause menu
    DrawReplayMenu,      // 20
    DrawControllerFrame, // 21
    DrawCameraMenu,      // 22 fielding cameras
    DrawCameraMenu,      // 23 batting cameras
    DrawOptionsPanel,    // 24
    DrawRosterPanel,     // 25
    DrawDetailsPanel,    // 26
    DrawFormationEditor, // 27
    DrawHelpPanel,       // 28
    DrawQuitPanel,       // 29
    DrawControllerFrame, // 30 calibration, inside the controller frame
    DrawReplayMenu,      // 31
    DrawPinchWarning,    // 32
    nullptr,             // 33
};

int32_t frameticks()
{
    int32_t t = game.frames - panelframes;
    panelframes = game.frames;
    if (t < 0) return 0;
    return t > MAXFRAMETICKS ? MAXFRAMETICKS : t;
}

// The popup of a manager's strategy: title and three numbered lines.
const int32_t offencetexts[4][3] = {{12, 13, 14}, {9, 10, 11}, {6, 7, 8}, {-1, 4, 5}};
const int32_t defencetexts[4][3] = {{16, 17, 18}, {19, 20, 21}, {22, 23, 24}, {25, 26, 27}};

int runneron(int32_t base)
{
    return GetRunnerOnBase(base) != nullptr;
}

int32_t offencecolour(int32_t set, int32_t line)
{
    // Steals need a runner on the base they start from; hit-and-run one on first.
    if (set == 1) return runneron(3 - line) ? PC_TEXT : PC_GREY;
    if (set == 3 && line == 2) return runneron(1) ? PC_TEXT : PC_GREY;
    return PC_TEXT;
}

int drawpopup(int32_t which)
{
    int32_t set = strategyset[which];
    PANEL_RECT r;
    if (!StrategyPopupArea(which, &r)) return 0;
    int32_t x = r.x, y = r.y;
    FramedBox(x, y, r.width, r.height, PI_MENUFRAME);
    PanelFont();
    textcolour(PC_TEXT, PC_BOX);
    drawtextat(GameText(which == 0 ? GT_DEFMGR : GT_OFFMGR), x + 6, y + 4);
    for (int32_t i = 0; i < 3; i++) {
        int32_t text = which == 0 ? defencetexts[set][i] : offencetexts[set][i];
        if (text < 0) text = 1 + game.run.runstyle % 3; // the running style
        textcolour(which == 0 ? PC_TEXT : offencecolour(set, i), PC_BOX);
        drawtextf(x + 6, y + 16 + i * 13, "%d: %s", i + 1, GameText(text));
    }
    return 1;
}

void drawradargun()
{
    int32_t spacing = dispmode ? 14 : 9;
    int32_t width = dispmode ? 100 : 70;
    int32_t height = spacing * 2 + 8;
    int32_t x = 4, y = (curwindow.height - height) / 2;
    FramedBox(x, y, width, height, PI_RADARFRAME);
    PanelFont();
    textcolour(PC_TEXT, PC_BOX);
    drawtextat(GameText(117), x + 5, y + 4);
    drawtextf(x + 5, y + 4 + spacing, "%d mph", (int)game.pitchspeed);
}

// The radar gun's box stands at the left edge, in the middle: beside the
// corner boxes, but where every other panel lies (the pause menu and all it
// opens, the notices, the half-inning summary's logos, the derby distance
// at 320x200), whose shade its figures would show through. It gives way to
// them, and shows again once they close while it is on.
int radargunshows(int32_t id)
{
    return id == OVL_NONE || id == OVL_BATTERBOX || id == OVL_DERBYSTATUS;
}

int showsdemobanner(int32_t id)
{
    return id != OVL_PAUSE && id != OVL_INNING && id != OVL_SUBNOTICE && id != OVL_HOMERUN &&
           id != OVL_INJURY;
}

} // namespace

int StrategyPopupArea(int32_t which, PANEL_RECT *r)
{
    // The pause menu and the controller panel take the popups' place.
    if (which < 0 || which > 1 || !panel.popup[which] || strategyset[which] > 3 ||
        curoverlay == OVL_PAUSE || curoverlay == OVL_CONTROLLERS)
        return 0;
    int32_t width = 150, height = 60;
    *r = PANEL_RECT{which == 0 ? curwindow.width - width - 8 : 8, 40, width, height};
    return 1;
}

int StepFrozenOverlay()
{
    if (curoverlay > OVL_FROZEN) {
        curoverlay--;
        return 1;
    }
    if (curoverlay == OVL_FROZEN) {
        curoverlay = OVL_NONE;
        forceredraw();
    }
    return 0;
}

void RunOverlay()
{
    if (curoverlay >= OVL_FROZEN) return;
    panel.ticks = frameticks();
    OpenQueuedNotices();
    if (curoverlay != OVL_PAUSE && curoverlay != OVL_CONTROLLERS) {
        int drawn = drawpopup(0);
        drawn |= drawpopup(1);
        if (drawn) return;
    }
    if (radargun && radargunshows(curoverlay)) drawradargun();
    int32_t id = curoverlay;
    if (id > OVL_NONE && id < NUMOVERLAYS && overlaytab[id]) {
        overlaytab[id]();
        if ((id == OVL_BATTERBOX || id == OVL_DERBYSTATUS) && (gv.flags & GVF_WIND))
            DrawWindIndicator();
    }
    if (game.demo && showsdemobanner(curoverlay)) DrawDemoBanner();
}

// ---- shared panel routines ----

void PanelFont()
{
    setfont(gamefonts.fontgenv9 ? gamefonts.fontgenv9 : builtinfont);
}

uint8_t ReadMenuKeys()
{
    uint8_t input = 0;
    int anyone = curoverlay == OVL_PAUSE || curoverlay == OVL_FIELDCAMS ||
                 curoverlay == OVL_BATCAMS || curoverlay == OVL_OPTIONS ||
                 curoverlay == OVL_DETAILS || curoverlay == OVL_QUIT ||
                 curoverlay == OVL_AFTERREPLAY;
    if (anyone || panel.slot < 0) {
        // The device bytes of both machines; the system bytes (Tab, Space,
        // Esc) are no menu input.
        for (int i = 0; i < EFFECTIVE_SIZE; i++)
            if (i != INPUT_SYSTEM && i != EFFECTIVE_SIZE - 1) input |= inputbytes.effective[i];
    } else {
        input = EffectiveByte(game.slots[panel.slot].device);
    }
    panel.delay += panel.ticks;
    if (!input) {
        panel.delay = NOINPUT;
        return 0;
    }
    if (panel.delay < MOVEDELAY || panel.lines <= 0) return input;
    if (input & INPUT_UP) {
        panel.line = panel.line > 0 ? panel.line - 1 : panel.lines - 1;
        hooks.playeffect(BANK_MENU, EFFECT_MOVE);
        panel.delay = 0;
    } else if (input & INPUT_DOWN) {
        panel.line = panel.line < panel.lines - 1 ? panel.line + 1 : 0;
        hooks.playeffect(BANK_MENU, EFFECT_MOVE);
        panel.delay = 0;
    }
    return input;
}

void ReadMenuSideKeys(uint8_t input, int32_t count)
{
    if (panel.delay < MOVEDELAY || count <= 0) return;
    if (input & INPUT_LEFT) {
        panel.column = panel.column > 0 ? panel.column - 1 : count - 1;
        panel.delay = 0;
    } else if (input & INPUT_RIGHT) {
        panel.column = panel.column < count - 1 ? panel.column + 1 : 0;
        panel.delay = 0;
    }
}

int MenuAccepts()
{
    return panel.delay > ACCEPTDELAY;
}

// ---- shaded panels ----

namespace
{

// What the panels darkened this frame and the frame before, each the box
// holding all of them.
DIRTY_BOX shadednow, shadedlast;
// The frame's panel boxes one by one.
PANEL_RECT panelboxes[MAXPANELBOXES];
int32_t npanelboxes;

void resetshaded()
{
    shadednow = shadedlast = DIRTY_BOX{};
    npanelboxes = 0;
}
PC_RESET shadedreset(resetshaded);

// The panel pictures by PANEL_IMAGE: the tags of "pause.fsh" (640x480)
// and "menulo.fsh" (320x200).
const char *const PANELTAGS[NUMPANELIMAGES] = {"ESPT", "ESPB", "PAUT", "PAUB", "mphb", "wind"};

// One axis of a frame fitted to a panel: the spans of the panel's length
// [from, to) and, for each, where the picture's origin stands. The
// picture's two ends are drawn as they are and its middle (between a
// quarter from each end) repeated between them, so its lines keep their
// width at any size; a panel shorter than the picture takes its two halves.
struct FRAMESPAN {
    int32_t from, to, at;
    int middle;
};
constexpr int32_t MAXFRAMESPANS = 32;

int32_t framespans(int32_t length, int32_t size, FRAMESPAN *spans)
{
    if (length <= size) {
        int32_t half = (length + 1) / 2;
        spans[0] = {0, half, 0, 0};
        spans[1] = {half, length, length - size, 0};
        return 2;
    }
    int32_t end = size / 4, middle = size - 2 * end;
    int32_t n = 0;
    spans[n++] = {0, end, 0, 0};
    for (int32_t p = end; p < length - end && n < MAXFRAMESPANS - 1; p += middle)
        spans[n++] = {p, std::min(p + middle, length - end), p - end, 1};
    spans[n++] = {length - end, length, length - size, 0};
    return n;
}

} // namespace

const SHAPE_HEADER *PanelImage(int32_t which)
{
    if (which < 0 || which >= NUMPANELIMAGES) return nullptr;
    // The wind and radar-gun boxes have one picture for both resolutions.
    int low = dispmode == 0 && which < PI_RADARFRAME;
    const SHAPE_FILE *bank = low ? lowpanelshapes : pauseshapes;
    return bank ? locateshapequiet(bank, PANELTAGS[which]) : nullptr;
}

void DrawPanelFrame(const SHAPE_HEADER *frame, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0) return;
    // Without the field graphics (a viewer with no park) a plain outline.
    if (!frame || frame->width <= 0 || frame->height <= 0) {
        drawrect(x, y, x + width - 1, y + height - 1, PC_TEXT);
        return;
    }
    FRAMESPAN across[MAXFRAMESPANS], down[MAXFRAMESPANS];
    int32_t nx = framespans(width, frame->width, across);
    int32_t ny = framespans(height, frame->height, down);
    int32_t minx = curwindow.minx, maxx = curwindow.maxx, miny = curwindow.miny,
            maxy = curwindow.maxy;
    for (int32_t j = 0; j < ny; j++)
        for (int32_t i = 0; i < nx; i++) {
            // The picture's middle is the panel's inside, which it leaves
            // to the shaded background.
            if (across[i].middle && down[j].middle) continue;
            int32_t x0 = std::max(minx, x + across[i].from), x1 = std::min(maxx, x + across[i].to);
            int32_t y0 = std::max(miny, y + down[j].from), y1 = std::min(maxy, y + down[j].to);
            if (x0 >= x1 || y0 >= y1) continue;
            setclip(x0, x1, y0, y1);
            drawshapetrans(frame, x + across[i].at, y + down[j].at);
        }
    setclip(minx, maxx, miny, maxy);
}

void DrawPanelBackground(const SHAPE_HEADER *background)
{
    const PANEL_RECT &r = dimmedpanel;
    if (r.width <= 0 || r.height <= 0) return;
    NotePanelBox(r.x, r.y, r.width, r.height);
    // A viewer without a park has no shade tables, nor the field graphics
    // their pictures: its panels stand on a plain box.
    if (!background || !shadetables[1]) {
        FillBox(r.x, r.y, r.width, r.height, PC_BOX);
        return;
    }
    DIRTY_BOX box{(int16_t)std::max(r.x, (int32_t)curwindow.minx),
                  (int16_t)std::min(r.x + r.width, (int32_t)curwindow.maxx),
                  (int16_t)std::max(r.y, (int32_t)curwindow.miny),
                  (int16_t)std::min(r.y + r.height, (int32_t)curwindow.maxy)};
    shadednow = UniteBoxes(shadednow, box);
    // The picture's own colours stand as they are; its colour 254 darkens
    // what lies beneath through the shade table selected.
    SelectDefaultRemap();
    scaleshade(r.width, r.height, background, r.x, r.y);
}

void ShadePicture(const SHAPE_HEADER *picture, int32_t x, int32_t y, int32_t width, int32_t height,
                  int32_t dark)
{
    SetPanelRect(x, y, width, height);
    if (shadetables[1]) {
        if (dark)
            SelectPanelShade();
        else
            SelectDimShade();
    }
    DrawPanelBackground(picture);
}

void DrawOnPanel(const SHAPE_HEADER *picture, int32_t x, int32_t y)
{
    // Keyed, and its shade colour left out as well: what lies beneath is
    // darkened already.
    static uint8_t onpanel[256];
    static int built;
    if (!built) {
        for (int i = 0; i < 256; i++)
            onpanel[i] = (uint8_t)(i == PAL_SHADE ? PAL_TRANSPARENT : i);
        built = 1;
    }
    setremaptable(onpanel);
    scaleremap(picture->width, picture->height, picture, x, y);
    SelectDefaultRemap();
}

void ShadeBox(int32_t x, int32_t y, int32_t width, int32_t height, int32_t dark)
{
    ShadePicture(PanelImage(PI_MENUBACK), x, y, width, height, dark);
}

void FramedBox(int32_t x, int32_t y, int32_t width, int32_t height, int32_t frame)
{
    ShadeBox(x, y, width, height, 0);
    DrawPanelFrame(PanelImage(frame), x, y, width, height);
}

DIRTY_BOX ShadedArea(int32_t which)
{
    return which == SHADED_LAST ? shadedlast : UniteBoxes(shadednow, shadedlast);
}

void BeginShadedFrame()
{
    shadedlast = shadednow;
    shadednow = DIRTY_BOX{};
    npanelboxes = 0;
}

void NotePanelBox(int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0) return;
    if (npanelboxes < MAXPANELBOXES) panelboxes[npanelboxes] = {x, y, width, height};
    npanelboxes++;
}

int32_t FramePanelBoxes(const PANEL_RECT **boxes)
{
    *boxes = panelboxes;
    return npanelboxes;
}

void FillBox(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour)
{
    // Row by row through the span filler: a panel pixel by pixel cost as
    // much as the field under it.
    if (width > 0 && height > 0) fillrect(x, y, width, height, colour);
}

void DrawMenuPanel(int32_t x, int32_t y, int32_t width, int32_t height, int32_t texty)
{
    // The replay's menu too: its thirteen lines stand over the play moving
    // beneath, players and chalk lines, which the lighter shade left
    // running through its words.
    int dark = curoverlay == OVL_ROSTER || curoverlay == OVL_HELP || curoverlay == OVL_AFTERREPLAY;
    ShadeBox(x, y, width, height, dark);
    DrawPanelFrame(PanelImage(PI_MENUFRAME), x, y, width, height);
    if (panel.lines > 0) {
        // The bar stands on rows the letters leave blank: in a 16-row line
        // two above them and the line's foot; in an 11-row line (320x200),
        // which the letters fill from their second row to their descenders,
        // the line's first row and the next line's.
        int32_t lh = panel.lineheight;
        int32_t top = texty + panel.line * lh - (lh >= 16 ? 2 : 0);
        int32_t bottom = lh >= 16 ? top + lh - 1 : top + lh;
        drawrect(x + 8, top, x + width - 9, bottom, PC_TEXT);
    }
}

const char *PositionLetters(int32_t position)
{
    static const char *const letters[10] = {"C ", "P ", "1B", "2B", "SS",
                                            "3B", "LF", "CF", "RF", "DH"};
    if (position < 0) return "PH";
    return position <= 9 ? letters[position] : "PH";
}

void DrawPlayerName(int32_t x, int32_t y, int32_t side, int32_t slot, int32_t maxwidth)
{
    if (side < 0 || side > 1 || slot < 0 || slot >= ROSTERSIZE) return;
    // A name too long for its room gives up the first name before a letter
    // of the surname: "Pedro Garvenbysteadenby", "P.Garvenbysteadenby",
    // "Garvenbysteadenby", and only then the surname cut.
    char name[PLAYERNAMESIZE];
    FitPlayerName(name, sizeof name, game.names[side][slot], maxwidth, gettextwidth, NAMEFORM_FULL);
    drawtextat(name, x, y);
}

void DrawPlayerPosName(int32_t x, int32_t y, int32_t side, int32_t slot, int32_t position)
{
    if (side < 0 || side > 1 || slot < 0 || slot >= ROSTERSIZE) return;
    char jersey[JERSEYSIZE];
    FormatJersey(jersey, (int32_t)GetAttr(game.attribs[side][slot], AF_UNIFORM));
    drawtextf(x, y, "%s %2s %s", PositionLetters(position), jersey, game.names[side][slot]);
}

const char *ConditionName(int32_t id)
{
    if (id < 0 || id > 44) return "-";
    return GameText(GT_CONDITIONS + id);
}

int LoadPanelPack(const char *name, int32_t tag, const char *what)
{
    if (panelcachetag == tag) return 1;
    if (!panelcache) return 0;
    char path[PATHBUFSIZE];
    std::snprintf(path, sizeof path, "%s", MakeArtPath(name));
    int32_t packed = getfilesizequiet(path);
    void *buffer = packed > 0 ? reservememadrquiet(name, packed, 0) : nullptr;
    if (!buffer || !readfilequiet(path, buffer, packed)) {
        if (buffer) freemem(buffer);
        printdebug("%s cannot be read ", path);
        FATALERROR(SOURCE, "LoadPanelPack - %s CANNOT BE READ\n", path);
        return 0;
    }
    int32_t size = unpacksizequiet(buffer, packed);
    if (size > CACHESIZE) {
        freemem(buffer);
        printdebug("%s too big for cache", what);
        FATALERROR(SOURCE, "LoadPanelPack - %s UNPACKS TO %d BYTES, MORE THAN THE %d OF Cache\n",
                   path, size, CACHESIZE);
        return 0;
    }
    panelcachetag = PANELCACHE_NONE;
    int32_t made = size > 0 ? unpackquiet(buffer, packed, panelcache, CACHESIZE) : 0;
    freemem(buffer);
    const char *fault = made == size && size > 0
                            ? checkshapefile((const SHAPE_FILE *)panelcache, made)
                            : "NOT PACKED OR CORRUPT";
    if (fault) {
        printdebug("%s: %s ", path, fault);
        FATALERROR(SOURCE, "LoadPanelPack - %s - %s\n", path, fault);
        return 0;
    }
    panelcachetag = tag;
    return 1;
}

void SetPanelRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    dimmedpanel = {x, y, width, height};
}
