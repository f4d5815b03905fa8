// derbypick.cpp - screen 9, the batters of the home run derby: a team's
// players listed by last season's home runs, each batter place filled from
// the list, a player's card on request; leaving forward sets up the derby's
// game record.
#include "frontend/derby.h"
#include "frontend/cards.h"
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
#include "game/feload.h"
#include "game/format.h"
#include "game/game.h"
#include "league/derbyset.h"
#include "league/loadsave.h"
#include "league/playerdb.h"
#include "league/plstats.h"
#include "league/rosters.h"
#include "league/store.h"
#include "pc/machine.h"
#include "tga/movdfl.h"

#include <cstdio>
#include <cstring>

namespace
{

constexpr int32_t FEF_PICKBATT = 13, FEF_GOLDTEAM = 3, FEF_BIGFONT = 35, FEF_SLOGO = 47,
                  FEF_AAROW = 55;
constexpr uint32_t REPEATMASK = 0x67F;
constexpr int32_t NUMSMALLLOGOS = 31;
// Batter place i stands 12 + 42 i pixels below the board's top, so with four batters the last
// place (i 3) is 138 pixels down.
constexpr int32_t PLACESTEP = 42;  // the batter places' pitch
// A place's name from its left, and its logo back from the bar's right.
constexpr int32_t PLACENAMEX = 28, PLACELOGOX = 40;
// The list eases 3 pixels for each tick elapsed, so a frame of 4 ticks moves it 12 pixels.
constexpr int32_t EASEPIXELS = 3;  // the list's scroll, per tick
// Only the down arrow reads it: that arrow shows while the top row is below 16 and the team has
// more than nine players.
constexpr int32_t LASTFIRSTROW = 16; // the list's first row at its end (25 - 9)
constexpr uint32_t INK_CURRENT = 1, INK_OTHER = 6;
// Enter with a place still empty goes nowhere; the board says which place
// waits for its batter, for three seconds or until the next key.
constexpr int32_t EMPTYNOTICETICKS = 300;

// The screen's one state, ps. It is cleared to zero by resetpick and again at the start of
// FE_RunPickBatters. The list, card, notice and leaving fields are changed only by this file's
// helpers.
struct PICK_SCREEN {
    FE_SCREEN s;
    SHAPE_HEADER *btt1, *btt2, *bann, *inst, *bbrd, *p0006, *plyr, *phot, *card, *bar1, *udlg,
        *tmbr, *wait;
    SHAPE_HEADER *smalllogos[NUMSMALLLOGOS];
    SHAPE_HEADER *arrows[2];
    SHAPE_HEADER *photos[FE_PHOTOS];
    void *photobank;
    FE_HELP help;
    FE_PANEL cardpanel;
    // One drawn window per roster row, made by DrawDerbyCards. They are freed before each rebuild
    // and again when the screen is left.
    WINDOW_HEADER *rows[CARD_ROWS];
    ROSTER_REC roster;
    DERBY_PICK pick;
    const void *med, *big, *stand;
    int32_t first;  // the list's top row
    int32_t scroll; // pixels the list has yet to ease
    int32_t cardopen;
    int32_t thisseason; // the card shows this season's figures
    int32_t leaving;
    // It is set only when Enter is refused, from DerbyPickFirstEmpty + 1, so it is at least 1
    // while a notice shows.
    int32_t emptyplace;  // the place the notice names, from 1; 0 none
    int32_t noticeticks; // the notice's ticks left
};
PICK_SCREEN ps;

void resetpick()
{
    ps = PICK_SCREEN{};
}
PC_RESET pickreset(resetpick);

// The previous team's cards are freed before the new team's are drawn. The count is capped at
// CARD_ROWS because the rows array holds no more. The list goes back to its top with no easing
// pending, to match the row 0 that DerbyPickKey sets on a team change.
void buildrows()
{
    FreeRosterCards(ps.rows);
    DrawDerbyCards(ps.pick.team, &ps.roster, ps.rows, ps.p0006, ps.med, ps.pick.order);
    ps.pick.count = CountRoster(ps.pick.team);
    if (ps.pick.count > CARD_ROWS) ps.pick.count = CARD_ROWS;
    ps.first = ps.scroll = 0;
}

// The list follows the highlighted row, easing by its pixels.
void follow()
{
    // Take first 0 and the row moved down to 9: 9 >= 0 + 9, so first becomes 1 and scroll gains 28
    // pixels. Those pixels ease away in later frames, so the list glides instead of jumping.
    // Moving above the top gives a negative scroll.
    int32_t row = ps.pick.row;
    int32_t first = ps.first;
    if (row < first) first = row;
    if (row >= first + PICKROWS) first = row - PICKROWS + 1;
    ps.scroll += (first - ps.first) * DERBYLISTPITCH;
    ps.first = first;
}

// Scroll moves toward zero by the step and never past it: 28 pixels with 4-tick frames goes 16, 4,
// 0.
void ease(uint32_t elapsed)
{
    int32_t step = EASEPIXELS * (int32_t)elapsed;
    if (ps.scroll > 0)
        ps.scroll = ps.scroll > step ? ps.scroll - step : 0;
    else if (ps.scroll < 0)
        ps.scroll = -ps.scroll > step ? ps.scroll + step : 0;
}

// Any photo bank already held is freed before the shown team's photos are loaded. Setting the
// panel's direction to 1 lets drawcard grow it from the next frame.
void opencard()
{
    if (ps.photobank) ps.photobank = FreeFileBlock(ps.photobank);
    ps.photobank = FE_LoadPhotos(ps.pick.team, ps.photos);
    ps.cardopen = 1;
    ps.cardpanel.dir = 1;
}

// The photo bank stays loaded while the panel shrinks. It is freed at the next open or when the
// screen is left.
void closecard()
{
    ps.cardopen = 0;
    ps.cardpanel.dir = -1;
}

// While the card is open, up and down still move the highlighted row, so the card changes to the
// next player. The leave value is thrown away because those keys never set it.
void cardinput(uint32_t press)
{
    switch (press) {
    case FEKEY_UP:
    case FEKEY_DOWN: {
        int32_t leave = 0;
        DerbyPickKey(&ps.pick, press, &leave);
        follow();
        FE_Effect(FX_MOVE);
        break;
    }
    case FEKEY_BUTTON2:
        // The season toggle works only when IsModeStarted(0) is true; otherwise the key does
        // nothing.
        if (IsModeStarted(0)) {
            ps.thisseason = !ps.thisseason;
            FE_Effect(FX_CONFIRM);
        }
        break;
    case FEKEY_BUTTON1:
    case FEKEY_BUTTON3:
    case FEKEY_BACK:
        closecard();
        FE_Effect(FX_CLOSE);
        break;
    default: break;
    }
}

// Help takes the frame first. Keys are ignored while the screen is opening or closing, and once it
// is leaving.
void input()
{
    if (FE_HelpFrame(&ps.help, &ps.s.in, 0)) return;
    if (!FE_ScreenOpen(&ps.s) || ps.leaving) return;
    uint32_t press = ps.s.in.press;
    if (!press) return;
    // Any key clears the empty-place notice before it is acted on.
    ps.emptyplace = 0;
    if (ps.cardopen) {
        cardinput(press);
        return;
    }
    // Up and down wait until the list has finished easing. Other keys still act during the ease.
    if (ps.scroll != 0 && (press & (FEKEY_UP | FEKEY_DOWN))) return;
    if (press == FEKEY_HELP) {
        FE_OpenHelp(&ps.help);
        return;
    }
    if (press == FEKEY_BUTTON3) {
        opencard();
        FE_Effect(FX_OPEN);
        return;
    }
    // The team is noted so that a left or right key can be seen to have changed it.
    int32_t team = ps.pick.team, leave = 0;
    int32_t effect = DerbyPickKey(&ps.pick, press, &leave);
    // A key that leaves gets no effect from this call.
    if (effect && effect != FX_LEAVE) FE_Effect(effect);
    // Enter that did not leave means a place is still empty, so the notice names that place,
    // counted from 1, for 300 ticks.
    if (press == FEKEY_BUTTON1 && !leave) {
        ps.emptyplace = DerbyPickFirstEmpty(&ps.pick) + 1;
        ps.noticeticks = EMPTYNOTICETICKS;
    }
    if (ps.pick.team != team) buildrows();
    follow();
    // The game record is set up before the move forward. Going back leaves the record alone.
    if (leave > 0) {
        PrepareDerbyGame(&ps.pick);
        FE_NextScreen();
    } else if (leave < 0) {
        FE_PrevScreen();
    }
    // After this, input() returns at once, so no second key can start another leave.
    if (leave) {
        ps.leaving = 1;
        FE_LeaveScreen(&ps.s);
    }
}

// The board slides with dx. Each batter place gets its number, right-aligned, and the chosen
// player's name once the place is filled. Only the current place gets the bar and, when filled,
// its team's small logo. The caller's font is restored at the end.
void drawplaces(int dx)
{
    const SHAPE_HEADER *board = ps.bbrd;
    FE_DrawShape(board, dx, 0);
    TEXT_STATE text;
    savetextstate(&text);
    setfont(ps.stand);
    int32_t batters = ps.pick.settings.batters;
    for (int32_t i = 0; i < batters; i++) {
        int x = board->x + dx + 10, y = board->y + 12 + PLACESTEP * i;
        uint32_t ink = i == ps.pick.place ? INK_CURRENT : INK_OTHER;
        if (i == ps.pick.place) {
            FE_DrawShapeAt(ps.bar1, x - 6, y - 6);
            int32_t team = ps.pick.settings.teams[i];
            // Team numbers at or above 31, or a missing logo frame, draw no logo.
            if (ps.pick.filled[i] && team < NUMSMALLLOGOS && ps.smalllogos[team])
                FE_DrawShapeAt(ps.smalllogos[team], x + ps.bar1->width - PLACELOGOX, y - 4);
        }
        char number[8];
        std::snprintf(number, sizeof number, "%d", (int)(i + 1));
        DrawShadowTextRight(ink, number, x + 18, y);
        if (!ps.pick.filled[i]) continue;
        char name[64], shown[64];
        GetRosterPlayerName(ps.pick.settings.teams[i], ps.pick.settings.slots[i], name);
        // The name ends short of where the current place's logo stands: a
        // whole long surname reached under it.
        FitPlayerName(shown, sizeof shown, name, ps.bar1->width - PLACELOGOX - PLACENAMEX - 3,
                      gettextwidth, NAMEFORM_FULL);
        DrawShadowTextLeft(ink, shown, x + PLACENAMEX, y);
    }
    // The notice is drawn in the medium font, centred, 12 pixels above the board's bottom.
    if (ps.emptyplace) {
        setfont(ps.med);
        char notice[40];
        std::snprintf(notice, sizeof notice, "Place %d needs a batter", (int)ps.emptyplace);
        DrawShadowTextCentred(INK_CURRENT, notice, board->x + dx + board->width / 2,
                              board->y + board->height - 12 - gettextheight());
    }
    restoretextstate(&text);
}

// The panel is stepped every frame, even when closed, so it can finish shrinking. Below FE_FULL it
// is zoomed from the card's centre. Only a full-size card shows the photo, name and home runs.
void drawcard()
{
    FE_StepPanel(&ps.cardpanel, ps.s.in.elapsed);
    if (!FE_PanelShown(&ps.cardpanel)) return;
    int32_t t = ps.cardpanel.t;
    if (t < FE_FULL) {
        FE_ZoomShape(ps.card, ps.card->x + ps.card->width / 2, ps.card->y + ps.card->height / 2, t);
        return;
    }
    FE_DrawShape(ps.card, 0, 0);
    // Slot holds the roster slot of the highlighted row. A slot outside the photo array, or one
    // with no photo, shows the placeholder shape instead.
    int32_t slot = ps.pick.order[ps.pick.row];
    if (slot >= 0 && slot < FE_PHOTOS && ps.photos[slot])
        FE_DrawShapeAt(ps.photos[slot], ps.card->x + CARD_PHOTOX, ps.card->y + CARD_PHOTOY);
    else
        FE_DrawShapeAt(ps.phot, ps.card->x + CARD_PHOTOX, ps.card->y + CARD_PHOTOY);
    TEXT_STATE text;
    savetextstate(&text);
    setfont(ps.big);
    char name[64];
    GetRosterPlayerName(ps.pick.team, slot, name);
    int x = ps.card->x + CARD_PHOTOX + CARD_PHOTOW + 16, y = ps.card->y + CARD_PHOTOY;
    DrawShadowTextLeft(INK_CURRENT, name, x, y);
    setfont(ps.med);
    BATTING_STATS batting;
    // With thisseason set the figures come from the current season; otherwise they come from the
    // player database.
    GetBattingStats(ps.pick.team, slot, &batting,
                    ps.thisseason ? STATS_SEASON : STATS_DATABASE);
    char line[48];
    std::snprintf(line, sizeof line, "HR %d", (int)GetBattingCounter(batting, BC_HOMERUNS));
    DrawShadowTextLeft(INK_OTHER, line, x, y + 40);
    DrawShadowTextLeft(INK_OTHER, ps.thisseason ? "This season" : "Last season", x, y + 64);
    restoretextstate(&text);
}

// The fraction f is 16.16. At f 0x8000 the banner is 80 pixels up, and the board, team bar and
// list are 320 pixels aside. The board goes left and the rest goes right.
void draw()
{
    int32_t f = ps.s.fraction;
    FE_BeginFrame(0);
    // The background is chosen by the shown team's league.
    FE_RestoreBackground(GetTeamLeague(ps.pick.team) ? ps.btt2 : ps.btt1, 0, f);
    FE_DrawShape(ps.bann, 0, -(int)(((int64_t)f * 160) >> 16));
    int dx = (int)(((int64_t)f * 640) >> 16);
    drawplaces(-dx);
    FE_DrawShape(ps.tmbr, dx, 0);
    TEXT_STATE text;
    savetextstate(&text);
    setfont(ps.big);
    DrawShadowTextCentred(INK_CURRENT, FE_GetText(FET_NICKNAMES + ps.pick.team),
                          ps.tmbr->x + dx + ps.tmbr->width / 2, ps.tmbr->y + 8);
    restoretextstate(&text);
    DrawDerbyList(ps.plyr, ps.rows, ps.pick.order, ps.pick.row, ps.pick.count, ps.first, ps.scroll,
                  DERBYLISTPITCH, dx, 0, ps.pick.team, ps.med);
    // The up arrow shows whenever the list is not at its top.
    if (ps.first != 0) FE_DrawShapeAt(ps.arrows[0], ps.udlg->x + dx, ps.udlg->y);
    if (ps.first < LASTFIRSTROW && ps.pick.count > PICKROWS)
        FE_DrawShapeAt(ps.arrows[1], ps.udlg->x + dx, ps.udlg->y + ps.udlg->height - 16);
    drawcard();
    FE_DrawHelp(ps.help.panel.dir, ps.inst, ps.help.panel.t);
    FE_Present();
}

// Each file that FE_RunPickBatters loaded is released here. That includes the gold team bank,
// which it loaded without keeping a pointer.
void leave()
{
    FE_FinalRedraw(ps.btt1);
    FreeRosterCards(ps.rows);
    if (ps.photobank) ps.photobank = FreeFileBlock(ps.photobank);
    const int32_t files[] = {FEF_PICKBATT, FEF_SLOGO,    FEF_AAROW,  FEF_MEDFONT,
                             FEF_BIGFONT,  FEF_STANDFONT, FEF_GOLDTEAM};
    for (int32_t id : files)
        FE_ReleaseFile(id);
}

} // namespace

