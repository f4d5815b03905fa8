// options.cpp - the install options and destination screen.
#include "options.h"
#include "buttons.h"
#include "dosutil.h"
#include "frame.h"
#include "instdata.h"
#include "mainmenu.h"
#include "readme.h"
#include "state.h"
#include "texts.h"
#include "uikit.h"
#include "cmn/backbuf.h"
#include "cmn/cdrom.h"
#include "cmn/createw.h"
#include "cmn/debug.h"
#include "cmn/files.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "font/textman.h"
#include "pc/machine.h"
#include "tga/movdfl.h"

#include <cstdio>
#include <cstring>

// Set by compute_sizes as the chosen install plus the chosen play-by-play level;
// show_space_required draws its label in colour 4 instead of 15 when it is above free_kb.
int32_t spaceneeded;
// Index 0, 1, 2 hold install_type 3, 1, 2 in that order; compute_sizes fills them and
// make_option_labels reads them with the same mapping.
int32_t install_sizes[3];
// Holds the answer ask_overwrite gave for the last path that was already a folder; resetoptions
// clears it.
int32_t overwrite_ok;

namespace
{

// insert_char refuses a character once destpath holds 53, so destpath needs room for 54 bytes with
// its terminating zero.
constexpr int MAXPATH = 53;
constexpr int DEFDESTTRIES = 16; // probe names tried on one drive at most

// The seven option buttons get ids 30 to 36 in table order; install_options subtracts this to find
// the entry again.
enum { ID_OPTION = 30 };

// The seven option buttons: the play-by-play levels, then the install types.
struct OPTION {
    BUTTON button;
    const char *name;
    int16_t x, y;
    uint16_t accelerator;
    int group; // 0 play-by-play, 1 install type
    // For group 0 the CalPbyPInstall level the button sets, with 3 standing for every level
    // outside 0 to 2; for group 1 the install_type it sets, with 3 the minimum.
    int value;
};
// The left column (x 20) is the play-by-play group and the right column (x 459) the install types;
// the labels are rebuilt by make_option_labels whenever a usable drive is shown.
OPTION options[7] = {
    {{}, "1. None", 20, 159, 0x02, 0, 3}, {{}, "2. Min", 20, 194, 0x03, 0, 0},
    {{}, "3. Rec", 20, 229, 0x04, 0, 1},  {{}, "4. Max", 20, 264, 0x05, 0, 2},
    {{}, "5. Min", 459, 159, 0x06, 1, 3}, {{}, "6. Rec", 459, 194, 0x07, 1, 1},
    {{}, "7. Max", 459, 229, 0x08, 1, 2},
};
// One buffer per button, pointed to by its label, so the text stays valid as long as the button is
// drawn.
char option_labels[7][40];

// The last free_space_kb reading; 0 until a usable drive has been read.
int free_kb;
// The insertion point in destpath, from 0 up to its length.
int cursor;
// Where check_destination's scan stopped; show_check_message moves the cursor there for codes 5, 6
// and 9.
int16_t path_stop;

int default_overwrite_question(const char *path);

// Runs through PC_RESET and also puts ask_overwrite back to the on-screen question, whatever was
// assigned to it.
void resetoptions()
{
    spaceneeded = 0;
    for (int32_t &s : install_sizes)
        s = 0;
    overwrite_ok = 0;
    free_kb = 0;
    cursor = 0;
    path_stop = 0;
    ask_overwrite = default_overwrite_question;
}
PC_RESET optionsreset(resetoptions);

int is_letter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Equal without regard to case.
int same_letters(const char *a, const char *b)
{
    // Only ASCII a to z are folded; the loop stops at the shorter string and the final test makes
    // different lengths unequal, so "ab" against "abc" ends on 0 against 'c' and gives 0.
    for (; *a && *b; a++, b++) {
        char x = *a >= 'a' && *a <= 'z' ? (char)(*a - 32) : *a;
        char y = *b >= 'a' && *b <= 'z' ? (char)(*b - 32) : *b;
        if (x != y) return 0;
    }
    return *a == *b;
}

int drive_index(char c)
{
    // Expects a letter: 'c' and 'C' both give 2; any other character gives its distance from 'A'
    // unchecked.
    return (c >= 'a' && c <= 'z') ? c - 'a' : c - 'A';
}

// The value an option button stands for is the current one.
int option_marked(const OPTION &o)
{
    // Every play-by-play level maps to exactly one of 3, 0, 1, 2 and every install_type to one of
    // 3, 1, 2, so each group always has exactly one marked button; install_type 0, as cancel
    // leaves it, marks the minimum.
    if (o.group == 0) {
        int level = CalPbyPInstall >= 0 && CalPbyPInstall <= 2 ? CalPbyPInstall : 3;
        return o.value == level;
    }
    int type = install_type == 1 || install_type == 2 ? install_type : 3;
    return o.value == type;
}

void mark_options()
{
    for (OPTION &o : options) {
        if (option_marked(o))
            set_marked_shapes(&o.button);
        else
            set_unmarked_shapes(&o.button);
    }
}

// ok_button follows the options, so the Install button is enabled only while destpath names a
// usable drive; Enter still reaches accept, whose check refuses the drive.
void enable_options(int on)
{
    for (OPTION &o : options) {
        if (on && !o.button.enabled) {
            o.button.enabled = 1;
            o.button.dirty = 1;
        } else if (!on && o.button.enabled) {
            disable_button(&o.button, 0);
        }
    }
    if (on && !ok_button.enabled) {
        ok_button.enabled = 1;
        ok_button.dirty = 1;
    } else if (!on && ok_button.enabled) {
        disable_button(&ok_button, 0);
    }
}

// Takes x1, y1, x2, y2 but hands setclip x1, x2, y1, y2; the clip limits the full background draw
// to the rectangle, and curwindow is saved because setclip changes it.
void restore_area(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    WINDOW_HEADER saved = curwindow;
    setclip(x1, x2, y1, y2);
    drawshape(background_image, 0, 0);
    setwindow(&saved);
}

// Must run after compute_sizes so install_sizes is current. A size of 2560 KB on "2. Min" gives
// the label "2. Min 2.5 Mb "; install values 3, 1, 2 map to indexes 0, 1, 2 as compute_sizes
// stores them.
void make_option_labels()
{
    setfont(font_mid_small);
    set_text_colour(15);
    draw_text_aligned(90, 100, 1, "%s", msg(61));
    draw_text_aligned(90, 125, 1, "%s", msg(62));
    draw_text_aligned(520, 100, 1, "%s", msg(63));
    draw_text_aligned(520, 125, 1, "%s", msg(64));
    for (int i = 0; i < 7; i++) {
        const OPTION &o = options[i];
        int32_t kb = o.group == 0 ? calc_pbyp_size(o.value)
                                  : install_sizes[o.value == 3   ? 0
                                                  : o.value == 1 ? 1
                                                                 : 2];
        std::snprintf(option_labels[i], sizeof option_labels[i], "%s %.1f %s ", o.name, kb / 1024.0,
                      "Mb");
        options[i].button.label = option_labels[i];
        options[i].button.dirty = 1;
    }
    draw_text_aligned(440, 160, 2, "%s", "Minimum");
    draw_text_aligned(440, 195, 2, "%s", "Recommended");
    draw_text_aligned(440, 230, 2, "%s", "Maximum");
}

int usable_drive()
{
    // A: and B: (indexes 0 and 1) are never usable; from C: up the drive must also pass
    // checkdrive.
    if (!is_letter(destpath[0])) return 0;
    int d = drive_index(destpath[0]);
    return d >= 2 && checkdrive(d);
}

void show_space_panel()
{
    // Draws into the back buffer only; callers present it (insert_char and delete_at the middle
    // band, build_screen the whole screen).
    usebackbuffer();
    restore_area(0, 70, 620, 350);
    if (usable_drive()) {
        // dest_drive is set before free_space_kb and compute_sizes, which read it.
        dest_drive = drive_index(destpath[0]);
        enable_options(1);
        free_kb = free_space_kb();
        compute_sizes();
        setfont(font_mid_small);
        set_text_colour(15);
        draw_text_aligned(360, 280, 2, "%s", msg(65));
        draw_text(410, 284, msg(13), spaceneeded / 1024.0);
        draw_text_aligned(360, 310, 2, "%s", msg(12));
        draw_text(410, 314, msg(13), free_kb / 1024.0);
        make_option_labels();
    } else {
        enable_options(0);
    }
}

// Redraws just the space-needed line and presents that strip itself; nothing is drawn while the
// drive is not usable.
void show_space_required()
{
    if (!usable_drive()) return;
    free_kb = free_space_kb();
    compute_sizes();
    usebackbuffer();
    restore_area(180, 280, 510, 305);
    setfont(font_mid_small);
    set_text_colour(spaceneeded > free_kb ? 4 : 15);
    draw_text_aligned(360, 280, 2, "%s", msg(65));
    set_text_colour(15);
    draw_text(410, 284, msg(13), spaceneeded / 1024.0);
    present_rect(180, 510, 280, 305);
    setscreenwindow();
}

void draw_path_field(int cursor_on)
{
    usebackbuffer();
    restore_area(66, 376, 505, 400);
    draw_shaded_box(65, 375, 505, 400, 8);
    setfont(font_mid_small);
    set_text_colour(15);
    draw_text(70, 382, "%s", destpath);
    if (cursor_on) {
        int n = (int)std::strlen(destpath);
        // At the end the bar goes past the whole text, at 0 just left of it, otherwise after the
        // first cursor characters: destpath "C:\KORVA" with cursor 3 puts it at 68 plus the width
        // of "C:\".
        int x = cursor >= n   ? 70 + gettextwidth(destpath)
                : cursor == 0 ? 69
                              : 68 + gettextwidthn(destpath, cursor);
        fillrect(x, 378, 1, 21, 251);
    }
    present_rect(65, 506, 375, 401);
    setscreenwindow();
}

// Runs again after every screen drawn over this one (the README, a check message, a refused
// overwrite), so it sets up the buttons and redraws everything; show_space_panel decides which
// buttons are enabled and makes the labels before draw_buttons, and the path field comes last
// because it presents itself.
void build_screen()
{
    flush_input();
    reset_clicks();
    reset_buttons(1);
    enable_std_buttons();
    exit_button.label = button_label(LABEL_CANCEL);
    exit_button.up_image = ui_image[UI_CANCEL];
    exit_button.pressed_image = ui_image[UI_CANCEL_DOWN];
    ok_button.x = 444;
    ok_button.accelerator = 0x17; // I
    ok_button.label = button_label(LABEL_INSTALL);
    ok_button.up_image = ui_image[UI_INSTALL];
    ok_button.pressed_image = ui_image[UI_INSTALL_DOWN];
    for (int i = 0; i < 7; i++) {
        OPTION &o = options[i];
        add_button(&o.button, o.x, o.y, (int16_t)(ID_OPTION + i), o.accelerator, 0, 0,
                   ui_image[UI_REC], ui_image[UI_REC_DOWN], nullptr, nullptr, &background_image,
                   option_labels[i], 1);
    }
    mark_options();
    usebackbuffer();
    drawshape(background_image, 0, 0);
    draw_title();
    draw_shaded_box(65, 375, 505, 400, 8);
    setfont(font_mid_small);
    set_text_colour(15);
    draw_text(60, 350, "%s", msg(16));
    show_space_panel();
    draw_help_lines(410);
    draw_buttons(1);
    present_rect(0, 640, 0, 480);
    setscreenwindow();
    draw_path_field(1);
}

// A key, a click or 600 ticks; the key when there was one.
uint16_t wait_message()
{
    uint32_t start = gettimerticks();
    wait_key_release(0x1C);
    while (getticksince(start) < 600) {
        uint16_t key = read_key();
        int32_t buttons = event_pump();
        if (key) return key;
        if (buttons & 1) return 0;
        pcidle();
    }
    return 0;
}

void show_check_message(int code)
{
    char buffer[120];
    const char *one = "", *two = "";
    char letter = destpath[0];
    if (letter >= 'a' && letter <= 'z') letter = (char)(letter - 'a' + 'A');
    if (harderr_code) {
        // A hardware error recorded during the check replaces the code: 2 becomes 102, 11 becomes
        // 111, any other becomes 100; it is cleared so the next check starts clean.
        code = harderr_code == 2 ? 102 : harderr_code == 11 ? 111 : 100;
        harderr_code = 0;
    }
    check_message(code, letter, destpath, &one, &two, buffer, (int)sizeof buffer);
    printdebug("install_options - %s: %s%s%s\n", destpath, one, *two ? " " : "", two);
    usebackbuffer();
    restore_area(0, 70, 620, 350);
    draw_shaded_box(22, 280, 618, 325, 251);
    setfont(font_mid_small);
    set_text_colour(4);
    // Code 9 has a single line, drawn centred in the box at y 290; every other code draws two
    // lines from y 280, the second only when it is not empty.
    if (code == 9) {
        draw_text_aligned(320, 290, 1, "%s", one);
    } else {
        draw_text_aligned(320, 280, 1, "%s", one);
        if (*two) draw_text_aligned(320, 300, 1, "%s", two);
    }
    present_rect(0, 640, 70, 351);
    setscreenwindow();
    if (code == 5 || code == 6 || code == 9) cursor = path_stop;
    // F1 while the message shows opens the README; either way build_screen rebuilds the screen.
    if (wait_message() == KEY_F1) view_readme();
    build_screen();
}

int default_overwrite_question(const char *path)
{
    usebackbuffer();
    restore_area(0, 70, 620, 350);
    draw_shaded_box(22, 280, 618, 345, 251);
    setfont(font_mid_small);
    set_text_colour(4);
    // msg(55) is used as the format with the path inserted.
    draw_text_aligned(320, 280, 1, msg(55), path);
    draw_text_aligned(320, 300, 1, "%s", msg(56));
    draw_text_aligned(320, 320, 1, "%s", msg(57));
    present_rect(0, 640, 70, 351);
    setscreenwindow();
    wait_key_release(0x1C);
    uint32_t start = gettimerticks();
    // An unanswered question is a no after ten minutes.
    while (getticksince(start) < 60000) {
        event_pump();
        uint16_t key = read_key();
        if (key) {
            // The answering key is let go before returning, so it does not also act on the screen
            // that follows; only y or Y counts as yes.
            wait_key_release(held_key);
            return key == 'y' || key == 'Y';
        }
        pcidle();
    }
    return 0;
}

// The character a key types: the Shift table while Shift is down.
char typed_char(uint16_t key)
{
    // Keys with a high byte (cursor and function keys) give 0, which path_char refuses.
    if (key & 0xFF00) return 0;
    int scan = held_key & 0x7F;
    // The Shift table is used only for scan codes below 91 and entries that are nonzero and below
    // 0x80; otherwise the key's low byte is the character.
    if (scan < 91 && (keyboard.keydown[0x2A] || keyboard.keydown[0x36])) {
        uint8_t shifted = keyboard.tables[1][scan];
        if (shifted && !(shifted & 0x80)) return (char)shifted;
    }
    return (char)(key & 0xFF);
}

void insert_char(char c)
{
    int n = (int)std::strlen(destpath);
    if (n >= MAXPATH) return;
    int before = destpath[0];
    // Moves n - cursor + 1 bytes, the terminating zero included, to open a gap at the cursor.
    std::memmove(destpath + cursor + 1, destpath + cursor, (size_t)(n - cursor + 1));
    destpath[cursor++] = c;
    // A changed first character or the first one typed may name another drive, so the whole panel
    // and buttons are redrawn; otherwise only the needed space is refreshed, and not for A or B,
    // which path_char has already upper-cased.
    if (destpath[0] != before || cursor == 1) {
        show_space_panel();
        draw_buttons(1);
        present_rect(0, 640, 70, 351);
        setscreenwindow();
    } else if (destpath[0] != 'A' && destpath[0] != 'B') {
        show_space_required();
    }
}

void delete_at(int at)
{
    int n = (int)std::strlen(destpath);
    // Deleting past the end does nothing; n - at bytes move, the terminating zero included.
    if (at < 0 || at >= n) return;
    int before = destpath[0];
    std::memmove(destpath + at, destpath + at + 1, (size_t)(n - at));
    // Only a change of drive letter needs the panel redrawn.
    if (destpath[0] != before) {
        show_space_panel();
        draw_buttons(1);
        present_rect(0, 640, 70, 351);
        setscreenwindow();
    }
}

int accept()
{
    int stop = 0;
    // path_stop keeps where the scan stopped so a message can put the cursor on the offending
    // character.
    int code = check_destination(destpath, &stop);
    path_stop = (int16_t)stop;
    if (code == 0) {
        reset_buttons(0);
        return 1;
    }
    // Code 8 is a refused overwrite: the question covered the panel, so the screen is rebuilt
    // without a message.
    if (code == 8) {
        build_screen();
        return 0;
    }
    show_check_message(code);
    return 0;
}

int cancel()
{
    reset_buttons(0);
    // A fresh destination is proposed and both choices go back to install_type 0 and play-by-play
    // 1; install_options returns the 13.
    propose_destination();
    install_type = 0;
    CalPbyPInstall = 1;
    return 13;
}

} // namespace

