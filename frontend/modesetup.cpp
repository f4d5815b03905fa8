// modesetup.cpp - screens 12 (series set-up) and 27 (playoff set-up): a
// carousel of choices, each opening an editor that zooms open about
// (320, 320), and the item that creates the series or goes on to the
// bracket. One table describes each screen.
#include "frontend/modesetup.h"
#include "frontend/fecommon.h"
#include "frontend/screens.h"

#include "cmn/debug.h"
#include "cmn/loadshp.h"
#include "fekit/feanim.h"
#include "fekit/fedraw.h"
#include "fekit/fefiles.h"
#include "fekit/fehelp.h"
#include "fekit/fescreen.h"
#include "game/options.h"
#include "instdat/install.h"
#include "league/loadsave.h"
#include "league/series.h"
#include "pc/machine.h"

namespace
{

// One carousel ball picture per frame.
constexpr int BALLFRAMES = FE_BUTTONFRAMES;
// The point that every editor zooms open about.
constexpr int ZOOMX = 320, ZOOMY = 320;
// Item arrays are sized for the playoff screen, the longer of the two.
constexpr int MAXITEMS = PLAYOFFSETUPITEMS;
// The highest value index of each editor: four lengths, five innings choices and five injury
// settings.
constexpr int32_t LASTLENGTH = 3, LASTINNINGS = 4, LASTINJURY = 4;
// The highest team index accepted for a new series.
constexpr int32_t LASTTEAM = 29;

// An item's editor: the panel, the value pictures (numbered frames from
// first, or four-letter tags), the word drawn with them, the number of
// values and the keys that step forward and back.
enum EDITOR : int32_t { ED_NONE, ED_LENGTH, ED_INNINGS, ED_INJURY };
// One table per screen: its bank, its item count, its repeat mask, the keys that open an editor or
// choose the last item, the keys that close an editor, the first numbered frames of the length and
// innings pictures, and the editor of each item, with ED_NONE marking the last.
struct SETUP_SCREEN {
    int32_t file;
    int32_t items;
    uint32_t repeatmask;
    uint32_t openkeys; // the buttons that open an editor or choose the last item
    uint32_t closekeys;
    int32_t lengthframe, inningsframe; // first numbered frame of each
    EDITOR editors[MAXITEMS];
};

// Series: both buttons open and close; three editors, then the go-on item.
const SETUP_SCREEN seriessetup = {FEF_SERIESSE,
                                  SERIESSETUPITEMS,
                                  16,
                                  FEKEY_BUTTON1 | FEKEY_BUTTON2,
                                  FEKEY_BUTTON1 | FEKEY_BUTTON2 | FEKEY_BACK,
                                  9,
                                  4,
                                  {ED_LENGTH, ED_INNINGS, ED_INJURY, ED_NONE}};
// Playoffs: only the first button opens; three length editors, innings and injuries, then the
// go-on item.
const SETUP_SCREEN playoffsetup = {
    FEF_PLAYSETU,
    PLAYOFFSETUPITEMS,
    16,
    FEKEY_BUTTON1,
    FEKEY_BUTTON1 | FEKEY_BACK,
    6,
    10,
    {ED_LENGTH, ED_LENGTH, ED_LENGTH, ED_INNINGS, ED_INJURY, ED_NONE}};

// Five injury picture tags, one per value index.
const char injurytags[] = "srlosrl1srl3srl7srln";

struct MODE_SETUP {
    const SETUP_SCREEN *def;
    FE_SCREEN s;
    SHAPE_HEADER *bttm, *bann, *inst, *serk, *innk, *srlk, *game, *inni;
    // "GAME" and "INNING" under a choice of one, the plurals when the bank
    // has no singular.
    SHAPE_HEADER *game1, *inning1;
    SHAPE_HEADER *lengths[LASTLENGTH + 1];
    SHAPE_HEADER *innings[LASTINNINGS + 1];
    SHAPE_HEADER *injuries[LASTINJURY + 1];
    SHAPE_HEADER *labels[MAXITEMS];
    SHAPE_HEADER *balls[BALLFRAMES];
    SHAPE_HEADER *spin[FE_SPINFRAMES];
    FE_ANIM spinner;
    FE_CAROUSEL carousel;
    FE_HELP help;
    FE_PANEL panel; // the open editor
    // open is the item whose editor the panel shows; choice holds each item's value index.
    int32_t open;
    int32_t choice[MAXITEMS];
    int32_t leaving;
};

MODE_SETUP ms;

void resetmodesetup()
{
    ms = MODE_SETUP{};
}
PC_RESET modesetupreset(resetmodesetup);

int32_t held(int32_t v, int32_t last)
{
    // Clamps v to 0..last: -1 gives 0, and 7 with a last of 4 gives 4.
    return v < 0 ? 0 : v > last ? last : v;
}

int32_t valuecount(EDITOR e)
{
    // A length has 4 values; innings and injuries have 5 each.
    return e == ED_LENGTH ? LASTLENGTH + 1 : e == ED_INNINGS ? LASTINNINGS + 1 : LASTINJURY + 1;
}

void locatepictures(const SHAPE_FILE *bank)
{
    SHAPE_HEADER *found[8];
    locateshapes(bank, "bttmbanninstserkinnksrlkgameinni", found);
    ms.bttm = found[0];
    ms.bann = found[1];
    ms.inst = found[2];
    ms.serk = found[3];
    ms.innk = found[4];
    ms.srlk = found[5];
    ms.game = found[6];
    ms.inni = found[7];
    // The singular words are optional in the bank; without them the plural is used.
    ms.game1 = locateshapequiet(bank, "gam1");
    ms.inning1 = locateshapequiet(bank, "inn1");
    if (!ms.game1) ms.game1 = ms.game;
    if (!ms.inning1) ms.inning1 = ms.inni;
    locateshapes(bank, injurytags, ms.injuries);
    FE_GetFrames(bank, ms.def->items, ms.labels);
    char name[5];
    // The picture for value i is frame lengthframe + i. Series lengths are frames 9 to 12 and
    // playoff lengths 6 to 9; series innings are 4 to 8 and playoff innings 10 to 14.
    for (int i = 0; i <= LASTLENGTH; i++) {
        FE_FrameName(ms.def->lengthframe + i, name);
        ms.lengths[i] = locateshape(bank, name);
    }
    for (int i = 0; i <= LASTINNINGS; i++) {
        FE_FrameName(ms.def->inningsframe + i, name);
        ms.innings[i] = locateshape(bank, name);
    }
}

void setup(const SETUP_SCREEN *def)
{
    ms = MODE_SETUP{};
    ms.def = def;
    FE_BeginScreen(&ms.s, def->repeatmask);
    locatepictures(FE_LoadBank(def->file));
    FE_GetFrames(FE_LoadBank(FEF_BALLS), BALLFRAMES, ms.balls);
    FE_GetFrames(FE_LoadBank(FEF_SPINBALL), FE_SPINFRAMES, ms.spin);
    FE_LoadFile(FEF_MEDFONT);
    FE_InitAnim(&ms.spinner, ms.spin, FE_SPINFRAMES, FE_SPINTICKS, 0, 0);
    // The carousel has one position per item.
    ms.carousel.count = def->items;
    // The starting choices come from the saved values, clamped to each editor's range.
    if (def == &seriessetup)
        ReadSeriesSetupChoices(ms.choice);
    else
        ReadPlayoffSetupChoices(ms.choice);
    FE_ClearScreenPalette(FE_ShapePalette(def->file, ms.bttm));
    FE_ScreenTextColours();
    FE_Effect(FX_ENTER);
}

// The last item: the series is created, or the choices kept for the
// bracket; then the next screen of the flow.
void golater()
{
    FE_Effect(FX_CONFIRM);
    if (ms.def == &seriessetup) {
        // The three choices are stored, then a series is created for the two stored teams, each
        // clamped to 0..29. Games and innings are odd, 2 * choice + 1, so a length choice of 2
        // gives 5 games. The master save is then written.
        gv.series[0] = (uint8_t)ms.choice[0];
        gv.series[1] = (uint8_t)ms.choice[1];
        gv.series[2] = (uint8_t)ms.choice[2];
        NewSeries(held(gv.series[3], LASTTEAM), held(gv.series[4], LASTTEAM), 2 * ms.choice[0] + 1,
                  ms.choice[2], 2 * ms.choice[1] + 1);
        SaveMaster();
    } else {
        // Playoff choices are only stored here; nothing is created.
        gv.playoffs = (uint8_t)ms.choice[0];
        gv.playofflenlea = (uint8_t)ms.choice[1];
        gv.playofflenwor = (uint8_t)ms.choice[2];
        gv.playoffinnings = (uint8_t)ms.choice[3];
        gv.playoffinjuries = (uint8_t)ms.choice[4];
    }
    FE_NextScreen();
    // leaving blocks input; run leaves the screen once the press animation has ended.
    ms.leaving = 1;
}

void chooseitem()
{
    int32_t item = ms.carousel.item;
    // Setting the press time makes the carousel show the press.
    ms.carousel.pressed = fepressticks;
    if (ms.def->editors[item] == ED_NONE) {
        golater();
        return;
    }
    FE_Effect(FX_OPEN);
    ms.open = item;
    ms.panel.dir = 1;
}

void editorinput(uint32_t press)
{
    EDITOR e = ms.def->editors[ms.open];
    int32_t count = valuecount(e);
    int32_t &v = ms.choice[ms.open];
    // The injury editor steps with up and down; the others step with right and left.
    uint32_t up = e == ED_INJURY ? FEKEY_UP : FEKEY_RIGHT;
    uint32_t down = e == ED_INJURY ? FEKEY_DOWN : FEKEY_LEFT;
    if (press != 0 && (press == up || press == down)) {
        FE_Effect(e == ED_INJURY ? FX_MOVE : FX_TURN);
        // Adding count - 1 steps back with wrap: with 4 lengths, 0 goes back to 3.
        v = (v + (press == up ? 1 : count - 1)) % count;
    } else if (press & ms.def->closekeys) {
        FE_Effect(FX_CLOSE);
        ms.panel.dir = -1;
    } else if (press == FEKEY_HELP) {
        FE_OpenHelp(&ms.help);
    }
}

void input()
{
    if (FE_HelpFrame(&ms.help, &ms.s.in, 0)) return;
    uint32_t press = ms.s.in.press;
    // Editor keys are read only while the panel is fully open.
    if (FE_PanelOpen(&ms.panel)) {
        editorinput(press);
        return;
    }
    // The carousel takes keys only when the screen has opened, no panel is shown, the carousel has
    // stopped turning and the screen is not being left.
    if (!FE_ScreenOpen(&ms.s) || FE_PanelShown(&ms.panel) || !FE_CarouselStill(&ms.carousel) ||
        ms.leaving)
        return;
    if (press & ms.def->openkeys) {
        chooseitem();
        return;
    }
    switch (press) {
    // Right turns to the previous item and left to the next.
    case FEKEY_RIGHT: FE_CarouselPrevious(&ms.carousel); break;
    case FEKEY_LEFT: FE_CarouselNext(&ms.carousel); break;
    case FEKEY_BACK:
        FE_ReturnToPrevious();
        ms.leaving = 1;
        break;
    case FEKEY_HELP: FE_OpenHelp(&ms.help); break;
    default: break;
    }
}

void draweditor()
{
    if (ms.panel.t <= 0) return;
    int32_t v = ms.choice[ms.open];
    switch (ms.def->editors[ms.open]) {
    case ED_LENGTH:
        // Value 0 is a choice of one, so it is drawn with the singular word.
        FE_ZoomShapeGroup(ms.serk, ms.lengths[v], v == 0 ? ms.game1 : ms.game, ZOOMX, ZOOMY,
                          ms.panel.t);
        break;
    case ED_INNINGS:
        FE_ZoomShapeGroup(ms.innk, ms.innings[v], v == 0 ? ms.inning1 : ms.inni, ZOOMX, ZOOMY,
                          ms.panel.t);
        break;
    case ED_INJURY:
        FE_ZoomShapeGroup(ms.srlk, ms.injuries[v], nullptr, ZOOMX, ZOOMY, ms.panel.t);
        break;
    default: break;
    }
}

void draw()
{
    int32_t f = ms.s.fraction;
    FE_BeginFrame(0);
    FE_RestoreBackground(ms.bttm, 0, f);
    // At an f of 65536 the banner is 160 pixels up and the spinner 600 pixels left.
    FE_DrawShape(ms.bann, 0, -(int)(((int64_t)f * 160) >> 16));
    FE_DrawAnim(&ms.spinner, FE_SPINX - (int)(((int64_t)f * 600) >> 16),
                ms.bann->y + ms.bann->height / 2);
    FE_DrawCarousel(ms.balls, ms.labels, ms.def->items, ms.carousel.turn, ms.carousel.item,
                    ms.carousel.pressed, (int32_t)ms.s.in.elapsed, f, FE_TrianglePath);
    draweditor();
    FE_DrawHelp(ms.help.panel.dir, ms.inst, ms.help.panel.t);
    FE_Present();
}

void leave()
{
    FE_FinalRedraw(ms.bttm);
    FE_ReleaseFile(ms.def->file);
    FE_ReleaseFile(FEF_BALLS);
    FE_ReleaseFile(FEF_SPINBALL);
    FE_ReleaseFile(FEF_MEDFONT);
}

void run(const SETUP_SCREEN *def)
{
    setup(def);
    while (!ms.s.done) {
        FE_StepScreen(&ms.s);
        FE_AdvanceAnim(&ms.spinner, (int32_t)ms.s.in.elapsed);
        FE_StepCarousel(&ms.carousel, ms.s.in.elapsed);
        FE_StepPanel(&ms.panel, ms.s.in.elapsed);
        input();
        // The screen is left only once leaving is set, the carousel's press has ended and the
        // screen countdown is -1.
        if (ms.leaving && ms.carousel.pressed == 0 && ms.s.countdown == -1) FE_LeaveScreen(&ms.s);
        draw();
    }
    leave();
}

} // namespace

