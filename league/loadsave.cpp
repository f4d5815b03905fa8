// loadsave.cpp - the master save image, its file and the slot files.
#include "loadsave.h"
#include "defroster.h"
#include "lineups.h"
#include "plstats.h"
#include "slotcheck.h"
#include "cmn/blockio.h"
#include "cmn/debug.h"
#include "cmn/files.h"
#include "cmn/init.h"
#include "cmn/loadcall.h"
#include "cmn/memman.h"
#include "cmn/savefile.h"
#include "cmn/shpbytes.h"
#include "pc/machine.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

MASTER_SAVE *mastersave;
int32_t masterfault;
int32_t masterfailed;
int32_t masterkind = -1;
int32_t resultunsaved;

namespace
{

// The image as it stood before a result was recorded into it, put back when
// the result cannot be saved.
uint8_t heldimage[MASTERSAVESIZE];
int heldvalid;
// An image the files do not hold, kept from its failed close before a match
// to the reopening after it: read back from the files instead, what the
// player made before the match would be gone.
uint8_t keptimage[MASTERSAVESIZE];
int keptvalid;
// The image of the last failed save the player was told of.
uint8_t toldimage[MASTERSAVESIZE];
int toldvalid;

// The image of a stopped PC went with its memory.
void resetloadsave()
{
    mastersave = nullptr;
    masterfault = SAVEFAULT_NONE;
    masterfailed = 0;
    masterkind = -1;
    resultunsaved = 0;
    heldvalid = keptvalid = toldvalid = 0;
}
PC_RESET loadsavereset(resetloadsave);

const char SOURCE[] = "loadsave";
const char MASTERFILE[] = "KVMASTER.SAV";
const char TEMPBLOCK[] = "tempgame";
// The series record has 8 game lines: 7 games and the line an extra game
// after ties takes, so no series may be longer than 7 games (index 3).
constexpr uint8_t MAXSERIESINDEX = 3;

// Per SLOT_KIND: the file name format, the messages, the kind's block and
// its started bit, and the kind's slot name.
struct SLOT_KIND_DEF {
    const char *format;
    const char *savefailed;
    const char *ramshortage;
    const char *loadfailed;
    size_t block;
    int32_t blocksize;
    int32_t startedoffset; // of the started word within the block
    uint32_t startedbit;
    size_t name;
};
const SLOT_KIND_DEF SLOTKINDS[3] = {
    {"KVSEAS%2.2i.SAV", "--> Problem Saving Season\n", "--> Load Season RAM SHORTAGE\n",
     "--> Problem Loading Season %s\n", offsetof(MASTER_SAVE, season), SEASONRECSIZE, 31116,
     1u << 0, offsetof(MASTER_SAVE, seasonname)},
    {"KVSERI%2.2i.SAV", "--> Problem Saving Series\n", "--> Load Series RAM SHORTAGE\n",
     "--> Problem Loading Series %s\n", offsetof(MASTER_SAVE, series), SERIESRECSIZE, 498, 1u << 29,
     offsetof(MASTER_SAVE, seriesname)},
    {"KVPLAY%2.2i.SAV", "--> Problem Saving Playoffs\n", "--> Load Playoffs RAM SHORTAGE\n",
     "--> Problem Loading PlayOffs %s\n", offsetof(MASTER_SAVE, playoffs), PLAYOFFRECSIZE, 3518,
     1u << 0, offsetof(MASTER_SAVE, playoffsname)},
};

// The tables a slot file brings along with its kind's block.
struct SLOT_TABLE {
    size_t offset;
    size_t size;
};
const SLOT_TABLE SLOTTABLES[] = {
    {offsetof(MASTER_SAVE, battinga), sizeof(MASTER_SAVE::battinga)},
    {offsetof(MASTER_SAVE, pitchinga), sizeof(MASTER_SAVE::pitchinga)},
    {offsetof(MASTER_SAVE, battingb), sizeof(MASTER_SAVE::battingb)},
    {offsetof(MASTER_SAVE, pitchingb), sizeof(MASTER_SAVE::pitchingb)},
    {offsetof(MASTER_SAVE, stamina), sizeof(MASTER_SAVE::stamina)},
    {offsetof(MASTER_SAVE, lastpitched), sizeof(MASTER_SAVE::lastpitched)},
    {offsetof(MASTER_SAVE, uniforms), sizeof(MASTER_SAVE::uniforms)},
    {offsetof(MASTER_SAVE, injureduntil), sizeof(MASTER_SAVE::injureduntil)},
    {offsetof(MASTER_SAVE, injuries), sizeof(MASTER_SAVE::injuries)},
};

uint8_t *imagebytes(MASTER_SAVE *image)
{
    return (uint8_t *)image;
}

int validkind(int32_t kind)
{
    return kind >= SLOT_SEASON && kind <= SLOT_PLAYOFFS;
}

int validslot(int32_t slot)
{
    return slot >= 0 && slot < NUMSAVESLOTS;
}

void slotfilename(char *out, size_t size, int32_t kind, int32_t slot)
{
    std::snprintf(out, size, SLOTKINDS[kind].format, (int)slot);
}

uint8_t *kindblock(MASTER_SAVE *image, int32_t kind)
{
    return imagebytes(image) + SLOTKINDS[kind].block;
}

char *kindname(MASTER_SAVE *image, int32_t kind)
{
    return (char *)imagebytes(image) + SLOTKINDS[kind].name;
}

uint32_t readstarted(MASTER_SAVE *image, int32_t kind)
{
    const uint8_t *word = kindblock(image, kind) + SLOTKINDS[kind].startedoffset;
    return getlittleendian(word, 4) & SLOTKINDS[kind].startedbit;
}

void clearstarted(MASTER_SAVE *image, int32_t kind)
{
    uint8_t *word = kindblock(image, kind) + SLOTKINDS[kind].startedoffset;
    putlittleendian(word, getlittleendian(word, 4) & ~SLOTKINDS[kind].startedbit, 4);
}

// Closes every kind but the one given: no slot number, a cleared block.
void closeotherkinds(MASTER_SAVE *image, int32_t kind)
{
    for (int32_t k = SLOT_SEASON; k <= SLOT_PLAYOFFS; k++) {
        if (k == kind) continue;
        image->slots[k] = -1;
        std::memset(kindblock(image, k), 0, (size_t)SLOTKINDS[k].blocksize);
    }
}

// A slot name from a file or a caller: at most 30 characters and a zero.
void copyslotname(char *to, const char *from)
{
    std::memset(to, 0, SLOTNAMESIZE);
    for (int i = 0; i < SLOTNAMESIZE - 1 && from[i]; i++)
        to[i] = from[i];
}

// The choices that index tables of a fixed size come back from the file as
// they were written; values outside their ranges are pulled to the nearest
// end before any screen uses them.
void clampoptions()
{
    ClampOptions();
    uint8_t *lengths[] = {&gv.series[0], &gv.playoffs, &gv.playofflenlea, &gv.playofflenwor};
    for (uint8_t *l : lengths)
        if (*l > MAXSERIESINDEX) *l = MAXSERIESINDEX;
}

// Why a master save of the wrong length stays where it is. The game would
// otherwise write its new master over it, and the player's league, which a
// later version or a repair might still read, would be gone.
enum KEPT_REASON {
    KEPT_ALLTAKEN, // every name it could be kept under is in use
    KEPT_READONLY, // the folder takes no new file
    KEPT_REFUSED,  // DOS would not rename it, the folder being writable
};
const char *const KEPTREASONS[] = {
    "KVMASTER.BAD and KVMASTER.B01 to KVMASTER.B99 are all taken; move some of them away",
    "the folder is read-only, so it can be neither moved aside nor replaced",
    "DOS refused to rename it to a free KVMASTER.Bnn name",
};

// The master file's absolute DOS path for messages; its bare name when the
// current folder cannot be told.
void masterpath(char *out, int size)
{
    if (!getfullpath(out, MASTERFILE, size)) std::snprintf(out, (size_t)size, "%s", MASTERFILE);
}

// Whether a new file can be made beside the master. A failed rename or
// create says only "access denied", which a read-only folder and a name
// taken by a folder both give; a file of a name nobody uses tells them
// apart.
int folderwritable()
{
    const char PROBE[] = "KVMASTER.$$W";
    int32_t handle, offset, size;
    if (!createhandle(PROBE, &handle, &offset, &size)) return 0;
    closehandle(handle);
    dosdelete(PROBE);
    return 1;
}

void stopkeptmaster(KEPT_REASON reason)
{
    char where[256];
    masterpath(where, sizeof where);
    FATALERROR(
        SOURCE,
        "--> Master Save File %s (%d bytes, a master save has %d) was kept as it is, with no new "
        "master written over it: %s\n",
        where, (int)getfilesizequiet(MASTERFILE), (int)MASTERSAVESIZE, KEPTREASONS[reason]);
}

// A master save of the wrong length would be read past its end or shifted
// everywhere; it is kept for inspection under the first free name of
// "KVMASTER.BAD", "KVMASTER.B01" ... "KVMASTER.B99" and the game goes on
// with a new one. A name that will not take it (a folder of that name, for
// one) passes to the next. When none takes it the program stops, leaving
// the file where it is; 1 when it was moved.
int keepaside()
{
    char name[16];
    int tried = 0;
    for (int n = 0; n < 100; n++) {
        if (n == 0)
            std::snprintf(name, sizeof name, "KVMASTER.BAD");
        else
            std::snprintf(name, sizeof name, "KVMASTER.B%2.2d", n);
        if (fileexists(name)) continue;
        tried = 1;
        if (dosrename(MASTERFILE, name)) {
            printdebug("--> Master Save File of a wrong length kept as %s\n", name);
            return 1;
        }
    }
    stopkeptmaster(!tried ? KEPT_ALLTAKEN : folderwritable() ? KEPT_REFUSED : KEPT_READONLY);
    return 0;
}

// The master file as an image block of exactly the right length, or null;
// *bad is set when a file is there but is not a master save. A save that
// was cut off is taken back from its side files first.
MASTER_SAVE *loadmaster(int *bad)
{
    *bad = 0;
    void *image = reservememadrquiet(MASTERFILE, MASTERSAVESIZE, 0);
    if (!image) return nullptr;
    int32_t read = readsave(MASTERFILE, image, MASTERSAVESIZE, nullptr);
    if (read == SAVEREAD_OK) return (MASTER_SAVE *)image;
    freemem(image);
    *bad = read != SAVEREAD_MISSING;
    return nullptr;
}

// A new master with the league's defaults, left open; both attempts to
// create the file failing end the program.
void createdefaultmaster()
{
    if (!CreateMasterSave() && !CreateMasterSave()) {
        char where[256];
        masterpath(where, sizeof where);
        if (!folderwritable())
            FATALERROR(SOURCE,
                       "--> Master Save File %s cannot be created: the folder is read-only\n",
                       where);
        else
            FATALERROR(SOURCE,
                       "--> WE SHOULD NEVER BE HERE: Master Save File %s could not be written\n ",
                       where);
        return;
    }
    // A roster entry that the statistics reset had to skip is a fault of
    // the data base, already reported; the new master is whole otherwise.
    ResetMasterSave();
}

int saveslot(int32_t kind)
{
    if (!mastersave) return 1;
    int32_t slot = mastersave->slots[kind];
    if (!validslot(slot)) return 1;
    char name[16];
    slotfilename(name, sizeof name, kind, slot);
    if (savefilequiet(name, mastersave, MASTERSAVESIZE)) return 1;
    printdebug("%s", SLOTKINDS[kind].savefailed);
    return 0;
}

char slotfault[160];
// What the player's files rely on goes to the error output as well as the
// debug console, which the game silences.
void reportline(const char *text)
{
    printdebug("--> %s\n", text);
    pcwrite(2, text, (int)std::strlen(text));
    pcwrite(2, "\n", 1);
}

// The slot file into "tempgame" (taken back first when a save of it was cut
// off); null when it is not a readable file of the master's length or its
// kind's block does not pass the checks, slotfault then saying why.
MASTER_SAVE *readslotfile(const char *name, uint8_t *temp, int32_t kind)
{
    int32_t size;
    int32_t read = readsave(name, temp, MASTERSAVESIZE, &size);
    if (read == SAVEREAD_MISSING) {
        std::snprintf(slotfault, sizeof slotfault, "%s IS MISSING", name);
        return nullptr;
    }
    if (read == SAVEREAD_LENGTH) {
        std::snprintf(slotfault, sizeof slotfault, "%s HAS %d BYTES, A SAVE HAS %d", name,
                      (int)size, (int)MASTERSAVESIZE);
        return nullptr;
    }
    if (read != SAVEREAD_OK) {
        std::snprintf(slotfault, sizeof slotfault, "%s CANNOT BE READ", name);
        return nullptr;
    }
    if (const char *fault = CheckSlotBlock((const MASTER_SAVE *)temp, kind)) {
        std::snprintf(slotfault, sizeof slotfault, "%s IS DAMAGED: %s", name, fault);
        return nullptr;
    }
    return (MASTER_SAVE *)temp;
}

int loadslot(int32_t kind, int32_t slot)
{
    const SLOT_KIND_DEF &def = SLOTKINDS[kind];
    if (!mastersave || !validslot(slot)) return 0;
    char name[16];
    slotfilename(name, sizeof name, kind, slot);
    uint8_t *temp = (uint8_t *)reservememadrquiet(TEMPBLOCK, MASTERSAVESIZE, 0);
    if (!temp) {
        printdebug("%s", def.ramshortage);
        std::snprintf(slotfault, sizeof slotfault, "NOT ENOUGH MEMORY TO READ %s", name);
        return 0;
    }
    MASTER_SAVE *from = readslotfile(name, temp, kind);
    if (!from) {
        printdebug(def.loadfailed, name);
        reportline(slotfault);
        freemem(temp);
        return 0;
    }
    uint8_t *to = imagebytes(mastersave);
    std::memcpy(to + def.block, temp + def.block, (size_t)def.blocksize);
    for (const SLOT_TABLE &t : SLOTTABLES)
        std::memcpy(to + t.offset, temp + t.offset, t.size);
    copyslotname(kindname(mastersave, kind), kindname(from, kind));
    mastersave->slots[kind] = slot;
    closeotherkinds(mastersave, kind);
    if (kind == SLOT_SEASON)
        printdebug("load season %d %s %d\n", (int)slot, mastersave->seasonname,
                   readstarted(mastersave, kind) ? 1 : 0);
    freemem(temp);
    return 1;
}

} // namespace

