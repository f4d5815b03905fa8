// moviemode.h - the video mode a movie plays in, which the device readers
// check before they touch the screen.
#pragma once
#include <cstdint>

constexpr int32_t MOVIE_MODE = 9; // SYS_CONFIG video mode in use: the planar movie mode
