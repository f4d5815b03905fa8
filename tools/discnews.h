// discnews.h - the sample disc's newspaper and stadium intros: the paper's
// page "paper.fsh" (one 640 x 480 picture "news": the masthead, rules and
// the boxes and column heads where the game writes its figures), the
// rewind movie "rewf.tgv" played before it, and one short intro movie for
// each park that has one (the game's table of intro names says which).
//
// The page's palette: entry 0 the black ink of the headline and figures,
// entry 2 the red ink of the club names, entry 255 the paper itself (the
// text's background), and between them the shades the fonts' smoothed
// edges find.
#pragma once
#include "discart.h"

#include <string>
#include <vector>

constexpr int NEWSINTROFRAMES = 6;

// 1 when name is one of the files below.
int isnewsfile(const std::string &name);
// The page's bank.
int makepaperbank(const ARTFONTS &fonts, BYTES &bank, std::string &error);
// The frames of "rewf.tgv" or of a park's intro movie.
int makenewsframes(const ARTFONTS &fonts, const std::string &name, std::vector<TGVPICTURE> &frames,
                   std::string &error);
// Any of the files by name; 0 with the reason in error for another name.
int makenewsfile(const ARTFONTS &fonts, const std::string &name, BYTES &out, std::string &error);
// The movie files the disc holds: "rewf.tgv", then the parks' intros.
std::vector<std::string> newsmovienames();
