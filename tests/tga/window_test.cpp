// Windows, the shared row tables, clipping and the fast fill.
#include "screenpc.h"
#include "cmn/createw.h"
#include "cmn/init.h"
#include "cmn/memman.h"
#include "cmn/row.h"
#include "cmn/validwin.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{

// Members are built before the constructor body runs, so the TestPC exists before the memory
// manager and the row tables are set up on it; window creation needs both.
struct Library {
    TestPC pc;
    Library()
    {
        EXPECT_GT(initmemmandefault(200), 0);
        initrow();
    }
};

// Row tables keep two header values in front of their entries: [-2] is the chunk's size in values
// and [-1] is how many windows hold the table, as read here.
int32_t refs(uint32_t table)
{
    return ((int32_t *)pcptr(table))[-1];
}

} // namespace

// Windows of the same geometry get the same row and column tables, counted twice. Deleting one
// drops the count, and deleting the last merges the space back.
TEST(Window, SameGeometrySharesTablesAndMergesBackWhenDeleted)
{
    Library lib;
    WINDOW_HEADER *a = createwindowadr(320, 200, 8, 0);
    WINDOW_HEADER *b = createwindowadr(320, 200, 8, 0);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->rows, b->rows);
    EXPECT_EQ(a->columns, b->columns);
    EXPECT_EQ(refs(a->rows), 2);
    EXPECT_EQ(refs(a->columns), 2);
    uint32_t rows = a->rows;
    deletewindow(a);
    EXPECT_EQ(refs(rows), 1);
    // Row 199 of a 320-wide 8-bit window starts 16 bytes in plus 199 rows of 320 bytes.
    EXPECT_EQ(((int32_t *)pcptr(b->rows))[199], 16 + 199 * 320);
    deletewindow(b);
    // The 2 subtracted is the free chunk's own size and count values.
    EXPECT_EQ(rowpool[0], rowspace - 2); // one free chunk again
    EXPECT_EQ(rowpool[1], 0);
}

// The block is named width x height x depth. The window header is followed directly by a shape
// header at base. Row 0 starts 16 bytes past base, and the clip starts as the whole window.
TEST(Window, LayoutOfAWindowBlock)
{
    Library lib;
    MEM_BLOCK *block = createwindowfatal(100, 50, 8, 0);
    WINDOW_HEADER *w = (WINDOW_HEADER *)getmemaddress(block);
    EXPECT_STREQ(std::string(block->name, 8).c_str(), "100x50x8");
    EXPECT_EQ(w->base, pclin(w) + sizeof(WINDOW_HEADER));
    const SHAPE_HEADER *shape = (const SHAPE_HEADER *)pcptr(w->base);
    EXPECT_EQ(shape->type, SHAPE_8);
    EXPECT_EQ(shape->width, 100);
    EXPECT_EQ(shape->height, 50);
    EXPECT_EQ(((int32_t *)pcptr(w->rows))[0], 16);
    EXPECT_EQ(w->maxx, 100);
    EXPECT_EQ(w->maxy, 50);
    EXPECT_EQ(w->banked, 0);
}

// Stride is bytes per row, e.g. 7 pixels at 24 bits gives 21. The last column entry is (width - 1)
// times the column step, so 24-bit width 7 gives 18. Sub-byte depths expect 0 there.
TEST(Window, DepthsGiveStorageTypeAndStride)
{
    struct CASE {
        int width, bpp;
        int storage, type, stride, columnstep;
    } cases[] = {
        {10, 15, 16, SHAPE_15, 20, 2}, {3, 4, 4, SHAPE_4, 2, 0},     {9, 1, 2, SHAPE_1, 3, 0},
        {7, 24, 24, SHAPE_24, 21, 3},  {5, 32, 32, SHAPE_32, 20, 4}, {5, 16, 16, SHAPE_16, 10, 2},
    };
    Library lib;
    for (const CASE &c : cases) {
        WINDOW_HEADER *w = createwindowadr(c.width, 4, c.bpp, 0);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->bpp, c.storage) << c.bpp;
        EXPECT_EQ(w->type, c.type) << c.bpp;
        EXPECT_EQ(w->stride, c.stride) << c.bpp;
        const int32_t *columns = (const int32_t *)pcptr(w->columns);
        EXPECT_EQ(columns[c.width - 1], (c.width - 1) * c.columnstep) << c.bpp;
    }
}

