// discmenus.cpp - the menus' shared palette and pieces, the main menu, the
// carousel's buttons, the spinning ball and the pre-game options.
#include "discmenus.h"
#include "frontend/mainmenu.h"
#include "game/fetext.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace
{

constexpr int SCREENW = 640, SCREENH = 480;

// The help panel: FE_DrawHelp writes 11 lines of 70 characters from 8
// pixels in and 6 down, 11 pixels apart.
constexpr int HELPX = 32, HELPY = 150, HELPW = 576, HELPH = 136;

// The carousel's buttons. Nine of them on the wheel's ellipse stand 119
// pixels apart at the front and 74 (at 0.61 of their size) at the sides of
// the back: 116 pixels wide, neighbours never overlap.
constexpr int BUTTONW = 116, BUTTONH = 56;

// The dialogs' yes/no (and continue/new) buttons, alike in every panel
// that offers them, so that one highlight fits them all.
constexpr int CHOICEX = 240, CHOICEW = 160, CHOICEH = 36;
constexpr int CHOICE1Y = 298, CHOICE2Y = 346;
// The dialog box is 340 by 170 and centred across the 640-pixel screen (150 + 340 + 150). Both
// choice rows, 298 to 333 and 346 to 381, fall inside its rows 232 to 401.
constexpr int DIALOGX = 150, DIALOGY = 232, DIALOGW = 340, DIALOGH = 170;

// The slot list.
constexpr int LISTX = 130, LISTY = 150, LISTW = 380, LISTH = 300;

// The pre-game's setting panels and their choice pictures.
constexpr int SETX = 120, SETY = 245, SETW = 400, SETH = 150;
// The setting choices sit 50 pixels in from each side of the 400-wide setting panel (120 + 50 =
// 170) and 53 rows below its top (245 + 53 = 298).
constexpr int SETCHOICEX = 170, SETCHOICEY = 298, SETCHOICEW = 300, SETCHOICEH = 40;
constexpr int INNX = 230, INNY = 250, INNW = 180, INNH = 120;

// Fills the fixed inks that every menu palette shares: sixteen plain colours, five eight-step
// ramps, two seam colours and six slot colours.
void fillcommon(ARTPALETTE &p)
{
    // These are copied unchanged into entries 0 to 15.
    static const uint32_t plain[16] = {
        0x000000, 0xFFFFFF, 0xA0A0A0, 0xF2B134, 0xC8102E, 0x2B9348, 0xA9C1DC, 0x14213D,
        0x0B1526, 0x1D3557, 0x3A5A8C, 0x6B4E16, 0x8C6A1C, 0xFFD166, 0x505050, 0x787878,
    };
    static const uint32_t slots[6] = {0xF2C53D, 0xD62828, 0x2F6FDE, 0xF0F0F0, 0x2BA84A, 0x262626};
    for (int i = 0; i < 16; i++)
        p.colours[i] = plain[i];
    // Each ramp mixes its two end colours with weight i * 256 / 7, which gives 0, 36, 73, 109,
    // 146, 182, 219 and 256, so entries 0 and 7 get exactly the weights 0 and 256.
    for (int i = 0; i < 8; i++) {
        p.colours[INK_BUTTON + i] = artmix(0x14243F, 0x5679B0, i * 256 / 7);
        p.colours[INK_GLOW + i] = artmix(0x6B4E16, 0xFFE9A8, i * 256 / 7);
        p.colours[INK_PRESSED + i] = artmix(0x0A1222, 0x2A4470, i * 256 / 7);
        p.colours[INK_BALL + i] = artmix(0x707070, 0xFFFFFF, i * 256 / 7);
        p.colours[INK_PANELTEXT + i] = artmix(0x0B1526, 0xFFFFFF, i * 256 / 7);
    }
    // The first seam ink is the one used where the ball is lit, the second where it is shaded;
    // spinningball picks between them.
    p.colours[INK_SEAM] = 0xC41E3A;
    p.colours[INK_SEAM + 1] = 0x7A0012;
    for (int i = 0; i < 6; i++)
        p.colours[INK_SLOT + i] = slots[i];
}

// --- the shared buttons and the ball ------------------------------------------

// Frames 0-4 glow more and more, 5 is plain, 6 pressed.
ARTCANVAS buttonframe(int frame)
{
    // The ARTKEY background keeps everything outside the rounded rim transparent.
    ARTCANVAS c = artcanvas(BUTTONW, BUTTONH, ARTKEY);
    // glow is 0 to 4 for frames 0-4 and -1 otherwise, so frame 5 is neither glowing nor pressed.
    int pressed = frame == 6, glow = frame < 5 ? frame : -1;
    // Glowing frames take rim inks INK_GLOW+3 to INK_GLOW+7, one step per frame. The pressed frame
    // uses INK_PRESSED+6 and the plain frame uses the panel rim.
    int rim = glow >= 0 ? INK_GLOW + 3 + glow : pressed ? INK_PRESSED + 6 : INK_PANELRIM;
    // The rim is two rows shorter than the canvas, so a pressed button can drop 2 pixels and still
    // fit.
    artroundrect(c, 0, pressed ? 2 : 0, BUTTONW, BUTTONH - 2, 16, rim);
    int base = pressed ? INK_PRESSED : INK_BUTTON;
    int inset = glow >= 0 ? 4 : 3;
    // This scratch canvas serves only as a mask: pixels set to 1 mark the inner rounded area to be
    // filled.
    ARTCANVAS fill = artcanvas(BUTTONW, BUTTONH, ARTKEY);
    // Glowing frames are inset by 4, so a 4-pixel rim shows; the other frames are inset by 3.
    artroundrect(fill, inset, inset + (pressed ? 2 : 0), BUTTONW - 2 * inset,
                 BUTTONH - 2 - 2 * inset, 13, 1);
    // The masked area gets a vertical ramp that runs from base+7 at row 0 down to base+0 at row 55
    // (55 * 8 / 56 = 7), changing ink every 7 rows.
    for (int y = 0; y < BUTTONH; y++)
        for (int x = 0; x < BUTTONW; x++)
            if (fill.pixels[(size_t)y * BUTTONW + x] == 1)
                c.pixels[(size_t)y * BUTTONW + x] = (uint8_t)(base + 7 - y * 8 / BUTTONH);
    return c;
}

// A ball turned by angle (1024 a turn): shaded from its upper left, its two
// seams turning about its centre.
void spinningball(ARTCANVAS &c, int cx, int cy, int r, int angle)
{
    // Dividing by 4096 below brings the rotated coordinates back to pixels.
    int32_t s = artsin(angle), k = artcos(angle);
    // Each seam is the rim of a circle of radius 1.25r whose centre lies 1.5r from the ball's
    // middle, so only an arc of it crosses the disc. The two centres lie opposite each other along
    // the turned u axis.
    int bend = r * 5 / 4, off = r * 3 / 2;
    for (int dy = -r; dy <= r; dy++)
        for (int dx = -r; dx <= r; dx++) {
            if (dx * dx + dy * dy > r * r) continue;
            // Light from the upper left: nearer it, lighter.
            int lx = dx + r / 2, ly = dy + r / 2;
            // Shade is 7 at the light point, r/2 left of and above the centre, and falls with the
            // squared distance from it. For r = 17, the right edge (dx 17, dy 0) gives 7 - 689 * 7
            // / 1156 = 7 - 4 = 3.
            int shade = 7 - (lx * lx + ly * ly) * 7 / (4 * r * r);
            int index = INK_BALL + (shade < 0 ? 0 : shade);
            // u and v rotate the offset by the angle, so the seams turn while the shading stays
            // fixed to the screen.
            int u = (dx * k + dy * s) / 4096, v = (-dx * s + dy * k) / 4096;
            int left = (u + off) * (u + off) + v * v, right = (u - off) * (u - off) + v * v;
            // A seam ring is 2 pixels wide: the squared distance from a seam centre must be above
            // (bend-2)² and at most bend².
            int onseam = (left <= bend * bend && left > (bend - 2) * (bend - 2)) ||
                         (right <= bend * bend && right > (bend - 2) * (bend - 2));
            // Seams follow the shading: light seam ink where shade exceeds 3, dark seam ink
            // elsewhere.
            if (onseam) index = shade > 3 ? INK_SEAM : INK_SEAM + 1;
            int x = cx + dx, y = cy + dy;
            // Points that fall off the canvas are dropped, so a ball may be drawn partly outside
            // it.
            if (x >= 0 && y >= 0 && x < c.width && y < c.height)
                c.pixels[(size_t)y * (size_t)c.width + (size_t)x] = (uint8_t)index;
        }
}

// Gives tags "mn00", "mn01" and so on. Numbers above 99 print in more digits, still inside the
// 16-byte buffer.
std::string framename(int i)
{
    char name[16];
    std::snprintf(name, sizeof name, "mn%02d", i);
    return name;
}

// Seven frames of the carousel button in frame order: glow 0-4, plain, then pressed. Only the
// first frame keeps its palette.
void makeballs(std::vector<SHPIMAGE> &shapes)
{
    ARTPALETTE p = menupalette();
    for (int i = 0; i < 7; i++)
        shapes.push_back(menushape(buttonframe(i), p, framename(i).c_str(), 0, 0, i == 0));
}

// Twenty ball frames, each a radius-17 ball centred on a 40 by 40 canvas, which leaves a 3-pixel
// margin.
void makespinball(std::vector<SHPIMAGE> &shapes)
{
    ARTPALETTE p = menupalette();
    for (int i = 0; i < 20; i++) {
        ARTCANVAS c = artcanvas(40, 40, ARTKEY);
        // Angles step by 1024/20 = 51.2 units, truncated: frame 1 is 51 and frame 19 is 972, so
        // the wrap back to frame 0 is a step of 52.
        spinningball(c, 20, 20, 17, i * 1024 / 20);
        shapes.push_back(menushape(c, p, framename(i).c_str(), 0, 0, i == 0));
    }
}

// --- dialogs ------------------------------------------------------------------

// A button of the dialogs, plain or lit, with its text.
// A panel with a title and two plain buttons for the highlights to light.
SHPIMAGE dialogpanel(const MENUFONTS &m, const ARTPALETTE &p, const char *tag,
                     const std::string &title, const char *first, const char *second)
{
    // The panel's two buttons are made unlit by choicebutton and copied into the canvas at their
    // screen place minus the panel's origin: x 90, rows 66 and 114. Only non-ARTKEY pixels are
    // copied, so the panel shows through the buttons' rounded corners.
    ARTCANVAS c = artcanvas(DIALOGW, DIALOGH, ARTKEY);
    menupanelbox(c, 0, 0, DIALOGW, DIALOGH);
    arttextcentre(c, p, m.label, title, DIALOGW / 2, 18, INK_GOLD);
    for (int k = 0; k < 2; k++) {
        SHPIMAGE b = choicebutton(m, p, "", k ? second : first, 0, 0, CHOICEW, CHOICEH, 0);
        int bx = CHOICEX - DIALOGX, by = (k ? CHOICE2Y : CHOICE1Y) - DIALOGY;
        for (int y = 0; y < CHOICEH; y++)
            for (int x = 0; x < CHOICEW; x++) {
                uint8_t v = b.pixels[(size_t)y * CHOICEW + x];
                // No bounds check is made here. The constants keep the buttons inside the panel
                // (90 + 160 ≤ 340, 114 + 36 ≤ 170), and any change to them must keep that true.
                if (v != ARTKEY) c.pixels[(size_t)(by + y) * DIALOGW + (bx + x)] = v;
            }
    }
    return menushape(c, p, tag, DIALOGX, DIALOGY, 0);
}

// --- the main menu ----------------------------------------------------------

void mainbackground(const MENUFONTS &m, ARTCANVAS &c, ARTPALETTE &p)
{
    menubackdrop(c, p, 0x0B1D3A, 0x02060F);
    // A field under the carousel, seen from the stands.
    int grass = artramp(p, 0x1B4332, 0x2D6A4F, 8);
    // The field widens by 3 pixels per row from a half-width of 150 at row 360. Its ink steps
    // through the 8-entry grass ramp as (y-360)*8/120, reaching grass+7 at row 479.
    for (int y = 360; y < SCREENH; y++) {
        int half = 150 + (y - 360) * 3;
        artrect(c, SCREENW / 2 - half, y, 2 * half, 1, grass + (y - 360) * 8 / 120);
    }
    int dirt = artcolour(p, 0x9C6644), chalk = artcolour(p, 0xE9E3D5);
    // Polygon corners are in sixteenths of a pixel, hence the * 16. This diamond is the dirt
    // infield; the next one is a smaller grass diamond inside it.
    artpolygon(
        c, {{320 * 16, 372 * 16}, {440 * 16, 420 * 16}, {320 * 16, 470 * 16}, {200 * 16, 420 * 16}},
        dirt);
    artpolygon(
        c, {{320 * 16, 386 * 16}, {404 * 16, 420 * 16}, {320 * 16, 456 * 16}, {236 * 16, 420 * 16}},
        grass + 4);
    // The four bases sit 4 pixels inside the dirt diamond's corners and are drawn as small chalk
    // diamonds.
    for (auto &b : {std::pair{320, 376}, {436, 420}, {320, 466}, {204, 420}})
        artpolygon(c, artdiamond(b.first, b.second, 5, 0), chalk);
    // Lights on the rim of the stands.
    for (int k = 0; k < 9; k++)
        artdisc(c, 40 + k * 70, 330 - (k % 2) * 6, 3, artcolour(p, 0xFFF3B0));
    arttextcentre(c, p, m.caption,
                  "LEFT/RIGHT turn    ENTER choose    SPACE quick game    ESC quit", SCREENW / 2,
                  440, INK_STEEL);
}

// The row highlights of the slot list stand 4 pixels above and left of
// their line of text.
void slotlist(const MENUFONTS &m, const ARTPALETTE &p, std::vector<SHPIMAGE> &shapes)
{
    ARTCANVAS c = artcanvas(LISTW, LISTH, ARTKEY);
    menupanelbox(c, 0, 0, LISTW, LISTH);
    // Row numbers 1 to 10 go at the box's left edge, 24 rows apart. They are drawn 4 rows above
    // SLOTTEXTY + 24i, which puts their tops level with the row highlights' tops.
    for (int i = 0; i < 10; i++) {
        // Four bytes hold "10" and its terminator.
        char n[4];
        std::snprintf(n, sizeof n, "%d", i + 1);
        arttextcentre(c, p, m.caption, n, 12, SLOTTEXTY + 24 * i - 4, INK_STEEL);
    }
    shapes.push_back(menushape(c, p, "ldbx", LISTX, LISTY, 0));
    // Ten row highlights, tagged mn09 to mn18, each 340 by 20 with a 2-pixel gold rim. They follow
    // the box in the bank.
    for (int i = 0; i < 10; i++) {
        ARTCANVAS h = artcanvas(340, 20, ARTKEY);
        artroundrect(h, 0, 0, 340, 20, 6, INK_MIDGOLD);
        artroundrect(h, 2, 2, 336, 16, 5, INK_PANELMID);
        shapes.push_back(menushape(h, p, framename(9 + i).c_str(), LISTX + SLOTTEXTX - 4,
                                   LISTY + SLOTTEXTY - 4 + 24 * i, 0));
    }
    // Each kind gives a tag suffix, a load title and a new-slot title. For example, "ldsn" reads
    // LOAD A SEASON and "svsn" reads NEW SEASON: PICK A SLOT, and every title goes to the same
    // spot at the top of the list.
    const char *kinds[3][3] = {
        {"sn", "A SEASON", "SEASON"}, {"se", "A SERIES", "SERIES"}, {"pl", "PLAYOFFS", "PLAYOFFS"}};
    for (auto &k : kinds) {
        std::string load = std::string("ld") + k[0], fresh = std::string("sv") + k[0];
        shapes.push_back(menulabel(m.label, p, load.c_str(), std::string("LOAD ") + k[1], 340, 30,
                                   INK_GOLD, LISTX + 20, LISTY + 12));
        shapes.push_back(menulabel(m.label, p, fresh.c_str(),
                                   std::string("NEW ") + k[2] + ": PICK A SLOT", 340, 30, INK_GOLD,
                                   LISTX + 20, LISTY + 12));
    }
}

// Shapes go into the bank in the order they are pushed.
void makegamesetu(const ARTFONTS &f, const MENUFONTS &m, std::vector<SHPIMAGE> &shapes)
{
    ARTPALETTE p = menupalette();
    // This full-screen canvas is filled with 0 rather than ARTKEY, so the backdrop has no
    // transparent pixels. It is the only shape in this bank that keeps its palette.
    ARTCANVAS c = artcanvas(SCREENW, SCREENH, 0);
    mainbackground(m, c, p);
    shapes.push_back(menushape(c, p, "bttm", 0, 0, 1));
    shapes.push_back(menubanner(f, m, p, "bann", "KORVANE '97", 100, 14, 400));
    shapes.push_back(menuhelppanel(p, "inst"));
    // The lit yes/no buttons sit exactly over the plain ones drawn into "rplc" and "quit".
    shapes.push_back(choicebutton(m, p, "ayes", "YES", CHOICEX, CHOICE1Y, CHOICEW, CHOICEH, 1));
    shapes.push_back(choicebutton(m, p, "anno", "NO", CHOICEX, CHOICE2Y, CHOICEW, CHOICEH, 1));
    slotlist(m, p, shapes);
    shapes.push_back(dialogpanel(m, p, "rplc", "REPLACE THIS SLOT?", "YES", "NO"));
    shapes.push_back(dialogpanel(m, p, "quit", "QUIT KORVANE '97?", "YES", "NO"));
    // Each kind gets a continue/new dialog ("blsn" and so on) and its two lit buttons ("cosn",
    // "nesn"), placed on the same rows as yes and no.
    const char *kinds[3][2] = {{"sn", "SEASON"}, {"se", "SERIES"}, {"pl", "PLAYOFFS"}};
    for (auto &k : kinds) {
        std::string bl = std::string("bl") + k[0], co = std::string("co") + k[0],
                    ne = std::string("ne") + k[0];
        shapes.push_back(dialogpanel(m, p, bl.c_str(), k[1], "CONTINUE", "START NEW"));
        shapes.push_back(
            choicebutton(m, p, co.c_str(), "CONTINUE", CHOICEX, CHOICE1Y, CHOICEW, CHOICEH, 1));
        shapes.push_back(
            choicebutton(m, p, ne.c_str(), "START NEW", CHOICEX, CHOICE2Y, CHOICEW, CHOICEH, 1));
    }
    shapes.push_back(menulabel(m.caption, p, "plyg", "PLAY", 64, 24, INK_WHITE));
    const char *items[9] = {"EXHIBITION", "HOME RUN DERBY", "SEASON", "SERIES",  "ALL-STARS",
                            "MANAGER",    "OPTIONS",        "MODEM",  "PLAYOFFS"};
    // The carousel labels take mn00 to mn08, and the slot highlights start at mn09, so the tags in
    // this bank don't clash.
    for (int i = 0; i < 9; i++)
        shapes.push_back(carousellabel(m, p, i, items[i]));
}

// --- the pre-game options -----------------------------------------------------

void pregamebackground(const MENUFONTS &m, ARTCANVAS &c, ARTPALETTE &p)
{
    menubackdrop(c, p, 0x3D1E6D, 0x0D1B2A);
    // Light towers left and right, and the outfield wall.
    int steel = artcolour(p, 0x2B2D42), lamp = artcolour(p, 0xFFF3B0);
    // Two towers stand at x 50 and 590. Each has a 6-wide pole from row 120, a 52 by 26 head, and
    // four lamps 12 pixels apart across the head.
    for (int side = 0; side < 2; side++) {
        int x = side ? 590 : 50;
        artrect(c, x - 3, 120, 6, 260, steel);
        artrect(c, x - 26, 96, 52, 26, steel);
        for (int k = 0; k < 4; k++)
            artdisc(c, x - 18 + k * 12, 109, 4, lamp);
    }
    // The wall is a 6-step ramp over the bottom 100 rows, topped by a 3-row line starting at row
    // 378.
    int wall = artramp(p, 0x1B4332, 0x081C15, 6);
    artvramp(c, 0, 380, SCREENW, 100, wall, 6);
    artrect(c, 0, 378, SCREENW, 3, artcolour(p, 0xFFD166));
    arttextcentre(c, p, m.caption, "LEFT/RIGHT turn    ENTER choose    ESC back", SCREENW / 2, 440,
                  INK_STEEL);
}

// Draws a setting's panel, with the title at the top and the key hint 28 rows above the bottom.
// The value buttons pushed in makepregame all share one place inside it.
SHPIMAGE settingpanel(const MENUFONTS &m, const ARTPALETTE &p, const char *tag,
                      const std::string &title, const std::string &keys)
{
    ARTCANVAS c = artcanvas(SETW, SETH, ARTKEY);
    menupanelbox(c, 0, 0, SETW, SETH);
    arttextcentre(c, p, m.label, title, SETW / 2, 16, INK_GOLD);
    arttextcentre(c, p, m.caption, keys, SETW / 2, SETH - 28, INK_STEEL);
    return menushape(c, p, tag, SETX, SETY, 0);
}

void makepregame(const ARTFONTS &f, const MENUFONTS &m, std::vector<SHPIMAGE> &shapes)
{
    ARTPALETTE p = menupalette();
    ARTCANVAS c = artcanvas(SCREENW, SCREENH, 0);
    pregamebackground(m, c, p);
    shapes.push_back(menushape(c, p, "bttm", 0, 0, 1));
    shapes.push_back(menubanner(f, m, p, "bann", "PRE-GAME", 100, 14, 400));
    shapes.push_back(menuhelppanel(p, "inst"));
    const char *items[8] = {"PLAY BALL",   "INNINGS",      "LINEUPS",     "STADIUM",
                            "BATTING CAM", "FIELDING CAM", "TIME OF DAY", "WIND"};
    // The carousel labels here take mn00 to mn07; the innings numbers use mn08 to mn12.
    for (int i = 0; i < 8; i++)
        shapes.push_back(carousellabel(m, p, i, items[i]));
    const char *innings[5] = {"1", "3", "5", "7", "9"};
    // Each number label is 90 by 66 in the title face. It is centred across the innings panel (230
    // + 45 = 275) and starts 34 rows into it, across the row-64 arrows line.
    for (int i = 0; i < 5; i++)
        shapes.push_back(menulabel(f.title, p, framename(8 + i).c_str(), innings[i], 90, 66,
                                   INK_WHITE, INNX + (INNW - 90) / 2, INNY + 34));
    ARTCANVAS inn = artcanvas(INNW, INNH, ARTKEY);
    menupanelbox(inn, 0, 0, INNW, INNH);
    arttextcentre(inn, p, m.caption, "INNINGS", INNW / 2, 10, INK_GOLD);
    arttextcentre(inn, p, m.caption, "<              >", INNW / 2, 64, INK_STEEL);
    shapes.push_back(menushape(inn, p, "innk", INNX, INNY, 0));
    // A glow rounded rectangle has its inside cut back to ARTKEY. This leaves a 3-pixel frame of
    // the same size and place as the innings panel.
    ARTCANVAS ring = artcanvas(INNW, INNH, ARTKEY);
    artroundrect(ring, 0, 0, INNW, INNH, 12, INK_GLOW + 6);
    artroundrect(ring, 3, 3, INNW - 6, INNH - 6, 10, ARTKEY);
    shapes.push_back(menushape(ring, p, "inni", INNX, INNY, 0));
    const std::string updown = "UP/DOWN change, ENTER keep, ESC undo";
    shapes.push_back(settingpanel(m, p, "camk", "BATTING CAMERA", updown));
    shapes.push_back(settingpanel(m, p, "auto", "FIELDING CAMERA", updown));
    shapes.push_back(settingpanel(m, p, "time", "TIME OF DAY", updown));
    shapes.push_back(settingpanel(m, p, "blk1", "WIND", "LEFT/RIGHT change, ENTER keep, ESC undo"));
    // Batting camera: three heights. Fielding camera: the zone camera
    // (bit 10), then following at three heights, then automatic.
    const char *choices[][2] = {
        {"caml", "LOW"},          {"camm", "MEDIUM"},      {"camh", "HIGH"},
        {"lock", "ZONE (FIXED)"}, {"autl", "FOLLOW: LOW"}, {"autm", "FOLLOW: MEDIUM"},
        {"auth", "FOLLOW: HIGH"}, {"auta", "AUTOMATIC"},   {"dayb", "DAY GAME"},
        {"nitb", "NIGHT GAME"},   {"blkn", "WIND ON"},     {"blkf", "WIND OFF"},
    };
    // All twelve choice buttons share one place inside the setting panels; only their tags tell
    // them apart.
    for (auto &ch : choices)
        shapes.push_back(
            choicebutton(m, p, ch[0], ch[1], SETCHOICEX, SETCHOICEY, SETCHOICEW, SETCHOICEH, 1));
}

// These wrap the ball makers in the MENUBANK signature; the fonts are ignored.
void balls(const ARTFONTS &, const MENUFONTS &, std::vector<SHPIMAGE> &s)
{
    makeballs(s);
}
void spinball(const ARTFONTS &, const MENUFONTS &, std::vector<SHPIMAGE> &s)
{
    makespinball(s);
}

// Maps bank file names to their makers; makemainbank searches this table by name.
const MENUBANK mainbanks[] = {
    {"gamesetu.fsh", makegamesetu},
    {"balls.fsh", balls},
    {"spinball.fsh", spinball},
    {"pregame.fsh", makepregame},
};

} // namespace

