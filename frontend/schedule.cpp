// schedule.cpp - screen 14, the schedule: the season made from the set-up's
// choices, the calendar drawn with its cursor, the keys that move it, hand
// games to the computer and go on, and the simulation of the computer's
// games up to the next game a person plays, drawn into a panel as they go.
#include "frontend/schedule.h"
#include "frontend/bracket.h"
#include "frontend/controls.h"
#include "frontend/fecommon.h"
#include "frontend/screens.h"
#include "frontend/season.h"
#include "frontend/savefail.h"

#include "audio/sndpxp.h"
#include "cmn/init.h"
#include "cmn/loadshp.h"
#include "fekit/feanim.h"
#include "fekit/fedraw.h"
#include "fekit/fefiles.h"
#include "fekit/fehelp.h"
#include "fekit/fescreen.h"
#include "fekit/shadow.h"
#include "font/textman.h"
#include "game/fetext.h"
#include "game/game.h"
#include "game/options.h"
#include "game/random.h"
#include "instdat/install.h"
#include "league/loadsave.h"
#include "league/season.h"
#include "league/seasonres.h"
#include "league/simulate.h"
#include "pc/machine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Reset to SimulateGame by resetschedule. goon refuses to go on while it is null, and simulategame
// calls it once for each computer game, after the game record is set up.
void (*schedulesimulator)() = SimulateGame;

