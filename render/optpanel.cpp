// optpanel.cpp - the option panels of the pause menu: volumes and game
// options, the stadium details and resolution, and the controls help.
#include "match/hooks.h"
#include "render/gametext.h"
#include "field/loadani.h"
#include "render/overlay.h"
#include "render/panels.h"
#include "render/scorepan.h"
#include "render/stadium.h"

#include "cmn/debug.h"
#include "font/textman.h"
#include "field/grip.h"
#include "field/input.h"
#include "match/matchloop.h"
#include "render/display.h"
#include "render/frame.h"
#include "render/prefs.h"
#include "render/replay.h"
#include "render/sprites.h"
#include "pc/machine.h"
#include "game/feload.h"
#include "game/game.h"
#include "instdat/install.h"
#include "game/options.h"
#include "match/derby.h"
#include "game/paths.h"
#include "tga/drawrect.h"
#include "tga/movdfl.h"

#include <cstdio>

int32_t runnerwindows = 1;
int32_t playernames = 1;

namespace
{

// The menu bank's sound effects: accept when a panel closes, refuse when the speech volume is
// stepped while play-by-play is off, move on every other change.
constexpr int32_t EFFECT_ACCEPT = 29;
constexpr int32_t EFFECT_REFUSE = 30;
constexpr int32_t EFFECT_MOVE = 31;
// Pages per device row of the help panel; a page's place in the table is row * HELPPAGES + page.
constexpr int32_t HELPPAGES = 5;

int32_t helppage;
int32_t helpshown = -1; // the page read into the cache, -1 none
// Set by toggled on the first accepted press and cleared only when left, right and both buttons
// are all released, so a held key flips a line once.
int32_t togglelatch;    // a toggle acts once a press

// Puts the two switches back on, the help panel back on its first page and the cache's page back
// to none.
void resetoptions()
{
    runnerwindows = playernames = 1;
    helppage = 0;
    helpshown = -1;
    togglelatch = 0;
}
PC_RESET optionsreset(resetoptions);

// The lines of the options panel.
enum OPTION_LINE : int32_t {
    OL_SFX,
    OL_CROWD,
    OL_SPEECH,
    OL_WIND,
    OL_RADAR,
    OL_AID,
    OL_ERRORS,
    OL_ASSIST,
    OL_WINDOWS,
    OL_NAMES,
    OL_STYLE,
    OL_HAND,
    OL_TYPE,
};
// Line order in a match and in the derby; panel.lines and panel.line must stay below 10 in a match
// and 9 in the derby.
const int32_t gamelines[10] = {OL_SFX, OL_CROWD,  OL_SPEECH, OL_WIND,    OL_RADAR,
                               OL_AID, OL_ERRORS, OL_ASSIST, OL_WINDOWS, OL_NAMES};
const int32_t derbylines[9] = {OL_SFX,   OL_CROWD, OL_SPEECH, OL_WIND, OL_RADAR,
                               OL_NAMES, OL_STYLE, OL_HAND,   OL_TYPE};
// Text number of each option line, indexed by its OPTION_LINE value: 113 for OL_SFX up to 125 for
// OL_TYPE.
const int32_t linetexts[13] = {113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125};

int32_t optionline(int32_t i)
{
    return game.derbymode ? derbylines[i] : gamelines[i];
}

// Any line other than the effects and crowd lines gives the speech volume, so callers pass only
// the three volume lines.
uint8_t *volumeof(int32_t line)
{
    return line == OL_SFX ? &gv.sfxvol : line == OL_CROWD ? &gv.crowdvol : &gv.speechvol;
}

// The derby pitch lines and the volume lines read 0 here.
int32_t switchvalue(int32_t line)
{
    switch (line) {
    case OL_WIND: return (gv.flags & GVF_WIND) != 0;
    case OL_RADAR: return (gv.options & 1) != 0;
    case OL_AID: return (gv.options & 2) != 0;
    case OL_ERRORS: return (gv.options & 8) != 0;
    case OL_ASSIST: return (gv.options & GVO_LEVEL) != 0;
    case OL_WINDOWS: return runnerwindows;
    case OL_NAMES: return playernames;
    }
    return 0;
}

// The assist line turns any nonzero GVO_LEVEL value into 0 and 0 into 1 << 4. Style cycles 0..3,
// type 0..2 and hand 0/1. Every flip sets bgdelay to 1 and plays the move effect.
void flipswitch(int32_t line)
{
    switch (line) {
    case OL_WIND:
        gv.flags ^= GVF_WIND;
        SetWind();
        break;
    case OL_RADAR: gv.options ^= 1; break;
    case OL_AID: gv.options ^= 2; break;
    case OL_ERRORS: gv.options ^= 8; break;
    case OL_ASSIST:
        gv.options = (gv.options & ~GVO_LEVEL) | ((gv.options & GVO_LEVEL) ? 0 : 1u << 4);
        break;
    case OL_WINDOWS:
        runnerwindows = !runnerwindows;
        bgcached = 0;
        break;
    case OL_NAMES: playernames = !playernames; break;
    case OL_STYLE: derbypitchstyle = (derbypitchstyle + 1) & 3; break;
    case OL_HAND: derbypitchhand ^= 1; break;
    case OL_TYPE: derbypitchtype = (derbypitchtype + 1) % 3; break;
    }
    bgdelay = 1;
    hooks.playeffect(BANK_MENU, EFFECT_MOVE);
}

// Clamped to 0..127: 126 stepped by +2 gives 127, and 1 stepped by -2 gives 0. The crowd and
// speech lines click only when the volume crosses to or from silence, so crowd 2 stepped by -2
// clicks, and crowd 4 stepped by -2 does not.
void stepvolume(int32_t line, int32_t step)
{
    if (line == OL_SPEECH && !hooks.playbyplayon()) {
        hooks.playeffect(BANK_MENU, EFFECT_REFUSE);
        return;
    }
    uint8_t *v = volumeof(line);
    int32_t old = *v, now = old + step;
    now = now < 0 ? 0 : now > 127 ? 127 : now;
    *v = (uint8_t)now;
    if (line == OL_SFX) hooks.setvolume(VOLUME_EFFECTS, now);
    if (line == OL_CROWD) hooks.setvolume(VOLUME_CROWD, now);
    if (line == OL_SPEECH) hooks.setvolume(VOLUME_SPEECH, now);
    if (line != OL_SFX && (old == 0) != (now == 0)) hooks.playeffect(BANK_MENU, EFFECT_MOVE);
}

// The volume bar's outline is 66 pixels wide and filled with half the volume, so the top volume
// 127 fills 63 of its 64 inner pixels. The derby lines show texts 126..129 for style, 130..131 for
// hand and 132..134 for type.
void drawvalue(int32_t line, int32_t x, int32_t y)
{
    if (line <= OL_SPEECH) {
        if (line == OL_SPEECH && !hooks.playbyplayon()) {
            textcolour(PC_GREY, 0);
            drawtextat("Off", x, y);
            return;
        }
        drawrect(x, y, x + 65, y + 7, PC_TEXT);
        int32_t fill = *volumeof(line) / 2;
        if (fill > 0) FillBox(x + 1, y + 1, fill, 6, PC_VALUE);
        return;
    }
    textcolour(PC_VALUE, 0);
    if (line == OL_STYLE)
        drawtextat(GameText(126 + derbypitchstyle), x, y);
    else if (line == OL_HAND)
        drawtextat(GameText(130 + derbypitchhand), x, y);
    else if (line == OL_TYPE)
        drawtextat(GameText(132 + derbypitchtype), x, y);
    else
        drawtextat(switchvalue(line) ? "On " : "Off", x, y);
}

// Left, right, button 1 or 2 act once a press.
int toggled(uint8_t input)
{
    int pressed = (input & (INPUT_LEFT | INPUT_RIGHT | INPUT_BUTTON1 | INPUT_BUTTON2)) != 0;
    if (!pressed) {
        togglelatch = 0;
        return 0;
    }
    if (togglelatch || panel.delay < 16) return 0;
    togglelatch = 1;
    return 1;
}

int closes(uint8_t input)
{
    return MenuAccepts() && (input & INPUT_BUTTON3);
}

// Centres the panel in the current window and selects the panel font for the text drawn after it.
void menuframe(int32_t width, int32_t height, int32_t *x, int32_t *y)
{
    *x = (curwindow.width - width) / 2;
    *y = (curwindow.height - height) / 2;
    DrawMenuPanel(*x, *y, width, height, *y + 24);
    PanelFont();
}

} // namespace

