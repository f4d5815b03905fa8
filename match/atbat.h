// atbat.h - the small rules of the at-bat: whether the game is over, the
// pitch's play-by-play line, the hit batsman, the foul strike and the
// radar gun.
#pragma once
#include <cstdint>

// After a half inning or a run: 1 when the game is decided (or tied at the
// inning limit with the home half done).
int32_t IsGameOver();
// 1 when the visitors have at least the home team's runs.
int32_t HomeNotAhead();
// Speaks the pitch: its kind, place, the count and what came of it.
void AnnouncePitchResult();
// The pitch struck the batter: he takes his base, the runners forced on.
void HitByPitch();
// A foul's strike: none with two strikes, except that a bunted foul then
// strikes him out.
void AddFoulStrike();
// With the radar-gun option, the pitch's speed shown.
void ShowRadarGun();
