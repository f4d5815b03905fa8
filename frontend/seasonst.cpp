// seasonst.cpp - screen 15, the standings: each division's table drawn
// once into a window of its own, one division shown at a time on a card
// that turns, and the ways on to the schedule, the player information and
// the leaders.
#include "frontend/season.h"
#include "frontend/cards.h"
#include "frontend/fecommon.h"
#include "frontend/screens.h"

#include "audio/sndpxp.h"
#include "cmn/createw.h"
#include "cmn/debug.h"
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
#include "instdat/install.h"
#include "league/season.h"
#include "pc/machine.h"
#include "tga/movdfl.h"

#include <cstdio>

namespace
{

constexpr uint32_t REPEATMASK = 12;
constexpr int32_t FEF_SMALLFONT = 33;
constexpr int32_t NUMLOGOS = 30;
// The colour index of the tables' text.
constexpr uint32_t INK = 1;
constexpr uint32_t CLEAR = 255;    // transparent
// A full turn takes 13 steps, since 12 x 5242 = 62904 falls short of 65536. The division changes
// on the 7th step, the first past 32768.
constexpr int32_t TURNSTEP = 5242; // of 65536, a frame
constexpr int32_t TURNDEPTH = 0x3000;
constexpr int32_t HALFTURN = 0x8000, FULLTURN = 0x10000;
// Row i of a table stands at y 44 + 52 i, so the fifth row is at 252.
constexpr int ROWTOP = 44, ROWSTEP = 52;
constexpr int LOGOX = 6, LOGOLIFT = 3;
constexpr int PLAYEDX = 105, WINSX = 150, LOSSESX = 196, PCTX = 249, BEHINDX = 301;
constexpr int CARDY = 120; // the card's top on the screen

// Indexes tags in tagnames' order. setup passes tags from ST_AMRN, so the table drawing sees amrn,
// natl, west, cent and east as 0-4.
enum STANDINGS_TAG : int32_t {
    ST_BTT1,
    ST_BTT2,
    ST_BANN,
    ST_INST,
    ST_AMRN,
    ST_NATL,
    ST_WEST,
    ST_CENT,
    ST_EAST,
    ST_COUNT
};
const char tagnames[] = "btt1btt2banninstamrnnatlwestcenteast";

struct STANDINGS_SCREEN {
    FE_SCREEN s;
    SHAPE_HEADER *tags[ST_COUNT];
    SHAPE_HEADER *logos[NUMLOGOS];
    WINDOW_HEADER *windows[STANDINGSWINDOWS];
    FE_HELP help;
    const void *small;
    int32_t position; // the division shown
    int32_t target;   // the division the card turns to
    int32_t angle;    // 0 while the card stands
    // The background drawn last frame. It is null on entry, so the first frame is told it changed.
    const SHAPE_HEADER *background;
    int32_t leaving;
};

STANDINGS_SCREEN st;

void resetstandings()
{
    st = STANDINGS_SCREEN{};
}
PC_RESET standingsreset(resetstandings);

void number(int32_t value, int x, int y)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", (int)value);
    DrawShadowTextRight(INK, text, x, y);
}

void drawrow(const STANDINGS_ROW &r, int32_t behind, int y, SHAPE_HEADER *const *logos)
{
    // Only clubs 0-29 have a logo. The numbers are right-aligned on their column's x.
    if (r.team >= 0 && r.team < NUMLOGOS) drawshapetrans(logos[r.team], LOGOX, y - LOGOLIFT);
    number(r.played, PLAYEDX, y);
    number(r.wins, WINSX, y);
    number(r.losses, LOSSESX, y);
    char text[16];
    FormatPercentage(text, sizeof text, r.percentage);
    DrawShadowTextRight(INK, text, PCTX, y);
    FormatGamesBehind(text, sizeof text, behind);
    DrawShadowTextRight(INK, text, BEHINDX, y);
}