// Draws a rounded rim, then fills rows 3 to h-4 with inks that step down by (row-3)*5/(h-6). For h
// = 36 that runs from base at row 3 to base-4 at row 32. Lit buttons use the glow ramp with black
// text; plain ones use the button ramp with white text.
SHPIMAGE choicebutton(const MENUFONTS &m, const ARTPALETTE &p, const char *tag,
                      const std::string &text, int x, int y, int w, int h, int lit)
{
    ARTCANVAS c = artcanvas(w, h, ARTKEY);
    artroundrect(c, 0, 0, w, h, 10, lit ? INK_GLOW + 7 : INK_PANELRIM);
    for (int row = 3; row < h - 3; row++)
        artrect(c, 3, row, w - 6, 1,
                (lit ? INK_GLOW + 6 : INK_BUTTON + 5) - (row - 3) * 5 / (h - 6));
    int ink = lit ? INK_BLACK : INK_WHITE;
    // The text is centred vertically using the face's line height.
    arttextcentre(c, p, m.label, text, w / 2, (h - m.label.lineheight) / 2, ink);
    return menushape(c, p, tag, x, y, 0);
}

// The text table's two league names stand at 34 and 35, before the free
// agents.
constexpr int32_t FET_LEAGUENAMES = 34;

// Any league other than 0 reads entry 35. The unsigned char cast keeps toupper's argument in range
// for bytes above 127.
std::string leaguename(int league)
{
    std::string name = fetexttab[league == 0 ? FET_LEAGUENAMES : FET_LEAGUENAMES + 1].text;
    for (char &c : name)
        c = (char)std::toupper((unsigned char)c);
    return name + " LEAGUE";
}

