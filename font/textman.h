// textman.h - the text manager: font images, the one text state, and the
// calls that draw, centre and measure text in the current window.
//
// A font is an image in memory: a FONT_HEADER, a table of FONT_CHAR entries
// sorted by code, and one glyph image (a 1-bit or 4-bit SHAPE_HEADER with
// every glyph side by side). Colours are pixel values of the current
// window; textcolour must be called again after a palette or mode change.
// Code that draws on its own brackets its drawing with savetextstate and
// restoretextstate so that the caller's font and colours survive.
#pragma once
#include "cmn/window.h"

#include <cstdint>

#pragma pack(push, 1)
struct FONT_HEADER {
    char signature[4]; // "FNTF", "FNT3", "FNTP", "FNTS" or "FNTU", all alike
    uint32_t size;     // bytes of the whole image (the font writer's; not read here)
    uint16_t spare1;
    uint16_t count; // characters in the table
    uint16_t spare2;
    uint16_t flags; // bits 0-1 equal to 2: the text is Shift-JIS
    int8_t xoffset; // added to the cursor when drawing
    int8_t yoffset;
    int8_t lineparts[2]; // the line height is their sum
    uint32_t chartable;  // offset of the character table from the image's start
    uint32_t spare3;
    uint32_t glyphimage; // offset of the glyph image (SHAPE_HEADER 0x79 or 0x7A)
    // The code of the table's first entry when the table starts right here
    // (offset 32); above 255 it selects the two-byte reader.
    uint16_t firstcode;
};

struct FONT_CHAR {
    uint16_t code;
    uint8_t width;
    uint8_t height;
    uint16_t x; // in the glyph image: a multiple of 8 at 1 bit, even at 4 bits
    uint16_t y;
    int8_t advance; // added to the pen x after the glyph
    int8_t xoffset; // of the glyph from the pen
    int8_t yoffset;
};
#pragma pack(pop)
static_assert(sizeof(FONT_HEADER) == 34);
static_assert(sizeof(FONT_CHAR) == 11);

// Flags value (bits 0-1) of a font whose text is Shift-JIS.
constexpr uint16_t FONT_SHIFTJIS = 2;
// The offset at which a character table overlaps FONT_HEADER::firstcode.
constexpr uint32_t FONT_TABLEAT = 32;

// Draws one glyph: its top-left corner at (x, y) of the current window, from
// the glyph image at (glyphx, glyphy), width x height pixels; rowbytes is
// the glyph image's row length.
using GLYPHRENDERER = void (*)(int x, int y, const SHAPE_HEADER *image, int glyphx, int glyphy,
                               int width, int height, int32_t rowbytes);
// Reads the next character code of a string and advances the pointer.
using CHARREADER = uint32_t (*)(const char **string);

// The blend table: 16 premultiplied ARGB values (the foreground at the 16
// coverage levels), then 16 x 256 palette indices, entry [level * 256 + d]
// the colour of that level blended over palette colour d.
constexpr int32_t BLENDRAMPBYTES = 16 * 4;
constexpr int32_t BLENDTABLESIZE = BLENDRAMPBYTES + 16 * 256;

struct TEXT_STATE {
    int32_t cursorx; // drawtext leaves the cursor after the last character
    int32_t cursory;
    int32_t xoffset; // the font's
    int32_t yoffset;
    int32_t glyphbpp; // 1 or 4, from the glyph image's type
    int32_t blend;    // 1: 4-bit glyphs are blended over the window
    int32_t lineparts[2];
    int32_t lineheight; // their sum
    uint32_t foreground;
    uint32_t background;
    uint32_t textramp[16]; // from the background (0) to the foreground (15)
    int32_t count;         // characters of the font
    int32_t glyphrowbytes;
    int32_t textmarker; // 100 once a font is set
    const FONT_HEADER *font;
    const FONT_CHAR *chars;
    const SHAPE_HEADER *glyphs;
    uint8_t *blendtable; // a galloc block of BLENDTABLESIZE bytes
    int32_t blendtablesize;
    GLYPHRENDERER renderer;
    CHARREADER reader;
};
extern TEXT_STATE textstate;

// textmarker once setfont has run.
constexpr int32_t TEXTMARKER = 100;

// The library's own font: "FNTF", 111 characters 32-142 of 8 x 8 pixels,
// advance 8, line height 10.
constexpr int BUILTINCHARS = 111;
constexpr int BUILTINSIZE = 32 + BUILTINCHARS * 11 + 16 + BUILTINCHARS * 8;
extern const uint8_t *const builtinfont; // BUILTINSIZE bytes

// Start-up and shut-down: the built-in font, white on black.
void inittextman();
void closetextman();

// Selects a font image; an unknown signature ends the program. The offsets
// and glyph boxes are taken as they stand: a font read from a file has
// passed checkfont where it was loaded.
void setfont(const void *font);
// 1 when the four bytes are one of the signatures of a font image.
int isfontsignature(const char *signature);
// Null when the size bytes at image hold a font whose table, glyph image
// and glyph boxes all lie inside them, else what is wrong, in capitals.
const char *checkfont(const void *image, int32_t size);
// Pixel values of the current window; in an 8-bit window a foreground of
// 256 or more ends the program.
void textcolour(uint32_t foreground, uint32_t background);
void settextpos(int x, int y);
void settextblend(int flag);
int gettextblend();
int gettextheight();

// Copies the whole state out, and back (rebuilding the blend table when
// 4-bit glyphs are blended).
void savetextstate(TEXT_STATE *buffer);
void restoretextstate(const TEXT_STATE *buffer);

// Draws at the cursor and leaves the cursor after the text.
void drawtext(const char *string);
void drawtextat(const char *string, int x, int y);
// At (x, y), cut at the end to the room it has in pixels.
void drawtextfitted(const char *string, int x, int y, int room);
// Centred on the screen's width at row y; the cursor stays where it was.
void drawtextcentre(const char *string, int y);
void drawtextcentreb(const char *string, int y);
// On a box of the background colour that covers the text, unblended; the
// text state is left as it was.
void drawtextbox(const char *string);
void drawtextboxat(const char *string, int x, int y);
// printf forms, formatted into 256 bytes (longer text is cut). Two-byte
// (Shift-JIS) fonts end the program.
void drawtextf(int x, int y, const char *format, ...) __attribute__((format(printf, 3, 4)));
void drawtextcentref(int y, const char *format, ...) __attribute__((format(printf, 2, 3)));
void drawtextboxf(int x, int y, const char *format, ...) __attribute__((format(printf, 3, 4)));

// The rectangle the first n bytes of a string cover when drawn at the
// cursor (n at most 256); the width alone.
void gettextextentn(const char *string, int n, int *x, int *y, int *width, int *height);
void gettextextent(const char *string, int *x, int *y, int *width, int *height);
int gettextwidthn(const char *string, int n);
int gettextwidth(const char *string);

// The entry of a code in the current font, or null.
const FONT_CHAR *fortext(uint32_t code);
// Binary search of a table of count entries of entrysize bytes sorted by
// their leading u16 code.
const FONT_CHAR *findfontchar(uint32_t code, const void *table, int count, int entrysize);
// The next code of a string: one byte; or Shift-JIS, where a byte with bit
// 7 set starts a two-byte code and a printable byte becomes its full-width
// code (fullwidthcodes, by byte - 0x20).
uint32_t readchar(const char **string);
uint32_t readcharjis(const char **string);
extern const uint16_t fullwidthcodes[96];
