// modem.cpp - screen 25, the link set-up: a main menu of four items, the
// dial directory and the modem settings in panels that zoom open, the
// calling and waiting panels that connect, the error panel, the one-line
// editor, and the connect exchange that builds the link game.
#include "frontend/modem.h"
#include "frontend/fecommon.h"
#include "frontend/screens.h"

#include "cmn/debug.h"
#include "cmn/keyboard.h"
#include "cmn/loadshp.h"
#include "fekit/feanim.h"
#include "fekit/fedraw.h"
#include "fekit/fefiles.h"
#include "fekit/fehelp.h"
#include "fekit/fescreen.h"
#include "fekit/shadow.h"
#include "font/textman.h"
#include "game/game.h"
#include "game/options.h"
#include "game/random.h"
#include "league/gamesetup.h"
#include "link/link.h"
#include "link/modemcfg.h"
#include "pc/machine.h"
#include "tga/movdfl.h"

#include <cstdio>
#include <cstring>

namespace
{

// Passed to FE_BeginScreen as the screen's key-repeat mask.
constexpr uint32_t REPEATMASK = 0x3C;
constexpr int32_t FEF_MODEM = 40;
// MAINITEMS is the menu's item count, which stepcursor wraps by; SETTINGFIELDS is the number of
// settings rows, which settingsinput wraps by and drawsettings draws.
constexpr int32_t MAINITEMS = 4, SETTINGFIELDS = 7;
// Editor sizes in bytes, terminator included, as EditTextLine takes them: a name keeps at most 30
// characters, a number 23 and a setting 28.
constexpr int32_t NAMESIZE = 31, NUMBERSIZE = 24, SETTINGSIZE = 29;
// How many leading characters of a dial number dialentry checks for anything other than a space.
constexpr int32_t SIGNIFICANTDIGITS = 23;
// Caret blink in ticks: in each 100-tick cycle the caret is hidden for the first 50 and drawn
// after that.
constexpr int32_t CARETSHOW = 50, CARETCYCLE = 100;

enum MODEM_MODE : int32_t {
    MODE_MENU = 0,
    MODE_DIRECTORY = 1,
    MODE_SETTINGS = 2,
    MODE_ANSWER = 3,
    MODE_CALL = 4,
    MODE_ERROR = 5,
    MODE_EDIT = 6,
};
enum : int32_t { ITEM_DIRECTORY = 0, ITEM_CABLE = 1, ITEM_ANSWER = 2, ITEM_SETTINGS = 3 };
// Why the last set-up failed, as the error panel says it.
enum SETUP_FAULT : int32_t { FAULT_NONE, FAULT_NOPORT, FAULT_NOANSWER, FAULT_CUTOFF };

// The whole screen's state is the one object ms, cleared by setup and by the PC reset hook. mode
// picks the input handler. returnmode keeps naming the panel to draw while an edit is open, and
// while a closing panel zooms away after mode is back at the menu.
struct MODEMSCREEN {
    FE_SCREEN s;
    SHAPE_HEADER *bttm, *bann, *bans, *inst, *strt;
    SHAPE_HEADER *items[MAINITEMS];
    SHAPE_HEADER *name;
    SHAPE_HEADER *entries[DIALENTRIES];
    SHAPE_HEADER *blok;
    SHAPE_HEADER *fields[SETTINGFIELDS];
    SHAPE_HEADER *wtng, *eror, *clbx, *conn;
    SHAPE_HEADER *spin[FE_SPINFRAMES];
    FE_ANIM spinner;
    FE_HELP help;
    FE_PANEL panel;
    int32_t mode;
    int32_t returnmode; // the panel shown, and the mode an edit goes back to
    int32_t cursor;     // main menu
    int32_t entry;      // directory row 0-9
    int32_t column;     // 0 name, 1 number
    int32_t field;      // settings row 0-6
    // The edit buffers: edit32 holds directory names and numbers, edit40 holds settings text. The
    // stored value changes only when an edit is accepted.
    char edit32[DIALTEXTSIZE + 1];
    char edit40[SETTINGTEXTSIZE + 1];
    // Index of the caret in the edit buffer; -1 when no edit runs, which hides it in drawcaret.
    int32_t caret;
    uint32_t caretmark;
    // Set by any setting change; closing the settings panel then rebuilds the link parameters and
    // saves the config once.
    int32_t settingschanged;
    int32_t leaving;
    int32_t fault; // SETUP_FAULT
    // The display text of every link setting, one SETTINGTEXTSIZE row each, so row i starts at
    // texts + i * SETTINGTEXTSIZE; BuildSettingTexts fills it.
    char texts[NUMLINKSETTINGS * SETTINGTEXTSIZE];
};

MODEMSCREEN ms;

void resetmodemscreen()
{
    ms = MODEMSCREEN{};
}
// Registering the hook makes the PC reset clear ms.
PC_RESET modemscreenreset(resetmodemscreen);

// Profile 0 counts as a direct cable and any other profile as a modem.
int directcable()
{
    return GetLinkSetting(LSET_PROFILE) == 0;
}

// The main menu's item that does not apply: the directory on a cable, the
// cable call with a modem.
int itemapplies(int32_t item)
{
    if (item == ITEM_DIRECTORY) return !directcable();
    if (item == ITEM_CABLE) return directcable();
    return 1;
}

void stepcursor(int32_t step)
{
    // A step of 3 over four items moves back one. Items 2 and 3 always apply, so the loop ends. On
    // a modem, going up from item 2 gives 1, which does not apply, then (1 + 3) % 4 = 0, which
    // does.
    do
        ms.cursor = (ms.cursor + step) % MAINITEMS;
    while (!itemapplies(ms.cursor));
}

void rebuildtexts()
{
    BuildSettingTexts(ms.texts);
}

void locatepictures(const SHAPE_FILE *bank)
{
    // found gets one pointer per four-letter tag in the list, in order. The assignments below must
    // follow that same order, because k walks it.
    SHAPE_HEADER *found[32];
    locateshapes(bank,
                 "bttmbanmbansinststrtmn07mn08mn09mn10namemn11mn12mn13mn14mn15mn16mn17mn18mn19mn20"
                 "blokmn00mn01mn02mn03mn04mn05mn06wtngerorclbxconn",
                 found);
    int k = 0;
    ms.bttm = found[k++];
    ms.bann = found[k++];
    ms.bans = found[k++];
    ms.inst = found[k++];
    ms.strt = found[k++];
    for (SHAPE_HEADER *&item : ms.items)
        item = found[k++];
    ms.name = found[k++];
    for (SHAPE_HEADER *&e : ms.entries)
        e = found[k++];
    ms.blok = found[k++];
    for (SHAPE_HEADER *&f : ms.fields)
        f = found[k++];
    ms.wtng = found[k++];
    ms.eror = found[k++];
    ms.clbx = found[k++];
    ms.conn = found[k++];
}

void setup()
{
    ms = MODEMSCREEN{};
    // Clearing both change flags and linkgame starts each visit unconnected, so draw shows the
    // menu rather than the connected picture.
    ms.settingschanged = dialdirchanged = 0;
    linkgame = 0;
    linksynclimit = 1;
    LoadModemConfig();
    LoadDialDirectory();
    rebuildtexts();
    // The cursor starts on whichever call item applies: the directory on a modem, the cable call
    // on a direct cable.
    ms.cursor = directcable() ? ITEM_CABLE : ITEM_DIRECTORY;
    ms.caret = -1;
    FE_BeginScreen(&ms.s, REPEATMASK);
    locatepictures(FE_LoadBank(FEF_MODEM));
    FE_LoadFile(FEF_MEDFONT);
    setfont(fefiletab[FEF_MEDFONT].block);
    FE_GetFrames(FE_LoadBank(FEF_SPINBALL), FE_SPINFRAMES, ms.spin);
    FE_InitAnim(&ms.spinner, ms.spin, FE_SPINFRAMES, FE_SPINTICKS, 0, 0);
    FE_ClearScreenPalette(FE_ShapePalette(FEF_MODEM, ms.bttm));
    FE_ScreenTextColours();
    FE_Effect(FX_ENTER);
}

void openpanel(int32_t mode)
{
    ms.mode = ms.returnmode = mode;
    ms.panel.dir = 1;
}

void closepanel()
{
    ms.mode = MODE_MENU;
    ms.panel.dir = -1;
}

void startedit(int32_t from, const char *text, int32_t size)
{
    // The size picks the buffer: SETTINGSIZE edits edit40, and any other size edits edit32.
    char *buffer = size == SETTINGSIZE ? ms.edit40 : ms.edit32;
    std::memset(buffer, 0, size == SETTINGSIZE ? sizeof ms.edit40 : sizeof ms.edit32);
    // At most size - 1 bytes are copied into the zeroed buffer, so a source that is too long still
    // leaves a terminator.
    std::memcpy(buffer, text, strnlen(text, (size_t)size - 1));
    // returnmode tells editinput which editor is running and which mode to go back to.
    ms.returnmode = from;
    ms.mode = MODE_EDIT;
    ms.caret = 0;
    // Restarting the blink mark keeps the caret hidden for the first half cycle of the edit.
    ms.caretmark = tickcount;
    FE_FlushKeys();
}

void dialentry()
{
    // The directory is saved before any dialling.
    SaveDialDirectory();
    const char *number = DialNumber(ms.entry);
    // A number is dialled only if one of its first SIGNIFICANTDIGITS characters is not a space. An
    // empty number, or one of only spaces, is refused.
    int blank = 1;
    for (int32_t i = 0; i < SIGNIFICANTDIGITS && number[i]; i++)
        if (number[i] != ' ') blank = 0;
    if (!number[0] || blank) {
        FE_Effect(FX_REFUSE);
        return;
    }
    FE_Effect(FX_CONFIRM);
    SetPhoneNumber(number);
    // Setting the mode here with panel.t at 0 makes the calling panel zoom open from closed; input
    // runs connect once the panel is fully open.
    ms.mode = MODE_CALL;
    ms.returnmode = MODE_CALL;
    ms.panel.t = 0;
    ms.panel.dir = 1;
}

void menuinput(uint32_t press)
{
    switch (press) {
    case FEKEY_UP:
        stepcursor(3);
        FE_Effect(FX_MOVE);
        break;
    case FEKEY_DOWN:
        stepcursor(1);
        FE_Effect(FX_MOVE);
        break;
    case FEKEY_BUTTON1:
        FE_Effect(FX_OPEN);
        if (ms.cursor == ITEM_DIRECTORY) {
            ms.column = 0;
            openpanel(MODE_DIRECTORY);
        } else if (ms.cursor == ITEM_CABLE) {
            openpanel(MODE_CALL);
        } else if (ms.cursor == ITEM_ANSWER) {
            openpanel(MODE_ANSWER);
        } else {
            openpanel(MODE_SETTINGS);
        }
        break;
    case FEKEY_BACK:
        // The screen is left only when FE_PrevScreen gives a screen to go back to; leaving then
        // blocks all further input.
        if (FE_PrevScreen()) {
            ms.leaving = 1;
            FE_LeaveScreen(&ms.s);
        }
        break;
    default: break;
    }
}

void directoryinput(uint32_t press)
{
    switch (press) {
    case FEKEY_UP:
        // Adding 9 moves up one row when the directory has ten entries, and wraps from the top row
        // to the bottom.
        ms.entry = (ms.entry + 9) % DIALENTRIES;
        FE_Effect(FX_MOVE);
        break;
    case FEKEY_DOWN:
        ms.entry = (ms.entry + 1) % DIALENTRIES;
        FE_Effect(FX_MOVE);
        break;
    case FEKEY_BUTTON1:
        FE_Effect(FX_CONFIRM);
        ms.column = 0;
        // The edit starts on the name; editinput goes on to the number once the name is accepted.
        startedit(MODE_DIRECTORY, DialName(ms.entry), NAMESIZE);
        break;
    // The second button dials the highlighted entry.
    case FEKEY_BUTTON2: dialentry(); break;
    case FEKEY_BACK:
        FE_Effect(FX_CLOSE);
        closepanel();
        // Closing the directory panel also saves the directory.
        SaveDialDirectory();
        break;
    default: break;
    }
}

// Only the init and dial-prefix settings are typed text; the other settings are stepped with left
// and right.
int textfield(int32_t field)
{
    return field == LSET_INIT || field == LSET_DIALPREFIX;
}

void settingsinput(uint32_t press)
{
    switch (press) {
    case FEKEY_UP:
        // (field + 6) % 7 moves up one row. On a direct cable only rows 0 to 3 are used: going up
        // from 0 lands on 6 and is sent to 3, and going down from 3 lands on 4 and is sent to 0.
        ms.field = (ms.field + 6) % SETTINGFIELDS;
        if (directcable() && ms.field == 6) ms.field = 3;
        FE_Effect(FX_MOVE);
        break;
    case FEKEY_DOWN:
        ms.field = (ms.field + 1) % SETTINGFIELDS;
        if (directcable() && ms.field == 4) ms.field = 0;
        FE_Effect(FX_MOVE);
        break;
    case FEKEY_LEFT:
    case FEKEY_RIGHT:
        if (textfield(ms.field)) {
            FE_Effect(FX_REFUSE);
            break;
        }
        if (press == FEKEY_LEFT)
            PrevLinkSetting(ms.field);
        else
            NextLinkSetting(ms.field);
        ms.settingschanged = 1;
        // The texts are rebuilt so that the new value shows.
        rebuildtexts();
        FE_Effect(FX_MOVE);
        break;
    case FEKEY_BUTTON1:
        // The first button starts an edit only on a text field; on any other field it does
        // nothing.
        if (!textfield(ms.field)) break;
        FE_Effect(FX_CONFIRM);
        startedit(MODE_SETTINGS, ms.texts + ms.field * SETTINGTEXTSIZE, SETTINGSIZE);
        break;
    case FEKEY_BACK:
        FE_Effect(FX_CLOSE);
        closepanel();
        // The link parameters are rebuilt and the config saved only when the panel closes, and
        // only after a change.
        if (ms.settingschanged) {
            BuildLinkParams();
            SaveModemConfig();
            ms.settingschanged = 0;
        }
        break;
    default: break;
    }
}

void editinput()
{
    if (ms.returnmode == MODE_SETTINGS) {
        // The settings editor allows an empty line. An accepted line (1) is stored and shown.
        // Either accept or cancel (2) goes back to the settings panel.
        int32_t r = EditTextLine(ms.edit40, SETTINGSIZE, &ms.caret, 1);
        if (r == 1) {
            SetLinkSetting(ms.field, (intptr_t)ms.edit40);
            rebuildtexts();
            ms.settingschanged = 1;
        }
        if (r) ms.mode = MODE_SETTINGS;
        return;
    }
    // A name is edited with NAMESIZE and a number with NUMBERSIZE, both in edit32.
    int32_t size = ms.column == 0 ? NAMESIZE : NUMBERSIZE;
    int32_t r = EditTextLine(ms.edit32, size, &ms.caret, 1);
    if (r == 2) {
        ms.mode = MODE_DIRECTORY;
        return;
    }
    if (r != 1) return;
    // The accepted text replaces the whole cell: the cell is zeroed over DIALTEXTSIZE bytes, then
    // at most size - 1 characters are copied in.
    char *cell = ms.column == 0 ? DialName(ms.entry) : DialNumber(ms.entry);
    std::memset(cell, 0, DIALTEXTSIZE);
    std::memcpy(cell, ms.edit32, strnlen(ms.edit32, (size_t)size - 1));
    dialdirchanged = 1;
    SaveDialDirectory();
    // Accepting a name goes straight on to edit that entry's number. Accepting the number goes
    // back to the directory with the name column selected.
    if (ms.column == 0) {
        ms.column = 1;
        startedit(MODE_DIRECTORY, DialNumber(ms.entry), NUMBERSIZE);
    } else {
        ms.column = 0;
        ms.mode = MODE_DIRECTORY;
    }
}

// The link is up: the set-up words cross, both machines build the game.
// A set-up that failed: the error panel opens. An answering machine that
// heard a caller waits for the next call instead, as its player chose to:
// the caller's next try would otherwise find nobody to answer it. One the
// player cancelled, or that heard nobody in its wait, shows why.
void setupfailed()
{
    linkgame = 0;
    // linkerror picks the fault: no port; a cancel, which shows no text; a far end that was heard
    // and then lost, which is a cut-off; otherwise no answer.
    ms.fault = linkerror == LINKERR_NOPORT   ? FAULT_NOPORT
               : linkerror == LINKERR_CANCEL ? FAULT_NONE
               : LinkHeardFarEnd()           ? FAULT_CUTOFF
                                             : FAULT_NOANSWER;
    printdebug("FE_ModemConnect: the set-up failed, error %d, fault %d\n", (int)linkerror,
               (int)ms.fault);
    // mode stays MODE_ANSWER with the panel open, so the next frame's input calls connect again
    // and answers the next call.
    if (ms.mode == MODE_ANSWER && ms.fault == FAULT_CUTOFF) {
        printdebug("FE_ModemConnect: waiting for the next call\n");
        return;
    }
    ms.mode = ms.returnmode = MODE_ERROR;
    // The error panel zooms open from closed.
    ms.panel.t = 0;
    ms.panel.dir = 1;
}

void connected()
{
    FE_Effect(FX_CONFIRM);
    linkgame = 1;
    int32_t side = GetLinkSide();
    // Side 0 is the caller and fills the setup words; the other side fills the reply words.
    if (side == 0)
        FillLinkSetupWords();
    else
        FillLinkReplyWords();
    // A nonzero result from SeedRandom is handled as a failed set-up.
    if (SeedRandom()) {
        setupfailed();
        return;
    }
    // The game is built, the next screen chosen and this screen left; the panel closes during the
    // leave.
    BuildLinkGame(side);
    printdebug("FE_ModemConnect: the set-up is done, side %d\n", (int)side);
    FE_NextScreen();
    ms.leaving = 1;
    FE_LeaveScreen(&ms.s);
    ms.panel.dir = -1;
}

void connect()
{
    printdebug("FE_ModemConnect: %s\n", ms.mode == MODE_CALL ? "calling" : "waiting for a call");
    int up = ms.mode == MODE_CALL ? DialLink() : AnswerLink();
    // The set-up goes on only when the link is up and it counts exactly two machines.
    if (up && CountLinkMachines() == 2) {
        connected();
        return;
    }
    setupfailed();
}

void input()
{
    // Open help takes the frame's input first. After that nothing is read until the screen has
    // opened, nor while leaving or while a panel moves.
    if (FE_HelpFrame(&ms.help, &ms.s.in, 0)) return;
    if (!FE_ScreenOpen(&ms.s) || ms.leaving || FE_PanelMoving(&ms.panel)) return;
    // An edit reads its own keys through EditTextLine, so the help key and the mode switch are
    // skipped.
    if (ms.mode == MODE_EDIT) {
        editinput();
        return;
    }
    uint32_t press = ms.s.in.press;
    if (press == FEKEY_HELP) {
        FE_Effect(FX_OPEN);
        FE_OpenHelp(&ms.help);
        FE_FlushKeys();
        return;
    }
    switch (ms.mode) {
    case MODE_MENU: menuinput(press); break;
    case MODE_DIRECTORY: directoryinput(press); break;
    case MODE_SETTINGS: settingsinput(press); break;
    case MODE_ANSWER:
    case MODE_CALL:
        // Back cancels the call or the wait: the link is closed and the panel shrinks back to the
        // menu.
        if (press == FEKEY_BACK) {
            FE_Effect(FX_REFUSE);
            CloseLink();
            closepanel();
            break;
        }
        // connect runs only once the panel is fully open, so the panel is on screen before the
        // call or the wait starts.
        if (FE_PanelOpen(&ms.panel)) connect();
        break;
    case MODE_ERROR:
        // The error panel closes on the first button or on back.
        if (press == FEKEY_BUTTON1 || press == FEKEY_BACK) {
            FE_Effect(FX_CLOSE);
            closepanel();
        }
        break;
    default: break;
    }
}

// ---- drawing ----

int32_t centrex(const SHAPE_HEADER *s)
{
    return s->x + s->width / 2;
}

int32_t centrey(const SHAPE_HEADER *s)
{
    return s->y + s->height / 2;
}

void drawcaret(const char *text, int32_t caret, int32_t x, int32_t y)
{
    // A caret of -1 means no edit is running, so nothing is drawn.
    if (caret < 0) return;
    // For example, at since 30 nothing is drawn and at 70 the caret is drawn. Past 100 the mark is
    // reset to now, so the next frame starts a new cycle.
    uint32_t since = tickcount - ms.caretmark;
    if (since > CARETCYCLE) ms.caretmark = tickcount;
    if (since <= CARETSHOW) return;
    int32_t len = (int32_t)std::strlen(text);
    // The caret sits under the character at its index, with that character's width less 2. At or
    // past the end of the text it is 6 pixels wide. Any width under 1 is raised to 1.
    int32_t cx = x + gettextwidthn(text, caret < len ? caret : len);
    int32_t w = caret < len ? gettextwidthn(text + caret, 1) - 2 : 6;
    if (w < 1) w = 1;
    // A one-pixel line in colour 0, offset one pixel right and down, then the line in colour 6,
    // the selected row's colour.
    fillrect(cx + 1, y + 11, w, 1, 0);
    fillrect(cx, y + 10, w, 1, 6);
}

void drawdirectory(int32_t x, int32_t y)
{
    for (int32_t i = 0; i < DIALENTRIES; i++) {
        uint32_t colour = i == ms.entry ? 6 : 1;
        // Rows are 24 pixels apart starting at y + 56, with names at x + 55 and numbers at x +
        // 326.
        int32_t ry = y + 56 + 24 * i;
        int editing = ms.mode == MODE_EDIT && i == ms.entry;
        // The row being edited shows the edit buffer in the edited column in place of the stored
        // cell.
        const char *name = editing && ms.column == 0 ? ms.edit32 : DialName(i);
        const char *number = editing && ms.column == 1 ? ms.edit32 : DialNumber(i);
        DrawShadowString(colour, name, x + 55, ry);
        DrawShadowString(colour, number, x + 326, ry);
        if (editing) drawcaret(ms.edit32, ms.caret, ms.column == 0 ? x + 55 : x + 326, ry);
    }
}

void drawsettings(int32_t x, int32_t y)
{
    for (int32_t i = 0; i < SETTINGFIELDS; i++) {
        uint32_t colour = i == ms.field ? 6 : 1;
        // Rows are 30 pixels apart starting at y + 20, with values at x + 285; the edited row
        // shows edit40.
        int32_t ry = y + 20 + 30 * i;
        int editing = ms.mode == MODE_EDIT && i == ms.field;
        const char *text = editing ? ms.edit40 : ms.texts + i * SETTINGTEXTSIZE;
        DrawShadowString(colour, text, x + 285, ry);
        if (editing) drawcaret(ms.edit40, ms.caret, x + 285, ry);
    }
}

void drawpanel()
{
    int32_t t = ms.panel.t;
    // Nothing is drawn while the panel is fully closed.
    if (t <= 0) return;
    int full = FE_PanelOpen(&ms.panel);
    // returnmode rather than mode picks the panel, so the panel is still drawn during an edit and
    // while it closes after mode has gone back to the menu.
    switch (ms.returnmode) {
    case MODE_DIRECTORY: {
        const SHAPE_HEADER *from = ms.entries[ms.entry];
        // While it moves, the panel zooms from the centre of the selected entry's picture. Fully
        // open, it is drawn in place with the entry highlighted and its rows on top.
        if (!full) {
            FE_ZoomShape(ms.name, centrex(from), centrey(from), t);
            break;
        }
        FE_DrawShape(ms.name, 0, 0);
        FE_DrawShape(ms.entries[ms.entry], 0, 0);
        drawdirectory(ms.name->x, ms.name->y);
        break;
    }
    case MODE_SETTINGS: {
        const SHAPE_HEADER *from = ms.fields[ms.field];
        if (!full) {
            FE_ZoomShape(ms.blok, centrex(from), centrey(from), t);
            break;
        }
        FE_DrawShape(ms.blok, 0, 0);
        FE_DrawShape(ms.fields[ms.field], 0, 0);
        FE_DrawShape(ms.bans, 0, 0);
        FE_DrawAnim(&ms.spinner, FE_SPINX, ms.bann->y + ms.bann->height / 2);
        drawsettings(ms.blok->x, ms.blok->y);
        break;
    }
    case MODE_ANSWER:
        // The waiting panel zooms from the answer item, and the calling panel from the cable item.
        FE_ZoomShape(ms.wtng, centrex(ms.items[ITEM_ANSWER]), centrey(ms.items[ITEM_ANSWER]), t);
        break;
    case MODE_CALL:
        FE_ZoomShape(ms.clbx, centrex(ms.items[ITEM_CABLE]), centrey(ms.items[ITEM_CABLE]), t);
        break;
    case MODE_ERROR:
        // The error panel zooms from the cable item's centre. Its text is drawn only when the
        // panel is fully open, and only for a fault other than FAULT_NONE.
        FE_ZoomShape(ms.eror, centrex(ms.items[ITEM_CABLE]), centrey(ms.items[ITEM_CABLE]), t);
        if (full && ms.fault != FAULT_NONE) {
            // Why there is no connection: the port named in the settings
            // is not fitted, so no call could ever reach the far end; or
            // nothing came from the other PC; or it answered and the
            // set-up's messages did not all get through.
            char text[32];
            // The port shown is the COM port setting modulo 4, plus 1: setting 0 shows COM1 and
            // setting 5 shows COM2.
            if (ms.fault == FAULT_NOPORT)
                std::snprintf(text, sizeof text, "NO SERIAL PORT AT COM%d",
                              (int)(GetLinkSetting(LSET_COMPORT) % 4 + 1));
            else
                std::snprintf(text, sizeof text, "%s",
                              ms.fault == FAULT_NOANSWER ? "NO ANSWER FROM THE OTHER PC"
                                                         : "THE SET-UP WAS CUT OFF");
            // The text is centred horizontally on the error panel.
            DrawShadowString(1, text, centrex(ms.eror) - gettextwidth(text) / 2,
                             centrey(ms.eror) - 6);
        }
        break;
    default: break;
    }
}

void draw()
{
    int32_t f = ms.s.fraction;
    FE_BeginFrame(0);
    FE_RestoreBackground(ms.bttm, 0, f);
    // f scales the slide-off: at 65536 the banner is 100 pixels up, the spinner 600 pixels left
    // and the menu 300 pixels left; at 32768 each is half that.
    FE_DrawShape(ms.bann, 0, -(int)(((int64_t)f * 100) >> 16));
    FE_DrawAnim(&ms.spinner, FE_SPINX - (int)(((int64_t)f * 600) >> 16),
                ms.bann->y + ms.bann->height / 2);
    int shift = -(int)(((int64_t)f * 300) >> 16);
    // Once linked, the connected picture replaces the menu and the panels.
    if (linkgame) {
        FE_DrawShape(ms.conn, shift, 0);
    } else {
        // away is how far the panel is from fully open. The menu is drawn flat while the panel is
        // closed, zooms away as the panel opens, and is gone once it is fully open.
        int32_t away = FE_FULL - ms.panel.t;
        if (away >= FE_FULL) {
            FE_DrawShape(ms.strt, shift, 0);
            FE_DrawShape(ms.items[ms.cursor], shift, 0);
        } else if (away > 0) {
            FE_ZoomShapeGroup(ms.strt, ms.items[ms.cursor], nullptr, centrex(ms.strt),
                              centrey(ms.strt), away);
        }
        drawpanel();
    }
    FE_DrawHelp(ms.help.panel.dir, ms.inst, ms.help.panel.t);
    FE_Present();
}

void leave()
{
    FE_BeginFrame(1);
    FE_FinalRedraw(ms.bttm);
    // Each file loaded in setup is released, and the directory and the modem profiles are freed.
    FE_ReleaseFile(FEF_MODEM);
    FE_ReleaseFile(FEF_SPINBALL);
    FE_ReleaseFile(FEF_MEDFONT);
    FreeDialDirectory();
    FreeModemProfiles();
}

} // namespace

