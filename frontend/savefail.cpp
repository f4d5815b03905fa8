// savefail.cpp - the notice of a save that failed or a slot file that was
// refused, drawn over the current screen.
#include "savefail.h"
#include "fekit/fedraw.h"
#include "fekit/shadow.h"
#include "league/loadsave.h"
#include "cmn/debug.h"
#include "cmn/dspout.h"
#include "cmn/getargb.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "cmn/savefile.h"
#include "font/textman.h"
#include "tga/movdfl.h"
#include "pc/intr.h"

#include <cstdio>

namespace
{

constexpr int BOXX = 40, BOXY = 180, BOXW = 560, BOXH = 112;
constexpr int LINEGAP = 16;

const char *const KINDWORDS[3] = {"season", "series", "playoffs"};

// Up to four centred lines in a black box with a white frame; the whole
// picture is presented, and the screen's next frame draws itself whole.
void drawbox(const char *const *lines, int count)
{
    FE_BeginFrame(1);
    uint32_t black = findcolour(0xFF000000), white = findcolour(0xFFFFFFFF);
    fillrect(BOXX, BOXY, BOXW, BOXH, black);
    fillrect(BOXX, BOXY, BOXW, 2, white);
    fillrect(BOXX, BOXY + BOXH - 2, BOXW, 2, white);
    fillrect(BOXX, BOXY, 2, BOXH, white);
    fillrect(BOXX + BOXW - 2, BOXY, 2, BOXH, white);
    TEXT_STATE saved;
    savetextstate(&saved);
    setfont(builtinfont);
    textcolour(white, black);
    int y = BOXY + (BOXH - count * LINEGAP) / 2;
    for (int i = 0; i < count; i++, y += LINEGAP) {
        DrawTextCentred(lines[i], FE_WIDTH / 2, y);
        // The debug capture keeps what the player was told.
        if (lines[i][0]) printdebug("notice: %s\n", lines[i]);
    }
    restoretextstate(&saved);
    FE_Present();
}

// The key that closed the notice: Enter or Esc once it has stood
// SAVEFAILREADTICKS, or 0 when SAVEFAILWAITTICKS passed without one.
int waitchoice(int escapes)
{
    flushkeys();
    uint32_t start = timerticks;
    for (;;) {
        pcidle();
        int key = getkey();
        uint32_t elapsed = timerticks - start;
        if (elapsed >= (uint32_t)SAVEFAILWAITTICKS) return 0;
        if (!key || elapsed < (uint32_t)SAVEFAILREADTICKS) continue;
        if (key == KEY_ENTER || (escapes && key == KEY_ESC)) return key;
        if (!escapes) return key;
    }
}

} // namespace

void SaveFailedLine(char *out, int size, int32_t master, int32_t kind, int32_t fault)
{
    // The master save holds the whole league, the open slot's season,
    // series or playoffs with it: when it failed, the league is what is
    // not kept, whatever slot is open.
    const char *what = !master && kind >= 0 && kind < 3 ? KINDWORDS[kind] : "league";
    std::snprintf(out, (size_t)size, "The %s could not be saved: %s", what, savefaulttext(fault));
}

int FE_AskAfterFailedSave()
{
    char first[96];
    SaveFailedLine(first, sizeof first, masterfailed, masterkind, masterfault);
    const char *lines[4] = {
        first,
        resultunsaved ? "The last game is not counted: it stays to be played."
                      : "What you changed is kept until a save succeeds.",
        "",
        "Enter: go on     Esc: stop (the files stay as last saved)",
    };
    drawbox(lines, 4);
    MasterFailureTold();
    return waitchoice(1) != KEY_ESC;
}

void FE_TellUnsavedAtQuit()
{
    char first[96];
    SaveFailedLine(first, sizeof first, masterfailed, masterkind, masterfault);
    const char *lines[4] = {first, "What you changed since the last save is not kept.", "",
                            "Press a key."};
    drawbox(lines, 4);
    waitchoice(0);
}

namespace
{

// The DOS stamp of a file as "1996-12-15 at 02:41".
void stamptext(char *out, int size, uint16_t date, uint16_t time)
{
    std::snprintf(out, (size_t)size, "%04d-%02d-%02d at %02d:%02d", 1980 + (date >> 9),
                  date >> 5 & 15, date & 31, time >> 11, time >> 5 & 63);
}

// The lines of one notice: what is damaged, the fault, what became of it.
void noticelines(const MASTER_NOTICE &n, char (*lines)[80])
{
    static const char *const kindnames[3] = {"season", "series", "playoffs"};
    const char *kind = n.slotkind >= 0 && n.slotkind < 3 ? kindnames[n.slotkind] : "league";
    std::snprintf(lines[1], 80, "%s", n.fault);
    char when[32];
    switch (n.kind) {
    case NOTICE_COPYTAKEN:
        stamptext(when, sizeof when, n.date, n.time);
        std::snprintf(lines[0], 80, "The save of your league is damaged:");
        std::snprintf(lines[2], 80, "It is kept as %s. The league goes on from its newest",
                      n.keptas);
        std::snprintf(lines[3], 80, "whole copy, %s, saved %s.", n.copy, when);
        break;
    case NOTICE_NEWLEAGUE:
        std::snprintf(lines[0], 80, "The save of your league is damaged:");
        std::snprintf(lines[2], 80, "It is kept as %s. A new league begins: your created",
                      n.keptas);
        std::snprintf(lines[3], 80, "players, trades and derby records are not in it.");
        break;
    case NOTICE_KINDCLOSED:
        std::snprintf(lines[0], 80, "The save of your league is damaged:");
        std::snprintf(lines[2], 80, "Its %s is closed; the rest of the league is kept.", kind);
        if (n.slotfile[0])
            std::snprintf(lines[3], 80, "Its own file %s is left as it is.", n.slotfile);
        else
            lines[3][0] = 0;
        break;
    default:
        std::snprintf(lines[0], 80, "The file of your open %s is damaged:", kind);
        if (n.keptas[0])
            std::snprintf(lines[2], 80, "It is kept as %s. The %s is whole in the league's",
                          n.keptas, kind);
        else
            std::snprintf(lines[2], 80, "It is left as it is. The %s is whole in the league's",
                          kind);
        std::snprintf(lines[3], 80, "save, which writes %s again.", n.slotfile);
        break;
    }
    lines[4][0] = 0;
    std::snprintf(lines[5], 80, "Press a key.");
}

// The key that closed a notice is let go before the screen reads its input
// again, which would take it, still down, for a press of its own; bounded,
// as a key held on is the player's.
void waitkeysup()
{
    uint32_t start = timerticks;
    for (;;) {
        int down = 0;
        for (uint8_t d : keyboard.keydown)
            down |= d;
        if (!down || timerticks - start >= (uint32_t)SAVEFAILREADTICKS) return;
        pcidle();
    }
}

} // namespace

void FE_TellMasterNotices()
{
    for (int32_t i = 0; i < masternoticecount && i < MASTERNOTICES; i++) {
        char text[6][80];
        noticelines(masternotices[i], text);
        const char *lines[6] = {text[0], text[1], text[2], text[3], text[4], text[5]};
        drawbox(lines, 6);
        waitchoice(0);
        waitkeysup();
    }
    masternoticecount = 0;
}

void FE_ShowSlotRefusal(const char *fault)
{
    const char *lines[3] = {"This save cannot be loaded:", fault, "Press a key."};
    drawbox(lines, 3);
    waitchoice(0);
}