// Divisions 0-2 are league 0's East, Central and West (clubs 0-4, 5-9,
// 10-13), 3-5 league 1's alike.
std::string divisionname(int division)
{
    static const char *const parts[3] = {"EAST", "CENTRAL", "WEST"};
    // Out-of-range divisions fall back to 0. d/3 picks the league and d%3 the part, so division 4
    // gives league 1's CENTRAL.
    int d = division < 0 || division > 5 ? 0 : division;
    return leaguename(d / 3) + " " + parts[d % 3];
}

ARTPALETTE menupalette(int end)
{
    // fillcommon then overwrites the shared inks in the palette that artpalette made.
    ARTPALETTE p = artpalette(0, end);
    fillcommon(p);
    // No picture paints with the transparent entry, but the screens' text
    // ramps run from their colour to it: the panels' fill gives smooth edges.
    p.colours[ARTKEY] = p.colours[INK_PANEL];
    p.next = MENUCOMMON;
    return p;
}

// Both sizes come from one face. The && stops at the first failure, leaving its message in error,
// so the result is 1 only if both fonts loaded.
int menufonts(MENUFONTS &fonts, std::string &error)
{
    return artfont("DejaVuSans-Bold.ttf", 20, fonts.label, error) &&
           artfont("DejaVuSans-Bold.ttf", 15, fonts.caption, error);
}

