// leaders.h - screen 19, the league leaders: ten leaders of either league in
// seven categories, last season's and (once a season has started) this
// season's, worked out once into the "leaders" block and drawn into a
// panel on demand.
#pragma once
#include "cmn/window.h"
#include "game/player.h"

#include <cstdint>

constexpr int32_t FEF_LEADERS = 26;
constexpr int LEADERCATEGORIES = 7;
constexpr int LEADERLINES = 10;
constexpr int LEADERKINDS = 2; // 0 last season, 1 this season

enum LEADER_CATEGORY : int32_t {
    LC_HOMERUNS,
    LC_WINPCT,
    LC_ERA,
    LC_SLUGGING,
    LC_RBI,
    LC_AVERAGE,
    LC_STOLENBASES,
};
// The value an earned run average list holds for a pitcher without one.
constexpr int32_t LEADER_NOERA = 100000000;

#pragma pack(push, 1)
struct LEADERS_PAGE {
    int32_t ids[LEADERLINES]; // -1 an empty place
    int32_t values[LEADERLINES];
    int32_t teams[LEADERLINES];
    char names[LEADERLINES][PLAYERNAMESIZE]; // first byte 0: an empty line
};
#pragma pack(pop)
static_assert(sizeof(LEADERS_PAGE) == 440);
constexpr int32_t LEADERSBLOCK = LEADERKINDS * 2 * LEADERCATEGORIES * (int32_t)sizeof(LEADERS_PAGE);
static_assert(LEADERSBLOCK == 12320);

// The page of [kind][league][category] in the block.
LEADERS_PAGE *LeadersPage(LEADERS_PAGE *block, int32_t kind, int32_t league, int32_t category);
// Fills both leagues' pages of kind 0 and, when current is set, of kind 1,
// with names and teams of every filled place.
void FillLeaders(LEADERS_PAGE *block, int current);
// A category's value as the panel shows it (out holds 16).
void FormatLeaderValue(char *out, int32_t category, int32_t value);
// The three texts of line i: the value, the team's name and the player's
// name, "-" in all three for an empty line.
void LeaderLineTexts(const LEADERS_PAGE *page, int32_t category, int i, char *value,
                     const char **team, const char **name);
// One list drawn into the panel window in the current font.
void DrawLeadersPanel(WINDOW_HEADER *window, int32_t category, const SHAPE_HEADER *background,
                      SHAPE_HEADER *const *titles, const LEADERS_PAGE *page, int32_t kind);
