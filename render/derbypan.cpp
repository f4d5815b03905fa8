// derbypan.cpp - the home run derby's two panels: the batter's status and
// the running distance of the ball in flight.
#include "render/overlay.h"
#include "render/panels.h"
#include "render/scorepan.h"

#include "font/textman.h"
#include "render/display.h"
#include "tga/drawrect.h"
#include "render/frame.h"
#include "render/prefs.h"
#include "render/replay.h"
#include "render/sprites.h"
#include "pc/machine.h"
#include "game/game.h"
#include "league/derbyrec.h"

#include <algorithm>
#include <cstdio>

const DERBY_STATE *derbystate;
int32_t derbyshown; // the largest distance shown for the ball in flight
int32_t derbyballdead;
int32_t derbyscoreview; // the scoreboard view runs: no distance box

namespace
{

void resetderbypanels()
{
    derbystate = nullptr;
    derbyshown = derbyballdead = derbyscoreview = 0;
}
PC_RESET derbypanelsreset(resetderbypanels);

const int32_t homeplate[3] = {0, 0, 0};

} // namespace

void DerbyStatusFigures(const DERBY_STATE *d, int32_t *homeruns, int32_t *average, int32_t *best)
{
    *homeruns = *average = *best = 0;
    if (!d || d->batter < 0 || d->batter >= DERBYBATTERS) return;
    int32_t total = 0;
    for (int32_t r = 0; r < DERBYROUNDS; r++) {
        if (!d->homeruns[d->batter][r]) continue;
        int32_t distance = d->distances[d->batter][r];
        (*homeruns)++;
        total += distance;
        if (distance > *best) *best = distance;
    }
    if (*homeruns) *average = total / *homeruns;
}

void DrawDerbyStatus()
{
    const DERBY_STATE *d = derbystate;
    if (!d || d->batter < 0 || d->batter >= DERBYBATTERS) return;
    if (!panel.built) {
        MapTeamLogos();
        panel.built = 1;
    }
    // A logo-wide column at the left, the three lines beside it, the box as
    // wide as its longest line.
    int32_t homeruns, average, best;
    DerbyStatusFigures(d, &homeruns, &average, &best);
    char lines[2][48];
    std::snprintf(lines[0], sizeof lines[0],
                  dispmode ? "Player:%d  HR:%d  Balls:%d" : "Plyr:%d  HR:%d  Ball:%d",
                  (int)d->batter + 1, (int)homeruns, (int)d->round);
    std::snprintf(lines[1], sizeof lines[1],
                  dispmode ? "avg %d ft   best %d ft " : "avg %d' best %d' ", (int)average,
                  (int)best);
    PanelFont();
    int32_t logo = TeamLogoSize(), column = logo + (dispmode ? 10 : 6);
    int32_t widest = std::max(gettextwidth(lines[0]), gettextwidth(lines[1]));
    int32_t width = std::max(column + widest + 6, dispmode ? 260 : 160);
    int32_t height = logo + (dispmode ? 8 : 6);
    int32_t step = dispmode ? 14 : 9;
    int32_t x = game.batleft ? 4 : curwindow.width - width - 4;
    int32_t y = curwindow.height - height - 4;
    FramedBox(x, y, width, height, PI_MENUFRAME);
    // The batter's club is the home side's in the derby.
    DrawTeamLogo(SIDE_HOME, x + (column - logo) / 2, y + (height - logo) / 2);
    textcolour(PC_TEXT, PC_BOX);
    int32_t tx = x + column, ty = y + (height - 3 * step) / 2;
    DrawPlayerName(tx, ty, SIDE_HOME, d->batter, width - column - 4);
    drawtextat(lines[0], tx, ty + step);
    if (homeruns) drawtextat(lines[1], tx, ty + 2 * step);
}

// The distance of the ball in flight: never shown shorter than it was for
// this ball, so a drive that rolls back keeps its length.
int32_t DerbyDistanceShown()
{
    if (!derbyballdead) {
        int32_t now = GetDistanceFeet(homeplate, game.ball.pos);
        if (now > derbyshown) derbyshown = now;
    }
    return derbyshown;
}

void DrawDerbyDistance()
{
    int32_t feet = DerbyDistanceShown();
    if (derbyscoreview) return;
    PanelFont();
    char text[24];
    std::snprintf(text, sizeof text, "%d ft", (int)feet);
    int32_t width = gettextwidth(text) + 16, height = 20;
    int32_t x = dispmode ? 2 * width : 4;
    int32_t y = dispmode ? curwindow.height / 2 + 20 : curwindow.height / 2;
    FramedBox(x, y, width, height, PI_MENUFRAME);
    textcolour(PC_TEXT, PC_BOX);
    drawtextat(text, x + 8, y + 6);
}
