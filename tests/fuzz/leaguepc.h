// leaguepc.h - what the league's targets share on the match's PC: the
// sample league's player data base, and drive C: cleared of the master
// saves (and their set-aside copies) an earlier input left.
#pragma once
#include "matchpc.h"
#include "leaguegen.h"
#include "league/playerdb.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

inline const std::vector<uint8_t> &sampledatabase()
{
    static const std::vector<uint8_t> bytes = playerdbbytes(makeleague());
    return bytes;
}

inline void clearsaves()
{
    for (const auto &entry : std::filesystem::directory_iterator(matchdrive())) {
        std::string name = entry.path().filename().string();
        if (name.rfind("KVMASTER", 0) == 0) std::filesystem::remove(entry.path());
    }
}
