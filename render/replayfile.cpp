// replayfile.cpp - the ten scratch replay files "temp0.rep" to "temp9.rep":
// saving and loading them from the viewer (S and L), the digit prompt, the
// file checks, and deleting them all before a match.
#include "match/hooks.h"
#include "render/replay.h"
#include "render/display.h"
#include "field/loadani.h"

#include "cmn/debug.h"
#include "cmn/files.h"
#include "cmn/keyboard.h"
#include "font/textman.h"
#include "game/control.h"
#include "field/input.h"
#include "pc/intr.h"
#include "pc/machine.h"
#include "game/game.h"
#include "game/pacing.h"

#include <cstdio>
#include <cstring>

char replaymessage[64];

namespace
{

constexpr int32_t EFFECT_REFUSE = 30;
constexpr int32_t MAXFILEBYTES = (int32_t)sizeof(REPLAY_HEADER) + REPLAYFRAMES * 176;
constexpr uint64_t KEYWAIT_US = 60000000; // an unanswered prompt cancels after a minute
constexpr uint64_t RELEASEWAIT_US = 5000000;
constexpr int32_t PROMPTX = 128, PROMPTY = 64, ANSWERY = 80, MESSAGEY = 96;
constexpr int32_t MAXTICKS = 10;

enum : int {
    SC_ESC = 0x01,
    SC_1 = 0x02, // 1..9 then 0 at 0x0B
    SC_0 = 0x0B,
    SC_Y = 0x15,
    SC_ENTER = 0x1C,
    SC_N = 0x31,
};

// The whole file, checked here before a recording slot is touched.
uint8_t filebuffer[MAXFILEBYTES];

void resetreplayfile()
{
    replaymessage[0] = 0;
}
PC_RESET replayfilereset(resetreplayfile);

void showline(const char *text, int32_t y)
{
    SelectViewWindow();
    textcolour(154, 0);
    drawtextat(text, PROMPTX, y);
    fullpresent = 1;
    PresentFrame();
}

// The keys of a prompt are let go before the viewer reads the keyboard
// again: a held Esc would open the replay menu, a held digit would choose
// the follow camera's player.
void waitkeysup()
{
    uint64_t start = pcclock_us();
    for (;;) {
        int held = 0;
        for (int k = SC_ESC; k <= SC_0; k++)
            held |= iskeydown(k);
        held |= iskeydown(SC_Y) | iskeydown(SC_N) | iskeydown(SC_ENTER);
        if (!held || pcclock_us() - start >= RELEASEWAIT_US) return;
        pcidle();
    }
}

// A message line for 128 presented frames, a game tick each.
void showmessage(const char *format, const char *a, const char *b = "", const char *c = "")
{
    std::snprintf(replaymessage, sizeof replaymessage, format, a, b, c);
    printdebug("%s\n", replaymessage);
    for (int32_t i = 0; i < REPLAYMESSAGEFRAMES; i++) {
        showline(replaymessage, MESSAGEY);
        int32_t mark = game.frames;
        uint64_t start = pcclock_us();
        while (game.frames == mark && pcclock_us() - start < 100000)
            pcidle();
    }
}

// Y or Enter: 1; N or Esc (or no answer): 0.
int readyesno()
{
    uint64_t start = pcclock_us();
    int answer = 0;
    while (pcclock_us() - start < KEYWAIT_US) {
        if (iskeydown(SC_Y) || iskeydown(SC_ENTER)) {
            answer = 1;
            break;
        }
        if (iskeydown(SC_N) || iskeydown(SC_ESC)) break;
        pcidle();
    }
    waitkeysup();
    return answer;
}

// The fields of one frame as this program wrote them: a controller slot of
// the six, a facing of the eight directions, a frame inside its animation
// for every figure that is drawn. The ticks are clamped, not refused.
const char *checkframe(REPLAY_FRAME &f)
{
    for (int i = 0; i < 20; i++) {
        if ((f.px[i] & 2) && ((f.pface[i] >> 1) & 7) >= NUMSLOTS) return "bad controller slot";
        if ((f.pface[i] >> 4) >= 8) return "bad facing";
        if (!(f.px[i] & 1)) continue;
        int32_t frames = f.panim[i] < MAX_ANIMS ? animtable[f.panim[i]].frames : 0;
        if (f.pframe[i] >= frames) return "player frame outside its animation";
    }
    for (int i = 0; i < 4; i++) {
        if ((f.uface[i] >> 1) >= 8) return "bad umpire facing";
        if (!(f.ux[i] & 1)) continue;
        int32_t frames = f.uanim[i] < MAX_ANIMS ? animtable[f.uanim[i]].frames : 0;
        if (f.uframe[i] >= frames) return "umpire frame outside its animation";
    }
    if (f.ballshown > 1) return "bad ball flag";
    if (f.ticks < 1) f.ticks = 1;
    if (f.ticks > MAXTICKS) f.ticks = MAXTICKS;
    return nullptr;
}

const char *checkfile(int32_t length, REPLAY_HEADER &h)
{
    if (length < (int32_t)sizeof h) return "too short";
    std::memcpy(&h, filebuffer, sizeof h);
    if (std::memcmp(h.signature, "RPLY", 4) != 0) return "signature";
    if (h.count == 0 || h.count > REPLAYFRAMES) return "bad frame count";
    if (length != (int32_t)sizeof h + h.count * (int32_t)sizeof(REPLAY_FRAME))
        return "length does not match the frame count";
    if (h.batside > 1) return "bad batting side";
    for (int32_t i = 0; i < h.count; i++) {
        REPLAY_FRAME *f = (REPLAY_FRAME *)(filebuffer + sizeof h) + i;
        if (const char *fault = checkframe(*f)) return fault;
    }
    return nullptr;
}

} // namespace

