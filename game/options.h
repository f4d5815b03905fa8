// options.h - the game-options record gv: the first 45 bytes of the master
// save, so its layout is a file format (byte-packed, little-endian).
#pragma once
#include <cstdint>

#pragma pack(push, 1)
struct GAME_OPTIONS {
    uint8_t mode;            // 0 single games, 1 season, 2 playoffs
    uint8_t innings;         // innings index: innings = 2 x index + 1
    uint8_t injuries;        // 0 off; 1, 2, 3 cap at 1, 3, 7 days; 4 no cap
    uint8_t fieldcam;        // 0 low, 1 medium, 2 high follow, 3 automatic
    uint8_t batcam;          // 0 low, 1 medium, 2 high
    uint8_t musicvol;        // 0..127
    uint8_t crowdvol;        // 0..127
    uint8_t sfxvol;          // 0..127
    uint8_t speechvol;       // 0..127
    uint8_t lastinnings;     // innings index of the previous visit to the screens
    uint8_t lasthome;        // home team of the previous visit
    uint8_t lastaway;        // visiting team of the previous visit
    uint8_t series[5];       // length index, innings index, injuries, two teams
    uint8_t playoffs;        // length index of the four first series
    uint8_t playofflenlea;   // length index of the league series
    uint8_t playofflenwor;   // length index of the final series
    uint8_t playoffinnings;  // innings index
    uint8_t playoffinjuries; // injury level
    uint8_t season[3];       // length index, innings index, injury level
    uint8_t derby[4];        // derby choices; byte 3 a derby was completed
    uint32_t options;        // GVO_ bits
    int32_t dhleague1;       // DH rule for home games of league-1 teams
    int32_t dhleague0;       // DH rule for home games of league-0 teams
    uint32_t flags;          // GVF_ bits
};
#pragma pack(pop)
static_assert(sizeof(GAME_OPTIONS) == 45);

extern GAME_OPTIONS gv;

enum : uint32_t {
    GVF_DH = 1u << 0,     // DH in this game
    GVF_TYPE = 0xFu << 1, // the game type, GAME_TYPE
    GVF_MASTER = 1u << 5, // the master save is in use
    GVF_MUSIC = 3u << 6,  // music set
    GVF_WIND = 1u << 8,
    GVF_NIGHT = 1u << 9,
    GVF_FIXEDCAM = 1u << 10, // the zone camera is chosen
    GVO_LEVEL = 3u << 4,     // options level 0..3 in gv.options
};

enum GAME_TYPE : int32_t {
    GT_EXHIBITION = 0,
    GT_SEASON = 1,
    GT_SERIES = 2,
    GT_ALLSTARS = 3,
    GT_DERBY = 4,
    GT_DEMO = 5,
    GT_MODEM = 6,
    GT_PLAYOFFS = 7,
};

// gv.type, bits 1-4 of gv.flags.
inline int32_t GetGameType()
{
    return (int32_t)((gv.flags & GVF_TYPE) >> 1);
}
inline void SetGameType(int32_t type)
{
    gv.flags = (gv.flags & ~GVF_TYPE) | (((uint32_t)type << 1) & GVF_TYPE);
}

// The defaults of every field; bits 0 (DH) and 5 (master in use) of the
// flags keep their values.
void SetDefaultOptions();

// The choices that the screens restore from gv (league mode, the previous
// visit's innings and teams) come back from the master save file as they
// were written; values outside their ranges (mode 0..2, innings index 0..4,
// teams 0..29) are pulled to the nearest end before use.
void ClampOptions();

// This machine's options while a link game plays with the other's: the
// answering machine keeps its own here and the program top puts them back
// after the game.
struct SAVED_OPTIONS {
    int32_t level;   // bits 4-5 of gv.options
    int32_t option3; // bit 3 of gv.options
    int32_t wind;
    int32_t dh;
    int32_t dhleague1;
    int32_t dhleague0;
    int32_t night;
};
extern SAVED_OPTIONS savedoptions;
extern int32_t optionsborrowed;
