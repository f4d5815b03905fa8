// discmovie.cpp - the sample disc's videos.
#include "discmovie.h"

namespace
{

constexpr uint32_t GOLD = 0xF2B134, SHADOW = 0x010230, RUNNER = 0xE63946;

// A movie's palette is made once, before its first frame, so that every
// frame shares it and only the fades make key frames.
using SETUP = void (*)(ARTPALETTE &);
using PAINTER = void (*)(const ARTFONTS &, int frame, ARTCANVAS &, ARTPALETTE &);

struct MOVIE {
    const char *file;
    int frames;
    int fadein;  // frames brightening from black
    int fadeout; // frames darkening to black at the end
    SETUP setup;
    PAINTER paint;
};

// The colours that the kit's ball and ball field use.
void fieldcolours(ARTPALETTE &p)
{
    for (uint32_t c : {ARTWHITE, 0xB8B8B8u, 0xC8102Eu, 0xB08968u, 0x40916Cu})
        artcolour(p, c);
}

// Ramps are the first entries of every movie's palette, in this order.
enum : int {
    SKY = 0,     // 24 shades
    GROUND = 24, // 8 shades
};

// "intro.tgv": the title slides in over a ball park while a ball flies by.
void introsetup(ARTPALETTE &p)
{
    artramp(p, 0x03045E, 0x48CAE4, 24);
    artramp(p, 0x2D6A4F, 0x1B4332, 8);
    fieldcolours(p);
    artcolour(p, GOLD);
    artcolour(p, SHADOW);
    artramp(p, 0x0A3A8A, ARTWHITE, 6);
    artramp(p, 0x0A3A8A, GOLD, 6);
}

void intropaint(const ARTFONTS &f, int frame, ARTCANVAS &c, ARTPALETTE &p)
{
    artvramp(c, 0, 0, MOVIEW, 170, SKY, 24);
    artvramp(c, 0, 170, MOVIEW, MOVIEH - 170, GROUND, 8);
    artballfield(c, p, MOVIEW / 2, 200, 36);
    if (frame >= 8 && frame <= 40) {
        int t = frame - 24;
        artball(c, p, -16 + (frame - 8) * 11, 70 + t * t / 3, 7);
    }
    // Slides in fast and settles: the distance left shrinks with the square
    // of the frames left.
    int left = frame < 16 ? 16 - frame : 0;
    int cx = MOVIEW / 2 - left * left * 260 / 256;
    arttextshadow(c, p, f.heading, "KORVANE '97", cx, 30, artcolour(p, ARTWHITE),
                  artcolour(p, SHADOW));
    if (frame >= 22) arttextcentre(c, p, f.body, "Sample Disc", MOVIEW / 2, 82, artcolour(p, GOLD));
}

// "kvlogo.tgv": a turning diamond behind the initials.
void logosetup(ARTPALETTE &p)
{
    artramp(p, 0x000814, 0x001D3D, 16);
    for (uint32_t c : {GOLD, 0x9C6B00u, ARTWHITE, 0x001428u})
        artcolour(p, c);
    artramp(p, 0x001428, ARTWHITE, 6);
    artramp(p, 0x000E24, GOLD, 6);
}

void logopaint(const ARTFONTS &f, int frame, ARTCANVAS &c, ARTPALETTE &p)
{
    artvramp(c, 0, 0, MOVIEW, MOVIEH, 0, 16);
    artpolygon(c, artdiamond(160, 110, 86, frame * 8), artcolour(p, 0x9C6B00));
    artpolygon(c, artdiamond(160, 110, 78, frame * 8), artcolour(p, GOLD));
    artpolygon(c, artdiamond(160, 110, 58, -frame * 8), artcolour(p, 0x001428));
    arttextcentre(c, p, f.title, "KV", 160, 110 - f.title.lineheight / 2, artcolour(p, ARTWHITE));
    arttextcentre(c, p, f.small, "KORVANE '97", 160, 208, artcolour(p, GOLD));
}

// "demo1.tgv": a runner rounds the bases.
void demo1setup(ARTPALETTE &p)
{
    artramp(p, 0x40916C, 0x1B4332, 12);
    fieldcolours(p);
    artcolour(p, RUNNER);
    artramp(p, 0x2D6A4F, ARTWHITE, 6);
}

void demo1paint(const ARTFONTS &f, int frame, ARTCANVAS &c, ARTPALETTE &p)
{
    artvramp(c, 0, 0, MOVIEW, MOVIEH, 0, 12);
    int cx = 160, cy = 140, r = 70;
    artballfield(c, p, cx, cy, r);
    // Home, first, second, third and home again; six frames a base path.
    const int bases[5][2] = {{cx, cy + r}, {cx + r, cy}, {cx, cy - r}, {cx - r, cy}, {cx, cy + r}};
    int leg = frame / 6 % 4, step = frame % 6;
    int x = bases[leg][0] + (bases[leg + 1][0] - bases[leg][0]) * step / 6;
    int y = bases[leg][1] + (bases[leg + 1][1] - bases[leg][1]) * step / 6;
    artdisc(c, x, y - 4, 7, artcolour(p, RUNNER));
    arttextcentre(c, p, f.heading, "DEMO GAME", MOVIEW / 2, 4, artcolour(p, ARTWHITE));
}

// "demo2.tgv": a long fly ball over the fence.
void demo2setup(ARTPALETTE &p)
{
    artramp(p, 0x000814, 0x003566, 16);
    artramp(p, 0x2D6A4F, 0x081C15, 8);
    fieldcolours(p);
    for (uint32_t c : {GOLD, 0x1B4332u, 0xFFD166u})
        artcolour(p, c);
    artramp(p, 0x00102A, GOLD, 6);
}

void demo2paint(const ARTFONTS &f, int frame, ARTCANVAS &c, ARTPALETTE &p)
{
    artvramp(c, 0, 0, MOVIEW, 170, 0, 16);
    artrect(c, 0, 166, MOVIEW, 4, artcolour(p, 0xFFD166));
    artrect(c, 0, 170, MOVIEW, 20, artcolour(p, 0x1B4332));
    artvramp(c, 0, 190, MOVIEW, MOVIEH - 190, 16, 8);
    int t = frame - 16;
    artball(c, p, 20 + frame * 12, 60 + t * t / 2, 6);
    if (frame >= 12)
        arttextcentre(c, p, f.heading, "HOME RUN!", MOVIEW / 2, 16, artcolour(p, GOLD));
}

const MOVIE movies[] = {
    {"intro.tgv", 45, 6, 6, introsetup, intropaint},
    {"kvlogo.tgv", 36, 6, 6, logosetup, logopaint},
    {"demo1.tgv", 24, 0, 3, demo1setup, demo1paint},
    {"demo2.tgv", 24, 3, 0, demo2setup, demo2paint},
};

int brightness(const MOVIE &m, int frame)
{
    if (frame < m.fadein) return (frame + 1) * 256 / (m.fadein + 1);
    int fromend = m.frames - 1 - frame;
    if (fromend < m.fadeout) return (fromend + 1) * 256 / (m.fadeout + 1);
    return 256;
}

} // namespace

int makemovieframes(const ARTFONTS &fonts, const std::string &name, std::vector<TGVPICTURE> &frames,
                    std::string &error)
{
    frames.clear();
    for (const MOVIE &m : movies) {
        if (name != m.file) continue;
        ARTPALETTE palette = artpalette(0, 255);
        m.setup(palette);
        for (int i = 0; i < m.frames; i++) {
            ARTCANVAS c = artcanvas(MOVIEW, MOVIEH, 0);
            ARTPALETTE p = palette;
            m.paint(fonts, i, c, p);
            frames.push_back(artframe(c, p, brightness(m, i)));
        }
        return 1;
    }
    error = name + ": no such movie";
    return 0;
}

int makemovie(const ARTFONTS &fonts, const std::string &name, BYTES &movie, std::string &error)
{
    std::vector<TGVPICTURE> frames;
    if (!makemovieframes(fonts, name, frames, error)) return 0;
    TGVOPTIONS options;
    options.packcode = PACK_LZ;
    movie = writetgvmovie(frames, options, &error);
    if (movie.empty()) error = name + ": " + error;
    return !movie.empty();
}