void ReplayFileName(char *out, int32_t slot)
{
    std::snprintf(out, 16, "temp%d.rep", (int)(slot < 0 ? 0 : slot > 9 ? 9 : slot));
}

int32_t ReadReplayDigit()
{
    uint64_t start = pcclock_us();
    int32_t digit = -1;
    while (pcclock_us() - start < KEYWAIT_US) {
        if (iskeydown(SC_ESC)) {
            hooks.playeffect(BANK_MENU, EFFECT_REFUSE);
            break;
        }
        for (int k = SC_1; k <= SC_0 && digit < 0; k++)
            if (iskeydown(k)) digit = (k - SC_1 + 1) % 10;
        if (digit >= 0) break;
        pcidle();
    }
    waitkeysup();
    return digit;
}

int WriteReplayFile(int32_t slot)
{
    char name[16];
    ReplayFileName(name, slot);
    int32_t handle = 0, offset, size;
    createhandle(name, &handle, &offset, &size);
    if (!handle) return REPLAY_NOTOPENED;
    REPLAY_HEADER h{};
    std::memcpy(h.signature, "RPLY", 4);
    h.batside = (uint8_t)replaybatside;
    h.count = (uint16_t)replaycount;
    int32_t frames = replaycount * (int32_t)sizeof(REPLAY_FRAME);
    // A full disk gives a short count: nothing is reported saved that is not
    // all on the disk, and the partial file goes.
    int ok = writehandle(handle, &h, sizeof h) == (int32_t)sizeof h;
    ok = ok && (frames == 0 || writehandle(handle, replayframes, frames) == frames);
    ok = ok && doscommit(handle);
    ok = closehandlechecked(handle) && ok;
    if (!ok) dosdelete(name);
    return ok ? REPLAY_WRITTEN : REPLAY_NOTWRITTEN;
}

int ReadReplayFile(int32_t slot)
{
    char name[16];
    ReplayFileName(name, slot);
    replaymessage[0] = 0;
    int32_t handle = 0, offset, size;
    if (!openhandlequiet(name, &handle, &offset, &size)) {
        std::snprintf(replaymessage, sizeof replaymessage, "Can not load %s   ", name);
        return 0;
    }
    // One byte more than the longest file may hold shows a longer one.
    int32_t want = size < MAXFILEBYTES ? size : MAXFILEBYTES;
    int32_t got = want > 0 ? readhandle(handle, filebuffer, want) : 0;
    closehandle(handle);
    if (got != want) {
        std::snprintf(replaymessage, sizeof replaymessage, "Can not load %s   ", name);
        return 0;
    }
    REPLAY_HEADER h;
    const char *fault = size > MAXFILEBYTES ? "longer than 360 frames" : checkfile(got, h);
    if (fault && std::strcmp(fault, "signature") == 0) {
        char found[5] = {0};
        std::memcpy(found, filebuffer, 4);
        for (char &c : found)
            if (c && (c < 32 || c > 126)) c = '?';
        std::snprintf(replaymessage, sizeof replaymessage,
                      "%s has wrong signature (%s). Needs %s  ", name, found, "RPLY");
        return 0;
    }
    if (fault) {
        printdebug("LoadReplay - %s: %s\n", name, fault);
        std::snprintf(replaymessage, sizeof replaymessage, "%s is damaged  ", name);
        return 0;
    }
    std::memcpy(replayframes, filebuffer + sizeof h, (size_t)h.count * sizeof(REPLAY_FRAME));
    replaycount = h.count;
    replaybatside = h.batside;
    return 1;
}

void SaveReplay()
{
    showline("Save replay. Enter # 0-9", PROMPTY);
    int32_t slot = ReadReplayDigit();
    if (slot < 0) return;
    char name[16], line[40];
    ReplayFileName(name, slot);
    std::snprintf(line, sizeof line, "save %s (y/n)         ", name);
    showline(line, ANSWERY);
    if (!readyesno()) return;
    int written = WriteReplayFile(slot);
    if (written == REPLAY_NOTOPENED) showmessage("Can not open %s   ", name);
    if (written == REPLAY_NOTWRITTEN) showmessage("Can not save %s   ", name);
}

int LoadReplay()
{
    showline("Load replay. Enter # 0-9", PROMPTY);
    int32_t slot = ReadReplayDigit();
    if (slot < 0) return 0;
    char name[16], line[40];
    ReplayFileName(name, slot);
    std::snprintf(line, sizeof line, "Loading %s  ", name);
    showline(line, ANSWERY);
    if (ReadReplayFile(slot)) return 1;
    char text[64];
    std::snprintf(text, sizeof text, "%s", replaymessage);
    showmessage("%s", text);
    return 0;
}

void DeleteReplayFiles()
{
    for (int32_t slot = 0; slot < 10; slot++) {
        char name[16];
        ReplayFileName(name, slot);
        dosdelete(name); // a missing file is no error
    }
}
