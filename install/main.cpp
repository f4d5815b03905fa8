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

int main(int argc, char **argv)
{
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
