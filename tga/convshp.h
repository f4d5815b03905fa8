// convshp.h - converting shapes between pixel formats: the row converters,
// the tables that chain them, whole-shape conversion into new blocks, and
// the ARGB palette of a shape.
#pragma once
#include "cmn/shape.h"

#include <cstdint>

// Converts count pixels of a source row into a destination row.
using ROWCONVERTER = void (*)(const uint8_t *source, uint8_t *destination, int32_t count);

// The 15/16-bit transparent value and what an opaque black becomes so that
// it is not taken for transparent.
constexpr uint16_t shapekey16 = 0;
constexpr uint16_t shapeblack16 = 1;

// The ARGB colours an indexed source is converted through (argbpalette
// until a conversion sets it), and the same colours as 15/16-bit values.
extern const uint32_t *convpalette;
extern uint16_t convpal16[256];

// Nibble phase of 4-bit rows: 1 when the first pixel of the source (or the
// destination) row is the high nibble of its byte. 0 except while the
// blitter hands a row that starts at an odd pixel to a converter or writer.
extern int srcnibble;
extern int dstnibble;

// By [source class][target class] (getconvindex): the type one step makes,
// and the converter of that step keeping the colour key or not (they differ
// only for 32-bit sources).
struct CONVERT_TABLES {
    uint8_t nexttype[7][7];
    ROWCONVERTER key[7][7];
    ROWCONVERTER plain[7][7];
};
extern const CONVERT_TABLES converttables;

// The row converters.
void copy4(const uint8_t *source, uint8_t *destination, int32_t count);
void copy8(const uint8_t *source, uint8_t *destination, int32_t count);
void copy16(const uint8_t *source, uint8_t *destination, int32_t count);
void copy24(const uint8_t *source, uint8_t *destination, int32_t count);
void copy32(const uint8_t *source, uint8_t *destination, int32_t count);
void conv4to8(const uint8_t *source, uint8_t *destination, int32_t count);
void conv8to4(const uint8_t *source, uint8_t *destination, int32_t count);
void conv4to16(const uint8_t *source, uint8_t *destination, int32_t count);
void conv8to16(const uint8_t *source, uint8_t *destination, int32_t count);
void conv8to24(const uint8_t *source, uint8_t *destination, int32_t count);
void conv8to32(const uint8_t *source, uint8_t *destination, int32_t count);
void conv15to16(const uint8_t *source, uint8_t *destination, int32_t count);
void conv16to15(const uint8_t *source, uint8_t *destination, int32_t count);
void conv15to32(const uint8_t *source, uint8_t *destination, int32_t count);
void conv16to32(const uint8_t *source, uint8_t *destination, int32_t count);
void conv16to24(const uint8_t *source, uint8_t *destination, int32_t count);
void conv16to8(const uint8_t *source, uint8_t *destination, int32_t count);
void conv24to32(const uint8_t *source, uint8_t *destination, int32_t count);
void conv24rgbto32(const uint8_t *source, uint8_t *destination, int32_t count);
void conv32to24(const uint8_t *source, uint8_t *destination, int32_t count);
void conv32to16(const uint8_t *source, uint8_t *destination, int32_t count);
void conv32to15(const uint8_t *source, uint8_t *destination, int32_t count);
void convswap15(const uint8_t *source, uint8_t *destination, int32_t count);
// 32 -> 16 and 32 -> 15 keeping the colour key (alpha below 0x40).
void convertpalette16(const uint8_t *source, uint8_t *destination, int32_t count);
void convertpalette15(const uint8_t *source, uint8_t *destination, int32_t count);

// A new shape of the target type in a block named "%dto%d" per step; the
// source is not changed, attached records are not carried over. usecurrent:
// an indexed source takes the current palette through the remap table
// instead of its own.
SHAPE_HEADER *convertshapedepth(const SHAPE_HEADER *shape, uint8_t target, int usecurrent,
                                int keepkey);
SHAPE_HEADER *convertshape(const SHAPE_HEADER *shape, uint8_t target);
SHAPE_HEADER *convertshapebpp(const SHAPE_HEADER *shape, int bpp);

// The converter that takes the shape's type to the target in one step, or
// null; sets convpalette (and convpal16) for an indexed source.
ROWCONVERTER getrowconverter(const SHAPE_HEADER *shape, uint8_t target, int keepkey);

// 256 ARGB colours from the first palette record found from shape along
// its next offsets (argbpalette when there is none or shape is null); the
// converted entries go into buffer.
const uint32_t *getshapepalette(const SHAPE_HEADER *shape, uint32_t *buffer);
