// roster.cpp - the roster panel (lineup with its statistics pages, the
// substitute lists, pinch hitters for the pitcher's spot, the other team's
// roster), the pinch-hitter warning and the refresh after a substitution.
#include "match/hooks.h"
#include "render/gametext.h"
#include "render/overlay.h"
#include "render/palette.h"
#include "render/panels.h"
#include "render/sprites.h"

#include "cmn/keyboard.h"
#include "font/textman.h"
#include "link/link.h"
#include "match/linkplay.h"
#include "field/input.h"
#include "game/ratings.h"
#include "render/display.h"
#include "render/frame.h"
#include "render/prefs.h"
#include "render/replay.h"
#include "pc/machine.h"
#include "game/format.h"
#include "game/game.h"
#include "game/options.h"
#include "match/manager.h"
#include "match/subst.h"
#include "rules/choices.h"
#include "rules/substitute.h"

#include <cstdio>
#include <cstring>

ROSTER_PANEL roster;
int32_t pinchslot;

namespace
{

constexpr int32_t EFFECT_ACCEPT = 29;
constexpr int32_t EFFECT_REFUSE = 30;
constexpr int32_t EFFECT_MOVE = 31;
constexpr int32_t WARNINGTICKS = 360;
constexpr int SC_F9 = 67, SC_F10 = 68;

int32_t fkeylatch;
int32_t rosterlatch;

void resetroster()
{
    roster = ROSTER_PANEL{};
    pinchslot = -1;
    fkeylatch = rosterlatch = 0;
}
PC_RESET rosterreset(resetroster);

int dhinuse()
{
    return (gv.flags & GVF_DH) != 0;
}

} // namespace

// The position of a lineup line: with the designated hitter the pitcher's
// batting place is the DH's (he bats there, not the pitcher), and the
// pitcher stands on the tenth line.
int32_t RosterLinePosition(int32_t side, int32_t line)
{
    if (line == 9) return POS_P;
    uint8_t p = game.lineup[side][line];
    if (p == POS_P && dhinuse()) return POS_DH;
    return p <= POS_DH ? p : line;
}

