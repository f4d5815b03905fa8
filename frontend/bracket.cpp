// bracket.cpp - screen 26, the playoff tree: the bracket drawn with its
// pictures sliding in, the teams' small logos and wins, the champion; the
// choice of a slot, the next game played or simulated, and the line score
// drawn into the simulation panel as the innings pass.
#include "frontend/bracket.h"
#include "frontend/fecommon.h"
#include "frontend/screens.h"

#include "audio/sndpxp.h"
#include "cmn/debug.h"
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
#include "game/game.h"
#include "game/options.h"
#include "game/pacing.h"
#include "game/random.h"
#include "instdat/install.h"
#include "league/loadsave.h"
#include "league/playoffs.h"
#include "league/season.h"
#include "league/simulate.h"
#include "pc/machine.h"

#include <cstdio>
#include <cstring>

// The screen calls the simulator through this pointer; resetbracket puts SimulateGame back, and
// openpanel refuses both simulation keys while it is null.
void (*playoffsimulator)() = SimulateGame;

namespace
{

constexpr uint32_t REPEATMASK = 12;
constexpr int32_t FEF_GOLDTEAM = 3, FEF_SMALLFONT = 33, FEF_BIGFONT = 35, FEF_SLOGO = 47;
constexpr int32_t NUMSMALLLOGOS = 31, NUMLOGOS = 30;
constexpr int32_t TEAMCHOICES = 30; // the 28 clubs and the two All-Star sides
constexpr uint32_t INK = 1;
// The ticks hold() keeps the picture up: SERIESHOLD after a game that won its series, added before
// the GAMEHOLD that follows every game.
constexpr int32_t SERIESHOLD = 120, GAMEHOLD = 60;

// The tags of "playoff.fsh" in the order DrawBracket takes them.
enum BRACKET_TAG : int32_t {
    BT_BTTM,
    BT_BANN,
    BT_LD00,
    BT_LD01,
    BT_LD08,
    BT_LD09,
    BT_LD02,
    BT_LD03,
    BT_LD06,
    BT_LD07,
    BT_LD04,
    BT_LD05,
    BT_GOAL,
    BT_HILT,
    BT_INST,
    BT_BLOC,
    BT_COUNT
};
// Sixteen four-character tags run together with no separators, one per BRACKET_TAG and in the same
// order; locateshapes fills bs.tags from it.
const char tagnames[] = "bttmbannld00ld01ld08ld09ld02ld03ld06ld07ld04ld05goalhiltinstbloc";

// How each line picture slides in with the opening: from the left (-1),
// the right (1) or below (2), and how far.
struct SLIDE {
    // tag is a BRACKET_TAG, dir is -1, 1 or 2 as above, and distance is the offset in pixels when
    // the opening stands at its full 65536.
    int32_t tag, dir, distance;
};
// The outer columns slide 120 pixels, the inner ones 180, and the semifinal pictures and the goal
// 220; the other tags are placed by DrawBracket on their own.
const SLIDE slides[] = {{BT_LD00, -1, 120}, {BT_LD01, -1, 120}, {BT_LD08, 1, 120},
                        {BT_LD09, 1, 120},  {BT_LD02, -1, 180}, {BT_LD03, -1, 180},
                        {BT_LD06, 1, 180},  {BT_LD07, 1, 180},  {BT_LD04, -1, 220},
                        {BT_LD05, 1, 220},  {BT_GOAL, 2, 220}};

// All of the screen's state, held in the one global bs and zeroed by setup and by resetbracket.
struct PLAYOFF_TREE {
    FE_SCREEN s;
    SHAPE_HEADER *tags[BT_COUNT];
    SHAPE_HEADER *smalllogos[NUMSMALLLOGOS];
    SHAPE_HEADER *logos[NUMLOGOS];
    SHAPE_HEADER *spin[FE_SPINFRAMES];
    FE_ANIM spinner;
    FE_HELP help;
    // panel.t is the zoom handed to drawpanel; panel.dir is set to 1 to open it and to -1 to close
    // it.
    FE_PANEL panel;
    const void *small, *med, *big;
    // The highlighted bracket slot; slot / 2 is its series.
    int32_t slot;
    int32_t simmode;    // SIM_ONEGAME or SIM_ROUND while the panel opens for one
    int32_t simpending; // the panel opens for a simulation
    int32_t simseries;  // the series the panel shows
    int32_t simday;     // and its game's day
    // Set once the screen has begun to leave; input then ignores every key.
    int32_t leaving;
    int32_t running; // the screen's pictures are loaded
};

PLAYOFF_TREE bs;

// Clears every field of bs and points playoffsimulator back at SimulateGame; bracketreset
// registers it with PC_RESET.
void resetbracket()
{
    bs = PLAYOFF_TREE{};
    playoffsimulator = SimulateGame;
}
PC_RESET bracketreset(resetbracket);

const char *nickname(int32_t team)
{
    return FE_GetText(FET_NICKNAMES + team);
}

// The column a slot's logo and highlight slide in with.
SLIDE slotslide(int32_t slot)
{
    // Slots 0-3 move with the left outer column, 4-7 with the right, 8-9 and 10-11 with the inner
    // ones, 12 and 13 with the semifinal sides, and 14, the champion, rises from below with the
    // goal; the tag field is left 0.
    if (slot < 4) return {0, -1, 120};
    if (slot < 8) return {0, 1, 120};
    if (slot < 10) return {0, -1, 180};
    if (slot < 12) return {0, 1, 180};
    if (slot == 12) return {0, -1, 220};
    if (slot == 13) return {0, 1, 220};
    return {0, 2, 220};
}

void slideoffset(const SLIDE &s, int32_t opening, int *dx, int *dy)
{
    // opening is a 16.16 fraction of the slide: distance 120 with opening 0x8000 gives an offset
    // of 60 pixels, and at opening 0 everything stands in place.
    int d = (int)(((int64_t)s.distance * opening) >> 16);
    *dx = s.dir == -1 ? -d : s.dir == 1 ? d : 0;
    *dy = s.dir == 2 ? d : 0;
}

int32_t firstselectable(const PLAYOFF_REC *b, int32_t from)
{
    // Gives the slot itself when it can be chosen, else the next selectable one going forward, as
    // NextSelectableSlot decides.
    return IsBracketSlotSelectable(b, from) ? from : NextSelectableSlot(b, from, 1);
}

// The panel's place as it zooms from the slot to its own.
void drawpanel(const SHAPE_HEADER *bloc, int32_t t, int32_t slot)
{
    // t runs from 0, when nothing is drawn, to FE_FULL, when the panel is drawn unscaled in its
    // own place.
    if (t <= 0) return;
    if (t >= FE_FULL) {
        FE_DrawShape(bloc, 0, 0);
        return;
    }
    // Between those ends the centre and size are interpolated linearly: at t = FE_FULL/2 the panel
    // is half size, centred midway between the slot's logo centre and its own centre.
    int sx = BRACKETSLOTXY[slot][0], sy = BRACKETSLOTXY[slot][1];
    int cx = bloc->x + bloc->width / 2, cy = bloc->y + bloc->height / 2;
    int x = sx + (int)((int64_t)(cx - sx) * t / FE_FULL);
    int y = sy + (int)((int64_t)(cy - sy) * t / FE_FULL);
    int w = (int)((int64_t)bloc->width * t / FE_FULL),
        h = (int)((int64_t)bloc->height * t / FE_FULL);
    // Drawing is skipped while rounding still gives a zero width or height early in the zoom.
    if (w > 0 && h > 0) FE_DrawScaledCentred(w, h, bloc, x, y);
}

void number(int x, int y, int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", (int)value);
    DrawShadowTextLeft(INK, text, x, y);
}

// ---- the simulation ----

// Holds the picture for ticks of the game's timer; 1 when button 1 is
// pressed anew meanwhile. Bounded by frames as well as by ticks.
int hold(int32_t ticks)
{
    // With 60 ticks the loop runs at most 248 frames, so it ends even if tickcount stops
    // advancing; the unsigned difference stays correct when the counter wraps.
    uint32_t start = tickcount;
    for (int32_t frames = 0; frames < 4 * ticks + 8 && tickcount - start < (uint32_t)ticks;
         frames++) {
        // Stepping the screen refreshes bs.s.in.press, which is read just below.
        FE_StepScreen(&bs.s);
        FE_AdvanceAnim(&bs.spinner, (int32_t)bs.s.in.elapsed);
        if (bs.s.in.press == FEKEY_BUTTON1) return 1;
    }
    return 0;
}

void drawlinescore(int32_t code)
{
    // The line score is placed at the panel picture's corner, where drawpanel draws the panel at
    // full size.
    const SHAPE_HEADER *bloc = bs.tags[BT_BLOC];
    int px = bloc->x, py = bloc->y;
    DrawPanelLineScore(px, py, bs.small, bs.med, bs.big, bs.simday, code);
    // A game that wins a series adds the winner's nickname: team A for LINESCORE_AWON and team B
    // for LINESCORE_BWON, taken from the series captured when the game began (bs.simseries).
    if (code == LINESCORE_AWON || code == LINESCORE_BWON) {
        const SERIES_REC *s = &GetBracket()->series[bs.simseries];
        int32_t team = (int32_t)GetSeriesField(s, code == LINESCORE_AWON ? SR_TEAMA : SR_TEAMB);
        char line[64];
        std::snprintf(line, sizeof line, "%s %s", nickname(team), "Won the Series");
        setfont(bs.big);
        DrawShadowTextCentred(INK, line, px + PANEL_SERIESX, py + PANEL_SERIESY);
    }
}

} // namespace

