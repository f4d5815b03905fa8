// uikit.cpp - the installer's interface toolkit: images, the interface
// pointer, the event pump, the key reader, text and the shaded box.
#include "uikit.h"
#include "frame.h"
#include "cmn/backbuf.h"
#include "cmn/bldtbl.h"
#include "cmn/createw.h"
#include "cmn/files.h"
#include "cmn/getargb.h"
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "cmn/loadshp.h"
#include "cmn/mouse.h"
#include "cmn/savetga.h"
#include "font/textman.h"
#include "pc/intr.h"
#include "pc/machine.h"
#include "tga/drawrect.h"
#include "tga/movdfl.h"
#include "tga/scale.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

// Image slots indexed by the UI_IMAGE numbering. load_ui_shapes fills each from the tag at the
// same index, and slots whose tag is null stay null.
SHAPE_HEADER *ui_image[UI_IMAGES];
// After load_ui_shapes, this and pointer_shape alias slots UI_BACK and UI_MOUSE.
SHAPE_HEADER *background_image;
SHAPE_HEADER *pointer_shape;
// A window the size of the pointer image, with the same hot spot. move_pointer, hide_pointer and
// pointer_erase restore the screen from it at the pointer's old position.
WINDOW_HEADER *pointer_saveunder;
// Visibility count. show_pointer raises it only while it is 0 or less, so it caps at 1, and each
// hide_pointer lowers it. After two hides from 1 the count is -1, so two shows are needed before
// the pointer is drawn again.
int16_t pointer_shown;
int32_t mouse_buttons, mouse_x, mouse_y;
// Set to 1 only during the event_pump call in which a fourth quick button edge completed a double
// click. Every pump clears it first.
int16_t double_click;
// Counts left button edges in the current sequence, presses and releases alike. Four edges mean
// press, release, press, release.
int16_t click_count;
// Ticks summed over the sequence's edges. Starting at 500 keeps the first edge after start-up from
// joining a sequence, since 500 plus any elapsed time is not under 75.
int16_t click_time = 500;
int16_t last_click_x, last_click_y;
// Scan code of the key being repeated, or 0 when none is. repeat_delay is the wait before the next
// repeat, and repeat_time is the ticks gathered towards it.
uint16_t held_key;
uint16_t repeat_delay;
uint16_t repeat_time;
// While this is 0, read_key still consumes the pending byte but returns 0 and forgets the held
// key.
uint8_t key_input_enabled = 1;

