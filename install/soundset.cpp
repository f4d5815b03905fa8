// soundset.cpp - the sound card's detection, set-up screen and test.
#include "soundset.h"
#include "buttons.h"
#include "frame.h"
#include "libinst.h"
#include "mainmenu.h"
#include "readme.h"
#include "state.h"
#include "texts.h"
#include "uikit.h"
#include "cmn/backbuf.h"
#include "cmn/cdstream.h"
#include "cmn/createw.h"
#include "cmn/debug.h"
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "cmn/memman.h"
#include "font/textman.h"
#include "pc/intr.h"
#include "pc/machine.h"
#include "sound/sound.h"
#include "sound/sounddrv.h"
#include "tga/movdfl.h"

// Holds the sound set-up screen's state and drives its loop: sound_setup reads keys and the mouse,
// moves the selection over the seven rows, and redraws only the list or the message band when
// something changes. Rows map to driver numbers through card_driver, and autodetect_sound maps
// back with the inverse table, so driver 3 is row 1 and card_driver[1] is 3. The detected type is
// cached in detected_type, so card_detection runs at most once per run. The test builds a stream,
// starts the driver, plays a sample and then undoes all three.
const int8_t card_driver[CARDROWS] = {0, 3, 4, 5, 1, 2, 6};
int32_t detected_type = NOT_DETECTED;
int16_t sound_list_x;

