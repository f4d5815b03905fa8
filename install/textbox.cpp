// textbox.cpp - the word-wrapped text box.
#include "textbox.h"
#include "uikit.h"
#include "font/textman.h"
#include "pc/machine.h"

int16_t text_first_line;
int16_t text_y;
int16_t text_width;
int16_t text_max_lines;
int16_t text_pen_x;
int16_t text_centred;
int16_t text_left;

namespace
{

void resettextbox()
{
    text_first_line = text_y = text_width = text_max_lines = 0;
    text_pen_x = text_centred = text_left = 0;
}
PC_RESET textboxreset(resettextbox);

int char_width(const char *c)
{
    return gettextwidthn(c, 1);
}

// Where a line that is full at index i breaks: just after the last space
// or hyphen of the line, which starts at start. A word wider than the box
// has none; it breaks where it runs over (one character at least), so the
// walk always moves on.
int break_point(const char *text, int start, int i)
{
    for (int k = i; k > start; k--)
        if (text[k - 1] == ' ' || text[k - 1] == '-') return k;
    return i > start ? i : start + 1;
}

// Spaces after a break do not start the next line.
int skip_spaces(const char *text, int i)
{
    while (text[i] == ' ')
        i++;
    return i;
}

struct COUNT {
    int lines;
    int first; // where the first line to draw starts
};

COUNT count_lines(const char *text, int stop_at, int pen0)
{
    COUNT c{0, 0};
    int pen = pen0, start = 0, line = 0;
    int firstset = text_first_line == 0;
    for (int i = 0; text[i];) {
        if (!firstset && line == text_first_line && pen == 0) {
            c.first = i;
            firstset = 1;
        }
        if (stop_at > 0 && line >= stop_at) break;
        if (text[i] == '\n') {
            pen = 0;
            line++;
            start = ++i;
            continue;
        }
        pen += char_width(text + i);
        if (pen >= text_width) {
            pen = 0;
            line++;
            start = i = skip_spaces(text, break_point(text, start, i));
            continue;
        }
        i++;
    }
    if (pen > 0) line++;
    if (!firstset) {
        int n = 0;
        while (text[n])
            n++;
        c.first = n;
    }
    c.lines = line;
    return c;
}

void draw_segment(char *text, int from, int to, int x, int y)
{
    char saved = text[to];
    text[to] = 0;
    draw_text((int16_t)x, (int16_t)y, "%s", text + from);
    text[to] = saved;
}

} // namespace

int draw_wrapped_text(char *text, int16_t count_only)
{
    int pen0 = text_pen_x;
    int lines = 0, first = 0;
    if (text_centred || count_only || text_first_line) {
        int stop = !count_only && text_max_lines > 0 ? text_first_line + text_max_lines : 0;
        COUNT c = count_lines(text, stop, pen0);
        lines = c.lines;
        first = c.first;
        text_pen_x = (int16_t)pen0;
        if (count_only) return lines;
    }
    int y = text_centred ? text_y - (lines - text_first_line) * TEXTLINEHEIGHT / 2 + 4 : text_y + 2;
    int pen = pen0, drawn = 0, start = first, segpen = pen0;
    int i = first;
    while (text[i] && !(text_max_lines > 0 && drawn >= text_max_lines)) {
        if (text[i] == '\n') {
            draw_segment(text, start, i, text_left + segpen, y);
            i++;
            start = i;
            pen = segpen = 0;
            y += TEXTLINEHEIGHT;
            drawn++;
            continue;
        }
        pen += char_width(text + i);
        if (pen >= text_width) {
            int b = break_point(text, start, i);
            draw_segment(text, start, b, text_left + segpen, y);
            start = i = skip_spaces(text, b);
            pen = segpen = 0;
            y += TEXTLINEHEIGHT;
            drawn++;
            continue;
        }
        i++;
    }
    text_y = (int16_t)(y - 2);
    if (text_max_lines <= 0 || drawn < text_max_lines) {
        int rest = 0;
        while (text[start + rest])
            rest++;
        if (rest) draw_segment(text, start, start + rest, text_left + segpen, y);
        text_pen_x = (int16_t)(segpen + gettextwidthn(text + start, rest > 256 ? 256 : rest));
    } else {
        text_pen_x = 0;
    }
    return 0;
}
