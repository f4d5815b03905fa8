// trade.cpp - screen 20, trades and free agents: each side's roster drawn
// once into a window and scrolled in a band of seven rows, a strip of
// figures under it sliding by pages, the trade through the league store's
// rule and swap, the notice of a refused trade and the reset question.
#include "frontend/trade.h"
#include "frontend/fecommon.h"
#include "frontend/screens.h"

#include "cmn/createw.h"
#include "cmn/drawctx.h"
#include "cmn/loadshp.h"
#include "fekit/feanim.h"
#include "fekit/fedraw.h"
#include "fekit/fefiles.h"
#include "fekit/fehelp.h"
#include "fekit/fescreen.h"
#include "fekit/shadow.h"
#include "font/textman.h"
#include "game/fetext.h"
#include "game/format.h"
#include "game/game.h"
#include "league/plstats.h"
#include "league/store.h"
#include "league/trades.h"
#include "pc/machine.h"
#include "tga/movdfl.h"

#include <cstring>

namespace
{

constexpr uint32_t REPEATMASK = 0x773;
constexpr int32_t FEF_GOLDTEAM = 3, FEF_AAROW = 55;
constexpr int BADGES = 31;
// The page slide eases toward 0 by SLIDESTEP for each elapsed tick, so a full 16.16 strip width of
// 65536 takes 16 ticks to settle.
constexpr int32_t SLIDESTEP = 4096; // the strips' slide a tick
constexpr int ZOOMX = 320, ZOOMY = 240;
constexpr uint32_t INK_ROW = 6, INK_LIT = 1;
// The three figures of a strip sit at the strip's centre minus 84, at the centre and at the centre
// plus 84.
constexpr int STRIPCOLUMN = 84;

// One half of the screen. index is the place in the trade list, team is what TradeListTeam makes
// of it, and count is the roster size that bounds slot.
struct TRADE_SIDE {
    int32_t index; // in the team list
    int32_t team;
    int32_t count;
    // The selected roster place, kept within 0 to count-1 by moveslot.
    int32_t slot;
    int32_t first;  // the top visible row
    // When the band jumps, moveslot adds the jump here so the rows are first drawn where they were
    // and then glide. For example, first going from 0 to 1 adds FE_FULL, and drawside's y stays
    // put until the scroll eases to 0.
    int32_t scroll; // 16.16 rows, easing back to 0
    WINDOW_HEADER *roster;
    // turnpage swaps the two windows, so the outgoing page survives in strip[1] while the new one
    // is drawn into strip[0].
    WINDOW_HEADER *strip[2]; // the current page and the one sliding out
};

// The single screen record tr: setup fills it, input and stepmotion change it, and leave frees its
// windows.
struct TRADE_SCREEN {
    FE_SCREEN s;
    SHAPE_HEADER *bttm, *bann, *inst, *blc[2], *tbar, *higb, *stbr, *hghs, *hghb;
    SHAPE_HEADER *badt, *cler, *ybar, *nbar;
    SHAPE_HEADER *arup, *adwn;
    SHAPE_HEADER *badges[BADGES];
    SHAPE_HEADER *spin[FE_SPINFRAMES];
    FE_ANIM spinner;
    FE_HELP help;
    FE_PANEL notice, question;
    TRADE_SIDE side[2];
    WINDOW_HEADER *row;
    const void *font;
    // Toggled by button 1. It picks the side that moves, steps team and gets the highlight.
    int32_t active; // the side being worked on
    int32_t page;
    int32_t slide;  // 16.16, easing back to 0
    int32_t choice; // the reset question: 0 yes, 1 no
    // The wrap length handed to StepTradeList. Index 28 exists only with 29, and TradeListTeam
    // maps it to the free-agent pool.
    int32_t length; // the team list: 28, or 29 with the pool
};

TRADE_SCREEN tr;

// Zeroes the whole record. tradereset registers it with PC_RESET.
void resettrade()
{
    tr = TRADE_SCREEN{};
}
PC_RESET tradereset(resettrade);

// The stat kinds of the eight pages, three each; a pitcher's first page is
// the first of his pitching.
constexpr int32_t PITCHINGPAGE = 6;
// The stat kinds of the eight pages, three each.
const int32_t pagekinds[TRADE_PAGES][3] = {
    {STAT_AVG, STAT_HR, STAT_SLG}, {STAT_AB, STAT_R, STAT_RBI}, {STAT_SB, STAT_CS, STAT_SBPCT},
    {STAT_OBP, STAT_BB, STAT_SO},  {STAT_1B, STAT_2B, STAT_3B}, {STAT_PO, STAT_A, STAT_E},
    {STAT_ERA, STAT_IP, STAT_K},   {STAT_W, STAT_L, STAT_WPCT},
};

void locate()
{
    const SHAPE_FILE *bank = FE_LoadBank(FEF_TRADE);
    SHAPE_HEADER *found[14];
    // The names are four letters each, read into found in string order, so the indexes below must
    // follow that order and the array must hold every name.
    locateshapes(bank, "bttmbanninstblc1blc2tbarhigbstbrhghshghbbadtclerybarnbar", found);
    tr.bttm = found[0];
    tr.bann = found[1];
    tr.inst = found[2];
    tr.blc[0] = found[3];
    tr.blc[1] = found[4];
    tr.tbar = found[5];
    tr.higb = found[6];
    tr.stbr = found[7];
    tr.hghs = found[8];
    tr.hghb = found[9];
    tr.badt = found[10];
    tr.cler = found[11];
    tr.ybar = found[12];
    tr.nbar = found[13];
    SHAPE_HEADER *arrows[2];
    locateshapes(FE_LoadBank(FEF_AAROW), "arupadwn", arrows);
    tr.arup = arrows[0];
    tr.adwn = arrows[1];
    // Team badges are later picked as team % BADGES.
    FE_GetFrames(FE_LoadBank(FEF_GOLDTEAM), BADGES, tr.badges);
    FE_GetFrames(FE_LoadBank(FEF_SPINBALL), FE_SPINFRAMES, tr.spin);
}

// Draws with the screen's font and then restores the caller's text state, so the font change never
// leaks out.
void withfont(void (*draw)(TRADE_SIDE &), TRADE_SIDE &side)
{
    TEXT_STATE text;
    savetextstate(&text);
    setfont(tr.font);
    draw(side);
    restoretextstate(&text);
}

// Draws every row of the team once into the tall roster window; drawside then only clips it into
// the band.
void drawroster(TRADE_SIDE &side)
{
    DrawTradeRoster(tr.row, side.roster, side.team, side.count, tr.tbar, tr.font);
}

// Only strip[0], the page now shown, is redrawn.
void drawstrip(TRADE_SIDE &side)
{
    DrawTradeStatsStrip(side.strip[0], side.team, side.slot, tr.page, tr.stbr);
}

// A side on a new team: from the top, its roster and strip drawn again.
void taketeam(TRADE_SIDE &side, int32_t index)
{
    side.index = index;
    side.team = TradeListTeam(index);
    // Starting again at the top keeps slot below the new team's count and puts the band at its
    // first row.
    side.slot = side.first = side.scroll = 0;
    side.count = CountRoster(side.team);
    withfont(drawroster, side);
    withfont(drawstrip, side);
}

void setup()
{
    tr = TRADE_SCREEN{};
    FE_BeginScreen(&tr.s, REPEATMASK);
    locate();
    FE_InitAnim(&tr.spinner, tr.spin, FE_SPINFRAMES, FE_SPINTICKS, 0, 0);
    tr.font = FE_LoadFile(FEF_MEDFONT);
    // A one-row scratch window. DrawTradeRow draws into it, and the result is then stamped into a
    // roster or over the highlight bar.
    tr.row = newwindow(tr.tbar->width, tr.tbar->height, 0);
    for (TRADE_SIDE &side : tr.side) {
        // ROSTERPLACES rows tall, so a whole roster fits and scrolling is only a change of drawing
        // position.
        side.roster = newwindow(tr.tbar->width, tr.tbar->height * ROSTERPLACES, 0);
        side.strip[0] = newwindow(tr.stbr->width, tr.stbr->height, 0);
        side.strip[1] = newwindow(tr.stbr->width, tr.stbr->height, 0);
    }
    // The rows' text ramps are found in the screen's own colours: taken
    // before the rows are drawn.
    FE_ClearScreenPalette(FE_ShapePalette(FEF_TRADE, tr.bttm));
    FE_ScreenTextColours();
    // With created players the list gains the free-agent pool at index NUMLEAGUETEAMS.
    tr.length = HasCreatedPlayers() ? TRADE_TEAMS : NUMLEAGUETEAMS;
    // The modulo keeps both starting indexes inside the league part of the list. With created
    // players the left side starts on the pool instead.
    int32_t left = HasCreatedPlayers() ? NUMLEAGUETEAMS : game.team[SIDE_HOME] % NUMLEAGUETEAMS;
    int32_t right = game.team[SIDE_AWAY] % NUMLEAGUETEAMS;
    // The two sides never start on the same team, so the right side moves one team on when they
    // would.
    if (right == TradeListTeam(left)) right = (right + 1) % NUMLEAGUETEAMS;
    taketeam(tr.side[0], left);
    taketeam(tr.side[1], right);
    // The reset question always opens on "no".
    tr.choice = 1;
    FE_Effect(FX_ENTER);
}

// --- input --------------------------------------------------------------------------

void moveslot(TRADE_SIDE &side, int32_t dir)
{
    // The sound plays even when the move is refused at either end.
    FE_Effect(FX_MOVE);
    int32_t slot = side.slot + dir;
    // There is no wrap. With an empty roster (count 0) every move returns here.
    if (slot < 0 || slot >= side.count) return;
    side.slot = slot;
    // Example with TRADE_ROWS 7 and first 0: moving to slot 7 gives 7 - 0 >= 7, so first becomes 1
    // and the scroll gains one row.
    if (slot < side.first) {
        side.scroll -= (side.first - slot) * FE_FULL;
        side.first = slot;
    } else if (slot - side.first >= TRADE_ROWS) {
        int32_t first = slot - (TRADE_ROWS - 1);
        side.scroll += (first - side.first) * FE_FULL;
        side.first = first;
    }
    // The roster window is unchanged; the lit row is drawn live by drawside.
    withfont(drawstrip, side);
}

void stepteam(TRADE_SIDE &side, int32_t dir)
{
    FE_Effect(FX_TURN);
    // The other side is found by address, and its team is skipped so both sides never show the
    // same team.
    const TRADE_SIDE &other = tr.side[&side == &tr.side[0] ? 1 : 0];
    taketeam(side, StepTradeList(side.index, dir, other.team, tr.length));
}

void turnpage(int32_t dir)
{
    FE_Effect(FX_TURN);
    // Adding TRADE_PAGES-1 steps back without going negative: from page 0 it gives 7.
    tr.page = (tr.page + (dir > 0 ? 1 : TRADE_PAGES - 1)) % TRADE_PAGES;
    // The new page starts a full strip width off to one side, chosen by the direction, and eases
    // in.
    tr.slide = dir > 0 ? FE_FULL : -FE_FULL;
    // Both sides share tr.page, so both strips turn together.
    for (TRADE_SIDE &side : tr.side) {
        WINDOW_HEADER *old = side.strip[0];
        side.strip[0] = side.strip[1];
        side.strip[1] = old;
        withfont(drawstrip, side);
    }
}

// A refused trade only opens the notice. A successful one redraws both rosters, since both have
// changed, with the slots TradeSides returned.
void trade()
{
    TRADE_SIDE &a = tr.side[0], &b = tr.side[1];
    int32_t teams[2] = {a.team, b.team}, slots[2] = {a.slot, b.slot};
    if (!TradeSides(teams, slots)) {
        FE_Effect(FX_REFUSE);
        FE_Effect(FX_OPEN);
        tr.notice.dir = 1;
        return;
    }
    FE_Effect(FX_CONFIRM);
    for (int i = 0; i < 2; i++) {
        TRADE_SIDE &side = tr.side[i];
        side.count = CountRoster(side.team);
        side.slot = slots[i];
        // The newcomer's row stands in the band.
        side.first = side.slot < TRADE_ROWS ? 0 : side.slot - (TRADE_ROWS - 1);
        // The jump is shown at once, without the glide moveslot would give.
        side.scroll = 0;
        withfont(drawroster, side);
        withfont(drawstrip, side);
    }
}

// Up and down flip between yes and no. Button 1 closes the panel either way, and "yes" resets
// every roster and rebuilds both sides at their current list places.
void questioninput(uint32_t press)
{
    if (press == FEKEY_UP || press == FEKEY_DOWN) {
        FE_Effect(FX_MOVE);
        tr.choice ^= 1;
    } else if (press == FEKEY_BUTTON1) {
        if (tr.choice == 0) {
            FE_Effect(FX_CONFIRM);
            ResetRosters();
            for (TRADE_SIDE &side : tr.side)
                taketeam(side, side.index);
        } else {
            FE_Effect(FX_REFUSE);
        }
        FE_Effect(FX_CLOSE);
        tr.question.dir = -1;
    } else if (press == FEKEY_HELP) {
        FE_OpenHelp(&tr.help);
    }
}

// Keys act on the active side only, apart from page turns, the trade and the question, which
// concern both sides.
void screeninput(uint32_t press)
{
    TRADE_SIDE &side = tr.side[tr.active];
    switch (press) {
    case FEKEY_BUTTON1:
        FE_Effect(FX_TURN);
        tr.active ^= 1;
        break;
    case FEKEY_UP: moveslot(side, -1); break;
    case FEKEY_DOWN: moveslot(side, 1); break;
    case FEKEY_RIGHT: stepteam(side, 1); break;
    case FEKEY_LEFT: stepteam(side, -1); break;
    case FEKEY_F9: turnpage(-1); break;
    case FEKEY_F10: turnpage(1); break;
    case FEKEY_BUTTON2: trade(); break;
    case FEKEY_BUTTON3:
        FE_Effect(FX_OPEN);
        tr.question.dir = 1;
        tr.choice = 1;
        break;
    // The screen is marked as left here; FE_RunTrade's loop then ends on tr.s.done and calls
    // leave.
    case FEKEY_BACK:
        FE_ReturnToPrevious();
        FE_LeaveScreen(&tr.s);
        break;
    case FEKEY_HELP: FE_OpenHelp(&tr.help); break;
    default: break;
    }
}

// Input goes in order of priority: help first, then the notice (any press closes it), then the
// question. Screen keys are taken only when the screen is fully open, both panels are still and no
// page is sliding, so a page turn never starts while the last one is still sliding.
void input()
{
    if (FE_HelpFrame(&tr.help, &tr.s.in, 0)) return;
    uint32_t press = tr.s.in.press;
    if (FE_PanelOpen(&tr.notice)) {
        if (press != 0) {
            FE_Effect(FX_CLOSE);
            tr.notice.dir = -1;
        }
        return;
    }
    if (FE_PanelOpen(&tr.question)) {
        questioninput(press);
        return;
    }
    if (!FE_ScreenOpen(&tr.s) || FE_PanelMoving(&tr.notice) || FE_PanelMoving(&tr.question) ||
        tr.slide != 0)
        return;
    screeninput(press);
}

// Moves v toward 0 by step without passing it. For example, 10000 with step 4096 gives 5904, then
// 1808, then 0.
int32_t easetozero(int32_t v, int32_t step)
{
    if (v > 0) return v > step ? v - step : 0;
    if (v < 0) return -v > step ? v + step : 0;
    return 0;
}

void stepmotion(uint32_t elapsed)
{
    // Scaling by elapsed ties the speed to time rather than frames. The row scroll eases one row
    // per tick.
    tr.slide = easetozero(tr.slide, SLIDESTEP * (int32_t)elapsed);
    for (TRADE_SIDE &side : tr.side)
        side.scroll = easetozero(side.scroll, FE_FULL * (int32_t)elapsed);
    FE_StepPanel(&tr.notice, elapsed);
    FE_StepPanel(&tr.question, elapsed);
}

// --- drawing ----------------------------------------------------------------------

void drawclipped(const SHAPE_HEADER *shape, int x, int y, int x0, int x1, int y0, int y1)
{
    WINDOW_HEADER saved = curwindow;
    setclip(x0, x1, y0, y1);
    drawshapetransb(shape, x, y);
    setclip(saved.minx, saved.maxx, saved.miny, saved.maxy);
    FE_AddRect(x0 - 1, x1 + 1, y0 - 1, y1 + 1);
}

// slideout pushes the left side left and the right side right as the screen opens or closes.
void drawside(int i, int32_t slideout)
{
    TRADE_SIDE &side = tr.side[i];
    int dx = i * TRADE_SIDESTEP;
    int out = i ? slideout : -slideout;
    int left = tr.blc[0]->x + TRADE_ROWX + dx + out;
    int rowh = tr.tbar->height;
    // Row first lands at the band's top, shifted by what is left of the scroll. For example, first
    // 3 with scroll 0 gives y = TRADE_ROWY - 3 rows.
    int y = TRADE_ROWY - rowh * side.first + (int)(((int64_t)side.scroll * rowh) >> 16);
    int bandy1 = TRADE_ROWY + TRADE_ROWS * rowh;
    drawclipped(windowshape(side.roster), left, y, left, left + tr.tbar->width, TRADE_ROWY, bandy1);
    int sely = y + side.slot * rowh;
    // While the band glides, the selected row can lie outside it, and then no highlight is drawn.
    if (sely >= TRADE_ROWY && sely < bandy1) {
        FE_DrawShapeAt(tr.higb, left, sely);
        TEXT_STATE text;
        savetextstate(&text);
        setfont(tr.font);
        // An empty roster passes empty, so the row shows DrawTradeRow's default name with no
        // position or number.
        DrawTradeRow(tr.row, side.team, side.slot, INK_LIT, side.count == 0, tr.font);
        restoretextstate(&text);
        FE_DrawShapeAt(windowshape(tr.row), left, sely);
    }
    // Above the band's right end, under the strip.
    int ax = left + tr.tbar->width - tr.arup->width, ay = TRADE_ROWY - tr.arup->height - 1;
    if (side.slot > 0) FE_DrawShapeAt(tr.arup, ax - tr.adwn->width - 4, ay);
    if (side.slot < side.count - 1) FE_DrawShapeAt(tr.adwn, ax, ay);
}

// offset is the slide as a share of the strip width. For example, with slide FE_FULL/2 and w 200,
// the new page sits at x+100 and the old one at x-100, both clipped to x..x+w.
void drawstrips(int i, int32_t slideout)
{
    TRADE_SIDE &side = tr.side[i];
    int x = tr.stbr->x + i * TRADE_SIDESTEP + (i ? slideout : -slideout), y = tr.stbr->y;
    int w = tr.stbr->width;
    int offset = (int)(((int64_t)tr.slide * w) >> 16);
    drawclipped(windowshape(side.strip[0]), x + offset, y, x, x + w, y, y + tr.stbr->height);
    if (tr.slide != 0) {
        int old = offset > 0 ? offset - w : offset + w;
        drawclipped(windowshape(side.strip[1]), x + old, y, x, x + w, y, y + tr.stbr->height);
    }
}

void draw()
{
    int32_t f = tr.s.fraction;
    // The screen's 16.16 fraction scales every fly-out: at 65536 the sides stand 400 pixels out.
    int slideout = (int)(((int64_t)f * 400) >> 16);
    FE_BeginFrame(0);
    FE_RestoreBackground(tr.bttm, 0, f);
    FE_DrawShape(tr.bann, 0, -(int)(((int64_t)f * 160) >> 16));
    FE_DrawAnim(&tr.spinner, FE_SPINX - (int)(((int64_t)f * 600) >> 16),
                tr.bann->y + tr.bann->height / 2);
    FE_DrawShape(tr.blc[0], -slideout, 0);
    FE_DrawShape(tr.blc[1], slideout, 0);
    FE_DrawShapeCentred(tr.badges[tr.side[0].team % BADGES], 183 - slideout, 151);
    FE_DrawShapeCentred(tr.badges[tr.side[1].team % BADGES], 461 + slideout, 151);
    // The highlight bar sits over the active side.
    int hx = tr.active * TRADE_SIDESTEP + (tr.active ? slideout : -slideout);
    FE_DrawShape(tr.hghb, hx, 0);
    FE_DrawShape(tr.hghs, hx, 0);
    for (int i = 0; i < 2; i++) {
        drawside(i, slideout);
        drawstrips(i, slideout);
    }
    // The panels zoom only while their t is above 0. The question shows the bar of the current
    // choice.
    if (tr.notice.t > 0) FE_ZoomShape(tr.badt, ZOOMX, ZOOMY, tr.notice.t);
    if (tr.question.t > 0)
        FE_ZoomShapeGroup(tr.cler, tr.choice ? tr.nbar : tr.ybar, nullptr, ZOOMX, ZOOMY,
                          tr.question.t);
    FE_DrawHelp(tr.help.panel.dir, tr.inst, tr.help.panel.t);
    FE_Present();
}

// Frees each window setup created and releases each file it loaded. Team and slot stay in tr for
// TradeScreenSides.
void leave()
{
    FE_FinalRedraw(tr.bttm);
    deletewindow(tr.row);
    tr.row = nullptr;
    for (TRADE_SIDE &side : tr.side) {
        deletewindow(side.roster);
        deletewindow(side.strip[0]);
        deletewindow(side.strip[1]);
        side.roster = side.strip[0] = side.strip[1] = nullptr;
    }
    FE_ReleaseFile(FEF_TRADE);
    FE_ReleaseFile(FEF_SPINBALL);
    FE_ReleaseFile(FEF_AAROW);
    FE_ReleaseFile(FEF_GOLDTEAM);
    FE_ReleaseFile(FEF_MEDFONT);
}

} // namespace

