// pausemnu.cpp - the pause (timeout) menu and what it carries out, the two
// camera menus, the quit panel, the replay viewer's menu, and the small
// one-picture overlays: the home run picture, the demo banner, "Paused".
#include "match/hooks.h"
#include "render/camdir.h"
#include "render/gametext.h"
#include "render/overlay.h"
#include "render/panels.h"

#include "cmn/keyboard.h"
#include "font/textman.h"
#include "link/link.h"
#include "match/linkplay.h"
#include "match/fieldpos.h"
#include "field/input.h"
#include "match/matchloop.h"
#include "render/display.h"
#include "render/fieldgfx.h"
#include "render/frame.h"
#include "render/palette.h"
#include "render/prefs.h"
#include "render/replay.h"
#include "render/sprites.h"
#include "match/pitchdec.h"
#include "pc/machine.h"
#include "game/game.h"
#include "match/derby.h"
#include "game/options.h"
#include "tga/drawline.h"
#include "tga/drawrect.h"
#include "tga/movdfl.h"
#include "tga/scale.h"

#include <cstdio>

namespace
{

constexpr int32_t EFFECT_ACCEPT = 29;
constexpr int32_t EFFECT_REFUSE = 30;
constexpr int32_t PAUSEENTRIES = 11;
// Scan codes of the keys "1" to "9", "0" and "-", one after another.
constexpr int SC_REPLAYKEY1 = 0x02;

int32_t pausereleased;              // the pause button was let go since the menu opened
int32_t bannerx = -1, bannery = -1; // the "Paused" box
int32_t homerunpalette;             // the home run picture's colours are in the palette

void resetpause()
{
    pausereleased = 0;
    bannerx = bannery = -1;
    homerunpalette = 0;
}
PC_RESET pausereset(resetpause);

// Colours of the title and the eleven entries by situation.
const uint8_t pausecolours[5][1 + PAUSEENTRIES] = {
    {145, 154, 154, 154, 154, 154, 154, 154, 154, 154, 154, 154}, // one machine, between pitches
    {240, 154, 157, 154, 154, 154, 154, 157, 154, 157, 154, 154}, // one machine, during play
    {145, 154, 157, 157, 157, 154, 154, 157, 154, 157, 157, 154}, // derby, between pitches
    {145, 154, 157, 157, 157, 154, 157, 157, 154, 157, 157, 154}, // derby, during play
    {145, 154, 157, 157, 154, 154, 157, 154, 157, 157, 154, 154}, // link game
};
// What an available entry shows when no controller slot has a side.
const uint8_t noslotcolours[1 + PAUSEENTRIES] = {145, 154, 154, 154, 154, 154,
                                                 154, 157, 154, 157, 157, 154};

int anyslotplays()
{
    for (int i = 0; i < NUMSLOTS; i++)
        if (game.slotside[i] == SIDE_HOME || game.slotside[i] == SIDE_AWAY) return 1;
    return 0;
}

int32_t situation()
{
    if (linkdecisions) return 4;
    if (game.derbymode) return betweenpitches ? 2 : 3;
    return betweenpitches ? 0 : 1;
}

uint32_t pausecolour(int32_t k)
{
    uint32_t c = pausecolours[situation()][k];
    if (k == 2 && situation() == 0 && !replaycount) c = PC_GREY;
    if (c == PC_TEXT && !anyslotplays()) c = noslotcolours[k];
    return c;
}

void refuse()
{
    hooks.playeffect(BANK_MENU, EFFECT_REFUSE);
}

void accept()
{
    hooks.playeffect(BANK_MENU, EFFECT_ACCEPT);
}

// A menu reached from the pause menu: it becomes the open overlay with its
// lines and its current one.
void openmenu(int32_t id, int32_t lines, int32_t current)
{
    curoverlay = id;
    panel.built = 0;
    panel.lines = lines;
    panel.line = current;
    panel.delay = 0;
    accept();
}

// The slot whose held buttons include 1 to 3 steers the panels it opens.
int32_t buttonslot()
{
    for (int i = 0; i < NUMSLOTS; i++)
        if (game.slots[i].device >= 0 && (EffectiveByte(game.slots[i].device) & 0x70)) return i;
    return -1;
}

int32_t panelx(int32_t width)
{
    return (curwindow.width - width) / 2;
}
int32_t panely(int32_t height)
{
    return (curwindow.height - height) / 2;
}

// A menu panel of title and lines, centred: the highlight over the current
// line. colours null: every line available.
void drawlines(int32_t title, const int32_t *texts, int32_t count, const uint32_t *colours,
               uint32_t titlecolour, int32_t width)
{
    int32_t height = 32 + count * panel.lineheight;
    int32_t x = panelx(width), y = panely(height);
    DrawMenuPanel(x, y, width, height, y + 24);
    PanelFont();
    textcolour(titlecolour, 0);
    drawtextat(GameText(title), x + 12, y + 8);
    for (int32_t i = 0; i < count; i++) {
        textcolour(colours ? colours[i] : PC_TEXT, 0);
        drawtextat(GameText(texts[i]), x + 12, y + 24 + i * panel.lineheight);
    }
}

// The pause button pressed again, on one machine, once it was let go.
int pauseagain()
{
    uint8_t b =
        (uint8_t)((inputbytes.frame[INPUT_SYSTEM] | inputbytes.effective[EFFECTIVE_SIZE - 1]) &
                  0x80);
    if (!b) {
        pausereleased = 1;
        return 0;
    }
    return pausereleased && !linkdecisions;
}

// The bar passes over the grey entries, in the way it was moving: Enter
// there would only be refused. The menu opened or came back on a line
// that is grey now goes down to the next available one.
void skipgrey(int32_t step)
{
    if (panel.line < 0 || panel.line >= PAUSEENTRIES) panel.line = 0;
    for (int32_t n = 0; n < PAUSEENTRIES && pausecolour(panel.line + 1) == PC_GREY; n++)
        panel.line = (panel.line + step + PAUSEENTRIES) % PAUSEENTRIES;
}

} // namespace

