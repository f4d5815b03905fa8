// camfiles.cpp - the camera files of a match: checked whole before the
// director may index or divide by anything in them.
#include "camfiles.h"
#include "camdir.h"
#include "pc/machine.h"
#include "cmn/debug.h"
#include "cmn/files.h"
#include "cmn/init.h"
#include "cmn/loadcall.h"
#include "cmn/memman.h"
#include "game/game.h"
#include "game/paths.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

// LoadCameraDefs points entries 0 to numcamdefs-1 into defblock, so they are good only while that
// block is held. FreeCameraDefs nulls them all.
CAMERA_DEF *camdefs[MAXCAMDEFS + 1];
CAMERA_PHASES camphases;
CAMERA_REC scorecams[NUMSCORECAMS];
int32_t numcamdefs;

namespace
{

const char SOURCE[] = "render\\camfiles";

// The loaded definitions file. It is kept while camdefs points into it and is freed only by
// FreeCameraDefs.
void *defblock;
// One buffer serves every fault, so a returned message lasts only until the next check writes
// here.
char reason[96];

void resetcamfiles()
{
    for (CAMERA_DEF *&d : camdefs)
        d = nullptr;
    camphases = CAMERA_PHASES{};
    for (CAMERA_REC &r : scorecams)
        r = CAMERA_REC{};
    numcamdefs = 0;
    defblock = nullptr;
}
PC_RESET camfilesreset(resetcamfiles);

// Formats up to three numbers. Arguments the format does not name are ignored.
const char *fault(const char *format, int32_t a, int32_t b = 0, int32_t c = 0)
{
    std::snprintf(reason, sizeof reason, format, a, b, c);
    return reason;
}

int within(int32_t v, int32_t count)
{
    return v >= 0 && v < count;
}

// The span of an angle range as the range lead walks it (a range that
// wraps through 0 gains a turn); the lead divides by half of it. Worked in
// 64 bits: the file's words may be anything.
int64_t anglespan(int32_t minimum, int32_t maximum)
{
    // Worked in 64 bits because the difference of two arbitrary words can overflow 32 bits. For
    // example, minimum 60000 and maximum 1000 give -59000 + 65536 = 6536.
    int64_t span = (int64_t)maximum - minimum;
    return minimum > maximum ? span + 65536 : span;
}

int inreach(int32_t v)
{
    return v >= -MAXCAMREACH && v <= MAXCAMREACH;
}

int ratewithin(int32_t v)
{
    return v >= -MAXCAMRATE && v <= MAXCAMRATE;
}

// The box the camera is kept in within the cameras' reach, the angle
// ranges within a turn, the view inside a quarter turn. (The bounds and
// velocities of the follow may be anything: the follow saturates them, and
// the rates it gives are held to MAXCAMRATE where a move starts.)
const char *checkdefranges(const CAMERA_DEF &d, int32_t n)
{
    for (int i = 0; i < 3; i++)
        if (!inreach(d.minimum[i]) || !inreach(d.maximum[i]))
            return fault("DEFINITION %d: BOX %d TO %d OUTSIDE THE PARK", n, d.minimum[i],
                         d.maximum[i]);
    // Each bound may be at most a whole turn either way, -65536 to 65536.
    for (int i = 0; i < 2; i++)
        for (int32_t a : {d.angleminimum[i], d.anglemaximum[i]})
            if (a < -65536 || a > 65536)
                return fault("DEFINITION %d: ANGLE %d OUTSIDE A TURN", n, a);
    // MAXVIEWFACTOR works out to 178737. A factor of 65536 gives the default half-angles, 6007 by
    // 4551.
    if (d.viewfactor > MAXVIEWFACTOR)
        return fault("DEFINITION %d: VIEW FACTOR %d ABOVE %d (A QUARTER TURN)", n, d.viewfactor,
                     MAXVIEWFACTOR);
    return nullptr;
}

const char *checkdef(const CAMERA_DEF &d, int32_t n)
{
    // Each of the three object numbers must be 0 to 22.
    const int32_t objects[3] = {d.subject, d.aimobject, d.secondobject};
    for (int32_t v : objects)
        if (!within(v, NUMCAMOBJECTS)) return fault("DEFINITION %d: OBJECT %d UNKNOWN", n, v);
    for (int32_t m : d.posmode)
        if (!within(m, NUMPOSMODES)) return fault("DEFINITION %d: POSITION MODE %d UNKNOWN", n, m);
    if (!within(d.yawmode, NUMAIMMODES) || !within(d.pitchmode, NUMAIMMODES))
        return fault("DEFINITION %d: ANGLE MODES %d AND %d (0 TO 6 WANTED)", n, d.yawmode,
                     d.pitchmode);
    if (d.viewfactor < MINVIEWFACTOR)
        return fault("DEFINITION %d: VIEW FACTOR %d BELOW %d", n, d.viewfactor, MINVIEWFACTOR);
    // A move that never advances would hold everything that waits for the
    // camera to land.
    if (d.speed <= 0 && d.speed != KEEPSPEED)
        return fault("DEFINITION %d: SPEED %d (ABOVE 0 OR -1 WANTED)", n, d.speed);
    if (const char *wrong = checkdefranges(d, n)) return wrong;
    for (int i = 0; i < 2; i++) {
        int32_t lo = d.angleminimum[i], hi = d.anglemaximum[i];
        // Equal bounds give a fixed angle and are allowed. Otherwise the span must be at least 2,
        // because half of a span of 1 is 0. For example, 100 to 101 is refused, and so is 65535 to
        // 0, which spans 1 once wrapped.
        if (lo != hi && anglespan(lo, hi) < 2)
            return fault("DEFINITION %d: ANGLE RANGE %d TO %d TOO NARROW", n, lo, hi);
    }
    return nullptr;
}

void fatalfile(const char *function, const char *path, const char *wrong)
{
    FATALERROR(SOURCE, "%s - %s - %s\n", function, path, wrong);
}

} // namespace

