// discseason.cpp - the sample disc's season screens: the season set-up
// (its rows, editors and the six team slots), the standings' division
// cards, the schedule's calendar grid, cells and simulation panel, and the
// 30 small club logos of the tables and calendar cells.
#include "discmenus.h"
#include "discpics.h"
#include "frontend/bracket.h"

#include <cstdio>

namespace
{

// The screen width.
constexpr int SCREENW = 640;
// The editors' panels and their values (as the other set-up screens').
constexpr int EDX = 190, EDY = 240, EDW = 260, EDH = 150;
// The value pictures are centred in the editor panel: VALUEX = 260 and VALUEY = 272.
constexpr int VALUEW = 120, VALUEH = 66, VALUEX = EDX + (EDW - VALUEW) / 2, VALUEY = EDY + 32;
// The team slots.
constexpr int SLOTPANELX = 360, SLOTPANELY = 150, SLOTPANELW = 260, SLOTPANELH = 296;
// The six slot bars stand 46 apart, from y 168 to 398, inside the slot panel. BARX is the panel's
// left edge plus 20.
constexpr int BARX = 380, BARY = 168, BARW = 220, BARH = 40, BARSTEP = 46;
// The standings' card and its small logos.
constexpr int CARDW = 320, CARDH = 300;
// The size of the small logos painted by makelogos.
constexpr int LOGOW = 48, LOGOH = 28;
// The schedule's grid (as the screen places it) and the panel.
constexpr int GRIDX = 61, GRIDY = 172, CELLW = 74, CELLH = 50;
// The panel holds the line score and, under it, up to three clinches.
constexpr int PANELX = 20, PANELY = 110, PANELW = 600, PANELH = 290;

// Frame names pad to two digits: 4 gives "mn04".
std::string framename(int i)
{
    char name[16];
    std::snprintf(name, sizeof name, "mn%02d", i);
    return name;
}

// Unlike the series screens, this background has no row of pennants.
void background(const MENUFONTS &m, ARTCANVAS &c, ARTPALETTE &p, uint32_t top, uint32_t bottom,
                const char *hint)
{
    menubackdrop(c, p, top, bottom);
    menuhint(c, p, m, hint, 452);
}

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
    // Values longer than three characters ("NONE", "1 DAY", ...) are widened by 110 and shifted
    // left by half that, so they stay centred on x 320.
    int wide = text.size() > 3 ? 110 : 0;
    return menulabel(font, p, tag.c_str(), text, VALUEW + wide, VALUEH, INK_WHITE,
                     VALUEX - wide / 2, VALUEY);
}

