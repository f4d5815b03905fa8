// derbyres.cpp - screen 23, the results of the derby just played: a card
// for each batter with his home runs, his longest and every round's
// distance; then, after a derby played to its end, the question whether to
// play the same derby again.
#include "frontend/derby.h"
#include "frontend/fecommon.h"
#include "frontend/screens.h"

#include "audio/sndpxp.h"
#include "cmn/createw.h"
#include "cmn/drawctx.h"
#include "cmn/loadshp.h"
#include "cmn/window.h"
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
#include "game/options.h"
#include "league/derbyset.h"
#include "league/store.h"
#include "match/derby.h"
#include "pc/machine.h"
#include "tga/movdfl.h"

#include <cstdio>

namespace
{

constexpr int32_t FEF_DERBYRES = 30, FEF_GOLDTEAM = 3, FEF_AAROW = 55;
constexpr uint32_t REPEATMASK = 3;
constexpr int32_t NUMLOGOS = 30;
// Each card sits 224 pixels from the next. A move adds or takes away that much glide, which eases
// out at 7 pixels per tick.
constexpr int32_t CARDSTEP = 224;  // the cards' pitch as they glide
constexpr int32_t GLIDEPIXELS = 7; // per tick
// The cards are clipped to the frame less 8 pixels at its top and 9 at its bottom.
constexpr int32_t CLIPTOP = 8, CLIPBOTTOM = 9;
// Names are fitted to 183 pixels.
constexpr int32_t NAMEWIDE = 184;
constexpr uint32_t INK_VALUE = 1, INK_LABEL = 6, INK_SHORT = 4;
constexpr int32_t TEXT_NAME = 3, TEXT_LONGEST = 4, TEXT_PLAYER = 5, TEXT_HR = 98;

// The screen's one state, rs. Each batter's card is drawn once into its own window by makecards,
// and only blitted after that.
struct RESULTS_SCREEN {
    FE_SCREEN s;
    SHAPE_HEADER *bttm, *bann, *bloc, *blc2, *inst, *plyg, *mn00, *mn01;
    SHAPE_HEADER *logos[NUMLOGOS];
    SHAPE_HEADER *arrows[2];
    FE_HELP help;
    WINDOW_HEADER *cards[DERBYBATTERS];
    const void *med;
    // Clamped to 1 through DERBYBATTERS, so at least one card is made.
    int32_t batters;
    int32_t current;
    int32_t glide; // pixels the cards have yet to glide
    // Set only when the screen is left with Enter; only then can the play-again question follow.
    int32_t forward;
    int32_t leaving;
};
RESULTS_SCREEN rs;

void resetresults()
{
    rs = RESULTS_SCREEN{};
}
PC_RESET resultsreset(resetresults);

void text(uint32_t ink, int x, int y, const char *format, int32_t value)
{
    char line[32];
    std::snprintf(line, sizeof line, format, (int)value);
    DrawShadowTextLeft(ink, line, x, y);
}

// This draws batter b's card into his window: the team logo centred on (128, 99) by its cx and cy,
// the player label, the fitted name and the home-run count. The longest distance is right-aligned
// at 480 with its label 8 pixels to its left, followed by a grid of rounds.
void drawcard(int32_t b)
{
    const DERBY_STATE &d = derbygame;
    int32_t team = derbysettings.teams[b], slot = derbysettings.slots[b];
    WINDOW_HEADER *w = rs.cards[b];
    setwindow(w);
    resetclip();
    fillrect(0, 0, w->width, w->height, 0);
    drawshapetransb(rs.bloc, 0, 0);
    if (team < NUMLOGOS && rs.logos[team]) {
        const SHAPE_HEADER *logo = rs.logos[team];
        drawshapetransb(logo, 128 - logo->cx, 99 - logo->cy);
    }
    setfont(rs.med);
    char line[64];
    std::snprintf(line, sizeof line, "%s %d", FE_GetText(TEXT_PLAYER), (int)(b + 1));
    DrawShadowTextLeft(INK_LABEL, line, 20, 18);
    DrawShadowTextLeft(INK_LABEL, FE_GetText(TEXT_NAME), 260, 20);
    char name[64], shown[64];
    GetRosterPlayerName(team, slot, name);
    FitPlayerName(shown, sizeof shown, name, NAMEWIDE - 1, gettextwidth, NAMEFORM_FULL);
    DrawShadowTextLeft(INK_VALUE, shown, 260, 50);
    int32_t rounds = derbysettings.rounds < DERBYROUNDS ? derbysettings.rounds : DERBYROUNDS;
    DERBY_CARD_FIGURES f = DerbyCardFigures(&d, b, rounds);
    std::snprintf(line, sizeof line, "%s %d", FE_GetText(TEXT_HR), (int)f.homeruns);
    DrawShadowTextLeft(INK_LABEL, line, 260, 95);
    std::snprintf(line, sizeof line, "%d", (int)f.longest);
    DrawShadowTextRight(INK_VALUE, line, 480, 95);
    DrawShadowTextRight(INK_LABEL, FE_GetText(TEXT_LONGEST), 480 - gettextwidth(line) - 8, 95);
    for (int32_t k = 0; k < rounds; k++) {
        // Round k goes to column k % 10 and row k / 10. Round 12 (k 11) stands at x 30 + 50 = 80,
        // y 137 + 36 = 173, with its distance at y 191.
        int x = CARDROUNDX + CARDROUNDPITCH * (k % 10), y = CARDROUNDY + CARDROWPITCH * (k / 10);
        text(INK_LABEL, x, y, "%d", k + 1);
        // Distances of rounds that were not home runs are drawn in INK_SHORT.
        text(d.homeruns[b][k] ? INK_VALUE : INK_SHORT, x, y + CARDDISTANCEDY, "%d",
             d.distances[b][k]);
    }
}

// Drawing a card changes the window, clip and font. The draw context and text state are saved
// first and restored after, so the screen's own drawing is unaffected.
void makecards()
{
    DRAW_CONTEXT context;
    TEXT_STATE saved;
    savedrawcontext(&context);
    savetextstate(&saved);
    for (int32_t b = 0; b < rs.batters; b++) {
        rs.cards[b] = newwindow(rs.bloc->width, rs.bloc->height, 0);
        drawcard(b);
    }
    restoretextstate(&saved);
    restoredrawcontext(&context);
}

// With one batter the cards stay put. Otherwise current wraps: down from the last of 3 gives 0.
// Glide starts at plus or minus 224, so the new card slides in from where it stood.
void show(int32_t step)
{
    if (rs.batters < 2) return;
    rs.current = (rs.current + (step > 0 ? 1 : rs.batters - 1)) % rs.batters;
    rs.glide += step > 0 ? CARDSTEP : -CARDSTEP;
    FE_Effect(FX_MOVE);
}

void input()
{
    if (FE_HelpFrame(&rs.help, &rs.s.in, 0)) return;
    if (!FE_ScreenOpen(&rs.s) || rs.leaving) return;
    switch (rs.s.in.press) {
    case FEKEY_UP: show(-1); break;
    case FEKEY_DOWN: show(1); break;
    case FEKEY_BUTTON1:
        FE_NextScreen();
        rs.forward = rs.leaving = 1;
        FE_LeaveScreen(&rs.s);
        break;
    case FEKEY_BACK:
        // Back leaves only when FE_PrevScreen agrees, by returning nonzero.
        if (FE_PrevScreen()) {
            rs.leaving = 1;
            FE_LeaveScreen(&rs.s);
        }
        break;
    case FEKEY_HELP: FE_OpenHelp(&rs.help); break;
    default: break;
    }
}

void ease(uint32_t elapsed)
{
    int32_t step = GLIDEPIXELS * (int32_t)elapsed;
    if (rs.glide > 0)
        rs.glide = rs.glide > step ? rs.glide - step : 0;
    else if (rs.glide < 0)
        rs.glide = -rs.glide > step ? rs.glide + step : 0;
}

void drawcards(int dx)
{
    const SHAPE_HEADER *frame = rs.blc2;
    FE_DrawShape(frame, dx, 0);
    // The clip's bottom is kept within FE_HEIGHT. Cards lying wholly outside the clip are skipped.
    int top = frame->y + CLIPTOP, bottom = frame->y + frame->height - CLIPBOTTOM;
    if (bottom > FE_HEIGHT) bottom = FE_HEIGHT;
    int x = frame->x + dx + (frame->width - rs.bloc->width) / 2;
    setclip(0, FE_WIDTH - 1, top, bottom - 1);
    for (int32_t b = 0; b < rs.batters; b++) {
        int32_t rel = b - rs.current;
        // y is top + 224 times the card's distance from current, plus the pending glide.
        int y = top + rel * CARDSTEP + rs.glide;
        if (y + rs.bloc->height <= top || y >= bottom) continue;
        FE_DrawShapeAt(windowshape(rs.cards[b]), x, y);
    }
    resetclip();
    if (rs.batters >= 2) {
        FE_DrawShapeAt(rs.arrows[0], frame->x + dx + frame->width - 28, frame->y + 4);
        FE_DrawShapeAt(rs.arrows[1], frame->x + dx + frame->width - 28,
                       frame->y + frame->height - 20);
    }
}

void draw()
{
    int32_t f = rs.s.fraction;
    FE_BeginFrame(0);
    FE_RestoreBackground(rs.bttm, 0, f);
    FE_DrawShape(rs.bann, 0, -(int)(((int64_t)f * 160) >> 16));
    drawcards((int)(((int64_t)f * 640) >> 16));
    FE_DrawHelp(rs.help.panel.dir, rs.inst, rs.help.panel.t);
    FE_Present();
}

// A button still down as a screen opens (the one that left the screen
// before, or one held through the derby) is no press of this screen: the
// first reading takes it as held, so it counts once it was let go.
void takeheld(FE_SCREEN *s)
{
    FE_StepScreen(s);
    s->in.press = 0;
}

} // namespace