void menubackdrop(ARTCANVAS &c, ARTPALETTE &p, uint32_t top, uint32_t bottom)
{
    // Covers the whole canvas with a 24-step ramp from the top colour to the bottom colour.
    artvramp(c, 0, 0, c.width, c.height, artramp(p, top, bottom, 24), 24);
}

void menupanelbox(ARTCANVAS &c, int x, int y, int w, int h)
{
    // Draws a 3-pixel gold rim around the panel fill; the inner radius of 10 follows the outer
    // radius of 12.
    artroundrect(c, x, y, w, h, 12, INK_MIDGOLD);
    artroundrect(c, x + 3, y + 3, w - 6, h - 6, 10, INK_PANEL);
}

void menuhint(ARTCANVAS &c, const ARTPALETTE &p, const MENUFONTS &m, const std::string &text,
              int y)
{
    // Where the screens letter "F1-HELP", and the room kept before it.
    constexpr int HELPLABELX = 580, HELPLABELY = 470, GAP = 10;
    // Text is centred unless its line reaches below row 470 and its right end passes 570. It is
    // then shifted left to end at 570. If that would start it left of 10, it is centred again and
    // lifted to end at row 470. For example, a width of 600 gives x 20, then -30, so the text
    // stays at x 20 and moves up.
    int w = arttextwidth(m.caption, text);
    int x = (c.width - w) / 2;
    if (y + m.caption.lineheight > HELPLABELY && x + w > HELPLABELX - GAP) {
        x = HELPLABELX - GAP - w;
        if (x < GAP) {
            x = (c.width - w) / 2;
            y = HELPLABELY - m.caption.lineheight;
        }
    }
    arttext(c, p, m.caption, text, x, y, INK_STEEL);
}

