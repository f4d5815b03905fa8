// notices.cpp - the panels the phases open over the play, drawn: the
// injury report and the substitution notice (one side's queue at a time;
// match/overlay.cpp times them), the batter box and the half-inning summary,
// and the clubs' logos that these and the derby and controller panels show.
#include "render/gametext.h"
#include "field/loadani.h"
#include "render/overlay.h"
#include "render/panels.h"
#include "render/scorepan.h"

#include "cmn/keyboard.h"
#include "cmn/loadshp.h"
#include "font/textman.h"
#include "match/batting.h"
#include "match/manager.h"
#include "render/display.h"
#include "render/fieldgfx.h"
#include "render/frame.h"
#include "render/palette.h"
#include "render/prefs.h"
#include "render/replay.h"
#include "render/sprites.h"
#include "match/subst.h"
#include "game/ratings.h"
#include "game/fetext.h"
#include "game/format.h"
#include "game/game.h"
#include "tga/drawrect.h"
#include "tga/movdfl.h"
#include "tga/scale.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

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

// The room of a name due up in the panel font: the initial and a surname
// of 17 letters ("P.Garvenbysteadenby"); a longer name gives way as
// DrawPlayerName shortens it.
constexpr int32_t DUENAMEROOM = 120;

// The batter box's measures at each resolution: a logo-wide column at the
// left, the text beside it, the title strip standing on the box's top edge,
// as high as the panel font and the strip's frame above and below it.
struct BATTER_BOX_LAYOUT {
    int32_t width, height;
    int32_t textx; // from the box's left edge
    int32_t texty; // the first line from the box's top edge
    int32_t right; // the figures end this far in from the right edge
    int32_t step;  // line spacing
    int32_t stripheight;
};
const BATTER_BOX_LAYOUT BATTERBOX[2] = {
    {188, 49, 38, 7, 5, 11, 17}, // 320x200: three lines
    {312, 78, 74, 9, 8, 14, 20}, // 640x480: four lines and the fatigue bar
};

const BATTER_BOX_LAYOUT &batterbox()
{
    return BATTERBOX[dispmode ? 1 : 0];
}

const char *clubname(int32_t side)
{
    int32_t n = FET_NICKNAMES + game.team[side & 1];
    return n >= 0 && n < NUMFETEXTS ? fetexttab[n].text : "";
}

// A strip centred on the box's top edge with the batting club's name.
void drawtitlestrip(int32_t boxx, int32_t boxy, int32_t boxwidth, int32_t height, int32_t side)
{
    const char *name = clubname(side);
    // Clear of the frame's corner studs at each end.
    int32_t width = gettextwidth(name) + (dispmode ? 24 : 16);
    if (width > boxwidth - 8) width = boxwidth - 8;
    // On the box's top edge, not over it: the two shades would darken
    // the rows they share twice.
    int32_t x = boxx + (boxwidth - width) / 2, y = boxy - height;
    FramedBox(x, y, width, height, PI_MENUFRAME);
    textcolour(PC_TITLE, PC_BOX);
    drawtextat(name, x + (width - gettextwidth(name)) / 2, y + (height - gettextheight()) / 2);
    textcolour(PC_TEXT, PC_BOX);
}

} // namespace

int32_t TeamLogoSize()
{
    return dispmode ? PANELLOGOSIZE : PANELLOGOSIZE / 2;
}

void MapTeamLogos()
{
    // A batter's picture or a score animation may have taken the logos'
    // palette slots since the match began.
    if (homelogo) LoadLogoPalette(homelogo, SIDE_HOME);
    if (awaylogo) LoadLogoPalette(awaylogo, SIDE_AWAY);
}

void DrawTeamLogo(int32_t side, int32_t x, int32_t y)
{
    const SHAPE_HEADER *logo = (side & 1) == SIDE_HOME ? homelogo : awaylogo;
    if (!logo || !logo->width || !logo->height) return;
    int32_t size = TeamLogoSize();
    NotePanelBox(x, y, size, size);
    // Square whatever the picture's own size, so every club's stands alike.
    scaleshape(size, size, logo, x, y);
}

void DrawNotice()
{
    int32_t kind = curoverlay, side = panel.noticeside & 1;
    int32_t n = queuelength(kind, side);
    if (n > MAXNOTICES) n = MAXNOTICES;
    // At 320x200 short of the screen's edges, where its frame would be lost.
    int32_t width = dispmode ? 320 : 304, height = 22 + (n > 0 ? n : 1) * 24;
    int32_t x = (curwindow.width - width) / 2, y = (curwindow.height - height) / 2;
    panel.built = 1;
    FramedBox(x, y, width, height, PI_MENUFRAME);
    PanelFont();
    textcolour(PC_TEXT, PC_BOX);
    if (kind == OVL_INJURY)
        drawinjuries(x + 8, y + 5, side);
    else
        drawsubstitutions(x + 8, y + 5, side);
}

