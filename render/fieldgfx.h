// fieldgfx.h - the on-field graphics loaded before a match: the ball, bat,
// helmet, landing cursor and slot markers of "ball.fsh", the home-run
// picture, the park's inset pictures, the sky and ground tiles, the panel
// bank "pause.fsh" (which also holds the stadium's loading picture "load")
// and its low-resolution pictures "menulo.fsh", and the two teams' logos
// for the video board.
#pragma once
#include <cstdint>

struct SHAPE_FILE;
struct SHAPE_HEADER;

constexpr int32_t MARKERSLOTS = 6;
struct FIELD_SHAPES {
    const SHAPE_HEADER *ball;      // "BALL": the ball close up, and its shadow
    const SHAPE_HEADER *plot;      // the landing cursor
    const SHAPE_HEADER *smallball; // "fbal"
    const SHAPE_HEADER *bat;       // "bat1"
    const SHAPE_HEADER *helm;
    // By slot colour (yellow, red, blue, white, green, black): the edge
    // arrows pointing right and down, the marker while holding the ball
    // and the marker otherwise.
    const SHAPE_HEADER *arrowright[MARKERSLOTS];
    const SHAPE_HEADER *arrowdown[MARKERSLOTS];
    const SHAPE_HEADER *fill[MARKERSLOTS];
    const SHAPE_HEADER *triangle[MARKERSLOTS];
    const SHAPE_HEADER *homerun; // "HMRN"
    const SHAPE_HEADER *sky;     // "bsky"
    const SHAPE_HEADER *ground;  // "grnd"
};
extern FIELD_SHAPES fieldshapes;

// The loaded banks; null while the field graphics are not loaded.
extern SHAPE_FILE *pauseshapes;
// The panels' pictures at 320x200: "PAUT", "PAUB", "ESPT", "ESPB". Both
// resolutions' stay loaded, as the match may switch between them.
extern SHAPE_FILE *lowpanelshapes; // "menulo.fsh"
extern SHAPE_FILE *insetshapes;    // the park's "w.fsh": "bas1", "bas3", "bord"
extern SHAPE_FILE *skyshapes;      // "lbsky.fsh"

// The logos' blocks: a 64 x 64 picture with its palette.
constexpr int32_t LOGOBYTES = 4896;
extern SHAPE_HEADER *homelogo; // "hlogo"
extern SHAPE_HEADER *awaylogo; // "vlogo"
// The video board's batter-picture state, cleared with each new logo.
extern int32_t boardpicture;

// Before the match (after LoadAnimations and LoadStadium): every file
// above; a missing file or shape ends the program naming it.
void LoadFieldGraphics();
void FreeFieldGraphics();
// side 0: the home team's logo from "logosa.fsh" into "hlogo"; side 1 the
// visitors' from "logosb.fsh" into "vlogo".
void LoadTeamLogo(int32_t side);
