// loadshp.cpp - loading and checking image banks, finding shapes, and the
// records attached to a shape.
#include "loadshp.h"
#include "init.h"
#include "loadpack.h"
#include "memman.h"
#include "shpbytes.h"

#include <cstdio>
#include <cstring>

namespace
{

// What checkshapefile found wrong, for the loader's message.
char problem[160];

const char *fault(const char *format, int32_t index, const SHAPE_ENTRY *entry)
{
    char name[5] = {};
    if (entry) std::memcpy(name, entry->name, 4);
    std::snprintf(problem, sizeof problem, format, index, name);
    return problem;
}

// Whole bytes a record of this kind needs from its start: a palette its
// header and 256 entries; any other kind its 4-byte head (type and next).
int64_t recordbytes(uint8_t type)
{
    if (isshapepalette(type)) return SHAPERECORDHEADER + 256 * (int64_t)shapepaletteentry(type);
    return 4;
}

// 1 when a comment's text ends with a zero byte inside the bank.
int commentends(const uint8_t *bank, int64_t at, int64_t size)
{
    if (at + SHAPECOMMENTTEXT > size) return 0;
    return std::memchr(bank + at + SHAPECOMMENTTEXT, 0, (size_t)(size - at - SHAPECOMMENTTEXT)) !=
           nullptr;
}

// Walks the chain of attached records from the shape at 'at'. Every record
// must lie inside the size bytes with all the bytes its kind is read for,
// and the walk must end: next offsets are signed, so a chain can turn back
// on itself, which would hang every later search for a palette. Brent's
// cycle search finds a loop without memory of the records seen. Null, or
// what is wrong.
// With cut given, the bytes are those read of a shape on its own (its rows
// and the room for the palette after them): a record that does not lie
// whole in them ends the walk with *cut the record whose link leads there;
// only a link out of them before any palette is wrong, as the header then
// does not say where the records lie (a damaged type or size).
const char *walkchain(const uint8_t *bank, int64_t at, int64_t size, int64_t *cut)
{
    int64_t marker = at, power = 1, steps = 0;
    int palette = 0;
    for (;;) {
        int32_t next = shapenext((const SHAPE_HEADER *)(bank + at));
        if (next == 0) return nullptr;
        int64_t to = at + next;
        // An image read alone has its records after its header: one inside
        // the header is damage, and a cut of it would rewrite the image's
        // own size.
        if (cut && to > 0 && to < (int64_t)sizeof(SHAPE_HEADER))
            return "ATTACHED RECORD INSIDE THE IMAGE'S HEADER";
        int outside = to < 0 || to + 4 > size;
        if (outside && !cut) return "ATTACHED RECORD OUTSIDE THE FILE";
        if (outside && !palette) return "ATTACHED RECORD OUTSIDE WHAT WAS READ";
        if (outside || to + recordbytes(bank[to]) > size ||
            (bank[to] == SHAPE_COMMENT && !commentends(bank, to, size))) {
            if (!cut) return "ATTACHED RECORD RUNS PAST THE END OF THE FILE";
            *cut = at;
            return nullptr;
        }
        at = to;
        palette = palette || isshapepalette(bank[at]);
        if (at == marker) return "ATTACHED RECORDS FORM A LOOP";
        if (++steps == power) {
            marker = at;
            power *= 2;
            steps = 0;
        }
    }
}

const char *checkshape(const uint8_t *bank, int64_t size, int32_t index, const SHAPE_ENTRY *entry)
{
    int64_t at = entry->offset;
    if (at + (int64_t)sizeof(SHAPE_HEADER) > size)
        return fault("SHAPE %d '%s': OFFSET OUTSIDE THE FILE", index, entry);
    const SHAPE_HEADER *shape = (const SHAPE_HEADER *)(bank + at);
    if (shape->width < 0 || shape->height < 0)
        return fault("SHAPE %d '%s': NEGATIVE WIDTH OR HEIGHT", index, entry);
    // Packed pixels have no row length; the blitters refuse them when drawn.
    if (!(shape->type & SHAPE_PACKED) && shapetypebpp[shape->type]) {
        int64_t pixels = (int64_t)shape->height * shaperowbytes(shape);
        if (at + (int64_t)sizeof(SHAPE_HEADER) + pixels > size)
            return fault("SHAPE %d '%s': PIXELS RUN PAST THE END OF THE FILE", index, entry);
    }
    if (const char *wrong = walkchain(bank, at, size, nullptr)) {
        char name[5] = {};
        std::memcpy(name, entry->name, 4);
        std::snprintf(problem, sizeof problem, "SHAPE %d '%s': %s", index, name, wrong);
        return problem;
    }
    return nullptr;
}

void namebytes(const char *name, char out[4])
{
    int i = 0;
    for (; i < 4 && name[i]; i++)
        out[i] = name[i];
    for (; i < 4; i++)
        out[i] = 0;
}

SHAPE_HEADER *findname(const SHAPE_FILE *file, const char want[4])
{
    for (int32_t i = 0; i < file->count; i++) {
        const SHAPE_ENTRY *e = shapeentry(file, i);
        if (std::memcmp(e->name, want, 4) == 0)
            return (SHAPE_HEADER *)((uint8_t *)file + e->offset);
    }
    return nullptr;
}

SHAPE_HEADER *locate(const SHAPE_FILE *file, const char *name, int fatal)
{
    char want[5] = {};
    namebytes(name, want);
    SHAPE_HEADER *shape = findname(file, want);
    if (!shape && fatal)
        FATALERROR("cmn\\loadshp", "locateshape - '%-4.4s' SHAPE NOT FOUND\r\n", want);
    return shape;
}

void locatemany(const SHAPE_FILE *file, const char *names, SHAPE_HEADER **out, int fatal)
{
    for (int i = 0; *names; i++) {
        out[i] = locate(file, names, fatal);
        // A string that ends inside a name ends the list there.
        int n = 0;
        while (n < 4 && names[n])
            n++;
        names += n;
    }
}

} // namespace

