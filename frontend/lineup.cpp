// lineup.cpp - screen 8, the lineup editor: its lineup rows and their moves
// on the game record, the bench, the card, and the frame that runs them.
#include "frontend/lineup.h"
#include "frontend/screens.h"

#include "cmn/createw.h"
#include "cmn/debug.h"
#include "cmn/getargb.h"
#include "cmn/loadshp.h"
#include "font/textman.h"
#include "league/lineupchg.h"
#include "league/lineups.h"
#include "league/loadsave.h"
#include "league/plstats.h"
#include "league/rosters.h"
#include "league/store.h"
#include "fekit/feanim.h"
#include "fekit/fedraw.h"
#include "fekit/fefiles.h"
#include "fekit/fehelp.h"
#include "game/feload.h"
#include "fekit/fescreen.h"
#include "game/format.h"
#include "game/game.h"
#include "game/options.h"
#include "fekit/shadow.h"
#include "tga/movdfl.h"

#include <cstdio>
#include <cstring>

namespace
{

// Bits 1, 2 and 16 repeat.
constexpr uint32_t REPEATMASK = 19;

// File ids for this screen, passed to FE_LoadBank, FE_LoadFile and FE_ReleaseFile. leave releases
// all five of them, along with the standard and medium fonts.
enum : int32_t {
    FEF_GOLDTEAM = 3,
    FEF_DEFROSTE = 12,
    FEF_BIGFONT = 35,
    FEF_SLOGO = 47,
    FEF_AAROW = 55,
};

// The lineup list, in the list window's (and the screen's) coordinates.
constexpr int ROWPITCH = 30;
// Row i's bar is drawn at (10, 79 + 30*i), and its text baseline sits 9 pixels lower. For example,
// row 2 has its bar at y 139 and its text at y 148.
constexpr int BARX = 10, BARY = 79;
constexpr int TEXTY = 88;
// Left edges of the position, name and average columns. The home-run figure is right-aligned on
// HOMERSX.
constexpr int POSX = 13, NAMEX = 48, AVERAGEX = 238, HOMERSX = 320;
// A name wider than this many pixels in the medium font is drawn through FormatInitialSurname
// instead.
constexpr int NAMEMAX = 164;
constexpr int TITLEX = 170, TITLEY = 48;
// Inks picked by rowcolour: INK_CURSOR for the cursor row, INK_PENDING for a marked row, INK_BOTH
// when a row is both, and INK_ROW otherwise.
constexpr uint32_t INK_ROW = 6, INK_PENDING = 5, INK_CURSOR = 1, INK_BOTH = 88;
constexpr uint32_t INK_TITLE = 5;

// The lists slide this far right as a panel covers them.
constexpr int32_t SLIDE = 550;
// Added to switchfraction once per elapsed tick, times switchdir.
constexpr int32_t SWITCHSTEP = 2048; // a tick
// benchscroll is eased toward zero by this many pixels per tick, so a scrolled bench slides into
// place.
constexpr int32_t SCROLLEASE = 2;    // pixels a tick

// Where the team's logo and name stand, right of the list.
constexpr int LOGOX = 490, LOGOY = 210, TEAMNAMEY = 290;
// Pixels between the card's left edge and the up/down arrows drawn beside it.
constexpr int ARROWGAP = 6;

// Marks "no row": no pending mark, no pitcher found, or the chosen bench player not already
// batting.
const int32_t NOPLACE = -1;

// The designated-hitter flag decides whether the list has LINEUPROWS or LINEUPROWS - 1 rows.
int dhgame()
{
    return (gv.flags & GVF_DH) != 0;
}

// The stats the list's average and home-run columns read: database figures in the off season, the
// season's otherwise.
int32_t statskind()
{
    return IsOffSeason() ? STATS_DATABASE : STATS_SEASON;
}

// The text cut to the field's size, always ended.
void copytext(char *out, size_t size, const char *text)
{
    // strnlen reads at most size - 1 bytes, so there is always room for the terminator. size must
    // be at least 1.
    size_t n = strnlen(text, size - 1);
    std::memcpy(out, text, n);
    out[n] = 0;
}

// A row's name and figures from its player.
void readrow(LINEUP_EDITOR *e, int32_t row)
{
    // order maps a row to a roster slot. The name, average and home runs are cached per row, and
    // DrawLineupList draws only these caches.
    int32_t slot = e->order[row];
    char name[LINEUPNAME], text[STATSIZE];
    GetRosterPlayerName(e->team, slot, name);
    copytext(e->names[row], LINEUPNAME, name);
    BATTING_STATS batting;
    PLAYER_ATTR attr;
    GetBattingStats(e->team, slot, &batting, statskind());
    ReadPlayerAttr(e->team, slot, &attr);
    // FormatStat writes into a STATSIZE buffer, which is then cut to each cached field's size.
    FormatStat(text, STAT_AVG, &batting, nullptr, &attr);
    copytext(e->average[row], LINEUPAVERAGE, text);
    FormatStat(text, STAT_HR, &batting, nullptr, &attr);
    copytext(e->homers[row], LINEUPHOMERS, text);
}

// Every per-row array is swapped together so order, position and the cached texts stay aligned by
// row. The one LINEUPNAME buffer also carries the average and home-run fields, so those sizes must
// not exceed LINEUPNAME.
void exchangerows(LINEUP_EDITOR *e, int32_t a, int32_t b)
{
    auto swap = [](auto &x, auto &y) {
        auto t = x;
        x = y;
        y = t;
    };
    swap(e->order[a], e->order[b]);
    swap(e->position[a], e->position[b]);
    char t[LINEUPNAME];
    std::memcpy(t, e->names[a], LINEUPNAME);
    std::memcpy(e->names[a], e->names[b], LINEUPNAME);
    std::memcpy(e->names[b], t, LINEUPNAME);
    std::memcpy(t, e->average[a], LINEUPAVERAGE);
    std::memcpy(e->average[a], e->average[b], LINEUPAVERAGE);
    std::memcpy(e->average[b], t, LINEUPAVERAGE);
    std::memcpy(t, e->homers[a], LINEUPHOMERS);
    std::memcpy(e->homers[a], e->homers[b], LINEUPHOMERS);
    std::memcpy(e->homers[b], t, LINEUPHOMERS);
}

// A row index is valid from 0 up to rows - 1, which is 9 or 10 rows depending on dhgame.
int validrow(const LINEUP_EDITOR *e, int32_t row)
{
    return row >= 0 && row < e->rows;
}

// --- drawing ------------------------------------------------------------------

int hasart(const LINEUP_EDITOR *e)
{
    // The list window exists only from setup until leave. Each draw call checks this first, so
    // moves still update state when nothing can be drawn.
    return e->art.list != nullptr;
}

// Example: cursor 3 and pending 3 give INK_BOTH; cursor 3 and pending 5 give INK_CURSOR for row 3
// and INK_PENDING for row 5.
uint32_t rowcolour(const LINEUP_EDITOR *e, int32_t row)
{
    if (row == e->cursor) return row == e->pending ? INK_BOTH : INK_CURSOR;
    return row == e->pending ? INK_PENDING : INK_ROW;
}

// The card, switch, help and screen fractions are summed in 64 bits and scaled so 65536 equals
// SLIDE. A total of 32768 shifts the lists 275 pixels; totals of 65536 or more reach SLIDE, and
// drawframe then skips the lists.
int32_t listshift(const LINEUP_EDITOR *e)
{
    int64_t f = (int64_t)e->switchfraction + e->cardfraction + e->help.panel.t + e->s.fraction;
    return (int32_t)(f * SLIDE / 65536);
}

// The card's zoom starts from the selected row of the list shown.
void cardorigin(const LINEUP_EDITOR *e, int *x, int *y)
{
    *x = BARX + e->art.bar->width / 2;
    // In list mode the row is the cursor. On the bench it is the cursor's place among the visible
    // rows, so the zoom starts from the bar actually on screen.
    int32_t row = e->mode == LINEUP_LIST ? e->cursor : e->benchcursor - e->firstbench;
    *y = BARY + ROWPITCH * row + e->art.bar->height / 2;
}

void drawcard(const LINEUP_EDITOR *e)
{
    // cardfraction 0 means no card is drawn. FE_FULL draws it whole at the photo's place; values
    // between zoom it in.
    int32_t t = e->cardfraction;
    if (t <= 0) return;
    const SHAPE_HEADER *card = windowshape(e->art.card);
    const SHAPE_HEADER *phot = e->art.phot;
    // The list cursor wraps, so both arrows always show there. On the bench, an arrow is hidden at
    // the matching end of the list.
    if (t >= FE_FULL) {
        FE_DrawShapeAt(card, phot->x, phot->y);
        int ax = phot->x - e->art.arup->width - ARROWGAP;
        int up = e->mode == LINEUP_LIST || e->benchcursor > 0;
        int down = e->mode == LINEUP_LIST || e->benchcursor < e->benchcount - 1;
        if (up) FE_DrawShapeAt(e->art.arup, ax, phot->y);
        if (down) FE_DrawShapeAt(e->art.adwn, ax, phot->y + phot->height - e->art.adwn->height);
        return;
    }
    int ox, oy;
    cardorigin(e, &ox, &oy);
    int cx = phot->x + phot->width / 2, cy = phot->y + phot->height / 2;
    // Linear move from the row's centre to the photo's centre. With ox 100, cx 300 and t at half
    // of FE_FULL, x is 200, and the width and height are halved likewise.
    int x = ox + (int)((int64_t)(cx - ox) * t / FE_FULL);
    int y = oy + (int)((int64_t)(cy - oy) * t / FE_FULL);
    int w = (int)((int64_t)card->width * t / FE_FULL);
    int h = (int)((int64_t)card->height * t / FE_FULL);
    // A window's picture has its hot spot at its corner: placed by it.
    if (w > 0 && h > 0) FE_DrawScaled(w, h, card, x - w / 2, y - h / 2);
}

void drawbench(const LINEUP_EDITOR *e, int shift)
{
    const LINEUP_ART &a = e->art;
    // The bench rows are drawn with the eased benchscroll offset and the same sideways shift as
    // the list.
    DrawRosterList(a.tmnf, a.rows, e->bench, e->benchcursor, e->benchcount, e->firstbench,
                   e->benchscroll, a.bar->height, shift, 0, e->team, a.medfont, 1);
    TEXT_STATE text;
    savetextstate(&text);
    setfont(a.bigfont);
    FE_TextCentred(INK_TITLE, "BENCH", TITLEX + shift, TITLEY);
    restoretextstate(&text);
    // The arrows stand in the header band, right of the title.
    int ax = a.tmnf->x + a.tmnf->width - a.arup->width - 16 + shift;
    if (e->firstbench > 0) FE_DrawShapeAt(a.arup, ax, a.tmnf->y + 12);
    if (e->firstbench + BENCHVISIBLE < e->benchcount)
        FE_DrawShapeAt(a.adwn, ax, a.tmnf->y + 40);
}

void drawteam(const LINEUP_EDITOR *e)
{
    // s.fraction scaled so 65536 drops 400 pixels. At 32768 the logo and name sit 200 pixels
    // lower.
    int32_t drop = (int32_t)(((int64_t)e->s.fraction * 400) >> 16);
    if (e->art.logo) FE_DrawShapeCentred(e->art.logo, LOGOX, LOGOY + drop);
    TEXT_STATE text;
    savetextstate(&text);
    setfont(e->art.medfont);
    // The name is drawn only for team numbers 0 to 29. Below 28 it joins the city and nickname
    // texts; 28 and 29 get the city text with an empty nickname.
    if (e->team >= 0 && e->team < 30) {
        char name[64];
        std::snprintf(name, sizeof name, "%s %s", FE_GetText(FET_CITIES + e->team),
                      e->team < 28 ? FE_GetText(FET_NICKNAMES + e->team) : "");
        FE_TextCentred(INK_CURSOR, name, LOGOX, TEAMNAMEY + drop);
    }
    restoretextstate(&text);
}

// The background of the shown team's league: a change of it takes its
// palette and redraws the whole screen.
void takebackground(LINEUP_EDITOR *e)
{
    LINEUP_ART &a = e->art;
    // Only a change of background resets the palette and forces a full redraw. Entries from
    // CARD_PHOTOPALETTE on are left to the card's own palette.
    if (a.shownbackground == e->background) return;
    a.shownbackground = e->background;
    setpalette6(0, CARD_PHOTOPALETTE, FE_ShapePalette(FEF_DEFROSTE, a.btt[e->background]));
    FE_ScreenTextColours();
    fefullredraw = 1;
    fedirtycount = 0;
}

void drawframe(LINEUP_EDITOR *e)
{
    LINEUP_ART &a = e->art;
    // Runs before anything is drawn, so a full redraw requested here applies to this frame.
    takebackground(e);
    const SHAPE_HEADER *bg = a.btt[e->background];
    FE_BeginFrame(0);
    FE_RestoreBackground(bg, 0, e->s.fraction);
    // The banner rises with s.fraction: 65536 lifts it 160 pixels.
    FE_DrawShape(a.bann, 0, -(int)(((int64_t)e->s.fraction * 160) >> 16));
    drawteam(e);
    // A panel fully open has pushed the lists away.
    int shift = listshift(e);
    // A shift of SLIDE or more means the lists are fully pushed off, so neither is drawn.
    if (shift < SLIDE) {
        if (e->mode == LINEUP_LIST)
            FE_DrawShapeAt(windowshape(a.list), shift, 0);
        else
            drawbench(e, shift);
    }
    drawcard(e);
    FE_DrawHelp(e->help.panel.dir, a.inst, e->help.panel.t);
    FE_Present();
    // The card's palette is set once, after the frame is presented, and only when showcard got a
    // nonzero result from DrawLineupCard.
    if (a.setcardpalette) {
        setpalette6(CARD_PHOTOPALETTE, CARD_PHOTOCOLOURS, a.cardpalette);
        a.setcardpalette = 0;
    }
}

// --- the moves -------------------------------------------------------------------

void showcard(LINEUP_EDITOR *e, int32_t player)
{
    // cardplayer is stored even without art, so the next card drawing uses it.
    e->cardplayer = player;
    if (hasart(e) && DrawLineupCard(e)) e->art.setcardpalette = 1;
}

void redrawlist(LINEUP_EDITOR *e)
{
    if (hasart(e)) DrawLineupList(e);
}

void movecursor(LINEUP_EDITOR *e, uint32_t press)
{
    // Adding rows - 1 modulo rows steps back one. With 9 rows, cursor 0 goes to 8, and a down
    // press from 8 goes to 0.
    int32_t step = press == FEKEY_UP ? e->rows - 1 : 1;
    e->cursor = (e->cursor + step) % e->rows;
    FE_Effect(FX_MOVE);
    e->cardplayer = e->order[e->cursor];
    redrawlist(e);
}

// Rows of the shown team's roster drawn again for another team.
void rebuildrows(LINEUP_EDITOR *e)
{
    // Old row pictures are freed before the new team's are drawn. The quiet lookups leave a logo
    // null when the bank lacks the team's tag, and drawteam then skips it.
    if (!hasart(e)) return;
    FreeRosterCards(e->art.rows);
    DrawRosterCards(e->team, &e->art.roster, e->art.rows, e->art.bar, e->art.medfont, 1);
    char tag[5];
    FE_FrameName(e->team, tag);
    e->art.logo = e->art.logos ? locateshapequiet(e->art.logos, tag) : nullptr;
    e->art.smalllogo = e->art.smalllogos ? locateshapequiet(e->art.smalllogos, tag) : nullptr;
}

void otherteam(LINEUP_EDITOR *e)
{
    // This side's lineup is stored before InitLineupEditor clears the editor's state for the other
    // side. teamswitch stays set until the next frame's input clears it.
    SaveLineup(e);
    InitLineupEditor(e, 1 - e->side);
    e->teamswitch = 1;
    rebuildrows(e);
    LoadLineupOrder(e);
    e->cardplayer = e->order[0];
    redrawlist(e);
    FE_Effect(FX_TURN);
}

// Button 2: the first press marks a place, a second on another place swaps
// the two; the pitcher's tenth row under the designated hitter bats nowhere.
void markorswap(LINEUP_EDITOR *e)
{
    // In a designated-hitter game, the tenth row holds the pitcher, who cannot be marked or
    // swapped.
    if (e->rows == LINEUPROWS && e->cursor == LINEUPROWS - 1) {
        FE_Effect(FX_REFUSE);
        return;
    }
    // No mark: mark the cursor. Same row: unmark it. Another row: swap the two and clear the mark.
    if (e->pending == NOPLACE)
        e->pending = e->cursor;
    else if (e->pending == e->cursor)
        e->pending = NOPLACE;
    else {
        SwapLineupSlots(e);
        e->pending = NOPLACE;
    }
    FE_Effect(FX_CONFIRM);
    // Saving and reloading puts the rows in the stored order, with the pitcher moved back to the
    // last row.
    SaveLineup(e);
    LoadLineupOrder(e);
    e->cardplayer = e->order[e->cursor];
    redrawlist(e);
}

void opencard(LINEUP_EDITOR *e, int32_t player)
{
    FE_Effect(FX_OPEN);
    showcard(e, player);
    // stepmotion grows cardfraction while carddir is 1 and shrinks it while it is -1, stopping at
    // either end.
    e->carddir = 1;
}

void closecard(LINEUP_EDITOR *e)
{
    FE_Effect(FX_CLOSE);
    e->carddir = -1;
}

void switchstatset(LINEUP_EDITOR *e)
{
    // Switching stats is refused silently until the season has started. statset 1 draws season
    // stats and 0 database stats.
    if (!IsModeStarted(SLOT_SEASON)) return;
    e->statset ^= 1;
    FE_Effect(FX_CONFIRM);
    showcard(e, e->cardplayer);
}

void startswitch(LINEUP_EDITOR *e)
{
    // switchfraction rises to FE_FULL, where stepmotion flips the mode and reverses the direction,
    // then falls back to zero.
    e->switchdir = 1;
}

void enterbench(LINEUP_EDITOR *e)
{
    // The bench starts at its top with no scroll. cardplayer is set to the batter first, because
    // BuildBenchList leaves that slot out.
    e->benchcursor = e->firstbench = e->benchscroll = 0;
    e->cardplayer = e->order[e->cursor];
    BuildBenchList(e);
}

void listinput(LINEUP_EDITOR *e, uint32_t press)
{
    switch (press) {
    case FEKEY_UP:
    case FEKEY_DOWN: movecursor(e, press); break;
    case FEKEY_RIGHT:
    case FEKEY_LEFT: otherteam(e); break;
    case FEKEY_BUTTON1: opencard(e, e->order[e->cursor]); break;
    case FEKEY_BUTTON2: markorswap(e); break;
    case FEKEY_BUTTON3:
        FE_Effect(FX_CLOSE);
        startswitch(e);
        break;
    case FEKEY_BACK:
        // Returns to the previous screen and starts this screen's exit.
        FE_ReturnToPrevious();
        FE_LeaveScreen(&e->s);
        break;
    case FEKEY_HELP: FE_OpenHelp(&e->help); break;
    default: break;
    }
}

// Reached only while the card is fully open, as chosen by frameinput.
void listcardinput(LINEUP_EDITOR *e, uint32_t press)
{
    switch (press) {
    case FEKEY_UP:
    case FEKEY_DOWN:
        movecursor(e, press);
        showcard(e, e->cardplayer);
        break;
    case FEKEY_BUTTON1:
    case FEKEY_BACK:
        closecard(e);
        redrawlist(e);
        break;
    case FEKEY_BUTTON2: switchstatset(e); break;
    case FEKEY_HELP: FE_OpenHelp(&e->help); break;
    default: break;
    }
}

// The bench cursor one row up or down, the list scrolled to keep it among
// the ten rows shown; 0 at either end.
int movebench(LINEUP_EDITOR *e, uint32_t press)
{
    // Moving past either end changes nothing and returns 0. Example: with firstbench 0, moving
    // down to row BENCHVISIBLE sets firstbench to 1 and adds one pitch to benchscroll, which
    // stepmotion then eases back to zero.
    int32_t to = e->benchcursor + (press == FEKEY_UP ? -1 : 1);
    if (to < 0 || to >= e->benchcount) return 0;
    e->benchcursor = to;
    int32_t pitch = hasart(e) ? e->art.bar->height : ROWPITCH;
    if (to < e->firstbench) {
        e->benchscroll += (to - e->firstbench) * pitch;
        e->firstbench = to;
    } else if (to > e->firstbench + BENCHVISIBLE - 1) {
        e->benchscroll += (to - e->firstbench - (BENCHVISIBLE - 1)) * pitch;
        e->firstbench = to - (BENCHVISIBLE - 1);
    }
    e->cardplayer = e->bench[to];
    FE_Effect(FX_MOVE);
    return 1;
}

void benchinput(LINEUP_EDITOR *e, uint32_t press)
{
    switch (press) {
    case FEKEY_UP:
    case FEKEY_DOWN: movebench(e, press); break;
    case FEKEY_BUTTON1:
        // An empty bench has no player to show.
        if (e->benchcount == 0)
            FE_Effect(FX_REFUSE);
        else
            opencard(e, e->bench[e->benchcursor]);
        break;
    case FEKEY_BUTTON3:
        // A failed substitution keeps the bench shown. A successful one redraws the changed row
        // and switches back to the list.
        if (!SubstituteFromBench(e)) {
            FE_Effect(FX_REFUSE);
            break;
        }
        redrawlist(e);
        printdebug("Here Line 3718\n");
        FE_Effect(FX_CLOSE);
        FE_Effect(FX_CONFIRM);
        startswitch(e);
        break;
    case FEKEY_BACK:
        FE_Effect(FX_CLOSE);
        startswitch(e);
        break;
    case FEKEY_HELP: FE_OpenHelp(&e->help); break;
    default: break;
    }
}

void benchcardinput(LINEUP_EDITOR *e, uint32_t press)
{
    switch (press) {
    case FEKEY_UP:
    case FEKEY_DOWN:
        // The card is redrawn only when the cursor actually moved.
        if (movebench(e, press)) showcard(e, e->cardplayer);
        break;
    case FEKEY_BUTTON1:
    case FEKEY_BACK:
        printdebug("Here Line 3596 Leaving Sub Player\n");
        closecard(e);
        break;
    case FEKEY_BUTTON2: switchstatset(e); break;
    case FEKEY_HELP: FE_OpenHelp(&e->help); break;
    default: break;
    }
}

// The panels' and lists' motion of one frame.
void stepmotion(LINEUP_EDITOR *e)
{
    uint32_t elapsed = e->s.in.elapsed;
    if (e->carddir != 0) {
        // The card opens over fepopticks ticks, with zero or less counted as 1. For example, 4
        // ticks add FE_FULL/4 per tick.
        int32_t ticks = fepopticks > 0 ? fepopticks : 1;
        int64_t t = (int64_t)e->cardfraction + (int64_t)(FE_FULL / ticks) * elapsed * e->carddir;
        // The value is clamped to 0..FE_FULL, and motion stops on reaching either end.
        e->cardfraction = (int32_t)(t <= 0 ? 0 : t >= FE_FULL ? FE_FULL : t);
        if (t <= 0 || t >= FE_FULL) e->carddir = 0;
    }
    if (e->switchdir != 0) {
        int64_t t = (int64_t)e->switchfraction + (int64_t)SWITCHSTEP * elapsed * e->switchdir;
        // Modes are changed only at the top of the switch, while the switch fraction holds the
        // lists at their furthest slide.
        if (t >= FE_FULL) {
            e->switchfraction = FE_FULL;
            e->switchdir = -1;
            e->mode = e->mode == LINEUP_LIST ? LINEUP_BENCH : LINEUP_LIST;
            if (e->mode == LINEUP_BENCH)
                enterbench(e);
            else
                e->cardplayer = e->order[e->cursor];
        } else if (t <= 0) {
            e->switchfraction = 0;
            e->switchdir = 0;
        } else {
            e->switchfraction = (int32_t)t;
        }
    }
    // benchscroll moves toward zero from either sign without passing it. At 3 ticks the ease is 6
    // pixels, so 20 becomes 14 and -4 becomes 0.
    int32_t ease = SCROLLEASE * (int32_t)elapsed;
    if (e->benchscroll > 0) e->benchscroll = e->benchscroll > ease ? e->benchscroll - ease : 0;
    if (e->benchscroll < 0) e->benchscroll = -e->benchscroll > ease ? e->benchscroll + ease : 0;
}

int panelsstill(const LINEUP_EDITOR *e)
{
    // Input waits while the card, the switch or the help panel is moving or shown.
    return e->carddir == 0 && e->switchdir == 0 && !FE_PanelShown(&e->help.panel);
}

// The input of a frame: the help panel first, then the card or the list.
void frameinput(LINEUP_EDITOR *e, void (*list)(LINEUP_EDITOR *, uint32_t),
                void (*card)(LINEUP_EDITOR *, uint32_t))
{
    // teamswitch is raised for a single frame by otherteam and cleared here on the next.
    e->teamswitch = 0;
    // Help consumes the frame's input first. Keys reach the lists only once the screen is open and
    // every panel is still.
    if (FE_HelpFrame(&e->help, &e->s.in, 0)) return;
    if (!FE_ScreenOpen(&e->s) || !panelsstill(e)) return;
    uint32_t press = e->s.in.press;
    // A fully open card takes the keys; otherwise the list or bench handler does.
    if (e->cardfraction >= FE_FULL)
        card(e, press);
    else
        list(e, press);
}

// --- entry and exit ----------------------------------------------------------------

void locatepictures(LINEUP_EDITOR *e)
{
    LINEUP_ART &a = e->art;
    const SHAPE_FILE *bank = FE_LoadBank(FEF_DEFROSTE);
    SHAPE_HEADER *found[12];
    // The four-letter shape names are found in order. found's indices match their order in the
    // string.
    locateshapes(bank, "btt1btt2banninsttmnf0006plyrphotudlgwait", found);
    a.btt[0] = found[0];
    a.btt[1] = found[1];
    a.bann = found[2];
    a.inst = found[3];
    a.tmnf = found[4];
    a.bar = found[5];
    a.plyr = found[6];
    a.phot = found[7];
    a.udlg = found[8];
    a.wait = found[9];
    // Seven frames from the bank are loaded into frames.
    FE_GetFrames(bank, 7, a.frames);
    locateshapes(FE_LoadBank(FEF_AAROW), "arupadwn", found);
    a.arup = found[0];
    a.adwn = found[1];
    a.logos = FE_LoadBank(FEF_GOLDTEAM);
    a.smalllogos = FE_LoadBank(FEF_SLOGO);
}

void setup(LINEUP_EDITOR *e)
{
    // A first parameter word of 1 opens on side 1; any other value opens on side 0.
    int32_t side = feparam.word[0] == 1 ? 1 : 0;
    InitLineupEditor(e, side);
    LINEUP_ART &a = e->art;
    a.shownbackground = -1;
    FE_BeginScreen(&e->s, REPEATMASK);
    locatepictures(e);
    a.standfont = FE_LoadFile(FEF_STANDFONT);
    a.medfont = FE_LoadFile(FEF_MEDFONT);
    a.bigfont = FE_LoadFile(FEF_BIGFONT);
    // Both sides' photos are loaded once here, so switching teams reloads nothing.
    for (int32_t s = 0; s < 2; s++)
        a.photobank[s] = FE_LoadPhotos(GetSideTeam(s), a.photos[s]);
    // The list window reaches the header's right and bottom edges. The card window is the photo's
    // size.
    a.list = newwindow(a.tmnf->x + a.tmnf->width, a.tmnf->y + a.tmnf->height, 0);
    a.card = newwindow(a.phot->width, a.phot->height, 0);
    // The rows' text ramps are found in the screen's own colours.
    FE_ClearScreenPalette(FE_ShapePalette(FEF_DEFROSTE, a.btt[e->background]));
    // Recorded after the palette is set, so the first drawframe's takebackground does not apply it
    // again.
    a.shownbackground = e->background;
    FE_ScreenTextColours();
    rebuildrows(e);
    LoadLineupOrder(e);
    e->cardplayer = e->order[0];
    DrawLineupList(e);
    FE_Effect(FX_ENTER);
}

void leave(LINEUP_EDITOR *e)
{
    LINEUP_ART &a = e->art;
    // The lineup is stored before the windows, photos and files are released.
    SaveLineup(e);
    FE_FinalRedraw(a.btt[e->background]);
    deletewindow(a.list);
    deletewindow(a.card);
    a.list = a.card = nullptr;
    for (void *&bank : a.photobank)
        bank = FreeFileBlock(bank);
    FreeRosterCards(a.rows);
    const int32_t files[] = {FEF_DEFROSTE,  FEF_AAROW,   FEF_GOLDTEAM, FEF_SLOGO,
                             FEF_STANDFONT, FEF_MEDFONT, FEF_BIGFONT};
    for (int32_t id : files)
        FE_ReleaseFile(id);
}

} // namespace

