// derbyscr.cpp - the home run derby's standings (screen 22: the ten best
// derby records) and its set-up (screen 18: rounds, alternate batters and
// the number of batters).
#include "frontend/derby.h"
#include "frontend/fecommon.h"
#include "frontend/screens.h"

#include "audio/sndpxp.h"
#include "cmn/createw.h"
#include "cmn/drawctx.h"
#include "cmn/loadshp.h"
#include "cmn/window.h"
#include "fekit/feanim.h"
#include "fekit/fedraw.h"
#include "fekit/fefiles.h"
#include "fekit/fehelp.h"
#include "fekit/fescreen.h"
#include "fekit/shadow.h"
#include "font/textman.h"
#include "game/fetext.h"
#include "game/format.h"
#include "game/options.h"
#include "league/derbyrec.h"
#include "league/store.h"
#include "pc/machine.h"
#include "tga/movdfl.h"

#include <cstdio>

namespace
{

// Runs two home run derby screens. The standings is a table of derby records, drawn once into an
// off-screen window and slid into place each frame. The set-up has three rows whose values change
// with the arrow keys. Each screen keeps its state in one file-level struct, zeroed on entry and
// on a PC reset. Its run function loads its banks, then loops step, input, music start and draw
// until the closing countdown runs out, and does a final redraw before releasing its files.
// Accepting the set-up writes the choices to the front-end parameters and to gv.derby, which seeds
// the next visit.
constexpr int32_t FEF_HOMERUND = 21, FEF_DERBYSTA = 29;
constexpr int32_t ROWTOP = 50, ROWSTEP = 26;
constexpr int NAMEX = 19, TEAMX = 200, DISTANCEX = 380;
constexpr int32_t NAMEWIDE = 176; // a name this wide is shortened (FitPlayerName)
constexpr uint32_t INK_ROW = 6;

// --- the standings ------------------------------------------------------------

struct DERBY_STANDINGS {
    FE_SCREEN s;
    SHAPE_HEADER *bttm, *blok, *inst, *mn00;
    FE_HELP help;
    WINDOW_HEADER *table;
    // The medium font, loaded on entry and released after the final redraw.
    const void *med;
    // Set once a press has started the closing, so no later press is handled while the screen
    // slides away.
    int32_t leaving;
};
DERBY_STANDINGS ds;

void resetderbyscr();
// Hands resetderbyscr to the PC reset, so both structs are zeroed when the PC restarts.
PC_RESET derbyscrreset(resetderbyscr);

// The draw context and text state are saved and put back because setwindow and setfont change them
// for everything drawn afterwards.
void drawrecords()
{
    DRAW_CONTEXT context;
    TEXT_STATE text;
    savedrawcontext(&context);
    savetextstate(&text);
    setwindow(ds.table);
    resetclip();
    // Clears the whole window to colour 255 before the rows go on.
    fillrect(0, 0, ds.table->width, ds.table->height, 255);
    setfont(ds.med);
    for (int32_t place = 0; place < DERBYRECORDS; place++) {
        DERBY_PLACE rec;
        GetDerbyRecord(place, &rec);
        // The first record whose team is 255 ends the list, so the later places stay blank.
        if (rec.team == 255) break;
        char name[64], shown[64];
        GetRosterPlayerName(rec.team, rec.slot, name);
        // A name is fitted to 175 pixels, so from x 19 it ends before the team column at 200.
        FitPlayerName(shown, sizeof shown, name, NAMEWIDE - 1, gettextwidth, NAMEFORM_FULL);
        // Rows are 26 pixels apart from y 50, so place 3 sits at y 128.
        int y = ROWTOP + ROWSTEP * place;
        DrawShadowTextLeft(INK_ROW, shown, NAMEX, y);
        DrawShadowTextLeft(INK_ROW, FE_GetText(FET_NICKNAMES + rec.team), TEAMX, y);
        char distance[16];
        std::snprintf(distance, sizeof distance, "%d", (int)rec.distance);
        DrawShadowTextLeft(INK_ROW, distance, DISTANCEX, y);
    }
    restoretextstate(&text);
    restoredrawcontext(&context);
}

// Help takes the frame first. Otherwise presses count only while the screen is fully open and not
// already leaving. Any of the three buttons goes on; back leaves only when FE_PrevScreen returns
// nonzero.
void standingsinput()
{
    if (FE_HelpFrame(&ds.help, &ds.s.in, 0)) return;
    if (!FE_ScreenOpen(&ds.s) || ds.leaving) return;
    switch (ds.s.in.press) {
    case FEKEY_BUTTON1:
    case FEKEY_BUTTON2:
    case FEKEY_BUTTON3:
        FE_NextScreen();
        ds.leaving = 1;
        FE_LeaveScreen(&ds.s);
        break;
    case FEKEY_BACK:
        if (FE_PrevScreen()) {
            ds.leaving = 1;
            FE_LeaveScreen(&ds.s);
        }
        break;
    case FEKEY_HELP: FE_OpenHelp(&ds.help); break;
    default: break;
    }
}

void standingsdraw()
{
    int32_t f = ds.s.fraction;
    FE_BeginFrame(0);
    FE_RestoreBackground(ds.bttm, 0, f);
    // f runs from 0x10000 (away) to 0 (in place). The banner starts 160 pixels up and the table
    // 400 pixels down, so at f 0x8000 they are 80 and 200 pixels off.
    FE_DrawShape(ds.mn00, 0, -(int)(((int64_t)f * 160) >> 16));
    FE_DrawShapeAt(windowshape(ds.table), ds.blok->x,
                   ds.blok->y + (int)(((int64_t)f * 400) >> 16));
    FE_DrawHelp(ds.help.panel.dir, ds.inst, ds.help.panel.t);
    FE_Present();
}

// --- the set-up ------------------------------------------------------------------

enum : int32_t { ROW_ROUNDS = 0, ROW_ALTERNATE = 1, ROW_BATTERS = 2, SETUPROWS = 3 };

struct DERBY_SETUP {
    FE_SCREEN s;
    SHAPE_HEADER *bttm, *bann, *inst;
    SHAPE_HEADER *rowpic[SETUPROWS], *rowback[SETUPROWS], *rowlit[SETUPROWS];
    SHAPE_HEADER *mnrm, *malt;
    SHAPE_HEADER *mn[10];
    SHAPE_HEADER *spin[FE_SPINFRAMES];
    FE_ANIM spinner;
    FE_HELP help;
    // The three choices as menu indexes: rounds 0-3, alternate 0 or 1, batters 0-5.
    DERBY_CHOICES choices;
    // The row under the cursor: 0 rounds, 1 alternate, 2 batters.
    int32_t row;
    int32_t leaving;
};
DERBY_SETUP dsu;

void resetderbyscr()
{
    ds = DERBY_STANDINGS{};
    dsu = DERBY_SETUP{};
}

// Arrow keys change the row or its value and answer with the turn effect. Button 1 stores the
// choices and goes on; back goes back.
void setupinput()
{
    if (FE_HelpFrame(&dsu.help, &dsu.s.in, 0)) return;
    if (!FE_ScreenOpen(&dsu.s) || dsu.leaving) return;
    uint32_t press = dsu.s.in.press;
    switch (press) {
    case FEKEY_UP:
    case FEKEY_DOWN:
    case FEKEY_RIGHT:
    case FEKEY_LEFT:
        DerbySetupKey(&dsu.choices, &dsu.row, press);
        FE_Effect(FX_TURN);
        break;
    case FEKEY_BUTTON1:
        DerbySetupAccept(&dsu.choices);
        FE_NextScreen();
        dsu.leaving = 1;
        FE_LeaveScreen(&dsu.s);
        break;
    case FEKEY_BACK:
        // With no record the flow entered here from the main menu.
        if (!HasDerbyRecords()) flowidx--;
        if (FE_PrevScreen()) {
            dsu.leaving = 1;
            FE_LeaveScreen(&dsu.s);
        }
        break;
    case FEKEY_HELP: FE_OpenHelp(&dsu.help); break;
    default: break;
    }
}

void setupdraw()
{
    int32_t f = dsu.s.fraction;
    FE_BeginFrame(0);
    FE_RestoreBackground(dsu.bttm, 0, f);
    FE_DrawShape(dsu.bann, 0, -(int)(((int64_t)f * 160) >> 16));
    FE_DrawAnim(&dsu.spinner, FE_SPINX - (int)(((int64_t)f * 600) >> 16),
                dsu.bann->y + dsu.bann->height / 2);
    int dx = (int)(((int64_t)f * 640) >> 16);
    const DERBY_CHOICES &c = dsu.choices;
    // Rounds use frames 6-9 of mn, alternate picks one of two pictures, and batters uses frames
    // 0-5. The masks keep each index inside mn.
    SHAPE_HEADER *values[SETUPROWS] = {dsu.mn[6 + (c.rounds & 3)], c.alternate ? dsu.malt : dsu.mnrm,
                                       dsu.mn[c.batters % 6]};
    for (int32_t r = 0; r < SETUPROWS; r++) {
        // The row under the cursor gets its lit back and the others their plain back. All rows
        // slide in from the right by up to 640 pixels.
        FE_DrawShape(r == dsu.row ? dsu.rowlit[r] : dsu.rowback[r], dx, 0);
        FE_DrawShape(dsu.rowpic[r], dx, 0);
        FE_DrawShape(values[r], dx, 0);
    }
    FE_DrawHelp(dsu.help.panel.dir, dsu.inst, dsu.help.panel.t);
    FE_Present();
}

} // namespace

