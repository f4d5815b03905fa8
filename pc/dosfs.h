// dosfs.h - the DOS drives: drive letters mapped to host folders.
//
// Called by pcstart (from the KORVA_DRIVE_<letter> settings), by tests and
// by PC devices that present host folders (the CD-ROM driver). Program code
// reaches files only through INT 21h.
#pragma once
#include <cstdint>
#include <string>

// Maps drive letter (A-Z) to a host folder; an empty folder removes it.
void pcsetdrive(char letter, const std::string &hostfolder);
std::string pcdrivefolder(char letter);
// Marks a mapped drive read-only (the disc): creating, writing, deleting
// and renaming on it fail with "access denied".
void pcsetdrivereadonly(char letter, int on);
// Limits the free space a mapped drive reports to bytes (a small or nearly
// full disk); a negative value reports the host's free space again. The
// limit is reported to the byte where sectors, cluster size and cluster
// count of 16 bits can multiply to it, else rounded down to whole sectors.
void pcsetdrivefree(char letter, int64_t bytes);
// Sets the current drive and its current folder from a DOS path ("C:\KORVA").
// Returns 0 when the drive is not mapped or the folder does not exist.
int pcsetcurrent(const char *dospath);
// The current drive and its current folder as DOS names them ("C:\KORVA",
// "C:\" at a root) and, in hostpath, the host folder it stands for. Read by
// the exit report (KORVA_EXITDIR) and by tests.
std::string pccurrentpath(std::string *hostpath = nullptr);
// Reads the zero-terminated string (a DOS path or device name) at linear
// address lin into out; 0 when it runs off the end of memory or does not
// end within cap bytes.
int pcreadstring(uint32_t lin, char *out, int cap);
// Resolves a DOS path to a host path: drive letter, backslashes or slashes,
// any case (an existing entry is found case-insensitively), "." and ".."
// kept inside the drive's folder. Returns 0 (with *error a DOS error code)
// when the drive is not mapped or the name is not a valid DOS name.
int pchostpath(const char *dospath, std::string &hostpath, int *error);

// Set up by pcstart; internal.
void pcdosinit();
void pcdosclose();