// The art, screen and help state survive the reset; every other field is zeroed. rostercount is
// capped at CARD_ROWS, so bench building never passes the bench arrays.
void InitLineupEditor(LINEUP_EDITOR *e, int32_t side)
{
    LINEUP_ART art = e->art;
    FE_SCREEN s = e->s;
    FE_HELP help = e->help;
    *e = LINEUP_EDITOR{};
    e->art = art;
    e->s = s;
    e->help = help;
    e->side = side;
    e->team = GetSideTeam(side);
    e->rostercount = CountRoster(e->team);
    if (e->rostercount > CARD_ROWS) e->rostercount = CARD_ROWS;
    // A designated-hitter game lists LINEUPROWS rows, with the pitcher last; other games list one
    // fewer.
    e->rows = dhgame() ? LINEUPROWS : LINEUPROWS - 1;
    e->pending = NOPLACE;
    e->background = e->team > 13 && e->team != 28 ? 1 : 0;
}

// GetLineup fills all LINEUPROWS places, even when only rows - 1 are shown.
void LoadLineupOrder(LINEUP_EDITOR *e)
{
    uint8_t positions[LINEUPROWS], slots[LINEUPROWS];
    GetLineup(e->side, positions, slots);
    for (int32_t i = 0; i < LINEUPROWS; i++) {
        e->order[i] = slots[i];
        e->position[i] = positions[i];
    }
    if (e->rows == LINEUPROWS) {
        // A lineup without a pitcher's place has nothing to move.
        int32_t pitcher = NOPLACE;
        // Only the first LINEUPROWS - 1 rows are searched. A pitcher found at row 3, for example,
        // is exchanged with the last row, which then holds POS_P.
        for (int32_t i = 0; i < LINEUPROWS - 1 && pitcher == NOPLACE; i++)
            if (e->position[i] == POS_P) pitcher = i;
        if (pitcher != NOPLACE) {
            int32_t t = e->order[pitcher];
            e->order[pitcher] = e->order[LINEUPROWS - 1];
            e->order[LINEUPROWS - 1] = t;
            e->position[pitcher] = e->position[LINEUPROWS - 1];
            e->position[LINEUPROWS - 1] = POS_P;
        }
    }
    for (int32_t i = 0; i < e->rows; i++)
        readrow(e, i);
}

