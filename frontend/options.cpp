// options.cpp - screen 7, the options: a carousel of eight items, each
// opening one panel: an on/off switch, the volume panel, or the credits.
#include "frontend/options.h"
#include "frontend/credits.h"
#include "frontend/fecommon.h"
#include "frontend/screens.h"

#include "audio/sndpxp.h"
#include "cmn/createw.h"
#include "cmn/drawctx.h"
#include "cmn/loadshp.h"
#include "font/textman.h"
#include "pc/machine.h"
#include "fekit/feanim.h"
#include "fekit/fedraw.h"
#include "fekit/fefiles.h"
#include "fekit/fehelp.h"
#include "fekit/fescreen.h"
#include "instdat/install.h"
#include "game/options.h"
#include "tga/movdfl.h"

namespace
{

constexpr int32_t FEF_OPTIONS = 11;
constexpr uint32_t REPEATMASK = 0x60f;
constexpr int BALLFRAMES = FE_BUTTONFRAMES;
constexpr int ZOOMX = 320, ZOOMY = 320;
constexpr int CHOICEFRAME = OPTIONITEMS; // frames 8 and 9: choice 0 and 1
constexpr int VOLUMES = 4;
constexpr int32_t FET_MUSICSETS = 188;
constexpr int MUSICNAMEX = 382, MUSICNAMEDY = 7;
// The credits roll's window on the panel, and where its lines stand.
constexpr int ROLLX0 = 100, ROLLX1 = 505, ROLLY0 = 45, ROLLY1 = 435;
constexpr int ROLLX = 65;

// What toggles an on/off switch, and what moves a volume or the music set.
constexpr uint32_t TOGGLEKEYS =
    FEKEY_UP | FEKEY_DOWN | FEKEY_RIGHT | FEKEY_LEFT | FEKEY_F9 | FEKEY_F10;
constexpr uint32_t RAISEKEYS = FEKEY_RIGHT | FEKEY_F10;
constexpr uint32_t LOWERKEYS = FEKEY_LEFT | FEKEY_F9;

// The volume panel's four volumes: each row's setter (which clamps and
// stores into gv) and its byte of gv.
struct VOLUME_ROW {
    void (*set)(int32_t);
    uint8_t *value;
};
const VOLUME_ROW volumerows[VOLUMES] = {
    {SetMusicVolume, &gv.musicvol},
    {SetEffectsVolume, &gv.sfxvol},
    {SetSpeechVolume, &gv.speechvol},
    {SetCrowdVolume, &gv.crowdvol},
};

// The on/off items: the bits of gv.options the choice stands for, or one
// of the two leagues' DH words.
enum SWITCH_KIND : int32_t { SW_NONE, SW_BITS, SW_DH0, SW_DH1 };
struct SWITCH {
    int32_t kind;
    uint32_t mask;
};
const SWITCH switches[OPTIONITEMS] = {
    {SW_BITS, GVO_LEVEL}, // assisted fielding
    {SW_DH0, 0},          // DH in league 0's parks
    {SW_DH1, 0},          // DH in league 1's parks
    {SW_NONE, 0},         // sound: the volume panel
    {SW_BITS, 1u << 0},   // radar gun
    {SW_BITS, 1u << 3},   // errors
    {SW_BITS, 1u << 1},   // fielding aid
    {SW_NONE, 0},         // credits
};

struct OPTIONS_SCREEN {
    FE_SCREEN s;
    SHAPE_HEADER *bttm, *bann, *inst, *bloc, *slid, *hlbg, *blk1, *crdt;
    SHAPE_HEADER *cpu[4]; // located with the bank, not drawn
    SHAPE_HEADER *labels[OPTIONITEMS];
    SHAPE_HEADER *choices[2];
    SHAPE_HEADER *balls[BALLFRAMES];
    SHAPE_HEADER *spin[FE_SPINFRAMES];
    FE_ANIM spinner;
    FE_CAROUSEL carousel;
    FE_HELP help;
    FE_PANEL panel; // the open item's panel
    int32_t open;   // its item
    int32_t choice[OPTIONITEMS];
    int32_t row; // the volume panel's row
    // As the panel opened: the item's choice, the four volumes, the set.
    int32_t savedchoice;
    int32_t savedvolume[VOLUMES];
    int32_t savedset;
    int32_t credittimer;
    int32_t creditpos;
    WINDOW_HEADER *volwindow; // the volume panel drawn whole, then zoomed
};

OPTIONS_SCREEN op;

// The screen's blocks went with the PC's memory.
void resetoptions()
{
    op = OPTIONS_SCREEN{};
}
PC_RESET optionsreset(resetoptions);

// --- set-up -----------------------------------------------------------------

void locatepictures(const SHAPE_FILE *bank)
{
    SHAPE_HEADER *found[8];
    locateshapes(bank, "bttmbanninstblocslidhlbgblk1crdt", found);
    op.bttm = found[0];
    op.bann = found[1];
    op.inst = found[2];
    op.bloc = found[3];
    op.slid = found[4];
    op.hlbg = found[5];
    op.blk1 = found[6];
    op.crdt = found[7];
    locateshapes(bank, "cpukcpuncpupcpuf", op.cpu);
    FE_GetFrames(bank, OPTIONITEMS, op.labels);
    for (int c = 0; c < 2; c++) {
        char name[5];
        FE_FrameName(CHOICEFRAME + c, name);
        locateshapes(bank, name, &op.choices[c]);
    }
}

void setup()
{
    op = OPTIONS_SCREEN{};
    FE_BeginScreen(&op.s, REPEATMASK);
    locatepictures(FE_LoadBank(FEF_OPTIONS));
    FE_GetFrames(FE_LoadBank(FEF_SPINBALL), FE_SPINFRAMES, op.spin);
    FE_GetFrames(FE_LoadBank(FEF_BALLS), BALLFRAMES, op.balls);
    FE_InitAnim(&op.spinner, op.spin, FE_SPINFRAMES, FE_SPINTICKS, 0, 0);
    op.carousel.count = OPTIONITEMS;
    op.creditpos = CREDITSTART;
    ReadOptionChoices(op.choice);
    op.volwindow = newwindow(op.bloc->width, op.bloc->height, 0);
    setfont(builtinfont);
    settextblend(0);
    textcolour(6, 255);
    FE_ClearScreenPalette(FE_ShapePalette(FEF_OPTIONS, op.bttm));
    FE_ScreenTextColours();
    FE_Effect(FX_ENTER);
}

// --- the carousel -------------------------------------------------------------

void openpanel()
{
    int32_t item = op.carousel.item;
    FE_Effect(FX_OPEN);
    op.open = item;
    op.panel.dir = 1;
    op.carousel.pressed = fepressticks;
    op.savedchoice = op.choice[item];
    for (int r = 0; r < VOLUMES; r++)
        op.savedvolume[r] = *volumerows[r].value;
    op.savedset = GetMusicSet();
    if (item == OPT_CREDITS) {
        StartCreditsMusic();
        op.credittimer = 0;
        op.creditpos = CREDITSTART;
    }
    if (item == OPT_SOUND) op.row = 0;
}

void carouselinput(uint32_t press)
{
    switch (press) {
    case FEKEY_LEFT: FE_CarouselNext(&op.carousel); break;
    case FEKEY_RIGHT: FE_CarouselPrevious(&op.carousel); break;
    case FEKEY_BUTTON1: openpanel(); break;
    case FEKEY_BACK:
        FE_ReturnToPrevious();
        FE_LeaveScreen(&op.s);
        break;
    case FEKEY_HELP: FE_OpenHelp(&op.help); break;
    default: break;
    }
}

// --- the panels -----------------------------------------------------------------

void closepanel()
{
    FE_Effect(FX_CLOSE);
    op.panel.dir = -1;
    if (op.open == OPT_CREDITS) RestoreMusic();
}

void switchinput(uint32_t press)
{
    if (press != 0 && (press & TOGGLEKEYS) == press) {
        FE_Effect(FX_TURN);
        op.choice[op.open] ^= 1;
    } else if (press == FEKEY_BUTTON1) {
        closepanel();
    } else if (press == FEKEY_BACK) {
        op.choice[op.open] = op.savedchoice;
        FE_Effect(FX_REFUSE);
        closepanel();
    } else if (press == FEKEY_HELP) {
        FE_OpenHelp(&op.help);
    }
}

void changeset(int32_t step)
{
    SkipMusicTrack();
    SetMusicSet((GetMusicSet() + step) % NUMMUSICSETS);
    StartMusic();
}

void cancelvolumes()
{
    FE_Effect(FX_REFUSE);
    for (int r = 0; r < VOLUMES; r++)
        volumerows[r].set(op.savedvolume[r]);
    if (GetMusicSet() != op.savedset) {
        SkipMusicTrack();
        SetMusicSet(op.savedset);
        StartMusic();
    }
    closepanel();
}

// A held key moves the volume by the ticks that passed, so the speed is
// the same at any frame rate.
void holdvolume(uint32_t held, uint32_t elapsed)
{
    if (op.row >= VOLUMES) return;
    const VOLUME_ROW &v = volumerows[op.row];
    if (held & RAISEKEYS) v.set(*v.value + (int32_t)elapsed);
    if (held & LOWERKEYS) v.set(*v.value - (int32_t)elapsed);
}

void volumeinput(uint32_t press, uint32_t held, uint32_t elapsed)
{
    if (press == FEKEY_UP) {
        FE_Effect(FX_MOVE);
        op.row = (op.row + VOLUMEROWS - 1) % VOLUMEROWS;
    } else if (press == FEKEY_DOWN) {
        FE_Effect(FX_MOVE);
        op.row = (op.row + 1) % VOLUMEROWS;
    } else if (press == FEKEY_BUTTON1) {
        closepanel();
        return;
    } else if (press == FEKEY_BACK) {
        cancelvolumes();
        return;
    } else if (press == FEKEY_HELP) {
        FE_OpenHelp(&op.help);
        return;
    } else if (op.row == MUSICSETROW && press != 0 && (press & RAISEKEYS) == press) {
        changeset(1);
    } else if (op.row == MUSICSETROW && press != 0 && (press & LOWERKEYS) == press) {
        changeset(NUMMUSICSETS - 1);
    }
    holdvolume(held, elapsed);
}

void input()
{
    if (FE_HelpFrame(&op.help, &op.s.in, 0)) return;
    uint32_t press = op.s.in.press;
    if (FE_PanelOpen(&op.panel)) {
        if (op.open == OPT_SOUND)
            volumeinput(press, op.s.in.held, op.s.in.elapsed);
        else
            switchinput(press);
        return;
    }
    if (FE_ScreenOpen(&op.s) && !FE_PanelShown(&op.panel) && FE_CarouselStill(&op.carousel))
        carouselinput(press);
}

// The roll runs while its panel is shown; its clock starts as it opens.
void stepcredits(uint32_t elapsed)
{
    if (op.open != OPT_CREDITS || !FE_PanelShown(&op.panel)) return;
    op.creditpos = StepCredits(&op.credittimer, op.creditpos, elapsed);
}

// --- drawing --------------------------------------------------------------------

int32_t barwidth(int32_t volume)
{
    return (int32_t)(((int64_t)volume * 516 * op.slid->width) >> 16);
}

// The panel with the current row's highlight and the four bars, each cut
// at its volume, drawn into the panel's own window.
void composevolumes()
{
    DRAW_CONTEXT context;
    savedrawcontext(&context);
    setwindow(op.volwindow);
    resetclip();
    int bx = op.bloc->x, by = op.bloc->y;
    drawshapeb(op.bloc, 0, 0);
    drawshapetransb(op.hlbg, op.hlbg->x - bx, volumerowy[op.row] - by);
    for (int r = 0; r < VOLUMES; r++) {
        int x = op.slid->x - bx;
        int y = volumerowy[r] + (op.hlbg->height - op.slid->height) / 2 - by;
        int w = barwidth(*volumerows[r].value);
        if (w <= 0) continue;
        setclip(x, x + w, y, y + op.slid->height);
        drawshapetransb(op.slid, x, y);
        resetclip();
    }
    restoredrawcontext(&context);
}

void drawvolumes()
{
    composevolumes();
    const SHAPE_HEADER *panel = windowshape(op.volwindow);
    int32_t t = op.panel.t;
    if (t >= FE_FULL) {
        FE_DrawShapeAt(panel, op.bloc->x, op.bloc->y);
        if (FE_PanelOpen(&op.panel))
            FE_TextCentred(1, FE_GetText(FET_MUSICSETS + GetMusicSet()), MUSICNAMEX,
                           volumerowy[MUSICSETROW] + MUSICNAMEDY);
        return;
    }
    int cx = op.bloc->x + op.bloc->width / 2, cy = op.bloc->y + op.bloc->height / 2;
    int x = ZOOMX + (int)((int64_t)(cx - ZOOMX) * t / FE_FULL);
    int y = ZOOMY + (int)((int64_t)(cy - ZOOMY) * t / FE_FULL);
    int w = (int)((int64_t)panel->width * t / FE_FULL),
        h = (int)((int64_t)panel->height * t / FE_FULL);
    // The panel's window has its hot spot at its top-left corner: it is
    // placed by that corner, so that the rectangle restored under it next
    // frame is the one it covered (centred on its hot spot it spilled past
    // its rectangle and a torn copy stayed on the wheel).
    if (w > 0 && h > 0) FE_DrawScaled(w, h, panel, x - w / 2, y - h / 2);
}

void drawcredits()
{
    FE_ZoomShape(op.crdt, ZOOMX, ZOOMY, op.panel.t);
    if (!FE_PanelOpen(&op.panel)) return;
    WINDOW_HEADER saved = curwindow;
    setclip(ROLLX0, ROLLX1, ROLLY0, ROLLY1);
    RollCredits(op.creditpos, ROLLX);
    setclip(saved.minx, saved.maxx, saved.miny, saved.maxy);
}

void drawpanel()
{
    if (op.panel.t <= 0) return;
    if (op.open == OPT_SOUND)
        drawvolumes();
    else if (op.open == OPT_CREDITS)
        drawcredits();
    else
        FE_ZoomButton(op.blk1, &op.choices[op.choice[op.open] & 1], nullptr, ZOOMX, ZOOMY,
                      op.panel.t);
}

void draw()
{
    int32_t f = op.s.fraction;
    FE_BeginFrame(0);
    FE_RestoreBackground(op.bttm, 0, f);
    FE_DrawShape(op.bann, 0, -(int)(((int64_t)f * 100) >> 16));
    FE_DrawAnim(&op.spinner, FE_SPINX - (int)(((int64_t)f * 640) >> 16),
                op.bann->y + op.bann->height / 2);
    FE_DrawCarousel(op.balls, op.labels, OPTIONITEMS, op.carousel.turn, op.carousel.item,
                    op.carousel.pressed, (int32_t)op.s.in.elapsed, f, FE_EllipsePath);
    drawpanel();
    FE_DrawHelp(op.help.panel.dir, op.inst, op.help.panel.t);
    FE_Present();
}

// --- leaving ----------------------------------------------------------------------

void leave()
{
    FE_FinalRedraw(op.bttm);
    FE_ReleaseFile(FEF_OPTIONS);
    FE_ReleaseFile(FEF_SPINBALL);
    FE_ReleaseFile(FEF_BALLS);
    deletewindow(op.volwindow);
    op.volwindow = nullptr;
    StoreOptionChoices(op.choice);
}

} // namespace

