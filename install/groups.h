// groups.h - the install groups: what each copies from the disc, where it
// goes and which install types take it, and the program files every install
// copies. The data writers make the disc's install tables from the same
// rows.
#pragma once
#include <cstdint>

constexpr int INSTALLGROUPS = 7;
constexpr int NEEDEDFILES = 4;
constexpr int GROUP_FEGFX = 4;                   // the group whose files the front-end lists pick
constexpr int GROUP_SOUNDS = 1, GROUP_SONGS = 2; // one folder between them

struct GROUP_ROW {
    const char *display; // "Installing %s"
    const char *folder;  // on the disc, under the install folder and for authoring
    uint8_t inrec;       // taken by the recommended and minimum installs
    uint8_t inmax;       // taken by the maximum install
    int16_t limit;       // names its list holds at most
    const char *full;    // the fatal message of a list over its limit
};

inline constexpr GROUP_ROW grouprows[INSTALLGROUPS] = {
    {"Game/Player Art", "art", 1, 1, 100, "Too many art files."},
    {"Game Sounds", "sound", 1, 1, 200, "Too many sound files."},
    {"Game Songs", "sound", 0, 0, 5000, "Too many song files."},
    {"Game Data", "data", 1, 1, 20, "Too many data files."},
    {"Front End Graphics", "fegfx", 1, 1, 200, "Too many fegfx files."},
    {"Stadium Graphics", "stad", 0, 1, 150, "Too many Stad files."},
    {"Modem Files", "modem", 1, 1, 10, "Too many modem files."},
};

// Copied into the install folder itself by every install, in this order.
inline constexpr const char *neededfiles[NEEDEDFILES] = {"KORVA.EXE", "ZIDODO.EXE", "POSITION.DEF",
                                                         "DOS4GW.EXE"};

// The play-by-play archives by level (minimum, recommended, maximum) in the
// disc folder "pbypdata", and the names they take in the install folder.
inline constexpr const char *pbypbigs[3] = {"minpbyp.big", "recpbyp.big", "maxpbyp.big"};
inline constexpr const char *pbypoffs[3] = {"minpbyp.off", "recpbyp.off", "maxpbyp.off"};

// The front-end lists: names at most, characters a name at most, bytes a
// file at most.
constexpr int FEGFXNAMES = 100;
constexpr int FEGFXNAMELEN = 79;
constexpr int FEGFXFILEMAX = 20020;

// The CRC of a file this long or longer is written as 0.
constexpr int32_t CRCMAXFILE = 2097152;
