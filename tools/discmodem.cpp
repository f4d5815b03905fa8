// discmodem.cpp - the link set-up screen's bank and the modem profiles.
#include "discmodem.h"
#include "discmenus.h"
#include "shpwrite.h"
#include "link/modemcfg.h"

#include <cstdio>
#include <cstring>

namespace
{

// The background canvas covers the whole 640 x 480 screen; only this shape is stored at (0, 0).
constexpr int SCREENW = 640, SCREENH = 480;
// The items sit 20 pixels inside each side of the main panel: ITEMX = 190 and ITEMW = 260.
constexpr int ITEMX = MODEMMENUX + 20, ITEMW = MODEMMENUW - 40, ITEMH = 44;
// Items start 40 below the panel's top and repeat every 56 rows: tops 150, 206, 262 and 318, so
// the last ends at 362, inside the panel's bottom at 390.
constexpr int ITEMTOP = MODEMMENUY + 40, ITEMSTEP = 56;
// The message boxes are centred on the screen: 160 + 320 / 2 = 320 and 180 + 120 / 2 = 240.
constexpr int BOXX = 160, BOXY = 180, BOXW = 320, BOXH = 120;
// The order sets the rows of the main panel and the tags mn07 to mn10 of the lit items.
const char *const ITEMS[4] = {"DIAL DIRECTORY", "DIRECT CABLE", "WAIT FOR A CALL",
                              "MODEM SETTINGS"};
// Field i is lettered at row 20 + 30 * i of the settings panel, and its frame, tag mn0i, is placed
// at the same step.
const char *const FIELDS[7] = {"MODEM",       "PORT",        "SPEED",  "INTERRUPT",
                               "INIT STRING", "DIAL PREFIX", "DIALING"};

// Tags are "mn" with two digits: 0-6 are the settings rows, 7-10 the lit items and 11 up the
// directory rows.
std::string tagof(int i)
{
    char tag[8];
    std::snprintf(tag, sizeof tag, "mn%02d", i);
    return tag;
}

void background(const MENUFONTS &m, ARTCANVAS &c, ARTPALETTE &p)
{
    menubackdrop(c, p, 0x14213D, 0x05070F);
    // Two machines and the line between them, faint under the panels.
    int dim = artcolour(p, 0x24365C);
    artroundrect(c, 40, 200, 70, 50, 6, dim);
    artroundrect(c, 530, 200, 70, 50, 6, dim);
    // Each dash is 6 wide every 12 pixels, filling the gap from the left box's right edge (40 +
    // 70) to the right box's left edge at 530.
    for (int x = 110; x < 530; x += 12)
        artrect(c, x, 224, 6, 3, dim);
    arttextcentre(c, p, m.caption, "UP/DOWN move    ENTER choose    ESC back", SCREENW / 2, 440,
                  INK_STEEL);
}

SHPIMAGE mainpanel(const MENUFONTS &m, const ARTPALETTE &p)
{
    ARTCANVAS c = artcanvas(MODEMMENUW, MODEMMENUH, ARTKEY);
    menupanelbox(c, 0, 0, MODEMMENUW, MODEMMENUH);
    // The steel labels go where the lit items will cover them. For item 1 that is panel row 40 +
    // 56 = 96, plus the offset that centres the line in the 44-row item.
    for (int i = 0; i < 4; i++)
        arttextcentre(c, p, m.label, ITEMS[i], MODEMMENUW / 2,
                      ITEMTOP - MODEMMENUY + i * ITEMSTEP + (ITEMH - m.label.lineheight) / 2,
                      INK_STEEL);
    return menushape(c, p, "strt", MODEMMENUX, MODEMMENUY, 0);
}

SHPIMAGE menuitem(const MENUFONTS &m, const ARTPALETTE &p, int i)
{
    ARTCANVAS c = artcanvas(ITEMW, ITEMH, ARTKEY);
    // The rim is the brightest glow shade. The rows inside shade downward: row 3 gives INK_GLOW +
    // 6, and row 40 gives 6 - 37 * 5 / 38 = INK_GLOW + 2.
    artroundrect(c, 0, 0, ITEMW, ITEMH, 10, INK_GLOW + 7);
    for (int row = 3; row < ITEMH - 3; row++)
        artrect(c, 3, row, ITEMW - 6, 1, INK_GLOW + 6 - (row - 3) * 5 / (ITEMH - 6));
    arttextcentre(c, p, m.label, ITEMS[i], ITEMW / 2, (ITEMH - m.label.lineheight) / 2, INK_BLACK);
    // The item is stored at screen coordinates, so it lies exactly over its steel label in the
    // main panel.
    return menushape(c, p, tagof(7 + i).c_str(), ITEMX, ITEMTOP + i * ITEMSTEP, 0);
}

SHPIMAGE directorypanel(const MENUFONTS &m, const ARTPALETTE &p)
{
    ARTCANVAS c = artcanvas(MODEMPANELW, MODEMDIRH, ARTKEY);
    menupanelbox(c, 0, 0, MODEMPANELW, MODEMDIRH);
    arttext(c, p, m.caption, "NAME", 55, 28, INK_GOLD);
    arttext(c, p, m.caption, "NUMBER", 326, 28, INK_GOLD);
    arttextcentre(c, p, m.caption, "ENTER edit    BUTTON 2 dial    ESC back", MODEMPANELW / 2,
                  MODEMDIRH - 26, INK_STEEL);
    return menushape(c, p, "name", MODEMPANELX, MODEMPANELY, 0);
}

SHPIMAGE rowframe(const std::string &tag, int x, int y, int w, int h)
{
    ARTCANVAS c = artcanvas(w, h, ARTKEY);
    // The inner rect is cut back to ARTKEY, leaving a hollow 2-pixel ring so the row's text
    // beneath it shows through.
    artroundrect(c, 0, 0, w, h, 6, INK_GLOW + 6);
    artroundrect(c, 2, 2, w - 4, h - 4, 5, ARTKEY);
    // The frame uses only common entries, so a fresh menupalette serves in place of the screen's.
    ARTPALETTE p = menupalette();
    return menushape(c, p, tag.c_str(), x, y, 0);
}

SHPIMAGE settingspanel(const MENUFONTS &m, const ARTPALETTE &p)
{
    ARTCANVAS c = artcanvas(MODEMPANELW, MODEMSETH, ARTKEY);
    menupanelbox(c, 0, 0, MODEMPANELW, MODEMSETH);
    for (int i = 0; i < 7; i++)
        arttext(c, p, m.caption, FIELDS[i], 40, 20 + 30 * i, INK_GOLD);
    return menushape(c, p, "blok", MODEMPANELX, MODEMPANELY, 0);
}

SHPIMAGE messagebox(const MENUFONTS &m, const ARTPALETTE &p, const char *tag, const char *title,
                    const char *hint)
{
    ARTCANVAS c = artcanvas(BOXW, BOXH, ARTKEY);
    menupanelbox(c, 0, 0, BOXW, BOXH);
    arttextcentre(c, p, m.label, title, BOXW / 2, 30, INK_WHITE);
    // A null hint leaves the bottom line empty, as in the connected box.
    if (hint) arttextcentre(c, p, m.caption, hint, BOXW / 2, BOXH - 34, INK_STEEL);
    return menushape(c, p, tag, BOXX, BOXY, 0);
}

void makemodembank(const ARTFONTS &f, const MENUFONTS &m, std::vector<SHPIMAGE> &shapes)
{
    ARTPALETTE p = menupalette();
    ARTCANVAS c = artcanvas(SCREENW, SCREENH, 0);
    background(m, c, p);
    // Only the background carries the palette (last argument 1); every other shape passes 0.
    shapes.push_back(menushape(c, p, "bttm", 0, 0, 1));
    shapes.push_back(menubanner(f, m, p, "banm", "LINK PLAY", 100, 14, 400));
    shapes.push_back(menubanner(f, m, p, "bans", "MODEM SETTINGS", 100, 14, 400));
    shapes.push_back(menuhelppanel(p, "inst"));
    shapes.push_back(mainpanel(m, p));
    for (int i = 0; i < 4; i++)
        shapes.push_back(menuitem(m, p, i));
    shapes.push_back(directorypanel(m, p));
    for (int i = 0; i < DIALENTRIES; i++)
        shapes.push_back(
            rowframe(tagof(11 + i), MODEMPANELX + 45, MODEMPANELY + 52 + 24 * i, 540, 22));
    shapes.push_back(settingspanel(m, p));
    for (int i = 0; i < 7; i++)
        shapes.push_back(rowframe(tagof(i), MODEMPANELX + 20, MODEMPANELY + 14 + 30 * i, 560, 26));
    shapes.push_back(messagebox(m, p, "wtng", "WAITING FOR A CALL", "ESC cancels"));
    shapes.push_back(messagebox(m, p, "eror", "NO CONNECTION", "ENTER or ESC"));
    shapes.push_back(messagebox(m, p, "clbx", "CALLING", "ESC cancels"));
    shapes.push_back(messagebox(m, p, "conn", "CONNECTED", nullptr));
}

MODEM_PROFILE profile(const char *name, const char *init, const char *prefix)
{
    // r{} zeroes the whole struct. Copying at most size - 1 keeps the last byte zero, so every
    // string stays terminated even when it is cut short.
    MODEM_PROFILE r{};
    std::strncpy(r.name, name, sizeof r.name - 1);
    std::strncpy(r.init, init, sizeof r.init - 1);
    std::strncpy(r.dialprefix, prefix, sizeof r.dialprefix - 1);
    r.speedcode = 9;
    return r;
}

} // namespace

int makemodemfile(const ARTFONTS &fonts, const std::string &name, BYTES &out, std::string &error)
{
    if (name == "modems.cfg") {
        // The emulated modem answers after one ring (S0 is set by the
        // answer command) and waits a minute for the carrier.
        const MODEM_PROFILE profiles[3] = {profile("Direct Cable", "", ""),
                                           profile("Hayes Compatible", "ATZ", "ATD"),
                                           profile("Emulated Modem", "ATZS7=60S11=55", "ATD")};
        // The file is the three structs' bytes in memory order, padding included.
        const uint8_t *b = (const uint8_t *)profiles;
        out.assign(b, b + sizeof profiles);
        return 1;
    }
    if (name != "modem.fsh") {
        error = name + ": not a file of the link set-up";
        return 0;
    }
    MENUFONTS m;
    // The fonts are loaded first; when that fails, menufonts' reason is returned unchanged.
    if (!menufonts(m, error)) return 0;
    std::vector<SHPIMAGE> shapes;
    makemodembank(fonts, m, shapes);
    out = writeshapebank(shapes, "SHPI", &error);
    // An empty bank means writeshapebank failed; its reason is prefixed with the file's name.
    if (out.empty()) error = name + ": " + error;
    return !out.empty();
}
