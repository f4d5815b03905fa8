// instrun.cpp - the install run, the file copy and the shortcut.
#include "instrun.h"
#include "buttons.h"
#include "dosutil.h"
#include "frame.h"
#include "instdata.h"
#include "mainmenu.h"
#include "options.h"
#include "setupdat.h"
#include "state.h"
#include "texts.h"
#include "uikit.h"
#include "cmn/backbuf.h"
#include "cmn/createw.h"
#include "cmn/debug.h"
#include "cmn/files.h"
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "cmn/memman.h"
#include "font/textman.h"
#include "pc/machine.h"
#include "pc/services.h"
#include "tga/movdfl.h"

#include <cstdio>
#include <cstring>

int32_t total;
int64_t copied;
int32_t copy_abort;
int32_t copy_failures;
int32_t file_index;

namespace
{

constexpr int32_t MAXBUFFER = 524288;
// The fields of the program information file the shortcut patches, and
// the bytes each holds with its terminator.
constexpr int32_t PIF_PROGRAM = 36, PIF_PROGRAM_LEN = 63;
constexpr int32_t PIF_ICON = 627, PIF_ICON_LEN = 80;

uint8_t *buffer;
int32_t buffer_size;
int abort_shown;

void resetinstrun()
{
    total = 0;
    copied = 0;
    copy_abort = 0;
    copy_failures = 0;
    file_index = 0;
    buffer = nullptr;
    buffer_size = 0;
    abort_shown = 0;
}
PC_RESET instrunreset(resetinstrun);

void restore_area(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    WINDOW_HEADER saved = curwindow;
    setclip(x1, x2, y1, y2);
    drawshape(background_image, 0, 0);
    setwindow(&saved);
}

void show_background()
{
    usebackbuffer();
    drawshape(background_image, 0, 0);
    draw_title();
}

void present_all()
{
    present_rect(0, 640, 0, 480);
    setscreenwindow();
}

// The next key through the BIOS, bounded: 0 after ten minutes.
int bios_key()
{
    uint32_t start = gettimerticks();
    while (getticksince(start) < 60000) {
        REGS r{};
        r.h.ah = 0x01;
        int386(0x16, &r, &r);
        if (r.x.eax & 0xFFFF) {
            r = REGS{};
            int386(0x16, &r, &r);
            return r.w.ax;
        }
        pcidle();
    }
    return 0;
}

// Empties the BIOS's key buffer: at most its sixteen keys.
void drop_bios_keys()
{
    for (int i = 0; i < 16; i++) {
        REGS r{};
        r.h.ah = 0x01;
        int386(0x16, &r, &r);
        if (!(r.x.eax & 0xFFFF)) return;
        r = REGS{};
        int386(0x16, &r, &r);
    }
}

// The answer to the summary or the warning: a key pressed while the page
// stands. The key that pressed Install is let go first and what the BIOS
// held from before is dropped: held down, that key's repeats would answer
// the page the moment it showed, and on the options screen the same key
// presses Install again, which brought the page straight back, round and
// round for as long as the key was down.
int read_answer()
{
    if (held_key) wait_key_release(held_key);
    use_bios_keyboard();
    drop_bios_keys();
    int key = bios_key();
    use_library_keyboard();
    return key;
}

// A key through the library, then its release; bounded.
void wait_any_key()
{
    uint32_t start = gettimerticks();
    while (getticksince(start) < 60000) {
        event_pump();
        if (read_key()) {
            wait_key_release(held_key);
            return;
        }
        pcidle();
    }
}

void summary_page(int32_t free_kb)
{
    show_background();
    if (spaceneeded > free_kb) {
        printdebug("run_install - %s %s: %d KB, %d KB free\n", msg(31), msg(32), (int)spaceneeded,
                   (int)free_kb);
        setfont(font_mid_small);
        set_text_colour(4);
        draw_text_aligned(320, 160, 1, "%s", msg(31));
        draw_text_aligned(320, 192, 1, "%s", msg(32));
        draw_text_aligned(320, 224, 1, "%s", msg(33));
        set_text_colour(15);
        draw_text_aligned(320, 280, 1, "%s", msg(34));
        draw_text_aligned(320, 300, 1, "%s", msg(35));
        draw_text_aligned(320, 330, 1, "%s", msg(36));
        draw_text_aligned(320, 350, 1, "%s", msg(37));
    } else {
        draw_shaded_box(0, 140, 639, 360, 8);
        setfont(font_mid_small);
        set_text_colour(15);
        const char *type = install_type == 1 ? msg(39) : install_type == 2 ? msg(40) : "Minimum";
        draw_text(90, 160, "%s", type);
        draw_text(130, 192, "%s", msg(41));
        draw_text(430, 192, msg(13), spaceneeded / 1024.0);
        draw_text(130, 224, "%s", msg(42));
        draw_text(430, 224, msg(13), free_kb / 1024.0);
        set_text_colour(14);
        draw_text_aligned(320, 288, 1, "%s", msg(36));
        draw_text_aligned(320, 318, 1, "%s", msg(37));
    }
    present_all();
}

int64_t free_bytes()
{
    DISK_FREE f{};
    if (!dos_disk_free(dest_drive + 1, &f)) return 0;
    return (int64_t)f.avail_clusters * f.sectors_per_cluster * f.bytes_per_sector;
}

// Copies a small file whole through the copy buffer, a buffer at a time;
// 0 when either file cannot be opened or a piece is not written whole.
int copy_plain(const char *source, const char *destination)
{
    int32_t in = 0, out = 0, offset = 0, size = 0;
    if (!openhandlequiet(source, &in, &offset, &size)) return 0;
    int32_t osize = 0;
    if (!createhandle(destination, &out, &offset, &osize)) {
        closehandle(in);
        return 0;
    }
    int ok = 1;
    for (int32_t left = size; left > 0 && ok;) {
        int32_t n = left < buffer_size ? left : buffer_size;
        ok = readhandle(in, buffer, n) == n && writehandle(out, buffer, n) == n;
        left -= n;
    }
    closehandle(in);
    if (!closehandlechecked(out)) ok = 0;
    if (!ok) dosdelete(destination);
    return ok;
}

// Writes the buffer's first size bytes as a file; 1 when whole.
int write_whole(const char *name, int32_t size)
{
    int32_t out = 0, offset = 0, osize = 0;
    if (!createhandle(name, &out, &offset, &osize)) return 0;
    int ok = writehandle(out, buffer, size) == size;
    if (!closehandlechecked(out)) ok = 0;
    if (!ok) dosdelete(name);
    return ok;
}

// A path into a PIF field with its terminator; 0 when it does not fit.
int patch_field(int32_t at, int32_t width, const char *text)
{
    int32_t n = (int32_t)std::strlen(text);
    if (n + 1 > width) return 0;
    std::memcpy(buffer + at, text, (size_t)n + 1);
    return 1;
}

void windows_shortcut()
{
    char source[96], target[96];
    std::snprintf(target, sizeof target, "%sKORVA.ICO", destpath);
    std::snprintf(source, sizeof source, "%sKORVA.ICO", srcpath);
    if (!copy_plain(source, target)) printdebug("Error while copying Windows ICON to KORVA dir\n");
    char desktop[32];
    std::snprintf(desktop, sizeof desktop, "%c:\\WINDOWS\\DESKTOP", 'A' + dest_drive);
    if (!dos_chdir(desktop)) {
        usebackbuffer();
        setfont(font_mid_small);
        set_text_colour(4);
        draw_text_aligned(320, 392, 1, "%s", msg(58));
        printdebug("run_install - %s\n", msg(58));
        present_rect(0, 640, 385, 420);
        setscreenwindow();
        return;
    }
    std::snprintf(source, sizeof source, "%sKORVA.PIF", srcpath);
    int32_t size = getfilesizequiet(source);
    char program[96], icon[96];
    std::snprintf(program, sizeof program, "%sZIDODO.EXE", destpath);
    std::snprintf(icon, sizeof icon, "%sKORVA.ICO", destpath);
    // A file shorter than its fields, or longer than the buffer, is not a
    // shortcut to patch; a path longer than its field is not cut short.
    if (size < PIF_ICON + PIF_ICON_LEN || size > buffer_size ||
        !readfilequiet(source, buffer, size) ||
        !patch_field(PIF_PROGRAM, PIF_PROGRAM_LEN, program) ||
        !patch_field(PIF_ICON, PIF_ICON_LEN, icon)) {
        printdebug("Error while copying Windows Shortcut\n");
        return;
    }
    std::snprintf(target, sizeof target, "%s\\KORVA.PIF", desktop);
    if (!write_whole(target, size)) printdebug("Error while copying Windows Shortcut\n");
    std::snprintf(target, sizeof target, "%sKORVA.PIF", destpath);
    if (!write_whole(target, size))
        printdebug("Error while copying Windows Shortcut to KORVA dir\n");
}

void result_page()
{
    // The status, the progress bar and the hints under it go: the result
    // stands where the hints stood.
    usebackbuffer();
    restore_area(0, 150, 640, 372);
    setfont(font_mid_small);
    if (copy_abort) {
        set_text_colour(4);
        draw_text_aligned(320, 300, 1, "%s", msg(45));
        if (copy_abort == 2) draw_text_aligned(320, 320, 1, "%s", msg(46));
    } else if (installerror || copy_failures || copied / 1024 != total) {
        set_text_colour(4);
        draw_text_aligned(320, 300, 1, "%s", msg(47));
        draw_text_aligned(320, 320, 1, "%s", msg(48));
    } else {
        set_text_colour(15);
        draw_text_aligned(320, 300, 1, "%s", msg(49));
        draw_text_aligned(320, 320, 1, "%s", msg(from_win ? 51 : 50));
        install_ok = 1;
    }
    set_text_colour(15);
    draw_text_aligned(320, 340, 1, "%s", msg(MSG_PRESSKEY));
    present_all();
    printdebug("run_install - %s\n", copy_abort ? msg(45) : install_ok ? msg(49) : msg(47));
    if (copy_abort == 2) printdebug("run_install - %s\n", msg(46));
}

void skip_group()
{
    while (file_index < length_words && length_table[file_index] != 0)
        file_index++;
    file_index++;
}

// The copy of the play-by-play archives; 0 when the copy was aborted.
int copy_pbyp()
{
    int level = CalPbyPInstall;
    if (level < 0 || level > 2) return 1;
    show_status("Play-by-Play Files", 1);
    char source[64], target[96];
    std::snprintf(source, sizeof source, "PBYPDATA\\%s", pbypbigs[level]);
    std::snprintf(target, sizeof target, "%spbypdata.big", destpath);
    copy_file(target, source, pbyp_big[level]);
    if (copy_abort) return 0;
    std::snprintf(source, sizeof source, "PBYPDATA\\%s", pbypoffs[level]);
    std::snprintf(target, sizeof target, "%spbypdata.off", destpath);
    copy_file(target, source, pbyp_off[level]);
    return !copy_abort;
}

// The groups, the archives and the program files; 0 when the copy ended
// early.
int copy_everything()
{
    file_index = 0;
    for (int g = 0; g <= last_group; g++) {
        INSTALL_GROUP &group = installgroups[g];
        if (!group.chosen) {
            skip_group();
            continue;
        }
        show_status(group.display, 1);
        char folder[96], source[32];
        std::snprintf(folder, sizeof folder, "%s%s", destpath, group.instfolder);
        make_path(folder);
        std::strncat(folder, "\\", sizeof folder - std::strlen(folder) - 1);
        std::snprintf(source, sizeof source, "%s\\", group.discfolder);
        if (!copy_group(folder, source, group.names)) return 0;
    }
    if (!copy_pbyp()) return 0;
    show_status(msg(44), 1);
    char *needed[NEEDEDFILES + 1] = {};
    for (int i = 0; i < NEEDEDFILES; i++)
        needed[i] = (char *)neededfiles[i];
    if (!copy_group(destpath, "", needed)) return 0;
    char target[96];
    std::snprintf(target, sizeof target, "%sINSTGRPS.DAT", destpath);
    copy_plain("INSTGRPS.DAT", target);
    return 1;
}

} // namespace

