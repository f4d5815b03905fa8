// pbyptext.h - what each clip of the play-by-play says: the text of every
// clip number the commentary's calls can queue, from the same list places
// the calls index (audio/clipbook.h), and the three name clips of a player.
#pragma once
#include <cstdint>
#include <string>

// The text of clip c of the installed clip file; empty when no call queues
// it (the clip is not installed). Clip 0 is the pause: " ", which the disc
// writer makes silence.
std::string cliptext(int32_t clip);
// A player's name clip of form 1 (full name), 2 (last name) or 3 (first
// name).
std::string nametext(const std::string &name, int form);
// The club's nickname as the commentary says it, by club number 0..29.
std::string clubtext(int32_t club);
// The highest clip number the clip file can hold.
constexpr int32_t CLIPBOOKLAST = 4904;
