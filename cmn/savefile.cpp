// savefile.cpp - whole-file saves through a temporary file.
#include "savefile.h"
#include "files.h"
#include "init.h"
#include "memman.h"

#include <cstring>

namespace
{

constexpr size_t PATHMAX = 256;

// path with its extension replaced by ext ("$$N"); 0 when it does not fit
// or would be path itself.
int sidename(const char *path, const char *ext, char *out)
{
    size_t n = std::strlen(path);
    if (n + 5 > PATHMAX) return 0;
    std::memcpy(out, path, n + 1);
    char *base = out + (getbasename(out) - out);
    char *dot = std::strrchr(base, '.');
    if (dot) *dot = 0;
    std::strcat(out, ".");
    std::strcat(out, ext);
    // A file that itself carries the side name's extension has no side file.
    for (size_t i = 0;; i++) {
        char a = path[i], b = out[i];
        if (a >= 'a' && a <= 'z') a = (char)(a - 'a' + 'A');
        if (b >= 'a' && b <= 'z') b = (char)(b - 'a' + 'A');
        if (a != b) return 1;
        if (!a) return 0;
    }
}

int savebytes(const char *path, const void *data, int32_t length, int fatal)
{
    char fresh[PATHMAX], old[PATHMAX];
    int32_t handle = 0, offset, size;
    if (sidename(path, "$$N", fresh) && sidename(path, "$$O", old))
        createhandle(fresh, &handle, &offset, &size);
    if (!handle) {
        if (fatal)
            FATALERROR("cmn\\savefile", "savefileblocka - OPEN FAILED FOR FILE <%s>\n", path);
        return 0;
    }
    // A full disk gives a short count: the partial file is dropped and the
    // old one stays.
    int written = length == 0 || writehandle(handle, data, length) == length;
    int committed = written && doscommit(handle);
    closehandle(handle);
    if (!committed) {
        dosdelete(fresh);
        if (fatal)
            FATALERROR("cmn\\savefile", "savefileblocka - WRITE FAILED FOR FILE <%s>\n", path);
        return 0;
    }
    // The old file steps aside under the backup name; a stale backup of an
    // earlier interrupted save goes first, as DOS will not rename over it.
    int hadold = fileexists(path);
    if (hadold) {
        dosdelete(old);
        if (!dosrename(path, old)) {
            dosdelete(fresh);
            if (fatal)
                FATALERROR("cmn\\savefile", "savefileblocka - RENAME FAILED FOR FILE <%s>\n", path);
            return 0;
        }
    }
    if (!dosrename(fresh, path)) {
        if (hadold) dosrename(old, path);
        dosdelete(fresh);
        if (fatal)
            FATALERROR("cmn\\savefile", "savefileblocka - RENAME FAILED FOR FILE <%s>\n", path);
        return 0;
    }
    // The new file stands. The backup goes, also one left by an earlier
    // save that was cut off between its renames; one that will not go away
    // is harmless and goes at the next save.
    dosdelete(old);
    return 1;
}

} // namespace

int savefilea(const char *path, const void *data, int32_t length, int fatal)
{
    return savebytes(path, data, length, fatal);
}

int savefile(const char *path, const void *data, int32_t length)
{
    return savefilea(path, data, length, 1);
}
int savefilequiet(const char *path, const void *data, int32_t length)
{
    return savefilea(path, data, length, 0);
}

int savefileblocka(const char *path, MEM_BLOCK *block, int fatal)
{
    return savebytes(path, getmemaddress(block), getmemlength(block), fatal);
}

int savefileblock(const char *path, MEM_BLOCK *block)
{
    return savefileblocka(path, block, 1);
}
int savefileblockquiet(const char *path, MEM_BLOCK *block)
{
    return savefileblocka(path, block, 0);
}
