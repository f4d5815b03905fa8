// bldtbl.h - the colour tables: which colours may be chosen and remapped,
// the inverse colour table, colour and shade maps, and the remap and shade
// tables of the remapping and shading blitters.
#pragma once
#include <cstdint>

extern uint8_t usablecolours[256];     // 1: a nearest-colour search may choose it
extern uint8_t remappablecolours[256]; // 1: makecolourmap computes its entry
// 32 x 32 x 32 palette indices by the top 5 bits of red, green and blue
// (block "inversetbl"); null until built.
extern uint8_t *inversetable;
extern uint8_t remaptable[256];
extern uint8_t shadetable[256];

// A new "inversetbl" block for a palette of 256 ARGB entries, or null when
// memory is short.
uint8_t *makeinversetbl(const uint32_t *palette);
uint8_t *makeinversetbl6(const uint8_t *triplets);
uint8_t *makeinversetbl8(const uint8_t *triplets);
// Builds inversetable from the current palette; 1 when built.
int initinversetbl();
void freeinversetbl();

// Copies 256 flags into each table that is given.
void setcolourflags(const uint8_t *remappable, const uint8_t *usable);
// For each remappable colour i of a palette of 256 6-bit triplets, map[i] =
// the usable colour nearest to colour i scaled by the 16.16 factors.
uint8_t *makecolourmap(int32_t red, int32_t green, int32_t blue, const uint8_t *palette,
                       uint8_t *map);
uint8_t *makeshademap(int32_t factor, const uint8_t *palette, uint8_t *map);
int nearestscaledcolour(int i, const uint8_t *palette, int32_t red, int32_t green, int32_t blue);

void setremaptable(const uint8_t *table);
void getremaptable(uint8_t *table);
void setremapentries(int first, int count, const uint8_t *bytes);
void setshadetable(const uint8_t *table);
void getshadetable(uint8_t *table);
void setshadeentries(int first, int count, const uint8_t *bytes);
