// discderby.cpp - the sample disc's home run derby screens: the set-up's
// rows and value pictures, the batters' choice with its board, list and
// card, the standings' records block and the results' cards and question.
#include "discmenus.h"

#include <algorithm>
#include <cstdio>

namespace
{

constexpr int SCREENW = 640;

// The set-up's rows: their plates, labels and values.
constexpr int ROWX = 110, ROWW = 420, ROWH = 64;
constexpr int ROWY[3] = {140, 224, 308};
// The values stand on the plate from x 320 to 520: "ONE AFTER ANOTHER" needs
// the whole of it.
constexpr int VALUEX = 320, VALUEW = 200, VALUEH = 44;

// The batters' choice.
constexpr int BOARDX = 14, BOARDY = 110, BOARDW = 232, BOARDH = 290;
// The list shows nine rows 28 pixels apart from 78 below its top, clipped
// 83 below it and 12 above its bottom: 342 high, the ninth row whole and
// no sliver of the tenth. A row holds its line whole, 8 below its top in
// the medium font (descenders and shadow to 28), its plate under all but
// the two rows that part it from the row above.
constexpr int LISTX = 262, LISTY = 76, LISTW = 364, LISTH = 342;
constexpr int ROWPLATEW = 340, ROWPLATEH = 28, ROWGAP = 2;
constexpr int CARDX = 60, CARDY = 90, CARDW = 520, CARDH = 300;

// The results' frame and cards. A card holds its rounds whole: the tenth
// column's distance starts at x 480 and the second row's ends near y 211 in
// the medium font, shadow and all.
constexpr int FRAMEX = 40, FRAMEY = 96, FRAMEW = 560, FRAMEH = 340;
constexpr int CARDRESW = 540, CARDRESH = 220;

std::string framename(int i)
{
    char name[16];
    std::snprintf(name, sizeof name, "mn%02d", i);
    return name;
}

void background(const MENUFONTS &m, ARTCANVAS &c, ARTPALETTE &p, uint32_t top, uint32_t bottom,
                const char *hint)
{
    menubackdrop(c, p, top, bottom);
    // A fence of posts along the bottom, the derby's wall.
    int wall = artcolour(p, 0x1E5631), post = artcolour(p, 0xD9C27A);
    artrect(c, 0, 418, SCREENW, 16, wall);
    for (int x = 10; x < SCREENW; x += 40)
        artrect(c, x, 414, 4, 24, post);
    menuhint(c, p, m, hint, 452);
}

SHPIMAGE plate(const ARTPALETTE &p, const char *tag, int x, int y, int w, int h, int lit)
{
    ARTCANVAS c = artcanvas(w, h, ARTKEY);
    artroundrect(c, 0, 0, w, h, 12, lit ? INK_GLOW + 7 : INK_MIDGOLD);
    artroundrect(c, 3, 3, w - 6, h - 6, 10, lit ? INK_GLOW + 2 : INK_PANEL);
    return menushape(c, p, tag, x, y, 0);
}

// The two answers to playing the derby again, one above the other.
constexpr int ANSWERW = 200, ANSWERH = 50, ANSWERGAP = 16;

SHPIMAGE word(const MENUFONTS &m, const ARTPALETTE &p, const char *tag, const char *text, int x,
              int y, int w, int h, int ink)
{
    const ARTFONT &font = arttextwidth(m.label, text) > w - 8 ? m.caption : m.label;
    return menulabel(font, p, tag, text, w, h, ink, x, y);
}

void makehomerund(const ARTFONTS &f, const MENUFONTS &m, std::vector<SHPIMAGE> &shapes)
{
    ARTPALETTE p = menupalette();
    ARTCANVAS c = artcanvas(640, 480, 0);
    background(m, c, p, 0x10335C, 0x050F1C,
               "UP/DOWN pick a row   LEFT/RIGHT change it   ENTER the batters   ESC back");
    shapes.push_back(menushape(c, p, "bttm", 0, 0, 1));
    shapes.push_back(menubanner(f, m, p, "bann", "HOME RUN DERBY", 100, 14, 400));
    shapes.push_back(menuhelppanel(p, "inst"));
    // Each row: its label, the plate behind it and the lit plate.
    struct ROW {
        const char *label, *plate, *lit, *text;
    } rows[3] = {{"ball", "balk", "balh", "PITCHES"},
                 {"mode", "modk", "modh", "TURNS"},
                 {"play", "plak", "plah", "BATTERS"}};
    for (int r = 0; r < 3; r++) {
        shapes.push_back(word(m, p, rows[r].label, rows[r].text, ROWX + 14, ROWY[r] + 10, 200,
                              ROWH - 20, INK_GOLD));
        shapes.push_back(plate(p, rows[r].plate, ROWX, ROWY[r], ROWW, ROWH, 0));
        shapes.push_back(plate(p, rows[r].lit, ROWX, ROWY[r], ROWW, ROWH, 1));
    }
    int vy[3] = {ROWY[0] + 10, ROWY[1] + 10, ROWY[2] + 10};
    shapes.push_back(
        word(m, p, "mnrm", "ONE AFTER ANOTHER", VALUEX, vy[1], VALUEW, VALUEH, INK_WHITE));
    shapes.push_back(
        word(m, p, "malt", "PITCH BY PITCH", VALUEX, vy[1], VALUEW, VALUEH, INK_WHITE));
    for (int i = 0; i < 6; i++) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", i + 1);
        shapes.push_back(
            word(m, p, framename(i).c_str(), text, VALUEX, vy[2], VALUEW, VALUEH, INK_WHITE));
    }
    for (int i = 0; i < 4; i++) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", 5 * (i + 1));
        shapes.push_back(
            word(m, p, framename(6 + i).c_str(), text, VALUEX, vy[0], VALUEW, VALUEH, INK_WHITE));
    }
}

