// disc.cpp - the sample disc generator's layout: which file is made by
// what, where it lies on the disc, and whether the recommended install
// copies it.
#include "disc.h"
#include "discdata.h"
#include "discfigs.h"
#include "discmenus.h"
#include "discfonts.h"
#include "discinst.h"
#include "discpbyp.h"
#include "disclineup.h"
#include "discmovie.h"
#include "discmodem.h"
#include "discoptions.h"
#include "discmusic.h"
#include "discsound.h"
#include "discnews.h"
#include "discpics.h"
#include "gripwrite.h"
#include "hdtwrite.h"
#include "instart.h"
#include "instwrite.h"
#include "leaguegen.h"
#include "packwrite.h"
#include "panelart.h"
#include "camgen.h"
#include "stadgen.h"
#include "schedgen.h"
#include "toolfile.h"
#include "cmn/init.h"
#include "game/paths.h"

#include <cstring>
#include <filesystem>

namespace
{

using MAKER = int (*)(const ARTFONTS &, const std::string &name, BYTES &out, std::string &error);

int makepalette(const ARTFONTS &, const std::string &, BYTES &out, std::string &)
{
    out = makefrontendpalette();
    return 1;
}

int makefont(const ARTFONTS &, const std::string &name, BYTES &out, std::string &error)
{
    return makefontfile(name, out, error);
}

int makebank(const ARTFONTS &fonts, const std::string &name, BYTES &out, std::string &error)
{
    return makepicturebank(fonts, name, out, error);
}

int makemenu(const ARTFONTS &fonts, const std::string &name, BYTES &out, std::string &error)
{
    return makemenubank(fonts, name, out, error);
}

int makeoptions(const ARTFONTS &fonts, const std::string &name, BYTES &out, std::string &error)
{
    return makeoptionsbank(fonts, name, out, error);
}

int makemodem(const ARTFONTS &fonts, const std::string &name, BYTES &out, std::string &error)
{
    return makemodemfile(fonts, name, out, error);
}

int makesound(const ARTFONTS &fonts, const std::string &name, BYTES &out, std::string &error)
{
    return makesoundfile(fonts, name, out, error);
}

int makelineup(const ARTFONTS &fonts, const std::string &name, BYTES &out, std::string &error)
{
    return makelineupbank(fonts, name, out, error);
}

int makevideo(const ARTFONTS &fonts, const std::string &name, BYTES &out, std::string &error)
{
    return makemovie(fonts, name, out, error);
}

int makenews(const ARTFONTS &fonts, const std::string &name, BYTES &out, std::string &error)
{
    return makenewsfile(fonts, name, out, error);
}

int makepanels(const ARTFONTS &fonts, const std::string &name, BYTES &out, std::string &error)
{
    return makepanelfile(fonts, name, out, error);
}

int makeplayers(const ARTFONTS &, const std::string &, BYTES &out, std::string &)
{
    out = playerdbbytes(makeleague());
    return 1;
}

int makeseason(const ARTFONTS &, const std::string &name, BYTES &out, std::string &error)
{
    return makeseasonfile(name, out, error);
}

int makehelp(const ARTFONTS &, const std::string &, BYTES &out, std::string &error)
{
    std::vector<std::vector<std::string>> records;
    if (!parsehdttext(DISCHELPTEXT, &records, &error)) return 0;
    out = hdtbytes(records, &error);
    return !out.empty();
}

int makefigures(const ARTFONTS &fonts, const std::string &name, BYTES &out, std::string &error)
{
    return makefigurefile(fonts, name, out, error);
}

int makeparkfiles(const ARTFONTS &, const std::string &name, BYTES &out, std::string &error)
{
    return makeparkfile(name, out, error);
}

int makeparkarts(const ARTFONTS &, const std::string &name, BYTES &out, std::string &error)
{
    return makeparkart(name, out, error);
}

int makecameras(const ARTFONTS &, const std::string &name, BYTES &out, std::string &error)
{
    return makecamerafile(name, out, error);
}

int makepositions(const ARTFONTS &, const std::string &, BYTES &out, std::string &)
{
    out = positiondefbytes(makepositiondefs());
    return 1;
}

// The extender's file: the game's start-up accepts the extender by its size
// alone, and on this PC there is no extender to load, so the file is a
// marker of the size of the version the game expects.
const char EXTENDERNOTE[] = "Korvane '97 sample disc: stands in for the DOS extender, which the "
                            "game's PC provides itself. Only this file's size is checked.\r\n";

int makeextender(const ARTFONTS &, const std::string &, BYTES &out, std::string &)
{
    out.assign(EXTENDERNOTE, EXTENDERNOTE + sizeof EXTENDERNOTE - 1);
    out.resize((size_t)EXTENDERSIZES[0], 0);
    return 1;
}

// The game-pad driver, which the game looks for in C:\GRIP.
int makegripdriver(const ARTFONTS &, const std::string &, BYTES &out, std::string &)
{
    out = gripdriverfile();
    return 1;
}

struct DISCROW {
    const char *folder; // on the disc and in the install folder; "" the root
    const char *name;   // the name the game asks for
    MAKER make;
    int packed;    // stored in its packed form, under the packed name
    int installed; // copied by the recommended install
};

// The front end reads a file from the install folder when its packed form
// is there, else from the disc: the recommended install takes the palette,
// the fonts and the team banks (the logos and the flags), which every start
// and every game load, and leaves the pictures shown once at start and the
// menus' banks on the disc (the menus are listed after this table).
const DISCROW discrows[] = {
    {"fegfx", "frontend.pal", makepalette, 1, 1},
    {"fegfx", "small.ffn", makefont, 1, 1},
    {"fegfx", "med.ffn", makefont, 1, 1},
    {"fegfx", "big.ffn", makefont, 1, 1},
    {"fegfx", "stand.ffn", makefont, 1, 1},
    {"fegfx", "head.ffn", makefont, 1, 1},
    {"fegfx", "legal.fsh", makebank, 1, 0},
    {"fegfx", "team_a.fsh", makebank, 1, 1},
    {"fegfx", "team_b.fsh", makebank, 1, 1},
    {"fegfx", "lgxlegal.fsh", makebank, 1, 0},
    {"fegfx", "ydqlegal.fsh", makebank, 1, 0},
    {"fegfx", "hrbyload.fsh", makebank, 1, 0},
    {"fegfx", "korvan.fsh", makebank, 1, 0},
    {"fegfx", "lgxmerch.fsh", makebank, 1, 0},
    {"fegfx", "options.fsh", makeoptions, 1, 0},
    {"fegfx", "modem.fsh", makemodem, 1, 0},
    {"modem", "modems.cfg", makemodem, 0, 1},
    {"fegfx", "paper.fsh", makenews, 1, 0},
    {"video", "intro.tgv", makevideo, 0, 0}, // videos are always read from the disc
    {"video", "kvlogo.tgv", makevideo, 0, 0},
    {"video", "demo1.tgv", makevideo, 0, 0},
    {"video", "demo2.tgv", makevideo, 0, 0},
    {"art", "helv12.pog", makefont, 0, 1}, // packed itself: the game unpacks it by name
    {"art", "genv9.ffn", makefont, 0, 1},
    {"art", "12.fnt", makefont, 0, 1},
    {"art", "trekker1.fnt", makefont, 0, 1},
    {"art", "20.fnt", makefont, 0, 1},
    // The match's figures: the animation archives and the stance packs
    // (packed themselves: the loader unpacks them by name).
    {"art", "fish.viv", makefigures, 0, 1},
    {"art", "lfish.viv", makefigures, 0, 1},
    {"art", "b-closed.qfs", makefigures, 0, 1},
    {"art", "b-even.qfs", makefigures, 0, 1},
    {"art", "b-open.qfs", makefigures, 0, 1},
    {"art", "l-closed.qfs", makefigures, 0, 1},
    {"art", "l-even.qfs", makefigures, 0, 1},
    {"art", "l-open.qfs", makefigures, 0, 1},
    // The match panels' pictures (the packs packed themselves: the panels
    // unpack them into their cache by name).
    {"art", "control.qfs", makepanels, 0, 1},
    {"art", "inning.qfs", makepanels, 0, 1},
    {"art", "linning.qfs", makepanels, 0, 1},
    {"art", "pops.fsh", makepanels, 0, 1},
    {"art", "lpops.fsh", makepanels, 0, 1},
    {"art", "menulo.fsh", makepanels, 0, 1},
    {"art", "vcr.qfs", makepanels, 0, 1},
    {"data", "players.att", makeplayers, 0, 1},
    {"data", "seashdr.dat", makeseason, 0, 1},
    {"data", "seas26.dat", makeseason, 0, 1},
    {"data", "seas52.dat", makeseason, 0, 1},
    {"data", "seas104.dat", makeseason, 0, 1},
    {"data", "seas162.dat", makeseason, 0, 1},
    // The camera files every park shares, beside the parks.
    {"stad", "Xgamecam.def", makecameras, 0, 0},
    {"stad", "Xgamecam.pha", makecameras, 0, 0},
    {"stad", "Xderbcam.def", makecameras, 0, 0},
    {"stad", "Xderbcam.pha", makecameras, 0, 0},
    {"stad", "scorecam.def", makecameras, 0, 0},
    {"data", "korva.hdt", makehelp, 0, 1},
    // Required files: the install folder's root.
    {"", "POSITION.DEF", makepositions, 0, 1},
    {"", "DOS4GW.EXE", makeextender, 0, 1},
    {"GRIP", "GRIP.GLL", makegripdriver, 0, 1},
};

// The folders a recommended install makes: its chosen groups (art, game
// sounds, data, front-end graphics, modem files).
const char *const installfolders[] = {"art", "data", "fegfx", "sound", "modem", "GRIP"};

// What the rows of a maker make, for the progress of a run; folder null
// for the maker's rows in any folder.
struct DISCSTAGE {
    MAKER make;
    const char *folder;
    const char *what;
};

const DISCSTAGE discstages[] = {
    {makepalette, nullptr, "the front end's palette"},
    {makefont, nullptr, "the fonts"},
    {makebank, nullptr, "the front end's pictures"},
    {makeoptions, nullptr, "the options screens"},
    {makemodem, "fegfx", "the modem screens"},
    {makemodem, nullptr, "the modem settings"},
    {makenews, "fegfx", "the newspaper"},
    {makenews, nullptr, "the newspaper's rewind movie and the parks' intros"},
    {makevideo, nullptr, "the movies"},
    {makefigures, nullptr, "the players' figures"},
    {makepanels, nullptr, "the match panels"},
    {makeplayers, nullptr, "the player data base"},
    {makeseason, nullptr, "the season schedules"},
    {makecameras, nullptr, "the camera files"},
    {makehelp, nullptr, "the help text"},
    {makepositions, nullptr, "the fielding spots"},
    {makeextender, nullptr, "the extender's stand-in"},
    {makegripdriver, nullptr, "the game-pad driver"},
    {makeparkfiles, nullptr, "the ballparks"},
    {makeparkarts, nullptr, "the parks' shared art"},
    {makemenu, nullptr, "the menus"},
    {makesound, nullptr, "the sound banks, the organ's tunes and the music"},
    {makelineup, nullptr, "the lineup editor's pictures and the photos"},
};

// The progress line of the stage a row begins, or "" when it goes on with
// the stage of the row before it.
std::string stagebegun(const DISCROW &row, const DISCROW *before)
{
    if (before && before->make == row.make && !std::strcmp(before->folder, row.folder)) return "";
    const char *what = "files";
    for (const DISCSTAGE &s : discstages)
        if (s.make == row.make && (!s.folder || !std::strcmp(s.folder, row.folder))) {
            what = s.what;
            break;
        }
    std::string where = *row.folder ? std::string(" in ") + row.folder + "/" : " in the root";
    return what + where;
}

std::string storedname(const DISCROW &row)
{
    if (!row.packed) return row.name;
    char packed[PATHBUFSIZE];
    return MakePackedName(packed, sizeof packed, row.name);
}

int makefolder(const std::filesystem::path &folder, std::string &error)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) error = folder.string() + ": cannot make the folder (" + ec.message() + ")";
    return !ec;
}

