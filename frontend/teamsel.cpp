// teamsel.cpp - screen 3, the team select, and the team ratings it shows.
#include "frontend/teamsel.h"
#include "frontend/fecommon.h"
#include "frontend/screens.h"
#include "frontend/teamflag.h"

#include "cmn/loadshp.h"
#include "font/textman.h"
#include "league/plstats.h"
#include "league/store.h"
#include "fekit/feanim.h"
#include "fekit/fedraw.h"
#include "fekit/fefiles.h"
#include "fekit/fehelp.h"
#include "fekit/fescreen.h"
#include "game/format.h"
#include "game/game.h"
#include "game/options.h"
#include "fekit/shadow.h"
#include "pc/machine.h"
#include "league/gamesetup.h"

#include <cstdio>

namespace
{

// --- the ratings ------------------------------------------------------------

constexpr int32_t MINATBATS = 36; // on-base and slugging count only those above
// Rates are kept as ratios times ten million, so integer division keeps seven decimal places.
constexpr int64_t RATESCALE = 10000000;
// Errors carry a larger scale than the rates.
constexpr int64_t FIELDSCALE = 100000000;

// A player's figures, from the league's rosters or, in a modem game, from
// the default rosters that both machines have alike.
struct PLAYER_FIGURES {
    PLAYER_ATTR attr;
    BATTING_STATS batting;
    PITCHING_STATS pitching;
};

void readfigures(int32_t team, int32_t slot, PLAYER_FIGURES *f)
{
    if (GetGameType() == GT_MODEM) {
        ReadDefaultRosterAttr(team, slot, &f->attr);
        GetDefaultBattingStats(team, slot, &f->batting);
        GetDefaultPitchingStats(team, slot, &f->pitching);
        return;
    }
    ReadPlayerAttr(team, slot, &f->attr);
    GetBattingStats(team, slot, &f->batting, STATS_DATABASE);
    GetPitchingStats(team, slot, &f->pitching, STATS_DATABASE);
}

int64_t bat(const BATTING_STATS &b, BAT_COUNTER c)
{
    return (int64_t)GetBattingCounter(b, c);
}

// Sums and counters of the five measured columns. Everything is 64-bit: a
// pitcher's ERA x 1000 in 16.16 passes 32 bits once the ERA passes 32.7,
// and a roster's errors x 100,000,000 pass it at the first few errors.
struct TEAM_SUMS {
    int64_t sum[RATE_OVERALL];
    int64_t count[RATE_OVERALL];
};

void addpitcher(TEAM_SUMS *t, const PITCHING_STATS &p)
{
    int64_t outs = GetPitchingCounter(p, PC_OUTS);
    // A pitcher with no outs is left out of the mean, which also avoids dividing by zero.
    if (outs < 1) return;
    // 27 outs make nine innings: 10 earned runs over 90 outs give 3.0, which is 196608 in 16.16
    // and is added as -3000.
    int64_t era = (int64_t)GetPitchingCounter(p, PC_EARNEDRUNS) * 27 * 65536 / outs; // 16.16
    // Negated so that a lower ERA sorts higher in the descending ranking.
    t->sum[RATE_PITCHING] -= (era * 1000) >> 16;
    t->count[RATE_PITCHING]++;
}

void addbatter(TEAM_SUMS *t, const BATTING_STATS &b)
{
    int64_t singles = bat(b, BC_SINGLES), doubles = bat(b, BC_DOUBLES);
    int64_t triples = bat(b, BC_TRIPLES), homers = bat(b, BC_HOMERUNS);
    int64_t walks = bat(b, BC_WALKS), atbats = bat(b, BC_ATBATS), flies = bat(b, BC_SACFLIES);
    // Only batters above 36 at-bats count toward on-base and slugging; fielding and stealing count
    // every player who is not a pitcher.
    if (atbats > MINATBATS) {
        uint64_t onbase = (uint64_t)(singles + doubles + triples + homers + walks) * RATESCALE;
        // On-base is (hits + walks) / (walks + at-bats + sacrifice flies): 10 hits and 5 walks in
        // 40 at-bats give 15e7 / 45 = 3333333.
        t->sum[RATE_ONBASE] += (int64_t)(onbase / (uint64_t)(walks + atbats + flies));
        t->count[RATE_ONBASE]++;
        int64_t bases = singles + 2 * doubles + 3 * triples + 4 * homers;
        t->sum[RATE_SLUGGING] += bases * RATESCALE / atbats;
        t->count[RATE_SLUGGING]++;
    }
    // Fielding is negative errors per chance: each error subtracts 1e8 and each putout or assist
    // adds to the divisor, so fewer errors per chance rank higher.
    t->sum[RATE_FIELDING] -= bat(b, BC_ERRORS) * FIELDSCALE;
    t->count[RATE_FIELDING] += bat(b, BC_PUTOUTS) + bat(b, BC_ASSISTS);
    int64_t stolen = bat(b, BC_STOLEN);
    // Stealing is steals over attempts; a batter who never tried adds nothing to either sum.
    t->sum[RATE_STEALING] += stolen * RATESCALE;
    t->count[RATE_STEALING] += stolen + bat(b, BC_CAUGHT);
}

void teamvalues(int32_t team, int64_t *value)
{
    TEAM_SUMS t{};
    // Every roster slot is read, and the player's position decides whether he counts as a pitcher
    // or as a batter, never both.
    int32_t players = CountRoster(team);
    for (int32_t slot = 0; slot < players; slot++) {
        PLAYER_FIGURES f;
        readfigures(team, slot, &f);
        if (GetAttr(f.attr, AF_POSITION) == POS_P)
            addpitcher(&t, f.pitching);
        else
            addbatter(&t, f.batting);
    }
    // A column with no counted players gets NORATING instead of a division by zero.
    for (int c = 0; c < RATE_OVERALL; c++)
        value[c] = t.count[c] ? t.sum[c] / t.count[c] : NORATING;
    // The overall value is a weighted sum of the five columns, divided by 100: pitching is scaled
    // by 45/10, and on-base, slugging, fielding and stealing by 15, 25, 5 and 10 over 10000.
    value[RATE_OVERALL] = (value[RATE_ONBASE] * 15 / 10000 + value[RATE_PITCHING] * 45 / 10 +
                           value[RATE_SLUGGING] * 25 / 10000 + value[RATE_FIELDING] * 5 / 10000 +
                           value[RATE_STEALING] * 10 / 10000) /
                          100;
}

// The library's descending Shell sort (gaps halving from count / 2, an
// element moving only past a strictly smaller one) on 64-bit keys.
void sortdescending64(int count, int64_t *keys, int32_t *teams)
{
    // Keys and teams are swapped together, so teams ends in the order of descending value.
    for (int gap = count / 2; gap > 0; gap /= 2)
        for (int i = gap; i < count; i++)
            for (int j = i - gap; j >= 0 && keys[j] < keys[j + gap]; j -= gap) {
                int64_t k = keys[j];
                keys[j] = keys[j + gap];
                keys[j + gap] = k;
                int32_t v = teams[j];
                teams[j] = teams[j + gap];
                teams[j + gap] = v;
            }
}

// --- the screen -------------------------------------------------------------

constexpr uint32_t REPEATMASK = 0x63f;
constexpr int ROWS = 1 + RATINGCOLUMNS; // the team, then the six columns
constexpr int VISITORSHIFT = 278;       // the highlight's step to the visitors
constexpr int ROWSTEP = 22;
constexpr int NAMEX = 110, AWAYX = 380, NAMEY = 8, PLACEY = 30;
constexpr int FLAGHOMEX = 190, FLAGAWAYX = 450, FLAGY = 140;
constexpr int32_t FLAGTICKS = 6;   // ticks a frame of the waving flags
constexpr int32_t FLAGOFFSET = 18; // the visitors' flag runs this far ahead

struct TEAM_SELECT {
    FE_SCREEN s;
    SHAPE_HEADER *bttm, *inst, *tmsl, *bar1, *hgh1;
    SHAPE_HEADER *spin[FE_SPINFRAMES];
    FE_ANIM spinner;
    FE_HELP help;
    RATINGTABLE table;
    // Indexed by SIDE_HOME and SIDE_AWAY; side picks which of the two the arrows change.
    int32_t team[2];
    // 0 or 1, flipped by button 2 outside a modem game.
    int32_t side;
    // Row 0 is the team names and rows 1 to 6 are the rating columns; the row decides how StepTeam
    // moves.
    int32_t row;
    TEAM_FLAG flag[2];
};

TEAM_SELECT ts;

// The screen's blocks went with the PC's memory.
void resetteamsel()
{
    ts = TEAM_SELECT{};
}
PC_RESET teamselreset(resetteamsel);

int modemgame()
{
    return GetGameType() == GT_MODEM;
}

// A team number of a save or of the game record held to the 30 teams that
// have flags and ratings.
int32_t playableteam(int32_t team)
{
    return team < 0 ? 0 : team >= RATINGTEAMS ? RATINGTEAMS - 1 : team;
}

void setup()
{
    ts = TEAM_SELECT{};
    FE_BeginScreen(&ts.s, REPEATMASK);
    const SHAPE_FILE *bank = FE_LoadBank(FEF_TEAMSELE);
    SHAPE_HEADER *found[5];
    locateshapes(bank, "bttminsttmslbar1hgh1", found);
    ts.bttm = found[0];
    ts.inst = found[1];
    ts.tmsl = found[2];
    ts.bar1 = found[3];
    ts.hgh1 = found[4];
    FE_GetFrames(FE_LoadBank(FEF_SPINBALL), FE_SPINFRAMES, ts.spin);
    FE_LoadFile(FEF_MEDFONT);
    setfont(fefiletab[FEF_MEDFONT].block);
    settextblend(0);
    FE_InitAnim(&ts.spinner, ts.spin, FE_SPINFRAMES, FE_SPINTICKS, 0, 0);
    if (GetGameType() == GT_SERIES) {
        // A series keeps its two teams in gv.series rather than in the game record, and leave()
        // writes them back there.
        ts.team[SIDE_HOME] = gv.series[3];
        ts.team[SIDE_AWAY] = gv.series[4];
    } else {
        ts.team[SIDE_HOME] = GetSideTeam(SIDE_HOME);
        ts.team[SIDE_AWAY] = GetSideTeam(SIDE_AWAY);
    }
    // Clamped before anything indexes the flag files or the rating table by team.
    for (int side = 0; side < 2; side++)
        ts.team[side] = playableteam(ts.team[side]);
    // The rankings are computed once, on entry; changing teams only reads them.
    CalcTeamRatings(ts.table);
    FE_ClearScreenPalette(FE_ShapePalette(FEF_TEAMSELE, ts.bttm));
    FE_ScreenTextColours();
    // The visitors' flag starts 18 ticks ahead, three frames at 6 ticks a frame, so the two flags
    // are out of step.
    for (int side = 0; side < 2; side++)
        LoadTeamFlag(&ts.flag[side], ts.team[side], side, FLAGTICKS, side ? FLAGOFFSET : 0);
    FE_Effect(FX_ENTER);
}

void changeteam(int32_t step)
{
    FE_Effect(FX_TURN);
    int32_t side = ts.side;
    // StepTeam is given the highlighted row, so the step follows that column's ranking.
    ts.team[side] = StepTeam(ts.team[side], step, ts.row, ts.table);
    LoadTeamFlag(&ts.flag[side], ts.team[side], side, FLAGTICKS, side ? FLAGOFFSET : 0);
}

void input()
{
    if (FE_HelpFrame(&ts.help, &ts.s.in, 0) || !FE_ScreenOpen(&ts.s)) return;
    switch (ts.s.in.press) {
    case FEKEY_UP:
        FE_Effect(FX_MOVE);
        // Rows wrap: up from the names row goes to the last column, row 6.
        ts.row = (ts.row + ROWS - 1) % ROWS;
        break;
    case FEKEY_DOWN:
        FE_Effect(FX_MOVE);
        ts.row = (ts.row + 1) % ROWS;
        break;
    case FEKEY_RIGHT:
    case FEKEY_F10: changeteam(1); break;
    case FEKEY_LEFT:
    case FEKEY_F9: changeteam(-1); break;
    case FEKEY_BUTTON2:
        // In a modem game the side stays as it started.
        if (modemgame()) break;
        FE_Effect(FX_TURN);
        ts.side ^= 1;
        break;
    case FEKEY_BUTTON1:
        // A series goes on to its setup screen; every other game goes to the next screen in the
        // flow.
        if (GetGameType() == GT_SERIES)
            FE_JumpToScreen(SCREEN_SERIESSETUP);
        else
            FE_NextScreen();
        FE_LeaveScreen(&ts.s);
        break;
    case FEKEY_BACK:
        // With no previous screen, back falls through to the main menu.
        if (!FE_PrevScreen()) FE_JumpToScreen(SCREEN_MAINMENU);
        FE_LeaveScreen(&ts.s);
        break;
    case FEKEY_HELP: FE_OpenHelp(&ts.help); break;
    default: break;
    }
}

void draw()
{
    int32_t f = ts.s.fraction;
    // As f grows, the bar panel slides down by up to 480 pixels and the flags slide apart by up to
    // 400.
    int barshift = (int)(((int64_t)f * 480) >> 16);
    int flagshift = (int)(((int64_t)f * 400) >> 16);
    FE_BeginFrame(0);
    FE_RestoreBackground(ts.bttm, 0, f);
    FE_DrawShape(ts.tmsl, 0, -(int)(((int64_t)f * 100) >> 16));
    FE_DrawAnim(&ts.spinner, FE_SPINX - (int)(((int64_t)f * 600) >> 16),
                ts.tmsl->y + ts.tmsl->height / 2);
    FE_DrawShape(ts.bar1, 0, barshift);
    // The highlight lies inside the panel's rectangle and moves with it.
    FE_BlitShape(ts.hgh1, VISITORSHIFT * ts.side, ROWSTEP * ts.row + barshift);
    DrawTeamRatings(ts.bar1->x, ts.bar1->y + barshift, ts.team[SIDE_HOME], ts.team[SIDE_AWAY],
                    ts.table, ts.side, ts.row);
    FE_DrawAnimCentred(&ts.flag[SIDE_HOME].anim, FLAGHOMEX - flagshift, FLAGY);
    if (!modemgame()) FE_DrawAnimCentred(&ts.flag[SIDE_AWAY].anim, FLAGAWAYX + flagshift, FLAGY);
    FE_DrawHelp(ts.help.panel.dir, ts.inst, ts.help.panel.t);
    FE_Present();
}

void leave()
{
    FE_FinalRedraw(ts.bttm);
    for (TEAM_FLAG &flag : ts.flag)
        FreeTeamFlag(&flag);
    FE_ReleaseFile(FEF_SPINBALL);
    FE_ReleaseFile(FEF_TEAMSELE);
    FE_ReleaseFile(FEF_MEDFONT);
    if (GetGameType() == GT_SERIES) {
        // Stored as bytes in gv.series; playableteam has already held them to 0-29.
        gv.series[3] = (uint8_t)ts.team[SIDE_HOME];
        gv.series[4] = (uint8_t)ts.team[SIDE_AWAY];
        return;
    }
    // Every game but a series starts its game record from the two chosen teams.
    InitGame(0, ts.team[SIDE_HOME], ts.team[SIDE_AWAY], -1, -1, -1, -1, -1, -1);
}

} // namespace

