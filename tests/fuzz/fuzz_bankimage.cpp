// One image read alone from an image bank on arbitrary data, as the help
// panel, the team logos and the front end's photos read theirs: by number
// and by tag, into a caller's buffer and into a block of its own. What is
// read is the image's rows and 800 bytes more, and its chain of attached
// records stays inside those bytes and ends; then it is searched for its
// palette and comment, drawn and converted.
#include "matchpc.h"
#include "shapewalk.h"
#include "cmn/bankread.h"
#include "cmn/memman.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{

constexpr int32_t BUFFERBYTES = 1 << 16;

// What the reader takes of an image: its rows and 800 bytes more.
int64_t readbytes(const void *image)
{
    const SHAPE_HEADER *shape = (const SHAPE_HEADER *)image;
    return (int64_t)shape->height * shaperowbytes(shape) + 800;
}

void check(const void *image, int64_t bytes)
{
    if (bytes != readbytes(image)) std::abort();
    walkinside((const uint8_t *)image, 0, bytes);
    useshape((const SHAPE_HEADER *)image);
}

// The caller's buffer, taken once on each PC: kept between inputs, where
// a new block of its size for each input cost more than the reads.
void *buffer = nullptr;
int buffermade = 0;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > (1u << 20)) return 0;
    putmatchfile("ART/PAGE.FSH", data, size);
    matchpclight = 1; // a refused read leaves nothing behind (the readers free what they took)
    setwindow(matchcanvas());
    if (!buffer || buffermade != matchpcgeneration) {
        buffer = reservememadr("Cache", BUFFERBYTES, 0);
        buffermade = matchpcgeneration;
    }
    catchfatal();
    const char *path = "C:\\ART\\PAGE.FSH";
    // The first entry's own tag, read both ways, and two fixed tags, one
    // each way: a tag the bank lacks is looked for through the whole
    // directory an entry at a time, the same search in both readers.
    // A refusal ends the input: the fatal stop has shut the graphics down,
    // so nothing more is drawn.
    char first[5] = {};
    if (size >= 24) std::memcpy(first, data + 16, 4);
    const struct {
        const char *tag;
        int intobuffer, intoblock;
    } looks[] = {{first, 1, 1}, {"FKY1", 1, 0}, {"pict", 0, 1}};
    for (const auto &look : looks) {
        if (look.intobuffer) {
            std::memset(buffer, 0xEE, BUFFERBYTES);
            if (ReadBankImageByTag(path, look.tag, buffer, BUFFERBYTES)) check(buffer, readbytes(buffer));
            if (exitcode) break;
        }
        if (look.intoblock) {
            if (void *p = LoadImageByTag(path, look.tag, 0)) {
                check(p, getmemsize(p));
                freemem(p);
            }
            if (exitcode) break;
        }
    }
    for (int32_t i = -1; i < 3 && !exitcode; i++) {
        std::memset(buffer, 0xEE, BUFFERBYTES);
        if (ReadBankImageInto(path, i, buffer, BUFFERBYTES)) check(buffer, readbytes(buffer));
        if (exitcode) break;
        if (void *p = LoadImageByIndex(path, i, MB_HIGH)) {
            check(p, getmemsize(p));
            freemem(p);
        }
    }
    endinput();
    return 0;
}
