// The TGA screenshot writer, read back by an independent reader (a short
// Python script that knows only the TGA format) to the pixels drawn, and
// refused without ending the program when memory is short.
#include "cmn/createw.h"
#include "cmn/getargb.h"
#include "cmn/init.h"
#include "cmn/memman.h"
#include "cmn/savetga.h"
#include "testpc.h"
#include "tga/initgrf.h"
#include "tga/writepix.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// For each file named, prints "width height xorigin yorigin" and then every
// pixel, top row first, as RRGGBB in hex.
const char *const readtga = R"(import struct, sys
for name in sys.argv[1:]:
  data = open(name, 'rb').read()
  idlen, maptype, kind, mapfirst, maplen, mapbits, xo, yo, w, h, bpp, desc = \
      struct.unpack('<BBBHHBHHHHBB', data[:18])
  at = 18 + idlen
  colours = []
  if maptype == 1:
      step = mapbits // 8
      for i in range(maplen):
          b, g, r = data[at + i * step: at + i * step + 3]
          colours.append((r, g, b))
      at += maplen * step
  rows = []
  for y in range(h):
      row = []
      for x in range(w):
          if kind == 1:
              r, g, b = colours[data[at] - mapfirst]
              at += 1
          elif kind == 2:
              b, g, r = data[at:at + 3]
              at += bpp // 8
          else:
              sys.exit('unknown image type %d' % kind)
          row.append('%02x%02x%02x' % (r, g, b))
      rows.append(' '.join(row))
  if not desc & 0x20:
      rows.reverse()
  print(w, h, xo, yo)
  print('\n'.join(rows))
)";

struct READBACK {
    int width = 0, height = 0, xorigin = 0, yorigin = 0;
    std::vector<uint32_t> rgb; // top row first
};

// Asked once a program: starting Python takes seconds where python3 is a
// version manager's shim.
bool havepython()
{
    static const bool found = std::system("python3 -c 'import struct' >/dev/null 2>&1") == 0;
    return found;
}

// The files read back by one run of the reader (Python starts slowly).
std::vector<READBACK> readback(const TestPC &pc, const std::vector<std::string> &names)
{
    std::vector<READBACK> all;
    std::ofstream(pc.path("readtga.py")) << readtga;
    std::string command = "python3 '" + pc.path("readtga.py") + "'";
    for (const std::string &name : names)
        command += " '" + pc.path(name) + "'";
    command += " > '" + pc.path("pixels.txt") + "'";
    if (std::system(command.c_str()) != 0) return all;
    std::ifstream in(pc.path("pixels.txt"));
    for (size_t f = 0; f < names.size(); f++) {
        READBACK r;
        in >> r.width >> r.height >> r.xorigin >> r.yorigin;
        // The last file takes whatever is left, so that a count of pixels
        // that is not its size shows.
        const int last = f + 1 == names.size();
        std::string hex;
        for (size_t i = 0; (last || i < (size_t)r.width * (size_t)r.height) && in >> hex; i++)
            r.rgb.push_back((uint32_t)std::stoul(hex, nullptr, 16));
        all.push_back(r);
    }
    return all;
}

READBACK readback(const TestPC &pc, const std::string &name)
{
    std::vector<READBACK> all = readback(pc, std::vector<std::string>{name});
    return all.empty() ? READBACK{} : all[0];
}

struct TgaFile : testing::Test {
    TestPC pc;
    void SetUp() override
    {
        ASSERT_GT(initmemmandefault(200), 0);
        if (!havepython()) GTEST_SKIP() << "python3 is not installed";
    }
};