// A replaceable hook; resetoptions points it back at the on-screen question.
int (*ask_overwrite)(const char *path) = default_overwrite_question;

void getdefdest(char *probe, int cap)
{
    // Tries C: to Z: in order, skipping the source drive and drives checkdrive rejects.
    for (int d = 2; d <= 25; d++) {
        if (!checkdrive(d) || d == src_drive) continue;
        char path[16];
        std::snprintf(path, sizeof path, "%c:\\KORVA", 'A' + d);
        char trial[16];
        std::snprintf(trial, sizeof trial, "%s", path);
        // The probe is the folder name with its last letter replaced by byte 0xE5; existing probes
        // lower that byte, at most DEFDESTTRIES times.
        trial[std::strlen(trial) - 1] = (char)0xE5;
        dest_drive = d;
        // The free space is read before the probe folder is made.
        int32_t kb = free_space_kb();
        int made = dos_mkdir(trial), lowered = 0;
        // A probe of that name is there already: the next name down, a
        // bounded number of times.
        while (!made && dos_is_folder(trial) && lowered < DEFDESTTRIES) {
            trial[std::strlen(trial) - 1]--;
            lowered++;
            made = dos_mkdir(trial);
        }
        if (!made) continue;
        // The drive needs at least 512 KB free, or more than 512 KB when the probe name had to be
        // lowered.
        if (lowered == 0 ? kb >= 512 : kb > 512) {
            std::snprintf(destpath, sizeof destpath, "%s", path);
            std::snprintf(probe, (size_t)cap, "%s", trial);
            harderr_code = 0;
            return;
        }
        // A folder made on a drive that lacks room is removed before the next drive is tried.
        dos_rmdir(trial);
    }
    // The source drive is passed over as the disc's. Started from a hard
    // disk instead, that drive may be the only one with room: what is wrong
    // is where the installer runs, and saying the disk is full would send
    // the user deleting files for nothing.
    int away = src_drive >= 2 && !iscdromdrive(src_drive);
    pcprintf("%s\n\n", startup_msgs[0][away ? STARTUP_RUNFROMCD : STARTUP_DISKFULL]);
    release_system();
}

