// soundset.h - the sound card: its detection at start, the set-up screen
// with the list of seven cards, and the test sample played through the
// chosen card.
#pragma once
#include <cstdint>

constexpr int CARDROWS = 7;
// The driver number of each row of the list.
extern const int8_t card_driver[CARDROWS];
extern int32_t detected_type; // -999999 until the one detection of a run
extern int16_t sound_list_x;
constexpr int32_t SndBufSize = 102400;
constexpr int32_t NOT_DETECTED = -999999;

void autodetect_sound();
// 12 OK, 13 Cancel.
int sound_setup();
void set_sound_list_x();
void draw_sound_list(int16_t selected);
int stop_test_on_key(int32_t voice);
// The card detection autodetect_sound runs: the sound library's
// detectsoundcard (the fitted card's driver number, or a negative code).
extern int32_t (*card_detection)();
