// frame.cpp - the installer's start-up and shut-down, its critical-error
// handler, its interrupt hooks and the title and help lines.
#include "frame.h"
#include "dosutil.h"
#include "libptr.h"
#include "scrollbar.h"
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
#include "cmn/loadcall.h"
#include "cmn/memman.h"
#include "cmn/mouse.h"
#include "font/textman.h"
#include "pc/critical.h"
#include "pc/intr.h"
#include "pc/machine.h"
#include "pc/ports.h"
#include "tga/initgrf.h"

int32_t mouse_present;
uint16_t harderr_code;
// Only when this is set does release_system make the destination drive and folder current before
// leaving.
int32_t install_ok;
void *font_large;
void *font_medium;
void *font_medium2;
void *font_mid_small;
void *font_small;
// Guards hook_vectors and unhook_vectors, so a second call does not save the hooks themselves as
// the originals.
int32_t hooked;

namespace
{

void null_interrupt() {}
void keyboard_filter();

// saved holds the vector found before hooking, and unhook_vectors puts it back.
struct HOOK_ENTRY {
    int vector;
    PC_HANDLER handler;
    PC_HANDLER saved;
};
// keyboard_filter chains through hooks[1].saved, so its entry must stay at index 1.
HOOK_ENTRY hooks[4] = {
    {0x17, null_interrupt, nullptr}, // printer BIOS
    {0x09, keyboard_filter, nullptr},
    {0x1B, null_interrupt, nullptr}, // Ctrl-Break
    {0x23, null_interrupt, nullptr}, // Ctrl-C
};

void resetframe()
{
    mouse_present = 0;
    harderr_code = 0;
    install_ok = 0;
    font_large = font_medium = font_medium2 = font_mid_small = font_small = nullptr;
    hooked = 0;
    for (HOOK_ENTRY &h : hooks)
        h.saved = nullptr;
}
PC_RESET framereset(resetframe);

// NumLock, Scroll Lock and Del never reach the BIOS while the hooks are in,
// so Ctrl+Alt+Del, Ctrl+Break and Pause do nothing.
void keyboard_filter()
{
    // Reads the scan code from port 0x60. For the three filtered keys, it acknowledges the
    // keyboard by pulsing bit 7 of port 0x61 and sends end-of-interrupt to the interrupt
    // controller itself, because the BIOS handler that would do so is skipped.
    uint8_t scan = inp(0x60);
    if (scan == 0x45 || scan == 0x46 || scan == 0x53) {
        uint8_t b = inp(0x61);
        outp(0x61, (uint8_t)(b | 0x80));
        outp(0x61, b);
        outp(0x20, 0x20);
        return;
    }
    // Every other key goes on to the handler that was in place before the hook.
    if (hooks[1].saved) hooks[1].saved();
}

// A font whose tables point outside it would send every text drawn in it
// reading through whatever memory lies behind: refused by name.
void *load_font(const char *name)
{
    // A font that fails checkfont ends the program through fatalerror, with its name and the
    // reason. A failed load is checked with size 0.
    void *font = loadfileadr(name, 0);
    if (const char *fault = checkfont(font, font ? getmemsize(font) : 0))
        fatalerror("load_font - %s - %s\n", name, fault);
    return font;
}

int critical_answer()
{
    // Passes the registers DOS gave for the critical error to harderr_handler, which decides the
    // answer.
    return harderr_handler(pccritical.ax, pccritical.di, 0);
}

} // namespace

int check_memory(int32_t conventional, int32_t ext)
{
    if (conventional < MINCONVENTIONAL) {
        pcprintf("Not enough conventional RAM (%d Kb, need %d Kb)\n", (int)(conventional / 1024),
                 300);
        return 0;
    }
    if (ext + conventional < MINTOTALMEMORY) {
        // The English text whatever the language.
        pcprintf(startup_msgs[0][STARTUP_MEMORY], (int)(ext + conventional), (int)MINTOTALMEMORY);
        pcprintf("\n");
        return 0;
    }
    return 1;
}