void DrawPauseMenu()
{
    if (!panel.built) {
        panel.built = 1;
        panel.lines = PAUSEENTRIES;
        pausereleased = 0;
    }
    int32_t before = panel.line;
    uint8_t input = ReadMenuKeys();
    skipgrey(panel.line != before && (input & INPUT_UP) ? -1 : 1);
    if (pauseagain()) {
        curoverlay = OVL_FROZEN + 1;
        // The press that closed the menu, still held in the next frames,
        // must not open it again.
        inputsettle = 0;
        game.suspend = 0;
        ResetGameTimers();
        SetPitchTimers(1);
        return;
    }
    int32_t texts[PAUSEENTRIES];
    uint32_t colours[PAUSEENTRIES];
    for (int32_t k = 0; k < PAUSEENTRIES; k++) {
        texts[k] = GT_RESUME + k;
        colours[k] = pausecolour(k + 1);
    }
    drawlines(betweenpitches ? GT_TIMEOUTMENU : GT_PAUSEMENU, texts, PAUSEENTRIES, colours,
              pausecolour(0), 240);
    if (MenuAccepts() && (input & (INPUT_BUTTON1 | INPUT_BUTTON2))) {
        panel.slot = buttonslot();
        ChoosePauseEntry(OVL_CLOSEPAUSE + panel.line);
    }
}

void ChoosePauseEntry(int32_t id)
{
    int derby = game.derbymode != 0;
    int noslot = panel.slot < 0 || game.slotside[panel.slot] > SIDE_AWAY;
    switch (id) {
    case OVL_CLOSEPAUSE:
        accept();
        if (linkdecisions) {
            ExchangeDecisions();
            return;
        }
        CloseToGame();
        return;
    case OVL_REPLAY:
        if (!replaycount || !betweenpitches || linkdecisions || derby) break;
        accept();
        curoverlay = OVL_REPLAY;
        ViewReplay();
        ReturnToPauseMenu(OVL_REPLAY);
        return;
    case OVL_CONTROLLERS:
        if (derby || linkdecisions) break;
        panel.slot = -1;
        OpenOverlay(OVL_CONTROLLERS, 0, nullptr, nullptr);
        return;
    case OVL_FIELDCAMS:
        if (derby) break;
        openmenu(id, 5, (gv.flags & GVF_FIXEDCAM) ? 0 : gv.fieldcam + 1);
        return;
    case OVL_BATCAMS: openmenu(id, 3, gv.batcam); return;
    case OVL_OPTIONS:
        if (linkdecisions || (derby && !betweenpitches)) break;
        openmenu(id, derby ? 9 : 10, 0);
        return;
    case OVL_ROSTER:
        if (!betweenpitches || derby || noslot) break;
        accept();
        OpenRosterPanel();
        roster.frompause = 1;
        return;
    case OVL_DETAILS:
        if (linkdecisions) break;
        openmenu(id, 6, 0);
        return;
    case OVL_FORMATION:
        if (!betweenpitches || linkdecisions || derby || noslot ||
            game.slotside[panel.slot] == game.batside)
            break;
        openmenu(id, 5, 0);
        OpenFormationEditor();
        return;
    case OVL_HELP:
        if (derby || noslot) break;
        OpenOverlay(OVL_HELP, 0, nullptr, nullptr);
        return;
    case OVL_QUIT: openmenu(id, 2, 0); return;
    default: return;
    }
    refuse();
}