void drawdivision(int32_t window, SHAPE_HEADER *const *tags, SHAPE_HEADER *const *logos)
{
    // The window's league and division: tags 0 "amrn", 1 "natl", 2-4 the
    // divisions West, Central, East.
    drawshapetrans(tags[window % 2], 0, 0);
    // Even windows take league 0's "amrn" and odd ones "natl", while window / 2 picks West,
    // Central or East, matching WINDOWTEAMS: window 3 is league 1 Central, clubs 19-23.
    const SHAPE_HEADER *title = tags[2 + window / 2];
    drawshapetrans(title, title->x, title->y);
    STANDINGS_ROW rows[MAXDIVISIONTEAMS];
    int32_t order[MAXDIVISIONTEAMS];
    int32_t n = BuildDivisionRows(window, rows, order);
    for (int32_t i = 0; i < n; i++) {
        // Rows are read through order, so place i shows the club ranked i.
        const STANDINGS_ROW &r = rows[order[i]];
        const STANDINGS_ROW &top = rows[order[0]];
        // The leader, and a club of the leader's very record, trail by none.
        int32_t behind = i == 0 || (r.wins == top.wins && r.losses == top.losses) ? 0 : r.behind;
        drawrow(r, behind, ROWTOP + ROWSTEP * i, logos);
    }
}

void setup()
{
    st = STANDINGS_SCREEN{};
    FE_BeginScreen(&st.s, REPEATMASK);
    locateshapes(FE_LoadBank(FEF_SEASONST), tagnames, st.tags);
    FE_GetFrames(FE_LoadBank(FEF_TEAMABBR), NUMLOGOS, st.logos);
    st.small = FE_LoadFile(FEF_SMALLFONT);
    FE_ClearScreenPalette(FE_ShapePalette(FEF_SEASONST, st.tags[ST_BTT1]));
    FE_ScreenTextColours();
    // Each table is drawn here once, into its own window; draw then only puts a window on the
    // screen.
    DrawDivisionStandings(st.small, st.windows, st.tags + ST_AMRN, st.logos);
    FE_Effect(FX_ENTER);
}

void flip(int32_t by)
{
    // Further flips are ignored while a turn is under way.
    if (st.angle != 0) return;
    FE_Effect(FX_MOVE);
    // Steps are taken modulo 6. A step of 3 reaches the same division of the other league, 1 the
    // next position and 5 the one before, so position 0 going left gives 5.
    st.target = (st.position + by) % STANDINGSWINDOWS;
    st.angle = TURNSTEP;
}

int32_t firstuserteam()
{
    int32_t team = GetUserTeam(0);
    // A first user club outside 0-27 reads as none (-1).
    return team >= 0 && team < SEASONCLUBS ? team : -1;
}

// The information screens are reached only when the program has them.
void jump(int32_t screen, int32_t word)
{
    // If the program does not have the screen, the press is refused and the standings stay.
    if (!FE_ScreenBuilt(screen)) {
        FE_Effect(FX_REFUSE);
        return;
    }
    // word[0] carries the argument to the screen jumped to.
    feparam.word[0] = word;
    FE_JumpToScreen(screen);
    st.leaving = 1;
    FE_LeaveScreen(&st.s);
}

void input()
{
    if (FE_HelpFrame(&st.help, &st.s.in, 0)) return;
    if (!FE_ScreenOpen(&st.s) || st.leaving) return;
    int32_t user = firstuserteam();
    switch (st.s.in.press) {
    case FEKEY_UP:
    case FEKEY_DOWN: flip(3); break;
    case FEKEY_RIGHT:
    case FEKEY_F10: flip(1); break;
    case FEKEY_LEFT:
    case FEKEY_F9: flip(5); break;
    case FEKEY_BUTTON1:
        if (FE_NextScreen()) {
            st.leaving = 1;
            FE_LeaveScreen(&st.s);
        }
        break;
    // Player information gets the user's club, or 0 without one.
    case FEKEY_BUTTON2: jump(SCREEN_PLAYERINFO, user < 0 ? 0 : user); break;
    // Leaders get the user's league: in WINDOWTEAMS clubs 0-13 form league 0 and 14-27 league 1,
    // so club 19 gives 1.
    case FEKEY_BUTTON3: jump(SCREEN_LEADERS, user < 0 ? 0 : user / 14); break;
    case FEKEY_BACK:
        if (FE_PrevScreen()) {
            st.leaving = 1;
            FE_LeaveScreen(&st.s);
        }
        break;
    case FEKEY_HELP: FE_OpenHelp(&st.help); break;
    default: break;
    }
}

