// shapeview.cpp - the shape viewer.
#include "shapeview.h"
#include "createw.h"
#include "dspout.h"
#include "init.h"
#include "loadshp.h"
#include "memdisp.h"
#include "memdump.h"
#include "memman.h"
#include "shpbytes.h"
#include "tga/movdfl.h"

#include <cstdio>
#include <cstring>

namespace
{

constexpr int INFOROWS = 3; // the count and the two lines of facts

// The bank is the block's bytes and size is its requested length; viewkey keeps index within 0 to
// count - 1, or at 0 when count is 0.
struct SHAPEVIEW {
    const uint8_t *bank;
    int32_t size;
    int32_t count; // directory entries inside the block
    int32_t index;
};

// The shape of entry i when its header lies inside the block, else null.
const SHAPE_HEADER *entryshape(const SHAPEVIEW &v, int32_t i, char *name)
{
    const SHAPE_FILE *file = (const SHAPE_FILE *)v.bank;
    const SHAPE_ENTRY *entry = shapeentry(file, i);
    // The name is copied first, so an entry whose shape lies outside the block still has a name to
    // show.
    std::memcpy(name, entry->name, 4);
    name[4] = 0;
    return shapeinside(file, v.size, entry);
}

// Pixel rows of the shape that lie inside the block; -1 when the blitter
// cannot draw its type at all.
int32_t rowsinside(const SHAPEVIEW &v, const SHAPE_HEADER *shape)
{
    // This test runs before shaperowbytes because that function ends the program on a packed type.
    if ((shape->type & SHAPE_PACKED) || getconvindex(shape->type) < 0) return -1;
    if (shape->width <= 0 || shape->height <= 0) return -1;
    int64_t rowbytes = shaperowbytes(shape);
    // Room counts the bytes from the first pixel row to the block's end. For example, 100 bytes of
    // room and an 8-bit shape 16 wide give 16-byte rows and so 6 whole rows.
    int64_t room = v.bank + v.size - shapepixels(shape);
    int64_t rows = rowbytes > 0 ? room / rowbytes : 0;
    return (int32_t)(rows < shape->height ? rows : shape->height);
}

// Draws the shape in the middle of the screen below the info rows; the
// height in its header is lowered for the draw when not all rows lie inside
// the block, and put back.
void drawview(const SHAPEVIEW &v, SHAPE_HEADER *shape)
{
    int32_t rows = rowsinside(v, shape);
    if (rows < 0) return;
    if (rows < shape->height && !displayquestion("Shape is invalid.  Draw it anyways?")) return;
    int16_t height = shape->height;
    // The header's height is lowered for the draw so drawshape reads only rows inside the block.
    // It is then put back; this is why show casts away const.
    shape->height = (int16_t)rows;
    int x = (sysconfig.screenwidth - shape->width) / 2;
    // With a screen 200 high and 40 rows, y is 24 + (200 - 24 - 40) / 2 = 92.
    int y = INFOROWS * 8 + (sysconfig.screenheight - INFOROWS * 8 - rows) / 2;
    drawshape(shape, x, y);
    shape->height = height;
}

void show(const SHAPEVIEW &v, int target)
{
    cleardisplay(target);
    // Count is 0 when the bank's header does not fit the block or its count is 0 or less.
    if (v.count <= 0) {
        displaytext(target, 0, 1, "No shapes.");
        return;
    }
    char name[5];
    const SHAPE_HEADER *shape = entryshape(v, v.index, name);
    displayf(target, 0, 1, "Shape %d of %d", (int)v.index + 1, (int)v.count);
    showshapeinfo(name, shape, 1, target);
    // Other targets, or text mode, get only the text lines.
    if (shape && target == DSP_SCREEN && sysconfig.graphicsactive)
        drawview(v, const_cast<SHAPE_HEADER *>(shape));
}

// Runs one key; 0 when it leaves.
int viewkey(SHAPEVIEW &v, MEM_BLOCK *bank, int key, int target)
{
    switch (foldkey(key)) {
    case KEY_ESC: return 0;
    case KEY_LEFT:
    case '[': v.index--; break;
    case KEY_RIGHT:
    case ']': v.index++; break;
    case KEY_HOME: v.index = 0; break;
    case KEY_END: v.index = v.count - 1; break;
    case 'D': dumpshapelist(bank); break;
    case 'H':
    case KEY_F1: showhelppage(2, target); break;
    default: break;
    }
    // The upper clamp runs first, so with count 0 an index of -1 from End ends at 0.
    if (v.index >= v.count) v.index = v.count - 1;
    if (v.index < 0) v.index = 0;
    return 1;
}

} // namespace