void DrawCameraMenu()
{
    int batting = curoverlay == OVL_BATCAMS;
    uint8_t input = ReadMenuKeys();
    int32_t texts[5];
    uint32_t colours[5];
    int32_t count = batting ? 3 : 5;
    for (int32_t i = 0; i < count; i++) {
        texts[i] = (batting ? GT_LOWCAM : GT_LOCKCAM) + i;
        colours[i] = !batting && i == 0 && game.derbymode ? PC_GREY : PC_TEXT;
    }
    drawlines(batting ? 34 : 33, texts, count, colours, PC_TITLE, 220);
    if (!MenuAccepts() || !(input & (INPUT_BUTTON1 | INPUT_BUTTON2))) return;
    int32_t line = panel.line;
    if (batting) {
        gv.batcam = (uint8_t)line;
        SetViewCamera(line, 0);
    } else if (line == 0) {
        if (game.derbymode) {
            refuse();
            panel.delay = 0;
            return;
        }
        gv.flags |= GVF_FIXEDCAM;
        if (!game.atbat) UpdateZoneCamera(0);
    } else {
        gv.flags &= ~GVF_FIXEDCAM;
        gv.fieldcam = (uint8_t)(line - 1);
        SetViewCamera(line - 1, 1);
    }
    accept();
    if (linkdecisions) {
        ExchangeDecisions();
        return;
    }
    CloseToGame();
}

void DrawQuitPanel()
{
    uint8_t input = ReadMenuKeys();
    int32_t width = 200, height = 32 + 2 * 16;
    int32_t x = panelx(width), y = panely(height);
    int32_t saved = panel.lineheight;
    panel.lineheight = 16;
    DrawMenuPanel(x, y, width, height, y + 24);
    panel.lineheight = saved;
    PanelFont();
    textcolour(PC_TITLE, 0);
    drawtextat(GameText(40), x + 30, y + 8);
    textcolour(PC_TEXT, 0);
    drawtextat(GameText(GT_NODONT), x + 12, y + 24);
    drawtextat(GameText(GT_YESQUIT), x + 12, y + 40);
    if (!MenuAccepts() || !(input & (INPUT_BUTTON1 | INPUT_BUTTON2))) return;
    int quit = panel.line == 1;
    if (quit) {
        accept();
        game.matchstate = MATCH_ABORTED;
        matchendreason = 4;
        if (game.derbymode) derbygame.state = DERBY_QUIT;
    }
    if (linkdecisions) {
        AppendManagerDecision(quit ? 3 : 0, 0, 0, 0);
        ExchangeDecisions();
        return;
    }
    CloseToGame();
    OpenOverlay(OVL_PAUSE, 0, nullptr, nullptr);
}

// A panel the pause menu opened gives way to the menu again, on the panel's
// line: the player came from the menu and goes back there, as Esc in the
// other panels does, not straight into play.
void ReturnToPauseMenu(int32_t id)
{
    CloseToGame();
    OpenOverlay(OVL_PAUSE, 0, nullptr, nullptr);
    panel.line = id - OVL_CLOSEPAUSE;
}

