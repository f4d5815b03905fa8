// simgame.h - a game between computer-managed sides on the sample disc,
// played on the field on the virtual clock and looked at after every
// sub-step of the simulation, through a view of the caller's choice: drawn
// at 640x480 or 320x200, with the default cameras or others, with the view
// keys tapped throughout, or not drawn at all. What the independence test
// and its whole-game run by hand share.
#pragma once
#include "audio/crowd.h"
#include "audio/matchsnd.h"
#include "audio/organ.h"
#include "audio/pbyp.h"
#include "audio/sndpxp.h"
#include "cmn/debug.h"
#include "cmn/createw.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "cmn/memman.h"
#include "cmn/row.h"
#include "font/textman.h"
#include "host/headless.h"
#include "match/hotkeys.h"
#include "match/matchloop.h"
#include "match/phases.h"
#include "rules/stats.h"
#include "match/hooks.h"
#include "drawnmatch.h"
#include "pc/pc.h"
#include "render/camdir.h"
#include "render/camfiles.h"
#include "render/dirty.h"
#include "render/display.h"
#include "render/fieldgfx.h"
#include "field/loadani.h"
#include "render/palette.h"
#include "render/prefs.h"
#include "render/stadium.h"
#include "render/view.h"
#include "game/game.h"
#include "instdat/install.h"
#include "shell/korva.h"
#include "game/options.h"
#include "tga/initgrf.h"

#include <cstddef>
#include <cstring>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

struct SIMVIEW {
    const char *name;
    int drawn;     // every frame composed into the PC's video memory
    int32_t mode;  // drawn: 1 640x480, 0 320x200
    int othercams; // the batting camera 2 and the fielding camera 1, not the options' own
    int keys;      // the view keys (F1-F5, R, T, Y, N) tapped throughout
    // Sounded through the card the PC has fitted (SOUND_DRIVER_TYPE; 0
    // silent): the sound opened, the match's banks, crowd and organ loaded
    // as the match's start loads them, every volume full.
    int32_t card = 0;
    // Keys of the caller's own, as a script whose lines are timed from
    // the PC's clock in ms at the match's start (now_ms), when set.
    std::string (*script)(uint64_t now_ms) = nullptr;
};

// The fields of the game record that the simulation neither reads nor
// writes: the loop's frame clock (how many ticks a frame took depends on
// how long it took to draw) and each player's last drawn frame, which the
// sprite layer keeps there (drawcache, drawmirror).
struct SIMSKIP {
    size_t offset, size;
};
inline const std::vector<SIMSKIP> &simskips()
{
    static const std::vector<SIMSKIP> skips = [] {
        std::vector<SIMSKIP> v = {
            {offsetof(GAME_DEF, tick60), sizeof game.tick60},
            {offsetof(GAME_DEF, frames), sizeof game.frames},
            {offsetof(GAME_DEF, lastframe), sizeof game.lastframe},
            {offsetof(GAME_DEF, playticks), sizeof game.playticks},
            {offsetof(GAME_DEF, demotime), sizeof game.demotime},
        };
        for (size_t i = 0; i < std::size(game.players); i++) {
            size_t player = offsetof(GAME_DEF, players) + i * sizeof(FIELD_PLAYER);
            v.push_back({player + offsetof(FIELD_PLAYER, drawcache), sizeof(const void *)});
            v.push_back({player + offsetof(FIELD_PLAYER, drawmirror), sizeof(uint8_t)});
        }
        return v;
    }();
    return skips;
}

