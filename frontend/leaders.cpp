// leaders.cpp - screen 19, the league leaders: the block of lists made as
// the screen opens, the carousel of categories, and the panel with one
// list that zooms open over it.
#include "frontend/leaders.h"
#include "frontend/fecommon.h"
#include "frontend/screens.h"

#include "cmn/createw.h"
#include "cmn/drawctx.h"
#include "cmn/getargb.h"
#include "cmn/loadshp.h"
#include "cmn/memman.h"
#include "fekit/feanim.h"
#include "fekit/fedraw.h"
#include "fekit/fefiles.h"
#include "fekit/fehelp.h"
#include "fekit/fescreen.h"
#include "fekit/shadow.h"
#include "font/textman.h"
#include "game/fetext.h"
#include "game/format.h"
#include "league/leaders.h"
#include "league/loadsave.h"
#include "league/store.h"
#include "pc/machine.h"
#include "tga/movdfl.h"

#include <cstdio>
#include <cstring>

namespace
{

// Runs the league leaders screen. On entry it reserves one block and fills every leader list in
// it, then shows a carousel of categories. On button 1 a panel with the chosen category's list
// zooms out from a fixed point. Pages are indexed by kind (0 always, 1 only once a season has
// started), league and category. Up and down switch league and button 2 switches kind; while the
// panel stands open, each switch redraws it into the off-screen window. While the panel zooms, no
// press is taken.
constexpr uint32_t REPEATMASK = 0x3f;
constexpr int BALLFRAMES = FE_BUTTONFRAMES;
constexpr int TITLEFRAME = LEADERCATEGORIES; // frames 7-13: the panel's titles
constexpr int32_t FET_SEASONS = 152;         // "'95", "'96"
constexpr int ZOOMX = 320, ZOOMY = 210;
constexpr int NAMECOLUMN = 183; // the team's name; a player's name stays left of it
constexpr uint32_t INK_TITLE = 1, INK_LINE = 6;

using FINDLEADERS = void (*)(int32_t *ids, int32_t *values, int32_t league, int current);
// Indexed by category. Each finder fills one page's ids and values for one league and kind.
const FINDLEADERS findleaders[LEADERCATEGORIES] = {
    FindHomeRunLeaders, FindWinPctLeaders,         FindEraLeaders,        FindSluggingLeaders,
    FindRbiLeaders,     FindBattingAverageLeaders, FindStolenBaseLeaders,
};

struct LEADERS_SCREEN {
    FE_SCREEN s;
    SHAPE_HEADER *btt[2], *bann, *inst, *bloc;
    SHAPE_HEADER *labels[LEADERCATEGORIES];
    SHAPE_HEADER *titles[LEADERCATEGORIES];
    SHAPE_HEADER *balls[BALLFRAMES];
    SHAPE_HEADER *spin[FE_SPINFRAMES];
    FE_ANIM spinner;
    FE_CAROUSEL carousel;
    FE_HELP help;
    FE_PANEL panel;
    LEADERS_PAGE *block;
    WINDOW_HEADER *window;
    const void *font;
    // league and kind are 0 or 1 and flip by XOR. started is whether the season has begun, which
    // gates kind 1.
    int32_t league, kind, started;
    int32_t shownleague; // the background drawn last frame, -1 none
};

LEADERS_SCREEN ld;

void resetleaders()
{
    ld = LEADERS_SCREEN{};
}
PC_RESET leadersreset(resetleaders);

// Backgrounds, banner, help and panel back are found by name. The labels come through
// FE_GetFrames, and each title comes by the frame name of TITLEFRAME + c.
void locate(const SHAPE_FILE *bank)
{
    SHAPE_HEADER *found[3];
    locateshapes(bank, "btt1btt2bann", found);
    ld.btt[0] = found[0];
    ld.btt[1] = found[1];
    ld.bann = found[2];
    locateshapes(bank, "instbloc", found);
    ld.inst = found[0];
    ld.bloc = found[1];
    FE_GetFrames(bank, LEADERCATEGORIES, ld.labels);
    for (int c = 0; c < LEADERCATEGORIES; c++) {
        char name[5];
        FE_FrameName(TITLEFRAME + c, name);
        locateshapes(bank, name, &ld.titles[c]);
    }
}

// 0 when the block could not be had: the screen then leaves at once.
int setup()
{
    // State is zeroed first, so on failure block and window are null and nothing is loaded.
    ld = LEADERS_SCREEN{};
    ld.block = (LEADERS_PAGE *)reservememadrquiet("leaders", LEADERSBLOCK, 0);
    if (!ld.block) return 0;
    FE_BeginScreen(&ld.s, REPEATMASK);
    locate(FE_LoadBank(FEF_LEADERS));
    FE_GetFrames(FE_LoadBank(FEF_SPINBALL), FE_SPINFRAMES, ld.spin);
    FE_GetFrames(FE_LoadBank(FEF_BALLS), BALLFRAMES, ld.balls);
    FE_InitAnim(&ld.spinner, ld.spin, FE_SPINFRAMES, FE_SPINTICKS, 0, 0);
    ld.font = FE_LoadFile(FEF_MEDFONT);
    ld.carousel.count = LEADERCATEGORIES;
    // Any nonzero parameter word selects league 1.
    ld.league = feparam.word[0] == 0 ? 0 : 1;
    FE_ClearScreenPalette(FE_ShapePalette(FEF_LEADERS, ld.btt[ld.league]));
    ld.started = IsModeStarted(SLOT_SEASON);
    ld.kind = ld.started ? 1 : 0;
    // Matching shownleague to league keeps the first frame from reloading the palette set just
    // above.
    ld.shownleague = ld.league;
    FillLeaders(ld.block, ld.started);
    ld.window = newwindow(ld.bloc->width, ld.bloc->height, 0);
    FE_ScreenTextColours();
    FE_Effect(FX_ENTER);
    return 1;
}

// Redraws one category's page for the current kind and league into the panel window, with the
// screen's font set and the text state put back afterwards.
void drawpanel(int32_t category)
{
    TEXT_STATE text;
    savetextstate(&text);
    setfont(ld.font);
    DrawLeadersPanel(ld.window, category, ld.bloc, ld.titles,
                     LeadersPage(ld.block, ld.kind, ld.league, category), ld.kind);
    restoretextstate(&text);
}

int32_t previous(int32_t category)
{
    return (category + LEADERCATEGORIES - 1) % LEADERCATEGORIES;
}

// Presses while the panel is closed. Button 1 draws the current page before the panel starts to
// open, so its first zoomed frame is already filled.
void closedinput(uint32_t press)
{
    switch (press) {
    case FEKEY_LEFT:
    case FEKEY_F9: FE_CarouselNext(&ld.carousel); break;
    case FEKEY_RIGHT:
    case FEKEY_F10: FE_CarouselPrevious(&ld.carousel); break;
    case FEKEY_UP:
    case FEKEY_DOWN:
        FE_Effect(FX_MOVE);
        ld.league ^= 1;
        break;
    case FEKEY_BUTTON2:
        if (!ld.started) break;
        FE_Effect(FX_MOVE);
        ld.kind ^= 1;
        break;
    case FEKEY_BUTTON1:
        FE_Effect(FX_OPEN);
        drawpanel(ld.carousel.item);
        ld.panel.dir = 1;
        break;
    case FEKEY_BACK:
        FE_ReturnToPrevious();
        FE_LeaveScreen(&ld.s);
        break;
    case FEKEY_HELP: FE_OpenHelp(&ld.help); break;
    default: break;
    }
}

// Presses while the panel stands open redraw the page at once. Left calls FE_CarouselNext first
// because it changes the item at once. Right draws previous(item) first because
// FE_CarouselPrevious changes the item only when its turn ends: at item 0 it draws
// LEADERCATEGORIES - 1.
void openinput(uint32_t press)
{
    switch (press) {
    case FEKEY_LEFT:
        FE_CarouselNext(&ld.carousel);
        drawpanel(ld.carousel.item);
        break;
    case FEKEY_RIGHT:
        drawpanel(previous(ld.carousel.item));
        FE_CarouselPrevious(&ld.carousel);
        break;
    case FEKEY_UP:
    case FEKEY_DOWN:
        FE_Effect(FX_MOVE);
        ld.league ^= 1;
        drawpanel(ld.carousel.item);
        break;
    case FEKEY_BUTTON2:
        if (!ld.started) break;
        FE_Effect(FX_MOVE);
        ld.kind ^= 1;
        drawpanel(ld.carousel.item);
        break;
    case FEKEY_BUTTON1:
    // Both only close the panel; back does not leave the screen from here.
    case FEKEY_BACK:
        FE_Effect(FX_CLOSE);
        ld.panel.dir = -1;
        break;
    case FEKEY_HELP: FE_OpenHelp(&ld.help); break;
    default: break;
    }
}

// The help panel takes the frame first. A turning carousel or a zooming panel takes no press.
void input()
{
    if (FE_HelpFrame(&ld.help, &ld.s.in, 0)) return;
    if (!FE_ScreenOpen(&ld.s) || !FE_CarouselStill(&ld.carousel)) return;
    if (FE_PanelOpen(&ld.panel))
        openinput(ld.s.in.press);
    else if (!FE_PanelMoving(&ld.panel))
        closedinput(ld.s.in.press);
}

// Draws the panel scaled by t. Its centre moves from (320, 210) to the centre of bloc while its
// size grows from nothing. At t 0x8000 it is half size and halfway; at 0x10000 it is drawn whole
// at bloc's corner.
void drawshownpanel()
{
    int32_t t = ld.panel.t;
    if (t <= 0) return;
    const SHAPE_HEADER *panel = windowshape(ld.window);
    if (t >= FE_FULL) {
        FE_DrawShapeAt(panel, ld.bloc->x, ld.bloc->y);
        return;
    }
    int cx = ld.bloc->x + ld.bloc->width / 2, cy = ld.bloc->y + ld.bloc->height / 2;
    int x = ZOOMX + (int)((int64_t)(cx - ZOOMX) * t / FE_FULL);
    int y = ZOOMY + (int)((int64_t)(cy - ZOOMY) * t / FE_FULL);
    int w = (int)((int64_t)panel->width * t / FE_FULL);
    int h = (int)((int64_t)panel->height * t / FE_FULL);
    if (w > 0 && h > 0) FE_DrawScaled(w, h, panel, x - w / 2, y - h / 2); // a window: by its corner
}

void draw()
{
    int32_t f = ld.s.fraction;
    // Each league's background brings its own colours.
    int changed = ld.league != ld.shownleague;
    // A league change needs a full frame, since the other background brings its own palette and
    // text colour table.
    FE_BeginFrame(changed ? 1 : 0);
    if (changed && ld.shownleague >= 0) {
        setpalette6(0, 256, FE_ShapePalette(FEF_LEADERS, ld.btt[ld.league]));
        FE_ScreenTextColours();
    }
    ld.shownleague = ld.league;
    FE_RestoreBackground(ld.btt[ld.league], 0, f);
    // The banner starts 50 pixels up, and the spinning ball starts 600 pixels left of FE_SPINX.
    FE_DrawShape(ld.bann, 0, -(int)(((int64_t)f * 50) >> 16));
    FE_DrawAnim(&ld.spinner, FE_SPINX - (int)(((int64_t)f * 600) >> 16),
                ld.bann->y + ld.bann->height / 2);
    FE_DrawCarousel(ld.balls, ld.labels, LEADERCATEGORIES, ld.carousel.turn, ld.carousel.item,
                    ld.carousel.pressed, (int32_t)ld.s.in.elapsed, f, FE_EllipsePath);
    drawshownpanel();
    FE_DrawHelp(ld.help.panel.dir, ld.inst, ld.help.panel.t);
    FE_Present();
}

// The final redraw comes first, while the background's bank is still loaded; then the block,
// window and files go.
void leave()
{
    FE_FinalRedraw(ld.btt[ld.league]);
    freemem(ld.block);
    ld.block = nullptr;
    deletewindow(ld.window);
    ld.window = nullptr;
    FE_ReleaseFile(FEF_LEADERS);
    FE_ReleaseFile(FEF_SPINBALL);
    FE_ReleaseFile(FEF_BALLS);
    FE_ReleaseFile(FEF_MEDFONT);
}

} // namespace

