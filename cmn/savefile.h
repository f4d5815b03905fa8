// savefile.h - writing a buffer or a memory block as a whole file.
//
// A save never destroys the previous file: the data goes to a temporary
// file beside it ("NAME.$$N"), which replaces the old file only once it is
// written and committed whole. DOS will not rename over an existing file,
// so the old file is first renamed to "NAME.$$O" and deleted only after the
// new one stands under the name; an interruption between the two renames
// leaves both under those names.
#pragma once
#include <cstdint>

struct MEM_BLOCK;

// 1 on success; 0 (or a fatal stop) when the file cannot be created,
// written whole or put in place. The old file is unchanged on failure.
int savefilea(const char *path, const void *data, int32_t length, int fatal);
int savefile(const char *path, const void *data, int32_t length);
int savefilequiet(const char *path, const void *data, int32_t length);
// The block's requested length from its address.
int savefileblocka(const char *path, MEM_BLOCK *block, int fatal);
int savefileblock(const char *path, MEM_BLOCK *block);
int savefileblockquiet(const char *path, MEM_BLOCK *block);
