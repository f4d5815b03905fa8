// game.h - the game record GAME_DEF: the state of one game, built by
// InitGame, played in by the match and read back by the league.
//
// The record lives only in the program's memory: its pointers are host
// pointers, and InitGame clears it whole. The match modules keep their
// working fields in it, in the order of the groups below, so that the
// replay and link code can take their snapshots of the one structure.
#pragma once
#include "options.h"
#include "player.h"
#include "anim.h"
#include "ball.h"
#include "control.h"
#include "stats.h"
#include "umpire.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr int NUMTEAMS = 31;    // teams 0..30
constexpr int NUMCLUBS = 28;    // teams 0..27 have a park of their own
constexpr int NUMSTADIUMS = 30; // stadiums 0..29
constexpr int ROSTERSIZE = 25;
constexpr int STAFFSIZE = 16;
constexpr int MAXINNINGS = 25;

using PHASEHANDLER = void (*)();
// The quick simulator's progress: 0 an inning begins, 1 a half inning
// ended, 2 the game is over.
using SIMPROGRESS = void (*)(int32_t stage);

// The at-bat's controls: the batter's box, the pitcher's rubber, the pickoff
// and the batting order.
struct ATBAT_CONTROLS {
    int8_t rubber;           // the pitcher's place along the rubber, -16..16
    uint8_t pickoffthrown;   // the pickoff of this set-up is under way
    uint8_t battingorder[2]; // per team the batting-order index 0..8
    uint8_t swung;           // the batter swung at this pitch (or bunted)
    uint8_t idleon;          // the batter's idle timer runs
    uint8_t menubutton3;     // button 3 still held from a menu that closed
    int16_t idletimer;       // ticks to the batter's next idle animation
    int16_t stancedelay;     // ticks before the next stance change
    int16_t shufflehold;     // ticks the pitcher has held left or right
    int16_t button2hold;     // ticks the pitcher has held button 2
    int16_t alignpause;      // ticks before the next alignment change
    int16_t pickoffwatch;    // ticks the computer keeps the runner it weighed
};

// The managers: their locks, the formations, the offensive choices, the
// days of rest and the ratings as loaded.
struct MANAGER_STATE {
    uint8_t managerlock;  // the offensive manager waits for the buttons' release
    uint8_t formation;    // INFIELD_FORMATION of the game
    uint8_t ofsetting[3]; // OUTFIELD_SETTING of the left, centre, right fielder
    uint8_t approach;     // 0 none, 1 grounder, 2 line drive, 3 long ball
    uint8_t buntlength;   // 0 none, 1 long, 2 medium, 3 short
    uint8_t takepitch;    // "Draw Walk"
    uint8_t hitandrun;
    uint8_t restdays[2]; // by side the days of rest before this game
    // The ratings as loaded, before any condition: a condition is applied
    // from them, so conditions never stack and end without a trace.
    PLAYER_ATTR baseattr[2][ROSTERSIZE];
};

// Fielding: the chase, the catch, the throw decision, the roles.
struct FIELDING_STATE {
    FIELD_PLAYER *chaser;     // the fielder going for the ball; null none yet
    FIELD_PLAYER *backup;     // backing up the chaser; null none
    FIELD_PLAYER *nearest[3]; // the three fielders quickest to the ball
    int16_t nearestticks[3];  // and their ticks
    int16_t throwdelay;       // hesitation after the throw choice changed
    int16_t heldticks;        // ticks the holder has held the ball
    int16_t looseticks;       // ticks the ball has lain loose, held to a bound
    int32_t chasepoint[3];    // where the chaser meets the ball
    uint8_t catchpending;     // the receiver is in his catch and will try it
    uint8_t dpchance;         // the throw to first beats the batter-runner
    uint8_t dpchecked;        // the double-play test has run this play
    uint8_t throwbutton;      // 0 normal throw, 1 hard
    uint8_t deepfly;          // the chaser waits under a long fly
    uint8_t needbackup;       // the chaser arrives late: back him up
    uint8_t fielderschoice;   // the batter reached while a runner was put out
    uint8_t roles[9];         // FIELD_ROLE of each fielder by position
};