// The ids start from the saved lineup: the designated hitter's id is kept
// when the game has none, whose pitcher's place is stored as the DH's.
void SaveLineup(LINEUP_EDITOR *e)
{
    // ids is indexed by position, not by row. Only the first LINEUPROWS - 1 rows are written, so
    // any other place keeps its saved id. Out-of-range positions are treated as the catcher, and
    // DH is stored as P.
    int32_t ids[LINEUPROWS];
    uint8_t positions[LINEUPROWS - 1];
    GetSavedLineup(e->team, ids);
    for (int32_t i = 0; i < LINEUPROWS - 1; i++) {
        int32_t position = e->position[i];
        if (position < 0 || position > POS_DH) position = POS_C;
        positions[i] = (uint8_t)(position == POS_DH ? POS_P : position);
        ids[position] = GetRosterPlayerId(e->team, e->order[i]);
    }
    SetSavedLineup(e->team, ids, positions);
}

void SwapLineupSlots(LINEUP_EDITOR *e)
{
    // The game record is swapped first, then the editor's rows. Invalid or equal rows change
    // nothing.
    int32_t a = e->cursor, b = e->pending;
    if (!validrow(e, a) || !validrow(e, b) || a == b) return;
    SwapBattingOrder(e->side, e->position[a], e->position[b]);
    exchangerows(e, a, b);
}