// The set-up's words are clamped: a batters word of 0 becomes 1 batter, and words over the limits
// become DERBYBATTERS and DERBYROUNDS. The list order is the identity over 25 roster slots. The
// choice starts on team 14 at place 0.
void StartDerbyPick(DERBY_PICK *pick)
{
    *pick = DERBY_PICK{};
    int32_t batters = feparam.word[0], rounds = feparam.word[1];
    // Batters is kept at least 1 here, which the place keys' modulo relies on.
    pick->settings.batters = (uint8_t)(batters < 1 ? 1 : batters > DERBYBATTERS ? DERBYBATTERS : batters);
    pick->settings.rounds = (uint8_t)(rounds < 1 ? 1 : rounds > DERBYROUNDS ? DERBYROUNDS : rounds);
    pick->settings.alternate = (int8_t)(feparam.word[2] ? 1 : 0);
    pick->team = PICKFIRSTTEAM;
    pick->count = CountRoster(pick->team);
    if (pick->count > CARD_ROWS) pick->count = CARD_ROWS;
    for (int32_t i = 0; i < 25; i++)
        pick->order[i] = i;
}

int32_t DerbyPickFirstEmpty(const DERBY_PICK *pick)
{
    for (int32_t i = 0; i < pick->settings.batters; i++)
        if (!pick->filled[i]) return i;
    return -1;
}

