// formedit.cpp - the formation editor of the pause menu: choosing the
// infield formation or the outfield settings, and walking an infielder to a
// new spot of a formation and recording it, the follow camera behind him.
// While it is open the play holds (game.formationedit) but the figures move:
// the fielders walk to the spots chosen.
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
#include "cmn/fixmath.h"
#include "render/cammove.h"
#include "game/game.h"
#include "game/options.h"
#include "match/formation.h"

namespace
{

constexpr int32_t EFFECT_ACCEPT = 29;
constexpr int32_t EDITSTATE = 16; // states 16..19 edit first, second, short, third
constexpr int32_t CHOOSEINFIELDER = 6;
// The walk: half a foot a tick (a sprint), fine enough that a tap moves
// him a foot or two; never further than the bounds of any park.
constexpr int32_t WALKSTEP = 8;
constexpr int32_t FIELDLIMIT = 6400;

int32_t editstate;
int32_t formlatch;
int32_t outfieldcam; // button 2 put the camera behind the outfield group's man

void resetformedit()
{
    editstate = formlatch = outfieldcam = 0;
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

// From the follow camera back to the pitch view, on a batting choice: the
// editor's own "High" between its fielders, the person's when it closes.
void leavefollowcamera(int32_t batview)
{
    outfieldcam = 0;
    if (CameraDirectorMode() != CAM_FOLLOW) {
        SetViewCamera(batview, 0);
        return;
    }
    SetCameraMode(CAM_HOLD);
    SwitchViewCamera(batview, 0);
}

void enter(int32_t state, int32_t lines, int32_t line)
{
    editstate = state;
    panel.lines = lines;
    panel.line = line;
    panel.delay = 0;
    hooks.playeffect(BANK_MENU, EFFECT_ACCEPT);
    // The panel takes the height of the state's lines: the field is
    // composed again so that nothing of a taller panel stays.
    bgcached = 0;
    bgdelay = 1;
    if (state >= EDITSTATE) FollowEditedFielder(FormationEditorFielder(nullptr));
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

// The x of the values beside "Editing position:" and "In formation:".
int32_t valuecolumn()
{
    if (dispmode) return 160;
    int32_t a = gettextwidth(GameText(227)), b = gettextwidth(GameText(228));
    return 12 + (a > b ? a : b) + 8;
}

// The lines under the title in the state: the panel is no taller than
// they are, so the field and the fielder stay in view below it.
int32_t menulines(int32_t state)
{
    if (state == 0) return 5;
    if (state == CHOOSEINFIELDER) return 4;
    if (state >= EDITSTATE) return 5;
    return groupformations[state] + (state == 1 ? 3 : 2);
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
        drawtextat(GameText(223 + k), x + valuecolumn(), y + 8);
        textcolour(PC_TEXT, 0);
        drawtextat(GameText(228), x + 12, ty);
        drawtextat(GameText(200 + game.mgr.formation), x + valuecolumn(), ty);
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
    outfieldcam = 0;
    // The play holds while the figures still move: the fielders are seen
    // walking to the spots chosen.
    game.formationedit = 1;
    game.suspend = 0;
    ResetGameTimers();
    SetViewCamera(2, 0);
    SetInfieldFormation(game.mgr.formation, 0);
    PositionFielders(POSMODE_SPOTS);
}

void CloseFormationEditor()
{
    if (!game.formationedit) return;
    game.formationedit = 0;
    editstate = 0;
    leavefollowcamera(gv.batcam);
    PositionFielders(POSMODE_HOLD);
}

FIELD_PLAYER *FormationEditorFielder(int32_t *walks)
{
    if (walks) *walks = 0;
    if (!game.formationedit || curoverlay != OVL_FORMATION || !game.fieldteam) return nullptr;
    if (editstate >= EDITSTATE) {
        if (walks) *walks = 1;
        return infielder(editstate - EDITSTATE);
    }
    // All the outfielders are seen from behind the centre fielder.
    if (outfieldcam && editstate >= 2 && editstate <= 5)
        return &game.fieldteam[editstate == 2 ? POS_CF : POS_LF + editstate - 3];
    return nullptr;
}

uint8_t FormationEditorInput()
{
    if (panel.slot < 0 || panel.slot >= NUMSLOTS) return 0;
    return EffectiveByte(game.slots[panel.slot].device);
}

void MoveEditedFielder(FIELD_PLAYER *f, uint8_t input, int32_t ticks, int32_t yaw)
{
    if (!f || ticks <= 0) return;
    int32_t ahead = 0, across = 0;
    // As the camera behind him sees it: up walks away from the camera,
    // left to the left of the picture.
    if (input & INPUT_UP) ahead += 1;
    if (input & INPUT_DOWN) ahead -= 1;
    if (input & INPUT_LEFT) across += 1;
    if (input & INPUT_RIGHT) across -= 1;
    if (!ahead && !across) return;
    int32_t step = WALKSTEP * ticks;
    int32_t s = mulfix(getsin16(yaw), step), c = mulfix(getcos16(yaw), step);
    // Ahead is (-sin, cos) of the yaw, the picture's left (cos, sin).
    int32_t dx = -ahead * s + across * c, dz = ahead * c + across * s;
    int32_t to[3] = {f->anim.pos[0] + dx, f->anim.pos[1], f->anim.pos[2] + dz};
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
    // 300 wide at 640x480; at 320x200 as wide as the editing line needs.
    PanelFont();
    int32_t width = dispmode ? 300 : valuecolumn() + gettextwidth(GameText(224)) + 8;
    int32_t height = 24 + menulines(editstate) * panel.lineheight + 12;
    // At 320x200 it stands at the bottom: the camera centres the fielder's
    // feet, and his figure rises above them.
    int32_t x = dispmode ? 8 : 4, y = dispmode ? 8 : curwindow.height - height - 4;
    DrawMenuPanel(x, y, width, height, y + 24);
    PanelFont();
    drawmenu(x, y);
    uint8_t b = newbuttons(input);
    if (b & INPUT_BUTTON3) {
        if (editstate == 0) {
            hooks.playeffect(BANK_MENU, EFFECT_ACCEPT);
            CloseFormationEditor();
            CloseToGame();
            return;
        }
        leavefollowcamera(2);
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
        if (editstate == 1) {
            enter(CHOOSEINFIELDER, 4, 0);
        } else if (editstate >= EDITSTATE) {
            recordspot(editstate - EDITSTATE, 1);
        } else if (editstate > 1) {
            outfieldcam = 1;
            FollowEditedFielder(FormationEditorFielder(nullptr));
        }
    }
}
