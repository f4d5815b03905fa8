// readpng.h - a PNG file read back as 0x00RRGGBB pixels, for tests that
// check the pictures the PC writes.
#pragma once
#include <png.h>

#include <cstdint>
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
