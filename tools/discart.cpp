// discart.cpp - the sample disc's drawing kit.
#include "discart.h"

#include <algorithm>
#include <cstdlib>

namespace
{

// Values outside [low, high] are pulled to the nearer bound, with low checked first.
int clampint(int v, int low, int high)
{
    return v < low ? low : v > high ? high : v;
}

// Division rounding toward minus infinity (pixel edges of negative points).
int64_t floordiv(int64_t a, int64_t b)
{
    // C++ division truncates toward zero, so the quotient is lowered by one when there is a
    // remainder and the signs differ: floordiv(-7, 2) gets -3 from the division and returns -4.
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Rounds toward plus infinity by negating around floordiv: ceildiv(7, 2) = -floordiv(-7, 2) = 4,
// and ceildiv(-7, 2) = -3.
int64_t ceildiv(int64_t a, int64_t b)
{
    return -floordiv(-a, b);
}

// With colours as 0xRRGGBB, shift 0 reads blue, 8 reads green and 16 reads red.
int channel(uint32_t rgb, int shift)
{
    return (int)((rgb >> shift) & 0xFF);
}

void plot(ARTCANVAS &canvas, int x, int y, int index)
{
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return;
    canvas.pixels[(size_t)y * (size_t)canvas.width + (size_t)x] = (uint8_t)index;
}

// Fills the half-open run [x0, x1) of row y after clipping both ends; an empty or reversed run
// draws nothing.
void span(ARTCANVAS &canvas, int y, int x0, int x1, int index)
{
    if (y < 0 || y >= canvas.height) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, canvas.width);
    for (int x = x0; x < x1; x++)
        canvas.pixels[(size_t)y * (size_t)canvas.width + (size_t)x] = (uint8_t)index;
}

} // namespace

// Square root found bit by bit: bit starts at the largest power of four not above v, and each
// round either takes bit into the root or halves r. For v = 10, bit 4 is taken (v becomes 6, r 4),
// then bit 1 is taken (v 1, r 3), giving 3.
int64_t isqrt(int64_t v)
{
    if (v <= 0) return 0;
    int64_t r = 0, bit = int64_t{1} << 62;
    while (bit > v)
        bit >>= 2;
    while (bit) {
        if (v >= r + bit) {
            v -= r + bit;
            r = (r >> 1) + bit;
        } else
            r >>= 1;
        bit >>= 2;
    }
    return r;
}

// Every entry starts black, and next = first leaves the handed-out range empty until artcolour or
// artramp adds to it.
ARTPALETTE artpalette(int first, int end)
{
    ARTPALETTE p;
    std::fill(std::begin(p.colours), std::end(p.colours), 0u);
    p.first = clampint(first, 0, 256);
    p.next = p.first;
    p.end = clampint(end, p.first, 256);
    return p;
}

// Each channel is mixed separately as a + (b - a) * weight / 256, truncated toward zero, so black
// and white at weight 128 give 0x7F7F7F. Weights outside 0..256 overshoot, and the result is
// clamped to 0..255.
uint32_t artmix(uint32_t a, uint32_t b, int weight)
{
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        int v = channel(a, shift) + (channel(b, shift) - channel(a, shift)) * weight / 256;
        out |= (uint32_t)clampint(v, 0, 255) << shift;
    }
    return out;
}

// Uses squared RGB distance over the handed-out entries only; the strict comparison keeps the
// lowest index on ties, and an empty range returns first.
int artnearest(const ARTPALETTE &palette, uint32_t rgb)
{
    int best = palette.first, bestdistance = 0x7FFFFFFF;
    for (int i = palette.first; i < palette.next; i++) {
        int d = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            int c = channel(palette.colours[i], shift) - channel(rgb, shift);
            d += c * c;
        }
        if (d < bestdistance) {
            bestdistance = d;
            best = i;
        }
    }
    return best;
}

int artcolour(ARTPALETTE &palette, uint32_t rgb)
{
    // The top byte is dropped, so a colour carrying an alpha byte matches the same entry as the
    // bare colour.
    rgb &= 0xFFFFFF;
    for (int i = palette.first; i < palette.next; i++)
        if (palette.colours[i] == rgb) return i;
    if (palette.next >= palette.end) return artnearest(palette, rgb);
    palette.colours[palette.next] = rgb;
    return palette.next++;
}