PANEL_RECT BatterBoxArea()
{
    const BATTER_BOX_LAYOUT &l = batterbox();
    int32_t x = game.batleft ? 4 : curwindow.width - l.width - 4;
    int32_t y = curwindow.height - l.height - 4;
    return PANEL_RECT{x, y - l.stripheight, l.width, l.height + l.stripheight};
}

void DrawBatterBox()
{
    const FIELD_PLAYER *batter = game.batter, *pitcher = game.pitcher;
    if (game.derbymode || !batter) return;
    if (!panel.built) {
        MapTeamLogos();
        panel.built = 1;
    }
    const BATTER_BOX_LAYOUT &l = batterbox();
    PANEL_RECT area = BatterBoxArea();
    int32_t x = area.x, y = area.y + l.stripheight;
    FramedBox(x, y, l.width, l.height, PI_MENUFRAME);
    PanelFont();
    int32_t side = (batter->bits & PB_TEAM) ? 1 : 0, slot = (int32_t)(batter->bits & PB_SLOT);
    int32_t logo = TeamLogoSize();
    DrawTeamLogo(side, x + (l.textx - logo) / 2, y + (l.height - logo) / 2);
    drawtitlestrip(x, y, l.width, l.stripheight, side);
    int32_t tx = x + l.textx, right = x + l.width - l.right, ty = y + l.texty;
    const BATTING_BOX &box = game.batbox[side][slot];
    const BATTING_STATS &today = box.stats[BOX_GAME];
    uint32_t hits = GetBattingCounter(today, BC_SINGLES) + GetBattingCounter(today, BC_DOUBLES) +
                    GetBattingCounter(today, BC_TRIPLES) + GetBattingCounter(today, BC_HOMERUNS);
    char figures[24];
    std::snprintf(figures, sizeof figures, "%u/%u", hits, GetBattingCounter(today, BC_ATBATS));
    int32_t figx = right - gettextwidth(figures);
    drawtextat(figures, figx, ty);
    // The name gives way to the game's figures, never the other way.
    char jersey[JERSEYSIZE];
    FormatJersey(jersey, (int32_t)GetAttr(game.attribs[side][slot], AF_UNIFORM));
    char who[16];
    std::snprintf(who, sizeof who, "%s %2s ", PositionLetters(batter->position), jersey);
    drawtextat(who, tx, ty);
    DrawPlayerName(tx + gettextwidth(who), ty, side, slot, figx - 4 - tx - gettextwidth(who));
    char avg[STATSIZE];
    FormatStat(avg, STAT_AVG, &box.stats[BOX_SEASON], nullptr, &game.attribs[side][slot]);
    drawtextf(tx, ty + l.step, dispmode ? "%s   hr:%u   rbi:%u" : "%s  hr:%u  rbi:%u", avg,
              GetBattingCounter(box.stats[BOX_SEASON], BC_HOMERUNS),
              GetBattingCounter(box.stats[BOX_SEASON], BC_RBI));
    if (!pitcher) return;
    int32_t pside = (pitcher->bits & PB_TEAM) ? 1 : 0, pslot = (int32_t)(pitcher->bits & PB_SLOT);
    int32_t py = ty + 2 * l.step + (dispmode ? 2 : 1);
    if (!dispmode) {
        DrawPlayerName(tx, py, pside, pslot, right - tx);
        return;
    }
    // The fatigue bar stands at the right of the pitcher's name.
    constexpr int32_t BARWIDTH = 62;
    DrawPlayerName(tx, py, pside, pslot, right - BARWIDTH - 8 - tx);
    int32_t idx = game.pitchidx[pside][pslot];
    if (idx >= STAFFSIZE) return;
    const PITCHING_STATS &season = game.pitchbox[pside][idx].stats[BOX_SEASON];
    char era[STATSIZE];
    FormatStat(era, STAT_ERA, nullptr, &season, nullptr);
    drawtextf(tx, py + l.step, "ERA: %s", era);
    drawtextf(tx + 96, py + l.step, "win/loss  %d-%d", season.wins, season.losses);
    // What is left of his stamina.
    uint32_t fresh = FreshStamina(GetPitcherField(game.pitchers[pside][idx], PF_STAMINA));
    int32_t left =
        fresh ? (int32_t)(game.pitchers[pside][idx].stamina * (BARWIDTH - 2) / fresh) : 0;
    if (left > BARWIDTH - 2) left = BARWIDTH - 2;
    int32_t bx = right - BARWIDTH, by = py + 2;
    drawrect(bx, by, bx + BARWIDTH - 1, by + 7, PC_TEXT);
    uint32_t colour = ConditionId(pitcher->attr) >= 11 ? PC_GREY : PC_VALUE;
    if (left > 0) FillBox(bx + 1, by + 1, left, 6, colour);
}