void reserve_copy_buffer()
{
    int32_t size = getlargestfree(0) - 4096;
    if (size > MAXBUFFER) size = MAXBUFFER;
    if (size < 4096) size = 4096;
    buffer = (uint8_t *)reservememadr("buffer", size, 0);
    buffer_size = size;
}

void free_copy_buffer()
{
    if (buffer) freemem(buffer);
    buffer = nullptr;
    buffer_size = 0;
}

void show_status(const char *text, int prefix)
{
    // The area reaches below the line for the letters' descenders.
    usebackbuffer();
    restore_area(60, 160, 330, 186);
    setfont(font_mid_small);
    set_text_colour(15);
    if (prefix)
        draw_text(60, 162, msg(30), text);
    else
        draw_text(60, 162, "%s", text);
    present_rect(0, 640, 160, 187);
    setscreenwindow();
}

void show_progress()
{
    // The copy gives the machine its turn here, so a key held meanwhile is
    // seen, as the keyboard's interrupt would have been.
    pcidle();
    if (keyboard.keydown[1]) copy_abort = 1;
    int64_t kb = copied / 1024;
    // Nothing to copy is all done.
    int64_t percent = total > 0 ? kb * 100 / total : 100;
    int64_t bar = total > 0 ? kb * 500 / total : 500;
    if (percent > 100) percent = 100;
    if (bar > 500) bar = 500;
    usebackbuffer();
    restore_area(65, 195, 576, 250);
    draw_shaded_box(65, 195, 574, 219, 8);
    if (bar > 0) fillrect(70, 200, (int)bar, 15, 251);
    setfont(font_mid_small);
    set_text_colour(15);
    draw_text_aligned(320, 230, 1, "%d%%", (int)percent);
    present_rect(65, 576, 195, 250);
    setscreenwindow();
}

