// createpl.cpp - screen 24, create-a-player: choosing a created free agent
// to overwrite when the pool is full, the profile page, the name typed from
// the key ring, the two pages of ratings, the preview recoloured by skin
// and hair, and the player stored as the screen ends.
#include "frontend/createpl.h"
#include "frontend/creatlib.h"
#include "frontend/fecommon.h"
#include "frontend/screens.h"

#include "cmn/debug.h"
#include "cmn/createw.h"
#include "cmn/getargb.h"
#include "cmn/keyboard.h"
#include "cmn/loadcall.h"
#include "cmn/loadshp.h"
#include "cmn/memman.h"
#include "cmn/inittmr.h"
#include "fekit/feanim.h"
#include "fekit/fedraw.h"
#include "fekit/fefiles.h"
#include "fekit/fehelp.h"
#include "fekit/fescreen.h"
#include "fekit/shadow.h"
#include "font/textman.h"
#include "game/feload.h"
#include "game/fetext.h"
#include "game/paths.h"
#include "league/loadsave.h"
#include "league/store.h"
#include "pc/machine.h"
#include "tga/movdfl.h"
#include "tga/scale.h"

#include <cstdio>
#include <cstring>

namespace
{

constexpr uint32_t REPEATMASK = 15;
constexpr uint32_t INK_TEXT = 1, INK_LOCKED = 2, INK_SHADOW = 0;
// The confirmation of a stored player: its box, centred on the pages, and
// how long it stands when no key is pressed (ticks of the game's timer).
constexpr int CONFIRMX = 430, CONFIRMY = 280, CONFIRMW = 300, CONFIRMH = 90;
constexpr int32_t CONFIRMTICKS = 250;
constexpr int NAMETEXTX = 6, NAMETEXTY = 15;
constexpr int PREVIEWX = 100, MIRRORX = 215;
constexpr int CARETEND = 6; // the caret's width past the name's end

enum CREATE_STATE : int32_t {
    CS_OVERWRITE, // choose a created free agent to overwrite
    CS_PROFILE,
    CS_NAME,
    CS_BATTER,
    CS_PITCHER,
};

struct CREATE_SCREEN {
    FE_SCREEN s;
    SHAPE_HEADER *bann, *btrb, *bttm, *inst, *nmfl, *nmhl, *cstm, *hili, *skbr, *powr, *batr, *ptch;
    SHAPE_HEADER *skins[3];
    SHAPE_HEADER *stances[3]; // open, even, closed
    SHAPE_HEADER *skinsets[3], *hairsets[3];
    SHAPE_HEADER *spin[FE_SPINFRAMES];
    FE_ANIM spinner;
    FE_HELP help;
    void *namefont;
    CREATED_PLAYER p;
    int32_t state;
    int32_t row;
    int32_t caret;
    int32_t cursor; // state 0: the created slot shown
    int32_t store;  // the player was finished: stored as the screen ends
    int32_t done;   // finished: the confirmation stands until a key or its time
    int32_t leaving;
};

CREATE_SCREEN cs;

void resetcreate()
{
    cs = CREATE_SCREEN{};
}
PC_RESET createreset(resetcreate);

// The colours a picture of "creatpal.fsh" stores: red, green and blue of
// each, 6 bits, as the picture's bytes.
void takecolours(const SHAPE_HEADER *set, int first, int count)
{
    // Refuses a missing picture or one with fewer pixels than three bytes per colour; the colour
    // bytes are read straight after the header, so 8 skin colours need a picture of at least 24
    // pixels.
    if (!set || set->width * set->height < count * 3) return;
    setpalette6(first, count, (const uint8_t *)(set + 1));
}

void takelooks()
{
    // The profile's skin and hair values pick which picture fills palette entries 176 to 183 and
    // 184 to 187; the modulo keeps the index inside the three-picture arrays.
    takecolours(cs.skinsets[cs.p.profile[PR_SKIN] % 3], CREATE_SKINFIRST, CREATE_SKINCOLOURS);
    takecolours(cs.hairsets[cs.p.profile[PR_HAIR] % 3], CREATE_HAIRFIRST, CREATE_HAIRCOLOURS);
}

void locate()
{
    // The twelve shapes come back in the order their names appear in the string, which is the
    // order the fields below are filled.
    SHAPE_HEADER *found[12];
    const SHAPE_FILE *bank = FE_LoadBank(FEF_CREATEPL);
    locateshapes(bank, "bannbtrbbttminstnmflnmhlcstmhiliskbrpowrbatrptch", found);
    cs.bann = found[0];
    cs.btrb = found[1];
    cs.bttm = found[2];
    cs.inst = found[3];
    cs.nmfl = found[4];
    cs.nmhl = found[5];
    cs.cstm = found[6];
    cs.hili = found[7];
    cs.skbr = found[8];
    cs.powr = found[9];
    cs.batr = found[10];
    cs.ptch = found[11];
    locateshapes(bank, "skn1skn2skn3", cs.skins);
    locateshapes(bank, "openevenclos", cs.stances);
    // This bank's pictures are only read as colour tables by takecolours and are never drawn.
    const SHAPE_FILE *colours = FE_LoadBank(FEF_CREATPAL);
    locateshapes(colours, "whitlatnblak", cs.skinsets);
    locateshapes(colours, "blndnharbhar", cs.hairsets);
    FE_GetFrames(FE_LoadBank(FEF_SPINBALL), FE_SPINFRAMES, cs.spin);
}

// The first created free agent that may be overwritten, else slot 0.
int32_t firstchoosable()
{
    for (int32_t slot = 0; slot < NUMCREATED; slot++)
        if (CreatedSlotChoosable(slot)) return slot;
    return 0;
}

// Loads the slot into a copy and takes only the name, profile and batter ratings, so cs.p.slot,
// confirmed, uniform and the pitcher ratings stay as they were and browsing never changes which
// slot a store would write.
void showslot(int32_t slot)
{
    cs.cursor = slot;
    CREATED_PLAYER view = cs.p;
    LoadCreatedPlayer(slot, &view);
    std::memcpy(cs.p.name, view.name, sizeof view.name);
    std::memcpy(cs.p.profile, view.profile, sizeof view.profile);
    std::memcpy(cs.p.batter, view.batter, sizeof view.batter);
    takelooks();
}

void setup()
{
    cs = CREATE_SCREEN{};
    cs.namefont = CheckLoadedFile(loadfileadr(MakeArtPath("20.fnt"), 0), MakeArtPath("20.fnt"));
    // A fresh random player is made before the pool is checked, so the profile page always has
    // values even when no created slot is chosen.
    NewCreatedPlayer(&cs.p);
    FE_BeginScreen(&cs.s, REPEATMASK);
    locate();
    FE_InitAnim(&cs.spinner, cs.spin, FE_SPINFRAMES, FE_SPINTICKS, 0, 0);
    FE_ClearScreenPalette(FE_ShapePalette(FEF_CREATEPL, cs.bttm));
    FE_ScreenTextColours();
    setfont(builtinfont);
    cs.state = CS_PROFILE;
    // With the free-agent pool full, StoreCreatedPlayer would find no free place, so the screen
    // starts by choosing a created free agent to overwrite.
    if (CountFreeAgents() >= ROSTERPLACES) {
        cs.state = CS_OVERWRITE;
        showslot(firstchoosable());
    }
    // Runs after the possible showslot so the palette matches whichever player now stands in cs.p.
    takelooks();
    FE_Effect(FX_ENTER);
}

void leave(int32_t store)
{
    // The choice to store is only acted on by finishscreen, after the screen's loop has ended.
    cs.store = store;
    cs.leaving = 1;
    FE_ReturnToPrevious();
    FE_LeaveScreen(&cs.s);
}

// --- input ----------------------------------------------------------------------------

void overwriteinput(uint32_t press)
{
    switch (press) {
    case FEKEY_UP:
    case FEKEY_DOWN: {
        // The move sound plays even at either end, where the cursor stays put.
        int32_t slot = cs.cursor + (press == FEKEY_UP ? -1 : 1);
        FE_Effect(FX_MOVE);
        if (slot >= 0 && slot < NUMCREATED) showslot(slot);
        break;
    }
    case FEKEY_BUTTON1:
    case FEKEY_SELECT:
        // A slot whose player is not on the free-agent team is refused and the overwrite page
        // stays open.
        if (!CreatedSlotChoosable(cs.cursor)) {
            FE_Effect(FX_REFUSE);
            break;
        }
        FE_Effect(FX_CONFIRM);
        // The full load sets p.slot, and for a pitcher the pitcher ratings too, so the finished
        // player overwrites this slot.
        LoadCreatedPlayer(cs.cursor, &cs.p);
        takelooks();
        cs.state = CS_PROFILE;
        cs.row = 0;
        break;
    case FEKEY_BACK: leave(0); break;
    case FEKEY_HELP: FE_OpenHelp(&cs.help); break;
    default: break;
    }
}

void profileinput(uint32_t press)
{
    switch (press) {
    case FEKEY_UP:
    case FEKEY_DOWN: {
        int32_t row = cs.row + (press == FEKEY_UP ? -1 : 1);
        FE_Effect(FX_MOVE);
        if (row >= 0 && row < CP_PROFILEROWS) cs.row = row;
        break;
    }
    case FEKEY_RIGHT:
    case FEKEY_LEFT:
        // StepProfile's result picks the sound; takelooks runs after every step so a changed skin
        // or hair recolours the preview at once.
        FE_Effect(StepProfile(cs.p.profile, cs.row, press == FEKEY_RIGHT ? 1 : -1) ? FX_TURN
                                                                                   : FX_REFUSE);
        takelooks();
        break;
    case FEKEY_BUTTON1:
        FE_Effect(FX_CONFIRM);
        cs.state = CS_BATTER;
        cs.row = 0;
        break;
    case FEKEY_BUTTON2:
        FE_Effect(FX_CONFIRM);
        // Keys already waiting are flushed before getkey starts reading the name.
        FE_FlushKeys();
        // The caret starts at the name's first byte even when a name is already there.
        cs.caret = 0;
        cs.state = CS_NAME;
        break;
    case FEKEY_BACK: leave(0); break;
    case FEKEY_HELP: FE_OpenHelp(&cs.help); break;
    default: break;
    }
}

void finish()
{
    // A pitcher's first confirm on the batter page opens the pitcher page instead of finishing.
    if (cs.state == CS_BATTER && cs.p.profile[PR_POSITION] == POS_P) {
        FE_Effect(FX_CONFIRM);
        cs.state = CS_PITCHER;
        cs.row = 0;
        return;
    }
    // The player is kept only after the name was entered with a confirm and holds text; otherwise
    // this confirm sends the player to name entry.
    if (cs.p.confirmed && NameHasText(cs.p.name)) {
        // The player hears and sees that he is kept before the screen goes.
        FE_Effect(FX_CONFIRM);
        cs.done = 1;
        return;
    }
    FE_Effect(FX_CONFIRM);
    FE_FlushKeys();
    cs.caret = 0;
    cs.state = CS_NAME;
}

void ratingsinput(uint32_t press)
{
    // Raise and lower change this array in place, so the page shown and the page edited stay the
    // same one.
    int32_t *page = cs.state == CS_PITCHER ? cs.p.pitcher : cs.p.batter;
    switch (press) {
    case FEKEY_UP:
    case FEKEY_DOWN: {
        int32_t row = cs.row + (press == FEKEY_UP ? -1 : 1);
        FE_Effect(FX_MOVE);
        if (row >= 0 && row < CP_RATINGS) cs.row = row;
        break;
    }
    case FEKEY_RIGHT: FE_Effect(RaiseRating(page, cs.row) ? FX_TURN : FX_REFUSE); break;
    case FEKEY_LEFT: FE_Effect(LowerRating(page, cs.row) ? FX_TURN : FX_REFUSE); break;
    case FEKEY_BUTTON1: finish(); break;
    case FEKEY_BACK:
        // Back steps from pitcher to batter to profile and never leaves the screen from a ratings
        // page.
        cs.state = cs.state == CS_PITCHER ? CS_BATTER : CS_PROFILE;
        cs.row = 0;
        break;
    case FEKEY_HELP: FE_OpenHelp(&cs.help); break;
    default: break;
    }
}

void nameinput()
{
    // Drains every waiting key this frame but stops once the state changes, so keys after Enter or
    // Escape are not typed.
    for (int key = getkey(); key != 0 && cs.state == CS_NAME; key = getkey()) {
        switch (TypeNameKey(cs.p.name, &cs.caret, key, cs.namefont)) {
        case NA_MOVED: FE_Effect(FX_MOVE); break;
        case NA_REFUSED: FE_Effect(FX_REFUSE); break;
        case NA_ENTER:
            printdebug("Something more than space %d\n", (int)cs.caret);
            // Only a name matching a preset changes the profile, ratings, arm slot and uniform;
            // takelooks follows because a preset may bring new skin and hair.
            CopyHiddenPlayer(cs.p.name, cs.p.profile, cs.p.batter, cs.p.pitcher, &cs.p.armslot,
                             &cs.p.uniform);
            takelooks();
            // The only place confirmed is set, which finish and StoreCreatedPlayer both require.
            cs.p.confirmed = 1;
            cs.state = CS_BATTER;
            cs.row = 0;
            FE_Effect(FX_CONFIRM);
            break;
        case NA_BLANK:
            printdebug(" Basic Mode\n");
            cs.p.confirmed = 0;
            cs.state = CS_PROFILE;
            FE_Effect(FX_REFUSE);
            break;
        case NA_CANCEL:
            cs.p.confirmed = 0;
            cs.state = CS_PROFILE;
            FE_Effect(FX_REFUSE);
            break;
        default: break;
        }
    }
}

void input()
{
    // An open help panel takes the whole frame's input.
    if (FE_HelpFrame(&cs.help, &cs.s.in, 0)) return;
    if (!FE_ScreenOpen(&cs.s) || cs.leaving) return;
    uint32_t press = cs.s.in.press;
    // Once done is set, input only counts ticks; example: starting from 1 with 10 ticks a frame,
    // the screen leaves with the player stored after 25 frames, or sooner on button 1 or back.
    if (cs.done) {
        cs.done += (int32_t)cs.s.in.elapsed;
        if (press == FEKEY_BUTTON1 || press == FEKEY_BACK || cs.done > CONFIRMTICKS) leave(1);
        return;
    }
    switch (cs.state) {
    case CS_OVERWRITE: overwriteinput(press); break;
    case CS_PROFILE: profileinput(press); break;
    case CS_NAME: nameinput(); break;
    default: ratingsinput(press); break;
    }
}

// --- drawing --------------------------------------------------------------------------

// Text centred on the row cursor's middle, 3 pixels higher, at a row.
void rowtext(const char *text, int dy, uint32_t colour)
{
    // Centred horizontally on the highlight shape.
    int x = cs.hili->x + cs.hili->width / 2;
    int y = cs.hili->y + cs.hili->height / 2 - 3 - gettextheight() / 2 + dy;
    FE_TextCentred(colour, text, x, y);
}

void profiletext(char *out, size_t size, int32_t row)
{
    int32_t v = cs.p.profile[row];
    const PROFILE_RANGE &r = profileranges[row];
    // Height is kept in inches, so 73 shows as 6' 1"; other text rows show the row's text number
    // plus the value.
    if (row == PR_HEIGHT)
        std::snprintf(out, size, "%d' %d\"", (int)(v / 12), (int)(v % 12));
    else if (row == PR_WEIGHT)
        std::snprintf(out, size, "%d lbs", (int)v);
    else
        std::snprintf(out, size, "%s", FE_GetText(r.text + v));
}

void drawprofile(uint32_t colour)
{
    FE_DrawShapeAt(cs.cstm, cs.cstm->x, cs.cstm->y);
    // Every row before the skin row is text; skin is shown as the three pictures instead.
    for (int32_t row = 0; row < PR_SKIN; row++) {
        char text[32];
        profiletext(text, sizeof text, row);
        rowtext(text, CREATE_PROFILEY[row], colour);
    }
    for (int s = 0; s < 3; s++)
        FE_DrawShapeAt(cs.skins[s], cs.skins[s]->x, cs.skins[s]->y);
    // Neither cursor is drawn while choosing a slot to overwrite.
    if (cs.state != CS_PROFILE) return;
    // The skin row's cursor slides across the three pictures by CREATE_SKINX rather than moving
    // down.
    if (cs.row == PR_SKIN)
        FE_DrawShapeAt(cs.skbr, cs.skbr->x + CREATE_SKINX[cs.p.profile[PR_SKIN] % 3], cs.skbr->y);
    else
        FE_DrawShapeAt(cs.hili, cs.hili->x, cs.hili->y + CREATE_PROFILEY[cs.row]);
}

void drawratings()
{
    const int32_t *page = cs.state == CS_PITCHER ? cs.p.pitcher : cs.p.batter;
    const SHAPE_HEADER *panel = cs.state == CS_PITCHER ? cs.ptch : cs.batr;
    FE_DrawShapeAt(panel, panel->x, panel->y);
    for (int i = 0; i < CP_RATINGS; i++) {
        int x = cs.powr->x,
            y = cs.hili->y + CREATE_RATINGY[i] + (cs.hili->height - cs.powr->height) / 2;
        // The bar's width is in proportion to the rating: a rating at CP_HIGHEST fills the whole
        // shape, half of that fills half.
        int w = cs.powr->width * page[i] / CP_HIGHEST;
        if (w > 0) {
            // The clip cuts the full bar shape to w pixels; the saved window is restored so later
            // drawing is not clipped.
            WINDOW_HEADER saved = curwindow;
            setclip(x, x + w, y, y + cs.powr->height);
            drawshapetransb(cs.powr, x, y);
            setclip(saved.minx, saved.maxx, saved.miny, saved.maxy);
            FE_AddRect(x - 1, x + w + 1, y - 1, y + cs.powr->height + 1);
        }
    }
    FE_DrawShapeAt(cs.hili, cs.hili->x, cs.hili->y + CREATE_RATINGY[cs.row]);
    char left[32];
    // The points left are the budget minus the page's sum, the same figure RaiseRating checks.
    std::snprintf(left, sizeof left, "POINTS LEFT %d", (int)(CP_BUDGET - SumRatings(page)));
    FE_TextCentred(INK_TEXT, left, panel->x + panel->width / 2, panel->y + panel->height - 18);
}

void drawcaret(int x, int y)
{
    // The caret is hidden for every other span of FE_CARETBLINK ticks, which makes it blink.
    if ((timerticks / FE_CARETBLINK) % 2 != 0) return;
    int from = x + gettextwidthn(cs.p.name, cs.caret);
    int width = CARETEND;
    // Under a character the caret is as wide as that character; past the name's end it takes
    // CARETEND pixels.
    if (cs.p.name[cs.caret] != 0) width = gettextwidthn(cs.p.name + cs.caret, 1);
    int under = y + gettextheight();
    // The shadow is drawn one pixel down and right before the line in text ink.
    fillrect(from + 1, under + 1, width, 1, INK_SHADOW);
    fillrect(from, under, width, 1, INK_TEXT);
    FE_AddRect(from - 1, from + width + 2, under - 1, under + 3);
}

void drawname(int slide)
{
    FE_DrawShapeAt(cs.nmfl, cs.nmfl->x - slide, cs.nmfl->y);
    if (cs.state == CS_NAME) FE_DrawShapeAt(cs.nmhl, cs.nmhl->x - slide, cs.nmhl->y);
    TEXT_STATE text;
    // The text state is saved and restored so the rest of the frame keeps the built-in font.
    savetextstate(&text);
    setfont(cs.namefont);
    int x = cs.nmfl->x + NAMETEXTX - slide, y = cs.nmfl->y + NAMETEXTY;
    uint32_t colour =
        cs.state == CS_OVERWRITE && !CreatedSlotChoosable(cs.cursor) ? INK_LOCKED : INK_TEXT;
    DrawShadowTextLeft(colour, cs.p.name, x, y);
    if (cs.state == CS_NAME) drawcaret(x, y);
    restoretextstate(&text);
}

// The batter as tall and as broad as his height and weight make him, facing
// the plate from his side of it.
void drawpreview()
{
    int32_t height = cs.p.profile[PR_HEIGHT], weight = cs.p.profile[PR_WEIGHT];
    // Example: height 72 and weight 200 give half = (100 + (-72)/5 + 10)/4 = (100 - 14 + 10)/4 =
    // 24 and h = 216, a figure 48 wide and 216 tall.
    int half = (weight / 2 + (180 - 3 * height) * 2 / 5 + 10) / 2 / 2;
    int h = 3 * height;
    if (half <= 0 || h <= 0) return;
    const SHAPE_HEADER *figure = cs.stances[cs.p.profile[PR_STANCE] % 3];
    int top = CREATE_FEETY - h;
    if (cs.p.profile[PR_BATS] == 0) {
        FE_DrawScaled(2 * half, h, figure, PREVIEWX - half, top);
        return;
    }
    // Any bats value but 0 is drawn around x 330, the mirror of PREVIEWX about MIRRORX, with a
    // negative width.
    int centre = 2 * MIRRORX - PREVIEWX;
    scaleshapeb(-2 * half, h, figure, centre - half, top);
    FE_AddRect(centre - half - 1, centre + half + 1, top - 1, CREATE_FEETY + 1);
}

// "PLAYER CREATED" and where he went, on a box over the pages.
void drawconfirmation()
{
    // The box's top left is (280, 235).
    int x0 = CONFIRMX - CONFIRMW / 2, y0 = CONFIRMY - CONFIRMH / 2;
    fillrect(x0, y0, CONFIRMW, CONFIRMH, INK_SHADOW);
    FE_AddRect(x0 - 1, x0 + CONFIRMW + 1, y0 - 1, y0 + CONFIRMH + 1);
    char line[64];
    std::snprintf(line, sizeof line, "%s", cs.p.name);
    FE_TextCentred(INK_TEXT, "PLAYER CREATED", CONFIRMX, y0 + 14);
    FE_TextCentred(INK_TEXT, line, CONFIRMX, y0 + 40);
    FE_TextCentred(INK_LOCKED, "joins the free agents", CONFIRMX, y0 + 62);
}

void draw()
{
    int32_t f = cs.s.fraction;
    // fraction is a 16.16 value: 32768, halfway, slides the pages 320 pixels left.
    int slide = (int)(((int64_t)f * 640) >> 16);
    FE_BeginFrame(0);
    FE_RestoreBackground(cs.bttm, 0, f);
    FE_DrawShape(cs.bann, 0, -(int)(((int64_t)f * 160) >> 16));
    FE_DrawShape(cs.btrb, -slide, 0);
    FE_DrawAnim(&cs.spinner, FE_SPINX - (int)(((int64_t)f * 600) >> 16),
                cs.bann->y + cs.bann->height / 2);
    drawname(slide);
    // The pages and preview are drawn only once the screen has fully slid in.
    if (f == 0) {
        if (cs.state == CS_BATTER || cs.state == CS_PITCHER)
            drawratings();
        else
            drawprofile(cs.state == CS_OVERWRITE && !CreatedSlotChoosable(cs.cursor) ? INK_LOCKED
                                                                                     : INK_TEXT);
        drawpreview();
    }
    // Drawn after the pages so the box lies over them.
    if (cs.done) drawconfirmation();
    FE_DrawHelp(cs.help.panel.dir, cs.inst, cs.help.panel.t);
    FE_Present();
}

void finishscreen()
{
    FE_FinalRedraw(cs.bttm);
    // Only a leave(1) stores; StoreCreatedPlayer itself still refuses an unconfirmed player.
    if (cs.store) StoreCreatedPlayer(&cs.p);
    // The name font lives from setup until here, after the last frame is drawn.
    freemem(cs.namefont);
    cs.namefont = nullptr;
    FE_ReleaseFile(FEF_CREATEPL);
    FE_ReleaseFile(FEF_SPINBALL);
    FE_ReleaseFile(FEF_CREATPAL);
}

} // namespace

void FE_RunCreatePlayer()
{
    // A created player lives in the master save: without one, nothing.
    if (!mastersave) {
        FE_Effect(FX_REFUSE);
        FE_ReturnToPrevious();
        return;
    }
    setup();
    // Each frame steps the screen, advances the spinner, reads input, then draws, so input sees
    // the elapsed ticks of this frame.
    while (!cs.s.done) {
        FE_StepScreen(&cs.s);
        FE_AdvanceAnim(&cs.spinner, (int32_t)cs.s.in.elapsed);
        input();
        draw();
    }
    finishscreen();
}

int32_t CreateScreenState()
{
    // cs keeps its state after the screen ends, so this reports the page the player left from.
    return cs.state;
}
