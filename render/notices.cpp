// notices.cpp - the panels the phases open over the play, drawn: the
// injury report and the substitution notice (one side's queue at a time;
// match/overlay.cpp times them), the batter box and the half-inning summary.
#include "render/gametext.h"
#include "field/loadani.h"
#include "render/overlay.h"
#include "render/panels.h"
#include "render/scorepan.h"

#include "cmn/keyboard.h"
#include "cmn/loadshp.h"
#include "font/textman.h"
#include "match/manager.h"
#include "render/display.h"
#include "render/frame.h"
#include "render/prefs.h"
#include "render/replay.h"
#include "render/sprites.h"
#include "match/subst.h"
#include "game/ratings.h"
#include "game/format.h"
#include "game/game.h"
#include "tga/drawrect.h"
#include "tga/movdfl.h"

#include <cstdio>

namespace
{

int32_t queuelength(int32_t kind, int32_t side)
{
    return kind == OVL_INJURY ? notices.ninjury[side] : notices.nsub[side];
}

void drawinjuries(int32_t x, int32_t y, int32_t side)
{
    drawtextat("Injury report", x, y);
    for (int32_t i = 0; i < notices.ninjury[side] && i < MAXNOTICES; i++) {
        int32_t slot = notices.injury[side][i][0], position = notices.injury[side][i][1];
        int32_t line = y + 14 + i * 24;
        DrawPlayerPosName(x, line, side, slot, position);
        int32_t id = slot < ROSTERSIZE ? (int32_t)ConditionId(&game.attribs[side][slot]) : -1;
        drawtextat(ConditionName(id), x + 24, line + 11);
    }
}

void drawsubstitutions(int32_t x, int32_t y, int32_t side)
{
    drawtextat("Substitution", x, y);
    for (int32_t i = 0; i < notices.nsub[side] && i < MAXNOTICES; i++) {
        const uint8_t *e = notices.sub[side][i]; // position, new slot, old slot
        int32_t line = y + 14 + i * 24;
        drawtextat("In:", x, line);
        DrawPlayerPosName(x + 40, line, side, e[1], e[0]);
        drawtextat("Out:", x, line + 11);
        DrawPlayerPosName(x + 40, line + 11, side, e[2], e[0]);
    }
}

// The batting order's next spot of a side: the batter up when his side
// bats, else the one after the last to bat.
int32_t duebatter(int32_t side)
{
    return game.ctl.battingorder[side & 1] % 9;
}

} // namespace

void DrawNotice()
{
    int32_t kind = curoverlay, side = panel.noticeside & 1;
    int32_t n = queuelength(kind, side);
    if (n > MAXNOTICES) n = MAXNOTICES;
    int32_t width = 320, height = 22 + (n > 0 ? n : 1) * 24;
    int32_t x = (curwindow.width - width) / 2, y = (curwindow.height - height) / 2;
    panel.built = 1;
    ShadeBox(x, y, width, height, 0);
    drawrect(x, y, x + width - 1, y + height - 1, PC_TEXT);
    PanelFont();
    textcolour(PC_TEXT, PC_BOX);
    if (kind == OVL_INJURY)
        drawinjuries(x + 8, y + 5, side);
    else
        drawsubstitutions(x + 8, y + 5, side);
}