void DrawPanelLineScore(int px, int py, const void *small, const void *med, const void *big,
                        int32_t day, int32_t code)
{
    // Fonts are changed freely below and the saved text state is restored at the end, so the
    // caller keeps its own.
    TEXT_STATE saved;
    savetextstate(&saved);
    setfont(med);
    char date[48];
    // The formatted date is drawn from its second character on.
    FormatSeasonDate(date, day, 0);
    DrawShadowTextLeft(INK, date + 1, px + PANEL_DATEX, py + PANEL_DATEY);
    // A club's name in the big face when it ends short of the first
    // inning's column, else in the middle one: "Cardinals" in the big face
    // ran into the first inning's runs.
    // Both names in one face.
    setfont(big);
    // The width limit works out to 226 - 106 - 14 = 106 pixels.
    for (int side = 0; side < 2; side++)
        if (gettextwidthn(nickname(game.team[side]), 256) >
            PANEL_INNINGX - PANEL_NAMEX - PANEL_NAMEGAP)
            setfont(med);
    for (int side = 0; side < 2; side++)
        DrawShadowTextLeft(INK, nickname(game.team[side]), px + PANEL_NAMEX,
                           py + (side == SIDE_AWAY ? PANEL_VISITORSY : PANEL_HOMEY));
    setfont(small);
    int32_t inning = game.inning;
    // The window of nine innings starts at a multiple of three: innings 1-9 up to the ninth, 4-12
    // from the tenth to the twelfth, 7-15 in the thirteenth; the negative start of early innings
    // is clamped to 0.
    int32_t first = (inning - 7) / 3 * 3;
    if (first < 0) first = 0;
    // Columns gain 6 extra pixels after every third inning, so column 4 stands at 226 + 4*28 + 6 =
    // 344.
    for (int i = 0; i < 9; i++)
        number(px + PANEL_INNINGX + PANEL_INNINGSTEP * i + 6 * (i / 3), py + PANEL_INNINGY,
               first + 1 + i);
    DrawShadowTextLeft(INK, "R", px + PANEL_TOTALX[0], py + PANEL_INNINGY);
    DrawShadowTextLeft(INK, "H", px + PANEL_TOTALX[1], py + PANEL_INNINGY);
    DrawShadowTextLeft(INK, "E", px + PANEL_TOTALX[2], py + PANEL_INNINGY);
    // The runs in the middle face, on the names' line: in the small one,
    // at the names' top, they were hard to read.
    setfont(med);
    const int rowy[2] = {py + PANEL_HOMEY + PANEL_RUNSDY, py + PANEL_VISITORSY + PANEL_RUNSDY};
    // Code 3, sent before the simulator starts, draws the headings and totals but no runs by
    // inning.
    if (code != 3)
        for (int side = 0; side < 2; side++)
            for (int i = 0; i < 9; i++) {
                int32_t n = first + 1 + i;
                // Innings past the record's 25 are blank cells.
                if (n > inning || n > MAXINNINGS) break;
                // The home half of the current inning has not begun while the visitors bat, so its
                // cell stays blank.
                if (side == SIDE_HOME && n == inning && game.batside == SIDE_AWAY) break;
                number(px + PANEL_INNINGX + PANEL_INNINGSTEP * i + 6 * (i / 3), rowy[side],
                       game.runsbyinning[side][n]);
            }
    // The result appears for code 2 and for both series codes; it compares the run totals in
    // column 0 of linescore, the column drawn under R.
    if (code == 2 || code == LINESCORE_AWON || code == LINESCORE_BWON) {
        char result[64];
        int32_t h = game.linescore[SIDE_HOME][0], v = game.linescore[SIDE_AWAY][0];
        if (h == v)
            std::snprintf(result, sizeof result, "Tie Game");
        else
            std::snprintf(result, sizeof result, "%s %s",
                          nickname(game.team[h > v ? SIDE_HOME : SIDE_AWAY]), "Win!");
        setfont(med);
        DrawShadowTextRight(INK, result, px + PANEL_RESULTX, py + PANEL_RESULTY);
    }
    setfont(med);
    for (int side = 0; side < 2; side++)
        for (int k = 0; k < 3; k++)
            number(px + PANEL_TOTALX[k], rowy[side], game.linescore[side][k]);
    restoretextstate(&saved);
}

