// figwrite.cpp - the animation archive, the stance packs and the banks
// that travel with the figures.
#include "figwrite.h"
#include "figgen.h"
#include "packwrite.h"
#include "panelart.h"
#include "field/loadani.h"
#include "render/uniform.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace
{

// The file of a tag in a script row: by the tag's letter on a row of two
// files, else the row's one file.
const char *fileoftag(const ANIM_SCRIPT &row, char letter)
{
    // A row whose first letter is zero has a single file that serves every tag. Otherwise up to
    // three letters are matched against the tag's letter, and nullptr comes back when none of them
    // matches.
    if (!row.letters[0]) return row.files[0];
    for (int i = 0; i < 3 && row.letters[i]; i++)
        if (row.letters[i] == letter) return row.files[i];
    return nullptr;
}

// The scale comes from the first animation whose script row names this bank among its files. A
// null bank (the stance packs) or a bank that no row names falls back to BATTERSCALE.
int scaleofbank(const char *bank)
{
    for (int a = 0; a < MAX_ANIMS; a++)
        for (const char *file : animscript[a].files)
            if (file && bank && std::strcmp(file, bank) == 0) return animtable[a].scale;
    return BATTERSCALE;
}

int tagframe(const std::string &tag)
{
    // Characters 2 and 3 of a tag are read as a two-digit decimal frame, so "?x07" gives 0*10+7 =
    // 7. The tag must have at least four characters, which figurebanktags guarantees.
    return (tag[2] - '0') * 10 + (tag[3] - '0');
}

// Draws every tag of a bank onto the canvas.
int drawbank(FIGCANVAS *canvas, const char *bank, int stance, int low, BYTES &out,
             std::string &error)
{
    // The motion tables are prepared again before each bank is drawn.
    PrepareMotionTables();
    int scale = scaleofbank(bank);
    std::vector<SHPIMAGE> images;
    // figurebanktags returns its tags sorted and without duplicates, so the images in the bank
    // follow sorted tag order.
    for (const std::string &tag : figurebanktags(bank)) {
        const FIGSEQ *seq = findsequence(bank, tag[0]);
        if (!seq) {
            // A null bank is a stance pack, so the message names it that way.
            error = std::string(bank ? bank : "stance pack") + ": nothing draws '" + tag + "'";
            return 0;
        }
        SHPIMAGE image;
        // Character 1 of the tag is passed as a single digit. On failure renderfigure's own error
        // text is left in place.
        if (!renderfigure(canvas, *seq, tagframe(tag), tag[1] - '0', stance, scale, low,
                          tag.c_str(), image, error))
            return 0;
        images.push_back(std::move(image));
    }
    out = writeshapebank(images, "SHPI", &error);
    // An empty result from writeshapebank is the only failure signal here.
    return !out.empty();
}

// ---- fireworks, the ball sheet, the pictures ---------------------------------

SHPIMAGE canvasimage(const ARTCANVAS &c, const char *name, int cx, int cy)
{
    SHPIMAGE image;
    image.name = name;
    image.type = SHAPE_8;
    // The width, height and hotspot are narrowed to int16_t.
    image.width = (int16_t)c.width;
    image.height = (int16_t)c.height;
    image.cx = (int16_t)cx;
    image.cy = (int16_t)cy;
    image.pixels = c.pixels;
    return image;
}

// Twelve frames of a burst: the rocket's spark, the flash, a ring of
// sparks spreading and fading. Drawn in the home team's colours (the
// fireworks go through the identity remap, where 196..229 are the home
// uniform).
BYTES fireworkbank(int variant, std::string &error)
{
    constexpr int SIZE = 96, MID = SIZE / 2;
    // Variant 0 uses team-colour sparks with a jersey-colour trail. Variant 1 uses trim sparks
    // with a team-colour trail.
    int bright = UNIFORM_HOMEFIRST + (variant ? UNIFORM_TRIM : UNIFORM_TEAM);
    int shades = variant ? UNIFORM_TRIMSHADES : UNIFORM_TEAMSHADES;
    int second = UNIFORM_HOMEFIRST + (variant ? UNIFORM_TEAM : UNIFORM_JERSEY);
    std::vector<SHPIMAGE> frames;
    for (int f = 0; f < FIREWORKFRAMES; f++) {
        ARTCANVAS c = artcanvas(SIZE, SIZE, ARTKEY);
        // Frames 0 and 1 are the rocket. The trail runs up from MID+4 to MID+16 in frame 0 and to
        // MID+10 in frame 1, and the head disc grows from radius 2 to radius 5 in the brightest
        // shade.
        if (f < 2) {
            artline(c, MID, MID + 4, MID, MID + 16 - f * 6, 2, second + 6);
            artdisc(c, MID, MID, 2 + f * 3, bright + shades - 1);
        } else {
            // The ring widens by 4 each frame, so frame 11 reaches radius 42, which still fits
            // within MID = 48.
            int radius = 6 + (f - 2) * 4;
            // The fade starts at shades-1 and drops by about a tenth of the shades each frame,
            // clamped at 0. With 10 shades it would go 9, 8, … 0 by frame 11.
            int fade = std::max(0, shades - 1 - (f - 2) * shades / 10);
            for (int k = 0; k < 12; k++) {
                // The twelve sparks are spaced 1024/12 apart in artcos units, and the second
                // variant is rotated by 43 so its sparks fall between the first's. The trig
                // results are divided by 4096 to get pixels.
                int angle = k * 1024 / 12 + (variant ? 43 : 0);
                int x = MID + artcos(angle) * radius / 4096,
                    y = MID + artsin(angle) * radius / 4096;
                int x2 = MID + artcos(angle) * (radius - 5) / 4096,
                    y2 = MID + artsin(angle) * (radius - 5) / 4096;
                // Each spark gets a tail 5 pixels long toward the centre. Because fade < shades,
                // fade*5/shades is at most 4, so the tail colour stays within second+2..second+6.
                artline(c, x2, y2, x, y, 1, second + 2 + fade * 5 / shades);
                artdisc(c, x, y, f < 8 ? 2 : 1, bright + fade);
            }
        }
        // The name is the variant's two tag letters plus the two-digit frame number, for example
        // frame 3 gives "xy03". This needs four bytes plus the terminator.
        char name[5];
        std::snprintf(name, sizeof name, "%c%c%02d", fireworktags[variant][0],
                      fireworktags[variant][1], f);
        frames.push_back(canvasimage(c, name, MID, MID));
    }
    return writeshapebank(frames, "SHPI", &error);
}

// The controller colours of the name plates: yellow, red, blue, white,
// green, black.
const int MARKERCOLOURS[6] = {145, 240, 241, 154, 101, 157};
// Each letter names the colour at the same index of MARKERCOLOURS.
const char MARKERLETTERS[] = "yrbwgk";

// The ball sheet, plain drawings in the colours the panels use: the ball,
// cursor, bat, helmet and markers of the match's panels.
BYTES ballbank(std::string &error)
{
    std::vector<SHPIMAGE> out;
    // Twenty-nine images are produced, in this order: ball, cursor ring, small ball, bat, helmet,
    // twelve arrows and twelve markers.
    ARTCANVAS big = artcanvas(16, 16, ARTKEY);
    artdisc(big, 8, 8, 7, 154);
    artline(big, 4, 3, 4, 12, 1, 240);
    artline(big, 11, 3, 11, 12, 1, 240);
    out.push_back(canvasimage(big, "BALL", 8, 8));
    ARTCANVAS plot = artcanvas(32, 32, ARTKEY);
    artring(plot, 16, 16, 12, 15, 145);
    out.push_back(canvasimage(plot, "plot", 16, 16));
    ARTCANVAS small = artcanvas(6, 6, ARTKEY);
    artdisc(small, 3, 3, 2, 154);
    out.push_back(canvasimage(small, "fbal", 3, 3));
    ARTCANVAS bat = artcanvas(6, 40, ARTKEY);
    // The bat is drawn as a thin full-length line with a thicker, lighter top section. Its hotspot
    // sits at the bottom, at (3, 39).
    artline(bat, 3, 2, 3, 38, 2, UNIFORM_FIRST + UNIFORM_DARK + 2);
    artline(bat, 3, 2, 3, 14, 4, UNIFORM_FIRST + UNIFORM_DARK + 3);
    out.push_back(canvasimage(bat, "bat1", 3, 39));
    ARTCANVAS helm = artcanvas(20, 14, ARTKEY);
    artdisc(helm, 10, 10, 8, UNIFORM_FIRST + UNIFORM_TEAM + 4);
    artrect(helm, 2, 11, 18, 3, UNIFORM_FIRST + UNIFORM_TEAM + 2);
    out.push_back(canvasimage(helm, "helm", 10, 13));
    for (int kind = 0; kind < 2; kind++)
        for (int i = 0; i < 6; i++) {
            ARTCANVAS a = artcanvas(16, 16, ARTKEY);
            // artpolygon takes coordinates in sixteenths of a pixel. Kind 0 is a triangle pointing
            // right and kind 1 a triangle pointing down.
            if (kind == 0)
                artpolygon(a, {{2 * 16, 3 * 16}, {14 * 16, 8 * 16}, {2 * 16, 13 * 16}},
                           MARKERCOLOURS[i]);
            else
                artpolygon(a, {{3 * 16, 2 * 16}, {13 * 16, 2 * 16}, {8 * 16, 14 * 16}},
                           MARKERCOLOURS[i]);
            // Arrows are named "ar" followed by the colour letter and then 'r' or 'd', for example
            // "aryr" and "aryd".
            char name[5] = {'a', 'r', MARKERLETTERS[i], kind ? 'd' : 'r', 0};
            out.push_back(canvasimage(a, name, 8, 8));
        }
    for (int kind = 0; kind < 2; kind++)
        for (int i = 0; i < 6; i++) {
            ARTCANVAS m = artcanvas(12, 12, ARTKEY);
            if (kind == 0)
                artdisc(m, 6, 6, 5, MARKERCOLOURS[i]);
            else
                artpolygon(m, {{1 * 16, 2 * 16}, {11 * 16, 2 * 16}, {6 * 16, 11 * 16}},
                           MARKERCOLOURS[i]);
            // Kind 0 discs are named "fil" plus the colour letter and kind 1 triangles "tri" plus
            // the letter, for example "filk" and "trik".
            char name[5] = {kind ? 't' : 'f', kind ? 'r' : 'i', kind ? 'i' : 'l', MARKERLETTERS[i],
                            0};
            out.push_back(canvasimage(m, name, 6, 6));
        }
    return writeshapebank(out, "SHPI", &error);
}

// The home-run picture, with its colours in 240..254 (the picture slots of
// the match palette).
BYTES homerunbank(const ARTFONTS &fonts, std::string &error)
{
    // Colours are allocated by artcolour only from slots 240..255, so the picture cannot disturb
    // the rest of the match palette.
    ARTPALETTE palette = artpalette(240, 255);
    int back = artcolour(palette, 0x1B2A6B), ring = artcolour(palette, 0xF2C230);
    int white = artcolour(palette, ARTWHITE), shadow = artcolour(palette, 0x0A0F26);
    // Wide enough for the words in the title face, with a margin.
    constexpr int W = 400, H = 96;
    ARTCANVAS c = artcanvas(W, H, ARTKEY);
    // The ring colour fills the whole rectangle, and the background is inset by 4 to leave a
    // 4-pixel border.
    artroundrect(c, 0, 0, W, H, 14, ring);
    artroundrect(c, 4, 4, W - 8, H - 8, 11, back);
    arttextshadow(c, palette, fonts.title, "HOME RUN!", W / 2, 14, white, shadow);
    // The origin passed to artshape centres the 400-wide picture on a 640-wide screen, giving x =
    // 120, at y = 190.
    std::vector<SHPIMAGE> out = {artshape(c, palette, "HMRN", (640 - W) / 2, 190)};
    return writeshapebank(out, "SHPI", &error);
}

// The panels' frames and backgrounds at 640x480 and the wind and radar-gun
// boxes' frames (tools/panelart.cpp), then the wind gauge and the loading
// bar: plain framed boxes.
BYTES pausebank(std::string &error)
{
    std::vector<SHPIMAGE> out;
    panelframeimages(0, out);
    boxframeimage("wind", 40, 40, out);
    boxframeimage("mphb", 96, 28, out);
    struct BOX {
        const char *name;
        int width, height;
    } boxes[] = {{"wing", 40, 40}, {"load", 160, 32}};
    for (const BOX &b : boxes) {
        ARTCANVAS c = artcanvas(b.width, b.height, ARTKEY);
        artroundrect(c, 0, 0, b.width, b.height, 4, 154);
        artroundrect(c, 2, 2, b.width - 4, b.height - 4, 3, 157);
        // Only the wind gauge gets the triangle drawn inside its frame.
        if (std::strcmp(b.name, "wing") == 0)
            artpolygon(c, {{8 * 16, 26 * 16}, {20 * 16, 8 * 16}, {32 * 16, 26 * 16}}, 154);
        // These boxes keep their hotspot at the top-left corner.
        out.push_back(canvasimage(c, b.name, 0, 0));
    }
    return writeshapebank(out, "SHPI", &error);
}

} // namespace