const char *checkcamdefs(const uint8_t *file, int32_t size)
{
    // When the load failed, the caller passes size 0. That ends at "NO DEFINITIONS" before the
    // null block is read.
    if (size < 0 || size % (int32_t)sizeof(CAMERA_DEF) != 0)
        return fault("LENGTH %d IS NOT A WHOLE NUMBER OF %d-BYTE DEFINITIONS", size,
                     (int32_t)sizeof(CAMERA_DEF));
    int32_t n = size / (int32_t)sizeof(CAMERA_DEF);
    if (n == 0) return fault("NO DEFINITIONS", 0);
    if (n > MAXCAMDEFS) return fault("%d DEFINITIONS (%d AT MOST)", n, MAXCAMDEFS);
    for (int32_t i = 0; i < n; i++) {
        CAMERA_DEF d;
        // Each record is read through memcpy, not a cast of the byte pointer. The message counts
        // records from 0.
        std::memcpy(&d, file + (size_t)i * sizeof d, sizeof d);
        if (const char *wrong = checkdef(d, i)) return wrong;
    }
    return nullptr;
}

const char *checkscorecams(const uint8_t *file, int32_t size)
{
    // Exactly 56 records of 48 bytes, 2688 bytes, are wanted.
    if (size != SCORECAMBYTES) return fault("%d BYTES (%d WANTED)", size, SCORECAMBYTES);
    for (int32_t i = 0; i < NUMSCORECAMS; i++) {
        CAMERA_REC c;
        std::memcpy(&c, file + (size_t)i * sizeof c, sizeof c);
        // The message shows only x and z, even when y is the word out of reach.
        if (!inreach(c.x) || !inreach(c.y) || !inreach(c.z))
            return fault("CAMERA %d: POSITION %d %d OUTSIDE THE PARK", i, c.x, c.z);
        if (c.viewx < MINVIEWANGLE || c.viewx > MAXVIEWANGLE || c.viewy < MINVIEWANGLE ||
            c.viewy > MAXVIEWANGLE)
            return fault("CAMERA %d: VIEW %d BY %d (1000 TO 16383 WANTED)", i, c.viewx, c.viewy);
        const int32_t rates[5] = {c.yawrate, c.pitchrate, c.xrate, c.yrate, c.zrate};
        for (int32_t r : rates)
            if (!ratewithin(r)) return fault("CAMERA %d: RATE %d OUT OF RANGE", i, r);
    }
    return nullptr;
}

const char *checkcamphases(const uint8_t *file, int32_t size, int32_t ndefs)
{
    if (size < (int32_t)sizeof(CAMERA_PHASES))
        return fault("SHORT: %d BYTES (%d WANTED)", size, (int32_t)sizeof(CAMERA_PHASES));
    CAMERA_PHASES p;
    std::memcpy(&p, file, sizeof p);
    // The cut count is checked first because it decides how many entries of row 4 are checked.
    int32_t cuts = p.row[PHASEROW_CUTS].count;
    if (cuts < 1 || cuts > MAXCUTS) return fault("%d RANDOM CUTS (1 TO 10 WANTED)", cuts);
    for (int32_t row = 0; row < 5; row++) {
        // Rows 0 to 3 always have three entries checked, whatever their counts say.
        int32_t columns = row == PHASEROW_CUTS ? cuts : 3;
        for (int32_t c = 0; c < columns; c++)
            if (!within(p.row[row].camera[c], ndefs)) {
                std::snprintf(reason, sizeof reason,
                              "ROW %d ENTRY %d: NO DEFINITION %d (%d IN THE FILE)", (int)row,
                              (int)c, (int)p.row[row].camera[c], (int)ndefs);
                return reason;
            }
    }
    return nullptr;
}

