// formedit.cpp - the formation editor of the pause menu: choosing the
// infield formation or the outfield settings, and walking an infielder to a
// new spot of a formation and recording it.
#include "match/hooks.h"
#include "render/camdir.h"
#include "render/gametext.h"
#include "render/overlay.h"
#include "render/panels.h"

#include "font/textman.h"
#include "match/fieldpos.h"
#include "field/input.h"
#include "render/display.h"
#include "render/frame.h"
#include "render/prefs.h"
#include "render/replay.h"
#include "render/sprites.h"
#include "match/runners.h"
#include "match/positions.h"
#include "field/wall.h"
#include "pc/machine.h"
#include "game/game.h"
#include "game/options.h"
#include "match/formation.h"

namespace
{

constexpr int32_t EFFECT_ACCEPT = 29;
constexpr int32_t EDITSTATE = 16; // states 16..19 edit first, second, short, third
constexpr int32_t CHOOSEINFIELDER = 6;
// The walk: 2 ft a tick, and never further than the bounds of any park.
constexpr int32_t WALKSTEP = 32;
constexpr int32_t FIELDLIMIT = 6400;

int32_t editstate;
int32_t formlatch;

void resetformedit()
{
    editstate = formlatch = 0;
}
PC_RESET formeditreset(resetformedit);

const int32_t groupformations[6] = {5, 8, 9, 9, 9, 9}; // lines by state 0..5

FIELD_PLAYER *infielder(int32_t k)
{
    return game.fieldteam ? &game.fieldteam[POS_1B + k] : nullptr;
}

// The holding set of an infielder: a runner on his base to hold.
int32_t holding(int32_t k)
{
    switch (k) {
    case 0: return GetRunnerOnBase(1) != nullptr;
    case 1: return GetRunnerOnBase(2) != nullptr;
    case 2: return GetRunnerOnBase(2) || GetRunnerOnBase(3);
    default: return GetRunnerOnBase(3) != nullptr;
    }
}

int32_t currentsetting(int32_t state)
{
    if (state == 1) return game.mgr.formation;
    return game.mgr.ofsetting[state <= 2 ? 0 : state - 3];
}

void enter(int32_t state, int32_t lines, int32_t line)
{
    editstate = state;
    panel.lines = lines;
    panel.line = line;
    panel.delay = 0;
    hooks.playeffect(BANK_MENU, EFFECT_ACCEPT);
}

void applyformation()
{
    SetInfieldFormation(game.mgr.formation, 1);
    StopFielders();
    PositionFielders(POSMODE_SPOTS);
}

void choose(int32_t line)
{
    if (editstate == 1) {
        game.mgr.formation = line;
    } else if (editstate == 2) {
        SetOutfieldPositioning(line, 0);
    } else {
        game.mgr.ofsetting[editstate - 3] = line;
    }
    applyformation();
    hooks.playeffect(BANK_MENU, EFFECT_ACCEPT);
}

void recordspot(int32_t k, int revert)
{
    int32_t index = holding(k) * 32 + game.mgr.formation * 4 + k;
    POSITION_DEF *spots = teampositions[(game.batside ^ 1) & 1];
    FIELD_PLAYER *f = infielder(k);
    if (revert)
        spots[index] = positiondefs[index];
    else if (f)
        spots[index] = POSITION_DEF{f->anim.pos[0], f->anim.pos[2]};
    applyformation();
    hooks.playeffect(BANK_MENU, EFFECT_ACCEPT);
}

void drawmenu(int32_t x, int32_t y)
{
    int32_t ty = y + 24;
    textcolour(PC_TITLE, 0);
    if (editstate == 0) {
        drawtextat(GameText(194), x + 12, y + 8);
        for (int32_t i = 0; i < 5; i++) {
            textcolour(PC_TEXT, 0);
            drawtextat(GameText(195 + i), x + 12, ty + i * panel.lineheight);
        }
        return;
    }
    if (editstate == CHOOSEINFIELDER) {
        drawtextat(GameText(222), x + 12, y + 8);
        for (int32_t i = 0; i < 4; i++) {
            textcolour(PC_TEXT, 0);
            drawtextat(GameText(223 + i), x + 12, ty + i * panel.lineheight);
        }
        return;
    }
    if (editstate >= EDITSTATE) {
        int32_t k = editstate - EDITSTATE;
        drawtextat(GameText(227), x + 12, y + 8);
        textcolour(PC_VALUE, 0);
        drawtextat(GameText(223 + k), x + 160, y + 8);
        textcolour(PC_TEXT, 0);
        drawtextat(GameText(228), x + 12, ty);
        drawtextat(GameText(200 + game.mgr.formation), x + 160, ty);
        if (holding(k)) drawtextat(GameText(229), x + 12, ty + panel.lineheight);
        for (int32_t i = 0; i < 3; i++)
            drawtextat(GameText(i < 2 ? 220 + i : 219), x + 12, ty + (2 + i) * panel.lineheight);
        return;
    }
    int infield = editstate == 1;
    drawtextat(GameText(195 + editstate - 1), x + 12, y + 8);
    int32_t count = groupformations[editstate], current = currentsetting(editstate);
    for (int32_t i = 0; i < count; i++) {
        textcolour(i == current ? PC_VALUE : PC_TEXT, 0);
        drawtextat(GameText((infield ? 200 : 208) + i), x + 12, ty + i * panel.lineheight);
    }
    textcolour(PC_TEXT, 0);
    int32_t hint = ty + count * panel.lineheight + 4;
    drawtextat(GameText(217), x + 12, hint);
    if (infield) drawtextat(GameText(218), x + 12, hint + panel.lineheight);
    drawtextat(GameText(219), x + 12, hint + (infield ? 2 : 1) * panel.lineheight);
}

// Each button acts once a press.
uint8_t newbuttons(uint8_t input)
{
    uint8_t b = input & 0x70;
    if (!b) {
        formlatch = 0;
        return 0;
    }
    if (formlatch || !MenuAccepts()) return 0;
    formlatch = 1;
    return b;
}

} // namespace