// Up and down move the row with wrap-around: from row 0, up gives (0 + 3 - 1) % 3 = 2. Left and
// right change the current row, and either one flips alternate. Adding 3 of 4 or 5 of 6 steps back
// one without going negative: rounds 0 with left gives 3, and batters 0 gives 5.
void DerbySetupKey(DERBY_CHOICES *c, int32_t *row, uint32_t press)
{
    int32_t step = press == FEKEY_RIGHT ? 1 : press == FEKEY_LEFT ? -1 : 0;
    if (press == FEKEY_UP) *row = (*row + SETUPROWS - 1) % SETUPROWS;
    if (press == FEKEY_DOWN) *row = (*row + 1) % SETUPROWS;
    if (!step) return;
    switch (*row) {
    case ROW_ROUNDS: c->rounds = (c->rounds + (step > 0 ? 1 : 3)) % 4; break;
    case ROW_ALTERNATE: c->alternate = !c->alternate; break;
    default: c->batters = (c->batters + (step > 0 ? 1 : 5)) % 6; break;
    }
}

// Stores the choices twice. feparam gets the counts as played; gv.derby gets the raw indexes that
// FE_RunDerbySetup reads back.
void DerbySetupAccept(const DERBY_CHOICES *c)
{
    feparam.word[0] = c->batters + 1;
    // Rounds index 0-3 becomes 5, 10, 15 or 20, and batters index 0-5 becomes 1-6.
    feparam.word[1] = 5 * (c->rounds + 1);
    feparam.word[2] = c->alternate;
    gv.derby[0] = (uint8_t)c->batters;
    gv.derby[1] = (uint8_t)c->rounds;
    gv.derby[2] = (uint8_t)c->alternate;
}