void DrawInningSummary()
{
    int32_t width = dispmode ? 300 : 200, height = dispmode ? 120 : 90;
    int32_t x = (curwindow.width - width) / 2, y = (curwindow.height - height) / 2;
    if (!panel.built) {
        MapTeamLogos();
        panel.built = 1;
    }
    // The pack's "TOP1" is the summary's background, the field seen
    // darkened through it.
    LoadPanelPack(dispmode ? "inning.qfs" : "linning.qfs", PANELCACHE_INNING,
                  dispmode ? "inningpack" : "linningpack");
    const SHAPE_HEADER *top = panelcachetag == PANELCACHE_INNING
                                  ? locateshapequiet((const SHAPE_FILE *)panelcache, "TOP1")
                                  : nullptr;
    if (top)
        ShadePicture(top, x, y, width, height, 0);
    else
        FramedBox(x, y, width, height, PI_MENUFRAME);
    // The visitors' logo on the left, the home club's on the right, as the
    // loading screen set them.
    int32_t logo = TeamLogoSize(), gap = dispmode ? 12 : 6;
    DrawTeamLogo(SIDE_AWAY, x - gap - logo, y + (height - logo) / 2);
    DrawTeamLogo(SIDE_HOME, x + width + gap, y + (height - logo) / 2);
    PanelFont();
    textcolour(PC_TEXT, PC_BOX);
    char inning[INNINGTEXTSIZE];
    FormatInningText(inning, game.inning, game.batside == SIDE_HOME);
    int32_t step = dispmode ? 12 : 9;
    drawtextat(inning, x + 6, y + 4);
    drawtextat("due up", x + 6, y + 4 + 4 * step);
    // The heading's letters stand as far apart as its blanks set them, or
    // farther where two figures under each need it: at the heading's own
    // spacing 13 runs and 18 hits ran together into "1318". Each figure
    // stands centred under its letter. At 320x200 the heading ends inside
    // the box's frame whatever the font's width.
    const char *heading = dispmode ? "R  H  E" : "R    H    E";
    int32_t pitch = std::max(gettextwidthn(heading, (int)(std::strchr(heading, 'H') - heading)),
                             gettextwidth("88") + 8);
    int32_t rhex = dispmode ? x + width - 90 : x + width - 2 * pitch - gettextwidth("E") - 14;
    for (int32_t k = 0; k < 3; k++) {
        char letter[2] = {"RHE"[k], 0};
        int32_t lx = rhex + k * pitch, centre = lx + gettextwidth(letter) / 2;
        drawtextat(letter, lx, y + 4);
        for (int32_t row = 0; row < 2; row++) {
            int32_t s = row == 0 ? SIDE_AWAY : SIDE_HOME;
            char figure[8];
            std::snprintf(figure, sizeof figure, "%d", game.linescore[s][k]);
            drawtextat(figure, centre - gettextwidth(figure) / 2, y + 4 + (row + 1) * step);
        }
    }
    // The three due up: the next batters of the batting side in order, as
    // the batting order brings them up (the designated hitter where the
    // pitcher's place is, when he bats).
    int32_t side = game.batside & 1;
    for (int32_t i = 0; i < 3; i++) {
        int32_t line = y + 4 + (5 + i) * step;
        int32_t slot = (int32_t)(GetLineupBatter(side, i)->bits & PB_SLOT);
        if (slot >= ROSTERSIZE || !game.names[side][slot][0]) {
            drawtextat("name not listed", x + 6, line);
            continue;
        }
        DrawPlayerName(x + 6, line, side, slot, DUENAMEROOM);
        char avg[STATSIZE];
        FormatStat(avg, STAT_AVG, &game.batbox[side][slot].stats[BOX_SEASON], nullptr,
                   &game.attribs[side][slot]);
        drawtextat(avg, x + 16 + DUENAMEROOM, line);
    }
}
