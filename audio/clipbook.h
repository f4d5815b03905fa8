// clipbook.h - where the commentary's clip lists lie among the clip
// numbers. The calls index these lists; the sample disc's writer speaks
// each number's text from the same places, so what a call queues and what
// the clip says stay together.
#pragma once
#include <cstdint>

// The rows of the two-club phrases' tables and the columns of the phrase
// table by column.
constexpr int32_t PAIRROWS = 8;
constexpr int32_t PHRASECOLUMNS = 10;

enum CLIP_LIST : int32_t {
    CLIP_PAUSE = 0,
    CLIP_LEADOFF = 1,        // 4 lists x 30 club rows (leadoffcliprow)
    CLIP_HFORAB = 121,       // 119: h for ab, by h then ab (ab 1..14)
    CLIP_BATRUNS = 240,      // 2 variants x 3: runs 1..3
    CLIP_BATSTEALS = 246,    // 5: 3, 4, 5, 6-7, 8 and more
    CLIP_BATHOMERS = 251,    // 2 variants x 3: home runs 1..3, then 4 and more
    CLIP_BATRBI = 258,       // 12: 1..10, 11-14, 15 and more
    CLIP_INTRO = 270,        // 11 plain introductions
    CLIP_HITBYPITCH = 281,   // 4
    CLIP_BALLFOUR = 285,     // 8
    CLIP_CALLEDTHREE = 293,  // 6
    CLIP_SWUNGTHREE = 299,   // 7
    CLIP_THIRDOUTK = 306,    // 3
    CLIP_KREMARK = 309,      // 20 strikeout remarks
    CLIP_WALKREMARK = 329,   // 11 walk remarks
    CLIP_PITCHDESC = 340,    // 3 rows x 9 pitch types x 4 columns
    CLIP_PITCHGENERAL = 448, // 4
    CLIP_HFORAB2 = 452,      // 119, laid out as CLIP_HFORAB
    CLIP_COUNT = 582,        // 12: 3 x balls + strikes
    CLIP_LASTKIND = 594,     // 8 groups x 11 inning rows
    CLIP_HOMERSTODAY = 682,  // 9 (1..8 used)
    CLIP_LASTSCORE = 691,    // 2 lists x 11 inning rows
    CLIP_RUNSTODAY = 713,    // 5 (1..4 used)
    CLIP_LASTRUNNERS = 718,  // 3 groups x 11 inning rows
    CLIP_STEALSTODAY = 751,  // 4 (1..3 used)
    CLIP_LASTHIT = 755,      // 11 inning rows
    CLIP_RUNNERGOING = 766,  // 4
    CLIP_BATTED = 770,       // 6 kinds x 10 zones
    CLIP_BATTEDPHRASE = 830, // 21
    CLIP_SINGLE = 851,       // 8
    CLIP_CLUBHITS = 859,     // 11: club hits 3..12, 13 and more
    CLIP_PLAINSINGLE = 870,  // 6
    CLIP_DOUBLE = 876,       // 5
    CLIP_TRIPLE = 881,       // 5
    CLIP_REMARK = 886,       // 6 remarks
    CLIP_COUNTEDA5 = 892,    // 5: counts 0..3, 4 and more, said before a name
    CLIP_COUNTEDA4 = 897,    // 4: counts 0..2, 3 and more
    CLIP_RESULTREMARK = 915, // 15
    CLIP_DEEPDRIVE = 954,    // 954..971: drives, home runs, their ends
    CLIP_CATCH = 972,        // 13, then 4766..4775
    CLIP_PLAYATBASE = 985,   // 13, then 4828..4839
    CLIP_THROW = 998,        // 998..1001: first, second, third, home
    CLIP_COLUMN = 1002,      // 2 rows x PHRASECOLUMNS
    CLIP_COLUMNEND = 1022,   // 3
    CLIP_BUNT = 1046,        // 1046..1048
    CLIP_COUNTEDB12 = 1049,  // 12: counts 0..10, 11 and more
    CLIP_COUNTEDB22 = 1061,  // 22: counts 0..20, 21 and more
    CLIP_DOUBLEBYOTHERS = 1085,
    CLIP_HOMERUN = 1092,   // 26, then 4820..4827
    CLIP_RBIHIT = 1118,    // 4
    CLIP_BUNT2 = 1124,     // 6
    CLIP_PAIRPLAIN = 1130, // 7 (entries 2, 3 and 6 said)
    CLIP_PAIRLATE = 1137,  // 7 (entries 0, 1 and 6 said)
    CLIP_PAIRONE = 1144,   // PAIRROWS
    CLIP_SITUATION = 1183, // 3 outs x 7 columns
    CLIP_THREEOUTS = 1204,
    CLIP_THIRDBASEMAN = 1208, // 1208, 1209
    CLIP_DOUBLEPLAY = 1210,   // 1210..1217
    CLIP_ERROR = 1218,        // 8
    CLIP_SIDERETIRED = 1226,  // 1226..1237
    CLIP_INNING = 1238,       // 2 x 10
    CLIP_TIE = 1256,          // 31: tied at 0..30
    CLIP_LEAD = 1287,         // 30: ahead by 1..30
    CLIP_TRAIL = 1317,        // 30: behind by 1..30
    CLIP_CLUBLEADS = 1347,    // 30 club rows
    CLIP_CLUBTRAILS = 1377,   // 30 club rows
    CLIP_MIDINNING = 1416,    // 1416..1419, then 1420 + inning row (10)
    CLIP_SEVENTH = 1430,      // 3
    CLIP_VICTORY = 1433,      // 30 club rows
    CLIP_CLOSING = 1463,      // 2
    CLIP_ENDING6 = 1465,
    CLIP_LINEUP = 1466,       // 5 groups x 2
    CLIP_NEWPITCHER = 1498,   // 1498..1528: substitutes and pitching changes
    CLIP_INJURY = 1529,       // 1529..1535
    CLIP_COLLISION = 1536,    // 4
    CLIP_MARGIN = 1569,       // 32: won by 0..31
    CLIP_ENDINGS = 1601,      // 4: ending kinds 1..4
    CLIP_WINNERENDING = 1605, // 30 club rows
    CLIP_ENDING5 = 1635,      // 3
    CLIP_FINALSCORE = 1638,
    CLIP_FINALHOME = 1639,     // 30 club rows x 11 scores
    CLIP_FINALVISITORS = 1969, // 30 club rows x 11 scores
    CLIP_SCORETIE = 2299,      // 12: tied at 0..10, and more
    CLIP_SCOREPAIR = 2311,     // 45: by low then high, 1 <= low < high <= 10
    CLIP_PAIRROW = 2356,       // PAIRROWS x 4
    CLIP_PAIRCLUB1 = 2388,     // 30 club rows
    CLIP_CLUBNAME = 2418,      // 30 club rows
    CLIP_PAIRCLUB2 = 2448,     // 30 club rows
    CLIP_POSITION = 4581,      // 3 forms x 10 positions
    CLIP_FIXEDNAMES = 4611,    // 4611..4748: names of the fixed file
    CLIP_FOUL = 4749,          // 4749..4764
    CLIP_BATTEDLEAD = 4765,
    CLIP_CLUBPITCHING = 4776,  // 30 club rows
    CLIP_INNINGSPECIAL = 4846, // 4846, 4847
    CLIP_PAIRTWO = 4848,       // 3 kinds x PAIRROWS x 2
    CLIP_NEARLINE = 4902,
    CLIP_LAST = 4904,
};

// The h-for-ab entry of a table laid out by h then ab: -1 outside it.
int32_t HitsForAtBatsEntry(int32_t hits, int32_t atbats);
// The batted-ball table's entry of a kind 0..5 and zone 0..9 (an offset from
// CLIP_BATTED), -1 where the table sends the call to kind 0's clip.
int32_t BattedBallEntry(int32_t kind, int32_t zone);