void ReadOptionChoices(int32_t *choice)
{
    for (int i = 0; i < OPTIONITEMS; i++) {
        const SWITCH &sw = switches[i];
        switch (sw.kind) {
        case SW_BITS: choice[i] = (gv.options & sw.mask) == 0; break;
        case SW_DH0: choice[i] = gv.dhleague0 == 0; break;
        case SW_DH1: choice[i] = gv.dhleague1 == 0; break;
        default: choice[i] = 0; break;
        }
    }
}

// A level of assisted fielding above 1 comes back as 1: the switch knows
// only off and on.
void StoreOptionChoices(const int32_t *choice)
{
    for (int i = 0; i < OPTIONITEMS; i++) {
        const SWITCH &sw = switches[i];
        int32_t on = 1 - (choice[i] & 1);
        uint32_t lowbit = sw.mask & (~sw.mask + 1);
        switch (sw.kind) {
        case SW_BITS: gv.options = (gv.options & ~sw.mask) | (on ? lowbit : 0); break;
        case SW_DH0: gv.dhleague0 = on; break;
        case SW_DH1: gv.dhleague1 = on; break;
        default: break;
        }
    }
}

void FE_RunOptions()
{
    setup();
    while (!op.s.done) {
        FE_StepScreen(&op.s);
        FE_AdvanceAnim(&op.spinner, (int32_t)op.s.in.elapsed);
        FE_StepCarousel(&op.carousel, op.s.in.elapsed);
        FE_StepPanel(&op.panel, op.s.in.elapsed);
        stepcredits(op.s.in.elapsed);
        input();
        draw();
    }
    leave();
}
