// discteams.cpp - the team select, the team flags in the uniform shades,
// and the controller and position screens with their device icons.
#include "discmenus.h"
#include "discpics.h"
#include "discteams.h"

#include <cstdio>

namespace
{

// Every screen's background canvas has this size, and each screen's bottom caption is centred at
// SCREENW / 2, 320 pixels across.
constexpr int SCREENW = 640, SCREENH = 480;

// The flags: 8 frames of a cloth waving from its pole.
constexpr int FLAGW = 128, FLAGH = 88;
// The cloth sits 12 pixels right and 10 down in each 128 by 88 frame. Its rightmost column lands
// at x = 121, so flagframe never has to clip columns; the wave can push rows up or down, so rows
// are clipped there.
constexpr int CLOTHX = 12, CLOTHY = 10, CLOTHW = 110, CLOTHH = 62;
// makeflag copies the 32 uniform shades to palette entries 128 to 159 for a home flag or 160 to
// 191 for an away flag. Each flag's pixels are therefore first plus a shade index.
constexpr int FLAGHOMEFIRST = 128, FLAGAWAYFIRST = 160, FLAGSHADES = 32;

// The team select's table: DrawTeamRatings writes the names 8 pixels down
// and the places from 30 pixels down, 22 apart, centred 110 and 380 pixels
// in; the highlight moves 278 pixels to the visitors and 22 a row.
constexpr int BARX = 75, BARY = 222, BARW = 490, BARH = 176;
// These are offsets inside the bar. HOME and VISITORS are written above it at BARX + NAMEX = 185
// and BARX + AWAYX = 455, and the row labels are centred between them at (110 + 380) / 2 = 245 in
// the bar.
constexpr int NAMEX = 110, AWAYX = 380, NAMEY = 8, PLACEY = 30, ROWSTEP = 22;
// The highlight is centred on the home column: x = 75 + 110 - 90 = 95, y = 222 + 8 - 3 = 227.
constexpr int HIGHW = 180, HIGHH = 22;

// The controller screen's rows and the positions screen's panel and field.
constexpr int ICONW = 48, ICONH = 24;
// The even rows 0, 2, 4, 6 and 8 are shaded starting 10 down at 34-pixel steps. The last band
// covers rows 282 to 315, inside the panel's 330.
constexpr int PANELX = 24, PANELY = 90, PANELW = 250, PANELH = 330, PANELROW = 34;
// The field picture spans 330 to 610 across and 170 to 450 down, within the 640 by 480 screen.
constexpr int FIELDX = 330, FIELDY = 170, FIELDW = 280, FIELDH = 280;

// Shape names come from a frame number, for example 5 gives "mn05" and 12 gives "mn12". The flags
// use 0 to 7, the positions screen's markers 0 to 11 and its field spots 12 to 20.
std::string framename(int i)
{
    char name[16];
    std::snprintf(name, sizeof name, "mn%02d", i);
    return name;
}

// --- the flags ----------------------------------------------------------------

// The cloth's parts: the team colour, the jersey stripes, the lettering.
enum CLOTH : uint8_t { CLOTH_NONE = 0, CLOTH_TEAM = 1, CLOTH_JERSEY = 2, CLOTH_TRIM = 3 };

// Returns a map of part codes, not colours. The parts palette holds the team colour, white and the
// lettering colour only so the text can pick among them; flagframe later turns each code into a
// uniform shade.
ARTCANVAS clothparts(const ARTFONTS &f, int team)
{
    // The canvas starts as all team cloth, with two 6-row jersey stripes at y = 6 and y = 50 (62 -
    // 12).
    ARTCANVAS c = artcanvas(CLOTHW, CLOTHH, CLOTH_TEAM);
    artrect(c, 0, 6, CLOTHW, 6, CLOTH_JERSEY);
    artrect(c, 0, CLOTHH - 12, CLOTHW, 6, CLOTH_JERSEY);
    // The lettering's edges go to the nearer of the part colours.
    ARTPALETTE parts = artpalette(0, 4);
    parts.colours[CLOTH_TEAM] = teamcolour(team, 0);
    parts.colours[CLOTH_JERSEY] = 0xF0F0F0;
    parts.colours[CLOTH_TRIM] = teamcolour(team, 1);
    parts.first = 1;
    parts.next = 4;
    std::string abbrev = teamabbrev(team);
    // The abbreviation is centred vertically: (62 - lineheight) / 2 rows down.
    arttextcentre(c, parts, f.heading, abbrev, CLOTHW / 2, (CLOTHH - f.heading.lineheight) / 2,
                  CLOTH_TRIM);
    return c;
}

// Frame k of 8: the cloth's columns rise and fall along a wave that grows
// away from the pole, shaded by the wave's slope.
ARTCANVAS flagframe(const ARTCANVAS &parts, int k, int first)
{
    // Everything outside the pole and the cloth stays ARTKEY.
    ARTCANVAS c = artcanvas(FLAGW, FLAGH, ARTKEY);
    // The pole is 4 pixels wide at x = 5 to 8, rows 2 to 85. Its top 4 rows (y < 6) take a shade 2
    // steps higher.
    for (int y = 2; y < FLAGH - 2; y++)
        artrect(c, 5, y, 4, 1, first + UNIFORM_DARK + 1 + (y < 6 ? 2 : 0));
    // The pole's right column is redrawn in its own dark shade.
    artrect(c, 8, 2, 1, FLAGH - 4, first + UNIFORM_DARK + 3);
    // The knob on top takes a trim shade.
    artdisc(c, 7, 3, 3, first + UNIFORM_TRIM + 3);
    for (int x = 0; x < CLOTHW; x++) {
        // Each frame takes 1024 / 8 = 128 off the phase. That matches moving x by 70 / 8, about
        // 8.75 columns, so successive frames show the wave travelling along the cloth.
        int angle = x * 1024 / 70 - k * 1024 / 8;
        // The amplitude factor 2 + x * 5 / CLOTHW grows from 2 at the pole to 6 at x = 109 (545 /
        // 110 = 4). The product is widened to 64 bits before the divide.
        int dy = (int)((int64_t)artsin(angle) * (2 + x * 5 / CLOTHW) / 4096);
        int light = (int)((int64_t)artcos(angle) * 3 / 4096); // -3..3
        for (int y = 0; y < CLOTHH; y++) {
            uint8_t part = parts.pixels[(size_t)y * CLOTHW + x];
            int index;
            switch (part) {
            // Jersey and team parts use shade 4 plus light, so 1 to 7. Trim uses only 3 levels: 3
            // when light > 0, 1 when light < -1, otherwise 2.
            case CLOTH_JERSEY: index = UNIFORM_JERSEY + 4 + light; break;
            case CLOTH_TRIM:
                index = UNIFORM_TRIM + 2 + (light > 0 ? 1 : light < -1 ? -1 : 0);
                break;
            default: index = UNIFORM_TEAM + 4 + light; break;
            }
            int py = CLOTHY + y + dy, px = CLOTHX + x;
            // Only rows are tested, because px never exceeds 121.
            if (py >= 0 && py < FLAGH) c.pixels[(size_t)py * FLAGW + px] = (uint8_t)(first + index);
        }
    }
    return c;
}

// Starts from the menu palette and overwrites its 32 entries at first with this team's home or
// away shades. The 8 frames, mn00 to mn07, are then quantised against that palette.
void makeflag(const ARTFONTS &f, int team, int home, std::vector<SHPIMAGE> &shapes)
{
    int first = home ? FLAGHOMEFIRST : FLAGAWAYFIRST;
    ARTPALETTE p = menupalette();
    uint32_t shades[UNIFORM_SHADES];
    uniformshades(team, home, shades);
    for (int i = 0; i < FLAGSHADES; i++)
        p.colours[first + i] = shades[i];
    ARTCANVAS parts = clothparts(f, team);
    for (int k = 0; k < 8; k++)
        shapes.push_back(menushape(flagframe(parts, k, first), p, framename(k).c_str(), 0, 0, 1));
}

// --- the team select ----------------------------------------------------------

void teamselect(const ARTFONTS &f, const MENUFONTS &m, std::vector<SHPIMAGE> &shapes)
{
    ARTPALETTE p = menupalette();
    ARTCANVAS c = artcanvas(SCREENW, SCREENH, 0);
    menubackdrop(c, p, 0x1B4332, 0x06140E);
    // Mown stripes across the grass.
    int stripe = artcolour(p, 0x245A43);
    // Grass stripes are 20 rows tall every 40 rows from y = 84.
    for (int y = 84; y < SCREENH; y += 40)
        artrect(c, 0, y, SCREENW, 20, stripe);
    // Both side labels sit at y = 192, above the bar at 222, and line up with the bar's name
    // columns.
    arttextcentre(c, p, m.label, "HOME", BARX + NAMEX, 192, INK_GOLD);
    arttextcentre(c, p, m.label, "VISITORS", BARX + AWAYX, 192, INK_GOLD);
    arttextcentre(c, p, m.caption,
                  "UP/DOWN row   LEFT/RIGHT team   BUTTON 2 other side   ENTER go on", SCREENW / 2,
                  440, INK_STEEL);
    shapes.push_back(menushape(c, p, "bttm", 0, 0, 1));
    shapes.push_back(menuhelppanel(p, "inst"));
    shapes.push_back(menubanner(f, m, p, "tmsl", "TEAM SELECT", 100, 14, 400));
    ARTCANVAS bar = artcanvas(BARW, BARH, ARTKEY);
    menupanelbox(bar, 0, 0, BARW, BARH);
    // Row 0 is the team name at NAMEY. The other six rows go at 30 + 22 * (i - 1), that is 30, 52,
    // 74, 96, 118 and 140.
    const char *rows[7] = {"TEAM",     "PITCHING", "ON BASE", "SLUGGING",
                           "FIELDING", "STEALING", "OVERALL"};
    for (int i = 0; i < 7; i++) {
        int y = i == 0 ? NAMEY : PLACEY + ROWSTEP * (i - 1);
        arttextcentre(bar, p, m.caption, rows[i], (NAMEX + AWAYX) / 2, y + 1,
                      i == 0 ? INK_GOLD : INK_STEEL);
        // The gold rule under the name row is drawn once, at PLACEY - 4 = 26.
        if (i == 0) artrect(bar, 12, PLACEY - 4, BARW - 24, 1, INK_MIDGOLD);
    }
    shapes.push_back(menushape(bar, p, "bar1", BARX, BARY, 0));
    ARTCANVAS high = artcanvas(HIGHW, HIGHH, ARTKEY);
    artroundrect(high, 0, 0, HIGHW, HIGHH, 6, INK_DARKGOLD);
    artroundrect(high, 2, 2, HIGHW - 4, HIGHH - 4, 5, INK_PANELMID);
    // The highlight starts on the home name row; the existing comment on the table gives the moves
    // it makes from there.
    shapes.push_back(menushape(high, p, "hgh1", BARX + NAMEX - HIGHW / 2, BARY + NAMEY - 3, 0));
}

// --- the device icons -----------------------------------------------------------

// A tag in the slot's colour with the device drawn on a dark plate.
ARTCANVAS deviceicon(int slot, int kind)
{
    // Three nested round rectangles are drawn: a grey rim, the slot colour inside it, and a dark
    // plate from x = 14 to 44, y = 3 to 20. The device is centred near (29, 12) on that plate.
    ARTCANVAS c = artcanvas(ICONW, ICONH, ARTKEY);
    artroundrect(c, 0, 0, ICONW, ICONH, 7, INK_MIDGREY);
    artroundrect(c, 1, 1, ICONW - 2, ICONH - 2, 6, INK_SLOT + slot);
    artroundrect(c, 14, 3, 31, 18, 4, INK_PANEL);
    int w = INK_WHITE, x = 29, y = 12;
    // Kinds 0, 1 and 2 are keys, mouse and joystick; kind 3, and any other value, draws the pad.
    switch (kind) {
    case 0: // keys
        artrect(c, x - 11, y - 5, 22, 11, w);
        // The keys are two rows of five 2 by 2 holes, 4 pixels apart.
        for (int ky = 0; ky < 2; ky++)
            for (int kx = 0; kx < 5; kx++)
                artrect(c, x - 9 + kx * 4, y - 3 + ky * 4, 2, 2, INK_PANEL);
        break;
    case 1: // mouse
        artdisc(c, x, y, 6, w);
        artrect(c, x, y - 6, 1, 5, INK_PANEL);
        break;
    case 2: // joystick
        artrect(c, x - 8, y + 3, 16, 4, w);
        artline(c, x, y + 3, x + 3, y - 5, 2, w);
        artdisc(c, x + 3, y - 6, 2, INK_RED);
        break;
    default: // pad
        artroundrect(c, x - 12, y - 5, 24, 11, 4, w);
        artrect(c, x - 9, y - 1, 6, 2, INK_PANEL);
        artrect(c, x - 7, y - 3, 2, 6, INK_PANEL);
        artdisc(c, x + 5, y, 1, INK_RED);
        artdisc(c, x + 8, y - 2, 1, INK_RED);
        break;
    }
    return c;
}

void deviceicons(const ARTPALETTE &p, std::vector<SHPIMAGE> &shapes)
{
    // There are six slot letters and four kind tags, giving 24 shapes. For example, slot 2 with
    // kind 1 is tagged "bmou".
    const char colours[] = "yrbwgk";
    const char *kinds[4] = {"key", "mou", "joy", "grv"};
    for (int s = 0; s < 6; s++)
        for (int k = 0; k < 4; k++) {
            std::string tag = std::string(1, colours[s]) + kinds[k];
            shapes.push_back(menushape(deviceicon(s, k), p, tag.c_str(), 0, 0, 0));
        }
}

// The middle's arrow: both ways, or only to the home side when one
// controller is offered.
SHPIMAGE arrow(const ARTPALETTE &p, const char *tag, int bothways)
{
    // In the two-headed arrow the shaft runs from x = 8 to 31 and meets the right head's base at
    // 30. The one-headed shaft runs to 35. The heads' vertices are multiplied by 16, as in every
    // artpolygon call in this code.
    ARTCANVAS c = artcanvas(40, 20, ARTKEY);
    artrect(c, 8, 9, bothways ? 24 : 28, 3, INK_GREY);
    artpolygon(c, {{0 * 16, 10 * 16}, {10 * 16, 2 * 16}, {10 * 16, 18 * 16}}, INK_GREY);
    if (bothways)
        artpolygon(c, {{40 * 16, 10 * 16}, {30 * 16, 2 * 16}, {30 * 16, 18 * 16}}, INK_GREY);
    return menushape(c, p, tag, 0, 0, 0);
}

// --- the controller screen ------------------------------------------------------

void controllers(const ARTFONTS &f, const MENUFONTS &m, int allstars, std::vector<SHPIMAGE> &shapes)
{
    ARTPALETTE p = menupalette();
    ARTCANVAS c = artcanvas(SCREENW, SCREENH, 0);
    menubackdrop(c, p, allstars ? 0x3A0CA3 : 0x14213D, 0x050A14);
    int band = artcolour(p, allstars ? 0x2A0F66 : 0x1A2A48);
    // Slots 0, 2 and 4 get a 34-row band centred at 210 + 34 * slot: y = 193, 261 and 329.
    for (int slot = 0; slot < 6; slot += 2)
        artrect(c, 40, 210 + 34 * slot - 17, SCREENW - 80, 34, band);
    // The three columns sit at 160, 320 and 480, a quarter, a half and three quarters across.
    arttextcentre(c, p, m.label, "HOME", 160, 168, INK_GOLD);
    arttextcentre(c, p, m.label, "NOT PLAYING", 320, 168, INK_GOLD);
    arttextcentre(c, p, m.label, "VISITORS", 480, 168, INK_GOLD);
    arttextcentre(c, p, m.caption,
                  "LEFT/RIGHT side   UP/DOWN level   BUTTON 2 positions   ENTER go on", SCREENW / 2,
                  440, INK_STEEL);
    shapes.push_back(menushape(c, p, "bttm", 0, 0, 1));
    shapes.push_back(
        menubanner(f, m, p, "banc", allstars ? "ALL-STAR GAME" : "CONTROLLERS", 120, 10, 380));
    shapes.push_back(menuhelppanel(p, "inst"));
    // Both variants are added: "arow" with two heads and "aros" pointing home only.
    shapes.push_back(arrow(p, "arow", 1));
    shapes.push_back(arrow(p, "aros", 0));
    deviceicons(p, shapes);
}

// --- the positions screen -------------------------------------------------------

// Where each position stands on the field picture, by position code.
const int fieldspots[9][2] = {
    {140, 262}, {140, 192}, {198, 176}, {172, 128}, {108, 128},
    {82, 176},  {52, 70},   {140, 36},  {228, 70},
};

// The field with its diamond, seen from above, fanning out from home plate.
ARTCANVAS positionfield(ARTPALETTE &p)
{
    ARTCANVAS field = artcanvas(FIELDW, FIELDH, ARTKEY);
    // The grass disc is centred on home plate (140, 262). The fan cut below trims it to the
    // field's shape.
    artdisc(field, 140, 262, 250, artcolour(p, 0x2D6A4F));
    int dirt = artcolour(p, 0x9C6644), grass = artcolour(p, 0x40916C),
        chalk = artcolour(p, 0xE9E3D5);
    // The dirt diamond is drawn first; the smaller grass diamond then leaves a dirt rim around the
    // infield.
    artpolygon(
        field,
        {{140 * 16, 100 * 16}, {230 * 16, 180 * 16}, {140 * 16, 276 * 16}, {50 * 16, 180 * 16}},
        dirt);
    artpolygon(
        field,
        {{140 * 16, 128 * 16}, {196 * 16, 182 * 16}, {140 * 16, 250 * 16}, {84 * 16, 182 * 16}},
        grass);
    // The dirt circle at (140, 192) is the same spot as fieldspots' second entry.
    artdisc(field, 140, 192, 10, dirt);
    // Both foul lines go 130 across and 130 up, so they run at 45 degrees, like the fan test
    // below.
    artline(field, 140, 262, 10, 132, 1, chalk);
    artline(field, 140, 262, 270, 132, 1, chalk);
    // Outside the fan (and a little circle round home plate) stays clear.
    for (int y = 0; y < FIELDH; y++)
        for (int x = 0; x < FIELDW; x++) {
            int dx = x - 140, dy = 262 - y;
            // A pixel is in the fan when it lies at or above home and within 45 degrees of
            // straight up, with a 4-pixel margin.
            int fan = dy >= 0 && dx <= dy + 4 && -dx <= dy + 4;
            // The plate circle has radius 20 but is cut 14 rows below home. For example, (140,
            // 275) gives dy = -13 and is kept.
            int plate = dy >= -14 && dx * dx + dy * dy < 20 * 20;
            if (!fan && !plate) field.pixels[(size_t)y * FIELDW + x] = ARTKEY;
        }
    return field;
}

void positions(const ARTFONTS &f, const MENUFONTS &m, std::vector<SHPIMAGE> &shapes)
{
    ARTPALETTE p = menupalette();
    ARTCANVAS c = artcanvas(SCREENW, SCREENH, 0);
    menubackdrop(c, p, 0x2B2D42, 0x0B0C14);
    arttextcentre(c, p, m.caption, "UP/DOWN move   BUTTON 2 exclude / take / free   ENTER go on",
                  SCREENW / 2, 440, INK_STEEL);
    // The field's colours are handed out before the background takes the
    // palette along.
    ARTCANVAS field = positionfield(p);
    shapes.push_back(menushape(c, p, "bttm", 0, 0, 1));
    shapes.push_back(menubanner(f, m, p, "banp", "POSITIONS", 20, 12, 330));
    shapes.push_back(menuhelppanel(p, "insp"));
    ARTCANVAS panel = artcanvas(PANELW, PANELH, ARTKEY);
    menupanelbox(panel, 0, 0, PANELW, PANELH);
    // Alternate panel rows are shaded in the same 34-row pitch as PANELROW.
    for (int row = 0; row < 9; row += 2)
        artrect(panel, 6, 10 + PANELROW * row, PANELW - 12, PANELROW, INK_PANELMID);
    shapes.push_back(menushape(panel, p, "blok", PANELX, PANELY, 0));
    shapes.push_back(menushape(field, p, "fild", FIELDX, FIELDY, 0));
    // Spots mn12 to mn20 are 18 by 18 rings centred on their fieldspots point, which is why 9 is
    // taken off each coordinate.
    for (int pos = 0; pos < 9; pos++) {
        ARTCANVAS spot = artcanvas(18, 18, ARTKEY);
        artring(spot, 9, 9, 5, 8, INK_WHITE);
        shapes.push_back(menushape(spot, p, framename(12 + pos).c_str(),
                                   FIELDX + fieldspots[pos][0] - 9, FIELDY + fieldspots[pos][1] - 9,
                                   0));
    }
    // The markers and the exclusion marks of slots 0-5 carry these numbers.
    const int markerof[6] = {3, 5, 1, 4, 2, 0}, markof[6] = {9, 11, 7, 10, 8, 6};
    // Marks are placed by frame number, not slot. Each slot's cross is its marker plus 6, for
    // example slot 0 gets 3 and 9, so the shapes go out as mn00 to mn11 in order.
    std::vector<SHPIMAGE> marks(12);
    for (int slot = 0; slot < 6; slot++) {
        ARTCANVAS dot = artcanvas(14, 14, ARTKEY);
        artdisc(dot, 7, 7, 6, INK_BLACK);
        artdisc(dot, 7, 7, 5, INK_SLOT + slot);
        marks[(size_t)markerof[slot]] =
            menushape(dot, p, framename(markerof[slot]).c_str(), 0, 0, 0);
        ARTCANVAS cross = artcanvas(12, 12, ARTKEY);
        artline(cross, 1, 1, 10, 10, 3, INK_BLACK);
        artline(cross, 10, 1, 1, 10, 3, INK_BLACK);
        artline(cross, 1, 1, 10, 10, 2, INK_SLOT + slot);
        artline(cross, 10, 1, 1, 10, 2, INK_SLOT + slot);
        marks[(size_t)markof[slot]] = menushape(cross, p, framename(markof[slot]).c_str(), 0, 0, 0);
    }
    for (SHPIMAGE &s : marks)
        shapes.push_back(s);
    shapes.push_back(arrow(p, "arow", 1));
    deviceicons(p, shapes);
}

int flagname(const std::string &name, int *team, int *home)
{
    int t = 0;
    char side = 0, rest[8] = {};
    // The name is read as FLAG, a number of up to 2 digits, a side letter and the rest.
    if (std::sscanf(name.c_str(), "FLAG%2d%c%7s", &t, &side, rest) != 3) return 0;
    if (t < 0 || t > 29 || (side != 'A' && side != 'B') || std::string(rest) != ".fsh") return 0;
    // Reprinting the parsed values rejects any spelling sscanf also accepts. For example,
    // "FLAG5A.fsh" parses as team 5 but does not equal "FLAG05A.fsh".
    char expect[16];
    std::snprintf(expect, sizeof expect, "FLAG%02d%c.fsh", t, side);
    if (name != expect) return 0;
    *team = t;
    *home = side == 'A';
    return 1;
}

} // namespace

