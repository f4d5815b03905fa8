// deftables.h - the league's built-in data: the default roster of every
// team, the All-Star rosters with their positions and the default batting
// orders. The tables are constant data that the program and the data tools
// share, so they live here whole.
#pragma once
#include "playerdb.h"

#include <cstdint>

// A team's default roster: a count and 25 ids, pitchers first, -1 in the
// places beyond the count.
struct DEFAULT_ROSTER {
    uint8_t count;
    int16_t ids[ROSTERPLACES];
};

// The 28 league teams take consecutive ids: per team the first and last
// pitcher and the first and last position player.
struct DEFAULT_RANGE {
    int16_t firstpitcher, lastpitcher, firstplayer, lastplayer;
};
inline constexpr DEFAULT_RANGE DEFAULTRANGES[NUMLEAGUETEAMS] = {
    {0, 10, 303, 316},    {11, 21, 317, 330},   {22, 32, 331, 344},   {33, 44, 345, 357},
    {45, 56, 358, 370},   {57, 67, 371, 384},   {68, 78, 385, 398},   {79, 88, 399, 413},
    {89, 99, 414, 427},   {100, 109, 428, 442}, {110, 119, 443, 457}, {120, 130, 458, 471},
    {131, 139, 472, 487}, {140, 149, 488, 502}, {150, 160, 503, 516}, {161, 171, 517, 530},
    {172, 181, 531, 545}, {182, 192, 546, 559}, {193, 203, 560, 573}, {204, 214, 574, 587},
    {215, 225, 588, 601}, {226, 236, 602, 615}, {237, 248, 616, 628}, {249, 259, 629, 642},
    {260, 271, 643, 655}, {272, 282, 656, 669}, {283, 292, 670, 684}, {293, 302, 685, 699},
};

// The All-Star rosters of teams 28 and 29, slots 0-24.
inline constexpr int16_t ALLSTARIDS[2][ROSTERPLACES] = {
    {68,  110, 141, 33,  66,  77,  87,  43,  118, 489, 385, 373, 320,
     307, 433, 350, 481, 310, 479, 394, 367, 486, 314, 396, 487},
    {152, 162, 151, 161, 150, 172, 197, 281, 159, 657, 547, 505, 604,
     606, 536, 691, 508, 596, 636, 695, 651, 684, 557, 654, 530},
};
// An All-Star plays at the position of his slot, the same for both teams.
inline constexpr uint8_t ALLSTARPOSITIONS[ROSTERPLACES] = {
    POS_P,  POS_P,  POS_P,  POS_P,  POS_P,  POS_P,  POS_P,  POS_P,  POS_P, // slots 0-8
    POS_C,  POS_C,  POS_1B, POS_1B, POS_2B, POS_2B, POS_3B, POS_3B,        // slots 9-16
    POS_SS, POS_SS, POS_LF, POS_LF, POS_CF, POS_CF, POS_RF, POS_RF,        // slots 17-24
};

constexpr int32_t buildrostercount(int team)
{
    if (team >= NUMLEAGUETEAMS) return ROSTERPLACES;
    const DEFAULT_RANGE &r = DEFAULTRANGES[team];
    return (r.lastpitcher - r.firstpitcher + 1) + (r.lastplayer - r.firstplayer + 1);
}

struct DEFAULT_ROSTERS {
    DEFAULT_ROSTER team[NUMLINEUPTEAMS];
};
constexpr DEFAULT_ROSTERS builddefaultrosters()
{
    DEFAULT_ROSTERS t{};
    for (int team = 0; team < NUMLINEUPTEAMS; team++) {
        DEFAULT_ROSTER &r = t.team[team];
        for (int16_t &id : r.ids)
            id = NOPLAYER;
        r.count = (uint8_t)buildrostercount(team);
        if (team >= NUMLEAGUETEAMS) {
            for (int s = 0; s < ROSTERPLACES; s++)
                r.ids[s] = ALLSTARIDS[team - NUMLEAGUETEAMS][s];
            continue;
        }
        const DEFAULT_RANGE &g = DEFAULTRANGES[team];
        int s = 0;
        for (int id = g.firstpitcher; id <= g.lastpitcher; id++)
            r.ids[s++] = (int16_t)id;
        for (int id = g.firstplayer; id <= g.lastplayer; id++)
            r.ids[s++] = (int16_t)id;
    }
    return t;
}
// Teams 0-29.
inline constexpr DEFAULT_ROSTERS defaultrosters = builddefaultrosters();
static_assert(buildrostercount(0) == 25 && buildrostercount(27) == 25);

// A default batting-order place: player id (1023 = the pitcher of the day)
// and position code, where position 1 marks the batting place of the
// pitcher or, under the designated-hitter rule, of the DH.
struct LINEUP_PLACE {
    int16_t id;
    uint8_t position;
};
constexpr int16_t PITCHEROFTHEDAY = 1023;

