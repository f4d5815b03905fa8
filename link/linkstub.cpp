// linkstub.cpp - stand-ins for the link calls link play does not bring yet
// (linkstub.h). Two machines never meet here: SyncLink fails, so a link game
// ends before its match as a failed link, and what a match would send or
// exchange is dropped. Each leaves when link play brings it.
#include "link/linkstub.h"
#include "link/link.h"

void InitLinkInput() {}
int32_t ResyncLink()
{
    return 1;
}
void SendLinkMessage(int32_t, int32_t) {}
void WaitLinkReady() {}
int SyncLink()
{
    return 0;
}

void AppendManagerDecision(int32_t, int32_t, int32_t, int32_t) {}
void ClearManagerDecisions() {}
void ExchangeManagerDecisions() {}
