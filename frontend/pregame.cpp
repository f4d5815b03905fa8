// pregame.cpp - screen 11, the pre-game options.
#include "frontend/pregame.h"
#include "frontend/fecommon.h"
#include "frontend/screens.h"

#include "cmn/loadshp.h"
#include "fekit/feanim.h"
#include "fekit/fedraw.h"
#include "fekit/fefiles.h"
#include "fekit/fehelp.h"
#include "fekit/fescreen.h"
#include "game/game.h"
#include "instdat/install.h"
#include "game/options.h"
#include "pc/machine.h"

namespace
{

constexpr uint32_t REPEATMASK = 0x3f;
constexpr int BALLFRAMES = FE_BUTTONFRAMES;
constexpr int ZOOMX = 320, ZOOMY = 320;
constexpr int INNINGSCHOICES = 5;
constexpr int MAXCHOICES = 5;
constexpr int32_t LASTBATCAM = 2, LASTFIELDCAM = 3;

// The setting panels: the choices' pictures on their panel, the keys that
// step forward and back (a toggle steps either way), and the effect of a
// change.
struct SETTING {
    const char *panel;
    const char *choices; // tags, 4 characters each
    int count;
    uint32_t next, previous;
    int32_t effect;
};
const SETTING settings[PREGAMEITEMS] = {
    {nullptr, nullptr, 0, 0, 0, 0}, // play
    {"innk", nullptr, INNINGSCHOICES, FEKEY_RIGHT, FEKEY_LEFT,
     FX_TURN},                                                  // innings: numbered frames 8-12
    {nullptr, nullptr, 0, 0, 0, 0},                             // lineups
    {nullptr, nullptr, 0, 0, 0, 0},                             // stadium
    {"camk", "camlcammcamh", 3, FEKEY_UP, FEKEY_DOWN, FX_MOVE}, // batting camera
    {"auto", "lockautlautmauthauta", 5, FEKEY_UP, FEKEY_DOWN, FX_MOVE}, // fielding camera
    {"time", "daybnitb", 2, FEKEY_UP, FEKEY_DOWN, FX_MOVE},             // time of day
    {"blk1", "blknblkf", 2, FEKEY_RIGHT, FEKEY_LEFT, FX_MOVE},          // wind
};

struct PREGAME {
    FE_SCREEN s;
    SHAPE_HEADER *bttm, *bann, *inst, *inni;
    SHAPE_HEADER *labels[PREGAMEITEMS];
    SHAPE_HEADER *panels[PREGAMEITEMS];
    SHAPE_HEADER *pictures[PREGAMEITEMS][MAXCHOICES];
    SHAPE_HEADER *balls[BALLFRAMES];
    SHAPE_HEADER *spin[FE_SPINFRAMES];
    FE_ANIM spinner;
    FE_CAROUSEL carousel;
    FE_HELP help;
    FE_PANEL panel; // the open setting's panel
    int32_t open;   // its item
    int32_t saved;  // the choice when it opened
    int32_t choice[PREGAMEITEMS];
    int32_t leaving; // the screen closes when the press has run out
};

PREGAME pg;

// The screen's blocks went with the PC's memory.
void resetpregame()
{
    pg = PREGAME{};
}
PC_RESET pregamereset(resetpregame);

void locatepictures(const SHAPE_FILE *bank)
{
    SHAPE_HEADER *found[4];
    locateshapes(bank, "bttmbanninstinni", found);
    pg.bttm = found[0];
    pg.bann = found[1];
    pg.inst = found[2];
    pg.inni = found[3];
    FE_GetFrames(bank, PREGAMEITEMS, pg.labels);
    for (int i = 0; i < PREGAMEITEMS; i++) {
        const SETTING &st = settings[i];
        if (!st.panel) continue;
        pg.panels[i] = locateshape(bank, st.panel);
        for (int c = 0; c < st.count; c++) {
            char tag[5] = {};
            if (st.choices)
                for (int k = 0; k < 4; k++)
                    tag[k] = st.choices[4 * c + k];
            else
                FE_FrameName(PREGAMEITEMS + c, tag);
            pg.pictures[i][c] = locateshape(bank, tag);
        }
    }
}

// The item in front when the screen left for the stadium choice or the
// lineup editor: back from them the wheel stands where it was, not on
// "Play Ball" (one press there would start the game). Reached from any
// other screen it starts on "Play Ball".
int32_t returnitem;
void resetreturn()
{
    returnitem = 0;
}
PC_RESET returnreset(resetreturn);

void setup()
{
    pg = PREGAME{};
    if (prevscreen == SCREEN_STADIUM || prevscreen == SCREEN_LINEUP) pg.carousel.item = returnitem;
    returnitem = 0;
    FE_BeginScreen(&pg.s, REPEATMASK);
    locatepictures(FE_LoadBank(FEF_PREGAME));
    FE_GetFrames(FE_LoadBank(FEF_BALLS), BALLFRAMES, pg.balls);
    FE_GetFrames(FE_LoadBank(FEF_SPINBALL), FE_SPINFRAMES, pg.spin);
    FE_InitAnim(&pg.spinner, pg.spin, FE_SPINFRAMES, FE_SPINTICKS, 0, 0);
    pg.carousel.count = PREGAMEITEMS;
    ReadPreGameChoices(pg.choice);
    FE_ClearScreenPalette(FE_ShapePalette(FEF_PREGAME, pg.bttm));
    FE_ScreenTextColours();
    FE_Effect(FX_ENTER);
}

void opensetting(int32_t item)
{
    FE_Effect(FX_CONFIRM);
    FE_Effect(FX_OPEN);
    pg.open = item;
    pg.saved = pg.choice[item];
    pg.panel.dir = 1;
}

int lengthfixed()
{
    int32_t type = GetGameType();
    return type == GT_SEASON || type == GT_SERIES || type == GT_PLAYOFFS;
}

// The side of the first slot whose device pressed the button: the lineup
// editor shows that side's team.
int32_t pressingside()
{
    for (int32_t i = 0; i < NUMSLOTS; i++) {
        int32_t device = game.slots[i].device;
        if (device >= 0 && device < FE_CHANNELS && pg.s.in.channel[device].press == FEKEY_BUTTON1)
            return GetSlotSide(i) == SIDE_AWAY ? 1 : 0;
    }
    return 0;
}

void chooseitem()
{
    int32_t item = pg.carousel.item;
    switch (item) {
    case PRE_PLAY:
        FE_Effect(FX_CONFIRM);
        FE_NextScreen();
        pg.leaving = 1;
        break;
    case PRE_LINEUPS:
        // The lineup editor is refused until it is in the program, as in a
        // modem game.
        if (GetGameType() == GT_MODEM || !FE_ScreenBuilt(SCREEN_LINEUP)) {
            FE_Effect(FX_REFUSE);
            return;
        }
        feparam.word[0] = pressingside();
        FE_JumpToScreen(SCREEN_LINEUP);
        returnitem = item;
        FE_Effect(FX_CONFIRM);
        pg.leaving = 1;
        break;
    case PRE_STADIUM:
        FE_Effect(FX_CONFIRM);
        FE_JumpToScreen(SCREEN_STADIUM);
        returnitem = item;
        pg.leaving = 1;
        break;
    case PRE_INNINGS:
        // A season, a series and the playoffs set their games' length when
        // they were set up: one game of them is never changed here.
        if (lengthfixed()) {
            FE_Effect(FX_REFUSE);
            return;
        }
        opensetting(item);
        break;
    default: opensetting(item); break;
    }
    pg.carousel.pressed = feconfirmticks;
}

void settinginput(uint32_t press)
{
    const SETTING &st = settings[pg.open];
    int32_t &choice = pg.choice[pg.open];
    if (press != 0 && (press == st.next || press == st.previous)) {
        FE_Effect(st.effect);
        choice = (choice + (press == st.next ? 1 : st.count - 1)) % st.count;
    } else if (press == FEKEY_BUTTON1) {
        FE_Effect(FX_CLOSE);
        pg.panel.dir = -1;
    } else if (press == FEKEY_BACK) {
        choice = pg.saved;
        FE_Effect(FX_REFUSE);
        FE_Effect(FX_CLOSE);
        pg.panel.dir = -1;
    } else if (press == FEKEY_HELP) {
        FE_OpenHelp(&pg.help);
    }
}

void input()
{
    if (FE_HelpFrame(&pg.help, &pg.s.in, 0)) return;
    uint32_t press = pg.s.in.press;
    if (FE_PanelOpen(&pg.panel)) {
        settinginput(press);
        return;
    }
    if (!FE_ScreenOpen(&pg.s) || FE_PanelShown(&pg.panel) || !FE_CarouselStill(&pg.carousel) ||
        pg.leaving)
        return;
    switch (press) {
    case FEKEY_RIGHT: FE_CarouselNext(&pg.carousel); break;
    case FEKEY_LEFT: FE_CarouselPrevious(&pg.carousel); break;
    case FEKEY_BUTTON1: chooseitem(); break;
    case FEKEY_BACK:
        if (FE_PrevScreen()) FE_LeaveScreen(&pg.s);
        break;
    case FEKEY_HELP: FE_OpenHelp(&pg.help); break;
    default: break;
    }
}

void drawsetting()
{
    if (pg.panel.t <= 0) return;
    int32_t item = pg.open, c = pg.choice[item];
    if (item == PRE_INNINGS)
        FE_ZoomButton(pg.panels[item], &pg.pictures[item][c], pg.inni, ZOOMX, ZOOMY, pg.panel.t);
    else
        FE_ZoomShapeGroup(pg.panels[item], pg.pictures[item][c], nullptr, ZOOMX, ZOOMY, pg.panel.t);
}

void draw()
{
    int32_t f = pg.s.fraction;
    FE_BeginFrame(0);
    FE_RestoreBackground(pg.bttm, 0, f);
    FE_DrawShape(pg.bann, 0, -(int)(((int64_t)f * 160) >> 16));
    FE_DrawAnim(&pg.spinner, FE_SPINX - (int)(((int64_t)f * 600) >> 16),
                pg.bann->y + pg.bann->height / 2);
    FE_DrawCarousel(pg.balls, pg.labels, PREGAMEITEMS, pg.carousel.turn, pg.carousel.item,
                    pg.carousel.pressed, (int32_t)pg.s.in.elapsed, f, FE_TrianglePath);
    drawsetting();
    FE_DrawHelp(pg.help.panel.dir, pg.inst, pg.help.panel.t);
    FE_Present();
}

void leave()
{
    FE_FinalRedraw(pg.bttm);
    FE_ReleaseFile(FEF_PREGAME);
    FE_ReleaseFile(FEF_BALLS);
    FE_ReleaseFile(FEF_SPINBALL);
    StorePreGameChoices(pg.choice);
}

int32_t clampchoice(int32_t v, int32_t last)
{
    return v < 0 ? 0 : v > last ? last : v;
}

} // namespace