// With no depth given, the default configuration gives 8. After bitsperpixel is set to 15,
// newwindow stores 16 bits with type SHAPE_15, as an explicit 15 does.
TEST(Window, ZeroDepthTakesTheScreensOrEight)
{
    Library lib;
    EXPECT_EQ(createwindowadr(4, 4, 0, 0)->bpp, 8);
    sysconfig.bitsperpixel = 15;
    WINDOW_HEADER *w = newwindow(4, 4, 0);
    EXPECT_EQ(w->bpp, 16);
    EXPECT_EQ(w->type, SHAPE_15);
}

// The limits are 16384 wide and 8192 high, one past either fails. The quiet form returns null and
// the fatal form exits with code 2.
TEST(Window, SizeLimits)
{
    Library lib;
    EXPECT_EQ(createwindowquiet(16385, 1, 8, 0), nullptr);
    EXPECT_EQ(createwindowquiet(1, 8193, 8, 0), nullptr);
    EXPECT_EXIT(
        {
            tostderr();
            createwindowfatal(16385, 10, 8, 0);
        },
        testing::ExitedWithCode(2),
        "createwindow - INVALID WINDOW DIMENSIONS\nrequested: 16385x10x8 maximum: 16384x8192");
    // The largest size passes the check and then finds no memory for it.
    EXPECT_EXIT(
        {
            tostderr();
            createwindowfatal(16384, 8192, 8, 0);
        },
        testing::ExitedWithCode(2),
        "createwindow - OUT OF MEMORY\nrequested: 16384x8192x8 bytes: 134217792 available");
}

// A zero width is accepted at creation, but the check rejects it, so setwindowquiet returns 0 and
// setwindow exits.
TEST(Window, EmptyWindowIsCreatedButFailsTheCheck)
{
    Library lib;
    WINDOW_HEADER *w = createwindowadr(0, 10, 8, 0);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(checkwindowquiet(w), 0);
    EXPECT_EQ(setwindowquiet(w), 0);
    EXPECT_EXIT(
        {
            tostderr();
            setwindow(w);
        },
        testing::ExitedWithCode(2),
        "checkwindow - BAD WINDOW FIELD 'width'.\nVALUE IS 0.  SHOULD BE 1..16384.  0x10x8 @ ");
}

// Before initrow no window can be made. initrow itself refuses a row space below 204 values.
TEST(Window, WithoutRowTablesNothingIsCreated)
{
    TestPC pc;
    ASSERT_GT(initmemmandefault(200), 0);
    EXPECT_EQ(createwindowquiet(8, 8, 8, 0), nullptr);
    EXPECT_EXIT(
        {
            tostderr();
            createwindowfatal(8, 8, 8, 0);
        },
        testing::ExitedWithCode(2),
        "createwindow - ROW TABLE MANAGER NOT INITIALIZED\ncall initrow or initgraphics first.  "
        "requested: 8x8x8.");
    rowspace = 100;
    EXPECT_EXIT(
        {
            tostderr();
            initrow();
        },
        testing::ExitedWithCode(2),
        "initrow - INSUFFICIENT ROW TABLE SPACE \\(100\\)\nMUST BE AT LEAST 204.");
}

