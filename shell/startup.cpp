// startup.cpp - the checks that may refuse to start the game, the library
// start-up of the game, the game's timer callback and the in-game fonts.
#include "korva.h"
#include "fekit/fedraw.h"
#include "fekit/feinput.h"
#include "game/feload.h"
#include "game/game.h"
#include "instdat/install.h"
#include "game/paths.h"
#include "cmn/files.h"
#include "cmn/blockio.h"
#include "cmn/getargb.h"
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "cmn/createw.h"
#include "cmn/fastproj.h"
#include "cmn/loadcall.h"
#include "cmn/memman.h"
#include "font/textman.h"
#include "link/link.h"
#include "match/linkplay.h"
#include "field/grip.h"
#include "match/positions.h"
#include "field/sticks.h"
#include "fekit/movie.h"
#include "fekit/present.h"
#include "fekit/fefiles.h"
#include "league/loadsave.h"
#include "league/playerdb.h"
#include "league/simulate.h"
#include "field/input.h"
#include "audio/sndpxp.h"
#include "audio/matchsnd.h"
#include "match/hooks.h"
#include "render/hookfill.h"
#include "cmn/bldtbl.h"
#include "cmn/debug.h"
#include "pc/machine.h"

int32_t freeextmem;
int32_t freeconvmem;

namespace
{

const char SOURCE[] = "korva";
const char INSTALLFILE[] = "install.dat";

int32_t centiseconds;

void resetstartup()
{
    freeextmem = freeconvmem = 0;
    centiseconds = 0;
}
PC_RESET startupreset(resetstartup);

// Button 1 on any of the seven device bytes of the menus' poll.
int SimStopPressed()
{
    PollMenuInput();
    for (int i = 0; i < 7; i++)
        if (inputbytes.frame[i] & 0x10) return 1;
    return 0;
}

// A font of the art folder as it is; the loader holds it to its real
// length before setfont can follow its offsets.
void *loadfont(const char *name)
{
    const char *path = MakeArtPath(name);
    return CheckLoadedFile(loadfileadr(path, 0), path);
}

void freefont(void **font)
{
    if (*font) freemem(*font);
    *font = nullptr;
}

// The game's screen from the start: the front end's mode, blank.
void gamevideomode()
{
    FE_SetVideoMode();
    FE_BlankScreen();
}

// The front end's standard font and palette, set once at start-up; every
// screen then selects its own font.
void loadfrontendlook()
{
    setfont(FE_LoadFile(FEF_STANDFONT));
    const uint8_t *palette = (const uint8_t *)FE_LoadFile(FEF_FRONTENDPAL);
    if (getmemsize(palette) < 768)
        FATALERROR(SOURCE, "%s - PALETTE TOO SHORT\n", fefiletab[FEF_FRONTENDPAL].name);
    setpalette6(0, 256, palette);
    initinversetbl();
    FE_ReleaseFile(FEF_FRONTENDPAL);
    FE_ReleaseFile(FEF_STANDFONT);
}

} // namespace

int RefuseWindows()
{
    if (!pcgetenv("windir")) return 0;
    pcprintf("Korvane '97 needs to run in full DOS mode, exit and restart your machine\n");
    pcprintf("in DOS mode. You may also install and run the Win95 version of Korvane '97\n");
    return 1;
}

int CheckDiskSpace(int32_t *free)
{
    // getpathdrive counts from 0 = A, getdiskfree from 1 = A (0 the current
    // drive).
    *free = getdiskfree(getpathdrive(INSTALLFILE) + 1);
    return *free < MINDISKFREE;
}

int RefuseDiskSpace()
{
    int32_t free;
    if (!CheckDiskSpace(&free)) return 0;
    pcprintf("You need more disk space to play Korvane '97. \n");
    pcprintf("You only have %ld left on this drive.\n", (long)free);
    pcprintf("You need at least %ld. \n", (long)MINDISKFREE);
    return 1;
}

int RefuseNotInstalled()
{
    if (ReadInstallSettings() == 0) return 0;
    pcprintf("You must install Korvane '97.\n");
    // Started in another folder than the install's, the line above is all a
    // player would see: say which file was looked for, and where.
    char full[160];
    if (getfullpath(full, INSTALLFILE, sizeof full))
        pcprintf("(The game looks for its settings file %s, which is not there.)\n", full);
    return 1;
}