std::vector<std::string> figurebanknames()
{
    std::vector<std::string> names;
    // Only rows before STANCEFIRSTANIM are scanned. Names are kept once each, in the order they
    // are first seen, and that order is the order of the archive's members.
    for (int a = 0; a < STANCEFIRSTANIM; a++)
        for (const char *file : animscript[a].files)
            if (file && std::find(names.begin(), names.end(), file) == names.end())
                names.push_back(file);
    return names;
}

std::vector<std::string> figurebanktags(const char *bank)
{
    // The std::set both removes tags shared by several rows and sorts them.
    std::set<std::string> tags;
    // ExpandScriptRow writes n entries of four bytes each, with the tag letter in each entry's
    // first byte.
    char list[TAGLISTBYTES];
    for (int a = 0; a < MAX_ANIMS; a++) {
        const ANIM_SCRIPT &row = animscript[a];
        int n = ExpandScriptRow(a, list, sizeof list);
        for (int i = 0; i < n; i++) {
            const char *file = row.files[0] ? fileoftag(row, list[4 * i]) : nullptr;
            // A named bank collects the tags whose resolved file matches it. A null bank collects
            // every tag of the rows that name no file, which are the stance packs' rows.
            if ((bank && file && std::strcmp(bank, file) == 0) || (!bank && !row.files[0]))
                tags.insert(std::string(list + 4 * i, 4));
        }
    }
    return std::vector<std::string>(tags.begin(), tags.end());
}