namespace
{

void resetsoundset()
{
    // Putting back the sentinel lets the next run detect again; putting back card_detection undoes
    // any replacement of the detection routine.
    detected_type = NOT_DETECTED;
    sound_list_x = 0;
    card_detection = detectsoundcard;
}
PC_RESET soundsetreset(resetsoundset);

enum { ID_TEST = 14, ID_AUTODETECT = 15 };
BUTTON test_button, autodetect_button;

// Repaints the message band at y 385 to 405 from the background in the back buffer, then widens
// the clip again so later drawing is not cut to the band.
void clear_line_area()
{
    usebackbuffer();
    setclip(0, 640, 385, 405);
    drawshape(background_image, 0, 0);
    setclip(0, 640, 0, 480);
}

void show_line_area()
{
    present_rect(0, 640, 385, 405);
    setscreenwindow();
}

// Redraws the list in the back buffer and copies only its rectangle to the screen, which leaves
// the buttons and title untouched.
void show_list(int16_t selected)
{
    usebackbuffer();
    draw_sound_list(selected);
    present_rect(sound_list_x, (int16_t)(640 - sound_list_x + 1), 135, 386);
    setscreenwindow();
}

// Acts only on a change of state, so holding the same row does not redraw the Test button each
// pass; row 0 disables it and any other row enables it.
void set_test_enabled(int16_t selected)
{
    if (selected == 0 && test_button.enabled) {
        disable_button(&test_button, 1);
        setscreenwindow();
    } else if (selected != 0 && !test_button.enabled) {
        test_button.enabled = 1;
        test_button.dirty = 1;
        draw_dirty_buttons(1);
    }
}

// Builds the whole screen, both on entry and after the readme has drawn over it. The standard
// buttons are relabelled OK and Cancel here.
void build_screen()
{
    flush_input();
    reset_clicks();
    reset_buttons(1);
    enable_std_buttons();
    ok_button.label = button_label(LABEL_OK);
    exit_button.label = button_label(LABEL_CANCEL);
    exit_button.up_image = ui_image[UI_CANCEL];
    exit_button.pressed_image = ui_image[UI_CANCEL_DOWN];
    add_button(&test_button, 197, 446, ID_TEST, 0x14, 0, 0, ui_image[UI_TEST],
               ui_image[UI_TEST_DOWN], nullptr, nullptr, &background_image,
               button_label(LABEL_TEST), 0);
    add_button(&autodetect_button, 374, 446, ID_AUTODETECT, 0x1E, 0, 0, ui_image[UI_AUTODETECT],
               ui_image[UI_AUTODETECT_DOWN], nullptr, nullptr, &background_image,
               button_label(LABEL_AUTODETECT), 0);
    usebackbuffer();
    drawshape(background_image, 0, 0);
    draw_title();
    draw_help_lines(405);
    setfont(font_mid_small);
    set_text_colour(15);
    draw_text(40, 90, "%s", msg(MSG_SELECTCARD));
    draw_sound_list(souncard);
    draw_buttons(1);
    present_rect(0, 640, 0, 480);
    // "None" has no test.
    if (souncard == 0) disable_button(&test_button, 1);
    setscreenwindow();
}

// A key or a mouse button.
int key_or_button()
{
    // The low three bits of the mouse state are its buttons; key slots 1 to 127 are scanned, and
    // slot 0 is skipped.
    if (sysconfig.mousebuttons & 7) return 1;
    for (int i = 1; i < 128; i++)
        if (keyboard.keydown[i]) return 1;
    return 0;
}

// Waits, bounded, until no key or mouse button is down.
void wait_input_released()
{
    // Bounded at 6000 ticks so that a stuck key cannot hang the screen.
    uint32_t start = gettimerticks();
    while (getticksince(start) < 6000) {
        event_pump();
        if (!key_or_button()) return;
        pcidle();
    }
}

// Waits, bounded, for a key or a mouse button.
void wait_input()
{
    uint32_t start = gettimerticks();
    while (getticksince(start) < 6000) {
        event_pump();
        if (key_or_button()) return;
        pcidle();
    }
}

// The sample through the card; the stream's sound chunks go to the audio
// stream player until the stream runs dry, then the sample plays out.
void play_sample(STREAM_CONTEXT *stream)
{
    // A failed stream start is only logged: the loop below still runs and ends when no chunk ever
    // arrives.
    if (!playstream(stream, "sound\\check.asf") ||
        openaudiostream(stream, 30, 200, SndBufSize, 0) < 1)
        printdebug("Stream init failed\n");
    set_text_colour(14);
    usebackbuffer();
    setfont(font_small);
    draw_text(50, 385, "%s", msg(MSG_PLAYING));
    draw_text_aligned(590, 385, 2, "%s", msg(MSG_PRESSTOSTOP));
    show_line_area();
    int32_t voice = playaudiostream(15);
    setmastervolume(127);
    setsoundvolume(voice, 127);
    // The state is 0 before the first chunk, 1 while chunks are fed, and 2 once the stream has run
    // dry. In state 2, 500 more ticks let the queued audio play out before the voice is stopped.
    int state = 0;
    uint32_t dry = 0;
    uint32_t start = gettimerticks();
    // A stream that never ends stops after ten minutes.
    while (getticksince(start) < 60000) {
        streamreader();
        // A key stops the voice inside stop_test_on_key, so this return skips the stop below.
        if (stop_test_on_key(voice)) return;
        if (state < 2) {
            STREAM_CHUNK *chunk = getstreamchunk(stream);
            if (state == 0 && chunk != STREAM_NOCHUNK) state = 1;
            if (state == 1 &&
                (chunk == STREAM_NOCHUNK || chunk == STREAM_ENDED || chunk == STREAM_FAILED)) {
                state = 2;
                dry = gettimerticks();
            }
            if (chunk != STREAM_NOCHUNK && chunk != STREAM_ENDED && chunk != STREAM_FAILED)
                addaudiochunk(chunk);
        } else if (getticksince(dry) >= 500) {
            break;
        }
        serviceaudiostream();
        pcidle();
    }
    stopsound(voice);
    uint32_t stop = gettimerticks();
    while (!sounddone(voice) && getticksince(stop) < 500)
        pcidle();
}

void sound_test(int16_t selected)
{
    // The driver of the row is set before initsound, so the test uses the card on show rather than
    // the saved one.
    DDrvType = card_driver[selected];
    db_printf("SndTest:Start\n");
    disable_button(&test_button, 1);
    setscreenwindow();
    int32_t largest = getlargestfreeram();
    int32_t result = SOUND_FAILURE;
    STREAM_CONTEXT *stream = nullptr;
    // Neither the stream nor the driver is started without room for the whole sound buffer. The
    // RAM message shows 100K as its need because 102400 / 1024 is 100.
    if (largest >= SndBufSize) {
        stream = createstream(SndBufSize, 2048, MB_HIGH);
        result = initsound(-1, DDrvType);
    } else {
        db_printf("SndTest:Not enough ram\n");
        db_printf(" largestunused() = %d\n", (int)largest);
        db_printf(" SndBufSize      = %d\n", (int)SndBufSize);
    }
    clear_line_area();
    if (result >= 0) {
        play_sample(stream);
    } else {
        set_text_colour(14);
        setfont(font_small);
        if (largest < SndBufSize)
            draw_text(50, 385, "Not Enough RAM for Sound Test (Have %dK Need %dK)",
                      (int)(largest / 1024), 100);
        else
            draw_text(50, 385, "Card not detected. ");
        draw_text_aligned(590, 385, 2, "%s", msg(MSG_PRESSKEY));
        show_line_area();
        // The release comes first so that the click which pressed Test does not count as the key
        // that dismisses the message.
        wait_input_released();
        wait_input();
    }
    wait_input_released();
    clear_line_area();
    show_line_area();
    // The teardown runs only when a stream was created, which is the only case in which initsound
    // was called.
    if (stream) {
        restoresound();
        closeaudiostream();
        delstream(stream);
    }
    test_button.enabled = 1;
    test_button.dirty = 1;
    draw_dirty_buttons(1);
}

} // namespace

// Can be pointed at another routine; the reset points it back at detectsoundcard.
int32_t (*card_detection)() = detectsoundcard;