void turn()
{
    if (st.angle == 0) return;
    int32_t before = st.angle;
    st.angle += TURNSTEP;
    // The division shown changes when the angle first passes the half turn, so the new table
    // appears from the middle of the turn on.
    if (before < HALFTURN && st.angle >= HALFTURN) st.position = st.target;
    // At a full turn the angle rests at 0 again, which lets flip start another turn.
    if (st.angle >= FULLTURN) st.angle = 0;
}

void draw()
{
    int32_t f = st.s.fraction;
    // Positions 0-2 show league 0 on btt1, and positions 3-5 show league 1 on btt2.
    const SHAPE_HEADER *background = st.tags[st.position < 3 ? ST_BTT1 : ST_BTT2];
    // The frame is told whether its background changed since the last one.
    FE_BeginFrame(background != st.background);
    st.background = background;
    FE_RestoreBackground(background, 0, f);
    FE_DrawShape(st.tags[ST_BANN], 0, -(int)(((int64_t)f * 160) >> 16));
    // The card position goes through WINDOWORDER, so position 1 shows window 2, league 0 Central.
    const SHAPE_HEADER *card = windowshape(st.windows[WINDOWORDER[st.position]]);
    // The card is centred and slides right by up to 640 px with the fraction.
    int x = (FE_WIDTH - card->width) / 2 + (int)(((int64_t)f * 640) >> 16);
    FE_DrawTurnedShape(card, st.angle, x, CARDY, TURNDEPTH);
    FE_DrawHelp(st.help.panel.dir, st.tags[ST_INST], st.help.panel.t);
    FE_Present();
}

void leave()
{
    FE_FinalRedraw(st.tags[ST_BTT1]);
    for (WINDOW_HEADER *&w : st.windows)
        if (w) {
            deletewindow(w);
            // Each window pointer is set to null once its window is deleted.
            w = nullptr;
        }
    FE_ReleaseFile(FEF_SEASONST);
    FE_ReleaseFile(FEF_TEAMABBR);
    FE_ReleaseFile(FEF_SMALLFONT);
}

} // namespace

void SortStandings(int32_t count, const int32_t *behind, const int32_t *percentage, int32_t *order)
{
    // There are count passes of neighbour swaps, as many as a bubble sort of count places needs,
    // and with 0 or 1 rows nothing moves. Only places of equal games behind are swapped.
    for (int32_t pass = 0; pass < count; pass++)
        for (int32_t i = 0; i + 1 < count; i++) {
            int32_t a = order[i], b = order[i + 1];
            // Two clubs 2 games behind at .400 and .450 swap, so .450 stands first.
            if (behind[a] == behind[b] && percentage[a] < percentage[b]) {
                printdebug("Swapping percentages %i with %i\n", (int)percentage[a],
                           (int)percentage[b]);
                order[i] = b;
                order[i + 1] = a;
            }
        }
}

