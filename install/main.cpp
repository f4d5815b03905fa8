// main.cpp - the installer's entry: the command line and its switches, the
// disc and the proposed destination, the start-up, the main menu and, in
// setup mode, "INSTALL.DAT" read at start and written back at the end.
#include "frame.h"
#include "instdata.h"
#include "instrun.h"
#include "mainmenu.h"
#include "options.h"
#include "progstart.h"
#include "setupdat.h"
#include "soundset.h"
#include "state.h"
#include "uikit.h"
#include "cmn/init.h"
#include "cmn/keyboard.h"
#include "cmn/loadshp.h"
#include "pc/machine.h"

namespace
{

const char HELP[] =
    "usage: install [setup | rev | win | mem <DOS KB> <RAM KB> | db]\n"
    "The Korvane '97 installer, started on the disc's drive (KORVA_CWD='D:\\'),\n"
    "copies the disc to the hard drive and sets up the sound card. Its one\n"
    "switch:\n"
    "  setup  reconfigure an install: run in the install folder, it reads the\n"
    "         INSTALL.DAT there and writes it back\n"
    "  rev    authoring: writes the disc's install tables (the disc writable)\n"
    "  win    as started from Windows: the exit button reads \"Exit\"\n"
    "  mem    the DOS and extended memory limits, in KB\n"
    "  db     a log in C:\\KORVADBUG.TXT\n";

} // namespace

int main(int argc, char **argv)
{
    if (pchelp(argc, argv, HELP)) return 0;
    pcstartdefault();
    installerlibrary = 1;
    pcsetcommandline(argc, argv);
    char **dosargv;
    int dosargc = pcargs(&dosargv);
    if (!find_source(dosargc, dosargv)) release_system();
    install_harderr();
    propose_destination();
    if (!start_system()) release_system();
    read_install_data();
    installkeyboard();
    const SHAPE_FILE *bank = loadshapeadrquiet("iart\\install", 0);
    if (!bank) fatalerror("main - iart\\install.fsh: NO INTERFACE IMAGES\n");
    load_ui_shapes(bank);
    install_type = 0;
    if (!setup_mode || !ReadSetup()) autodetect_sound();
    set_sound_list_x();
    install_flow = install_flow_run;
    main_menu();
    if (setup_mode) write_install_dat("", 0);
    release_system();
}
