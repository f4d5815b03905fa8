// discinst.cpp - the installer's tables and install-only files of the
// sample disc.
#include "discinst.h"
#include "chunkwrite.h"
#include "discart.h"
#include "toolfile.h"
#include "cmn/crc.h"
#include "game/paths.h"
#include "install/groups.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace
{

namespace fs = std::filesystem;

// Writes the low 16 bits of v, low byte first; put32 builds on it, so every number in these tables
// is little-endian: 0x1234 gives 34 12.
void put16(BYTES &b, uint32_t v)
{
    b.push_back((uint8_t)v);
    b.push_back((uint8_t)(v >> 8));
}

void put32(BYTES &b, uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// The file names of a folder (none when it is not there), sorted.
std::vector<std::string> folderfiles(const fs::path &folder)
{
    // The error_code form of directory_iterator makes a missing or unreadable folder give an empty
    // loop instead of throwing; the sort makes every table built from these names come out in the
    // same order on any host.
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto &e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file()) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Both strings are taken by value and lowered byte by byte, so the compare ignores ASCII case
// without touching the caller's strings.
int lower_equal(std::string a, std::string b)
{
    for (char &c : a)
        c = (char)std::tolower((unsigned char)c);
    for (char &c : b)
        c = (char)std::tolower((unsigned char)c);
    return a == b;
}

// The audio stream header of the stand-in play-by-play archives: 16-bit
// mono at 11,025 Hz.
constexpr int CHECKRATE = 11025, CHECKFRAMES = CHECKRATE * 2;

// After the four-byte "PT" opening, each tag is its id, a byte count and the value in that many
// bytes, low byte first; 0xFD and 0xFF are single bytes between and after the tags.
BYTES checkpatch()
{
    BYTES b = {'P', 'T', 0, 0};
    auto tag = [&](uint8_t t, uint32_t value, int bytes) {
        b.push_back(t);
        b.push_back((uint8_t)bytes);
        for (int i = 0; i < bytes; i++)
            b.push_back((uint8_t)(value >> (8 * i)));
    };
    tag(0, 2, 1); // played as a stream
    b.push_back(0xFD);
    tag(0x81, 16, 1);
    tag(0x82, 1, 1);
    tag(0x83, 0, 1); // PCM
    // 11,025 fits the two bytes given; 0x85 holds 22,050 frames, two seconds at that rate.
    tag(0x84, CHECKRATE, 2);
    tag(0x85, CHECKFRAMES, 4);
    tag(0x88, 0, 4);
    tag(0x8A, 0, 4);
    b.push_back(0xFF);
    return b;
}

// Stand-ins for the play-by-play archives where no other writer made them:
// an archive of silence a level longer than the last, and its one offset.
BYTES pbypstandin(int level, int offsets)
{
    // The offsets file is a single 32-bit zero, its one offset. The archive is a header chunk, a
    // data chunk and an empty end chunk; the data opens with 512 x (level + 1), which matches the
    // zero bytes that follow counted as 16-bit mono samples: level 2 gives 1536, then 3072 bytes.
    BYTES b;
    if (offsets) {
        put32(b, 0);
        return b;
    }
    std::vector<CHUNKOUT> out;
    out.push_back({"SCHl", checkpatch()});
    BYTES data;
    put32(data, (uint32_t)(512 * (level + 1)));
    data.resize(data.size() + 1024u * (size_t)(level + 1), 0);
    out.push_back({"SCDl", data});
    out.push_back({"SCEl", {}});
    return writechunkstream(out);
}

// A marker standing in for a program the PC itself runs.
BYTES programmarker(const char *what)
{
    std::string text = std::string("Korvane '97 sample disc: ") + what +
                       ". The game's PC runs the game itself; only the file's size is copied "
                       "and checked.\r\n";
    return BYTES(text.begin(), text.end());
}

// A 32 x 32 icon of 16 colours: a ball on a green ground.
BYTES iconbytes()
{
    // An icon file: a 6-byte header (reserved 0, type 1, one image), a 16-byte directory entry,
    // then a 40-byte bitmap header, 16 palette entries of 4 bytes, 512 bytes of 4-bit pixels (32
    // rows of 16 bytes) and a 128-byte mask (32 rows of 4): the 744 bytes the entry gives,
    // starting at offset 22.
    BYTES b;
    put16(b, 0);
    put16(b, 1); // an icon
    put16(b, 1);
    b.push_back(32);
    b.push_back(32);
    b.push_back(16);
    b.push_back(0);
    put16(b, 1);
    put16(b, 4);
    put32(b, 40 + 64 + 512 + 128);
    put32(b, 22);
    put32(b, 40);
    put32(b, 32);
    put32(b, 64); // the image and its mask
    put16(b, 1);
    put16(b, 4);
    // The six zero words are the bitmap header's remaining fields; of the palette only the first
    // four entries are set, the other twelve stay black.
    for (int i = 0; i < 6; i++)
        put32(b, 0);
    // Each is written low byte first, so 0xC02020 lands as 20 20 C0 00, the blue, green, red,
    // reserved order of a bitmap palette entry.
    const uint32_t colours[16] = {0x000000, 0x208020, 0xF0F0F0, 0xC02020};
    for (uint32_t c : colours)
        put32(b, c);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x += 2) {
            // A pixel whose squared distance from the centre exceeds 120 is colour 1; inside, the
            // two diagonals with dx squared under 40 are colour 3 and the rest colour 2: at the
            // centre dx = dy = 0 gives 3, at x 20 on row 16 dx 4, dy 0 gives 2.
            auto pixel = [&](int px) {
                int dx = px - 16, dy = y - 16;
                if (dx * dx + dy * dy > 120) return 1;
                return (dx == dy || dx == -dy) && dx * dx < 40 ? 3 : 2;
            };
            // Two pixels per byte, the left one in the high nibble.
            b.push_back((uint8_t)(pixel(x) << 4 | pixel(x + 1)));
        }
    b.resize(b.size() + 128, 0); // the mask: every pixel shown
    return b;
}

int checkname(const std::string &folder, const std::string &name, std::string &error)
{
    // Splits at the first dot, so "a.b.c" leaves ext "b.c" and is refused, a name with no dot has
    // an empty extension and passes, and one starting with a dot has an empty stem and is refused;
    // "frontend.pal" (8 + 3) is the longest form allowed.
    size_t dot = name.find('.');
    std::string stem = name.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    if (name.size() > 12 || stem.empty() || stem.size() > 8 || ext.size() > 3 ||
        ext.find('.') != std::string::npos) {
        error = folder + "/" + name + ": not a DOS 8.3 name, which the install tables hold";
        return 0;
    }
    return 1;
}

} // namespace

