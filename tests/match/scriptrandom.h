// scriptrandom.h - the shared generator fed a script: the link game's table
// path of NextRandom, with a link that only says two machines are up. Every
// draw takes the next scripted word; drawn() counts them.
#pragma once
#include "game/random.h"

#include <cstring>
#include <initializer_list>

struct ScriptRandom {
    // Words after the script are all `rest`.
    ScriptRandom(std::initializer_list<uint32_t> words, uint32_t rest = 3)
    {
        for (uint32_t &w : randtab)
            w = rest;
        int i = 0;
        for (uint32_t w : words)
            randtab[i++] = w;
        randidx = -1;
        randomlink.islinkgame = [] { return 1; };
        randomlink.machines = [] { return 2; };
        randomlink.side = [] { return 0; };
        randomlink.sync = [] { return 1; };
        randomlink.send = [](const void *, int32_t) { return 0; };
        randomlink.receive = [](int32_t, int32_t *) -> const void * { return nullptr; };
        randomlink.close = [](int32_t) {};
    }
    ~ScriptRandom() { randomlink = RANDOM_LINK{}; }
    int32_t drawn() const { return randidx + 1; }
};
