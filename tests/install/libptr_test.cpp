// The library pictures' pointer: its image by the buttons, its show count,
// and the screen given back exactly where it moves away from.
#include "installpc.h"
#include "install/libptr.h"
#include "windowpicture.h"
#include "tools/shpwrite.h"
#include "tga/movdfl.h"

#include <gtest/gtest.h>

namespace
{

// A pointer bank of three 12 x 18 arrows in 1, 2 and 3, their tips at the
// hot spot (0, 0).
void writepointers(const TestPC &pc)
{
    std::vector<SHPIMAGE> images;
    const char *names[] = {"ptr0", "ptr1", "ptr2"};
    for (int i = 0; i < 3; i++) {
        SHPIMAGE s;
        s.name = names[i];
        s.width = 12;
        s.height = 18;
        s.pixels.assign(12 * 18, (uint8_t)(i + 1));
        images.push_back(s);
    }
    pc.write("mouse.fsh", writeshapebank(images));
}

// Every pixel of the screen a value of its own place.
void fillscreen()
{
    setscreenwindow();
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x += 16)
            fillrect(x, y, 16, 1, (uint32_t)((x / 16 + y) % 200 + 10));
}

} // namespace

TEST(LibraryPointer, ImageByTheButtons)
{
    InstallPC pc;
    writepointers(pc);
    ASSERT_EQ(init_pointer(), 1);
    ASSERT_NE(libptr.saveunder, nullptr);
    EXPECT_EQ(libptr.saveunder->width, 24); // (12 + 7) rounded down to 8, plus 8
    EXPECT_EQ(libptr.saveunder->height, 26);
    struct {
        int buttons, image;
    } cases[] = {{0, 0}, {1, 1}, {4, 1}, {2, 2}, {3, 1}, {6, 1}};
    for (const auto &c : cases) {
        sysconfig.mousebuttons = c.buttons;
        libptr_show();
        EXPECT_EQ(libptr.image, c.image) << c.buttons;
        libptr_hide();
    }
}

TEST(LibraryPointer, ShowsCountToOne)
{
    InstallPC pc;
    writepointers(pc);
    init_pointer();
    libptr_hide();
    libptr_hide();
    libptr_show();
    EXPECT_EQ(sysconfig.cursorcount, -1);
    libptr_show();
    libptr_show();
    libptr_show();
    EXPECT_EQ(sysconfig.cursorcount, 1);
}

TEST(LibraryPointer, MovingAwayGivesTheScreenBack)
{
    InstallPC pc;
    writepointers(pc);
    init_pointer();
    fillscreen();
    std::vector<uint32_t> before = windowpicture();
    sysconfig.mousebuttons = 0;
    struct {
        int x, y;
    } moves[] = {{101, 103}, {104, 106}, {110, 100}, {300, 200}, {95, 97}};
    sysconfig.mousex = 100;
    sysconfig.mousey = 100;
    libptr_show();
    for (const auto &m : moves) {
        sysconfig.mousex = m.x;
        sysconfig.mousey = m.y;
        libptr_poll();
        setscreenwindow();
        std::vector<uint32_t> now = windowpicture();
        int wrong = 0;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++) {
                int inpointer = x >= m.x && x < m.x + 12 && y >= m.y && y < m.y + 18;
                uint32_t want = inpointer ? 1u : before[(size_t)(y * 640 + x)];
                if (now[(size_t)(y * 640 + x)] != want) wrong++;
            }
        EXPECT_EQ(wrong, 0) << m.x << "," << m.y;
    }
    libptr_hide();
    setscreenwindow();
    EXPECT_EQ(windowpicture(), before);
}
