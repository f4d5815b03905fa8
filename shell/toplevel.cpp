// toplevel.cpp - the front end as the top-level loop enters it: the visit
// to the screens between two games, the flow chosen by the league mode,
// and the events a finished game brings about.
#include "korva.h"
#include "fekit/fescreen.h"
#include "fekit/feinput.h"
#include "game/game.h"
#include "audio/sndpxp.h"
#include "cmn/debug.h"
#include "cmn/init.h"
#include "league/derbyrec.h"
#include "league/derbyset.h"
#include "league/loadsave.h"
#include "match/derby.h"
#include "league/playerdb.h"
#include "league/playoffs.h"
#include "league/season.h"
#include "league/seasonres.h"
#include "league/series.h"
#include "shell/demogame.h"
#include "frontend/savefail.h"

namespace
{

const char SOURCE[] = "toplevel";

// The screens by id, for the message that names one not in the program.
const char *const screennames[NUMSCREENS + 1] = {
    "",
    "previous screen",
    "main menu",
    "team select",
    "stadium select",
    "choose positions",
    "controller select",
    "options",
    "lineup editor",
    "pick batters",
    "series standings",
    "pre-game",
    "series set-up",
    "season set-up",
    "schedule",
    "standings",
    "manager menu",
    "team info",
    "home run derby set-up",
    "leaders",
    "trade",
    "player info",
    "derby standings",
    "derby results",
    "create player",
    "modem connect",
    "playoff tree",
    "playoff set-up",
};

void startflow(const int32_t *flow, int32_t index)
{
    curflow = flow;
    flowidx = index;
}

// A failed save is said on screen, the player going on or stopping: once
// for each change it leaves unsaved, as the saves after every screen write
// the same image again; a game that could not be recorded is said every
// time.
void tellsave(int ok)
{
    if (ok || (!resultunsaved && !MasterFailureToTell())) return;
    if (!FE_AskAfterFailedSave()) sysconfig.exithook();
}

// The master save is written with the player's own options even while the
// attract mode's demo game holds gv: on every turn of the loop and when it
// is closed on the way to the demo game.
int asplayer(int (*write)())
{
    if (!demooptionsheld) return write();
    GAME_OPTIONS demo = gv;
    gv = demoheldoptions;
    int ok = write();
    gv = demo;
    return ok;
}

} // namespace

int32_t RunFrontEnd(int32_t state)
{
    LoadPlayerDatabase();
    if (state == FE_ENTER_START) {
        InitMasterSave();
        state = FE_ENTER_MENU;
        gv.mode = 0;
        SetGameType(GT_EXHIBITION);
    }
    ReopenMasterSave();
    int32_t result = 0;
    while (result == 0) {
        switch (state) {
        case FE_ENTER_GAMEDONE:
            resultunsaved = 0;
            result = CheckSeasonEvents();
            state = FE_ENTER_MENU;
            // A game that could not be saved is not counted: no newspaper
            // tells of it.
            if (resultunsaved) {
                tellsave(0);
                resultunsaved = 0;
                result = 0;
            }
            break;
        case FE_ENTER_GAMEABORTED:
            ChooseFlow(1);
            result = RunScreens();
            break;
        case FE_ENTER_DEMO:
            state = FE_ENTER_MENU;
            result = StartDemoGame();
            break;
        case FE_ENTER_AFTERNEWS:
            ChooseFlow(0);
            fewaitkeys = 1;
            result = RunScreens();
            break;
        case FE_ENTER_MENU:
            ChooseFlow(0);
            result = RunScreens();
            break;
        default:
            // A state the loop does not know would spin here for ever.
            FATALERROR(SOURCE, "RunFrontEnd - UNKNOWN STATE %d\n", (int)state);
            return RUN_QUIT;
        }
        tellsave(asplayer(SaveMaster));
    }
    FreePlayerDatabase();
    int closed = asplayer(CloseMasterSave);
    // Quitting, whatever the files do not hold is gone with the program,
    // the player told of that failure before or not.
    if (result == RUN_QUIT && !closed && MasterUnsaved())
        FE_TellUnsavedAtQuit();
    else if (result != RUN_QUIT)
        tellsave(closed);
    return result;
}