int32_t BracketSlotTeam(const PLAYOFF_REC *bracket, int32_t slot)
{
    // Slot 14, the champion, has no series of its own, so like any slot out of range it gives
    // SERIESNOTEAM.
    if (slot < 0 || slot >= BRACKETSLOTS) return SERIESNOTEAM;
    // Slots pair up by series: slot 5 is the lower slot of series 2, which is team B, or team A
    // when SR_SWAPPED is set.
    const SERIES_REC *s = &bracket->series[slot / 2];
    int upper = slot % 2 == 0;
    if (GetSeriesField(s, SR_SWAPPED)) upper = !upper;
    return (int32_t)GetSeriesField(s, upper ? SR_TEAMA : SR_TEAMB);
}

int32_t BracketChampion(const PLAYOFF_REC *bracket)
{
    const SERIES_REC *s = &bracket->series[FINALSERIES];
    // A winner of 1 or 2 names team A or team B; any other value means the final is still
    // undecided.
    switch (GetSeriesWinner(s)) {
    case 1: return (int32_t)GetSeriesField(s, SR_TEAMA);
    case 2: return (int32_t)GetSeriesField(s, SR_TEAMB);
    default: return SERIESNOTEAM;
    }
}

int ChangeBracketTeam(PLAYOFF_REC *bracket, int32_t slot, int32_t step)
{
    // Only the slots of first-round series can change, and only before any game of the series is
    // played; a series of length 0 has not been built.
    if (slot < 0 || slot >= 2 * FIRSTROUNDSERIES) return 0;
    SERIES_REC *s = &bracket->series[slot / 2];
    if (GetSeriesField(s, SR_PLAYED) != 0 || GetSeriesField(s, SR_LENGTH) == 0) return 0;
    SERIES_FIELD mine = slot % 2 == 0 ? SR_TEAMA : SR_TEAMB;
    SERIES_FIELD other = slot % 2 == 0 ? SR_TEAMB : SR_TEAMA;
    // The stored team is folded into 0-29 before stepping, and a step of -1 is taken as +29 so the
    // modulo never goes negative: team 0 stepping down gives 29, team 29 stepping up gives 0.
    int32_t team = (int32_t)GetSeriesField(s, mine) % TEAMCHOICES;
    int32_t by = step > 0 ? 1 : TEAMCHOICES - 1;
    team = (team + by) % TEAMCHOICES;
    // A team never plays itself.
    if (team == (int32_t)GetSeriesField(s, other)) team = (team + by) % TEAMCHOICES;
    SetSeriesField(s, mine, (uint32_t)team);
    return 1;
}