#pragma pack(push, 2)
// Packed to 2, with its pad bytes, so that the group keeps the byte layout
// it had among the record's fields: the record's dump (KORVA_GAMERECORD) is
// read back by korvabox, and before-and-after comparisons read it byte for
// byte.
// The pitch cycle's and the play's working fields.
struct PLAY_STATE {
    uint8_t battersup;   // batters this half-inning
    uint8_t catchersign; // the catcher has settled for the pitch
    uint8_t pickoff;     // base of the pickoff the pitching control chose: 0 home..3 third, 16 none
    uint8_t pitchtype;
    uint8_t pitchout;     // 0 pitch out
    int8_t targetoffset;  // horizontal target offset, 11 after each pitch reset
    int8_t releaseheight; // 88
    uint8_t aimset;       // the pitching control set the aim
    int16_t aim[2];       // horizontal and vertical aim offsets
    int16_t lastaim[2];
    uint8_t pitchstate; // 0 before release, 1 released, 2 a runner's take-off called
    uint8_t inzone;
    uint8_t strikethis, ballthis, batterout;
    // The swing's meeting with the ball: set at contact, read by the hit
    // generation.
    uint8_t contactpad[2];  // keeps the record's byte layout: the word below sits on 4
    int32_t contacttiming;  // 16.16 timing error: +1.0 the ball at the hitting box's front
                            // (the swing early), -1.0 at its back (late), 0 perfect
    int32_t contactquality; // 16.16 squareness, 1.0 the bat met the ball's centre
    uint8_t hitdir;
    uint8_t hitside[2];
    uint8_t throwplay;
    uint8_t showpanel5;
    uint8_t walk;       // ball four or a hit batter sends him to first
    uint8_t firstpitch; // the play-by-play's first-pitch flag
    uint8_t newhalf;    // a half-inning has just begun
    uint8_t atbatover;
    uint8_t errorflag;      // the play carries an error
    uint8_t errorslot;      // roster slot of the fielder charged with it
    uint8_t errorcharged;   // a wild throw has charged it already, at the throw
    uint8_t outbeforefirst; // the batter was put out before reaching first
    uint8_t groundrule;     // ground-rule double awarded
    uint8_t onebase;        // one base awarded
    uint8_t pickedoff;      // the play was a pickoff throw
    uint8_t endstage;       // EndOfGame: 1 leaving, 2 camera, 3 closing hold
    uint8_t winbatting;     // the winners batted last
    uint8_t ballpicked;     // Ballisloose has handed the chaser his controller
    uint8_t hitcontact;     // the batter's contact byte
    uint8_t newpitch;       // the runners' new-pitch flag
    int16_t foultimer, trottimer, endplaytimer, returntimer, celebtimer;
    int16_t exitcount, closetimer, leavetimer;
    uint8_t startbase[4];   // where each runner slot stood when the play began
    uint8_t respitcher[20]; // by player index: roster slot of the pitcher who put him on
};
#pragma pack(pop)

#pragma pack(push, 2)
// Packed and padded as PLAY_STATE, for the same reason.
// Base running: the play's flags the runners keep and read, the style of the
// batting side's running, and the computer runners' claims.
struct RUNNING_STATE {
    uint8_t runstyle;            // RUNNING_STYLE: 0 aggressive, 1 normal, 2 conservative
    uint8_t runneradvanced;      // a runner other than the batter reached a new base
    int32_t quietticks;          // ticks without a runner's arrival, for phase Gotball
    uint8_t claimspad[4];        // keeps the record's byte layout: the pointers sit on 8
    FIELD_PLAYER *baseclaims[5]; // the runner claiming each base 0..4; null none
};
#pragma pack(pop)

struct GAME_DEF {
    PHASEHANDLER phase;      // current phase handler of the match
    SIMPROGRESS simprogress; // progress callback of the quick simulator
    FIELD_PLAYER *fieldteam; // first player of the fielding team
    FIELD_PLAYER *batteam;   // first player of the batting team
    FIELD_PLAYER *holder;    // holding the ball; null while it is loose
    FIELD_PLAYER *pitcher;
    FIELD_PLAYER *batter;
    FIELD_PLAYER *fielder[8]; // C, 1B, 2B, 3B, SS, LF, CF, RF

    // Fielding and throwing working values.
    FIELD_PLAYER *thrower;    // the player throwing, null when none
    FIELD_PLAYER *throwto;    // the receiver of the throw under way
    FIELD_PLAYER *lastholder; // held the ball before it was released

    FIELD_PLAYER *runners[5];  // batter-runner, first, second, third, on deck
    FIELD_PLAYER *coverers[4]; // covering home, first, second and third