void propose_destination()
{
    char probe[16];
    getdefdest(probe, (int)sizeof probe);
    // The probe only proved a folder can be made on the drive, so it is removed at once.
    dos_rmdir(probe);
}

int32_t free_space_kb()
{
    DISK_FREE f{};
    // dos_disk_free takes dest_drive + 1; on failure the result is 0 and cluster_size keeps its
    // old value.
    if (!dos_disk_free(dest_drive + 1, &f)) return 0;
    cluster_size = (int32_t)f.sectors_per_cluster * f.bytes_per_sector;
    // Computed in 64 bits before dividing: 1000 clusters of 8 sectors of 512 bytes is 4096000
    // bytes, 4000 KB.
    return (int32_t)((int64_t)f.avail_clusters * f.sectors_per_cluster * f.bytes_per_sector / 1024);
}

void compute_sizes()
{
    // calc_install_size reads install_type, so it is set to each of 3, 1, 2 in turn (indexes 0, 1,
    // 2) and then put back before spaceneeded is taken for the real choice.
    uint8_t type = install_type;
    const uint8_t types[3] = {3, 1, 2};
    for (int i = 0; i < 3; i++) {
        install_type = types[i];
        install_sizes[i] = calc_install_size(1);
    }
    install_type = type;
    spaceneeded = calc_install_size(1) + calc_pbyp_size(CalPbyPInstall);
}

