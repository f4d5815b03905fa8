// fehelp.cpp - the help label and panel.
#include "fehelp.h"

#include "cmn/files.h"
#include "font/textman.h"
#include "pc/machine.h"
#include "fedraw.h"
#include "feinput.h"
#include "fescreen.h"
#include "game/paths.h"
#include "shadow.h"

#include <cstring>

// Each line has two bytes beyond the 70 that are read. A full 70-byte line therefore still ends in
// a zero left by the clearing.
char fehelptext[HELPLINES][HELPLINEBYTES + 2];

namespace
{
void resetfehelp() { std::memset(fehelptext, 0, sizeof fehelptext); }
PC_RESET fehelpreset(resetfehelp);
} // namespace

// The lines are cleared first, so a short or missing file never shows the
// text of the screen read before.
void FE_ReadHelp()
{
    std::memset(fehelptext, 0, sizeof fehelptext);
    // The flag is set before any early return. A screen without a record or file is then not read
    // again on every frame that FE_DrawHelp draws.
    fehelpread = 1;
    if (curscreen < 1 || curscreen > NUMSCREENS) return;
    int32_t handle = 0, offset = 0, size = 0;
    if (openhandlequiet(MakeDataPath("korva.hdt"), &handle, &offset, &size) == 0 || handle == 0)
        return;
    // Each screen id has one 770-byte record. Screen 3 starts at offset + 2 * 770 = offset + 1540.
    if (dosseek(handle, offset + (curscreen - 1) * HELPRECORD, 0) >= 0) {
        for (int i = 0; i < HELPLINES; i++) {
            char line[HELPLINEBYTES];
            int32_t got = readhandle(handle, line, HELPLINEBYTES);
            if (got <= 0) break;
            std::memcpy(fehelptext[i], line, (size_t)got);
            // A read shorter than a full line ends the record, and the later lines stay empty.
            if (got < HELPLINEBYTES) break;
        }
    }
    closehandle(handle);
}

void FE_DrawHelp(int, const SHAPE_HEADER *panel, int32_t t)
{
    TEXT_STATE saved;
    savetextstate(&saved);
    setfont(builtinfont);
    DrawShadowFormat(3, 580, 470, "%s", "F1-HELP");
    if (!fehelpread) FE_ReadHelp();
    // A full panel shows its text. A zooming one is only the scaled panel, centred between (320,
    // 200) and the panel's centre by t. At t = 32768 it is half size, halfway between them.
    if (t >= 0x10000) {
        FE_DrawShape(panel, 0, 0);
        for (int i = 0; i < HELPLINES; i++)
            DrawShadowFormat(1, panel->x + 8, panel->y + 6 + 11 * i, "%s", fehelptext[i]);
    } else if (t > 0) {
        int w = (int)((int64_t)panel->width * t / 65536);
        int h = (int)((int64_t)panel->height * t / 65536);
        int px = panel->x + panel->width / 2, py = panel->y + panel->height / 2;
        int x = 320 + (int)((int64_t)(px - 320) * t / 65536);
        int y = 200 + (int)((int64_t)(py - 200) * t / 65536);
        FE_DrawScaledCentred(w, h, panel, x, y);
    }
    // Restoring the saved state puts back the caller's font, which setfont replaced above.
    restoretextstate(&saved);
}
