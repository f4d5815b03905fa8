// animdata.cpp - the animation set: one descriptor and one script row per
// animation (the row comment names what it shows), the root-motion tables,
// and the names of the archive, the stance packs and the fireworks banks.
#include "loadani.h"

const char ANIMARCHIVE[] = "fish.viv";
const char LOWANIMARCHIVE[] = "lfish.viv";
const char *const stancepacks[STANCEPACKS] = {"b-closed.qfs", "b-even.qfs", "b-open.qfs",
                                              "l-closed.qfs", "l-even.qfs", "l-open.qfs"};
const char *const fireworkbanks[2] = {"firwrk01.fsh", "firwrk02.fsh"};
const char *const fireworktags[2] = {"f100", "f200"};

// ---- root motion ---------------------------------------------------------
//
// The runner's five tables are written as positions at half scale along z
// (PrepareMotionTables turns them into doubled deltas once a run); the
// fielders' five are written as deltas. Absolute headings move along z
// turned by the heading (0 home to first, 256 third to home, 512 second to
// third, 768 first to second); the tables whose heading has bit 1024 set
// are written so that, turned by the heading for direction 0, they point
// the way the figure travels: forward is (-1, +1), back (+1, -1).

// Lead-off shuffle: three shuffles out, about 7 1/2 feet.
MOTION_STEP leadoffsteps[17] = {{0, 0},  {0, 3},  {0, 8},  {0, 14}, {0, 19}, {0, 21},
                                {0, 22}, {0, 25}, {0, 30}, {0, 36}, {0, 41}, {0, 43},
                                {0, 44}, {0, 47}, {0, 52}, {0, 57}, {0, 60}};
// Feet-first slide, fast and slowing, about 9 feet.
MOTION_STEP slidesteps[13] = {{0, 0},  {0, 10}, {0, 20}, {0, 29}, {0, 38}, {0, 46}, {0, 53},
                              {0, 59}, {0, 64}, {0, 68}, {0, 71}, {0, 73}, {0, 74}};
// Head-first dive back to the bag, about 8 feet.
MOTION_STEP divesteps[16] = {{0, 0},  {0, 6},  {0, 13}, {0, 21}, {0, 29}, {0, 37},
                             {0, 44}, {0, 50}, {0, 55}, {0, 59}, {0, 62}, {0, 64},
                             {0, 65}, {0, 66}, {0, 66}, {0, 66}};
// Slowing up from a run, about 6 feet.
MOTION_STEP sloupsteps[12] = {{0, 0},  {0, 9},  {0, 17}, {0, 24}, {0, 30}, {0, 35},
                              {0, 39}, {0, 42}, {0, 44}, {0, 45}, {0, 46}, {0, 46}};
// Skid to a stop, 3 feet.
MOTION_STEP skidsteps[8] = {{0, 0}, {0, 7}, {0, 13}, {0, 18}, {0, 21}, {0, 23}, {0, 24}, {0, 24}};

// The step into an overhand throw; heading 600 + 128 x direction.
MOTION_STEP throwsteps[10] = {{0, 0},  {0, 0}, {6, -1}, {8, -2}, {8, -2},
                              {6, -1}, {2, 0}, {0, 0},  {0, 0},  {0, 0}};
// The crow hop of an outfielder's long throw.
MOTION_STEP hopsteps[14] = {{0, 0}, {0, 4}, {0, 8}, {0, 10}, {0, 8}, {0, 6}, {0, 4},
                            {0, 2}, {0, 1}, {0, 0}, {0, 0},  {0, 0}, {0, 0}, {0, 0}};
// Knocked back by a collision, then up again.
MOTION_STEP collidesteps[22] = {
    {0, 0}, {6, -6}, {7, -7}, {7, -7}, {6, -6}, {4, -4}, {3, -3}, {1, -1}, {0, 0}, {0, 0}, {0, 0},
    {0, 0}, {0, 0},  {0, 0},  {0, 0},  {0, 0},  {0, 0},  {0, 0},  {0, 0},  {0, 0}, {0, 0}, {0, 0}};
// Diving at a line drive; heading 640 + 128 x direction.
MOTION_STEP linedrivesteps[21] = {{0, 0},  {4, 0}, {6, 0}, {8, 0}, {10, 0}, {12, 0}, {12, 0},
                                  {10, 0}, {8, 0}, {6, 0}, {4, 0}, {2, 0},  {1, 0},  {0, 0},
                                  {0, 0},  {0, 0}, {0, 0}, {0, 0}, {0, 0},  {0, 0},  {0, 0}};