namespace
{

constexpr uint32_t REPEATMASK = 15;
// File numbers opened in setup and closed again in leave: each of the seven loads there has a
// release there.
constexpr int32_t FEF_GOLDTEAM = 3, FEF_SMALLFONT = 33, FEF_BIGFONT = 35;
// Logos are indexed by team number. The All-Star sides 28 and 29 fall inside the 30, and drawing
// skips any opponent at or above it.
constexpr int32_t NUMLOGOS = 30;
constexpr int32_t MARKERS = 3;
constexpr uint32_t INK = 1;
// Hold times in tickcount ticks, passed to hold: a clinch stands twice as long as an ordinary
// result.
constexpr int32_t CLINCHHOLD = 120, GAMEHOLD = 60;
// Teams numbered below 14 belong to the ALLSTAR0 side and the rest to ALLSTAR1; the drawing code
// shows the club's own side as the shown team and the other as its opponent.
constexpr int32_t ALLSTAR0 = 28, ALLSTAR1 = 29;

// The calendar's grid and the lines above it.
constexpr int GRIDX = 61, GRIDY = 172, CELLW = 74, CELLH = 50;
constexpr int TITLEX = 112, TITLEY = 84, DATEX = 600, DATEY = 90;
constexpr int LOGOX = 52, LOGOY = 100;
constexpr int INFOY = 128, MARKERX = 40, BOXX = 140, OPPONENTX = 180;
constexpr int OWNSCOREX = 548, OPPSCOREX = 598;
// A cell's day number from its top-left corner, its result from the
// bottom-right.
constexpr int DAYNUMBERDX = 4, DAYNUMBERDY = 2, RESULTDX = 4, RESULTDY = 12;
constexpr int PANELCX = 320, PANELCY = 240;
// Rows of the clinch lines below the panel's top, one each for clinchdiv, clinchdiv2 and
// clinchwild.
constexpr int CLINCHY[3] = {206, 231, 256};

// The order must match tagnames, since locateshapes fills sc.tags by position. DrawCalendar's
// callers pass tags in this same order.
enum SCHEDULE_TAG : int32_t {
    SC_BACK,
    SC_BANN,
    SC_INST,
    SC_BLUE,
    SC_RED0,
    SC_GREN,
    SC_GREY,
    SC_BLOC,
    SC_BOX0,
    SC_CHCK,
    SC_BORD,
    SC_COUNT
};
// Four letters per tag, in SCHEDULE_TAG order. A new tag needs its enum entry and its four letters
// at the same place.
const char tagnames[] = "backbanninstbluered0grengreyblocbox0chckbord";

// The screen's whole state, in one static object, because DrawSimLineScore and SimToNextUserGame
// reach it without a context. It is emptied by setup and by the program's reset.
struct SCHEDULE_SCREEN {
    FE_SCREEN s;
    SHAPE_HEADER *tags[SC_COUNT];
    SHAPE_HEADER *markers[MARKERS];
    SHAPE_HEADER *logos[NUMLOGOS];
    SHAPE_HEADER *gold[NUMLOGOS];
    SHAPE_HEADER *spin[FE_SPINFRAMES];
    FE_ANIM spinner;
    FE_HELP help;
    FE_PANEL panel;
    CALENDAR cal;
    // Font data, null when not loaded: most drawing sets a font only when its pointer is set.
    const void *small, *med, *big;
    int32_t column, row;
    // Set by goon when computer games must run first; simulate clears it and runs them once the
    // panel is open.
    int32_t simpending;
    // Set by leavescreen, after which input takes no more keys.
    int32_t leaving;
};

SCHEDULE_SCREEN sc;

void resetschedule()
{
    // The simulator pointer is reset too, so a simulator set by other code does not outlive a
    // program reset.
    sc = SCHEDULE_SCREEN{};
    schedulesimulator = SimulateGame;
}
PC_RESET schedulereset(resetschedule);

const char *nickname(int32_t team)
{
    return FE_GetText(FET_NICKNAMES + team);
}

// Index of the cursor's cell in the calendar's arrays, row by row.
int32_t cursorcell()
{
    return sc.row * CALCOLUMNS + sc.column;
}

// The cursor inside the view's 5 x 7 cells, whatever day the season's
// control words put it on.
void keepcursor()
{
    if (sc.row < 0) sc.row = 0;
    if (sc.row >= CALROWS) sc.row = CALROWS - 1;
    if (sc.column < 0) sc.column = 0;
    if (sc.column >= CALCOLUMNS) sc.column = CALCOLUMNS - 1;
}

// ---- drawing ----

// The day of the month of a schedule day, as the season's own date reads
// ("April 10"): its last number.
int32_t monthday(int32_t day)
{
    // Walks back from the end over trailing digits, never past the second character. "April 10"
    // gives 10; a date with no trailing digits gives 0.
    char date[48];
    FormatSeasonDate(date, day, 0);
    const char *end = date + std::strlen(date), *digits = end;
    while (digits > date + 1 && digits[-1] >= '0' && digits[-1] <= '9')
        digits--;
    return digits < end ? std::atoi(digits) : 0;
}

// A cell's day of the month in its top corner and, once played, the
// club's result under the logo: "W 5-3", "L 2-4" or "T 3-3", its own runs
// first.
void drawcelltexts(const CALENDAR *cal, int32_t c, int x, int y)
{
    int32_t day = CalendarDay(cal, c / CALCOLUMNS, c % CALCOLUMNS);
    if (day < 0 || day >= GetScheduleDays()) return;
    char text[24];
    std::snprintf(text, sizeof text, "%d", (int)monthday(day));
    DrawShadowTextLeft(INK, text, x + DAYNUMBERDX, y + DAYNUMBERDY);
    if (cal->opponent[c] == CAL_NOGAME || !cal->played[c]) return;
    int own = cal->ownscore[c], opp = cal->oppscore[c];
    // Example: own 5, opponent 3 gives "W 5-3"; equal runs give "T".
    std::snprintf(text, sizeof text, "%c %d-%d", own > opp ? 'W' : own < opp ? 'L' : 'T', own, opp);
    DrawShadowTextRight(INK, text, x + CELLW - RESULTDX, y + CELLH - RESULTDY);
}

// The cell shape is red0 for a day without a game or with a played one, grey for an unplayed
// computer game, and gren for an unplayed game a person plays.
void drawcells(SHAPE_HEADER *const *tags, SHAPE_HEADER *const *logos, const CALENDAR *cal, int dx)
{
    // The caller's font and text state are restored at the end, so the small font set here does
    // not leak out.
    TEXT_STATE saved;
    savetextstate(&saved);
    if (sc.small) setfont(sc.small);
    for (int32_t c = 0; c < CALCELLS; c++) {
        int x = GRIDX + CELLW * (c % CALCOLUMNS) + dx, y = GRIDY + CELLH * (c / CALCOLUMNS);
        int cx = x + CELLW / 2, cy = y + CELLH / 2;
        const SHAPE_HEADER *cell = tags[SC_RED0];
        int32_t opponent = cal->opponent[c];
        if (opponent != CAL_NOGAME && !cal->played[c])
            cell = tags[cal->computer[c] ? SC_GREY : SC_GREN];
        FE_DrawShapeCentred(cell, cx, cy);
        if (opponent == CAL_NOGAME) continue;
        // The All-Star game shows the other league's side.
        if (cal->allstar[c]) opponent = cal->team < 14 ? ALLSTAR1 : ALLSTAR0;
        if (opponent < NUMLOGOS) FE_DrawShapeCentred(logos[opponent], cx, cy);
    }
    // The texts are drawn in a second pass after every cell shape and logo, so no later cell is
    // drawn over a number.
    for (int32_t c = 0; c < CALCELLS; c++)
        drawcelltexts(cal, c, GRIDX + CELLW * (c % CALCOLUMNS) + dx, GRIDY + CELLH * (c / CALCOLUMNS));
    restoretextstate(&saved);
}

void number(int32_t value, int x, int y)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", (int)value);
    DrawShadowTextRight(INK, text, x, y);
}