// The simulation's state in the game record, hashed (FNV-1a over 8-byte
// words) less the fields of simskips(), whose bytes a mask clears. Taken
// after every sub-step of whole games, it goes a word at a time: the test
// bodies are built without optimization.
inline uint64_t simhash()
{
    constexpr size_t WORDS = (sizeof(GAME_DEF) + 7) / 8;
    static const std::vector<uint64_t> keep = [] {
        std::vector<uint8_t> bytes(WORDS * 8, 0xFF);
        std::memset(bytes.data() + sizeof(GAME_DEF), 0, WORDS * 8 - sizeof(GAME_DEF));
        for (const SIMSKIP &s : simskips())
            std::memset(bytes.data() + s.offset, 0, s.size);
        std::vector<uint64_t> words(WORDS);
        std::memcpy(words.data(), bytes.data(), WORDS * 8);
        return words;
    }();
    static uint64_t g[WORDS];
    std::memcpy(g, (const void *)&game, sizeof(GAME_DEF));
    const uint64_t *mask = keep.data();
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < WORDS; i++)
        h = (h ^ (g[i] & mask[i])) * 1099511628211ull;
    return h;
}

// Where a byte of the game record lies, by name, for a run that departed
// to say what: "players[11].anim.mirror" among the figures, "play +37" in
// a record of its own. A byte past every field the table knows is named
// after the field before it.
struct SIMFIELD {
    const char *name;
    size_t offset, size, each; // each: an element's size, size when not an array
};
// clang-format off
#define SIMFIELDOF(type, f) \
    SIMFIELD{#f, offsetof(type, f), sizeof(type::f), sizeof(std::remove_extent_t<decltype(type::f)>)}
// clang-format on
inline const std::vector<SIMFIELD> &simrecordfields()
{
    static const std::vector<SIMFIELD> fields = {
        SIMFIELDOF(GAME_DEF, phase),        SIMFIELDOF(GAME_DEF, simprogress),
        SIMFIELDOF(GAME_DEF, fieldteam),    SIMFIELDOF(GAME_DEF, batteam),
        SIMFIELDOF(GAME_DEF, holder),       SIMFIELDOF(GAME_DEF, pitcher),
        SIMFIELDOF(GAME_DEF, batter),       SIMFIELDOF(GAME_DEF, fielder),
        SIMFIELDOF(GAME_DEF, thrower),      SIMFIELDOF(GAME_DEF, throwto),
        SIMFIELDOF(GAME_DEF, lastholder),   SIMFIELDOF(GAME_DEF, runners),
        SIMFIELDOF(GAME_DEF, coverers),     SIMFIELDOF(GAME_DEF, fieldspots),
        SIMFIELDOF(GAME_DEF, dugouts),      SIMFIELDOF(GAME_DEF, derbyspots),
        SIMFIELDOF(GAME_DEF, batterspots),  SIMFIELDOF(GAME_DEF, runbases),
        SIMFIELDOF(GAME_DEF, bags),         SIMFIELDOF(GAME_DEF, holdspots),
        SIMFIELDOF(GAME_DEF, backups),      SIMFIELDOF(GAME_DEF, umpspots),
        SIMFIELDOF(GAME_DEF, leadspots),    SIMFIELDOF(GAME_DEF, gatherpoint),
        SIMFIELDOF(GAME_DEF, players),      SIMFIELDOF(GAME_DEF, umpires),
        SIMFIELDOF(GAME_DEF, spares),       SIMFIELDOF(GAME_DEF, slots),
        SIMFIELDOF(GAME_DEF, attribs),      SIMFIELDOF(GAME_DEF, pitchers),
        SIMFIELDOF(GAME_DEF, batbox),       SIMFIELDOF(GAME_DEF, pitchbox),
        SIMFIELDOF(GAME_DEF, names),        SIMFIELDOF(GAME_DEF, speechnum),
        SIMFIELDOF(GAME_DEF, ball),         SIMFIELDOF(GAME_DEF, ballpath),
        SIMFIELDOF(GAME_DEF, linescore),    SIMFIELDOF(GAME_DEF, tick60),
        SIMFIELDOF(GAME_DEF, frames),       SIMFIELDOF(GAME_DEF, lastframe),
        SIMFIELDOF(GAME_DEF, playticks),    SIMFIELDOF(GAME_DEF, step),
        SIMFIELDOF(GAME_DEF, demotime),     SIMFIELDOF(GAME_DEF, noticetime),
        SIMFIELDOF(GAME_DEF, aiticks),      SIMFIELDOF(GAME_DEF, starter),
        SIMFIELDOF(GAME_DEF, throwfault),   SIMFIELDOF(GAME_DEF, throwsound),
        SIMFIELDOF(GAME_DEF, pitchflying),  SIMFIELDOF(GAME_DEF, pitchkind),
        SIMFIELDOF(GAME_DEF, pitchtempo),   SIMFIELDOF(GAME_DEF, deepcall),
        SIMFIELDOF(GAME_DEF, misscall),     SIMFIELDOF(GAME_DEF, missslot),
        SIMFIELDOF(GAME_DEF, catchchance),  SIMFIELDOF(GAME_DEF, catchresult),
        SIMFIELDOF(GAME_DEF, homerun),      SIMFIELDOF(GAME_DEF, flyout),
        SIMFIELDOF(GAME_DEF, catcherset),   SIMFIELDOF(GAME_DEF, struckout),
        SIMFIELDOF(GAME_DEF, batleft),      SIMFIELDOF(GAME_DEF, stance),
        SIMFIELDOF(GAME_DEF, hitkind),      SIMFIELDOF(GAME_DEF, foulseen),
        SIMFIELDOF(GAME_DEF, buntcharger),  SIMFIELDOF(GAME_DEF, formationedit),
        SIMFIELDOF(GAME_DEF, pickofftimes), SIMFIELDOF(GAME_DEF, playouts),
        SIMFIELDOF(GAME_DEF, throwbase),    SIMFIELDOF(GAME_DEF, pitchspeed),
        SIMFIELDOF(GAME_DEF, pitchpull),    SIMFIELDOF(GAME_DEF, swingkind),
        SIMFIELDOF(GAME_DEF, aimup),        SIMFIELDOF(GAME_DEF, aimdown),
        SIMFIELDOF(GAME_DEF, aimindex),     SIMFIELDOF(GAME_DEF, readydelay),
        SIMFIELDOF(GAME_DEF, pitchclock),   SIMFIELDOF(GAME_DEF, newpitcher),
        SIMFIELDOF(GAME_DEF, managerslot),  SIMFIELDOF(GAME_DEF, potwinner),
        SIMFIELDOF(GAME_DEF, potloser),     SIMFIELDOF(GAME_DEF, savepitcher),
        SIMFIELDOF(GAME_DEF, winpitcher),   SIMFIELDOF(GAME_DEF, winside),
        SIMFIELDOF(GAME_DEF, losepitcher),  SIMFIELDOF(GAME_DEF, loseside),
        SIMFIELDOF(GAME_DEF, saveflags),    SIMFIELDOF(GAME_DEF, lineup),
        SIMFIELDOF(GAME_DEF, deadball),     SIMFIELDOF(GAME_DEF, playlive),
        SIMFIELDOF(GAME_DEF, replaying),    SIMFIELDOF(GAME_DEF, inreplay),
        SIMFIELDOF(GAME_DEF, ctl),          SIMFIELDOF(GAME_DEF, mgr),
        SIMFIELDOF(GAME_DEF, fld),          SIMFIELDOF(GAME_DEF, play),
        SIMFIELDOF(GAME_DEF, gameday),      SIMFIELDOF(GAME_DEF, ctrlmasks),
        SIMFIELDOF(GAME_DEF, stadium),      SIMFIELDOF(GAME_DEF, phaseid),
        SIMFIELDOF(GAME_DEF, team),         SIMFIELDOF(GAME_DEF, inning),
        SIMFIELDOF(GAME_DEF, schedinnings), SIMFIELDOF(GAME_DEF, inninglimit),
        SIMFIELDOF(GAME_DEF, runsbyinning), SIMFIELDOF(GAME_DEF, slotside),
        SIMFIELDOF(GAME_DEF, nextslot),     SIMFIELDOF(GAME_DEF, nplayers),
        SIMFIELDOF(GAME_DEF, pitchidx),     SIMFIELDOF(GAME_DEF, curpitcher),
        SIMFIELDOF(GAME_DEF, demo),         SIMFIELDOF(GAME_DEF, batside),
        SIMFIELDOF(GAME_DEF, matchstate),   SIMFIELDOF(GAME_DEF, type),
        SIMFIELDOF(GAME_DEF, suspend),      SIMFIELDOF(GAME_DEF, atbat),
        SIMFIELDOF(GAME_DEF, count),        SIMFIELDOF(GAME_DEF, derbymode),
        SIMFIELDOF(GAME_DEF, night),        SIMFIELDOF(GAME_DEF, lighting),
        SIMFIELDOF(GAME_DEF, wind),         SIMFIELDOF(GAME_DEF, pathbase),
        SIMFIELDOF(GAME_DEF, contactfrac),  SIMFIELDOF(GAME_DEF, zoneclass),
        SIMFIELDOF(GAME_DEF, strike),       SIMFIELDOF(GAME_DEF, pitchloc),
        SIMFIELDOF(GAME_DEF, hitbatter),    SIMFIELDOF(GAME_DEF, zonetop),
        SIMFIELDOF(GAME_DEF, zonebottom),   SIMFIELDOF(GAME_DEF, zoneleft),
        SIMFIELDOF(GAME_DEF, zoneright),    SIMFIELDOF(GAME_DEF, zonefar),
        SIMFIELDOF(GAME_DEF, zonenear),     SIMFIELDOF(GAME_DEF, batzone),
        SIMFIELDOF(GAME_DEF, reachfar),     SIMFIELDOF(GAME_DEF, reachnear),
        SIMFIELDOF(GAME_DEF, boxlat),       SIMFIELDOF(GAME_DEF, boxdepth),
        SIMFIELDOF(GAME_DEF, run),
    };
    return fields;
}
// The members of the figures' records: a player's, and the animation head
// players and umpires share.
inline const std::vector<SIMFIELD> &simplayerfields()
{
    static const std::vector<SIMFIELD> fields = {
        SIMFIELDOF(FIELD_PLAYER, anim),       SIMFIELDOF(FIELD_PLAYER, target),
        SIMFIELDOF(FIELD_PLAYER, slot),       SIMFIELDOF(FIELD_PLAYER, attr),
        SIMFIELDOF(FIELD_PLAYER, fx),         SIMFIELDOF(FIELD_PLAYER, fz),
        SIMFIELDOF(FIELD_PLAYER, vx),         SIMFIELDOF(FIELD_PLAYER, vz),
        SIMFIELDOF(FIELD_PLAYER, moveticks),  SIMFIELDOF(FIELD_PLAYER, burstticks),
        SIMFIELDOF(FIELD_PLAYER, position),   SIMFIELDOF(FIELD_PLAYER, holdticks),
        SIMFIELDOF(FIELD_PLAYER, thinkticks), SIMFIELDOF(FIELD_PLAYER, speed),
        SIMFIELDOF(FIELD_PLAYER, index),      SIMFIELDOF(FIELD_PLAYER, drawcache),
        SIMFIELDOF(FIELD_PLAYER, drawmirror), SIMFIELDOF(FIELD_PLAYER, lastbase),
        SIMFIELDOF(FIELD_PLAYER, movestate),  SIMFIELDOF(FIELD_PLAYER, touchedbase),
        SIMFIELDOF(FIELD_PLAYER, playlog),    SIMFIELDOF(FIELD_PLAYER, bits),
        SIMFIELDOF(FIELD_PLAYER, bits2),
    };
    return fields;
}
inline const std::vector<SIMFIELD> &simumpirefields()
{
    static const std::vector<SIMFIELD> fields = {
        SIMFIELDOF(FIELD_UMPIRE, active),
        SIMFIELDOF(FIELD_UMPIRE, anim),
    };
    return fields;
}
inline const std::vector<SIMFIELD> &simanimfields()
{
    static const std::vector<SIMFIELD> fields = {
        SIMFIELDOF(ANIM_STATE, callback), SIMFIELDOF(ANIM_STATE, motion),
        SIMFIELDOF(ANIM_STATE, owner),    SIMFIELDOF(ANIM_STATE, id),
        SIMFIELDOF(ANIM_STATE, timer),    SIMFIELDOF(ANIM_STATE, ticks),
        SIMFIELDOF(ANIM_STATE, next),     SIMFIELDOF(ANIM_STATE, eventframe),
        SIMFIELDOF(ANIM_STATE, dir),      SIMFIELDOF(ANIM_STATE, frame),
        SIMFIELDOF(ANIM_STATE, frames),   SIMFIELDOF(ANIM_STATE, flags),
        SIMFIELDOF(ANIM_STATE, newframe), SIMFIELDOF(ANIM_STATE, nextdir),
        SIMFIELDOF(ANIM_STATE, mirror),   SIMFIELDOF(ANIM_STATE, pos),
    };
    return fields;
}
#undef SIMFIELDOF

// The name of the byte at offset within a record of the given fields:
// the field, an array's index, a figure's member, and the byte within
// what is left when it is wider than one named value.
inline std::string simfieldname(const std::vector<SIMFIELD> &fields, size_t offset)
{
    const SIMFIELD *f = nullptr;
    for (const SIMFIELD &c : fields)
        if (c.offset <= offset && (!f || c.offset > f->offset)) f = &c;
    if (!f) return "byte " + std::to_string(offset);
    size_t within = offset - f->offset;
    if (within >= f->size)
        return "byte " + std::to_string(offset) + ", after " + f->name + " (a field not listed)";
    std::string name = f->name;
    if (f->each != f->size) {
        name += "[" + std::to_string(within / f->each) + "]";
        within %= f->each;
    }
    const std::vector<SIMFIELD> *members = nullptr;
    if (&fields == &simrecordfields() && (!std::strcmp(f->name, "players")))
        members = &simplayerfields();
    else if (&fields == &simrecordfields() &&
             (!std::strcmp(f->name, "umpires") || !std::strcmp(f->name, "spares")))
        members = &simumpirefields();
    else if (!std::strcmp(f->name, "anim"))
        members = &simanimfields();
    if (members) return name + "." + simfieldname(*members, within);
    if (f->each > 1 && within) name += " +" + std::to_string(within);
    return name;
}

// The first field of the game record, less the fields of simskips(), in
// which a and b differ: its name, or empty when they are the same.
inline std::string simfirstdiffering(const GAME_DEF &a, const GAME_DEF &b)
{
    std::vector<uint8_t> skip(sizeof(GAME_DEF), 0);
    for (const SIMSKIP &s : simskips())
        std::memset(skip.data() + s.offset, 1, s.size);
    const uint8_t *pa = (const uint8_t *)&a, *pb = (const uint8_t *)&b;
    for (size_t i = 0; i < sizeof(GAME_DEF); i++)
        if (!skip[i] && pa[i] != pb[i]) return simfieldname(simrecordfields(), i);
    return "";
}

// Nine middling right-handed players a side at the positions of their
// roster slots, bench players in slots 10-14 and a bullpen from slot 15,
// the pitchers rested.
inline void simrosters()
{
    static const uint8_t ORDER[9] = {POS_1B, POS_2B, POS_SS, POS_3B, POS_LF,
                                     POS_CF, POS_RF, POS_C,  POS_P};
    for (int s = 0; s < 2; s++) {
        game.nplayers[s] = ROSTERSIZE;
        std::memset(game.pitchidx[s], 0xFF, sizeof game.pitchidx[s]);
        int staff = 0;
        for (int i = 0; i < ROSTERSIZE; i++) {
            uint32_t position = i < 10 ? (uint32_t)i : i < 15 ? (uint32_t)(i - 8) : (uint32_t)POS_P;
            SetAttr(game.attribs[s][i], AF_POSITION, position);
            for (ATTR_FIELD f : {AF_CONTACT, AF_EYE, AF_POWER, AF_ARM, AF_FIELD1, AF_FIELDING,
                                 AF_SPEED, AF_REACTION})
                SetAttr(game.attribs[s][i], f, 4);
            if (position == POS_P && staff < STAFFSIZE) game.pitchidx[s][i] = (uint8_t)staff++;
        }
        for (PITCHER_ATTR &p : game.pitchers[s]) {
            for (int f = PF_STAMINA; f < NUMPITCHERFIELDS; f++)
                SetPitcherField(p, (PITCHER_FIELD)f, 4);
            p.stamina = (uint8_t)FreshStamina(GetPitcherField(p, PF_STAMINA));
        }
        for (int k = 0; k < 9; k++)
            game.lineup[s][k] = ORDER[k];
    }
}

// The hashes one game left, and how far it got.
struct SIMRUN {
    std::vector<uint64_t> hashes; // simhash() after each sub-step
    int32_t frames = 0;
    uint8_t matchstate = 0;
    int sawlowres = 0, sawnight = 0, sawdetail = 0, sawothercam = 0;
    int inplay = 0;   // sub-steps with a batted ball loose
    int sidesout = 0; // half-innings ended
    uint8_t lastphase = 0;
    int32_t phrases = -1; // clips the play-by-play queued; -1 it was off
    std::string error;    // a key script refused
};

inline SIMRUN *simrun;
inline int32_t simmaxsteps;
inline void (*simeach)(); // called after each sub-step's hash when set
// Called when set after the sides are made (simrosters) and before the
// match starts: a test's own change to the players or the game record.
inline void (*simplayers)();
inline void simwatch()
{
    if (simmaxsteps && (int32_t)simrun->hashes.size() >= simmaxsteps) return;
    simrun->hashes.push_back(simhash());
    simrun->inplay += game.phaseid == PH_BALLISLOOSE;
    simrun->sidesout += game.phaseid == PH_CHANGESIDES && simrun->lastphase != PH_CHANGESIDES;
    simrun->lastphase = game.phaseid;
    if (simeach) simeach();
    simrun->sawlowres |= dispmode == 0;
    simrun->sawnight |= view.night;
    simrun->sawdetail |= detaillevel != 0;
    simrun->sawothercam |= camstate.batview == 2 && camstate.fieldview == 1;
}

// The match with nothing drawn, sounded or waited for: the null hook
// table, given only the park's loader, since the play meets its walls.
inline void simbarehooks(MATCH_HOOKS *table)
{
    *table = nullhooks;
    table->loadstadium = LoadPark;
}

// What a game and a derby played through a view share, on a started
// headless PC whose current folder holds the sample disc: the library's
// devices and the animations; drawn, the display in the view's mode, the
// fonts and the field graphics; the hooks of what shows the match; and,
// sounded, the card opened with every volume full.
inline void simopen(const SIMVIEW &view, SIMRUN &run)
{
    initmemmandefault(400);
    initrow();
    inittimer(100);
    installkeyboard();
    initgraphics(640, 480, 8);
    setscreenwindow();
    insttype = INSTALL_ALLLOCAL;
    lowanims = 0;
    LoadAnimations();
    dispmode = view.mode;
    detaillevel = 0;
    hotkeylatch = 0;
    std::memset(detailflags, 0, sizeof detailflags);
    std::memset(keyboard.keydown, 0, sizeof keyboard.keydown);
    if (view.drawn) {
        inittextman();
        AllocPaletteTables(1);
        LoadGameFonts();
        settextblend(0);
        LoadFieldGraphics();
        InitDirtyRects();
        setfont(gamefonts.fonthelv12);
        SetDisplayMode(view.mode);
    }
    addtimer(TimerTick);

    if (view.drawn)
        drawnmatch();
    else
        RegisterMatchHooks(simbarehooks);
    if (view.card) {
        sounddriver = view.card;
        gv.musicvol = gv.crowdvol = gv.sfxvol = gv.speechvol = 127;
        RegisterMatchHooks(FillAudioHooks);
        if (int32_t r = OpenSound(); r < 0)
            run.error = "the sound did not open: " + std::to_string(r);
    }
}

// What simopen and the match's start opened, closed again.
inline void simclose(const SIMVIEW &view, SIMRUN &run)
{
    std::string ignored;
    headlessscript("", &ignored);
    if (view.card) {
        if (pbypon) run.phrases = phrasesqueued;
        ClosePlayByPlay();
        FreeCrowd();
        CloseOrgan();
        FreeSoundBank(gamebankslot);
        CloseSound();
    }
    removetimer(TimerTick);
    if (view.drawn) {
        FreeFieldGraphics();
        FreeGameFonts();
        FreeDisplayBuffers();
        AllocPaletteTables(0);
    }
    FreeAnimations();
    FreeCameraDefs();
}

// Plays seed's game through view on a started headless PC whose current
// folder holds the sample disc (which the R key's preferences are saved
// to): the whole game, or its first maxsteps sub-steps.
inline SIMRUN simgame(uint32_t seed, const SIMVIEW &view, int32_t maxsteps)
{
    SIMRUN run;
    GAME_OPTIONS held = gv;
    gv.innings = 4; // nine innings
    gv.flags &= ~GVF_DH;
    if (view.othercams) {
        gv.batcam = 2;
        gv.fieldcam = 1;
    }
    simopen(view, run);
    newgamerecord(0, -1);
    for (int i = 0; i < 20; i++)
        game.players[i].bits = (uint32_t)(i % 10);
    simrosters();
    if (simplayers) simplayers();
    InitMatch();
    InitCameraSystem();
    game.type = 0;
    setrandomseed(seed);
    for (int i = 0; i < 20; i++)
        NotePlayerAppeared(&game.players[i]);
    for (int s = 0; s < 2; s++)
        game.starter[s] = game.curpitcher[s] = POS_P;
    if (view.card) {
        hooks.loadgamebank();
        hooks.loadcrowd();
        hooks.openplaybyplay();
        hooks.openorgan();
        hooks.excitecrowd(1633, 2);
        hooks.crowdcue("APPLAUS2");
    }
    // The match's clock starts once the sound has opened, as the match's
    // own start has it: opening a bank or the speech stream takes the PC's
    // time, which the frames must not count as play.
    game.tick60 = game.lastframe = game.frames = 0;

    if (view.keys) {
        // One key after another every 100 ms (a tap holds its key 50 ms).
        static const char *const keys[] = {"f1", "f2", "f3", "f4", "f5", "r", "t", "y", "n"};
        uint64_t now = pcclock_us() / 1000 + 20;
        std::string text = std::to_string(now) + " tap f1\n";
        int taps = maxsteps ? maxsteps / 6 + 10 : 40000;
        for (int i = 1; i < taps; i++)
            text += "+100 tap " + std::string(keys[i % 9]) + "\n";
        headlessscript(text.c_str(), &run.error);
    }

    if (view.script) headlessscript(view.script(pcclock_us() / 1000 + 20).c_str(), &run.error);

    simrun = &run;
    simmaxsteps = maxsteps;
    substepwatch = simwatch;
    constexpr int32_t GAMETICKBOUND = 2000000;
    while (game.matchstate == MATCH_RUNNING && game.playticks < GAMETICKBOUND &&
           (!maxsteps || (int32_t)run.hashes.size() < maxsteps)) {
        RunMatchFrame();
        run.frames++;
    }
    substepwatch = nullptr;
    run.matchstate = game.matchstate;
    simclose(view, run);
    gv = held;
    return run;
}