void FE_RunDerbyStandings()
{
    ds = DERBY_STANDINGS{};
    FE_BeginScreen(&ds.s, 0);
    const SHAPE_FILE *bank = FE_LoadBank(FEF_DERBYSTA);
    SHAPE_HEADER *found[4];
    // The string holds four four-letter shape names, and found follows their order.
    locateshapes(bank, "bttmblokinstmn00", found);
    ds.bttm = found[0];
    ds.blok = found[1];
    ds.inst = found[2];
    ds.mn00 = found[3];
    ds.med = FE_LoadFile(FEF_MEDFONT);
    FE_ClearScreenPalette(FE_ShapePalette(FEF_DERBYSTA, ds.bttm));
    FE_ScreenTextColours();
    // The window takes the size of blok, whose position it is drawn at. Its records are drawn once
    // here, not each frame.
    ds.table = newwindow(ds.blok->width, ds.blok->height, 0);
    drawrecords();
    FE_Effect(FX_ENTER);
    while (!ds.s.done) {
        FE_StepScreen(&ds.s);
        standingsinput();
        // Music starts on the first frame a screen stands open while femusicstart is set. Clearing
        // the flag keeps it from starting again.
        if (femusicstart && FE_ScreenOpen(&ds.s)) {
            StartMusic();
            femusicstart = 0;
        }
        standingsdraw();
    }
    // The final redraw uses bttm from the bank, so it comes before the bank is released.
    FE_FinalRedraw(ds.bttm);
    deletewindow(ds.table);
    ds.table = nullptr;
    FE_ReleaseFile(FEF_DERBYSTA);
    FE_ReleaseFile(FEF_MEDFONT);
}

