// mainmenu.cpp - screen 2, the main menu, and the start-up of a league mode
// from a save slot.
#include "frontend/mainmenu.h"
#include "frontend/savefail.h"
#include "frontend/fecommon.h"
#include "frontend/screens.h"

#include "cmn/createw.h"
#include "cmn/debug.h"
#include "cmn/init.h"
#include "cmn/keyboard.h"
#include "cmn/loadshp.h"
#include "font/textman.h"
#include "league/derbyrec.h"
#include "league/loadsave.h"
#include "league/season.h"
#include "fekit/feanim.h"
#include "fekit/fedraw.h"
#include "fekit/fefiles.h"
#include "fekit/fehelp.h"
#include "fekit/fescreen.h"
#include "game/game.h"
#include "instdat/install.h"
#include "game/options.h"
#include "game/random.h"
#include "audio/sndpxp.h"
#include "tga/movdfl.h"
#include "pc/machine.h"
#include "league/gamesetup.h"

#include <cstring>

namespace
{

const char SOURCE[] = "mainmenu";

constexpr uint32_t REPEATMASK = 0; // nothing repeats on the main menu
constexpr int BALLFRAMES = FE_BUTTONFRAMES;
constexpr int SLOTROWS = NUMSAVESLOTS;
constexpr int32_t NAMECHARS = SLOTNAMESIZE - 1; // 30 characters and the zero
constexpr int32_t LASTCARET = NAMECHARS - 1;    // the caret stops on the 30th
// The dialogs zoom about this point.
constexpr int ZOOMX = 320, ZOOMY = 320;

// The key codes of the name entry (the key ring's characters, or the
// scan code above a zero character).
enum : int32_t {
    KEY_BACKSPACE = 8,
    KEY_ENTER = 13,
    KEY_ESC = 27,
    KEY_LEFTARROW = 0x4B00,
    KEY_RIGHTARROW = 0x4D00,
};

// The screens an item can lead to: its flows from their second screen on,
// and the screens it or the screens after it jump to.
struct ITEM_REACH {
    // Each flow is read from index 1 until its -1 entry; a null flow or a 0 jump means none. The
    // season lists both flows because ContinueOrSetUp may continue along either one.
    const int32_t *flows[2];
    int32_t jumps[2];
};
// Indexed by MENU_ITEM. MenuItemOffered refuses an item when any screen listed in its row is not
// built.
const ITEM_REACH itemreach[MENUITEMS] = {
    {{flowexhib, nullptr}, {0, 0}},                                   // exhibition
    {{flowderby, nullptr}, {0, 0}},                                   // home run derby
    {{flowseason, flowseasonpo}, {SCREEN_SEASONSETUP, 0}},            // season
    {{flowseries, nullptr}, {SCREEN_TEAMSELECT, SCREEN_SERIESSETUP}}, // series
    {{flowallstar, nullptr}, {0, 0}},                                 // all-stars
    {{nullptr, nullptr}, {SCREEN_MANAGER, 0}},                        // manager
    {{nullptr, nullptr}, {SCREEN_OPTIONS, 0}},                        // options
    {{flowmodem, nullptr}, {0, 0}},                                   // modem
    {{flowplayoffs, nullptr}, {SCREEN_PLAYOFFSETUP, 0}},              // playoffs
};

// The dialog of a season, series or playoffs save slot.
struct SLOT_DIALOG {
    FE_PANEL panel;   // the question or the list
    FE_PANEL replace; // the replace question in front of the list
    int32_t kind;     // SLOT_KIND
    // When the question closes, choice becomes the list's newmode: continue (0) gives load mode,
    // new (1) gives new-slot mode.
    int32_t choice;   // question: 0 continue, 1 new; replace: 0 yes, 1 no
    int32_t list;     // the list is shown (else the question)
    int32_t newmode;  // the list starts a new slot (else it loads one)
    int32_t row;
    char names[SLOTROWS * SLOTNAMESIZE];
    int32_t entry; // the name is being typed
    int32_t caret; // -1 none
    char name[SLOTNAMESIZE];
    int32_t reopen; // closing to come back as the list
};

struct MAIN_MENU {
    FE_SCREEN s;
    const SHAPE_FILE *bank;
    SHAPE_HEADER *bttm, *bann, *inst, *ayes, *anno, *ldbx, *rplc, *quit, *plyg;
    SHAPE_HEADER *question[3], *cont[3], *fresh[3], *loadtitle[3], *newtitle[3];
    SHAPE_HEADER *rows[SLOTROWS];
    SHAPE_HEADER *labels[MENUITEMS];
    SHAPE_HEADER *balls[BALLFRAMES];
    SHAPE_HEADER *spin[FE_SPINFRAMES];
    FE_ANIM spinner;
    FE_CAROUSEL carousel;
    FE_HELP help;
    FE_PANEL quitpanel;
    int32_t quitchoice; // 0 yes, 1 no
    SLOT_DIALOG dialog;
    WINDOW_HEADER *listwindow;
    // The tick of the last press, or of the last frame a panel was open; idletimeout measures the
    // idle time from it.
    uint32_t idlesince;
    int32_t quick; // the quick exhibition was chosen
    int32_t demo;  // the attract mode was asked for
};

// The screen's one instance, read and written by every function in this file; setup clears it on
// each entry.
MAIN_MENU mm;

// The screen's blocks went with the PC's memory.
void resetmainmenu()
{
    mm = MAIN_MENU{};
}
PC_RESET mainmenureset(resetmainmenu);

// --- set-up -----------------------------------------------------------------

void locatepictures()
{
    SHAPE_HEADER *found[9];
    // locateshapes takes the four-letter names run together and fills found in the same order, so
    // the nine assignments below follow the string.
    locateshapes(mm.bank, "bttmbanninstayesannoldbxrplcquitplyg", found);
    mm.bttm = found[0];
    mm.bann = found[1];
    mm.inst = found[2];
    mm.ayes = found[3];
    mm.anno = found[4];
    mm.ldbx = found[5];
    mm.rplc = found[6];
    mm.quit = found[7];
    mm.plyg = found[8];
    // These five sets of three pictures are indexed by the slot kind, as drawdialog and drawlist
    // do with d.kind.
    locateshapes(mm.bank, "blsnblseblpl", mm.question);
    locateshapes(mm.bank, "cosncosecopl", mm.cont);
    locateshapes(mm.bank, "nesnnesenepl", mm.fresh);
    locateshapes(mm.bank, "ldsnldseldpl", mm.loadtitle);
    locateshapes(mm.bank, "svsnsvsesvpl", mm.newtitle);
    for (int i = 0; i < SLOTROWS; i++) {
        char name[5];
        // The list's row highlights, one per slot; drawlist shows the one for the current row.
        FE_FrameName(9 + i, name);
        locateshapes(mm.bank, name, &mm.rows[i]);
    }
    FE_GetFrames(mm.bank, MENUITEMS, mm.labels);
}

void setup()
{
    // Cleared again on entry, so nothing from a former visit survives; the fields set below are
    // the ones whose start is not zero.
    mm = MAIN_MENU{};
    FE_BeginScreen(&mm.s, REPEATMASK);
    mm.bank = FE_LoadBank(FEF_GAMESETU);
    FE_GetFrames(FE_LoadBank(FEF_SPINBALL), FE_SPINFRAMES, mm.spin);
    FE_LoadFile(FEF_MEDFONT);
    FE_GetFrames(FE_LoadBank(FEF_BALLS), BALLFRAMES, mm.balls);
    locatepictures();
    FE_InitAnim(&mm.spinner, mm.spin, FE_SPINFRAMES, FE_SPINTICKS, 0, 0);
    mm.carousel.count = MENUITEMS;
    mm.carousel.item = FirstMenuItem();
    // The quit question opens on no, and the caret starts on none.
    mm.quitchoice = 1;
    mm.dialog.caret = -1;
    // The list box is put together off screen in a window the size of the ldbx picture, then drawn
    // or scaled by drawlist; release deletes it.
    mm.listwindow = newwindow(mm.ldbx->width, mm.ldbx->height, 0);
    mm.idlesince = tickcount;
    setfont(builtinfont);
    settextblend(0);
    textcolour(1, 0);
    FE_ClearScreenPalette(FE_ShapePalette(FEF_GAMESETU, mm.bttm));
    FE_ScreenTextColours();
    FE_Effect(FX_ENTER);
}

// --- the slot dialog --------------------------------------------------------

const char *slotname(int32_t row)
{
    return mm.dialog.names + row * SLOTNAMESIZE;
}

// A slot whose file holds an empty name is as good as absent: load mode
// never offers it.
int slotused(int32_t row)
{
    // The bounds test makes row -1, the value firstusedrow gives for no used slot, count as
    // unused.
    return row >= 0 && row < SLOTROWS && slotname(row)[0] != 0;
}

int32_t firstusedrow()
{
    for (int32_t r = 0; r < SLOTROWS; r++)
        if (slotused(r)) return r;
    return -1;
}

void showlist(int32_t newmode)
{
    SLOT_DIALOG &d = mm.dialog;
    d.list = 1;
    d.newmode = newmode;
    // In load mode the cursor starts on the first used row. With none, the list falls back to new
    // mode on row 0, so load mode is never shown without a slot to load.
    d.row = newmode ? 0 : firstusedrow();
    if (d.row < 0) {
        d.newmode = 1;
        d.row = 0;
    }
    d.entry = 0;
    d.caret = -1;
}

void opendialog(int32_t kind)
{
    SLOT_DIALOG &d = mm.dialog;
    // The whole dialog is cleared, so a former dialog's replace panel, entry and reopen do not
    // carry over.
    d = SLOT_DIALOG{};
    d.kind = kind;
    d.caret = -1;
    ListSlotNames(kind, d.names);
    // With every slot empty the question is skipped and the list opens at once in new mode;
    // otherwise the question opens on continue.
    if (firstusedrow() < 0)
        showlist(1);
    else
        d.choice = 0;
    FE_Effect(FX_OPEN);
    d.panel.dir = 1;
}

void closedialog(int32_t reopen)
{
    // This only starts the panel closing. stepdialog notices when it has shut and, if reopen is
    // set, brings it back as the list.
    mm.dialog.panel.dir = -1;
    mm.dialog.reopen = reopen;
    mm.dialog.entry = 0;
    mm.dialog.caret = -1;
}

void canceldialog()
{
    FE_Effect(FX_REFUSE);
    FE_Effect(FX_CLOSE);
    closedialog(0);
}

void startentry()
{
    SLOT_DIALOG &d = mm.dialog;
    // Queued keys are dropped so the press that chose the row is not typed into the name; the name
    // starts empty with the caret on its first character.
    FE_FlushKeys();
    d.entry = 1;
    d.caret = 0;
    std::memset(d.name, 0, sizeof d.name);
}

void questioninput(uint32_t press)
{
    SLOT_DIALOG &d = mm.dialog;
    if (press == FEKEY_UP || press == FEKEY_DOWN) {
        FE_Effect(FX_MOVE);
        d.choice ^= 1;
    } else if (press == FEKEY_BUTTON1) {
        FE_Effect(FX_CLOSE);
        // Closes with reopen set, so stepdialog then shows the list in the mode the choice names.
        closedialog(1);
    } else if (press == FEKEY_BACK) {
        canceldialog();
    } else if (press == FEKEY_HELP) {
        FE_OpenHelp(&mm.help);
    }
}

// Load mode moves to the nearest used row in the direction, or stays.
void moverow(int32_t step)
{
    SLOT_DIALOG &d = mm.dialog;
    FE_Effect(FX_MOVE);
    // New mode steps one row whether or not the slot is used, and stops at either end.
    if (d.newmode) {
        int32_t row = d.row + step;
        if (row >= 0 && row < SLOTROWS) d.row = row;
        return;
    }
    // Example: going down from row 1 with rows 2 and 3 empty and row 4 used, the cursor lands on
    // 4; with no used row that way, it stays.
    for (int32_t row = d.row + step; row >= 0 && row < SLOTROWS; row += step)
        if (slotused(row)) {
            d.row = row;
            return;
        }
}

void loadslot()
{
    SLOT_DIALOG &d = mm.dialog;
    // A slot that cannot be read leaves the dialog open: going on would
    // play the mode from whatever the master held before.
    if (!LoadSlot(d.kind, d.row)) {
        FE_Effect(FX_REFUSE);
        FE_ShowSlotRefusal(GetSlotFault());
        return;
    }
    FE_Effect(FX_CONFIRM);
    closedialog(0);
    // The returned countdown closes the menu once ContinueOrSetUp has picked the mode's next
    // screen.
    mm.s.countdown = ContinueOrSetUp(d.kind, 0);
}

void listinput(uint32_t press)
{
    SLOT_DIALOG &d = mm.dialog;
    if (press == FEKEY_UP) {
        moverow(-1);
    } else if (press == FEKEY_DOWN) {
        moverow(1);
    } else if (press == FEKEY_BUTTON1) {
        // Load mode loads the row; new mode asks before replacing a used slot and goes straight to
        // typing a name on an empty one.
        if (!d.newmode) {
            loadslot();
        } else if (slotused(d.row)) {
            FE_Effect(FX_CONFIRM);
            FE_Effect(FX_OPEN);
            // The replace question opens with no chosen, so a second press at once leaves the slot
            // as it is.
            d.choice = 1;
            d.replace.dir = 1;
        } else {
            FE_Effect(FX_CONFIRM);
            startentry();
        }
    } else if (press == FEKEY_BACK) {
        canceldialog();
    } else if (press == FEKEY_HELP) {
        FE_OpenHelp(&mm.help);
    }
}

void replaceinput(uint32_t press)
{
    SLOT_DIALOG &d = mm.dialog;
    if (press == FEKEY_UP || press == FEKEY_DOWN) {
        FE_Effect(FX_MOVE);
        d.choice ^= 1;
    } else if (press == FEKEY_BUTTON1) {
        if (d.choice == 0) {
            FE_Effect(FX_CONFIRM);
            startentry();
        } else {
            FE_Effect(FX_REFUSE);
        }
        // The replace panel closes after either answer; after no, the list stays with no entry.
        FE_Effect(FX_CLOSE);
        d.replace.dir = -1;
    } else if (press == FEKEY_BACK) {
        canceldialog();
        // canceldialog closes only the main panel, so the replace panel is closed here as well.
        d.replace.dir = -1;
    } else if (press == FEKEY_HELP) {
        FE_OpenHelp(&mm.help);
    }
}

int namehastext(const char *name)
{
    // Only the first NAMECHARS bytes are looked at; a name made only of spaces or control bytes
    // counts as blank.
    for (int i = 0; i < NAMECHARS; i++)
        if ((uint8_t)name[i] > 32) return 1;
    return 0;
}

void acceptname()
{
    SLOT_DIALOG &d = mm.dialog;
    if (!namehastext(d.name)) {
        FE_Effect(FX_REFUSE);
        return;
    }
    // A slot that cannot be started is refused like a blank name: the
    // set-up screen would otherwise build its mode in a slot never opened.
    if (!StartSlot(d.kind, d.row, d.name)) {
        FE_Effect(FX_REFUSE);
        return;
    }
    // Closing with reopen clear keeps the dialog from coming back as the list.
    closedialog(0);
    mm.s.countdown = ContinueOrSetUp(d.kind, 1);
    FE_Effect(FX_CONFIRM);
}

void typekey(int key)
{
    SLOT_DIALOG &d = mm.dialog;
    // The length counts up to the first zero and is at most NAMECHARS.
    int32_t length = (int32_t)strnlen(d.name, NAMECHARS);
    if (key == KEY_ENTER) {
        acceptname();
    } else if (key == KEY_ESC) {
        FE_Effect(FX_REFUSE);
        closedialog(0);
    } else if (key == KEY_LEFTARROW) {
        FE_Effect(d.caret > 0 ? FX_MOVE : FX_REFUSE);
        if (d.caret > 0) d.caret--;
    } else if (key == KEY_RIGHTARROW) {
        // The caret may step right only onto a typed character or the place just past the last
        // one, and never beyond LASTCARET.
        int ok = d.caret < length && d.caret < LASTCARET;
        FE_Effect(ok ? FX_MOVE : FX_REFUSE);
        if (ok) d.caret++;
    } else if (key == KEY_BACKSPACE) {
        if (d.caret == 0) {
            FE_Effect(FX_REFUSE);
            return;
        }
        FE_Effect(FX_MOVE);
        // The characters from the caret on shift one place left over the one before it, and the
        // last byte is zeroed. Example: caret 3 in ABCD gives ABD with the caret on 2.
        std::memmove(d.name + d.caret - 1, d.name + d.caret, (size_t)(NAMECHARS - d.caret));
        d.name[NAMECHARS - 1] = 0;
        d.caret--;
    } else if ((key >= 32 && key <= 90) || (key >= 97 && key <= 122)) {
        FE_Effect(FX_MOVE);
        d.name[d.caret] = (char)(key >= 97 ? key - 32 : key);
        // On the last place the caret stays put, so each further key replaces that character.
        if (d.caret < LASTCARET) d.caret++;
    } else {
        FE_Effect(FX_REFUSE);
    }
}

void nameentry()
{
    // Reads raw keys rather than the screen's press, and stops as soon as a key ends the entry,
    // leaving any later keys queued.
    for (int key = getkey(); key != 0 && mm.dialog.entry; key = getkey())
        typekey(key);
}

// When the dialog has shut: back as the list after the question, else
// closed for good.
void stepdialog(uint32_t elapsed)
{
    SLOT_DIALOG &d = mm.dialog;
    // wasshown is taken before the step to catch the frame the panel finishes shutting: shown
    // before, not shown now, with reopen set.
    int wasshown = FE_PanelShown(&d.panel);
    FE_StepPanel(&d.panel, elapsed);
    FE_StepPanel(&d.replace, elapsed);
    if (!wasshown || FE_PanelShown(&d.panel) || !d.reopen) return;
    d.reopen = 0;
    showlist(d.choice);
    FE_Effect(FX_OPEN);
    d.panel.dir = 1;
}

void dialoginput(uint32_t press)
{
    SLOT_DIALOG &d = mm.dialog;
    // Presses are ignored while the replace question zooms. After that the replace question comes
    // first, then name typing, then the list, then the question.
    if (FE_PanelMoving(&d.replace)) return;
    if (FE_PanelOpen(&d.replace))
        replaceinput(press);
    else if (d.entry)
        nameentry();
    else if (d.list)
        listinput(press);
    else
        questioninput(press);
}

// --- the carousel and the quit question -------------------------------------

void choosemode(int32_t mode, int32_t type, const int32_t *flow, int32_t index)
{
    gv.mode = (uint8_t)mode;
    SetGameType(type);
    curflow = flow;
    flowidx = index;
    FE_NextScreen();
}

void chooseitem()
{
    int32_t item = mm.carousel.item;
    if (!MenuItemOffered(item)) {
        FE_Effect(FX_REFUSE);
        return;
    }
    // The ball shows pressed even when a dialog opens instead of the screen closing.
    mm.carousel.pressed = feconfirmticks;
    // Season, series and playoffs go through the slot dialog, and the screen stays open.
    if (item == MENU_SEASON || item == MENU_SERIES || item == MENU_PLAYOFFS) {
        opendialog(item == MENU_SEASON   ? SLOT_SEASON
                   : item == MENU_SERIES ? SLOT_SERIES
                                         : SLOT_PLAYOFFS);
        return;
    }
    FE_Effect(FX_CONFIRM);
    switch (item) {
    case MENU_EXHIBITION: choosemode(0, GT_EXHIBITION, flowexhib, 0); break;
    // Without derby records the derby flow starts at index 1 instead of 0.
    case MENU_DERBY: choosemode(0, GT_DERBY, flowderby, HasDerbyRecords() ? 0 : 1); break;
    case MENU_ALLSTARS: choosemode(0, GT_ALLSTARS, flowallstar, 0); break;
    case MENU_MANAGER: FE_JumpToScreen(SCREEN_MANAGER); break;
    case MENU_OPTIONS: FE_JumpToScreen(SCREEN_OPTIONS); break;
    case MENU_MODEM: choosemode(0, GT_MODEM, flowmodem, 0); break;
    default: break;
    }
    FE_LeaveScreen(&mm.s);
}

void carouselinput(uint32_t press)
{
    switch (press) {
    // Left turns to the next item and right to the previous one.
    case FEKEY_LEFT: FE_CarouselNext(&mm.carousel); break;
    case FEKEY_RIGHT: FE_CarouselPrevious(&mm.carousel); break;
    case FEKEY_BUTTON1:
    case FEKEY_BUTTON2:
    case FEKEY_BUTTON3: chooseitem(); break;
    // Select goes straight to a quick exhibition: with quick set, leave() draws two random clubs
    // and blanks the screen.
    case FEKEY_SELECT:
        gv.mode = 0;
        SetGameType(GT_EXHIBITION);
        leavefe = 1;
        mm.quick = 1;
        FE_LeaveScreen(&mm.s);
        break;
    case FEKEY_BACK:
        // When FE_PrevScreen gives a screen to go back to, the menu closes; otherwise back opens
        // the quit question on no.
        if (FE_PrevScreen()) {
            FE_LeaveScreen(&mm.s);
        } else {
            FE_Effect(FX_OPEN);
            mm.quitchoice = 1;
            mm.quitpanel.dir = 1;
        }
        break;
    case FEKEY_HELP: FE_OpenHelp(&mm.help); break;
    default: break;
    }
}

void quitinput(uint32_t press)
{
    if (press == FEKEY_UP || press == FEKEY_DOWN) {
        FE_Effect(FX_MOVE);
        mm.quitchoice ^= 1;
    } else if (press == FEKEY_BUTTON1) {
        FE_Effect(FX_CONFIRM);
        if (mm.quitchoice == 0) {
            // Yes sets both quit flags and the closing countdown; the panel closes after either
            // answer.
            fequit = 1;
            leavefe = 1;
            mm.s.countdown = feopenticks;
        }
        FE_Effect(FX_CLOSE);
        mm.quitpanel.dir = -1;
    } else if (press == FEKEY_HELP) {
        FE_OpenHelp(&mm.help);
    }
}

// Sixty seconds without a new press start the attract mode; an open
// dialog shuts first, and the screen closes once it has.
void idletimeout()
{
    // Does nothing once the attract mode has been asked for, or while the screen is already
    // counting down to close.
    if (mm.demo || mm.s.countdown != -1) return;
    // The unsigned subtraction keeps the difference right across a wrap of tickcount.
    if (tickcount - mm.idlesince < MENUIDLETICKS) return;
    gv.mode = 0;
    SetGameType(GT_EXHIBITION);
    leavefe = 1;
    fedemo = 1;
    mm.demo = 1;
    // An open dialog is shut first, and input() then leaves the screen once the dialog is no
    // longer shown.
    if (FE_PanelShown(&mm.dialog.panel)) {
        FE_Effect(FX_CLOSE);
        closedialog(0);
        return;
    }
    FE_LeaveScreen(&mm.s);
}

void input()
{
    uint32_t press = mm.s.in.press;
    if (press != 0) mm.idlesince = tickcount;
    // While the help frame handles the input it takes the whole frame, and an open help panel
    // holds the idle timer.
    if (FE_HelpFrame(&mm.help, &mm.s.in, 1)) {
        if (FE_PanelOpen(&mm.help.panel)) mm.idlesince = tickcount;
        return;
    }
    // An open quit question or dialog holds the idle timer at now, so the time-out runs only on
    // the bare carousel.
    if (FE_PanelOpen(&mm.quitpanel) || FE_PanelOpen(&mm.dialog.panel)) mm.idlesince = tickcount;
    if (mm.demo) {
        // The dialog the time-out shut lets the screen close.
        if (mm.s.countdown == -1 && !FE_PanelShown(&mm.dialog.panel)) FE_LeaveScreen(&mm.s);
        return;
    }
    if (FE_PanelOpen(&mm.quitpanel)) {
        quitinput(press);
    } else if (FE_PanelOpen(&mm.dialog.panel)) {
        dialoginput(press);
    } else if (FE_ScreenOpen(&mm.s) && FE_CarouselStill(&mm.carousel) &&
               !FE_PanelShown(&mm.quitpanel) && !FE_PanelShown(&mm.dialog.panel)) {
        carouselinput(press);
    }
    idletimeout();
}

// --- drawing ----------------------------------------------------------------

// A picture zooming out of (ZOOMX, ZOOMY) to its place.
void zoomgroup(const SHAPE_HEADER *base, const SHAPE_HEADER *over, int32_t t)
{
    FE_ZoomShapeGroup(base, over, nullptr, ZOOMX, ZOOMY, t);
}

void drawlist()
{
    const SLOT_DIALOG &d = mm.dialog;
    // The edited row and the caret are passed only while a name is being typed; -1 means none.
    int32_t edited = d.entry ? d.row : -1;
    FE_DrawEditList(mm.listwindow, mm.rows[d.row], mm.ldbx, SLOTTEXTX, SLOTTEXTY, d.names, edited,
                    d.entry ? d.caret : -1, d.name);
    // The title goes onto the panel at its place relative to the box.
    const SHAPE_HEADER *title = d.newmode ? mm.newtitle[d.kind] : mm.loadtitle[d.kind];
    // curwindow is saved and restored around drawing into the list window, so the screen's later
    // drawing goes where it went before.
    WINDOW_HEADER saved = curwindow;
    setwindow(mm.listwindow);
    resetclip();
    // The title's position is taken relative to ldbx, which is the origin of the list window.
    drawshapetransb(title, title->x - mm.ldbx->x, title->y - mm.ldbx->y);
    curwindow = saved;
    const SHAPE_HEADER *panel = windowshape(mm.listwindow);
    int32_t t = d.panel.t;
    if (t >= FE_FULL) {
        FE_DrawShapeAt(panel, mm.ldbx->x, mm.ldbx->y);
        return;
    }
    int cx = mm.ldbx->x + mm.ldbx->width / 2, cy = mm.ldbx->y + mm.ldbx->height / 2;
    // While the panel zooms, its centre moves from (ZOOMX, ZOOMY) toward the box centre and its
    // size grows in step with t. At t = FE_FULL / 2 the centre is halfway there and the panel is
    // half its width and height. The 64-bit products keep the multiplication from overflowing.
    int x = ZOOMX + (int)((int64_t)(cx - ZOOMX) * t / FE_FULL);
    int y = ZOOMY + (int)((int64_t)(cy - ZOOMY) * t / FE_FULL);
    int w = (int)((int64_t)panel->width * t / FE_FULL),
        h = (int)((int64_t)panel->height * t / FE_FULL);
    if (w > 0 && h > 0) FE_DrawScaled(w, h, panel, x - w / 2, y - h / 2); // a window: by its corner
}

void drawdialog()
{
    const SLOT_DIALOG &d = mm.dialog;
    if (d.panel.t <= 0) return;
    if (d.list) {
        drawlist();
        // The replace question zooms in over the list.
        if (d.replace.t > 0) zoomgroup(mm.rplc, d.choice == 0 ? mm.ayes : mm.anno, d.replace.t);
        return;
    }
    zoomgroup(mm.question[d.kind], d.choice == 0 ? mm.cont[d.kind] : mm.fresh[d.kind], d.panel.t);
}

void draw()
{
    int32_t f = mm.s.fraction;
    FE_BeginFrame(0);
    FE_RestoreBackground(mm.bttm, 0, f);
    // The shift by 16 scales f by 1/65536: f = 32768 lifts the banner 50 pixels and moves the
    // spinner 300 pixels left.
    FE_DrawShape(mm.bann, 0, -(int)(((int64_t)f * 100) >> 16));
    FE_DrawAnim(&mm.spinner, FE_SPINX - (int)(((int64_t)f * 600) >> 16),
                mm.bann->y + mm.bann->height / 2);
    FE_DrawCarousel(mm.balls, mm.labels, MENUITEMS, mm.carousel.turn, mm.carousel.item,
                    mm.carousel.pressed, (int32_t)mm.s.in.elapsed, f, FE_EllipsePath);
    // The drawing order puts help over the quit question, and the quit question over the dialog.
    drawdialog();
    if (mm.quitpanel.t > 0)
        zoomgroup(mm.quit, mm.quitchoice == 0 ? mm.ayes : mm.anno, mm.quitpanel.t);
    FE_DrawHelp(mm.help.panel.dir, mm.inst, mm.help.panel.t);
    FE_Present();
}

// --- leaving ----------------------------------------------------------------

void release()
{
    FE_ReleaseFile(FEF_GAMESETU);
    FE_ReleaseFile(FEF_SPINBALL);
    FE_ReleaseFile(FEF_MEDFONT);
    FE_ReleaseFile(FEF_BALLS);
    // The pointer is cleared after the window is deleted, so it does not keep pointing at the
    // freed window.
    deletewindow(mm.listwindow);
    mm.listwindow = nullptr;
}

void quickexhibition()
{
    SeedRandom();
    // Home is any club, and away is drawn again until it differs from home.
    int32_t home = (int32_t)(getrandom() % NUMCLUBS);
    int32_t away;
    do {
        away = (int32_t)(getrandom() % NUMCLUBS);
    } while (away == home);
    InitGame(0, home, away, -1, -1, -1, -1, -1, -1);
}

// The fixed home club, away club, stadium and last InitGame argument of the all-star game that
// leave() sets up.
constexpr int32_t ALLSTARHOME = 29, ALLSTARAWAY = 28, ALLSTARSTADIUM = 18, ALLSTARINNINGLIMIT = 25;

void leave()
{
    // The final redraw comes first, then the game set-up, then the release of files; a quick
    // exhibition also blanks the screen at the end.
    FE_FinalRedraw(mm.bttm);
    if (GetGameType() == GT_ALLSTARS) {
        SeedRandom();
        InitGame(0, ALLSTARHOME, ALLSTARAWAY, ALLSTARSTADIUM, -1, -1, -1, -1, ALLSTARINNINGLIMIT);
    }
    if (mm.quick) quickexhibition();
    release();
    if (mm.quick) FE_BlankScreen();
}

} // namespace