const char *GetSlotFault()
{
    return slotfault;
}

void MasterSaveName(char *out, int size)
{
    masterpath(out, size);
}

int MasterInUse()
{
    return (gv.flags & GVF_MASTER) && mastersave;
}

void InitMasterSave()
{
    // Every slot whose save was cut off is whole again before anything is
    // written: a new slot of the same number would take the name first.
    for (int32_t kind = SLOT_SEASON; kind <= SLOT_PLAYOFFS; kind++)
        for (int32_t slot = 0; slot < NUMSAVESLOTS; slot++) {
            char name[16], copy[256];
            slotfilename(name, sizeof name, kind, slot);
            recoversave(name, copy);
        }
    int bad;
    MASTER_SAVE *file = loadmaster(&bad);
    if (file) {
        std::memcpy(&gv, &file->options, sizeof gv);
        freemem(file);
        clampoptions();
        return;
    }
    if (bad && !keepaside()) return;
    SetDefaultOptions();
    createdefaultmaster();
    CloseMasterSave();
}

int CreateMasterSave()
{
    // A new master starts cleared: the blocks that the defaults leave alone
    // (season, series, playoffs, created players) must not hold whatever
    // the memory held before.
    void *block = reservememadr(MASTERFILE, MASTERSAVESIZE, 0);
    if (!block) return 0;
    std::memset(block, 0, MASTERSAVESIZE);
    int written = savefilequiet(MASTERFILE, block, MASTERSAVESIZE);
    freemem(block);
    if (!written) return 0;
    int bad;
    MASTER_SAVE *image = loadmaster(&bad);
    if (!image) return 0;
    if (mastersave) freemem(mastersave);
    mastersave = image;
    return 1;
}