void CalcTeamValues(RATINGVALUES values)
{
    // Values are computed only for the first RATEDTEAMS teams; CalcTeamRatings gives the teams
    // past them no value.
    for (int32_t team = 0; team < RATEDTEAMS; team++)
        teamvalues(team, values[team]);
}

void CalcTeamRatings(RATINGTABLE table)
{
    RATINGVALUES values;
    CalcTeamValues(values);
    // Each column is ranked on its own, with place 0 going to the highest value, so the negated
    // pitching and fielding sums put the lowest ERA and the fewest errors per chance first.
    for (int c = 0; c < RATINGCOLUMNS; c++) {
        int64_t keys[RATEDTEAMS];
        int32_t teams[RATEDTEAMS];
        for (int t = 0; t < RATEDTEAMS; t++) {
            keys[t] = values[t][c];
            teams[t] = t;
        }
        sortdescending64(RATEDTEAMS, keys, teams);
        for (int place = 0; place < RATEDTEAMS; place++)
            table[teams[place]][c] = place;
    }
    // Teams past RATEDTEAMS are marked -1 in every column, which StepTeam and DrawTeamRatings
    // treat as unranked.
    for (int t = RATEDTEAMS; t < RATINGTEAMS; t++)
        for (int c = 0; c < RATINGCOLUMNS; c++)
            table[t][c] = -1;
}

