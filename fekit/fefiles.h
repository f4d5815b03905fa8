// fefiles.h - the front-end file table: the 59 files that the screens load
// and release by number. The text table beside it is game/fetext.h.
//
// The table has a second column for a second language, chosen when the
// install settings name a language other than the first; an entry whose
// second column is empty falls back to the first.
#pragma once
#include "game/fetext.h"

#include <cstdint>

struct FE_FILE {
    const char *name;
    const char *altname;
    void *block; // null while not loaded
};

constexpr int32_t NUMFEFILES = 59;

extern FE_FILE fefiletab[NUMFEFILES];

// Front-end file ids that the shell names.
enum : int32_t {
    FEF_FRONTENDPAL = 32,
    FEF_STANDFONT = 36,
};

// The loaded block of file id (also kept in the table); loading a file
// that is loaded, or an id outside 0..58, is a fatal stop.
void *FE_LoadFile(int32_t id);
// Frees the file's block and clears the entry; a file not loaded is a
// fatal stop.
void FE_ReleaseFile(int32_t id);