// The bench is the players who do not bat: a starter listed among them
// read as a spare catcher or outfielder the club does not have.
static int inlineup(const LINEUP_EDITOR *e, int32_t slot)
{
    // A linear scan of the batting rows; the hidden tenth place is not counted in a game without a
    // DH.
    for (int32_t i = 0; i < e->rows; i++)
        if (e->order[i] == slot) return 1;
    return 0;
}

void BuildBenchList(LINEUP_EDITOR *e)
{
    // The rating is for the position at the cursor row, defaulting to the catcher. The shown
    // player, batters and negative ratings are left out, and the rest are sorted best first.
    int32_t keys[CARD_ROWS];
    e->benchcount = 0;
    int32_t position = validrow(e, e->cursor) ? e->position[e->cursor] : POS_C;
    for (int32_t slot = 0; slot < e->rostercount; slot++) {
        if (slot == e->cardplayer || inlineup(e, slot)) continue;
        int32_t rating = RateForLineup(e->side, slot, position);
        if (rating < 0) continue;
        keys[e->benchcount] = rating;
        e->bench[e->benchcount++] = slot;
    }
    sortdescending(e->benchcount, keys, e->bench);
}

// The bench's entries past its count were never set: with nobody on the
// bench there is nobody to bring in.
int SubstituteFromBench(LINEUP_EDITOR *e)
{
    // Fails with no bench, a cursor outside the bench, or an invalid lineup row.
    if (e->benchcount <= 0 || e->benchcursor < 0 || e->benchcursor >= e->benchcount ||
        !validrow(e, e->cursor))
        return 0;
    int32_t chosen = e->bench[e->benchcursor];
    int32_t at = NOPLACE;
    // A chosen player who already bats elsewhere trades positions and rows with the cursor row.
    // Otherwise he replaces the cursor row's player at that position.
    for (int32_t i = 0; i < e->rows; i++)
        if (e->order[i] == chosen && i != e->cursor) at = i;
    if (at != NOPLACE) {
        SwapPositions(e->side, e->position[e->cursor], e->position[at]);
        int32_t t = e->position[e->cursor];
        e->position[e->cursor] = e->position[at];
        e->position[at] = t;
        // SwapLineupSlots swaps the cursor row with pending, so pending is pointed at the other
        // row first.
        e->pending = at;
        SwapLineupSlots(e);
    } else {
        e->order[e->cursor] = chosen;
        readrow(e, e->cursor);
        PlacePlayerAtPosition(e->side, e->position[e->cursor], chosen);
    }
    e->pending = NOPLACE;
    return 1;
}

