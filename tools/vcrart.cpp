// vcrart.cpp - the VCR remote of the replay viewer: three transport keys,
// a direction pad that steers the camera, a window for the state word, the
// thumb's groove and a window for the followed object's name. The viewer
// writes the two words; the pictures hold no text.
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
};

constexpr int WIDTH = 112, HEIGHT = 152;

struct KEYPLACE {
    int x, y, w, h;
};
// Rewind, play, forward; up, down, left, right.
const KEYPLACE REWIND = {14, 8, 24, 20}, PLAY = {44, 8, 24, 20}, FORWARD = {74, 8, 24, 20};
const KEYPLACE UP = {48, 36, 16, 16}, DOWN = {48, 68, 16, 16}, LEFT = {30, 52, 18, 16},
               RIGHT = {64, 52, 18, 16};

void rewindmark(ARTCANVAS &c, const KEYPLACE &k, int ink)
{
    int cy = k.y + k.h / 2;
    for (int i = 0; i < 2; i++) {
        int x = k.x + 4 + i * 8;
        artpolygon(
            c, {{(x + 8) * 16, (cy - 6) * 16}, {x * 16, cy * 16}, {(x + 8) * 16, (cy + 6) * 16}},
            ink);
    }
}
void forwardmark(ARTCANVAS &c, const KEYPLACE &k, int ink)
{
    int cy = k.y + k.h / 2;
    for (int i = 0; i < 2; i++) {
        int x = k.x + 4 + i * 8;
        artpolygon(c, {{x * 16, (cy - 6) * 16}, {(x + 8) * 16, cy * 16}, {x * 16, (cy + 6) * 16}},
                   ink);
    }
}
void playmark(ARTCANVAS &c, const KEYPLACE &k, int ink)
{
    int cy = k.y + k.h / 2;
    artpolygon(c,
               {{(k.x + 5) * 16, (cy - 6) * 16},
                {(k.x + 13) * 16, cy * 16},
                {(k.x + 5) * 16, (cy + 6) * 16}},
               ink);
    artrect(c, k.x + 15, cy - 6, 2, 12, ink);
    artrect(c, k.x + 19, cy - 6, 2, 12, ink);
}
void arrowmark(ARTCANVAS &c, const KEYPLACE &k, int dx, int dy, int ink)
{
    int cx = k.x + k.w / 2, cy = k.y + k.h / 2;
    // A triangle pointing along (dx, dy).
    int px = -dy, py = dx;
    artpolygon(c,
               {{(cx + dx * 5) * 16, (cy + dy * 5) * 16},
                {(cx - dx * 4 + px * 5) * 16, (cy - dy * 4 + py * 5) * 16},
                {(cx - dx * 4 - px * 5) * 16, (cy - dy * 4 - py * 5) * 16}},
               ink);
}

// A key drawn up (grey face) or held (lit face).
void key(ARTCANVAS &c, const KEYPLACE &k, int held,
         void (*mark)(ARTCANVAS &, const KEYPLACE &, int))
{
    artroundrect(c, k.x, k.y, k.w, k.h, 3, held ? INK_TITLE : INK_TEXT);
    artroundrect(c, k.x + 1, k.y + 1, k.w - 2, k.h - 2, 3, held ? INK_VALUE : INK_GREY);
    mark(c, k, held ? INK_TEXT : INK_BLACK);
}
void padkey(ARTCANVAS &c, const KEYPLACE &k, int dx, int dy, int held)
{
    artrect(c, k.x, k.y, k.w, k.h, held ? INK_VALUE : INK_GREY);
    arrowmark(c, k, dx, dy, held ? INK_TEXT : INK_BLACK);
}

SHPIMAGE shape(const ARTCANVAS &canvas, const ARTPALETTE &palette, const char *name)
{
    SHPIMAGE s = artshape(canvas, palette, name, 0, 0);
    s.comment = "Korvane match panel art, sample disc";
    return s;
}

ARTCANVAS remote()
{
    ARTCANVAS c = artcanvas(WIDTH, HEIGHT, ARTKEY);
    artroundrect(c, 0, 0, WIDTH, HEIGHT, 8, INK_TITLE);
    artroundrect(c, 2, 2, WIDTH - 4, HEIGHT - 4, 7, INK_BOX);
    key(c, REWIND, 0, rewindmark);
    key(c, PLAY, 0, playmark);
    key(c, FORWARD, 0, forwardmark);
    artdisc(c, 56, 60, 27, INK_BLACK);
    padkey(c, UP, 0, -1, 0);
    padkey(c, DOWN, 0, 1, 0);
    padkey(c, LEFT, -1, 0, 0);
    padkey(c, RIGHT, 1, 0, 0);
    artrect(c, 48, 52, 16, 16, INK_GREY);
    // The state word's window (row 98), the groove (thumb at row 114) and
    // the name's window (row 136).
    artrect(c, 6, 94, WIDTH - 12, 16, INK_BLACK);
    artrect(c, 8, 96, WIDTH - 16, 12, INK_BOX);
    artrect(c, 7, 119, 74, 3, INK_BLACK);
    artrect(c, 7, 120, 74, 1, INK_GREY);
    artrect(c, 6, 132, WIDTH - 12, 16, INK_BLACK);
    artrect(c, 8, 134, WIDTH - 16, 12, INK_BOX);
    return c;
}

ARTCANVAS thumb()
{
    ARTCANVAS c = artcanvas(10, 12, ARTKEY);
    artroundrect(c, 0, 0, 10, 12, 2, INK_TEXT);
    artrect(c, 2, 2, 6, 8, INK_VALUE);
    artrect(c, 4, 3, 2, 6, INK_TEXT);
    return c;
}

} // namespace

const char *const VCRTAGS[9] = {"BTTM", "THMB", "DLOW", "DLFT", "DRIT",
                                "DFOR", "DPLA", "DRAI", "DREW"};

void vcrimages(std::vector<SHPIMAGE> &images, const ARTPALETTE &palette)
{
    images.push_back(shape(remote(), palette, "BTTM"));
    images.push_back(shape(thumb(), palette, "THMB"));
    // Each pressed picture is the remote's size, clear but for its key.
    auto held = [&](const char *tag, auto draw) {
        ARTCANVAS c = artcanvas(WIDTH, HEIGHT, ARTKEY);
        draw(c);
        images.push_back(shape(c, palette, tag));
    };
    held("DLOW", [](ARTCANVAS &c) { padkey(c, DOWN, 0, 1, 1); });
    held("DLFT", [](ARTCANVAS &c) { padkey(c, LEFT, -1, 0, 1); });
    held("DRIT", [](ARTCANVAS &c) { padkey(c, RIGHT, 1, 0, 1); });
    held("DFOR", [](ARTCANVAS &c) { key(c, FORWARD, 1, forwardmark); });
    held("DPLA", [](ARTCANVAS &c) { key(c, PLAY, 1, playmark); });
    held("DRAI", [](ARTCANVAS &c) { padkey(c, UP, 0, -1, 1); });
    held("DREW", [](ARTCANVAS &c) { key(c, REWIND, 1, rewindmark); });
}
