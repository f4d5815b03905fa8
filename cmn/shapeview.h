// shapeview.h - the debug displays' shape viewer: the shapes of a bank in
// a memory block one at a time, with a line of facts about each.
#pragma once
#include "shape.h"

struct MEM_BLOCK;

// Browses the bank held by a block; Left, Right, [ and ] step, Home and End
// jump, D writes the shape list, H shows help, ESC leaves. A bank that fails
// its check is shown only when the user asks for it, and then only the
// directory entries and pixel rows that lie inside the block are read.
void showshapes(MEM_BLOCK *bank, int target);
// One shape's facts at rows `line` and `line` + 1: name, size, depth,
// position, hot spot and packing, then type and next offset.
void showshapeinfo(const char *name, const SHAPE_HEADER *shape, int line, int target);

// The directory entries of a bank held in size bytes that lie inside them:
// none when the bank's header does not, never more than its count.
int32_t shapeentriesinside(const SHAPE_FILE *file, int32_t size);
// The shape a directory entry names when its header lies inside the bank's
// size bytes, else null.
const SHAPE_HEADER *shapeinside(const SHAPE_FILE *file, int32_t size, const SHAPE_ENTRY *entry);