// Only rounds marked as home runs count, and the longest distance is taken among those alone. With
// distances 380, 410 and 350 and home runs in rounds 1 and 3, the result is 2 home runs, longest
// 380. A batter out of range gives zeros, and rounds above DERBYROUNDS are cut.
DERBY_CARD_FIGURES DerbyCardFigures(const DERBY_STATE *state, int32_t batter, int32_t rounds)
{
    DERBY_CARD_FIGURES f{};
    if (batter < 0 || batter >= DERBYBATTERS) return f;
    if (rounds > DERBYROUNDS) rounds = DERBYROUNDS;
    for (int32_t r = 0; r < rounds; r++) {
        if (!state->homeruns[batter][r]) continue;
        f.homeruns++;
        if (state->distances[batter][r] > f.longest) f.longest = state->distances[batter][r];
    }
    return f;
}

// This runs its own screen loop on the caller's shapes. Up and down flip the answer and Enter
// leaves. There is no back key, so the loop ends only through Enter. Answer 1 shows answer1's
// shape and answer 0 shows answer0's.
int32_t AskPlayDerbyAgain(const SHAPE_HEADER *background, const SHAPE_HEADER *banner,
                          const SHAPE_HEADER *question, const SHAPE_HEADER *answer0,
                          const SHAPE_HEADER *answer1)
{
    FE_SCREEN s{};
    FE_BeginScreen(&s, REPEATMASK);
    takeheld(&s);
    FE_Effect(FX_ENTER);
    // The question opens on "no": a button pressed to go on from the
    // results must not start the whole derby over.
    int32_t answer = 1, leaving = 0;
    while (!s.done) {
        FE_StepScreen(&s);
        if (FE_ScreenOpen(&s) && !leaving) {
            if (s.in.press == FEKEY_UP || s.in.press == FEKEY_DOWN) {
                answer = !answer;
                FE_Effect(FX_MOVE);
            } else if (s.in.press == FEKEY_BUTTON1) {
                leaving = 1;
                FE_LeaveScreen(&s);
            }
        }
        int32_t f = s.fraction;
        FE_BeginFrame(0);
        FE_RestoreBackground(background, 0, f);
        FE_DrawShape(banner, 0, -(int)(((int64_t)f * 160) >> 16));
        int dx = (int)(((int64_t)f * 640) >> 16);
        FE_DrawShape(question, dx, 0);
        FE_DrawShape(answer ? answer1 : answer0, dx, 0);
        FE_Present();
    }
    return answer;
}