int check_destination(char *path, int *stop)
{
    *stop = 0;
    int n = (int)std::strlen(path);
    // Codes: 1 a malformed path, 7 drive A: or B:, 2 a missing drive, 5 a name over 8 characters,
    // 6 an extension over 3, 3 the source drive, 9 the root, 4 a file in the way, 8 a refused
    // overwrite; the form is checked before the drive, the drive before the names.
    if (n < 3 || !is_letter(path[0]) || path[1] != ':' || path[2] != '\\') return 1;
    int drive = drive_index(path[0]);
    if (drive < 2) return 7;
    if (!checkdrive(drive)) return 2;
    // Each part between backslashes is scanned: a part starting with a dot is code 1; after the
    // first dot every character, another dot too, counts toward the extension. For "C:\LONGFOLDER"
    // the ninth name character is at index 11, so stop is 11 and the code is 5.
    for (int at = 3; at < n;) {
        if (path[at] == '.') {
            *stop = at;
            return 1;
        }
        int name = 0, extension = -1;
        for (; at < n && path[at] != '\\'; at++) {
            if (path[at] == '.' && extension < 0) {
                extension = 0;
                continue;
            }
            if (extension >= 0)
                extension++;
            else
                name++;
            *stop = at + 1;
            if (name > 8) {
                *stop = at;
                return 5;
            }
            if (extension > 3) {
                *stop = at;
                return 6;
            }
        }
        at++;
    }
    if (drive == src_drive) return 3;
    // "C:\" alone, or a space after the backslash, is the root, code 9.
    if (path[3] == 0 || path[3] == ' ') return 9;
    // One trailing backslash is removed from the caller's string; a path still ending in two
    // (three at first) is code 1.
    if (n > 3 && path[n - 1] == '\\') path[--n] = 0;
    if (n >= 2 && path[n - 1] == '\\' && path[n - 2] == '\\') return 1;
    char parent[64];
    const char *last = std::strrchr(path, '\\');
    int keep = (int)(last - path);
    // The parent keeps at least the drive and its backslash: "C:\A\B" gives "C:\A", "C:\FOO" gives
    // "C:\".
    if (keep < 3) keep = 3;
    std::snprintf(parent, sizeof parent, "%.*s", keep, path);
    // The parent must already exist, so only one new folder level can be named; the call also
    // changes the current folder.
    if (!dos_chdir(parent)) return 1;
    if (fileexists(path)) return 1;
    // The trial folder is removed at once; making it proved the path can be created.
    if (dos_mkdir(path)) {
        dos_rmdir(path);
        return 0;
    }
    // The folder could not be made and the path is not a folder: code 4; an existing folder goes
    // to the overwrite question.
    if (!dos_is_folder(path)) return 4;
    overwrite_ok = ask_overwrite(path);
    return overwrite_ok ? 0 : 8;
}

