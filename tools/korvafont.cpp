// korvafont - writes a font image ("FNTF" and kin) from a TrueType font or
// from a picture of glyph cells.
//
//   korvafont [options] output.ffn -ttf FONT.ttf -size PIXELS
//   korvafont [options] output.ffn -sheet PICTURE -cell W,H [-mono] [-spacing N] [-gap N]
//
// Options:
//   -bits 1|4         glyph depth (default 4)
//   -codes LIST       the characters, such as 32-126 or 0x8140-0x81FF,fullwidth
//                     (default 32-126); a sheet holds them in reading order
//   -sjis             the codes are Shift-JIS: the font is marked as two-byte
//                     text, and TrueType glyphs are found through code page 932
//   -signature S      FNTF (default), FNT3, FNTP, FNTS or FNTU
//   -offset X,Y       added to the cursor when drawing (default 0,0)
//   -table AT         where the character table starts: 32 (default) or 34 on
//   -first CODE       the word at 32 when the table starts further on
//   -band W           the glyph image's band width in pixels (default 1024)
// Sheet options: -mono advances every glyph by a whole cell; -spacing N
// pixels follow each glyph (default 1); -gap N rows are added to the cell
// height for the line height (default 2).
#include "fontwrite.h"
#include "toolargs.h"
#include "toolfile.h"
#include "font/textman.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

const char USAGE[] =
    "usage: korvafont [-bits 1|4] [-codes LIST] [-sjis] [-signature S] [-offset X,Y] "
    "[-table AT] [-first CODE] [-band W] output\n"
    "         (-ttf FONT -size PIXELS | -sheet PICTURE -cell W,H [-mono] "
    "[-spacing N] [-gap N])\n";

const TOOLFLAG flags[] = {
    {"-bits", 1}, {"-codes", 1}, {"-sjis", 0},  {"-signature", 1}, {"-offset", 1},
    {"-table", 1}, {"-first", 1}, {"-band", 1}, {"-ttf", 1},       {"-size", 1},
    {"-sheet", 1}, {"-cell", 1},  {"-mono", 0}, {"-spacing", 1},   {"-gap", 1},
    {nullptr, 0},
};

int usage()
{
    toolusage(USAGE);
    return 1;
}

int number(const char *text, long low, long high, int &value)
{
    char *end;
    long v = std::strtol(text, &end, 0);
    if (!*text || *end || v < low || v > high) return 0;
    value = (int)v;
    return 1;
}

int pair(const char *text, long low, long high, int &a, int &b)
{
    const char *comma = std::strchr(text, ',');
    if (!comma) return 0;
    std::string first(text, comma);
    return number(first.c_str(), low, high, a) && number(comma + 1, low, high, b);
}

} // namespace

int main(int argc, char **argv)
{
    if (!toolflags(argc, argv, flags, USAGE)) return 1;
    FONTDESC font;
    font.bpp = 4;
    std::string output, ttf, sheet, codelist = "32-126";
    int size = 0, cellwidth = 0, cellheight = 0, mono = 0, spacing = 1, gap = 2, sjis = 0;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        const char *next = i + 1 < argc ? argv[i + 1] : nullptr;
        int ok = 1, value;
        if (a == "-mono")
            mono = 1;
        else if (a == "-sjis")
            sjis = 1;
        else if (a[0] != '-') {
            if (!output.empty()) return usage();
            output = a;
        } else if (!next)
            return usage();
        else {
            i++;
            if (a == "-bits")
                ok = number(next, 1, 4, font.bpp) && (font.bpp == 1 || font.bpp == 4);
            else if (a == "-codes")
                codelist = next;
            else if (a == "-signature")
                font.signature = next;
            else if (a == "-offset")
                ok = pair(next, -128, 127, font.xoffset, font.yoffset);
            else if (a == "-table") {
                ok = number(next, 32, 0x7FFFFFFF, value);
                font.tableat = (uint32_t)value;
            } else if (a == "-first") {
                ok = number(next, 0, 0xFFFF, value);
                font.firstcode = (uint16_t)value;
            } else if (a == "-band")
                ok = number(next, 8, 32767, font.imagewidth);
            else if (a == "-ttf")
                ttf = next;
            else if (a == "-size")
                ok = number(next, 1, 100, size);
            else if (a == "-sheet")
                sheet = next;
            else if (a == "-cell")
                ok = pair(next, 1, 255, cellwidth, cellheight);
            else if (a == "-spacing")
                ok = number(next, -128, 127, spacing);
            else if (a == "-gap")
                ok = number(next, -128, 127, gap);
            else
                ok = 0;
        }
        if (!ok) return usage();
    }
    if (output.empty() || ttf.empty() == sheet.empty()) return usage();
    if (!ttf.empty() && !size) return usage();
    if (!sheet.empty() && !cellwidth) return usage();
    if (!toolinputfile(ttf.empty() ? sheet.c_str() : ttf.c_str())) return 1;

    std::vector<uint16_t> codes;
    if (!parsefontcodes(codelist, codes)) {
        std::fprintf(stderr, "korvafont: bad code list %s\n", codelist.c_str());
        return 1;
    }
    std::string error;
    if (!ttf.empty()) {
        if (!fontfromtruetype(ttf, size, codes, sjis, font, error)) {
            std::fprintf(stderr, "korvafont: %s\n", error.c_str());
            return 1;
        }
    } else {
        PICTURE picture;
        if (!readpicture(sheet, picture, error) ||
            !fontfrompicture(picture, cellwidth, cellheight, codes, mono, spacing, gap, font,
                             error)) {
            std::fprintf(stderr, "korvafont: %s\n", error.c_str());
            return 1;
        }
        if (sjis) font.flags |= FONT_SHIFTJIS;
    }
    BYTES image = writefont(font, &error);
    if (image.empty()) {
        std::fprintf(stderr, "korvafont: %s\n", error.c_str());
        return 1;
    }
    if (!writehostfile(output, image)) return 1;
    std::printf("%s: %zu characters, %d-bit glyphs, line height %d, %zu bytes\n",
                hostbasename(output).c_str(), font.glyphs.size(), font.bpp,
                font.lineparts[0] + font.lineparts[1], image.size());
    return 0;
}