// Pages lie kind-major: (kind * 2 + league) * LEADERCATEGORIES + category. So kind 1, league 0,
// category 2 is page 2 * LEADERCATEGORIES + 2.
LEADERS_PAGE *LeadersPage(LEADERS_PAGE *block, int32_t kind, int32_t league, int32_t category)
{
    return &block[(kind * 2 + league) * LEADERCATEGORIES + category];
}

void FillLeaders(LEADERS_PAGE *block, int current)
{
    // The whole block is zeroed, so kind-1 pages left unfilled before a season starts read as
    // empty.
    std::memset(block, 0, LEADERSBLOCK);
    // Each kind is passed to the finders as their current flag.
    for (int32_t kind = 0; kind < (current ? 2 : 1); kind++)
        for (int32_t league = 0; league < 2; league++)
            for (int32_t c = 0; c < LEADERCATEGORIES; c++) {
                LEADERS_PAGE *page = LeadersPage(block, kind, league, c);
                findleaders[c](page->ids, page->values, league, kind);
                for (int i = 0; i < LEADERLINES; i++) {
                    page->names[i][0] = 0;
                    page->teams[i] = 0;
                    // A negative id marks an empty line; its name stays empty and its team 0.
                    if (page->ids[i] < 0) continue;
                    ReadPlayerName(page->ids[i], page->names[i]);
                    int32_t team = 0, slot = 0;
                    FindPlayerTeam(page->ids[i], &team, &slot);
                    page->teams[i] = team;
                }
            }
}

