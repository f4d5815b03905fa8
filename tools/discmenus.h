// discmenus.h - the sample disc's menu screens: the image banks of the main
// menu, the team select with the 60 team flags, the controller and
// position screens, the pre-game options and the stadium select, and the
// carousel's buttons and the spinning ball they share.
//
// Every screen's background carries the palette the screen loads. Entries
// 0-63 are alike in all of them: the text colours the screens write with
// (0 black for shadows, 1 white, 3 gold for the help label, 6 the steel of
// text not chosen), the buttons, the ball, the panels and the slot colours,
// so the shared banks (buttons, ball) paint with these alone. A screen's own
// art paints with 64-127 only, keeping out of the ranges the screens reload:
// the team colours in 128-159 and 160-191 (team select, controllers,
// positions) and the ballparks' colours in 176-254 (stadium select), whose
// pictures paint with those alone. Entry 255 is transparent everywhere; its
// colour is the panels' fill, which the text ramps of the screens end in.
#pragma once
#include "discart.h"

#include <cstdint>
#include <string>

constexpr int MENUCOMMON = 64;  // entries 0-63: alike in every menu palette
constexpr int MENUOWNEND = 128; // a screen's own art: 64-127

// Entries of the common range.
enum MENU_INK : int {
    INK_BLACK = 0,
    INK_WHITE = 1,
    INK_GREY = 2,
    INK_GOLD = 3,
    INK_RED = 4,
    INK_GREEN = 5,
    INK_STEEL = 6, // text not chosen
    INK_NAVY = 7,
    INK_PANEL = 8, // panels: fill, middle, rim
    INK_PANELMID = 9,
    INK_PANELRIM = 10,
    INK_DARKGOLD = 11,
    INK_MIDGOLD = 12,
    INK_LIGHTGOLD = 13,
    INK_DARKGREY = 14,
    INK_MIDGREY = 15,
    INK_BUTTON = 16,   // 8 shades of a plain button, dark to light
    INK_GLOW = 24,     // 8 shades of the highlight
    INK_PRESSED = 32,  // 8 shades of a pressed button
    INK_BALL = 40,     // 8 shades of the ball
    INK_SEAM = 48,     // 2: the seams
    INK_SLOT = 50,     // 6: the controller slots' colours, slot order
    INK_PANELTEXT = 56 // 8: from the panel's fill to white, for smooth text
};

// A palette with the common range filled; the screen's own colours are
// handed out from 64 up to end.
ARTPALETTE menupalette(int end = MENUOWNEND);

// The leagues as every screen letters them: the program's own names for
// them in its text table ("American", "National") in capitals, with
// "LEAGUE"; a division adds its part of the country, the standings' own
// ("AMERICAN LEAGUE EAST" for clubs 0-4). One name a league everywhere.
std::string leaguename(int league);
std::string divisionname(int division);

// The faces the menus are lettered in, beside the disc's own.
struct MENUFONTS {
    ARTFONT label;   // bold 20: buttons and panels
    ARTFONT caption; // bold 15: row labels and hints
};
int menufonts(MENUFONTS &fonts, std::string &error);

// Shared pieces of the screens: a full-screen background shaded from top
// to bottom in the screen's own range; a banner plate with a title; the
// help panel "inst" (or another tag), which the help text fills; a rounded
// panel with a rim.
void menubackdrop(ARTCANVAS &c, ARTPALETTE &p, uint32_t top, uint32_t bottom);
SHPIMAGE menubanner(const ARTFONTS &f, const MENUFONTS &m, const ARTPALETTE &p, const char *tag,
                    const std::string &title, int x, int y, int width);
SHPIMAGE menuhelppanel(const ARTPALETTE &p, const char *tag);
void menupanelbox(ARTCANVAS &c, int x, int y, int w, int h);
// A picture of the screen's art stored at (x, y) with its hot spot at its
// middle (the screens zoom, centre and scale pictures about it); its
// palette attached when palette is set.
SHPIMAGE menushape(const ARTCANVAS &c, const ARTPALETTE &p, const char *tag, int x, int y,
                   int palette);
