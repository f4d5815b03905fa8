// prefs.h - the preferences file "preferen.cfg": the display mode and the
// five detail flags kept between matches.
#pragma once
#include <cstdint>

#pragma pack(push, 1)
struct PREFERENCES {
    int8_t dispmode;  // 0 320x200, 1 640x480
    int8_t detail[5]; // flat stands, flat sky and ground, no shadows, flat field, moving-view rule
    uint8_t zero[2];
    int32_t spare;     // 0
    int32_t formattag; // PREFSTAG
};
#pragma pack(pop)
static_assert(sizeof(PREFERENCES) == 16);
constexpr int32_t PREFSTAG = 0xC928;
extern const char PREFSFILE[]; // "preferen.cfg", in the current folder

// The detail flags: 1 flat stadium polygons, 2 flat sky and ground, 3 no
// player shadows, 4 flat field polygons; 5 the reductions apply only while
// the background is not cached ("Details Off on Fielding Only").
extern int32_t detailflags[5];

// The fielding-camera panel's current item (1 + gv.fieldcam after loading).
extern int32_t fieldcamitem;

// Before a normal match, after SetDisplayMode.
void LoadPreferences();
// Before a home run derby instead: 640x480, details on, nothing read or
// written.
void DefaultPreferences();
void SavePreferences();