int makefigurebank(const std::string &name, int low, BYTES &bank, std::string &error)
{
    FIGCANVAS *canvas = openfigcanvas(error);
    if (!canvas) return 0;
    // Figure banks are always drawn in stance 1.
    int ok = drawbank(canvas, name.c_str(), 1, low, bank, error);
    closefigcanvas(canvas);
    return ok;
}

int makeanimmembers(const ARTFONTS &fonts, int low, std::vector<BIGMEMBER> &members,
                    std::string &error)
{
    members.clear();
    FIGCANVAS *canvas = openfigcanvas(error);
    if (!canvas) return 0;
    for (const std::string &name : figurebanknames()) {
        BIGMEMBER m{name, {}};
        // On failure the canvas is closed, and members keeps the banks that were drawn before it.
        if (!drawbank(canvas, name.c_str(), 1, low, m.data, error)) {
            closefigcanvas(canvas);
            return 0;
        }
        members.push_back(std::move(m));
    }
    closefigcanvas(canvas);
    for (int v = 0; v < 2; v++)
        members.push_back({fireworkbanks[v], fireworkbank(v, error)});
    members.push_back({"ball.fsh", ballbank(error)});
    members.push_back({"bhomerun.fsh", homerunbank(fonts, error)});
    members.push_back({"pause.fsh", pausebank(error)});
    for (const BIGMEMBER &m : members)
        if (m.data.empty()) return 0;
    // Two empty banks make up the fifty the loader counts.
    for (const char *spare : {"spare1.fsh", "spare2.fsh"})
        members.push_back({spare, writeshapebank({}, "SHPI", &error)});
    // The member count is the figure banks plus two fireworks, three pictures and two spares. A
    // change to the script table that alters the number of figure banks trips this check.
    if (members.size() != ANIMARCHIVEMEMBERS) {
        error = "figures: " + std::to_string(members.size()) + " archive members, not 50";
        return 0;
    }
    return 1;
}