// The keys are read and every line is drawn before anything acts, so a change made this call shows
// on the next call.
void DrawOptionsPanel()
{
    uint8_t input = ReadMenuKeys();
    int32_t count = panel.lines, x, y;
    menuframe(300, 32 + count * panel.lineheight, &x, &y);
    textcolour(PC_TITLE, 0);
    drawtextat(GameText(GT_OPTIONSMENU), x + 12, y + 8);
    for (int32_t i = 0; i < count; i++) {
        int32_t line = optionline(i), ty = y + 24 + i * panel.lineheight;
        textcolour(line == OL_SPEECH && !hooks.playbyplayon() ? PC_GREY : PC_TEXT, 0);
        drawtextat(GameText(linetexts[line]), x + 12, ty);
        drawvalue(line, x + 200, ty);
    }
    if (closes(input)) {
        hooks.playeffect(BANK_MENU, EFFECT_ACCEPT);
        CloseToGame();
        return;
    }
    int32_t line = optionline(panel.line);
    if (line <= OL_SPEECH) {
        // A held left or right repeats: each step of 2 resets panel.delay to 0, so the next step
        // waits until the delay is back at 16.
        if (panel.delay >= 16 && (input & (INPUT_LEFT | INPUT_RIGHT))) {
            stepvolume(line, (input & INPUT_LEFT) ? -2 : 2);
            panel.delay = 0;
        }
        return;
    }
    if (toggled(input)) flipswitch(line);
}