int32_t FirstMenuItem()
{
    // League mode 1 (season) and 2 (playoffs) come before the game type.
    if (gv.mode == 1) return MENU_SEASON;
    if (gv.mode == 2) return MENU_PLAYOFFS;
    switch (GetGameType()) {
    case GT_DERBY: return MENU_DERBY;
    case GT_ALLSTARS: return MENU_ALLSTARS;
    case GT_MODEM: return MENU_MODEM;
    case GT_SERIES: return MENU_SERIES;
    default: return MENU_EXHIBITION;
    }
}

int MenuItemOffered(int32_t item)
{
    if (item < 0 || item >= MENUITEMS) return 0;
    const ITEM_REACH &r = itemreach[item];
    // Every screen id from index 1 of each flow up to its -1 end must be built, and so must each
    // nonzero jump; any one missing refuses the item.
    for (const int32_t *flow : r.flows)
        for (int i = 1; flow && flow[i] != -1; i++)
            if (!FE_ScreenBuilt(flow[i])) return 0;
    for (int32_t id : r.jumps)
        if (id != 0 && !FE_ScreenBuilt(id)) return 0;
    return 1;
}

int32_t ContinueOrSetUp(int32_t kind, int32_t isnew)
{
    // A kind whose mode was never started takes the set-up path whatever isnew says.
    if (!IsModeStarted(kind)) isnew = 1;
    switch (kind) {
    case SLOT_SEASON:
        gv.mode = 1;
        if (isnew) {
            // A season being set up has no playoffs yet, whatever a former
            // season left in the block.
            SetGameType(GT_SEASON);
            curflow = flowseason;
            // A new season jumps to its set-up screen with the flow already at index 1.
            flowidx = 1;
            FE_JumpToScreen(SCREEN_SEASONSETUP);
        } else {
            // A saved season whose regular season is over continues along the playoff flow as
            // GT_PLAYOFFS.
            int over = IsRegularSeasonOver();
            SetGameType(over ? GT_PLAYOFFS : GT_SEASON);
            curflow = over ? flowseasonpo : flowseason;
            flowidx = 0;
            FE_NextScreen();
        }
        break;
    case SLOT_SERIES:
        gv.mode = 0;
        SetGameType(GT_SERIES);
        curflow = flowseries;
        flowidx = 0;
        if (isnew)
            FE_JumpToScreen(SCREEN_TEAMSELECT);
        else
            FE_NextScreen();
        break;
    case SLOT_PLAYOFFS:
        gv.mode = 2;
        SetGameType(GT_PLAYOFFS);
        curflow = flowplayoffs;
        flowidx = 0;
        if (isnew)
            FE_JumpToScreen(SCREEN_PLAYOFFSETUP);
        else
            FE_NextScreen();
        break;
    default:
        // An unknown kind is a fatal error; feopenticks is still returned.
        FATALERROR(SOURCE, "ContinueOrSetUp - UNKNOWN SLOT KIND %d\n", (int)kind);
        return feopenticks;
    }
    FE_Effect(FX_LEAVE);
    return feopenticks;
}

void FE_RunMainMenu()
{
    setup();
    // Each frame steps the screen, animations and panels before input, so input sees this frame's
    // panel states, and then draws. leave() runs once done is set.
    while (!mm.s.done) {
        FE_StepScreen(&mm.s);
        FE_AdvanceAnim(&mm.spinner, (int32_t)mm.s.in.elapsed);
        FE_StepCarousel(&mm.carousel, mm.s.in.elapsed);
        stepdialog(mm.s.in.elapsed);
        FE_StepPanel(&mm.quitpanel, mm.s.in.elapsed);
        input();
        // Music starts once, on the first frame the screen is fully open with femusicstart set.
        if (femusicstart && FE_ScreenOpen(&mm.s)) {
            StartMusic();
            femusicstart = 0;
        }
        draw();
    }
    leave();
}