int isshapepalette(uint8_t type)
{
    return type == SHAPE_PAL6 || type == SHAPE_PAL8 || type == SHAPE_PAL565 ||
           type == SHAPE_PAL555 || type == SHAPE_PALARGB;
}

int32_t shapepaletteentry(uint8_t type)
{
    switch (type) {
    case SHAPE_PAL6:
    case SHAPE_PAL8: return 3;
    case SHAPE_PAL565:
    case SHAPE_PAL555: return 2;
    case SHAPE_PALARGB: return 4;
    default: return 0;
    }
}

const char *checkshapefile(const SHAPE_FILE *file, int32_t size)
{
    const uint8_t *bank = (const uint8_t *)file;
    if (size < (int32_t)sizeof(SHAPE_FILE)) return fault("FILE TOO SHORT", 0, nullptr);
    if (file->count <= 0) return nullptr;
    if (file->count > (size - (int32_t)sizeof(SHAPE_FILE)) / (int32_t)sizeof(SHAPE_ENTRY)) {
        std::snprintf(problem, sizeof problem,
                      "DIRECTORY OF %d SHAPES RUNS PAST THE END OF THE FILE", file->count);
        return problem;
    }
    for (int32_t i = 0; i < file->count; i++)
        if (const char *wrong = checkshape(bank, size, i, shapeentry(file, i))) return wrong;
    return nullptr;
}

const char *trimshaperecords(SHAPE_HEADER *shape, int32_t bytes)
{
    if (bytes < (int32_t)sizeof(SHAPE_HEADER)) return "IMAGE HEADER OUTSIDE WHAT WAS READ";
    uint8_t *base = (uint8_t *)shape;
    // A cut writes a record's link, which may lie among the bytes of a
    // record before it: the chain is walked again after each cut until a
    // walk ends inside what was read. Each cut turns a non-zero link to 0,
    // so the walks come to an end.
    for (;;) {
        int64_t cut = -1;
        if (const char *wrong = walkchain(base, 0, bytes, &cut)) return wrong;
        if (cut < 0) return nullptr;
        setshapenext((SHAPE_HEADER *)(base + cut), 0);
    }
}

