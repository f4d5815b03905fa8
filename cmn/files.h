// files.h - the DOS file layer: handles, chunked reads and writes, file
// size and existence, drive queries and whole-file reads into a caller's
// buffer.
//
// Every access goes through the DOS file services (INT 21h). Names and data
// that do not lie in the PC's memory travel through the extender's transfer
// buffer, which is why transfers move at most FILECHUNK bytes at a time.
// Whole-file loading into memory blocks is in loadcall.h, saving in
// savefile.h.
#pragma once
#include <cstdint>

constexpr int32_t FILECHUNK = 16384;

// The fallback archive of openhandlea: a file that does not open on its own
// is looked up in this archive when its name is set. Nothing in the program
// sets it, so the fallback is never taken.
struct HANDLE_ARCHIVE {
    char name[40];      // archive file name; empty = no fallback
    uint8_t *directory; // directory buffer; read on first use (first byte 0)
    int32_t (*locate)(const uint8_t *directory, const char *name); // offset or 0
    int32_t *size;                                                 // the found member's size
    int32_t directorysize;                                         // bytes of the directory buffer
};
extern HANDLE_ARCHIVE handlearchive;

// Handles. Each open returns the DOS handle (0 = none) and sets *handle, the
// data's *offset within the opened file and its *size. The caller closes.
int32_t openhandlea(const char *name, int32_t *handle, int32_t *offset, int32_t *size, int fatal);
int32_t openhandle(const char *name, int32_t *handle, int32_t *offset, int32_t *size);
int32_t openhandlequiet(const char *name, int32_t *handle, int32_t *offset, int32_t *size);
// Opens an existing file for reading and writing (quiet): the handle or 0.
int32_t openhandleupdate(const char *name);
// Creates or truncates for writing (quiet).
int32_t createhandle(const char *name, int32_t *handle, int32_t *offset, int32_t *size);
void closehandle(int32_t handle); // handle 0 is ignored
// The same, 1 when DOS closed it without an error (a writer's last check).
int closehandlechecked(int32_t handle);

// Bytes transferred, in chunks of FILECHUNK; 0 on a DOS error. A short
// count (end of file, full disk) is returned as it is: callers that need the
// whole length compare.
int32_t readhandle(int32_t handle, void *buffer, int32_t length);
int32_t writehandle(int32_t handle, const void *buffer, int32_t length);
// New position, or -1 on a DOS error. Method 0 from the start, 1 from the
// current position, 2 from the end.
int32_t dosseek(int32_t handle, int32_t offset, int method);
int32_t seekhandle(int32_t handle, int32_t offset);
// Flushes a handle's data to the disk (DOS commit); 1 on success.
int doscommit(int32_t handle);

// The file's DOS date and time words (bits of the date: 9-15 year - 1980,
// 5-8 month, 0-4 day; of the time: 11-15 hours, 5-10 minutes, 0-4 seconds
// / 2); 1 when the file was there, else both 0.
int getfilestamp(const char *name, uint16_t *date, uint16_t *time);

// DOS calls on names, for the modules of the file layer: 1 on success.
int dosdelete(const char *name);
int dosrename(const char *from, const char *to);

int32_t getfilesizea(const char *name, int fatal);
int32_t getfilesize(const char *name);      // fatal when the file cannot be opened
int32_t getfilesizequiet(const char *name); // 0
int fileexists(const char *name);           // 1 when it opens for reading

// Drives. getcurrentdrive: DOS's current drive (0 = A). getpathdrive:
// drive number (0 = A) of the letter before the first ":", the current
// drive without one, -1 for a character that is not a letter. checkdrive
// (0 = A): 1 when the drive exists. getdiskfree (0 = current, 1 = A): free
// bytes, 0 for an invalid drive.
int getcurrentdrive();
int getpathdrive(const char *path);
int checkdrive(int drive);
int32_t getdiskfree(int drive);

// Whole file into the caller's buffer of capacity bytes: the buffer, or
// null when the file cannot be opened, is larger than capacity or cannot be
// read whole. A cached block of the file's name serves instead of the disk.
void *readfilea(const char *name, void *buffer, int32_t capacity, int fatal);
void *readfile(const char *name, void *buffer, int32_t capacity);
void *readfilequiet(const char *name, void *buffer, int32_t capacity);
