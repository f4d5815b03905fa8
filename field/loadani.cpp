// loadani.cpp - the animation loader: the archive and the stance packs
// checked as they load, the registration of every animation's frames into
// animframes, the frame look-up, and the one-time root-motion conversion.
#include "loadani.h"
#include "cmn/debug.h"
#include "cmn/files.h"
#include "cmn/init.h"
#include "cmn/loadshp.h"
#include "cmn/locatbig.h"
#include "cmn/memman.h"
#include "cmn/shape.h"
#include "cmn/unpack.h"
#include "pc/pc.h"
#include "game/feload.h"
#include "game/pacing.h"
#include "game/paths.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

SHAPE_HEADER *animframes[MAX_FRAMES];
int32_t animframecount;
int32_t animcount;
int32_t curanimdesc;
int32_t stanceframebase;
int32_t stanceanimbase;
int32_t animmirror;
int32_t animframeindex;
void *panelcache;
int32_t panelcachetag;
void *scorecache;
void *battercache;
void *animarchive;
int32_t animarchivesize;
SHAPE_HEADER *fireworkframes[2][FIREWORKFRAMES];

namespace
{

const char SOURCE[] = "render\\loadani";

// The shape file(s) the tags are taken from, with the name and size each
// is checked and reported by.
struct SHAPE_SOURCE {
    const SHAPE_FILE *file;
    int32_t size;
    char name[32];
};
SHAPE_SOURCE sources[3];
char archivepath[PATHBUFSIZE];
int32_t battercachesize;
int motionprepared;

// The frames and caches point into one run's memory. The root-motion
// tables are the program's own data, converted once per process, so their
// flag outlives a restart of the PC.
void resetloadani()
{
    std::memset(animframes, 0, sizeof animframes);
    std::memset(fireworkframes, 0, sizeof fireworkframes);
    animframecount = animcount = curanimdesc = 0;
    stanceframebase = stanceanimbase = animmirror = animframeindex = 0;
    panelcache = scorecache = battercache = animarchive = nullptr;
    panelcachetag = animarchivesize = battercachesize = 0;
    std::memset(sources, 0, sizeof sources);
    archivepath[0] = 0;
}
PC_RESET loadanireset(resetloadani);

// A loader failure: the debug console's line, then the fatal exit, whose
// message reaches stderr as well. Should the exit hook return, the caller
// gives up the step.
void refuse(const char *format, ...) __attribute__((format(printf, 1, 2)));
void refuse(const char *format, ...)
{
    char text[320];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    printdebug("%s", text);
    FATALERROR(SOURCE, "%s", text);
}

// The records a frame's event bits are read through must lie whole in the
// bank: the chain itself is held to the bank by checkshapefile, which knows
// only a record's 4-byte head.
const char *checkevents(const SHAPE_FILE *file, int32_t size, char *tag)
{
    const uint8_t *bank = (const uint8_t *)file;
    for (int32_t i = 0; i < file->count; i++) {
        const SHAPE_ENTRY *entry = shapeentry(file, i);
        int64_t at = entry->offset;
        for (;;) {
            int32_t next = shapenext((const SHAPE_HEADER *)(bank + at));
            if (next == 0) break;
            at += next;
            if (bank[at] == SHAPE_EVENT && at + (int64_t)sizeof(FRAME_EVENT) > size) {
                std::memcpy(tag, entry->name, 4);
                return "EVENT RECORD RUNS PAST THE END OF THE FILE";
            }
        }
    }
    return nullptr;
}

// A bank is used only once it is known to lie whole in its bytes.
int checkbank(const SHAPE_FILE *file, int32_t size, const char *where, const char *name)
{
    if (size < 4 ||
        (std::memcmp(file->signature, "SHPI", 4) != 0 && std::memcmp(file->signature, "SHPF", 4))) {
        refuse("%s %s - NOT AN IMAGE BANK\n", where, name);
        return 0;
    }
    if (const char *fault = checkshapefile(file, size)) {
        refuse("%s %s - %s\n", where, name, fault);
        return 0;
    }
    char tag[5] = {};
    if (const char *fault = checkevents(file, size, tag)) {
        refuse("%s %s - '%s': %s\n", where, name, tag, fault);
        return 0;
    }
    return 1;
}

int checkarchive()
{
    int32_t count = countbigentries(animarchive, animarchivesize);
    printdebug("bigs:%d !!if this is not 50, yer in trouble!!", count);
    if (count != ANIMARCHIVEMEMBERS) {
        refuse("%s - %d MEMBERS, NOT %d\n", archivepath, count, ANIMARCHIVEMEMBERS);
        return 0;
    }
    for (int32_t i = 0; i < count; i++) {
        int32_t offset = 0, size = 0;
        char name[32];
        if (!locatebigentrya(animarchive, animarchivesize, nullptr, i, &offset, &size, 0) ||
            !getbigentryname(animarchive, animarchivesize, i, name, sizeof name)) {
            refuse("%s - MEMBER %d DAMAGED\n", archivepath, i);
            return 0;
        }
        // The banks are read in place, record by record: a bank off the
        // 4-byte boundaries its records keep would be read misaligned.
        if (offset % 4) {
            refuse("%s %s - NOT ON A 4-BYTE BOUNDARY\n", archivepath, name);
            return 0;
        }
        const SHAPE_FILE *bank = (const SHAPE_FILE *)((uint8_t *)animarchive + offset);
        if (!checkbank(bank, size, archivepath, name)) return 0;
    }
    return 1;
}

int setsource(int slot, const char *name)
{
    int32_t size = 0;
    const SHAPE_FILE *file = FindAnimBank(name, &size);
    if (!file) {
        refuse("%s - %s NOT FOUND\n", archivepath, name);
        return 0;
    }
    sources[slot].file = file;
    sources[slot].size = size;
    std::snprintf(sources[slot].name, sizeof sources[slot].name, "%s", name);
    return 1;
}

// The frame of a tag in the file of a source, or a refusal naming both.
SHAPE_HEADER *findframe(const SHAPE_SOURCE &source, const char *tag)
{
    SHAPE_HEADER *shape = locateshapequiet(source.file, tag);
    if (!shape) refuse("%s - '%.4s' SHAPE NOT FOUND\n", source.name, tag);
    return shape;
}

// The frame-table room check, done before any tag of the animation is
// stored, and the bookkeeping after it.
int roomfor(int32_t n)
{
    if (animframecount + n <= MAX_FRAMES) return 1;
    printdebug("\f");
    refuse("FATAL ERROR-  framecnt has exceeded MAX_FRAMES in loadani (animation %d, %d frames "
           "after %d)\n",
           curanimdesc, n, animframecount);
    return 0;
}

void nextdescriptor(int32_t n)
{
    animframecount += n;
    animcount++;
    curanimdesc++;
    // The last descriptor has no successor whose first frame could be set.
    if (curanimdesc < MAX_ANIMS) animtable[curanimdesc].first = animframecount;
}

// The tag count a descriptor registers, or a refusal of a list that does
// not hold it.
int32_t tagsneeded(const char *tags)
{
    if (curanimdesc < 0 || curanimdesc >= MAX_ANIMS) {
        refuse("FATAL ERROR  no descriptor %d to register in loadani\n", curanimdesc);
        return -1;
    }
    const ANIM_DESC &desc = animtable[curanimdesc];
    int32_t n = desc.frames * desc.views;
    if ((int32_t)std::strlen(tags) != 4 * n) {
        refuse("FATAL ERROR  animation %d needs %d tags: %s\n", curanimdesc, n, tags);
        return -1;
    }
    return n;
}

int registerrow(int32_t animation)
{
    char tags[TAGLISTBYTES];
    if (ExpandScriptRow(animation, tags, sizeof tags) < 0) {
        refuse("FATAL ERROR  bad tag list of animation %d\n", animation);
        return 0;
    }
    const ANIM_SCRIPT &row = animscript[animation];
    if (!row.letters[0]) return RegisterAnim(tags);
    return RegisterAnimTwo(tags, row.letters[0], row.letters[1], row.letters[2]);
}

// Makes the script's files of a row the current sources.
int usefiles(int32_t animation)
{
    const ANIM_SCRIPT &row = animscript[animation];
    for (int i = 0; i < 3 && row.files[i]; i++)
        if (!setsource(i, row.files[i])) return 0;
    return 1;
}

// Reads the stance pack into "Cache", unpacks it into "battercache" and
// makes it the current source. Both sizes are held to their blocks first.
int loadstancepack(int32_t index)
{
    char path[PATHBUFSIZE];
    std::snprintf(path, sizeof path, "%s", MakeArtPath(stancepacks[index]));
    int32_t packed = getfilesizequiet(path);
    if (packed <= 0) {
        refuse("Loadstance - %s CANNOT BE READ\n", path);
        return 0;
    }
    if (packed > CACHESIZE) {
        refuse("Loadstance - %s IS %d BYTES, MORE THAN THE %d OF Cache\n", path, packed, CACHESIZE);
        return 0;
    }
    if (!readfilequiet(path, panelcache, CACHESIZE)) {
        refuse("Loadstance - %s CANNOT BE READ\n", path);
        return 0;
    }
    // The quiet form: an unknown pack code is this loader's to report, with
    // the pack's name.
    int32_t size = unpacksizequiet(panelcache, packed);
    if (size == UNPACK_BADCODE) {
        refuse("Loadstance - %s HAS AN UNKNOWN PACK CODE\n", path);
        return 0;
    }
    if (size <= 0) {
        refuse("Loadstance - %s IS NOT PACKED\n", path);
        return 0;
    }
    if (size > battercachesize) {
        refuse("Loadstance - %s UNPACKS TO %d BYTES, MORE THAN THE %d OF battercache\n", path, size,
               battercachesize);
        return 0;
    }
    int32_t made = unpackquiet(panelcache, packed, battercache, battercachesize);
    if (made != size) {
        refuse("Loadstance - %s IS CORRUPT\n", path);
        return 0;
    }
    printdebug("unpacked batter %d ", made);
    if (!checkbank((const SHAPE_FILE *)battercache, made, "Loadstance -", path)) return 0;
    sources[0].file = (const SHAPE_FILE *)battercache;
    sources[0].size = made;
    std::snprintf(sources[0].name, sizeof sources[0].name, "%s", stancepacks[index]);
    return 1;
}

int registerstance()
{
    for (int32_t a = STANCEFIRSTANIM; a < STANCEFIRSTANIM + STANCEANIMS; a++)
        if (!registerrow(a)) return 0;
    return 1;
}

// Keeps one tag's worth of notation: its letter and 3-digit number.
int readtag(const char *p, char *letter, int *number)
{
    if (!((p[0] >= 'a' && p[0] <= 'z') || (p[0] >= 'A' && p[0] <= 'Z'))) return 0;
    for (int i = 1; i <= 3; i++)
        if (p[i] < '0' || p[i] > '9') return 0;
    *letter = p[0];
    *number = (p[1] - '0') * 100 + (p[2] - '0') * 10 + (p[3] - '0');
    return 1;
}

// Three digits.
int readnumber(const char *p, int *number)
{
    for (int i = 0; i < 3; i++)
        if (p[i] < '0' || p[i] > '9') return 0;
    *number = (p[0] - '0') * 100 + (p[1] - '0') * 10 + (p[2] - '0');
    return 1;
}

} // namespace