// The shown club and the cursor's day above the grid.
void drawheading(SHAPE_HEADER *const *tags, SHAPE_HEADER *const *markers, const CALENDAR *cal,
                 int32_t column, int32_t row, int dx)
{
    int32_t c = row * CALCOLUMNS + column;
    int32_t day = CalendarDay(cal, row, column);
    int allstar = cal->opponent[c] != CAL_NOGAME && cal->allstar[c];
    // An All-Star cell heads the view with the club's own league side: team 3 shows side 28, with
    // 29 as its opponent.
    int32_t shown = allstar ? (cal->team < 14 ? ALLSTAR0 : ALLSTAR1) : cal->team;
    // gold[0] serves as the loaded mark; leave nulls it, so a draw after leave skips the gold
    // logo.
    if (sc.gold[0] && shown < NUMLOGOS) FE_DrawShapeCentred(sc.gold[shown], LOGOX + dx, LOGOY);
    TEXT_STATE saved;
    savetextstate(&saved);
    if (sc.big) setfont(sc.big);
    DrawShadowTextLeft(INK, nickname(shown), TITLEX + dx, TITLEY);
    if (sc.med) setfont(sc.med);
    if (day >= 0 && day < GetScheduleDays()) {
        char date[48];
        FormatSeasonDate(date, day, 0);
        // The first character of the formatted date is skipped, as it also is in monthday.
        DrawShadowTextRight(INK, date + 1, DATEX + dx, DATEY);
    }
    // Marker 0 is a day without a game, 1 a home game, and 2 an away game. The check in the box
    // marks a game a person plays.
    if (cal->opponent[c] == CAL_NOGAME) {
        FE_DrawShapeAt(markers[0], MARKERX + dx, INFOY);
    } else {
        FE_DrawShapeAt(markers[cal->home[c] ? 1 : 2], MARKERX + dx, INFOY);
        FE_DrawShapeAt(tags[SC_BOX0], BOXX + dx, INFOY);
        if (!cal->computer[c]) FE_DrawShapeAt(tags[SC_CHCK], BOXX + dx, INFOY);
        int32_t opponent = cal->opponent[c];
        if (allstar) opponent = cal->team < 14 ? ALLSTAR1 : ALLSTAR0;
        DrawShadowTextLeft(INK, nickname(opponent), OPPONENTX + dx, INFOY + 2);
        if (cal->played[c]) {
            number(cal->ownscore[c], OWNSCOREX + dx, INFOY + 2);
            number(cal->oppscore[c], OPPSCOREX + dx, INFOY + 2);
        }
    }
    restoretextstate(&saved);
}

// ---- the simulation ----

// Holds the picture for ticks of the game's timer; 1 when button 1 is
// pressed anew meanwhile. Bounded by frames as well as by ticks.
int hold(int32_t ticks)
{
    // The wait ends after ticks have passed or after 4 * ticks + 8 frames, whichever comes first.
    // The unsigned difference stays right across a wrap of tickcount.
    uint32_t start = tickcount;
    for (int32_t frames = 0; frames < 4 * ticks + 8 && tickcount - start < (uint32_t)ticks;
         frames++) {
        FE_StepScreen(&sc.s);
        FE_AdvanceAnim(&sc.spinner, (int32_t)sc.s.in.elapsed);
        if (sc.s.in.press == FEKEY_BUTTON1) return 1;
    }
    return 0;
}

