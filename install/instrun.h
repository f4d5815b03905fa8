// instrun.h - the install run: the summary or the warning page and the
// confirmation, the copy of the chosen groups, the play-by-play archives and
// the program files with the progress bar, the settings files, and the
// Windows 95 shortcut.
#pragma once
#include <cstdint>

extern int32_t total;         // KB the run copies
extern int64_t copied;        // bytes written (and of files that needed no copy)
extern int32_t copy_abort;    // 0 running, 1 Esc held, 2 the drive is full
extern int32_t copy_failures; // files not copied whole
extern int32_t file_index;    // position in the length table

// 12 the run took place, 13 the user did not confirm.
int run_install();
// 1 when the group's entries are used up, 0 when the copy was aborted.
int copy_group(const char *destination, const char *source, char *const *names);
// Copies one file; expected -1 takes the file's length table entry.
void copy_file(const char *destination, const char *source, int32_t expected);
void delete_old_install();
void show_status(const char *text, int prefix);
void show_progress();
void make_path(const char *path);
// The KB total of the current choices, from exact sizes.
int32_t copy_total();
// The run's copy buffer, reserved for the run (and tests).
void reserve_copy_buffer();
void free_copy_buffer();
// The install flow of the main menu's third row.
void install_flow_run();
