// drawline.cpp - drawing set-up lines.
#include "drawline.h"
#include "movdfl.h"
#include "writepix.h"

void drawlinespans(const LINE_SETUP *line)
{
    // Leftward and horizontal lines become a single row of count pixels starting at startx.
    switch (line->code) {
    case LINE_LEFTWARD:
    case LINE_HORIZONTAL: fillrect(line->startx, line->starty, line->count, 1, line->value); return;
    case LINE_VERTICAL: fillrect(line->startx, line->starty, 1, line->count, line->value); return;
    case LINE_POINT: writepixel(line->startx, line->starty, line->value); return;
    case LINE_NONE: return;
    default: break;
    }
    LINE_STEP step;
    // Every other code is stepped pixel by pixel, with startx and starty as the first pixel.
    startlinestep(line, &step);
    for (int32_t i = 0; i < line->count; i++, nextlinestep(&step))
        writepixel(step.x, step.y, line->value);
}

void drawline(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t value)
{
    LINE_SETUP line;
    line.value = value;
    // A nonzero result from setupline means the line lies outside the clip rectangle, so nothing
    // is drawn.
    if (setupline(x1, y1, x2, y2, &line) == 0 && line.count > 0) drawlinespans(&line);
}