void makeseasonse(const ARTFONTS &f, const MENUFONTS &m, std::vector<SHPIMAGE> &shapes)
{
    ARTPALETTE p = menupalette();
    ARTCANVAS c = artcanvas(640, 480, 0);
    background(m, c, p, 0x1D3557, 0x081421,
               "UP/DOWN row or slot   LEFT/RIGHT club   ENTER choose   ESC back");
    // The caption is centred over the slot panel, at x 490, just above its top at 150.
    arttextcentre(c, p, m.caption, "CLUBS YOU MANAGE", SLOTPANELX + SLOTPANELW / 2, 126, INK_GOLD);
    shapes.push_back(menushape(c, p, "bttm", 0, 0, 1));
    shapes.push_back(menubanner(f, m, p, "bann", "SEASON SETUP", 100, 6, 400));
    shapes.push_back(menuhelppanel(p, "inst"));
    // The cursor is a rounded glow frame with its inside punched back to the transparent key. That
    // leaves a 4-pixel ring around a bar-sized hole, stored at (0, 0) for the screen to move.
    ARTCANVAS cursor = artcanvas(BARW + 8, BARH + 8, ARTKEY);
    artroundrect(cursor, 0, 0, BARW + 8, BARH + 8, 10, INK_GLOW + 7);
    artroundrect(cursor, 4, 4, BARW, BARH, 8, ARTKEY);
    shapes.push_back(menushape(cursor, p, "snst", 0, 0, 0));
    ARTCANVAS panel = artcanvas(SLOTPANELW, SLOTPANELH, ARTKEY);
    menupanelbox(panel, 0, 0, SLOTPANELW, SLOTPANELH);
    shapes.push_back(menushape(panel, p, "bloc", SLOTPANELX, SLOTPANELY, 0));
    // The bars are tagged "bar1" to "bar6", top to bottom.
    for (int i = 0; i < 6; i++) {
        ARTCANVAS bar = artcanvas(BARW, BARH, ARTKEY);
        artroundrect(bar, 0, 0, BARW, BARH, 8, INK_PANELRIM);
        artroundrect(bar, 2, 2, BARW - 4, BARH - 4, 7, INK_PANELMID);
        char tag[8];
        std::snprintf(tag, sizeof tag, "bar%d", i + 1);
        shapes.push_back(menushape(bar, p, tag, BARX, BARY + BARSTEP * i, 0));
    }
    shapes.push_back(editorpanel(m, p, "innk", "INNINGS", "LEFT/RIGHT change"));
    shapes.push_back(editorpanel(m, p, "lenk", "SEASON LENGTH", "LEFT/RIGHT change"));
    shapes.push_back(editorpanel(m, p, "srlk", "INJURIES", "UP/DOWN change"));
    const char *levels[5][2] = {{"srlo", "NONE"},
                                {"srl1", "1 DAY"},
                                {"srl3", "3 DAYS"},
                                {"srl7", "7 DAYS"},
                                {"srln", "NO LIMIT"}};
    for (auto &l : levels)
        shapes.push_back(value(f.heading, p, l[0], l[1]));
    shapes.push_back(menulabel(m.caption, p, "game", "GAMES", 100, 20, INK_GOLD,
                               EDX + (EDW - 100) / 2, EDY + 98));
    shapes.push_back(menulabel(m.caption, p, "inni", "INNINGS", 100, 20, INK_GOLD,
                               EDX + (EDW - 100) / 2, EDY + 98));
    shapes.push_back(menulabel(m.caption, p, "inn1", "INNING", 100, 20, INK_GOLD,
                               EDX + (EDW - 100) / 2, EDY + 98));
    const char *rows[4] = {"LENGTH", "INNINGS", "INJURIES", "START SEASON"};
    // The rows' labels fit the buttons they stand on, two lines if need be.
    for (int i = 0; i < 4; i++)
        shapes.push_back(carousellabel(m, p, i, rows[i]));
    const char *innings[5] = {"1", "3", "5", "7", "9"};
    // The innings values are frames mn04-mn08 and the lengths mn09-mn12. "104" and "162" have
    // three characters, so they are not widened.
    for (int i = 0; i < 5; i++)
        shapes.push_back(value(f.title, p, framename(4 + i), innings[i]));
    const char *lengths[4] = {"26", "52", "104", "162"};
    for (int i = 0; i < 4; i++)
        shapes.push_back(value(f.title, p, framename(9 + i), lengths[i]));
}

// A division's card: the league's heading band ("amrn" for league 0,
// "natl" for league 1) with the columns' heads; the division's title.
SHPIMAGE card(const MENUFONTS &m, const ARTPALETTE &p, const char *tag, const std::string &league)
{
    ARTCANVAS c = artcanvas(CARDW, CARDH, ARTKEY);
    artroundrect(c, 0, 0, CARDW, CARDH, 12, INK_LIGHTGOLD);
    artroundrect(c, 3, 3, CARDW - 6, CARDH - 6, 10, INK_PANEL);
    arttext(c, p, m.caption, league, 12, 8, INK_GOLD);
    const char *heads[5] = {"G", "W", "L", "PCT", "GB"};
    // The right edges of the columns. Each head is shifted left by its own width so that it ends
    // at its column's edge.
    const int right[5] = {105, 150, 196, 249, 301};
    for (int i = 0; i < 5; i++)
        arttext(c, p, m.caption, heads[i], right[i] - arttextwidth(m.caption, heads[i]), 26,
                INK_STEEL);
    // Five rules, 52 apart, at y 78, 130, 182, 234 and 286, one under each of a division's five
    // rows.
    for (int r = 0; r < 5; r++)
        artrect(c, 8, 44 + 52 * r + 34, CARDW - 16, 1, INK_PANELRIM);
    // The card is stored at (0, 0), so the screen places it itself.
    return menushape(c, p, tag, 0, 0, 0);
}

