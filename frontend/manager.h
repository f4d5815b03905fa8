// manager.h - screen 16, the general manager's menu: a carousel of five
// items that lead to the trades, the player and team information, the
// league leaders and create-a-player.
#pragma once
#include <cstdint>

constexpr int32_t FEF_MANAGER = 20;
constexpr int MANAGERITEMS = 5;

enum MANAGER_ITEM : int32_t {
    MI_TRADES,
    MI_PLAYERINFO,
    MI_TEAMINFO,
    MI_LEADERS,
    MI_CREATEPLAYER,
};

// The screen an item leads to.
int32_t ManagerItemScreen(int32_t item);
// 1 when the item may be chosen: its screen is in the program, and for
// create-a-player a master save is in use.
int ManagerItemOffered(int32_t item);
