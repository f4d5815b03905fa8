// discfonts.cpp - the sample disc's fonts.
#include "discfonts.h"

namespace
{

// One row of the font table: the file name asked for, the face rendered, its pixel size, the glyph
// depth given to the font, and whether the written file is then packed.
struct DISCFONT {
    const char *name;
    const char *face; // in DISCFONTDIR
    int size;         // pixels
    int bpp;          // glyph depth
    int packed;       // the file is a packed stream
};

const DISCFONT discfonts[] = {
    {"small.ffn", "DejaVuSans.ttf", 12, 4, 0},
    {"med.ffn", "DejaVuSans-Bold.ttf", 16, 4, 0},
    {"big.ffn", "DejaVuSans-Bold.ttf", 24, 4, 0},
    {"stand.ffn", "DejaVuSans.ttf", 14, 4, 0},
    {"head.ffn", "DejaVuSansCondensed-Bold.ttf", 22, 4, 0},
    {"helv12.pog", "DejaVuSans.ttf", 12, 4, 1},
    {"genv9.ffn", "DejaVuSans.ttf", 9, 1, 0},
    {"12.fnt", "DejaVuSans-Bold.ttf", 12, 4, 0},
    {"trekker1.fnt", "DejaVuSansCondensed-Bold.ttf", 18, 4, 0},
    {"20.fnt", "DejaVuSans-Bold.ttf", 20, 4, 0},
};

} // namespace

int makefontfile(const std::string &name, BYTES &file, std::string &error)
{
    for (const DISCFONT &f : discfonts) {
        if (name != f.name) continue;
        FONTDESC font;
        font.bpp = f.bpp;
        std::vector<uint16_t> codes;
        // Every font carries the same glyphs, codes 32 to 126: printable ASCII.
        for (uint16_t c = 32; c < 127; c++)
            codes.push_back(c);
        if (!fontfromtruetype(std::string(DISCFONTDIR) + f.face, f.size, codes, 0, font, error))
            return 0;
        file = writefont(font, &error);
        // Only a packed row (helv12.pog here) goes through packlz; the plain copy is kept so the
        // in-place unpack can be compared byte for byte.
        if (!file.empty() && f.packed) {
            BYTES plain = file;
            file = packlz(plain.data(), plain.size());
            // The game unpacks it in place: it has to come back whole so.
            if (!file.empty() && unpackinplace(file) != plain) {
                error = name + ": does not unpack in place";
                return 0;
            }
        }
        // A failing writer or packer leaves file empty; the font's name then goes before whatever
        // reason error holds.
        if (file.empty()) error = name + ": " + error;
        return !file.empty();
    }
    // Reached only when no row's name matches exactly, case included.
    error = name + ": no such font";
    return 0;
}