void FE_RunDerbyResults()
{
    rs = RESULTS_SCREEN{};
    FE_BeginScreen(&rs.s, REPEATMASK);
    const SHAPE_FILE *bank = FE_LoadBank(FEF_DERBYRES);
    SHAPE_HEADER *found[8];
    locateshapes(bank, "bttmbannblocblc2instplygmn00mn01", found);
    SHAPE_HEADER **into[8] = {&rs.bttm, &rs.bann, &rs.bloc, &rs.blc2,
                              &rs.inst, &rs.plyg, &rs.mn00, &rs.mn01};
    for (int i = 0; i < 8; i++)
        *into[i] = found[i];
    FE_GetFrames(FE_LoadBank(FEF_GOLDTEAM), NUMLOGOS, rs.logos);
    locateshapes(FE_LoadBank(FEF_AAROW), "arupadwn", rs.arrows);
    rs.med = FE_LoadFile(FEF_MEDFONT);
    int32_t batters = derbysettings.batters;
    // A count of 0 still gives one card, and a count over DERBYBATTERS gives DERBYBATTERS cards.
    rs.batters = batters < 1 ? 1 : batters > DERBYBATTERS ? DERBYBATTERS : batters;
    FE_ClearScreenPalette(FE_ShapePalette(FEF_DERBYRES, rs.bttm));
    FE_ScreenTextColours();
    // The cards are made after batters is set, since makecards makes one window per batter.
    makecards();
    takeheld(&rs.s);
    FE_Effect(FX_ENTER);
    while (!rs.s.done) {
        FE_StepScreen(&rs.s);
        ease(rs.s.in.elapsed);
        input();
        if (femusicstart && FE_ScreenOpen(&rs.s)) {
            StartMusic();
            femusicstart = 0;
        }
        draw();
    }
    // The question comes only when the screen was left with Enter and gv.derby[3] is set. leavefe
    // is set only on answer 0.
    if (rs.forward && gv.derby[3]) {
        // Answer 0 plays the derby that is still set up once more.
        if (AskPlayDerbyAgain(rs.bttm, rs.bann, rs.plyg, rs.mn00, rs.mn01) == 0) leavefe = 1;
    }
    // The flag is cleared whether or not the question was asked.
    gv.derby[3] = 0;
    FE_FinalRedraw(rs.bttm);
    // Each card window is deleted and its pointer set to null.
    for (WINDOW_HEADER *&w : rs.cards)
        if (w) {
            deletewindow(w);
            w = nullptr;
        }
    const int32_t files[] = {FEF_DERBYRES, FEF_GOLDTEAM, FEF_AAROW, FEF_MEDFONT};
    for (int32_t id : files)
        FE_ReleaseFile(id);
}
