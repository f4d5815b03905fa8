// cdrom.h - the CD-ROM drive and its driver: a host folder presented as the
// disc, the driver's services on INT 2Fh (AH = 15h) and its character device
// on INT 21h.
//
// Every regular file below the folder gets an extent of 2048-byte sectors,
// laid out one after another in the order of their upper-cased paths, so a
// sector read returns the file's bytes (the tail of its last sector is
// zeros). The disc's letter is also mapped as a DOS drive, so DOS reads the
// same files.
#pragma once
#include <cstdint>
#include <string>

// Called by pcstart: fits the driver and, when KORVA_CDROM names a folder,
// puts the disc into the drive named by KORVA_CDROM_DRIVE (D by default) at
// the speed of KORVA_CDROM_SPEED.
void pccdrominit();

// Called by pccdrominit and by tests: presents hostfolder as the disc in
// drive letter (A-Z), replacing any disc before. The folder is read now:
// files added later are not on the disc. An empty folder takes the disc out.
// Returns the number of files on the disc, or -1 when the folder cannot be
// read or the letter is not a drive letter (the drive is then empty).
int pcsetcdrom(char letter, const std::string &hostfolder);

// The drive's speed as a multiple of 150 KB per second (75 sectors): each
// sector read moves the virtual clock on by that much before the request
// returns. 0, the default, reads in no time.
void pcsetcdromspeed(int speed);
