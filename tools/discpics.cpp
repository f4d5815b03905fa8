// discpics.cpp - the sample disc's presentation pictures and team logos.
#include "discpics.h"
#include "fekit/fefiles.h"

#include <cstdio>

namespace
{

// The screen's size: pictures are painted on canvases this large, and half of SCREENW is the x at
// which text is centred.
constexpr int SCREENW = 640, SCREENH = 480;

// Colours of the pictures.
constexpr uint32_t WHITE = ARTWHITE, GOLD = 0xF2B134, BLACK = 0x000000, CREAM = 0xF4EBD0;

// Each club's two colours: the badge's body and its lettering.
// clang-format off
const uint32_t teamcolours[LOGOCOUNT][2] = {
    {0x1B3A6B, 0xF2B134}, {0x8C1C13, 0xF4E3C1}, {0x2E5E4E, 0xE8D8A8}, {0x27408B, 0xD9D9D9}, // 0
    {0x5B2A86, 0xF0C419}, {0x333333, 0xE5383B}, {0x006D77, 0xFFDDD2}, {0x9C2A00, 0xFFD166}, // 4
    {0x264653, 0xE9C46A}, {0x6A2C91, 0xE0AAFF}, {0xB5179E, 0xFFE5EC}, {0x2B9348, 0xF1FA8C}, // 8
    {0x023E8A, 0x90E0EF}, {0xC00000, 0xFFBA08}, {0x3D405B, 0xF2CC8F}, {0x118AB2, 0xFFE8A3}, // 12
    {0x6A040F, 0xFFBA08}, {0x073B4C, 0x06D6A0}, {0x5F0F40, 0xFB8B24}, {0x0F4C5C, 0xF08A4B}, // 16
    {0x283618, 0xDDA15E}, {0x1D3557, 0xF1FAEE}, {0x4A4E69, 0xF2E9E4}, {0x7F5539, 0xEDE0D4}, // 20
    {0x003049, 0xFCBF49}, {0x540B0E, 0xE09F3E}, {0x2D6A4F, 0xD8F3DC}, {0x3A0CA3, 0x4CC9F0}, // 24
    {0x14213D, 0xFCA311}, // 28: league 0's All-Stars
    {0x780000, 0xFDF0D5}, // 29: league 1's All-Stars
    {0x495057, 0xF8F9FA}, // 30: free agents
};
// clang-format on

// A screen-sized backdrop shaded from top to bottom.
void backdrop(ARTCANVAS &c, ARTPALETTE &p, uint32_t top, uint32_t bottom, int shades)
{
    // artramp's result is used as the first of `shades` palette entries running from top to
    // bottom, and artvramp spreads them over the whole canvas. So each backdrop spends `shades`
    // entries (32 in every caller here) of the picture's palette.
    artvramp(c, 0, 0, c.width, c.height, artramp(p, top, bottom, shades), shades);
}

// Colours between the ink and the ground, so that lettering has smooth edges.
void inkramp(ARTPALETTE &p, uint32_t ground, uint32_t ink)
{
    // The ramp's first index is thrown away. The call exists only to add six more palette entries,
    // so each text colour on each ground costs six entries from the picture's budget.
    artramp(p, ground, ink, 6);
}

// Lines of text centred on the screen, spaced by the font's line height.
void paragraph(ARTCANVAS &c, const ARTPALETTE &p, const ARTFONT &font,
               const std::vector<std::string> &lines, int y, int index)
{
    // Each line is centred on the screen's middle, and y moves down by the font's height plus 4
    // pixels of leading.
    for (const std::string &line : lines) {
        arttextcentre(c, p, font, line, SCREENW / 2, y, index);
        y += font.lineheight + 4;
    }
}

void rule(ARTCANVAS &c, int y, int width, int index)
{
    // A bar 2 pixels high, centred across the screen: a width of 420 runs from x 110 to 530.
    artrect(c, (SCREENW - width) / 2, y, width, 2, index);
}

// The pictures held for three seconds and the derby's loading picture.

void paintlegal(const ARTFONTS &f, ARTCANVAS &c, ARTPALETTE &p)
{
    // The backdrop goes first, so its 32 shades follow the four fixed entries that paintpicture
    // reserves.
    backdrop(c, p, 0x0B1D3A, 0x000814, 32);
    int white = artcolour(p, WHITE), gold = artcolour(p, GOLD);
    inkramp(p, 0x06122A, WHITE);
    inkramp(p, 0x06122A, GOLD);
    arttextcentre(c, p, f.heading, "KORVANE '97", SCREENW / 2, 70, white);
    arttextcentre(c, p, f.body, "Sample Disc", SCREENW / 2, 116, gold);
    rule(c, 160, 420, gold);
    paragraph(c, p, f.body,
              {"This is the sample disc of Korvane '97.", "Its players, their names and faces, the",
               "logos and all of the art are invented.", "The clubs' names and cities are the",
               "program's own.", "Its pictures, movies and fonts were made",
               "by the disc's own generator."},
              186, white);
    rule(c, 400, 420, gold);
}

void paintlicence(const ARTFONTS &f, ARTCANVAS &c, ARTPALETTE &p)
{
    backdrop(c, p, 0x0B3D2E, 0x02140F, 32);
    int cream = artcolour(p, CREAM), red = artcolour(p, 0x9B2226), gold = artcolour(p, GOLD);
    inkramp(p, 0x06281E, CREAM);
    // Points are given in sixteenths of a pixel, hence the factors of 16. Each inset pulls the
    // outline in: inset 12 gives top corners (232, 82) and (408, 82), sides down to y 184, and a
    // tip at (320, 282).
    auto shield = [](int inset) {
        return std::vector<ARTPOINT>{{(220 + inset) * 16, (70 + inset) * 16},
                                     {(420 - inset) * 16, (70 + inset) * 16},
                                     {(420 - inset) * 16, (190 - inset / 2) * 16},
                                     {320 * 16, (300 - inset * 3 / 2) * 16},
                                     {(220 + inset) * 16, (190 - inset / 2) * 16}};
    };
    artpolygon(c, shield(0), cream);
    // Painted over the cream shield, the smaller red one leaves a 12-pixel cream rim.
    artpolygon(c, shield(12), red);
    artpolygon(c, artstar(320, 170, 58, 0), gold);
    arttextcentre(c, p, f.heading, "KORVANE LEAGUE", SCREENW / 2, 320, cream);
    paragraph(c, p, f.body,
              {"Sample Disc Edition", "The clubs' names and cities are the program's own."}, 374,
              cream);
}

void paintassociation(const ARTFONTS &f, ARTCANVAS &c, ARTPALETTE &p)
{
    backdrop(c, p, 0x4A0E0E, 0x160303, 32);
    int cream = artcolour(p, CREAM), gold = artcolour(p, GOLD);
    inkramp(p, 0x300808, CREAM);
    for (int k = 0; k < 9; k++) {
        // The sine and cosine are divided by 4096, so they are read as fixed point. At k = 0 the
        // first disc sits at (320, 80), straight above the diamond's centre at (320, 180).
        int a = k * 1024 / 9;
        artdisc(c, 320 + 100 * artsin(a) / 4096, 180 - 100 * artcos(a) / 4096, 22, cream);
    }
    artpolygon(c, artdiamond(320, 180, 48, 0), gold);
    arttextcentre(c, p, f.heading, "PLAYERS' GUILD", SCREENW / 2, 320, cream);
    paragraph(
        c, p, f.body,
        {"All of the league's players are invented.", "Their names and faces belong to no one."},
        374, cream);
}

void paintmerchandise(const ARTFONTS &f, ARTCANVAS &c, ARTPALETTE &p)
{
    backdrop(c, p, 0x1D3557, 0x0B1526, 32);
    int cream = artcolour(p, CREAM), red = artcolour(p, 0xE63946), gold = artcolour(p, GOLD);
    int pole = artcolour(p, 0x8D6E63);
    inkramp(p, 0x14243E, CREAM);
    // A pennant on its stick.
    artline(c, 120, 90, 120, 280, 6, pole);
    // The pennant's hoist starts at x 123, just right of the 6-pixel stick drawn at x 120.
    artpolygon(c, {{123 * 16, 96 * 16}, {123 * 16, 190 * 16}, {300 * 16, 143 * 16}}, red);
    // A jersey with the year on its front.
    artpolygon(c,
               {{400 * 16, 90 * 16},
                {450 * 16, 80 * 16},
                {490 * 16, 80 * 16},
                {540 * 16, 90 * 16},
                {580 * 16, 140 * 16},
                {550 * 16, 160 * 16},
                {535 * 16, 140 * 16},
                {535 * 16, 270 * 16},
                {405 * 16, 270 * 16},
                {405 * 16, 140 * 16},
                {390 * 16, 160 * 16},
                {360 * 16, 140 * 16}},
               cream);
    // A second ink ramp with the cream jersey as its ground, because the year is lettered on the
    // jersey, not on the backdrop.
    inkramp(p, CREAM, 0x1D3557);
    arttextcentre(c, p, f.heading, "97", 470, 150, artcolour(p, 0x1D3557));
    artball(c, p, 300, 250, 26);
    arttextcentre(c, p, f.heading, "OFFICIAL MERCHANDISE", SCREENW / 2, 320, gold);
    paragraph(c, p, f.body, {"Caps, pennants and jerseys of every club,", "none of which exist."},
              374, cream);
}

void painttitle(const ARTFONTS &f, ARTCANVAS &c, ARTPALETTE &p)
{
    // Two stacked ramps instead of one backdrop: 300 rows of sky in 32 shades, then 180 rows of
    // ground in 16 shades.
    artvramp(c, 0, 0, SCREENW, 300, artramp(p, 0x03045E, 0x0096C7, 32), 32);
    artvramp(c, 0, 300, SCREENW, 180, artramp(p, 0x2D6A4F, 0x1B4332, 16), 16);
    int white = artcolour(p, WHITE), gold = artcolour(p, GOLD), shadow = artcolour(p, 0x010230);
    // Each ink ramp's ground is a sky colour near where that text sits: the white title high up,
    // the gold heading lower down.
    inkramp(p, 0x03206E, WHITE);
    inkramp(p, 0x0350A0, GOLD);
    artballfield(c, p, 320, 360, 100);
    artball(c, p, 520, 250, 20);
    arttextshadow(c, p, f.title, "KORVANE '97", SCREENW / 2, 60, white, shadow);
    arttextcentre(c, p, f.heading, "BASEBALL", SCREENW / 2, 150, gold);
}

void paintderby(const ARTFONTS &f, ARTCANVAS &c, ARTPALETTE &p)
{
    backdrop(c, p, 0x000814, 0x003566, 32);
    int star = artcolour(p, 0xE0E1DD), white = artcolour(p, WHITE), gold = artcolour(p, GOLD);
    inkramp(p, 0x001428, WHITE);
    inkramp(p, 0x001428, GOLD);
    // Stars at fixed places from a fixed sequence.
    uint32_t seed = 97;
    for (int k = 0; k < 70; k++) {
        seed = seed * 1103515245u + 12345u;
        int x = (int)((seed >> 8) % SCREENW);
        seed = seed * 1103515245u + 12345u;
        int y = (int)((seed >> 8) % 300);
        artrect(c, x, y, 1 + k % 2, 1 + k % 2, star);
    }
    artdisc(c, 560, 150, 30, artcolour(p, CREAM));
    // A second disc, shifted 14 right and 9 up in a colour picked near the night sky, covers most
    // of the cream disc and leaves a crescent.
    artdisc(c, 574, 141, 27, artnearest(p, 0x001A38));
    artrect(c, 0, 380, SCREENW, 30, artcolour(p, 0x1B4332));
    artrect(c, 0, 376, SCREENW, 4, artcolour(p, 0xFFD166));
    artvramp(c, 0, 410, SCREENW, 70, artramp(p, 0x2D6A4F, 0x081C15, 12), 12);
    // The ball's flight: a dotted arc from the plate over the fence.
    for (int k = 0; k <= 24; k++) {
        // The arc is y = 164 + t*t with t = k - 14. It starts at the plate at (90, 360), peaks at
        // (370, 164) when k = 14, and ends at (570, 264), where k = 24 draws a 9-pixel ball
        // instead of a 3-pixel dot.
        int x = 90 + k * 20, t = k - 14;
        int y = 360 - (196 - t * t);
        artdisc(c, x, y, k == 24 ? 9 : 3, white);
    }
    arttextshadow(c, p, f.title, "HOME RUN DERBY", SCREENW / 2, 24, gold, artcolour(p, BLACK));
    arttextcentre(c, p, f.body, "Loading the ballpark ...", SCREENW / 2, 430, white);
}

// The versus picture: entries 0-63 only.
void paintversus(const ARTFONTS &f, ARTCANVAS &c, ARTPALETTE &p)
{
    // Two 16-shade ramps, one per half of the screen. Together with the four fixed entries, the
    // panel colour and two 6-entry ink ramps, they must all fit in entries 0-63.
    int left = artramp(p, 0x14213D, 0x050A14, 16), right = artramp(p, 0x540B0E, 0x160303, 16);
    artvramp(c, 0, 0, SCREENW / 2, SCREENH, left, 16);
    artvramp(c, SCREENW / 2, 0, SCREENW / 2, SCREENH, right, 16);
    int panel = artcolour(p, 0x2B2D42), white = artcolour(p, WHITE), gold = artcolour(p, GOLD);
    int shadow = artcolour(p, BLACK);
    inkramp(p, 0x0E1428, WHITE);
    inkramp(p, 0x2B2D42, GOLD);
    int margin = 20;
    // Each panel reaches 20 pixels past its logo square: the visitors' panel spans x 52 to 268.
    artroundrect(c, LOGOVISITORX - margin, LOGOY - margin, LOGOSIZE + 2 * margin,
                 LOGOSIZE + 2 * margin, 16, panel);
    artroundrect(c, LOGOHOMEX - margin, LOGOY - margin, LOGOSIZE + 2 * margin,
                 LOGOSIZE + 2 * margin, 16, panel);
    arttextcentre(c, p, f.heading, "TODAY'S GAME", SCREENW / 2, 50, white);
    // The title is raised by half its line height so "VS" is centred on the logos' middle row,
    // LOGOY + 88.
    arttextshadow(c, p, f.title, "VS", SCREENW / 2, LOGOY + LOGOSIZE / 2 - f.title.lineheight / 2,
                  gold, shadow);
    // y 372 is below the logos, which end at LOGOY + LOGOSIZE = 326.
    arttextcentre(c, p, f.body, "Visitors", LOGOVISITORX + LOGOSIZE / 2, 372, white);
    arttextcentre(c, p, f.body, "Home", LOGOHOMEX + LOGOSIZE / 2, 372, white);
    arttextcentre(c, p, f.small, "Loading the ballpark ...", SCREENW / 2, 440, white);
}

// A round badge in the club's colours with its abbreviation, on transparency.
SHPIMAGE paintlogo(const ARTFONTS &f, int team, int first, int end, int x)
{
    // The canvas starts as the transparent key, so everything outside the badge stays transparent.
    ARTCANVAS c = artcanvas(LOGOSIZE, LOGOSIZE, ARTKEY);
    // The palette is confined to first..end-1: 64-159 for the visitors' bank and 160-254 for the
    // home bank, leaving entry 255 transparent.
    ARTPALETTE p = artpalette(first, end);
    uint32_t body = teamcolours[team][0], letter = teamcolours[team][1];
    int centre = LOGOSIZE / 2, r = LOGOSIZE / 2 - 2;
    int rim = artcolour(p, letter), ring = artcolour(p, body);
    int shades = 24,
        shade = artramp(p, artmix(body, 0xFFFFFF, 70), artmix(body, 0x000000, 90), shades);
    int ink = artcolour(p, letter), shadow = artcolour(p, artmix(body, 0x000000, 170));
    inkramp(p, body, letter);
    artdisc(c, centre, centre, r, rim);
    // The rim disc of radius r = 86 shows as a 6-pixel lettering-coloured ring around this
    // body-coloured disc.
    artdisc(c, centre, centre, r - 6, ring);
    int inner = r - 14;
    // The face is filled by hand so that each row gets its own shade. Doubling the coordinates
    // tests dx*dx + dy*dy against (inner + 0.5)^2, which rounds the edge. With inner = 72 there
    // are 145 rows, and (dy + inner) * 24 / 145 runs from shade + 0 on the top row to shade + 23
    // on the bottom.
    for (int dy = -inner; dy <= inner; dy++)
        for (int dx = -inner; dx <= inner; dx++)
            if ((2 * dx) * (2 * dx) + (2 * dy) * (2 * dy) <= (2 * inner + 1) * (2 * inner + 1))
                c.pixels[(size_t)(centre + dy) * LOGOSIZE + (size_t)(centre + dx)] =
                    (uint8_t)(shade + (dy + inner) * shades / (2 * inner + 1));
    artpolygon(c, artstar(centre, 36, 14, 0), ink);
    std::string abbrev = teamabbrev(team);
    int y = centre - f.badge.lineheight / 2;
    // The shadow copy is drawn first, 2 pixels down and right, so the ink copy lands over it.
    arttextcentre(c, p, f.badge, abbrev, centre + 2, y + 2, shadow);
    arttextcentre(c, p, f.badge, abbrev, centre, y, ink);
    artrect(c, centre - 40, 128, 80, 4, ink);
    char name[8];
    // A precision of 2 pads with zeros: team 5 gives "mn05" and team 30 gives "mn30".
    std::snprintf(name, sizeof name, "mn%2.2u", (unsigned)team);
    // The shape is stored at (x, LOGOY), the place on the loading screen where the logo is drawn.
    return artshape(c, p, name, x, LOGOY);
}

using PAINTER = void (*)(const ARTFONTS &, ARTCANVAS &, ARTPALETTE &);

struct PICTUREBANK {
    // The front-end file name that selects this picture.
    const char *file;
    // The name given to the picture's shape.
    const char *tag;
    PAINTER paint;
    // Limits the picture's palette. 255 keeps entry 255 free for transparency, and the versus
    // picture's 64 leaves entries 64 and up to the logos.
    int paletteend; // entries 0..paletteend-1 may be painted with
};

// "team_a.fsh" is both a picture bank and a logo bank: makepicturebank puts the versus picture
// first and the visitors' logos after it.
const PICTUREBANK picturebanks[] = {
    {"legal.fsh", "legl", paintlegal, 255},
    {"lgxlegal.fsh", "lgxl", paintlicence, 255},
    {"ydqlegal.fsh", "mydq", paintassociation, 255},
    {"lgxmerch.fsh", "lgxm", paintmerchandise, 255},
    {"korvan.fsh", "krvn", painttitle, 255},
    {"hrbyload.fsh", "hrun", paintderby, 255},
    {"team_a.fsh", "vsvs", paintversus, 64}, // the logos follow it
};

SHPIMAGE paintpicture(const ARTFONTS &f, const PICTUREBANK &b)
{
    // Entry 0 is the background for the whole screen.
    ARTCANVAS c = artcanvas(SCREENW, SCREENH, 0);
    ARTPALETTE p = artpalette(0, b.paletteend);
    // Entries 0-3 as in the front-end palette: the low-memory notice prints
    // in entry 3 on entry 0 with the players' association palette.
    for (uint32_t colour : {BLACK, 0xFFFFFFu, 0xA0A0A0u, GOLD})
        artcolour(p, colour);
    // The painter runs only after the four fixed entries are reserved, so its own colours and
    // ramps follow them.
    b.paint(f, c, p);
    return artshape(c, p, b.tag, 0, 0);
}

} // namespace

