// hooks.cpp - the null table of the match's hooks and the registered
// fillers that make the table a match calls through.
#include "match/hooks.h"
#include "cmn/init.h"
#include "pc/machine.h"

namespace
{

// What the null table answers, by the entries' shapes.
void nothing() {}
// Each nothingN takes N int32_t arguments and ignores them, so one stub serves every entry of that
// shape; nothing7 fits the two seven-argument announcements.
void nothing1(int32_t) {}
void nothing2(int32_t, int32_t) {}
void nothing3(int32_t, int32_t, int32_t) {}
void nothing4(int32_t, int32_t, int32_t, int32_t) {}
void nothing5(int32_t, int32_t, int32_t, int32_t, int32_t) {}
void nothing7(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void nothingnamed(const char *) {}
void nothingderby(const DERBY_STATE *) {}
// Serves highres and playbyplayon, so with nothing filled the match takes the display as not
// 640x480 and no play-by-play as installed.
int32_t no()
{
    return 0;
}
// Serves organtunedone, so any wait for an organ tune to end passes at once.
int32_t yes()
{
    return 1;
}
// No camera move runs: every wait on one is over before it starts.
int32_t nomove()
{
    return -1;
}
// Answers that the view did not change, and leaves the latch it was given as it was.
int32_t noview(int32_t, int32_t *)
{
    return 0;
}

} // namespace

// Designated initializers name every entry; an entry left out would be value-initialized to a null
// pointer, so a new MATCH_HOOKS member needs its stub here too.
const MATCH_HOOKS nullhooks = {
    .panelopened = nothing1,
    .panelclosed = nothing,
    .pinchwarning = nothing,
    .refreshroster = nothing1,
    .pausedbanner = nothing,

    .drawchatwindow = nothing,
    .drawwaitpanel = nothing,
    .drawterminatepanel = nothing,

    .renderframe = nothing,
    .presentframe = nothing,
    .dropbackground = nothing1,
    .scaleplayers = nothing,
    .loadstadium = nothing1,
    .logopalettes = nothing,
    .batterlogo = nothing,
    .viewkey = nothing1,
    .highres = no,

    .initcamera = nothing,
    .initdirector = nothing,
    .cameramode = nothing1,
    .askscoreboard = nothing1,
    .stepscoreboard = nothing1,
    .endscoreboard = nothing,
    .fixedcamera = nothing1,
    .releasefixedcamera = nothing,
    .cameraredraw = nothing1,
    .zonecamera = nothing1,
    .cameramove = nomove,
    .chooseview = noview,
    .hitcamera = nothing1,

    .linescore = nothing,
    .startreplay = nothing,
    .stopreplay = nothing,
    .recordreplay = nothing1,

    .loadgamebank = nothing,
    .playeffect = nothing2,
    .playeffectpanned = nothing5,
    .batcontact = nothing1,
    .setvolume = nothing2,
    .playbyplayon = no,

    .loadcrowd = nothing,
    .openorgan = nothing,
    .excitecrowd = nothing2,
    .crowdcue = nothingnamed,
    .organtune = nothingnamed,
    .nextorgantune = nothing,
    .organtunedone = yes,
    .updatecrowd = nothing1,
    .raisecrowd = nothing1,
    .nudgecrowd = nothing1,

    .openplaybyplay = nothing,
    .feedspeech = nothing,
    .announcepitch = nothing7,
    .announcescore = nothing2,
    .announcebatter = nothing3,
    .announcerunnergoing = nothing,
    .announcebunt = nothing3,
    .announcebattedball = nothing2,
    .announcedeepdrive = nothing,
    .announcedeepdriveresult = nothing1,
    .announcehomerun = nothing,
    .announcebuntresult = nothing1,
    .announcecatch = nothing3,
    .announcethrow = nothing1,
    .announcecollision = nothing,
    .announceplayatbase = nothing4,
    .announceerror = nothing2,
    .announcehitresult = nothing5,
    .announcedoubleplay = nothing,
    .announcethreeouts = nothing,
    .announcesideretired = nothing4,
    .announcebasesituation = nothing4,
    .announcefinalscore = nothing5,
    .announceinningscore = nothing7,
    .announcefoulball = nothing1,
    .announcemissedcatch = nothing2,
    .announcesubstitute = nothing4,
    .announcelineupchange = nothing4,
    .announceinjury = nothing1,
    .crowdoh = nothing,

    .derbystart = nothingderby,
    .derbynewball = nothing,
    .dressbatter = nothing,
};

// Starts as a copy of the null table, so a call made before any filler runs reaches a stub.
MATCH_HOOKS hooks = nullhooks;

namespace
{

constexpr const char *SOURCE = "match\\hooks";

// Kept in registration order, so when two fillers set the same entry, the later one's pointer
// stands after FillMatchHooks.
HOOK_FILLER fillers[MAXHOOKFILLERS];
int32_t nfillers;

// Puts the stubs back and empties the registry together, so after it no filler runs until one is
// registered again.
void resethooks()
{
    hooks = nullhooks;
    nfillers = 0;
}
PC_RESET hooksreset(resethooks);

} // namespace

void RegisterMatchHooks(HOOK_FILLER filler)
{
    // Compared by pointer: a filler already stored returns here, neither taking a second slot nor
    // running again.
    for (int32_t i = 0; i < nfillers; i++)
        if (fillers[i] == filler) return;
    // With MAXHOOKFILLERS (8) stored, a ninth is reported, and if FATALERROR returns, the filler
    // is neither stored nor run.
    if (nfillers >= MAXHOOKFILLERS) {
        FATALERROR(SOURCE, "RegisterMatchHooks - TOO MANY FILLERS");
        return;
    }
    fillers[nfillers++] = filler;
    // Run over the live table at once, so its entries serve before the next FillMatchHooks, and
    // the entries it leaves keep what they had.
    filler(&hooks);
}

// Starting from nullhooks drops any entry no registered filler sets now; e.g. fillers A then B
// both setting renderframe leave B's.
void FillMatchHooks()
{
    hooks = nullhooks;
    for (int32_t i = 0; i < nfillers; i++)
        fillers[i](&hooks);
}