    // The field layout, x y z in 1/16 ft, written by SetupFieldLayout at
    // every match start; the formations move the fielders' spots later.
    int32_t fieldspots[10][3]; // by position code; 9 the on-deck spot
    int32_t dugouts[2][3];     // by team: where players come from and go
    int32_t derbyspots[2][3];
    int32_t batterspots[2][3]; // right-handed, left-handed batter
    int32_t runbases[5][3];    // where runners run: home, 1st, 2nd, 3rd, plate
    int32_t bags[5][3];        // where fielders cover: home, 1st, 2nd, 3rd, home
    int32_t holdspots[5][3];   // where a runner is held
    int32_t backups[5][3];     // behind the bases
    int32_t umpspots[4][3];    // plate, first, second, third umpire
    int32_t leadspots[3][3];   // lead-off points at first, second, third
    int32_t gatherpoint[3];    // where the players gather

    FIELD_PLAYER players[20]; // index team x 10 + position code
    FIELD_UMPIRE umpires[4];
    FIELD_UMPIRE spares[2]; // two further figures, inactive
    CONTROLLER_SLOT slots[NUMSLOTS];

    PLAYER_ATTR attribs[2][ROSTERSIZE];
    PITCHER_ATTR pitchers[2][STAFFSIZE];
    BATTING_BOX batbox[2][ROSTERSIZE];
    PITCHING_BOX pitchbox[2][STAFFSIZE];
    char names[2][ROSTERSIZE][32];
    int16_t speechnum[2][ROSTERSIZE]; // name clip of each roster slot
    BALL_STATE ball;
    BALL_PATH ballpath;
    uint8_t linescore[2][4]; // runs, hits, errors, home runs

    // Match timers, in game ticks (60 a second).
    int32_t tick60;    // the 60 Hz accumulator of the timer tick
    int32_t frames;    // game ticks counted by the timer tick
    int32_t lastframe; // frames at the start of the current frame
    int32_t playticks; // ticks played
    int32_t step;      // ticks of the current sub-step; after them, of the frame
    int32_t demotime;  // ticks a demo game has run
    // Set from the end of a play to the next pitch: queued notices open.
    int32_t noticetime;
    uint16_t aiticks;   // the fielding decisions' accumulator
    uint8_t starter[2]; // starting pitcher's roster slot by side; 63 none

    // Match working fields.
    uint8_t throwfault;  // 0 clean, 1 wild, 2 short throw
    uint8_t throwsound;  // the release plays the throw effect
    uint8_t pitchflying; // a pitch is in the air
    uint8_t pitchkind;
    int32_t pitchtempo; // (speed - 20) x 25 >> 6
    uint8_t deepcall;   // a deep-drive call is pending
    uint8_t misscall;   // a missed-catch call is pending
    uint8_t missslot;   // roster slot of the fielder it names
    uint8_t catchchance;
    uint8_t catchresult;
    uint8_t homerun;
    uint8_t flyout;
    uint8_t catcherset;
    uint8_t struckout;
    uint8_t batleft;         // the batter stands left-handed
    uint8_t stance;          // the batter's stance, 0 closed, 1 even, 2 open
    uint8_t hitkind;         // kind of the batted ball
    uint8_t foulseen;        // a foul has been called on this play
    uint8_t buntcharger;     // position of the fielder charging a bunt; 11 none
    uint8_t formationedit;   // the formation editor holds the play
    uint8_t pickofftimes[4]; // the pitcher's throw ticks to home, 1st, 2nd, 3rd
    uint8_t playouts;        // outs made on the current play
    uint8_t throwbase;       // the base a throw is chosen for; 16 none
    int32_t pitchspeed;      // the chosen pitch's speed
    int16_t pitchpull;       // the pitch location's sideways bias, 1024ths of a circle
    uint8_t swingkind;       // 1 normal, 2 power swing, 3 bunt
    uint8_t aimup, aimdown;  // the batter aims to lift or to chop the ball
    uint8_t aimindex;        // sideways aim 0..8, 4 centre field

    // The pitching decisions: the timers in game ticks, the pitch chosen,
    // and the pitchers of record by roster slot (63 none).
    int32_t readydelay;     // the pitcher may pitch once it has passed
    int32_t pitchclock;     // or once this has: bounds the wait
    uint8_t newpitcher;     // a pitcher has just come in
    uint8_t managerslot[2]; // by side the controller slot managing it; 6 none
    uint8_t potwinner[2], potloser[2];
    uint8_t savepitcher;
    uint8_t winpitcher, winside, losepitcher, loseside;
    uint8_t saveflags[2][STAFFSIZE]; // SAVE_ bits by pitcher index
    uint8_t lineup[2][10];           // batting order by position code
    uint8_t deadball;
    uint8_t playlive;
    uint8_t replaying;
    uint8_t inreplay;

    ATBAT_CONTROLS ctl; // the at-bat's controls

    MANAGER_STATE mgr; // managers, formations, notices

    FIELDING_STATE fld; // the chase, the catch, the throw decision, the roles