void makepickbatt(const ARTFONTS &f, const MENUFONTS &m, std::vector<SHPIMAGE> &shapes)
{
    const char *hint = "UP/DOWN player  LEFT/RIGHT team  / pick  F9/F10 place  . card  ENTER go";
    for (int league = 0; league < 2; league++) {
        ARTPALETTE p = menupalette();
        ARTCANVAS c = artcanvas(640, 480, 0);
        background(m, c, p, league ? 0x3B1F10 : 0x10263B, league ? 0x140A05 : 0x050C14, hint);
        shapes.push_back(menushape(c, p, league ? "btt2" : "btt1", 0, 0, 1));
    }
    ARTPALETTE p = menupalette();
    shapes.push_back(menubanner(f, m, p, "bann", "PICK BATTERS", 100, 14, 400));
    shapes.push_back(menuhelppanel(p, "inst"));
    ARTCANVAS board = artcanvas(BOARDW, BOARDH, ARTKEY);
    menupanelbox(board, 0, 0, BOARDW, BOARDH);
    shapes.push_back(menushape(board, p, "bbrd", BOARDX, BOARDY, 0));
    ARTCANVAS row = artcanvas(ROWPLATEW, ROWPLATEH, ARTKEY);
    artroundrect(row, 0, ROWGAP, ROWPLATEW, ROWPLATEH - ROWGAP, 6, INK_PANELMID);
    shapes.push_back(menushape(row, p, "0006", 0, 0, 0));
    ARTCANVAS list = artcanvas(LISTW, LISTH, ARTKEY);
    menupanelbox(list, 0, 0, LISTW, LISTH);
    arttextcentre(list, p, m.caption, "PLAYER", 120, 50, INK_GOLD);
    arttextcentre(list, p, m.caption, "HR", 318, 50, INK_GOLD);
    shapes.push_back(menushape(list, p, "plyr", LISTX, LISTY, 0));
    ARTCANVAS photo = artcanvas(192, 232, INK_DARKGREY);
    artrect(photo, 8, 8, 176, 216, INK_MIDGREY);
    artdisc(photo, 96, 90, 44, INK_DARKGREY);
    shapes.push_back(menushape(photo, p, "phot", 0, 0, 0));
    ARTCANVAS card = artcanvas(CARDW, CARDH, ARTKEY);
    menupanelbox(card, 0, 0, CARDW, CARDH);
    shapes.push_back(menushape(card, p, "card", CARDX, CARDY, 0));
    ARTCANVAS bar = artcanvas(BOARDW - 16, 34, ARTKEY);
    artroundrect(bar, 0, 0, BOARDW - 16, 34, 8, INK_GLOW + 3);
    shapes.push_back(menushape(bar, p, "bar1", 0, 0, 0));
    ARTCANVAS arrows = artcanvas(28, LISTH - 100, ARTKEY);
    artrect(arrows, 12, 20, 4, LISTH - 140, INK_PANELRIM);
    shapes.push_back(menushape(arrows, p, "udlg", LISTX + LISTW - 34, LISTY + 80, 0));
    ARTCANVAS team = artcanvas(LISTW, 34, ARTKEY);
    artroundrect(team, 0, 0, LISTW, 34, 10, INK_MIDGOLD);
    artroundrect(team, 2, 2, LISTW - 4, 30, 8, INK_PANEL);
    shapes.push_back(menushape(team, p, "tmbr", LISTX, LISTY + 6, 0));
    shapes.push_back(word(m, p, "wait", "ONE MOMENT ...", 220, 220, 200, 40, INK_WHITE));
}

