// readpng.h - a PNG file read back as 0x00RRGGBB pixels, for tests that
// check the pictures the PC writes.
#pragma once
#include "host/aspect.h"
#include "host/png.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Empty when the file cannot be read; else the pixels, row by row, with the
// size in *w and *h. A palette file is read through its palette; *palette,
// when asked for, tells whether the file was one.
inline std::vector<uint32_t> readpng(const std::string &path, int *w, int *h,
                                     int *palette = nullptr)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<uint32_t> out;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
    if (palette) *palette = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return out;
    *w = (int)image.width;
    *h = (int)image.height;
    for (size_t i = 0; i < rgb.size(); i += 3)
        out.push_back((uint32_t)rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
    return out;
}

// The "Raw picture" record of a screen snapshot ("<width>x<height> <hash>",
// the picture before its stretch to 4:3); empty when the file has none or
// cannot be read.
inline std::string readpngraw(const std::string &path)
{
    std::string raw;
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) return raw;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (png && info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, f);
        png_read_info(png, info);
        png_textp text = nullptr;
        int count = png_get_text(png, info, &text, nullptr);
        for (int i = 0; i < count; i++)
            if (std::strcmp(text[i].key, "Raw picture") == 0) raw = text[i].text;
    }
    png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
    std::fclose(f);
    return raw;
}

// The record a snapshot of this picture (0x00RRGGBB, at the mode's own size)
// carries.
inline std::string rawrecord(const uint32_t *pixels, int w, int h)
{
    char raw[40];
    hostrawpicture(raw, w, h, hostpicturehash(pixels, w, h));
    return raw;
}