namespace
{

int32_t lineposition(int32_t side, int32_t line)
{
    return RosterLinePosition(side, line);
}

int32_t slotat(int32_t side, int32_t position)
{
    return (int32_t)(game.players[side * 10 + position].bits & PB_SLOT);
}

int ispitcher(int32_t side, int32_t slot)
{
    return NaturalPosition(&game.attribs[side][slot]) == POS_P;
}

int removed(int32_t side, int32_t slot)
{
    return (game.batbox[side][slot].stats[BOX_GAME].hrword >> 23) & 1;
}

int32_t lineupcount()
{
    return dhinuse() ? 10 : 9;
}

// A player now in the game at any position (the designated hitter's only
// while one is used): he cannot come in for somebody else as well, or he
// would stand at two places at once.
int inthegame(int32_t side, int32_t slot)
{
    int32_t positions = dhinuse() ? POS_DH + 1 : POS_DH;
    for (int32_t p = 0; p < positions; p++)
        if (slotat(side, p) == slot) return 1;
    return 0;
}

// The page's three figures of a player.
void pagevalues(int32_t side, int32_t slot, char out[3][STATSIZE])
{
    static const int32_t kinds[11][3] = {
        {STAT_OBP, STAT_BB, STAT_SO},
        {STAT_SB, STAT_CS, STAT_SBPCT},
        {STAT_AB, STAT_R, STAT_RBI},
        {STAT_AVG, STAT_HR, STAT_SLG},
        {-1, -1, -1},
        {-1, -1, -1},
        {STAT_W, STAT_L, STAT_WPCT},
        {STAT_ERA, STAT_IP, STAT_K},
        {STAT_POS, STAT_G, -1},
        {STAT_PO, STAT_A, STAT_E},
        {STAT_1B, STAT_2B, STAT_3B},
    };
    const PLAYER_ATTR *a = &game.attribs[side][slot];
    int32_t which = roster.season ? BOX_SEASON : BOX_GAME;
    const BATTING_STATS *b = &game.batbox[side][slot].stats[which];
    int32_t idx = game.pitchidx[side][slot];
    const PITCHING_STATS *p = idx < STAFFSIZE ? &game.pitchbox[side][idx].stats[which] : nullptr;
    if (roster.page == 4) {
        uint32_t id = ConditionId(a);
        int32_t days = (int32_t)GetAttr(*a, AF_INJUREDUNTIL) - game.gameday;
        std::snprintf(out[0], STATSIZE, "%.15s", ConditionName((int32_t)id));
        std::snprintf(out[1], STATSIZE, "%d", id ? (days > 0 ? days : 0) : 0);
        out[2][0] = 0;
        return;
    }
    if (roster.page == 5) {
        static const char *const hands[3] = {"r", "l", "s"};
        std::snprintf(out[0], STATSIZE, "%s", hands[ThrowsLeft(a)]);
        std::snprintf(out[1], STATSIZE, "%s", PitcherStyleCode(side, slot));
        uint32_t fresh = idx < STAFFSIZE
                             ? FreshStamina(GetPitcherField(game.pitchers[side][idx], PF_STAMINA))
                             : 0;
        uint32_t energy = fresh ? game.pitchers[side][idx].stamina * 100 / fresh : 0;
        std::snprintf(out[2], STATSIZE, "%u%%", energy);
        return;
    }
    for (int i = 0; i < 3; i++) {
        if (kinds[roster.page][i] < 0)
            std::snprintf(out[i], STATSIZE, "-");
        else
            FormatStat(out[i], kinds[roster.page][i], b, p, a);
    }
}

// The substitute list's window keeps the highlighted line in view.
void scrollwindow()
{
    int32_t count = roster.state == 1 ? roster.nsub : lineupcount();
    if (count <= 0) {
        roster.first = roster.last = 0;
        return;
    }
    if (panel.line < roster.first) roster.first = panel.line;
    if (panel.line > roster.first + 9) roster.first = panel.line - 9;
    roster.last = roster.first + (count < 10 ? count : 10) - 1;
    if (roster.last >= count) roster.last = count - 1;
}

void enterlineup()
{
    roster.state = 0;
    panel.lines = lineupcount();
    panel.line = 0;
    roster.first = 0;
    scrollwindow();
}

void entersubstitutes(int32_t position)
{
    roster.position = position;
    roster.leaving = &game.players[roster.team * 10 + position];
    BuildSubstituteList(roster.team);
    roster.state = 1;
    panel.line = 0;
    panel.lines = roster.nsub;
    roster.first = 0;
    scrollwindow();
}

void closeroster()
{
    pinchpending = 0;
    hooks.playeffect(BANK_MENU, EFFECT_ACCEPT);
    if (linkdecisions) {
        ExchangeDecisions();
        return;
    }
    if (roster.frompause)
        ReturnToPauseMenu(OVL_ROSTER);
    else
        CloseToGame();
}

void substitute()
{
    if (roster.nsub <= 0) {
        hooks.playeffect(BANK_MENU, EFFECT_REFUSE);
        return;
    }
    int32_t candidate = roster.sublist[panel.line < roster.nsub ? panel.line : 0];
    SubstitutePlayer(roster.team, roster.position, candidate);
    if (linkdecisions) AppendManagerDecision(1, roster.team, roster.position, candidate);
    if (roster.pinch == 2) pinchslot = panel.slot;
    RefreshAfterSubstitution(roster.team);
    hooks.playeffect(BANK_MENU, EFFECT_ACCEPT);
    roster.pinch = 0;
    enterlineup();
}

// The panel's measures at each resolution. At 640x480 the page's columns
// stand 360 pixels in; at 320x200 the same lines and columns close up, the
// names taking the room between, so that a page is whole with its hints.
struct ROSTER_LAYOUT {
    int32_t width, height;
    int32_t margin;    // the texts from the panel's left edge
    int32_t playerx;   // the player after "SUBSTITUTE:" and "WITH:"
    int32_t namex;     // a line's name after its position, side and number
    int32_t nameroom;  // what a name is shortened to
    int32_t valuex;    // the page's heading and first column
    int32_t valuestep; // from one column of the page to the next
    int32_t hintgap;   // between the list's tenth line and the hints
    int32_t f9x;       // the F9 hint beside the F10 one
};
const ROSTER_LAYOUT ROSTERLAYOUT[2] = {
    {312, 184, 8, 76, 50, 92, 190, 38, 4, 150},    // 320x200
    {560, 280, 12, 110, 84, 184, 360, 60, 8, 250}, // 640x480
};

const ROSTER_LAYOUT &layout()
{
    return ROSTERLAYOUT[dispmode ? 1 : 0];
}

// The list starts two lines down: the heading lines, then the columns.
int32_t listtop(int32_t y)
{
    return y + 28 + panel.lineheight;
}

// Position letters and uniform number, then the name in the room left to
// the page's heading.
void drawplayer(int32_t x, int32_t y, int32_t room, int32_t side, int32_t slot, int32_t position)
{
    char jersey[JERSEYSIZE], who[16];
    FormatJersey(jersey, (int32_t)GetAttr(game.attribs[side][slot], AF_UNIFORM));
    std::snprintf(who, sizeof who, "%s %2s ", PositionLetters(position), jersey);
    drawtextat(who, x, y);
    int32_t w = gettextwidth(who);
    DrawPlayerName(x + w, y, side, slot, room - w);
}

void drawroster(int32_t x, int32_t y)
{
    const ROSTER_LAYOUT &l = layout();
    int32_t lh = panel.lineheight, tx = x + l.margin, vx = x + l.valuex;
    PanelFont();
    int32_t side = roster.team;
    int32_t ty = listtop(y);
    if (roster.state == 1) {
        int32_t room = l.valuex - l.playerx - 4;
        textcolour(PC_VALUE, 0);
        drawtextat("SUBSTITUTE:", tx, y + 6);
        textcolour(PC_TEXT, 0);
        drawplayer(x + l.playerx, y + 6, room, side, (int32_t)(roster.leaving->bits & PB_SLOT),
                   roster.position);
        textcolour(PC_VALUE, 0);
        drawtextat("WITH:", tx, y + 6 + lh);
        if (roster.nsub > 0 && panel.line < roster.nsub) {
            int32_t slot = roster.sublist[panel.line];
            textcolour(PC_TEXT, 0);
            drawplayer(x + l.playerx, y + 6 + lh, room, side, slot,
                       (int32_t)NaturalPosition(&game.attribs[side][slot]));
        }
    } else {
        textcolour(roster.scout ? 101 : PC_TITLE, 0);
        drawtextat(roster.scout ? GameText(53) : GameText(36), tx, y + 6);
    }
    static const int32_t heads[11][4] = {
        {54, 79, 90, 101},   {55, 80, 91, 102}, {56, 81, 92, 103},  {57, 82, 93, 104},
        {58, 230, 230, 230}, {59, 84, 95, 106}, {60, 85, 96, 107},  {61, 86, 97, 108},
        {62, 87, 98, 109},   {63, 88, 99, 110}, {64, 89, 100, 111},
    };
    textcolour(PC_TITLE, 0);
    drawtextat(GameText(heads[roster.page][0]), vx, y + 6);
    if (roster.page != 4)
        for (int i = 0; i < 3; i++)
            drawtextat(GameText(heads[roster.page][i + 1]), vx + i * l.valuestep, ty - lh);
    int32_t count = roster.state == 1 ? roster.nsub : lineupcount();
    for (int32_t i = roster.first; i <= roster.last && i < count; i++) {
        int32_t row = ty + (i - roster.first) * lh;
        int32_t slot, position;
        if (roster.state == 1) {
            slot = roster.sublist[i];
            position = (int32_t)NaturalPosition(&game.attribs[side][slot]);
        } else {
            position = lineposition(side, i);
            slot = slotat(side, position);
        }
        static const char *const batletters[3] = {"r", "l", "s"};
        uint32_t bats = GetAttr(game.attribs[side][slot], AF_BATS);
        char jersey[JERSEYSIZE];
        FormatJersey(jersey, (int32_t)GetAttr(game.attribs[side][slot], AF_UNIFORM));
        textcolour(PC_TEXT, 0);
        drawtextf(tx, row, "%s %s %2s", PositionLetters(position), batletters[bats < 3 ? bats : 0],
                  jersey);
        DrawPlayerName(x + l.namex, row, side, slot, l.nameroom);
        char values[3][STATSIZE];
        pagevalues(side, slot, values);
        if (roster.page == 4) {
            // The condition's name takes two columns' room, its days the
            // third.
            drawtextfitted(values[0], vx, row, 2 * l.valuestep - 4);
            drawtextat(values[1], vx + 2 * l.valuestep, row);
            continue;
        }
        for (int c = 0; c < 3; c++)
            drawtextat(values[c], vx + c * l.valuestep, row);
    }
    textcolour(PC_TEXT, 0);
    int32_t hy = ty + 10 * lh + l.hintgap;
    if (roster.state == 1)
        drawtextat(GameText(66), tx, hy);
    else
        drawtextat(GameText(roster.pinch == 1 ? 68 : 65), tx, hy);
    // F9 and F10 turn the roster's own pages only: the substitutes' page
    // does not offer them.
    if (roster.state == 1) return;
    drawtextat(GameText(roster.season ? 69 : 70), tx, hy + lh);
    drawtextat(GameText(roster.scout ? 72 : 71), x + l.f9x, hy + lh);
}

// F9 and F10 act once a press.
void functionkeys()
{
    int f9 = iskeydown(SC_F9), f10 = iskeydown(SC_F10);
    if (!f9 && !f10) {
        fkeylatch = 0;
        return;
    }
    if (fkeylatch) return;
    fkeylatch = 1;
    hooks.playeffect(BANK_MENU, EFFECT_MOVE);
    if (f10) roster.season = !roster.season;
    if (f9) {
        roster.scout = !roster.scout;
        panel.scoutview = roster.scout;
        roster.team = roster.ownteam ^ (roster.scout ? 1 : 0);
        enterlineup();
    }
}

// Esc, and a pad's pause on either machine, as the system byte carries
// them: the roster takes them as the pause button, like button 3, so that
// leaving it by either key ends in the same place.
uint8_t systempause()
{
    uint8_t s = inputbytes.effective[INPUT_SYSTEM] | inputbytes.effective[EFFECTIVE_SIZE - 1];
    return (s & MATCHSYS_PAUSE) ? INPUT_PAUSE : 0;
}

uint8_t rosterbuttons(uint8_t input)
{
    uint8_t b = input & 0xF0;
    if (!b) {
        rosterlatch = 0;
        return 0;
    }
    if (rosterlatch || !MenuAccepts()) return 0;
    rosterlatch = 1;
    return b;
}

} // namespace