BYTES pifbytes()
{
    // A program information file of 967 bytes: the title at 2, the program
    // at 36 and the icon at 627, which an install patches to its folder.
    BYTES b(967, 0);
    // The texts are copied without a terminator; the zero fill of the 967 bytes ends each one, and
    // each ends before the next field's offset.
    auto put = [&](size_t at, const std::string &text) {
        std::copy(text.begin(), text.end(), b.begin() + (long)at);
    };
    put(2, "KORVANE '97");
    put(36, "D:\\BASEBALL\\ZIDODO.EXE");
    put(627, "D:\\KORVA.ICO");
    return b;
}

int discgroups(const std::string &disc, const std::string &install, DISCGROUPS &groups,
               std::string &error)
{
    const fs::path discroot(disc), installroot(install);
    // Read once: the install's sound folder decides which disc sounds are game sounds, and its
    // fegfx folder gives both front-end lists below.
    std::vector<std::string> installedsounds = folderfiles(installroot / "sound");
    std::vector<std::string> installedfegfx = folderfiles(installroot / "fegfx");
    for (int g = 0; g < INSTALLGROUPS; g++) {
        std::vector<std::string> &names = groups.names[g];
        names.clear();
        for (const std::string &name : folderfiles(discroot / grouprows[g].folder)) {
            if (g == GROUP_SOUNDS || g == GROUP_SONGS) {
                // The card test's sample belongs to no group; a sound the
                // prepared install holds is a game sound, the others songs
                // streamed from the disc.
                if (lower_equal(name, "check.asf")) continue;
                // This match is exact, case and all, unlike the check.asf test; a file enters the
                // sounds group only when the install holds it and the songs group only when it
                // does not.
                int installed = std::find(installedsounds.begin(), installedsounds.end(), name) !=
                                installedsounds.end();
                if (installed != (g == GROUP_SOUNDS)) continue;
            }
            if (!checkname(grouprows[g].folder, name, error)) return 0;
            std::error_code ec;
            // A zero length is what ends each group in LENGTHS.DAT, so an empty file is refused
            // here, before any table is written.
            if (fs::file_size(discroot / grouprows[g].folder / name, ec) == 0) {
                error = std::string(grouprows[g].folder) + "/" + name +
                        ": an empty file, which the length table cannot describe";
                return 0;
            }
            names.push_back(name);
        }
        // The limit is checked once the whole folder is listed, so the error reports the full
        // count.
        if ((int)names.size() > grouprows[g].limit) {
            error = std::string(grouprows[g].display) + ": " + std::to_string(names.size()) +
                    " files, over the group's limit of " + std::to_string(grouprows[g].limit);
            return 0;
        }
    }
    // The recommended front end is what the prepared install holds; the
    // minimum, of that, the palette and the fonts every screen needs.
    groups.recfegfx = installedfegfx;
    groups.minfegfx.clear();
    const char *minimum[] = {"frontend.pal", "small.ffn", "med.ffn",
                             "big.ffn",      "stand.ffn", "head.ffn"};
    // Only those of the six that the install holds are listed, each under the name MakePackedName
    // gives it, which is also the form it is looked for in.
    for (const char *name : minimum) {
        char packed[64];
        MakePackedName(packed, sizeof packed, name);
        if (std::find(installedfegfx.begin(), installedfegfx.end(), packed) != installedfegfx.end())
            groups.minfegfx.push_back(packed);
    }
    return 1;
}