int start_system()
{
    setkeyreader(readkeyfiltered);
    if (mem_tweak)
        initmemmanlimit(1200, mem_ram_kb * 1024, mem_dos_kb * 1024);
    else
        initmemmandefault(1200);

    // Extended memory is measured as the largest free block minus 10 bytes, reserved quietly; what
    // is still free then counts as conventional. The test block is freed again afterwards.
    int32_t ext = getlargestfreeram() - 10;
    void *test = ext > 0 ? reservememadrquiet("test", ext, 0) : nullptr;
    int32_t conventional = getlargestfreeram();
    if (test) freemem(test);
    // With mem_tweak, the figures are only printed, and the minimum is not enforced.
    if (mem_tweak) {
        printdebug("DOS: %d / Ext: %d / Tot: %d\n", (int)(conventional / 1024), (int)(ext / 1024),
                   (int)((ext + conventional) / 1024));
    } else if (!check_memory(conventional, ext)) {
        return 0;
    }

    font_large = load_font("iart\\slick44.ffn");
    // font_medium and font_medium2 share one loaded font.
    font_medium = font_medium2 = load_font("iart\\slick22.ffn");
    font_mid_small = load_font("iart\\slick18.ffn");
    font_small = load_font("iart\\slick14.ffn");

    // The text screen comes back at the exit.
    savedtextscreen = savetextscreen();
    // The exit function is registered before graphics start, so leaving by any path brings back
    // the saved text screen.
    addexitfunction(shutdownsystem);
    initgraphics(640, 480, 8);
    clearscreenbuffers(0);
    initgraphics(640, 480, 8);
    inittextman();
    settextblend(1);
    setscreenwindow();
    inittimer(100);
    mouse_present = init_pointer();
    reset_pointer();
    setmousepos(320, 100);
    reset_scrollbars();
    return 1;
}

void release_system()
{
    if (db_log) {
        db_printf("release_system()\n");
        closehandle(db_log);
        db_log = 0;
        opencount--;
    }
    // DOS is left on the drive and folder the installation went to.
    if (install_ok) {
        dos_select_disk(dest_drive);
        dos_chdir(destpath);
    }
    sysconfig.exithook();
    pcexit(0);
}

int harderr_handler(uint16_t deverror, uint16_t errorword, uint32_t)
{
    // harderr_code keeps the low byte of the error word. Fail is answered when allowed (bit
    // 0x0800), otherwise Ignore when allowed (bit 0x2000), otherwise Abort.
    harderr_code = (uint16_t)(errorword & 0xFF);
    if (deverror & 0x0800) return PC_FAIL;
    if (deverror & 0x2000) return PC_IGNORE;
    return PC_ABORT;
}

void install_harderr()
{
    setcriticalhandler(critical_answer);
}

void hook_vectors()
{
    if (hooked) return;
    hooked = 1;
    // Each vector's current handler is saved before the hook replaces it.
    for (HOOK_ENTRY &h : hooks) {
        h.saved = pcgetvector(h.vector);
        pcsetvector(h.vector, h.handler);
    }
}

void unhook_vectors()
{
    if (!hooked) return;
    hooked = 0;
    for (HOOK_ENTRY &h : hooks)
        pcsetvector(h.vector, h.saved);
}

void use_bios_keyboard()
{
    // The library keyboard is removed before the hooks go in, and use_library_keyboard undoes this
    // in reverse order.
    removekeyboard();
    hook_vectors();
}

void use_library_keyboard()
{
    unhook_vectors();
    installkeyboard();
    // Clearing keydown stops a key held across the switch from reading as still down.
    for (uint8_t &d : keyboard.keydown)
        d = 0;
}

void draw_title()
{
    setfont(font_large);
    const char *title = msg(setup_mode ? MSG_SETUPTITLE : MSG_TITLE);
    // The title is drawn in colour 0 offset by 5 pixels, then in colour 14 over it, giving a drop
    // shadow.
    set_text_colour(0);
    draw_text(25, 25, "%s", title);
    set_text_colour(14);
    draw_text(20, 20, "%s", title);
}

void draw_help_lines(int16_t y)
{
    setfont(font_small);
    set_text_colour(15);
    draw_text_aligned(320, y, 1, "%s", msg(MSG_F1HELP));
    // The Alt help line sits 15 pixels below the F1 line.
    draw_alt_help_line((int16_t)(y + 15));
}

void draw_alt_help_line(int16_t y)
{
    setfont(font_small);
    set_text_colour(15);
    draw_text_aligned(320, y, 1, "%s", msg(MSG_ALTHELP));
}
