// serstand.cpp - screen 10, the series standings: each game of the
// standalone series drawn once into a card window, the cards turning on a
// ring seen from the front, and button 1 setting up the next game.
#include "frontend/serstand.h"
#include "frontend/fecommon.h"
#include "frontend/screens.h"

#include "audio/sndpxp.h"
#include "cmn/createw.h"
#include "cmn/drawctx.h"
#include "cmn/fixmath.h"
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
#include "cmn/window.h"
#include "tga/movdfl.h"
#include "instdat/install.h"
#include "league/series.h"
#include "pc/machine.h"

#include <cstdio>

namespace
{

// Passed to FE_BeginScreen as this screen's repeat mask.
constexpr uint32_t REPEATMASK = 3;
constexpr int32_t FEF_SMALLFONT = 33;
// The centre of the ring on the screen and its radius in pixels.
constexpr int RINGX = 320, RINGY = 280, RINGRADIUS = 250;
constexpr int PAIRY[2] = {200, 360}; // a two-game series: one card above the other
constexpr uint32_t INK = 1;          // the cards' text

struct SERIES_STANDINGS {
    FE_SCREEN s;
    SHAPE_HEADER *bttm, *bann, *bloc, *blk1, *inst;
    SHAPE_HEADER *spin[FE_SPINFRAMES];
    FE_ANIM spinner;
    FE_HELP help;
    // There is one window per card up to n; the rest stay null, and leave deletes only the entries
    // that are not.
    WINDOW_HEADER *cards[SERIESLINES];
    const void *small, *med;
    int32_t n;       // the series' length
    int32_t current; // the card in front
    int32_t spin16;  // the ring's turn, in cards (16.16), easing back to 0
    int32_t leaving;
};

SERIES_STANDINGS ss;

void resetserstand()
{
    ss = SERIES_STANDINGS{};
}
PC_RESET serstandreset(resetserstand);

const char *nickname(int32_t team)
{
    // Nicknames are the texts at FET_NICKNAMES plus the club.
    return FE_GetText(FET_NICKNAMES + team);
}

void number(int x, int y, int32_t value, int right)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", (int)value);
    if (right)
        DrawShadowTextRight(INK, text, x, y);
    else
        DrawShadowTextLeft(INK, text, x, y);
}

// One card: the headings and teams always; the line of a played game.
void drawcard(const SERIES_REC *s, int32_t g)
{
    int32_t a = (int32_t)GetSeriesField(s, SR_TEAMA), b = (int32_t)GetSeriesField(s, SR_TEAMB);
    int32_t played = SeriesLinesPlayed(s);
    int done = g < played;
    int32_t winsa, winsb;
    // Wins are counted through this card's game, or through the last played game for a card not
    // yet played.
    CardSeriesWins(s, g, &winsa, &winsb);
    setfont(ss.med);
    char text[48];
    std::snprintf(text, sizeof text, "%d:", (int)(g + 1));
    DrawShadowTextLeft(INK, text, CARD_NUMBERX, CARD_TOPY);
    char date[48];
    FormatDate(date, SERIESFIRSTDAY + GetSeriesDayOffset(s, g), 0);
    DrawShadowTextLeft(INK, date + 1, CARD_DATEX, CARD_TOPY);
    DrawShadowTextLeft(INK, nickname(a), CARD_TEAMAX, CARD_TOPY);
    // Team A's wins sit 8 px right of its name. Team B's wins are right-aligned, and its name ends
    // 8 px left of them.
    number(CARD_TEAMAX + gettextwidth(nickname(a)) + 8, CARD_TOPY, winsa, 0);
    std::snprintf(text, sizeof text, "%d", (int)winsb);
    DrawShadowTextRight(INK, text, CARD_TEAMBWINSX, CARD_TOPY);
    DrawShadowTextRight(INK, nickname(b), CARD_TEAMBWINSX - gettextwidth(text) - 8, CARD_TOPY);
    int ahome = IsTeamAHome(s, g);
    // When team A is at home team B is the visitor, and the other way about.
    DrawShadowTextRight(INK, nickname(ahome ? b : a), CARD_NAMEX, CARD_VISITORSY);
    DrawShadowTextRight(INK, nickname(ahome ? a : b), CARD_NAMEX, CARD_HOMEY);

    setfont(ss.small);
    const SERIES_GAME &line = s->games[g];
    // A played card's columns begin after CardInningWindow of its last inning; an unplayed card
    // numbers them from 1.
    int32_t first = done ? CardInningWindow(line.last & SG_LASTINNING) : 0;
    for (int i = 0; i < CARD_INNINGS; i++)
        number(CARD_INNINGX + CARD_INNINGSTEP * i, CARD_INNINGY, first + 1 + i, 0);
    DrawShadowTextLeft(INK, "R", CARD_TOTALX[0], CARD_INNINGY);
    DrawShadowTextLeft(INK, "H", CARD_TOTALX[1], CARD_INNINGY);
    DrawShadowTextLeft(INK, "E", CARD_TOTALX[2], CARD_INNINGY);
    // An unplayed card keeps only its headings.
    if (!done) return;
    // Team A's row is the home row when it was at home.
    const int rowy[2] = {ahome ? CARD_HOMEY : CARD_VISITORSY, ahome ? CARD_VISITORSY : CARD_HOMEY};
    for (int team = 0; team < 2; team++) {
        for (int i = 0; i < CARD_INNINGS; i++) {
            int32_t runs = CardInningRuns(s, g, team, first + 1 + i);
            // A negative answer leaves the cell blank, as for a home half that was not batted.
            if (runs >= 0) number(CARD_INNINGX + CARD_INNINGSTEP * i, rowy[team], runs, 0);
        }
        number(CARD_TOTALX[0], rowy[team], team ? line.runsb : line.runsa, 0);
        number(CARD_TOTALX[1], rowy[team], team ? line.hitsb : line.hitsa, 0);
        number(CARD_TOTALX[2], rowy[team], team ? line.errorsb : line.errorsa, 0);
    }
}