void DrawLineupList(LINEUP_EDITOR *e)
{
    printdebug("Drawing Swap Nlock \n");
    const LINEUP_ART &a = e->art;
    // The current window and text state are saved and restored, so callers keep drawing where they
    // were.
    WINDOW_HEADER saved = curwindow;
    TEXT_STATE text;
    savetextstate(&text);
    setwindow(a.list);
    resetclip();
    // The window is filled with 255 before the header and bars are drawn over it.
    fillrect(0, 0, a.list->width, a.list->height, 255);
    drawshapetransb(a.tmnf, a.tmnf->x, a.tmnf->y);
    setfont(a.bigfont);
    DrawShadowTextCentred(INK_TITLE, "LINEUP", TITLEX, TITLEY);
    setfont(a.medfont);
    for (int32_t i = 0; i < e->rows; i++) {
        int y = TEXTY + ROWPITCH * i;
        uint32_t colour = rowcolour(e, i);
        drawshapetransb(a.bar, BARX, BARY + ROWPITCH * i);
        // Positions outside 0..POS_DH show the abbreviation at index 0.
        int32_t position = e->position[i] >= 0 && e->position[i] <= POS_DH ? e->position[i] : 0;
        DrawShadowTextLeft(colour, FE_GetText(FET_POSABBREVS + position), POSX, y);
        char shown[LINEUPNAME];
        if (gettextwidth(e->names[i]) > NAMEMAX)
            FormatInitialSurname(shown, e->names[i]);
        else
            copytext(shown, sizeof shown, e->names[i]);
        DrawShadowTextLeft(colour, shown, NAMEX, y);
        DrawShadowTextLeft(colour, e->average[i], AVERAGEX, y);
        DrawShadowTextRight(colour, e->homers[i], HOMERSX, y);
    }
    restoretextstate(&text);
    curwindow = saved;
}