int32_t EditTextLine(char *buffer, int32_t size, int32_t *caret, int32_t allowempty)
{
    // getkey does not wait: with no key the result is 0 and nothing changes.
    int key = getkey();
    if (!key) return 0;
    // The low byte is the character. The high byte is the key code, which is checked for caret
    // moves when the character is 0.
    int32_t len = (int32_t)strnlen(buffer, (size_t)size);
    int code = key & 0xFF, scan = (key >> 8) & 0xFF;
    // A caret of -1 left by an ended edit restarts at 0.
    if (*caret < 0) *caret = 0;
    // Code 8 deletes the character before the caret and moves the rest, terminator included, down
    // one: "ABC" with the caret at 2 becomes "AC" with the caret at 1.
    if (code == 8) {
        if (*caret > 0) {
            std::memmove(buffer + *caret - 1, buffer + *caret, (size_t)(len - *caret + 1));
            *caret = *caret - 1;
            FE_Effect(FX_MOVE);
        } else {
            FE_Effect(FX_REFUSE);
        }
        return 0;
    }
    // Code 13 accepts. It is refused only when allowempty is 0 and every byte is a space or a
    // control byte. Trailing bytes of that kind are trimmed before 1 is returned. The caret
    // becomes -1 in either case.
    if (code == 13) {
        int present = allowempty;
        for (int32_t i = 0; i < len && !present; i++)
            if ((uint8_t)buffer[i] > 32) present = 1;
        *caret = -1;
        if (!present) {
            FE_Effect(FX_REFUSE);
            return 0;
        }
        while (len > 0 && (uint8_t)buffer[len - 1] <= 32)
            buffer[--len] = 0;
        FE_Effect(FX_CONFIRM);
        return 1;
    }
    // Code 27 cancels: the whole buffer is zeroed and 2 is returned.
    if (code == 27) {
        *caret = -1;
        std::memset(buffer, 0, (size_t)size);
        FE_Effect(FX_REFUSE);
        return 2;
    }
    // With no character, key code 0x4B moves the caret back one. Key code 0x4D moves it forward
    // one, but no further than the end of the text.
    if (code == 0 && scan == 0x4B) {
        if (*caret > 0) {
            *caret = *caret - 1;
            FE_Effect(FX_MOVE);
        } else {
            FE_Effect(FX_REFUSE);
        }
        return 0;
    }
    if (code == 0 && scan == 0x4D) {
        if (*caret < len && *caret < size - 1) {
            *caret = *caret + 1;
            FE_Effect(FX_MOVE);
        } else {
            FE_Effect(FX_REFUSE);
        }
        return 0;
    }
    // Characters 32 to 122, and 126, overwrite the byte at the caret; one typed at the end also
    // gets a terminator after it. The caret stops at size - 2, so with size 24 further typing
    // keeps writing byte 22 and byte 23 stays zero.
    if ((code >= 32 && code <= 122) || code == 126) {
        // The last byte keeps the terminator.
        if (*caret < size - 1) {
            buffer[*caret] = (char)code;
            if (*caret >= len) buffer[*caret + 1] = 0;
            if (*caret < size - 2) *caret = *caret + 1;
        }
        FE_Effect(FX_MOVE);
        return 0;
    }
    FE_Effect(FX_REFUSE);
    return 0;
}

