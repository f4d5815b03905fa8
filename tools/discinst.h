// discinst.h - the installer's tables on the sample disc, made from what
// the disc and the prepared install folder hold: the groups' name lists
// "instdatz.dat", the front-end lists "minfegfx.dat" and "recfegfx.dat",
// "pbypdata\pbypinfo.dat", "LENGTHS.DAT", "CRCVALS.DAT", "FNAMES.DAT" and
// "INSTGRPS.DAT"; and the files only an install uses: the programs
// "KORVA.EXE" and "ZIDODO.EXE", "KORVA.ICO", "KORVA.PIF", the card test's
// "sound\check.asf" and the play-by-play archives where no other writer
// made them.
#pragma once
#include "packwrite.h"

#include <string>
#include <vector>

// The members of each install group, in the order the tables list them.
struct DISCGROUPS {
    std::vector<std::string> names[7];
    std::vector<std::string> minfegfx, recfegfx;
};

// Runs last, when every other file of the disc and the install folder is
// written; 0 with the reason in error (a group over its limit, a name not
// 8.3, an empty file, which the length table cannot describe).
int makeinstalltables(const std::string &disc, const std::string &install, std::string &error);
// The groups as the disc and the install folder give them.
int discgroups(const std::string &disc, const std::string &install, DISCGROUPS &groups,
               std::string &error);
// The program information file of the shortcut, its program and icon
// fields naming the disc's copies.
BYTES pifbytes();
