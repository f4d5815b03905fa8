// readme.cpp - the README viewer.
#include "readme.h"
#include "buttons.h"
#include "frame.h"
#include "libinst.h"
#include "mainmenu.h"
#include "scrollbar.h"
#include "state.h"
#include "textbox.h"
#include "texts.h"
#include "uikit.h"
#include "cmn/backbuf.h"
#include "cmn/createw.h"
#include "cmn/files.h"
#include "cmn/loadcall.h"
#include "cmn/memman.h"
#include "font/textman.h"
#include "pc/intr.h"
#include "tga/movdfl.h"

#include <cstdio>

int32_t reflow_readme(const uint8_t *text, int32_t length, char *out)
{
    int32_t n = 0;
    int32_t blanks = 0;           // blanks at the end of the output
    uint8_t endchar = 0;          // the output's last byte before those blanks
    uint8_t last = 0, before = 0; // the last two bytes taken
    auto push = [&](uint8_t c) {
        if (out) out[n] = (char)c;
        n++;
        if (c == ' ') {
            blanks++;
        } else {
            blanks = 0;
            endchar = c;
        }
    };
    for (int32_t i = 0; i < length; i++) {
        uint8_t c = text[i];
        if (c == '\r') continue;
        if (c == '\n' && last != '\n') {
            // A line ends inside a paragraph: one blank joins it to the
            // next, two after a period, none after a hyphen.
            n -= blanks;
            blanks = 0;
            if (n > 0 && endchar == '.') push(' ');
            if (!(n > 0 && blanks == 0 && endchar == '-')) push(' ');
        } else if (c == '\n') {
            // One empty line between paragraphs, however many stand there.
            if (before != '\n') {
                push('\n');
                push('\n');
            }
        } else {
            push(c);
        }
        before = last;
        last = c;
    }
    if (out) out[n] = 0;
    return n;
}

namespace
{

int16_t readme_top;

void draw_page(char *text)
{
    usebackbuffer();
    setclip(0, 640, 90, 480);
    drawshape(background_image, 0, 0);
    setclip(0, 640, 0, 480);
    draw_shaded_box(45, 105, 595, 407, 8);
    setfont(font_mid_small);
    set_text_colour(15);
    text_first_line = readme_top;
    text_max_lines = README_LINES;
    text_y = README_TOP;
    text_pen_x = 0;
    text_centred = 0;
    text_left = README_LEFT;
    text_width = README_WIDTH;
    draw_wrapped_text(text, 0);
    draw_scrollbars(1);
    draw_buttons(1);
    present_rect(0, 640, 90, 480);
    setscreenwindow();
}

} // namespace

void view_readme()
{
    usebackbuffer();
    drawshape(background_image, 0, 0);
    draw_title();
    reset_clicks();
    reset_buttons(3);
    ok_button.enabled = 1;
    ok_button.label = button_label(LABEL_OK);
    draw_buttons(1);
    present_rect(0, 640, 0, 480);
    setscreenwindow();

    char name[32];
    std::snprintf(name, sizeof name, "readme\\%s", lang_dirs[lang_index]);
    int32_t size = getfilesize(name);
    const uint8_t *file = (const uint8_t *)loadfileadr(name, 0);
    if (getmemsize(file) < size) size = getmemsize(file);
    // The block is as long as the reflow makes the text, whatever its line
    // ends.
    int32_t length = reflow_readme(file, size, nullptr);
    char *text = (char *)reservememadr("readme", length + 1, 0);
    reflow_readme(file, size, text);
    freemem(file);

    setfont(font_mid_small);
    text_first_line = 0;
    text_width = README_WIDTH;
    text_pen_x = 0;
    text_centred = 0;
    int lines = draw_wrapped_text(text, 1);
    // The last line can be scrolled into view: the top line goes up to the
    // count less one page.
    int16_t maximum = (int16_t)(lines > README_LINES ? lines - README_LINES : 0);
    readme_top = 0;
    SCROLLBAR bar;
    add_scrollbar(&bar, &readme_top, README_LINES, 0, maximum, README_TOP,
                  (int16_t)(README_LINES * TEXTLINEHEIGHT + README_TOP - 5), README_BAR_X, 0);
    int16_t drawn_top = -1;
    uint16_t closing_key = 0;
    for (;;) {
        if (readme_top != drawn_top) {
            draw_page(text);
            drawn_top = readme_top;
        }
        uint16_t key = read_key();
        event_pump();
        update_scrollbars();
        // A new top line redraws the page, bar and all, next time round;
        // the bar alone shows its arrows pressed and let go.
        if (readme_top == drawn_top) present_scrollbars();
        int16_t id = update_buttons();
        draw_dirty_buttons(1);
        if (key == KEY_ESC || id == ID_OK) {
            closing_key = key;
            break;
        }
        pcidle();
    }
    if (closing_key) wait_key_release(key_to_scan(closing_key));
    flush_input();
    freemem(text);
    remove_scrollbar(&bar);
}