void drawclinches()
{
    const SHAPE_HEADER *bloc = sc.tags[SC_BLOC];
    // A clinch team that is negative or out of range draws no line, so only the clinches just made
    // show.
    const int32_t teams[3] = {clinchdiv, clinchdiv2, clinchwild};
    const char *const words[3] = {"Clinch The Division", "Clinch The Division",
                                  "Clinched a WildCard"};
    TEXT_STATE saved;
    savetextstate(&saved);
    setfont(sc.big);
    for (int i = 0; i < 3; i++) {
        if (teams[i] < 0 || teams[i] >= SEASONTEAMS) continue;
        char line[64];
        std::snprintf(line, sizeof line, "%s %s", nickname(teams[i]), words[i]);
        DrawShadowTextCentred(INK, line, bloc->x + PANEL_SERIESX, bloc->y + CLINCHY[i]);
    }
    restoretextstate(&saved);
}

// One computer game of today at place g: 1 when the user stopped the run.
int simulategame(int32_t today, int32_t g)
{
    // The progress callback is set before the simulator runs, so it can draw the line score as
    // innings pass; code 3 draws the panel before the first inning.
    LaunchScheduledGame(1, today, g);
    game.type = 1;
    game.simprogress = DrawSimLineScore;
    DrawSimLineScore(3);
    schedulesimulator();
    // After an abort the league is saved once more. If that save fails and the player picks stop,
    // the program exits. Either way the run reports a stop.
    if (game.matchstate == MATCH_ABORTED) {
        game.type = 0;
        game.simprogress = nullptr;
        FE_Effect(FX_REFUSE);
        if (!SaveMaster() && !FE_AskAfterFailedSave()) sysconfig.exithook();
        return 1;
    }
    game.type = 0;
    game.simprogress = nullptr;
    // Input is read once after the simulator, so the holds that follow start from the keys as they
    // stand now.
    FE_ReadInput(&sc.s.in);
    int32_t result = RecordSeasonResult();
    // A result the files could not take is not counted, and the run stops
    // at it: going on would play the season on in memory alone.
    if (resultunsaved) {
        if (!FE_AskAfterFailedSave()) sysconfig.exithook();
        return 1;
    }
    // Results 3 and 4 draw the panel with LINESCORE_CLINCH, which adds the clinch lines, and hold
    // it for CLINCHHOLD before the ordinary hold.
    if (result == 3 || result == 4) {
        DrawSimLineScore(LINESCORE_CLINCH);
        FE_Effect(FX_CONFIRM);
        if (hold(CLINCHHOLD)) {
            FE_Effect(FX_REFUSE);
            return 1;
        }
    }
    if (hold(GAMEHOLD)) {
        FE_Effect(FX_REFUSE);
        return 1;
    }
    return 0;
}

// ---- the screen ----

void setup()
{
    // Everything left from the last visit is cleared before the banks and fonts are loaded again.
    sc = SCHEDULE_SCREEN{};
    FE_BeginScreen(&sc.s, REPEATMASK);
    const SHAPE_FILE *bank = FE_LoadBank(FEF_SEASONSC);
    locateshapes(bank, tagnames, sc.tags);
    FE_GetFrames(bank, MARKERS, sc.markers);
    FE_GetFrames(FE_LoadBank(FEF_TEAMABBR), NUMLOGOS, sc.logos);
    FE_GetFrames(FE_LoadBank(FEF_GOLDTEAM), NUMLOGOS, sc.gold);
    FE_GetFrames(FE_LoadBank(FEF_SPINBALL), FE_SPINFRAMES, sc.spin);
    FE_InitAnim(&sc.spinner, sc.spin, FE_SPINFRAMES, FE_SPINTICKS, 0, 0);
    sc.small = FE_LoadFile(FEF_SMALLFONT);
    sc.med = FE_LoadFile(FEF_MEDFONT);
    sc.big = FE_LoadFile(FEF_BIGFONT);
    // Coming from the season set-up, a new season is made from feparam; a team byte at or above
    // SEASONTEAMS means no person on that seat (-1). The season is saved at once.
    if (prevscreen == SCREEN_SEASONSETUP) {
        int8_t users[SEASONUSERS];
        for (int i = 0; i < SEASONUSERS; i++)
            users[i] = feparam.bytes[i] < SEASONTEAMS ? (int8_t)feparam.bytes[i] : -1;
        NewSeason(feparam.word[0], feparam.word[1], feparam.word[2], feparam.word[3], users);
        if (!SaveMaster() && !FE_AskAfterFailedSave()) sysconfig.exithook();
    }
    // The view starts on the first person's club; SetCalendarToNextGame may change it, and it
    // falls back to team 0.
    sc.cal.team = GetUserTeam(0);
    SetCalendarToNextGame(&sc.cal, &sc.column, &sc.row);
    keepcursor();
    FE_ClearScreenPalette(FE_ShapePalette(FEF_SEASONSC, sc.tags[SC_BACK]));
    FE_ScreenTextColours();
    FE_Effect(FX_ENTER);
}

