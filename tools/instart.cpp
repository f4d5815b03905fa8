// instart.cpp - the installer's files on the sample disc: the interface
// bank with its palette, the four fonts, the pointer bank, the README texts
// and the program marker.
#include "instart.h"

#include <algorithm>

namespace
{

// Fixed stretches of the screen palette; the interface colours sit at the
// indices the installer's text colours name.
constexpr int NAVY = 1, NAVYCOUNT = 63;   // the background's gradient, dark to light
constexpr int FACE = 64, FACECOUNT = 12;  // button faces, dark to light
constexpr int RIM = 76;                   // button rims
constexpr int GREYS = 78, GREYCOUNT = 43; // blending and shading
constexpr int GOLD = 122, GOLDCOUNT = 40; // yellow over navy, for blended highlights
constexpr int REDS = 162, REDCOUNT = 34;  // red over navy
constexpr int SKY = 197, SKYCOUNT = 54;   // white over navy
constexpr int GREEN = 252, DARKGREEN = 253;
// The canvases of buttonface, choicebutton, thumb and pointer start filled with this index, and
// buttonface skips it when shading and copying the face, so it marks the pixels left clear.
constexpr int KEY = ARTKEY;

// Builds the 256 colours by setting p.next to each stretch's first index just before artramp gives
// that stretch a ramp of the stated count between two colours, and by writing single colours
// straight into colours[]. The stretches and the INSTCOLOUR_ indices from instart.h tile the
// table: navy 1..63, faces 64..75, rim 76, white 77, greys 78..120, yellow 121, gold 122..161,
// reds 162..195, grey 196, sky 197..250, red 251, greens 252 and 253.
ARTPALETTE installpalette()
{
    ARTPALETTE p = artpalette(0, 256);
    p.colours[INSTCOLOUR_BLACK] = 0x000000;
    p.next = NAVY;
    artramp(p, 0x040818, 0x2C4C9C, NAVYCOUNT);
    p.next = FACE;
    artramp(p, 0x1E2A44, 0x7C94C4, FACECOUNT);
    p.colours[RIM] = 0xB8C8E8;
    p.colours[INSTCOLOUR_WHITE] = ARTWHITE;
    p.next = GREYS;
    artramp(p, 0x0C0C0C, 0xE8E8E8, GREYCOUNT);
    p.colours[INSTCOLOUR_YELLOW] = 0xFFD23C;
    p.next = GOLD;
    artramp(p, 0x14182C, 0xF0C838, GOLDCOUNT);
    p.next = REDS;
    artramp(p, 0x140C20, 0xD83028, REDCOUNT);
    p.colours[INSTCOLOUR_GREY] = 0x8C8C96;
    p.next = SKY;
    artramp(p, 0x18244C, 0xD8DCE8, SKYCOUNT);
    p.colours[INSTCOLOUR_RED] = 0xE8342C;
    p.colours[GREEN] = 0x44D060;
    p.colours[DARKGREEN] = 0x1C5028;
    p.colours[254] = 0x000000;
    p.colours[KEY] = 0x000000;
    // First and next are set last so the palette covers indices 0 up to 256, whatever artramp left
    // in next.
    p.first = 0;
    p.next = 256;
    return p;
}

// The full-screen background: a navy sky, a faint diamond of base paths
// and the stitches of a ball in the lower right.
SHPIMAGE background(const ARTPALETTE &palette)
{
    ARTCANVAS c = artcanvas(640, 480, NAVY);
    // The whole canvas first gets the darker half of the navy ramp, NAVYCOUNT / 2 = 31 shades from
    // index 1. The next call redraws the lower 240 rows with the following 31 shades, from index
    // 32.
    artvramp(c, 0, 0, 640, 480, NAVY, NAVYCOUNT / 2);
    artvramp(c, 0, 240, 640, 240, NAVY + NAVYCOUNT / 2, NAVYCOUNT / 2);
    // Side i runs from angle i * 256 + 128 to 256 further on, giving the corners at 128, 384, 640
    // and 896. The artcos and artsin results are scaled by 90 / 4096 around (520, 380). The sine
    // is subtracted because canvas y grows downward.
    for (int i = 0; i < 4; i++) {
        int a = i * 256 + 128;
        artline(c, 520 + artcos(a) * 90 / 4096, 380 - artsin(a) * 90 / 4096,
                520 + artcos(a + 256) * 90 / 4096, 380 - artsin(a + 256) * 90 / 4096, 3,
                NAVY + NAVYCOUNT - 8);
    }
    // The ring, the rules and the diamond use shades near the light end of the navy ramp (50, 60,
    // 54 and 56), so they show only faintly over the gradient.
    artring(c, 520, 380, 150, 153, NAVY + NAVYCOUNT - 14);
    artrect(c, 0, 70, 640, 2, NAVY + NAVYCOUNT - 4);
    artrect(c, 0, 436, 640, 1, NAVY + NAVYCOUNT - 10);
    // Only the background goes through artshape with the palette. Every other shape goes through
    // canvasshape, which keeps the drawn palette indices as they are.
    return artshape(c, palette, "back", 0, 0);
}

// Wraps a canvas as an 8-bit shape with no colour conversion: the pixels are the palette indices
// drawn, cx and cy are its hot spot, and the sizes are narrowed to int16_t.
SHPIMAGE canvasshape(const ARTCANVAS &c, const char *name, int cx, int cy)
{
    SHPIMAGE s;
    s.name = name;
    s.type = SHAPE_8;
    s.width = (int16_t)c.width;
    s.height = (int16_t)c.height;
    s.cx = (int16_t)cx;
    s.cy = (int16_t)cy;
    s.pixels = c.pixels;
    return s;
}

// A plain push button: a rounded face lit from above, its rim; pressed, the
// light comes from below and the face sits one pixel lower.
ARTCANVAS buttonface(int width, int height, int pressed)
{
    // The rim is a rounded rectangle over the whole button. The face is drawn on its own canvas, 4
    // pixels smaller each way, and is copied in later with a 2-pixel inset, so the rim shows
    // around it.
    ARTCANVAS c = artcanvas(width, height, KEY);
    artroundrect(c, 0, 0, width, height, 6, RIM);
    ARTCANVAS face = artcanvas(width - 4, height - 4, KEY);
    artroundrect(face, 0, 0, width - 4, height - 4, 5, FACE);
    for (int y = 0; y < face.height; y++)
        for (int x = 0; x < face.width; x++) {
            uint8_t &p = face.pixels[(size_t)(y * face.width + x)];
            if (p == KEY) continue;
            // t runs from 0 on the face's top row to FACECOUNT - 1 = 11 on its bottom row. The max
            // keeps a one-row face from dividing by zero. Only three quarters of the ramp are
            // used: a raised 28-pixel button (24-row face) gets FACE + 8 (11 * 3 / 4) at the top
            // and FACE + 0 at the bottom, and pressing reverses this.
            int t = y * (FACECOUNT - 1) / std::max(face.height - 1, 1);
            p = (uint8_t)(FACE + (pressed ? t : FACECOUNT - 1 - t) * 3 / 4);
        }
    for (int y = 0; y < face.height; y++)
        for (int x = 0; x < face.width; x++) {
            uint8_t p = face.pixels[(size_t)(y * face.width + x)];
            // Copying only non-KEY face pixels keeps the rim's rounded corners intact. When
            // pressed, every face row lands one pixel lower, and ty < height keeps rows inside the
            // canvas.
            int ty = y + 2 + (pressed ? 1 : 0);
            if (p != KEY && ty < height) c.pixels[(size_t)(ty * width + x + 2)] = p;
        }
    return c;
}

// A toggle: a button face with a check box at its left, lit when on.
ARTCANVAS togglebutton(int on, int pressed)
{
    ARTCANVAS c = buttonface(170, 26, pressed);
    // The check box drops one pixel when pressed, just as the face does in buttonface, so it stays
    // on the face.
    int y = 6 + (pressed ? 1 : 0);
    artrect(c, 7, y, 14, 14, RIM);
    artrect(c, 9, y + 2, 10, 10, on ? GREEN : DARKGREEN);
    if (on) {
        // Two 2-pixel strokes draw the tick inside the 10-pixel green square: down to (13, y +
        // 10), then up to (18, y + 3).
        artline(c, 10, y + 7, 13, y + 10, 2, INSTCOLOUR_WHITE);
        artline(c, 13, y + 10, 18, y + 3, 2, INSTCOLOUR_WHITE);
    }
    return c;
}

// A choice button: a round mark, filled when chosen, and room to its right
// for the label (the options screen's sizes), clear over the background.
ARTCANVAS choicebutton(int marked, int pressed)
{
    // No face is drawn. Everything outside the mark stays KEY, so the background shows through
    // where the label goes. When pressed, the inner disc drops one pixel and takes the darker
    // shade FACE + 2 instead of FACE + 6.
    ARTCANVAS c = artcanvas(178, 24, KEY);
    artdisc(c, 12, 12, 11, RIM);
    artdisc(c, 12, 12 + (pressed ? 1 : 0), 9, FACE + (pressed ? 2 : 6));
    if (marked) artdisc(c, 12, 12 + (pressed ? 1 : 0), 5, INSTCOLOUR_YELLOW);
    return c;
}

// The scroll bar's arrows (pointing up or down) and thumb, 17 pixels
// square, their hot spots in the middle.
ARTCANVAS arrow(int up, int pressed)
{
    ARTCANVAS c = buttonface(17, 17, pressed);
    int o = pressed ? 1 : 0;
    // Each point is a pixel position times 16, so 8 * 16 + 8 is x 8.5, the middle of the 17-pixel
    // button. Every point drops one pixel with o when pressed, to follow the face.
    std::vector<ARTPOINT> tri = up ? std::vector<ARTPOINT>{{8 * 16 + 8, (4 + o) * 16},
                                                           {14 * 16, (12 + o) * 16},
                                                           {3 * 16, (12 + o) * 16}}
                                   : std::vector<ARTPOINT>{{3 * 16, (5 + o) * 16},
                                                           {14 * 16, (5 + o) * 16},
                                                           {8 * 16 + 8, (13 + o) * 16}};
    artpolygon(c, tri, INSTCOLOUR_WHITE);
    return c;
}

ARTCANVAS thumb()
{
    // A yellow disc in a rim on a clear 15-pixel square, centred at (7, 7); makeinstallbank gives
    // the shape that point as its hot spot.
    ARTCANVAS c = artcanvas(15, 15, KEY);
    artdisc(c, 7, 7, 7, RIM);
    artdisc(c, 7, 7, 5, INSTCOLOUR_YELLOW);
    return c;
}

// An arrow pointer with its tip at the hot spot (0, 0).
ARTCANVAS pointer(int fill)
{
    // Each string is one row of the pointer. X becomes the black outline and O takes the fill
    // colour. Spaces, and everything past a row's end, stay KEY. No row exceeds 11 characters, so
    // each fits the 12-pixel width.
    static const char *const rows[] = {
        "X",       "XX",       "XOX",       "XOOX",       "XOOOX",       "XOOOOX",
        "XOOOOOX", "XOOOOOOX", "XOOOOOOOX", "XOOOOOOOOX", "XOOOOOOOOOX", "XOOOOOXXXXX",
        "XOOXOOX", "XOX XOOX", "XX  XOOX",  "X    XOOX",  "     XOOX",   "      XX",
    };
    ARTCANVAS c = artcanvas(12, 18, KEY);
    for (int y = 0; y < 18; y++)
        for (int x = 0; rows[y][x]; x++)
            if (rows[y][x] != ' ')
                c.pixels[(size_t)(y * 12 + x)] =
                    (uint8_t)(rows[y][x] == 'X' ? INSTCOLOUR_BLACK : fill);
    return c;
}

// The code page 437 letters the interface fonts carry beyond ASCII, with
// the characters they show.
const struct {
    // Each entry pairs the byte the installer's texts use with the Unicode number requested from
    // the TrueType face. makeslickfont asks for the second and then renumbers the glyph to the
    // first.
    uint8_t code;
    uint16_t unicode;
} cp437letters[] = {
    {0x80, 0x00C7}, {0x81, 0x00FC}, {0x82, 0x00E9}, {0x83, 0x00E2}, {0x84, 0x00E4}, {0x85, 0x00E0},
    {0x86, 0x00E5}, {0x87, 0x00E7}, {0x88, 0x00EA}, {0x89, 0x00EB}, {0x8A, 0x00E8}, {0x8B, 0x00EF},
    {0x8C, 0x00EE}, {0x8D, 0x00EC}, {0x8E, 0x00C4}, {0x8F, 0x00C5}, {0x90, 0x00C9}, {0x91, 0x00E6},
    {0x92, 0x00C6}, {0x93, 0x00F4}, {0x94, 0x00F6}, {0x95, 0x00F2}, {0x96, 0x00FB}, {0x97, 0x00F9},
    {0x98, 0x00FF}, {0x99, 0x00D6}, {0x9A, 0x00DC}, {0xA0, 0x00E1}, {0xA1, 0x00ED}, {0xA2, 0x00F3},
    {0xA3, 0x00FA}, {0xA4, 0x00F1}, {0xA5, 0x00D1},
};

// One entry per interface font: its pixel size, its TrueType file under DISCFONTDIR and its path
// on the disc. makeinstallerfiles writes the fonts in this order, and makeslickfont finds them by
// size.
const struct {
    int size;
    const char *face;
    const char *file;
} slickfonts[] = {
    {44, "DejaVuSansCondensed-Bold.ttf", "iart/slick44.ffn"},
    {22, "DejaVuSans-Bold.ttf", "iart/slick22.ffn"},
    {18, "DejaVuSans.ttf", "iart/slick18.ffn"},
    {14, "DejaVuSans.ttf", "iart/slick14.ffn"},
};

// readmetext gives index 0 ENGLISHREADME and index i from 1 to 5 otherreadmes[i - 1], so this list
// and otherreadmes must keep the same order. Each name is also the README's file name under
// readme/.
const char *const languages[] = {"ENGLISH", "DEUTSCH", "FRANCAIS",
                                 "ESPANOL", "SVENSKA", "ITALIANO"};

// The English README: long enough to scroll, lines ending in hyphens and in
// periods, runs of empty lines, a per cent sign and one word wider than the
// viewer's column.
const char ENGLISHREADME[] =
    "KORVANE '97 - README\n"
    "\n"
    "Thank you for choosing Korvane '97, the baseball game for your PC. This\n"
    "file holds the latest notes on installing and running the game.\n"
    "\n"
    "\n"
    "\n"
    "INSTALLING\n"
    "\n"
    "Run INSTALL from the root folder of the CD. The installer offers three\n"
    "kinds of install: Recommended, which copies the art, the sounds and the\n"
    "player data base to your hard drive; Maximum, which also copies the sta-\n"
    "diums; and Minimum, which leaves almost everything on the CD.\n"
    "A Maximum install needs about 100% of the space the installer shows.\n"
    "\n"
    "SOUND CARDS\n"
    "\n"
    "The installer finds your sound card by itself. Should it choose the wrong\n"
    "card, pick yours from the list on the Sound Card Setup screen and press\n"
    "Test to hear a sample through it. Cards supported: Sound Blaster, Sound\n"
    "Blaster Pro, Sound Blaster 16, Gravis UltraSound, Windows Sound System and\n"
    "Sound Scape.\n"
    "\n"
    "\n"
    "CHANGING THE SETTINGS LATER\n"
    "\n"
    "Type SETUP in the folder of the game to choose another sound card or to\n"
    "switch the hi-res videos and the front-end animations on or off. The\n"
    "four-button joypad setting is for pads with four buttons on the game\n"
    "port.\n"
    "\n"
    "MEMORY\n"
    "\n"
    "The game needs 8 MB of memory and a 486 or better. If the game says it\n"
    "is short of memory, start your PC without memory managers and disk\n"
    "caches, or make a boot disk.\n"
    "\n"
    "\n"
    "\n"
    "\n"
    "KNOWN PROBLEMS\n"
    "\n"
    "Some older CD drives read the videos slowly. Copy them with a Maximum in-\n"
    "stall, or switch Hi-Res Videos off.\n"
    "Some pad adapters need the driver GRIP.GLL in the GRIP folder of the game.\n"
    "Long names such as SupercalifragilisticexpialidociousLongFileNameThatRunsOnAndOnPastTheColumn "
    "are cut short by DOS.\n"
    "\n"
    "TECHNICAL SUPPORT\n"
    "\n"
    "Before you call, please have your PC's make, its memory and its sound\n"
    "card at hand. Support is open on weekdays from nine to five.\n"
    "\n"
    "Have a good season!\n";

// These are in the order of languages[1] to languages[5].
const char *const otherreadmes[] = {
    "KORVANE '97 - LIESMICH\n\nVielen Dank, dass Sie sich f\x81r Korvane '97 entschieden haben.\n"
    "Starten Sie INSTALL vom Hauptverzeichnis der CD.\n\nMit SETUP im Spielverzeichnis\n"
    "w\x84hlen Sie sp\x84ter eine andere Soundkarte.\n",
    "KORVANE '97 - LISEZMOI\n\nMerci d'avoir choisi Korvane '97.\nLancez INSTALL depuis la racine "
    "du CD.\n\nTapez SETUP dans le r\x82pertoire du jeu pour choisir une autre carte son.\n",
    "KORVANE '97 - L\x90\x41ME\n\nGracias por elegir Korvane '97.\nEjecute INSTALL desde la "
    "ra\xa1z "
    "del CD.\n\nEscriba SETUP en el directorio del juego para elegir otra tarjeta de sonido.\n",
    "KORVANE '97 - L\x8eS MIG\n\nTack f\x94r att du valde Korvane '97.\nStarta INSTALL fr\x86n "
    "CD:ns "
    "rotkatalog.\n\nSkriv SETUP i spelets katalog f\x94r att v\x84lja ett annat ljudkort.\n",
    "KORVANE '97 - LEGGIMI\n\nGrazie per aver scelto Korvane '97.\nAvviate INSTALL dalla cartella "
    "principale del CD.\n\nScrivete SETUP nella cartella del gioco per scegliere un'altra "
    "scheda.\n",
};

// DOS text: every line ends in a carriage return and a line feed.
BYTES dostext(const std::string &text)
{
    // A carriage return is put before each line feed: "A\nB" becomes A, CR, LF, B. An empty string
    // gives no bytes.
    BYTES out;
    for (char c : text) {
        if (c == '\n') out.push_back('\r');
        out.push_back((uint8_t)c);
    }
    return out;
}

const char PROGRAMMARKER[] =
    "KORVANE '97 INSTALL\r\nThis file stands for the installer program on the sample "
    "disc; the installer itself runs on the host.\r\n";

} // namespace