SHPIMAGE menubanner(const ARTFONTS &f, const MENUFONTS &, const ARTPALETTE &p, const char *tag,
                    const std::string &title, int x, int y, int width)
{
    // The banner is 58 rows high; its MENUFONTS argument is unused. The title, in the heading face
    // with a shadow, sits 2 rows above the middle, and a 2-row rule runs at row 46.
    constexpr int H = 58;
    ARTCANVAS c = artcanvas(width, H, ARTKEY);
    artroundrect(c, 0, 0, width, H, 14, INK_MIDGOLD);
    artroundrect(c, 3, 3, width - 6, H - 6, 12, INK_PANEL);
    artrect(c, 14, H - 12, width - 28, 2, INK_DARKGOLD);
    arttextshadow(c, p, f.heading, title, width / 2, (H - f.heading.lineheight) / 2 - 2, INK_WHITE,
                  INK_BLACK);
    return menushape(c, p, tag, x, y, 0);
}

SHPIMAGE menuhelppanel(const ARTPALETTE &p, const char *tag)
{
    ARTCANVAS c = artcanvas(HELPW, HELPH, ARTKEY);
    // The text and the "F1-HELP" label are written by the screens.
    menupanelbox(c, 0, 0, HELPW, HELPH);
    return menushape(c, p, tag, HELPX, HELPY, 0);
}