// A lunge at a ground ball.
MOTION_STEP lungesteps[4] = {{0, 0}, {-4, 4}, {-3, 3}, {-1, 1}};

// Stored as positions: PrepareMotionTables converts exactly these.
MOTION_STEP *const positiontables[5] = {leadoffsteps, slidesteps, divesteps, sloupsteps, skidsteps};
const int32_t positioncounts[5] = {17, 13, 16, 12, 8};

namespace
{

// One record a descriptor, named by its id.
ROOT_MOTION rm16 = {17, 768, leadoffsteps};
ROOT_MOTION rm17 = {17, 512, leadoffsteps};
ROOT_MOTION rm18 = {17, 256, leadoffsteps};
ROOT_MOTION rm19 = {17, 256, leadoffsteps};
ROOT_MOTION rm20 = {17, 0, leadoffsteps};
ROOT_MOTION rm21 = {17, 768, leadoffsteps};
ROOT_MOTION rm25 = {13, 768, slidesteps};
ROOT_MOTION rm26 = {13, 512, slidesteps};
ROOT_MOTION rm27 = {13, 256, slidesteps};
ROOT_MOTION rm28 = {16, 768, divesteps};
ROOT_MOTION rm29 = {16, 512, divesteps};
ROOT_MOTION rm30 = {16, 256, divesteps};
ROOT_MOTION rm31 = {16, 0, divesteps};
ROOT_MOTION rm32 = {12, 0, sloupsteps};
ROOT_MOTION rm33 = {12, 768, sloupsteps};
ROOT_MOTION rm34 = {12, 512, sloupsteps};
ROOT_MOTION rm35 = {12, 256, sloupsteps};
ROOT_MOTION rm36 = {8, 768, skidsteps};
ROOT_MOTION rm37 = {8, 256, skidsteps};
ROOT_MOTION rm38 = {8, 512, skidsteps};
ROOT_MOTION rm39 = {8, 0, skidsteps};
ROOT_MOTION rm40 = {8, 256, skidsteps};
ROOT_MOTION rm41 = {8, 768, skidsteps};
ROOT_MOTION rm52 = {10, 1624, throwsteps};
ROOT_MOTION rm53 = {14, 256, hopsteps};
ROOT_MOTION rm54 = {14, 512, hopsteps};
ROOT_MOTION rm55 = {14, 768, hopsteps};
ROOT_MOTION rm59 = {22, 1024, collidesteps};
ROOT_MOTION rm62 = {21, 1664, linedrivesteps};
ROOT_MOTION rm63 = {4, 1024, lungesteps};

constexpr int32_t F = FIELDSCALE, P = PITCHERSCALE, B = BATTERSCALE;

} // namespace

// ---- descriptors ---------------------------------------------------------

