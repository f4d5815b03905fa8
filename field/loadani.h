// loadani.h - the animation loader: the animation table (ANIM_DESC), the
// registration script that names every frame, the frame table animframes,
// the animation archive, the batter's stance packs, the root-motion tables
// and the three caches of the match.
//
// The archive ("fish.viv", or "lfish.viv" with lowanims) is loaded whole and
// its image banks are used in place; the batter's stance pack is unpacked
// into "battercache" and swapped for every new batter. The figure generator
// under tools/ reads the same script, table and root-motion data, so what is
// drawn and what the program expects come from one source.
#pragma once
#include <cstdint>

struct SHAPE_HEADER;
struct SHAPE_FILE;

constexpr int MAX_ANIMS = 112;
constexpr int MAX_FRAMES = 2303;
constexpr int ANIMARCHIVEMEMBERS = 50;
constexpr int STANCEFIRSTANIM = 99; // the 13 stance animations end the table
constexpr int STANCEANIMS = 13;
constexpr int STANCEPACKS = 6; // three stances, then their low-memory forms
constexpr int FIREWORKFRAMES = 12;

// Memory blocks, in bytes.
constexpr int32_t CACHESIZE = 209555;
constexpr int32_t SCORECACHESIZE = 16384;
constexpr int32_t BATTERCACHESIZE = 1450000;
constexpr int32_t LOWBATTERCACHESIZE = 390000;

// Drawing scales (1/1024) of the three kinds of frames.
constexpr int32_t FIELDSCALE = 963; // field players and umpires
constexpr int32_t PITCHERSCALE = 1024;
constexpr int32_t BATTERSCALE = 374;

// Flags of ANIM_DESC (and of ANIM_STATE, which copies them).
enum : int32_t {
    ANIMF_LOOP = 0x01,
    ANIMF_FINISHED = 0x04, // set by the engine
    ANIMF_LOCKED = 0x10,   // plays to its end before another may start
    ANIMF_MIRROR = 0x40,   // played mirrored
};

// Root motion: count steps of (x, z) world units, one a frame, turned by
// the heading (1024 a turn; with bit 1024 set, (heading mod 1024) + 128 x
// the figure's direction) before they move the figure. Read by field.
struct MOTION_STEP {
    int16_t x;
    int16_t z;
};
struct ROOT_MOTION {
    int16_t count;
    int16_t heading;
    MOTION_STEP *steps;
};

struct ANIM_DESC {
    int32_t frames; // per direction
    int32_t views;  // 1, 5 (0-4 stored, 5-7 mirrored from 3-1) or 8
    int32_t ticks;  // default game ticks a frame
    int32_t flags;  // ANIMF_
    int32_t scale;  // 1/1024
    ROOT_MOTION *motion;
    int32_t first; // index in animframes of the first frame, set by the loader
};
extern ANIM_DESC animtable[MAX_ANIMS];

// One row of the registration script, in descriptor order. files[0] null:
// the tags come from the stance pack. A row with letters takes each tag
// from the file whose letter is the tag's first character. tags: ranges
// (r001-008 for r001 r002 ... r008) and repeats (x401 x9 for x401 nine
// times; a repeat after a range repeats the range), separated by spaces.
struct ANIM_SCRIPT {
    const char *files[3];
    char letters[4]; // "" for a one-file row
    const char *tags;
};
extern const ANIM_SCRIPT animscript[MAX_ANIMS];

// The archive and the stance packs, by name in the art folder.
extern const char ANIMARCHIVE[];    // "fish.viv"
extern const char LOWANIMARCHIVE[]; // "lfish.viv"
extern const char *const stancepacks[STANCEPACKS];
// The fireworks banks and the first tag of each of their frame runs.
extern const char *const fireworkbanks[2];
extern const char *const fireworktags[2];

// A frame's event bits live in an attached record of its shape, chained
// behind the pixels like a palette. Every view of a frame carries the same
// bits, so the match reads them by (animation, frame); a frame with no
// record has none.
constexpr uint8_t SHAPE_EVENT = 0x65; // apart from the kinds of cmn/shape.h
#pragma pack(push, 1)
struct FRAME_EVENT {
    uint8_t type;    // SHAPE_EVENT
    uint8_t next[3]; // as every attached record
    uint32_t bits;   // EV_
};
#pragma pack(pop)
static_assert(sizeof(FRAME_EVENT) == 8);