void autodetect_sound()
{
    db_printf("AutoDet:Start\n");
    stopallsounds();
    // Only the first call detects. A result outside 1 to 6 falls to row 0 with driver 0, so a
    // detected 2 gives row 5 and driver 2, and card_driver[5] is 2 again.
    if (detected_type == NOT_DETECTED) detected_type = card_detection();
    int row = detected_type >= 1 && detected_type <= 6 ? (int)detected_type : 0;
    static const int8_t row_of[7] = {0, 4, 5, 1, 2, 3, 6};
    DDrvType = row ? detected_type : 0;
    souncard = row_of[row];
    db_printf("AutoDet:End\n");
    db_printf(" DDrvType = %d\n", (int)DDrvType);
    db_printf(" souncard = %d\n", (int)souncard);
}

void set_sound_list_x()
{
    setfont(font_medium);
    int widest = 0;
    for (int i = 0; i < CARDROWS; i++) {
        int w = gettextwidth(menu_item(ITEM_FIRSTCARD + i));
        if (w > widest) widest = w;
    }
    // Centres the list on x 310 by its widest label: a widest label of 200 gives x 210, and the
    // list then spans 210 to 430.
    sound_list_x = (int16_t)(310 - widest / 2);
}

void draw_sound_list(int16_t selected)
{
    // Saves the window because setclip changes it, then restores it before the box and the text
    // are drawn at full size.
    WINDOW_HEADER saved = curwindow;
    setclip(sound_list_x, 640 - sound_list_x + 1, 135, 386);
    drawshape(background_image, 0, 0);
    setwindow(&saved);
    draw_shaded_box(sound_list_x, 135, (int16_t)(640 - sound_list_x), 385, 8);
    setfont(font_medium);
    for (int i = 0; i < CARDROWS; i++) {
        set_text_colour(0);
        // Each label first goes 2 pixels right and 2 down in colour 0 as a shadow, then in place
        // in colour 14 when selected or 15 when not; rows are 35 pixels apart, so row 6 is at y
        // 355.
        draw_text_aligned(322, (int16_t)(145 + 35 * i + 2), 1, "%s", menu_item(ITEM_FIRSTCARD + i));
        set_text_colour(i == selected ? 14 : 15);
        draw_text_aligned(320, (int16_t)(145 + 35 * i), 1, "%s", menu_item(ITEM_FIRSTCARD + i));
    }
}

int stop_test_on_key(int32_t voice)
{
    if (!key_or_button()) return 0;
    stopsound(voice);
    uint32_t start = gettimerticks();
    // Waits up to 500 ticks for the voice to finish, so the caller can close the stream after it.
    while (!sounddone(voice) && getticksince(start) < 500)
        pcidle();
    return 1;
}

int sound_setup()
{
    int16_t selected = souncard;
    int16_t top = 0, scrolled = 0, hit = 0, drag = 0;
    build_screen();
    for (;;) {
        uint16_t key = read_key();
        int32_t buttons = event_pump();
        int16_t id = update_buttons();
        draw_dirty_buttons(1);
        int16_t before = selected;
        switch (key) {
        // Up and Down wrap around, so Up on row 0 goes to row 6.
        case KEY_UP: selected = (int16_t)(selected > 0 ? selected - 1 : CARDROWS - 1); break;
        case KEY_DOWN: selected = (int16_t)(selected < CARDROWS - 1 ? selected + 1 : 0); break;
        case KEY_HOME:
        case KEY_PGUP: selected = 0; break;
        case KEY_END:
        case KEY_PGDN: selected = CARDROWS - 1; break;
        default: break;
        }
        if (buttons & 1) {
            // Once the hit test leaves drag at 0 it becomes 1, which stops a held button from
            // re-testing the list until release puts it back to 0.
            if (drag != 1) {
                setfont(font_medium);
                list_hit_test(&selected, &top, &scrolled, CARDROWS, CARDROWS, 145, 35, sound_list_x,
                              (int16_t)(640 - sound_list_x), &hit, &drag, 1);
                if (drag == 0) drag = 1;
            }
        } else {
            drag = 0;
        }
        if (selected != before) {
            souncard = selected;
            show_list(selected);
            set_test_enabled(selected);
        }
        if (key == KEY_ENTER || id == ID_OK || (double_click && hit > 0)) {
            souncard = selected;
            DDrvType = card_driver[selected];
            return ID_OK;
        }
        // Cancel stores the row and then lets autodetect_sound overwrite souncard and DDrvType
        // with the cached detection, so the detected card wins over the choice.
        if (key == KEY_ESC || id == ID_EXIT) {
            souncard = selected;
            DDrvType = card_driver[selected];
            autodetect_sound();
            return ID_EXIT;
        }
        // The readme draws over the whole screen, so the screen is rebuilt after it.
        if (key == KEY_F1) {
            view_readme();
            build_screen();
        }
        if (id == ID_AUTODETECT) {
            autodetect_sound();
            selected = souncard;
            show_list(selected);
            set_test_enabled(selected);
        }
        if (id == ID_TEST && selected != 0) sound_test(selected);
        pcidle();
    }
}