void OpenFormationEditor()
{
    editstate = 0;
    formlatch = 1;
    ResetGameTimers();
    SetViewCamera(2, 0);
    SetInfieldFormation(game.mgr.formation, 0);
    PositionFielders(POSMODE_SPOTS);
}

void MoveEditedFielder(FIELD_PLAYER *f, uint8_t input, int32_t ticks)
{
    if (!f || ticks <= 0) return;
    int32_t dx = 0, dz = 0;
    // As the camera behind him sees it: up walks away from home plate.
    if (input & INPUT_UP) dz += 1;
    if (input & INPUT_DOWN) dz -= 1;
    if (input & INPUT_LEFT) dx += 1;
    if (input & INPUT_RIGHT) dx -= 1;
    if (!dx && !dz) return;
    int32_t to[3] = {f->anim.pos[0] + dx * WALKSTEP * ticks, f->anim.pos[1],
                     f->anim.pos[2] + dz * WALKSTEP * ticks};
    if (to[0] < -FIELDLIMIT || to[0] > FIELDLIMIT || to[2] < -FIELDLIMIT || to[2] > FIELDLIMIT)
        return;
    // A spot beyond the wall is no fielding spot: the step that would
    // cross it is not taken.
    if (CrossesWall(f->anim.pos, to) != WALL_NONE) return;
    f->anim.pos[0] = to[0];
    f->anim.pos[2] = to[2];
    f->target[0] = to[0];
    f->target[2] = to[2];
}

void DrawFormationEditor()
{
    if (editstate >= EDITSTATE) panel.lines = 0;
    uint8_t input = ReadMenuKeys();
    int32_t width = 300, height = 40 + 12 * panel.lineheight;
    int32_t x = 8, y = 8;
    DrawMenuPanel(x, y, width, height, y + 24);
    PanelFont();
    drawmenu(x, y);
    if (editstate >= EDITSTATE)
        MoveEditedFielder(infielder(editstate - EDITSTATE), input, panel.ticks);
    uint8_t b = newbuttons(input);
    if (b & INPUT_BUTTON3) {
        if (editstate == 0) {
            SetViewCamera(gv.batcam, 0);
            PositionFielders(POSMODE_HOLD);
            CloseToGame();
            return;
        }
        SetViewCamera(2, 0);
        enter(0, 5, 0);
        return;
    }
    if (b & INPUT_BUTTON1) {
        if (editstate == 0)
            enter(panel.line + 1, groupformations[panel.line + 1], currentsetting(panel.line + 1));
        else if (editstate == CHOOSEINFIELDER)
            enter(EDITSTATE + panel.line, 0, 0);
        else if (editstate >= EDITSTATE)
            recordspot(editstate - EDITSTATE, 0);
        else
            choose(panel.line);
        return;
    }
    if (b & INPUT_BUTTON2) {
        if (editstate == 1)
            enter(CHOOSEINFIELDER, 4, 0);
        else if (editstate >= EDITSTATE)
            recordspot(editstate - EDITSTATE, 1);
        else if (editstate > 1)
            SetCameraMode(8);
    }
}
