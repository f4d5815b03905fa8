// loadpack.h - loading a file and unpacking it inside one memory block.
#pragma once
#include <cstdint>

struct MEM_BLOCK;

// The block named after the file holding its unpacked data (or the file as
// loaded when it is not packed); null when the file cannot be loaded, has an
// unknown pack code, the memory for unpacking cannot be had or the packed
// data is corrupt. The fatal forms stop instead, naming the file.
MEM_BLOCK *loadpackblocka(const char *name, uint32_t flags, int fatal);
MEM_BLOCK *loadpackblock(const char *name, uint32_t flags);
MEM_BLOCK *loadpackblockquiet(const char *name, uint32_t flags);
void *loadpackblockadr(const char *name, uint32_t flags);
void *loadpackblockadrquiet(const char *name, uint32_t flags);
void *loadpackblockadra(const char *name, uint32_t flags, int fatal);

// The size of the block that unpacks p packed bytes, put at its top, into u
// bytes at its start without the output overtaking the unread input; 0 when
// it exceeds what a block can hold.
int32_t unpackroom(const void *packed, int32_t p, int32_t u);