SHPIMAGE menushape(const ARTCANVAS &c, const ARTPALETTE &p, const char *tag, int x, int y,
                   int palette)
{
    // The hot spot is the canvas centre. When palette is 0, the shape drops the palette that
    // artshape gave it.
    SHPIMAGE s = artshape(c, p, tag, x, y);
    s.cx = (int16_t)(c.width / 2);
    s.cy = (int16_t)(c.height / 2);
    if (!palette) {
        s.palettetype = 0;
        s.palette.clear();
    }
    return s;
}

SHPIMAGE menulabel(const ARTFONT &font, const ARTPALETTE &p, const char *tag,
                   const std::string &text, int width, int height, int ink, int x, int y)
{
    ARTCANVAS c = artcanvas(width, height, ARTKEY);
    int ty = (height - font.lineheight) / 2;

    // The black shadow, offset 2 right and 2 down, is drawn first so the ink covers it.
    arttextcentre(c, p, font, text, width / 2 + 2, ty + 2, INK_BLACK);
    arttextcentre(c, p, font, text, width / 2, ty, ink);
    return menushape(c, p, tag, x, y, 0);
}

namespace
{

// The first and last rows a text's letters ink, from the line's top.
void inkrows(const ARTFONT &font, const std::string &text, int *top, int *bottom)
{
    *top = font.lineheight;
    *bottom = 0;
    // The range starts empty, with top at the line height and bottom at 0. Every inked glyph pixel
    // widens it, with rows counted as the glyph's yoffset plus the row.
    for (unsigned char ch : text) {
        // Bytes above 127 and characters the face lacks add nothing.
        if (ch >= 128 || font.glyphof[ch] < 0) continue;
        const FONTGLYPH &g = font.desc.glyphs[(size_t)font.glyphof[ch]];
        for (int gy = 0; gy < g.height; gy++)
            for (int gx = 0; gx < g.width; gx++)
                if (g.levels[(size_t)gy * (size_t)g.width + (size_t)gx]) {
                    *top = std::min(*top, g.yoffset + gy);
                    *bottom = std::max(*bottom, g.yoffset + gy);
                }
    }
    // With no inked pixel at all, both results are 0.
    if (*bottom < *top) *top = *bottom = 0;
}

} // namespace