namespace
{

// The tags in the order of UI_IMAGE; the choice button's two looks are
// located twice, into two pairs of slots. Null: a slot left empty.
const char *const uitags[UI_IMAGES] = {
    "back", "mous", "exi ", "dexi",  "dos ",  "ddos",  "pla ",  "dpla", "ok  ", "dok ", "4but",
    "d4bu", "x4bu", "dx4b", "hvd3",  "hvd4",  "hvd1",  "hvd2",  "fea3", "fea4", "fea1", "fea2",
    "can ", "dcan", "tes ", "dtes",  "ad  ",  "dad ",  "rec ",  "drec", "rec ", "drec", "xrec",
    "dxre", "xrec", "dxre", "max ",  "dmax",  "xmax",  "dxma",  "ins ", "dins", "thum", "up  ",
    "dup ", "down", "ddow", nullptr, nullptr, nullptr, nullptr,
};

// The interface colour numbers and their palette indices.
const struct {
    // number is the interface colour callers pass to set_text_colour; index is the palette entry
    // it selects.
    int number;
    uint32_t index;
} uicolours[] = {{0, 0}, {4, 251}, {8, 196}, {14, 121}, {15, 77}};

// Shading darkens to this fraction (16.16) of a colour.
constexpr int32_t SHADEFACTOR = 0x947A;

// Timer reading taken at each stopwatch's last read or restart.
uint32_t stopwatch[STOPWATCHES];
// Pointer position from the last pump without Alt+Ctrl held. While those keys are held,
// show_coordinates measures from where they were pressed.
int16_t anchor_x, anchor_y;
// Left button state at the last edge seen by track_double_click.
int previous_left;
// Whether Alt+S was down on the previous pump, so holding the pair saves only once.
int screenshot_held;
uint8_t uishadetable[256];

// Puts every piece of state back to its initial value, including click_time's 500. It is handed to
// PC_RESET on the next line.
void resetuikit()
{
    for (SHAPE_HEADER *&s : ui_image)
        s = nullptr;
    background_image = pointer_shape = nullptr;
    pointer_saveunder = nullptr;
    pointer_shown = 0;
    mouse_buttons = mouse_x = mouse_y = 0;
    double_click = click_count = 0;
    click_time = 500;
    last_click_x = last_click_y = 0;
    held_key = repeat_delay = repeat_time = 0;
    key_input_enabled = 1;
    for (uint32_t &s : stopwatch)
        s = 0;
    anchor_x = anchor_y = 0;
    previous_left = 0;
    screenshot_held = 0;
}
PC_RESET uikitreset(resetuikit);

// keydown is indexed by scan code: 0x38 is Alt, 0x1D is Ctrl, and 0x2A and 0x36 are the two Shift
// keys.
int alt_down()
{
    return keyboard.keydown[0x38];
}
int ctrl_down()
{
    return keyboard.keydown[0x1D];
}
int shift_down()
{
    return keyboard.keydown[0x2A] || keyboard.keydown[0x36];
}

// Alt+C: the palette in order, 256 squares on a black bar at the bottom.
void show_palette_bar()
{
    // The bar is drawn on the screen window whatever window is current, and the caller's window is
    // restored afterwards.
    WINDOW_HEADER saved = curwindow;
    setscreenwindow();
    fillrect(31, 474, 578, 4, 0);
    // Draws sixteen groups of sixteen 2-pixel squares. Group h starts at x 32 + 36h, so each group
    // is 32 pixels wide with 4 pixels between groups. The last square, colour 255, lands at x 602,
    // inside the black bar.
    for (int h = 0; h < 16; h++)
        for (int l = 0; l < 16; l++)
            fillrect(32 + 36 * h + 2 * l, 475, 2, 2, (uint32_t)(16 * h + l));
    setwindow(&saved);
}

// Alt+S: the first free "c:\SCREEN<n>.TGA" receives the current window.
// Holding the keys saves one picture, not one a frame.
void save_screenshot()
{
    char name[32];
    int n = 0;
    // Tries names from SCREEN0 upward, stopping at the first that does not exist or after 10000
    // tries. n is advanced after each name is formatted, so name holds the last name tried.
    do
        std::snprintf(name, sizeof name, "c:\\SCREEN%d.TGA", n++);
    while (fileexists(name) && n < 10000);
    if (savewindowtga(name))
        draw_text(10, 10, "Saved %s", name);
    else
        draw_text(10, 10, "Save %s failed.", name);
}

// Alt+Ctrl: the pointer's position at the top left, and its distance from
// the anchor at the top right.
void show_coordinates()
{
    // One box is drawn twice. On the first pass it gets the absolute position and is copied to x
    // 0. On the second it gets the right-aligned offset and is copied to x 510, so its 130 pixels
    // end at the screen's 640 edge.
    int height = gettextheight() + 10;
    WINDOW_HEADER saved = curwindow;
    WINDOW_HEADER *box = newwindow(130, height, 0);
    for (int side = 0; side < 2; side++) {
        setwindow(box);
        clearwindow(0);
        set_text_colour(15);
        if (side == 0)
            draw_text(10, 3, "%d, %d", mouse_x, mouse_y);
        else
            draw_text_aligned(130, 3, 2, "%d, %d", mouse_x - anchor_x, mouse_y - anchor_y);
        setwindow(&saved);
        drawshape(windowshape(box), side == 0 ? 0 : 510, 0);
    }
    deletewindow(box);
}

void developer_keys()
{
    if (ctrl_down() && shift_down()) showbackbuffer();
    int s_down = keyboard.keydown[0x1F];
    if (alt_down() && keyboard.keydown[0x2E]) show_palette_bar();
    // Saves only on the pump where Alt+S becomes held, because screenshot_held records the
    // previous pump's state.
    if (alt_down() && s_down && !screenshot_held) save_screenshot();
    screenshot_held = alt_down() && s_down;
    // While Alt+Ctrl is held the anchor stays frozen; otherwise it follows the pointer on every
    // pump.
    if (alt_down() && ctrl_down()) {
        show_coordinates();
    } else {
        anchor_x = (int16_t)mouse_x;
        anchor_y = (int16_t)mouse_y;
    }
}

// Reacts only to changes in the left button, where t is the ticks since the previous edge. An edge
// joins the sequence only if the summed time stays under 75 and the pointer moved at most 2 pixels
// either way; otherwise the sequence restarts from this edge. For example, a press followed by a
// release 10 ticks later, a press 15 later and a release 12 later sums to 37, so the fourth edge
// sets double_click.
void track_double_click()
{
    int left = mouse_buttons & 1;
    if (left != previous_left) {
        int16_t t = read_stopwatch(SW_CLICK);
        int near = std::abs(mouse_x - last_click_x) <= 2 && std::abs(mouse_y - last_click_y) <= 2;
        if (!(click_time + t < 75 && near)) {
            click_count = 0;
            click_time = 0;
            // Reading again restarts the stopwatch, so the new sequence starts from almost 0
            // ticks.
            t = read_stopwatch(SW_CLICK);
        }
        click_count++;
        click_time = (int16_t)(click_time + t);
        if (click_count == 4) {
            click_count = 0;
            double_click = 1;
        }
        last_click_x = (int16_t)mouse_x;
        last_click_y = (int16_t)mouse_y;
        previous_left = left;
    }
    // A sequence starts with a press.
    if ((click_count & 1) && !left) click_count = 0;
}

// The pointer from (ox, oy) to the mouse position in the current window.
void move_pointer(int ox, int oy)
{
    // Moves the pointer image from its old hot spot (ox, oy) to (mouse_x, mouse_y). A move larger
    // than the pointer's width or height cannot overlap the old position. In that case the old
    // spot is restored and the pointer drawn at the new one directly.
    SHAPE_HEADER *saved = windowshape(pointer_saveunder);
    int w = pointer_shape->width, h = pointer_shape->height;
    int cx = pointer_shape->cx, cy = pointer_shape->cy;
    int x = mouse_x, y = mouse_y;
    if (std::abs(x - ox) > w || std::abs(y - oy) > h) {
        drawshapehot(saved, ox, oy);
        moveshapehot(saved, x, y);
        drawshapetranshot(pointer_shape, x, y);
        return;
    }
    // A short move: the old and new pointer rectangles together, put right
    // off the screen and drawn back in one blit, so the pointer never
    // flickers.
    int left = (ox < x ? ox : x) - cx, right = (ox > x ? ox : x) - cx + w;
    int top = (oy < y ? oy : y) - cy, bottom = (oy > y ? oy : y) - cy + h;
    // The union of both rectangles is clamped to the 640 by 480 screen. For example, a 16 by 16
    // pointer with hot spot (0, 0) moving from (100, 100) to (103, 101) gives left 100, right 119,
    // top 100 and bottom 117, a 20 by 18 window.
    if (left < 0) left = 0;
    if (top < 0) top = 0;
    if (right > 640) right = 640;
    if (bottom > 480) bottom = 480;
    if (right < left || bottom < top) return;
    WINDOW_HEADER previous = curwindow;
    WINDOW_HEADER *composite = newwindow(right - left + 1, bottom - top + 1, 0);
    moveshape(windowshape(composite), left, top);
    setwindow(composite);
    drawshapehot(saved, ox - left, oy - top);
    moveshapehot(saved, x - left, y - top);
    drawshapetranshot(pointer_shape, x - left, y - top);
    setwindow(&previous);
    drawshape(windowshape(composite), left, top);
    deletewindow(composite);
}

} // namespace

