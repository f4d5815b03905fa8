// loadsave.h - the master save: one image of 78,719 bytes that holds all
// lasting state of the game, written to "KVMASTER.SAV" after every change,
// and the thirty slot files of the same format ("KVSEAS%2.2i.SAV",
// "KVSERI%2.2i.SAV", "KVPLAY%2.2i.SAV", slots 00-09).
//
// Its first 45 bytes are the options record gv (shell/options.h). The image
// lives in a memory block while the front end runs; gv lives in its own
// global and is copied into the image before every write.
#pragma once
#include "playerdb.h"
#include "game/options.h"

#include <cstdint>

constexpr int32_t MASTERSAVESIZE = 78719;
constexpr int32_t SLOTNAMESIZE = 31;
constexpr int32_t NUMSAVESLOTS = 10; // slots 00-09 of each kind
constexpr int32_t SEASONRECSIZE = 31120;
constexpr int32_t SERIESRECSIZE = 502;
constexpr int32_t PLAYOFFRECSIZE = 3522;
constexpr int32_t DERBYRECORDS = 10;

// The blocks of the season, the standalone series and the standalone
// playoffs are laid out by their own modules.
struct SEASON_REC;
struct SERIES_REC;
struct PLAYOFF_REC;

#pragma pack(push, 1)
// A team's roster: a 22-byte header of which only byte 0 is used, then 25
// ids filled from the front, -1 in unused places.
struct ROSTER_REC {
    uint8_t header[22];
    int16_t ids[ROSTERPLACES];
};
static_assert(sizeof(ROSTER_REC) == 72);

// A home run derby record; -1 for an empty entry.
struct DERBY_RECORD {
    int16_t id;
    int16_t distance;
};
static_assert(sizeof(DERBY_RECORD) == 4);

struct MASTER_SAVE {
    GAME_OPTIONS options;
    PLAYER_ATTR createdattr[NUMCREATED];
    PITCHER_ATTR createdpitcher[NUMCREATED];
    char creatednames[NUMCREATED][PLAYERNAMESIZE];
    int32_t createdids[NUMCREATED];   // 701 + slot when in use, -1 free
    DERBY_RECORD derby[DERBYRECORDS]; // ascending distance: entry 9 the best
    ROSTER_REC rosters[NUMROSTERTEAMS];
    BATTING_STATS battinga[NUMPLAYERINDEX]; // table A: the season
    PITCHING_STATS pitchinga[NUMPITCHERINDEX];
    BATTING_STATS battingb[NUMPLAYERINDEX]; // table B: series and playoffs
    PITCHING_STATS pitchingb[NUMPITCHERINDEX];
    uint8_t stamina[NUMPITCHERINDEX];               // current stamina
    int32_t lastpitched[NUMPITCHERINDEX];           // game day, low 9 bits used
    uint8_t uniforms[NUMPLAYERINDEX];               // override: 255 none, 0-127 a number
    uint16_t injureduntil[NUMPLAYERINDEX];          // game day, low 9 bits used
    uint8_t injuries[NUMPLAYERINDEX];               // injury id, low 6 bits used
    uint32_t lineups[NUMLINEUPTEAMS][LINEUPPLACES]; // LINEUP_ENTRY, batting order
    uint8_t unused[36];
    uint8_t season[SEASONRECSIZE];
    uint8_t series[SERIESRECSIZE];
    uint8_t playoffs[PLAYOFFRECSIZE];
    int32_t slots[3]; // open slot by SLOT_KIND, -1 none
    char seasonname[SLOTNAMESIZE];
    char playoffsname[SLOTNAMESIZE];
    char seriesname[SLOTNAMESIZE];
};
static_assert(sizeof(MASTER_SAVE) == MASTERSAVESIZE);
#pragma pack(pop)

enum SLOT_KIND : int32_t {
    SLOT_SEASON = 0,
    SLOT_SERIES = 1,
    SLOT_PLAYOFFS = 2,
};

// The open image, null while none is loaded.
extern MASTER_SAVE *mastersave;
// Why the last SaveMaster failed (a SAVE_FAULT of cmn/savefile.h), 0 when
// it succeeded.
extern int32_t masterfault;
// Set when the last SaveMaster could not write "KVMASTER.SAV" itself.
extern int32_t masterfailed;
// The kind of the slot file the last SaveMaster could not write, -1 none.
extern int32_t masterkind;
// Set when the last result recorded could not be saved and was taken back
// out of the image.
extern int32_t resultunsaved;
// The name a slot list shows for a slot file that cannot be loaded.
constexpr char DAMAGEDSLOTNAME[] = "(damaged file)";

// What became of a damaged save the league found: told to the player on
// the next screen (the front end's notice), and on the error output when
// found.
enum MASTER_NOTICE_KIND : int32_t {
    NOTICE_NEWLEAGUE = 1, // the master was kept aside; a new league began
    NOTICE_COPYTAKEN,     // the master was kept aside; its newest whole copy taken
    NOTICE_KINDCLOSED,    // a block of the master was closed; the rest kept
    NOTICE_SLOTKEPT,      // the open slot's file was kept aside; the master saves it anew
};
struct MASTER_NOTICE {
    int32_t kind;    // MASTER_NOTICE_KIND
    char fault[160]; // the file and what is wrong with it, in capitals
    char keptas[16]; // the name the damaged file was kept under, empty none
    char copy[16];   // NOTICE_COPYTAKEN: the slot file taken as the master
    uint16_t date;   // its DOS date and time
    uint16_t time;
    int32_t slotkind;  // NOTICE_KINDCLOSED, NOTICE_SLOTKEPT: the SLOT_KIND
    char slotfile[16]; // and its slot's file, empty when none was open
};
constexpr int32_t MASTERNOTICES = 4;
extern MASTER_NOTICE masternotices[MASTERNOTICES];
extern int32_t masternoticecount; // notices waiting to be shown

