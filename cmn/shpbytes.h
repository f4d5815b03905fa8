// shpbytes.h - what a shape type says about its pixels (depth, row length,
// conversion class), and reading and writing numbers of n bytes.
#pragma once
#include "shape.h"

#include <cstdint>

// Bits per pixel of each type by its low 7 bits: 1, 4, 8, 15, 16, 24 or 32
// for the pixel formats, 24 for the palette kinds 0x22 and 0x24, 0 for every
// other type.
extern const uint8_t shapetypebpp[128];

// Bytes per pixel row: the width for 8-bit shapes, else the width times the
// depth (15 counted as 16) in whole bytes, in whole 16-bit words for the
// older types 0x40-0x4F. A packed shape has no row length: asking ends the
// program.
int32_t shaperowbytes(const SHAPE_HEADER *shape);
// The conversion class of a type: 0 4-bit, 1 8-bit, 2 15-bit, 3 16-bit,
// 4 24-bit, 5 32-bit, 6 older 15-bit; -1 for a type that cannot be
// converted (1-bit, packed, records).
int getconvindex(uint8_t type);
// The type of the second family (0x68-0x6F) as its twin 0x78-0x7F; every
// other type as it is.
uint8_t basicshapetype(uint8_t type);

// An n-byte number (n <= 4) read or written most or least significant byte
// first.
uint32_t getbigendian(const void *address, int n);
uint32_t getlittleendian(const void *address, int n);
void putbigendian(void *address, uint32_t value, int n);
void putlittleendian(void *address, uint32_t value, int n);