// The delivery by the pitcher's arm slot; a player with no pitching record,
// or a slot past the four deliveries, is "und" (undefined).
const char *PitcherStyleCode(int32_t side, int32_t slot)
{
    static const char *const styles[5] = {"OH ", "3/4", "SA ", "SUB", "und"};
    if (side < 0 || side > 1 || slot < 0 || slot >= ROSTERSIZE) return styles[4];
    int32_t idx = game.pitchidx[side][slot];
    if (idx >= STAFFSIZE) return styles[4];
    uint32_t armslot = GetPitcherField(game.pitchers[side][idx], PF_ARMSLOT);
    return styles[armslot < 4 ? armslot : 4];
}

void OpenRosterPanel()
{
    if (linkdecisions) ClearManagerDecisions();
    int32_t side = panel.slot >= 0 ? (int32_t)game.slotside[panel.slot] : (int32_t)SIDE_HOME;
    roster = ROSTER_PANEL{};
    roster.ownteam = roster.team = side & 1;
    roster.page = 3;
    curoverlay = OVL_ROSTER;
    panel.built = 0;
    panel.delay = 0;
    rosterlatch = 1;
    enterlineup();
}

void BuildSubstituteList(int32_t team)
{
    roster.nsub = 0;
    int pitcherspot = roster.position == POS_P && roster.pinch != 2;
    int32_t current = roster.leaving ? (int32_t)(roster.leaving->bits & PB_SLOT) : -1;
    uint8_t taken[ROSTERSIZE] = {};
    while (roster.nsub < MAXSUBSTITUTES) {
        int32_t best = -1, bestrate = -1;
        for (int32_t s = 0; s < ROSTERSIZE; s++) {
            if (taken[s] || s == current || !game.names[team][s][0] || removed(team, s) ||
                inthegame(team, s))
                continue;
            int pitcher = ispitcher(team, s);
            if (pitcherspot && !pitcher) {
                roster.page = 7;
                continue;
            }
            if (!pitcherspot && pitcher) continue;
            // A pinch hitter is rated as a batter: as the designated hitter.
            int32_t rate = RateSubstitute(team, s, roster.pinch == 2 ? POS_DH : roster.position);
            if (rate > bestrate) {
                bestrate = rate;
                best = s;
            }
        }
        if (best < 0) break;
        taken[best] = 1;
        roster.sublist[roster.nsub++] = best;
    }
    roster.first = 0;
    roster.last = roster.nsub < 10 ? roster.nsub - 1 : 9;
}