enum : uint32_t {
    EV_RELEASE = 0x01, // the ball leaves the hand
    EV_CONTACT = 0x02, // the bat is where it meets the ball
    EV_CATCH = 0x04,   // the ball is in the glove
    EV_TAG = 0x08,     // the glove or the slide reaches the bag or the runner
    EV_DRIVE = 0x10,   // a driving move: the swing carried through, a left foot pushing off
    EV_STEP = 0x20,    // the right foot pushing off
    EV_SET = 0x40,     // a held pose: the pitcher set, the bunt squared
};

// The loader's state. Frame and animation counts, the descriptor being
// registered, and where the stance animations begin.
extern SHAPE_HEADER *animframes[MAX_FRAMES];
extern int32_t animframecount;
extern int32_t animcount;
extern int32_t curanimdesc;
extern int32_t stanceframebase;
extern int32_t stanceanimbase;
extern int32_t animmirror;     // set by GetAnimFrame for a mirrored view
extern int32_t animframeindex; // the animframes index GetAnimFrame took
// "Cache", the match's shared scratch block, and the tag of the picture
// pack it holds (0 none; a stance pack clears it).
extern void *panelcache;
extern int32_t panelcachetag;
extern void *scorecache;
extern void *battercache;
// The archive, loaded whole; LoadFieldGraphics takes banks from it too.
extern void *animarchive;
extern int32_t animarchivesize;
extern SHAPE_HEADER *fireworkframes[2][FIREWORKFRAMES];

// Called as the loaders below read and register, to keep the match's
// crowd and speech going while they take long; the game's sound layer sets
// it, null calls nothing.
extern void (*animloadpoll)();

// Before each match (the shell's match driver): the caches, the archive,
// every animation and the fireworks. Any failure ends the program naming
// the file (and the tag).
void LoadAnimations();
// For every new batter: his stance's pack (0 closed, 1 even, 2 open)
// replaces the stance animations 99-111. A stance outside 0..2 is reported
// and the even stance taken.
void Loadstance(int32_t stance);
// The shape of (animation, frame, direction), or null for an animation
// outside the table; sets animmirror and animframeindex.
SHAPE_HEADER *GetAnimFrame(int32_t animation, int32_t frame, int32_t direction);
// After the match: the archive and the three caches; every frame pointer
// is cleared.
void FreeAnimations();
// Once per run (match set-up): the tables stored as positions become
// doubled deltas. A second call does nothing.
void PrepareMotionTables();
// count positions into deltas in place: each point twice its difference
// from the one before, the first (0, 0).
void MotionToDeltas(MOTION_STEP *steps, int32_t count);
void LoadFireworkFrames();

// Registration of the current descriptor from the current shape file(s);
// tags: the concatenated 4-character tags. 1 when registered.
int RegisterAnim(const char *tags);
int RegisterAnimTwo(const char *tags, char first, char second, char third);

// The bank of that name in the loaded archive, checked, or null.
const SHAPE_FILE *FindAnimBank(const char *name, int32_t *size);
// A frame's event bits (0 without a record); those of (animation, frame).
uint32_t GetFrameEvents(const SHAPE_HEADER *frame);
uint32_t GetAnimEvents(int32_t animation, int32_t frame);
// Expands a script tag list into out (4 characters a tag, zero-ended, at
// most capacity bytes with the zero); the tag count, or -1 for a list that
// is not well formed or does not fit.
int32_t ExpandTagList(const char *notation, char *out, int32_t capacity);
// The tag list of row animation of the script, expanded: frames x views
// tags, or -1.
int32_t ExpandScriptRow(int32_t animation, char *out, int32_t capacity);
// Room for the longest expanded row.
constexpr int32_t TAGLISTBYTES = 4 * 160 + 1;

// The five root-motion tables written as positions, which
// PrepareMotionTables converts, and their point counts.
constexpr int POSITIONTABLES = 5;
extern MOTION_STEP *const positiontables[POSITIONTABLES];
extern const int32_t positioncounts[POSITIONTABLES];