void make_path(const char *path)
{
    char part[128];
    int n = (int)std::strlen(path);
    if (n >= (int)sizeof part) return;
    const char *first = std::strchr(path, '\\');
    for (int i = first ? (int)(first - path) + 1 : n; i < n; i++) {
        if (path[i] != '\\') continue;
        std::memcpy(part, path, (size_t)i);
        part[i] = 0;
        dos_mkdir(part);
    }
    dos_mkdir(path);
}

void copy_file(const char *destination, const char *source, int32_t expected)
{
    int32_t e = expected == -1 ? length_table[file_index] : expected;
    int32_t actual = getfilesize(source);
    if (actual != e) {
        // The size comes from the disc's tables: say which, so that a damaged
        // table is not taken for a damaged file.
        char said[160];
        std::snprintf(said, sizeof said, msg(53), source, (int)e, (int)actual);
        if (expected == -1)
            fatalerror("%s - word %d of lengths.dat gives %d bytes, the disc's file has %d\n", said,
                       (int)file_index, (int)e, (int)actual);
        else
            fatalerror("%s - pbypdata\\pbypinfo.dat gives %d bytes, the disc's file has %d\n", said,
                       (int)e, (int)actual);
        copy_failures++;
        return;
    }
    uint16_t date = 0, time = 0;
    if (getfilestamp(destination, &date, &time) && date == 0 && time == 0 &&
        getfilesizequiet(destination) == e) {
        copied += e;
        return;
    }
    int32_t in = 0, out = 0, offset = 0, size = 0;
    if (!openhandlequiet(source, &in, &offset, &size)) {
        copy_failures++;
        return;
    }
    int32_t osize = 0;
    if (!createhandle(destination, &out, &offset, &osize)) {
        closehandle(in);
        copy_failures++;
        return;
    }
    int64_t written = 0;
    int32_t left = e;
    while (left > 0) {
        int32_t n = left > buffer_size ? buffer_size : left;
        int32_t got = readhandle(in, buffer, n);
        int32_t put = got > 0 ? writehandle(out, buffer, got) : 0;
        copied += put;
        written += put;
        left -= n;
        show_progress();
        if (copy_abort && !abort_shown) {
            abort_shown = 1;
            usebackbuffer();
            restore_area(0, 295, 640, 320);
            setfont(font_mid_small);
            set_text_colour(14);
            draw_text_aligned(320, 300, 1, "%s", msg(29));
            printdebug("copy_file - %s: %s\n", source, msg(29));
            present_rect(0, 640, 295, 320);
            setscreenwindow();
        }
        // A short write is a full disk: nothing more of this file fits.
        if (put != n) break;
    }
    closehandle(in);
    if (!closehandlechecked(out)) written = -1;
    show_progress();
    if (written != e) {
        // The part copied is no file the game could use.
        copied -= written > 0 ? written : 0;
        dosdelete(destination);
        copy_failures++;
        if ((int64_t)e > free_bytes()) copy_abort = 2;
    }
}