int32_t SeriesRound(int32_t series)
{
    return series < FIRSTROUNDSERIES ? 1 : series < FINALSERIES ? 2 : 3;
}

int FindUnfinishedSeries(PLAYOFF_REC *bracket, int32_t round)
{
    // Round 1 scans series 0 to FIRSTROUNDSERIES-1, round 2 scans up to FINALSERIES-1, and any
    // other round scans the final alone.
    int32_t first = round == 1 ? 0 : round == 2 ? FIRSTROUNDSERIES : FINALSERIES;
    int32_t last = round == 1 ? FIRSTROUNDSERIES - 1 : round == 2 ? FINALSERIES - 1 : FINALSERIES;
    for (int32_t i = first; i <= last; i++) {
        const SERIES_REC *s = &bracket->series[i];
        // A series counts when it has been built (non-zero length) and still has no winner; the
        // first such series becomes current and 0 is returned.
        if (GetSeriesField(s, SR_LENGTH) != 0 && GetSeriesWinner(s) == 0) {
            bracket->current = i;
            return 0;
        }
    }
    return 1;
}

void DrawPlayoffLineScore(int32_t code)
{
    // Code 0 is the simulator's idle tick: the music and the spinner advance and nothing is
    // redrawn.
    if (code == 0) {
        UpdateMusic();
        FE_AdvanceAnim(&bs.spinner, 1);
        return;
    }
    PLAYOFF_REC *b = GetBracket();
    if (code == 3) {
        // Code 3 starts a game, so its series and day are captured for the frames that follow; a
        // current series out of range falls back to the final.
        bs.simseries = b->current >= 0 && b->current < BRACKETSERIES ? b->current : FINALSERIES;
        bs.simday = game.gameday;
    }
    FE_BeginFrame(1);
    // The bracket is drawn fully in place (opening 0) with the panel at full size beneath the line
    // score.
    DrawBracket(bs.tags, bs.smalllogos, bs.logos, &bs.spinner, b, 0, FE_FULL, bs.slot);
    drawlinescore(code);
    FE_Present();
}

