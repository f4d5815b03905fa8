// controls.cpp - screen 6, the controller select: each input source moves
// its own icon to the home side, the middle or the visiting side and picks
// its level.
#include "frontend/controls.h"
#include "frontend/fecommon.h"
#include "frontend/screens.h"
#include "frontend/teamflag.h"

#include "cmn/loadshp.h"
#include "font/textman.h"
#include "fekit/feanim.h"
#include "fekit/fedraw.h"
#include "fekit/fefiles.h"
#include "fekit/fehelp.h"
#include "fekit/fescreen.h"
#include "game/game.h"
#include "game/options.h"
#include "fekit/shadow.h"
#include "pc/machine.h"

namespace
{

constexpr uint32_t REPEATMASK = 0x10;
constexpr int CENTREX = 320;
constexpr int32_t COLUMN[3] = {-160, 160, 0}; // home, visitors, not playing
constexpr int ROWY = 210, ROWSTEP = 34;
constexpr int32_t GLIDESPEED = 0x40000; // 4 pixels a tick
constexpr int ARROWNEAR = 10;           // an icon this near the middle is the arrow
constexpr int LEVELFAR = 80;            // an icon this far out shows its level
constexpr int LEVELBESIDE = 80;         // its level's centre this far from it
constexpr int LEVELLIFT = 8;            // the texts of a row above its line
constexpr int DEVICENAMEDX = 110;       // a device's name right of the middle's arrow
const char JOINTEXT[] = "LEFT/RIGHT: PLAY";
constexpr int32_t FLAGTICKS = 6, FLAGOFFSET = 18;
constexpr int FLAGHOMEX = 160, FLAGAWAYX = 480, FLAGY = 110;
constexpr int32_t MODEMTEXT = 174;

struct SLOT_STATE {
    int32_t side;
    int32_t level;
    int32_t entryside;  // the side when the screen opened
    int32_t wasmanager; // a manager-only slot when the screen opened
    FE_MOTION glide;    // the icon's x offset from the centre, 16.16
};

struct CONTROLLERS {
    FE_SCREEN s;
    int32_t bankid;
    SHAPE_HEADER *bttm, *banc, *inst, *arrow;
    SLOT_ICONS icons;
    SHAPE_HEADER *spin[FE_SPINFRAMES];
    FE_ANIM spinner;
    FE_HELP help;
    TEAM_FLAG flag[2];
    SLOT_STATE slot[NUMSLOTS];
    int shown; // slots shown and used
};

CONTROLLERS cs;

// The screen's blocks went with the PC's memory.
void resetcontrols()
{
    cs = CONTROLLERS{};
}
PC_RESET controlsreset(resetcontrols);

int derbygame()
{
    return GetGameType() == GT_DERBY;
}

int onecontroller()
{
    return GetGameType() == GT_DERBY || GetGameType() == GT_MODEM;
}

void setup()
{
    cs = CONTROLLERS{};
    FE_BeginScreen(&cs.s, REPEATMASK);
    cs.bankid = GetGameType() == GT_ALLSTARS ? FEF_ALSTARCO : FEF_CHOOSECO;
    const SHAPE_FILE *bank = FE_LoadBank(cs.bankid);
    SHAPE_HEADER *found[4];
    locateshapes(bank, onecontroller() ? "bttmbancinstaros" : "bttmbancinstarow", found);
    cs.bttm = found[0];
    cs.banc = found[1];
    cs.inst = found[2];
    cs.arrow = found[3];
    LocateSlotIcons(bank, cs.icons);
    FE_GetFrames(FE_LoadBank(FEF_SPINBALL), FE_SPINFRAMES, cs.spin);
    FE_LoadFile(FEF_MEDFONT);
    setfont(fefiletab[FEF_MEDFONT].block);
    settextblend(0);
    FE_InitAnim(&cs.spinner, cs.spin, FE_SPINFRAMES, FE_SPINTICKS, 0, 0);
    cs.shown = onecontroller() ? 1 : NUMSLOTS;
    for (int i = 0; i < NUMSLOTS; i++) {
        SLOT_STATE &st = cs.slot[i];
        st.side = GetSlotSide(i);
        if (st.side < 0 || st.side > SIDE_NONE) st.side = SIDE_NONE;
        st.entryside = st.side;
        st.wasmanager = st.side != SIDE_NONE && IsSlotExcludedAll(st.side, i);
        st.level = st.wasmanager ? LEVEL_MANAGER : game.slots[i].level ? LEVEL_ROOKIE : LEVEL_PRO;
        FE_InitMotion(&st.glide, nullptr, COLUMN[st.side] << 16, 0);
    }
    FE_ClearScreenPalette(FE_ShapePalette(cs.bankid, cs.bttm));
    FE_ScreenTextColours();
    for (int side = 0; side < 2; side++)
        LoadTeamFlag(&cs.flag[side], GetSideTeam(side), side, FLAGTICKS, side ? FLAGOFFSET : 0);
    FE_Effect(FX_ENTER);
}

void setside(int32_t slot, int32_t side)
{
    cs.slot[slot].side = side;
    SetSlotSide(slot, side);
    FE_MoveAtSpeed(&cs.slot[slot].glide, COLUMN[side] << 16, 0, GLIDESPEED);
    FE_Effect(FX_TURN);
}

// Sources 2 and 7 (the empty byte and the system keys) of each machine
// never direct a controller.
int controllersource(int32_t source)
{
    return DeviceIconKind(source) != ICON_NONE;
}

void changelevel(int32_t source, int32_t step)
{
    int32_t slot = devslot[source];
    if (slot < 0 || slot >= cs.shown) return;
    SLOT_STATE &st = cs.slot[slot];
    st.level = (st.level + step) % NUMLEVELS;
    // A modem game has no manager-only player: the step goes past it.
    if (GetGameType() == GT_MODEM && st.level == LEVEL_MANAGER)
        st.level = step == 1 ? LEVEL_PRO : LEVEL_ROOKIE;
    FE_Effect(FX_MOVE);
}

void sourceinput(int32_t source, uint32_t press)
{
    if (press == FEKEY_LEFT) {
        int32_t slot = AssignDevice(source, FEKEY_LEFT);
        if (slot >= 0 && cs.slot[slot].side != SIDE_HOME)
            setside(slot, (cs.slot[slot].side + 1) % 3);
    } else if (press == FEKEY_RIGHT) {
        int32_t slot = AssignDevice(source, FEKEY_RIGHT);
        if (slot >= 0 && cs.slot[slot].side != SIDE_AWAY)
            setside(slot, (cs.slot[slot].side + 2) % 3);
    } else if (press == FEKEY_UP && !derbygame()) {
        changelevel(source, 1);
    } else if (press == FEKEY_DOWN && !derbygame()) {
        changelevel(source, 2);
    }
}

// Button 2 opens the positions of the side of the first slot whose device
// pressed it.
void choosepositions()
{
    for (int32_t i = 0; i < cs.shown; i++) {
        int32_t device = game.slots[i].device;
        if (device < 0 || device >= NUMSOURCES || cs.s.in.channel[device].press != FEKEY_BUTTON2)
            continue;
        int32_t side = cs.slot[i].side;
        if (side == SIDE_HOME || side == SIDE_AWAY) {
            feparam.word[0] = side;
            FE_JumpToScreen(SCREEN_POSITIONS);
            FE_LeaveScreen(&cs.s);
            return;
        }
        break;
    }
    FE_Effect(FX_REFUSE);
}

void input()
{
    if (FE_HelpFrame(&cs.help, &cs.s.in, 0) || !FE_ScreenOpen(&cs.s)) return;
    switch (cs.s.in.press) {
    case FEKEY_BUTTON1:
        FE_NextScreen();
        FE_LeaveScreen(&cs.s);
        return;
    case FEKEY_BACK:
        if (FE_PrevScreen()) {
            FE_LeaveScreen(&cs.s);
            return;
        }
        break;
    case FEKEY_BUTTON2:
        if (!onecontroller()) {
            choosepositions();
            if (cs.s.countdown != -1) return;
        }
        break;
    case FEKEY_HELP: FE_OpenHelp(&cs.help); return;
    default: break;
    }
    for (int32_t source = 0; source < NUMSOURCES; source++)
        if (controllersource(source)) sourceinput(source, cs.s.in.channel[source].press);
}

// The names of the devices, by the kind and number of their source.
const char *devicename(int32_t source)
{
    static const char *const names[8] = {"KEYS 1", "KEYS 2", "", "STICK 1",
                                         "STICK 2", "PAD 3", "PAD 4", ""};
    return names[((source % 8) + 8) % 8];
}

int32_t firstfreeslot()
{
    for (int32_t i = 0; i < cs.shown; i++)
        if (game.slots[i].device < 0) return i;
    return -1;
}

void drawslot(int32_t i, int32_t f)
{
    const SLOT_STATE &st = cs.slot[i];
    int y = ROWY + ROWSTEP * i;
    int32_t glide = st.glide.x >> 16;
    int32_t edge = i % 2 ? 400 : -400;
    int x = CENTREX + glide + (int)(((int64_t)(edge - COLUMN[st.side]) * f) >> 16);
    int32_t device = game.slots[i].device;
    SHAPE_HEADER *icon = SlotIcon(cs.icons, i, device);
    int32_t away = glide < 0 ? -glide : glide;
    if (away <= ARROWNEAR || !icon) {
        FE_DrawShapeCentred(cs.arrow, x, y);
    } else {
        FE_DrawShapeCentred(icon, x, y);
        if (device >= 8) FE_TextCentred(1, FE_GetText(MODEMTEXT), x, y - icon->cy - 12);
    }
    // The level stands beside the icon on the row's outer end: towards the
    // middle it read as the "not playing" column's.
    if (away > LEVELFAR && FE_ScreenOpen(&cs.s) && !derbygame())
        FE_TextCentred(1, FE_GetText(st.level), x + (glide < 0 ? -LEVELBESIDE : LEVELBESIDE),
                       y - LEVELLIFT);
    // An arrow alone told nobody whose row it was: beside it, the device
    // that holds the row, or, on the first free row, how to take one.
    if (away <= ARROWNEAR && FE_ScreenOpen(&cs.s)) {
        const char *what = device >= 0 ? devicename(device) : i == firstfreeslot() ? JOINTEXT : "";
        if (*what) FE_TextCentred(6, what, x + DEVICENAMEDX, y - LEVELLIFT);
    }
}

void draw()
{
    int32_t f = cs.s.fraction;
    FE_BeginFrame(0);
    FE_RestoreBackground(cs.bttm, 0, f);
    FE_DrawShape(cs.banc, 0, -(int)(((int64_t)f * 100) >> 16));
    FE_DrawAnim(&cs.spinner, FE_SPINX - (int)(((int64_t)f * 600) >> 16),
                cs.banc->y + cs.banc->height / 2);
    for (int32_t i = 0; i < cs.shown; i++)
        drawslot(i, f);
    int flagshift = (int)(((int64_t)f * 300) >> 16);
    FE_DrawAnimCentred(&cs.flag[SIDE_HOME].anim, FLAGHOMEX - flagshift, FLAGY);
    if (!onecontroller())
        FE_DrawAnimCentred(&cs.flag[SIDE_AWAY].anim, FLAGAWAYX + flagshift, FLAGY);
    FE_DrawHelp(cs.help.panel.dir, cs.inst, cs.help.panel.t);
    FE_Present();
}

// The sides and levels chosen go into the control masks and the slots.
void storeslots()
{
    for (int32_t i = 0; i < NUMSLOTS; i++) {
        const SLOT_STATE &st = cs.slot[i];
        SetSlotSide(i, st.side);
        if (st.side == SIDE_NONE) {
            ClearSlotControl(SIDE_HOME, i);
            ClearSlotControl(SIDE_AWAY, i);
        } else if (st.level == LEVEL_MANAGER) {
            ExcludeSlotAll(st.side, i);
        } else {
            if (st.wasmanager || st.side != st.entryside) ClearSlotControl(st.side, i);
            ClearSlotControl(st.side ^ 1, i);
        }
        game.slots[i].level = st.level == LEVEL_ROOKIE ? 1 : 0;
    }
}

void leave()
{
    FE_FinalRedraw(cs.bttm);
    storeslots();
    for (TEAM_FLAG &flag : cs.flag)
        FreeTeamFlag(&flag);
    FE_ReleaseFile(cs.bankid);
    FE_ReleaseFile(FEF_SPINBALL);
    FE_ReleaseFile(FEF_MEDFONT);
}

} // namespace