// ---- tag lists -------------------------------------------------------------

int32_t ExpandTagList(const char *notation, char *out, int32_t capacity)
{
    int32_t count = 0;
    int32_t itemstart = -1, itemcount = 0; // the last tag or range, in tags
    const char *p = notation;
    auto put = [&](char letter, int number) {
        if ((count + 1) * 4 + 1 > capacity) return 0;
        char *at = out + count * 4;
        at[0] = letter;
        at[1] = (char)('0' + number / 100 % 10);
        at[2] = (char)('0' + number / 10 % 10);
        at[3] = (char)('0' + number % 10);
        count++;
        return 1;
    };
    while (*p) {
        if (*p == ' ') {
            p++;
            continue;
        }
        size_t length = std::strcspn(p, " ");
        char letter;
        int first, last;
        if (p[0] == 'x' && (length == 2 || length == 3) && p[1] >= '0' && p[1] <= '9' &&
            (length == 2 || (p[2] >= '0' && p[2] <= '9'))) {
            // A repeat: the last item as many times in all.
            int times = length == 2 ? p[1] - '0' : (p[1] - '0') * 10 + (p[2] - '0');
            if (itemstart < 0 || times < 1) return -1;
            for (int t = 1; t < times; t++)
                for (int32_t i = 0; i < itemcount; i++) {
                    const char *tag = out + (itemstart + i) * 4;
                    if (!put(tag[0], (tag[1] - '0') * 100 + (tag[2] - '0') * 10 + (tag[3] - '0')))
                        return -1;
                }
            itemstart = -1;
        } else if (length == 4 && readtag(p, &letter, &first)) {
            itemstart = count;
            itemcount = 1;
            if (!put(letter, first)) return -1;
        } else if (length == 8 && p[4] == '-' && readtag(p, &letter, &first) &&
                   readnumber(p + 5, &last) && last >= first) {
            itemstart = count;
            itemcount = last - first + 1;
            for (int n = first; n <= last; n++)
                if (!put(letter, n)) return -1;
        } else {
            return -1;
        }
        p += length;
    }
    if (capacity > 0) out[count * 4] = 0;
    return count;
}