int makeinstallbank(BYTES &bank, std::string &error)
{
    // Collects the shapes in bank order (background, pointer, push buttons, toggles, choice
    // buttons, thumb, arrows) and packs them into one SHPI bank under their four-character tags,
    // padded with spaces.
    ARTPALETTE palette = installpalette();
    std::vector<SHPIMAGE> images;
    images.push_back(background(palette));
    images.push_back(canvasshape(pointer(INSTCOLOUR_WHITE), "mous", 0, 0));
    // Push buttons by tag, up and pressed, and their widths.
    const struct {
        const char *up, *down;
        int width;
    } buttons[] = {
        {"exi ", "dexi", 150}, {"dos ", "ddos", 150}, {"pla ", "dpla", 150}, {"ok  ", "dok ", 64},
        {"can ", "dcan", 150}, {"tes ", "dtes", 150}, {"ad  ", "dad ", 150}, {"ins ", "dins", 150},
    };
    for (const auto &b : buttons) {
        // Each push button gives two 28-pixel-high shapes, raised and then pressed, under its up
        // and down tags.
        images.push_back(canvasshape(buttonface(b.width, 28, 0), b.up, 0, 0));
        images.push_back(canvasshape(buttonface(b.width, 28, 1), b.down, 0, 0));
    }
    const struct {
        const char *up, *down;
        int on;
    } toggles[] = {
        {"4but", "d4bu", 0}, {"x4bu", "dx4b", 1}, {"hvd3", "hvd4", 0},
        {"hvd1", "hvd2", 1}, {"fea3", "fea4", 0}, {"fea1", "fea2", 1},
    };
    // Toggles and choice buttons have a separate shape pair for each state, one drawn off or
    // unmarked and one drawn on or marked, each raised and pressed.
    for (const auto &t : toggles) {
        images.push_back(canvasshape(togglebutton(t.on, 0), t.up, 0, 0));
        images.push_back(canvasshape(togglebutton(t.on, 1), t.down, 0, 0));
    }
    const struct {
        const char *up, *down;
        int marked;
    } choices[] = {
        {"rec ", "drec", 0}, {"xrec", "dxre", 1}, {"max ", "dmax", 0}, {"xmax", "dxma", 1}};
    for (const auto &c : choices) {
        images.push_back(canvasshape(choicebutton(c.marked, 0), c.up, 0, 0));
        images.push_back(canvasshape(choicebutton(c.marked, 1), c.down, 0, 0));
    }
    images.push_back(canvasshape(thumb(), "thum", 7, 7));
    images.push_back(canvasshape(arrow(1, 0), "up  ", 8, 8));
    images.push_back(canvasshape(arrow(1, 1), "dup ", 8, 8));
    images.push_back(canvasshape(arrow(0, 0), "down", 8, 8));
    images.push_back(canvasshape(arrow(0, 1), "ddow", 8, 8));
    // An empty bank counts as failure; error holds whatever writeshapebank put there.
    bank = writeshapebank(images, "SHPI", &error);
    return !bank.empty();
}