void makecards(const SERIES_REC *s)
{
    DRAW_CONTEXT context;
    TEXT_STATE text;
    // The draw context and text state are saved and restored, so the fonts set by drawcard and the
    // card windows do not outlast this call.
    savedrawcontext(&context);
    savetextstate(&text);
    for (int32_t g = 0; g < ss.n; g++) {
        // Each card window is the size of the bloc picture, which drawplaced draws under it.
        ss.cards[g] = newwindow(ss.bloc->width, ss.bloc->height, 0);
        setwindow(ss.cards[g]);
        resetclip();
        fillrect(0, 0, ss.cards[g]->width, ss.cards[g]->height, 255);
        drawcard(s, g);
    }
    restoretextstate(&text);
    restoredrawcontext(&context);
}

void setup()
{
    ss = SERIES_STANDINGS{};
    FE_BeginScreen(&ss.s, REPEATMASK);
    const SHAPE_FILE *bank = FE_LoadBank(FEF_SERSTAND);
    SHAPE_HEADER *found[5];
    // The five pictures come back in the string's order and are copied to their fields by index.
    locateshapes(bank, "bttmbannblocblk1inst", found);
    ss.bttm = found[0];
    ss.bann = found[1];
    ss.bloc = found[2];
    ss.blk1 = found[3];
    ss.inst = found[4];
    FE_GetFrames(FE_LoadBank(FEF_SPINBALL), FE_SPINFRAMES, ss.spin);
    FE_InitAnim(&ss.spinner, ss.spin, FE_SPINFRAMES, FE_SPINTICKS, 0, 0);
    ss.small = FE_LoadFile(FEF_SMALLFONT);
    ss.med = FE_LoadFile(FEF_MEDFONT);
    const SERIES_REC *s = AccessSeries();
    // The card count is the larger of the lines played and the series length, capped at
    // SERIESLINES: a length of 3 with a fourth game after ties gives 4 cards.
    ss.n = SeriesLinesPlayed(s);
    int32_t length = (int32_t)GetSeriesField(s, SR_LENGTH);
    if (ss.n < length) ss.n = length;
    if (ss.n > SERIESLINES) ss.n = SERIESLINES;
    // The front card starts on the last played game and is kept inside 0 to n-1; with no cards it
    // is 0.
    ss.current = FirstSeriesCard(s);
    if (ss.current >= ss.n) ss.current = ss.n > 0 ? ss.n - 1 : 0;
    FE_ClearScreenPalette(FE_ShapePalette(FEF_SERSTAND, ss.bttm));
    FE_ScreenTextColours();
    makecards(s);
    FE_Effect(FX_ENTER);
}

void turn(int32_t step)
{
    // With one or two cards there is no ring to turn.
    if (ss.n < 3) return;
    FE_Effect(FX_MOVE);
    // current moves at once, and stepping back adds n - 1: from 0 in a series of 5 it goes to 4.
    ss.current = (ss.current + (step > 0 ? 1 : ss.n - 1)) % ss.n;
    // spin16 offsets every angle by the card just stepped. After a forward turn the old front card
    // has rel -1, and (-FE_FULL + FE_FULL) / n keeps it in front; it then moves away as spin16
    // eases to 0.
    ss.spin16 += step > 0 ? FE_FULL : -FE_FULL;
}

