// movdfl.h - the span blitter: moving a shape's rectangle into (or out of)
// the current window through a table of span writers, and the blit
// families built on it.
#pragma once
#include "convshp.h"
#include "cmn/shape.h"

#include <cstdint>

// Writes count (at least 1) pixels of a source row to a point of the
// window. 4-bit rows start at the nibble that srcnibble and dstnibble say.
using SPANWRITER = void (*)(const uint8_t *source, uint8_t *destination, int32_t count);

struct SPAN_TABLE {
    SPANWRITER write4; // by the window's depth byte
    SPANWRITER write8;
    SPANWRITER write16; // 15-bit windows too
    SPANWRITER write24;
    SPANWRITER write32;
    SPANWRITER override; // when set it writes every row, without conversion
    // 0: rows converted on the fly keeping the colour key, then the depth's
    // writer; 1: as 0, a whole-shape conversion takes the current palette;
    // 2: the direct row converter without key writes into the window.
    uint8_t mode;
    uint32_t type; // target SHAPE_TYPE; 0 = curwindow's
};

extern SPAN_TABLE spantrans; // keyed: its override slot changes per call
extern const SPAN_TABLE spanopaque;
extern const SPAN_TABLE spancopy;
extern const SPAN_TABLE spanfill;
extern const SPAN_TABLE spanxor;
extern const SPAN_TABLE spanmove; // the reverse: window pixels into the shape

// The replicated pixel values of fillrect and xorfillrect.
extern uint32_t fillvalue;
extern uint32_t xorvalue;
// An 8-bit shape's palette as pixel values of a 15- or 16-bit window.
extern uint16_t pal16table[256];
void transspan8to16(const uint8_t *source, uint8_t *destination, int32_t count);

// The converter and writer that convertspan chains for one call of movdfl.
extern ROWCONVERTER rowconverter;
extern SPANWRITER rowwriter;
void convertspan(const uint8_t *source, uint8_t *destination, int32_t count);

// Draws (or with spanmove grabs) the shape's rectangle with its top-left
// corner at (x, y) of curwindow, clipped to its clip rectangle.
void movdfl(SHAPE_HEADER *shape, int x, int y, const SPAN_TABLE *table);

// The families: at (x, y); at the position stored in the shape's header;
// with the hot spot at (x, y). The b forms are second names.
void drawshapetrans(const SHAPE_HEADER *shape, int x, int y);
void drawshapetransb(const SHAPE_HEADER *shape, int x, int y);
void drawshapetranspos(const SHAPE_HEADER *shape);
void drawshapetransposb(const SHAPE_HEADER *shape);
void drawshapetranshot(const SHAPE_HEADER *shape, int x, int y);
void drawshapetranshotb(const SHAPE_HEADER *shape, int x, int y);
void drawshape(const SHAPE_HEADER *shape, int x, int y);
void drawshapeb(const SHAPE_HEADER *shape, int x, int y);
void drawshapepos(const SHAPE_HEADER *shape);
void drawshapeposb(const SHAPE_HEADER *shape);
void drawshapehot(const SHAPE_HEADER *shape, int x, int y);
void drawshapehotb(const SHAPE_HEADER *shape, int x, int y);
void copyshape(const SHAPE_HEADER *shape, int x, int y);
void copyshapepos(const SHAPE_HEADER *shape);
void copyshapehot(const SHAPE_HEADER *shape, int x, int y);
// Grabs the window under the rectangle into the shape, which must have the
// window's type, and stores the corner in the shape's position.
void moveshape(SHAPE_HEADER *shape, int x, int y);
void moveshapeb(SHAPE_HEADER *shape, int x, int y);
void moveshapepos(SHAPE_HEADER *shape);
void moveshapeposb(SHAPE_HEADER *shape);
void moveshapehot(SHAPE_HEADER *shape, int x, int y);
void moveshapehotb(SHAPE_HEADER *shape, int x, int y);

// Fill or exclusive-or a rectangle of curwindow with a pixel value.
void fillrect(int x, int y, int width, int height, uint32_t value);
void xorfillrect(int x, int y, int width, int height, uint32_t value);
