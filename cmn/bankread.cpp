// bankread.cpp - one image of an image bank read from the file by its tag
// or its number.
#include "bankread.h"
#include "files.h"
#include "loadcall.h"
#include "loadshp.h"
#include "memman.h"
#include "shape.h"
#include "shpbytes.h"

#include <cstring>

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
            // Only the image and the slack behind it are read: a record it
            // links to past them lies in bytes nobody read, and every walk
            // for its palette would follow the link there.
            read = readat(bank, at, buffer, length) &&
                   trimshaperecords((SHAPE_HEADER *)buffer, (int32_t)length) == nullptr;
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
