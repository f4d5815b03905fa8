// discnews.cpp - the sample disc's newspaper page and its movies.
#include "discnews.h"
#include "discmovie.h"
#include "frontend/news.h"

#include <cstdio>
#include <cstring>

namespace
{

constexpr int PAGEW = 640, PAGEH = 480;

constexpr uint32_t BLACK = 0x000000, NEWSPRINT = 0xEDE6D3, TEAMRED = 0x8B1E1E;
constexpr uint32_t RULEGREY = 0x5A5650, BOXTINT = 0xE2D9C2;

// Entries the page's text is drawn with (the game's text colours).
enum : int {
    PAGEINK = 0,
    PAGETEAMINK = 2,
    PAGEPAPER = 255,
};

// Column heads above the figures the game writes: x as the game places
// the figures (left edges), the head's text.
struct HEAD {
    int x;
    const char *text;
};
const HEAD totalheads[] = {{485, "R"}, {523, "H"}, {560, "E"}, {596, "HR"}};
const HEAD pitchheads[] = {{22, "PITCHERS OF RECORD"}, {359, "IP"}, {409, "H"},
                           {468, "ER"}, {530, "BB"}, {580, "K"}};
const HEAD hitheads[] = {{22, "BEST HITTERS"}, {370, "AVG"}, {427, "AB"}, {469, "R"},
                         {503, "H"}, {543, "RBI"}, {592, "HR"}};

// A box the game writes into: a light tint with a rule above and below.
void box(ARTCANVAS &c, int y, int height, int tint, int rule)
{
    artrect(c, 8, y, PAGEW - 16, height, tint);
    artrect(c, 8, y, PAGEW - 16, 2, rule);
    artrect(c, 8, y + height - 2, PAGEW - 16, 2, rule);
}

void heads(ARTCANVAS &c, const ARTPALETTE &p, const ARTFONT &font, const HEAD *row, int count,
           int y, int ink)
{
    for (int i = 0; i < count; i++)
        arttext(c, p, font, row[i].text, row[i].x, y, ink);
}

void paintpage(const ARTFONTS &f, ARTCANVAS &c, ARTPALETTE &p)
{
    int ink = artcolour(p, BLACK);
    artcolour(p, 0x3A3A3A);
    int red = artcolour(p, TEAMRED);
    int paper = artcolour(p, NEWSPRINT);
    int tint = artcolour(p, BOXTINT);
    int rule = artcolour(p, RULEGREY);
    // Shades for the fonts' smoothed edges, on the paper and on the boxes.
    artramp(p, NEWSPRINT, BLACK, 8);
    artramp(p, NEWSPRINT, TEAMRED, 8);
    artramp(p, BOXTINT, BLACK, 8);
    artramp(p, BOXTINT, TEAMRED, 8);
    p.colours[PAGEPAPER] = NEWSPRINT;

    artrect(c, 0, 0, PAGEW, PAGEH, paper);
    // The masthead between a heavy and a light rule.
    artrect(c, 8, 6, PAGEW - 16, 4, ink);
    arttextcentre(c, p, f.heading, "THE KORVANE COURIER", PAGEW / 2, 12, ink);
    artrect(c, 8, 50, PAGEW - 16, 1, ink);
    arttext(c, p, f.small, "SPORTS EXTRA", 12, 53, rule);
    arttext(c, p, f.small, "FINAL EDITION", PAGEW - 12 - arttextwidth(f.small, "FINAL EDITION"),
            53, rule);
    artrect(c, 8, 71, PAGEW - 16, 1, ink);
    // The headline stands on plain paper, y 75 to 104.
    artrect(c, 8, 108, PAGEW - 16, 3, ink);

    // The line score: inning numbers at y 123, visitors 147, home 177.
    box(c, 116, 86, tint, rule);
    heads(c, p, f.small, totalheads, 4, 124, ink);
    artrect(c, 476, 118, 1, 82, rule);
    artrect(c, 130, 118, 1, 82, rule);

    // The player of the game: his name at y 239.
    arttext(c, p, f.small, "PLAYER OF THE GAME", 22, 215, red);
    artrect(c, 22, 233, 200, 1, rule);

    // The pitchers of record at y 299 and 323, their heads above.
    box(c, 268, 80, tint, rule);
    heads(c, p, f.small, pitchheads, 6, 276, ink);
    arttext(c, p, f.small, "W", 614, 301, red);
    arttext(c, p, f.small, "L", 614, 325, red);

    // The three best hitters from y 379, 24 apart.
    box(c, 350, 96, tint, rule);
    heads(c, p, f.small, hitheads, 7, 358, ink);

    artrect(c, 8, 452, PAGEW - 16, 1, ink);
    arttextcentre(c, p, f.small, "Sample disc edition - every player is invented", PAGEW / 2, 456,
                  rule);
}

// "rewf.tgv": the paper spins in from afar, a turn and a half.
constexpr int REWFFRAMES = 12;

void paintrewind(const ARTFONTS &f, int frame, ARTCANVAS &c, ARTPALETTE &p)
{
    artvramp(c, 0, 0, MOVIEW, MOVIEH, artramp(p, 0x0B1D3A, 0x000814, 16), 16);
    int paper = artcolour(p, NEWSPRINT), ink = artcolour(p, BLACK);
    int size = 8 + frame * 80 / (REWFFRAMES - 1);
    int angle = (REWFFRAMES - 1 - frame) * 1536 / (REWFFRAMES - 1);
    artpolygon(c, artdiamond(MOVIEW / 2, MOVIEH / 2, size, angle + 128), paper);
    if (frame == REWFFRAMES - 1) {
        arttextcentre(c, p, f.small, "EXTRA!", MOVIEW / 2, MOVIEH / 2 - 10, ink);
    }
}

// A park's intro: the park's number over a diamond that the camera closes
// in on.
void paintintro(const ARTFONTS &f, int stadium, int frame, ARTCANVAS &c, ARTPALETTE &p)
{
    artvramp(c, 0, 0, MOVIEW, 150, artramp(p, 0x03045E, 0x48CAE4, 12), 12);
    artvramp(c, 0, 150, MOVIEW, MOVIEH - 150, artramp(p, 0x2D6A4F, 0x1B4332, 8), 8);
    artballfield(c, p, MOVIEW / 2, 190, 30 + frame * 6);
    char title[32];
    std::snprintf(title, sizeof title, "BALLPARK %d", stadium);
    int white = artcolour(p, 0xF4F1EA);
    arttextcentre(c, p, f.heading, title, MOVIEW / 2, 24, white);
    arttextcentre(c, p, f.small, "Welcome to today's game", MOVIEW / 2, 70, white);
}

// The stadium whose intro a file name is, or -1.
int introstadium(const std::string &name)
{
    for (int s = 0; s < NUMSTADIUMINTROS; s++)
        if (std::strcmp(stadiumintros[s], "NOVID") != 0 && name == stadiumintros[s]) return s;
    return -1;
}

} // namespace

