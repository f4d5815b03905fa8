// fieldgfx.cpp - loading and freeing the on-field graphics, and the team
// logos of the video board.
#include "fieldgfx.h"
#include "field/loadani.h"
#include "overlay.h"
#include "palette.h"
#include "sprites.h"
#include "stadium.h"
#include "pc/machine.h"
#include "cmn/bankread.h"
#include "cmn/init.h"
#include "cmn/loadshp.h"
#include "cmn/memman.h"
#include "game/game.h"
#include "game/paths.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

FIELD_SHAPES fieldshapes;
SHAPE_FILE *pauseshapes;
SHAPE_FILE *lowpanelshapes;
SHAPE_FILE *insetshapes;
SHAPE_FILE *skyshapes;
SHAPE_HEADER *homelogo;
SHAPE_HEADER *awaylogo;
int32_t boardpicture;

namespace
{

// Names this file in the fatal messages below.
const char SOURCE[] = "render\\fieldgfx";
// Indexed by side: 0 the home team, 1 the visitors, as LoadTeamLogo normalises it.
const char *const LOGOFILES[2] = {"logosa.fsh", "logosb.fsh"};
const char *const LOGOBLOCKS[2] = {"hlogo", "vlogo"};
// One letter per marker slot, in the slot-colour order of FIELD_SHAPES, used as a letter of the
// shapes' four-letter tags.
const char MARKERLETTERS[MARKERSLOTS + 1] = "yrbwgk";

void resetfieldgfx()
{
    fieldshapes = FIELD_SHAPES{};
    pauseshapes = lowpanelshapes = insetshapes = skyshapes = nullptr;
    homelogo = awaylogo = nullptr;
    boardpicture = 0;
}
PC_RESET fieldgfxreset(resetfieldgfx);

// A bank of the animation archive, checked by the loader.
const SHAPE_FILE *archivebank(const char *name)
{
    // Only the bank's presence is checked: the size it reports is not used.
    int32_t size = 0;
    const SHAPE_FILE *bank = FindAnimBank(name, &size);
    // A bank missing from the archive ends the program here, so callers never see null.
    if (!bank) FATALERROR(SOURCE, "LoadFieldGraphics - %s NOT IN THE ANIMATION ARCHIVE\n", name);
    return bank;
}

// A missing bank (null) and a missing tag end the program the same way, naming the bank and the
// tag.
const SHAPE_HEADER *shapeof(const SHAPE_FILE *bank, const char *bankname, const char *tag)
{
    const SHAPE_HEADER *shape = bank ? locateshapequiet(bank, tag) : nullptr;
    if (!shape) FATALERROR(SOURCE, "LoadFieldGraphics - %s: NO SHAPE %s\n", bankname, tag);
    return shape;
}

// Also nulls the pointer, so a second FreeFieldGraphics, or a later load that tests for null, sees
// the bank as gone.
void freebank(SHAPE_FILE *&bank)
{
    if (bank) freemem(bank);
    bank = nullptr;
}

} // namespace