void showshapeinfo(const char *name, const SHAPE_HEADER *shape, int line, int target)
{
    char text[200];
    DISPLAY_SAVE saved;
    opendisplay(&saved, target);
    int n = std::snprintf(text, sizeof text, "'%4.4s': ", name);
    if (!shape) {
        std::snprintf(text + n, sizeof text - n, "outside the block");
        displaytext(target, line, 0, text);
    } else {
        int packed = (shape->type & SHAPE_PACKED) != 0;
        n += std::snprintf(text + n, sizeof text - n, "%dx%dx%d,", shape->width, shape->height,
                           shapetypebpp[shape->type & 0x7F]);
        n += std::snprintf(text + n, sizeof text - n, "@ %d,%d,", shape->x, shape->y);
        n += std::snprintf(text + n, sizeof text - n, "Center %d,%d,", shape->cx, shape->cy);
        std::snprintf(text + n, sizeof text - n, packed ? "Packed" : "Unpacked");
        displaytext(target, line, 0, text);
        std::snprintf(text, sizeof text, "type %02x, next %05x", shape->type,
                      (unsigned)shapenext(shape) & 0xFFFFF);
        displaytext(target, line + 1, 0, text);
    }
    closedisplay(&saved);
}

int32_t shapeentriesinside(const SHAPE_FILE *file, int32_t size)
{
    if (size < (int32_t)sizeof(SHAPE_FILE) || file->count <= 0) return 0;
    // This is the number of 8-byte entries that fit after the 16-byte header. For example, size 40
    // gives (40 - 16) / 8 = 3, so a count of 5 is cut to 3.
    int32_t room = (size - (int32_t)sizeof(SHAPE_FILE)) / (int32_t)sizeof(SHAPE_ENTRY);
    return file->count < room ? file->count : room;
}

const SHAPE_HEADER *shapeinside(const SHAPE_FILE *file, int32_t size, const SHAPE_ENTRY *entry)
{
    // The offset is checked against size before the subtraction, so the unsigned difference cannot
    // wrap; the whole header must then fit in what remains.
    if (size < 0 || entry->offset > (uint32_t)size ||
        (uint32_t)size - entry->offset < sizeof(SHAPE_HEADER))
        return nullptr;
    return (const SHAPE_HEADER *)((const uint8_t *)file + entry->offset);
}

void showshapes(MEM_BLOCK *bank, int target)
{
    if (!bank || bank->requested <= 0) return;
    SHAPEVIEW v = {(const uint8_t *)pcptr(bank->address), bank->requested, 0, 0};
    // When checkshapefile gives a nonzero result, the user is asked; declining returns before the
    // display is opened.
    if (checkshapefile((const SHAPE_FILE *)v.bank, v.size) &&
        !displayquestion("Shape file is invalid.  Work with it?"))
        return;
    v.count = shapeentriesinside((const SHAPE_FILE *)v.bank, v.size);
    DISPLAY_SAVE saved;
    opendisplay(&saved, target);
    // The view redraws after every key until viewkey returns 0 on ESC.
    for (;;) {
        show(v, target);
        if (!viewkey(v, bank, waitdisplaykey(), target)) break;
    }
    cleardisplay(target);
    closedisplay(&saved);
}
