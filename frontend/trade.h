// trade.h - screen 20, trades and free agents: two rosters side by side,
// a strip of last season's figures under each, the swap through the league
// store's rule, and the question that resets every roster.
#pragma once
#include "cmn/window.h"

#include <cstdint>

constexpr int32_t FEF_TRADE = 25;
constexpr int TRADE_SIDESTEP = 278; // the right side's pictures stand this far right
constexpr int TRADE_ROWY = 264;     // the band of rows starts here
constexpr int TRADE_ROWS = 7;       // rows seen at once
constexpr int TRADE_ROWX = 10;      // from the panel's left
constexpr int TRADE_PAGES = 8;      // pages of three figures
constexpr int TRADE_TEAMS = 29;     // teams 0-27 and then the pool

// The team at a place of the list: 0-27, then 30.
int32_t TradeListTeam(int32_t index);
// The list index after stepping by dir (+1 or -1) from index, skipping the
// other side's team; length 29 with created players, else 28.
int32_t StepTradeList(int32_t index, int32_t dir, int32_t otherteam, int32_t length);
// The FormatStat kind of column c (0-2) of page p.
int32_t TradeStatKind(int32_t page, int32_t column);

void DrawTradeStatsStrip(WINDOW_HEADER *window, int32_t team, int32_t slot, int32_t page,
                         const SHAPE_HEADER *background);
void DrawTradeRow(WINDOW_HEADER *row, int32_t team, int32_t slot, uint32_t colour, int empty,
                  const void *namefont);
void DrawTradeRoster(WINDOW_HEADER *row, WINDOW_HEADER *roster, int32_t team, int32_t count,
                     const SHAPE_HEADER *rowbackground, const void *namefont);
// The trade of the two places: when IsTradeLegal allows it the players
// change places (TradePlayers) and each slot becomes the place of the
// player who came to that team. 0, nothing changed, when refused.
int TradeSides(int32_t *teams, int32_t *slots);
// The teams and selected slots of the two sides (kept after the screen
// leaves).
void TradeScreenSides(int32_t *teams, int32_t *slots);