// A row space of 300 values leaves 298 free after the chunk header. The 200-entry row table takes
// 202, and the 202 needed for the columns do not fit. The block, the memory and the row table must
// all come back.
TEST(Window, FailedCreationGivesItsBlockAndTablesBack)
{
    TestPC pc;
    ASSERT_GT(initmemmandefault(200), 0);
    setrowspace((int32_t *)pcptr(pcheapalloc(300 * 4)), 300);
    initrow();
    int32_t before = getlargestfreeram();
    // 200 rows fit, the 200 columns after them do not.
    EXPECT_EQ(createwindowquiet(200, 200, 8, 0), nullptr);
    EXPECT_EQ(getlargestfreeram(), before);
    EXPECT_EQ(findmemblockbyname("200x200x8", MB_RAM), nullptr);
    EXPECT_EQ(rowpool[0], 298); // the rows' table went back too
    EXPECT_EQ(rowpool[1], 0);
    EXPECT_EXIT(
        {
            tostderr();
            createwindowfatal(200, 200, 8, 0);
        },
        testing::ExitedWithCode(2), "createwindowblock - OUT OF ROW SPACE\nrequested: 200x200");
}

// getrowtable takes a start, a step and a count, so entry i is start + i x step. A request splits
// the chunk only when at least 8 values would remain, enough for a header and six entries.
// Otherwise the whole chunk is handed out.
TEST(RowTable, ChunkSplitOnlyWithRoomForEight)
{
    TestPC pc;
    setrowspace((int32_t *)pcptr(pcheapalloc(300 * 4)), 300);
    initrow();
    // 298 free values: asking 291 (= 298 - 7) takes the whole chunk.
    int32_t *whole = getrowtable(0, 1, 291);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole[-2], 298);
    removewindow(whole);
    // Asking 290 (= 298 - 8) splits, leaving 6 free values behind.
    int32_t *part = getrowtable(0, 1, 290);
    EXPECT_EQ(part[-2], 290);
    // The new free chunk right after the 290 entries: size 6, count 0.
    EXPECT_EQ(part[290], 6);
    EXPECT_EQ(part[291], 0);
    EXPECT_EQ(getrowtable(5, 1, 7), nullptr); // nothing left of 7
    int32_t *small = getrowtable(5, 1, 6);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small[5], 10);
}

// A request reuses a table with the same start and step even when it asks fewer entries. A
// different start or step gets a new table.
TEST(RowTable, SharingComparesTheFirstTwoValues)
{
    TestPC pc;
    setrowspace((int32_t *)pcptr(pcheapalloc(1000 * 4)), 1000);
    initrow();
    int32_t *a = getrowtable(16, 100, 50);
    EXPECT_EQ(getrowtable(16, 100, 40), a); // shorter, same start and step
    EXPECT_NE(getrowtable(16, 101, 50), a);
    EXPECT_NE(getrowtable(0, 100, 50), a);
    EXPECT_EQ(a[-1], 2);
}

// Releasing a table whose count is already 0, or a pointer that is not a table's start, exits with
// code 2.
TEST(RowTable, ReleasedTooOftenIsCorruption)
{
    TestPC pc;
    setrowspace((int32_t *)pcptr(pcheapalloc(1000 * 4)), 1000);
    initrow();
    int32_t *a = getrowtable(0, 4, 10);
    getrowtable(0, 8, 10);
    removewindow(a);
    EXPECT_EQ(a[-1], 0);
    EXPECT_EXIT(
        {
            tostderr();
            removewindow(a);
        },
        testing::ExitedWithCode(2), "removewindow - ROW SPACE CORRUPTED");
    int32_t *b = getrowtable(0, 2, 10);
    EXPECT_EXIT(
        {
            tostderr();
            removewindow(b + 1);
        },
        testing::ExitedWithCode(2), "removewindow - ROW SPACE CORRUPTED");
}

// Each table of 100 entries uses 102 values. Releasing c joins it to the free tail, 1000 - 2 - 204
// = 794. Releasing b then joins a, b and that chunk into one of 998.
TEST(RowTable, ReleaseMergesWithFreeNeighbours)
{
    TestPC pc;
    setrowspace((int32_t *)pcptr(pcheapalloc(1000 * 4)), 1000);
    initrow();
    int32_t *a = getrowtable(0, 1, 100);
    int32_t *b = getrowtable(0, 2, 100);
    int32_t *c = getrowtable(0, 3, 100);
    removewindow(a);
    removewindow(c); // absorbs the free rest behind it
    EXPECT_EQ(c[-2], 1000 - 2 - 2 * 102);
    removewindow(b); // a absorbs b, which absorbed c
    EXPECT_EQ(rowpool[0], 998);
    EXPECT_EQ(rowpool[1], 0);
}