int ResetMasterSave()
{
    gv.flags |= GVF_MASTER;
    if (!mastersave) return 1;
    MASTER_SAVE &m = *mastersave;
    for (int32_t team = 0; team < NUMROSTERTEAMS; team++) {
        ROSTER_REC &r = m.rosters[team];
        r.header[0] = 0;
        for (int32_t s = 0; s < ROSTERPLACES; s++)
            r.ids[s] = (int16_t)GetDefaultRosterId(team, s);
    }
    for (int32_t team = 0; team < NUMLINEUPTEAMS; team++) {
        int32_t ids[10];
        uint8_t positions[10];
        GetDefaultLineupIds(team, ids);
        GetDefaultLineupPositions(team, positions);
        SetSavedLineup(team, ids, positions);
    }
    std::memset(m.uniforms, 255, sizeof m.uniforms);
    for (int32_t n = 0; n < NUMCREATED; n++)
        m.createdids[n] = -1;
    for (DERBY_RECORD &d : m.derby)
        d = DERBY_RECORD{-1, 0};
    for (int32_t k = SLOT_SEASON; k <= SLOT_PLAYOFFS; k++)
        m.slots[k] = -1;
    std::memset(m.seasonname, 0, sizeof m.seasonname);
    std::memset(m.playoffsname, 0, sizeof m.playoffsname);
    std::memset(m.seriesname, 0, sizeof m.seriesname);
    int whole = ResetLeagueStats();
    std::memcpy(&m.options, &gv, sizeof gv);
    return whole;
}

