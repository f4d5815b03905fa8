// seasonrun.h - a whole season played by the quick simulator, headless, as
// the schedule screen would play it with every team left to the computer:
// the All-Star game handed to the computer, then day by day every place
// launched, simulated and recorded, and the day advanced until the
// playoffs are seeded. The checks of what a season must keep run on the
// way and at the end.
//
// It runs on the PC already started, with the player data base and the
// season files in its data folder; it opens season slot 0 of the master
// save.
#pragma once
#include "game/player.h"
#include "league/season.h"

#include <cstdint>
#include <string>
#include <vector>

struct SEASON_RUN {
    int32_t games = 0;       // simulated
    int32_t days = 0;        // of the schedule in the end
    int32_t tiebreaks = 0;   // games added for ties
    int32_t winners[8] = {}; // by WINNER_SLOT
    int32_t pairs[4][2] = {}; // the first round as seeded: team A, team B
    int64_t runs = 0, hits = 0, homeruns = 0, strikeouts = 0, walks = 0, plateappearances = 0;
    int64_t atbats = 0, doubles = 0, triples = 0, errors = 0, stolen = 0;
    int32_t besteras[2] = {};  // the ERA leader of each league, x 100; 0 none qualified
    int32_t hrleaders[2] = {}; // the most home runs in each league
    // Players' counters that reached the largest value they hold, by kind.
    int32_t fullbatting[NUMBATCOUNTERS] = {}, fullpitching[NUMPITCOUNTERS] = {};
    // The qualified batters of the league by the sum of their contact, eye
    // and power ratings: the top fifth's figures (0) beside the bottom
    // fifth's (1).
    struct FIFTH {
        int32_t batters = 0;
        int64_t atbats = 0, hits = 0, homeruns = 0, strikeouts = 0, walks = 0;
    } fifths[2];
    int32_t injuredplayed = 0; // lineup places given to a badly hurt player
    std::vector<std::string> faults;
    std::vector<std::string> notes; // what the figures cannot show, not a fault
};

// The fault in the decision of a playoff place that the season names, as
// it stands at that decision, else an empty text. Judged on the schedule's
// places alone: the winner is eligible (for a wild card, its league's three
// division winners are known and it is not one of them), and no other
// eligible team can still reach its wins minus losses with the games the
// schedule holds for the two; level records pass only when neither has a
// game left and the schedule is full, so that no tie can be played off,
// and then the winner has the better run difference (or the same and comes
// first).
std::string slotdecisionfault(const SEASON_REC &s, int32_t slot);

// Plays the season of the length index (0-3) at the injury level and
// number of innings, the shared random numbers seeded with seed.
SEASON_RUN runseason(int32_t length, int32_t injuries, int32_t innings, uint32_t seed);
// The figures of a run, a few lines.
std::string seasonrunreport(const SEASON_RUN &run);