void LoadFieldGraphics()
{
    FIELD_SHAPES &f = fieldshapes;
    const SHAPE_FILE *ball = archivebank("ball.fsh");
    f.ball = shapeof(ball, "ball.fsh", "BALL");
    f.plot = shapeof(ball, "ball.fsh", "plot");
    f.smallball = shapeof(ball, "ball.fsh", "fbal");
    f.bat = shapeof(ball, "ball.fsh", "bat1");
    f.helm = shapeof(ball, "ball.fsh", "helm");
    for (int32_t i = 0; i < MARKERSLOTS; i++) {
        // For slot 0 (letter y) the tags are "aryr" and "aryd" for the arrows, then "fily" and
        // "triy".
        char tag[5] = {'a', 'r', MARKERLETTERS[i], 'r', 0};
        f.arrowright[i] = shapeof(ball, "ball.fsh", tag);
        tag[3] = 'd';
        f.arrowdown[i] = shapeof(ball, "ball.fsh", tag);
        char fill[5] = {'f', 'i', 'l', MARKERLETTERS[i], 0};
        f.fill[i] = shapeof(ball, "ball.fsh", fill);
        char tri[5] = {'t', 'r', 'i', MARKERLETTERS[i], 0};
        f.triangle[i] = shapeof(ball, "ball.fsh", tri);
    }
    f.homerun = shapeof(archivebank("bhomerun.fsh"), "bhomerun.fsh", "HMRN");

    // The park's inset pictures: its texture bank's name, fourth letter w.
    int32_t n = game.stadium < NUMSTADIUMROWS ? game.stadium : 0;
    // The bank name is copied and its fourth character replaced by 'w', so the insets come from a
    // file beside the park's own texture bank.
    char insets[16];
    std::snprintf(insets, sizeof insets, "%s", stadiuminfo[n].shapes);
    insets[3] = 'w';
    char path[PATHBUFSIZE];
    std::snprintf(path, sizeof path, "%s", MakeStadPath(insets));
    // Each bank is loaded only while its pointer is null, so a second call keeps the banks already
    // in memory.
    if (!insetshapes) insetshapes = loadshapeadr(path, 0);
    // The result is discarded: this only checks that the bank holds each of these shapes, so a bad
    // bank fails at load rather than when drawn.
    for (const char *tag : {"bas1", "bas3", "bord"})
        shapeof(insetshapes, path, tag);

    std::snprintf(path, sizeof path, "%s", MakeArtPath("lbsky.fsh"));
    if (!skyshapes) skyshapes = loadshapeadr(path, 0);
    f.sky = shapeof(skyshapes, path, "bsky");
    f.ground = shapeof(skyshapes, path, "grnd");

    // The archive's own memory is used here, not a copy; FreeFieldGraphics therefore only drops
    // the pointer.
    if (!pauseshapes) {
        // Used in place in the archive; the pointer is the archive's.
        pauseshapes = (SHAPE_FILE *)archivebank("pause.fsh");
    }
    // The same four panel tags are checked in both resolutions' banks, as either may be drawn
    // after a mode switch.
    for (const char *tag : {"PAUT", "PAUB", "ESPT", "ESPB", "wind", "wing", "mphb"})
        shapeof(pauseshapes, "pause.fsh", tag);
    std::snprintf(path, sizeof path, "%s", MakeArtPath("menulo.fsh"));
    if (!lowpanelshapes) lowpanelshapes = loadshapeadr(path, 0);
    for (const char *tag : {"PAUT", "PAUB", "ESPT", "ESPB"})
        shapeof(lowpanelshapes, path, tag);

    // Both logos are loaded before BuildShadowTemplate.
    LoadTeamLogo(0);
    LoadTeamLogo(1);
    BuildShadowTemplate();
}

void FreeFieldGraphics()
{
    // The panels' frames are forgotten first, before the banks they may point into are released.
    ForgetPanelFrames();
    fieldshapes = FIELD_SHAPES{};
    // Never freed: the memory belongs to the animation archive.
    pauseshapes = nullptr; // part of the archive
    freebank(lowpanelshapes);
    freebank(insetshapes);
    freebank(skyshapes);
    if (homelogo) freemem(homelogo);
    if (awaylogo) freemem(awaylogo);
    homelogo = awaylogo = nullptr;
}

// Any nonzero side selects the visitors; the block is reserved once under its name and reused for
// later loads.
void LoadTeamLogo(int32_t side)
{
    side = side ? 1 : 0;
    SHAPE_HEADER *&logo = side ? awaylogo : homelogo;
    if (!logo) logo = (SHAPE_HEADER *)reservememadr(LOGOBLOCKS[side], LOGOBYTES, 0);
    int32_t team = game.team[side ? SIDE_AWAY : SIDE_HOME];
    char path[PATHBUFSIZE];
    std::snprintf(path, sizeof path, "%s", MakeArtPath(LOGOFILES[side]));
    // The picture is read straight into its block: a team number beyond the
    // bank or a picture larger than the block is refused before a byte is
    // copied, and the shared cache is left to the panels.
    std::memset(logo, 0, LOGOBYTES);
    // Failing to read ends the program, so the block never holds part of a picture.
    if (!ReadBankImageInto(path, team, logo, LOGOBYTES))
        FATALERROR(SOURCE, "LoadTeamLogo - %s: NO LOGO %d OF AT MOST %d BYTES\n", path, team,
                   (int)LOGOBYTES);
    // The board's picture state is cleared, so the new logo is used from the next picture on.
    boardpicture = 0;
}