ANIM_DESC animtable[MAX_ANIMS] = {
    // frames, views, ticks, flags, scale, root motion
    {8, 5, 5, 1, F, nullptr, 0},   // 0 catcher runs
    {9, 5, 4, 16, F, nullptr, 0},  // 1 catcher throws
    {4, 5, 6, 0, F, nullptr, 0},   // 2 catcher picks the ball up
    {4, 5, 4, 0, F, nullptr, 0},   // 3 catcher catches
    {3, 5, 4, 16, F, nullptr, 0},  // 4 catcher catches, short
    {1, 5, 6, 0, F, nullptr, 0},   // 5 catcher's crouch
    {11, 1, 6, 16, F, nullptr, 0}, // 6 catcher catches a pop-up
    {1, 1, 6, 0, F, nullptr, 0},   // 7 catcher's crouch behind the plate
    {9, 1, 6, 0, F, nullptr, 0},   // 8 catcher's toss to the pitcher
    {8, 5, 4, 1, F, nullptr, 0},   // 9 runner runs
    {8, 1, 4, 1, F, nullptr, 0},   // 10 runner sprints
    {8, 1, 4, 1, F, nullptr, 0},   // 11
    {8, 1, 4, 65, F, nullptr, 0},  // 12
    {8, 1, 4, 65, F, nullptr, 0},  // 13
    {1, 5, 4, 0, F, nullptr, 0},   // 14 runner lies after a dive
    {8, 5, 4, 1, F, nullptr, 0},   // 15 runner walks
    {17, 1, 4, 64, F, &rm16, 0},   // 16 lead-off at first
    {17, 1, 4, 0, F, &rm17, 0},    // 17 lead-off at second
    {17, 1, 4, 0, F, &rm18, 0},    // 18 lead-off at third
    {17, 1, 6, 64, F, &rm19, 0},   // 19 back to the bag
    {17, 1, 6, 0, F, &rm20, 0},    // 20
    {17, 1, 6, 0, F, &rm21, 0},    // 21
    {13, 1, 6, 65, F, nullptr, 0}, // 22 runner leans off the bag
    {13, 1, 6, 1, F, nullptr, 0},  // 23
    {13, 1, 6, 1, F, nullptr, 0},  // 24
    {13, 1, 4, 80, F, &rm25, 0},   // 25 runner slides
    {13, 1, 4, 80, F, &rm26, 0},   // 26
    {13, 1, 4, 16, F, &rm27, 0},   // 27
    {16, 1, 6, 80, F, &rm28, 0},   // 28 runner dives back
    {16, 1, 6, 80, F, &rm29, 0},   // 29
    {16, 1, 6, 16, F, &rm30, 0},   // 30
    {16, 1, 6, 16, F, &rm31, 0},   // 31
    {12, 1, 4, 16, F, &rm32, 0},   // 32 runner slows up
    {12, 1, 4, 80, F, &rm33, 0},   // 33
    {12, 1, 4, 80, F, &rm34, 0},   // 34
    {12, 1, 4, 16, F, &rm35, 0},   // 35
    {8, 1, 6, 80, F, &rm36, 0},    // 36 runner skids to a stop
    {8, 1, 6, 16, F, &rm37, 0},    // 37
    {8, 1, 6, 80, F, &rm38, 0},    // 38
    {8, 1, 6, 16, F, &rm39, 0},    // 39
    {8, 1, 6, 80, F, &rm40, 0},    // 40
    {8, 1, 6, 16, F, &rm41, 0},    // 41
    {14, 1, 6, 0, F, nullptr, 0},  // 42 runner brushes himself off, at second
    {14, 1, 6, 0, F, nullptr, 0},  // 43 at third
    {1, 5, 2, 0, F, nullptr, 0},   // 44 fielder stands ready
    {3, 5, 8, 0, F, nullptr, 0},   // 45 fielder crouches
    {3, 5, 8, 0, F, nullptr, 0},   // 46 fielder rises
    {8, 5, 4, 1, F, nullptr, 0},   // 47 fielder sprints
    {16, 1, 9, 0, F, nullptr, 0},  // 48 fielder relaxes
    {4, 5, 4, 16, F, nullptr, 0},  // 49 fielder picks a grounder up
    {11, 1, 4, 16, F, nullptr, 0}, // 50 fielder catches a fly ball
    {8, 5, 4, 1, F, nullptr, 0},   // 51 fielder runs
    {9, 5, 4, 16, F, &rm52, 0},    // 52 fielder throws
    {14, 1, 4, 16, F, &rm53, 0},   // 53 crow-hop throw
    {14, 1, 4, 16, F, &rm54, 0},   // 54
    {14, 1, 4, 80, F, &rm55, 0},   // 55
    {3, 5, 4, 16, F, nullptr, 0},  // 56 fielder catches, without the ready pose
    {6, 5, 4, 16, F, nullptr, 0},  // 57 fielder tosses underhand
    {3, 5, 4, 16, F, nullptr, 0},  // 58 fielder catches, short
    {22, 5, 5, 16, F, &rm59, 0},   // 59 fielders collide
    {1, 5, 4, 0, F, nullptr, 0},   // 60 glove held up
    {6, 5, 6, 0, F, nullptr, 0},   // 61 fielder catches and holds
    {21, 5, 5, 16, F, &rm62, 0},   // 62 dive at a line drive
    {4, 5, 6, 16, F, &rm63, 0},    // 63 lunge at a ground ball
    {10, 5, 6, 16, F, nullptr, 0}, // 64 jumping catch
    {28, 5, 2, 16, F, nullptr, 0}, // 65 tags a runner
    {8, 1, 5, 16, P, nullptr, 0},  // 66 pitcher catches the toss
    {27, 1, 6, 16, P, nullptr, 0}, // 67 windup, three-quarter
    {14, 1, 6, 16, P, nullptr, 0}, // 68 delivery, three-quarter
    {8, 1, 6, 0, P, nullptr, 0},   // 69 recovery
    {10, 1, 6, 0, P, nullptr, 0},  // 70 pitcher checks the runner
    {14, 1, 6, 16, P, nullptr, 0}, // 71 from the stretch
    {27, 1, 6, 16, P, nullptr, 0}, // 72 windup, overhand
    {14, 1, 6, 16, P, nullptr, 0}, // 73 delivery, overhand
    {27, 1, 6, 16, P, nullptr, 0}, // 74 windup, sidearm
    {14, 1, 6, 16, P, nullptr, 0}, // 75 delivery, sidearm
    {46, 1, 6, 16, P, nullptr, 0}, // 76 pitcher at the rosin bag
    {143, 1, 6, 0, P, nullptr, 0}, // 77 pitcher relaxes
    {27, 1, 5, 16, P, nullptr, 0}, // 78 pickoff to first
    {24, 1, 5, 16, P, nullptr, 0}, // 79 pickoff to second
    {26, 1, 5, 16, P, nullptr, 0}, // 80 pickoff to third
    {19, 1, 6, 0, P, nullptr, 0},  // 81 pitcher shrugs
    {24, 1, 6, 0, F, nullptr, 0},  // 82 umpire calls out
    {24, 1, 6, 0, F, nullptr, 0},  // 83
    {24, 1, 6, 0, F, nullptr, 0},  // 84
    {24, 1, 6, 64, F, nullptr, 0}, // 85
    {15, 1, 6, 0, F, nullptr, 0},  // 86 umpire calls safe
    {15, 1, 6, 0, F, nullptr, 0},  // 87
    {15, 1, 6, 0, F, nullptr, 0},  // 88
    {15, 1, 6, 64, F, nullptr, 0}, // 89
    {3, 5, 6, 0, F, nullptr, 0},   // 90 umpire crouches
    {3, 5, 6, 0, F, nullptr, 0},   // 91 umpire stands
    {12, 1, 6, 16, F, nullptr, 0}, // 92 umpire calls a strike
    {2, 1, 6, 16, F, nullptr, 0},  // 93 strike three
    {2, 1, 6, 16, F, nullptr, 0},  // 94
    {2, 1, 6, 16, F, nullptr, 0},  // 95
    {1, 1, 6, 0, F, nullptr, 0},   // 96 umpire stands
    {2, 1, 6, 0, F, nullptr, 0},   // 97 ball four
    {8, 5, 5, 1, B, nullptr, 0},   // 98 batter walks up
    {24, 1, 4, 0, B, nullptr, 0},  // 99 swing
    {5, 1, 4, 0, B, nullptr, 0},   // 100 ready for the pitch
    {8, 1, 4, 0, B, nullptr, 0},   // 101 after the pitch
    {8, 1, 4, 0, B, nullptr, 0},   // 102 check swing
    {8, 1, 7, 0, B, nullptr, 0},   // 103 practice swing
    {1, 1, 4, 0, B, nullptr, 0},   // 104 settled in the box
    {3, 1, 6, 0, B, nullptr, 0},   // 105 bat cocked
    {3, 1, 6, 0, B, nullptr, 0},   // 106 bat lowered
    {16, 1, 4, 0, B, nullptr, 0},  // 107 waggles the bat
    {12, 1, 6, 16, B, nullptr, 0}, // 108 hit by the pitch
    {4, 1, 4, 0, B, nullptr, 0},   // 109 squares to bunt
    {4, 1, 4, 0, B, nullptr, 0},   // 110 pulls the bunt back
    {17, 1, 6, 0, B, nullptr, 0},  // 111 steps into the box
};

