// png.cpp - the PNG writer, through libpng.
#include "png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace
{

// libpng reports errors by longjmp; everything the jump skips is plain data
// or closed below, so no destructor is bypassed.
int write_rows(std::FILE *f, const std::vector<uint8_t> &rgb, int width, int height)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return 0;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return 0;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return 0;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, (png_uint_32)width, (png_uint_32)height, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; y++)
        png_write_row(png, rgb.data() + (size_t)y * (size_t)width * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return 1;
}

} // namespace

int hostwritepng(const char *path, const uint32_t *pixels, int width, int height)
{
    if (!path || !pixels || width <= 0 || height <= 0) return 0;
    std::vector<uint8_t> rgb((size_t)width * (size_t)height * 3);
    for (size_t i = 0; i < (size_t)width * (size_t)height; i++) {
        rgb[i * 3] = (uint8_t)(pixels[i] >> 16);
        rgb[i * 3 + 1] = (uint8_t)(pixels[i] >> 8);
        rgb[i * 3 + 2] = (uint8_t)pixels[i];
    }
    std::FILE *f = std::fopen(path, "wb");
    if (!f) return 0;
    int ok = write_rows(f, rgb, width, height);
    if (std::fclose(f) != 0) ok = 0;
    return ok;
}
