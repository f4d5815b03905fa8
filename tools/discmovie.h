// discmovie.h - the sample disc's videos: "intro.tgv" and "kvlogo.tgv"
// (about three seconds each) and "demo1.tgv" and "demo2.tgv" (under two),
// 320 x 240 at 15 frames a second. Each opens with a key frame; the fades
// change the palette, so their frames are key frames too, and every other
// frame is a delta frame. Each carries its sound: a short tune as 16-bit
// PCM at 22,050 Hz in "SC" chunks of 490 frames, the first fifty before
// the first frame and the rest among the frames, the end chunk last.
#pragma once
#include "discart.h"

#include <string>

constexpr int MOVIEW = 320, MOVIEH = 240;
constexpr int MOVIERATE = 22050;
constexpr uint32_t MOVIESOUNDCHUNK = 490; // frames of sound a chunk: 1/45 s
constexpr size_t MOVIESOUNDLEAD = 50;     // sound chunks before the first frame

// The frames of a movie by its file name; 0 with the reason in error for a
// name that is not one of them.
int makemovieframes(const ARTFONTS &fonts, const std::string &name, std::vector<TGVPICTURE> &frames,
                    std::string &error);
// The movie file: its frames as TGV chunks, key frames packed, and its
// sound's chunks.
int makemovie(const ARTFONTS &fonts, const std::string &name, BYTES &movie, std::string &error);
