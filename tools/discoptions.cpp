// discoptions.cpp - the options screen's bank.
#include "discoptions.h"
#include "discmenus.h"
#include "frontend/options.h"

#include <cstdio>

namespace
{

constexpr int SCREENW = 640, SCREENH = 480;

// The carousel's labels, as on the other menus' buttons.

// The on/off switch and its two choices, lit buttons on it: above the
// carousel's front item, which names the option switched.
constexpr int SWITCHX = 190, SWITCHY = 140, SWITCHW = 260, SWITCHH = 130;
constexpr int CHOICEX = 240, CHOICEY = 182, CHOICEW = 160, CHOICEH = 40;

// The volume panel: the rows' highlight frames and bars line up with the
// rows the screen puts them on (volumerowy); the music set's name is
// written by the screen centred on the bars' middle.
constexpr int BLOCX = 110, BLOCY = 140, BLOCW = 420, BLOCH = 240;
constexpr int HIGHX = 120, HIGHW = 400, HIGHH = 22;
constexpr int BARX = 264, BARW = 236, BARH = 14;
constexpr int ROWLABELX = 132;

// The credits panel round the roll's window (x 100-505, y 45-435).
constexpr int CRDTX = 88, CRDTY = 33, CRDTW = 430, CRDTH = 414;

std::string framename(int i)
{
    char name[16];
    std::snprintf(name, sizeof name, "mn%02d", i);
    return name;
}

void background(const MENUFONTS &m, ARTCANVAS &c, ARTPALETTE &p)
{
    menubackdrop(c, p, 0x123524, 0x03100A);
    // A scoreboard's lamp grid on either side, and the outfield wall.
    int lamp = artcolour(p, 0xFFE08A), dim = artcolour(p, 0x2E4A36);
    for (int side = 0; side < 2; side++)
        for (int row = 0; row < 8; row++)
            for (int col = 0; col < 4; col++) {
                int x = (side ? 560 : 24) + col * 16, y = 110 + row * 24;
                artdisc(c, x + 6, y + 6, 5, (row + col + side) % 3 ? dim : lamp);
            }
    int wall = artramp(p, 0x1B4332, 0x081C15, 6);
    artvramp(c, 0, 390, SCREENW, 90, wall, 6);
    artrect(c, 0, 388, SCREENW, 3, artcolour(p, 0xFFD166));
    arttextcentre(c, p, m.caption, "LEFT/RIGHT turn    ENTER open    ESC back", SCREENW / 2, 440,
                  INK_STEEL);
}

SHPIMAGE choicepicture(const MENUFONTS &m, const ARTPALETTE &p, int frame, const char *text)
{
    ARTCANVAS c = artcanvas(CHOICEW, CHOICEH, ARTKEY);
    artroundrect(c, 0, 0, CHOICEW, CHOICEH, 10, INK_GLOW + 7);
    for (int row = 3; row < CHOICEH - 3; row++)
        artrect(c, 3, row, CHOICEW - 6, 1, INK_GLOW + 6 - (row - 3) * 5 / (CHOICEH - 6));
    arttextcentre(c, p, m.label, text, CHOICEW / 2, (CHOICEH - m.label.lineheight) / 2, INK_BLACK);
    return menushape(c, p, framename(frame).c_str(), CHOICEX, CHOICEY, 0);
}

SHPIMAGE switchpanel(const MENUFONTS &m, const ARTPALETTE &p)
{
    ARTCANVAS c = artcanvas(SWITCHW, SWITCHH, ARTKEY);
    menupanelbox(c, 0, 0, SWITCHW, SWITCHH);
    arttextcentre(c, p, m.caption, "ARROWS switch", SWITCHW / 2, 12, INK_GOLD);
    arttextcentre(c, p, m.caption, "ENTER keep    ESC undo", SWITCHW / 2, SWITCHH - 30, INK_STEEL);
    return menushape(c, p, "blk1", SWITCHX, SWITCHY, 0);
}

int barinset()
{
    return (HIGHH - BARH) / 2;
}

SHPIMAGE volumepanel(const MENUFONTS &m, ARTPALETTE &p)
{
    ARTCANVAS c = artcanvas(BLOCW, BLOCH, ARTKEY);
    menupanelbox(c, 0, 0, BLOCW, BLOCH);
    arttextcentre(c, p, m.label, "SOUND", BLOCW / 2, 14, INK_GOLD);
    const char *rows[VOLUMEROWS] = {"MUSIC", "EFFECTS", "ANNOUNCER", "CROWD", "MENU MUSIC"};
    int track = artcolour(p, 0x050A12);
    for (int r = 0; r < VOLUMEROWS; r++) {
        int y = volumerowy[r] - BLOCY;
        arttext(c, p, m.caption, rows[r], ROWLABELX - BLOCX, y + (HIGHH - m.caption.lineheight) / 2,
                INK_WHITE);
        if (r < MUSICSETROW)
            artroundrect(c, BARX - BLOCX - 2, y + barinset() - 2, BARW + 4, BARH + 4, 4, track);
        else
            arttextcentre(c, p, m.caption, "<                            >",
                          BARX - BLOCX + BARW / 2, y + (HIGHH - m.caption.lineheight) / 2,
                          INK_STEEL);
    }
    arttextcentre(c, p, m.caption, "UP/DOWN row   LEFT/RIGHT change", BLOCW / 2, BLOCH - 26,
                  INK_STEEL);
    return menushape(c, p, "bloc", BLOCX, BLOCY, 0);
}

// The bar the screen cuts at each volume: green, then gold, then red.
SHPIMAGE volumebar(ARTPALETTE &p)
{
    int ramp = artramp(p, 0x2BA84A, 0xF2C53D, 6), hot = artramp(p, 0xF2C53D, 0xD62828, 4);
    ARTCANVAS c = artcanvas(BARW, BARH, ARTKEY);
    for (int x = 0; x < BARW; x++) {
        int k = x * 10 / BARW;
        int index = k < 6 ? ramp + k : hot + (k - 6);
        artrect(c, x, 0, 1, BARH, index);
    }
    artrect(c, 0, 0, BARW, 2, INK_WHITE);
    return menushape(c, p, "slid", BARX, volumerowy[0] + barinset(), 0);
}

SHPIMAGE rowhighlight()
{
    ARTCANVAS c = artcanvas(HIGHW, HIGHH, ARTKEY);
    artroundrect(c, 0, 0, HIGHW, HIGHH, 6, INK_GLOW + 6);
    artroundrect(c, 2, 2, HIGHW - 4, HIGHH - 4, 5, ARTKEY);
    ARTPALETTE p = menupalette();
    return menushape(c, p, "hlbg", HIGHX, volumerowy[0], 0);
}

SHPIMAGE creditspanel(ARTPALETTE &p)
{
    ARTCANVAS c = artcanvas(CRDTW, CRDTH, ARTKEY);
    menupanelbox(c, 0, 0, CRDTW, CRDTH);
    artrect(c, 10, 8, CRDTW - 20, 2, INK_DARKGOLD);
    artrect(c, 10, CRDTH - 10, CRDTW - 20, 2, INK_DARKGOLD);
    return menushape(c, p, "crdt", CRDTX, CRDTY, 0);
}

void makeoptions(const ARTFONTS &f, const MENUFONTS &m, std::vector<SHPIMAGE> &shapes)
{
    ARTPALETTE p = menupalette();
    ARTCANVAS c = artcanvas(SCREENW, SCREENH, 0);
    background(m, c, p);
    // The bar's colours are handed out before the background is stored,
    // so the palette attached to it holds them.
    SHPIMAGE bar = volumebar(p);
    SHPIMAGE bloc = volumepanel(m, p);
    shapes.push_back(menushape(c, p, "bttm", 0, 0, 1));
    shapes.push_back(menubanner(f, m, p, "bann", "OPTIONS", 100, 14, 400));
    shapes.push_back(menuhelppanel(p, "inst"));
    shapes.push_back(bloc);
    shapes.push_back(bar);
    shapes.push_back(rowhighlight());
    shapes.push_back(switchpanel(m, p));
    shapes.push_back(creditspanel(p));
    // Pictures of the computer players' settings that this screen locates
    // with its bank but does not draw.
    for (const char *tag : {"cpuk", "cpun", "cpup", "cpuf"})
        shapes.push_back(menulabel(m.caption, p, tag, "CPU", 48, 20, INK_STEEL));
    const char *items[OPTIONITEMS] = {
        "ASSISTED FIELDING", "AMERICAN DH", "NATIONAL DH",  "SOUND",
        "RADAR GUN",         "ERRORS",      "FIELDING AID", "CREDITS"};
    for (int i = 0; i < OPTIONITEMS; i++)
        shapes.push_back(carousellabel(m, p, i, items[i]));
    shapes.push_back(choicepicture(m, p, OPTIONITEMS, "ON"));
    shapes.push_back(choicepicture(m, p, OPTIONITEMS + 1, "OFF"));
}

} // namespace

int makeoptionsbank(const ARTFONTS &fonts, const std::string &name, BYTES &bank, std::string &error)
{
    if (name != "options.fsh") {
        error = name + ": not the options screen's bank";
        return 0;
    }
    MENUFONTS m;
    if (!menufonts(m, error)) return 0;
    std::vector<SHPIMAGE> shapes;
    makeoptions(fonts, m, shapes);
    bank = writeshapebank(shapes, "SHPI", &error);
    if (bank.empty()) error = name + ": " + error;
    return !bank.empty();
}
