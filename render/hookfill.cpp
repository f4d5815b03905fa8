// hookfill.cpp - what the drawing does when the match opens a panel, asks
// for a camera, a redraw, the line score or the replay: its entries of the
// match's hook table.
#include "render/linkpanels.h"
#include "render/hookfill.h"
#include "field/loadani.h"
#include "render/camdir.h"
#include "render/camera.h"
#include "render/cammove.h"
#include "render/display.h"
#include "render/fieldgfx.h"
#include "render/frame.h"
#include "render/overlay.h"
#include "render/palette.h"
#include "render/panels.h"
#include "render/prefs.h"
#include "render/replay.h"
#include "render/scorepan.h"
#include "render/sprites.h"
#include "render/stadium.h"
#include "render/view.h"

#include "match/hooks.h"
#include "match/hotkeys.h"
#include "game/game.h"
#include "game/options.h"

namespace
{

void panelopened(int32_t id)
{
    if (id != OVL_HOMERUN) HomeRunPictureClosed();
    switch (id) {
    case OVL_BATTERBOX: MarkScorePanel(); break;
    case OVL_INNING: panelcachetag = 0; break;
    case OVL_PAUSE: panel.lineheight = dispmode ? 16 : 11; break;
    case OVL_CONTROLLERS: OpenControllerPanel(); break;
    case OVL_CALIBRATE: MarkControllerPanel(); break;
    }
}

void panelclosed()
{
    HomeRunPictureClosed();
    panelcachetag = 0;
    CloseFormationEditor();
}

void pausedbanner()
{
    DrawPausedBanner(1);
}

void dropbackground(int32_t delay)
{
    bgcached = 0;
    if (delay > 0) bgdelay = delay;
}

void derbystart(const DERBY_STATE *state)
{
    derbystate = state;
    derbyshown = derbyballdead = 0;
}

void derbynewball()
{
    derbyshown = derbyballdead = 0;
}

// The derby's batters all stand at side 0: each new one is dressed in his
// own team's colours and drawn at his own size, and the outfield board
// shows his club's logo in its own colours (left to the board's next
// showing, a batter who followed one without a home run had his logo
// drawn in the last club's colours).
void dressbatter()
{
    if (!figureremaps[0]) return;
    BuildPlayerRemaps(&gamepalette.rgb[0][0]);
    LoadTeamLogo(0);
    SetLogoPalettes();
    if (game.batter) ScaleOnePlayer(0, game.batter->index % 10);
    SetUniformPalettes();
    BuildLightingTables(&gamepalette.rgb[0][0]);
}

// A new batter's logo is already there: both sides' logos are loaded at the
// match start and a game never changes its teams (the derby loads each
// batter's club's logo itself).
void batterlogo() {}

// Level 1 and up flat stadium polygons, 2 flat sky and ground, 3 no player
// shadows, 4 flat field polygons; 0 all four off.
void setdetails()
{
    for (int32_t i = 0; i < 4; i++)
        detailflags[i] = detaillevel > i ? 1 : 0;
}

void viewkey(int32_t key)
{
    switch (key) {
    case VIEWKEY_RESOLUTION:
        // A cut of the director's own is not broken into: the key is spent.
        if (camstate.mode >= CAM_CUTAWAY) return;
        ToggleDisplayMode();
        SavePreferences();
        SetCameraMode(9);
        SetCameraMode(0);
        // The outfield board's picture is made anew for the new mode at
        // once: left to the next change of the score it stood blank.
        DrawLineScore();
        break;
    case VIEWKEY_DETAIL:
        setdetails();
        SavePreferences();
        break;
    case VIEWKEY_SCORE:
        detailflags[4] = !detailflags[4];
        SavePreferences();
        break;
    case VIEWKEY_NIGHT:
        view.night = !view.night;
        SetSkinPalette();
        break;
    default: return;
    }
    dropbackground(2);
}

int32_t highres()
{
    return dispmode;
}

void askscoreboard(int32_t fromkey)
{
    SetCameraMode(CAM_SCOREBOARD);
    if (fromkey) camstate.redraw = 1;
    camstate.scorewait = SCOREASKED;
    if (!fromkey) firstcut = 1;
}

void stepscoreboard(int32_t ticks)
{
    if (camstate.scorewait >= SCORERUNNING)
        camstate.scorewait = (uint16_t)(camstate.scorewait + ticks);
}

void releasefixedcamera()
{
    if (!camstate.fixedcam) return;
    SetFixedCamera(0);
    firstcut = 1;
}

void cameraredraw(int32_t clear)
{
    if (!camstate.redraw) return;
    if (clear) camstate.redraw = 0;
    bgcached = 0;
}

// While a batter is at bat the batting view; during a play the fielding
// view with a cut, unless the zone camera is chosen. Every key that names
// another view changes it, as often as the player likes: a key held down
// asks for the view it already gave and changes nothing more. (A latch once
// kept the first choice of an at-bat until the next play, so the keys
// seemed dead after one press.)
int32_t chooseview(int32_t view, int32_t *latch)
{
    if (camowncut) return 0;
    if (game.atbat) {
        if (view == camstate.batview) return 0;
        gv.batcam = (uint8_t)view;
        SetViewCamera(view, 0);
        return 1;
    }
    *latch = 0;
    if ((gv.flags & GVF_FIXEDCAM) || view == camstate.fieldview) return 0;
    SwitchViewCamera(view, 1);
    return 1;
}

} // namespace

void FillRenderHooks(MATCH_HOOKS *t)
{
    t->panelopened = panelopened;
    t->panelclosed = panelclosed;
    t->pinchwarning = ResolvePinchWarning;
    t->refreshroster = RedrawAfterSubstitution;
    t->pausedbanner = pausedbanner;
    t->drawchatwindow = DrawChatWindow;
    t->drawwaitpanel = DrawWaitPanel;
    t->drawterminatepanel = DrawTerminatePanel;

    t->renderframe = RenderFrame;
    t->presentframe = PresentFrame;
    t->dropbackground = dropbackground;
    t->scaleplayers = ScalePlayers;
    t->loadstadium = LoadStadium;
    t->logopalettes = SetLogoPalettes;
    t->batterlogo = batterlogo;
    t->derbystart = derbystart;
    t->derbynewball = derbynewball;
    t->dressbatter = dressbatter;
    t->viewkey = viewkey;
    t->highres = highres;

    t->initcamera = InitCamera;
    t->initdirector = InitCameraSystem;
    t->cameramode = SetCameraMode;
    t->askscoreboard = askscoreboard;
    t->stepscoreboard = stepscoreboard;
    t->endscoreboard = EndScoreboardView;
    t->fixedcamera = SetFixedCamera;
    t->releasefixedcamera = releasefixedcamera;
    t->cameraredraw = cameraredraw;
    t->zonecamera = UpdateZoneCamera;
    t->cameramove = GetCameraTransition;
    t->chooseview = chooseview;
    t->hitcamera = SetHitCamera;

    t->linescore = DrawLineScore;
    t->startreplay = StartReplayRecording;
    t->stopreplay = StopReplayRecording;
    t->recordreplay = RecordReplayFrame;
}