void FillLinkSetupWords()
{
    int32_t device = game.slots[0].device;
    setupwords[LS_TEAM] = GetSideTeam(SIDE_HOME);
    setupwords[LS_STADIUM] = GetStadium();
    setupwords[LS_LEAGUE] = -1;
    setupwords[LS_DH] = (gv.flags & GVF_DH) ? 1 : 0;
    setupwords[LS_INNINGS] = gv.innings;
    setupwords[LS_INJURIES] = gv.injuries;
    // The PC's debug limit, when set, stops the link game as it stops any
    // other; the caller's word rules both machines.
    int32_t limit = pcdebuginninglimit();
    // The inning limit is the debug limit when that is from 1 to 25, otherwise 25.
    setupwords[LS_INNINGLIMIT] = limit > 0 && limit <= 25 ? limit : 25;
    // A device outside 0 to 7 is sent as 0, since the other machine adds 8 to the number it
    // receives.
    setupwords[LS_DEVICE] = device >= 0 && device < 8 ? device : 0;
    setupwords[LS_LEVEL] = game.slots[0].level;
    // The level is the GVO_LEVEL bits shifted down by 4; the options' 8 bit goes as a word of its
    // own.
    setupwords[LS_OPTLEVEL] = (int32_t)((gv.options & GVO_LEVEL) >> 4);
    setupwords[LS_OPTBIT3] = (gv.options & 8u) ? 1 : 0;
    setupwords[LS_WIND] = (gv.flags & GVF_WIND) ? 1 : 0;
    setupwords[LS_DHLEAGUE0] = gv.dhleague0;
    setupwords[LS_DHLEAGUE1] = gv.dhleague1;
    setupwords[LS_NIGHT] = (gv.flags & GVF_NIGHT) ? 1 : 0;
}