void input()
{
    if (FE_HelpFrame(&ss.help, &ss.s.in, 0)) return;
    if (!FE_ScreenOpen(&ss.s) || ss.leaving) return;
    switch (ss.s.in.press) {
    case FEKEY_UP: turn(1); break;
    case FEKEY_DOWN: turn(-1); break;
    case FEKEY_BUTTON1:
        // Button 1 is refused once the series has a winner or when the next game cannot be
        // launched.
        if (GetOpenSeriesWinner() != 0 || !LaunchNextSeriesGame()) {
            FE_Effect(FX_REFUSE);
            break;
        }
        FE_NextScreen();
        ss.leaving = 1;
        FE_LeaveScreen(&ss.s);
        break;
    case FEKEY_BACK:
        if (FE_PrevScreen()) {
            ss.leaving = 1;
            FE_LeaveScreen(&ss.s);
        }
        break;
    case FEKEY_HELP: FE_OpenHelp(&ss.help); break;
    default: break;
    }
}

void easespin(uint32_t elapsed)
{
    // Each tick takes FE_FULL / feturnticks off, so a one-card turn settles over feturnticks
    // ticks; zero ticks are read as one.
    int32_t step = FE_FULL / (feturnticks > 0 ? feturnticks : 1) * (int32_t)elapsed;
    // spin16 moves toward 0 from either side and stops at 0 without passing it.
    if (ss.spin16 > 0)
        ss.spin16 = ss.spin16 > step ? ss.spin16 - step : 0;
    else if (ss.spin16 < 0)
        ss.spin16 = -ss.spin16 > step ? ss.spin16 + step : 0;
}

struct PLACED {
    int32_t card, x, y, depth;
};

// A card at its place on the ring: the front at depth 1, the back at 3;
// the opening adds depth so the ring flies in from afar.
PLACED place(int32_t card)
{
    int32_t rel = card - ss.current;
    // rel is the card's shorter way round the ring from the front card: with 5 cards and card 0 in
    // front, card 4 gives rel 4, which is past 5 / 2 = 2, so it becomes -1, one place back.
    if (rel > ss.n / 2) rel -= ss.n;
    if (rel < -(ss.n / 2)) rel += ss.n;
    // The angle is rel / n of a full circle, plus the part of a turn that is still easing.
    int32_t angle = (int32_t)(((int64_t)rel * FE_FULL + ss.spin16) / ss.n);
    int32_t sine, cosine;
    getsincos16(angle & 0xffff, &sine, &cosine);
    // The cosine sets the depth, from FE_FULL at the front (cosine FE_FULL) to 3 FE_FULL at the
    // back (cosine -FE_FULL); four times the screen's fraction is added on top.
    int32_t depth = FE_FULL + (FE_FULL - cosine) + 4 * ss.s.fraction;
    // The sine sets x, so a card a quarter turn round stands RINGRADIUS (250 px) right of 320; y
    // is fixed.
    return {card, RINGX + (int32_t)(((int64_t)RINGRADIUS * sine) >> 16), RINGY, depth};
}

void drawplaced(const PLACED &p, const SHAPE_HEADER *base)
{
    // Size falls with depth: a depth of 2 FE_FULL halves the picture.
    int w = (int)((int64_t)base->width * FE_FULL / p.depth);
    int h = (int)((int64_t)base->height * FE_FULL / p.depth);
    // A card scaled to nothing is skipped.
    if (w <= 0 || h <= 0) return;
    FE_DrawScaledCentred(w, h, base, p.x, p.y);
    // The window's picture has its hot spot at its corner.
    FE_DrawScaled(w, h, windowshape(ss.cards[p.card]), p.x - w / 2, p.y - h / 2);
}

void drawring()
{
    if (ss.n <= 0) return;
    if (ss.n <= 2) {
        for (int32_t g = 0; g < ss.n; g++) {
            // One or two cards stand still: a single card at the ring's centre, two at PAIRY's
            // heights.
            PLACED p{g, RINGX, ss.n == 1 ? RINGY : PAIRY[g], FE_FULL + 4 * ss.s.fraction};
            drawplaced(p, g == ss.current ? ss.bloc : ss.blk1);
        }
        return;
    }
    // Only the front card and its two neighbours are drawn.
    PLACED cards[3] = {place((ss.current + ss.n - 1) % ss.n), place((ss.current + 1) % ss.n),
                       place(ss.current)};
    // Far cards first.
    for (int i = 0; i < 3; i++)
        for (int j = i + 1; j < 3; j++)
            if (cards[j].depth > cards[i].depth) {
                // The cards are sorted deepest first, so nearer cards cover farther ones.
                PLACED t = cards[i];
                cards[i] = cards[j];
                cards[j] = t;
            }
    for (const PLACED &p : cards)
        drawplaced(p, p.card == ss.current ? ss.bloc : ss.blk1);
}