void leavescreen()
{
    // The mark is set first, so a key in the closing frames cannot start a second jump.
    sc.leaving = 1;
    FE_LeaveScreen(&sc.s);
}

// The regular season is over: the season's playoffs flow from its start.
void toplayoffsflow()
{
    SetGameType(GT_PLAYOFFS);
    curflow = flowseasonpo;
    flowidx = 0;
}

// The source whose button 1 went on is the person's: his controller goes
// on his club with it.
void notepersonsource()
{
    // The first source, by number, with button 1 among its presses and a device icon. When none
    // has one, personsource keeps its last value (0 after a reset).
    for (int32_t source = 0; source < NUMSOURCES; source++)
        if ((sc.s.in.channel[source].press & FEKEY_BUTTON1) &&
            DeviceIconKind(source) != ICON_NONE) {
            personsource = source;
            return;
        }
}

void goon()
{
    if (!schedulesimulator) {
        FE_Effect(FX_REFUSE);
        return;
    }
    // The source is noted before StartNextUserGame, whose seating of the person reads
    // personsource.
    notepersonsource();
    // A return of 1 means computer games come first: the panel starts opening, and simulate runs
    // them once it is open.
    if (StartNextUserGame(sc.cal.team)) {
        FE_Effect(FX_OPEN);
        sc.simpending = 1;
        sc.panel.dir = 1;
        return;
    }
    // Otherwise a game was set up or the season is over: in the playoffs the bracket follows; once
    // the regular season ends, the flow switches to the playoffs' flow first.
    if (curflow == flowseasonpo) {
        FE_JumpToScreen(SCREEN_PLAYOFFTREE);
    } else {
        if (IsRegularSeasonOver()) toplayoffsflow();
        FE_NextScreen();
    }
    leavescreen();
}

// Moves the cursor a row up (-1) or down (+1), scrolling at the view's
// edge; 0 when the schedule ends there.
int moverow(int32_t step)
{
    // A step past the view's edge scrolls one week instead. firstweek stays between 0 and lastweek
    // - 4: with lastweek 30 the bottom scroll shows weeks 26 to 30.
    if (step < 0) {
        if (sc.row > 0) {
            sc.row--;
            return 1;
        }
        if (sc.cal.firstweek <= 0) return 0;
        sc.cal.firstweek--;
    } else {
        if (sc.row < CALROWS - 1) {
            sc.row++;
            return 1;
        }
        if (sc.cal.firstweek >= sc.cal.lastweek - 4) return 0;
        sc.cal.firstweek++;
    }
    // The calendar is rebuilt only when the view scrolled; a cursor move keeps the cells.
    BuildCalendar(&sc.cal);
    return 1;
}

void movecolumn(int32_t step)
{
    // Leaving the row wraps into the next or the previous one. Column 6 + 1 gives 7, moves down,
    // and lands at (7 + 7) % 7 = 0. Column 0 - 1 lands at 6 on the row above.
    int32_t column = sc.column + step;
    if (column >= 0 && column < CALCOLUMNS) {
        FE_Effect(FX_TURN);
        sc.column = column;
        return;
    }
    if (!moverow(step)) {
        FE_Effect(FX_REFUSE);
        return;
    }
    FE_Effect(FX_TURN);
    sc.column = (column + CALCOLUMNS) % CALCOLUMNS;
}

void changeteam(int32_t step)
{
    FE_Effect(FX_TURN);
    // Stepping back adds SEASONCLUBS - 1, so the sum stays non-negative before the remainder: team
    // 0 goes to SEASONCLUBS - 1.
    sc.cal.team = (sc.cal.team + (step > 0 ? 1 : SEASONCLUBS - 1)) % SEASONCLUBS;
    BuildCalendar(&sc.cal);
}

// A screen that is not built refuses the key. Otherwise feparam.word[0] carries the club, or for
// the leaders the league (team / 14, 0 or 1).
void jump(int32_t screen, int32_t word)
{
    if (!FE_ScreenBuilt(screen)) {
        FE_Effect(FX_REFUSE);
        return;
    }
    feparam.word[0] = word;
    FE_JumpToScreen(screen);
    leavescreen();
}

