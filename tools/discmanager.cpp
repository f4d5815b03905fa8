// discmanager.cpp - the sample disc's manager screens: the manager's menu,
// player and team information with a card for every club worked out from
// the sample league, the league leaders, the trades, and create-a-player
// with the colour sets that recolour its preview.
#include "discmenus.h"
#include "discpics.h"
#include "leaguegen.h"
#include "frontend/creatlib.h"
#include "frontend/createpl.h"
#include "frontend/leaders.h"
#include "frontend/teaminfo.h"
#include "frontend/trade.h"
#include "game/fetext.h"
#include "league/deftables.h"

#include <cstdio>

namespace
{

// The full-screen size of the backgrounds.
constexpr int SCREENW = 640, SCREENH = 480;

// The leaders' panel.
constexpr int LEADX = 120, LEADY = 112, LEADW = 400, LEADH = 340;
// The trade screen's left panel, its strip and a row.
constexpr int BLCX = 48, BLCY = 100, BLCW = 270, BLCH = 352;
// The strip sits 10 inside the left panel's edge and is 20 narrower than the panel.
constexpr int STRIPX = BLCX + 10, STRIPY = 182, STRIPW = 250, STRIPH = 56;
// The trade rows' bar and highlight share this size.
constexpr int TROWW = 250, TROWH = 26;
// The team cards.
constexpr int TCARDW = 400, TCARDH = 290;
// Create-a-player: the name field, the pages, the row cursor.
constexpr int NAMEX = 240, NAMEY = 76, NAMEW = 360, NAMEH = 44;
// Each page is placed at (240, 126). HILIY - PAGEY = 26 is where page() puts its row labels
// relative to the page.
constexpr int PAGEX = 240, PAGEY = 126, PAGEW = 380, PAGEH = 316;
constexpr int HILIX = 420, HILIY = 152, HILIW = 180, HILIH = 24;
// The skin swatch row sits 235 below the first row's highlight.
constexpr int SKINY = HILIY + 235;
constexpr int POWRW = 160, POWRH = 16;
// The stance figures' size; stance() places them so that their bottom edge lands on CREATE_FEETY.
constexpr int FIGUREW = 100, FIGUREH = 240;

// Zero-padded frame names, as the lineup banks use: 3 gives "mn03".
std::string framename(int i)
{
    char name[16];
    std::snprintf(name, sizeof name, "mn%02d", i);
    return name;
}


// A full-screen background in the screen's colours with its keys along the
// bottom, a row of stitched seams along the top; palette attached.
SHPIMAGE background(const MENUFONTS &m, ARTPALETTE &p, const char *tag, uint32_t top,
                    uint32_t bottom, const char *keys)
{
    // The canvas starts at entry 0 and the backdrop paints over it before anything else is drawn.
    ARTCANVAS c = artcanvas(SCREENW, SCREENH, 0);
    menubackdrop(c, p, top, bottom);
    // The seam red is added to or found in the palette passed in, so it goes out with the shape's
    // palette.
    int seam = artcolour(p, 0xC8102E);
    // 32 slanted stitches, 20 apart, each from (x, 88) to (x + 8, 96). The last runs from 630 to
    // 638, so the row spans the screen.
    for (int k = 0; k < 32; k++)
        artline(c, 10 + k * 20, 88, 18 + k * 20, 96, 2, seam);
    menuhint(c, p, m, keys, 456);
    return menushape(c, p, tag, 0, 0, 1);
}

// The league's name is drawn over a finished background. The shape's pixels are copied into a
// canvas, written on, and copied back.
SHPIMAGE leaguebackground(const MENUFONTS &m, ARTPALETTE &p, const char *tag, uint32_t top,
                          uint32_t bottom, const char *keys, int league)
{
    SHPIMAGE s = background(m, p, tag, top, bottom, keys);
    ARTCANVAS c{s.width, s.height, s.pixels};
    arttextcentre(c, p, m.caption, leaguename(league), SCREENW / 2, 95, INK_GOLD);
    s.pixels = c.pixels;
    return s;
}

// A plain menu panel at (x, y); the trade screen's two side panels use it.
SHPIMAGE panel(const ARTPALETTE &p, const char *tag, int x, int y, int w, int h)
{
    ARTCANVAS c = artcanvas(w, h, ARTKEY);
    menupanelbox(c, 0, 0, w, h);
    return menushape(c, p, tag, x, y, 0);
}

// A gold ring around a rectangle: the highlights.
SHPIMAGE frame(const ARTPALETTE &p, const char *tag, int x, int y, int w, int h, int ink)
{
    // A 3-pixel ring; everything inside stays the key, so the content beneath shows through.
    ARTCANVAS c = artcanvas(w, h, ARTKEY);
    artrect(c, 0, 0, w, 3, ink);
    artrect(c, 0, h - 3, w, 3, ink);
    artrect(c, 0, 0, 3, h, ink);
    artrect(c, w - 3, 0, 3, h, ink);
    return menushape(c, p, tag, x, y, 0);
}

// --- the manager's menu -------------------------------------------------------

void makemanager(const ARTFONTS &f, const MENUFONTS &m, std::vector<SHPIMAGE> &shapes)
{
    ARTPALETTE p = menupalette();
    shapes.push_back(background(m, p, "bttm", 0x1D3557, 0x081423,
                                "LEFT/RIGHT turn    ENTER choose    ESC main menu"));
    shapes.push_back(menubanner(f, m, p, "bann", "GENERAL MANAGER", 100, 14, 400));
    shapes.push_back(menuhelppanel(p, "inst"));
    shapes.push_back(panel(p, "bloc", 170, 390, 300, 50));
    // A ring 26-31 from the centre of a 64-pixel canvas placed at (288, 300), which centres it on
    // x 320, the middle of the screen.
    ARTCANVAS high = artcanvas(64, 64, ARTKEY);
    artring(high, 32, 32, 26, 31, INK_GLOW + 7);
    shapes.push_back(menushape(high, p, "high", 288, 300, 0));
    // Each item's label is made by carousellabel with its index 0 .. 4.
    const char *items[5] = {"TRADES", "PLAYER INFO", "TEAM INFO", "LEADERS", "CREATE PLAYER"};
    for (int i = 0; i < 5; i++)
        shapes.push_back(carousellabel(m, p, i, items[i]));
}

// --- player information ---------------------------------------------------------

// The list's frame, a row's bar and the cards as the lineup editor has
// them: the card code draws them the same way.
constexpr int LISTX = 0, LISTY = 1, LISTW = 340, LISTH = 392;
// These have to match the lineup editor's constants, since the card code draws both screens'
// pieces at the same places.
constexpr int ROWW = 316, ROWH = 30;
constexpr int CARDX = 104, CARDY = 100, CARDW = 530, CARDH = 340, SMALLW = 432;

// The lineup editor's pieces, drawn again here. The two backgrounds have no glow discs and no
// entry 88 check, and the list frame has only its top rule.
void makeplayerin(const ARTFONTS &f, const MENUFONTS &m, std::vector<SHPIMAGE> &shapes)
{
    const char *keys = "UP/DOWN pick   LEFT/RIGHT team   ENTER card   / season   ESC back";
    // A fresh palette for each of the two backgrounds.
    for (int which = 0; which < 2; which++) {
        ARTPALETTE p = menupalette();
        ARTCANVAS c = artcanvas(SCREENW, SCREENH, 0);
        menubackdrop(c, p, which ? 0x3B0D11 : 0x0B1D3A, which ? 0x120304 : 0x02060F);
        artballfield(c, p, 490, 390, 60);
        menuhint(c, p, m, keys, 456);
        shapes.push_back(menushape(c, p, which ? "btt2" : "btt1", 0, 0, 1));
    }
    ARTPALETTE p = menupalette();
    shapes.push_back(menubanner(f, m, p, "bann", "PLAYER INFO", 360, 14, 260));
    shapes.push_back(menuhelppanel(p, "inst"));
    ARTCANVAS list = artcanvas(LISTW, LISTH, ARTKEY);
    menupanelbox(list, 0, 0, LISTW, LISTH);
    artrect(list, 12, 70, LISTW - 24, 2, INK_DARKGOLD);
    shapes.push_back(menushape(list, p, "tmnf", LISTX, LISTY, 0));
    ARTCANVAS row = artcanvas(ROWW, ROWH, ARTKEY);
    artroundrect(row, 0, 3, ROWW, ROWH - 4, 7, INK_PANELRIM);
    artroundrect(row, 2, 5, ROWW - 4, ROWH - 8, 6, INK_PANELMID);
    shapes.push_back(menushape(row, p, "0006", 0, 0, 0));
    ARTCANVAS small = artcanvas(SMALLW, CARDH, ARTKEY);
    menupanelbox(small, 0, 0, SMALLW, CARDH);
    artrect(small, 127, 56, SMALLW - 143, 2, INK_DARKGOLD);
    shapes.push_back(menushape(small, p, "plyr", CARDX, CARDY, 0));
    ARTCANVAS card = artcanvas(CARDW, CARDH, ARTKEY);
    menupanelbox(card, 0, 0, CARDW, CARDH);
    artrect(card, 13, 15, 200, 274, INK_MIDGOLD);
    artrect(card, 15, 17, 196, 270, INK_BLACK);
    artrect(card, 228, 56, CARDW - 244, 2, INK_DARKGOLD);
    shapes.push_back(menushape(card, p, "phot", CARDX, CARDY, 0));
    // 192 and 188 are the photo width and the x of its right bar, as in the lineup editor's
    // overlay.
    ARTCANVAS over = artcanvas(192, 265, ARTKEY);
    artrect(over, 0, 0, 192, 4, INK_LIGHTGOLD);
    artrect(over, 0, 0, 4, 232, INK_LIGHTGOLD);
    artrect(over, 188, 0, 4, 232, INK_LIGHTGOLD);
    artvramp(over, 0, 228, 192, 37, INK_GLOW, 8);
    shapes.push_back(menushape(over, p, "udlg", 0, 0, 0));
    shapes.push_back(menulabel(m.label, p, "wait", "PLEASE WAIT", 200, 36, INK_WHITE, 220, 222));
}

// --- team information ----------------------------------------------------------

// A club's last season, summed from its default roster's figures.
struct TEAM_FIGURES {
    // The sums over the whole default roster; pitchers' batting lines are counted too.
    int atbats = 0, hits = 0, homeruns = 0, runs = 0, stolen = 0;
    int outs = 0, earnedruns = 0, wins = 0, losses = 0, strikeouts = 0;
    // -1 means no such player was found.
    int besthitter = -1, bestpitcher = -1;
};

// Singles, doubles, triples and home runs, each counted as one hit.
int hitsof(const DB_PLAYER &pl)
{
    return pl.batting[DBBAT_SINGLES] + pl.batting[DBBAT_DOUBLES] + pl.batting[DBBAT_TRIPLES] +
           pl.batting[DBBAT_HOMERUNS];
}

// The best hitter: the highest average over 100 at-bats (the most hits
// when nobody has them); the best pitcher: the most wins, then the fewest
// earned runs.
TEAM_FIGURES teamfigures(const std::vector<DB_PLAYER> &players, int team)
{
    TEAM_FIGURES t;
    const DEFAULT_ROSTER &r = defaultrosters.team[team];
    // A bestavg of -1 lets the first non-pitcher win the first comparison; bestwins of -1 does the
    // same for the first pitcher.
    int64_t bestavg = -1;
    int bestwins = -1, bester = 0;
    for (int i = 0; i < r.count; i++) {
        // Roster ids index players directly, so each must lie within the league made by
        // makeleague.
        const DB_PLAYER &pl = players[r.ids[i]];
        int ab = pl.batting[DBBAT_ATBATS], h = hitsof(pl);
        t.atbats += ab;
        t.hits += h;
        t.homeruns += pl.batting[DBBAT_HOMERUNS];
        t.runs += pl.batting[DBBAT_RUNS];
        t.stolen += pl.batting[DBBAT_STOLEN];
        if (pl.position == POS_P) {
            t.outs += pl.pitching[DBPIT_OUTS];
            t.earnedruns += pl.pitching[DBPIT_EARNEDRUNS];
            t.wins += pl.pitching[DBPIT_WINS];
            t.losses += pl.pitching[DBPIT_LOSSES];
            t.strikeouts += pl.pitching[DBPIT_STRIKEOUTS];
            int w = pl.pitching[DBPIT_WINS], er = pl.pitching[DBPIT_EARNEDRUNS];
            // A tie on wins goes to fewer earned runs. A full tie keeps the pitcher found first.
            if (w > bestwins || (w == bestwins && er < bester)) {
                bestwins = w;
                bester = er;
                t.bestpitcher = r.ids[i];
            }
            // Pitchers are summed above but never become the best hitter.
            continue;
        }
        // Thousandths at 100 or more at-bats, otherwise the bare hit count. 150 hits in 500
        // at-bats scores 300; 12 hits in 40 scores 12.
        int64_t avg = ab >= 100 ? (int64_t)h * 1000 / ab : h;
        if (avg > bestavg) {
            bestavg = avg;
            t.besthitter = r.ids[i];
        }
    }
    return t;
}

std::string average(int hits, int atbats)
{
    char text[16];
    // Thousandths of a hit per at-bat, and .000 with no at-bats. 45 of 150 gives 300, shown
    // ".300"; 1000 or more shows as "1.000".
    int v = atbats > 0 ? hits * 1000 / atbats : 0;
    if (v >= 1000)
        std::snprintf(text, sizeof text, "%d.%03d", v / 1000, v % 1000);
    else
        std::snprintf(text, sizeof text, ".%03d", v);
    return text;
}

std::string era(int earnedruns, int outs)
{
    char text[16];
    // Earned runs per 27 outs, times 100 for two decimals. 60 earned runs in 540 outs gives 300,
    // shown "3.00".
    int v = outs > 0 ? earnedruns * 2700 / outs : 0;
    std::snprintf(text, sizeof text, "%d.%02d", v / 100, v % 100);
    return text;
}

int division(int team)
{
    // A team outside every division's first .. last range falls back to division 0.
    for (int d = 0; d < NUMDIVISIONS; d++)
        if (team >= DIVISIONTEAMS[d].first && team <= DIVISIONTEAMS[d].last) return d;
    return 0;
}

// The team information's palette: the common range, the backdrop and both
// colours of every club, so that the cards paint with the background's own.
ARTPALETTE teaminfopalette()
{
    ARTPALETTE p = menupalette(192);
    // 24 shades between the backdrop colours that maketeaminfo paints with.
    artramp(p, 0x2D0A31, 0x0A020C, 24);
    // Every club's two colours are added in team order. Each card builds this same palette afresh,
    // so a club colour has the same entry on every card and on the background.
    for (int team = 0; team < NUMLEAGUETEAMS; team++) {
        artcolour(p, teamcolour(team, 0));
        artcolour(p, teamcolour(team, 1));
    }
    return p;
}

SHPIMAGE teamcard(const ARTFONTS &f, const MENUFONTS &m, const std::vector<DB_PLAYER> &players,
                  int team)
{
    ARTPALETTE p = teaminfopalette();
    ARTCANVAS c = artcanvas(TCARDW, TCARDH, ARTKEY);
    int body = artcolour(p, teamcolour(team, 0)), trim = artcolour(p, teamcolour(team, 1));
    artroundrect(c, 0, 0, TCARDW, TCARDH, 14, trim);
    artroundrect(c, 4, 4, TCARDW - 8, TCARDH - 8, 12, INK_PANEL);
    artrect(c, 4, 10, TCARDW - 8, 6, body);
    // The city and nickname come from the front end's text table, indexed by team from each list's
    // first entry.
    std::string city = fetexttab[FET_CITIES + team].text;
    std::string nick = fetexttab[FET_NICKNAMES + team].text;
    arttext(c, p, m.caption, city, 16, 22, INK_GOLD);
    arttext(c, p, f.heading, nick, 16, 40, INK_WHITE);
    arttext(c, p, m.caption, divisionname(division(team)), 16, 80, INK_STEEL);
    arttext(c, p, m.caption, std::string("HOME: ") + discparkname(team), 16, 100, INK_STEEL);
    // The colours: two swatches and the club's badge in them.
    artroundrect(c, 16, 124, 40, 20, 4, body);
    artroundrect(c, 62, 124, 40, 20, 4, trim);
    artroundrect(c, 108, 122, 56, 24, 6, trim);
    artroundrect(c, 110, 124, 52, 20, 5, body);
    arttextcentre(c, p, m.caption, teamabbrev(team), 136, 126, trim);
    // The figures are summed from the club's default roster.
    TEAM_FIGURES t = teamfigures(players, team);
    char line[96];
    artrect(c, 16, 152, TCARDW - 32, 2, INK_DARKGOLD);
    arttext(c, p, m.caption, "LAST SEASON", 16, 156, INK_GOLD);
    std::snprintf(line, sizeof line, "W-L %d-%d   AVG %s   HR %d   R %d", t.wins, t.losses,
                  average(t.hits, t.atbats).c_str(), t.homeruns, t.runs);
    arttext(c, p, m.caption, line, 16, 174, INK_WHITE);
    std::snprintf(line, sizeof line, "ERA %s   SO %d   SB %d", era(t.earnedruns, t.outs).c_str(),
                  t.strikeouts, t.stolen);
    arttext(c, p, m.caption, line, 16, 192, INK_WHITE);
    // The best hitter and pitcher: a line of figures, then the name.
    if (t.besthitter >= 0) {
        const DB_PLAYER &h = players[t.besthitter];
        std::snprintf(line, sizeof line, "BEST HITTER   %s   %d HR",
                      average(hitsof(h), h.batting[DBBAT_ATBATS]).c_str(),
                      h.batting[DBBAT_HOMERUNS]);
        arttext(c, p, m.caption, line, 16, 212, INK_GOLD);
        arttext(c, p, m.caption, h.name, 32, 228, INK_WHITE);
    }
    if (t.bestpitcher >= 0) {
        const DB_PLAYER &h = players[t.bestpitcher];
        std::snprintf(line, sizeof line, "BEST PITCHER   %d-%d   ERA %s", h.pitching[DBPIT_WINS],
                      h.pitching[DBPIT_LOSSES],
                      era(h.pitching[DBPIT_EARNEDRUNS], h.pitching[DBPIT_OUTS]).c_str());
        arttext(c, p, m.caption, line, 16, 248, INK_GOLD);
        arttext(c, p, m.caption, h.name, 32, 264, INK_WHITE);
    }
    // The card is centred on (TEAMCARDX, TEAMCARDY): its left edge is TEAMCARDX - 200 and its top
    // is TEAMCARDY - 145.
    return menushape(c, p, framename(team).c_str(), TEAMCARDX - TCARDW / 2, TEAMCARDY - TCARDH / 2,
                     0);
}

void makecards(const ARTFONTS &f, const MENUFONTS &m, int first, std::vector<SHPIMAGE> &shapes)
{
    // The league is built once and shared by both card banks.
    static const std::vector<DB_PLAYER> players = makeleague();
    // Each bank holds TEAMCARDS consecutive clubs. teamcrd1 starts at 0 and teamcrd2 at TEAMCARDS,
    // with frames named by team number.
    for (int team = first; team < first + TEAMCARDS; team++)
        shapes.push_back(teamcard(f, m, players, team));
}

void maketeamcrd1(const ARTFONTS &f, const MENUFONTS &m, std::vector<SHPIMAGE> &shapes)
{
    makecards(f, m, 0, shapes);
}

void maketeamcrd2(const ARTFONTS &f, const MENUFONTS &m, std::vector<SHPIMAGE> &shapes)
{
    makecards(f, m, TEAMCARDS, shapes);
}

void maketeaminfo(const ARTFONTS &f, const MENUFONTS &m, std::vector<SHPIMAGE> &shapes)
{
    ARTPALETTE p = teaminfopalette();
    ARTCANVAS c = artcanvas(SCREENW, SCREENH, 0);
    menubackdrop(c, p, 0x2D0A31, 0x0A020C);
    arttextcentre(c, p, m.caption, "LEFT/RIGHT turn the clubs    ESC back", SCREENW / 2, 456,
                  INK_STEEL);
    shapes.push_back(menushape(c, p, "bttm", 0, 0, 1));
    shapes.push_back(menubanner(f, m, p, "bann", "TEAM INFO", 100, 14, 400));
    shapes.push_back(menuhelppanel(p, "inst"));
    ARTCANVAS load = artcanvas(260, 80, ARTKEY);
    menupanelbox(load, 0, 0, 260, 80);
    arttextcentre(load, p, m.label, "LOADING CLUBS", 130, 26, INK_WHITE);
    shapes.push_back(menushape(load, p, "load", 190, 200, 0));
}

// --- the league leaders -----------------------------------------------------------

void makeleaders(const ARTFONTS &f, const MENUFONTS &m, std::vector<SHPIMAGE> &shapes)
{
    const char *keys = "LEFT/RIGHT category  UP/DOWN league  ENTER list  / season  ESC back";
    ARTPALETTE p = menupalette();
    // Each league's lists on a ground of its own, the league named on it.
    shapes.push_back(leaguebackground(m, p, "btt1", 0x0B3D2E, 0x02120C, keys, 0));
    // A separate palette, so btt2's colours do not take entries in the one the remaining pieces
    // use.
    ARTPALETTE p2 = menupalette();
    shapes.push_back(leaguebackground(m, p2, "btt2", 0x3D2E0B, 0x120C02, keys, 1));
    shapes.push_back(menubanner(f, m, p, "bann", "LEAGUE LEADERS", 100, 14, 400));
    shapes.push_back(menuhelppanel(p, "inst"));
    ARTCANVAS c = artcanvas(LEADW, LEADH, ARTKEY);
    menupanelbox(c, 0, 0, LEADW, LEADH);
    // Odd rows get a darker band, with rows 30 apart starting at y 36.
    for (int i = 0; i < LEADERLINES; i++)
        if (i % 2) artrect(c, 6, 36 + 30 * i, LEADW - 12, 26, INK_PANELMID);
    shapes.push_back(menushape(c, p, "bloc", LEADX, LEADY, 0));
    const char *items[LEADERCATEGORIES] = {"HOME RUNS", "WIN PCT",     "ERA",         "SLUGGING",
                                           "RBI",       "BATTING AVG", "STOLEN BASES"};
    for (int i = 0; i < LEADERCATEGORIES; i++)
        shapes.push_back(carousellabel(m, p, i, items[i]));
    // A second label set, numbered after the carousel labels: with 7 categories these are mn07 ..
    // mn13.
    for (int i = 0; i < LEADERCATEGORIES; i++)
        shapes.push_back(menulabel(m.label, p, framename(LEADERCATEGORIES + i).c_str(), items[i],
                                   220, 24, INK_GOLD));
}

// --- the trades -----------------------------------------------------------------

SHPIMAGE question(const MENUFONTS &m, const ARTPALETTE &p, const char *tag,
                  std::initializer_list<const char *> lines, int h)
{
    // The first line, recognised by y still being 16, is the title in the label font and gold. The
    // rest follow in the caption font 22 apart, so with a 34 gap after the title they fall at 16,
    // 50, 72, 94.
    ARTCANVAS c = artcanvas(380, h, ARTKEY);
    menupanelbox(c, 0, 0, 380, h);
    int y = 16;
    for (const char *line : lines) {
        arttextcentre(c, p, y == 16 ? m.label : m.caption, line, 190, y, y == 16 ? INK_GOLD : 1);
        y += y == 16 ? 34 : 22;
    }
    // The box is 380 wide and placed from x 130, so it centres on 320; its vertical centre is 240.
    return menushape(c, p, tag, 130, 240 - h / 2, 0);
}

void maketrade(const ARTFONTS &f, const MENUFONTS &m, std::vector<SHPIMAGE> &shapes)
{
    ARTPALETTE p = menupalette();
    shapes.push_back(background(m, p, "bttm", 0x14213D, 0x05080F,
                                "ENTER side  LEFT/RIGHT club  / trade  . reset  F9/F10 page  "
                                "ESC back"));
    shapes.push_back(menubanner(f, m, p, "bann", "TRADES", 100, 14, 400));
    shapes.push_back(menuhelppanel(p, "inst"));
    shapes.push_back(panel(p, "blc1", BLCX, BLCY, BLCW, BLCH));
    // The second side is the same panel moved TRADE_SIDESTEP to the right.
    shapes.push_back(panel(p, "blc2", BLCX + TRADE_SIDESTEP, BLCY, BLCW, BLCH));
    ARTCANVAS row = artcanvas(TROWW, TROWH, ARTKEY);
    artroundrect(row, 0, 2, TROWW, TROWH - 3, 6, INK_PANELRIM);
    artroundrect(row, 2, 4, TROWW - 4, TROWH - 7, 5, INK_PANELMID);
    shapes.push_back(menushape(row, p, "tbar", 0, 0, 0));
    ARTCANVAS high = artcanvas(TROWW, TROWH, ARTKEY);
    artroundrect(high, 0, 2, TROWW, TROWH - 3, 6, INK_LIGHTGOLD);
    artroundrect(high, 2, 4, TROWW - 4, TROWH - 7, 5, INK_DARKGOLD);
    shapes.push_back(menushape(high, p, "higb", 0, 0, 0));
    ARTCANVAS strip = artcanvas(STRIPW, STRIPH, ARTKEY);
    artroundrect(strip, 0, 0, STRIPW, STRIPH, 8, INK_PANELRIM);
    artroundrect(strip, 2, 2, STRIPW - 4, STRIPH - 4, 7, INK_NAVY);
    artrect(strip, 8, 27, STRIPW - 16, 1, INK_DARKGOLD);
    shapes.push_back(menushape(strip, p, "stbr", STRIPX, STRIPY, 0));
    // Each highlight ring stands 4 pixels outside the panel or strip it surrounds.
    shapes.push_back(frame(p, "hghb", BLCX - 4, BLCY - 4, BLCW + 8, BLCH + 8, INK_GLOW + 7));
    shapes.push_back(
        frame(p, "hghs", STRIPX - 4, STRIPY - 4, STRIPW + 8, STRIPH + 8, INK_LIGHTGOLD));
    shapes.push_back(question(m, p, "badt",
                              {"TRADE NOT ALLOWED", "Each club keeps 4 to 16 pitchers",
                               "and a player for every position.", "Any key goes on."},
                              150));
    shapes.push_back(question(m, p, "cler",
                              {"RESET ALL ROSTERS?", "Every club gets its own players back;",
                               "created players return to the free agents."},
                              190));
    // The YES and NO buttons share y 290 and are 160 apart.
    ARTCANVAS yes = artcanvas(120, 32, ARTKEY);
    artroundrect(yes, 0, 0, 120, 32, 8, INK_GLOW + 6);
    arttextcentre(yes, p, m.label, "YES", 60, 5, INK_WHITE);
    shapes.push_back(menushape(yes, p, "ybar", 180, 290, 0));
    ARTCANVAS no = artcanvas(120, 32, ARTKEY);
    artroundrect(no, 0, 0, 120, 32, 8, INK_GLOW + 6);
    arttextcentre(no, p, m.label, "NO", 60, 5, INK_WHITE);
    shapes.push_back(menushape(no, p, "nbar", 340, 290, 0));
}

// --- create-a-player ---------------------------------------------------------------

// The three skin tones and the three hair colours the preview takes into
// entries 176-183 and 184-187, dark to light.
const uint32_t skinsets[3][2] = {{0x6B4A3A, 0xF6D7C3}, {0x5A3A22, 0xD9A877}, {0x24140C, 0x8A5A3C}};
// The dark and light ends of each hair colour set, the partner of the skin sets above.
const uint32_t hairsets[3][2] = {{0x8A6A20, 0xF2E29A}, {0x3A2412, 0x8A5A2E}, {0x080808, 0x4A4A4A}};

// The step between two colours: weight 0 at i = 0 and 256 at i = n - 1, and 0 when n is 1. With n
// = 8, i = 4 gives a weight of 146.
uint32_t blend(uint32_t a, uint32_t b, int i, int n)
{
    return artmix(a, b, n > 1 ? i * 256 / (n - 1) : 0);
}

// The page's canvas with its labels down the left, a row at each offset.
SHPIMAGE page(const MENUFONTS &m, const ARTPALETTE &p, const char *tag, const char *title,
              std::initializer_list<std::string> labels, const int *rows)
{
    ARTCANVAS c = artcanvas(PAGEW, PAGEH, ARTKEY);
    menupanelbox(c, 0, 0, PAGEW, PAGEH);
    // The title is drawn at y 2.
    arttextcentre(c, p, m.caption, title, PAGEW / 2, -2 + 4, INK_GOLD);
    int i = 0;
    for (const std::string &l : labels) {
        // Labels go at page-relative y 26 + rows[i] + 3, level with the highlight's rows. rows
        // must have as many entries as there are labels.
        arttext(c, p, m.caption, l, 12, HILIY - PAGEY + rows[i] + 3, INK_WHITE);
        i++;
    }
    return menushape(c, p, tag, PAGEX, PAGEY, 0);
}

// A batter standing in a stance: skin in 176-183, hair in 184-187, the
// uniform in the common colours. lean: -1 open, 0 even, 1 closed.
SHPIMAGE stance(const ARTPALETTE &p, const char *tag, int lean)
{
    ARTCANVAS c = artcanvas(FIGUREW, FIGUREH, ARTKEY);
    // The midtone of the skin range and the second hair entry, so that loading another set
    // recolours the figure.
    int skin = CREATE_SKINFIRST + 4, hair = CREATE_HAIRFIRST + 1;
    // A lean shifts the whole figure 6 pixels.
    int cx = FIGUREW / 2 + lean * 6;
    artdisc(c, cx, 26, 18, skin);                // head
    artrect(c, cx - 18, 6, 36, 12, hair);        // hair under the cap line
    artrect(c, cx - 20, 4, 40, 6, INK_NAVY);     // cap
    artrect(c, cx - 24, 46, 48, 80, INK_WHITE);  // jersey
    artrect(c, cx - 24, 46, 48, 6, INK_NAVY);    // collar
    artrect(c, cx - 22, 126, 18, 100, INK_GREY); // legs
    artrect(c, cx + 4, 126, 18, 100, INK_GREY);
    artrect(c, cx - 26, 226, 24, 12, INK_BLACK); // shoes
    artrect(c, cx + 2, 226, 24, 12, INK_BLACK);
    artrect(c, cx - 34, 60, 12, 50, skin); // arms
    artrect(c, cx + 22, 60, 12, 50, skin);
    // The bat's top swings 8 pixels each way with the lean.
    artline(c, cx + 28 + lean * 8, 60, cx + 44 - lean * 8, 4, 6, INK_DARKGOLD); // the bat
    // The figure is placed at x 50, with its 240-pixel height ending on CREATE_FEETY.
    return menushape(c, p, tag, 50, CREATE_FEETY - FIGUREH, 0);
}

void makecreatepl(const ARTFONTS &f, const MENUFONTS &m, std::vector<SHPIMAGE> &shapes)
{
    // Room past the common range for the swatches' own tones; the preview's
    // entries start at 176.
    ARTPALETTE p = menupalette(CREATE_SKINFIRST);
    // The preview's entries carry the first set until the screen loads its
    // own.
    for (int i = 0; i < CREATE_SKINCOLOURS; i++)
        p.colours[CREATE_SKINFIRST + i] =
            blend(skinsets[0][0], skinsets[0][1], i, CREATE_SKINCOLOURS);
    // Each set's range runs from its dark end at the first entry to its light end at the last.
    for (int i = 0; i < CREATE_HAIRCOLOURS; i++)
        p.colours[CREATE_HAIRFIRST + i] =
            blend(hairsets[0][0], hairsets[0][1], i, CREATE_HAIRCOLOURS);
    ARTCANVAS c = artcanvas(SCREENW, SCREENH, 0);
    menubackdrop(c, p, 0x203A43, 0x0A1215);
    artballfield(c, p, 110, 420, 70);
    shapes.push_back(menushape(c, p, "bttm", 0, 0, 1));
    shapes.push_back(menubanner(f, m, p, "bann", "CREATE PLAYER", 100, 14, 400));
    ARTCANVAS bar = artcanvas(SCREENW, 30, ARTKEY);
    artrect(bar, 0, 0, SCREENW, 30, INK_PANEL);
    arttextcentre(bar, p, m.caption,
                  "UP/DOWN row  LEFT/RIGHT change  ENTER next page  / name  ESC back", SCREENW / 2,
                  6, INK_STEEL);
    shapes.push_back(menushape(bar, p, "btrb", 0, 446, 0));
    shapes.push_back(menuhelppanel(p, "inst"));
    ARTCANVAS field = artcanvas(NAMEW, NAMEH, ARTKEY);
    artroundrect(field, 0, 0, NAMEW, NAMEH, 8, INK_PANELRIM);
    artroundrect(field, 3, 3, NAMEW - 6, NAMEH - 6, 6, INK_NAVY);
    shapes.push_back(menushape(field, p, "nmfl", NAMEX, NAMEY, 0));
    shapes.push_back(frame(p, "nmhl", NAMEX, NAMEY, NAMEW, NAMEH, INK_GLOW + 7));
    const char *profile[] = {"EXPERIENCE", "POSITION", "STANCE", "BATS",
                             "THROWS",     "HEIGHT",   "WEIGHT", "HAIR"};
    // Eight labels, handed one by one to the page's brace list.
    std::vector<std::string> labels(profile, profile + 8);
    SHPIMAGE cstm = page(
        m, p, "cstm", "PROFILE",
        {labels[0], labels[1], labels[2], labels[3], labels[4], labels[5], labels[6], labels[7]},
        CREATE_PROFILEY);
    shapes.push_back(cstm);
    std::vector<std::string> bat, pit;
    for (int i = 0; i < 8; i++) {
        bat.push_back(BatterRatingLabel(i));
        pit.push_back(PitcherRatingLabel(i));
    }
    shapes.push_back(page(m, p, "batr", "BATTING AND FIELDING",
                          {bat[0], bat[1], bat[2], bat[3], bat[4], bat[5], bat[6], bat[7]},
                          CREATE_RATINGY));
    shapes.push_back(page(m, p, "ptch", "PITCHES",
                          {pit[0], pit[1], pit[2], pit[3], pit[4], pit[5], pit[6], pit[7]},
                          CREATE_RATINGY));
    shapes.push_back(frame(p, "hili", HILIX, HILIY, HILIW, HILIH, INK_GLOW + 7));
    // The cursor frame for the skin swatch row.
    shapes.push_back(frame(p, "skbr", HILIX - 140, SKINY, 60, 30, INK_GLOW + 7));
    for (int s = 0; s < 3; s++) {
        ARTCANVAS sw = artcanvas(52, 22, ARTKEY);
        artroundrect(sw, 0, 0, 52, 22, 5,
                     artcolour(p, artmix(skinsets[s][0], skinsets[s][1], 160)));
        // Five bytes hold "skn1" .. "skn3" plus the terminator.
        char tag[5];
        std::snprintf(tag, sizeof tag, "skn%d", s + 1);
        // The swatches sit across the row at the offsets in CREATE_SKINX.
        shapes.push_back(menushape(sw, p, tag, HILIX - 136 + CREATE_SKINX[s], SKINY + 4, 0));
    }
    ARTCANVAS powr = artcanvas(POWRW, POWRH, ARTKEY);
    // The ratings' power bar is a ramp of 8 glow shades.
    artvramp(powr, 0, 0, POWRW, POWRH, INK_GLOW, 8);
    shapes.push_back(menushape(powr, p, "powr", HILIX + 10, HILIY + 4, 0));
    // One figure per stance, for open, even and closed.
    shapes.push_back(stance(p, "open", -1));
    shapes.push_back(stance(p, "even", 0));
    shapes.push_back(stance(p, "clos", 1));
}

// Each colour set as the bytes of its picture: red, green and blue of every
// colour in 6 bits.
SHPIMAGE colourset(const char *tag, const uint32_t *ends, int count)
{
    SHPIMAGE s;
    s.name = tag;
    // Each pixel is a raw colour byte, not a palette entry: three bytes per colour on one row, so
    // count 8 gives width 24.
    s.width = (int16_t)(count * 3);
    s.height = 1;
    for (int i = 0; i < count; i++) {
        uint32_t c = blend(ends[0], ends[1], i, count);
        // Each channel is reduced to 6 bits. 0xF6D7C3 gives 61, 53 and 48.
        s.pixels.push_back((uint8_t)(((c >> 16) & 255) >> 2));
        s.pixels.push_back((uint8_t)(((c >> 8) & 255) >> 2));
        s.pixels.push_back((uint8_t)((c & 255) >> 2));
    }
    return s;
}

void makecreatpal(const ARTFONTS &, const MENUFONTS &, std::vector<SHPIMAGE> &shapes)
{
    // The three skin sets and the three hair sets, in the same order as skinsets and hairsets.
    const char *skins[3] = {"whit", "latn", "blak"};
    const char *hairs[3] = {"blnd", "nhar", "bhar"};
    for (int i = 0; i < 3; i++)
        shapes.push_back(colourset(skins[i], skinsets[i], CREATE_SKINCOLOURS));
    for (int i = 0; i < 3; i++)
        shapes.push_back(colourset(hairs[i], hairsets[i], CREATE_HAIRCOLOURS));
}

// Each bank's name paired with its maker, for makebankof and banknamesof.
const MENUBANK managerbanks[] = {
    {"manager.fsh", makemanager},   {"playerin.fsh", makeplayerin}, {"teaminfo.fsh", maketeaminfo},
    {"teamcrd1.fsh", maketeamcrd1}, {"teamcrd2.fsh", maketeamcrd2}, {"leaders.fsh", makeleaders},
    {"trade.fsh", maketrade},       {"createpl.fsh", makecreatepl}, {"creatpal.fsh", makecreatpal},
};

} // namespace

int makemanagerbank(const ARTFONTS &f, const MENUFONTS &m, const std::string &name,
                    std::vector<SHPIMAGE> &shapes)
{
    // The name is looked up in managerbanks, whose maker appends the frames to shapes.
    return makebankof(managerbanks, f, m, name, shapes);
}

std::vector<std::string> managerbanknames()
{
    // The names in the order the table lists them.
    return banknamesof(managerbanks);
}