void BuildReliefList(int32_t team)
{
    roster.nrelief = 0;
    int32_t current = (int32_t)(game.players[team * 10 + POS_P].bits & PB_SLOT);
    uint8_t taken[ROSTERSIZE] = {};
    while (roster.nrelief < MAXSUBSTITUTES) {
        int32_t best = -1, bestrate = -1;
        for (int32_t s = 0; s < ROSTERSIZE; s++) {
            if (taken[s] || s == current || !game.names[team][s][0] || removed(team, s) ||
                !ispitcher(team, s))
                continue;
            int32_t rate = RateSubstitute(team, s, POS_P);
            if (rate > bestrate) {
                bestrate = rate;
                best = s;
            }
        }
        if (best < 0) break;
        taken[best] = 1;
        roster.relief[roster.nrelief++] = best;
    }
}

void DrawRosterPanel()
{
    if (roster.state == 0) functionkeys();
    uint8_t input = ReadMenuKeys();
    int32_t oldcolumn = panel.column;
    panel.column = roster.page;
    ReadMenuSideKeys(input, 11);
    roster.page = panel.column;
    panel.column = oldcolumn;
    // The pinch check: the batting team's pitcher's spot without the
    // designated hitter offers a pinch hitter when a reliever is there.
    roster.pinch = roster.pinch == 2 ? 2 : 0;
    if (roster.state == 0 && !roster.scout && roster.team == game.batside && !dhinuse() &&
        lineposition(roster.team, panel.line) == POS_P) {
        BuildReliefList(roster.team);
        if (roster.nrelief > 1) roster.pinch = 1;
    }
    scrollwindow();
    const ROSTER_LAYOUT &l = layout();
    int32_t x = (curwindow.width - l.width) / 2, y = (curwindow.height - l.height) / 2;
    int32_t savedline = panel.line;
    panel.line -= roster.first;
    DrawMenuPanel(x, y, l.width, l.height, listtop(y));
    panel.line = savedline;
    drawroster(x, y);

    uint8_t b = rosterbuttons(input | systempause());
    if (b & (INPUT_BUTTON3 | INPUT_PAUSE)) {
        if (roster.state == 1) {
            roster.pinch = 0;
            enterlineup();
        } else {
            closeroster();
        }
        return;
    }
    if (b & INPUT_BUTTON1) {
        if (roster.state == 1)
            substitute();
        else if (!roster.scout) {
            entersubstitutes(lineposition(roster.team, panel.line));
        }
        return;
    }
    if ((b & INPUT_BUTTON2) && roster.state == 0 && roster.pinch == 1) {
        roster.pinch = 2;
        entersubstitutes(POS_P);
    }
}