int SimulatePlayoffRound(int32_t mode, int32_t slot)
{
    SeedRandom();
    PLAYOFF_REC *b = GetBracket();
    // The round is taken from the chosen slot once, and in SIM_ROUND every later game comes from
    // that same round.
    int32_t round = SeriesRound(slot / 2);
    for (;;) {
        // SIM_ONEGAME plays the chosen slot's series; SIM_ROUND takes the first unfinished series
        // of the round on each pass and returns 0 once none is left.
        if (mode == SIM_ONEGAME) {
            b->current = slot / 2;
        } else if (FindUnfinishedSeries(b, round)) {
            return 0;
        }
        // The game record is cleared before each game so nothing from the last one carries into
        // LaunchPlayoffGame; a failed launch ends the run with 0.
        std::memset(&game, 0, sizeof game);
        if (!LaunchPlayoffGame(1)) return 0;
        // game.type 1 and the simprogress callback are set only while the simulator runs, so its
        // progress reaches DrawPlayoffLineScore; both exits below clear them.
        game.type = 1;
        game.simprogress = DrawPlayoffLineScore;
        DrawPlayoffLineScore(3);
        if (playoffsimulator) playoffsimulator();
        // An aborted game is not recorded: the master file is saved and 1 tells the caller the run
        // was stopped.
        if (game.matchstate == MATCH_ABORTED) {
            game.type = 0;
            game.simprogress = nullptr;
            SaveMaster();
            return 1;
        }
        game.type = 0;
        game.simprogress = nullptr;
        int32_t result = RecordPlayoffGame();
        // Results 1 and 2 mean the game won the series for team A or team B; the winner's line is
        // held SERIESHOLD ticks before the usual GAMEHOLD, and button 1 during either hold stops
        // the run with 1.
        if (result == 1 || result == 2) {
            DrawPlayoffLineScore(result == 1 ? LINESCORE_AWON : LINESCORE_BWON);
            FE_Effect(FX_CONFIRM);
            if (hold(SERIESHOLD)) return 1;
        }
        if (hold(GAMEHOLD)) return 1;
        if (mode == SIM_ONEGAME) return 0;
    }
}