// A carousel item's label: in the button face when it fits, else in the
// smaller face, else in the smaller face on two lines broken at the space
// nearest the middle.
SHPIMAGE carousellabel(const MENUFONTS &m, const ARTPALETTE &p, int i, const char *text)
{
    std::string t = text;
    // The first try uses the button face, with 4 pixels spare on each side.
    if (arttextwidth(m.label, t) <= CAROUSELLABELW - 8)
        return menulabel(m.label, p, framename(i).c_str(), t, CAROUSELLABELW, CAROUSELLABELH,
                         INK_WHITE);
    // The second try uses the smaller face. It is also used, however wide, when the text has no
    // space to break at.
    if (arttextwidth(m.caption, t) <= CAROUSELLABELW - 8 || t.find(' ') == std::string::npos)
        return menulabel(m.caption, p, framename(i).c_str(), t, CAROUSELLABELW, CAROUSELLABELH,
                         INK_WHITE);
    size_t best = std::string::npos;
    // Picks the space nearest the middle index, and a tie keeps the earlier one. "HOME RUN DERBY"
    // has 14 characters, so the middle is 7; its spaces at 4 and 8 are 3 and 1 away, which gives
    // "HOME RUN" and "DERBY".
    for (size_t k = t.find(' '); k != std::string::npos; k = t.find(' ', k + 1))
        if (best == std::string::npos ||
            (k > t.size() / 2 ? k - t.size() / 2 : t.size() / 2 - k) <
                (best > t.size() / 2 ? best - t.size() / 2 : t.size() / 2 - best))
            best = k;
    std::string lines[2] = {t.substr(0, best), t.substr(best + 1)};
    // The two lines by their letters' own rows, a clear gap between them
    // and the pair, shadows and all, in the middle of the label: set by
    // the face's line height they touched, and the lower one stood on the
    // button's rim ("HOME RUN DERBY").
    int top[2], bottom[2];
    for (int l = 0; l < 2; l++)
        inkrows(m.caption, lines[l], &top[l], &bottom[l]);
    constexpr int GAP = 4, SHADOW = 2;
    // tall counts both lines' inked rows, the gap, and the shadow's 2 rows.
    int tall = (bottom[0] - top[0] + 1) + GAP + (bottom[1] - top[1] + 1) + SHADOW;
    int y[2];
    y[0] = (CAROUSELLABELH - tall) / 2 - top[0];
    y[1] = y[0] + bottom[0] + 1 + GAP - top[1];
    ARTCANVAS c = artcanvas(CAROUSELLABELW, CAROUSELLABELH, ARTKEY);
    for (int l = 0; l < 2; l++) {
        arttextcentre(c, p, m.caption, lines[l], CAROUSELLABELW / 2 + SHADOW, y[l] + SHADOW,
                      INK_BLACK);
        arttextcentre(c, p, m.caption, lines[l], CAROUSELLABELW / 2, y[l], INK_WHITE);
    }
    return menushape(c, p, framename(i).c_str(), 0, 0, 0);
}