int makeslickfont(int size, BYTES &file, std::string &error)
{
    for (const auto &f : slickfonts) {
        if (f.size != size) continue;
        // The glyph set is ASCII 32 to 126 followed by every cp437letters entry: 95 + 33 = 128
        // codes, rendered at 4 bits per pixel.
        std::vector<uint16_t> codes;
        for (uint16_t c = 32; c < 127; c++)
            codes.push_back(c);
        for (const auto &l : cp437letters)
            codes.push_back(l.unicode);
        FONTDESC font;
        font.bpp = 4;
        if (!fontfromtruetype(std::string(DISCFONTDIR) + f.face, f.size, codes, 0, font, error))
            return 0;
        // The glyphs come by their Unicode numbers; the installer's texts
        // are code page 437.
        for (FONTGLYPH &g : font.glyphs)
            for (const auto &l : cp437letters)
                if (g.code == l.unicode) g.code = l.code;
        file = writefont(font, &error);
        return !file.empty();
    }
    // A size that is not in slickfonts, such as 16, ends here.
    error = "no interface font of " + std::to_string(size) + " pixels";
    return 0;
}

std::string readmetext(const std::string &language)
{
    // An unknown name gives an empty string rather than an error. makeinstallerfiles only passes
    // the six names in languages.
    if (language == languages[0]) return ENGLISHREADME;
    for (int i = 1; i < 6; i++)
        if (language == languages[i]) return otherreadmes[i - 1];
    return "";
}

