// disclineup.cpp - the lineup editor's bank, the arrows, the team plaques and
// small logos, and the players' photos.
#include "disclineup.h"
#include "discmenus.h"
#include "discpics.h"
#include "leaguegen.h"
#include "league/deftables.h"

#include <cstdio>

namespace
{

// The full-screen size that both backgrounds are painted at.
constexpr int SCREENW = 640, SCREENH = 480;

// The editor's places; the screen's code draws the lineup rows at (10, 79 +
// 30 i) and the bench rows at the list frame's place + (10, 78 + 30 i).
constexpr int LISTX = 0, LISTY = 1, LISTW = 340, LISTH = 392;
// A row bar is 30 high, the same as the 30-pixel pitch the screen's code steps its rows by, so the
// bars tile without gaps.
constexpr int ROWW = 316, ROWH = 30;
// Both cards share the same place and height, so they cover the same area; SMALLW is the narrower
// card that has no photo.
constexpr int CARDX = 104, CARDY = 100, CARDW = 530, CARDH = 340, SMALLW = 432;
// The arrow's canvas side; the triangles below are laid out within it in whole pixels, then scaled
// by 16.
constexpr int ARROWSIZE = 24;
constexpr int PLAQUEW = 100, PLAQUEH = 52;
constexpr int SMALLLOGO = 44;
// The 30 teams and the free agents, whose trade side shows a badge too.
constexpr int BADGECOUNT = 31;

// Zero-padded frame names: 7 gives "mn07". The tiles, plaques, logos and photos all name their
// frames this way.
std::string framename(int i)
{
    char name[16];
    std::snprintf(name, sizeof name, "mn%02d", i);
    return name;
}

// --- the editor's bank ----------------------------------------------------------

// The background of league 0's clubs (which 0) or league 1's: the lists'
// side dark, a ball field to the right under the club's plaque, and the
// keys along the bottom. Entry 88 is the chosen-and-marked row's colour.
SHPIMAGE background(const MENUFONTS &m, int which, std::string &error)
{
    // Each call starts a fresh palette, so league 1's background gets its own entries and does not
    // inherit league 0's ramp.
    ARTPALETTE p = menupalette();
    ARTCANVAS c = artcanvas(SCREENW, SCREENH, 0);
    uint32_t top = which ? 0x3B0D11 : 0x0B1D3A, bottom = which ? 0x120304 : 0x02060F;
    menubackdrop(c, p, top, bottom);
    // The orange is asked for before the glow ramp below claims its entries. If it does not come
    // out as entry 88, error is set, but the shape is still made and returned.
    if (artcolour(p, 0xFF8C1A) != LINEUPBOTHINK) error = "defroste.fsh: entry 88 is taken";
    // Six shades between the two colours; the loop below picks them as glow + 0 .. glow + 5.
    int glow = artramp(p, which ? 0x5A1A20 : 0x1B3A6B, which ? 0x3B0D11 : 0x0B1D3A, 6);
    // The largest disc is drawn first and each smaller one overdraws its centre. For example, r =
    // 6 gives radius 156 in ink glow + 0, and r = 1 gives radius 76 in ink glow + 5.
    for (int r = 6; r > 0; r--)
        artdisc(c, 490, 220, 60 + r * 16, glow + 6 - r);
    artballfield(c, p, 490, 390, 60);
    arttextcentre(c, p, m.caption, "UP/DOWN pick   ENTER card", 170, 408, INK_STEEL);
    arttextcentre(c, p, m.caption, "/ mark, swap   . bench", 170, 428, INK_STEEL);
    arttextcentre(c, p, m.caption, "LEFT/RIGHT team   ESC done", 170, 448, INK_STEEL);
    // The trailing 1 carries the palette with the shape, as on the other full-screen backgrounds;
    // the smaller pieces pass 0.
    return menushape(c, p, which ? "btt2" : "btt1", 0, 0, 1);
}

// The list's frame: a rim, a header band for the title, the band the rows
// scroll in.
SHPIMAGE listframe(const ARTPALETTE &p)
{
    // The canvas starts as ARTKEY, so whatever the box leaves unpainted stays the key.
    ARTCANVAS c = artcanvas(LISTW, LISTH, ARTKEY);
    menupanelbox(c, 0, 0, LISTW, LISTH);
    // A rule under the header band, with a 12-pixel margin on each side; the one below sits 10
    // above the bottom edge.
    artrect(c, 12, 70, LISTW - 24, 2, INK_DARKGOLD);
    artrect(c, 12, LISTH - 10, LISTW - 24, 2, INK_DARKGOLD);
    return menushape(c, p, "tmnf", LISTX, LISTY, 0);
}

// A row's bar: its top three rows clear, so that bars 30 apart stand apart.
SHPIMAGE rowbar(const ARTPALETTE &p)
{
    // The rim is drawn from row 3 and is ROWH - 4 = 26 high, so rows 0-2 and the last row stay
    // key. The inner fill is inset 2 pixels on each side.
    ARTCANVAS c = artcanvas(ROWW, ROWH, ARTKEY);
    artroundrect(c, 0, 3, ROWW, ROWH - 4, 7, INK_PANELRIM);
    artroundrect(c, 2, 5, ROWW - 4, ROWH - 8, 6, INK_PANELMID);
    return menushape(c, p, "0006", 0, 0, 0);
}

// The card with a photo: the photo's frame left, the figures right.
SHPIMAGE photocard(const ARTPALETTE &p)
{
    // The black photo area at (15, 17), 196 by 270, leaves a 2-pixel gold border inside the
    // 200-by-274 frame.
    ARTCANVAS c = artcanvas(CARDW, CARDH, ARTKEY);
    menupanelbox(c, 0, 0, CARDW, CARDH);
    artrect(c, 13, 15, 200, 274, INK_MIDGOLD);
    artrect(c, 15, 17, 196, 270, INK_BLACK);
    artrect(c, 228, 56, CARDW - 244, 2, INK_DARKGOLD);
    return menushape(c, p, "phot", CARDX, CARDY, 0);
}

// This is the photo card without the photo frame. Its rule runs from 127 to 416, ending 16 from
// the right edge, just as the photo card's rule runs from 228 to 514.
SHPIMAGE smallcard(const ARTPALETTE &p)
{
    ARTCANVAS c = artcanvas(SMALLW, CARDH, ARTKEY);
    menupanelbox(c, 0, 0, SMALLW, CARDH);
    artrect(c, 127, 56, SMALLW - 143, 2, INK_DARKGOLD);
    return menushape(c, p, "plyr", CARDX, CARDY, 0);
}

// The frame over the photo of a player whose card is marked: a gold border
// and a plate for his name.
SHPIMAGE cardoverlay(const ARTPALETTE &p)
{
    // 265 high is the photo's 232 rows plus 33 more. The name plate's ramp starts at 228, so it
    // overlaps the photo's last 4 rows, and the side bars are exactly the photo's height.
    ARTCANVAS c = artcanvas(PHOTOW, 265, ARTKEY);
    artrect(c, 0, 0, PHOTOW, 4, INK_LIGHTGOLD);
    artrect(c, 0, 0, 4, 232, INK_LIGHTGOLD);
    artrect(c, PHOTOW - 4, 0, 4, 232, INK_LIGHTGOLD);
    artvramp(c, 0, 228, PHOTOW, 37, INK_GLOW, 8);
    return menushape(c, p, "udlg", 0, 0, 0);
}

void makedefroste(const ARTFONTS &f, const MENUFONTS &m, std::vector<SHPIMAGE> &shapes,
                  std::string &error)
{
    // Both backgrounds write into the same error and neither clears it, so a failure in the first
    // stays reported after the second.
    shapes.push_back(background(m, 0, error));
    shapes.push_back(background(m, 1, error));
    // A new palette for the remaining pieces, separate from either background's.
    ARTPALETTE p = menupalette();
    shapes.push_back(menubanner(f, m, p, "bann", "LINEUPS", 360, 14, 260));
    shapes.push_back(menuhelppanel(p, "inst"));
    shapes.push_back(listframe(p));
    shapes.push_back(rowbar(p));
    shapes.push_back(smallcard(p));
    shapes.push_back(photocard(p));
    shapes.push_back(cardoverlay(p));
    shapes.push_back(menulabel(m.label, p, "wait", "PLEASE WAIT", 200, 36, INK_WHITE, 220, 222));
    // Seven numbered tiles.
    for (int i = 0; i < 7; i++) {
        // The disc of radius 13 is overdrawn at radius 11, which leaves a 2-pixel gold ring around
        // each numbered tile.
        ARTCANVAS c = artcanvas(28, 28, ARTKEY);
        artdisc(c, 14, 14, 13, INK_MIDGOLD);
        artdisc(c, 14, 14, 11, INK_PANEL);
        arttextcentre(c, p, m.caption, std::to_string(i + 1), 14, 5, INK_WHITE);
        // The tiles are frames mn00 .. mn06 and show 1 .. 7.
        shapes.push_back(menushape(c, p, framename(i).c_str(), 0, 0, 0));
    }
}

// --- arrows, plaques and small logos: the common entries only -------------------

void makearrows(const ARTFONTS &, const MENUFONTS &m, std::vector<SHPIMAGE> &shapes)
{
    ARTPALETTE p = menupalette();
    for (int down = 0; down < 2; down++) {
        ARTCANVAS c = artcanvas(ARROWSIZE, ARROWSIZE, ARTKEY);
        // Points are given in sixteenths of a pixel. The up arrow has its tip at (12, 2) and its
        // base at y 22 from x 2 to 22; the down arrow swaps these to a tip at y 22 and a base at y
        // 4.
        int s = 16, tip = down ? ARROWSIZE - 2 : 2, base = down ? 4 : ARROWSIZE - 4;
        artpolygon(c, {{12 * s, tip * s}, {22 * s, base * s}, {2 * s, base * s}}, INK_DARKGOLD);
        // A smaller triangle, 4 pixels inside, makes the light-gold face on the dark-gold rim.
        int tip2 = down ? ARROWSIZE - 6 : 6, base2 = down ? 6 : ARROWSIZE - 6;
        artpolygon(c, {{12 * s, tip2 * s}, {18 * s, base2 * s}, {6 * s, base2 * s}}, INK_LIGHTGOLD);
        // The up arrow is pushed first, then the down arrow.
        shapes.push_back(menushape(c, p, down ? "adwn" : "arup", 0, 0, 0));
    }
    (void)m;
}

// A gold plaque with the club's abbreviation.
void makeplaques(const ARTFONTS &f, const MENUFONTS &, std::vector<SHPIMAGE> &shapes)
{
    ARTPALETTE p = menupalette();
    // The 31 plaques include index 30, the free agents' badge.
    for (int team = 0; team < BADGECOUNT; team++) {
        ARTCANVAS c = artcanvas(PLAQUEW, PLAQUEH, ARTKEY);
        artroundrect(c, 0, 0, PLAQUEW, PLAQUEH, 10, INK_DARKGOLD);
        // A separate mask canvas marks the inner rounded area with 1, so the gradient below fills
        // only that area and leaves the rim dark gold.
        ARTCANVAS fill = artcanvas(PLAQUEW, PLAQUEH, ARTKEY);
        artroundrect(fill, 3, 3, PLAQUEW - 6, PLAQUEH - 6, 8, 1);
        for (size_t i = 0; i < fill.pixels.size(); i++)
            if (fill.pixels[i] == 1)
                c.pixels[i] = (uint8_t)(INK_GLOW + 7 - (int)(i / PLAQUEW) * 8 / PLAQUEH);
        std::string a = teamabbrev(team);
        // The text is centred vertically using the heading font's line height.
        int y = (PLAQUEH - f.heading.lineheight) / 2;
        // The abbreviation is drawn one pixel right and down in light gold first, then in navy on
        // top, so it has a shadow.
        arttextcentre(c, p, f.heading, a, PLAQUEW / 2 + 1, y + 1, INK_LIGHTGOLD);
        arttextcentre(c, p, f.heading, a, PLAQUEW / 2, y, INK_NAVY);
        shapes.push_back(menushape(c, p, framename(team).c_str(), 0, 0, 0));
    }
}

// A round logo in the common colours nearest the club's own.
void makesmalllogos(const ARTFONTS &, const MENUFONTS &m, std::vector<SHPIMAGE> &shapes)
{
    ARTPALETTE p = menupalette();
    for (int team = 0; team < LOGOCOUNT; team++) {
        ARTCANVAS c = artcanvas(SMALLLOGO, SMALLLOGO, ARTKEY);
        // The club colours are matched to the nearest existing entries rather than added, since
        // these banks must stay within the common range.
        int body = artnearest(p, teamcolour(team, 0)), letter = artnearest(p, teamcolour(team, 1));
        // When both club colours land on the same entry, the letters switch to black on a white
        // body and to white otherwise, so the abbreviation stays visible.
        if (body == letter) letter = body == INK_WHITE ? INK_BLACK : INK_WHITE;
        int r = SMALLLOGO / 2;
        // Drawing radius r - 1 in the letter ink and then r - 4 in the body leaves a 3-pixel ring
        // in the letter colour.
        artdisc(c, r, r, r - 1, letter);
        artdisc(c, r, r, r - 4, body);
        arttextcentre(c, p, m.caption, teamabbrev(team), r, r - m.caption.lineheight / 2, letter);
        shapes.push_back(menushape(c, p, framename(team).c_str(), 0, 0, 0));
    }
}

// --- the photos -------------------------------------------------------------------

// Each player's own small numbers.
struct FACERANDOM {
    // This is a 32-bit xorshift (shifts 13, 17, 5). A zero state stays zero forever, which is why
    // faceof never returns a zero seed.
    uint32_t state;
    uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Needs n > 0. The result is next() mod n, so below(4) gives 0 .. 3.
    int below(int n) { return (int)(next() % (uint32_t)n); }
};

// Indexed by face.skin (0-3), face.hair (0-7) and, for the iris, one draw of below(4).
const uint32_t skintones[4] = {0xF0C8A0, 0xD6A070, 0xA8703F, 0x6E4426};
const uint32_t haircolours[8] = {0x1E1A17, 0x4E3220, 0xC9A25A, 0x8E3B1F,
                                 0x8A8A86, 0x3A2616, 0x7A5836, 0xD8D6CE};
const uint32_t iriscolours[4] = {0x4A2E1A, 0x3C6E9E, 0x4F7A3A, 0x7A6030};

// The depth 256 sqrt(1 - q / 65536) of a point of the unit disc, from a
// table at steps of 64 in q: fine enough for shading, and quick.
int depthof(int q)
{
    // Built once on first use, with 1025 entries for q = 0, 64, ..., 65536. Entry 0 is
    // isqrt(65536) = 256 and entry 1024 is isqrt(0) = 0.
    static const std::vector<int> table = [] {
        std::vector<int> t(1025);
        for (int i = 0; i <= 1024; i++)
            t[(size_t)i] = (int)isqrt(65536 - i * 64);
        return t;
    }();
    // Needs 0 <= q <= 65536: q = 65536 gives index 1024, the last entry, and shadedellipse skips
    // any larger q.
    return table[(size_t)(q >> 6)];
}

// An ellipse lit from the upper left and the front, through count shades
// from first (dark to light); rows below lasty are left alone.
void shadedellipse(ARTCANVAS &c, int cx, int cy, int a, int b, int first, int count,
                   int lasty = 1 << 20)
{
    // The default lasty of 1 << 20 lies below any canvas, so it cuts nothing.
    for (int y = cy - b; y <= cy + b && y <= lasty; y++) {
        // Rows and columns outside the canvas are clipped one pixel at a time.
        if (y < 0 || y >= c.height) continue;
        for (int x = cx - a; x <= cx + a; x++) {
            if (x < 0 || x >= c.width) continue;
            // Offsets are scaled to -256 .. 256 of the semi-axes, so a and b must not be 0.
            int nx = (x - cx) * 256 / a, ny = (y - cy) * 256 / b;
            int q = nx * nx + ny * ny;
            if (q > 65536) continue;
            int nz = depthof(q);
            // Worked example: at the centre, nx = ny = 0 and nz = 256, so light = 220. Near the
            // upper-left edge, nx = ny = -181 and q = 65522, which reads table entry 1023,
            // isqrt(64) = 8; light = (14480 + 18100 + 1760) / 256 = 134.
            int light = (-nx * 80 - ny * 100 + nz * 220) / 256; // about -130 .. 250
            // Light is mapped onto count shades. With count 10, the centre gives 350 * 10 / 390 =
            // 8 and the upper-left edge gives 264 * 10 / 390 = 6. The clamp keeps any value
            // outside -130 .. 260 in range.
            int shade = (light + 130) * count / 390;
            shade = shade < 0 ? 0 : shade >= count ? count - 1 : shade;
            c.pixels[(size_t)y * c.width + x] = (uint8_t)(first + shade);
        }
    }
}

struct FACE {
    int skin, hair; // the data base's values
    uint32_t seed;  // the rest
    uint32_t body, trim;
};

FACE faceof(int team, int slot)
{
    static const std::vector<DB_PLAYER> league = makeleague();
    // The seed is left 0 here and filled in just below.
    FACE face{0, 0, 0, teamcolour(team, 0), teamcolour(team, 1)};
    int id = -1;
    // Only teams 0-27 and slots within the default roster are looked up. Team 30 and any slot past
    // the count keep id -1 and take their skin and hair from the seed.
    if (team >= 0 && team < 28 && slot < defaultrosters.team[team].count)
        id = defaultrosters.team[team].ids[slot];
    // Team and slot are mixed, then multiplied by 2654435761, wrapping mod 2^32. For example, team
    // 0 slot 0 gives 2654435761.
    face.seed = (uint32_t)(team * 131 + slot * 7919 + 1) * 2654435761u;
    if (id >= 0 && id < (int)league.size()) {
        face.skin = league[(size_t)id].skin & 3;
        face.hair = league[(size_t)id].hair & 7;
        // The player's id is mixed in too, so the features follow the player as well as the slot.
        face.seed ^= (uint32_t)id * 40503u;
    } else {
        face.skin = (int)(face.seed >> 7) & 3;
        face.hair = (int)(face.seed >> 11) & 7;
    }
    // Keeps the xorshift state away from 0.
    if (face.seed == 0) face.seed = 1;
    return face;
}

struct PHOTOINKS {
    int ground, jersey, trim, skin, hair, white, iris, pupil, mouth;
};

// Every ramp and colour here adds palette entries in a fixed order, and the iris takes the first
// number from r. Reordering these calls, or the draws from r that follow in drawphoto, changes
// every photo's bytes.
PHOTOINKS photoinks(ARTPALETTE &p, const FACE &face, FACERANDOM &r)
{
    PHOTOINKS k;
    k.ground = artramp(p, artmix(face.body, 0xC8CCD4, 200), artmix(face.body, 0x101418, 180), 8);
    k.jersey = artramp(p, artmix(face.body, 0x000000, 150), artmix(face.body, 0xFFFFFF, 70), 8);
    k.trim = artramp(p, artmix(face.trim, 0x000000, 90), face.trim, 3);
    uint32_t tone = skintones[face.skin];
    k.skin = artramp(p, artmix(tone, 0x000000, 120), artmix(tone, 0xFFFFFF, 60), 10);
    uint32_t hair = haircolours[face.hair];
    k.hair = artramp(p, artmix(hair, 0x000000, 110), artmix(hair, 0xFFFFFF, 50), 4);
    k.white = artcolour(p, 0xF2F0EA);
    k.iris = artcolour(p, iriscolours[r.below(4)]);
    k.pupil = artcolour(p, 0x0A0A0A);
    k.mouth = artramp(p, artmix(tone, 0x601010, 150), artmix(tone, 0xB04040, 110), 2);
    return k;
}

void drawshoulders(ARTCANVAS &c, const PHOTOINKS &k)
{
    // The ellipse is centred at y 262, below the 232-row canvas, so only its upper part shows, as
    // shoulders.
    shadedellipse(c, 96, 262, 98, 74, k.jersey, 8);
    // The neck, three shades up the skin ramp; the triangle below it is the V of the neckline.
    artrect(c, 78, 168, 37, 40, k.skin + 3);
    artpolygon(c, {{80 * 16, 196 * 16}, {96 * 16, 218 * 16}, {112 * 16, 196 * 16}}, k.skin + 3);
    // Two trim lines meet at (96, 220) to form the V collar.
    artline(c, 74, 194, 96, 220, 4, k.trim + 2);
    artline(c, 96, 220, 118, 194, 4, k.trim + 2);
}

void drawfeatures(ARTCANVAS &c, const PHOTOINKS &k, FACERANDOM &r, int cy, int a)
{
    // The eyes sit just below the face's centre, 16-20 pixels each side of x 96.
    int eyey = cy + 2, apart = 16 + r.below(5);
    // Brows are 2-4 thick. The slant is -1, 0 or 1, and multiplying it by side mirrors the tilt
    // between the two eyes.
    int brow = 2 + r.below(3), slant = r.below(3) - 1;
    for (int side = -1; side <= 1; side += 2) {
        int ex = 96 + side * apart;
        shadedellipse(c, ex, eyey, 7, 4, k.white, 1);
        artdisc(c, ex, eyey, 3, k.iris);
        artdisc(c, ex, eyey, 1, k.pupil);
        artline(c, ex - 7, eyey - 9 - slant * side, ex + 7, eyey - 9 + slant * side, brow, k.hair);
        (void)a;
    }
    // The nose is 18-23 long, and its lower tip leans 0-2 pixels left.
    int nose = 18 + r.below(6);
    artpolygon(c,
               {{96 * 16, (eyey + 2) * 16},
                {(90 - r.below(3)) * 16, (eyey + nose) * 16},
                {100 * 16, (eyey + nose + 2) * 16}},
               k.skin + 2);
    // Two nostrils in the darkest skin shade.
    artdisc(c, 93, eyey + nose, 1, k.skin);
    artdisc(c, 99, eyey + nose, 1, k.skin);
    // The mouth sits 12-15 below the nose tip and is 8-13 half-wide.
    int mouthy = eyey + nose + 12 + r.below(4), wide = 8 + r.below(6);
    shadedellipse(c, 96, mouthy, wide, 2 + r.below(2), k.mouth, 2);
    // One face in four gets a moustache in the hair ramp's second shade.
    if (r.below(4) == 0)
        artpolygon(c,
                   {{(96 - wide - 3) * 16, (mouthy - 2) * 16},
                    {96 * 16, (mouthy - 8) * 16},
                    {(96 + wide + 3) * 16, (mouthy - 2) * 16},
                    {96 * 16, (mouthy - 4) * 16}},
                   k.hair + 1);
}

// A cap in the club's colour, its peak turned a little, an emblem in the
// trim colour.
void drawcap(ARTCANVAS &c, const PHOTOINKS &k, FACERANDOM &r, int cy, int a)
{
    // The crown line is 22 above the face's centre. Passing lasty = crown keeps only the ellipse's
    // upper half, the cap's dome.
    int crown = cy - 22;
    shadedellipse(c, 96, crown, a + 5, 50, k.jersey + 1, 7, crown);
    // The band across the dome's base is 5 pixels wider than the face on each side.
    artrect(c, 96 - a - 5, crown - 1, 2 * a + 11, 4, k.jersey + 2);
    // A tilt of -3 .. 3 shifts the peak sideways.
    int tilt = r.below(7) - 3;
    shadedellipse(c, 96 + tilt, crown + 3, a + 15, 8, k.jersey, 4);
    artpolygon(c, artstar(96, crown - 24, 10, 0), k.trim + 2);
    // The button at crown - 49 sits at the top of the dome, whose half-height is 50.
    artdisc(c, 96, crown - 49, 4, k.trim + 1);
}

SHPIMAGE drawphoto(int team, int slot)
{
    FACE face = faceof(team, slot);
    FACERANDOM r{face.seed};
    // The photo's palette is confined to entries 193-254, the range the card's screen loads for
    // it.
    ARTPALETTE p = artpalette(PHOTOFIRST, PHOTOEND);
    ARTCANVAS c = artcanvas(PHOTOW, PHOTOH, 0);
    PHOTOINKS k = photoinks(p, face, r);
    // The ramp covers the whole canvas, so no pixel keeps the 0 fill.
    artvramp(c, 0, 0, PHOTOW, PHOTOH, k.ground, 8);
    drawshoulders(c, k);
    // The face's half-width is 42-49 and its half-height 54-60, around centre y 122.
    int a = 42 + r.below(8), b = 54 + r.below(7), cy = 122;
    // Hair at the back shows beside the face; longer for some.
    shadedellipse(c, 96, cy - 4, a + 5, b - 6 + r.below(10), k.hair, 4);
    // The ears are drawn at the face's sides before the face, so the face overlaps their inner
    // halves.
    shadedellipse(c, 96 - a + 1, cy + 4, 7, 12, k.skin, 10);
    shadedellipse(c, 96 + a - 1, cy + 4, 7, 12, k.skin, 10);
    shadedellipse(c, 96, cy, a, b, k.skin, 10);
    // One face in six gets a beard.
    if (r.below(6) == 0) shadedellipse(c, 96, cy + b - 14, a - 10, 16, k.hair, 2); // a beard
    drawfeatures(c, k, r, cy, a);
    drawcap(c, k, r, cy, a);
    return artshape(c, p, framename(slot).c_str(), 0, 0);
}

void makephotos(int team, std::vector<SHPIMAGE> &shapes)
{
    // 25 slots, frames mn00 .. mn24.
    for (int slot = 0; slot < 25; slot++)
        shapes.push_back(drawphoto(team, slot));
}

// The photo bank's team, -1 for a name that is not one.
int phototeam(const std::string &name)
{
    unsigned team = 0;
    char tail[8] = {};
    // %2u reads at most two digits and %7s takes the rest. "BPICT05.fsh" gives team 5 and tail
    // ".fsh".
    if (std::sscanf(name.c_str(), "BPICT%2u%7s", &team, tail) != 2) return -1;
    // The length check rejects names that are otherwise well formed, such as "BPICT5.fsh", whose
    // 10 characters still scan as team 5.
    if (std::string(tail) != ".fsh" || name.size() != 11) return -1;
    // Only 0-27 and 30 are accepted; 28, 29 and 31 and above give -1.
    return team <= 27 || team == 30 ? (int)team : -1;
}

// The banks that need only the fonts and shapes. defroste.fsh also reports errors and the photos
// need a team, so lineuppictures handles those two itself.
const MENUBANK lineupbanks[] = {
    {"aarow.fsh", makearrows},
    {"goldteam.fsh", makeplaques},
    {"slogo.fsh", makesmalllogos},
};

} // namespace

