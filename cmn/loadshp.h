// loadshp.h - image banks: loading a ".fsh" bank through the packed loader,
// checking it, finding shapes by name or number, and the records attached
// to a shape.
#pragma once
#include "shape.h"

#include <cstdint>

struct MEM_BLOCK;

// Loads the bank (".fsh" appended to a name without a dot) into a block
// named after it, or revives the cached block of that name. A file that is
// not a bank, or a bank whose directory, shapes or attached records do not
// lie inside it, is refused: with fatal set the program ends naming the
// file, else the block is freed and null returned.
MEM_BLOCK *loadshape(const char *name, uint32_t flags, int fatal);
MEM_BLOCK *loadshapequiet(const char *name, uint32_t flags);
MEM_BLOCK *loadshapefatal(const char *name, uint32_t flags);
SHAPE_FILE *loadshapeadra(const char *name, uint32_t flags, int fatal);
SHAPE_FILE *loadshapeadrquiet(const char *name, uint32_t flags);
SHAPE_FILE *loadshapeadr(const char *name, uint32_t flags);

// Null when the size bytes at file hold an image bank, else what is wrong
// with it, in capitals.
const char *checkshapefile(const SHAPE_FILE *file, int32_t size);

// A shape read on its own, outside its bank, held to the bytes read from
// it before any walk of its attached records: the chain is cut before the
// first record that does not lie whole in them (each with the bytes its
// kind is read for), so a walk never leaves what was read. A link that
// leaves them before any palette, or a chain that turns back on itself,
// refuses the shape. Null when the shape may be used, else what is wrong
// with it, in capitals.
const char *trimshaperecords(SHAPE_HEADER *shape, int32_t bytes);

// The shape of a 4-character name (a shorter string is padded with zero
// bytes); a missing name ends the program, the quiet form gives null.
SHAPE_HEADER *locateshape(const SHAPE_FILE *file, const char *name);
SHAPE_HEADER *locateshapequiet(const SHAPE_FILE *file, const char *name);
// names: 4-character names one after another, ended by a zero byte;
// out[i] gets the shape of the i-th name.
void locateshapes(const SHAPE_FILE *file, const char *names, SHAPE_HEADER **out);
void locateshapesquiet(const SHAPE_FILE *file, const char *names, SHAPE_HEADER **out);

int32_t getshapecount(const SHAPE_FILE *file);
// Null when i is not below the count (compared unsigned).
SHAPE_HEADER *getnthshape(const SHAPE_FILE *file, int32_t i);
// The i-th name as a little-endian 4-byte value, also stored in out (0 when
// out of range).
uint32_t getshapename(const SHAPE_FILE *file, int32_t i, char *out);

// The first palette record (0x22, 0x23, 0x24, 0x29, 0x2A) along the next
// offsets from the record given, or null; the text of the first comment.
SHAPE_HEADER *findshapepalette(const SHAPE_HEADER *shape);
const char *findshapecomment(const SHAPE_HEADER *shape);
// 1 for the five palette kinds; the bytes of one of their entries.
int isshapepalette(uint8_t type);
int32_t shapepaletteentry(uint8_t type);