void DrawBracket(SHAPE_HEADER *const *tags, SHAPE_HEADER *const *smalllogos,
                 SHAPE_HEADER *const *logos, const void *ball, const PLAYOFF_REC *bracket,
                 int32_t opening, int32_t panel, int32_t slot)
{
    // The drawing order sets the layering: background, banner, line pictures, logos, champion, win
    // counts, highlight and spinner, with the panel on top.
    FE_RestoreBackground(tags[BT_BTTM], 0, opening);
    // Over the full opening the banner rises 160 pixels, and the spinner below it moves 600 pixels
    // to the left.
    FE_DrawShape(tags[BT_BANN], 0, -(int)(((int64_t)opening * 160) >> 16));
    for (const SLIDE &s : slides) {
        int dx, dy;
        slideoffset(s, opening, &dx, &dy);
        FE_DrawShape(tags[s.tag], dx, dy);
    }
    for (int32_t i = 0; i < BRACKETSLOTS; i++) {
        int32_t team = BracketSlotTeam(bracket, i);
        // A team outside 0-30 gets no logo.
        if (team < 0 || team >= NUMSMALLLOGOS) continue;
        int dx, dy;
        slideoffset(slotslide(i), opening, &dx, &dy);
        FE_DrawShapeCentred(smalllogos[team], BRACKETSLOTXY[i][0] + dx, BRACKETSLOTXY[i][1] + dy);
    }
    int32_t champion = BracketChampion(bracket);
    // The champion's logo comes from the larger logo bank; it is drawn at slot 14 and rises from
    // below with the goal.
    if (champion >= 0 && champion < NUMLOGOS) {
        int dx, dy;
        slideoffset(slotslide(CHAMPIONSLOT), opening, &dx, &dy);
        FE_DrawShapeCentred(logos[champion], BRACKETSLOTXY[CHAMPIONSLOT][0] + dx,
                            BRACKETSLOTXY[CHAMPIONSLOT][1] + dy);
    }
    // Win counts in the built-in font.
    TEXT_STATE saved;
    savetextstate(&saved);
    setfont(builtinfont);
    for (int32_t t = 0; t < BRACKETSERIES; t++) {
        const SERIES_REC *s = &bracket->series[t];
        // Series that are not built, or have no wins yet, show no counts; a swapped series shows
        // team B's wins in the upper place, matching BracketSlotTeam.
        if (GetSeriesField(s, SR_LENGTH) == 0 || s->winsa + s->winsb == 0) continue;
        int swapped = GetSeriesField(s, SR_SWAPPED) != 0;
        int32_t upper = swapped ? s->winsb : s->winsa, lower = swapped ? s->winsa : s->winsb;
        int dx, dy;
        // Both counts slide with the column of the series' upper slot, 2*t.
        slideoffset(slotslide(2 * t), opening, &dx, &dy);
        char text[8];
        std::snprintf(text, sizeof text, "%d", (int)upper);
        DrawShadowTextLeft(1, text, BRACKETWINSXY[t][0][0] + dx, BRACKETWINSXY[t][0][1] + dy);
        std::snprintf(text, sizeof text, "%d", (int)lower);
        DrawShadowTextLeft(1, text, BRACKETWINSXY[t][1][0] + dx, BRACKETWINSXY[t][1][1] + dy);
    }
    restoretextstate(&saved);
    if (slot >= 0 && slot < BRACKETSLOTS) {
        int dx, dy;
        slideoffset(slotslide(slot), opening, &dx, &dy);
        FE_DrawShapeCentred(tags[BT_HILT], BRACKETSLOTXY[slot][0] + dx,
                            BRACKETSLOTXY[slot][1] + dy);
    }
    // ball is taken to be an FE_ANIM; both callers in this file pass &bs.spinner.
    const FE_ANIM *spinner = (const FE_ANIM *)ball;
    FE_DrawAnim(spinner, FE_SPINX - (int)(((int64_t)opening * 600) >> 16),
                tags[BT_BANN]->y + tags[BT_BANN]->height / 2);
    drawpanel(tags[BT_BLOC], panel, slot < BRACKETSLOTS ? slot : 0);
}

