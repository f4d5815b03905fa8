// feload.cpp - the packed-file loader.
#include "feload.h"
#include "paths.h"
#include "cmn/files.h"
#include "cmn/init.h"
#include "cmn/loadcall.h"
#include "cmn/loadshp.h"
#include "cmn/memman.h"
#include "cmn/savefile.h"
#include "cmn/shape.h"
#include "cmn/shpbytes.h"
#include "cmn/unpack.h"
#include "font/textman.h"

#include <cstring>

namespace
{

const char SOURCE[] = "feload";
// Room the codecs may use beyond the unpacked size while they work.
constexpr int32_t UNPACKSLACK = 2048;

// The fatal stop of the loaders; should the exit hook return, the caller
// gets null and no block is left behind.
void *fail(const char *format, const char *path)
{
    FATALERROR(SOURCE, format, path);
    return nullptr;
}

const char *checkbank(const void *data, int32_t size)
{
    return checkshapefile((const SHAPE_FILE *)data, size);
}

// The kinds of file whose offsets the program follows, by extension.
struct FILE_CHECK {
    const char *extension;
    const char *(*check)(const void *data, int32_t size);
};

const FILE_CHECK filechecks[] = {
    {".fsh", checkbank},
    {".ffn", checkfont},
    {".fnt", checkfont},
    {".pog", checkfont}, // the packed in-game font, checked once unpacked
};

int hasextension(const char *path, const char *extension)
{
    size_t length = std::strlen(path), want = std::strlen(extension);
    if (length < want) return 0;
    const char *tail = path + length - want;
    for (size_t i = 0; i < want; i++) {
        char c = tail[i];
        if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
        if (c != extension[i]) return 0;
    }
    return 1;
}

// Checks data as the kind of file kindpath names; a fault names shownpath,
// the file really read (the packed form of kindpath, say).
void *checkkind(void *data, const char *kindpath, const char *shownpath)
{
    if (!data) return nullptr;
    for (const FILE_CHECK &c : filechecks) {
        if (!hasextension(kindpath, c.extension)) continue;
        const char *fault = c.check(data, getmemsize(data));
        if (!fault) return data;
        FATALERROR(SOURCE, "%s - %s\n", shownpath, fault);
        freemem(data);
        return nullptr;
    }
    return data;
}

} // namespace

void (*loadpoll)();

void *CheckLoadedFile(void *data, const char *path)
{
    return checkkind(data, path, path);
}

void *LoadFileTryCfs(const char *path, uint32_t flags)
{
    char packed[PATHBUFSIZE];
    MakePackedName(packed, sizeof packed, path);
    // Loading can take long: the menu music is kept streaming.
    if (loadpoll) loadpoll();
    if (fileexists(packed)) {
        void *data = LoadCfsFile(packed, flags);
        if (!data) FATALERROR(SOURCE, "Problem loading file %s\n", packed);
        return checkkind(data, path, packed);
    }
    void *data = loadfileadrquiet(path, flags);
    if (!data) FATALERROR(SOURCE, "Problem loading file %s\n", path);
    return checkkind(data, path, path);
}

void *LoadCfsFile(const char *path, uint32_t flags)
{
    MEM_BLOCK *packed = loadfilequiet(path, flags);
    if (!packed) return fail("loadfile - %s\n", path);
    const void *source = getmemaddress(packed);
    int32_t sourcelength = getmemlength(packed);

    // The size comes from the file's own header; the codec is held to the
    // block reserved for it, so a header that lies about the size ends in
    // the unpack failure below, never in a write past the block.
    int32_t size = unpacksizequiet(source, sourcelength);
    if (size <= 0) {
        freememblock(packed);
        return fail("unpack - %s\n", path);
    }
    const char *name = getbasename(path);
    void *data = reservememadrquiet(name, size + UNPACKSLACK, flags);
    if (!data) {
        freememblock(packed);
        return fail("reserve - %s\n", path);
    }
    int32_t made = unpackquiet(source, sourcelength, data, size + UNPACKSLACK);
    freememblock(packed);
    // A stream that ends short of its header's size would leave bytes that
    // nobody wrote.
    if (made < size) {
        freemem(data);
        return fail("unpack - %s\n", path);
    }

    if (flags == 0) {
        if (!resizememquiet(data, size)) {
            freemem(data);
            return fail("Resize - %s\n", path);
        }
        return CheckLoadedFile(data, path);
    }
    void *exact = reservememadrquiet(name, size, MB_HIGH);
    if (!exact) {
        freemem(data);
        return fail("reserve2 - %s\n", path);
    }
    std::memcpy(exact, data, (size_t)size);
    freemem(data);
    return CheckLoadedFile(exact, path);
}

void LoadFileToBuffer(const char *path, void *buffer, int32_t capacity)
{
    readfile(path, buffer, capacity);
}

void SaveFileFromBuffer(const char *path, const void *data, int32_t length)
{
    savefile(path, data, length);
}

void *FreeFileBlock(void *address)
{
    if (address) freemem(address);
    return nullptr;
}
