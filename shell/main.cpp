// main.cpp - the game program's entry: the checks that may refuse to start,
// the start-up sequence, the top-level loop between the front end, games,
// the attract mode and the newspaper, and the shut-down.
#include "korva.h"
#include "fekit/fedraw.h"
#include "game/game.h"
#include "fekit/present.h"
#include "audio/sndpxp.h"
#include "sound/sound.h"
#include "cmn/init.h"
#include "frontend/news.h"
#include "link/link.h"
#include "pc/machine.h"

namespace
{

const char HELP[] =
    "usage: korva\n"
    "Korvane '97. The game takes nothing from its command line: it starts in\n"
    "the install folder (drive C:, the installer's INSTALL.DAT there) with the\n"
    "disc in the CD-ROM drive, and keeps its options in its saves.\n";

// After a game: the link goes down and borrowed options go back.
void aftergame()
{
    if (CountLinkMachines() != 1) CloseLink(0);
    if (linkgame) {
        linkgame = 0;
        linkinput = 0;
    }
    RestoreSavedOptions();
}

} // namespace

int main(int argc, char **argv)
{
    if (pchelp(argc, argv, HELP)) return 0;
    if (!pcnoarguments(argc, argv)) return 2;
    pcstartdefault();
    if (!RunStartUp()) return 0;

    int32_t state = FE_ENTER_START;
    int32_t code;
    do {
        code = RunFrontEnd(state);
        switch (code) {
        case RUN_PLAYGAME:
            state = PlayGame() ? FE_ENTER_GAMEABORTED : FE_ENTER_GAMEDONE;
            aftergame();
            break;
        case RUN_ATTRACT:
            if (RunAttractMode(state != FE_ENTER_DEMO)) {
                FE_SetVideoMode();
                ShowTitleScreen(0);
                FE_SetVideoMode();
                state = FE_ENTER_MENU;
            } else {
                state = FE_ENTER_DEMO;
            }
            break;
        case RUN_NEWS_DIVCLINCH:
        case RUN_NEWS_CLINCH:
        case RUN_NEWS_DIVSERIES:
        case RUN_NEWS_LEAGUESERIES:
        case RUN_NEWS_WORLDSERIES:
        case RUN_NEWS_GAME:
            FE_RunNewsScreen(code);
            state = FE_ENTER_AFTERNEWS;
            break;
        default:
            break;
        }
    } while (code != RUN_QUIT);

    if (OpenSound() >= 0) {
        stopallsounds();
        closeaudiostream();
        restoresound();
    }
    sysconfig.exithook();
    return 0;
}
