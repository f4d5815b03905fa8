// discmovie.cpp - the sample disc's videos.
#include "discmovie.h"
#include "chunkwrite.h"
#include "soundwrite.h"
#include "synth.h"

#include "sound/patch.h"

#include <algorithm>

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

namespace
{

// ---- the movies' sound ----

void put32(BYTES &b, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        b.push_back((uint8_t)(v >> (8 * i)));
}

// A fanfare for the intro, a chime for the logo, a short riff for each demo.
WAVE moviemusic(const std::string &name, double seconds)
{
    std::vector<NOTE> lead, chords;
    double bpm = 120;
    if (name == "intro.tgv") {
        const int keys[] = {60, 64, 67, 72, 67, 72};
        for (int i = 0; i < 6; i++)
            lead.push_back({keys[i], i * 0.5, i == 5 ? 2.5 : 0.45, 0.8f});
        for (int k : {48, 55, 60, 64})
            chords.push_back({k, 0, 6, 0.35f});
    } else if (name == "kvlogo.tgv") {
        const int keys[] = {79, 76, 72, 84};
        for (int i = 0; i < 4; i++)
            lead.push_back({keys[i], i * 0.75, 1.5, 0.7f});
        for (int k : {53, 60, 65})
            chords.push_back({k, 0, 4.8, 0.3f});
    } else {
        int base = name == "demo1.tgv" ? 62 : 57;
        bpm = 150;
        const int steps[] = {0, 4, 7, 12};
        for (int i = 0; i < 4; i++)
            lead.push_back({base + steps[i], i * 0.5, 0.45, 0.8f});
        chords.push_back({base - 12, 0, 4, 0.35f});
    }
    WAVE w = pluck(MOVIERATE, lead, bpm, 0.6);
    mixin(w, pad(MOVIERATE, chords, bpm), 0, 0.6f);
    w.resize((size_t)(seconds * MOVIERATE), 0.0f);
    // The last tenth of a second fades out.
    size_t fade = MOVIERATE / 10;
    for (size_t i = 0; i < fade && i < w.size(); i++)
        w[w.size() - 1 - i] *= (float)i / (float)fade;
    normalize(w, 0.7f);
    return w;
}

} // namespace

int makemovie(const ARTFONTS &fonts, const std::string &name, BYTES &movie, std::string &error)
{
    std::vector<TGVPICTURE> frames;
    if (!makemovieframes(fonts, name, frames, error)) return 0;
    TGVOPTIONS options;
    options.packcode = PACK_LZ;
    BYTES video = writetgvmovie(frames, options, &error);
    std::vector<TGVCHUNK> chunks;
    if (video.empty() || !listtgvchunks(video, chunks, error)) {
        error = name + ": " + error;
        return 0;
    }
    // The sound's chunks, interleaved: the header and a lead of chunks
    // before the first frame (the player starts the sound once it holds
    // more than 45), then the rest among the frames.
    WAVE w = moviemusic(name, (double)frames.size() / 15.0);
    BYTES pcm = pcm16(w);
    uint32_t total = (uint32_t)w.size(), count = (total + MOVIESOUNDCHUNK - 1) / MOVIESOUNDCHUNK;
    std::vector<BYTES> sound;
    BYTES number;
    put32(number, count);
    sound.push_back(writechunkstream({{"SCHl", writestreampatch(0, MOVIERATE, total)}}));
    sound.push_back(writechunkstream({{"SCCl", number}}));
    for (uint32_t at = 0; at < total; at += MOVIESOUNDCHUNK) {
        uint32_t n = std::min(MOVIESOUNDCHUNK, total - at);
        BYTES data;
        put32(data, n);
        data.insert(data.end(), pcm.begin() + 2 * (long)at, pcm.begin() + 2 * (long)(at + n));
        sound.push_back(writechunkstream({{"SCDl", data}}));
    }
    sound.push_back(writechunkstream({{"SCEl", {}}}));
    // The end chunk ends the CD stream's read of the file: it comes last,
    // after the last frame; the data after the lead is spread over the
    // frames.
    size_t lead = std::min<size_t>(MOVIESOUNDLEAD, count), next = 0;
    auto soundupto = [&](size_t n) {
        for (; next < n && next < sound.size(); next++)
            movie.insert(movie.end(), sound[next].begin(), sound[next].end());
    };
    movie.clear();
    soundupto(2 + lead);
    for (size_t f = 0; f < chunks.size(); f++) {
        const TGVCHUNK &c = chunks[f];
        movie.insert(movie.end(), video.begin() + (long)c.offset,
                     video.begin() + (long)(c.offset + c.size));
        soundupto(2 + lead + (f + 1) * ((size_t)count - lead) / chunks.size());
    }
    soundupto(sound.size());
    return 1;
}
