// panelart.cpp - the match panels' pictures of the sample disc: device
// icons in the slot colours, the controls help pages and the half-inning
// backgrounds.
#include "panelart.h"
#include "vcrart.h"

namespace
{

enum : int {
    INK_BLACK = 0,
    INK_BOX = 146,
    INK_TEXT = 154,
    INK_TITLE = 145,
    INK_VALUE = 240,
    INK_GREY = 157,
    INK_GREEN = 241,
    INK_CYAN = 101,
    // Not a colour: the panels' blitter darkens what lies beneath through
    // a shade table where a background picture holds it.
    INK_SHADE = 254,
};

// The slot colours by slot letter Y, R, B, W, G, K.
const int SLOTINKS[6] = {INK_TITLE, INK_VALUE, INK_GREEN, INK_TEXT, INK_CYAN, INK_GREY};

ARTPALETTE panelpalette()
{
    ARTPALETTE p = artpalette(0, 255);
    for (uint32_t &c : p.colours)
        c = 0;
    for (int i = 0; i < NUMPANELINKS; i++)
        p.colours[PANELINKS[i].index] = PANELINKS[i].rgb;
    p.next = 255;
    return p;
}

SHPIMAGE panelshape(const ARTCANVAS &canvas, const ARTPALETTE &palette, const char *name)
{
    SHPIMAGE s = artshape(canvas, palette, name, 0, 0);
    // Room after the pixels for what the single-image reader takes with
    // them: the palette record and this note.
    s.comment = "Korvane match panel art, sample disc";
    return s;
}

// Device icons, 64 x 32 (the panel shows them so at 640x480 and scaled to
// 40 x 20 and 30 x 15 where it has less room): keyboard, pad, joystick,
// mouse. Drawn on a grid of 40 x 20 units, eight fifths of a pixel each.
constexpr int ICONW = 64, ICONH = 32;
int u(int units)
{
    return units * 8 / 5;
}
void drawkeyboard(ARTCANVAS &c, int ink)
{
    artroundrect(c, u(1), u(4), u(38), u(14), u(2), ink);
    for (int row = 0; row < 2; row++)
        for (int k = 0; k < 6; k++)
            artrect(c, u(4 + k * 6), u(7 + row * 5), u(4), u(3), INK_BLACK);
}
void drawpad(ARTCANVAS &c, int ink)
{
    artroundrect(c, u(2), u(4), u(36), u(13), u(6), ink);
    artrect(c, u(7), u(9), u(7), u(2), INK_BLACK);
    artrect(c, u(9), u(7), u(2), u(7), INK_BLACK);
    artdisc(c, u(28), u(8), u(2), INK_BLACK);
    artdisc(c, u(32), u(12), u(2), INK_BLACK);
}
void drawjoystick(ARTCANVAS &c, int ink)
{
    artroundrect(c, u(8), u(13), u(24), u(6), u(2), ink);
    artline(c, u(20), u(14), u(20), u(4), u(3), ink);
    artdisc(c, u(20), u(4), u(3), ink);
}
void drawmouse(ARTCANVAS &c, int ink)
{
    artroundrect(c, u(12), u(2), u(16), u(17), u(7), ink);
    artline(c, u(20), u(3), u(20), u(9), u(1), INK_BLACK);
    artline(c, u(13), u(9), u(27), u(9), u(1), INK_BLACK);
}
void drawarrow(ARTCANVAS &c)
{
    artline(c, u(4), u(10), u(30), u(10), u(4), INK_TEXT);
    artpolygon(c, {{u(30) * 16, u(3) * 16}, {u(38) * 16, u(10) * 16}, {u(30) * 16, u(17) * 16}},
               INK_TEXT);
}

void controlimages(std::vector<SHPIMAGE> &images)
{
    ARTPALETTE palette = panelpalette();
    void (*const draw[4])(ARTCANVAS &, int) = {drawkeyboard, drawpad, drawjoystick, drawmouse};
    for (int i = 0; i < 25; i++) {
        ARTCANVAS c = artcanvas(ICONW, ICONH, ARTKEY);
        if (i < 24)
            draw[i / 6](c, SLOTINKS[i % 6]);
        else
            drawarrow(c);
        images.push_back(panelshape(c, palette, CONTROLTAGS[i]));
    }
}

// Each page's device, with the keys or buttons that are its buttons 1, 2
// and 3 (the pages speak of those alone).
const char *const DEVICES[5] = {"Key set 1: button 1 Enter, 2 /, 3 .",
                                "Key set 2: button 1 H, 2 G, 3 F", "Game pad: button 1 A, 2 B, 3 X",
                                "Two-button stick: 3 is both at once",
                                "Four-button stick: buttons 1, 2, 3"};
const char *const TOPICS[5] = {"Fielding", "Running", "Batting", "Pitching", "Managing"};
// What the buttons do, by page: the controls the match reads (the README's
// table says the same).
constexpr int HELPLINECOUNT = 5;
const char *const HELPLINES[5][HELPLINECOUNT] = {
    {"Stick: run to the ball", "Button 1 + stick: throw to a base",
     "Button 3 + stick: a hard throw", "Up 2nd, left 3rd, right 1st, down home",
     "Button 2: take another fielder"},
    {"Batter's button 1 + right, up, left,", "down: lead off 1st, 2nd, 3rd, all;",
     "held: the runner steals at the pitch", "Batter's button 3: back to the base",
     "Button 2: run a runner yourself"},
    {"Button 1: swing; up: power swing", "Button 1 + left/right: aim the swing", "Button 3: bunt",
     "Stick: move in the batter's box", ""},
    {"Button 1: fastball; up: change-up", "Button 1 + left/right: break in/away",
     "Button 3 + up: knuckle, down: sinker", "Button 3 + left/right: curve",
     "Button 2 + stick: pick-off throw"},
    {"Button + stick: the manager's orders", "Esc: pause menu", "Tab: controllers",
     "F1, F2, F3: cameras", ""},
};

// The same, short enough for the low resolution's pages: four lines in the
// small face, every control of the page's own lines said.
constexpr int LOWLINECOUNT = 4;
const char *const LOWLINES[5][LOWLINECOUNT] = {
    {"Dir: fielder; B2: next", "B1/B3+dir: throw to", "up 2nd, left 3rd,", "right 1st, down home"},
    {"B1+dir: lead, steal", "B3+dir: back", "B2: run him yourself", ""},
    {"B1: swing, up power", "B1+left/right: aim", "B3: bunt", "Dir: move in the box"},
    {"B1: fast, up change", "B1+l/r: break; B3+u/d:", "knuckle/sinker, l/r curve",
     "B2+dir: pick-off"},
    {"Button+dir: manager", "Esc: pause", "Tab: controllers", "F1, F2, F3: cameras"},
};
const char *const LOWDEVICES[5] = {"Keys 1: B1-3 Enter / .", "Keys 2: B1-3 H G F",
                                   "Pad: B1-3 A B X", "Stick: B3 both at once",
                                   "4-button stick: B1 B2 B3"};

// A line of a help page in the width of the page, its margins kept; one
// that is not is refused rather than drawn cut.
int fitsline(const ARTFONT &font, const char *text, int x, int w, std::string &error)
{
    if (arttextwidth(font, text) <= w - 2 * x) return 1;
    error = std::string("help line \"") + text + "\" is wider than its page (" +
            std::to_string(arttextwidth(font, text)) + " pixels of " + std::to_string(w - 2 * x) +
            ")";
    return 0;
}

int helpimages(const ARTFONTS &fonts, int low, std::vector<SHPIMAGE> &images, std::string &error)
{
    ARTPALETTE palette = panelpalette();
    // Room for the widest line with its margins on both sides.
    int w = low ? 204 : 420, h = low ? 150 : 260;
    const ARTFONT &title = low ? fonts.small : fonts.heading;
    const ARTFONT &body = low ? fonts.small : fonts.body;
    for (int row = 0; row < 5; row++)
        for (int page = 0; page < 5; page++) {
            // Lettered on the panel's shade: the field shows through.
            ARTCANVAS c = artcanvas(w, h, INK_SHADE);
            artrect(c, 0, 0, w, 2, INK_TITLE);
            artrect(c, 0, h - 2, w, 2, INK_TITLE);
            int y = low ? 4 : 10;
            arttextcentre(c, palette, title, TOPICS[page], w / 2, y, INK_TITLE);
            y += title.lineheight + (low ? 2 : 6);
            const char *device = low ? LOWDEVICES[row] : DEVICES[row];
            if (!fitsline(body, device, 2, w, error)) return 0;
            arttextcentre(c, palette, body, device, w / 2, y, INK_VALUE);
            y += body.lineheight + (low ? 4 : 12);
            for (int l = 0; l < HELPLINECOUNT && !low; l++, y += body.lineheight + 4) {
                if (!fitsline(body, HELPLINES[page][l], 16, w, error)) return 0;
                arttext(c, palette, body, HELPLINES[page][l], 16, y, INK_TEXT);
            }
            for (int l = 0; l < LOWLINECOUNT && low; l++, y += body.lineheight) {
                if (!fitsline(body, LOWLINES[page][l], 6, w, error)) return 0;
                arttext(c, palette, body, LOWLINES[page][l], 6, y, INK_TEXT);
            }
            int foot = h - (low ? 2 : 6) - fonts.small.lineheight;
            if (y > foot) {
                error =
                    std::string("help page ") + HELPTAGS[row][page] + " is too short for its lines";
                return 0;
            }
            arttextcentre(c, palette, fonts.small, "< page >", w / 2, foot, INK_GREY);
            images.push_back(panelshape(c, palette, HELPTAGS[row][page]));
        }
    return 1;
}

void inningimages(const ARTFONTS &fonts, int low, std::vector<SHPIMAGE> &images)
{
    ARTPALETTE palette = panelpalette();
    int w = low ? 200 : 300, h = low ? 90 : 120;
    // The summary's background: its frame and the little diamond stand,
    // the field shows darkened through the rest.
    ARTCANVAS top = artcanvas(w, h, ARTKEY);
    artroundrect(top, 0, 0, w, h, low ? 4 : 8, INK_TITLE);
    artroundrect(top, 3, 3, w - 6, h - 6, low ? 3 : 6, INK_SHADE);
    artballfield(top, palette, w - (low ? 20 : 30), h - (low ? 20 : 30), low ? 14 : 22);
    images.push_back(panelshape(top, palette, "TOP1"));
    ARTCANVAS back = artcanvas(w, h, INK_BLACK);
    arttextcentre(back, palette, low ? fonts.small : fonts.body, "Korvane '97", w / 2, h / 2 - 8,
                  INK_GREY);
    images.push_back(panelshape(back, palette, "BAK1"));
}

// ---- the panels' frames and backgrounds ----

// A frame fitted to any size by the panels: rounded corners, a cream line
// outside and a gold one inside, straight between a quarter of the picture
// from each end, the inside transparent.
ARTCANVAS frameimage(int w, int h, int low)
{
    ARTCANVAS c = artcanvas(w, h, ARTKEY);
    int r = low ? 2 : 4, line = low ? 1 : 2, gap = 1;
    artroundrect(c, 0, 0, w, h, r, INK_TEXT);
    artroundrect(c, line, line, w - 2 * line, h - 2 * line, r > 1 ? r - 1 : 0, ARTKEY);
    int in = line + gap;
    artroundrect(c, in, in, w - 2 * in, h - 2 * in, r > 1 ? r - 1 : 0, INK_TITLE);
    artroundrect(c, in + 1, in + 1, w - 2 * in - 2, h - 2 * in - 2, 0, ARTKEY);
    // Corner studs, gold on the cream line.
    int s = low ? 2 : 3, o = low ? 3 : 5;
    for (int cy : {o, h - o - s})
        for (int cx : {o, w - o - s})
            artrect(c, cx, cy, s, s, INK_TITLE);
    return c;
}

// The link panels' frame: a navy tab over the panel's top left corner with
// a ball at its end and a gold rule, lettered by the panel itself below.
ARTCANVAS linktab(const ARTPALETTE &palette, int w, int h, int low)
{
    ARTPALETTE p = palette;
    ARTCANVAS c = artcanvas(w, h, ARTKEY);
    int r = low ? 3 : 5;
    artroundrect(c, 0, 0, w, h + r, r, INK_TITLE);
    artroundrect(c, 1, 1, w - 2, h + r, r - 1, INK_BOX);
    int ball = h / 2 - 2;
    artball(c, p, 4 + ball, h / 2, ball);
    artrect(c, 8 + 2 * ball, h / 2 - 1, w - 14 - 2 * ball, low ? 1 : 2, INK_TITLE);
    artrect(c, 0, h - 1, w, 1, INK_TEXT);
    return c;
}

// A panel's background: the shade all over (the panels stretch it to their
// size; the menus' frame, drawn to size, gives them their edge).
ARTCANVAS backgroundimage(int w, int h)
{
    return artcanvas(w, h, INK_SHADE);
}

// Sizes at 640x480 and 320x200. The menus' frame sets the controller
// panel's (104 by 240 more at 640x480: 420 x 360, room for six rows of
// icons); the link tab and body set the chat window's (128, 77 wider than
// the tab; 10, 40 higher than the body) and the wait panel's (40, 50; 0,
// 30) so that their four and three lines of 20 characters fit.
struct FRAMESIZES {
    int menuw, menuh, tabw, tabh, bodyw, bodyh;
};
const FRAMESIZES FRAMESIZE[2] = {{316, 120, 160, 14, 288, 70}, {150, 60, 120, 10, 197, 36}};

} // namespace