int makeanimarchive(const ARTFONTS &fonts, int low, BYTES &archive, std::string &error)
{
    std::vector<BIGMEMBER> members;
    if (!makeanimmembers(fonts, low, members, error)) return 0;
    // The banks are used in place: their records must lie on the 4-byte
    // boundaries the bank format keeps.
    archive = writebigaligned(members, 4);
    return 1;
}

int makestancebank(int index, BYTES &bank, std::string &error)
{
    if (index < 0 || index >= STANCEPACKS) {
        error = "figures: no stance pack " + std::to_string(index);
        return 0;
    }
    FIGCANVAS *canvas = openfigcanvas(error);
    if (!canvas) return 0;
    // The index picks the stance as index % 3 and the low flag as index >= 3, so pack 4 is stance
    // 1 at low size.
    int ok = drawbank(canvas, nullptr, index % 3, index >= 3, bank, error);
    closefigcanvas(canvas);
    return ok;
}

int makestancepack(int index, BYTES &packed, std::string &error)
{
    BYTES bank;
    if (!makestancebank(index, bank, error)) return 0;
    packed = packlz(bank.data(), bank.size());
    // packlz signals failure with an empty result, which is reported as the bank being too large.
    if (packed.empty()) {
        error = std::string(stancepacks[index]) + ": too large to pack";
        return 0;
    }
    return 1;
}