// Returns the ticks since the stopwatch was last read or restarted, and restarts it. Unsigned
// subtraction keeps the difference right across a timer wrap. The result is cut to 16 bits, so
// intervals are meaningful only below 32768 ticks.
int16_t read_stopwatch(int n)
{
    uint32_t now = gettimerticks();
    int16_t ticks = (int16_t)(uint16_t)(now - stopwatch[n]);
    stopwatch[n] = now;
    return ticks;
}

void restart_stopwatch(int n)
{
    stopwatch[n] = gettimerticks();
}

// Must run before any pointer or box call. The background and pointer are located first, because
// pointer_saveunder is sized from the pointer image, and then the remaining tags are located. The
// function installs the background's 6-bit palette and builds the shade table from it. It ends
// with the pointer shown (pointer_shown 1) on the back buffer.
void load_ui_shapes(const void *bank)
{
    const SHAPE_FILE *file = (const SHAPE_FILE *)bank;
    ui_image[UI_BACK] = locateshape(file, uitags[UI_BACK]);
    ui_image[UI_MOUSE] = locateshape(file, uitags[UI_MOUSE]);
    background_image = ui_image[UI_BACK];
    pointer_shape = ui_image[UI_MOUSE];
    pointer_saveunder = newwindow(pointer_shape->width, pointer_shape->height, 0);
    windowshape(pointer_saveunder)->cx = pointer_shape->cx;
    windowshape(pointer_saveunder)->cy = pointer_shape->cy;
    for (int i = UI_MOUSE + 1; i < UI_IMAGES; i++)
        ui_image[i] = uitags[i] ? locateshape(file, uitags[i]) : nullptr;

    // The background's palette is the screen's: 256 six-bit entries 16
    // bytes into the record its header leads to.
    const SHAPE_HEADER *palette = findshapepalette(background_image);
    // A missing palette, or one of another type, stops the program through fatalerror.
    if (!palette || palette->type != SHAPE_PAL6)
        fatalerror("load_ui_shapes - NO PALETTE ON THE BACKGROUND IMAGE\n");
    const uint8_t *triplets = (const uint8_t *)palette + SHAPERECORDHEADER;
    setpalette6(0, 256, triplets);
    // The shade table is built from the same triplets, so the darkened colours are chosen from
    // this palette at SHADEFACTOR.
    makeshademap(SHADEFACTOR, triplets, uishadetable);
    setshadetable(uishadetable);
    initinversetbl();
    set_text_colour(15);

    usebackbuffer();
    show_pointer();
    setscreenwindow();
}