namespace
{

// A block of the master whose days, places or clubs its readers do not
// have is closed in the image (named on the error output); its slot file,
// should it have one, stays as it is on the disk.
void closedamagedkinds(MASTER_SAVE *image)
{
    for (int32_t kind = SLOT_SEASON; kind <= SLOT_PLAYOFFS; kind++) {
        const char *fault = CheckSlotBlock(image, kind);
        if (!fault) continue;
        std::snprintf(slotfault, sizeof slotfault, "%s IS DAMAGED: %s; ITS %s IS CLOSED",
                      MASTERFILE, fault,
                      kind == SLOT_SEASON   ? "SEASON"
                      : kind == SLOT_SERIES ? "SERIES"
                                            : "PLAYOFFS");
        reportline(slotfault);
        image->slots[kind] = -1;
        std::memset(kindblock(image, kind), 0, (size_t)SLOTKINDS[kind].blocksize);
    }
}

} // namespace

void ReopenMasterSave()
{
    if (!(gv.flags & GVF_MASTER)) return;
    if (!mastersave && keptvalid) {
        mastersave = (MASTER_SAVE *)reservememadr(MASTERFILE, MASTERSAVESIZE, 0);
        if (!mastersave) return;
        std::memcpy(mastersave, keptimage, MASTERSAVESIZE);
        keptvalid = 0;
    }
    if (!mastersave) {
        int bad;
        mastersave = loadmaster(&bad);
        if (mastersave) closedamagedkinds(mastersave);
        if (!mastersave && !bad) {
            FATALERROR(SOURCE, "--> Master Save File disappeared\n");
            return;
        }
        if (!mastersave) {
            if (!keepaside()) return;
            createdefaultmaster();
            SaveMaster();
        }
    }
    clampoptions();
}

