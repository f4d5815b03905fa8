// dosutil.h - the DOS services the installer calls by name or drive that
// the library's file layer does not offer: drives, current folders and
// folders made and removed.
#pragma once
#include <cstdint>

// Makes a drive current (0 = A:); the number of drives DOS reports.
int dos_select_disk(int drive);
// The current drive, 0 = A:.
int dos_current_drive();
// The current folder of a drive (0 the current drive, 1 = A:) without the
// drive and leading backslash, into out of cap bytes; 1 on success.
int dos_current_folder(int drive, char *out, int cap);
// 1 when DOS did it.
int dos_chdir(const char *path);
int dos_mkdir(const char *path);
int dos_rmdir(const char *path);

// The DOS disk-free reading (function 36h): total and available clusters,
// sectors per cluster, bytes per sector.
struct DISK_FREE {
    uint16_t total_clusters;
    uint16_t avail_clusters;
    uint16_t sectors_per_cluster;
    uint16_t bytes_per_sector;
};
// drive 0 the current, 1 = A:; 0 when DOS knows no such drive.
int dos_disk_free(int drive, DISK_FREE *out);
// Deletes a file; 1 when DOS did it.
int dos_delete(const char *path);
// 1 when the path names a folder.
int dos_is_folder(const char *path);