int32_t BuildDivisionRows(int32_t window, STANDINGS_ROW *rows, int32_t *order)
{
    // A window outside 0-5 gives no rows.
    if (window < 0 || window >= STANDINGSWINDOWS) return 0;
    const DIVISION_RANGE &d = WINDOWTEAMS[window];
    // top starts below any difference so that the first row sets it. n stops at five rows, and
    // West's four clubs give 4.
    int32_t n = 0, top = -1000;
    for (int32_t team = d.first; team <= d.last && n < MAXDIVISIONTEAMS; team++, n++) {
        STANDING_REC rec;
        GetStanding(team, &rec);
        STANDINGS_ROW &r = rows[n];
        r.team = team;
        r.wins = rec.wins;
        r.losses = rec.losses;
        r.played = rec.played;
        int32_t decided = r.wins + r.losses;
        // Rounded to the nearest thousandth, as a newspaper prints it
        // (3-4 is .429); cut off, a club read a point low.
        r.percentage = decided > 0 ? (r.wins * 1000 + decided / 2) / decided : 0;
        r.difference = r.wins - r.losses;
        if (r.difference > top) top = r.difference;
    }
    int32_t keys[MAXDIVISIONTEAMS], behind[MAXDIVISIONTEAMS], percentage[MAXDIVISIONTEAMS];
    for (int32_t i = 0; i < n; i++) {
        // Games behind x 100 is half the gap in differences x 100. With the leader at 10-4 (6), a
        // 7-5 club (2) gets (6 - 2) * 100 / 2 = 200, printed "2", and a 7-4 club gets 150, printed
        // "1.5".
        rows[i].behind = (top - rows[i].difference) * 100 / 2;
        keys[i] = rows[i].difference;
        // order starts as rows 0 to n-1 and is ranked by keys, the differences, before the
        // tie-break pass.
        order[i] = i;
        behind[i] = rows[i].behind;
        percentage[i] = rows[i].percentage;
    }
    sortdescending(n, keys, order);
    SortStandings(n, behind, percentage, order);
    return n;
}

void FormatPercentage(char *out, int32_t size, int32_t percentage)
{
    // Values of 1000 and over print "1.00"; others print three digits after the point, so 75 gives
    // ".075" and a negative value gives ".000".
    if (percentage >= 1000)
        std::snprintf(out, (size_t)size, "1.00");
    else
        std::snprintf(out, (size_t)size, ".%03d", (int)(percentage < 0 ? 0 : percentage));
}

void FormatGamesBehind(char *out, int32_t size, int32_t behind)
{
    // Whole games print bare; otherwise the tenths digit follows, so 150 gives "1.5" and 300 gives
    // "3". behind is built in steps of 50, so only .5 appears.
    if (behind % 100 == 0)
        std::snprintf(out, (size_t)size, "%d", (int)(behind / 100));
    else
        std::snprintf(out, (size_t)size, "%d.%d", (int)(behind / 100), (int)(behind % 100 / 10));
}

void DrawDivisionStandings(const void *font, WINDOW_HEADER **windows, SHAPE_HEADER *const *tags,
                           SHAPE_HEADER *const *logos)
{
    DRAW_CONTEXT context;
    TEXT_STATE text;
    // The draw context and text state are saved and restored around the loop, so drawing into the
    // windows leaves the caller's window, clip and font as they were.
    savedrawcontext(&context);
    savetextstate(&text);
    setfont(font);
    const SHAPE_HEADER *size = tags[0];
    for (int32_t w = 0; w < STANDINGSWINDOWS; w++) {
        // Every window takes the size of tags[0], the "amrn" picture.
        windows[w] = newwindow(size->width, size->height, 0);
        setwindow(windows[w]);
        // The clip is reset to the new window before it is filled.
        resetclip();
        // Each window is filled with CLEAR, so only the drawn tags, logos and text show when the
        // card is drawn.
        fillrect(0, 0, windows[w]->width, windows[w]->height, CLEAR);
        drawdivision(w, tags, logos);
    }
    restoretextstate(&text);
    restoredrawcontext(&context);
}

void FE_RunStandings()
{
    setup();
    while (!st.s.done) {
        FE_StepScreen(&st.s);
        // turn runs before input, so a flip started this frame first moves the card on the next
        // frame.
        turn();
        input();
        if (femusicstart && FE_ScreenOpen(&st.s)) {
            StartMusic();
            femusicstart = 0;
        }
        draw();
    }
    leave();
}
