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
MASTER_NOTICE masternotices[MASTERNOTICES];
int32_t masternoticecount;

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
    masternoticecount = 0;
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

// Why the master save last read could not be used, naming it ("KVMASTER.SAV
// HAS 1000 BYTES, A SAVE HAS 78719"); empty when it was missing.
char masterdamage[160];

void stopkeptmaster(KEPT_REASON reason)
{
    char where[256], what[160];
    masterpath(where, sizeof where);
    int32_t size = getfilesizequiet(MASTERFILE);
    if (size != MASTERSAVESIZE)
        std::snprintf(what, sizeof what, "%d bytes, a master save has %d", (int)size,
                      (int)MASTERSAVESIZE);
    else
        std::snprintf(what, sizeof what, "%s", masterdamage);
    FATALERROR(SOURCE,
               "--> Master Save File %s (%s) was kept as it is, with no new master written over "
               "it: %s\n",
               where, what, KEPTREASONS[reason]);
}

// A damaged save is kept for inspection under the first free name of
// "NAME.BAD", "NAME.B01" ... "NAME.B99". A name that will not take it (a
// folder of that name, for one) passes to the next. 1 when it was moved,
// keptas (16 bytes) then naming where; *tried tells a rename refused from
// every name being taken.
int keepfileaside(const char *file, char *keptas, int *tried)
{
    char base[16];
    std::snprintf(base, sizeof base, "%s", file);
    if (char *dot = std::strchr(base, '.')) *dot = 0;
    *tried = 0;
    for (int n = 0; n < 100; n++) {
        char name[16];
        if (n == 0)
            std::snprintf(name, sizeof name, "%.8s.BAD", base);
        else
            std::snprintf(name, sizeof name, "%.8s.B%2.2d", base, n);
        if (fileexists(name)) continue;
        *tried = 1;
        if (dosrename(file, name)) {
            std::snprintf(keptas, 16, "%s", name);
            return 1;
        }
    }
    return 0;
}

// A damaged master save would be read past its end or shifted everywhere,
// or holds no league at all: it is kept aside and the game goes on with
// another. When no name takes it the program stops, leaving the file where
// it is; 1 when it was moved.
int keepaside(char *keptas)
{
    int tried;
    if (keepfileaside(MASTERFILE, keptas, &tried)) {
        printdebug("--> Master Save File damaged (%s) kept as %s\n", masterdamage, keptas);
        return 1;
    }
    stopkeptmaster(!tried ? KEPT_ALLTAKEN : folderwritable() ? KEPT_REFUSED : KEPT_READONLY);
    return 0;
}

// What is wrong with a save read as read gave it (and, read whole, as the
// image check found it), naming the file, into out.
void describeread(char *out, size_t size, const char *name, int32_t read, int32_t length,
                  const char *fault)
{
    if (read == SAVEREAD_MISSING)
        std::snprintf(out, size, "%s IS MISSING", name);
    else if (read == SAVEREAD_LENGTH)
        std::snprintf(out, size, "%s HAS %d BYTES, A SAVE HAS %d", name, (int)length,
                      (int)MASTERSAVESIZE);
    else if (read != SAVEREAD_OK)
        std::snprintf(out, size, "%s CANNOT BE READ", name);
    else
        std::snprintf(out, size, "%s IS DAMAGED: %s", name, fault);
}