// ---- registration script ------------------------------------------------

// A row's files and letters: one bank, two banks told apart by the tags'
// first letters, or the stance pack.
// clang-format off
#define ONE(file) {file, nullptr, nullptr}, ""
#define TWO(a, fa, b, fb) {fa, fb, nullptr}, {a, b, 0, 0}
#define STANCE {nullptr, nullptr, nullptr}, ""
// clang-format on

const ANIM_SCRIPT animscript[MAX_ANIMS] = {
    {ONE("c-run.fsh"), "r001-008 r101-108 r201-208 r301-308 r401-408"},
    {TWO('t', "c-throw.fsh", 'c', "c-catch.fsh"),
     "t003 t005 t006 t008-012 c001 t103 t105 t106 t108-112 c101 t203 t205 t206 t208-212 c201 "
     "t303 t305 t306 t308-312 c301 t403 t405 t406 t408-412 c401"},
    {TWO('b', "c-bend.fsh", 'c', "c-catch.fsh"),
     "b004 b003 b002 c001 b104 b103 b102 c101 b204 b203 b202 c201 b304 b303 b302 c301 b404 b403 "
     "b402 c401"},
    {ONE("c-catch.fsh"), "c003-005 c001 c103-105 c101 c203-205 c201 c303-305 c301 c403-405 c401"},
    {ONE("c-catch.fsh"),
     "c004 c005 c001 c104 c105 c101 c204 c205 c201 c304 c305 c301 c404 c405 c401"},
    {ONE("c-catch.fsh"), "c001 c101 c201 c301 c401"},
    {TWO('f', "c-fcatch.fsh", 'c', "c-catch.fsh"), "c401 f402-410 c401"},
    {ONE("c-crouch.fsh"), "x001"},
    {ONE("c-crouch.fsh"), "x001-009"},
    {ONE("r-run.fsh"), "r001-008 r101-108 r201-208 r301-308 r401-408"},
    {ONE("r-sprint.fsh"), "p101-108"},
    {ONE("r-sprint.fsh"), "p301-308"},
    {ONE("r-sprint.fsh"), "p301-308"},
    {ONE("r-sprint.fsh"), "p101-108"},
    {TWO('d', "r-dive.fsh", 'w', "r-walk.fsh"), "w401 d316 w201 d116 w001"},
    {ONE("r-walk.fsh"), "w001-008 w101-108 w201-208 w301-308 w401-408"},
    {ONE("r-ldoff.fsh"), "l317 l316 l315 l314 l313 l312 l311 l310 l309 l308 l307 l306 l305 l304 "
                         "l303 l302 l301"},
    {ONE("r-ldoff.fsh"), "l301-317"},
    {ONE("r-ldoff.fsh"), "l101-117"},
    {ONE("r-ldoff.fsh"), "l301-317"},
    {ONE("r-ldoff.fsh"), "l317 l316 l315 l314 l313 l312 l311 l310 l309 l308 l307 l306 l305 l304 "
                         "l303 l302 l301"},
    {ONE("r-ldoff.fsh"), "l117 l116 l115 l114 l113 l112 l111 l110 l109 l108 l107 l106 l105 l104 "
                         "l103 l102 l101"},
    {ONE("r-ldoff.fsh"), "l301-303 l303 l304 x3 l303 l302 x2 l301 x3"},
    {ONE("r-ldoff.fsh"), "l301-303 l303 l304 x3 l303 l302 x2 l301 x3"},
    {ONE("r-ldoff.fsh"), "l101-103 l103 l104 x3 l103 l102 x2 l101 x3"},
    {ONE("r-slide.fsh"), "s101-113"},
    {ONE("r-slide.fsh"), "s301-313"},
    {ONE("r-slide.fsh"), "s301-313"},
    {ONE("r-dive.fsh"), "d101-116"},
    {ONE("r-dive.fsh"), "d301-316"},
    {ONE("r-dive.fsh"), "d301-316"},
    {ONE("r-dive.fsh"), "d101-116"},
    {ONE("r-sloup.fsh"), "u101-112"},
    {ONE("r-sloup.fsh"), "u101-112"},
    {ONE("r-sloup.fsh"), "u301-312"},
    {ONE("r-sloup.fsh"), "u301-312"},
    {ONE("r-skidl.fsh"), "k001-005 k005-007"},
    {ONE("r-skidl.fsh"), "k301-305 k305-307"},
    {ONE("r-skidl.fsh"), "k301-305 k305-307"},
    {ONE("r-skidl.fsh"), "k001-005 k005-007"},
    {ONE("r-skidl.fsh"), "k501-505 k505-507"},
    {ONE("r-skidl.fsh"), "k701-705 k705-707"},
    {TWO('b', "r-brush.fsh", 'w', "r-walk.fsh"), "w101 b101-104 b103 b102 b101-104 b103 b102 b101"},
    {TWO('b', "r-brush.fsh", 'w', "r-walk.fsh"), "w301 b301-304 b303 b302 b301-304 b303 b302 b301"},
    {ONE("f-catch.fsh"), "c001 c101 c201 c301 c401"},
    {ONE("f-crouch.fsh"), "u301-303 x4 u401-403"},
    {ONE("f-crouch.fsh"),
     "u303 u302 u301 u303 u302 u301 u303 u302 u301 u303 u302 u301 u403 u402 u401"},
    {ONE("f-sprint.fsh"), "s001-008 s101-108 s201-208 s301-308 s401-408"},
    {ONE("f-relax.fsh"), "x401 x9 x401-403 x403 x3 x402"},
    {TWO('b', "f-bend.fsh", 'c', "f-catch.fsh"),
     "b004 b003 b002 c001 b104 b103 b102 c101 b204 b203 b202 c201 b304 b303 b302 c301 b404 b403 "
     "b402 c401"},
    {TWO('f', "f-fcatch.fsh", 'c', "f-catch.fsh"), "c401 f402-410 c401"},
    {ONE("f-run.fsh"), "r001-008 r101-108 r201-208 r301-308 r401-408"},
    {TWO('t', "f-throw.fsh", 'c', "f-catch.fsh"),
     "t003 t005 t006 t008-012 c001 t103 t105 t106 t108-112 c101 t203 t205 t206 t208-212 c201 "
     "t303 t305 t306 t308-312 c301 t403 t405 t406 t408-412 c401"},
    {TWO('h', "f-hthrow.fsh", 'c', "f-catch.fsh"), "h301-313 c301"},
    {TWO('h', "f-hthrow.fsh", 'c', "f-catch.fsh"), "h401-413 c401"},
    {TWO('h', "f-hthrow.fsh", 'c', "f-catch.fsh"), "h301-313 c301"},
    {ONE("f-catch.fsh"), "c003-005 c103-105 c203-205 c303-305 c403-405"},
    {TWO('h', "f-uthrow.fsh", 'c', "f-catch.fsh"),
     "h002-006 c001 h102-106 c101 h202-206 c201 h302-306 c301 h402-406 c401"},
    {ONE("f-catch.fsh"),
     "c004 c005 c001 c104 c105 c101 c204 c205 c201 c304 c305 c301 c404 c405 c401"},
    {ONE("f-collid.fsh"), "d001-019 d001 d002 d001 d101-119 d001 d002 d001 d201-219 d001 d002 "
                          "d001 d301-319 d001 d002 d001 d401-419 d001 d002 d001"},
    {ONE("f-catch.fsh"), "c004 c104 c204 c304 c404"},
    {ONE("f-catch.fsh"), "c003-005 c005 x2 c004 c103-105 c105 x2 c104 c203-205 c205 x2 c204 "
                         "c303-305 c305 x2 c304 c403-405 c405 x2 c404"},
    {TWO('l', "f-lindrv.fsh", 'c', "f-catch.fsh"),
     "l005-024 c001 l105-119 l020-022 l123 l124 c101 l205-219 l020-022 l223 l224 c201 l305-319 "
     "l020-022 l323 l324 c301 l405-419 l020-022 l423 l424 c401"},
    {TWO('x', "f-gcatch.fsh", 'c', "f-catch.fsh"),
     "x004-006 c001 x104-106 c101 x204-206 c201 x304-306 c301 x404-406 c401"},
    {TWO('j', "f-jcatch.fsh", 'c', "f-catch.fsh"),
     "c301 j302-309 c301 x2 j302-309 c301 x2 j302-309 c301 x2 j302-309 c301 c401 j402-409 c401"},
    {ONE("f-tagrun.fsh"),
     "n005 x2 n006 x2 n007 x14 n006 n007 x4 n006 x2 n005 x3 n105 x2 n106 x2 n107 x14 n106 n107 x4 "
     "n106 x2 n105 x3 n205 x2 n206 x2 n207 x14 n206 n207 x4 n206 x2 n205 x3 n305 x2 n306 x2 n307 "
     "x14 n306 n307 x4 n306 x2 n305 x3 n405 x2 n406 x2 n407 x14 n406 n407 x4 n406 x2 n405 x3"},
    {ONE("p-catch.fsh"), "c401-408"},
    {ONE("p-3qrtr.fsh"), "q401-427"},
    {ONE("p-3qrtr.fsh"), "q428-437 q437 x4"},
    {ONE("p-3qrtr.fsh"), "q438-445"},
    {ONE("p-3qrtr.fsh"), "x401-408 x408 x407"},
    {ONE("p-3qrtr.fsh"), "x408 q415-427"},
    {TWO('q', "p-3qrtr.fsh", 'o', "p-ohand.fsh"), "q401-427"},
    {TWO('q', "p-3qrtr.fsh", 'o', "p-ohand.fsh"), "o428 q429-437 q437 x4"},
    {TWO('q', "p-3qrtr.fsh", 's', "p-sdarm.fsh"), "q401-427"},
    {TWO('q', "p-3qrtr.fsh", 's', "p-sdarm.fsh"), "s428 q429-437 q437 x4"},
    {ONE("p-bend.fsh"), "b401-405 b405 x4 b405-410 b410 x2 b410-412 b412 x4 b412-415 b415 x4 "
                        "b415-417 b417 x3 b416 b415 x3 b415-418"},
    {ONE("p-relax.fsh"),
     "r401 x9 r401-405 r405 x6 r405-409 r409 x7 r410 x10 r421-423 r414-418 r417 r416-420 r420 x9 "
     "r401-405 r405 x4 r405-410 r421-433 r401 x9 r401-405 r405 x6 r405-409 r409 x7 r410 r421-430 "
     "r414-420"},
    {ONE("p-first.fsh"), "f402-428"},
    {ONE("p-second.fsh"), "s402-425"},
    {ONE("p-third.fsh"), "t403-428"},
    {TWO('b', "p-bend.fsh", 'r', "p-relax.fsh"),
     "b401 r402-405 r405 x2 r405-407 r407 r407-410 r410 x3 b401"},
    {ONE("u-out.fsh"), "o003-015 o015 x2 o015-020 o001-003"},
    {ONE("u-out.fsh"), "o203-215 o215 x2 o215-220 o201-203"},
    {ONE("u-out.fsh"), "o403-415 o415 x2 o415-420 o401-403"},
    {ONE("u-out.fsh"), "o203-215 o215 x2 o215-220 o201-203"},
    {TWO('s', "u-safe.fsh", 'o', "u-out.fsh"), "s002-008 s008 x3 s008-010 s002 o003"},
    {TWO('s', "u-safe.fsh", 'o', "u-out.fsh"), "s102-108 s108 x3 s108-110 s102 o103"},
    {TWO('s', "u-safe.fsh", 'o', "u-out.fsh"), "s402-408 s408 x3 s408-410 s402 o403"},
    {TWO('s', "u-safe.fsh", 'o', "u-out.fsh"), "s102-108 s108 x3 s108-110 s102 o103"},
    {ONE("u-out.fsh"), "o003 o002 o001 o103 o101 x2 o203 o201 x2 o303 o301 x2 o403 o402 o401"},
    {ONE("u-out.fsh"), "o001-003 o101-103 o201-203 o301-303 o401-403"},
    {TWO('x', "u-strike.fsh", 'o', "u-out.fsh"),
     "o003 o002 o001 x002 x003 x005 x004 x003 x002 o001-003"},
    {ONE("u-out.fsh"), "o003 x2"},
    {ONE("u-out.fsh"), "o003 x2"},
    {ONE("u-out.fsh"), "o003 x2"},
    {ONE("u-out.fsh"), "o003"},
    {ONE("u-out.fsh"), "o003 x2"},
    {ONE("b-walk.fsh"), "w000-007 x5"},
    {STANCE, "e005 w000-014 k000 x2 k001 x2 k002 x2 k003 x2"},
    {STANCE, "e000-004"},
    {STANCE, "e004 e003 e002 e001 e000 c002 c001 c000"},
    {STANCE, "w000 x2 k002 k003 c000 c002 c001 c000"},
    {STANCE, "e005 w000 w001 k000-003 c000"},
    {STANCE, "c000"},
    {STANCE, "c000-002"},
    {STANCE, "c002 c001 c000"},
    {STANCE, "g000-007 x2"},
    {STANCE, "h000-005 h005 h006 x2 h007 x2 h008"},
    {STANCE, "b000-003"},
    {STANCE, "b003 b002 b001 b000"},
    {STANCE, "d000-016"},
};

#undef ONE
#undef TWO
#undef STANCE