// Sets the count to 0 without erasing anything and drops any click sequence. The next show_pointer
// then draws afresh.
void reset_pointer()
{
    pointer_shown = 0;
    click_count = 0;
}

void reset_clicks()
{
    click_count = 0;
}

// Only the step from 0 to 1 draws. It rereads the mouse first, so the pointer appears where the
// mouse is now.
void show_pointer()
{
    if (mouse_present && pointer_shown == 0) {
        int b, x, y;
        getmouse(&b, &x, &y);
        mouse_x = x;
        mouse_y = y;
        moveshapehot(windowshape(pointer_saveunder), mouse_x, mouse_y);
        drawshapetranshot(pointer_shape, mouse_x, mouse_y);
    }
    if (pointer_shown <= 0) pointer_shown++;
}

// Only the step from 1 to 0 erases, restoring the saved pixels at the last drawn position.
void hide_pointer()
{
    pointer_shown--;
    if (mouse_present && pointer_shown == 0)
        drawshapehot(windowshape(pointer_saveunder), mouse_x, mouse_y);
}

// pointer_draw and pointer_erase act only while the pointer is fully shown, that is, while the
// count is 1.
void pointer_draw()
{
    if (!mouse_present || pointer_shown != 1) return;
    moveshapehot(windowshape(pointer_saveunder), mouse_x, mouse_y);
    drawshapetranshot(pointer_shape, mouse_x, mouse_y);
}