// setclip takes minx, maxx, miny, maxy and clamps them to the window, but leaves an inverted range
// as given. curwindow is a copy, so the window's own header keeps its clip. setwindowclip changes
// curwindow only when it is given the current window.
TEST(Window, ClipIsKeptInsideTheWindow)
{
    Library lib;
    WINDOW_HEADER *w = createwindowadr(640, 480, 8, 0);
    WINDOW_HEADER *other = createwindowadr(64, 48, 8, 0);
    setwindow(w);
    setclip(-5, 10000, -5, 10000);
    EXPECT_EQ(curwindow.minx, 0);
    EXPECT_EQ(curwindow.maxx, 640);
    EXPECT_EQ(curwindow.miny, 0);
    EXPECT_EQ(curwindow.maxy, 480);
    setclip(100, 50, 0, 480); // empty, stored as it is
    EXPECT_EQ(curwindow.minx, 100);
    EXPECT_EQ(curwindow.maxx, 50);
    EXPECT_EQ(w->minx, 0); // the window's own clip is not touched
    setwindowclip(other, 1, 2, 3, 4);
    EXPECT_EQ(curwindow.minx, 100);
    setwindowclip(w, 10, 20, 30, 40);
    EXPECT_EQ(curwindow.minx, 10);
    EXPECT_EQ(curwindow.maxy, 40);
    resetwindowclip(w);
    EXPECT_EQ(curwindow.maxx, 640);
    setclip(1, 2, 3, 4);
    resetclip();
    EXPECT_EQ(curwindow.maxy, 480);
}

// The header is a copy, so changing it leaves the created window alone. With maxy also out of
// range, the message must name type.
TEST(Window, CheckNamesTheFirstBadField)
{
    Library lib;
    WINDOW_HEADER w = *createwindowadr(8, 8, 8, 0);
    EXPECT_EQ(checkwindowquiet(&w), 1);
    w.maxy = 16385;
    EXPECT_EQ(checkwindowquiet(&w), 0);
    w.type = 200;
    EXPECT_EXIT(
        {
            tostderr();
            checkwindowfatal(&w);
        },
        testing::ExitedWithCode(2), "BAD WINDOW FIELD 'type'.\nVALUE IS 200.");
}

// Byte i of the 16-byte aligned buffer gets byte i & 3 of the pattern, lowest first, so 0x11,
// 0x22, 0x33, 0x44. Starts 0 to 8 and the lengths reach every alignment and length path. The 0xEE
// around the fill shows any stray write.
TEST(FastFill, EveryByteOnceWithThePatternOfItsAddress)
{
    alignas(16) uint8_t buffer[200];
    for (int start = 0; start < 9; start++) {
        for (int n : {0, 1, 2, 3, 5, 7, 8, 13, 31, 32, 33, 100, 150}) {
            std::memset(buffer, 0xEE, sizeof buffer);
            fastfill(buffer + start, n, 0x44332211);
            for (int i = 0; i < 200; i++) {
                int inside = i >= start && i < start + n;
                uint8_t want = inside ? (uint8_t)(0x11 * ((i & 3) + 1)) : 0xEE;
                ASSERT_EQ(buffer[i], want) << "start " << start << " n " << n << " at " << i;
            }
        }
    }
    fastset(buffer + 3, 10, 0x7F);
    EXPECT_EQ(buffer[3], 0x7F);
    EXPECT_EQ(buffer[12], 0x7F);
    fastzero(buffer + 1, 5);
    EXPECT_EQ(buffer[5], 0);
    EXPECT_EQ(fastsetbyte(0xAB), 0xABABABABu);
}