int32_t ExpandScriptRow(int32_t animation, char *out, int32_t capacity)
{
    if (animation < 0 || animation >= MAX_ANIMS) return -1;
    int32_t n = ExpandTagList(animscript[animation].tags, out, capacity);
    const ANIM_DESC &desc = animtable[animation];
    return n == desc.frames * desc.views ? n : -1;
}

// ---- banks and events --------------------------------------------------------

const SHAPE_FILE *FindAnimBank(const char *name, int32_t *size)
{
    if (!animarchive) return nullptr;
    int32_t offset = 0, length = 0;
    if (!locatebigentrya(animarchive, animarchivesize, name, 0, &offset, &length, 0))
        return nullptr;
    if (size) *size = length;
    return (const SHAPE_FILE *)((uint8_t *)animarchive + offset);
}

uint32_t GetFrameEvents(const SHAPE_HEADER *frame)
{
    if (!frame) return 0;
    const uint8_t *record = (const uint8_t *)frame;
    for (;;) {
        int32_t next = shapenext((const SHAPE_HEADER *)record);
        if (next == 0) return 0;
        record += next;
        if (record[0] == SHAPE_EVENT) {
            FRAME_EVENT event;
            std::memcpy(&event, record, sizeof event);
            return event.bits;
        }
    }
}