void DrawReplayMenu()
{
    if (curoverlay == OVL_REPLAY) return; // the viewer draws its own frame
    uint8_t input = ReadMenuKeys();
    panel.lines = 13;
    // The actions 136 pixels right of their keys at 640x480; at 320x200
    // just past the widest key, "Esc", so that the panel fits the screen.
    int32_t actionx = dispmode ? 136 : 32;
    int32_t width = dispmode ? 320 : 24 + actionx + 120, height = 32 + 13 * panel.lineheight;
    int32_t x = panelx(width), y = panely(height);
    DrawMenuPanel(x, y, width, height, y + 24);
    PanelFont();
    // The keys in the titles' yellow, the actions in the lines' white: the
    // red of the values, thin strokes over the dark red of the infield dirt
    // and the players of the play beneath, could not be read.
    for (int32_t i = 0; i < 13; i++) {
        textcolour(PC_TITLE, 0);
        drawtextat(GameText(GT_REPLAYKEYS + (i == 0 ? 0 : i)), x + 12,
                   y + 24 + i * panel.lineheight);
        textcolour(PC_TEXT, 0);
        drawtextat(GameText(GT_REPLAYACTIONS + i), x + 12 + actionx, y + 24 + i * panel.lineheight);
    }
    uint8_t sys = inputbytes.effective[INPUT_SYSTEM] | inputbytes.effective[EFFECTIVE_SIZE - 1];
    if ((sys & 0x80) && panel.delay > 30) {
        curoverlay = OVL_NONE;
        return;
    }
    if (!MenuAccepts()) return;
    // The keys the menu lists beside its lines choose them at once: "1" to
    // "9" the fielders, "0" the runner, "-" the ball.
    int32_t keyed = -1;
    for (int32_t k = 0; k < 11; k++)
        if (iskeydown(SC_REPLAYKEY1 + k)) keyed = k + 1;
    if (keyed < 0 && !(input & 0x70)) return;
    if (keyed >= 0) panel.line = keyed;
    accept();
    if (panel.line == 12)
        curoverlay = OVL_REPLAY;
    else if (panel.line == 0)
        curoverlay = OVL_NONE;
    else {
        ChooseFollowObject(panel.line - 1);
        curoverlay = OVL_REPLAY;
    }
}

// The field graphics' home run picture, centred: its own colours go into
// the picture slots of the palette while it shows (the logos get theirs
// back when it closes). At 320x200 it is drawn at half its size.
void DrawHomeRunPicture()
{
    const SHAPE_HEADER *picture = fieldshapes.homerun;
    if (!picture) return;
    if (!homerunpalette) {
        LoadPicturePalette(picture);
        homerunpalette = 1;
    }
    int32_t width = dispmode ? picture->width : picture->width / 2;
    int32_t height = dispmode ? picture->height : picture->height / 2;
    int32_t x = panelx(width), y = panely(height);
    NotePanelBox(x, y, width, height);
    if (dispmode)
        drawshapetrans(picture, x, y);
    else
        scaleshape(width, height, picture, x, y);
}

void HomeRunPictureClosed()
{
    if (!homerunpalette) return;
    homerunpalette = 0;
    // The logos, and the red of the panels' values and the ball's seams,
    // which the picture's colours had taken.
    RestorePicturePalette();
}

void DrawDemoBanner()
{
    PanelFont();
    const char *text = "Demo Mode";
    int32_t width = gettextwidth(text) + 20, height = 24;
    // Centred across the top of the view: in the middle of it the banner
    // hid the pitcher, the one figure the batting cameras centre.
    int32_t x = panelx(width), y = dispmode ? 8 : 4;
    FramedBox(x, y, width, height, PI_MENUFRAME);
    textcolour(PC_TEXT, PC_BOX);
    drawtextat(text, x + 10, y + 7);
}

void DrawPausedBanner(int32_t recentre)
{
    PanelFont();
    const char *text = "Paused";
    int32_t width = gettextwidth(text) + 20, height = 24;
    if (recentre || bannerx < 0) {
        int corner = curoverlay == OVL_INNING || camstate.scorewait >= SCORERUNNING;
        bannerx = corner ? 0 : (curwindow.width - width) / 2;
        bannery = corner ? 0 : (curwindow.height - height) / 2;
    }
    if (bannerx + width > curwindow.width) bannerx = curwindow.width - width;
    if (bannery + height > curwindow.height) bannery = curwindow.height - height;
    if (bannerx < 0) bannerx = 0;
    if (bannery < 0) bannery = 0;
    FramedBox(bannerx, bannery, width, height, PI_MENUFRAME);
    textcolour(PC_TEXT, PC_BOX);
    drawtextat(text, bannerx + 10, bannery + 7);
}