int32_t AssignDevice(int32_t source, uint32_t key)
{
    if (source < 0 || source >= NUMSOURCES) return -1;
    int one = onecontroller();
    int32_t slot = devslot[source];
    if (slot >= 0 && slot < NUMSLOTS) {
        int32_t side = GetSlotSide(slot);
        if ((key == FEKEY_RIGHT && side == SIDE_HOME) ||
            (!one && key == FEKEY_LEFT && side == SIDE_AWAY)) {
            game.slots[slot].device = -1;
            devslot[source] = -1;
        }
        return slot;
    }
    if (one && (key == FEKEY_RIGHT || game.slots[0].device != -1)) return -1;
    for (int32_t i = 0; i < NUMSLOTS; i++)
        if (game.slots[i].device == -1) {
            game.slots[i].device = (int8_t)source;
            devslot[source] = (int8_t)i;
            return i;
        }
    return -1;
}

int32_t DeviceIconKind(int32_t source)
{
    switch (((source % 8) + 8) % 8) {
    case 0:
    case 1: return ICON_KEYS;
    case 3:
    case 4: return ICON_JOYSTICK;
    case 5:
    case 6: return ICON_PAD;
    default: return ICON_NONE;
    }
}

void LocateSlotIcons(const SHAPE_FILE *bank, SLOT_ICONS icons)
{
    static const char colours[NUMSLOTS + 1] = "yrbwgk";
    static const char kinds[NUMICONKINDS][4] = {"key", "mou", "joy", "grv"};
    for (int s = 0; s < NUMSLOTS; s++)
        for (int k = 0; k < NUMICONKINDS; k++) {
            char tag[5] = {colours[s], kinds[k][0], kinds[k][1], kinds[k][2], 0};
            icons[s][k] = locateshape(bank, tag);
        }
}

SHAPE_HEADER *SlotIcon(SLOT_ICONS icons, int32_t slot, int32_t device)
{
    if (slot < 0 || slot >= NUMSLOTS || device < 0) return nullptr;
    int32_t kind = DeviceIconKind(device);
    return kind == ICON_NONE ? nullptr : icons[slot][kind];
}

void FE_RunControllerSelect()
{
    setup();
    while (!cs.s.done) {
        FE_StepScreen(&cs.s);
        FE_AdvanceAnim(&cs.spinner, (int32_t)cs.s.in.elapsed);
        for (TEAM_FLAG &flag : cs.flag)
            FE_AdvanceAnim(&flag.anim, (int32_t)cs.s.in.elapsed);
        for (SLOT_STATE &st : cs.slot)
            FE_StepMotion(&st.glide, (int32_t)cs.s.in.elapsed);
        input();
        draw();
    }
    leave();
}
