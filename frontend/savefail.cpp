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

void FE_ShowSlotRefusal(const char *fault)
{
    const char *lines[3] = {"This save cannot be loaded:", fault, "Press a key."};
    drawbox(lines, 3);
    waitchoice(0);
}
