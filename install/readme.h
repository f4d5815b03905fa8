// readme.h - the README viewer: the README of the current language,
// reflowed into paragraphs and word-wrapped into a scrollable column.
#pragma once
#include <cstdint>

// The reflow of a README's bytes: lines of a paragraph joined (two blanks
// after a period, none after a hyphen), one empty line between paragraphs
// however many the file holds, carriage returns dropped. Writes into out
// when it is given and returns the length without the terminating zero
// (out needs one more byte for it).
int32_t reflow_readme(const uint8_t *text, int32_t length, char *out);

// The viewer's text box and page.
constexpr int README_LEFT = 60;
constexpr int README_WIDTH = 520;
constexpr int README_TOP = 118;
constexpr int README_LINES = 14;
constexpr int README_BAR_X = 600;

void view_readme();