namespace
{

// The open image, or the one a failed close kept; null when neither.
const uint8_t *currentimage()
{
    return mastersave ? imagebytes(mastersave) : keptvalid ? keptimage : nullptr;
}

// 1 when the file does not hold the image (or cannot be read), read into
// temp.
int filediffers(const char *name, uint8_t *temp, const uint8_t *image)
{
    return readsave(name, temp, MASTERSAVESIZE, nullptr) != SAVEREAD_OK ||
           std::memcmp(temp, image, MASTERSAVESIZE) != 0;
}

} // namespace

int SaveMaster()
{
    if (!(gv.flags & GVF_MASTER) || !mastersave) return 1;
    std::memcpy(&mastersave->options, &gv, sizeof gv);
    int ok = savefilequiet(MASTERFILE, mastersave, MASTERSAVESIZE);
    int32_t fault = ok ? SAVEFAULT_NONE : savefault;
    masterfailed = !ok;
    masterkind = -1;
    if (!ok) printdebug("--> Problem Saving Master\n");
    for (int32_t kind = SLOT_SEASON; kind <= SLOT_PLAYOFFS; kind++) {
        if (saveslot(kind)) continue;
        if (ok) fault = savefault;
        ok = 0;
        masterkind = kind;
    }
    masterfault = fault;
    if (ok) toldvalid = 0;
    return ok;
}

int MasterUnsaved()
{
    const uint8_t *image = currentimage();
    if (!image) return 0;
    uint8_t *temp = (uint8_t *)reservememadrquiet(TEMPBLOCK, MASTERSAVESIZE, 0);
    // Without room to compare, the image is taken as unsaved: the player is
    // told once too often rather than not at all.
    if (!temp) return 1;
    int unsaved = filediffers(MASTERFILE, temp, image);
    const MASTER_SAVE *m = (const MASTER_SAVE *)image;
    for (int32_t kind = SLOT_SEASON; kind <= SLOT_PLAYOFFS && !unsaved; kind++) {
        if (!validslot(m->slots[kind])) continue;
        char name[16];
        slotfilename(name, sizeof name, kind, m->slots[kind]);
        unsaved = filediffers(name, temp, image);
    }
    freemem(temp);
    return unsaved;
}

int MasterFailureToTell()
{
    const uint8_t *image = currentimage();
    if (!image) return 0;
    if (toldvalid && std::memcmp(toldimage, image, MASTERSAVESIZE) == 0) return 0;
    return MasterUnsaved();
}

