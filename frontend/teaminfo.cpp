// teaminfo.cpp - screen 17, team information: the clubs' cards one at a
// time, the card bank changed behind the "load" picture at either end.
#include "frontend/teaminfo.h"
#include "frontend/fecommon.h"
#include "frontend/screens.h"

#include "cmn/loadshp.h"
#include "fekit/feanim.h"
#include "fekit/fedraw.h"
#include "fekit/fefiles.h"
#include "fekit/fehelp.h"
#include "fekit/fescreen.h"
#include "pc/machine.h"

namespace
{

constexpr uint32_t REPEATMASK = 0x3c;
constexpr int32_t FEF_SLOGO = 47;
// At 4096 a tick, the load picture takes 16 ticks to reach full size (0x10000) and 16 ticks to
// shrink away.
constexpr int32_t ZOOMSTEP = 4096; // the "load" picture's zoom a tick
// All 31 logo frames are loaded, but the cards use only entries 0 to 27, indexed bank * 14 +
// index.
constexpr int LOGOS = 31;

struct TEAM_INFO {
    FE_SCREEN s;
    SHAPE_HEADER *bttm, *bann, *inst, *load;
    SHAPE_HEADER *spin[FE_SPINFRAMES];
    SHAPE_HEADER *logos[LOGOS];
    SHAPE_HEADER *cards[TEAMCARDS];
    FE_ANIM spinner;
    FE_HELP help;
    int32_t bank;  // 0 "teamcrd1.fsh", 1 "teamcrd2.fsh"
    int32_t index; // within the bank
    int32_t zoom;  // "load": 0 away, 0x10000 full
    // 1 while the picture grows toward the bank change, -1 while it shrinks after it, and 0 at
    // rest; input is ignored unless it is 0.
    int32_t zoomdir;
    int32_t stepdir; // the step that waits for the other bank
};

TEAM_INFO ti;

void resetteaminfo()
{
    ti = TEAM_INFO{};
}
PC_RESET teaminforeset(resetteaminfo);

int32_t bankfile(int32_t bank)
{
    return bank ? FEF_TEAMCRD2 : FEF_TEAMCRD1;
}

void loadcards(int32_t bank)
{
    const SHAPE_FILE *cards = FE_LoadBank(bankfile(bank));
    for (int i = 0; i < TEAMCARDS; i++) {
        char name[5];
        // Card frames are named by their place across both banks, so the first card of bank 1 is
        // frame 14.
        FE_FrameName(bank * TEAMCARDS + i, name);
        locateshapes(cards, name, &ti.cards[i]);
    }
}

void setup()
{
    ti = TEAM_INFO{};
    FE_BeginScreen(&ti.s, REPEATMASK);
    SHAPE_HEADER *found[4];
    locateshapes(FE_LoadBank(FEF_TEAMINFO), "bttmbanninstload", found);
    ti.bttm = found[0];
    ti.bann = found[1];
    ti.inst = found[2];
    ti.load = found[3];
    // The screen opens on bank 1, index 0.
    ti.bank = 1;
    loadcards(ti.bank);
    FE_GetFrames(FE_LoadBank(FEF_SLOGO), LOGOS, ti.logos);
    FE_GetFrames(FE_LoadBank(FEF_SPINBALL), FE_SPINFRAMES, ti.spin);
    FE_InitAnim(&ti.spinner, ti.spin, FE_SPINFRAMES, FE_SPINTICKS, 0, 0);
    FE_ClearScreenPalette(FE_ShapePalette(FEF_TEAMINFO, ti.bttm));
    FE_ScreenTextColours();
    FE_Effect(FX_ENTER);
}

// At a bank's end the step waits for the other bank behind "load".
void step(int32_t dir)
{
    // Within a bank the step happens at once. At the bank's end only the zoom starts, and
    // changebank takes the step once the load picture reaches full size.
    int32_t end = dir > 0 ? TEAMCARDS - 1 : 0;
    if (ti.index != end) {
        FE_Effect(FX_TURN);
        ti.index += dir;
        return;
    }
    FE_Effect(FX_OPEN);
    ti.zoomdir = 1;
    ti.stepdir = dir;
}

void input()
{
    if (FE_HelpFrame(&ti.help, &ti.s.in, 0)) return;
    // No step or exit is taken while the load picture is moving.
    if (!FE_ScreenOpen(&ti.s) || ti.zoomdir != 0) return;
    switch (ti.s.in.press) {
    case FEKEY_RIGHT: step(1); break;
    case FEKEY_LEFT: step(-1); break;
    case FEKEY_BACK:
        FE_ReturnToPrevious();
        FE_LeaveScreen(&ti.s);
        break;
    case FEKEY_HELP: FE_OpenHelp(&ti.help); break;
    default: break;
    }
}

void changebank()
{
    // The old bank is released before the new one is loaded, so only one card bank is held at a
    // time; loadcards refills ti.cards before the next draw.
    FE_ReleaseFile(bankfile(ti.bank));
    // From index 13 stepping right, next is 14, so the bank flips and the index becomes (14 + 14)
    // % 14 = 0; from index 0 stepping left it becomes 13.
    StepTeamCard(&ti.bank, &ti.index, ti.stepdir);
    loadcards(ti.bank);
    ti.zoomdir = -1;
    FE_Effect(FX_CLOSE);
    // The time the load took is not the user's.
    FE_ReadInput(&ti.s.in);
}

void stepzoom(uint32_t elapsed)
{
    if (ti.zoomdir == 0) return;
    ti.zoom += ZOOMSTEP * (int32_t)elapsed * ti.zoomdir;
    // Reaching full size both clamps the zoom and changes the bank, and changebank sets zoomdir to
    // -1, so the following frames shrink the picture.
    if (ti.zoom >= FE_FULL) {
        ti.zoom = FE_FULL;
        changebank();
    } else if (ti.zoom <= 0) {
        ti.zoom = 0;
        ti.zoomdir = 0;
    }
}

void draw()
{
    int32_t f = ti.s.fraction;
    int shift = (int)(((int64_t)f * 500) >> 16);
    FE_BeginFrame(0);
    FE_RestoreBackground(ti.bttm, 0, f);
    FE_DrawShape(ti.bann, 0, -(int)(((int64_t)f * 160) >> 16));
    FE_DrawAnim(&ti.spinner, FE_SPINX - (int)(((int64_t)f * 600) >> 16),
                ti.bann->y + ti.bann->height / 2);
    FE_DrawShapeCentred(ti.cards[ti.index], TEAMCARDX - shift, TEAMCARDY);
    FE_DrawShapeCentred(ti.logos[ti.bank * TEAMCARDS + ti.index], TEAMLOGOX - shift, TEAMLOGOY);
    if (ti.zoom > 0) {
        // The picture is scaled by zoom / FE_FULL and centred on the screen's middle, at 320, 240.
        int w = (int)((int64_t)ti.load->width * ti.zoom / FE_FULL);
        int h = (int)((int64_t)ti.load->height * ti.zoom / FE_FULL);
        if (w > 0 && h > 0) FE_DrawScaledCentred(w, h, ti.load, 320, 240);
    }
    FE_DrawHelp(ti.help.panel.dir, ti.inst, ti.help.panel.t);
    FE_Present();
}

void leave()
{
    FE_FinalRedraw(ti.bttm);
    FE_ReleaseFile(FEF_TEAMINFO);
    // Only the bank held now is released; the other was released when the screen left it.
    FE_ReleaseFile(bankfile(ti.bank));
    FE_ReleaseFile(FEF_SPINBALL);
    FE_ReleaseFile(FEF_SLOGO);
}

} // namespace

void StepTeamCard(int32_t *bank, int32_t *index, int32_t dir)
{
    int32_t next = *index + dir;
    if (next >= 0 && next < TEAMCARDS) {
        *index = next;
        return;
    }
    *bank ^= 1;
    *index = (next + TEAMCARDS) % TEAMCARDS;
}

void FE_RunTeamInfo()
{
    setup();
    while (!ti.s.done) {
        FE_StepScreen(&ti.s);
        FE_AdvanceAnim(&ti.spinner, (int32_t)ti.s.in.elapsed);
        stepzoom(ti.s.in.elapsed);
        input();
        draw();
    }
    leave();
}

// Reads ti even after the screen has left, so the last card shown remains; before the screen first
// runs, ti is zeroed and this gives 0.
int32_t TeamInfoCard()
{
    return ti.bank * TEAMCARDS + ti.index;
}
