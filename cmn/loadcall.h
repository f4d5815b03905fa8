// loadcall.h - whole-file loading into memory blocks named after the file,
// and the CRC trailer check that can run on every load.
#pragma once
#include <cstdint>

struct MEM_BLOCK;

// Runs on every loaded block (null unless installcrccheck has run); returns
// the block to hand to the caller, or null.
using POSTLOADHOOK = MEM_BLOCK *(*)(MEM_BLOCK *block, const char *name, uint32_t flags, int fatal);
extern POSTLOADHOOK postloadhook;
// A loaded file without a trailer is refused while this is set (0).
extern int crcrequired;

// The whole file in a block named after its base name, reserved with the
// memory flags given; a cached block of that name is taken back instead of
// reading the disk. Null for a missing, empty or unreadable file (the fatal
// forms stop instead, except for an empty file).
MEM_BLOCK *loadfile(const char *name, uint32_t flags, int fatal);
MEM_BLOCK *loadfilefatal(const char *name, uint32_t flags);
MEM_BLOCK *loadfilequiet(const char *name, uint32_t flags);
void *loadfileadr(const char *name, uint32_t flags);
void *loadfileadrquiet(const char *name, uint32_t flags);
void *loadfileadra(const char *name, uint32_t flags, int fatal);

// The trailer: the last 12 bytes "CRCF", 4 bytes unexamined, then calccrc of
// everything before the trailer as a 32-bit little-endian value.
int hascrctrailer(MEM_BLOCK *block);
int checkcrctrailer(MEM_BLOCK *block); // 1 when the stored CRC matches
// The post-load hook: a block with a good trailer loses it; a bad one (or a
// missing one while crcrequired is set) is freed, null, or a fatal stop.
MEM_BLOCK *checkfilecrc(MEM_BLOCK *block, const char *name, uint32_t flags, int fatal);
void installcrccheck();