int copy_group(const char *destination, const char *source, char *const *names)
{
    for (int k = 0; file_index < length_words && length_table[file_index] != 0; k++) {
        const char *name = names[k];
        if (!name) {
            if (k == 0)
                fatalerror("Out of sync at beginning..");
            else
                fatalerror("Out of sync after %s..", names[k - 1]);
            return 0;
        }
        if (names == installgroups[GROUP_FEGFX].names && !fegfx_wanted(name)) {
            file_index++;
            continue;
        }
        char from[96], to[128];
        std::snprintf(from, sizeof from, "%s%s", source, name);
        std::snprintf(to, sizeof to, "%s%s", destination, name);
        copy_file(to, from, -1);
        if (copy_abort) return 0;
        file_index++;
    }
    file_index++;
    return 1;
}

void delete_old_install()
{
    char path[128];
    // The settings go first: a run stopped from here on leaves no install
    // the game would take for a whole one.
    std::snprintf(path, sizeof path, "%sinstall.dat", destpath);
    dos_delete(path);
    int32_t at = 0;
    for (int g = 0; g <= last_group; g++) {
        char *const *names = installgroups[g].names;
        for (int k = 0; at < length_words && length_table[at] != 0; k++, at++) {
            if (!names[k]) continue;
            std::snprintf(path, sizeof path, "%s%s\\%s", destpath, installgroups[g].instfolder,
                          names[k]);
            dos_delete(path);
        }
        at++;
    }
    std::snprintf(path, sizeof path, "%spbypdata.big", destpath);
    dos_delete(path);
    std::snprintf(path, sizeof path, "%spbypdata.off", destpath);
    dos_delete(path);
}