MEM_BLOCK *loadshape(const char *name, uint32_t flags, int fatal)
{
    char path[260];
    std::snprintf(path, sizeof path, std::strchr(name, '.') ? "%s" : "%s.fsh", name);
    MEM_BLOCK *block = reclaimmemblock(path);
    if (!block) block = loadpackblocka(path, flags, fatal);
    if (!block) return nullptr;

    const SHAPE_FILE *file = (const SHAPE_FILE *)getmemaddress(block);
    int32_t size = getmemlength(block);
    char found[5] = {};
    std::memcpy(found, file->signature, size < 4 ? (size_t)size : 4);
    if (std::memcmp(found, "SHPI", 4) != 0 && std::memcmp(found, "SHPF", 4) != 0) {
        if (fatal)
            FATALERROR("cmn\\loadshp",
                       "loadshape - '%s' UNRECOGNIZED SHAPEFILE SIGNITURE.\nFOUND %4.4s. REQUIRES "
                       "%s.  USE ZQ TO CONVERT.  ie ZQ %s -fsh\n",
                       name, found, "SHPI", name);
        freememblock(block);
        return nullptr;
    }
    // A bank whose directory or shapes point outside it would send every
    // blitter reading through it into whatever memory lies behind.
    if (const char *wrong = checkshapefile(file, size)) {
        if (fatal)
            FATALERROR("cmn\\loadshp", "loadshape - '%s' CORRUPT SHAPEFILE.\n%s.\n", name, wrong);
        freememblock(block);
        return nullptr;
    }
    return block;
}

MEM_BLOCK *loadshapequiet(const char *name, uint32_t flags)
{
    return loadshape(name, flags, 0);
}

MEM_BLOCK *loadshapefatal(const char *name, uint32_t flags)
{
    return loadshape(name, flags, 1);
}

SHAPE_FILE *loadshapeadra(const char *name, uint32_t flags, int fatal)
{
    MEM_BLOCK *block = loadshape(name, flags, fatal);
    return block ? (SHAPE_FILE *)getmemaddress(block) : nullptr;
}

SHAPE_FILE *loadshapeadrquiet(const char *name, uint32_t flags)
{
    return loadshapeadra(name, flags, 0);
}

SHAPE_FILE *loadshapeadr(const char *name, uint32_t flags)
{
    return loadshapeadra(name, flags, 1);
}

SHAPE_HEADER *locateshape(const SHAPE_FILE *file, const char *name)
{
    return locate(file, name, 1);
}

SHAPE_HEADER *locateshapequiet(const SHAPE_FILE *file, const char *name)
{
    return locate(file, name, 0);
}

void locateshapes(const SHAPE_FILE *file, const char *names, SHAPE_HEADER **out)
{
    locatemany(file, names, out, 1);
}

void locateshapesquiet(const SHAPE_FILE *file, const char *names, SHAPE_HEADER **out)
{
    locatemany(file, names, out, 0);
}

int32_t getshapecount(const SHAPE_FILE *file)
{
    return file->count;
}

SHAPE_HEADER *getnthshape(const SHAPE_FILE *file, int32_t i)
{
    uint32_t count = file->count > 0 ? (uint32_t)file->count : 0;
    if ((uint32_t)i >= count) return nullptr;
    return (SHAPE_HEADER *)((uint8_t *)file + shapeentry(file, i)->offset);
}

uint32_t getshapename(const SHAPE_FILE *file, int32_t i, char *out)
{
    uint32_t count = file->count > 0 ? (uint32_t)file->count : 0;
    uint32_t value = 0;
    if ((uint32_t)i < count) value = getlittleendian(shapeentry(file, i)->name, 4);
    if (out) putlittleendian(out, value, 4);
    return value;
}

SHAPE_HEADER *findshapepalette(const SHAPE_HEADER *shape)
{
    for (const uint8_t *at = (const uint8_t *)shape; at;) {
        const SHAPE_HEADER *record = (const SHAPE_HEADER *)at;
        if (isshapepalette(record->type)) return (SHAPE_HEADER *)record;
        int32_t next = shapenext(record);
        at = next ? at + next : nullptr;
    }
    return nullptr;
}

const char *findshapecomment(const SHAPE_HEADER *shape)
{
    for (const uint8_t *at = (const uint8_t *)shape; at;) {
        const SHAPE_HEADER *record = (const SHAPE_HEADER *)at;
        if (record->type == SHAPE_COMMENT) return (const char *)at + SHAPECOMMENTTEXT;
        int32_t next = shapenext(record);
        at = next ? at + next : nullptr;
    }
    return nullptr;
}
