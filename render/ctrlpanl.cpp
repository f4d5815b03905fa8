// ctrlpanl.cpp - the controller assignment panel: the six slots' icons
// pushed to the home side, the visitors or no side, their control levels,
// the per-position sub-panel, claiming a device, and the joystick
// calibration display.
#include "match/hooks.h"
#include "render/gametext.h"
#include "field/loadani.h"
#include "render/overlay.h"
#include "render/panels.h"

#include "cmn/keyboard.h"
#include "cmn/loadshp.h"
#include "font/textman.h"
#include "game/control.h"
#include "field/grip.h"
#include "field/input.h"
#include "field/sticks.h"
#include "render/display.h"
#include "render/frame.h"
#include "render/prefs.h"
#include "render/replay.h"
#include "render/sprites.h"
#include "pc/machine.h"
#include "game/game.h"
#include "tga/drawrect.h"
#include "tga/movdfl.h"
#include "tga/scale.h"

#include <cstdlib>

// The panel's state: per slot the side, the level (0 Rookie, 1 Pro, 2 Manager), the target and
// drawn icon offsets and the press latch, plus the chosen slot and cursor of the position
// sub-panel and the joystick being calibrated.
CONTROL_PANEL ctrlpanel;
// One palette colour per slot, used for its level text, its "modem" label, its exclusion marks and
// the sub-panel cursor.
const uint8_t SLOT_COLOURS[NUMSLOTS] = {145, 240, 241, 154, 101, 157};

