// paths.h - where the game's files are read from: folders under the
// install folder (the current folder) or on the game's disc, by the install
// type of the install settings.
//
// Every builder formats into the one buffer pathbuf and returns it; the next
// call overwrites it, so a caller uses or copies a path before building the
// next one. A path too long for the buffer is cut.
#pragma once
#include <cstddef>

constexpr size_t PATHBUFSIZE = 128;
extern char pathbuf[PATHBUFSIZE];

char *MakeArtPath(const char *name);
char *MakeStadPath(const char *name);    // local for install types 2 and 4
char *MakeVideoPath(const char *name);   // always on the disc
char *MakeCdSoundPath(const char *name); // streamed audio on the disc
char *MakeModemPath(const char *name);
char *MakeDataPath(const char *name);
char *MakeFegfxPath(const char *name); // local when packed there or type 4
char *MakeSoundPath(const char *name);

// The packed form of a path: everything after its first dot beyond the
// first character becomes "cfs"; a path without such a dot stays as it is.
// Writes at most size bytes, zero included.
char *MakePackedName(char *out, size_t size, const char *path);
