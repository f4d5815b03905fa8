// discparks.cpp - the stadium select: the map of the league's land with its
// 28 ballparks, their name plates, and each park's small picture (the view
// from behind home plate) and large picture (the park from above), both in
// the park's own colours in palette entries 176-254.
#include "discmenus.h"
#include "discpics.h"
#include "frontend/stadium.h"

#include <cstdio>

namespace
{

constexpr int SCREENW = 640, SCREENH = 480;
// Each park's colours go from entry 176 up to, but not including, 255. The ramps in parkinks take
// 12+10+6+10+6+6+8+1+1+1 = 61 entries, which fits inside these 79.
constexpr int PARKFIRST = 176, PARKEND = 255;
constexpr int SMALLW = 280, SMALLH = 165;
// The large picture's place on the screen. The small pictures and the name plates are stored at
// 0,0.
constexpr int LARGEX = 356, LARGEY = 104, LARGEW = 264, LARGEH = 340;
constexpr int LABELW = 240, LABELH = 30;

// clang-format off
const char *const parknames[MAPPARKS] = {
    "Harbor Point Park", "Brickyard Field",  "Foundry Park",      "Empire Grounds",
    "Lakeshore Dome",    "Stockyard Park",   "Riverbend Field",   "Plains Stadium",
    "Copper Kettle Park","Northstar Dome",   "Orange Grove Park", "Bayview Coliseum",
    "Evergreen Dome",    "Prairie Field",    "Peach Hill Park",   "Coral Bay Stadium",
    "Maple Square Dome", "Parkside Grounds", "Liberty Yard",      "Lakefront Park",
    "River City Field",  "Space Coast Dome", "Ironworks Yard",    "Gateway Grounds",
    "Summit Field",      "Sunset Park",      "Canyon View Park",  "Fogline Park",
};
// Depths of the outfield wall (pixels of the large picture) to left, centre
// and right field.
const int walls[MAPPARKS][3] = {
    {150, 190, 150}, {140, 200, 160}, {160, 196, 150}, {140, 186, 170},
    {156, 196, 156}, {150, 204, 150}, {152, 192, 158}, {160, 206, 160},
    {148, 196, 156}, {154, 198, 154}, {150, 190, 146}, {156, 192, 156},
    {150, 196, 150}, {158, 200, 152}, {154, 196, 154}, {146, 194, 160},
    {152, 196, 152}, {150, 188, 164}, {144, 196, 150}, {156, 202, 148},
    {150, 196, 150}, {152, 198, 152}, {160, 192, 146}, {150, 196, 156},
    {166, 210, 162}, {148, 192, 148}, {150, 196, 160}, {146, 190, 154},
};
// clang-format on

int rootof(int v)
{
    // Integer square root, found by counting up: the largest r with r*r <= v. For example, v = 10
    // gives 3, and any v below 1 gives 0.
    int r = 0;
    while ((r + 1) * (r + 1) <= v)
        r++;
    return r;
}

// These are the indices whose names in parknames end in "Dome". Domed parks get a roof instead of
// a sky and light towers in the small picture.
int domed(int stadium)
{
    return stadium == 4 || stadium == 9 || stadium == 12 || stadium == 16 || stadium == 21;
}

// A park's colours, handed out in the same order for every park so that its
// two pictures share them.
struct PARKINKS {
    ARTPALETTE p;
    // Each ink is the first palette index of its ramp. The drawing code adds an offset to pick a
    // shade within the ramp.
    int sky, stands, seats, grass, dirt, wall, roof;
    int white, black, lamp;
};

// The palette is reset to start at PARKFIRST, so every park's ramps land on the same indices. Only
// the colours differ from park to park.
PARKINKS parkinks(int stadium)
{
    PARKINKS k;
    k.p = menupalette(MENUOWNEND);
    k.p.first = PARKFIRST;
    k.p.next = PARKFIRST;
    k.p.end = PARKEND;
    // Parks 2, 7, 12, 17, 22 and 27 get a purple-to-orange dusk sky.
    int dusk = stadium % 5 == 2;
    k.sky = artramp(k.p, dusk ? 0x3D1E6D : 0x2E6FB5, dusk ? 0xF4A261 : 0xBFE3F7, 12);
    uint32_t body = teamcolour(stadium, 0), letter = teamcolour(stadium, 1);
    k.stands = artramp(k.p, artmix(body, 0x000000, 150), artmix(body, 0xFFFFFF, 60), 10);
    k.seats = artramp(k.p, artmix(letter, 0x000000, 120), letter, 6);
    // The grass blend moves with the park. For example, stadium 5 gives (5*37)%160 = 25.
    uint32_t green = artmix(0x2D6A4F, 0x74C69D, (stadium * 37) % 160);
    k.grass = artramp(k.p, artmix(green, 0x000000, 90), artmix(green, 0xFFFFFF, 40), 10);
    k.dirt = artramp(k.p, 0x7F5539, 0xC8A27A, 6);
    k.wall = artramp(k.p, 0x0B3D2E, 0x1F6F50, 6);
    k.roof = artramp(k.p, 0x6C757D, 0xE9ECEF, 8);
    // Each of these one-entry ramps holds a single flat colour.
    k.white = artramp(k.p, 0xF4F1EA, 0xF4F1EA, 1);
    k.black = artramp(k.p, 0x101010, 0x101010, 1);
    k.lamp = artramp(k.p, 0xFFF3B0, 0xFFF3B0, 1);
    return k;
}

// From behind home plate: the sky or the roof, the stands, the wall, the
// outfield and the diamond in perspective.
ARTCANVAS smallpicture(int stadium, PARKINKS &k)
{
    // Anything not painted below stays the park's black.
    ARTCANVAS c = artcanvas(SMALLW, SMALLH, k.black);
    artvramp(c, 0, 0, SMALLW, 60, k.sky, 12);
    if (domed(stadium)) {
        for (int x = 0; x < SMALLW; x++) {
            // The roof is a parabola. It starts at y 4 in the middle and reaches about y 25 at the
            // edges (140*140/900 = 21). It is striped every 12 columns, cycling through five roof
            // shades.
            int dx = x - SMALLW / 2, top = 4 + dx * dx / 900;
            artrect(c, x, top, 1, 52 - top, k.roof + 2 + (x / 12) % 5);
        }
    }
    // Two tiers of stands with rows of seats.
    for (int tier = 0; tier < 2; tier++) {
        // The tiers start at y 32 and y 56. The upper tier takes its shades four entries further
        // into the stands ramp.
        int y0 = 32 + tier * 24;
        artvramp(c, 0, y0, SMALLW, 24, k.stands + tier * 4, 6);
        // Seat rows are 5 px apart. Every other row is shifted 3 px, which staggers the seats like
        // bricks.
        for (int row = y0 + 3; row < y0 + 22; row += 5)
            for (int x = (row / 5) % 2 * 3; x < SMALLW; x += 6)
                artrect(c, x, row, 3, 2, k.seats + 2 + (x + row) % 3);
    }
    if (!domed(stadium))
        for (int side = 0; side < 2; side++) {
            int x = side ? SMALLW - 30 : 30;
            artrect(c, x - 1, 8, 2, 30, k.black);
            artrect(c, x - 10, 4, 20, 8, k.black);
            for (int j = 0; j < 4; j++)
                artrect(c, x - 8 + j * 4, 6, 3, 3, k.lamp);
        }
    artvramp(c, 0, 80, SMALLW, 10, k.wall, 6);
    artrect(c, 0, 80, SMALLW, 1, k.seats + 5);
    // Each grass row's shade is grass+2, plus 2 on alternate 8-row bands, plus up to 3 as y nears
    // the bottom. At y 164 that is 74*4/75 = 3, so the deepest shade is grass+7.
    for (int y = 90; y < SMALLH; y++)
        artrect(c, 0, y, SMALLW, 1, k.grass + 2 + ((y - 90) / 8) % 2 * 2 + (y - 90) * 4 / 75);
    int cx = SMALLW / 2;
    // Polygon points are given in sixteenths of a pixel, which is why every coordinate is scaled
    // by 16. This is the infield dirt: 192 px wide and 60 px tall, centred at y 134.
    artpolygon(c,
               {{cx * 16, 104 * 16},
                {(cx + 96) * 16, 134 * 16},
                {cx * 16, 164 * 16},
                {(cx - 96) * 16, 134 * 16}},
               k.dirt + 3);
    artpolygon(c,
               {{cx * 16, 112 * 16},
                {(cx + 74) * 16, 134 * 16},
                {cx * 16, 156 * 16},
                {(cx - 74) * 16, 134 * 16}},
               k.grass + 6);
    artdisc(c, cx, 134, 7, k.dirt + 4);
    for (auto &b : {std::pair{cx, 108}, {cx + 88, 134}, {cx, 160}, {cx - 88, 134}})
        artpolygon(c, artdiamond(b.first, b.second, 3, 0), k.white);
    // The foul lines run from home plate out to both edges of the picture.
    artline(c, cx, 160, 0, 110, 1, k.white);
    artline(c, cx, 160, SMALLW - 1, 110, 1, k.white);
    return c;
}

// From above: the stands round the fan of the field, the wall at the park's
// depths, the diamond at the foot.
ARTCANVAS largepicture(int stadium, PARKINKS &k)
{
    // Pixels outside the rounded rectangle stay the key colour.
    ARTCANVAS c = artcanvas(LARGEW, LARGEH, ARTKEY);
    artroundrect(c, 0, 0, LARGEW, LARGEH, 20, k.stands + 2);
    for (int ring = 1; ring < 6; ring++)
        artroundrect(c, ring * 4, ring * 4, LARGEW - ring * 8, LARGEH - ring * 8, 18,
                     k.stands + 2 + ring % 2 * 3);
    // Home plate sits 40 px above the picture's foot. The fan's apex is 16 px further down.
    int hx = LARGEW / 2, hy = LARGEH - 40;
    const int *depth = walls[stadium];
    // The wall: left, centre and right depths joined by a curve.
    std::vector<ARTPOINT> fan = {{hx * 16, (hy + 16) * 16}};
    // This builds 33 points along the wall. The depth is interpolated linearly from centre to each
    // side. For park 0 at a = -64, it is 190 + (150-190)*64/128 = 170.
    for (int a = -128; a <= 128; a += 8) {
        int d = a < 0 ? depth[1] + (depth[0] - depth[1]) * (-a) / 128
                      : depth[1] + (depth[2] - depth[1]) * a / 128;
        // The wall polygon reaches 8 px past the park's depth. The grass drawn next stops short of
        // it, which leaves the wall as a band.
        d += 8;
        fan.push_back({(hx * 16) + (int32_t)((int64_t)d * 16 * artsin(a) / 4096),
                       (hy * 16) - (int32_t)((int64_t)d * 16 * artcos(a) / 4096)});
    }
    artpolygon(c, fan, k.wall + 1);
    // The apex is left where it is, so the grass polygon still reaches below home plate.
    for (ARTPOINT &pt : fan)
        if (pt.y != (hy + 16) * 16) {
            // Every other point is pulled 1/16 of the way toward home. The wall band left behind
            // is about a sixteenth of the depth thick.
            pt.x = hx * 16 + (pt.x - hx * 16) * 15 / 16;
            pt.y = hy * 16 + (pt.y - hy * 16) * 15 / 16;
        }
    artpolygon(c, fan, k.grass + 5);
    // Mowing bands in rings about home plate.
    for (int y = 0; y < LARGEH; y++)
        for (int x = 0; x < LARGEW; x++) {
            uint8_t &px = c.pixels[(size_t)y * LARGEW + x];
            int dx = x - hx, dy = y - hy;
            // Only plain outfield grass is restriped. Pixels whose distance from home falls in an
            // odd 22-px ring turn grass+7. For example, a distance of 30 gives 30/22 = 1, which is
            // odd.
            if (px == k.grass + 5 && rootof(dx * dx + dy * dy) / 22 % 2)
                px = (uint8_t)(k.grass + 7);
        }
    // The bases form a square turned on its corner, r px from home to first and third. The mound
    // is at its middle, hy - r.
    int r = 64;
    artpolygon(c, artdiamond(hx, hy - r, r + 14, 0), k.dirt + 3);
    artpolygon(c, artdiamond(hx, hy - r, r - 12, 0), k.grass + 7);
    artdisc(c, hx, hy - r, 7, k.dirt + 4);
    for (auto &b : {std::pair{hx, hy}, {hx + r, hy - r}, {hx, hy - 2 * r}, {hx - r, hy - r}})
        artpolygon(c, artdiamond(b.first, b.second, 4, 0), k.white);
    // Each foul line runs to its side's wall depth plus 4. Multiplying by 2896/4096 (about 0.707)
    // moves x and y equally, so the line is 45 degrees. For a depth of 150: 154*2896/4096 = 108 px
    // each way.
    int far = depth[0] + 4;
    artline(c, hx, hy, hx - far * 2896 / 4096, hy - far * 2896 / 4096, 1, k.white);
    far = depth[2] + 4;
    artline(c, hx, hy, hx + far * 2896 / 4096, hy - far * 2896 / 4096, 1, k.white);
    return c;
}

// Gives "mn00" to "mn27" from the park's index. The map's plates and both kinds of picture name a
// park by the same index.
std::string framename(int i)
{
    char name[16];
    std::snprintf(name, sizeof name, "mn%02d", i);
    return name;
}

// The map: the league's land on the sea; every park's dot stands on it.
void mapbackground(const MENUFONTS &m, ARTCANVAS &c, ARTPALETTE &p)
{
    menubackdrop(c, p, 0x0B3C5D, 0x05213A);
    int sea = artcolour(p, 0x1B5E8A);
    // Dashes of sea are 8 px long, every 26 px. The rows are 14 px apart, and alternate rows are
    // shifted 10 px.
    for (int y = 92; y < 320; y += 14)
        for (int x = (y / 14) % 2 * 10; x < SCREENW; x += 26)
            artrect(c, x, y, 8, 1, sea);
    std::vector<ARTPOINT> land;
    const int shore[][2] = {{18, 118},  {62, 108},  {150, 116}, {250, 128}, {318, 84},  {420, 74},
                            {505, 70},  {592, 96},  {600, 160}, {588, 228}, {596, 312}, {540, 322},
                            {478, 232}, {424, 222}, {372, 302}, {300, 268}, {232, 204}, {150, 236},
                            {112, 304}, {56, 306},  {16, 236}};
    for (auto &s : shore)
        land.push_back({s[0] * 16, s[1] * 16});
    artpolygon(c, land, artcolour(p, 0x8A9A5B));
    // The shore is shrunk by 1/16 toward (310, 190) and filled lighter. The darker first fill is
    // left showing as a coastline.
    for (ARTPOINT &pt : land) {
        pt.x = 310 * 16 + (pt.x - 310 * 16) * 15 / 16;
        pt.y = 190 * 16 + (pt.y - 190 * 16) * 15 / 16;
    }
    artpolygon(c, land, artcolour(p, 0xA7B36A));
    // The frame the park's picture stands in.
    menupanelbox(c, 374, 320, 240, 146);
    arttext(c, p, m.caption, "LEFT/RIGHT park", 24, 400, INK_STEEL);
    arttext(c, p, m.caption, "ENTER look, ENTER again to play here", 24, 420, INK_STEEL);
    arttext(c, p, m.caption, "ESC back", 24, 440, INK_STEEL);
}

void stadiums(const ARTFONTS &f, const MENUFONTS &m, std::vector<SHPIMAGE> &shapes)
{
    // The map's own colours run up to the parks' range.
    ARTPALETTE p = menupalette(PARKFIRST);
    ARTCANVAS c = artcanvas(SCREENW, SCREENH, 0);
    mapbackground(m, c, p);
    // The background is stored once all of the map's colours have been handed out, so the palette
    // attached to it holds them.
    shapes.push_back(menushape(c, p, "bttm", 0, 0, 1));
    shapes.push_back(menubanner(f, m, p, "bann", "STADIUM", 150, 10, 340));
    // The 9 x 9 dot is a navy disc with a white centre. The glow below is three nested gold discs.
    ARTCANVAS city = artcanvas(9, 9, ARTKEY);
    artdisc(city, 4, 4, 4, INK_NAVY);
    artdisc(city, 4, 4, 2, INK_WHITE);
    shapes.push_back(menushape(city, p, "city", 0, 0, 0));
    ARTCANVAS glow = artcanvas(15, 15, ARTKEY);
    artdisc(glow, 7, 7, 7, INK_DARKGOLD);
    artdisc(glow, 7, 7, 5, INK_GOLD);
    artdisc(glow, 7, 7, 2, INK_LIGHTGOLD);
    shapes.push_back(menushape(glow, p, "glow", 0, 0, 0));
    shapes.push_back(menuhelppanel(p, "inst"));
    // There is one name plate per park, with the name centred in it both ways.
    for (int s = 0; s < MAPPARKS; s++) {
        ARTCANVAS plate = artcanvas(LABELW, LABELH, ARTKEY);
        menupanelbox(plate, 0, 0, LABELW, LABELH);
        arttextcentre(plate, p, m.caption, parknames[s], LABELW / 2,
                      (LABELH - m.caption.lineheight) / 2, INK_WHITE);
        shapes.push_back(menushape(plate, p, framename(s).c_str(), 0, 0, 0));
    }
}

void smallpictures(std::vector<SHPIMAGE> &shapes)
{
    for (int s = 0; s < MAPPARKS; s++) {
        // Each small picture gets its own palette. All of them share one bank, with their colours
        // at the same entries.
        PARKINKS k = parkinks(s);
        shapes.push_back(menushape(smallpicture(s, k), k.p, framename(s).c_str(), 0, 0, 1));
    }
}

void largepictures(int bank, std::vector<SHPIMAGE> &shapes)
{
    for (int i = 0; i < PARKSPERBANK; i++) {
        // Parks are split into banks in order. Frame names carry the park's index across the whole
        // league, not its place within the bank.
        int s = bank * PARKSPERBANK + i;
        PARKINKS k = parkinks(s);
        shapes.push_back(
            menushape(largepicture(s, k), k.p, framename(s).c_str(), LARGEX, LARGEY, 1));
    }
}

} // namespace

const char *discparkname(int park)
{
    // Any index outside 0 to MAPPARKS-1 gives an empty string.
    return park >= 0 && park < MAPPARKS ? parknames[park] : "";
}

// Fills shapes for one of the stadium banks, chosen by file name. Returns 0, adding nothing, for
// any other name.
int makeparkbank(const ARTFONTS &f, const MENUFONTS &m, const std::string &name,
                 std::vector<SHPIMAGE> &shapes)
{
    if (name == "stadiums.fsh") {
        stadiums(f, m, shapes);
        return 1;
    }
    if (name == "stadiump.fsh") {
        smallpictures(shapes);
        return 1;
    }
    // "stadium1.fsh" through "stadium4.fsh" hold the large pictures, for banks 0 to 3.
    for (int bank = 0; bank < 4; bank++) {
        char file[16];
        std::snprintf(file, sizeof file, "stadium%d.fsh", bank + 1);
        if (name == file) {
            largepictures(bank, shapes);
            return 1;
        }
    }
    return 0;
}