int writefile(const std::filesystem::path &path, const BYTES &data, std::string &error)
{
    if (!makefolder(path.parent_path(), error)) return 0;
    if (!writehostfile(path.string(), data)) {
        error = path.string() + ": cannot write";
        return 0;
    }
    return 1;
}

// The rows of the parks: every park's four files in the disc's stad/
// folder, which the recommended install leaves on the disc, and the art the
// parks share, which it copies.
std::vector<DISCROW> parkrows(std::vector<std::string> &names)
{
    names = parkfilenames();
    size_t parks = names.size();
    for (const std::string &art : parkartnames())
        names.push_back(art);
    std::vector<DISCROW> rows;
    for (size_t i = 0; i < names.size(); i++)
        rows.push_back(i < parks ? DISCROW{"stad", names[i].c_str(), makeparkfiles, 0, 0}
                                 : DISCROW{"art", names[i].c_str(), makeparkarts, 0, 1});
    return rows;
}

} // namespace

int makedisc(const std::string &disc, const std::string &install, std::string &error,
             void (*progress)(const char *stage))
{
    auto tell = [progress](const std::string &stage) {
        if (progress && !stage.empty()) progress(stage.c_str());
    };
    ARTFONTS fonts;
    if (!artfonts(fonts, error)) {
        error += " (the DejaVu fonts come with Debian's fonts-dejavu-core)";
        return 0;
    }
    const std::filesystem::path discroot(disc), installroot(install);
    if (!makefolder(discroot, error) || !makefolder(installroot, error)) return 0;
    for (const char *folder : installfolders)
        if (!makefolder(installroot / folder, error)) return 0;

    std::vector<std::string> parknames;
    std::vector<DISCROW> rows(std::begin(discrows), std::end(discrows));
    for (const DISCROW &row : parkrows(parknames))
        rows.push_back(row);
    // The newspaper's rewind movie and the parks' intros.
    std::vector<std::string> movies = newsmovienames();
    for (const std::string &name : movies)
        rows.push_back({"video", name.c_str(), makenews, 0, 0});
    std::vector<std::string> menus = menubanknames();
    for (const std::string &name : menus)
        rows.push_back({"fegfx", name.c_str(), makemenu, 1, name.rfind("FLAG", 0) == 0});
    // The sound banks, the crowd's cues and the organ's tunes are installed;
    // the music is always streamed from the disc.
    std::vector<std::string> sounds = soundbankfilenames();
    for (const std::string &name : sounds)
        rows.push_back({"sound", name.c_str(), makesound, 0, 1});
    std::vector<std::string> music = musicfilenames();
    for (const std::string &name : music)
        rows.push_back({"sound", name.c_str(), makesound, 0, 0});
    // The lineup editor's banks and the photos stay on the disc.
    std::vector<std::string> lineup = lineupbanknames();
    for (const std::string &name : lineup)
        rows.push_back({"fegfx", name.c_str(), makelineup, 1, 0});
    for (size_t i = 0; i < rows.size(); i++) {
        const DISCROW &row = rows[i];
        tell(stagebegun(row, i ? &rows[i - 1] : nullptr));
        BYTES data;
        if (!row.make(fonts, row.name, data, error)) return 0;
        BYTES made;
        if (row.packed) {
            made = data;
            data = packlz(made.data(), made.size());
        }
        if (data.empty()) {
            error = std::string(row.name) + ": too large to pack";
            return 0;
        }
        // A packed file has to come back whole when it is unpacked in
        // place, as the game's loader does it.
        if (row.packed && unpackinplace(data) != made) {
            error = std::string(row.name) + ": does not unpack in place";
            return 0;
        }
        std::filesystem::path relative = std::filesystem::path(row.folder) / storedname(row);
        if (!writefile(discroot / relative, data, error)) return 0;
        if (row.installed && !writefile(installroot / relative, data, error)) return 0;
    }
    if (!makepbypfiles(disc, install, error, progress)) return 0;
    tell("the installer's files");
    std::vector<INSTFILE> installer;
    if (!makeinstallerfiles(installer, error)) return 0;
    for (const INSTFILE &file : installer)
        if (!writefile(discroot / file.path, file.data, error)) return 0;
    if (!writefile(installroot / "install.dat", installbytes(discinstallsettings()), error))
        return 0;
    // The installer's tables describe the disc as it stands: made last.
    tell("the install tables");
    return makeinstalltables(disc, install, error);
}
