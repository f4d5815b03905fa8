// playerin.cpp - screen 21, player information: the rosters of all teams in
// a scrolling list, and a player's stat card with his photo zoomed open
// over it.
#include "frontend/playerin.h"
#include "frontend/cards.h"
#include "frontend/fecommon.h"
#include "frontend/screens.h"

#include "cmn/createw.h"
#include "cmn/getargb.h"
#include "cmn/loadshp.h"
#include "fekit/feanim.h"
#include "fekit/fedraw.h"
#include "fekit/fefiles.h"
#include "fekit/fehelp.h"
#include "fekit/fescreen.h"
#include "game/feload.h"
#include "league/loadsave.h"
#include "league/plstats.h"
#include "pc/machine.h"

#include <cstring>

namespace
{

constexpr uint32_t REPEATMASK = 0x33;
constexpr int32_t FEF_GOLDTEAM = 3, FEF_BIGFONT = 35, FEF_SLOGO = 47, FEF_AAROW = 55;
constexpr int BADGES = 30, LOGOS = 31;
constexpr int32_t ZOOMSTEP = 4096; // the card's zoom a tick
constexpr int32_t SCROLLSTEP = 4;  // pixels a tick the list eases back
constexpr int32_t LISTTRAVEL = 500; // the least the list slides right as the card opens
constexpr int LOGOX = 490, LOGOY = 220;

struct PLAYER_INFO {
    FE_SCREEN s;
    SHAPE_HEADER *btt[2], *bann, *inst, *tmnf, *row, *plyr, *phot, *udlg, *wait;
    SHAPE_HEADER *arup, *adwn;
    SHAPE_HEADER *badges[BADGES];
    SHAPE_HEADER *logos[LOGOS];
    SHAPE_HEADER *photos[FE_PHOTOS];
    SHAPE_HEADER *badge, *logo; // the shown team's, for the card
    FE_HELP help;
    ROSTER_REC roster;
    WINDOW_HEADER *rows[CARD_ROWS];
    WINDOW_HEADER *card;
    void *photobank;
    const void *stand, *med, *big;
    uint8_t cardpalette[CARD_PALETTEBYTES];
    int32_t setcardpalette; // the card's photo colours wait for the present
    int32_t team, slot, first, scroll;
    int32_t zoom, zoomdir;
    int32_t kind;    // STATS_KIND of the card
    int32_t shownbg; // the background drawn last frame, -1 none
};

PLAYER_INFO pi;

void resetplayerin()
{
    pi = PLAYER_INFO{};
}
PC_RESET playerinreset(resetplayerin);

int32_t league(int32_t team)
{
    return team < 14 ? 0 : 1;
}

void locate()
{
    SHAPE_HEADER *found[10];
    locateshapes(FE_LoadBank(FEF_PLAYERIN), "btt1btt2banninsttmnf0006plyrphotudlgwait", found);
    pi.btt[0] = found[0];
    pi.btt[1] = found[1];
    pi.bann = found[2];
    pi.inst = found[3];
    pi.tmnf = found[4];
    pi.row = found[5];
    pi.plyr = found[6];
    pi.phot = found[7];
    pi.udlg = found[8];
    pi.wait = found[9];
    SHAPE_HEADER *arrows[2];
    locateshapes(FE_LoadBank(FEF_AAROW), "arupadwn", arrows);
    pi.arup = arrows[0];
    pi.adwn = arrows[1];
    FE_GetFrames(FE_LoadBank(FEF_GOLDTEAM), BADGES, pi.badges);
    FE_GetFrames(FE_LoadBank(FEF_SLOGO), LOGOS, pi.logos);
}

// The team's rows drawn again, its background's colours for the card.
void taketeam(int32_t team)
{
    pi.team = team;
    FreeRosterCards(pi.rows);
    DrawRosterCards(team, &pi.roster, pi.rows, pi.row, pi.med, 0);
    const uint8_t *palette = FE_ShapePalette(FEF_PLAYERIN, pi.btt[league(team)]);
    std::memcpy(pi.cardpalette, palette + CARD_PHOTOPALETTE * 3, CARD_PALETTEBYTES);
    pi.badge = pi.badges[team % BADGES];
    pi.logo = pi.logos[team % LOGOS];
}

void setup()
{
    pi = PLAYER_INFO{};
    FE_BeginScreen(&pi.s, REPEATMASK);
    locate();
    pi.stand = FE_LoadFile(FEF_STANDFONT);
    pi.med = FE_LoadFile(FEF_MEDFONT);
    pi.big = FE_LoadFile(FEF_BIGFONT);
    pi.card = newwindow(pi.phot->width, pi.phot->height, 0);
    pi.kind = STATS_DATABASE;
    // The rows' text ramps are found in the screen's own colours: taken
    // before the rows are drawn.
    int32_t team = PlayerInfoTeam(feparam.word[0]);
    FE_ClearScreenPalette(FE_ShapePalette(FEF_PLAYERIN, pi.btt[league(team)]));
    pi.shownbg = league(team);
    FE_ScreenTextColours();
    taketeam(team);
    FE_Effect(FX_ENTER);
}

void drawcard()
{
    if (FE_DrawStats(pi.card, pi.plyr, pi.phot, pi.udlg, pi.photos, &pi.badge, &pi.logo, nullptr,
                     pi.team, pi.slot, pi.stand, pi.big, pi.kind, pi.cardpalette))
        pi.setcardpalette = 1;
}

// The selection moved: the list follows so that it stays among the nine
// rows seen, and eases into place.
void select(int32_t slot)
{
    int32_t rowh = pi.row->height;
    pi.slot = slot;
    if (slot < pi.first) {
        pi.scroll += (slot - pi.first) * rowh;
        pi.first = slot;
    } else if (slot > pi.first + PLAYERIN_VISIBLE - 1) {
        int32_t first = slot - (PLAYERIN_VISIBLE - 1);
        pi.scroll += (first - pi.first) * rowh;
        pi.first = first;
    }
}

void moveslot(int32_t dir)
{
    int32_t slot = pi.slot + dir;
    if (slot < 0 || slot >= CARD_ROWS) return;
    FE_Effect(FX_MOVE);
    select(slot);
}

void opencard()
{
    FE_Effect(FX_OPEN);
    pi.photobank = FreeFileBlock(pi.photobank);
    pi.photobank = FE_LoadPhotos(pi.team, pi.photos);
    drawcard();
    pi.zoomdir = 1;
}

void listinput(uint32_t press)
{
    switch (press) {
    case FEKEY_UP: moveslot(-1); break;
    case FEKEY_DOWN: moveslot(1); break;
    case FEKEY_RIGHT:
    case FEKEY_LEFT:
        FE_Effect(FX_TURN);
        taketeam(StepPlayerInfoTeam(pi.team, press == FEKEY_RIGHT ? 1 : -1));
        // The time the rows took is not the user's.
        FE_ReadInput(&pi.s.in);
        break;
    case FEKEY_BUTTON1: opencard(); break;
    case FEKEY_BACK:
        FE_ReturnToPrevious();
        FE_LeaveScreen(&pi.s);
        break;
    case FEKEY_HELP: FE_OpenHelp(&pi.help); break;
    default: break;
    }
}

void cardinput(uint32_t press)
{
    switch (press) {
    case FEKEY_BUTTON1:
    case FEKEY_BACK:
        FE_Effect(FX_CLOSE);
        pi.zoomdir = -1;
        break;
    case FEKEY_UP:
    case FEKEY_DOWN: {
        int32_t slot = pi.slot + (press == FEKEY_UP ? -1 : 1);
        if (slot < 0 || slot >= CARD_ROWS) break;
        FE_Effect(FX_MOVE);
        select(slot);
        drawcard();
        break;
    }
    case FEKEY_BUTTON2:
        if (!IsModeStarted(SLOT_SEASON)) break;
        FE_Effect(FX_TURN);
        pi.kind = pi.kind == STATS_DATABASE ? STATS_SEASON : STATS_DATABASE;
        drawcard();
        break;
    case FEKEY_HELP: FE_OpenHelp(&pi.help); break;
    default: break;
    }
}

void input()
{
    if (FE_HelpFrame(&pi.help, &pi.s.in, 0)) return;
    if (!FE_ScreenOpen(&pi.s) || pi.zoomdir != 0) return;
    if (pi.zoom >= FE_FULL)
        cardinput(pi.s.in.press);
    else
        listinput(pi.s.in.press);
}

void step(uint32_t elapsed)
{
    if (pi.zoomdir != 0) {
        pi.zoom += ZOOMSTEP * (int32_t)elapsed * pi.zoomdir;
        if (pi.zoom >= FE_FULL) {
            pi.zoom = FE_FULL;
            pi.zoomdir = 0;
        } else if (pi.zoom <= 0) {
            pi.zoom = 0;
            pi.zoomdir = 0;
        }
    }
    int32_t by = SCROLLSTEP * (int32_t)elapsed;
    if (pi.scroll > 0) pi.scroll = pi.scroll > by ? pi.scroll - by : 0;
    if (pi.scroll < 0) pi.scroll = -pi.scroll > by ? pi.scroll + by : 0;
}

void drawshowncard()
{
    if (pi.zoom <= 0) return;
    const SHAPE_HEADER *card = windowshape(pi.card);
    int x = pi.phot->x, y = pi.phot->y;
    if (pi.zoom >= FE_FULL) {
        FE_DrawShapeAt(card, x, y);
        // Left of the season's label in the card's corner.
        int ax = x + card->width - pi.adwn->width - 48, ay = y + card->height - 36;
        if (pi.slot > 0) FE_DrawShapeAt(pi.arup, ax - pi.arup->width - 4, ay);
        if (pi.slot < CARD_ROWS - 1) FE_DrawShapeAt(pi.adwn, ax, ay);
        return;
    }
    int w = (int)((int64_t)card->width * pi.zoom / FE_FULL);
    int h = (int)((int64_t)card->height * pi.zoom / FE_FULL);
    // A window's picture has its hot spot at its corner.
    if (w > 0 && h > 0)
        FE_DrawScaled(w, h, card, x + card->width / 2 - w / 2, y + card->height / 2 - h / 2);
}

void draw()
{
    int32_t f = pi.s.fraction;
    int32_t bg = league(pi.team);
    FE_BeginFrame(bg != pi.shownbg ? 1 : 0);
    if (bg != pi.shownbg) {
        setpalette6(0, CARD_PHOTOPALETTE, FE_ShapePalette(FEF_PLAYERIN, pi.btt[bg]));
        pi.shownbg = bg;
        FE_ScreenTextColours();
    }
    FE_RestoreBackground(pi.btt[bg], 0, f);
    FE_DrawShape(pi.bann, 0, -(int)(((int64_t)f * 160) >> 16));
    // The list slides right as the card opens, all the way off the screen:
    // a fixed travel shorter than the panel's distance to the right edge
    // would leave a strip of it standing past the card's corner.
    int32_t travel = FE_WIDTH - pi.tmnf->x;
    if (travel < LISTTRAVEL) travel = LISTTRAVEL;
    int shift = (int)(((int64_t)(pi.zoom + f) * travel) >> 16);
    if (shift < FE_WIDTH) {
        DrawRosterList(pi.tmnf, pi.rows, nullptr, pi.slot, CARD_ROWS, pi.first, pi.scroll,
                       pi.row->height, shift, 0, pi.team, pi.med, 0);
        int ax = pi.tmnf->x + pi.tmnf->width - pi.adwn->width - 16 + shift;
        int ay = pi.tmnf->y + pi.tmnf->height + 2; // below the panel's corner
        if (pi.first > 0) FE_DrawShapeAt(pi.arup, ax - pi.arup->width - 4, ay);
        if (pi.first < CARD_ROWS - PLAYERIN_VISIBLE) FE_DrawShapeAt(pi.adwn, ax, ay);
    }
    FE_DrawShapeCentred(pi.logo, LOGOX + shift, LOGOY);
    drawshowncard();
    FE_DrawHelp(pi.help.panel.dir, pi.inst, pi.help.panel.t);
    FE_Present();
    if (pi.setcardpalette && pi.zoom > 0) {
        setpalette6(CARD_PHOTOPALETTE, CARD_PHOTOCOLOURS, pi.cardpalette);
        pi.setcardpalette = 0;
    }
}

void leave()
{
    FE_FinalRedraw(pi.btt[league(pi.team)]);
    pi.photobank = FreeFileBlock(pi.photobank);
    FreeRosterCards(pi.rows);
    deletewindow(pi.card);
    pi.card = nullptr;
    const int32_t files[] = {FEF_STANDFONT, FEF_MEDFONT, FEF_BIGFONT, FEF_PLAYERIN,
                             FEF_GOLDTEAM,  FEF_SLOGO,   FEF_AAROW};
    for (int32_t id : files)
        FE_ReleaseFile(id);
}

} // namespace

int32_t PlayerInfoTeam(int32_t word)
{
    return word >= 0 && word < NUMLINEUPTEAMS ? word : 0;
}

int32_t StepPlayerInfoTeam(int32_t team, int32_t dir)
{
    return (team + (dir > 0 ? 1 : NUMLEAGUETEAMS - 1)) % NUMLEAGUETEAMS;
}

void FE_RunPlayerInfo()
{
    setup();
    while (!pi.s.done) {
        FE_StepScreen(&pi.s);
        step(pi.s.in.elapsed);
        input();
        draw();
    }
    leave();
}

void PlayerInfoShown(int32_t *team, int32_t *slot, int32_t *kind)
{
    *team = pi.team;
    *slot = pi.slot;
    *kind = pi.kind;
}
