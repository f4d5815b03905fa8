// scorepan.cpp - the score displays: the line score in its buffer, the
// score panel, the wind indicator, the diamond and runner insets, and the
// feet of a drive.
#include "render/scorepan.h"
#include "render/camera.h"
#include "render/dirty.h"
#include "render/display.h"
#include "render/overlay.h"
#include "render/panels.h"

#include "cmn/createw.h"
#include "cmn/loadshp.h"
#include "font/textman.h"
#include "render/fieldgfx.h"
#include "render/frame.h"
#include "render/prefs.h"
#include "render/replay.h"
#include "render/sprites.h"
#include "match/runners.h"
#include "pc/machine.h"
#include "game/fetext.h"
#include "game/format.h"
#include "game/game.h"
#include "game/options.h"
#include "tga/drawline.h"
#include "tga/drawrect.h"
#include "tga/movdfl.h"
#include "tga/scale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

WINDOW_HEADER *scorepanelwindow;

namespace
{

constexpr int32_t SCOREPANELWIDTH = 96;
constexpr int32_t SCOREPANELHEIGHT = 50;
// The part of the panel the low resolution's four lines fill: shown whole,
// the high resolution's box would cover the batter of a 320-pixel screen.
// Its width follows the widest line rendered ("TOP 13th" is wider than
// "TOP 3rd"), so no line is cut at its edge.
constexpr int32_t LOWPANELWIDTH = 50;
constexpr int32_t LOWPANELHEIGHT = 34;
int32_t lowpanelwidth = LOWPANELWIDTH;

// What the score panel showed when it was last rendered; -1 forces it.
struct SCORE_SHOWN {
    int32_t inning, bottom, runs[2], count[3], mode;
};
SCORE_SHOWN shown;
// What the board showed when it was last drawn: the count and the half
// inning change between plays (a pitch, a new batter, the side change),
// when nothing else draws it.
struct BOARD_SHOWN {
    int32_t inning, batside, count[3];
};
BOARD_SHOWN boardshown;

int32_t maxdistance; // the derby distance never shrinks for one ball

void resetscores()
{
    // The windows' blocks went with the PC's memory.
    scorepanelwindow = nullptr;
    std::memset(&shown, 0xFF, sizeof shown);
    std::memset(&boardshown, 0xFF, sizeof boardshown);
    lowpanelwidth = LOWPANELWIDTH;
    maxdistance = 0;
}
PC_RESET scoresreset(resetscores);

WINDOW_HEADER *ensurewindow(WINDOW_HEADER **w, int32_t width, int32_t height)
{
    if (!*w) *w = createwindowadrquiet(width, height, 8, 0);
    return *w;
}

const char *teamtext(int32_t base, int32_t team)
{
    int32_t n = base + team;
    return n >= 0 && n < NUMFETEXTS ? fetexttab[n].text : "";
}

int bottomhalf()
{
    return game.batside == SIDE_HOME;
}

// The board's figures are lamp digits of 2-pixel bars, 6 pixels wide and
// 10 high ("1" a bar with a flag, 4 wide), not the panel font's: the board
// is seen smaller than its picture, and a font's 1-pixel strokes lost a
// row or a column on the way ("1" read as "L", "6" as "E"). A bar of two
// keeps one.
constexpr int32_t BOARDDIGITH = 10, BOARDBAR = 2, BOARDGAP = 1;
// How wide a lamp digit stands and how wide its upright bars are.
struct LAMP_FORM {
    int32_t width, upright;
};
constexpr LAMP_FORM LAMPFULL = {6, BOARDBAR};
// A value of two figures keeps 5 of its column's 14 pixels blank before the
// next column, five times the pixel between its own figures: at the full
// width they filled the column, and 13 runs, 18 hits and no errors read
// "13180". So its "1" is a bare bar, and from 20 on (hits of a big game, a
// long extra inning) its figures are narrow, their upright bars of one.
constexpr LAMP_FORM LAMPNARROW = {4, 1};
// The seven bars by digit, bit 0 top, then upper right, lower right,
// bottom, lower left, upper left, middle.
constexpr uint8_t BOARDSEGMENTS[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// One digit at (x, y) in a form, a "1" flagged when the figure stands
// alone; its width.
int32_t boarddigit(int32_t x, int32_t y, int32_t digit, const LAMP_FORM &form, int alone)
{
    if (digit == 1) {
        if (!alone) {
            fillrect(x, y, BOARDBAR, BOARDDIGITH, PC_TEXT);
            return BOARDBAR;
        }
        fillrect(x + BOARDBAR, y, BOARDBAR, BOARDDIGITH, PC_TEXT);
        fillrect(x, y + 1, BOARDBAR, BOARDBAR, PC_TEXT);
        return 2 * BOARDBAR;
    }
    const int32_t w = form.width, u = form.upright, h = BOARDDIGITH, b = BOARDBAR;
    const int32_t mid = (h - b) / 2;
    const struct {
        int32_t x, y, w, h;
    } bars[7] = {
        {0, 0, w, b},             // top
        {w - u, 0, u, mid + b},   // upper right
        {w - u, mid, u, h - mid}, // lower right
        {0, h - b, w, b},         // bottom
        {0, mid, u, h - mid},     // lower left
        {0, 0, u, mid + b},       // upper left
        {0, mid, w, b},           // middle
    };
    for (int i = 0; i < 7; i++)
        if (BOARDSEGMENTS[digit] & (1 << i))
            fillrect(x + bars[i].x, y + bars[i].y, bars[i].w, bars[i].h, PC_TEXT);
    return w;
}

// A line of the board: its figures (each alone) in lamp digits, the rest
// in the panel font, from (x, y).
void boardtext(int32_t x, int32_t y, const char *text)
{
    char run[64];
    int n = 0;
    for (const char *p = text;; p++) {
        int digit = *p >= '0' && *p <= '9';
        if ((digit || !*p) && n > 0) {
            run[n] = 0;
            drawtextat(run, x, y);
            // The low resolution's space is a pixel or two: a lamp digit
            // set just after it stood against the word's last letter
            // ("balls2"), so a word keeps two pixels more from a figure.
            x += gettextwidth(run) + 2;
            n = 0;
        }
        if (!*p) break;
        if (digit)
            x += boarddigit(x, y + 1, *p - '0', LAMPFULL, 1) + BOARDGAP;
        else if (n < (int)sizeof run - 1)
            run[n++] = *p;
    }
}

// A value in its column from x: one figure alone, more as a run of figures
// kept together.
void boardnumber(int32_t x, int32_t y, int32_t value)
{
    char text[16];
    int n = std::snprintf(text, sizeof text, "%d", (int)value);
    if (n == 1) {
        boarddigit(x, y + 1, value, LAMPFULL, 1);
        return;
    }
    const LAMP_FORM &form = value < 20 ? LAMPFULL : LAMPNARROW;
    for (const char *p = text; *p; p++)
        x += boarddigit(x, y + 1, *p - '0', form, 0) + BOARDGAP;
}

BOARD_SHOWN boardnow()
{
    int32_t outs = game.count[2] > 3 ? 3 : game.count[2];
    return BOARD_SHOWN{game.inning, game.batside, {game.count[0], game.count[1], outs}};
}

// One row of runs by inning: the side's runs of the innings it has come to
// bat in, blank for the others and for innings past the last one kept.
void drawrunsrow(int32_t side, int32_t first, int32_t y)
{
    for (int32_t c = 0; c < 9; c++) {
        int32_t inning = first + c;
        if (inning > MAXINNINGS) continue;
        int reached = side == SIDE_AWAY
                          ? inning <= game.inning
                          : inning < game.inning || (inning == game.inning && bottomhalf());
        if (!reached) continue;
        boardnumber(86 + 14 * c, y, game.runsbyinning[side][inning] % 100);
    }
    static const int32_t totalx[3] = {216, 230, 244};
    for (int i = 0; i < 3; i++)
        boardnumber(totalx[i], y, game.linescore[side][i]);
}

int32_t cappedouts()
{
    return game.count[2] > 3 ? 3 : game.count[2];
}

} // namespace

void FormatInningText(char *out, int32_t inning, int32_t bottom)
{
    char ordinal[ORDINALSIZE];
    FormatOrdinal(ordinal, inning);
    std::snprintf(out, INNINGTEXTSIZE, "%s%s", bottom ? "BOT " : "TOP ", ordinal);
}

int32_t LineScoreFirstInning(int32_t inning)
{
    return inning > 9 ? inning - 8 : 1;
}

void DrawLineScore()
{
    WINDOW_HEADER *w = ensurewindow(&linescorewindow, LINESCOREWIDTH, LINESCOREHEIGHT);
    if (!w) return;
    WINDOW_HEADER saved = curwindow;
    TEXT_STATE text;
    savetextstate(&text);
    setwindow(w);
    clearwindow(0);
    PanelFont();
    textcolour(PC_TEXT, 0);
    if (game.derbymode) {
        drawtextat("Home Run Derby tm", 4, 0);
    } else {
        int32_t first = LineScoreFirstInning(game.inning);
        // The heading's leading blanks set "inning:" against the first
        // column in the panel font; in any font it ends where they begin.
        const char *heading = "       inning:";
        while (*heading == ' ' && gettextwidth(heading) > 84)
            heading++;
        drawtextat(heading, 84 - gettextwidth(heading), 0);
        for (int32_t c = 0; c < 9; c++)
            if (first + c <= MAXINNINGS) boardnumber(86 + 14 * c, 0, first + c);
        drawtextat("R", 216, 0);
        drawtextat("H", 230, 0);
        drawtextat("E", 244, 0);
        drawtextfitted(teamtext(FET_CITIES, game.team[SIDE_AWAY]), 0, 12, 84);
        drawrunsrow(SIDE_AWAY, first, 12);
        drawtextfitted(teamtext(FET_CITIES, game.team[SIDE_HOME]), 0, 24, 84);
        drawrunsrow(SIDE_HOME, first, 24);
        char count[48];
        std::snprintf(count, sizeof count, "balls %d   strikes %d   outs %d", game.count[1],
                      game.count[0], (int)cappedouts());
        boardtext(0, 36, count);
    }
    boardshown = boardnow();
    restoretextstate(&text);
    setwindowquiet(&saved);
    curwindow = saved;
}

int LineScoreStale()
{
    BOARD_SHOWN now = boardnow();
    return std::memcmp(&now, &boardshown, sizeof now) != 0;
}

void MarkScorePanel()
{
    shown.inning = -1;
}

void DrawScorePanel()
{
    WINDOW_HEADER *w = ensurewindow(&scorepanelwindow, SCOREPANELWIDTH, SCOREPANELHEIGHT);
    if (!w) return;
    SCORE_SHOWN now{game.inning,
                    bottomhalf(),
                    {game.linescore[0][0], game.linescore[1][0]},
                    {game.count[0], game.count[1], cappedouts()},
                    dispmode};
    WINDOW_HEADER saved = curwindow;
    if (std::memcmp(&now, &shown, sizeof now) != 0) {
        shown = now;
        TEXT_STATE text;
        savetextstate(&text);
        setwindow(w);
        clearwindow(PC_BOX);
        PanelFont();
        textcolour(PC_TEXT, PC_BOX);
        int32_t spacing = dispmode ? 12 : 8, runsx = dispmode ? 30 : 25;
        char lines[4][INNINGTEXTSIZE + 16];
        FormatInningText(lines[0], game.inning, now.bottom);
        const char *abbrevs[2] = {teamtext(FET_ABBREVS, game.team[SIDE_AWAY]),
                                  teamtext(FET_ABBREVS, game.team[SIDE_HOME])};
        // The visitors' line above the home club's; the runs a blank after
        // their column.
        std::snprintf(lines[1], sizeof lines[1], " %d", now.runs[SIDE_AWAY]);
        std::snprintf(lines[2], sizeof lines[2], " %d", now.runs[SIDE_HOME]);
        std::snprintf(lines[3], sizeof lines[3], dispmode ? "%d-%d  out %d" : "%d-%d  %d",
                      now.count[1], now.count[0], now.count[2]);
        drawtextat(lines[0], 2, 1);
        int32_t widest = gettextwidth(lines[0]);
        for (int32_t s = 0; s < 2; s++) {
            // The runs at their column, or after a long abbreviation.
            int32_t x = std::max(runsx + 2, 2 + gettextwidth(abbrevs[s]));
            drawtextat(abbrevs[s], 2, 1 + (1 + s) * spacing);
            drawtextat(lines[1 + s], x, 1 + (1 + s) * spacing);
            widest = std::max(widest, x - 2 + gettextwidth(lines[1 + s]));
        }
        drawtextat(lines[3], 2, 1 + 3 * spacing);
        widest = std::max(widest, gettextwidth(lines[3]));
        lowpanelwidth = std::min(SCOREPANELWIDTH, std::max(LOWPANELWIDTH, widest + 4));
        restoretextstate(&text);
        curwindow = saved;
        setwindowquiet(&saved);
    }
    int32_t pw = dispmode ? SCOREPANELWIDTH : lowpanelwidth;
    int32_t ph = dispmode ? SCOREPANELHEIGHT : LOWPANELHEIGHT;
    int32_t x = game.batleft ? saved.width - pw - 4 : 4;
    int32_t y = saved.height - ph - 4;
    NotePanelBox(x, y, pw, ph);
    NoteDrawnBox(x, y, x + pw, y + ph);
    if (dispmode) {
        copyshape(windowshape(w), x, y);
        return;
    }
    int minx = curwindow.minx, maxx = curwindow.maxx, miny = curwindow.miny, maxy = curwindow.maxy;
    setclip(x, x + pw, y, y + ph);
    drawshape(windowshape(w), x, y);
    setclip(minx, maxx, miny, maxy);
}

int32_t WindSpeedShown(int32_t speed)
{
    // 64 bits: a strong wind times 25,631 leaves 32 bits behind.
    int64_t product = (int64_t)speed * 25631;
    return (int32_t)((product + ((int64_t)1 << 31)) >> 32);
}

int32_t WindArrowAngle(int32_t direction, int32_t camerayaw)
{
    return (int32_t)((uint32_t)(direction - camerayaw + 0x8000) & 0xFFFF);
}

void DrawWindIndicator()
{
    int32_t width = dispmode ? 64 : 40, height = dispmode ? 64 : 40;
    int32_t x = curwindow.width - width - 4, y = (curwindow.height - height) / 2;
    FramedBox(x, y, width, height, PI_WINDFRAME);
    int32_t speed = WindSpeedShown(game.wind[1]);
    PanelFont();
    textcolour(PC_TEXT, 0);
    drawtextf(x + 3, y + 2, "%d", (int)speed);
    if (speed == 0) return;
    // The arrow, 57 % of the box (40 % at the low resolution), turned so
    // that it shows the wind as the camera sees it.
    double angle = WindArrowAngle(game.wind[0], curcamera.yaw) * (2.0 * M_PI / 65536.0);
    double len = width * (dispmode ? 0.57 : 0.40) / 2;
    int32_t cx = x + width / 2, cy = y + height / 2 + 4;
    int32_t tx = cx + (int32_t)std::lround(std::sin(angle) * len);
    int32_t ty = cy - (int32_t)std::lround(std::cos(angle) * len);
    int32_t bx = cx - (int32_t)std::lround(std::sin(angle) * len);
    int32_t by = cy + (int32_t)std::lround(std::cos(angle) * len);
    drawline(bx, by, tx, ty, PC_VALUE);
    for (int side = -1; side <= 1; side += 2) {
        double a = angle + M_PI + side * 0.5;
        drawline(tx, ty, tx + (int32_t)std::lround(std::sin(a) * len / 2),
                 ty - (int32_t)std::lround(std::cos(a) * len / 2), PC_VALUE);
    }
}

void DiamondMarkerSpot(const int32_t *pos, int32_t *x, int32_t *y)
{
    // Turned 45 degrees, home plate at the bottom of the picture and second
    // base at the top; (1018, 1018) is the middle of the turned diamond.
    double u = (pos[2] - pos[0]) * M_SQRT1_2, v = (pos[0] + pos[2]) * M_SQRT1_2;
    int32_t half = dispmode ? 32 : 16;
    double scale = (half - 6) / 1018.0;
    *x = (dispmode ? 68 : 34) + half + (int32_t)std::lround((v - 1018) * scale);
    *y = (dispmode ? 44 : 22) + half + (int32_t)std::lround((1018 - u) * scale);
}

namespace
{

int overlapping(const PANEL_RECT &a, const PANEL_RECT &b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// The runner windows and the diamond are drawn first and the panels over
// them, whose shade they would show through. Where a manager's popup or the
// batter box stands over one (at 320x200 the box in the right-hand corner
// rises over the lower window; the offence's popup covers the diamond),
// the panel of the moment keeps its place and the window waits until it
// has gone.
int givesway(const PANEL_RECT &box)
{
    PANEL_RECT popup;
    for (int32_t which = 0; which < 2; which++)
        if (StrategyPopupArea(which, &popup) && overlapping(popup, box)) return 1;
    return curoverlay == OVL_BATTERBOX && !game.derbymode && game.batter &&
           overlapping(BatterBoxArea(), box);
}

} // namespace

void DrawDiamondInset()
{
    int32_t half = dispmode ? 32 : 16;
    int32_t x0 = dispmode ? 68 : 34, y0 = dispmode ? 44 : 22;
    int32_t cx = x0 + half, cy = y0 + half, r = half - 6;
    if (givesway(PANEL_RECT{cx - r, cy - r, 2 * r + 1, 2 * r + 1})) return;
    NotePanelBox(cx - r, cy - r, 2 * r + 1, 2 * r + 1);
    NoteDrawnBox(cx - r, cy - r, cx + r + 1, cy + r + 1);
    drawline(cx, cy + r, cx + r, cy, PC_TEXT);
    drawline(cx + r, cy, cx, cy - r, PC_TEXT);
    drawline(cx, cy - r, cx - r, cy, PC_TEXT);
    drawline(cx - r, cy, cx, cy + r, PC_TEXT);
    for (int i = 0; i < 4; i++) {
        const FIELD_PLAYER *p = game.runners[i];
        if (!p || !(p->bits & PB_ONFIELD) || (p->bits & PB_OUT)) continue;
        int32_t mx, my;
        DiamondMarkerSpot(p->anim.pos, &mx, &my);
        uint32_t colour = PC_TITLE;
        if (p->slot) {
            static const uint32_t slotcolours[6] = {145, 240, 241, 154, 101, 157};
            int32_t s = (int32_t)(p->slot - game.slots);
            if (s >= 0 && s < NUMSLOTS) colour = slotcolours[s];
        }
        NoteDrawnBox(mx - 2, my - 2, mx + 3, my + 3);
        FillBox(mx - 2, my - 2, 5, 5, colour);
    }
}

// The park's own picture of the ground round a base (8 world units a pixel,
// the base at its middle) under a runner window, at the window's scale with
// the base on the window's bag: the runner stands on his base path's dirt
// and grass, not on a black box.
constexpr int32_t INSETUNIT = 8;
static void drawinsetground(const char *tag, int32_t cx, int32_t cy, int32_t unit)
{
    const SHAPE_HEADER *ground = insetshapes ? locateshapequiet(insetshapes, tag) : nullptr;
    if (!ground || unit <= 0) return;
    int32_t w = ground->width * INSETUNIT / unit, h = ground->height * INSETUNIT / unit;
    scaleshape(w, h, ground, cx - w / 2, cy - h / 2);
}

void DrawRunnerInsets()
{
    // Each window shows its runner while he stands on his base.
    static const int32_t bases[2] = {1, 3};
    for (int i = 0; i < 2; i++) {
        const FIELD_PLAYER *runner = GetRunnerOnBase(bases[i]);
        if (!runner || runner->moveticks) continue;
        int32_t w = dispmode ? 120 : 60, h = dispmode ? 90 : 45;
        // Above and below the wind box, which stands in the middle of the
        // same edge: laid over it, a window would hide the wind or the wind
        // its runner.
        int32_t wind = dispmode ? 64 : 40, gap = dispmode ? 4 : 2;
        int32_t windtop = (curwindow.height - wind) / 2;
        int32_t x = curwindow.width - w - 4;
        int32_t y = i == 0 ? windtop - gap - h : windtop + wind + gap;
        if (givesway(PANEL_RECT{x, y, w, h})) continue;
        NotePanelBox(x, y, w, h);
        // A solid box: a shaded one, drawn again over itself each frame,
        // darkened to black.
        NoteDrawnBox(x, y, x + w, y + h);
        FillBox(x, y, w, h, PC_BOX);
        drawrect(x, y, x + w - 1, y + h - 1, PC_TEXT);
        // The ground round the base as the camera sees it, close up (4
        // world units a pixel, 8 at the low resolution): the bag a third
        // of the way up from the window's foot, the runner and the baseman
        // drawn as the figures they are, the farther one first.
        const int32_t *bag = game.bags[bases[i]];
        const FIELD_PLAYER *baseman =
            game.fieldteam ? &game.fieldteam[bases[i] == 1 ? POS_1B : POS_3B] : nullptr;
        int32_t unit = dispmode ? 4 : 8;
        int32_t cx = x + w / 2, cy = y + h * 2 / 3;
        int minx = curwindow.minx, maxx = curwindow.maxx, miny = curwindow.miny,
            maxy = curwindow.maxy;
        setclip(x + 1, x + w - 2, y + 1, y + h - 2);
        drawinsetground(i == 0 ? "bas1" : "bas3", cx, cy, unit);
        FillBox(cx - 4, cy - 1, 9, 3, PC_TEXT);
        int32_t objects[2] = {(int32_t)(runner - game.players),
                              baseman ? (int32_t)(baseman - game.players) : -1};
        if (objects[1] >= 0 && vplayb[objects[1]].z > vplayb[objects[0]].z)
            std::swap(objects[0], objects[1]);
        for (int32_t object : objects)
            if (object >= 0 && object < 20 && (game.players[object].bits & PB_ONFIELD))
                DrawInsetFigure(object, bag, cx, cy, unit);
        setclip(minx, maxx, miny, maxy);
    }
}
