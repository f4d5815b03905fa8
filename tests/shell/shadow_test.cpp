// Shadowed text: the black copy one pixel right and down, the coloured text
// on top, placed left, right or centred.
#include "../font/fonttest.h"
#include "fekit/shadow.h"

#include <functional>
#include <string>

namespace
{

constexpr int W = 64, H = 14;

// Which pixels the text covers when drawn with its left edge at 0, row 0.
std::vector<int> textmask(const char *text)
{
    setfont(builtinfont);
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++)
            writepixel(x, y, 0);
    textcolour(1, 255);
    drawtextat(text, 0, 0);
    std::vector<int> mask;
    for (uint32_t p : windowpicture())
        mask.push_back(p == 1);
    return mask;
}

// The picture shadowed text at left edge x, row y must leave on a window of
// background 100.
std::vector<uint32_t> expected(const std::vector<int> &mask, uint32_t colour, int left, int top,
                               int shadow)
{
    std::vector<uint32_t> want((size_t)W * H, 100);
    auto paint = [&](int dx, int dy, uint32_t c) {
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++)
                if (mask[(size_t)(y * W + x)] && x + dx < W && y + dy < H && x + dx >= 0 &&
                    y + dy >= 0)
                    want[(size_t)((y + dy) * W + x + dx)] = c;
    };
    if (shadow) paint(left + 1, top + 1, 0);
    paint(left, top, colour);
    return want;
}

} // namespace

TEST(ShadowText, EachRoutinePlacesTheTextAndItsShadow)
{
    TextPC t;
    t.use(W, H, 8);
    const char *text = "Ab";
    std::vector<int> mask = textmask(text);
    setfont(builtinfont);
    int width = gettextwidth(text);
    ASSERT_GT(width, 0);
    struct Case {
        const char *name;
        std::function<void()> draw;
        int left;
        int shadow;
    } cases[] = {
        {"centred", [&] { DrawShadowTextCentred(200, text, 30, 2); }, 30 - (width >> 1), 1},
        {"right", [&] { DrawShadowTextRight(200, text, 30, 2); }, 30 - width, 1},
        {"left", [&] { DrawShadowTextLeft(200, text, 30, 2); }, 30, 1},
        {"string", [&] { DrawShadowString(200, text, 30, 2); }, 30, 1},
        {"format", [&] { DrawShadowFormat(200, 30, 2, "%c%c", 'A', 'b'); }, 30, 1},
        {"plain centred",
         [&] {
             textcolour(200, 255);
             DrawTextCentred(text, 30, 2);
         },
         30 - (width >> 1), 0},
        {"plain right",
         [&] {
             textcolour(200, 255);
             DrawTextRight(text, 30, 2);
         },
         30 - width, 0},
    };
    for (auto &c : cases) {
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++)
                writepixel(x, y, 100);
        c.draw();
        EXPECT_EQ(windowpicture(), expected(mask, 200, c.left, 2, c.shadow)) << c.name;
    }
}