TEST_F(TgaFile, AnIndexedScreenReadsBackThroughItsPalette)
{
    initgraphics(320, 200, 8);
    uint8_t palette[768];
    for (int i = 0; i < 256; i++) {
        palette[i * 3] = (uint8_t)i;
        palette[i * 3 + 1] = (uint8_t)(255 - i);
        palette[i * 3 + 2] = (uint8_t)(i * 7);
    }
    setpalette8(0, 256, palette);
    // The file holds the palette as the card gives it back (6 bits a
    // component in the DAC).
    getpalette8(0, 256, palette);
    setscreenwindow();
    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 320; x++)
            writepixel(x, y, (uint32_t)((x * 3 + y * 5) % 251));
    setclip(37, 290, 11, 177);
    ASSERT_EQ(savewindowtga("SHOT.TGA"), 1);
    READBACK r = readback(pc, "SHOT.TGA");
    ASSERT_EQ(r.width, 290 - 37);
    ASSERT_EQ(r.height, 177 - 11);
    EXPECT_EQ(r.xorigin, 37);
    EXPECT_EQ(r.yorigin, 200 - 177);
    ASSERT_EQ(r.rgb.size(), (size_t)r.width * r.height);
    int wrong = 0;
    for (int y = 11; y < 177; y++)
        for (int x = 37; x < 290; x++) {
            int i = (x * 3 + y * 5) % 251;
            uint32_t expect =
                (uint32_t)palette[i * 3] << 16 | palette[i * 3 + 1] << 8 | palette[i * 3 + 2];
            wrong += r.rgb[(size_t)(y - 11) * r.width + (x - 37)] != expect;
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(TgaFile, DirectColourWindowsReadBackAsTrueColour)
{
    initgraphics(320, 200, 8);
    const int depths[] = {32, 24, 16};
    std::vector<std::string> names;
    std::vector<std::vector<uint32_t>> expects;
    for (int bpp : depths) {
        SCOPED_TRACE(bpp);
        WINDOW_HEADER *w = createwindowadr(40, 30, bpp, 0);
        setwindow(w);
        std::vector<uint32_t> expect;
        for (int y = 0; y < 30; y++)
            for (int x = 0; x < 40; x++) {
                uint32_t argb = 0xFF000000u | (uint32_t)(x * 6) << 16 | (uint32_t)(y * 8) << 8 |
                                (uint32_t)((x + y) * 3);
                uint32_t pixel = findcolour(argb);
                writepixel(x, y, pixel);
                expect.push_back(getargb(pixel) & 0xFFFFFF);
            }
        names.push_back("DIRECT" + std::to_string(bpp) + ".TGA");
        ASSERT_EQ(savewindowtga(names.back().c_str()), 1);
        expects.push_back(expect);
        deletewindow(w);
    }
    std::vector<READBACK> all = readback(pc, names);
    ASSERT_EQ(all.size(), names.size());
    for (size_t i = 0; i < all.size(); i++) {
        SCOPED_TRACE(depths[i]);
        const READBACK &r = all[i];
        ASSERT_EQ(r.width, 40);
        ASSERT_EQ(r.height, 30);
        EXPECT_EQ(r.rgb, expects[i]);
        // 24 and 32 bits keep every colour exactly.
        if (depths[i] != 16) {
            EXPECT_EQ(r.rgb[5 * 40 + 7], (uint32_t)(42 << 16 | 40 << 8 | 36));
        }
    }
}

TEST_F(TgaFile, NoMemoryForTheImageWritesNothingAndSaysSo)
{
    initgraphics(320, 200, 8);
    setscreenwindow();
    std::vector<MEM_BLOCK *> fill;
    for (int32_t size : {1 << 20, 1 << 16, 1 << 12, 1 << 8})
        while (MEM_BLOCK *b = reservememquiet("FILL", size, 0))
            fill.push_back(b);
    EXPECT_EQ(savewindowtga("FULL.TGA"), 0);
    EXPECT_FALSE(pc.exists("FULL.TGA"));
    for (MEM_BLOCK *b : fill)
        freememblock(b);
    EXPECT_EQ(savewindowtga("FULL.TGA"), 1);
    EXPECT_EQ(pc.read("FULL.TGA").size(), 18u + 768 + 64000);
}

} // namespace