// Entries are appended without looking for ones already present, so a ramp always takes count
// consecutive indices, which artvramp shades through by offset.
int artramp(ARTPALETTE &palette, uint32_t from, uint32_t to, int count)
{
    // A ramp that does not fit is folded onto the nearest colours; the
    // pictures are laid out so that this never happens.
    int first = palette.next;
    for (int i = 0; i < count; i++) {
        // Weights spread evenly from 0 to 256, so count 3 gives 0, 128 and 256 and the ends are
        // exactly from and to; a single entry is from.
        uint32_t c = artmix(from, to, count > 1 ? i * 256 / (count - 1) : 0);
        if (palette.next < palette.end)
            palette.colours[palette.next++] = c;
        else
            return artnearest(palette, from);
    }
    // A count of zero or less adds nothing and returns the current next.
    return first;
}

// Negative sizes give an empty canvas; pixels are stored row by row, and each one is set to index.
ARTCANVAS artcanvas(int width, int height, int index)
{
    ARTCANVAS c;
    c.width = std::max(width, 0);
    c.height = std::max(height, 0);
    c.pixels.assign((size_t)c.width * (size_t)c.height, (uint8_t)index);
    return c;
}

// A width or height of zero or less paints nothing.
void artrect(ARTCANVAS &canvas, int x, int y, int width, int height, int index)
{
    for (int row = y; row < y + height; row++)
        span(canvas, row, x, x + width, index);
}

// Row r takes entry first + r * count / height, so height 4 with count 2 gives offsets 0, 0, 1, 1.
void artvramp(ARTCANVAS &canvas, int x, int y, int width, int height, int first, int count)
{
    for (int row = 0; row < height; row++)
        span(canvas, y + row, x, x + width, first + row * count / std::max(height, 1));
}

void artdisc(ARTCANVAS &canvas, int cx, int cy, int r, int index)
{
    // An inner radius of -1 makes the inner bound -1, below every squared distance, so the centre
    // pixel is filled as well.
    artring(canvas, cx, cy, -1, r, index);
}

void artring(ARTCANVAS &canvas, int cx, int cy, int inner, int outer, int index)
{
    // Pixel centres within the ring: distances in half pixels so that the
    // circle is symmetric about its centre pixel.
    int64_t o2 = (int64_t)(2 * outer + 1) * (2 * outer + 1);
    int64_t i2 = inner < 0 ? -1 : (int64_t)(2 * inner + 1) * (2 * inner + 1);
    for (int dy = -outer; dy <= outer; dy++)
        for (int dx = -outer; dx <= outer; dx++) {
            int64_t d = (int64_t)(2 * dx) * (2 * dx) + (int64_t)(2 * dy) * (2 * dy);
            // The test is distance <= outer + 0.5: with outer 1, the corner pixel (1, 1) has 8 <=
            // 9, so the disc is a full 3 x 3 square, and outer 0 gives a single pixel.
            if (d <= o2 && d > i2) plot(canvas, cx + dx, cy + dy, index);
        }
}

void artroundrect(ARTCANVAS &canvas, int x, int y, int width, int height, int r, int index)
{
    // Clamping r to half the shorter side keeps the strips below from having negative sizes.
    r = clampint(r, 0, std::min(width, height) / 2);
    // A middle column of full height and two side strips fill all but the corners; the discs
    // centred one pixel in from each corner round those off, overlapping the strips.
    artrect(canvas, x + r, y, width - 2 * r, height, index);
    artrect(canvas, x, y + r, r, height - 2 * r, index);
    artrect(canvas, x + width - r, y + r, r, height - 2 * r, index);
    const int corners[4][2] = {{x + r, y + r},
                               {x + width - r - 1, y + r},
                               {x + r, y + height - r - 1},
                               {x + width - r - 1, y + height - r - 1}};
    for (const auto &c : corners)
        artdisc(canvas, c[0], c[1], r, index);
}