// The default lineups of teams 0-29 in batting order. League-0 teams list a
// DH at position 1; league-1 teams and both All-Star teams let the pitcher
// bat ninth.
inline constexpr LINEUP_PLACE DEFAULTLINEUPS[NUMLINEUPTEAMS][LINEUPPLACES] = {
    {{314, 7}, {307, 3}, {309, 1}, {305, 2}, {310, 4}, {308, 5}, {303, 0}, {316, 8}, {315, 6}},
    {{325, 3}, {324, 4}, {329, 1}, {320, 2}, {318, 0}, {330, 6}, {323, 5}, {327, 8}, {326, 7}},
    {{341, 7}, {343, 8}, {336, 1}, {337, 5}, {333, 2}, {344, 6}, {335, 3}, {331, 0}, {338, 4}},
    {{350, 5}, {348, 3}, {357, 1}, {356, 8}, {347, 2}, {355, 7}, {354, 6}, {346, 0}, {351, 4}},
    {{368, 7}, {366, 3}, {360, 1}, {367, 6}, {364, 5}, {361, 2}, {370, 8}, {359, 0}, {365, 4}},
    {{381, 6}, {375, 3}, {379, 1}, {373, 2}, {383, 8}, {377, 5}, {372, 0}, {382, 7}, {378, 4}},
    {{396, 7}, {387, 2}, {393, 1}, {388, 3}, {394, 6}, {390, 5}, {397, 8}, {385, 0}, {392, 4}},
    {{403, 3}, {411, 6}, {402, 1}, {410, 7}, {413, 8}, {404, 5}, {401, 2}, {399, 0}, {407, 4}},
    {{417, 3}, {421, 7}, {419, 1}, {423, 6}, {416, 2}, {426, 8}, {418, 5}, {415, 0}, {420, 4}},
    {{433, 3}, {441, 7}, {430, 1}, {439, 6}, {428, 0}, {434, 5}, {436, 2}, {438, 4}, {442, 8}},
    {{446, 3}, {455, 7}, {456, 1}, {457, 8}, {445, 2}, {453, 6}, {449, 5}, {443, 0}, {452, 4}},
    {{467, 7}, {462, 3}, {468, 1}, {460, 2}, {463, 6}, {471, 8}, {459, 0}, {464, 5}, {465, 4}},
    {{482, 6}, {476, 3}, {481, 1}, {486, 7}, {487, 8}, {474, 2}, {478, 5}, {472, 0}, {479, 4}},
    {{499, 7}, {489, 0}, {490, 1}, {491, 2}, {498, 8}, {501, 6}, {494, 5}, {492, 3}, {496, 4}},
    {{515, 7}, {510, 4}, {516, 8}, {505, 2}, {513, 6}, {504, 0}, {506, 3}, {508, 5}, {1023, 1}},
    {{520, 3}, {528, 7}, {530, 8}, {525, 6}, {522, 5}, {519, 2}, {518, 0}, {524, 4}, {1023, 1}},
    {{540, 4}, {536, 3}, {543, 7}, {541, 6}, {534, 2}, {544, 8}, {531, 0}, {538, 5}, {1023, 1}},
    {{557, 7}, {558, 6}, {548, 2}, {555, 8}, {550, 5}, {547, 0}, {552, 3}, {553, 4}, {1023, 1}},
    {{571, 7}, {564, 3}, {562, 2}, {570, 6}, {568, 8}, {565, 5}, {560, 0}, {567, 4}, {1023, 1}},
    {{584, 7}, {576, 3}, {575, 2}, {586, 8}, {582, 6}, {574, 0}, {580, 5}, {581, 4}, {1023, 1}},
    {{599, 6}, {591, 3}, {596, 4}, {601, 8}, {593, 5}, {590, 2}, {597, 7}, {589, 0}, {1023, 1}},
    {{610, 7}, {606, 3}, {604, 2}, {612, 8}, {611, 6}, {607, 5}, {602, 0}, {608, 4}, {1023, 1}},
    {{626, 7}, {623, 6}, {628, 8}, {617, 2}, {620, 5}, {622, 4}, {621, 3}, {616, 0}, {1023, 1}},
    {{642, 8}, {637, 4}, {640, 7}, {639, 6}, {634, 5}, {631, 2}, {630, 0}, {633, 3}, {1023, 1}},
    {{650, 4}, {651, 6}, {654, 8}, {653, 7}, {645, 2}, {647, 5}, {648, 3}, {643, 0}, {1023, 1}},
    {{660, 3}, {669, 7}, {657, 0}, {658, 2}, {668, 8}, {662, 5}, {665, 6}, {663, 4}, {1023, 1}},
    {{680, 6}, {681, 7}, {684, 8}, {675, 5}, {673, 2}, {670, 0}, {677, 4}, {674, 3}, {1023, 1}},
    {{697, 7}, {689, 3}, {695, 6}, {691, 5}, {699, 2}, {698, 8}, {694, 4}, {685, 0}, {1023, 1}},
    {{396, 7}, {350, 5}, {307, 3}, {373, 2}, {394, 6}, {489, 0}, {310, 4}, {486, 8}, {1023, 1}},
    {{684, 7}, {596, 4}, {695, 6}, {505, 2}, {657, 0}, {654, 8}, {691, 5}, {606, 3}, {1023, 1}},
};