void ReadPreGameChoices(int32_t *choice)
{
    for (int i = 0; i < PREGAMEITEMS; i++)
        choice[i] = 0;
    choice[PRE_INNINGS] = clampchoice(gv.innings, INNINGSCHOICES - 1);
    choice[PRE_BATCAM] = clampchoice(gv.batcam, LASTBATCAM);
    choice[PRE_FIELDCAM] =
        (gv.flags & GVF_FIXEDCAM) ? 0 : 1 + clampchoice(gv.fieldcam, LASTFIELDCAM);
    choice[PRE_TIME] = (gv.flags & GVF_NIGHT) ? 1 : 0;
    choice[PRE_WIND] = (gv.flags & GVF_WIND) ? 0 : 1;
}

// The zone camera keeps the last following camera in gv.fieldcam, so that
// choosing it and back again finds that camera.
void StorePreGameChoices(const int32_t *choice)
{
    gv.innings = (uint8_t)choice[PRE_INNINGS];
    gv.batcam = (uint8_t)choice[PRE_BATCAM];
    if (choice[PRE_FIELDCAM] == 0) {
        gv.flags |= GVF_FIXEDCAM;
    } else {
        gv.flags &= ~GVF_FIXEDCAM;
        gv.fieldcam = (uint8_t)(choice[PRE_FIELDCAM] - 1);
    }
    gv.flags = choice[PRE_TIME] ? gv.flags | GVF_NIGHT : gv.flags & ~GVF_NIGHT;
    gv.flags = choice[PRE_WIND] == 0 ? gv.flags | GVF_WIND : gv.flags & ~GVF_WIND;
    int32_t home = GetSideTeam(SIDE_HOME);
    int leaguezero = home <= 13 || (GetGameType() == GT_EXHIBITION && home == 28);
    int32_t dh = leaguezero ? gv.dhleague0 : gv.dhleague1;
    gv.flags = (gv.flags & ~GVF_DH) | ((uint32_t)dh & GVF_DH);
}

void FE_RunPreGame()
{
    setup();
    while (!pg.s.done) {
        FE_StepScreen(&pg.s);
        FE_AdvanceAnim(&pg.spinner, (int32_t)pg.s.in.elapsed);
        FE_StepCarousel(&pg.carousel, pg.s.in.elapsed);
        FE_StepPanel(&pg.panel, pg.s.in.elapsed);
        input();
        if (pg.leaving && pg.carousel.pressed == 0 && pg.s.countdown == -1) FE_LeaveScreen(&pg.s);
        draw();
    }
    leave();
}