void pointer_erase()
{
    if (!mouse_present || pointer_shown != 1) return;
    drawshapehot(windowshape(pointer_saveunder), mouse_x, mouse_y);
}

// Copies one rectangle of the back buffer to the screen with the pointer in it. It then erases the
// pointer again, so the back buffer stays free of it for the next drawing. Arguments run x1, x2,
// y1, y2, the order setclip takes.
void present_rect(int16_t x1, int16_t x2, int16_t y1, int16_t y2)
{
    usebackbuffer();
    setclip(0, 640, 0, 480);
    pointer_draw();
    setwindowclip(&screenwindow, x1, x2, y1, y2);
    showbackbuffer();
    usebackbuffer();
    pointer_erase();
    setwindowclip(&screenwindow, 0, 640, 0, 480);
}

// Call once per frame. It reads the mouse, handles the developer keys and, while the pointer is
// shown, tracks clicks and moves the pointer. It returns the button bits, with bit 0 the left
// button.
int32_t event_pump()
{
    double_click = 0;
    int ox = mouse_x, oy = mouse_y;
    int b, x, y;
    getmouse(&b, &x, &y);
    mouse_buttons = b;
    mouse_x = x;
    mouse_y = y;
    developer_keys();
    // With no mouse or a hidden pointer, clicks are not tracked and the pointer is not moved,
    // though position and buttons are still updated.
    if (!mouse_present || pointer_shown <= 0) return mouse_buttons;
    track_double_click();
    if (mouse_x != ox || mouse_y != oy) move_pointer(ox, oy);
    return mouse_buttons;
}

// Looks the scan code up in the first keyboard table. An entry of 0x80 or more becomes (entry -
// 0x80) in the high byte, so 0x85 gives 0x0500; other entries are returned as they are. Codes
// beyond the table give 0.
uint16_t scan_to_key(uint16_t scan)
{
    if (scan >= sizeof keyboard.tables[0]) return 0;
    uint8_t entry = keyboard.tables[0][scan];
    return entry >= 0x80 ? (uint16_t)((entry - 0x80) << 8) : entry;
}

uint16_t read_key()
{
    int flags = pcsaveflags();
    uint8_t scan = keyboard.lastbyte;
    keyboard.lastbyte = 0;
    pcrestoreflags(flags);
    if (!key_input_enabled) {
        held_key = 0;
        return 0;
    }
    // Modifier scan codes are dropped, so Alt, Ctrl and Shift never return or repeat a key by
    // themselves.
    if (scan == 0x1D || scan == 0x2A || scan == 0x36 || scan == 0x38) scan = 0;
    // A new press (bit 7 clear) of a key other than the one held returns at once and arms the
    // repeat with a 40-tick delay. After that, each repeat needs more than 7 further ticks.
    // Pressing the held key again counts as holding it.
    if (scan && !(scan & 0x80) && scan != held_key) {
        held_key = scan;
        repeat_delay = 40;
        repeat_time = 0;
        restart_stopwatch(SW_KEY);
        return scan_to_key(held_key);
    }
    if (!held_key) return 0;
    // Releasing the held key ends the repeating.
    if (!keyboard.keydown[held_key & 0x7F]) {
        held_key = 0;
        return 0;
    }
    repeat_time = (uint16_t)(repeat_time + read_stopwatch(SW_KEY));
    if (repeat_time <= repeat_delay) return 0;
    repeat_delay = 7;
    repeat_time = 0;
    return scan_to_key(held_key);
}