void check_message(int code, char letter, const char *path, const char **one, const char **two,
                   char *buffer, int cap)
{
    *one = *two = "";
    // Formats the message with the drive letter into the caller's buffer, so the first line points
    // into that buffer and is valid only while it is.
    auto with_letter = [&](int message) {
        std::snprintf(buffer, (size_t)cap, msg(message), letter);
        *one = buffer;
    };
    switch (code) {
    case 1:
        if (same_letters(path, "eiluxkoxa")) {
            *one = "You betcha!";
        } else {
            *one = msg(20);
            *two = msg(3);
        }
        break;
    case 2: with_letter(22); break;
    case 3: *one = msg(23); break;
    case 4: with_letter(24); break;
    case 5:
        *one = msg(25);
        *two = msg(26);
        break;
    case 6:
        *one = msg(27);
        *two = msg(28);
        break;
    case 7: *one = msg(21); break;
    case 9: *one = "Error - Cannot Install to a Root Directory"; break;
    case 102: with_letter(17); break; // critical error 2: no disk
    case 111: with_letter(18); break; // critical error 11: unreadable
    case 100: with_letter(19); break;
    // Codes 0 and 8, and any other unlisted code, leave both lines empty.
    default: break;
    }
}

char path_char(char c)
{
    // Slash and bar both become a backslash.
    if (c == '/' || c == '|') return '\\';
    unsigned char u = (unsigned char)upper_char(c);
    // After upper_char only these ASCII ranges and marks pass, plus the few bytes in the list
    // below; everything else, 0 included, is refused.
    if ((u >= '@' && u <= 'Z') || (u >= '^' && u <= '{') || (u >= '0' && u <= '9') ||
        (u >= '#' && u <= ')') || u == '!' || u == '-' || u == ':' || u == '~' || u == '\\' ||
        u == '.')
        return (char)u;
    static const unsigned char capitals[] = {0x80, 0x8E, 0x8F, 0x90, 0x99, 0x9A, 0xA5};
    for (unsigned char k : capitals)
        if (u == k) return (char)u;
    return 0;
}