// Indexes from NUMLEAGUETEAMS up mean the free-agent pool.
int32_t TradeListTeam(int32_t index)
{
    return index >= NUMLEAGUETEAMS ? (int32_t)TEAM_FREEAGENTS : index;
}

// length-1 acts as a step back under the modulo. One skip is enough because a team stands only
// once in the list. Example with length 28, index 27, dir +1 and the other side on team 0: 0 is
// skipped, giving 1.
int32_t StepTradeList(int32_t index, int32_t dir, int32_t otherteam, int32_t length)
{
    int32_t step = dir > 0 ? 1 : length - 1;
    index = (index + step) % length;
    if (TradeListTeam(index) == otherteam) index = (index + step) % length;
    return index;
}

int32_t TradeStatKind(int32_t page, int32_t column)
{
    // Both modulos keep the lookup inside the table.
    return pagekinds[page % TRADE_PAGES][column % 3];
}

int TradeSides(int32_t *teams, int32_t *slots)
{
    if (!IsTradeLegal(teams[0], slots[0], teams[1], slots[1])) return 0;
    // The ids are read before the swap, since the players change places after it.
    int32_t ids[2] = {GetRosterPlayerId(teams[0], slots[0]), GetRosterPlayerId(teams[1], slots[1])};
    if (!TradePlayers(teams[0], slots[0], teams[1], slots[1])) return 0;
    // Each side's selection follows the player who came to it.
    for (int i = 0; i < 2; i++) {
        int32_t team, slot;
        // A slot is moved only when the incoming player is found on that side's team; otherwise it
        // is left as it was.
        if (FindPlayerTeam(ids[1 - i], &team, &slot) && team == teams[i]) slots[i] = slot;
    }
    return 1;
}