void panelframeimages(int low, std::vector<SHPIMAGE> &images)
{
    ARTPALETTE palette = panelpalette();
    const FRAMESIZES &s = FRAMESIZE[low ? 1 : 0];
    images.push_back(panelshape(frameimage(s.menuw, s.menuh, low), palette, "ESPT"));
    images.push_back(panelshape(backgroundimage(s.menuw, s.menuh), palette, "ESPB"));
    images.push_back(panelshape(linktab(palette, s.tabw, s.tabh, low), palette, "PAUT"));
    images.push_back(panelshape(backgroundimage(s.bodyw, s.bodyh), palette, "PAUB"));
}

void boxframeimage(const char *name, int w, int h, std::vector<SHPIMAGE> &images)
{
    images.push_back(panelshape(frameimage(w, h, 1), panelpalette(), name));
}

const PANELINK PANELINKS[] = {
    {INK_BLACK, 0x000000}, {INK_BOX, 0x1E2C44},  {INK_TEXT, 0xF2F0E6},  {INK_TITLE, 0xF0C040},
    {INK_VALUE, 0xF08030}, {INK_GREY, 0x8C8C8C}, {INK_GREEN, 0x48C868}, {INK_CYAN, 0x48C0E8},
    {INK_SHADE, 0x14202C}, // as the viewer shows the shade
};
const int NUMPANELINKS = (int)(sizeof PANELINKS / sizeof PANELINKS[0]);