namespace
{

constexpr int32_t EFFECT_SIDE = 14;
constexpr int32_t EFFECT_ACCEPT = 29;
constexpr int32_t EFFECT_REFUSE = 30;
constexpr int32_t EFFECT_MOVE = 31;
// Pixels an icon stands left of centre on the home side or right of it on the visitors' side.
constexpr int32_t ICONSTEP = 72;
// Most pixels an icon's drawn offset moves toward its target in one frame.
constexpr int32_t GLIDE = 8;
// panel.delay must pass this before a button can close the panel or open the sub-panel.
constexpr int32_t CLOSEDELAY = 30;
constexpr int SC_F1 = 59, SC_F2 = 60;
// Icons are laid out kind * NUMSLOTS + slot; this one marks a slot without a device and also gives
// the main icon size at 640x480.
constexpr int32_t ARROWICON = 24;

// A device's latch is also set on release, so the push that sent its slot to no side cannot claim
// a slot again in the same frame.
uint8_t devlatch[EFFECTIVE_SIZE]; // a device's byte was non-zero last frame
// F1 and F2 share this flag across the main and calibration panels; it clears only once both keys
// are up, so one press acts once.
int32_t fkeyheld;

void resetctrlpanel()
{
    ctrlpanel = CONTROL_PANEL{};
    // -1 marks no slot chosen for the sub-panel.
    ctrlpanel.chosen = -1;
    for (uint8_t &l : devlatch)
        l = 0;
    fkeyheld = 0;
}
PC_RESET ctrlpanelreset(resetctrlpanel);

int32_t targetoffset(int32_t side)
{
    // For example, home gives -72, the visitors +72, and no side 0 (centred).
    return side == SIDE_HOME ? -ICONSTEP : side == SIDE_AWAY ? ICONSTEP : 0;
}

// The icon kind of a device: 0 keyboard, 1 pad, 2 joystick (3 mouse is
// no device of the match's input frame).
int32_t iconof(int32_t slot)
{
    int32_t device = game.slots[slot].device;
    // A slot without a device shows the arrow.
    if (device < 0) return ARROWICON;
    int32_t local = device & 7;
    // Only the low three bits choose the kind: devices 0 and 1 are keyboards, and the rest are
    // pads while a grip is active, otherwise joysticks.
    int32_t kind = local <= 1 ? 0 : gripactive ? 1 : 2;
    return kind * NUMSLOTS + slot;
}

// The level's permissions on the slot's side.
void applylevel(int32_t slot)
{
    int32_t side = ctrlpanel.side[slot];
    // A slot on no side has no permissions to set.
    if (side > SIDE_AWAY) return;
    if (ctrlpanel.level[slot] == 2) {
        // Manager (level 2) excludes the slot from every position.
        ExcludeSlotAll(side, slot);
        return;
    }
    ClearSlotControl(side, slot);
    // Panel level 0 (Rookie) stores 1 in the slot and level 1 (Pro) stores 0; OpenControllerPanel
    // maps it back the same way.
    game.slots[slot].level = ctrlpanel.level[slot] == 0 ? 1 : 0;
}

void releasedevice(int32_t slot, int32_t oldside)
{
    int32_t device = game.slots[slot].device;
    // The device is read before it is released, so its latch can still be set.
    ReleaseControlDevice(slot);
    if (device >= 0 && device < EFFECTIVE_SIZE) devlatch[device] = 1;
    hooks.playeffect(BANK_MENU, EFFECT_SIDE);
    // Exclusions and ownerships are cleared on the side the slot left, since it now has no side.
    ClearSlotExclusions(oldside, slot);
    ClearSlotOwnerships(oldside, slot);
}

void relink(int32_t slot)
{
    DetachSlot(slot);
    int32_t side = ctrlpanel.side[slot];
    if (side <= SIDE_AWAY) {
        // A slot on the batting side takes a free runner and one on the fielding side a free
        // fielder; if none is free it stays unlinked.
        FIELD_PLAYER *p = side == game.batside ? FindFreeRunner(slot) : FindFreeFielder(slot);
        if (p) LinkControllerSlot(p, &game.slots[slot]);
    }
    UpdateNextControllers();
}

void moveslot(int32_t slot, uint8_t word)
{
    int32_t &side = ctrlpanel.side[slot];
    int32_t before = side, levelbefore = ctrlpanel.level[slot];
    // Up or down wins over left and right when both are in one word.
    if (word & (INPUT_UP | INPUT_DOWN)) {
        if (side > SIDE_AWAY) {
            hooks.playeffect(BANK_MENU, EFFECT_REFUSE);
            return;
        }
        // Down adds 2, which is -1 modulo 3: level 0 pressed down gives 2 (Manager), and 2 pressed
        // up gives 0.
        int32_t step = (word & INPUT_UP) ? 1 : 2; // -1 within 0..2
        ctrlpanel.level[slot] = (ctrlpanel.level[slot] + step) % 3;
        hooks.playeffect(BANK_MENU, EFFECT_MOVE);
        applylevel(slot);
        ctrlpanel.rendered = 0;
    } else if (word & INPUT_LEFT) {
        if (side == SIDE_NONE) {
            side = SIDE_HOME;
            hooks.playeffect(BANK_MENU, EFFECT_SIDE);
            applylevel(slot);
        } else if (side == SIDE_AWAY) {
            side = SIDE_NONE;
            releasedevice(slot, SIDE_AWAY);
        }
    } else if (word & INPUT_RIGHT) {
        if (side == SIDE_NONE) {
            side = SIDE_AWAY;
            hooks.playeffect(BANK_MENU, EFFECT_SIDE);
            applylevel(slot);
        } else if (side == SIDE_HOME) {
            side = SIDE_NONE;
            releasedevice(slot, SIDE_HOME);
        }
    }
    // Only a change of side or level reaches the game: it updates slotside, the icon's target and
    // the player link.
    if (side == before && ctrlpanel.level[slot] == levelbefore) return;
    game.slotside[slot] = (uint8_t)side;
    ctrlpanel.offset[slot] = targetoffset(side);
    ctrlpanel.rendered = 0;
    relink(slot);
}

// A slot's newly pressed word, once a press.
uint8_t newword(int32_t slot)
{
    // The whole byte is returned only on the first frame it is non-zero; the latch then stays set
    // until every bit is released, so a second button pressed while one is held is not seen.
    uint8_t held = EffectiveByte(game.slots[slot].device);
    if (!held) {
        ctrlpanel.latch[slot] = 0;
        return 0;
    }
    if (ctrlpanel.latch[slot]) return 0;
    ctrlpanel.latch[slot] = 1;
    return held;
}

// A device pushed left or right that has no slot goes to the first slot
// without a device; one a frame.
void claimdevices()
{
    for (int32_t d = 0; d < EFFECTIVE_SIZE; d++) {
        // The system byte and the last byte are never claimed.
        uint8_t b = inputbytes.effective[d];
        if (d == INPUT_SYSTEM || d == EFFECTIVE_SIZE - 1) continue;
        int pushed = (b & (INPUT_LEFT | INPUT_RIGHT)) != 0;
        int latched = devlatch[d];
        devlatch[d] = b != 0;
        // A device is claimed only on a fresh left or right push while it has no slot.
        if (!pushed || latched || devslot[d] >= 0) continue;
        for (int32_t s = 0; s < NUMSLOTS; s++) {
            if (game.slots[s].device >= 0) continue;
            game.slots[s].device = (int8_t)d;
            devslot[d] = (int8_t)s;
            game.slots[s].held = game.slots[s].pressed = 0;
            // Latching the new slot keeps this same push from also moving it in newword.
            ctrlpanel.latch[s] = 1;
            // Returning after one claim gives at most one claim per frame.
            return;
        }
    }
}

// The icon sizes: the main panel's at 320x200 and the owners' beside the
// positions; at 640x480 the main panel shows the pack's own size.
constexpr int32_t LOWICONW = 40, LOWICONH = 20;
constexpr int32_t OWNERICONW = 30, OWNERICONH = 15;

const SHAPE_HEADER *iconshape(int32_t icon)
{
    // Nothing is drawn unless the control pack is in the panel cache; an icon number outside the
    // pack also gives null.
    if (panelcachetag != PANELCACHE_CONTROL) return nullptr;
    const SHAPE_FILE *pack = (const SHAPE_FILE *)panelcache;
    if (icon < 0 || icon >= getshapecount(pack)) return nullptr;
    return getnthshape(pack, icon);
}

// An icon drawn keyed at w x h (0: its own size).
void drawicon(int32_t icon, int32_t x, int32_t y, int32_t w = 0, int32_t h = 0)
{
    const SHAPE_HEADER *shape = iconshape(icon);
    if (!shape) return;
    // Width 0 or a size equal to the shape's own draws it unscaled; any other size scales it.
    if (!w || (w == shape->width && h == shape->height))
        drawshapetrans(shape, x, y);
    else
        scaleshape(w, h, shape, x, y);
}

// The main panel's icon size at this resolution.
void mainiconsize(int32_t *w, int32_t *h)
{
    // At 320x200, or with no pack loaded, the fixed 40 x 20 applies.
    const SHAPE_HEADER *shape = dispmode ? iconshape(ARROWICON) : nullptr;
    *w = shape ? shape->width : LOWICONW;
    *h = shape ? shape->height : LOWICONH;
}

// The frame: at 640x480 the menus' frame picture's size and 104 by 240
// more, at 320x200 160 x 174, centred.
void framebox(int32_t *x, int32_t *y, int32_t *w, int32_t *h)
{
    // For example, a 316 x 120 frame picture gives 420 x 360, which a 640 x 480 window centres at
    // (110, 60).
    const SHAPE_HEADER *frame = dispmode ? PanelImage(PI_MENUFRAME) : nullptr;
    *w = dispmode ? (frame ? frame->width : 316) + 104 : 160;
    *h = dispmode ? (frame ? frame->height : 120) + 240 : 174;
    *x = (curwindow.width - *w) / 2;
    *y = (curwindow.height - *h) / 2;
}

void closepanel()
{
    hooks.playeffect(BANK_MENU, EFFECT_ACCEPT);
    ctrlpanel.sub = 0;
    CloseToGame();
}

void mainpanel(int32_t fx, int32_t fy, int32_t fw, int32_t fh)
{
    PanelFont();
    // The calibration prompt and F1 are offered only while a joystick is present.
    if (IsJoystickPresent(0) || IsJoystickPresent(1)) {
        textcolour(PC_VALUE, 0);
        if (dispmode)
            drawtextcentre(GameText(145), fy + fh + 4);
        else
            drawtextat(GameText(147), fx + 4, fy + fh - 12);
        if (iskeydown(SC_F1) && !fkeyheld) {
            fkeyheld = 1;
            hooks.playeffect(BANK_MENU, EFFECT_MOVE);
            ctrlpanel.joystick = 0;
            curoverlay = OVL_CALIBRATE;
            // The rest of the panel is not drawn in the frame that switches to calibration.
            return;
        }
    }
    if (!iskeydown(SC_F1) && !iskeydown(SC_F2)) fkeyheld = 0;
    // Input is read before drawing, so a move shows in this very frame.
    for (int32_t s = 0; s < NUMSLOTS; s++) {
        if (game.slots[s].device < 0) continue;
        uint8_t word = newword(s);
        if (!word) continue;
        if (word & (INPUT_UP | INPUT_DOWN | INPUT_LEFT | INPUT_RIGHT)) moveslot(s, word);
        // A word holding both a direction and a button moves the slot first, then closes.
        if ((word & (INPUT_BUTTON1 | INPUT_BUTTON3)) && panel.delay > CLOSEDELAY) {
            closepanel();
            return;
        }
        // The sub-panel needs a side; subside keeps the side the slot had when it opened.
        if ((word & INPUT_BUTTON2) && ctrlpanel.side[s] <= SIDE_AWAY && panel.delay > CLOSEDELAY) {
            ctrlpanel.chosen = s;
            ctrlpanel.sub = 1;
            ctrlpanel.subside = ctrlpanel.side[s];
            ctrlpanel.cursor = 0;
            return;
        }
    }
    // Rows advance only for slots with a device, so the shown icons stand without gaps.
    int32_t row = 0, rowstep = dispmode ? 36 : 18, top = fy + (dispmode ? 112 : 80);
    int32_t centre = fx + fw / 2, iw, ih;
    mainiconsize(&iw, &ih);
    // The clubs in the upper corners, the home club on the left: the side
    // an icon is pushed towards.
    int32_t logo = TeamLogoSize(), margin = dispmode ? 12 : 4;
    DrawTeamLogo(SIDE_HOME, fx + margin, fy + margin);
    DrawTeamLogo(SIDE_AWAY, fx + fw - margin - logo, fy + margin);
    for (int32_t s = 0; s < NUMSLOTS; s++) {
        if (game.slots[s].device < 0) continue;
        int32_t &drawn = ctrlpanel.drawn[s], target = ctrlpanel.offset[s];
        // For example, drawn 0 and target -72 glide -8, -16 and so on, landing on -72 after nine
        // frames.
        drawn +=
            std::abs(target - drawn) <= GLIDE ? target - drawn : (target > drawn ? GLIDE : -GLIDE);
        // At 320x200 the offset is scaled by 3/4: -72 draws at -54.
        int32_t x = centre + (dispmode ? drawn : drawn * 3 / 4) - iw / 2;
        int32_t y = top + row * rowstep;
        drawicon(iconof(s), x, y, iw, ih);
        int32_t texty = y + (ih - 9) / 2;
        if (game.slots[s].device > 7) {
            textcolour(SLOT_COLOURS[s], 0);
            drawtextat("modem", x + iw + 4, texty);
        }
        if (ctrlpanel.side[s] <= SIDE_AWAY) {
            textcolour(SLOT_COLOURS[s], 0);
            const char *level = ctrlpanel.level[s] == 2 ? "Manager"
                                : game.slots[s].level   ? " Rookie"
                                                        : "  Pro";
            // At the panel's edge at 640x480; at 320x200 the edge is the
            // icon's, and the level stands beside it in the row's empty
            // middle.
            int32_t lx;
            if (dispmode)
                lx = ctrlpanel.side[s] == SIDE_HOME ? fx + 12 : fx + fw - 80;
            else
                lx = ctrlpanel.side[s] == SIDE_HOME ? x + iw + 2 : x - 2 - gettextwidth(level);
            drawtextat(level, lx, texty);
        }
        row++;
    }
    ctrlpanel.rendered = 1;
    // Claims come after drawing, so a newly claimed slot first shows next frame.
    claimdevices();
}

void positionpanel(int32_t fx, int32_t fy, int32_t fw)
{
    int32_t s = ctrlpanel.chosen, side = ctrlpanel.subside;
    uint8_t word = newword(s);
    // The switch compares whole words, so a word holding more than one bit matches no case and
    // only redraws.
    switch (word) {
    case INPUT_UP:
        // The cursor runs over nine positions, 0..8, wrapping at both ends.
        ctrlpanel.cursor = ctrlpanel.cursor > 0 ? ctrlpanel.cursor - 1 : 8;
        hooks.playeffect(BANK_MENU, EFFECT_MOVE);
        break;
    case INPUT_DOWN:
        ctrlpanel.cursor = ctrlpanel.cursor < 8 ? ctrlpanel.cursor + 1 : 0;
        hooks.playeffect(BANK_MENU, EFFECT_MOVE);
        break;
    case INPUT_BUTTON2:
    case INPUT_BUTTON1: {
        int32_t p = ctrlpanel.cursor;
        // Button 2 toggles the slot's ownership of the position, button 1 its exclusion from it.
        if (word == INPUT_BUTTON2) {
            if (IsControlOwner(side, s, p))
                ClearControlOwner(side, s, p);
            else
                SetControlOwner(side, s, p);
        } else {
            if (IsControlExcluded(side, s, p))
                ClearControlExcluded(side, s, p);
            else
                SetControlExcluded(side, s, p);
        }
        hooks.playeffect(BANK_MENU, EFFECT_ACCEPT);
        relink(s);
        break;
    }
    case INPUT_BUTTON3:
        hooks.playeffect(BANK_MENU, EFFECT_ACCEPT);
        // Reopening rebuilds the main panel from the game, clears sub and latches every slot.
        OpenControllerPanel();
        return;
    case INPUT_PAUSE: closepanel(); return;
    }
    PanelFont();
    // Nine rows 16 apart: from 40 below the frame's top at 640x480, from 8
    // at 320x200, where the frame is 174 high and the chosen slot's icon
    // must still fit below them.
    int32_t top = fy + (dispmode ? 40 : 8);
    for (int32_t p = 0; p < 9; p++) {
        int32_t y = top + p * 16;
        textcolour(PC_TEXT, 0);
        drawtextat(PositionLetters(p), fx + 40, y);
        int32_t owner = GetOwnerSlot(side, p);
        // An owner's icon is drawn small; with no owner, each slot on this side excluded from the
        // position gets an "x" in its colour, 8 pixels apart.
        if (owner >= 0) {
            drawicon(iconof(owner), fx + 70, y + 4 - OWNERICONH / 2, OWNERICONW, OWNERICONH);
        } else {
            int32_t n = 0;
            for (int32_t o = 0; o < NUMSLOTS; o++)
                if (game.slotside[o] == side && IsControlExcluded(side, o, p)) {
                    textcolour(SLOT_COLOURS[o], 0);
                    drawtextat("x", fx + 70 + 8 * n++, y);
                }
        }
        if (p == ctrlpanel.cursor) {
            textcolour(SLOT_COLOURS[s], 0);
            drawtextat("*", fx + 24, y);
        }
    }
    int32_t logo = TeamLogoSize(), margin = dispmode ? 12 : 4;
    DrawTeamLogo(side, fx + fw - margin - logo, fy + margin);
    int32_t iw, ih;
    mainiconsize(&iw, &ih);
    // The chosen slot's icon sits below the nine rows, 144 pixels under their top plus the gap.
    drawicon(iconof(s), fx + 40, top + 9 * 16 + (dispmode ? 8 : 2), iw, ih);
}

// The calibration display of joystick n (0 or 1): the extremes still to
// reach, then the live range and the stick.
void calibrationpanel(int32_t fx, int32_t fy, int32_t fw, int32_t fh)
{
    // Only 0 or 1 can be calibrated.
    int32_t n = ctrlpanel.joystick & 1;
    const JOYSTICK_STATE &j = joysticks[n];
    PanelFont();
    textcolour(PC_TITLE, 0);
    drawtextat(GameText(135), fx + 12, fy + 8);
    textcolour(PC_TEXT, 0);
    drawtextat(GameText(136 + n), fx + 12, fy + 22);
    // The order here sets which prompt text is shown: the first extreme not yet reached picks text
    // 139 plus its place.
    static const uint16_t reached[4] = {JOY_XBELOW, JOY_XABOVE, JOY_YBELOW, JOY_YABOVE};
    int32_t missing = -1;
    for (int32_t d = 0; d < 4 && missing < 0; d++)
        if (!(j.flags & reached[d])) missing = d;
    int f1 = iskeydown(SC_F1), f2 = iskeydown(SC_F2);
    // A press counts only while fkeyheld is clear, which needs both keys released.
    int fresh = (f1 || f2) && !fkeyheld;
    if (!f1 && !f2) fkeyheld = 0;
    if (missing >= 0) {
        drawtextat(GameText(138), fx + 12, fy + 40);
        textcolour(PC_VALUE, 0);
        drawtextat(GameText(139 + missing), fx + 12, fy + 52);
        textcolour(PC_TEXT, 0);
        drawtextat(GameText(143), fx + 60, fy + 52);
    } else if (n == 0 && IsJoystickPresent(1)) {
        drawtextat(GameText(dispmode ? 146 : 148), fx + 12, fy + 40);
        if (fresh && f1) {
            fkeyheld = 1;
            curoverlay = OVL_CONTROLLERS;
            OpenControllerPanel();
            return;
        }
        if (fresh && f2) {
            fkeyheld = 1;
            ctrlpanel.joystick = 1;
        }
    } else {
        drawtextat(GameText(144), fx + 12, fy + 40);
        // Otherwise either key returns to the controller panel.
        if (fresh) {
            fkeyheld = 1;
            curoverlay = OVL_CONTROLLERS;
            OpenControllerPanel();
            return;
        }
    }
    // The range seen, scaled into the panel; a stick that has not moved
    // has a span of 0, which must not divide.
    int32_t bx = fx + 40, by = fy + 70, bw = fw - 80, bh = fh - 110;
    int32_t spanx = j.maxx - j.minx, spany = j.maxy - j.miny;
    if (spanx < 1) spanx = 1;
    if (spany < 1) spany = 1;
    drawrect(bx, by, bx + bw, by + bh, PC_VALUE);
    // The product is taken in 64 bits so a large range times the box width cannot overflow.
    int32_t cx = bx + (int32_t)((int64_t)(j.x - j.minx) * bw / spanx);
    int32_t cy = by + (int32_t)((int64_t)(j.y - j.miny) * bh / spany);
    FillBox(cx - 2, cy - 2, 5, 5, PC_TEXT);
    // Joystick n's buttons are read from device 3 + n.
    uint8_t b = EffectiveByte(3 + n);
    textcolour(PC_TEXT, 0);
    for (int32_t k = 0; k < 3; k++)
        if (b & (INPUT_BUTTON1 << k)) drawtextf(bx + 8 + k * 16, by + bh + 8, "%d", (int)k + 1);
    if (b & INPUT_PAUSE) drawtextat("ESC", bx + 64, by + bh + 8);
}

} // namespace