// Returns 1 after filling shapes from the matching maker, and 0 with shapes untouched when the
// name is not in mainbanks.
int makemainbank(const ARTFONTS &f, const MENUFONTS &m, const std::string &name,
                 std::vector<SHPIMAGE> &shapes)
{
    for (const MENUBANK &b : mainbanks)
        if (name == b.name) {
            b.make(f, m, shapes);
            return 1;
        }
    return 0;
}

std::vector<std::string> menubanknames()
{
    // The list holds 14 fixed names, then FLAG00A.fsh to FLAG29B.fsh (60 names, A before B for
    // each team), then the series, manager, season and derby lists.
    std::vector<std::string> names = {
        "gamesetu.fsh", "balls.fsh",    "spinball.fsh", "teamsele.fsh", "chooseco.fsh",
        "alstarco.fsh", "choosepo.fsh", "pregame.fsh",  "stadiums.fsh", "stadiump.fsh",
        "stadium1.fsh", "stadium2.fsh", "stadium3.fsh", "stadium4.fsh"};
    for (int team = 0; team < 30; team++)
        for (char side : {'A', 'B'}) {
            char name[16];
            // "FLAG29B.fsh" is 11 characters, which fits the 16-byte buffer.
            std::snprintf(name, sizeof name, "FLAG%02d%c.fsh", team, side);
            names.push_back(name);
        }
    for (const std::string &name : seriesbanknames())
        names.push_back(name);
    for (const std::string &name : managerbanknames())
        names.push_back(name);
    for (const std::string &name : seasonbanknames())
        names.push_back(name);
    for (const std::string &name : derbybanknames())
        names.push_back(name);
    return names;
}

int makemenubank(const ARTFONTS &fonts, const std::string &name, BYTES &bank, std::string &error)
{
    MENUFONTS m;
    // The fonts are loaded afresh on each call; a failure returns 0 with artfont's message.
    if (!menufonts(m, error)) return 0;
    std::vector<SHPIMAGE> shapes;
    // Makers are tried in order, and the && stops at the first one that claims the name, so a name
    // known to two makers goes to the earlier one.
    if (!makemainbank(fonts, m, name, shapes) && !maketeambank(fonts, m, name, shapes) &&
        !makeparkbank(fonts, m, name, shapes) && !makeseriesbank(fonts, m, name, shapes) &&
        !makemanagerbank(fonts, m, name, shapes) && !makeseasonbank(fonts, m, name, shapes) &&
        !makederbybank(fonts, m, name, shapes)) {
        error = name + ": no such menu bank";
        return 0;
    }
    bank = writeshapebank(shapes, "SHPI", &error);
    // An empty bank is treated as failure, and the bank name is prefixed to the error
    // writeshapebank left.
    if (bank.empty()) error = name + ": " + error;
    return !bank.empty();
}