void wait_key_release(uint16_t scan)
{
    // A key held for a minute no longer holds the screen.
    uint32_t start = gettimerticks();
    while (keyboard.keydown[scan & 0x7F] && getticksince(start) < 6000)
        pcidle();
}

// Colour numbers missing from uicolours, such as 1, leave the text colour unchanged.
void set_text_colour(int n)
{
    for (const auto &c : uicolours)
        if (c.number == n) textcolour(c.index, 255);
}

// An align of 1 centres on x and 2 right-aligns on x; any other value keeps x as the left edge.
// Centring rounds the half width up, so width 51 centred at x 100 starts at 74.
int aligned_x(int x, int width, int align)
{
    if (align == 1) return x - (width + 1) / 2;
    if (align == 2) return x - width;
    return x;
}

// Formats into 256 bytes, truncating longer output, then draws at (x, y) with the current text
// colour.
void draw_text(int16_t x, int16_t y, const char *format, ...)
{
    char text[256];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    drawtextat(text, x, y);
}

void draw_text_aligned(int16_t x, int16_t y, int16_t align, const char *format, ...)
{
    char text[256];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    drawtextat(text, aligned_x(x, gettextwidth(text), align), y);
}

// Uppercases one byte: ASCII a to z directly, and the listed bytes above 0x7F to their listed
// result. Any other byte comes back unchanged.
char upper_char(char c)
{
    static const struct {
        uint8_t from;
        char to;
    } letters[] = {
        {0x81, '\x9A'}, {0x84, '\x8E'}, {0x86, '\x8F'}, {0x94, '\x99'}, {0xA4, '\xA5'}, {0x82, 'E'},
        {0x88, 'E'},    {0x89, 'E'},    {0x8A, 'E'},    {0x85, 'A'},    {0xA0, 'A'},    {0x87, 'C'},
        {0x8B, 'I'},    {0x8C, 'I'},    {0x8D, 'I'},    {0xA1, 'I'},    {0x93, 'O'},    {0x95, 'O'},
        {0xA2, 'O'},    {0x96, 'U'},    {0xA3, 'U'},
    };
    uint8_t u = (uint8_t)c;
    if (u >= 'a' && u <= 'z') return (char)(u - 'a' + 'A');
    for (const auto &l : letters)
        if (l.from == u) return l.to;
    return c;
}

// Writes the uppercased text to destination, or over source when destination is null. It returns
// the address of the terminating zero, so further text can be appended there. destination needs
// room for the source length plus one.
char *upper_text(char *source, char *destination)
{
    char *out = destination ? destination : source;
    int i = 0;
    for (; source[i]; i++)
        out[i] = upper_char(source[i]);
    out[i] = 0;
    return out + i;
}

// Corners are inclusive, so x1 10 and x2 19 give a width of 10, and a box with x2 < x1 or y2 < y1
// draws nothing. The box is built off screen as colour 254 with a 1-pixel border in the given
// colour, and scaleshade then draws it at (x1, y1).
void draw_shaded_box(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t border)
{
    int w = x2 - x1 + 1, h = y2 - y1 + 1;
    if (w <= 0 || h <= 0) return;
    WINDOW_HEADER previous = curwindow;
    WINDOW_HEADER *box = newwindow(w, h, 0);
    setwindow(box);
    clearwindow(254);
    fillrect(0, 0, 1, h, border);
    fillrect(w - 1, 0, 1, h, border);
    fillrect(1, 0, w - 2, 1, border);
    fillrect(1, h - 1, w - 2, 1, border);
    setwindow(&previous);
    // 254 darkens through the shade table, 255 is left out.
    uint8_t saved[256], same[256];
    getremaptable(saved);
    for (int i = 0; i < 256; i++)
        same[i] = (uint8_t)i;
    // An identity remap is installed while drawing, so the box's colours reach scaleshade
    // unchanged. The caller's remap is put back afterwards.
    setremaptable(same);
    scaleshade(w, h, windowshape(box), x1, y1);
    setremaptable(saved);
    deletewindow(box);
}