int makeinstalltables(const std::string &disc, const std::string &install, std::string &error)
{
    const fs::path root(disc);
    // Creates the file's folders first; a failure at either step sets error to the full path and
    // returns 0.
    auto write = [&](const fs::path &relative, const BYTES &data) {
        std::error_code ec;
        fs::create_directories((root / relative).parent_path(), ec);
        if (ec || !writehostfile((root / relative).string(), data)) {
            error = (root / relative).string() + ": cannot write";
            return 0;
        }
        return 1;
    };
    auto missing = [&](const fs::path &relative) { return !fs::exists(root / relative); };
    if (!write("KORVA.EXE", programmarker("stands in for the game program")) ||
        !write("ZIDODO.EXE", programmarker("stands in for the game's Windows 95 starter")) ||
        !write("KORVA.ICO", iconbytes()) || !write("KORVA.PIF", pifbytes()))
        return 0;
    for (int level = 0; level < 3; level++) {
        if (missing(fs::path("pbypdata") / pbypbigs[level]) &&
            !write(fs::path("pbypdata") / pbypbigs[level], pbypstandin(level, 0)))
            return 0;
        if (missing(fs::path("pbypdata") / pbypoffs[level]) &&
            !write(fs::path("pbypdata") / pbypoffs[level], pbypstandin(level, 1)))
            return 0;
    }

    DISCGROUPS groups;
    if (!discgroups(disc, install, groups, error)) return 0;
    BYTES instdatz, minlist, reclist;
    // One name per line, each group closed by an empty line: groups [a, b] and [c] give a CR LF b
    // CR LF CR LF c CR LF CR LF.
    for (const auto &names : groups.names) {
        for (const std::string &name : names)
            for (char c : name + "\r\n")
                instdatz.push_back((uint8_t)c);
        instdatz.push_back('\r');
        instdatz.push_back('\n');
    }
    for (const std::string &name : groups.minfegfx)
        for (char c : name + "\r\n")
            minlist.push_back((uint8_t)c);
    for (const std::string &name : groups.recfegfx)
        for (char c : name + "\r\n")
            reclist.push_back((uint8_t)c);
    // minfegfx.dat needs no check of its own: its names are a subset of recfegfx's, so it is never
    // longer.
    if ((int)groups.recfegfx.size() > FEGFXNAMES || reclist.size() > (size_t)FEGFXFILEMAX) {
        error = "recfegfx.dat: over its size";
        return 0;
    }

    BYTES pbypinfo;
    // Six sizes, the three archives by level then the three offset files, then three zero words:
    // 36 bytes in all.
    for (int which = 0; which < 2; which++)
        for (int level = 0; level < 3; level++) {
            std::error_code ec;
            const char *name = which == 0 ? pbypbigs[level] : pbypoffs[level];
            put32(pbypinfo, (uint32_t)fs::file_size(root / "pbypdata" / name, ec));
        }
    for (int i = 0; i < 3; i++)
        put32(pbypinfo, 0);

    // Three parallel tables, one entry per file: a 32-bit length, the low 16 bits of the CRC
    // (after two 16-bit zero words at CRCVALS.DAT's start) and a 12-byte name; only the length
    // table gets the zero after each group.
    BYTES lengths, crcs, names;
    put16(crcs, 0);
    put16(crcs, 0);
    auto describe = [&](const fs::path &file, const std::string &name) {
        BYTES data;
        if (!readhostfile(file.string(), data)) {
            error = file.string() + ": cannot read";
            return 0;
        }
        if (data.empty()) {
            error = file.string() + ": an empty file, which the length table cannot describe";
            return 0;
        }
        put32(lengths, (uint32_t)data.size());
        // Files of CRCMAXFILE bytes or more get a CRC of 0 instead of a computed one.
        uint32_t crc =
            data.size() < (size_t)CRCMAXFILE ? calccrc(data.data(), (int32_t)data.size()) : 0;
        put16(crcs, crc & 0xFFFF);
        // A 12-character 8.3 name fills the record with no terminator; shorter ones are
        // zero-padded.
        char record[12] = {};
        std::copy(name.begin(), name.begin() + (long)std::min(name.size(), sizeof record), record);
        names.insert(names.end(), record, record + sizeof record);
        return 1;
    };
    for (int g = 0; g < INSTALLGROUPS; g++) {
        for (const std::string &name : groups.names[g])
            if (!describe(root / grouprows[g].folder / name, name)) return 0;
        put32(lengths, 0);
    }
    // The needed files come after every group and get one more zero length of their own.
    for (const char *name : neededfiles)
        if (!describe(root / name, name)) return 0;
    put32(lengths, 0);

    BYTES instgrps;
    std::vector<std::string> lists[2];
    // Two name lists, the recommended install's (groups marked inrec) and the maximum's (inmax),
    // each followed by the needed files.
    for (int which = 0; which < 2; which++) {
        for (int g = 0; g < INSTALLGROUPS; g++)
            if (which == 0 ? grouprows[g].inrec : grouprows[g].inmax)
                lists[which].insert(lists[which].end(), groups.names[g].begin(),
                                    groups.names[g].end());
        for (const char *name : neededfiles)
            lists[which].push_back(name);
    }
    // A zero word, then the two lists' counts; the 13-byte records that follow hold up to 12
    // characters and at least one zero, list 0's names before list 1's.
    put16(instgrps, 0);
    put16(instgrps, (uint32_t)lists[0].size());
    put16(instgrps, (uint32_t)lists[1].size());
    for (const auto &list : lists)
        for (const std::string &name : list) {
            char field[13] = {};
            std::copy(name.begin(), name.begin() + (long)std::min(name.size(), (size_t)12), field);
            instgrps.insert(instgrps.end(), field, field + sizeof field);
        }

    // Written only after every table is built; the && stops at the first file that cannot be
    // written and returns 0 with its error.
    return write("instdatz.dat", instdatz) && write("minfegfx.dat", minlist) &&
           write("recfegfx.dat", reclist) && write("pbypdata/pbypinfo.dat", pbypinfo) &&
           write("LENGTHS.DAT", lengths) && write("CRCVALS.DAT", crcs) &&
           write("FNAMES.DAT", names) && write("INSTGRPS.DAT", instgrps);
}
