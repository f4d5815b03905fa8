// playgame.cpp - one game from the front end's point of view, the attract
// mode's sequence of videos, still screens and a demo game, and the options
// a link game borrowed.
#include "korva.h"
#include "fekit/fedraw.h"
#include "game/game.h"
#include "fekit/movie.h"
#include "game/paths.h"
#include "fekit/present.h"
#include "audio/matchsnd.h"
#include "audio/crowd.h"
#include "audio/organ.h"
#include "match/derby.h"
#include "audio/sndpxp.h"
#include "cmn/init.h"
#include "font/textman.h"
#include "frontend/news.h"
#include "league/rosters.h"
#include "link/link.h"
#include "match/matchloop.h"
#include "render/display.h"
#include "render/frame.h"
#include "render/prefs.h"
#include "render/replay.h"
#include "render/sprites.h"
#include "pc/machine.h"
#include "field/loadani.h"
#include "render/palette.h"
#include "render/stadium.h"
#include "render/camfiles.h"
#include "render/dirty.h"
#include "render/fieldgfx.h"
#include "render/fieldlns.h"
#include "shell/demogame.h"

int32_t attractvariant;

namespace
{

void resetplaygame()
{
    attractvariant = 0;
}
PC_RESET playgamereset(resetplaygame);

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

// A link game whose machines do not meet before the match loads nothing.
int32_t linkfailed()
{
    game.matchstate = MATCH_ABORTED;
    return 4;
}

// The match's resources, in the order they depend on each other.
void loadmatch()
{
    AllocPaletteTables(1);
    LoadAnimations();
    LoadGameFonts();
    settextblend(0);
    LoadFieldGraphics();
    DeleteReplayFiles();
    ClearDirtyRects();
    InitDirtyRects();
    bgcached = 0;
    game.type = 0;
    setfont(gamefonts.fonthelv12);
    settextblend(0);
    FE_ClearScreen();
    FE_FreeBackBuffer();
    SetDisplayMode(1);
}

void freematch()
{
    FreeAnimations();
    FreeGameFonts();
    FreeFieldGraphics();
    FreeFieldLines();
    FreeCameraDefs();
    FreeStadium();
    AllocPaletteTables(0);
    AllocBlendLookup(0);
    FreeLineBlend();
    ClearGameScreens();
    FreeDisplayBuffers();
    FE_CreateBackBuffer();
    FE_SetVideoMode();
}

} // namespace

int32_t PlayGame()
{
    // A side the roster set-up found without a pitcher would reach a mound
    // nobody can take: the user is told which file holds the roster and is
    // back at the menu, with nothing played or saved.
    if (rosterrefusal[0]) {
        ShowRefusalNotice(rosterrefusal);
        game.matchstate = MATCH_ABORTED;
        return 1;
    }
    FE_BlankScreen();
    FE_SetVideoMode();
    FE_BlankScreen();
    if (CountLinkMachines() != 1) {
        if (!SyncLink() || IsLinkBroken()) return linkfailed();
        linkinput = 0;
        if (!SyncLink() || IsLinkBroken()) return linkfailed();
        WaitLinkReady();
    }
    if (PlayStadiumIntro() && game.demo) return 1;
    FE_BlankScreen();
    FE_SetVideoMode();
    FE_BlankScreen();
    ShowLoadingScreen();

    loadmatch();
    int32_t result;
    if (GetGameType() == GT_DERBY) {
        DefaultPreferences();
        result = RunHomeRunDerby();
    } else {
        LoadPreferences();
        RunMatch();
        result = game.matchstate == MATCH_ABORTED ? 1 : 0;
    }
    if (game.type == 0) {
        FreeSoundBank(gamebankslot);
        FreeCrowd();
        CloseOrgan();
        if (GetGameType() != GT_DERBY) ClosePlayByPlay();
    }
    freematch();
    // The box score as the match left it, for the program tests' checker.
    pcdebugrecord(&game, sizeof game);
    return result;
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
    gv.options = (gv.options & ~(GVO_LEVEL | 8u)) |
                 (((uint32_t)savedoptions.level << 4) & GVO_LEVEL) |
                 (savedoptions.option3 ? 8u : 0u);
    gv.flags = (gv.flags & ~(GVF_WIND | GVF_DH | GVF_NIGHT)) | (savedoptions.wind ? GVF_WIND : 0u) |
               (savedoptions.dh ? GVF_DH : 0u) | (savedoptions.night ? GVF_NIGHT : 0u);
    gv.dhleague1 = savedoptions.dhleague1;
    gv.dhleague0 = savedoptions.dhleague0;
    optionsborrowed = 0;
}
