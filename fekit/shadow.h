// shadow.h - the front end's shadowed text: a black copy one pixel right and
// down, the text in its colour on top.
#pragma once
#include <cstdint>

void DrawShadowTextCentred(uint32_t colour, const char *text, int x, int y);
void DrawShadowTextRight(uint32_t colour, const char *text, int x, int y);
void DrawShadowTextLeft(uint32_t colour, const char *text, int x, int y);
void DrawShadowString(uint32_t colour, const char *text, int x, int y);
void DrawShadowFormat(uint32_t colour, int x, int y, const char *format, ...)
    __attribute__((format(printf, 4, 5)));
void DrawShadowFormatScreenCentred(uint32_t colour, int y, const char *format, ...)
    __attribute__((format(printf, 3, 4)));
void DrawShadowScreenCentred(uint32_t colour, const char *text, int y);
void DrawTextCentred(const char *text, int x, int y);
void DrawTextRight(const char *text, int x, int y);