void draw()
{
    int32_t f = ss.s.fraction;
    FE_BeginFrame(0);
    FE_RestoreBackground(ss.bttm, 0, f);
    FE_DrawShape(ss.bann, 0, -(int)(((int64_t)f * 160) >> 16));
    // The spinner slides left by up to 600 px with the fraction.
    FE_DrawAnim(&ss.spinner, FE_SPINX - (int)(((int64_t)f * 600) >> 16),
                ss.bann->y + ss.bann->height / 2);
    drawring();
    FE_DrawHelp(ss.help.panel.dir, ss.inst, ss.help.panel.t);
    FE_Present();
}

void leave()
{
    FE_FinalRedraw(ss.bttm);
    // Every SERIESLINES entry is checked, because only the first n windows were made.
    for (int32_t g = 0; g < SERIESLINES; g++)
        if (ss.cards[g]) {
            deletewindow(ss.cards[g]);
            ss.cards[g] = nullptr;
        }
    FE_ReleaseFile(FEF_SERSTAND);
    FE_ReleaseFile(FEF_SPINBALL);
    FE_ReleaseFile(FEF_SMALLFONT);
    FE_ReleaseFile(FEF_MEDFONT);
}

} // namespace

int32_t SeriesLinesPlayed(const SERIES_REC *s)
{
    int32_t played = (int32_t)GetSeriesField(s, SR_PLAYED);
    int32_t length = (int32_t)GetSeriesField(s, SR_LENGTH);
    // The played count is capped at the stored lines.
    if (played > SERIESLINES) played = SERIESLINES;
    // A game after ties lies in the line past the last; its inning count
    // says it was played.
    if (played == length && length < SERIESLINES && (s->games[length].last & SG_LASTINNING) != 0)
        played++;
    return played;
}

void CardSeriesWins(const SERIES_REC *s, int32_t game, int32_t *winsa, int32_t *winsb)
{
    int32_t played = SeriesLinesPlayed(s);
    // For a card past the played games the count stops at the last played game; with none played,
    // last is -1 and both counts stay 0.
    int32_t last = game < played ? game : played - 1;
    *winsa = *winsb = 0;
    for (int32_t g = 0; g <= last && g < SERIESLINES; g++) {
        // A tied game counts for neither team.
        if (s->games[g].runsa > s->games[g].runsb) ++*winsa;
        if (s->games[g].runsb > s->games[g].runsa) ++*winsb;
    }
}

int32_t CardInningWindow(int32_t innings)
{
    // Truncating division moves the window in steps of three: 9 innings give 0, 10 and 12 give 3,
    // and 13 gives 6. At 4 innings and under the result is negative and clamped to 0.
    int32_t first = (innings - 7) / 3 * 3;
    return first < 0 ? 0 : first;
}

int32_t CardInningRuns(const SERIES_REC *s, int32_t game, int32_t team, int32_t n)
{
    if (game < 0 || game >= SERIESLINES || team < 0 || team > 1) return -1;
    const SERIES_GAME &g = s->games[game];
    int32_t last = g.last & SG_LASTINNING;
    // Innings past the last one played, or past the SERIESINNINGS stored, have no cell.
    if (n < 1 || n > last || n > SERIESINNINGS) return -1;
    int ahome = IsTeamAHome(s, game);
    // Team 0 is team A, which is home exactly when A is at home.
    int home = (team == 0) == (ahome != 0);
    // The home side's half of the last inning is blank unless SG_HOMEBATTED says it batted.
    if (home && n == last && !(g.last & SG_HOMEBATTED)) return -1;
    return g.runs[team][n - 1];
}

int32_t FirstSeriesCard(const SERIES_REC *s)
{
    int32_t played = SeriesLinesPlayed(s);
    // The last played line, or 0 before any game.
    return played > 0 ? played - 1 : 0;
}

void FE_RunSeriesStandings()
{
    setup();
    while (!ss.s.done) {
        FE_StepScreen(&ss.s);
        FE_AdvanceAnim(&ss.spinner, (int32_t)ss.s.in.elapsed);
        // The spin eases by elapsed before input, so a turn started this frame begins easing on
        // the next one.
        easespin(ss.s.in.elapsed);
        input();
        if (femusicstart && FE_ScreenOpen(&ss.s)) {
            StartMusic();
            femusicstart = 0;
        }
        draw();
    }
    leave();
}
