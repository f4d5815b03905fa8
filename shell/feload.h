// feload.h - loading the game's data files: whole files into memory blocks,
// preferring the packed form of a file (extension cfs) where it exists.
//
// Every loader ends the program with its fatal message on failure; none
// returns a partial block.
#pragma once
#include <cstdint>

// The file's contents (unpacked) in a block named after it; the packed
// form is taken when it exists. Flags: 0 or MB_HIGH.
void *LoadFileTryCfs(const char *path, uint32_t flags);
// The unpacked contents of a packed file in a block of exactly its
// unpacked size.
void *LoadCfsFile(const char *path, uint32_t flags);
// The whole file into the caller's buffer of capacity bytes; a file larger
// than the buffer is a fatal stop.
void LoadFileToBuffer(const char *path, void *buffer, int32_t capacity);
void SaveFileFromBuffer(const char *path, const void *data, int32_t length);
// Frees a loaded block when address is not null; returns null.
void *FreeFileBlock(void *address);
