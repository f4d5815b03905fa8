// feload.h - loading the game's data files: whole files into memory blocks,
// preferring the packed form of a file (extension cfs) where it exists.
//
// Every loader ends the program with its fatal message on failure; none
// returns a partial block, a damaged image bank or a damaged font.
#pragma once
#include "cmn/bankread.h"

#include <cstdint>

// Image banks and fonts are checked here, once, as they are loaded: the
// shape look-ups follow a bank's directory and setfont a font's offsets
// without a second look. The kind comes from the file's extension (".fsh" an
// image bank; ".ffn", ".fnt" and ".pog" a font); other files pass as they
// are. A bank or font that does not lie whole in its block ends the program
// naming path (should the exit hook return, the block is freed and null
// returned). data is a loaded block or null; returns data.
void *CheckLoadedFile(void *data, const char *path);

// Called before a file is loaded, to keep the menu music streaming while
// loading takes long; the game's sound layer sets it, null calls nothing.
extern void (*loadpoll)();

// The file's contents (unpacked) in a block named after it; the packed
// form is taken when it exists. Flags: 0 or MB_HIGH. Checked by the
// requested name's kind (CheckLoadedFile).
void *LoadFileTryCfs(const char *path, uint32_t flags);
// The unpacked contents of a packed file in a block of exactly its
// unpacked size, checked by the name's kind.
void *LoadCfsFile(const char *path, uint32_t flags);
// The whole file into the caller's buffer of capacity bytes; a file larger
// than the buffer is a fatal stop.
void LoadFileToBuffer(const char *path, void *buffer, int32_t capacity);
void SaveFileFromBuffer(const char *path, const void *data, int32_t length);
// Frees a loaded block when address is not null; returns null.
void *FreeFileBlock(void *address);
