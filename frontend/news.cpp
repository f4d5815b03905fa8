// news.cpp - the newspaper after a game and the stadium intro before one.
// The page is drawn once over the paper's picture and left on the screen;
// every figure on it comes from the game record and the match's getters.
#include "frontend/news.h"
#include "frontend/fecommon.h"

#include "cmn/bldtbl.h"
#include "cmn/debug.h"
#include "cmn/getargb.h"
#include "cmn/init.h"
#include "cmn/loadshp.h"
#include "cmn/memman.h"
#include "font/textman.h"
#include "game/stats.h"
#include "pc/machine.h"
#include "fekit/fedraw.h"
#include "fekit/fefiles.h"
#include "game/format.h"
#include "game/game.h"
#include "fekit/movie.h"
#include "game/options.h"
#include "game/paths.h"
#include "tga/movdfl.h"
#include "rules/stats.h"
#include "league/loadsave.h"
#include "league/playoffs.h"

#include <cstdio>
#include <cstring>

namespace
{

// Where the page puts its figures.
constexpr int HEADLINEX = 320, HEADLINEY = 75;
constexpr int NAMEX = 15;
constexpr int ROWY[2] = {177, 147}; // by side: home, visitors
constexpr int INNINGX = 152, INNINGSTEP = 37, INNINGY = 123;
constexpr int WINDOWINNINGS = 9;
constexpr int TOTALX[4] = {485, 523, 560, 596}; // runs, hits, errors, home runs
constexpr int PLAYERX = 22, PLAYEROFGAMEY = 239;
// A name ends this far before the line's first figure.
constexpr int NAMEGAP = 12;
constexpr int PITCHERY[2] = {299, 323}; // winner, loser
constexpr int PITCHX[5] = {359, 409, 468, 530, 580}; // innings, hits, earned runs, walks, K
constexpr int HITTERY = 379, HITTERSTEP = 24, HITTERS = 3;
constexpr int HITX[6] = {370, 427, 469, 503, 543, 592}; // avg, AB, R, H, RBI, HR

// Text colours of the page's palette: ink on the paper (entry 255).
constexpr uint32_t INK = 0, TEAMINK = 2, PAPER = 255;

NEWS_SERIES readseriesrecords(int32_t type);

} // namespace

NEWSSERIESREADER newsseriesreader = readseriesrecords;