void MasterFailureTold()
{
    const uint8_t *image = currentimage();
    if (!image) return;
    std::memcpy(toldimage, image, MASTERSAVESIZE);
    toldvalid = 1;
}

void HoldMasterImage()
{
    resultunsaved = 0;
    heldvalid = mastersave != nullptr;
    if (heldvalid) std::memcpy(heldimage, mastersave, MASTERSAVESIZE);
}

int SaveRecordedResult()
{
    if (SaveMaster()) return 1;
    // The result goes back out of the image: a game the files do not hold
    // as played is not played.
    if (heldvalid && mastersave) std::memcpy(mastersave, heldimage, MASTERSAVESIZE);
    resultunsaved = 1;
    return 0;
}

int CloseMasterSave()
{
    if (!(gv.flags & GVF_MASTER)) return 1;
    int ok = SaveMaster();
    if (!mastersave) return ok;
    keptvalid = !ok && MasterUnsaved();
    if (keptvalid) std::memcpy(keptimage, mastersave, MASTERSAVESIZE);
    freemem(mastersave);
    mastersave = nullptr;
    return ok;
}

void StoreOptionsInMaster()
{
    if (MasterInUse()) std::memcpy(&mastersave->options, &gv, sizeof gv);
}

int SaveSeasonSlot()
{
    return saveslot(SLOT_SEASON);
}

int SaveSeriesSlot()
{
    return saveslot(SLOT_SERIES);
}

int SavePlayoffsSlot()
{
    return saveslot(SLOT_PLAYOFFS);
}

int LoadSeasonSlot(int32_t slot)
{
    return loadslot(SLOT_SEASON, slot);
}

int LoadSeriesSlot(int32_t slot)
{
    return loadslot(SLOT_SERIES, slot);
}

int LoadPlayoffsSlot(int32_t slot)
{
    return loadslot(SLOT_PLAYOFFS, slot);
}

int LoadSlot(int32_t kind, int32_t slot)
{
    if (!validkind(kind)) return 0;
    int loaded = loadslot(kind, slot);
    SaveMaster();
    return loaded;
}

int ListSlotNames(int32_t kind, char *out)
{
    if (!validkind(kind)) return 0;
    std::memset(out, 0, (size_t)(NUMSAVESLOTS * SLOTNAMESIZE));
    uint8_t *temp = (uint8_t *)reservememadrquiet(TEMPBLOCK, MASTERSAVESIZE, 0);
    if (!temp) {
        printdebug("--> RAM SHORTAGE\n");
        return 0;
    }
    int found = 0;
    for (int32_t slot = 0; slot < NUMSAVESLOTS; slot++) {
        char name[16];
        slotfilename(name, sizeof name, kind, slot);
        int32_t size;
        int32_t read = readsave(name, temp, MASTERSAVESIZE, &size);
        if (read == SAVEREAD_MISSING) continue;
        // A damaged slot keeps its row: choosing it names the fault, and
        // starting a new one there is the player's choice.
        if (read != SAVEREAD_OK)
            copyslotname(out + slot * SLOTNAMESIZE, DAMAGEDSLOTNAME);
        else
            copyslotname(out + slot * SLOTNAMESIZE, kindname((MASTER_SAVE *)temp, kind));
        found = 1;
    }
    freemem(temp);
    return found;
}

int StartSlot(int32_t kind, int32_t slot, const char *name)
{
    if (!mastersave || !validkind(kind) || !validslot(slot)) return 0;
    mastersave->slots[kind] = slot;
    copyslotname(kindname(mastersave, kind), name);
    clearstarted(mastersave, kind);
    closeotherkinds(mastersave, kind);
    int whole = ResetLeagueStats();
    int saved = SaveMaster();
    return whole && saved;
}

int IsModeStarted(int32_t kind)
{
    if (!mastersave || !validkind(kind)) return 0;
    return readstarted(mastersave, kind) != 0;
}

SEASON_REC *LocateSeasonBlock()
{
    return MasterInUse() ? (SEASON_REC *)mastersave->season : nullptr;
}

SERIES_REC *LocateSeriesBlock()
{
    return MasterInUse() ? (SERIES_REC *)mastersave->series : nullptr;
}

PLAYOFF_REC *LocatePlayoffsBlock()
{
    return MasterInUse() ? (PLAYOFF_REC *)mastersave->playoffs : nullptr;
}