// The same drawing as the BPICT banks, one frame at a time.
SHPIMAGE playerphoto(int team, int slot)
{
    return drawphoto(team, slot);
}

std::vector<std::string> lineupbanknames()
{
    // The four named banks, then BPICT00 .. BPICT27 and BPICT30: 32 names in all.
    std::vector<std::string> names = {"defroste.fsh", "aarow.fsh", "goldteam.fsh", "slogo.fsh"};
    for (int team = 0; team <= 30; team++) {
        if (team == 28 || team == 29) continue;
        char name[16];
        std::snprintf(name, sizeof name, "BPICT%02d.fsh", team);
        names.push_back(name);
    }
    return names;
}

int lineuppictures(const ARTFONTS &fonts, const std::string &name, std::vector<SHPIMAGE> &shapes,
                   std::string &error)
{
    // Photo names are checked first, since the photos need no menu fonts.
    int team = phototeam(name);
    if (team >= 0) {
        makephotos(team, shapes);
        return 1;
    }
    MENUFONTS m;
    // A failure to load the menu fonts fails every non-photo bank, with its reason left in error.
    if (!menufonts(m, error)) return 0;
    if (name == "defroste.fsh") {
        makedefroste(fonts, m, shapes, error);
        // Success is judged by error alone, so error must be empty on entry; a leftover message
        // would fail a good bank.
        return error.empty();
    }
    for (const MENUBANK &b : lineupbanks)
        if (name == b.name) {
            b.make(fonts, m, shapes);
            return 1;
        }
    error = name + ": no such lineup bank";
    return 0;
}

int makelineupbank(const ARTFONTS &fonts, const std::string &name, BYTES &bank, std::string &error)
{
    std::vector<SHPIMAGE> shapes;
    if (!lineuppictures(fonts, name, shapes, error)) return 0;
    // An empty bank means writeshapebank failed. Its reason is then prefixed with the bank's name.
    bank = writeshapebank(shapes, "SHPI", &error);
    if (bank.empty()) error = name + ": " + error;
    return !bank.empty();
}