void ChooseFlow(int aborted)
{
    prevscreen = 0;
    prevscreenfn = nullptr;
    curscreen = 0;
    leavefe = 0;
    fedemo = 0;
    fequit = 0;
    int32_t type = GetGameType();
    switch (gv.mode) {
    case 0:
        if (type == GT_DERBY && !aborted)
            startflow(flowderbyend, 0);
        else if (type == GT_MODEM && !aborted)
            startflow(flowmodem, 0);
        else if (type == GT_SERIES)
            startflow(flowseries, 1);
        else
            startflow(flowexhib, 0);
        break;
    case 1:
        if (IsRegularSeasonOver()) {
            SetGameType(GT_PLAYOFFS);
            startflow(flowseasonpo, 1);
        } else {
            SetGameType(GT_SEASON);
            startflow(flowseason, 1);
        }
        break;
    case 2:
        SetGameType(GT_PLAYOFFS);
        startflow(flowplayoffs, 1);
        break;
    default:
        break;
    }
    FE_GoToScreen(curflow[flowidx]);
}

int32_t RunScreens()
{
    game.team[SIDE_HOME] = gv.lasthome;
    game.team[SIDE_AWAY] = gv.lastaway;
    gv.innings = gv.lastinnings;
    febankslot = LoadSoundBank("FRONTEND");
    femusicstart = 1;
    do {
        curscreen = nextscreen;
        SCREENHANDLER handler = nextscreenfn;
        nextscreen = 0;
        nextscreenfn = nullptr;
        if (!handler) {
            const char *name = curscreen >= 1 && curscreen <= NUMSCREENS ? screennames[curscreen] : "unknown";
            FATALERROR(SOURCE, "RunScreens - the %s screen (%d) has no handler\n", name,
                       (int)curscreen);
            return RUN_QUIT;
        }
        handler();
        tellsave(asplayer(SaveMaster));
        prevscreenfn = handler;
        prevscreen = curscreen;
        if (!leavefe && nextscreen == 0 && !nextscreenfn) sysconfig.exithook();
    } while (!leavefe);
    NextMusicTrack();
    FreeSoundBank(febankslot);
    game.simprogress = nullptr;
    game.night = (gv.flags & GVF_NIGHT) ? 1 : 0;
    gv.lasthome = game.team[SIDE_HOME];
    gv.lastaway = game.team[SIDE_AWAY];
    gv.lastinnings = gv.innings;
    if (fedemo) return StartDemoGame();
    if (fequit) return RUN_QUIT;
    return RUN_PLAYGAME;
}

namespace
{

// The paper after a won playoff series: the stage it was won at.
int32_t wonseries()
{
    switch (playoffround) {
    case 5: printdebug(" ***MARKER Division Series"); return RUN_NEWS_DIVSERIES;
    case 6: printdebug(" ****League Series Clinched"); return RUN_NEWS_LEAGUESERIES;
    case 7: printdebug(" ****World Series"); return RUN_NEWS_WORLDSERIES;
    default: return RUN_NEWS_GAME;
    }
}

// The paper after a season game, by what RecordSeasonResult reported.
int32_t seasonevents()
{
    switch (RecordSeasonResult()) {
    case 3: printdebug("***MARKER - Division Clinched"); return RUN_NEWS_DIVCLINCH;
    case 4: printdebug("***MARKER - Clinched"); return RUN_NEWS_CLINCH;
    case 1:
    case 2: return wonseries();
    default: return RUN_NEWS_GAME;
    }
}

} // namespace

int32_t CheckSeasonEvents()
{
    int32_t type = GetGameType();
    if (type == GT_DERBY) {
        if (gv.flags & GVF_MASTER) {
            UpdateDerbyRecords(&derbygame, &derbysettings);
            printdebug("Home run derby over: records entered");
        }
        return 0;
    }
    if (type == GT_SERIES) {
        int32_t result = RecordStandaloneSeriesGame();
        if (result == 1 || result == 2) return RUN_NEWS_WORLDSERIES;
    }
    if (gv.mode == 1) return seasonevents();
    if (gv.mode == 2) {
        int32_t result = RecordPlayoffGame();
        if (result == 1 || result == 2) return wonseries();
        return RUN_NEWS_GAME;
    }
    return RUN_NEWS_GAME;
}
