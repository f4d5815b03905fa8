// fontwrite.h - the font writer: font images ("FNTF" and kin) from glyphs
// given as coverage levels, from a picture of glyph cells, or from a
// TrueType font rendered through FreeType.
#pragma once
#include "packwrite.h"
#include "shpwrite.h"

#include <cstdint>
#include <string>
#include <vector>

// One character: its code, its glyph's size and place against the pen, the
// pen's advance, and the glyph's coverage levels row by row (width x height
// values: 0 empty; any other value inks a 1-bit glyph; 1-15 for 4-bit).
struct FONTGLYPH {
    uint16_t code = 0;
    int width = 0, height = 0;
    int advance = 0;
    int xoffset = 0, yoffset = 0;
    std::vector<uint8_t> levels;
};

// A whole font.
struct FONTDESC {
    std::string signature = "FNTF"; // "FNTF", "FNT3", "FNTP", "FNTS" or "FNTU"
    int bpp = 1;                    // glyph depth: 1 or 4
    uint16_t flags = 0;             // FONT_SHIFTJIS for two-byte text
    int xoffset = 0, yoffset = 0;   // added to the cursor
    int lineparts[2] = {0, 0};      // the line height is their sum
    // Where the character table starts. At 32 the header's last word is the
    // table's first code; further on (34 or more) firstcode is written there.
    uint32_t tableat = 32;
    uint16_t firstcode = 0;
    // Glyphs lie side by side in bands of the glyph image no wider than this.
    int imagewidth = 1024;
    std::vector<FONTGLYPH> glyphs; // any order; written sorted by code
};

// The font image; empty with the reason in *error when a value does not fit
// its field (codes twice, levels of the wrong count, offsets past a signed
// byte, a glyph image past 32767 pixels).
BYTES writefont(const FONTDESC &font, std::string *error = nullptr);

// Glyphs from a picture of cells cellwidth x cellheight, one code a cell in
// reading order. Coverage is a pixel's lightness times its alpha (light ink
// on black or on transparency); a 1-bit glyph inks coverage of a half or
// more. Each glyph ends at its cell's last inked column; it advances by that
// width plus spacing, or by the whole cell when mono; an empty cell advances
// half a cell (a whole one when mono). The line height is the cell height
// plus linegap. 0 with the reason in error when the cells do not fit.
int fontfrompicture(const PICTURE &picture, int cellwidth, int cellheight,
                    const std::vector<uint16_t> &codes, int mono, int spacing, int linegap,
                    FONTDESC &font, std::string &error);

// Glyphs of a TrueType font rendered at a pixel size (through FreeType) in
// the depth font.bpp. Codes are the characters' Unicode numbers, or with
// sjis their Shift-JIS codes (the font is then marked as Shift-JIS). Codes
// the face lacks are left out. The line height is the face's, split into
// its ascent and the rest; the cursor stands at the top of the line.
int fontfromtruetype(const std::string &path, int pixelsize, const std::vector<uint16_t> &codes,
                     int sjis, FONTDESC &font, std::string &error);

// The Unicode character of a Shift-JIS code (one byte below 256, else two),
// 0 when it has none.
uint32_t sjistounicode(uint16_t code);

// Codes from a list such as "32-126,0x8140-0x8145" (ranges and single codes
// parted by commas); "fullwidth" stands for the 96 full-width codes the
// Shift-JIS reader turns printable bytes into. 0 on a malformed list.
int parsefontcodes(const std::string &list, std::vector<uint16_t> &codes);