// Draws into the given window and restores the caller's draw context afterwards.
void DrawTradeStatsStrip(WINDOW_HEADER *window, int32_t team, int32_t slot, int32_t page,
                         const SHAPE_HEADER *background)
{
    DRAW_CONTEXT context;
    savedrawcontext(&context);
    setwindow(window);
    resetclip();
    fillrect(0, 0, window->width, window->height, 0);
    drawshapetransb(background, 0, 0);
    BATTING_STATS batting;
    PITCHING_STATS pitching;
    PLAYER_ATTR attr;
    GetBattingStats(team, slot, &batting, STATS_DATABASE);
    GetPitchingStats(team, slot, &pitching, STATS_DATABASE);
    ReadPlayerAttr(team, slot, &attr);
    int pitcher = GetAttr(attr, AF_POSITION) == POS_P;
    int empty = GetRosterPlayerId(team, slot) < 0;
    // A pitcher's pages begin with his pitching: ERA, innings and strike-outs
    // first, then his record, then what he did at the plate.
    int32_t shown = pitcher ? (page + PITCHINGPAGE) % TRADE_PAGES : page;
    for (int c = 0; c < 3; c++) {
        int x = window->width / 2 + (c - 1) * STRIPCOLUMN;
        int32_t kind = TradeStatKind(shown, c);
        DrawShadowTextCentred(INK_ROW, FE_GetText(FET_STATHEADS + kind), x, 4);
        // An empty place keeps the headings but shows no figures.
        if (empty) continue;
        char figure[STATSIZE];
        // Pitching figures are passed only for a pitcher.
        FormatStat(figure, kind, &batting, pitcher ? &pitching : nullptr, &attr);
        DrawShadowTextCentred(INK_ROW, figure, x, 32);
    }
    restoredrawcontext(&context);
}

