// playgame.cpp - one game from the front end's point of view, the attract
// mode's sequence of videos, still screens and a demo game, and the options
// a link game borrowed.
#include "korva.h"
#include "fedraw.h"
#include "game.h"
#include "movie.h"
#include "paths.h"
#include "present.h"
#include "cmn/init.h"
#include "pc/machine.h"

SAVED_OPTIONS savedoptions;
int32_t optionsborrowed;
int32_t attractvariant;

namespace
{

void resetplaygame()
{
    savedoptions = SAVED_OPTIONS{};
    optionsborrowed = 0;
    attractvariant = 0;
}
PC_RESET playgamereset(resetplaygame);

const char SOURCE[] = "playgame";

// A video of the video folder: 1 when a key stopped it.
int playvideo(const char *name)
{
    return PlayMovie(MakeVideoPath(name), 0);
}

int32_t demogame()
{
    int32_t result = PlayGame();
    RestorePlayerOptions();
    return result;
}

int32_t interrupted()
{
    RestorePlayerOptions();
    return 1;
}

} // namespace

int32_t PlayGame()
{
    FE_BlankScreen();
    FE_SetVideoMode();
    FE_BlankScreen();
    // The match, its presentation and its resources come in their own
    // modules; until they are in the program a game cannot start.
    FATALERROR(SOURCE, "PlayGame - the match is not in this program yet\n");
    return 1;
}

int32_t RunAttractMode(int restart)
{
    attractvariant = restart ? 0 : (attractvariant + 1) % 3;
    FE_SetVideoMode();
    if (playvideo("kvlogo.tgv")) return interrupted();
    FE_SetVideoMode();
    if (ShowLicenceScreen(1)) return interrupted();
    if (ShowAssociationScreen(1)) return interrupted();
    FE_SetVideoMode();
    switch (attractvariant) {
    case 0:
        if (playvideo("demo1.tgv")) return interrupted();
        FE_SetVideoMode();
        if (ShowMerchandiseScreen(1)) return interrupted();
        break;
    case 1:
        if (playvideo("intro.tgv")) return interrupted();
        if (playvideo("kvlogo.tgv")) return interrupted();
        break;
    default:
        if (playvideo("demo2.tgv")) return interrupted();
        FE_SetVideoMode();
        if (ShowMerchandiseScreen(1)) return interrupted();
        break;
    }
    return demogame();
}

void RestoreSavedOptions()
{
    if (!optionsborrowed) return;
    gv.options = (gv.options & ~(GVO_LEVEL | 8u)) | (((uint32_t)savedoptions.level << 4) & GVO_LEVEL) |
                 (savedoptions.option3 ? 8u : 0u);
    gv.flags = (gv.flags & ~(GVF_WIND | GVF_DH)) | (savedoptions.wind ? GVF_WIND : 0u) |
               (savedoptions.dh ? GVF_DH : 0u);
    gv.dhleague1 = savedoptions.dhleague1;
    gv.dhleague0 = savedoptions.dhleague0;
    optionsborrowed = 0;
}
