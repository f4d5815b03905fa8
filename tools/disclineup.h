// disclineup.h - the sample disc's lineup editor and player cards: the
// editor's bank "defroste.fsh", the scroll arrows "aarow.fsh", the 30 gold
// team plaques "goldteam.fsh", the 31 small round logos "slogo.fsh", and
// the player photos "BPICT00.fsh" .. "BPICT27.fsh" and "BPICT30.fsh".
//
// The arrows, plaques and small logos are shown on many screens, so they
// paint only with the menus' common entries 0-63. The editor's art paints
// with its own 64-127 as every menu; entry 88 is the colour of the row that
// is both chosen and marked. A photo paints only with entries 193-254, which
// its own palette fills and the card's screen loads for it: one bank a
// team, its frames "mn00" .. "mn24" by default roster slot, each a drawn
// face of the player (his skin and hair from the league's data base, the
// cap and shirt in the club's colours, the rest varied by a number of the
// player's own), the same bytes every run.
#pragma once
#include "discart.h"

#include <string>
#include <vector>

constexpr int PHOTOW = 192, PHOTOH = 232;
constexpr int PHOTOFIRST = 193, PHOTOEND = 255; // entries 193-254
constexpr int LINEUPBOTHINK = 88;

// The bank of one of the names above; 0 with the reason in error for any
// other name.
int makelineupbank(const ARTFONTS &fonts, const std::string &name, BYTES &bank,
                   std::string &error);
// The pictures of such a bank as the writer makes them.
int lineuppictures(const ARTFONTS &fonts, const std::string &name, std::vector<SHPIMAGE> &shapes,
                   std::string &error);
// The names makelineupbank makes, in the order the disc lists them.
std::vector<std::string> lineupbanknames();
// One photo: the player at default roster slot of team (0-27, 30).
SHPIMAGE playerphoto(int team, int slot);