namespace
{

void setup()
{
    // Zeroing bs first means every field not set here (the panel, help and flags) starts at 0.
    bs = PLAYOFF_TREE{};
    FE_BeginScreen(&bs.s, REPEATMASK);
    locateshapes(FE_LoadBank(FEF_PLAYOFF), tagnames, bs.tags);
    FE_GetFrames(FE_LoadBank(FEF_SLOGO), NUMSMALLLOGOS, bs.smalllogos);
    FE_GetFrames(FE_LoadBank(FEF_GOLDTEAM), NUMLOGOS, bs.logos);
    FE_GetFrames(FE_LoadBank(FEF_SPINBALL), FE_SPINFRAMES, bs.spin);
    FE_InitAnim(&bs.spinner, bs.spin, FE_SPINFRAMES, FE_SPINTICKS, 0, 0);
    bs.med = FE_LoadFile(FEF_MEDFONT);
    bs.big = FE_LoadFile(FEF_BIGFONT);
    bs.small = FE_LoadFile(FEF_SMALLFONT);
    // In the standalone playoffs (gv.mode 2), a bracket not yet started is built from the options
    // and saved. Lengths clamp to 3, and innings and injuries clamp to 4. Lengths and innings
    // become odd counts, so a length option of 2 gives best-of-5 series and an innings option of 4
    // gives nine-inning games.
    if (gv.mode == 2 && !IsModeStarted(SLOT_PLAYOFFS)) {
        uint8_t length = gv.playoffs > 3 ? 3 : gv.playoffs;
        uint8_t innings = gv.playoffinnings > 4 ? 4 : gv.playoffinnings;
        uint8_t injury = gv.playoffinjuries > 4 ? 4 : gv.playoffinjuries;
        NewPlayoffs(standalonepairings, 2 * length + 1, injury, 2 * innings + 1);
        SaveMaster();
    }
    bs.slot = firstselectable(GetBracket(), 0);
    // The screen's palette is the bottom picture's.
    FE_ClearScreenPalette(FE_ShapePalette(FEF_PLAYOFF, bs.tags[BT_BTTM]));
    FE_ScreenTextColours();
    FE_Effect(FX_ENTER);
}

void openpanel(int32_t mode)
{
    // Simulation is refused once the final is decided or when no simulator is set.
    if (IsPlayoffFinalDecided(GetBracket()) || !playoffsimulator) {
        FE_Effect(FX_REFUSE);
        return;
    }
    FE_Effect(FX_OPEN);
    bs.simmode = mode;
    // The simulation does not start here: simpending waits until simulate() sees the panel fully
    // open.
    bs.simpending = 1;
    bs.panel.dir = 1;
}

void input()
{
    // Help takes the input first; while the screen opens or closes, while the panel shows, or
    // while the screen is leaving, keys do nothing.
    if (FE_HelpFrame(&bs.help, &bs.s.in, 0)) return;
    if (!FE_ScreenOpen(&bs.s) || FE_PanelShown(&bs.panel) || bs.leaving) return;
    PLAYOFF_REC *b = GetBracket();
    switch (bs.s.in.press) {
    case FEKEY_UP:
        FE_Effect(FX_MOVE);
        bs.slot = NextSelectableSlot(b, bs.slot, -1);
        break;
    case FEKEY_DOWN:
        FE_Effect(FX_MOVE);
        bs.slot = NextSelectableSlot(b, bs.slot, 1);
        break;
    case FEKEY_RIGHT:
    case FEKEY_LEFT:
        // Teams can be changed only in the standalone playoffs, and there the master file is saved
        // on every left or right press, whether or not a team changed.
        if (gv.mode != 2) break;
        if (ChangeBracketTeam(b, bs.slot, bs.s.in.press == FEKEY_RIGHT ? 1 : -1))
            FE_Effect(FX_MOVE);
        SaveMaster();
        break;
    case FEKEY_BUTTON1:
        if (IsPlayoffFinalDecided(b)) {
            FE_Effect(FX_REFUSE);
            break;
        }
        // The chosen slot's series becomes current before LaunchPlayoffGame(0), where the
        // simulation passes 1; only a successful launch moves on to the next screen.
        b->current = bs.slot / 2;
        if (!LaunchPlayoffGame(0)) {
            FE_Effect(FX_REFUSE);
            break;
        }
        FE_NextScreen();
        bs.leaving = 1;
        FE_LeaveScreen(&bs.s);
        break;
    case FEKEY_BUTTON2: openpanel(SIM_ONEGAME); break;
    case FEKEY_BUTTON3: openpanel(SIM_ROUND); break;
    case FEKEY_BACK:
        // The screen leaves by going back only when FE_PrevScreen agrees.
        if (FE_PrevScreen()) {
            bs.leaving = 1;
            FE_LeaveScreen(&bs.s);
        }
        break;
    case FEKEY_HELP: FE_OpenHelp(&bs.help); break;
    default: break;
    }
}

void simulate()
{
    // Runs once per request, on the first frame the panel is fully open; the whole simulation runs
    // inside this call and draws its own frames.
    if (!bs.simpending || !FE_PanelOpen(&bs.panel)) return;
    bs.simpending = 0;
    int stopped = SimulatePlayoffRound(bs.simmode, bs.slot);
    FE_Effect(stopped ? FX_REFUSE : FX_CLOSE);
    // The bracket has changed, so the slot moves on if its series can no longer be chosen, and the
    // panel then closes.
    bs.slot = firstselectable(GetBracket(), bs.slot);
    bs.panel.dir = -1;
    // The simulation took its time: the next frame counts two ticks.
    bs.s.in.lasttick = tickcount - 2;
}

void draw()
{
    FE_BeginFrame(0);
    // bs.s.fraction is the opening fraction used for the slides, and bs.panel.t is the panel's
    // zoom.
    DrawBracket(bs.tags, bs.smalllogos, bs.logos, &bs.spinner, GetBracket(), bs.s.fraction,
                bs.panel.t, bs.slot);
    FE_DrawHelp(bs.help.panel.dir, bs.tags[BT_INST], bs.help.panel.t);
    FE_Present();
}

void leave()
{
    // The last frame is redrawn before the banks it uses are released; each file loaded in setup
    // is released here.
    FE_FinalRedraw(bs.tags[BT_BTTM]);
    FE_ReleaseFile(FEF_PLAYOFF);
    FE_ReleaseFile(FEF_SLOGO);
    FE_ReleaseFile(FEF_GOLDTEAM);
    FE_ReleaseFile(FEF_SPINBALL);
    FE_ReleaseFile(FEF_MEDFONT);
    FE_ReleaseFile(FEF_BIGFONT);
    FE_ReleaseFile(FEF_SMALLFONT);
}

} // namespace

void FE_RunPlayoffTree()
{
    setup();
    // On each frame the timers and animations step, a pending simulation runs, input is read, the
    // music starts once the screen has finished opening, and the frame is drawn.
    while (!bs.s.done) {
        FE_StepScreen(&bs.s);
        FE_AdvanceAnim(&bs.spinner, (int32_t)bs.s.in.elapsed);
        FE_StepPanel(&bs.panel, bs.s.in.elapsed);
        simulate();
        input();
        if (femusicstart && FE_ScreenOpen(&bs.s)) {
            StartMusic();
            femusicstart = 0;
        }
        draw();
    }
    leave();
}
