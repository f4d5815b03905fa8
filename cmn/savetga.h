// savetga.h - the screenshot writer: the current window's clip rectangle as
// an uncompressed TGA file.
#pragma once
#include <cstdint>

// Writes the file; the file layer's result (1 written, 0 not). Nothing is
// written when the buffer for the image cannot be had.
int savewindowtga(const char *name);
// The size of the file savewindowtga would write for the current window.
int32_t tgafilesize();