// out must hold 16 bytes. Win percentage 583 gives 58.3 and ERA 345 gives 3.45. Slugging or
// average 312 gives .312, and 1250 gives 1.250. Other categories print the integer.
void FormatLeaderValue(char *out, int32_t category, int32_t value)
{
    const size_t size = 16;
    switch (category) {
    case LC_WINPCT: std::snprintf(out, size, "%d.%d", (int)(value / 10), (int)(value % 10)); break;
    case LC_ERA:
        if (value == LEADER_NOERA)
            std::snprintf(out, size, "-");
        else
            std::snprintf(out, size, "%d.%02d", (int)(value / 100), (int)(value % 100));
        break;
    case LC_SLUGGING:
    case LC_AVERAGE:
        if (value < 1000)
            std::snprintf(out, size, ".%03d", (int)value);
        else
            std::snprintf(out, size, "%d.%03d", (int)(value / 1000), (int)(value % 1000));
        break;
    default: std::snprintf(out, size, "%d", (int)value); break;
    }
}

void LeaderLineTexts(const LEADERS_PAGE *page, int32_t category, int i, char *value,
                     const char **team, const char **name)
{
    // An empty line shows a dash in all three columns.
    if (page->ids[i] < 0 || page->names[i][0] == 0) {
        std::snprintf(value, 16, "-");
        *team = "-";
        *name = "-";
        return;
    }
    FormatLeaderValue(value, category, page->values[i]);
    *team = FE_GetText(FET_NICKNAMES + page->teams[i]);
    *name = page->names[i];
}

