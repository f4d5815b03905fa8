// leaguegen.h - the writer of the player data base "players.att" and the
// generator of a complete fictional league in it, for tests and the sample
// disc.
//
// The league has the 28 teams of the default rosters (ids 0-302 pitchers,
// 303-699 position players, each team's ids as the default roster gives
// them), from which the two All-Star teams are drawn; the pool of free
// agents starts empty. Names are invented: common given names with surnames
// made of invented syllables. The same seed always gives the same league.
#pragma once
#include "league/playerdb.h"

#include <cstdint>
#include <string>
#include <vector>

// One player with every field unpacked.
struct DB_PLAYER {
    int birthday = 1, birthmonth = 1, birthyear = 70;
    int weight = 190; // pounds, 100-355
    int height = 72;  // inches
    int pro = 1;
    int uniform = 0; // 0-99, 127 for "00"
    int bats = 0;    // 0 right, 1 left, 2 switch
    int position = POS_C;
    int skin = 0;   // 0-3
    int throws = 0; // 1 left-handed
    int age = 27;
    // The ratings 0-7, by what the match reads them for.
    int contact = 0, eye = 0, power = 0, batflag = 0, arm = 0;
    int field1 = 0, fielding = 0, speed = 0, reaction = 0;
    int dbrating[2] = {};
    int armslot = 0, stamina = 0;
    int pitch[8] = {}; // pitch ratings 1-8
    int team = 0;
    uint16_t batting[17] = {}; // DB_BATTING order
    uint16_t pitching[7] = {}; // DB_PITCHING order
    uint16_t speech = 0, stance = 0, hair = 0, cardflag = 0;
    std::string name;
};

// The 108-byte record of a player. The weight is stored modulo 256, which
// the reader takes as 256 more below 100; a weight outside 100-355 is held
// to that range. A name is cut to 31 characters.
PLAYER_DB_REC dbrecord(const DB_PLAYER &player);
// The records one after another, as the file holds them.
std::vector<uint8_t> playerdbbytes(const std::vector<DB_PLAYER> &players);

constexpr uint32_t LEAGUESEED = 1997;
// The 700 players of the league, record index = player id.
std::vector<DB_PLAYER> makeleague(uint32_t seed = LEAGUESEED);
// makeleague written as a file; 1 on success, else a message naming the
// file goes to stderr.
int writeleague(const std::string &path, uint32_t seed = LEAGUESEED);
