// manager.cpp - screen 16, the manager's menu: the five items on a carousel,
// each with what must be ready before its screen runs.
#include "frontend/manager.h"
#include "frontend/fecommon.h"
#include "frontend/screens.h"

#include "cmn/init.h"
#include "cmn/loadshp.h"
#include "fekit/feanim.h"
#include "fekit/fedraw.h"
#include "fekit/fefiles.h"
#include "fekit/fehelp.h"
#include "fekit/fescreen.h"
#include "game/options.h"
#include "instdat/install.h"
#include "league/loadsave.h"
#include "pc/machine.h"

namespace
{

constexpr uint32_t REPEATMASK = 0x7c;
constexpr int BALLFRAMES = FE_BUTTONFRAMES;

struct MANAGER_MENU {
    FE_SCREEN s;
    SHAPE_HEADER *bttm, *bann, *inst, *bloc, *high;
    SHAPE_HEADER *labels[MANAGERITEMS];
    SHAPE_HEADER *balls[BALLFRAMES];
    SHAPE_HEADER *spin[FE_SPINFRAMES];
    FE_ANIM spinner;
    FE_CAROUSEL carousel;
    FE_HELP help;
    int32_t created; // the master save was made here: filled as the menu closes
    // 0 while choosing, 1 while the chosen item shows pressed, 2 once the screen is closing; input
    // is ignored from 1 on.
    int32_t leaving; // the chosen item shows pressed, then the menu closes
};

// The screen's one instance; setup clears it on each entry.
MANAGER_MENU mg;

void resetmanager()
{
    mg = MANAGER_MENU{};
}
PC_RESET managerreset(resetmanager);

// The trades need a master save: without one in use, a new one is made
// now and filled with the league's defaults as the menu closes.
void preparetrades()
{
    // There is nothing to do when a master save is already in use; failing to create one is fatal.
    if (gv.flags & GVF_MASTER) return;
    if (!CreateMasterSave()) {
        setfatalsource("femanage", 166);
        fatalerror("Master Save File Error");
    }
    // created makes leave() call ResetMasterSave.
    mg.created = 1;
}

void teamzero()
{
    // The player info and leaders screens read word 0 of feparam; it is set to 0 before the jump.
    feparam.word[0] = 0;
}

struct ITEM_ROW {
    int32_t screen;
    void (*prepare)();
};
// Indexed by item. Each row's prepare, when there is one, runs before the jump to its screen.
const ITEM_ROW itemrows[MANAGERITEMS] = {
    {SCREEN_TRADE, preparetrades},  // 0
    {SCREEN_PLAYERINFO, teamzero},  // 1: team 0
    {SCREEN_TEAMINFO, nullptr},     // 2
    {SCREEN_LEADERS, teamzero},     // 3: league 0
    {SCREEN_CREATEPLAYER, nullptr}, // 4
};

void setup()
{
    mg = MANAGER_MENU{};
    FE_BeginScreen(&mg.s, REPEATMASK);
    const SHAPE_FILE *bank = FE_LoadBank(FEF_MANAGER);
    SHAPE_HEADER *found[5];
    // The five four-letter names run together, filled into found in the same order.
    locateshapes(bank, "bttmbanninstblochigh", found);
    mg.bttm = found[0];
    mg.bann = found[1];
    mg.inst = found[2];
    mg.bloc = found[3];
    mg.high = found[4];
    FE_GetFrames(bank, MANAGERITEMS, mg.labels);
    FE_GetFrames(FE_LoadBank(FEF_SPINBALL), FE_SPINFRAMES, mg.spin);
    FE_GetFrames(FE_LoadBank(FEF_BALLS), BALLFRAMES, mg.balls);
    FE_InitAnim(&mg.spinner, mg.spin, FE_SPINFRAMES, FE_SPINTICKS, 0, 0);
    mg.carousel.count = MANAGERITEMS;
    // The carousel starts on player info.
    mg.carousel.item = MI_PLAYERINFO;
    FE_ClearScreenPalette(FE_ShapePalette(FEF_MANAGER, mg.bttm));
    FE_ScreenTextColours();
    FE_Effect(FX_ENTER);
}

void chooseitem()
{
    int32_t item = mg.carousel.item;
    if (!ManagerItemOffered(item)) {
        FE_Effect(FX_REFUSE);
        return;
    }
    FE_Effect(FX_CONFIRM);
    const ITEM_ROW &row = itemrows[item];
    // prepare runs before the jump, so the target screen finds its master save or parameter ready.
    if (row.prepare) row.prepare();
    FE_JumpToScreen(row.screen);
    // The pressed count shows the item pressed; steppressed closes the menu once it has run out.
    mg.carousel.pressed = fepressticks;
    mg.leaving = 1;
}

void input()
{
    if (FE_HelpFrame(&mg.help, &mg.s.in, 0)) return;
    // Input is taken only when the screen is fully open, no item has been chosen and the carousel
    // has stopped.
    if (!FE_ScreenOpen(&mg.s) || mg.leaving || !FE_CarouselStill(&mg.carousel)) return;
    switch (mg.s.in.press) {
    case FEKEY_LEFT: FE_CarouselNext(&mg.carousel); break;
    case FEKEY_RIGHT: FE_CarouselPrevious(&mg.carousel); break;
    case FEKEY_BUTTON1: chooseitem(); break;
    case FEKEY_BACK:
        // Back jumps to the main menu by name rather than stepping back along a flow.
        FE_JumpToScreen(SCREEN_MAINMENU);
        FE_LeaveScreen(&mg.s);
        break;
    case FEKEY_HELP: FE_OpenHelp(&mg.help); break;
    default: break;
    }
}

// The chosen item shows pressed; then the menu closes.
void steppressed()
{
    // Moving leaving to 2 makes sure FE_LeaveScreen is called only once, after the pressed count
    // reaches zero or below.
    if (mg.leaving == 1 && mg.carousel.pressed <= 0) {
        mg.leaving = 2;
        FE_LeaveScreen(&mg.s);
    }
}

void draw()
{
    int32_t f = mg.s.fraction;
    FE_BeginFrame(0);
    FE_RestoreBackground(mg.bttm, 0, f);
    // The shift by 16 scales f by 1/65536: f = 32768 lifts the banner 80 pixels.
    FE_DrawShape(mg.bann, 0, -(int)(((int64_t)f * 160) >> 16));
    FE_DrawAnim(&mg.spinner, FE_SPINX - (int)(((int64_t)f * 600) >> 16),
                mg.bann->y + mg.bann->height / 2);
    FE_DrawCarousel(mg.balls, mg.labels, MANAGERITEMS, mg.carousel.turn, mg.carousel.item,
                    mg.carousel.pressed, (int32_t)mg.s.in.elapsed, f, FE_EllipsePath);
    FE_DrawHelp(mg.help.panel.dir, mg.inst, mg.help.panel.t);
    FE_Present();
}

void leave()
{
    FE_FinalRedraw(mg.bttm);
    // The master save is filled with the league's defaults only when this menu made it.
    if (mg.created) ResetMasterSave();
    FE_ReleaseFile(FEF_MANAGER);
    FE_ReleaseFile(FEF_SPINBALL);
    FE_ReleaseFile(FEF_BALLS);
}

} // namespace

int32_t ManagerItemScreen(int32_t item)
{
    // Gives 0 for an item outside the table.
    return item >= 0 && item < MANAGERITEMS ? itemrows[item].screen : 0;
}

int ManagerItemOffered(int32_t item)
{
    if (item < 0 || item >= MANAGERITEMS) return 0;
    if (!FE_ScreenBuilt(itemrows[item].screen)) return 0;
    // A created player is stored in the master save: none, no player.
    if (item == MI_CREATEPLAYER && !MasterInUse()) return 0;
    return 1;
}

void FE_RunManagerMenu()
{
    setup();
    // Each frame steps the screen, spinner and carousel, then takes input, then checks whether a
    // pressed item should close the menu, then draws.
    while (!mg.s.done) {
        FE_StepScreen(&mg.s);
        FE_AdvanceAnim(&mg.spinner, (int32_t)mg.s.in.elapsed);
        FE_StepCarousel(&mg.carousel, mg.s.in.elapsed);
        input();
        steppressed();
        draw();
    }
    leave();
}
