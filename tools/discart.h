// discart.h - the sample disc's drawing kit: 8-bit pictures on a palette
// filled as colours are asked for, flat shapes, gradients and text set in
// fonts rendered through FreeType, turned into shapes of an image bank or
// frames of a movie. Everything is whole-number arithmetic on the pixels,
// so the same calls always give the same bytes.
#pragma once
#include "fontwrite.h"
#include "shpwrite.h"
#include "tgvwrite.h"

#include <cstdint>
#include <string>
#include <vector>

// Where the disc's fonts come from (Debian's fonts-dejavu-core).
constexpr const char DISCFONTDIR[] = "/usr/share/fonts/truetype/dejavu/";

// Palette index 255 is the transparent key of 8-bit shapes: no picture
// paints with it.
constexpr int ARTKEY = 255;

// A palette whose entries first..end-1 are handed out in order; the others
// stay black. Colours are 0xRRGGBB.
struct ARTPALETTE {
    uint32_t colours[256];
    int first = 0;
    int next = 0;
    int end = 255;
};
ARTPALETTE artpalette(int first, int end);
// The entry of a colour: an entry already holding it, else the next free
// one; when the range is full, the nearest colour in it.
int artcolour(ARTPALETTE &palette, uint32_t rgb);
// count entries in a row running from one colour to another; the first.
int artramp(ARTPALETTE &palette, uint32_t from, uint32_t to, int count);
// The entry in the handed-out range nearest to a colour.
int artnearest(const ARTPALETTE &palette, uint32_t rgb);
// The whole square root, rounded down; 0 for v <= 0.
int64_t isqrt(int64_t v);
// a and b mixed: weight 0 gives a, 256 gives b.
uint32_t artmix(uint32_t a, uint32_t b, int weight);

struct ARTCANVAS {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};
ARTCANVAS artcanvas(int width, int height, int index);

// Shapes; everything is clipped to the canvas.
void artrect(ARTCANVAS &canvas, int x, int y, int width, int height, int index);
// A rectangle shaded from top to bottom through count entries from first.
void artvramp(ARTCANVAS &canvas, int x, int y, int width, int height, int first, int count);
// A filled circle of radius r about (cx, cy).
void artdisc(ARTCANVAS &canvas, int cx, int cy, int r, int index);
// A ring between radius inner and outer.
void artring(ARTCANVAS &canvas, int cx, int cy, int inner, int outer, int index);
// A rectangle with corners rounded to radius r.
void artroundrect(ARTCANVAS &canvas, int x, int y, int width, int height, int r, int index);

// A polygon of points in 1/16 pixel, filled by the even-odd rule at the
// pixels' centres.
struct ARTPOINT {
    int32_t x, y;
};
void artpolygon(ARTCANVAS &canvas, const std::vector<ARTPOINT> &points, int index);
// A band of the given width (pixels) from one point to another (whole pixels).
void artline(ARTCANVAS &canvas, int x0, int y0, int x1, int y1, int width, int index);
// The corners of a square of half-diagonal r about (cx, cy) turned by angle
// (1024 a turn), in 1/16 pixel: a diamond at angle 0.
std::vector<ARTPOINT> artdiamond(int cx, int cy, int r, int angle);
// A star of five points of outer radius r, turned by angle (1024 a turn).
std::vector<ARTPOINT> artstar(int cx, int cy, int r, int angle);

// The lettering white of the disc's pictures.
constexpr uint32_t ARTWHITE = 0xF4F1EA;
// A small baseball diamond about (cx, cy): dirt, grass, the four bases and
// the mound.
void artballfield(ARTCANVAS &canvas, ARTPALETTE &palette, int cx, int cy, int r);
// A ball of radius r with its two seams.
void artball(ARTCANVAS &canvas, ARTPALETTE &palette, int cx, int cy, int r);

// A font rendered for drawing (4-bit coverage, characters 32-126).
struct ARTFONT {
    FONTDESC desc;
    int glyphof[128]; // index into desc.glyphs, -1 for none
    int lineheight = 0;
};
// face: a file in DISCFONTDIR. 0 with the reason in error.
int artfont(const char *face, int pixelsize, ARTFONT &font, std::string &error);
int arttextwidth(const ARTFONT &font, const std::string &text);
// Text with the line's top at y; edges are smoothed with the palette's
// nearest colours between the ink and what lies beneath.
void arttext(ARTCANVAS &canvas, const ARTPALETTE &palette, const ARTFONT &font,
             const std::string &text, int x, int y, int index);
void arttextcentre(ARTCANVAS &canvas, const ARTPALETTE &palette, const ARTFONT &font,
                   const std::string &text, int cx, int y, int index);
// Text with a shadow offset by (2, 2) in another colour.
void arttextshadow(ARTCANVAS &canvas, const ARTPALETTE &palette, const ARTFONT &font,
                   const std::string &text, int cx, int y, int index, int shadow);

// The canvas as an 8-bit shape with a 6-bit palette record, stored at (x, y).
SHPIMAGE artshape(const ARTCANVAS &canvas, const ARTPALETTE &palette, const char *name, int x,
                  int y);
// The canvas as a movie frame; the palette scaled by bright/256 (fades).
TGVPICTURE artframe(const ARTCANVAS &canvas, const ARTPALETTE &palette, int bright = 256);

// The faces the pictures and movies are lettered in.
struct ARTFONTS {
    ARTFONT title;   // bold 56
    ARTFONT heading; // bold 32
    ARTFONT body;    // 20
    ARTFONT small;   // 16
    ARTFONT badge;   // bold 48: team abbreviations
};
int artfonts(ARTFONTS &fonts, std::string &error);

// Sine and cosine of angle (1024 a turn) times 4096.
int32_t artsin(int angle);
int32_t artcos(int angle);