namespace
{

// The series just played, from the master save (closed again after).
NEWS_SERIES readseriesrecords(int32_t type)
{
    NEWS_SERIES series{-1, 0, 0};
    ReopenMasterSave();
    if (type == GT_SERIES && LocateSeriesBlock())
        series.state = GetSeriesState(&series.teama, &series.teamb);
    else if (type == GT_PLAYOFFS &&
             (gv.mode == 2 ? LocatePlayoffsBlock() != nullptr : LocateSeasonBlock() != nullptr))
        series.state = ReadPlayoffSeriesState(&series.teama, &series.teamb);
    CloseMasterSave();
    return series;
}

void resetnews()
{
    newsseriesreader = readseriesrecords;
}
PC_RESET newsreset(resetnews);

const char *nickname(int32_t team)
{
    return FE_GetText(FET_NICKNAMES + team);
}

// The visitors win only by scoring more: a tie names the home team.
int32_t winningteam()
{
    return game.linescore[SIDE_AWAY][0] > game.linescore[SIDE_HOME][0] ? game.team[SIDE_AWAY]
                                                                       : game.team[SIDE_HOME];
}

// ---- drawing ----

void textat(int x, int y, const char *text)
{
    drawtextat(text, x, y);
}

void centred(int x, int y, const char *text)
{
    drawtextat(text, x - gettextwidth(text) / 2, y);
}

void number(int x, int y, int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", (int)value);
    textat(x, y, text);
}

void centrednumber(int x, int y, int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", (int)value);
    centred(x, y, text);
}

void headline(int32_t code)
{
    char text[HEADLINESIZE];
    MakeHeadline(text, code);
    textcolour(INK, PAPER);
    centred(HEADLINEX, HEADLINEY, text);
}

void linescore()
{
    textcolour(TEAMINK, PAPER);
    for (int side = 0; side < 2; side++)
        textat(NAMEX, ROWY[side], nickname(game.team[side]));
    textcolour(INK, PAPER);
    int32_t first = NewsInningWindow(game.inning);
    for (int i = 0; i < WINDOWINNINGS; i++) {
        int x = INNINGX + INNINGSTEP * i;
        centrednumber(x, INNINGY, first + 1 + i);
        for (int side = 0; side < 2; side++) {
            int32_t runs = NewsInningRuns(side, first + 1 + i);
            if (runs >= 0) centrednumber(x, ROWY[side], runs);
        }
    }
    for (int side = 0; side < 2; side++)
        for (int k = 0; k < 4; k++)
            number(TOTALX[k], ROWY[side], game.linescore[side][k]);
}

void playerofgame()
{
    int32_t side, slot;
    NewsPlayerOfGame(&side, &slot);
    if (slot != NEWS_NOPLAYER) textat(PLAYERX, PLAYEROFGAMEY, game.names[side][slot]);
}

// The initial and the surname, whole as far as the room before the line's
// first figure allows: cut to the short form's 15 letters, a long surname
// lost its end on a page with room for it.
void shortname(int x, int y, int32_t side, int32_t slot, int room)
{
    char name[PLAYERNAMESIZE];
    textat(x, y,
           FitPlayerName(name, sizeof name, game.names[side][slot], room, gettextwidth,
                         NAMEFORM_INITIAL));
}

void pitcherline(int y, int32_t side, int32_t slot)
{
    shortname(PLAYERX, y, side, slot, PITCHX[0] - NAMEGAP - PLAYERX);
    int32_t outs = GetOutsPitched(side, slot, 1);
    char innings[24];
    if (outs % 3)
        std::snprintf(innings, sizeof innings, "%d %d/3", (int)(outs / 3), (int)(outs % 3));
    else
        std::snprintf(innings, sizeof innings, "%d", (int)(outs / 3));
    textat(PITCHX[0], y, innings);
    number(PITCHX[1], y, GetHitsAllowed(side, slot, 1));
    number(PITCHX[2], y, GetEarnedRuns(side, slot, 1));
    number(PITCHX[3], y, GetWalksAllowed(side, slot, 1));
    number(PITCHX[4], y, GetPitcherStrikeouts(side, slot, 1));
}

void pitchers()
{
    int32_t sides[2], slots[2];
    NewsPitchersOfRecord(sides, slots);
    for (int k = 0; k < 2; k++)
        if (slots[k] != NEWS_NOPLAYER) pitcherline(PITCHERY[k], sides[k], slots[k]);
}

void besthitters()
{
    int32_t slots[HITTERS], sides[HITTERS];
    FindTopHitters(HITTERS, slots, sides);
    int y = HITTERY;
    for (int k = 0; k < HITTERS; k++) {
        int32_t side = sides[k], slot = slots[k];
        if (GetAtBats(side, slot, 1) == 0) continue;
        shortname(PLAYERX, y, side, slot, HITX[0] - NAMEGAP - PLAYERX);
        char average[STATTEXTSIZE];
        FormatBattingAvg(side, slot, average, 1);
        textat(HITX[0], y, average);
        number(HITX[1], y, GetAtBats(side, slot, 1));
        number(HITX[2], y, GetRuns(side, slot, 1));
        number(HITX[3], y, GetHits(side, slot, 1));
        number(HITX[4], y, GetRbi(side, slot, 1));
        number(HITX[5], y, GetHomeRuns(side, slot, 1));
        y += HITTERSTEP;
    }
}

// The page's text ramps are found among the paper's own colours; the table
// in place before the page (the start-up's, built from the menus' palette)
// is put back afterwards, so the next screen's colours are found as before.
struct PAGECOLOURS {
    uint8_t *table;
    uint8_t usable[256];
};

PAGECOLOURS pagecolours()
{
    PAGECOLOURS saved;
    saved.table = inversetable;
    std::memcpy(saved.usable, usablecolours, sizeof saved.usable);
    uint8_t usable[256];
    std::memset(usable, 1, sizeof usable);
    setcolourflags(nullptr, usable);
    uint32_t palette[256];
    getpaletteargb(0, 256, palette);
    // Short of memory for a table of its own, the page's colours are found
    // by search, which gives the same entries.
    inversetable = makeinversetbl(palette);
    return saved;
}

void putbackcolours(const PAGECOLOURS &saved)
{
    if (inversetable) freemem(inversetable);
    inversetable = saved.table;
    setcolourflags(nullptr, saved.usable);
}

} // namespace

int32_t NewsInningWindow(int32_t innings)
{
    int32_t first = (innings - 7) / 3 * 3;
    return first < 0 ? 0 : first;
}

int32_t NewsInningRuns(int32_t side, int32_t n)
{
    if (n < 1 || n > game.inning || n > MAXINNINGS) return -1;
    if (side == SIDE_HOME && n == game.inning && game.batside == SIDE_AWAY) return -1;
    return game.runsbyinning[side][n];
}

void NewsPitchersOfRecord(int32_t sides[2], int32_t slots[2])
{
    int32_t win = game.winside, lose = game.loseside;
    // A game without pitchers of record (a tie) records no side at all:
    // the sides fall back on the headline's winner and the other side, so
    // that no roster is read out of range.
    if (win > SIDE_AWAY) win = game.linescore[SIDE_AWAY][0] > game.linescore[SIDE_HOME][0] ? SIDE_AWAY : SIDE_HOME;
    if (lose > SIDE_AWAY || lose == win) lose = win == SIDE_HOME ? SIDE_AWAY : SIDE_HOME;
    sides[0] = win;
    sides[1] = lose;
    const int32_t recorded[2] = {game.winpitcher, game.losepitcher};
    for (int k = 0; k < 2; k++) {
        int32_t side = sides[k], slot = recorded[k];
        if (slot >= game.nplayers[side]) slot = game.starter[side];
        // A side with no starter either (63) has no line to draw.
        slots[k] = slot < game.nplayers[side] ? slot : NEWS_NOPLAYER;
    }
}

