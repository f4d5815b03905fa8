// stadium.h - the ballpark's drawing side: the park loaded when a match
// starts with its textures, palette and loading picture and the frame
// render's work blocks, freeing it after the match. The stadium table, the
// model's records, the wind and what the simulation loads of a park are
// field/park.h; the ".std" file is field/stadfile.h.
#pragma once
#include "field/park.h"
#include "field/stadfile.h"
#include "cmn/matrix.h"

#include <cstdint>

// The drawing class of each stadium polygon type.
constexpr int8_t NOCLASS = -1;
extern const int8_t polyclass[NUMSPTYPES];

constexpr int32_t fardepth = 16000;

// The frame render's work blocks: per vertex its view-space point ("xlate")
// and its 16.16 screen point ("final"); per stadium polygon a sort key and
// a scratch word ("dists").
extern VECTOR3 *xlate;
extern int32_t *finalpts;
extern int32_t *dists;

// Loads stadium n (0 for 30 or more) when a match starts: the park as
// LoadPark loads it, then its textures looked up in the park's shape file,
// the match palette and the loading picture. When the model or its
// textures cannot be loaded the file is named on the screen and on stderr
// and the match ends (GAME_DEF.matchstate 4); a model file that is damaged,
// or a palette file without "DFLT", ends the program naming the file.
void LoadStadium(int32_t n);
// Frees whatever LoadStadium reserved; nothing when nothing is loaded.
void FreeStadium();
// Looks each texture of the model up by name in the model's loaded shape
// files; a level without a shape borrows the nearest level's.
void LinkStadiumTextures(STADIUM_MODEL *model);