int DerbyPickComplete(const DERBY_PICK *pick)
{
    return DerbyPickFirstEmpty(pick) < 0;
}

// Up and down return FX_MOVE even when held at the list's end. Left and right wrap over the 28
// teams: right from 27 gives (27 + 1) % 28 = 0, and left from 0 gives 27.
int32_t DerbyPickKey(DERBY_PICK *pick, uint32_t press, int32_t *leave)
{
    int32_t batters = pick->settings.batters;
    *leave = 0;
    switch (press) {
    case FEKEY_UP:
        if (pick->row > 0) pick->row--;
        return FX_MOVE;
    case FEKEY_DOWN:
        if (pick->row + 1 < pick->count) pick->row++;
        return FX_MOVE;
    case FEKEY_RIGHT:
    case FEKEY_LEFT:
        pick->team = (pick->team + (press == FEKEY_RIGHT ? 1 : PICKTEAMS - 1)) % PICKTEAMS;
        pick->row = 0;
        return FX_TURN;
    case FEKEY_BUTTON2: {
        // A place past the roster holds nobody.
        if (pick->row < 0 || pick->row >= pick->count) return FX_REFUSE;
        // The current place takes the highlighted player, and the place moves on to the next one.
        // At the last place it stays, so a second pick overwrites it.
        int32_t i = pick->place;
        pick->settings.teams[i] = (uint8_t)pick->team;
        pick->settings.slots[i] = (uint8_t)pick->order[pick->row];
        pick->filled[i] = 1;
        if (i + 1 < batters) pick->place = i + 1;
        return FX_CONFIRM;
    }
    case FEKEY_F10:
        // F10 and F9 cycle through the places. With 3 batters, F10 at place 2 gives 0, and F9 at
        // place 0 gives (0 + 2) % 3 = 2.
        pick->place = (pick->place + 1) % batters;
        return FX_TURN;
    case FEKEY_F9:
        pick->place = (pick->place + batters - 1) % batters;
        return FX_TURN;
    case FEKEY_BUTTON1:
        // An incomplete choice returns no effect and no leave; the caller then shows the notice.
        if (!DerbyPickComplete(pick)) return 0;
        *leave = 1;
        return FX_LEAVE;
    case FEKEY_BACK:
        *leave = -1;
        return FX_LEAVE;
    default: return 0;
    }
}