// The master file as an image block of exactly the right length, or null;
// *bad is set when a file is there but is not a master save (checked: one
// the game could have written), masterdamage then saying why. A save
// that was cut off is taken back from its side files first.
MASTER_SAVE *loadmaster(int *bad, int checked)
{
    *bad = 0;
    masterdamage[0] = 0;
    void *image = reservememadrquiet(MASTERFILE, MASTERSAVESIZE, 0);
    if (!image) return nullptr;
    int32_t length;
    int32_t read = readsave(MASTERFILE, image, MASTERSAVESIZE, &length);
    const char *fault =
        read == SAVEREAD_OK && checked ? CheckSaveImage((const MASTER_SAVE *)image) : nullptr;
    if (read == SAVEREAD_OK && !fault) return (MASTER_SAVE *)image;
    freemem(image);
    *bad = read != SAVEREAD_MISSING;
    if (*bad) describeread(masterdamage, sizeof masterdamage, MASTERFILE, read, length, fault);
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

// What a load of a slot file of the kind refuses in the image read whole:
// a save the game could not have written, or a block its readers cannot
// index.
const char *slotimagefault(const MASTER_SAVE *image, int32_t kind)
{
    if (const char *fault = CheckSaveImage(image)) return fault;
    return CheckSlotBlock(image, kind);
}

// The slot file into "tempgame" (taken back first when a save of it was cut
// off); null when it is not a readable file of the master's length or does
// not pass the checks, slotfault then saying why.
MASTER_SAVE *readslotfile(const char *name, uint8_t *temp, int32_t kind)
{
    int32_t size;
    int32_t read = readsave(name, temp, MASTERSAVESIZE, &size);
    const char *fault =
        read == SAVEREAD_OK ? slotimagefault((const MASTER_SAVE *)temp, kind) : nullptr;
    if (read == SAVEREAD_OK && !fault) return (MASTER_SAVE *)temp;
    describeread(slotfault, sizeof slotfault, name, read, size, fault);
    return nullptr;
}

const char *const KINDWORDS[3] = {"SEASON", "SERIES", "PLAYOFFS"};

// A notice for the player's next screen; the oldest gives way when they
// are more than are shown.
MASTER_NOTICE &addnotice(int32_t kind, const char *fault)
{
    if (masternoticecount == MASTERNOTICES) {
        std::memmove(&masternotices[0], &masternotices[1],
                     sizeof masternotices[0] * (MASTERNOTICES - 1));
        masternoticecount--;
    }
    MASTER_NOTICE &n = masternotices[masternoticecount++];
    n = MASTER_NOTICE{};
    n.kind = kind;
    n.slotkind = -1;
    std::snprintf(n.fault, sizeof n.fault, "%s", fault);
    return n;
}

// The newest whole copy of the league when its master save is damaged:
// every save of the master writes the open slot's file with the same
// image, so the slot file written last holds the league as that save left
// it. A slot file counts when it reads whole, names itself as the open
// slot of its kind (as every file the save wrote does) and passes every
// check; the newest by its DOS date and time, the first found on a tie.
// Read into temp; 1 when found, its name (16 bytes) and stamp given.
int findnewestcopy(uint8_t *temp, char *name, uint16_t *date, uint16_t *time)
{
    int found = 0;
    uint32_t best = 0;
    for (int32_t kind = SLOT_SEASON; kind <= SLOT_PLAYOFFS; kind++)
        for (int32_t slot = 0; slot < NUMSAVESLOTS; slot++) {
            char file[16];
            slotfilename(file, sizeof file, kind, slot);
            if (readsave(file, temp, MASTERSAVESIZE, nullptr) != SAVEREAD_OK) continue;
            const MASTER_SAVE *m = (const MASTER_SAVE *)temp;
            if (m->slots[kind] != slot || CheckSaveImage(m)) continue;
            int whole = 1;
            for (int32_t k = SLOT_SEASON; k <= SLOT_PLAYOFFS; k++)
                if (CheckSlotBlock(m, k)) whole = 0;
            uint16_t d, t;
            if (!whole || !getfilestamp(file, &d, &t)) continue;
            uint32_t stamp = (uint32_t)d << 16 | t;
            if (found && stamp <= best) continue;
            found = 1;
            best = stamp;
            std::snprintf(name, 16, "%s", file);
            *date = d;
            *time = t;
        }
    return found && readsave(name, temp, MASTERSAVESIZE, nullptr) == SAVEREAD_OK;
}

// After the damaged master was kept aside: its newest whole copy becomes
// the master, left open and written, or, with none, a new league with the
// defaults. Told to the player. Writing it failing twice ends the program,
// as creating a master does.
void replacemaster(const char *keptas)
{
    char copy[16];
    uint16_t date = 0, time = 0;
    uint8_t *temp = (uint8_t *)reservememadrquiet(TEMPBLOCK, MASTERSAVESIZE, 0);
    int found = temp && findnewestcopy(temp, copy, &date, &time);
    MASTER_NOTICE &n = addnotice(found ? NOTICE_COPYTAKEN : NOTICE_NEWLEAGUE, masterdamage);
    std::snprintf(n.keptas, sizeof n.keptas, "%s", keptas);
    char line[320];
    std::snprintf(line, sizeof line, "%s; IT IS KEPT AS %s; %s%s", masterdamage, keptas,
                  found ? "THE LEAGUE IS TAKEN FROM ITS NEWEST WHOLE COPY, "
                        : "A NEW LEAGUE BEGINS",
                  found ? copy : "");
    reportline(line);
    if (!found) {
        if (temp) freemem(temp);
        createdefaultmaster();
        return;
    }
    std::snprintf(n.copy, sizeof n.copy, "%s", copy);
    n.date = date;
    n.time = time;
    printdebug("--> Master Save File taken from %s\n", copy);
    if (mastersave) freemem(mastersave);
    mastersave = (MASTER_SAVE *)reservememadr(MASTERFILE, MASTERSAVESIZE, 0);
    std::memcpy(mastersave, temp, MASTERSAVESIZE);
    freemem(temp);
    if (!savefilequiet(MASTERFILE, mastersave, MASTERSAVESIZE) &&
        !savefilequiet(MASTERFILE, mastersave, MASTERSAVESIZE)) {
        char where[256];
        masterpath(where, sizeof where);
        FATALERROR(SOURCE, "--> Master Save File %s could not be written from %s\n", where, copy);
    }
}

// At the start, a whole master's open slot: its file, when damaged, would
// be written over by the next save without a word. It is kept aside
// instead (left where it is when no name takes it) and the player told;
// the master holds the same season, series or playoffs and saves it anew.
void checkopenslot(const MASTER_SAVE *master)
{
    for (int32_t kind = SLOT_SEASON; kind <= SLOT_PLAYOFFS; kind++) {
        int32_t slot = master->slots[kind];
        if (!validslot(slot)) continue;
        char file[16];
        slotfilename(file, sizeof file, kind, slot);
        if (!fileexists(file)) continue;
        uint8_t *temp = (uint8_t *)reservememadrquiet(TEMPBLOCK, MASTERSAVESIZE, 0);
        if (!temp) return;
        MASTER_SAVE *whole = readslotfile(file, temp, kind);
        freemem(temp);
        if (whole) continue;
        MASTER_NOTICE &n = addnotice(NOTICE_SLOTKEPT, slotfault);
        n.slotkind = kind;
        std::snprintf(n.slotfile, sizeof n.slotfile, "%s", file);
        int tried;
        keepfileaside(file, n.keptas, &tried);
        char line[320];
        std::snprintf(line, sizeof line, "%s; %s%s; %s SAVES IT ANEW", slotfault,
                      n.keptas[0] ? "IT IS KEPT AS " : "IT STAYS WHERE IT IS", n.keptas,
                      MASTERFILE);
        reportline(line);
    }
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
    MASTER_SAVE *file = loadmaster(&bad, 1);
    if (file) {
        std::memcpy(&gv, &file->options, sizeof gv);
        checkopenslot(file);
        freemem(file);
        clampoptions();
        return;
    }
    char keptas[16];
    if (bad && !keepaside(keptas)) return;
    SetDefaultOptions();
    if (bad)
        replacemaster(keptas);
    else
        createdefaultmaster();
    // A copy taken brings the player's options with it.
    if (mastersave) std::memcpy(&gv, &mastersave->options, sizeof gv);
    clampoptions();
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
    // Cleared, it is no save the checks take: the league's defaults come
    // into it next.
    MASTER_SAVE *image = loadmaster(&bad, 0);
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
                      MASTERFILE, fault, KINDWORDS[kind]);
        char what[160];
        std::snprintf(what, sizeof what, "%s IS DAMAGED: %s", MASTERFILE, fault);
        reportline(slotfault);
        MASTER_NOTICE &n = addnotice(NOTICE_KINDCLOSED, what);
        n.slotkind = kind;
        if (validslot(image->slots[kind]))
            slotfilename(n.slotfile, sizeof n.slotfile, kind, image->slots[kind]);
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
        mastersave = loadmaster(&bad, 1);
        if (mastersave) closedamagedkinds(mastersave);
        if (!mastersave && !bad) {
            FATALERROR(SOURCE, "--> Master Save File disappeared\n");
            return;
        }
        if (!mastersave) {
            char keptas[16];
            if (!keepaside(keptas)) return;
            replacemaster(keptas);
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
        char copy[256];
        if (!recoversave(name, copy)) continue;
        // A damaged slot keeps its row, whatever name it may hold: choosing
        // it names the fault, and starting a new one there is the player's
        // choice.
        const MASTER_SAVE *whole = readslotfile(name, temp, kind);
        copyslotname(out + slot * SLOTNAMESIZE,
                     whole ? kindname((MASTER_SAVE *)whole, kind) : DAMAGEDSLOTNAME);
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
