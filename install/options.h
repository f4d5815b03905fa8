// options.h - the install options and destination screen: the proposed
// destination, the install type and play-by-play level with the space each
// needs beside the drive's free space, the path editor and the checks a
// destination passes before the install run.
#pragma once
#include <cstdint>

extern int32_t spaceneeded;      // KB of the chosen install, whole clusters
extern int32_t install_sizes[3]; // KB of the minimum, recommended, maximum
extern int32_t overwrite_ok;     // the user agreed to install over a folder

// Proposes destpath (the first hard drive from C: with room); the probe
// folder it made is named in probe for the caller to remove. Ends the
// program when no drive qualifies: the disk-full message, or, when the
// installer was started from a drive that is not a CD-ROM drive, the
// message to run it from the CD.
void getdefdest(char *probe, int cap);
// getdefdest and the removal of its probe.
void propose_destination();
// The destination drive's free KB; the reading sets the cluster size.
int32_t free_space_kb();
// The three install sizes and spaceneeded for the current choices.
void compute_sizes();
// The check of a destination path (the table of codes: 0 accepted, 8
// back to editing, else the message's code); *stop is where a name scan
// stopped. The overwrite question is asked through ask_overwrite.
int check_destination(char *path, int *stop);
extern int (*ask_overwrite)(const char *path);
// The message lines of a check's code (the drive letter for those that
// name it); an empty second line when there is one line.
void check_message(int code, char letter, const char *path, const char **one, const char **two,
                   char *buffer, int cap);
// Upper-cases a typed character and says whether the path takes it (0
// refuses).
char path_char(char c);
// Runs the screen: 12 a destination was accepted, 13 cancelled.
int install_options();
