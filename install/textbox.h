// textbox.h - the word-wrapped text box: a text broken into lines of a
// given pixel width at spaces and hyphens, drawn 20 pixels apart, or only
// counted. The box keeps its pen between calls, so consecutive calls flow
// on.
#pragma once
#include <cstdint>

extern int16_t text_first_line; // lines before it are skipped
extern int16_t text_y;          // the box's y; after a draw, the last line's y - 2
extern int16_t text_width;      // wrap width in pixels
extern int16_t text_max_lines;  // at most this many lines drawn; 0 or less: no limit
extern int16_t text_pen_x;      // where the next character goes, from text_left
extern int16_t text_centred;    // lines centred vertically on text_y
extern int16_t text_left;       // x of the left edge

constexpr int TEXTLINEHEIGHT = 20;

// count_only 1: the number of lines; else draws and returns 0. The text is
// written to while the call runs (a zero at each break) and restored.
int draw_wrapped_text(char *text, int16_t count_only);