void makeseasonst(const ARTFONTS &f, const MENUFONTS &m, std::vector<SHPIMAGE> &shapes)
{
    ARTPALETTE p = menupalette();
    const char *hint = "LEFT/RIGHT division   UP/DOWN league   ENTER schedule   ESC back";
    // Both backgrounds carry one palette: the screen sets it once, and the
    // turn from one league to the other changes only the picture.
    ARTCANVAS c1 = artcanvas(640, 480, 0);
    // The second background's ramps are added to the same palette p, after the first's.
    background(m, c1, p, 0x0F4C3A, 0x03140E, hint);
    ARTCANVAS c2 = artcanvas(640, 480, 0);
    background(m, c2, p, 0x4C0F1F, 0x14030A, hint);
    shapes.push_back(menushape(c1, p, "btt1", 0, 0, 1));
    shapes.push_back(menushape(c2, p, "btt2", 0, 0, 1));
    shapes.push_back(menubanner(f, m, p, "bann", "STANDINGS", 100, 14, 400));
    shapes.push_back(menuhelppanel(p, "inst"));
    shapes.push_back(card(m, p, "amrn", leaguename(0)));
    shapes.push_back(card(m, p, "natl", leaguename(1)));
    const char *divisions[3][2] = {{"west", "WEST"}, {"cent", "CENTRAL"}, {"east", "EAST"}};
    for (auto &d : divisions)
        shapes.push_back(menulabel(m.caption, p, d[0], d[1], 120, 20, INK_LIGHTGOLD, 190, 6));
}

// A club's small logo: the abbreviation on a tab of the club's colours.
void makelogos(const ARTFONTS &, const MENUFONTS &m, std::vector<SHPIMAGE> &shapes)
{
    // Each tab takes the menu palette's nearest entries to its club's colours instead of adding
    // new ones. Teams 0-29 are painted; the free agents are left out.
    ARTPALETTE p = menupalette();
    for (int team = 0; team < 30; team++) {
        ARTCANVAS c = artcanvas(LOGOW, LOGOH, ARTKEY);
        int body = artnearest(p, teamcolour(team, 0)), letter = artnearest(p, teamcolour(team, 1));
        // If both colours fall on the same entry, the lettering would vanish into the tab, so it
        // is made white, or black when the tab itself is white.
        if (body == letter) letter = body == INK_WHITE ? INK_BLACK : INK_WHITE;
        artroundrect(c, 0, 0, LOGOW, LOGOH, 8, letter);
        artroundrect(c, 2, 2, LOGOW - 4, LOGOH - 4, 6, body);
        arttextcentre(c, p, m.caption, teamabbrev(team), LOGOW / 2,
                      (LOGOH - m.caption.lineheight) / 2, letter);
        // The logos are named mn00 to mn29 by team.
        shapes.push_back(menushape(c, p, framename(team).c_str(), 0, 0, 0));
    }
}

SHPIMAGE cell(const ARTPALETTE &p, const char *tag, int rim, int fill)
{
    // A cell is 4 pixels smaller than its grid square (70 x 46), with a 2-pixel rim.
    ARTCANVAS c = artcanvas(CELLW - 4, CELLH - 4, ARTKEY);
    artroundrect(c, 0, 0, CELLW - 4, CELLH - 4, 6, rim);
    artroundrect(c, 2, 2, CELLW - 8, CELLH - 8, 5, fill);
    return menushape(c, p, tag, 0, 0, 0);
}

SHPIMAGE marker(const MENUFONTS &m, const ARTPALETTE &p, int i, const char *text)
{
    // The marker words are named mn00 to mn02, in the order called below.
    return menulabel(m.caption, p, framename(i).c_str(), text, 90, 24, INK_GOLD);
}