uint32_t GetAnimEvents(int32_t animation, int32_t frame)
{
    if (animation < 0 || animation >= MAX_ANIMS) return 0;
    const ANIM_DESC &desc = animtable[animation];
    if (frame < 0 || frame >= desc.frames) return 0;
    int32_t index = desc.first + frame;
    if (index < 0 || index >= MAX_FRAMES) return 0;
    return GetFrameEvents(animframes[index]);
}

// ---- registration --------------------------------------------------------------

int RegisterAnim(const char *tags)
{
    if (!tags) {
        refuse("INVALID shpptr (animation %d)\n", curanimdesc);
        return 0;
    }
    int32_t n = tagsneeded(tags);
    if (n < 0 || !roomfor(n)) return 0;
    for (int32_t i = 0; i < n; i++) {
        SHAPE_HEADER *shape = findframe(sources[0], tags + 4 * i);
        if (!shape) return 0;
        animframes[animframecount + i] = shape;
    }
    nextdescriptor(n);
    return 1;
}

int RegisterAnimTwo(const char *tags, char first, char second, char third)
{
    if (!tags) {
        refuse("INVALID shpptr (animation %d)\n", curanimdesc);
        return 0;
    }
    int32_t n = tagsneeded(tags);
    if (n < 0 || !roomfor(n)) return 0;
    for (int32_t i = 0; i < n; i++) {
        const char *tag = tags + 4 * i;
        int slot = tag[0] == first ? 0 : tag[0] == second ? 1 : third && tag[0] == third ? 2 : -1;
        if (slot < 0) {
            refuse("FATAL ERROR  bad letter %d  in: %s\n", tag[0], tags);
            return 0;
        }
        SHAPE_HEADER *shape = locateshapequiet(sources[slot].file, tag);
        if (!shape) {
            refuse("FATAL ERROR  shape not found %.4s  letter %d in %s\n", tag, tag[0],
                   sources[slot].name);
            return 0;
        }
        animframes[animframecount + i] = shape;
    }
    nextdescriptor(n);
    return 1;
}

// ---- the loader ------------------------------------------------------------------

void LoadFireworkFrames()
{
    for (int b = 0; b < 2; b++) {
        if (!setsource(0, fireworkbanks[b])) return;
        for (int i = 0; i < FIREWORKFRAMES; i++) {
            char tag[5];
            std::snprintf(tag, sizeof tag, "%c%c%02d", fireworktags[b][0], fireworktags[b][1], i);
            fireworkframes[b][i] = findframe(sources[0], tag);
            if (!fireworkframes[b][i]) return;
        }
    }
}

void (*animloadpoll)();

namespace
{
void keepalive()
{
    if (animloadpoll) animloadpoll();
}
} // namespace