void uniformshades(int team, int home, uint32_t *out)
{
    uint32_t body = teamcolour(team, 0), letter = teamcolour(team, 1);
    const uint32_t dark[UNIFORM_DARKSHADES] = {0x000000, 0x181818, 0x303030, 0x444444};
    for (int i = 0; i < UNIFORM_DARKSHADES; i++)
        out[UNIFORM_DARK + i] = dark[i];
    // A home uniform is near-white. An away jersey is grey mixed toward the team colour with
    // weight 48, and away pants are plain grey.
    uint32_t jersey = home ? 0xF4F4F0 : artmix(0xA8A8A8, body, 48);
    uint32_t pants = home ? 0xECECE8 : 0x9A9A9A;
    for (int i = 0; i < UNIFORM_JERSEYSHADES; i++) {
        // w steps from 0 at the first shade to 256 at the last. Each ramp moves from its darkened
        // end toward the colour itself; the team ramp ends at a lightened body colour.
        int w = i * 256 / (UNIFORM_JERSEYSHADES - 1);
        out[UNIFORM_JERSEY + i] = artmix(artmix(jersey, 0x000000, 120), jersey, w);
        out[UNIFORM_PANTS + i] = artmix(artmix(pants, 0x000000, 120), pants, w);
        out[UNIFORM_TEAM + i] = artmix(artmix(body, 0x000000, 130), artmix(body, 0xFFFFFF, 70), w);
    }
    for (int i = 0; i < UNIFORM_TRIMSHADES; i++)
        out[UNIFORM_TRIM + i] =
            artmix(artmix(letter, 0x000000, 100), letter, i * 256 / (UNIFORM_TRIMSHADES - 1));
    // The glove's two browns are the same for every team and side.
    out[UNIFORM_GLOVE] = 0x6B3E1E;
    out[UNIFORM_GLOVE + 1] = 0xA0642D;
}

// Flag names are tried first, then the four fixed screen names. An unknown name returns 0 and adds
// no shapes.
int maketeambank(const ARTFONTS &f, const MENUFONTS &m, const std::string &name,
                 std::vector<SHPIMAGE> &shapes)
{
    int team, home;
    if (flagname(name, &team, &home))
        makeflag(f, team, home, shapes);
    else if (name == "teamsele.fsh")
        teamselect(f, m, shapes);
    else if (name == "chooseco.fsh" || name == "alstarco.fsh")
        controllers(f, m, name == "alstarco.fsh", shapes);
    else if (name == "choosepo.fsh")
        positions(f, m, shapes);
    else
        return 0;
    return 1;
}