void DrawDetailsPanel()
{
    uint8_t input = ReadMenuKeys();
    int32_t x, y;
    menuframe(300, 32 + 6 * panel.lineheight, &x, &y);
    textcolour(PC_TITLE, 0);
    drawtextat(GameText(GT_DETAILS), x + 12, y + 8);
    for (int32_t i = 0; i < 4; i++) {
        int32_t ty = y + 24 + i * panel.lineheight;
        textcolour(PC_TEXT, 0);
        drawtextat(GameText(186 + i), x + 12, ty);
        textcolour(PC_VALUE, 0);
        drawtextat(detailflags[i] ? "Off" : "On ", x + 200, ty);
    }
    textcolour(PC_TEXT, 0);
    drawtextat(GameText(detailflags[4] ? 191 : 190), x + 12, y + 24 + 4 * panel.lineheight);
    textcolour(betweenpitches ? PC_TEXT : PC_GREY, 0);
    drawtextat(GameText(dispmode ? 192 : 193), x + 12, y + 24 + 5 * panel.lineheight);
    if (closes(input)) {
        hooks.playeffect(BANK_MENU, EFFECT_ACCEPT);
        CloseToGame();
        return;
    }
    if (!toggled(input)) return;
    if (panel.line < 5) {
        detailflags[panel.line] ^= 1;
    } else {
        // Outside the time between pitches the resolution line does nothing: no sound, no redraw
        // and no save.
        if (!betweenpitches) return;
        ToggleDisplayMode();
        MarkScorePanel();
    }
    hooks.playeffect(BANK_MENU, EFFECT_MOVE);
    // Any change drops the cached background, rebuilds the panel and saves the preferences.
    bgcached = 0;
    bgdelay = 1;
    panel.built = 0;
    SavePreferences();
}

// The help page of the slot's device: key set 1, key set 2, then the pads
// or the two- or four-button joysticks.
int32_t HelpDeviceRow(int32_t device)
{
    if (device == 0) return 0;
    if (device == 1) return 1;
    if (device < 3 || device > 6) return -1;
    if (gripactive) return 2;
    return joypad4 ? 4 : 3;
}

void DrawHelpPanel()
{
    static const char helptags[5][5][5] = {
        {"FKY1", "RKY1", "BKY1", "PKB1", "AKY1"}, {"FKY2", "RKY2", "BKY2", "PKB2", "AKY2"},
        {"FGRV", "RGRV", "BGRV", "PGRV", "AGRV"}, {"F2BT", "R2BT", "B2BT", "P2BT", "A2BT"},
        {"F4BT", "R4BT", "B4BT", "P4BT", "A4BT"},
    };
    // A negative panel.slot gives no device, so the panel closes.
    int32_t device = panel.slot >= 0 ? game.slots[panel.slot].device : -1;
    int32_t row = HelpDeviceRow(device);
    if (row < 0) {
        CloseToGame();
        return;
    }
    panel.lines = 0;
    uint8_t input = ReadMenuKeys();
    ReadMenuSideKeys(input, HELPPAGES);
    if (panel.column != helppage) {
        helppage = panel.column;
        hooks.playeffect(BANK_MENU, EFFECT_MOVE);
    }
    // For example, row 3 on page 2 wants entry 17.
    int32_t want = row * HELPPAGES + helppage;
    // The cache is shared with other panels through panelcachetag, so a page is read again after
    // another panel has used the cache, as well as when a different page is wanted.
    if (panelcachetag != PANELCACHE_HELP || helpshown != want) {
        char path[PATHBUFSIZE];
        std::snprintf(path, sizeof path, "%s", MakeArtPath(dispmode ? "pops.fsh" : "lpops.fsh"));
        // The cache's real size: a page that does not fit is refused, not
        // read over whatever lies behind the cache.
        if (!panelcache ||
            !ReadBankImageByTag(path, helptags[row][helppage], panelcache, CACHESIZE)) {
            // The page is missing or damaged: the panel closes, and the
            // player who finds no help is told which file is at fault.
            char line[PATHBUFSIZE + 64];
            int n = std::snprintf(line, sizeof line, "help page %s of %s cannot be shown\n",
                                  helptags[row][helppage], path);
            printdebug("%s", line);
            // When the message was cut short, the length written is the buffer size less its
            // terminating zero.
            pcwrite(2, line, n < (int)sizeof line ? n : (int)sizeof line - 1);
            panelcachetag = 0;
            helpshown = -1;
            CloseToGame();
            return;
        }
        panelcachetag = PANELCACHE_HELP;
        helpshown = want;
    }
    // The page is read as a shape header from the start of the cache.
    const SHAPE_HEADER *page = (const SHAPE_HEADER *)panelcache;
    int32_t x = (curwindow.width - page->width) / 2, y = (curwindow.height - page->height) / 2;
    // The page in a panel frame, the field seen through both in the darker
    // shade.
    DrawMenuPanel(x - 8, y - 8, page->width + 16, page->height + 16, y);
    DrawOnPanel(page, x, y);
    if (MenuAccepts() && (input & INPUT_BUTTON3)) {
        // Marking the cache empty makes the next opening read the page again.
        panelcachetag = 0;
        helpshown = -1;
        CloseToGame();
    }
}
