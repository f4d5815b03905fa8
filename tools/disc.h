// disc.h - the sample disc generator: the disc folder (what the CD holds)
// and a ready install folder, laid out as the installer lays out a
// recommended install.
//
// The disc:                         read by the game as
//   POSITION.DEF, DOS4GW.EXE        (copied to the install folder)
//   fegfx/*.cfs  packed front-end   D:/fegfx/<name> unless installed
//   art/         in-game fonts      (copied to the install folder)
//   data/        players.att, korva.hdt (copied to the install folder)
//   video/       intro.tgv, kvlogo.tgv, demo1.tgv, demo2.tgv   D:/video/<name>
//   sound/       MENU01-15.ASF, CREDITS.ASF: the music  D:/sound/<name>;
//                the banks (FRONTEND, gameplay, gamesmll, crowd, crowdsml:
//                .bkh and .bkd), the crowd's cues and the organ's tunes
//                (.pth and .ptd)  (copied to the install folder)
//   GRIP/        GRIP.GLL, the game-pad driver  (copied to the install folder)
//   stad/        the 30 parks: <x>.std, <x>b.fsh, <x>p.fsh, <x>w.fsh;
//                the cameras: Xgamecam.def/.pha, Xderbcam.def/.pha,
//                scorecam.def       D:/stad/<name>
//   INSTALL.EXE, BASEBALL/INSTALL.EXE, iart/, readme/, mouse.fsh
//                the installer's files (instart.h)
//   art/         also daypal.fsh, nitepal.fsh, lbsky.fsh, logosa.fsh,
//                logosb.fsh         (copied to the install folder)
// The install folder, the game's current folder:
//   install.dat, POSITION.DEF, DOS4GW.EXE (a marker of the extender's size,
//   found through PATH=C:\ or as c:\DOS4GW.EXE when this folder is drive
//   C:'s root), art/, data/, GRIP/ (found as C:\GRIP\GRIP.GLL), the front
//   end's palette, fonts
//   and team banks in fegfx/ (their packed forms, which is what makes the
//   game read them there), sound/ with the banks, cues and tunes, and the
//   empty modem/ folder.
//
// The install expects the disc in drive D: (install.dat's drive 4), the
// PC's CD-ROM letter unless KORVA_CDROM_DRIVE names another.
#pragma once
#include <string>

// Writes both folders (made when missing; files of the same names are
// replaced, others left alone). The same bytes every run. 1 on success, or
// 0 with the reason in error. The run takes minutes: progress, when given,
// is told what each stage makes as it begins ("the ballparks in stad/").
int makedisc(const std::string &disc, const std::string &install, std::string &error,
             void (*progress)(const char *stage) = nullptr);