void DrawTradeRow(WINDOW_HEADER *row, int32_t team, int32_t slot, uint32_t colour, int empty,
                  const void *namefont)
{
    DRAW_CONTEXT context;
    TEXT_STATE text;
    savedrawcontext(&context);
    savetextstate(&text);
    setwindow(row);
    resetclip();
    // Clears the whole row to colour 255 before drawing.
    fillrect(0, 0, row->width, row->height, 255);
    char name[PLAYERNAMESIZE] = "No Free Agents", shortname[INITIALSIZE];
    char number[JERSEYSIZE] = "";
    PLAYER_ATTR attr;
    if (!empty) {
        GetRosterPlayerName(team, slot, name);
        ReadPlayerAttr(team, slot, &attr);
        FormatJersey(number, (int32_t)GetAttr(attr, AF_UNIFORM));
    }
    setfont(namefont);
    const char *shown = name;
    // A name wider than the row less 57 pixels is shortened by FormatInitialSurname.
    if (gettextwidth(name) > row->width - 57) shown = FormatInitialSurname(shortname, name);
    setfont(builtinfont);
    if (!empty) {
        uint32_t position = GetAttr(attr, AF_POSITION);
        // Position codes above POS_DH fall back to abbreviation 0.
        DrawShadowTextLeft(colour, FE_GetText(FET_POSABBREVS + (position <= POS_DH ? position : 0)),
                           0, 8);
    }
    // The jersey number is right-aligned to x 40 and the name starts at 45.
    DrawShadowTextRight(colour, number, 40, 8);
    setfont(namefont);
    DrawShadowTextLeft(colour, shown, 45, 2);
    restoretextstate(&text);
    restoredrawcontext(&context);
}