    PLAY_STATE play; // the pitch cycle's and the play's working fields

    uint16_t gameday; // day of the season year
    CONTROL_MASKS ctrlmasks;
    uint8_t stadium; // 0..29
    uint8_t phaseid;
    uint8_t team[2]; // side 0 home, side 1 visitors
    uint8_t inning;  // from 1
    uint8_t schedinnings;
    uint8_t inninglimit;                     // the game stops after it even when tied
    uint8_t runsbyinning[2][1 + MAXINNINGS]; // [side][inning]; byte 0 unused
    uint8_t slotside[NUMSLOTS];              // 0 home, 1 visitors, 2 not playing
    uint8_t nextslot[2];                     // per team the slot next given a player; 255 none
    uint8_t nplayers[2];
    uint8_t pitchidx[2][ROSTERSIZE]; // PITCHER_ATTR and PITCHING_BOX entry
    uint8_t curpitcher[2];
    uint8_t demo;
    uint8_t batside;    // 0 home, 1 visitors
    uint8_t matchstate; // MATCH_ state
    uint8_t type;       // 0 played on the field, 1 quick-simulated
    uint8_t suspend;    // a full-screen panel or menu is over the match
    uint8_t atbat;      // a batter is in the box and the pitch cycle runs
    uint8_t count[3];   // strikes, balls, outs
    uint8_t derbymode;
    uint8_t night;
    uint8_t lighting;
    int32_t wind[2];

    // The ball's path and the pitch's results.
    int32_t pathbase;    // flight tick of BALL_PATH entry 0
    int32_t contactfrac; // 16.16 depth in the contact box, 2.0 outside it
    int8_t zoneclass;    // last zone classification of the batted ball
    uint8_t strike;      // the pitch passed through the strike zone
    uint8_t pitchloc;    // 10 in the zone, else where it passed
    uint8_t hitbatter;   // the pitch hits the batter
    int8_t zonetop, zonebottom, zoneleft, zoneright, zonefar, zonenear;
    int8_t batzone[4];          // contact box: top, bottom, left, right
    int8_t reachfar, reachnear; // contact box depth
    int8_t boxlat, boxdepth;    // the batter's place in the box

    RUNNING_STATE run; // base running
};
static_assert(std::is_trivially_copyable_v<GAME_DEF>);
static_assert(offsetof(GAME_DEF, play.contacttiming) % alignof(int32_t) == 0);
static_assert(offsetof(GAME_DEF, run.quietticks) % alignof(int32_t) == 0);
static_assert(offsetof(GAME_DEF, run.baseclaims) % alignof(FIELD_PLAYER *) == 0);

extern GAME_DEF game;

// For each input device of the input frame, the human slot it drives; -1
// (0xFF) for none. Entries 0-7 are this machine's devices, 8-15 the other
// machine's in a link game.
extern int8_t devslot[16];

enum : uint8_t {
    MATCH_SETUP = 0,
    MATCH_RUNNING = 1,
    MATCH_ABORTED = 4, // quit, a key in a demo, a failed link
    MATCH_OVER = 5,
};

enum : uint8_t {
    SIDE_HOME = 0,
    SIDE_AWAY = 1,
    SIDE_NONE = 2,
};

// Results of RunFrontEnd: what the top-level loop does next.
enum RUN_CODE : int32_t {
    RUN_PLAYGAME = 1,
    RUN_ATTRACT = 2,
    RUN_NEWS_DIVCLINCH = 3,
    RUN_NEWS_CLINCH = 4,
    RUN_NEWS_DIVSERIES = 5,
    RUN_NEWS_LEAGUESERIES = 6,
    RUN_NEWS_WORLDSERIES = 7,
    RUN_NEWS_GAME = 8,
    RUN_QUIT = 9,
};

// A fresh game record of the given type and inning limit: nothing played,
// no pitcher of record, no manager, no controller, no pickoff. InitGame
// starts from it; so do the match's tests and benches that field sides of
// their own instead of the league's.
void newgamerecord(int32_t type, int32_t inninglimit);
// At start-up: the game type and DH bits cleared, no demo, every slot out
// of play and the control masks cleared.
void ResetGameState();

int32_t GetSideTeam(int32_t side);
int32_t GetSlotSide(int32_t slot);
void SetSlotSide(int32_t slot, int32_t side);
void ResetSlots();
int32_t GetStadium();
void SetStadium(int32_t stadium);
int32_t GetHomeStadium(int32_t team); // the club's own park, else 18
int32_t GetTeamLeague(int32_t team);  // 0 for teams 0-13 and 28, else 1