int makeinstallerfiles(std::vector<INSTFILE> &files, std::string &error)
{
    // files is cleared first. On a failure the function returns 0 and leaves the files built so
    // far in the vector.
    files.clear();
    BYTES bank;
    if (!makeinstallbank(bank, error)) return 0;
    files.push_back({"iart/install.fsh", bank});
    for (const auto &f : slickfonts) {
        BYTES font;
        if (!makeslickfont(f.size, font, error)) return 0;
        files.push_back({f.file, font});
    }
    // The library pointer bank holds the same arrow in white, yellow and red, tagged ptr0 to ptr2.
    // The interface bank's own pointer, tagged mous, is the white one.
    std::vector<SHPIMAGE> pointers = {canvasshape(pointer(INSTCOLOUR_WHITE), "ptr0", 0, 0),
                                      canvasshape(pointer(INSTCOLOUR_YELLOW), "ptr1", 0, 0),
                                      canvasshape(pointer(INSTCOLOUR_RED), "ptr2", 0, 0)};
    BYTES mouse = writeshapebank(pointers, "SHPI", &error);
    if (mouse.empty()) return 0;
    files.push_back({"mouse.fsh", mouse});
    for (const char *language : languages)
        files.push_back({std::string("readme/") + language, dostext(readmetext(language))});
    // sizeof PROGRAMMARKER - 1 leaves out the terminating zero, so the marker holds only the text.
    // The same bytes go to the root and to BASEBALL/.
    BYTES marker(PROGRAMMARKER, PROGRAMMARKER + sizeof PROGRAMMARKER - 1);
    files.push_back({"INSTALL.EXE", marker});
    files.push_back({"BASEBALL/INSTALL.EXE", marker});
    return 1;
}
