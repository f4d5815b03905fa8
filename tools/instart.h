// instart.h - the installer's files on the sample disc: the interface bank
// "iart\install.fsh" (the background with the screen palette and the 42
// tagged buttons, arrows, thumb and pointer), its four fonts
// "iart\slick44.ffn", "slick22.ffn", "slick18.ffn", "slick14.ffn" (blended,
// with the code page 437 letters), the library pointer bank "mouse.fsh",
// the README texts "readme\ENGLISH" ... "readme\ITALIANO" and the program
// marker "INSTALL.EXE" (in the disc's root and in "BASEBALL\", where the
// batch file of an install calls it).
#pragma once
#include "discart.h"

#include <string>
#include <vector>

// The interface colours the installer's text uses, as palette indices of
// the background's palette.
constexpr int INSTCOLOUR_BLACK = 0;
constexpr int INSTCOLOUR_RED = 251;
constexpr int INSTCOLOUR_GREY = 196;
constexpr int INSTCOLOUR_YELLOW = 121;
constexpr int INSTCOLOUR_WHITE = 77;

// One file of the installer: its path on the disc and its bytes.
struct INSTFILE {
    std::string path; // relative, with slashes
    BYTES data;
};
// Every file above; 0 with the reason in error.
int makeinstallerfiles(std::vector<INSTFILE> &files, std::string &error);
// Pieces for tests: the bank, a font by its pixel size, a README by its
// language's upper-case name.
int makeinstallbank(BYTES &bank, std::string &error);
int makeslickfont(int size, BYTES &font, std::string &error);
std::string readmetext(const std::string &language);
