// hooks.h - the one table through which the match reaches what shows,
// sounds or links it: panels and notices, the frame, the cameras, the line
// score, the replay, the sound effects, the crowd, the organ and the
// play-by-play. The match never includes the drawing or the sound layer;
// they fill their entries of this table, and read the match's records as
// they please.
//
// Every entry is always callable. The null table answers at once: nothing
// is drawn or played, a camera has arrived before it is asked, no panel is
// open. The holds the match times itself (the side change's show, the
// scoreboard view, the notices' wait at the end of a play) are counted in
// the match's own ticks either way, so a game played against the null
// table is the game the drawn one plays.
#pragma once
#include <cstdint>

struct DERBY_STATE;

// The sound banks the match plays its effects from.
enum EFFECT_BANK : int32_t {
    BANK_GAME = 0,  // the game play bank
    BANK_CROWD = 1, // the crowd bank
    BANK_MENU = 2,  // the front end's bank (panel and view clicks)
};

// The user's volumes the in-match options panel sets.
enum VOLUME_KIND : int32_t {
    VOLUME_EFFECTS = 0,
    VOLUME_CROWD = 1,
    VOLUME_SPEECH = 2,
};

// The view keys the match reads and hands on; the values are their scan
// codes of set 1.
enum VIEW_KEY : int32_t {
    VIEWKEY_RESOLUTION = 0x13, // R: 320x200 and 640x480 in turn, unless a cut runs
    VIEWKEY_DETAIL = 0x14,     // T: hotkeys.h detaillevel has stepped
    VIEWKEY_SCORE = 0x15,      // Y: the score panel's detail flag
    VIEWKEY_NIGHT = 0x31,      // N: the view's lighting turns; the game's night stays
};

struct MATCH_HOOKS {
    // ---- panels and notices (overlay.h opens, times and closes them) ----
    // A panel opened (the batter box, the half-inning summary, the pause
    // menu, the controller panel, its calibration): the drawing sets up
    // what it shows.
    void (*panelopened)(int32_t id);
    // The open panel closed: what the drawing cached for it goes.
    void (*panelclosed)();
    // The pinch-hitter warning of a game settled without drawing, decided
    // at once by the roster panel's rule.
    void (*pinchwarning)();
    // The roster panel's lists after a substitution of the team.
    void (*refreshroster)(int32_t team);
    // The banner of the pause key, drawn once.
    void (*pausedbanner)();

    // ---- link play's panels ----
    // The chat window with the four lines of linkplay.h, the wait for the
    // other machine and the end of a game the other player quit; the last
    // two present the page themselves.
    void (*drawchatwindow)();
    void (*drawwaitpanel)();
    void (*drawterminatepanel)();

    // ---- the frame ----
    void (*renderframe)();
    void (*presentframe)();
    // The background is drawn anew; a delay above 0 is how many frames it
    // waits first, 0 leaves the delay as it was.
    void (*dropbackground)(int32_t delay);
    void (*scaleplayers)();
    // The park of the stadium number: its model, walls and pictures. The
    // null table loads none, and the walls stay as the field layout left
    // them: a game with nothing drawn that needs the park's walls fills
    // this entry with the field's LoadPark, which loads the model and the
    // walls without the pictures.
    void (*loadstadium)(int32_t stadium);
    void (*logopalettes)();
    void (*batterlogo)(); // the new batter's team logo
    // A view key (VIEW_KEY) the match let through.
    void (*viewkey)(int32_t key);
    // 1 while the display is 640x480 (the rockets' screen positions).
    int32_t (*highres)();

    // ---- cameras ----
    void (*initcamera)();
    void (*initdirector)();
    void (*cameramode)(int32_t mode);
    // The scoreboard view asked for by the side change (0) or its key (1).
    void (*askscoreboard)(int32_t fromkey);
    // The running scoreboard view's clock, by the ticks of a held frame.
    void (*stepscoreboard)(int32_t ticks);
    void (*endscoreboard)();
    void (*fixedcamera)(int32_t on);
    // The fixed camera of a walk or hit batter let go, if it is up.
    void (*releasefixedcamera)();
    // The camera chosen anew if it asked to be; clear: the request is met.
    void (*cameraredraw)(int32_t clear);
    void (*zonecamera)(int32_t usetarget);
    // -1 while no camera move runs, else how far it has come (0..65536).
    int32_t (*cameramove)();
    // A view (0..2) from a key or pad button; latch is the at-bat's
    // camera-key latch. 1 when the view changed.
    int32_t (*chooseview)(int32_t view, int32_t *latch);
    // The batted ball's kind asks the automatic fielding view for its
    // column (0 a fly ball or bunt, 1 a ground ball or line drive, 2 a
    // pop-up).
    void (*hitcamera)(int32_t column);

