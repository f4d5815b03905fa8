// feload.cpp - the packed-file loader.
#include "feload.h"
#include "paths.h"
#include "audio/sndpxp.h"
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

void *CheckLoadedFile(void *data, const char *path)
{
    return checkkind(data, path, path);
}

void *LoadFileTryCfs(const char *path, uint32_t flags)
{
    char packed[PATHBUFSIZE];
    MakePackedName(packed, sizeof packed, path);
    // Loading can take long: the menu music is kept streaming.
    UpdateMusic();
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

namespace
{

// Bytes read with an image beyond its header and pixels: room for the
// palette record that follows it.
constexpr int64_t IMAGESLACK = 800;

struct BANK_READ {
    int32_t handle;
    int32_t base; // of the bank in the opened file
    int32_t size; // of the bank
};

int readat(const BANK_READ &bank, int64_t at, void *buffer, int64_t length)
{
    if (at < 0 || length < 0 || at + length > bank.size) return 0;
    if (dosseek(bank.handle, bank.base + (int32_t)at, 0) < 0) return 0;
    return readhandle(bank.handle, buffer, (int32_t)length) == length;
}

int readentry(const BANK_READ &bank, int32_t i, SHAPE_ENTRY *entry)
{
    return readat(bank, (int64_t)sizeof(SHAPE_FILE) + (int64_t)i * (int64_t)sizeof(SHAPE_ENTRY),
                  entry, sizeof *entry);
}

// The offset of the wanted image in the bank, or -1: by tag when tag is not
// null, else by index.
int64_t findimage(const BANK_READ &bank, const char *tag, int32_t index)
{
    SHAPE_FILE file;
    if (!readat(bank, 0, &file, sizeof file)) return -1;
    SHAPE_ENTRY entry;
    if (tag == nullptr) {
        if (index < 0 || index >= file.count) return -1;
        if (!readentry(bank, index, &entry)) return -1;
        return entry.offset;
    }
    char want[sizeof entry.name] = {};
    std::memcpy(want, tag, strnlen(tag, sizeof want));
    for (int32_t i = 0; i < file.count; i++) {
        // A count larger than the directory ends at the file's end.
        if (!readentry(bank, i, &entry)) return -1;
        if (std::memcmp(entry.name, want, sizeof want) == 0) return entry.offset;
    }
    return -1;
}

// The image's whole length from its header: its rows at the bytes a row of
// its pixel type takes, and the slack; -1 for a header that is no unpacked
// image of a known pixel format or has a negative size. Taking every image
// as 8-bit would cut a deeper one short and leave the caller drawing its
// rows from past the end of the block.
int64_t imagelength(const BANK_READ &bank, int64_t at)
{
    SHAPE_HEADER header;
    if (!readat(bank, at, &header, sizeof header)) return -1;
    if ((header.type & SHAPE_PACKED) || shapetypebpp[header.type] == 0 ||
        isshapepalette(header.type))
        return -1;
    if (header.width < 0 || header.height < 0) return -1;
    return (int64_t)header.height * shaperowbytes(&header) + IMAGESLACK;
}

// Reads the image into buffer (capacity bytes), or into a new block when
// block is not null. 1 when read.
int readbankimage(const char *path, const char *tag, int32_t index, void *buffer, int64_t capacity,
                  uint32_t flags, void **block)
{
    BANK_READ bank{};
    if (openhandlequiet(path, &bank.handle, &bank.base, &bank.size) == 0 || bank.handle == 0)
        return 0;
    int read = 0;
    int64_t at = findimage(bank, tag, index);
    int64_t length = at < 0 ? -1 : imagelength(bank, at);
    if (length > 0 && at + length <= bank.size) {
        if (block != nullptr) {
            buffer = reservememadrquiet(getbasename(path), (int32_t)length, flags);
            capacity = length;
        }
        if (buffer != nullptr && length <= capacity) {
            read = readat(bank, at, buffer, length);
            if (block != nullptr) {
                if (read)
                    *block = buffer;
                else
                    freemem(buffer);
            }
        }
    }
    closehandle(bank.handle);
    return read;
}

} // namespace

int ReadBankImageByTag(const char *path, const char *tag, void *buffer, int32_t capacity)
{
    return readbankimage(path, tag, 0, buffer, capacity, 0, nullptr);
}

int ReadBankImageInto(const char *path, int32_t index, void *buffer, int32_t capacity)
{
    return readbankimage(path, nullptr, index, buffer, capacity, 0, nullptr);
}

void *LoadImageByTag(const char *path, const char *tag, uint32_t flags)
{
    void *block = nullptr;
    readbankimage(path, tag, 0, nullptr, 0, flags, &block);
    return block;
}

void *LoadImageByIndex(const char *path, int32_t index, uint32_t flags)
{
    void *block = nullptr;
    readbankimage(path, nullptr, index, nullptr, 0, flags, &block);
    return block;
}
