// leaders.h - the league leaders: for each league the top ten players in
// seven categories, for the current season (statistics table A) or the data
// base's last real season, with the qualifying at-bats and innings.
#pragma once
#include <cstdint>

constexpr int32_t LEADERS = 10;

// A list kept from the worst value (head) to the best; in an ascending list
// (the earned run average) a smaller value is better.
struct LEADER_NODE {
    int32_t next; // -1 the end
    int32_t id;
    int32_t value;
};
struct LEADER_LIST {
    LEADER_NODE nodes[LEADERS];
    int32_t count;
    int32_t head;
};

void InsertLeader(LEADER_LIST *list, int32_t id, int32_t value, int ascending);
// Entry 0 the best; entries beyond the count are -1.
void ReadLeaders(const LEADER_LIST *list, int32_t *ids, int32_t *values);

// The at-bats a batter of the team must pass and the innings a pitcher must
// reach to qualify (0: nobody qualifies).
int32_t BattingThreshold(int32_t team, int current);
int32_t PitchingThreshold(int32_t team, int current);

// ids and values of ten entries; league 0 (teams 0-13) or 1 (14-27);
// current: table A, else the data base's figures.
void FindHomeRunLeaders(int32_t *ids, int32_t *values, int32_t league, int current);
void FindStolenBaseLeaders(int32_t *ids, int32_t *values, int32_t league, int current);
void FindRbiLeaders(int32_t *ids, int32_t *values, int32_t league, int current);
void FindBattingAverageLeaders(int32_t *ids, int32_t *values, int32_t league, int current);
void FindSluggingLeaders(int32_t *ids, int32_t *values, int32_t league, int current);
void FindEraLeaders(int32_t *ids, int32_t *values, int32_t league, int current);
void FindWinPctLeaders(int32_t *ids, int32_t *values, int32_t league, int current);