std::vector<uint32_t> panelviewpalette()
{
    ARTPALETTE p = panelpalette();
    return std::vector<uint32_t>(p.colours, p.colours + 256);
}

const char *const CONTROLTAGS[25] = {
    "YKEY", "RKEY", "BKEY", "WKEY", "GKEY", "KKEY", "YGRV", "RGRV", "BGRV",
    "WGRV", "GGRV", "KGRV", "YJOY", "RJOY", "BJOY", "WJOY", "GJOY", "KJOY",
    "YMOU", "RMOU", "BMOU", "WMOU", "GMOU", "KMOU", "AROW",
};
const char *const HELPTAGS[5][5] = {
    {"FKY1", "RKY1", "BKY1", "PKB1", "AKY1"}, {"FKY2", "RKY2", "BKY2", "PKB2", "AKY2"},
    {"FGRV", "RGRV", "BGRV", "PGRV", "AGRV"}, {"F2BT", "R2BT", "B2BT", "P2BT", "A2BT"},
    {"F4BT", "R4BT", "B4BT", "P4BT", "A4BT"},
};

int makepanelimages(const ARTFONTS &fonts, const std::string &name, std::vector<SHPIMAGE> &images,
                    std::string &error)
{
    images.clear();
    if (name == "control.qfs")
        controlimages(images);
    else if (name == "pops.fsh" || name == "lpops.fsh") {
        if (!helpimages(fonts, name[0] == 'l', images, error)) return 0;
    } else if (name == "inning.qfs" || name == "linning.qfs")
        inningimages(fonts, name[0] == 'l', images);
    else if (name == "vcr.qfs")
        vcrimages(images, panelpalette());
    else if (name == "menulo.fsh")
        panelframeimages(1, images);
    else {
        error = "no panel file " + name;
        return 0;
    }
    return 1;
}

int makepanelfile(const ARTFONTS &fonts, const std::string &name, BYTES &out, std::string &error)
{
    std::vector<SHPIMAGE> images;
    if (!makepanelimages(fonts, name, images, error)) return 0;
    BYTES bank = writeshapebank(images, "SHPI", &error);
    if (bank.empty()) return 0;
    // The packs are stored packed; the help banks are read image by image.
    out = name.size() > 4 && name.substr(name.size() - 4) == ".qfs"
              ? packlz(bank.data(), bank.size())
              : bank;
    if (out.empty()) error = name + " cannot be packed";
    return !out.empty();
}