void input()
{
    if (FE_HelpFrame(&sc.help, &sc.s.in, 0)) return;
    // Keys count only once the screen is open, while no panel shows and before leaving.
    if (!FE_ScreenOpen(&sc.s) || FE_PanelShown(&sc.panel) || sc.leaving) return;
    int32_t c = cursorcell();
    switch (sc.s.in.press) {
    case FEKEY_UP: FE_Effect(moverow(-1) ? FX_MOVE : FX_REFUSE); break;
    case FEKEY_DOWN: FE_Effect(moverow(1) ? FX_MOVE : FX_REFUSE); break;
    case FEKEY_RIGHT: movecolumn(1); break;
    case FEKEY_LEFT: movecolumn(-1); break;
    case FEKEY_F10: changeteam(1); break;
    case FEKEY_F9: changeteam(-1); break;
    case FEKEY_BUTTON2:
        // Only a day with an unplayed game can be handed to or taken from the computer.
        if (sc.cal.opponent[c] == CAL_NOGAME || sc.cal.played[c]) {
            FE_Effect(FX_REFUSE);
            break;
        }
        ToggleComputerGame(&sc.cal, sc.row, sc.column);
        FE_Effect(FX_CONFIRM);
        break;
    case FEKEY_BUTTON3: jump(SCREEN_PLAYERINFO, sc.cal.team); break;
    case FEKEY_SELECT: jump(SCREEN_LEADERS, sc.cal.team / 14); break;
    case FEKEY_BUTTON1: goon(); break;
    case FEKEY_BACK:
        if (FE_PrevScreen()) leavescreen();
        break;
    case FEKEY_HELP: FE_OpenHelp(&sc.help); break;
    default: break;
    }
}

void simulate()
{
    // Runs only once the panel is open, so it stands drawn before the long simulation. The flag is
    // cleared first, so each goon runs at most one simulation.
    if (!sc.simpending || !FE_PanelOpen(&sc.panel)) return;
    sc.simpending = 0;
    // A season already over skips the simulation and goes straight to the playoffs.
    int stopped = IsRegularSeasonOver() ? 0 : SimToNextUserGame(&sc, &sc.s.in);
    if (IsRegularSeasonOver()) {
        toplayoffsflow();
        FE_NextScreen();
        leavescreen();
        sc.panel = FE_PANEL{};
    } else {
        // After a stop or a game set up, the view centres on the next game a person plays and the
        // panel closes.
        SetCalendarToNextGame(&sc.cal, &sc.column, &sc.row);
        keepcursor();
        FE_Effect(stopped ? FX_REFUSE : FX_CLOSE);
        sc.panel.dir = -1;
    }
    FE_ReadInput(&sc.s.in);
    // The simulation took its time: the next frame counts two ticks.
    sc.s.in.lasttick = tickcount - 2;
}

void draw()
{
    FE_BeginFrame(0);
    DrawCalendar(sc.tags, sc.markers, sc.logos, &sc.spinner, &sc.cal, sc.column, sc.row,
                 sc.s.fraction, sc.panel.t);
    FE_DrawHelp(sc.help.panel.dir, sc.tags[SC_INST], sc.help.panel.t);
    FE_Present();
}

void leave()
{
    FE_FinalRedraw(sc.tags[SC_BACK]);
    FE_ReleaseFile(FEF_SEASONSC);
    FE_ReleaseFile(FEF_TEAMABBR);
    FE_ReleaseFile(FEF_GOLDTEAM);
    FE_ReleaseFile(FEF_SPINBALL);
    FE_ReleaseFile(FEF_SMALLFONT);
    FE_ReleaseFile(FEF_MEDFONT);
    FE_ReleaseFile(FEF_BIGFONT);
    sc.small = sc.med = sc.big = nullptr;
    sc.gold[0] = nullptr;
}

} // namespace