int isnewsfile(const std::string &name)
{
    return name == "paper.fsh" || name == "rewf.tgv" || introstadium(name) >= 0;
}

int makepaperbank(const ARTFONTS &fonts, BYTES &bank, std::string &error)
{
    ARTCANVAS c = artcanvas(PAGEW, PAGEH, 0);
    ARTPALETTE p = artpalette(0, 255);
    paintpage(fonts, c, p);
    std::vector<SHPIMAGE> shapes{artshape(c, p, "news", 0, 0)};
    bank = writeshapebank(shapes, "SHPI", &error);
    return !bank.empty();
}

int makenewsframes(const ARTFONTS &fonts, const std::string &name, std::vector<TGVPICTURE> &frames,
                   std::string &error)
{
    frames.clear();
    int stadium = introstadium(name);
    if (name != "rewf.tgv" && stadium < 0) {
        error = name + ": no such movie";
        return 0;
    }
    int count = stadium < 0 ? REWFFRAMES : NEWSINTROFRAMES;
    for (int i = 0; i < count; i++) {
        // Every frame hands out its colours in the same order from the same
        // start, so all share one palette and only the first is a key frame.
        ARTPALETTE p = artpalette(0, 255);
        ARTCANVAS c = artcanvas(MOVIEW, MOVIEH, 0);
        if (stadium < 0)
            paintrewind(fonts, i, c, p);
        else
            paintintro(fonts, stadium, i, c, p);
        frames.push_back(artframe(c, p));
    }
    return 1;
}

int makenewsfile(const ARTFONTS &fonts, const std::string &name, BYTES &out, std::string &error)
{
    if (name == "paper.fsh") return makepaperbank(fonts, out, error);
    std::vector<TGVPICTURE> frames;
    if (!makenewsframes(fonts, name, frames, error)) return 0;
    TGVOPTIONS options;
    options.packcode = PACK_LZ;
    out = writetgvmovie(frames, options, &error);
    if (out.empty()) error = name + ": " + error;
    return !out.empty();
}

std::vector<std::string> newsmovienames()
{
    std::vector<std::string> names{"rewf.tgv"};
    for (const char *name : stadiumintros)
        if (std::strcmp(name, "NOVID") != 0) names.push_back(name);
    return names;
}