int RefuseMemory()
{
    freeextmem = getlargestfree(MB_RAM);
    freeconvmem = getlargestfree(MB_DOS);
    int extshort = freeextmem < MINEXTMEM;
    int convshort = freeconvmem < MINCONVMEM;
    if (!extshort && !convshort) return 0;
    pcprintf("Unfortunately, your machine's free memory does not meet the suggested\n");
    pcprintf("requirements for this game.\n");
    if (extshort && convshort) {
        pcprintf("Your machine needs an additional %d bytes of extended memory\n",
                 (int)(MINEXTMEM - freeextmem));
        pcprintf("and %d bytes of conventional memory in order to meet the\n",
                 (int)(MINCONVMEM - freeconvmem));
        pcprintf("suggested requirements.\n");
    } else if (extshort) {
        pcprintf("Your machine needs an additional %d bytes of extended memory\n",
                 (int)(MINEXTMEM - freeextmem));
        pcprintf("to meet the suggested requirements.\n");
    } else {
        pcprintf("Your machine needs an additional %d bytes of conventional memory\n",
                 (int)(MINCONVMEM - freeconvmem));
        pcprintf("to meet the suggested requirements.\n");
    }
    pcprintf("For more information on freeing up memory, please consult the reference card\n");
    pcprintf("that came with the game.\n");
    return 1;
}

void StartUp()
{
    startsystem(gamevideomode);
}

void TimerTick()
{
    if (gamepaused || tickpaused) return;
    if (framepace) framepace = framepace - 1;
    tickcount++;
    game.tick60 += 60;
    if (game.tick60 > 100) {
        game.tick60 -= 100;
        if (linkgame)
            linkframes++;
        else
            game.frames++;
    }
    if (++centiseconds >= 100) {
        centiseconds = 0;
        fps = framecount;
        framecount = 0;
    }
    UpdateJoystickButtons();
    if (linkgame && linkinput && linkframes - lastlinksend >= 2) {
        lastlinksend = linkframes;
        SendLinkInput();
    }
}

void DebugTrace(int32_t, int32_t, const char *, ...) {}

void *LoadGameFonts()
{
    gamefonts.fonthelv12 = LoadCfsFile(MakeArtPath("helv12.pog"), 0);
    gamefonts.fontgenv9 = loadfont("genv9.ffn");
    gamefonts.font12 = loadfont("12.fnt");
    gamefonts.fonttrekker = loadfont("trekker1.fnt");
    gamefonts.font20 = loadfont("20.fnt");
    return gamefonts.fonthelv12;
}

void FreeGameFonts()
{
    freefont(&gamefonts.fontgenv9);
    freefont(&gamefonts.fonthelv12);
    freefont(&gamefonts.font12);
    freefont(&gamefonts.fonttrekker);
    freefont(&gamefonts.font20);
}

int RunStartUp()
{
    if (RefuseWindows() || RefuseDiskSpace() || RefuseNotInstalled()) return 0;
    ResetGameState();
    SetScreenHandlers(screenhandlers);
    // A match shows and sounds through the drawing's and the sound layer's
    // entries of its hook table.
    RegisterMatchHooks(FillRenderHooks);
    RegisterMatchHooks(FillAudioHooks);
    // The quick games poll the menus' keys and keep the music going.
    simhooks.stoppressed = SimStopPressed;
    simhooks.updatemusic = UpdateMusic;
    LoadGripDriver();
    initmemmandefault(200);
    if (RefuseMemory()) return 0;
    StartUp();
    keyboard.keyabort = 0;
    debuglevel = 0;
    lowanims = freeextmem < LOWANIMSMEMORY;
    smallbanks = freeextmem < FULLBANKSMEMORY;
    InitGrip();
    loadfrontendlook();
    LoadPositionDef();
    ResetTeamPositions();
    gripactive = IsGripActive();
    if (!gripactive) InitJoysticks();
    detectcpu();
    addtimer(TimerTick);
    LoadPlayerDatabase();
    InitMasterSave();
    FreePlayerDatabase();
    soundstatus = -1;
    OpenSound();
    InitLinkQueues();
    linkshell = LINK_SHELL{NextMusicTrack, StartMusic, [] { return FE_KeysHeld(FEKEY_BACK); }};
    if (lowanims) ShowLowMemoryNotice(freeextmem);
    ShowLegalScreen(0);
    ShowLicenceScreen(0);
    ShowAssociationScreen(0);
    FE_BlankScreen();
    PlayMovie(MakeVideoPath("intro.tgv"), 0);
    FE_SetVideoMode();
    ShowTitleScreen(0);
    FE_BlankScreen();
    return 1;
}