// The master save is in use (bit 5 of gv.flags) and its image is loaded.
int MasterInUse();

// Start-up and the first entry of the front end: gv from "KVMASTER.SAV";
// without the file, the default options and a new master save with the
// league's defaults (one retry; failing twice is a fatal stop, which says
// so when the folder is read-only). A damaged file (of the wrong length,
// unreadable, or refused by CheckSaveImage) is kept aside as
// "KVMASTER.BAD" (or "KVMASTER.Bnn"); when it cannot be moved aside it is
// left untouched and the program stops, naming where it is and why. The
// league then goes on from its newest whole copy, the slot file the last
// save wrote with it (NOTICE_COPYTAKEN), or, with none, begins anew
// (NOTICE_NEWLEAGUE). A whole master whose open slot's file is damaged has
// that file kept aside, to be saved anew from the master (NOTICE_SLOTKEPT).
// Leaves no image in memory.
void InitMasterSave();
// Writes a cleared image as "KVMASTER.SAV" and loads it back as the open
// image; 1 on success, 0 when the write or the load fails.
int CreateMasterSave();
// Sets the master-in-use bit and fills the open image with the league's
// defaults: rosters and lineups of teams 0-29, uniform overrides, created
// slots, the empty pool and derby records, no open slots, cleared
// statistics, and last gv. 0 when the statistics reset skipped a bad
// roster entry (ResetLeagueStats), 1 otherwise.
int ResetMasterSave();
// With the master in use and no image loaded, loads "KVMASTER.SAV" as the
// open image; a missing file is a fatal stop, a damaged one is kept aside
// (or, when it cannot be, left untouched with a fatal stop) and its newest
// whole copy, or a new master with the defaults, takes its place; a block
// whose days, places or clubs its readers do not have is closed
// (NOTICE_KINDCLOSED). An image
// already loaded is kept: it is never older than the file; so is one a
// failed CloseMasterSave kept aside.
void ReopenMasterSave();
// With the master in use: gv into the image, the image to "KVMASTER.SAV",
// then to the open slot file. 1 when every write succeeded (or there was
// nothing to write), 0 when one failed; a failure leaves the old file whole.
int SaveMaster();
// Before a result is recorded: the image is kept aside, and resultunsaved
// cleared.
void HoldMasterImage();
// After a result was recorded: SaveMaster; when it fails the image held
// before the recording is put back and resultunsaved set. 1 when saved.
int SaveRecordedResult();
// SaveMaster, then frees the image. Returns SaveMaster's result. An image
// the files do not hold after a failed save is kept aside, and the next
// ReopenMasterSave takes it back instead of the files: the match between
// them never loses what the player made before it.
int CloseMasterSave();
// 1 when the open image (or the one a failed close kept) holds what its
// files do not: "KVMASTER.SAV" or the open slot's file differs from it, or
// cannot be read.
int MasterUnsaved();
// After a failed save: 1 when the image is unsaved and is not the image of
// the last failure the player was told of (MasterFailureTold remembers it),
// so that the saves after every screen tell a failure once for each change
// it loses.
int MasterFailureToTell();
void MasterFailureTold();
// gv into the image without writing.
void StoreOptionsInMaster();

// The image to the kind's slot file when the kind's slot is open; 1 when
// written or nothing to write, 0 on failure (logged).
int SaveSeasonSlot();
int SaveSeriesSlot();
int SavePlayoffsSlot();
// Takes the kind's block, both statistics tables, the condition tables,
// the uniform overrides and the slot name from the slot file into the open
// image; the slot becomes the open one and the other two kinds are closed.
// A file that is missing, of the wrong length, unreadable, or whose block
// names days, places or clubs its readers do not have, changes nothing and
// is named on the error output. 1 on success.
int LoadSeasonSlot(int32_t slot);
int LoadSeriesSlot(int32_t slot);
int LoadPlayoffsSlot(int32_t slot);
// Why the last slot load was refused, naming the file ("KVSEAS03.SAV IS
// DAMAGED: TODAY 300 IS PAST THE 182 SCHEDULE DAYS").
const char *GetSlotFault();
// The load of that kind, then SaveMaster.
int LoadSlot(int32_t kind, int32_t slot);
// Ten names of 31 bytes (out holds 310) from the kind's slot files; a slot
// without a file gets 31 zero bytes, one whose file a load would refuse
// (not read whole, or failing the checks of CheckSaveImage and
// CheckSlotBlock) DAMAGEDSLOTNAME. 1 when at least one file was there.
int ListSlotNames(int32_t kind, char *out);
// Opens a new slot of the kind under the name (at most 30 characters are
// kept), clears the kind's started bit, closes the other two kinds, clears
// the league's statistics and saves. 1 when all of it was done; 0 for a
// kind or slot out of range (nothing done), a statistics reset that skipped
// a bad roster entry, or a failed save.
int StartSlot(int32_t kind, int32_t slot, const char *name);
// The kind's started bit.
int IsModeStarted(int32_t kind);
// The blocks inside the open image, or null.
SEASON_REC *LocateSeasonBlock();
SERIES_REC *LocateSeriesBlock();
PLAYOFF_REC *LocatePlayoffsBlock();

// The master save's DOS path for messages (its bare name when the current
// folder cannot be told).
void MasterSaveName(char *out, int size);
