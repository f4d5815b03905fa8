// bracket.h - screen 26, the playoff tree: the bracket of seven series
// with its teams and wins, the choice of a series, its next game played or
// simulated (one game, or the rest of its round) with the line score drawn
// as the innings pass, and in the standalone playoffs the first round's
// teams changed before they play.
#pragma once
#include <cstdint>

struct PLAYOFF_REC;
struct SHAPE_HEADER;

constexpr int32_t FEF_PLAYOFF = 41;
constexpr int32_t BRACKETSLOTS = 14; // slot 14 is the champion
constexpr int32_t CHAMPIONSLOT = 14;

// Centres of the slots' small logos, slots 0-14.
constexpr int BRACKETSLOTXY[15][2] = {{59, 155},  {59, 239},  {59, 327},  {59, 411},  {579, 156},
                                      {579, 240}, {579, 328}, {579, 412}, {153, 199}, {156, 369},
                                      {480, 199}, {480, 369}, {218, 280}, {416, 280}, {317, 279}};
// Where each series' two win counts stand (upper or left first).
constexpr int BRACKETWINSXY[7][2][2] = {{{136, 143}, {136, 247}}, {{136, 313}, {136, 417}},
                                        {{497, 143}, {497, 247}}, {{497, 313}, {497, 417}},
                                        {{209, 183}, {209, 371}}, {{424, 183}, {424, 371}},
                                        {{264, 267}, {363, 267}}};

// The simulation panel's figures, relative to the panel.
constexpr int PANEL_DATEX = 10, PANEL_DATEY = 50;
constexpr int PANEL_NAMEX = 106, PANEL_VISITORSY = 100, PANEL_HOMEY = 174;
// The space kept between a club's name and the first inning; the runs'
// drop below the names' top, to stand on their line.
constexpr int PANEL_NAMEGAP = 14, PANEL_RUNSDY = 6;
constexpr int PANEL_INNINGX = 226, PANEL_INNINGSTEP = 28, PANEL_INNINGY = 70;
constexpr int PANEL_TOTALX[3] = {494, 524, 554};
constexpr int PANEL_RESULTX = 500, PANEL_RESULTY = 47;
constexpr int PANEL_SERIESX = 360, PANEL_SERIESY = 206;

// The simulation's modes.
enum : int32_t {
    SIM_ONEGAME = 0,
    SIM_ROUND = 1,
};
// Codes of DrawPlayoffLineScore beside the simulator's 0-3.
constexpr int32_t LINESCORE_AWON = 1423;
constexpr int32_t LINESCORE_BWON = 1424;

// The team shown in slot s (63 when not yet known): the series' team A in
// its upper slot unless its teams were swapped.
int32_t BracketSlotTeam(const PLAYOFF_REC *bracket, int32_t slot);
// The champion: the final's winner, 63 while it has none.
int32_t BracketChampion(const PLAYOFF_REC *bracket);
// Changes the first-round team of the slot by step (+1 or -1 modulo 30,
// passing over the series' other team); 0 when the slot's series is not a
// first-round one or has a game played.
int ChangeBracketTeam(PLAYOFF_REC *bracket, int32_t slot, int32_t step);
// The round of a series: 1 for 0-3, 2 for 4-5, 3 for the final.
int32_t SeriesRound(int32_t series);
// Makes the first series of the round that has been built and has no
// winner the bracket's current one; 1 when the round has none.
int FindUnfinishedSeries(PLAYOFF_REC *bracket, int32_t round);
// Simulates one game of the selected slot's series, or the rest of its
// round; 1 when the user stopped it.
int SimulatePlayoffRound(int32_t mode, int32_t slot);
// The simulation panel's line score of the game in the game record, with
// the panel's corner at (px, py): the date of day, the teams, the window of
// nine innings, and for codes 2, 1423 and 1424 the result. The season's
// schedule draws the same panel.
void DrawPanelLineScore(int px, int py, const void *small, const void *med, const void *big,
                        int32_t day, int32_t code);
// The simulator's progress callback while a playoff game is simulated.
void DrawPlayoffLineScore(int32_t code);
// One frame of the bracket screen.
void DrawBracket(SHAPE_HEADER *const *tags, SHAPE_HEADER *const *smalllogos,
                 SHAPE_HEADER *const *logos, const void *ball, const PLAYOFF_REC *bracket,
                 int32_t opening, int32_t panel, int32_t slot);

// The quick simulator that settles a game set up in the game record: the
// league's SimulateGame (null: the simulation keys are refused).
extern void (*playoffsimulator)();
