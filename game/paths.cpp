// paths.cpp - the data-folder path builders.
#include "paths.h"
#include "instdat/install.h"
#include "cmn/files.h"

#include <cstdio>
#include <cstring>

char pathbuf[PATHBUFSIZE];

namespace
{

const char LOCALBASE[] = ".";

// "%c:" of the disc's drive number (1 = A:).
const char *discbase()
{
    // The buffer is static, so each call rewrites it; drive 1 gives 'A', and four bytes hold the
    // letter, the colon and the terminator.
    static char base[4];
    std::snprintf(base, sizeof base, "%c:", (char)(cddrive + 64));
    return base;
}

char *makepath(char *out, size_t size, const char *base, const char *folder, const char *name)
{
    std::snprintf(out, size, "%s%s%s", base, folder, name);
    return out;
}

// The result is the shared pathbuf, so the next builder call overwrites it.
char *makepath(const char *base, const char *folder, const char *name)
{
    return makepath(pathbuf, sizeof pathbuf, base, folder, name);
}

} // namespace

char *MakeArtPath(const char *name)
{
    return makepath(LOCALBASE, "/art/", name);
}

char *MakeStadPath(const char *name)
{
    // Only these two install types keep the stadium files locally; every other type reads them
    // from the disc.
    int local = insttype == INSTALL_MAXIMUM || insttype == INSTALL_ALLLOCAL;
    return makepath(local ? LOCALBASE : discbase(), "/stad/", name);
}

char *MakeVideoPath(const char *name)
{
    return makepath(discbase(), "/video/", name);
}
char *MakeCdSoundPath(const char *name)
{
    return makepath(discbase(), "/sound/", name);
}
char *MakeModemPath(const char *name)
{
    return makepath(LOCALBASE, "/modem/", name);
}
char *MakeDataPath(const char *name)
{
    return makepath(LOCALBASE, "/data/", name);
}
char *MakeSoundPath(const char *name)
{
    return makepath(LOCALBASE, "/sound/", name);
}

char *MakeFegfxPath(const char *name)
{
    char local[PATHBUFSIZE], packed[PATHBUFSIZE];
    makepath(local, sizeof local, LOCALBASE, "/fegfx/", name);
    MakePackedName(packed, sizeof packed, local);
    // INSTALL_ALLLOCAL is always local; otherwise the folder is local only when the packed file
    // exists there.
    int here = insttype == INSTALL_ALLLOCAL || fileexists(packed);
    return makepath(here ? LOCALBASE : discbase(), "/fegfx/", name);
}

char *MakePackedName(char *out, size_t size, const char *path)
{
    if (size == 0) return out;
    std::snprintf(out, size, "%s", path);
    // The search starts after byte 0 so that the leading "." of a local path is not taken for the
    // extension: "./fegfx/x.pcx" becomes "./fegfx/x.cfs". An empty text has no dot and is left as
    // it is.
    char *dot = out[0] ? std::strchr(out + 1, '.') : nullptr;
    if (dot) {
        // The room counts only the bytes left after the dot, so the suffix is cut rather than
        // written past size; for example, size 20 with the dot at index 10 leaves 9.
        size_t room = size - (size_t)(dot + 1 - out);
        std::snprintf(dot + 1, room, "cfs");
    }
    return out;
}
