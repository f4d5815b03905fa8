// locatbig.cpp - member lookup in BIG archives and unit files.
#include "locatbig.h"
#include "init.h"
#include "shpbytes.h"

#include <cstring>

namespace
{

// Only the ASCII capitals A to Z are lowered; every other byte, including those above 127, is
// compared as it stands.
int foldcase(int c)
{
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

// Entry name (zero-terminated) against want[0..wantlength), letters folded.
int samename(const uint8_t *entry, const char *want, size_t wantlength)
{
    // An entry name that reaches its zero before wantlength bytes is shorter than want and fails
    // here, before any byte past its end is read.
    for (size_t i = 0; i < wantlength; i++) {
        if (!entry[i] || foldcase(entry[i]) != foldcase((unsigned char)want[i])) return 0;
    }
    // The entry must also end exactly at wantlength, so want "Data" (4 bytes) does not match the
    // entry "DATA.SHP": the first four bytes fold equal but entry[4] is '.', not 0.
    return entry[wantlength] == 0;
}

// The directory end as the header gives it (unit file: the field + 4).
uint32_t directoryend(const uint8_t *a, int type)
{
    // A BIGF archive stores the end as four big-endian bytes at offset 12; a unit file stores two
    // at offset 2, less 4, so a field of 0x0100 gives an end of 260.
    return type == BIG_BIGF ? getbigendian(a + 12, 4) : getbigendian(a + 2, 2) + 4;
}

// The three outcomes of a directory walk; locate picks its fatal message from them.
enum { FOUND, MISSING, DAMAGED };

// name points at the entry's zero-ended name inside the archive; offset and size are already
// checked to lie inside it.
struct MEMBER {
    const uint8_t *name;
    int32_t offset;
    int32_t size;
};

// Walks the directory up to its end: the entry named want (wantlength
// bytes) or, with want null, the entry at position index.
int findmember(const uint8_t *a, int32_t length, int type, const char *want, size_t wantlength,
               int index, MEMBER &m)
{
    uint32_t end = directoryend(a, type);
    // A directory end past the archive's length makes every search fail as damaged, even for an
    // entry that would lie inside.
    if (end > (uint32_t)length) return DAMAGED;
    int32_t fixed = type == BIG_BIGF ? (int32_t)sizeof(BIG_ENTRY) : (int32_t)sizeof(UNIT_ENTRY);
    int32_t pos = type == BIG_BIGF ? (int32_t)sizeof(BIG_HEADER) : (int32_t)sizeof(UNIT_HEADER);
    // An entry is examined when it starts before the directory end; its
    // name may run past that end, but not past the archive's.
    for (int position = 0; (uint32_t)pos < end; position++) {
        // The fixed part and at least the name's zero byte must lie before the archive's end
        // before any field of the entry is read.
        if (fixed >= length - pos) return DAMAGED;
        const uint8_t *name = a + pos + fixed;
        // The search for the name's end is held to the archive's remaining bytes; a name with no
        // zero in them is damage.
        const void *zero = std::memchr(name, 0, (size_t)(length - pos - fixed));
        if (!zero) return DAMAGED;
        int32_t namelength = (int32_t)((const uint8_t *)zero - name);
        // With a name the entries are compared; without one, position counts entries from 0 along
        // the walk.
        if (want ? samename(name, want, wantlength) : position == index) {
            // BIGF entries hold 4-byte offsets and sizes, unit entries 3-byte ones, all
            // big-endian.
            uint32_t offset = type == BIG_BIGF ? getbigendian(a + pos, 4) : getbigendian(a + pos, 3);
            uint32_t size = type == BIG_BIGF ? getbigendian(a + pos + 4, 4) : getbigendian(a + pos + 3, 3);
            // The size is checked against length minus offset, so no 32-bit sum can wrap: with
            // length 100, offset 90 and size 20, 20 exceeds 10 and the entry is damaged.
            if (offset > (uint32_t)length || size > (uint32_t)length - offset) return DAMAGED;
            m = {name, (int32_t)offset, (int32_t)size};
            return FOUND;
        }
        // The next entry starts just past this name's zero byte.
        pos += fixed + namelength + 1;
    }
    // The walk ends at the directory end, not after the header's count, so the count field plays
    // no part in a search.
    return MISSING;
}

// locatebigentrya on a name of known length (the pieces of a list).
const char *locate(const void *archive, int32_t length, const char *name, size_t namelength,
                   int index, int32_t *offset, int32_t *size, int fatal)
{
    // Both outputs are zeroed first, so every failing path leaves them 0.
    if (offset) *offset = 0;
    if (size) *size = 0;
    int type = typeofbigfile(archive, length, fatal);
    if (!type) return nullptr;
    MEMBER m;
    int found = findmember((const uint8_t *)archive, length, type, name, namelength, index, m);
    if (found == FOUND) {
        if (offset) *offset = m.offset;
        if (size) *size = m.size;
        return (const char *)m.name;
    }
    // The quiet form gives the same null for a missing entry and a damaged directory.
    if (!fatal) return nullptr;
    if (found == DAMAGED)
        FATALERROR("cmn\\locatbig", "locatebigentrya: DIRECTORY DAMAGED\n");
    else if (name)
        FATALERROR("cmn\\locatbig", "locatebigentrya: ENTRY \"%.*s\" NOT FOUND\n", (int)namelength,
                   name);
    else
        FATALERROR("cmn\\locatbig", "locatebigentrya: ENTRY #%d NOT FOUND\n", index);
    return nullptr;
}

} // namespace

int typeofbigfile(const void *archive, int32_t length, int fatal)
{
    const uint8_t *a = (const uint8_t *)archive;
    if (!a) {
        if (fatal) FATALERROR("cmn\\locatbig", "typeofbigfile - NO BIG FILE SET (NULL POINTER)\n");
        return BIG_NONE;
    }
    // The length is checked before the tag is read; an archive shorter than a header is neither
    // form.
    if (length >= (int32_t)sizeof(BIG_HEADER) && std::memcmp(a, "BIGF", 4) == 0) return BIG_BIGF;
    if (length >= (int32_t)sizeof(UNIT_HEADER) && a[0] == 0xC0 && a[1] == 0xFB) return BIG_UNIT;
    if (fatal) FATALERROR("cmn\\locatbig", "typeofbigfile - FILE IS NOT A UNIT FILE\n");
    return BIG_NONE;
}

int32_t getbigheaderlength(const void *archive, int32_t length, int fatal)
{
    int type = typeofbigfile(archive, length, fatal);
    if (!type) return 0;
    uint32_t end = directoryend((const uint8_t *)archive, type);
    // 0 when the archive is not recognised or its directory end lies beyond length.
    return end <= (uint32_t)length ? (int32_t)end : 0;
}

int32_t countbigentries(const void *archive, int32_t length)
{
    const uint8_t *a = (const uint8_t *)archive;
    int type = typeofbigfile(archive, length, 0);
    // The top bit of the BIGF count is masked off so the result stays non-negative; the count is
    // not checked against the directory.
    if (type == BIG_BIGF) return (int32_t)(getbigendian(a + 8, 4) & 0x7FFFFFFF);
    if (type == BIG_UNIT) return (int32_t)getbigendian(a + 4, 2);
    return 0;
}

const char *locatebigentrya(const void *archive, int32_t length, const char *name, int index,
                            int32_t *offset, int32_t *size, int fatal)
{
    // A null name becomes a search by index; otherwise its whole length up to the zero is matched.
    return locate(archive, length, name, name ? std::strlen(name) : 0, index, offset, size, fatal);
}

int32_t locatebigentryoffset(const void *archive, int32_t length, const char *name, int fatal)
{
    int32_t offset;
    // The offset stays at the 0 that locate stores first when the entry is not found.
    locatebigentrya(archive, length, name, 0, &offset, nullptr, fatal);
    return offset;
}

int32_t locatebigoffset(const void *archive, int32_t length, const char *name)
{
    return locatebigentryoffset(archive, length, name, 1);
}

int32_t locatebigoffsetquiet(const void *archive, int32_t length, const char *name)
{
    return locatebigentryoffset(archive, length, name, 0);
}

void *locatebigentryadra(const void *archive, int32_t length, const char *name, int fatal)
{
    int32_t offset;
    // A null name here searches for the entry at position 0.
    if (!locatebigentrya(archive, length, name, 0, &offset, nullptr, fatal)) return nullptr;
    // The archive is the caller's block; its members are the caller's to use.
    return const_cast<uint8_t *>((const uint8_t *)archive + offset);
}

void *locatebigentryadr(const void *archive, int32_t length, const char *name)
{
    return locatebigentryadra(archive, length, name, 1);
}

void *locatebigentryadrquiet(const void *archive, int32_t length, const char *name)
{
    return locatebigentryadra(archive, length, name, 0);
}

void *locatebigindexadr(const void *archive, int32_t length, int index)
{
    int32_t offset;
    // A search by index never stops the program; a missing index gives null.
    if (!locatebigentrya(archive, length, nullptr, index, &offset, nullptr, 0)) return nullptr;
    return const_cast<uint8_t *>((const uint8_t *)archive + offset);
}

char *getbigentryname(const void *archive, int32_t length, int index, char *buffer,
                      int32_t capacity)
{
    // With no room even for the zero, buffer is left untouched.
    if (capacity <= 0) return nullptr;
    buffer[0] = 0;
    const char *name = locatebigentrya(archive, length, nullptr, index, nullptr, nullptr, 0);
    if (!name) return nullptr;
    size_t n = std::strlen(name); // ends inside the archive: the walk checked
    // Longer names are cut to fit: capacity 8 with "LONGNAME.DAT" copies seven bytes and the zero.
    if (n > (size_t)capacity - 1) n = (size_t)capacity - 1;
    std::memcpy(buffer, name, n);
    buffer[n] = 0;
    return buffer;
}

int locatebigs(const void *archive, int32_t length, const char *list, void **results, int fatal)
{
    int all = 1;
    const char *p = list;
    for (int slot = 0;; slot++) {
        const char *comma = std::strchr(p, ',');
        // Each piece runs up to the next comma or the end of the list; an empty piece between two
        // commas has length 0 and matches only an entry with an empty name.
        size_t n = comma ? (size_t)(comma - p) : std::strlen(p);
        int32_t offset;
        void *found = nullptr;
        // locate is called quietly so that a missing and a damaged lookup both reach the one
        // message below.
        if (locate(archive, length, p, n, 0, &offset, nullptr, 0))
            found = const_cast<uint8_t *>((const uint8_t *)archive + offset);
        // results needs one slot per piece, the number of commas plus one; slots after a failed
        // name are still filled.
        results[slot] = found;
        if (!found) {
            all = 0;
            if (fatal) FATALERROR("cmn\\locatbig", "locatebigs - FILE NOT FOUND <%s>\n", p);
        }
        if (!comma) break;
        p = comma + 1;
    }
    return all;
}

int locatebigsfatal(const void *archive, int32_t length, const char *list, void **results)
{
    return locatebigs(archive, length, list, results, 1);
}

int locatebigsquiet(const void *archive, int32_t length, const char *list, void **results)
{
    return locatebigs(archive, length, list, results, 0);
}
