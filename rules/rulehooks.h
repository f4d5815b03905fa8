// rulehooks.h - what the rules ask of the floors above them: the match's
// notices and its figures' bookkeeping, and the link's count of machines.
// The match fills the table when the PC starts; a null entry answers as a
// game without a match or a link would: no notice, one machine.
#pragma once
#include <cstdint>

struct FIELD_PLAYER;

struct RULE_HOOKS {
    // A player on the field got an injury: the notice that announces it.
    int32_t (*injurynotice)(int32_t side, int32_t position);
    // 2 while two machines play a link game.
    int (*linkmachines)();
    // A player came in at a position: his figure's state and play log.
    void (*marksubstituted)(FIELD_PLAYER *player);
    void (*clearplaylog)(FIELD_PLAYER *player);
};
extern RULE_HOOKS rulehooks;