void makeseasonsc(const ARTFONTS &f, const MENUFONTS &m, std::vector<SHPIMAGE> &shapes)
{
    ARTPALETTE p = menupalette();
    // Five extra colours are added to the menu palette for the cells and the grid.
    int red = artcolour(p, 0x8C2F39), green = artcolour(p, 0x2D6A4F), grey = artcolour(p, 0x5C5C66);
    int blue = artcolour(p, 0x1B3A5C), navy = artcolour(p, 0x0E2236);
    ARTCANVAS c = artcanvas(640, 480, 0);
    background(m, c, p, 0x22313F, 0x0A1018,
               "ARROWS day  F9/F10 club  / computer game  ENTER play  ESC back");
    shapes.push_back(menushape(c, p, "back", 0, 0, 1));
    shapes.push_back(menubanner(f, m, p, "bann", "SCHEDULE", 100, 8, 400));
    shapes.push_back(menuhelppanel(p, "inst"));
    // The grid with the weekdays over its columns.
    ARTCANVAS grid = artcanvas(CELLW * 7 + 10, CELLH * 5 + 30, ARTKEY);
    artroundrect(grid, 0, 0, grid.width, grid.height, 10, navy);
    const char *days[7] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    for (int col = 0; col < 7; col++) {
        arttextcentre(grid, p, m.caption, days[col], 5 + CELLW * col + CELLW / 2, 4, INK_STEEL);
        for (int row = 0; row < 5; row++)
            artrect(grid, 5 + CELLW * col, 25 + CELLH * row, CELLW - 1, CELLH - 1, blue);
    }
    shapes.push_back(menushape(grid, p, "blue", GRIDX - 5, GRIDY - 25, 0));
    shapes.push_back(cell(p, "red0", INK_PANELRIM, red));
    shapes.push_back(cell(p, "gren", INK_LIGHTGOLD, green));
    shapes.push_back(cell(p, "grey", INK_PANELRIM, grey));
    ARTCANVAS panel = artcanvas(PANELW, PANELH, ARTKEY);
    menupanelbox(panel, 0, 0, PANELW, PANELH);
    artrect(panel, 12, PANEL_INNINGY + 22, PANELW - 24, 2, INK_MIDGOLD);
    shapes.push_back(menushape(panel, p, "bloc", PANELX, PANELY, 0));
    // "box0" is an empty 24-pixel box with a 2-pixel rim. "chck" is a 24-pixel check mark on
    // transparency, separate from the box.
    ARTCANVAS box = artcanvas(24, 24, ARTKEY);
    artrect(box, 0, 0, 24, 24, INK_LIGHTGOLD);
    artrect(box, 2, 2, 20, 20, INK_PANEL);
    shapes.push_back(menushape(box, p, "box0", 0, 0, 0));
    ARTCANVAS check = artcanvas(24, 24, ARTKEY);
    artline(check, 4, 12, 10, 19, 3, INK_GREEN);
    artline(check, 10, 19, 21, 4, 3, INK_GREEN);
    shapes.push_back(menushape(check, p, "chck", 0, 0, 0));
    // A 76 x 52 glow frame with a hole 4 pixels in, 2 pixels larger than a grid square so it can
    // surround a cell.
    ARTCANVAS border = artcanvas(CELLW + 2, CELLH + 2, ARTKEY);
    artroundrect(border, 0, 0, CELLW + 2, CELLH + 2, 8, INK_GLOW + 7);
    artroundrect(border, 4, 4, CELLW - 6, CELLH - 6, 5, ARTKEY);
    shapes.push_back(menushape(border, p, "bord", 0, 0, 0));
    shapes.push_back(marker(m, p, 0, "NO GAME"));
    shapes.push_back(marker(m, p, 1, "HOME"));
    shapes.push_back(marker(m, p, 2, "AWAY"));
}

// Maps each season file name to its painter. "teamabbr.fsh" holds only the 30 small logos.
const MENUBANK seasonbanks[] = {
    {"seasonse.fsh", makeseasonse},
    {"seasonst.fsh", makeseasonst},
    {"teamabbr.fsh", makelogos},
    {"seasonsc.fsh", makeseasonsc},
};

} // namespace

int makeseasonbank(const ARTFONTS &f, const MENUFONTS &m, const std::string &name,
                   std::vector<SHPIMAGE> &shapes)
{
    return makebankof(seasonbanks, f, m, name, shapes);
}

std::vector<std::string> seasonbanknames()
{
    return banknamesof(seasonbanks);
}