// Each saved value is clamped to its editor's range; the go-on item holds 0.
void ReadSeriesSetupChoices(int32_t *choice)
{
    choice[0] = held(gv.series[0], LASTLENGTH);
    choice[1] = held(gv.series[1], LASTINNINGS);
    choice[2] = held(gv.series[2], LASTINJURY);
    choice[3] = 0;
}

void ReadPlayoffSetupChoices(int32_t *choice)
{
    choice[0] = held(gv.playoffs, LASTLENGTH);
    choice[1] = held(gv.playofflenlea, LASTLENGTH);
    choice[2] = held(gv.playofflenwor, LASTLENGTH);
    choice[3] = held(gv.playoffinnings, LASTINNINGS);
    choice[4] = held(gv.playoffinjuries, LASTINJURY);
    choice[5] = 0;
}

void FE_RunSeriesSetup()
{
    run(&seriessetup);
}

void FE_RunPlayoffSetup()
{
    // Debug marks around the playoff run; the two stored league and world lengths are printed
    // afterwards.
    printdebug("Marker -1 \n");
    run(&playoffsetup);
    printdebug("\ngv.playofflenlea = %i\n", (int)gv.playofflenlea);
    printdebug("gv.playofflenwor = %i\n\n", (int)gv.playofflenwor);
}