void NewsPlayerOfGame(int32_t *side, int32_t *slot)
{
    // The search leaves the slot alone when nobody scores: it starts from
    // "none", so a scoreless game names nobody rather than a stale slot.
    *slot = NEWS_NOPLAYER;
    FindPlayerOfGame(side, slot);
}

int32_t PlayoffHeadlineState(const NEWS_SERIES &series, int32_t home, int32_t visitors)
{
    if ((home != series.teama && visitors != series.teama) ||
        (home != series.teamb && visitors != series.teamb))
        return 5;
    return series.state;
}

void SeriesHeadline(char *buffer, int32_t state, const NEWS_SERIES &series, int32_t winner)
{
    struct ROW {
        int who; // 0 team A, 1 team B, 2 the game's winner
        const char *words;
        const char *debug;
    };
    static const ROW rows[6] = {
        {0, " Lead Series!", "Home Leads Series\n"},
        {1, " Lead Series!", "Away Leads Series\n"},
        {2, " tie up Series!", "Series Tied Up\n"},
        {0, " win Series!", "Home has won the Series!"},
        {1, " win Series!", "Away has won the Series!"},
        {2, " win Series!", "Winner has won the Series!"},
    };
    buffer[0] = 0;
    if (state < 0 || state > 5) return;
    const ROW &row = rows[state];
    int32_t team = row.who == 0 ? series.teama : row.who == 1 ? series.teamb : winner;
    std::snprintf(buffer, HEADLINESIZE, "%s%s", nickname(team), row.words);
    printdebug("%s", row.debug);
}

void MakeHeadline(char *buffer, int32_t code)
{
    int32_t winner = winningteam();
    int32_t type = GetGameType();
    if (code == RUN_NEWS_DIVCLINCH) {
        std::snprintf(buffer, HEADLINESIZE, "%s win Pennant!", nickname(winner));
        printdebug("Pennant Clinched! \n");
    } else if (code == RUN_NEWS_WORLDSERIES) {
        std::snprintf(buffer, HEADLINESIZE, "%s Win World Series!", nickname(winner));
        printdebug("World Series Clinched \n");
    } else if (type == GT_SERIES || type == GT_PLAYOFFS) {
        NEWS_SERIES series = newsseriesreader(type);
        int32_t state = series.state;
        if (type == GT_PLAYOFFS)
            state = PlayoffHeadlineState(series, game.team[SIDE_HOME], game.team[SIDE_AWAY]);
        SeriesHeadline(buffer, state, series, winner);
    } else {
        std::snprintf(buffer, HEADLINESIZE, "%s Win!", nickname(winner));
        printdebug("Standard Game\n");
    }
    printdebug("\n ***** TITLE STRING: %s \n\n", buffer);
    printdebug("\n ******* State = %i  gv.type = %i ********\n", (int)code, (int)type);
}

void FE_RunNewsScreen(int32_t code)
{
    PlayMovie(MakeVideoPath("rewf.tgv"), 0);
    const SHAPE_FILE *bank = FE_LoadBank(FEF_PAPER);
    SHAPE_HEADER *news = locateshape(bank, "news");
    void *headfont = FE_LoadFile(FEF_HEADFONT);
    void *medfont = FE_LoadFile(FEF_MEDFONT);
    FE_SetVideoMode();
    FE_ClearScreenPalette(FE_ShapePalette(FEF_PAPER, news));
    PAGECOLOURS saved = pagecolours();
    FE_BeginFrame(1);
    drawshapepos(news);
    settextblend(0);
    setfont(headfont);
    headline(code);
    setfont(medfont);
    linescore();
    playerofgame();
    pitchers();
    besthitters();
    FE_Present();
    setfont(builtinfont);
    putbackcolours(saved);
    FE_ReleaseFile(FEF_MEDFONT);
    FE_ReleaseFile(FEF_HEADFONT);
    FE_ReleaseFile(FEF_PAPER);
}

// ---- the stadium intro ----

static_assert(NUMSTADIUMINTROS == NUMSTADIUMS);

int32_t PlayStadiumIntro()
{
    // A stadium number past the table (a damaged record) has no movie
    // rather than a name read from beyond it.
    int32_t stadium = GetStadium();
    if (stadium < 0 || stadium >= NUMSTADIUMS) return 0;
    const char *name = stadiumintros[stadium];
    if (std::strcmp(name, "NOVID") == 0) return 0;
    int32_t stopped = PlayMovie(MakeVideoPath(name), 0);
    FE_BlankScreen();
    FE_SetVideoMode();
    return stopped;
}