int DrawLineupCard(LINEUP_EDITOR *e)
{
    LINEUP_ART &a = e->art;
    // statset 1 shows season stats, 0 database stats; switchstatset toggles it.
    int32_t kind = e->statset ? STATS_SEASON : STATS_DATABASE;
    return FE_DrawStats(a.card, a.plyr, a.phot, a.udlg, a.photos[e->side], &a.logo, &a.smalllogo,
                        nullptr, e->team, e->cardplayer, a.standfont, a.bigfont, kind,
                        a.cardpalette);
}

// Input is handled before drawing, so the frame shows this frame's moves.
void RunLineupList(LINEUP_EDITOR *e)
{
    frameinput(e, listinput, listcardinput);
    if (hasart(e)) drawframe(e);
}

void RunBenchList(LINEUP_EDITOR *e)
{
    frameinput(e, benchinput, benchcardinput);
    if (hasart(e)) drawframe(e);
}

// Each frame steps the screen, advances motion, then runs the current mode's input and drawing
// until the screen is done. leave then stores the lineup and frees everything.
void FE_RunLineupEditor()
{
    LINEUP_EDITOR e{};
    setup(&e);
    while (!e.s.done) {
        FE_StepScreen(&e.s);
        stepmotion(&e);
        if (e.mode == LINEUP_LIST)
            RunLineupList(&e);
        else
            RunBenchList(&e);
    }
    leave(&e);
}