// The whole game record is zeroed first, so the roster, stadium and home team set after it are not
// wiped.
void PrepareDerbyGame(const DERBY_PICK *pick)
{
    std::memset(&game, 0, sizeof game);
    ResetSlots();
    SetupDerbyRoster(&pick->settings);
    SetStadium(18);
    game.team[SIDE_HOME] = pick->settings.teams[0];
    game.demo = 0;
}

void FE_RunPickBatters()
{
    ps = PICK_SCREEN{};
    FE_BeginScreen(&ps.s, REPEATMASK);
    const SHAPE_FILE *bank = FE_LoadBank(FEF_PICKBATT);
    SHAPE_HEADER *found[13];
    // The thirteen four-letter names are located in order into found. The into table must list the
    // fields in that same order.
    locateshapes(bank, "btt1btt2banninstbbrd0006plyrphotcardbar1udlgtmbrwait", found);
    SHAPE_HEADER **into[13] = {&ps.btt1, &ps.btt2, &ps.bann, &ps.inst, &ps.bbrd,
                               &ps.p0006, &ps.plyr, &ps.phot, &ps.card, &ps.bar1,
                               &ps.udlg, &ps.tmbr, &ps.wait};
    for (int i = 0; i < 13; i++)
        *into[i] = found[i];
    FE_GetFrames(FE_LoadBank(FEF_SLOGO), NUMSMALLLOGOS, ps.smalllogos);
    FE_LoadBank(FEF_GOLDTEAM);
    locateshapes(FE_LoadBank(FEF_AAROW), "arupadwn", ps.arrows);
    ps.med = FE_LoadFile(FEF_MEDFONT);
    ps.big = FE_LoadFile(FEF_BIGFONT);
    ps.stand = FE_LoadFile(FEF_STANDFONT);
    FE_ClearScreenPalette(FE_ShapePalette(FEF_PICKBATT, ps.btt1));
    FE_ScreenTextColours();
    // The choice must be started before buildrows, which reads its team and order.
    StartDerbyPick(&ps.pick);
    buildrows();
    FE_Effect(FX_ENTER);
    while (!ps.s.done) {
        FE_StepScreen(&ps.s);
        ease(ps.s.in.elapsed);
        // The notice's ticks count down every frame. At zero or below the notice goes, so it also
        // clears itself at the start, when the ticks are 0.
        ps.noticeticks -= (int32_t)ps.s.in.elapsed;
        if (ps.noticeticks <= 0) ps.emptyplace = 0;
        input();
        // Music starts once, on the first frame the screen is fully open, and the flag is then
        // cleared.
        if (femusicstart && FE_ScreenOpen(&ps.s)) {
            StartMusic();
            femusicstart = 0;
        }
        draw();
    }
    leave();
}