// The window is cleared to 255, then the back and the category's title are drawn with transparency
// and the season label right-aligned. Lines follow 30 pixels apart from y 39: the value
// right-aligned 7 pixels from the right edge, the team at NAMECOLUMN and the name at x 6.
void DrawLeadersPanel(WINDOW_HEADER *window, int32_t category, const SHAPE_HEADER *background,
                      SHAPE_HEADER *const *titles, const LEADERS_PAGE *page, int32_t kind)
{
    DRAW_CONTEXT context;
    savedrawcontext(&context);
    setwindow(window);
    resetclip();
    fillrect(0, 0, window->width, window->height, 255);
    drawshapetransb(background, 0, 0);
    drawshapetransb(titles[category], 10, 13);
    DrawShadowTextRight(INK_TITLE, FE_GetText(FET_SEASONS + kind), 342, 10);
    for (int i = 0; i < LEADERLINES; i++) {
        int y = 39 + 30 * i;
        char value[16];
        const char *team, *name;
        LeaderLineTexts(page, category, i, value, &team, &name);
        DrawShadowTextRight(INK_LINE, value, window->width - 7, y);
        DrawShadowTextLeft(INK_LINE, team, NAMECOLUMN, y);
        char shortname[INITIALSIZE];
        // A name that, with a 12-pixel margin, would reach the team column is cut to an initial
        // and surname.
        if (gettextwidth(name) + 12 > NAMECOLUMN) name = FormatInitialSurname(shortname, name);
        DrawShadowTextLeft(INK_LINE, name, 6, y);
    }
    restoredrawcontext(&context);
}

void FE_RunLeaders()
{
    // A failed setup has loaded nothing, so the screen returns without calling leave.
    if (!setup()) {
        // Without the block there is nothing to show.
        FE_ReturnToPrevious();
        return;
    }
    // Screen, ball, carousel and panel all step by the same elapsed ticks before input, so input
    // sees this frame's state.
    while (!ld.s.done) {
        FE_StepScreen(&ld.s);
        FE_AdvanceAnim(&ld.spinner, (int32_t)ld.s.in.elapsed);
        FE_StepCarousel(&ld.carousel, ld.s.in.elapsed);
        FE_StepPanel(&ld.panel, ld.s.in.elapsed);
        input();
        draw();
    }
    leave();
}