uint32_t teamcolour(int team, int which)
{
    // An out-of-range team falls back to the free agents' colours (team 30). Any nonzero `which`
    // selects the lettering.
    if (team < 0 || team >= LOGOCOUNT) team = LOGOCOUNT - 1;
    return teamcolours[team][which ? 1 : 0];
}

std::string teamabbrev(int team)
{
    // Team 30 gets "FA" without a table lookup. Teams 0-29 read entry FET_ABBREVS + team of the
    // front end's text table.
    if (team < 0 || team >= LOGOCOUNT) return "";
    if (team >= 30) return "FA";
    std::string a = fetexttab[FET_ABBREVS + team].text;
    // Trailing blanks are stripped so that centring uses the visible width: "NY  " becomes "NY".
    while (!a.empty() && a.back() == ' ')
        a.pop_back();
    return a;
}

int makepicturebank(const ARTFONTS &fonts, const std::string &name, BYTES &bank, std::string &error)
{
    // A name may match a picture bank, a logo bank or both. "team_a.fsh" yields the versus picture
    // plus 31 logos, and "team_b.fsh" yields 31 logos only.
    std::vector<SHPIMAGE> shapes;
    for (const PICTUREBANK &b : picturebanks)
        if (name == b.file) shapes.push_back(paintpicture(fonts, b));
    // The loading screen takes the visitors' logo from the first bank, the
    // home team's from the second.
    if (name == "team_a.fsh" || name == "team_b.fsh") {
        int visitors = name == "team_a.fsh";
        // One logo per team 0-30, in team order, named mn00..mn30.
        for (int team = 0; team < LOGOCOUNT; team++)
            shapes.push_back(visitors ? paintlogo(fonts, team, 64, 160, LOGOVISITORX)
                                      : paintlogo(fonts, team, 160, 255, LOGOHOMEX));
    }
    // A name that matches neither table leaves shapes empty; the function fails with a message and
    // leaves bank untouched.
    if (shapes.empty()) {
        error = name + ": no such picture bank";
        return 0;
    }
    bank = writeshapebank(shapes, "SHPI", &error);
    // Success is judged only by whether the written bank has any bytes.
    return !bank.empty();
}