void FillLinkReplyWords()
{
    int32_t device = game.slots[0].device;
    // Only the answerer's team, device and level cross back. savedoptions keeps this machine's own
    // DH, level, options 8 bit, wind, DH leagues and night, which BuildLinkGame then sets from the
    // caller's words.
    replywords[LR_TEAM] = GetSideTeam(SIDE_HOME);
    replywords[LR_DEVICE] = device >= 0 && device < 8 ? device : 0;
    replywords[LR_LEVEL] = game.slots[0].level;
    savedoptions.dh = (gv.flags & GVF_DH) ? 1 : 0;
    savedoptions.level = (int32_t)((gv.options & GVO_LEVEL) >> 4);
    savedoptions.option3 = (gv.options & 8u) ? 1 : 0;
    savedoptions.wind = (gv.flags & GVF_WIND) ? 1 : 0;
    savedoptions.dhleague0 = gv.dhleague0;
    savedoptions.dhleague1 = gv.dhleague1;
    savedoptions.night = (gv.flags & GVF_NIGHT) ? 1 : 0;
}

void BuildLinkGame(int32_t side)
{
    const int32_t *w = setupwords;
    // optionsborrowed marks the answering side, whose options are taken from the caller's words.
    optionsborrowed = side == 1;
    if (side == 1) {
        // The answerer takes the caller's DH flag and DH leagues before InitGame runs, and its
        // level, options 8 bit and wind after it. Night comes from the caller's word on both
        // sides.
        gv.flags = (gv.flags & ~GVF_DH) | (w[LS_DH] ? GVF_DH : 0u);
        gv.dhleague0 = (uint8_t)w[LS_DHLEAGUE0];
        gv.dhleague1 = (uint8_t)w[LS_DHLEAGUE1];
    }
    // The caller's team plays at home and the answerer's away; an innings word of 2 gives 5
    // innings.
    InitGame(0, w[LS_TEAM], replywords[LR_TEAM], w[LS_STADIUM], w[LS_LEAGUE], w[LS_DH],
             2 * w[LS_INNINGS] + 1, w[LS_INJURIES], w[LS_INNINGLIMIT]);
    gv.flags = (gv.flags & ~GVF_NIGHT) | (w[LS_NIGHT] ? GVF_NIGHT : 0u);
    if (side == 1) {
        gv.options = (gv.options & ~(GVO_LEVEL | 8u)) |
                     (((uint32_t)w[LS_OPTLEVEL] << 4) & GVO_LEVEL) | (w[LS_OPTBIT3] ? 8u : 0u);
        gv.flags = (gv.flags & ~GVF_WIND) | (w[LS_WIND] ? GVF_WIND : 0u);
    }
    // Each machine numbers the other's devices from 8: the slots and the
    // device entries both follow the devices exchanged.
    int32_t callerdev = w[LS_DEVICE] + (side == 1 ? 8 : 0);
    // For example, with caller device 1 and answerer device 0, the caller gets callerdev 1 and
    // answerdev 8, and the answerer gets callerdev 9 and answerdev 0.
    int32_t answerdev = replywords[LR_DEVICE] + (side == 0 ? 8 : 0);
    SetSlotSide(0, SIDE_HOME);
    game.slots[0].device = (int8_t)callerdev;
    game.slots[0].level = (uint8_t)w[LS_LEVEL];
    SetSlotSide(1, SIDE_AWAY);
    game.slots[1].device = (int8_t)answerdev;
    game.slots[1].level = (uint8_t)replywords[LR_LEVEL];
    // devslot maps a device number, masked to 0-15, to its slot; every other entry is 0xFF.
    std::memset(devslot, 0xFF, sizeof devslot);
    devslot[callerdev & 15] = 0;
    devslot[answerdev & 15] = 1;
}

void FE_ModemConnect()
{
    setup();
    // Each frame steps the screen, the spinner and the panel by the elapsed time, then reads input
    // and draws; leave runs once the screen reports done.
    while (!ms.s.done) {
        FE_StepScreen(&ms.s);
        FE_AdvanceAnim(&ms.spinner, (int32_t)ms.s.in.elapsed);
        FE_StepPanel(&ms.panel, ms.s.in.elapsed);
        input();
        draw();
    }
    leave();
}