void OpenControllerPanel()
{
    for (int32_t s = 0; s < NUMSLOTS; s++) {
        // Any stored side beyond the visitors counts as no side.
        int32_t side =
            game.slotside[s] <= SIDE_AWAY ? (int32_t)game.slotside[s] : (int32_t)SIDE_NONE;
        ctrlpanel.side[s] = side;
        if (side == SIDE_NONE)
            ctrlpanel.level[s] = 1;
        else if (IsSlotExcludedAll(side, s))
            ctrlpanel.level[s] = 2;
        else
            ctrlpanel.level[s] = game.slots[s].level ? 0 : 1;
        // Drawn starts at the target, so the icons open in place without gliding.
        ctrlpanel.offset[s] = ctrlpanel.drawn[s] = targetoffset(side);
        ctrlpanel.latch[s] = 1; // the press that opened the panel acts no further
    }
    ctrlpanel.chosen = -1;
    ctrlpanel.sub = 0;
    ctrlpanel.rendered = 0;
    MapTeamLogos();
}

void MarkControllerPanel()
{
    ctrlpanel.rendered = 0;
}

void DrawControllerFrame()
{
    // The pack is loaded each frame before anything reads iconshape.
    LoadPanelPack("control.qfs", PANELCACHE_CONTROL, "controlpack");
    int32_t x, y, w, h;
    framebox(&x, &y, &w, &h);
    FramedBox(x, y, w, h, PI_MENUFRAME);
    // The delay grows before the panels run, so their CLOSEDELAY checks see this frame's ticks.
    panel.delay += panel.ticks;
    // Calibration wins over the sub-panel, which wins over the main panel.
    if (curoverlay == OVL_CALIBRATE)
        calibrationpanel(x, y, w, h);
    else if (ctrlpanel.sub)
        positionpanel(x, y, w);
    else
        mainpanel(x, y, w, h);
}