int32_t StepTeam(int32_t team, int32_t step, int32_t row, const RATINGTABLE table)
{
    // Row 0 steps through the team numbers and wraps: team 0 stepping -1 gives ((-1 % 30) + 30) %
    // 30 = 29.
    if (row <= 0 || row > RATINGCOLUMNS)
        return ((team + step) % RATINGTEAMS + RATINGTEAMS) % RATINGTEAMS;
    int32_t column = row - 1;
    int32_t place = team >= 0 && team < RATINGTEAMS ? table[team][column] : -1;
    int32_t want;
    // An unranked team jumps to first place on a step right and to last place on a step left; a
    // ranked team moves one place down or up and wraps. Only the step's sign counts here.
    if (place < 0)
        want = step > 0 ? 0 : RATEDTEAMS - 1;
    else
        want = (place + (step > 0 ? 1 : RATEDTEAMS - 1)) % RATEDTEAMS;
    // Finds the team that holds the wanted place; if none does, the team is kept.
    for (int32_t t = 0; t < RATEDTEAMS; t++)
        if (table[t][column] == want) return t;
    return team;
}

void DrawTeamRatings(int x, int y, int32_t home, int32_t away, const RATINGTABLE table,
                     int32_t side, int32_t row)
{
    int modem = modemgame();
    // Palette index 1 for the highlighted cell (side, row) and 6 for every other cell; row 0 is
    // the names.
    auto colour = [&](int32_t s, int32_t r) { return s == side && r == row ? 1u : 6u; };
    DrawShadowTextCentred(colour(0, 0), FE_GetText(FET_NICKNAMES + home), x + NAMEX, y + NAMEY);
    // In a modem game the visitors' name and places show as "-".
    DrawShadowTextCentred(colour(1, 0), modem ? "-" : FE_GetText(FET_NICKNAMES + away), x + AWAYX,
                          y + NAMEY);
    for (int i = 0; i < RATINGCOLUMNS; i++) {
        int ry = y + PLACEY + ROWSTEP * i;
        char text[ORDINALSIZE];
        // Places are stored from 0 and shown from 1st, and an unranked place shows as "-".
        int32_t place = table[home][i];
        if (place < 0)
            std::snprintf(text, sizeof text, "-");
        else
            FormatOrdinal(text, place + 1);
        DrawShadowTextCentred(colour(0, i + 1), text, x + NAMEX, ry);
        place = table[away][i];
        if (modem || place < 0)
            std::snprintf(text, sizeof text, "-");
        else
            FormatOrdinal(text, place + 1);
        DrawShadowTextCentred(colour(1, i + 1), text, x + AWAYX, ry);
    }
}

void FE_RunTeamSelect()
{
    setup();
    while (!ts.s.done) {
        FE_StepScreen(&ts.s);
        FE_AdvanceAnim(&ts.spinner, (int32_t)ts.s.in.elapsed);
        // Both flags advance by the same elapsed ticks each frame, so their offset of 18 ticks is
        // kept.
        for (TEAM_FLAG &flag : ts.flag)
            FE_AdvanceAnim(&flag.anim, (int32_t)ts.s.in.elapsed);
        input();
        draw();
    }
    leave();
}