const char *CameraFileName(const char *extension)
{
    // One static buffer, so each call overwrites the last name. Callers copy the path out before
    // calling again.
    static char name[16];
    std::snprintf(name, sizeof name, "%s.%s", game.derbymode ? "Xderbcam" : "Xgamecam", extension);
    return name;
}

void LoadCameraPhases()
{
    // LoadCameraDefs sets filesloaded, so a second call in the same match returns here.
    if (camstate.filesloaded) return;
    char path[PATHBUFSIZE];
    std::snprintf(path, sizeof path, "%s", MakeStadPath(CameraFileName("pha")));
    void *file = loadfileadr(path, 0);
    // A missing file counts as 0 bytes and fails the length check. The 220 in the message equals
    // sizeof(CAMERA_PHASES).
    int32_t size = file ? getmemsize(file) : 0;
    if (size < (int32_t)sizeof(CAMERA_PHASES)) {
        fatalfile("LoadCameraPhases", path, fault("SHORT: %d BYTES (%d WANTED)", size, 220));
        return;
    }
    // Only the first 220 bytes are taken, and any longer tail is ignored. The table is checked
    // only after the definitions load, because its entries are checked against numcamdefs.
    std::memcpy(&camphases, file, sizeof camphases);
    freemem(file);
    for (CAMERA_DEF *&d : camdefs)
        d = nullptr;
    LoadCameraDefs();
    // A table naming a definition the definitions file lacks may be either
    // file's fault: both are named.
    if (const char *wrong =
            checkcamphases((const uint8_t *)&camphases, sizeof camphases, numcamdefs)) {
        char both[PATHBUFSIZE + 200];
        std::snprintf(both, sizeof both, "%s, WITH %s", wrong,
                      MakeStadPath(CameraFileName("def")));
        fatalfile("LoadCameraPhases", path, both);
    }
}

void LoadCameraDefs()
{
    char path[PATHBUFSIZE];
    std::snprintf(path, sizeof path, "%s", MakeStadPath(CameraFileName("def")));
    // The block is not freed here, because camdefs points into it.
    defblock = loadfileadr(path, 0);
    int32_t size = defblock ? getmemsize(defblock) : 0;
    if (const char *wrong = checkcamdefs((const uint8_t *)defblock, size)) {
        fatalfile("LoadCameraDefs", path, wrong);
        return;
    }
    // numcamdefs changes only after the file passes. Since at most 29 definitions load, slot 29 is
    // always null.
    numcamdefs = size / (int32_t)sizeof(CAMERA_DEF);
    for (int32_t i = 0; i <= MAXCAMDEFS; i++)
        camdefs[i] = i < numcamdefs
                         ? (CAMERA_DEF *)((uint8_t *)defblock + (size_t)i * sizeof(CAMERA_DEF))
                         : nullptr;
    // filesloaded is set before the parks' cameras load. A missing scorecam.def does not undo it.
    camstate.filesloaded = 1;
    LoadScoreCameras();
}

void LoadScoreCameras()
{
    char path[PATHBUFSIZE];
    std::snprintf(path, sizeof path, "%s", MakeStadPath("scorecam.def"));
    // A missing file only prints a debug line, and scorecams keeps what it held before.
    void *file = loadfileadrquiet(path, 0);
    if (!file) {
        printdebug("Can't open file : %s", path);
        return;
    }
    int32_t size = getmemsize(file);
    // Part of the parks' cameras would leave the rest as another match had
    // them: refused whole.
    if (const char *wrong = checkscorecams((const uint8_t *)file, size)) {
        freemem(file);
        fatalfile("LoadScoreCameras", path, wrong);
        return;
    }
    // Copied whole, and only after every camera has passed.
    std::memcpy(scorecams, file, sizeof scorecams);
    freemem(file);
}

void FreeCameraDefs()
{
    // The block is freed only while filesloaded is set. The pointer and table are cleared either
    // way, and the director's redraw flag is dropped.
    if (camstate.filesloaded && defblock) freemem(defblock);
    defblock = nullptr;
    for (CAMERA_DEF *&d : camdefs)
        d = nullptr;
    numcamdefs = 0;
    camstate.filesloaded = 0;
    camstate.redraw = 0;
}