void DrawPinchWarning()
{
    // At 320x200 short of the screen's edges, where its frame would be lost.
    int32_t width = dispmode ? 320 : 304, height = 120;
    int32_t x = (curwindow.width - width) / 2, y = (curwindow.height - height) / 2;
    FramedBox(x, y, width, height, PI_MENUFRAME);
    PanelFont();
    textcolour(PC_VALUE, 0);
    drawtextat(GameText(73), x + 12, y + 8);
    textcolour(PC_TITLE, 0);
    // The team taking the field: the visitors in the bottom half.
    drawtextat(GameText(game.batside == SIDE_HOME ? 75 : 74), x + 12, y + 8 + 32);
    textcolour(PC_TEXT, 0);
    for (int i = 0; i < 3; i++)
        drawtextat(GameText(76 + i), x + 12, y + 8 + 64 + i * 16);
    if (!pinchpending) return;
    pinchwarntimer += panel.ticks;
    if (pinchwarntimer >= WARNINGTICKS) ResolvePinchWarning();
}

void ResolvePinchWarning()
{
    int32_t team = game.batside ^ 1; // the team taking the field
    // A slot outside the six a panel has, or one never set in this match,
    // is nobody's.
    int validslot = pinchslot >= 0 && pinchslot < NUMSLOTS;
    if (linkgame) {
        // Both machines reach the warning at the same step and stop in
        // step; what the panel decides then goes across when it closes.
        LinkPause();
        ClearManagerDecisions();
        if (!validslot) {
            pinchpending = 0;
            OpenOverlay(OVL_PAUSE, 0, nullptr, nullptr);
            return;
        }
    }
    roster = ROSTER_PANEL{};
    roster.ownteam = roster.team = team;
    roster.page = 7;
    roster.position = POS_P;
    roster.leaving = &game.players[team * 10 + POS_P];
    pinchpending = 0;
    if (validslot && game.slotside[pinchslot] == team) {
        panel.slot = pinchslot;
        curoverlay = OVL_ROSTER;
        panel.built = 0;
        panel.delay = 0;
        entersubstitutes(POS_P);
        return;
    }
    BuildSubstituteList(team);
    // An empty list puts nobody in; the game goes on with the pitcher it has.
    if (roster.nsub > 0) {
        SubstitutePlayer(team, POS_P, roster.sublist[0]);
        RefreshAfterSubstitution(team);
    }
    // The warning closes to the game: closed alone, it would leave the
    // match suspended with nothing open to resume it.
    if (curoverlay == OVL_PINCHWARNING || curoverlay == OVL_PINCHWARNING2) CloseToGame();
}

void RedrawAfterSubstitution(int32_t team)
{
    (void)team; // the remaps of both teams are built together
    if (figureremaps[0]) BuildPlayerRemaps(&gamepalette.rgb[0][0]);
    // The newcomer is drawn at his own size and his name on the plate of
    // the controller that steers the place (the plate's figure is the same).
    ScalePlayers();
    MarkNamePlatesStale();
    bgcached = 0;
    bgdelay = 1;
}

void RefreshAfterSubstitution(int32_t team)
{
    SettleSubstitution();
    RedrawAfterSubstitution(team);
}
