// discpics.h - the sample disc's presentation pictures: the legal, league
// licence, players' association, merchandise and title screens, the home
// run derby's loading picture, and the versus picture with the 31 team
// logos in the two team banks.
//
// Every picture is one 8-bit shape with its 6-bit palette record attached,
// stored at the place on the 640 x 480 screen where it is drawn. The versus
// picture paints only with entries 0-63, since the loading screen lays the
// visitors' logo colours into entries 64-159 and the home logo's into
// 160-254; the logos of "team_a.fsh" paint only with 64-159, those of
// "team_b.fsh" only with 160-254. Entry 255 is transparent everywhere.
#pragma once
#include "discart.h"

#include <string>

constexpr int LOGOSIZE = 176;
constexpr int LOGOCOUNT = 31; // teams 0-30: "mn00" .. "mn30"
// Where the loading screen's logos stand: the visitors' on the left.
constexpr int LOGOVISITORX = 72, LOGOHOMEX = 392, LOGOY = 150;

// The bank of a front-end file name ("legal.fsh", "team_a.fsh", ...); 0
// with the reason in error for a name that is not one of them.
int makepicturebank(const ARTFONTS &fonts, const std::string &name, BYTES &bank,
                    std::string &error);

// A club's two colours (0xRRGGBB): which 0 the badge's body, 1 its
// lettering; teams 0-30.
uint32_t teamcolour(int team, int which);

// The team's abbreviation as the front end's text table gives it, without
// its trailing blank; "FA" for the free agents (team 30).
std::string teamabbrev(int team);
