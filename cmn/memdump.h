// memdump.h - the debug displays' dump files: the memory map and the shape
// list of a bank in numbered text files, and the DOS file search that finds
// a free number.
#pragma once
#include <cstdint>

struct MEM_BLOCK;

// DOS find-first and find-next: the path's folder with the name found, or
// null when nothing (more) matches. The text lives until the next call.
const char *findfirstfile(int attributes, const char *path);
const char *findnextfile();
// Replaces the two question marks of a name such as "MEMMAP??.TXT" by the
// first number 00-99 for which no file exists, or by xx when all do.
char *freedumpname(char *name);

// The file's head: asterisks, "* FILE:", "* DATE:", "* TIME:", asterisks.
void writedumphead(int32_t handle, const char *name);
// The memory map into a free "MEMMAP??.TXT"; 1 when it was written.
int dumpmemmap();
// The head, the number form and the memory map into an open file; 1 when
// every line arrived.
int writememmap(int32_t handle, const char *name);
// The shape list of a bank block into a free "MEMSHP??.TXT"; 1 when it
// was written.
int dumpshapelist(MEM_BLOCK *bank);