std::vector<uint32_t> figpreviewpalette()
{
    std::vector<uint32_t> p(256);
    // Every slot starts as a grey with equal red, green and blue (slot i becomes 0xiiiiii). The
    // ramps below overwrite the slots they cover.
    for (int i = 0; i < 256; i++)
        p[i] = (uint32_t)(i * 0x010101);
    auto ramp = [&](int first, int count, uint32_t from, uint32_t to) {
        for (int i = 0; i < count; i++)
            p[first + i] = artmix(from, to, count > 1 ? i * 256 / (count - 1) : 0);
    };
    for (int side = 0; side < 2; side++) {
        // Side 1 is the home uniform, drawn with whiter jersey and pants and red team colour. Side
        // 0 is the away uniform, with blue team colour.
        int base = side ? UNIFORM_HOMEFIRST : UNIFORM_FIRST;
        ramp(base + UNIFORM_DARK, UNIFORM_DARKSHADES, 0x000000, 0x444444);
        ramp(base + UNIFORM_JERSEY, UNIFORM_JERSEYSHADES, 0x8C9096, side ? 0xFFFFFF : 0xE4E8EE);
        ramp(base + UNIFORM_PANTS, UNIFORM_PANTSSHADES, 0x7A7E86, side ? 0xF4F4F4 : 0xCFD3DA);
        ramp(base + UNIFORM_TEAM, UNIFORM_TEAMSHADES, side ? 0x4A0C10 : 0x0C1640,
             side ? 0xE8404A : 0x4A74DC);
        ramp(base + UNIFORM_TRIM, UNIFORM_TRIMSHADES, 0x6E1010, 0xF05050);
        ramp(base + UNIFORM_GLOVE, UNIFORM_GLOVESHADES, 0x5C3414, 0xA86E38);
    }
    ramp(SKIN_FIRST, SKIN_SHADES, 0x6A4028, 0xF6CCA4);
    ramp(118, 8, 0x3A2214, 0xB07850);
    ramp(126, 8, 0x5A3420, 0xD8A478);
    ramp(HAIR_FIRST, HAIR_SHADES, 0x22140A, 0x7A5030);
    for (int i = 0; i < 6; i++) {
        static const uint32_t colours[6] = {0xF2D22A, 0xD62828, 0x2850D6,
                                            0xF4F4F4, 0x28A040, 0x141414};
        // The marker colours are set last, so they override any ramp that shares their slots.
        p[MARKERCOLOURS[i]] = colours[i];
    }
    return p;
}
