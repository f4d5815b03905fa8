// teaminfo.h - screen 17, team information: the 28 clubs' cards in two
// banks of fourteen, one loaded at a time.
#pragma once
#include <cstdint>

constexpr int32_t FEF_TEAMINFO = 22;
constexpr int32_t FEF_TEAMCRD1 = 23;
constexpr int32_t FEF_TEAMCRD2 = 24;
constexpr int TEAMCARDS = 14; // cards a bank
constexpr int TEAMCARDX = 320, TEAMCARDY = 270;
constexpr int TEAMLOGOX = 490, TEAMLOGOY = 190;

// The card shown after a step of dir (+1 or -1) from index of the bank
// (0 the first, 1 the second): its bank and index. A step past either end
// of a bank goes to the other bank.
void StepTeamCard(int32_t *bank, int32_t *index, int32_t dir);
// The team whose card the screen shows (kept after it leaves).
int32_t TeamInfoCard();