// The keys' line at the foot of a full screen, centred at row y, kept clear
// of the "F1-HELP" label the screens letter at the bottom right: moved left
// when it would reach it, and raised above it when it is too wide even so.
void menuhint(ARTCANVAS &c, const ARTPALETTE &p, const MENUFONTS &m, const std::string &text,
              int y);
// A button of a choice, w x h at (x, y): lit, in the highlight's gold with
// black letters, or plain.
SHPIMAGE choicebutton(const MENUFONTS &m, const ARTPALETTE &p, const char *tag,
                      const std::string &text, int x, int y, int w, int h, int lit);
// Text of a label centred on a transparent canvas of the given size.
SHPIMAGE menulabel(const ARTFONT &font, const ARTPALETTE &p, const char *tag,
                   const std::string &text, int width, int height, int ink, int x = 0, int y = 0);
// The label of carousel item i ("mnNN"), sized to the carousel's buttons.
constexpr int CAROUSELLABELW = 110, CAROUSELLABELH = 40;
SHPIMAGE carousellabel(const MENUFONTS &m, const ARTPALETTE &p, int i, const char *text);

// The bank of a front-end file name of the menus, or of a team flag
// ("FLAG00A.fsh" .. "FLAG29B.fsh"); 0 with the reason in error for any
// other name.
int makemenubank(const ARTFONTS &fonts, const std::string &name, BYTES &bank, std::string &error);
// The names makemenubank makes, in the order the disc lists them.
std::vector<std::string> menubanknames();

// The bank makers of each group (discmenus.cpp, discteams.cpp,
// discparks.cpp); 0 when the name is not one of theirs (bank left empty).
int makemainbank(const ARTFONTS &f, const MENUFONTS &m, const std::string &name,
                 std::vector<SHPIMAGE> &shapes);
int maketeambank(const ARTFONTS &f, const MENUFONTS &m, const std::string &name,
                 std::vector<SHPIMAGE> &shapes);
int makeparkbank(const ARTFONTS &f, const MENUFONTS &m, const std::string &name,
                 std::vector<SHPIMAGE> &shapes);
// The name of park 0-27 (the home park of the club of that number), "" for
// any other.
const char *discparkname(int park);
// A menu bank of the disc by its name and the routine that draws its
// shapes; a screen's writer keeps a table of them.
using BANKMAKER = void (*)(const ARTFONTS &, const MENUFONTS &, std::vector<SHPIMAGE> &);
struct MENUBANK {
    const char *name;
    BANKMAKER make;
};
// Draws the bank of that name from the table: 1, or 0 when it holds none.
template <size_t N>
int makebankof(const MENUBANK (&banks)[N], const ARTFONTS &f, const MENUFONTS &m,
               const std::string &name, std::vector<SHPIMAGE> &shapes)
{
    for (const MENUBANK &b : banks)
        if (name == b.name) {
            b.make(f, m, shapes);
            return 1;
        }
    return 0;
}
template <size_t N> std::vector<std::string> banknamesof(const MENUBANK (&banks)[N])
{
    std::vector<std::string> names;
    for (const MENUBANK &b : banks)
        names.push_back(b.name);
    return names;
}
// The manager's screens' banks (discmanager.cpp) and their names.
int makemanagerbank(const ARTFONTS &f, const MENUFONTS &m, const std::string &name,
                    std::vector<SHPIMAGE> &shapes);
std::vector<std::string> managerbanknames();
// The series and playoff screens' banks (discplayoffs.cpp) and their names.
int makeseriesbank(const ARTFONTS &f, const MENUFONTS &m, const std::string &name,
                   std::vector<SHPIMAGE> &shapes);
std::vector<std::string> seriesbanknames();
// The season screens' banks (discseason.cpp) and their names.
int makeseasonbank(const ARTFONTS &f, const MENUFONTS &m, const std::string &name,
                   std::vector<SHPIMAGE> &shapes);
std::vector<std::string> seasonbanknames();
// The home run derby screens' banks (discderby.cpp) and their names.
int makederbybank(const ARTFONTS &f, const MENUFONTS &m, const std::string &name,
                  std::vector<SHPIMAGE> &shapes);
std::vector<std::string> derbybanknames();