void DrawBatterBox()
{
    const FIELD_PLAYER *batter = game.batter, *pitcher = game.pitcher;
    if (game.derbymode || !batter) return;
    // 150 pixels of a 320-pixel screen leave the batter in view.
    int32_t width = dispmode ? 260 : 150, height = dispmode ? 64 : 44;
    int32_t x = game.batleft ? 4 : curwindow.width - width - 4;
    int32_t y = curwindow.height - height - 4;
    ShadeBox(x, y, width, height, 0);
    drawrect(x, y, x + width - 1, y + height - 1, PC_TEXT);
    PanelFont();
    textcolour(PC_TEXT, PC_BOX);
    int32_t side = (batter->bits & PB_TEAM) ? 1 : 0, slot = (int32_t)(batter->bits & PB_SLOT);
    DrawPlayerPosName(x + 4, y + 3, side, slot, batter->position);
    const BATTING_BOX &box = game.batbox[side][slot];
    const BATTING_STATS &today = box.stats[BOX_GAME];
    uint32_t hits = GetBattingCounter(today, BC_SINGLES) + GetBattingCounter(today, BC_DOUBLES) +
                    GetBattingCounter(today, BC_TRIPLES) + GetBattingCounter(today, BC_HOMERUNS);
    drawtextf(x + width - 40, y + 3, "%u/%u", hits, GetBattingCounter(today, BC_ATBATS));
    char avg[STATSIZE];
    FormatStat(avg, STAT_AVG, &box.stats[BOX_SEASON], nullptr, &game.attribs[side][slot]);
    drawtextf(x + 4, y + 15, "%s   hr:%u   rbi:%u", avg,
              GetBattingCounter(box.stats[BOX_SEASON], BC_HOMERUNS),
              GetBattingCounter(box.stats[BOX_SEASON], BC_RBI));
    if (!pitcher) return;
    int32_t pside = (pitcher->bits & PB_TEAM) ? 1 : 0, pslot = (int32_t)(pitcher->bits & PB_SLOT);
    DrawPlayerName(x + 4, y + 29, pside, pslot, width / 2);
    if (dispmode) {
        int32_t idx = game.pitchidx[pside][pslot];
        if (idx < STAFFSIZE) {
            const PITCHING_STATS &season = game.pitchbox[pside][idx].stats[BOX_SEASON];
            char era[STATSIZE];
            FormatStat(era, STAT_ERA, nullptr, &season, nullptr);
            drawtextf(x + 4, y + 41, "ERA: %s", era);
            drawtextf(x + 100, y + 41, "win/loss  %d-%d", season.wins, season.losses);
            // The fatigue bar: what is left of his stamina.
            uint32_t fresh = FreshStamina(GetPitcherField(game.pitchers[pside][idx], PF_STAMINA));
            int32_t left = fresh ? (int32_t)(game.pitchers[pside][idx].stamina * 60 / fresh) : 0;
            if (left > 60) left = 60;
            drawrect(x + width - 70, y + 31, x + width - 9, y + 38, PC_TEXT);
            uint32_t colour = ConditionId(pitcher->attr) >= 11 ? PC_GREY : PC_VALUE;
            if (left > 0) FillBox(x + width - 69, y + 32, left, 6, colour);
        }
    }
}

void DrawInningSummary()
{
    int32_t width = dispmode ? 300 : 200, height = dispmode ? 120 : 90;
    int32_t x = (curwindow.width - width) / 2, y = (curwindow.height - height) / 2;
    ShadeBox(x, y, width, height, 0);
    drawrect(x, y, x + width - 1, y + height - 1, PC_TEXT);
    LoadPanelPack(dispmode ? "inning.qfs" : "linning.qfs", PANELCACHE_INNING,
                  dispmode ? "inningpack" : "linningpack");
    if (panelcachetag == PANELCACHE_INNING)
        if (const SHAPE_HEADER *top = locateshapequiet((const SHAPE_FILE *)panelcache, "TOP1"))
            drawshapetrans(top, x, y);
    PanelFont();
    textcolour(PC_TEXT, PC_BOX);
    char inning[INNINGTEXTSIZE];
    FormatInningText(inning, game.inning, game.batside == SIDE_HOME);
    int32_t step = dispmode ? 12 : 9;
    drawtextat(inning, x + 6, y + 4);
    drawtextat("due up", x + 6, y + 4 + 4 * step);
    drawtextat(dispmode ? "R  H  E" : "R    H    E", x + width - 90, y + 4);
    for (int32_t row = 0; row < 2; row++) {
        int32_t s = row == 0 ? SIDE_AWAY : SIDE_HOME;
        drawtextf(x + width - 90, y + 4 + (row + 1) * step,
                  dispmode ? "%d  %d  %d" : "%d    %d    %d", game.linescore[s][0],
                  game.linescore[s][1], game.linescore[s][2]);
    }
    // The three due up: the next batters of the batting side in order.
    int32_t side = game.batside & 1;
    for (int32_t i = 0; i < 3; i++) {
        int32_t line = y + 4 + (5 + i) * step;
        uint8_t position = game.lineup[side][(duebatter(side) + i) % 9];
        int32_t slot = position <= POS_DH
                           ? (int32_t)(game.players[side * 10 + position].bits & PB_SLOT)
                           : ROSTERSIZE;
        if (slot >= ROSTERSIZE || !game.names[side][slot][0]) {
            drawtextat("name not listed", x + 6, line);
            continue;
        }
        DrawPlayerName(x + 6, line, side, slot, 90);
        char avg[STATSIZE];
        FormatStat(avg, STAT_AVG, &game.batbox[side][slot].stats[BOX_SEASON], nullptr,
                   &game.attribs[side][slot]);
        drawtextat(avg, x + 110, line);
    }
}