void LoadAnimations()
{
    panelcache = reservememadr("Cache", CACHESIZE, 0);
    scorecache = reservememadr("scorecache", SCORECACHESIZE, 0);
    battercachesize = lowanims ? LOWBATTERCACHESIZE : BATTERCACHESIZE;
    battercache = reservememadr("battercache", battercachesize, 0);
    if (!panelcache || !scorecache || !battercache) return;
    panelcachetag = 0;

    animframecount = 0;
    animcount = 0;
    curanimdesc = 0;
    animtable[0].first = 0;

    std::snprintf(archivepath, sizeof archivepath, "%s",
                  MakeArtPath(lowanims ? LOWANIMARCHIVE : ANIMARCHIVE));
    animarchive = LoadFileTryCfs(archivepath, 0);
    if (!animarchive) return;
    animarchivesize = getmemsize(animarchive);
    if (!checkarchive()) return;

    for (int32_t a = 0; a < STANCEFIRSTANIM; a++) {
        if (!usefiles(a) || !registerrow(a)) return;
        if (a % 16 == 15) keepalive();
    }
    keepalive();

    stanceframebase = animframecount;
    stanceanimbase = animcount;
    if (!loadstancepack(2 + (lowanims ? 3 : 0)) || !registerstance()) return;

    LoadFireworkFrames();
    curanimdesc = 0;
}

void Loadstance(int32_t stance)
{
    printdebug("Loadstance %d ", stance);
    // The stance byte comes from the player's data; a value no pack stands
    // for must not pick a name past the table.
    if (stance < 0 || stance > 2) {
        printdebug("- no stance %d, the even stance is taken ", stance);
        stance = 1;
    }
    if (!panelcache || !battercache) {
        refuse("Loadstance - THE ANIMATIONS ARE NOT LOADED\n");
        return;
    }
    keepalive();
    if (!loadstancepack(stance + (lowanims ? 3 : 0))) return;
    keepalive();
    // The pack has overwritten whatever picture pack "Cache" held.
    panelcachetag = 0;
    animframecount = stanceframebase;
    animcount = stanceanimbase;
    curanimdesc = STANCEFIRSTANIM;
    animtable[STANCEFIRSTANIM].first = stanceframebase;
    registerstance();
}

SHAPE_HEADER *GetAnimFrame(int32_t animation, int32_t frame, int32_t direction)
{
    animmirror = 0;
    if (animation < 0 || animation >= MAX_ANIMS) return nullptr;
    const ANIM_DESC &desc = animtable[animation];
    int32_t d = direction & 7;
    if (desc.views == 5) {
        if (d >= 5) {
            d = 8 - d;
            animmirror = 1;
        }
    } else if (desc.views != 8) {
        d = 0;
    }
    if (frame >= desc.frames) frame = desc.frames - 1;
    // A negative frame would name the frame of another animation.
    if (frame < 0) frame = 0;
    int32_t index = desc.first + d * desc.frames + frame;
    animframeindex = index;
    if (index < 0 || index >= MAX_FRAMES) return nullptr;
    return animframes[index];
}

void FreeAnimations()
{
    if (animarchive) freemem(animarchive);
    if (panelcache) freemem(panelcache);
    if (scorecache) freemem(scorecache);
    if (battercache) freemem(battercache);
    animarchive = panelcache = scorecache = battercache = nullptr;
    animarchivesize = 0;
    panelcachetag = 0;
    std::memset(animframes, 0, sizeof animframes);
    std::memset(fireworkframes, 0, sizeof fireworkframes);
    std::memset(sources, 0, sizeof sources);
    animframecount = animcount = curanimdesc = 0;
}

// ---- root motion -----------------------------------------------------------------

void MotionToDeltas(MOTION_STEP *steps, int32_t count)
{
    for (int32_t i = count - 1; i > 0; i--) {
        steps[i].x = (int16_t)(2 * (steps[i].x - steps[i - 1].x));
        steps[i].z = (int16_t)(2 * (steps[i].z - steps[i - 1].z));
    }
    if (count > 0) steps[0] = MOTION_STEP{0, 0};
}

void PrepareMotionTables()
{
    // The conversion works in place: a second match must find the deltas
    // as the first left them.
    if (motionprepared) return;
    motionprepared = 1;
    for (int i = 0; i < POSITIONTABLES; i++)
        MotionToDeltas(positiontables[i], positioncounts[i]);
}
