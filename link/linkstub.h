// linkstub.h - the link calls of a match and of its start that link play
// does not bring yet: the input exchange's start and resync, the match's
// messages, the wait for the other machine and the manager decisions that
// the panels of a link game exchange.
#pragma once
#include <cstdint>

void InitLinkInput();
// 1 when both machines are in step.
int32_t ResyncLink();
void SendLinkMessage(int32_t type, int32_t value);
void WaitLinkReady();

// The manager decisions of a link game: the panels append, the exchange
// sends them to the other machine and applies what comes back.
void AppendManagerDecision(int32_t kind, int32_t team, int32_t position, int32_t player);
void ClearManagerDecisions();
void ExchangeManagerDecisions();