    // ---- line score and replay ----
    void (*linescore)();
    void (*startreplay)();
    void (*stopreplay)();
    void (*recordreplay)(int32_t flags);

    // ---- sound effects ----
    void (*loadgamebank)();
    void (*playeffect)(int32_t bank, int32_t effect);
    void (*playeffectpanned)(int32_t bank, int32_t effect, int32_t pan, int32_t volume,
                             int32_t bend);
    void (*batcontact)(int32_t power);
    // A volume (VOLUME_KIND) set from the panels, 0..127.
    void (*setvolume)(int32_t kind, int32_t volume);
    // 1 while the play-by-play is installed.
    int32_t (*playbyplayon)();

    // ---- crowd and organ ----
    void (*loadcrowd)();
    void (*openorgan)();
    void (*excitecrowd)(int32_t amount, int32_t kind);
    void (*crowdcue)(const char *name);
    void (*organtune)(const char *name);
    void (*nextorgantune)();
    // 1 when no organ tune sounds (always, with no organ).
    int32_t (*organtunedone)();
    void (*updatecrowd)(int32_t kind);
    void (*raisecrowd)(int32_t amount);
    void (*nudgecrowd)(int32_t amount);

    // ---- play-by-play ----
    void (*openplaybyplay)();
    void (*feedspeech)();
    void (*announcepitch)(int32_t batterclip, int32_t pitcherclip, int32_t kind, int32_t location,
                          int32_t balls, int32_t strikes, int32_t result);
    void (*announcescore)(int32_t home, int32_t visitors);
    void (*announcebatter)(int32_t speech, int32_t team, int32_t first);
    void (*announcerunnergoing)();
    void (*announcebunt)(int32_t kind, int32_t situation, int32_t speech);
    void (*announcebattedball)(int32_t kind, int32_t zone);
    void (*announcedeepdrive)();
    void (*announcedeepdriveresult)(int32_t result);
    void (*announcehomerun)();
    void (*announcebuntresult)(int32_t safe);
    void (*announcecatch)(int32_t deep, int32_t kind, int32_t speech);
    void (*announcethrow)(int32_t base);
    void (*announcecollision)();
    void (*announceplayatbase)(int32_t kind, int32_t base, int32_t speech, int32_t closeness);
    void (*announceerror)(int32_t errors, int32_t speech);
    void (*announcehitresult)(int32_t clean, int32_t speech, int32_t team, int32_t bases,
                              int32_t rbi);
    void (*announcedoubleplay)();
    void (*announcethreeouts)();
    void (*announcesideretired)(int32_t leftonbase, int32_t side, int32_t firstpitch,
                                int32_t gameover);
    void (*announcebasesituation)(int32_t outs, int32_t first, int32_t second, int32_t third);
    void (*announcefinalscore)(int32_t home, int32_t visitors, int32_t homeruns,
                               int32_t visitorruns, int32_t kind);
    void (*announceinningscore)(int32_t inning, int32_t homebatted, int32_t home, int32_t visitors,
                                int32_t homeruns, int32_t visitorruns, int32_t tie);
    void (*announcefoulball)(int32_t kind);
    void (*announcemissedcatch)(int32_t kind, int32_t speech);
    // The notices: a player coming in (kind as subst.h's SubstitutionKind),
    // the change named before a side's first substitution of a notice, and
    // an injury by who was hurt (INJURY_WHO).
    void (*announcesubstitute)(int32_t kind, int32_t speech, int32_t club, int32_t batting);
    void (*announcelineupchange)(int32_t kind, int32_t speech, int32_t club, int32_t batting);
    void (*announceinjury)(int32_t who);
    // The crowd's "OH" as a ball falls in.
    void (*crowdoh)();

    // ---- the home run derby ----
    // The derby's panels read this state from now on.
    void (*derbystart)(const DERBY_STATE *state);
    // A new pitch: the distance panel's longest shown distance starts at 0.
    void (*derbynewball)();
    // The batter now up is dressed: his colour remaps, his team's logo
    // (side 0 now plays his team), his drawing size, the uniform palettes
    // and the lighting tables.
    void (*dressbatter)();
};

// The table the match calls through.
extern MATCH_HOOKS hooks;
// Every entry answering at once.
extern const MATCH_HOOKS nullhooks;

// A module's filler sets the entries it serves and leaves the others.
using HOOK_FILLER = void (*)(MATCH_HOOKS *table);
// The program top registers the fillers of what shows and sounds a match
// (render's and audio's) once; each is run at once and again by every
// FillMatchHooks. A PC restart forgets them. At most MAXHOOKFILLERS; a
// filler registered twice runs once.
constexpr int MAXHOOKFILLERS = 8;
void RegisterMatchHooks(HOOK_FILLER filler);
// The null table with every registered filler run over it; InitMatch
// calls it, so each match starts from what is registered.
void FillMatchHooks();