int install_options()
{
    // The play-by-play level starts at 1 each time the screen opens, and the cursor at the end of
    // the proposed path.
    CalPbyPInstall = 1;
    cursor = (int)std::strlen(destpath);
    build_screen();
    uint32_t blink = gettimerticks();
    int cursor_on = 1;
    for (;;) {
        uint16_t key = read_key();
        event_pump();
        int16_t id = update_buttons();
        draw_dirty_buttons(1);
        int alt = keyboard.keydown[0x38];
        int edited = 0;
        int n = (int)std::strlen(destpath);
        // Alt+O, Alt+C, Enter and Esc override whatever button the pointer gave.
        if (alt && key == 'o') id = ID_OK;
        if (alt && key == 'c') id = ID_EXIT;
        if (key == KEY_ENTER) id = ID_OK;
        if (key == KEY_ESC) id = ID_EXIT;
        if (id == ID_EXIT) return cancel();
        if (id == ID_OK) {
            // A refused path has already redrawn the screen, so the loop just goes on.
            if (accept()) return 12;
            continue;
        }
        // A choice changes the matching setting, re-marks both groups and refreshes the needed
        // space.
        if (id >= ID_OPTION && id < ID_OPTION + 7) {
            const OPTION &o = options[id - ID_OPTION];
            if (o.group == 0)
                CalPbyPInstall = o.value;
            else
                install_type = (uint8_t)o.value;
            mark_options();
            draw_dirty_buttons(1);
            show_space_required();
        }
        if (key == KEY_F1) {
            view_readme();
            build_screen();
            continue;
        }
        // With Alt down no key edits the path.
        if (!alt && key) {
            // Moves the cursor left or right, to either end, deletes before or under it; Tab is
            // ignored.
            if (key == 0x4B00 && cursor > 0)
                cursor--, edited = 1;
            else if (key == 0x4D00 && cursor < n)
                cursor++, edited = 1;
            else if (key == KEY_HOME)
                cursor = 0, edited = 1;
            else if (key == KEY_END)
                cursor = n, edited = 1;
            else if (key == 0x08 && cursor > 0)
                delete_at(--cursor), edited = 1;
            else if (key == 0x5300)
                delete_at(cursor), edited = 1;
            else if (key != 0x09) {
                // Any other key is turned into a character and kept only if path_char accepts it.
                char c = path_char(typed_char(key));
                if (c) insert_char(c), edited = 1;
            }
        }
        if (edited) {
            cursor_on = 1;
            blink = gettimerticks();
            draw_path_field(1);
        } else if (getticksince(blink) > 60) {
            cursor_on = !cursor_on;
            blink = gettimerticks();
            draw_path_field(cursor_on);
        }
        pcidle();
    }
}
