// grip.h - the digital game pads through their driver file "GRIP.GLL":
// finding, checking and installing the driver in DOS memory, starting it,
// enumerating up to four pads and polling them into pad words.
#pragma once
#include <cstdint>

constexpr int NUMPADS = 4;
constexpr int PADMAPBUTTONS = 8;
// The largest driver file the loader takes.
constexpr int32_t GRIPFILEMAX = 32768;
constexpr int32_t GRIPHEADERBYTES = 12;
// The body words the loader writes lie at 16, 18, 20 and 22.
constexpr int32_t GRIPLOADERWORDS = 16;
constexpr int32_t GRIPMINBODY = GRIPLOADERWORDS + 8;

#pragma pack(push, 1)
// The head of the file. Every character counts by its low four bits, high
// digit first: '0' + n writes the digit n (0..15).
struct GRIP_FILEHEADER {
    char id[2];        // "DB"
    char headlen[4];   // header length in 16-byte paragraphs
    char bodylen[4];   // body length in paragraphs
    char integrity[2]; // the 8-bit sum of the body's bytes
};
// The first 14 bytes of the body.
struct GRIP_ENTRYINFO {
    uint8_t name[8];
    uint32_t entry; // offset of the entry point in the body
    uint16_t version;
};
#pragma pack(pop)
static_assert(sizeof(GRIP_FILEHEADER) == GRIPHEADERBYTES);
static_assert(sizeof(GRIP_ENTRYINFO) == 14);

// Driver functions (AX).
enum : uint16_t {
    GRIP_INIT = 0x8490,
    GRIP_SHUTDOWN = 0x8491,
    GRIP_REFRESH = 0x84A0,
    GRIP_START = 0x84A1,
    GRIP_STOP = 0x84A2,
    GRIP_SLOTS = 0x84B0,
    GRIP_CLASSES = 0x84B1,
    GRIP_MAXINDEX = 0x84B3,
    GRIP_AXISMAX = 0x84B4,
    GRIP_AXIS = 0x84C0,
    GRIP_BUTTONS = 0x84C1,
    GRIP_DEVICEINFO = 0x84D0,
    GRIP_DEVICEINFO2 = 0x84D1,
};

// Pad word bits beyond the device byte's. Which buttons give them is the
// button map's choice; the default map's are those below.
enum : uint32_t {
    PAD_SELECT = 0x100, // menus: select; match: camera view 0
    PAD_F9 = 0x200,     // menus: F9
    PAD_F10 = 0x400,    // menus: F10; match: pause
    PAD_BACK = 0x8000,  // menus: back; match: camera view 1
    PAD_HELP = 0x10000, // menus: help; match: camera view 2
    // The pause of the match: the F10 button is the only further button
    // that neither the camera keys nor play use, so pausing never also
    // switches a view.
    PAD_PAUSE = PAD_F10,
};

struct GRIP_STATE {
    int32_t state = -1; // -1 no driver, 0 loaded but not running, 1 or more running
    int32_t loaded = 0; // the driver's code is installed in DOS memory
    int32_t initdone = 0;
    int32_t activepads = 0;
    int32_t present[NUMPADS] = {};
    uint32_t padword[NUMPADS] = {};
    uint8_t buttons[NUMPADS] = {};
    int32_t xlow[NUMPADS] = {}, xhigh[NUMPADS] = {}, ylow[NUMPADS] = {}, yhigh[NUMPADS] = {};
    uint32_t buttonmap[NUMPADS][PADMAPBUTTONS] = {};
    uint32_t entryoffset = 0;
    uint16_t entryselector = 0;
    uint16_t dossegment = 0, dosselector = 0;
    uint16_t codeselector = 0;
    int32_t inforesult = 0; // what the second information call returned
};
extern GRIP_STATE grip;
// Set at start-up from IsGripActive: the pads replace the joysticks.
extern int32_t gripactive;
// How the last LoadGripDriver ended: GRIPLOAD_ codes, for the report of a
// refused driver on the debug console.
extern int32_t griploadresult;

enum : int32_t {
    GRIPLOAD_OK = 0,
    GRIPLOAD_NOFILE = 1,
    GRIPLOAD_TOOLONG = 2,
    GRIPLOAD_BADHEADER = 3, // shorter than a paragraph, or not "DB"
    GRIPLOAD_SHORTFILE = 4, // shorter than header and body
    GRIPLOAD_BADCHECK = 5,
    GRIPLOAD_SHORTBODY = 6, // no room for the words the loader writes
    GRIPLOAD_BADENTRY = 7,  // the entry point lies outside the body
    GRIPLOAD_NOMEMORY = 8,
    GRIPLOAD_REFUSED = 9, // the driver's initialisation failed
    GRIPLOAD_LOADED = 10, // a driver is loaded already
};

// At start-up, before the memory manager starts: the file is read into a
// buffer of its own. Every failure leaves the keyboard and joysticks.
void LoadGripDriver();
// Installs a driver file's image (size bytes); 1 on success.
int InstallGripDriver(const uint8_t *file, int32_t size);
// At start-up after LoadGripDriver: starts the driver and finds the pads.
void InitGrip();
int IsGripActive();
// One poll of every pad: mode 1 the game's pad words, 0 the raw buttons.
void PollGrip(int mode);
uint32_t GetPadWord(int pad);
int IsPadPresent(int pad);
void SetButtonMap(int pad, const uint32_t *masks);
void FlushGrip();
void ShutdownGrip();
// The OR of the four pad words.
uint32_t AllPadWords();
// The 8-bit integrity value of a body.
uint8_t GripIntegrity(const uint8_t *body, int32_t size);
