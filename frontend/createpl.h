// createpl.h - screen 24, create-a-player: the name, the profile page and
// the two pages of ratings, with a preview of the batter.
#pragma once
#include <cstdint>

constexpr int32_t FEF_CREATEPL = 39;
constexpr int32_t FEF_CREATPAL = 42;
constexpr int CREATE_SKINFIRST = 176; // 8 skin colours
constexpr int CREATE_HAIRFIRST = 184; // 4 hair colours
constexpr int CREATE_SKINCOLOURS = 8, CREATE_HAIRCOLOURS = 4;
// The profile rows below the row cursor's place, and the skin cursor's
// steps; the ratings' rows.
constexpr int CREATE_PROFILEY[8] = {0, 25, 53, 86, 113, 148, 175, 201};
constexpr int CREATE_SKINX[3] = {0, 90, 179};
constexpr int CREATE_RATINGY[8] = {-4, 25, 59, 96, 131, 166, 203, 239};
constexpr int CREATE_FEETY = 365;

// The state the screen stood in as it left: 0 choosing a created player to
// overwrite, 1 the profile, 2 the name, 3 the batter's ratings, 4 the
// pitcher's.
int32_t CreateScreenState();
