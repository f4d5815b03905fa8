// discplayoffs.cpp - the sample disc's series and playoff screens: the
// series set-up and the playoff set-up (their carousel labels and the
// editors' panels and values), the series standings' cards, and the
// playoff tree with its bracket lines meeting the slots' logos.
#include "discmenus.h"
#include "frontend/bracket.h"
#include "frontend/serstand.h"

#include <algorithm>
#include <cstdio>

namespace
{

// The screen width, used to centre the series card.
constexpr int SCREENW = 640;

// The editors' panels, where every value picture and word stands.
constexpr int EDX = 190, EDY = 240, EDW = 260, EDH = 150;
// The value pictures stand centred in the editor panel: VALUEX = 190 + (260 - 120) / 2 = 260, and
// VALUEY = 272.
constexpr int VALUEW = 120, VALUEH = 66, VALUEX = EDX + (EDW - VALUEW) / 2, VALUEY = EDY + 32;

// The series card and the simulation panel.
constexpr int CARDW = 530, CARDH = 140;
// PANELX to PANELH place the simulation panel drawn at the end of makeplayoff.
constexpr int PANELX = 20, PANELY = 140, PANELW = 600, PANELH = 240;

// The bracket lines' thickness, which is also the margin that lines() adds around them.
constexpr int LINEWIDTH = 4;

// Frame names pad to two digits: 9 gives "mn09".
std::string framename(int i)
{
    char name[16];
    std::snprintf(name, sizeof name, "mn%02d", i);
    return name;
}

// A menu backdrop with a row of pennants, and the key hint printed at y 452.
void background(const MENUFONTS &m, ARTCANVAS &c, ARTPALETTE &p, uint32_t top, uint32_t bottom,
                const char *hint)
{
    menubackdrop(c, p, top, bottom);
    // A row of pennants along the top.
    int red = artcolour(p, 0xB22234), cream = artcolour(p, 0xF4E9CD);
    // The 16 pennants, each 32 wide and 40 apart, run from x 8 to 640 and alternate cream and red.
    for (int k = 0; k < 16; k++) {
        int x = 8 + k * 40;
        artpolygon(c, {{x * 16, 84 * 16}, {(x + 32) * 16, 84 * 16}, {(x + 16) * 16, 110 * 16}},
                   k % 2 ? red : cream);
    }
    menuhint(c, p, m, hint, 452);
}

// The panel is stored at (EDX, EDY), so all three editors share one place on the screen.
SHPIMAGE editorpanel(const MENUFONTS &m, const ARTPALETTE &p, const char *tag, const char *title,
                     const char *keys)
{
    ARTCANVAS c = artcanvas(EDW, EDH, ARTKEY);
    menupanelbox(c, 0, 0, EDW, EDH);
    arttextcentre(c, p, m.label, title, EDW / 2, 10, INK_GOLD);
    arttextcentre(c, p, m.caption, keys, EDW / 2, EDH - 24, INK_STEEL);
    return menushape(c, p, tag, EDX, EDY, 0);
}

SHPIMAGE value(const ARTFONT &font, const ARTPALETTE &p, const std::string &tag,
               const std::string &text)
{
    // A value longer than three characters is widened by 110 and moved 55 to the left so it stays
    // centred. "NO LIMIT" takes 230 pixels from x 205; "7" takes 120 from x 260.
    return menulabel(font, p, tag.c_str(), text, VALUEW + (text.size() > 3 ? 110 : 0), VALUEH,
                     INK_WHITE, VALUEX - (text.size() > 3 ? 55 : 0), VALUEY);
}

// The editors of a set-up screen: lengths from frame lengthframe, innings
// from inningsframe, the injury levels, and their panels and words.
void editors(const ARTFONTS &f, const MENUFONTS &m, const ARTPALETTE &p, int lengthframe,
             int inningsframe, std::vector<SHPIMAGE> &shapes)
{
    shapes.push_back(editorpanel(m, p, "serk", "SERIES LENGTH", "LEFT/RIGHT change"));
    shapes.push_back(editorpanel(m, p, "innk", "INNINGS", "LEFT/RIGHT change"));
    shapes.push_back(editorpanel(m, p, "srlk", "INJURIES", "UP/DOWN change"));
    const char *lengths[4] = {"1", "3", "5", "7"};
    // The length values take consecutive frames starting at lengthframe. Called with 9, they are
    // mn09 to mn12.
    for (int i = 0; i < 4; i++)
        shapes.push_back(value(f.title, p, framename(lengthframe + i), lengths[i]));
    const char *innings[5] = {"1", "3", "5", "7", "9"};
    for (int i = 0; i < 5; i++)
        shapes.push_back(value(f.title, p, framename(inningsframe + i), innings[i]));
    // Each injury level is named by its own tag rather than by a frame number.
    const char *levels[5][2] = {{"srlo", "NONE"},
                                {"srl1", "1 DAY"},
                                {"srl3", "3 DAYS"},
                                {"srl7", "7 DAYS"},
                                {"srln", "NO LIMIT"}};
    for (auto &l : levels)
        shapes.push_back(value(f.heading, p, l[0], l[1]));
    // All four unit words share one spot, centred at x 270 and y 338 under the value.
    shapes.push_back(menulabel(m.caption, p, "game", "GAMES", 100, 20, INK_GOLD,
                               EDX + (EDW - 100) / 2, EDY + 98));
    shapes.push_back(menulabel(m.caption, p, "inni", "INNINGS", 100, 20, INK_GOLD,
                               EDX + (EDW - 100) / 2, EDY + 98));
    // The singulars under a choice of one.
    shapes.push_back(menulabel(m.caption, p, "gam1", "GAME", 100, 20, INK_GOLD,
                               EDX + (EDW - 100) / 2, EDY + 98));
    shapes.push_back(menulabel(m.caption, p, "inn1", "INNING", 100, 20, INK_GOLD,
                               EDX + (EDW - 100) / 2, EDY + 98));
}

void makeseriesse(const ARTFONTS &f, const MENUFONTS &m, std::vector<SHPIMAGE> &shapes)
{
    ARTPALETTE p = menupalette();
    ARTCANVAS c = artcanvas(640, 480, 0);
    background(m, c, p, 0x123C69, 0x05101F, "LEFT/RIGHT turn    ENTER choose    ESC back");
    shapes.push_back(menushape(c, p, "bttm", 0, 0, 1));
    shapes.push_back(menubanner(f, m, p, "bann", "SERIES SETUP", 100, 14, 400));
    shapes.push_back(menuhelppanel(p, "inst"));
    const char *items[4] = {"LENGTH", "INNINGS", "INJURIES", "START SERIES"};
    for (int i = 0; i < 4; i++)
        shapes.push_back(carousellabel(m, p, i, items[i]));
    // The series set-up's lengths take mn09-mn12 and its innings take mn04-mn08.
    editors(f, m, p, 9, 4, shapes);
}

void makeplaysetu(const ARTFONTS &f, const MENUFONTS &m, std::vector<SHPIMAGE> &shapes)
{
    ARTPALETTE p = menupalette();
    ARTCANVAS c = artcanvas(640, 480, 0);
    background(m, c, p, 0x3C1642, 0x0B0614, "LEFT/RIGHT turn    ENTER choose    ESC back");
    shapes.push_back(menushape(c, p, "bttm", 0, 0, 1));
    shapes.push_back(menubanner(f, m, p, "bann", "PLAYOFF SETUP", 100, 14, 400));
    shapes.push_back(menuhelppanel(p, "inst"));
    const char *items[6] = {"FIRST ROUND", "LEAGUE SERIES", "FINAL",
                            "INNINGS",     "INJURIES",      "TO THE BRACKET"};
    for (int i = 0; i < 6; i++)
        shapes.push_back(carousellabel(m, p, i, items[i]));
    // The playoff set-up's lengths take mn06-mn09 and its innings take mn10-mn14.
    editors(f, m, p, 6, 10, shapes);
}

// A card of the series standings: the heading band, the innings band and
// the two teams' rows.
SHPIMAGE card(const ARTPALETTE &p, const char *tag, int lit)
{
    ARTCANVAS c = artcanvas(CARDW, CARDH, ARTKEY);
    // `lit` selects light or dim colours for the whole card. makeserstand builds one of each,
    // "bloc" lit and "blk1" dim.
    artroundrect(c, 0, 0, CARDW, CARDH, 12, lit ? INK_LIGHTGOLD : INK_DARKGOLD);
    artroundrect(c, 3, 3, CARDW - 6, CARDH - 6, 10, lit ? INK_PANEL : INK_DARKGREY);
    artrect(c, 8, CARD_TOPY + 20, CARDW - 16, 2, INK_MIDGOLD);
    int row = lit ? INK_PANELMID : INK_MIDGREY;
    artrect(c, 8, CARD_VISITORSY - 6, CARDW - 16, 30, row);
    artrect(c, 8, CARD_HOMEY - 6, CARDW - 16, 30, row);
    // CARD_INNINGS + 1 vertical rules, so that each innings column has a rule on both sides.
    for (int i = 0; i <= CARD_INNINGS; i++)
        artrect(c, CARD_INNINGX - 6 + CARD_INNINGSTEP * i, CARD_INNINGY, 1,
                CARD_HOMEY + 24 - CARD_INNINGY, INK_PANELRIM);
    // The card is centred across the screen ((640 - 530) / 2 = 55) at y 210.
    return menushape(c, p, tag, (SCREENW - CARDW) / 2, 210, 0);
}

void makeserstand(const ARTFONTS &f, const MENUFONTS &m, std::vector<SHPIMAGE> &shapes)
{
    ARTPALETTE p = menupalette();
    ARTCANVAS c = artcanvas(640, 480, 0);
    background(m, c, p, 0x0F4C3A, 0x03140E,
               "UP/DOWN turn the cards    ENTER next game    ESC back");
    shapes.push_back(menushape(c, p, "bttm", 0, 0, 1));
    shapes.push_back(menubanner(f, m, p, "bann", "SERIES STANDINGS", 100, 14, 400));
    shapes.push_back(card(p, "bloc", 1));
    shapes.push_back(card(p, "blk1", 0));
    shapes.push_back(menuhelppanel(p, "inst"));
}

// --- the playoff tree ---------------------------------------------------------------

struct SEGMENT {
    // The two ends of a line, in screen coordinates.
    int x0, y0, x1, y1;
};

// Lines in gold on a picture as large as they need, stored where they lie.
SHPIMAGE lines(const ARTPALETTE &p, const char *tag, std::vector<SEGMENT> segs)
{
    // The box starts empty (min at 10000, max at 0), so the first segment sets it. It is then
    // grown by LINEWIDTH on every side so thick lines are not clipped. One segment from (200, 280)
    // to (300, 280) gives a 108 x 8 canvas stored at (196, 276).
    int x0 = 10000, y0 = 10000, x1 = 0, y1 = 0;
    for (const SEGMENT &s : segs) {
        x0 = std::min({x0, s.x0, s.x1});
        y0 = std::min({y0, s.y0, s.y1});
        x1 = std::max({x1, s.x0, s.x1});
        y1 = std::max({y1, s.y0, s.y1});
    }
    x0 -= LINEWIDTH;
    y0 -= LINEWIDTH;
    x1 += LINEWIDTH;
    y1 += LINEWIDTH;
    ARTCANVAS c = artcanvas(x1 - x0, y1 - y0, ARTKEY);
    // Each segment is moved into the canvas's own coordinates, and menushape stores the canvas
    // back at (x0, y0).
    for (const SEGMENT &s : segs)
        artline(c, s.x0 - x0, s.y0 - y0, s.x1 - x0, s.y1 - y0, LINEWIDTH, INK_MIDGOLD);
    SHPIMAGE shape = menushape(c, p, tag, x0, y0, 0);
    return shape;
}

// A first-round or league bracket: two slots joined and led to the next
// slot. dir is +1 when the lines run to the right.
std::vector<SEGMENT> join(int slota, int slotb, int next, int dir)
{
    const int(*xy)[2] = BRACKETSLOTXY;
    // The lines start 26 pixels out from a slot's centre, on the side given by dir.
    int reach = 26 * dir; // past the logo's edge
    int ax = xy[slota][0] + reach, bx = xy[slotb][0] + reach;
    // The vertical join stands 24 pixels past the farther stub. With dir = +1 and both slots at x
    // 100, the stubs start at 126 and the join stands at x 150.
    int mid = (dir > 0 ? std::max(ax, bx) : std::min(ax, bx)) + 24 * dir;
    // The last line ends 26 pixels short of the next slot's centre, on the side the lines come
    // from.
    int nx = xy[next][0] - 26 * dir, ny = xy[next][1];
    return {{ax, xy[slota][1], mid, xy[slota][1]},
            {bx, xy[slotb][1], mid, xy[slotb][1]},
            {mid, xy[slota][1], mid, xy[slotb][1]},
            {mid, ny, nx, ny}};
}

void makeplayoff(const ARTFONTS &f, const MENUFONTS &m, std::vector<SHPIMAGE> &shapes)
{
    ARTPALETTE p = menupalette();
    ARTCANVAS c = artcanvas(640, 480, 0);
    background(m, c, p, 0x1B263B, 0x0D1321,
               "UP/DOWN pick   ENTER play   / one game   . the round   ESC back");
    // Each league's name is printed over its half of the bracket, at x 96 and 544.
    arttextcentre(c, p, m.caption, leaguename(0), 96, 112, INK_GOLD);
    arttextcentre(c, p, m.caption, leaguename(1), 544, 112, INK_GOLD);
    // A faint disc under every slot.
    for (int s = 0; s < 14; s++)
        artdisc(c, BRACKETSLOTXY[s][0], BRACKETSLOTXY[s][1], 25, INK_PANELMID);
    // Slot 14 gets a larger disc (radius 40) than the other slots (radius 25).
    artdisc(c, BRACKETSLOTXY[14][0], BRACKETSLOTXY[14][1], 40, INK_PANELMID);
    shapes.push_back(menushape(c, p, "bttm", 0, 0, 1));
    shapes.push_back(menubanner(f, m, p, "bann", "PLAYOFFS", 100, 14, 400));
    // Slots 0-7 are paired into 8-11 and then 8-11 into 12-13. The left half's lines run right and
    // the right half's run left, and the shape tags follow the order the screen expects.
    shapes.push_back(lines(p, "ld00", join(0, 1, 8, 1)));
    shapes.push_back(lines(p, "ld01", join(2, 3, 9, 1)));
    shapes.push_back(lines(p, "ld08", join(4, 5, 10, -1)));
    shapes.push_back(lines(p, "ld09", join(6, 7, 11, -1)));
    shapes.push_back(lines(p, "ld02", join(8, 9, 12, 1)));
    // ld03 and ld07 are words rather than lines.
    shapes.push_back(
        menulabel(m.caption, p, "ld03", "LEAGUE SERIES", 140, 20, INK_LIGHTGOLD, 86, 428));
    shapes.push_back(lines(p, "ld06", join(10, 11, 13, -1)));
    shapes.push_back(
        menulabel(m.caption, p, "ld07", "LEAGUE SERIES", 140, 20, INK_LIGHTGOLD, 414, 428));
    // The straight lines to the final at y 280 start 26 pixels from slots 12 and 13, as join's
    // lines do, and stop 52 pixels short of slot 14's centre, clear of its radius-40 disc.
    shapes.push_back(
        lines(p, "ld04", {{BRACKETSLOTXY[12][0] + 26, 280, BRACKETSLOTXY[14][0] - 52, 280}}));
    shapes.push_back(
        lines(p, "ld05", {{BRACKETSLOTXY[13][0] - 26, 280, BRACKETSLOTXY[14][0] + 52, 280}}));
    shapes.push_back(menulabel(m.label, p, "goal", "CHAMPION", 160, 30, INK_GOLD, 237, 318));
    // The highlight ring is 56 x 56 and centred on (28, 28), with radii 23 to 28. It is stored at
    // (0, 0), so the screen places it itself.
    ARTCANVAS hilt = artcanvas(56, 56, ARTKEY);
    artring(hilt, 28, 28, 23, 28, INK_GLOW + 7);
    shapes.push_back(menushape(hilt, p, "hilt", 0, 0, 0));
    shapes.push_back(menuhelppanel(p, "inst"));
    ARTCANVAS panel = artcanvas(PANELW, PANELH, ARTKEY);
    menupanelbox(panel, 0, 0, PANELW, PANELH);
    // A gold rule 22 pixels under PANEL_INNINGY, across the panel with a 12-pixel margin on each
    // side.
    artrect(panel, 12, PANEL_INNINGY + 22, PANELW - 24, 2, INK_MIDGOLD);
    shapes.push_back(menushape(panel, p, "bloc", PANELX, PANELY, 0));
}

// Maps each front-end file name to the function that paints its shapes. makebankof and banknamesof
// both work from this table.
const MENUBANK seriesbanks[] = {
    {"seriesse.fsh", makeseriesse},
    {"serstand.fsh", makeserstand},
    {"playsetu.fsh", makeplaysetu},
    {"playoff.fsh", makeplayoff},
};

} // namespace

int makeseriesbank(const ARTFONTS &f, const MENUFONTS &m, const std::string &name,
                   std::vector<SHPIMAGE> &shapes)
{
    return makebankof(seriesbanks, f, m, name, shapes);
}

std::vector<std::string> seriesbanknames()
{
    return banknamesof(seriesbanks);
}
