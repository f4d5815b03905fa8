// fescreen.h - the screen machine: the handler of each screen id, the flows
// that lead from the main menu to a game, and the moves between screens.
#pragma once
#include <cstdint>

enum SCREEN_ID : int32_t {
    SCREEN_BACK = 1,
    SCREEN_MAINMENU = 2,
    SCREEN_TEAMSELECT = 3,
    SCREEN_STADIUM = 4,
    SCREEN_POSITIONS = 5,
    SCREEN_CONTROLLERS = 6,
    SCREEN_OPTIONS = 7,
    SCREEN_LINEUP = 8,
    SCREEN_PICKBATTERS = 9,
    SCREEN_SERIESSTANDINGS = 10,
    SCREEN_PREGAME = 11,
    SCREEN_SERIESSETUP = 12,
    SCREEN_SEASONSETUP = 13,
    SCREEN_SCHEDULE = 14,
    SCREEN_STANDINGS = 15,
    SCREEN_MANAGER = 16,
    SCREEN_TEAMINFO = 17,
    SCREEN_DERBYSETUP = 18,
    SCREEN_LEADERS = 19,
    SCREEN_TRADE = 20,
    SCREEN_PLAYERINFO = 21,
    SCREEN_DERBYSTANDINGS = 22,
    SCREEN_DERBYRESULTS = 23,
    SCREEN_CREATEPLAYER = 24,
    SCREEN_MODEM = 25,
    SCREEN_PLAYOFFTREE = 26,
    SCREEN_PLAYOFFSETUP = 27,
};
constexpr int32_t NUMSCREENS = 27;

using SCREENHANDLER = void (*)();

// The handler of each id; entry 0 is not used. An id without a handler
// has a null entry (RunScreens stops there, naming it). A new PC starts it
// empty.
extern SCREENHANDLER screentab[NUMSCREENS + 1];
// The program top hands over its handlers (NUMSCREENS + 1 entries) at
// start-up, before the first screen runs: the table becomes a copy of them.
void SetScreenHandlers(const SCREENHANDLER *table);

// The flows: screen ids ended by -1.
extern const int32_t flowexhib[];
extern const int32_t flowmodem[];
extern const int32_t flowseries[];
extern const int32_t flowplayoffs[];
extern const int32_t flowseason[];
extern const int32_t flowseasonpo[];
extern const int32_t flowderby[];
extern const int32_t flowderbyend[];
extern const int32_t flowallstar[];

extern const int32_t *curflow;
extern int32_t flowidx;
extern int32_t curscreen;
extern int32_t prevscreen;
extern SCREENHANDLER prevscreenfn;
extern int32_t nextscreen;
extern SCREENHANDLER nextscreenfn;
extern int32_t leavefe; // the flow has ended or the main menu leaves
extern int32_t fedemo;  // the main menu timed out: attract mode
extern int32_t fequit;  // the main menu chose to quit

// The hand-over from a screen to the screen it starts: a side for the
// positions and lineup screens, a team or league for the information
// screens, the derby's and the season's set-ups for the screens after them.
#pragma pack(push, 1)
struct FE_PARAMS {
    int32_t word[4];
    uint8_t bytes[6];
};
#pragma pack(pop)
static_assert(sizeof(FE_PARAMS) == 22);
extern FE_PARAMS feparam;

// Makes screen id the pending one; an unknown id ends the program.
void FE_GoToScreen(int32_t id);
// Goes to screen id, the flow position unchanged.
void FE_JumpToScreen(int32_t id);
void FE_ReturnToPrevious();
// 1 when the flow has a next screen (made pending), 0 at its end.
int FE_NextScreen();
// 1 when it went back one screen, 0 at the flow's first.
int FE_PrevScreen();