int32_t copy_total()
{
    int32_t kb = calc_install_size(0);
    if (CalPbyPInstall < 0 || CalPbyPInstall > 2) return kb;
    int64_t bytes =
        (int64_t)kb * 1024 + install_rest + pbyp_big[CalPbyPInstall] + pbyp_off[CalPbyPInstall];
    return (int32_t)(bytes / 1024);
}

int run_install()
{
    int32_t free_kb = free_space_kb();
    for (int g = 0; g <= last_group; g++)
        installgroups[g].chosen = (uint8_t)group_counts(g);
    compute_sizes();
    summary_page(free_kb);
    int key = read_answer();
    if ((key & 0xFF) != (uint8_t)msg(MSG_YES_KEY)[0]) {
        show_background();
        present_all();
        overwrite_ok = 0;
        return 13;
    }
    dos_mkdir(destpath);
    std::strncat(destpath, "\\", sizeof destpath - std::strlen(destpath) - 1);
    copied = 0;
    copy_failures = 0;
    abort_shown = 0;
    installerror = 0;
    show_background();
    setfont(font_mid_small);
    set_text_colour(15);
    draw_text_aligned(320, 300, 1, "%s", msg(43));
    draw_text_aligned(320, 330, 1, "%s", "Depending on your chosen options, ");
    draw_text_aligned(320, 345, 1, "%s", "Installation may take a few minutes.");
    present_all();
    if (overwrite_ok) {
        show_status("Deleting old install.", 0);
        delete_old_install();
        overwrite_ok = 0;
    }
    copy_abort = 0;
    reserve_copy_buffer();
    total = copy_total();
    show_progress();
    const char *folders[] = {"SOUND", "DATA", "MODEM"};
    for (const char *f : folders) {
        char path[96];
        std::snprintf(path, sizeof path, "%s%s", destpath, f);
        dos_mkdir(path);
    }
    if (copy_everything()) {
        if (from_win) windows_shortcut();
        // The settings last, once every file is whole: an install that
        // stopped short is never taken for a complete one.
        if (!copy_failures) write_install_dat(destpath, 1);
    }
    free_copy_buffer();
    usebackbuffer();
    restore_area(60, 160, 330, 186);
    restore_area(65, 195, 576, 250);
    result_page();
    wait_any_key();
    int n = (int)std::strlen(destpath);
    if (n > 0 && destpath[n - 1] == '\\') destpath[n - 1] = 0;
    return 12;
}

void install_flow_run()
{
    prepare_install();
    load_crcvals();
    load_fnames();
    install_type = 1;
    for (;;) {
        if (install_options() == 13) return;
        if (run_install() != 13) return;
    }
}
