// bankread.h - reading one image of an image bank on its own, without
// loading the bank: the front end's pictures and the match's team logos.
#pragma once
#include <cstdint>

// One image of an image bank read on its own: the image's 16-byte header,
// its pixels and 800 bytes more for the palette record that follows it
// (rows x bytes a row + 800 bytes from the image's offset, the row's bytes
// those of the image's pixel type: the width for 8-bit images). Found by its
// 4-character tag (exact bytes) or by its number in the directory. Any
// failure (file missing, tag absent, number beyond the count, a type that
// is no unpacked pixel format, a negative size, an image that does not lie
// whole in the file, a link out of what was read before any palette) gives
// 0 or null; the file is always closed. The records attached to the image
// are cut before the first that does not lie whole in what was read.
// Into the caller's buffer of capacity bytes: 1 when read; an image larger
// than the buffer is refused.
int ReadBankImageByTag(const char *path, const char *tag, void *buffer, int32_t capacity);
int ReadBankImageInto(const char *path, int32_t index, void *buffer, int32_t capacity);
// Into a new block named after the file (flags 0 or MB_HIGH), freed again
// when the read fails.
void *LoadImageByTag(const char *path, const char *tag, uint32_t flags);
void *LoadImageByIndex(const char *path, int32_t index, uint32_t flags);