void makederbysta(const ARTFONTS &, const MENUFONTS &m, std::vector<SHPIMAGE> &shapes)
{
    ARTPALETTE p = menupalette();
    ARTCANVAS c = artcanvas(640, 480, 0);
    background(m, c, p, 0x0F3D2E, 0x04130E, "ENTER go on    ESC back");
    // The block the records are written on: a panel with the columns'
    // headings above the first row (at y 50).
    menupanelbox(c, 80, 96, 480, 320);
    arttextcentre(c, p, m.caption, "PLAYER", 80 + 60, 96 + 20, INK_GOLD);
    arttextcentre(c, p, m.caption, "TEAM", 80 + 230, 96 + 20, INK_GOLD);
    arttextcentre(c, p, m.caption, "FEET", 80 + 400, 96 + 20, INK_GOLD);
    shapes.push_back(menushape(c, p, "bttm", 0, 0, 1));
    ARTCANVAS block = artcanvas(470, 310, ARTKEY);
    shapes.push_back(menushape(block, p, "blok", 85, 100, 0));
    shapes.push_back(menuhelppanel(p, "inst"));
    ARTCANVAS title = artcanvas(400, 58, ARTKEY);
    artroundrect(title, 0, 0, 400, 58, 14, INK_MIDGOLD);
    artroundrect(title, 3, 3, 394, 52, 12, INK_PANEL);
    arttextcentre(title, p, m.label, "DERBY RECORDS", 200, 16, INK_WHITE);
    shapes.push_back(menushape(title, p, "mn00", 120, 14, 0));
}

void makederbyres(const ARTFONTS &f, const MENUFONTS &m, std::vector<SHPIMAGE> &shapes)
{
    ARTPALETTE p = menupalette();
    ARTCANVAS c = artcanvas(640, 480, 0);
    background(m, c, p, 0x3A1040, 0x12051A, "UP/DOWN the batters    ENTER go on    ESC back");
    shapes.push_back(menushape(c, p, "bttm", 0, 0, 1));
    shapes.push_back(menubanner(f, m, p, "bann", "DERBY RESULTS", 100, 14, 400));
    ARTCANVAS card = artcanvas(CARDRESW, CARDRESH, INK_PANEL);
    artrect(card, 0, 0, CARDRESW, 3, INK_MIDGOLD);
    artrect(card, 0, CARDRESH - 3, CARDRESW, 3, INK_MIDGOLD);
    artrect(card, 0, 125, CARDRESW, 2, INK_DARKGOLD);
    artdisc(card, 128, 70, 50, INK_PANELMID);
    shapes.push_back(menushape(card, p, "bloc", 0, 0, 0));
    ARTCANVAS frame = artcanvas(FRAMEW, FRAMEH, ARTKEY);
    artroundrect(frame, 0, 0, FRAMEW, FRAMEH, 12, INK_MIDGOLD);
    artroundrect(frame, 3, 3, FRAMEW - 6, FRAMEH - 6, 10, INK_BLACK);
    shapes.push_back(menushape(frame, p, "blc2", FRAMEX, FRAMEY, 0));
    shapes.push_back(menuhelppanel(p, "inst"));
    shapes.push_back(word(m, p, "plyg", "PLAY THE SAME DERBY AGAIN?", 120, 180, 400, 50, INK_GOLD));
    // Each answer's picture shows both choices, its own lit: the screen
    // draws one of them, and a player sees what else he may choose.
    for (int answer = 0; answer < 2; answer++) {
        ARTCANVAS c = artcanvas(ANSWERW, 2 * ANSWERH + ANSWERGAP, ARTKEY);
        for (int k = 0; k < 2; k++) {
            SHPIMAGE b = choicebutton(m, p, "", k ? "NO" : "YES", 0, 0, ANSWERW, ANSWERH,
                                      k == answer);
            for (int y = 0; y < ANSWERH; y++)
                std::copy_n(&b.pixels[(size_t)y * ANSWERW], ANSWERW,
                            &c.pixels[(size_t)(k * (ANSWERH + ANSWERGAP) + y) * ANSWERW]);
        }
        shapes.push_back(menushape(c, p, answer ? "mn01" : "mn00", 320 - ANSWERW / 2, 250, 0));
    }
}

const MENUBANK derbybanks[] = {
    {"homerund.fsh", makehomerund},
    {"pickbatt.fsh", makepickbatt},
    {"derbysta.fsh", makederbysta},
    {"derbyres.fsh", makederbyres},
};

} // namespace

int makederbybank(const ARTFONTS &f, const MENUFONTS &m, const std::string &name,
                  std::vector<SHPIMAGE> &shapes)
{
    return makebankof(derbybanks, f, m, name, shapes);
}

std::vector<std::string> derbybanknames()
{
    return banknamesof(derbybanks);
}