void FE_RunDerbySetup()
{
    dsu = DERBY_SETUP{};
    FE_BeginScreen(&dsu.s, 15);
    const SHAPE_FILE *bank = FE_LoadBank(FEF_HOMERUND);
    SHAPE_HEADER *found[14];
    // The assignments below follow the string's order of fourteen names, with the three lit backs
    // last.
    locateshapes(bank, "bttmbanninstballbalkmodemodkmnrmmaltplayplakbalhmodhplah", found);
    dsu.bttm = found[0];
    dsu.bann = found[1];
    dsu.inst = found[2];
    dsu.rowpic[0] = found[3];
    dsu.rowback[0] = found[4];
    dsu.rowpic[1] = found[5];
    dsu.rowback[1] = found[6];
    dsu.mnrm = found[7];
    dsu.malt = found[8];
    dsu.rowpic[2] = found[9];
    dsu.rowback[2] = found[10];
    dsu.rowlit[0] = found[11];
    dsu.rowlit[1] = found[12];
    dsu.rowlit[2] = found[13];
    FE_GetFrames(bank, 10, dsu.mn);
    FE_GetFrames(FE_LoadBank(FEF_SPINBALL), FE_SPINFRAMES, dsu.spin);
    FE_InitAnim(&dsu.spinner, dsu.spin, FE_SPINFRAMES, FE_SPINTICKS, 0, 0);
    // Each stored byte is masked into its row's range: rounds & 3, alternate & 1, batters % 6.
    dsu.choices = DERBY_CHOICES{gv.derby[1] & 3, gv.derby[2] & 1, gv.derby[0] % 6};
    FE_ClearScreenPalette(FE_ShapePalette(FEF_HOMERUND, dsu.bttm));
    FE_ScreenTextColours();
    FE_Effect(FX_ENTER);
    while (!dsu.s.done) {
        FE_StepScreen(&dsu.s);
        // The spinning ball advances by this frame's elapsed ticks before input and drawing.
        FE_AdvanceAnim(&dsu.spinner, (int32_t)dsu.s.in.elapsed);
        setupinput();
        if (femusicstart && FE_ScreenOpen(&dsu.s)) {
            StartMusic();
            femusicstart = 0;
        }
        setupdraw();
    }
    FE_FinalRedraw(dsu.bttm);
    FE_ReleaseFile(FEF_HOMERUND);
    FE_ReleaseFile(FEF_SPINBALL);
}