void artpolygon(ARTCANVAS &canvas, const std::vector<ARTPOINT> &points, int index)
{
    size_t n = points.size();
    if (n < 3) return;
    std::vector<int64_t> crossings;
    for (int y = 0; y < canvas.height; y++) {
        // Each row is sampled at its pixel centre, in 1/16 pixel.
        int64_t yc = (int64_t)y * 16 + 8;
        crossings.clear();
        for (size_t i = 0; i < n; i++) {
            const ARTPOINT &a = points[i], &b = points[(i + 1) % n];
            // The half-open test counts a vertex shared by two edges only once and skips
            // horizontal edges, so the division below never sees b.y equal to a.y.
            if ((a.y <= yc && yc < b.y) || (b.y <= yc && yc < a.y))
                crossings.push_back(a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        // Sorted crossings taken in pairs are the inside runs of the even-odd rule; an odd one
        // left over is ignored.
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Pixels whose centre x*16+8 lies in [left, right).
            int64_t x0 = ceildiv(crossings[i] - 8, 16), x1 = ceildiv(crossings[i + 1] - 8, 16);
            // Clamping to -1..width before narrowing keeps far-off coordinates inside int; span
            // clips the rest.
            span(canvas, y, (int)std::clamp<int64_t>(x0, -1, canvas.width),
                 (int)std::clamp<int64_t>(x1, -1, canvas.width), index);
        }
    }
}

void artline(ARTCANVAS &canvas, int x0, int y0, int x1, int y1, int width, int index)
{
    int64_t dx = (int64_t)(x1 - x0) * 16, dy = (int64_t)(y1 - y0) * 16;
    int64_t length = isqrt(dx * dx + dy * dy);
    // A zero-length line has no direction to take a perpendicular from, so it becomes a disc of
    // radius width / 2.
    if (length == 0) {
        artdisc(canvas, x0, y0, width / 2, index);
        return;
    }
    // Half the width across the band, in 1/16 pixel.
    int64_t px = -dy * width * 8 / length, py = dx * width * 8 / length;
    // (px, py) is the perpendicular (-dy, dx) scaled to width * 8. A line from (0, 0) to (10, 0)
    // of width 4 gives (0, 32), a band covering rows -2 to 1 and pixels 0 to 9, because the ends
    // are cut square at the end points' centres.
    int32_t ax = x0 * 16 + 8, ay = y0 * 16 + 8, bx = x1 * 16 + 8, by = y1 * 16 + 8;
    artpolygon(canvas,
               {{(int32_t)(ax + px), (int32_t)(ay + py)},
                {(int32_t)(bx + px), (int32_t)(by + py)},
                {(int32_t)(bx - px), (int32_t)(by - py)},
                {(int32_t)(ax - px), (int32_t)(ay - py)}},
               index);
}

int32_t artsin(int angle)
{
    // Bhaskara's rational form on each half turn: within 0.2 % of the sine,
    // in whole numbers.
    int a = ((angle % 1024) + 1024) % 1024;
    int sign = a >= 512 ? -1 : 1;
    int64_t h = a % 512;
    int64_t p = h * (512 - h);
    // 16p / (5 * 512^2 - 4p), scaled by 4096: h = 256, a quarter turn, gives p = 65536 and exactly
    // 4096.
    return sign * (int32_t)(16 * p * 4096 / (5 * 512 * 512 - 4 * p));
}

int32_t artcos(int angle)
{
    return artsin(angle + 256);
}

// Corners start straight up (screen y grows downward, hence the minus on the cosine) and go
// clockwise a quarter turn apart, about the pixel's centre.
std::vector<ARTPOINT> artdiamond(int cx, int cy, int r, int angle)
{
    std::vector<ARTPOINT> out;
    for (int k = 0; k < 4; k++) {
        int a = angle + k * 256;
        out.push_back({cx * 16 + 8 + (int32_t)((int64_t)r * 16 * artsin(a) / 4096),
                       cy * 16 + 8 - (int32_t)((int64_t)r * 16 * artcos(a) / 4096)});
    }
    return out;
}

// Ten corners alternate the outer radius and 2/5 of it, a tenth of a turn apart (k * 1024 / 10
// truncates, giving 102 for k = 1), starting straight up.
std::vector<ARTPOINT> artstar(int cx, int cy, int r, int angle)
{
    std::vector<ARTPOINT> out;
    for (int k = 0; k < 10; k++) {
        int radius = k % 2 ? r * 2 / 5 : r;
        int a = angle + k * 1024 / 10;
        out.push_back({cx * 16 + 8 + (int32_t)((int64_t)radius * 16 * artsin(a) / 4096),
                       cy * 16 + 8 - (int32_t)((int64_t)radius * 16 * artcos(a) / 4096)});
    }
    return out;
}

// Glyphs are indexed by code after rendering; codes that produced no glyph keep -1 and are skipped
// when measuring and drawing.
int artfont(const char *face, int pixelsize, ARTFONT &font, std::string &error)
{
    font = ARTFONT();
    font.desc.bpp = 4;
    std::vector<uint16_t> codes;
    for (uint16_t c = 32; c < 127; c++)
        codes.push_back(c);
    if (!fontfromtruetype(std::string(DISCFONTDIR) + face, pixelsize, codes, 0, font.desc, error))
        return 0;
    std::fill(std::begin(font.glyphof), std::end(font.glyphof), -1);
    for (size_t i = 0; i < font.desc.glyphs.size(); i++)
        if (font.desc.glyphs[i].code < 128) font.glyphof[font.desc.glyphs[i].code] = (int)i;
    font.lineheight = font.desc.lineparts[0] + font.desc.lineparts[1];
    return 1;
}

int arttextwidth(const ARTFONT &font, const std::string &text)
{
    int width = 0;
    for (unsigned char c : text)
        if (c < 128 && font.glyphof[c] >= 0)
            width += font.desc.glyphs[(size_t)font.glyphof[c]].advance;
    return width;
}

// Fully covered pixels take index itself. Partly covered ones mix the colour beneath toward the
// ink by level / 15 (level 5 moves a third of the way) and take the nearest handed-out entry, so
// whatever the text sits on must be drawn first.
void arttext(ARTCANVAS &canvas, const ARTPALETTE &palette, const ARTFONT &font,
             const std::string &text, int x, int y, int index)
{
    uint32_t ink = palette.colours[index & 255];
    for (unsigned char c : text) {
        if (c >= 128 || font.glyphof[c] < 0) continue;
        const FONTGLYPH &g = font.desc.glyphs[(size_t)font.glyphof[c]];
        for (int gy = 0; gy < g.height; gy++)
            for (int gx = 0; gx < g.width; gx++) {
                int level = g.levels[(size_t)gy * (size_t)g.width + (size_t)gx];
                int px = x + g.xoffset + gx, py = y + g.yoffset + gy;
                if (level == 0 || px < 0 || py < 0 || px >= canvas.width || py >= canvas.height)
                    continue;
                uint8_t &pixel = canvas.pixels[(size_t)py * (size_t)canvas.width + (size_t)px];
                if (level >= 15) {
                    pixel = (uint8_t)index;
                    continue;
                }
                uint32_t under = palette.colours[pixel];
                pixel = (uint8_t)artnearest(palette, artmix(under, ink, level * 256 / 15));
            }
        x += g.advance;
    }
}

void arttextcentre(ARTCANVAS &canvas, const ARTPALETTE &palette, const ARTFONT &font,
                   const std::string &text, int cx, int y, int index)
{
    // Starts half the measured width left of cx: a 101-pixel line at cx 200 starts at 150.
    arttext(canvas, palette, font, text, cx - arttextwidth(font, text) / 2, y, index);
}

void arttextshadow(ARTCANVAS &canvas, const ARTPALETTE &palette, const ARTFONT &font,
                   const std::string &text, int cx, int y, int index, int shadow)
{
    // The shadow goes first, so the text's smoothed edges blend over it instead of being covered.
    arttextcentre(canvas, palette, font, text, cx + 2, y + 2, shadow);
    arttextcentre(canvas, palette, font, text, cx, y, index);
}

// Size and position are narrowed to 16 bits. All 256 entries go into the shape's palette with an
// opaque alpha byte, and entries outside the handed-out range go in as black.
SHPIMAGE artshape(const ARTCANVAS &canvas, const ARTPALETTE &palette, const char *name, int x,
                  int y)
{
    SHPIMAGE s;
    s.name = name;
    s.type = SHAPE_8;
    s.width = (int16_t)canvas.width;
    s.height = (int16_t)canvas.height;
    s.x = (int16_t)x;
    s.y = (int16_t)y;
    s.pixels = canvas.pixels;
    s.palettetype = SHAPE_PAL6;
    for (uint32_t c : palette.colours)
        s.palette.push_back(0xFF000000u | c);
    return s;
}

// Gives 768 bytes, red, green and blue per entry, each scaled by bright / 256 with bright clamped
// to 0..256: 244 at bright 128 gives 122.
TGVPICTURE artframe(const ARTCANVAS &canvas, const ARTPALETTE &palette, int bright)
{
    TGVPICTURE f;
    f.width = canvas.width;
    f.height = canvas.height;
    f.pixels = canvas.pixels;
    for (uint32_t c : palette.colours)
        for (int shift = 16; shift >= 0; shift -= 8)
            f.palette.push_back((uint8_t)(channel(c, shift) * clampint(bright, 0, 256) / 256));
    return f;
}

int artfonts(ARTFONTS &fonts, std::string &error)
{
    // The loads short-circuit: the first failure stops the rest and leaves its reason in error.
    return artfont("DejaVuSans-Bold.ttf", 56, fonts.title, error) &&
           artfont("DejaVuSans-Bold.ttf", 32, fonts.heading, error) &&
           artfont("DejaVuSans.ttf", 20, fonts.body, error) &&
           artfont("DejaVuSans.ttf", 16, fonts.small, error) &&
           artfont("DejaVuSans-Bold.ttf", 48, fonts.badge, error);
}

// A small baseball diamond: dirt, grass, the four bases and the mound.
void artballfield(ARTCANVAS &c, ARTPALETTE &p, int cx, int cy, int r)
{
    // Painted back to front. With r = 60, the grass reaches 45, each base has half-diagonal 7 and
    // the mound has radius 6.
    artpolygon(c, artdiamond(cx, cy, r, 0), artcolour(p, 0xB08968));
    artpolygon(c, artdiamond(cx, cy, r * 3 / 4, 0), artcolour(p, 0x40916C));
    int base = artcolour(p, ARTWHITE);
    int corners[4][2] = {{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}};
    for (const auto &b : corners)
        artpolygon(c, artdiamond(b[0], b[1], r / 12 + 2, 0), base);
    artdisc(c, cx, cy, r / 10, artcolour(p, 0xB08968));
}

// A ball with its two seams curving inside it.
void artball(ARTCANVAS &c, ARTPALETTE &p, int cx, int cy, int r)
{
    // The grey disc survives only as a rim about two pixels wide outside inner; inside it, every
    // pixel is set directly to white or seam.
    artdisc(c, cx, cy, r, artcolour(p, 0xB8B8B8));
    int white = artcolour(p, ARTWHITE), seam = artcolour(p, 0xC8102E);
    int inner = r - 2, bend = r * 5 / 4, off = r * 3 / 2;
    for (int dy = -inner; dy <= inner; dy++)
        for (int dx = -inner; dx <= inner; dx++) {
            if (dx * dx + dy * dy > inner * inner) continue;
            // Each seam is an arc of radius bend centred off the ball at dx = -off or +off, two
            // pixels thick. With r = 20, bend is 25 and off is 30, so the left arc reaches 5
            // pixels left of the centre.
            int left = (dx + off) * (dx + off) + dy * dy, right = (dx - off) * (dx - off) + dy * dy;
            int onseam = (left <= bend * bend && left > (bend - 2) * (bend - 2)) ||
                         (right <= bend * bend && right > (bend - 2) * (bend - 2));
            int x = cx + dx, y = cy + dy;
            if (x >= 0 && y >= 0 && x < c.width && y < c.height)
                c.pixels[(size_t)y * (size_t)c.width + (size_t)x] =
                    (uint8_t)(onseam ? seam : white);
        }
}