void DrawCalendar(SHAPE_HEADER *const *tags, SHAPE_HEADER *const *markers,
                  SHAPE_HEADER *const *logos, const void *ball, const CALENDAR *cal, int32_t column,
                  int32_t row, int32_t slide, int32_t panel)
{
    // slide is a 16.16 fraction of the screen's slide: 32768 moves the grid 320 pixels right, the
    // banner 80 up and the spinner 300 left; 0 draws everything in place.
    FE_RestoreBackground(tags[SC_BACK], 0, slide);
    FE_DrawShape(tags[SC_BANN], 0, -(int)(((int64_t)slide * 160) >> 16));
    int dx = (int)(((int64_t)slide * 640) >> 16);
    FE_DrawShape(tags[SC_BLUE], dx, 0);
    drawcells(tags, logos, cal, dx);
    // The cursor's border is drawn only while the cursor lies inside the 5 x 7 view.
    if (column >= 0 && column < CALCOLUMNS && row >= 0 && row < CALROWS)
        FE_DrawShapeCentred(tags[SC_BORD], GRIDX + CELLW * column + CELLW / 2 + dx,
                            GRIDY + CELLH * row + CELLH / 2);
    drawheading(tags, markers, cal, column, row, dx);
    // ball is the screen's spinner animation, passed as an untyped pointer.
    const FE_ANIM *spinner = (const FE_ANIM *)ball;
    FE_DrawAnim(spinner, FE_SPINX - (int)(((int64_t)slide * 600) >> 16),
                tags[SC_BANN]->y + tags[SC_BANN]->height / 2);
    FE_ZoomShape(tags[SC_BLOC], PANELCX, PANELCY, panel);
}

void DrawSimLineScore(int32_t code)
{
    // Code 0 only keeps the music going and draws nothing.
    if (code == 0) {
        UpdateMusic();
        return;
    }
    FE_BeginFrame(1);
    // The calendar is drawn in place (slide 0) with the panel fully zoomed, so the line score sits
    // over it.
    DrawCalendar(sc.tags, sc.markers, sc.logos, &sc.spinner, &sc.cal, sc.column, sc.row, 0,
                 FE_FULL);
    const SHAPE_HEADER *bloc = sc.tags[SC_BLOC];
    DrawPanelLineScore(bloc->x, bloc->y, sc.small, sc.med, sc.big, GetSeasonToday(), code);
    // The clinch lines follow the line score for LINESCORE_CLINCH and the code after it.
    if (code == LINESCORE_CLINCH || code == LINESCORE_CLINCH + 1) drawclinches();
    FE_Present();
}

// The arguments are not used; the screen's own static state serves instead. Each turn either sets
// up today's first game a person plays, or plays today's computer games and ends the day. Turns
// are bounded by twice the season's days.
int32_t SimToNextUserGame(void *, void *)
{
    SeedRandom();
    for (int32_t turn = 0; turn < 2 * SEASONDAYS; turn++) {
        if (IsRegularSeasonOver()) return 0;
        int32_t today = GetSeasonToday();
        SCHED_GAME day[DAYGAMES];
        GetTodaySchedule(day);
        for (int32_t g = 0; g < DAYGAMES; g++) {
            // This check works on the copy of the day taken at the turn's start: a game a person
            // plays sets it up before any computer game of that day is simulated.
            uint32_t w = day[g].word0;
            if (GetSeasonField(w, SG_HOME) != EMPTYPLACE && !GetSeasonField(w, SG_PLAYED) &&
                !GetSeasonField(w, SG_COMPUTER)) {
                LaunchScheduledGame(0, today, g);
                return 0;
            }
        }
        for (int32_t g = 0; g < DAYGAMES; g++) {
            // The day as it stands now: each recorded game marks its place.
            const SCHED_GAME *p = GetSchedulePlace(today, g);
            // A missing place is skipped, like an empty, played or person's game.
            if (!p || GetSeasonField(p->word0, SG_HOME) == EMPTYPLACE ||
                GetSeasonField(p->word0, SG_PLAYED) || !GetSeasonField(p->word0, SG_COMPUTER))
                continue;
            if (simulategame(today, g)) return 1;
        }
        // A day result of 1 or 2 ends the run without a stop.
        int32_t r = AdvanceSeasonDay();
        if (r == 1 || r == 2) return 0;
    }
    return 0;
}

void FE_RunSchedule()
{
    setup();
    while (!sc.s.done) {
        // Per frame, the panel is stepped before simulate, so the frame that sees it open also
        // runs the pending simulation.
        FE_StepScreen(&sc.s);
        FE_AdvanceAnim(&sc.spinner, (int32_t)sc.s.in.elapsed);
        FE_StepPanel(&sc.panel, sc.s.in.elapsed);
        simulate();
        input();
        // Music starts once, on the first frame the screen is open after femusicstart was set.
        if (femusicstart && FE_ScreenOpen(&sc.s)) {
            StartMusic();
            femusicstart = 0;
        }
        draw();
    }
    leave();
}