void DrawTradeRoster(WINDOW_HEADER *row, WINDOW_HEADER *roster, int32_t team, int32_t count,
                     const SHAPE_HEADER *rowbackground, const void *namefont)
{
    DRAW_CONTEXT context;
    savedrawcontext(&context);
    setwindow(roster);
    resetclip();
    fillrect(0, 0, roster->width, roster->height, 255);
    // Rows beyond ROSTERPLACES would fall outside the window, so they are not drawn. Each row is
    // drawn in the scratch window and then stamped at slot × row height.
    for (int32_t slot = 0; slot < count && slot < ROSTERPLACES; slot++) {
        DrawTradeRow(row, team, slot, INK_ROW, 0, namefont);
        setwindow(roster);
        resetclip();
        int y = slot * rowbackground->height;
        drawshapetransb(rowbackground, 0, y);
        drawshapetransb(windowshape(row), 0, y);
    }
    restoredrawcontext(&context);
}

// Each frame steps the screen, the spinner and the motion before input, then draws; leave runs
// once the screen is done.
void FE_RunTrade()
{
    setup();
    while (!tr.s.done) {
        FE_StepScreen(&tr.s);
        FE_AdvanceAnim(&tr.spinner, (int32_t)tr.s.in.elapsed);
        stepmotion(tr.s.in.elapsed);
        input();
        draw();
    }
    leave();
}

// Reads tr, whose teams and slots outlive the screen.
void TradeScreenSides(int32_t *teams, int32_t *slots)
{
    for (int i = 0; i < 2; i++) {
        teams[i] = tr.side[i].team;
        slots[i] = tr.side[i].slot;
    }
}
