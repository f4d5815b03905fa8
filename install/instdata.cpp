// instdata.cpp - reading the disc's install tables, writing them in the
// authoring mode, and the size model.
#include "instdata.h"
#include "state.h"
#include "cmn/crc.h"
#include "cmn/debug.h"
#include "cmn/files.h"
#include "cmn/init.h"
#include "cmn/loadcall.h"
#include "cmn/memman.h"
#include "cmn/savefile.h"
#include "pc/machine.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{

// The name lists, each one longer than its group's limit for the end entry.
char *artnames[101], *soundnames[201], *songnames[5001], *datanames[21], *fegfxnames[201],
    *stadnames[151], *modemnames[11];
// Indexed like grouprows, so namelists[g] is the name list of grouprows[g]; the end entry each
// list has beyond its limit stays null, which is what stops the walks over names[k].
char **const namelists[INSTALLGROUPS] = {artnames,   soundnames, songnames, datanames,
                                         fegfxnames, stadnames,  modemnames};

// The disc's name lists, read in read_install_data; each of the seven lists ends with an empty
// line.
constexpr const char INSTDATZ[] = "instdatz.dat";
// Nine 32-bit words: the three archive sizes, then the three offset-file sizes, by level.
constexpr const char PBYPINFO[] = "pbypdata\\pbypinfo.dat";
// The length table that check_lengths checks and calc_install_size walks: eight lists of lengths,
// each ended by a 0.
constexpr const char LENGTHS[] = "lengths.dat";

// Puts every table back to empty: the name lists all null, each group's row copied from grouprows
// with one folder name serving as the disc, install and authoring folder, and the lengths, CRC and
// name tables dropped without being freed.
void resetinstdata()
{
    for (int g = 0; g < INSTALLGROUPS; g++) {
        const GROUP_ROW &row = grouprows[g];
        // limit + 1 entries, so a list filled to its limit still ends with a null entry.
        std::memset(namelists[g], 0, sizeof(char *) * (size_t)(row.limit + 1));
        installgroups[g] = {namelists[g], row.display, row.folder, row.folder,
                            row.folder,   row.inrec,   row.inmax,  0};
    }
    // The end entry after the seven groups: no names, no folders, taken by no install.
    installgroups[INSTALLGROUPS] = {};
    last_group = INSTALLGROUPS - 1;
    std::memset(fegfx_min, 0, sizeof fegfx_min);
    std::memset(fegfx_rec, 0, sizeof fegfx_rec);
    fegfx_min_count = fegfx_rec_count = 0;
    for (int i = 0; i < 3; i++)
        pbyp_big[i] = pbyp_off[i] = 0;
    length_table = nullptr;
    length_words = 0;
    crcvals = fnames = nullptr;
    cluster_size = 0;
    install_rest = 0;
}
PC_RESET instdatareset(resetinstdata);

// One front-end list: a name ends at a blank, carriage return or line feed,
// and the run of them after it is passed over.
int split_fegfx(const char *file, char (*names)[FEGFXNAMELEN + 1])
{
    // One byte more than the largest file allowed.
    char text[FEGFXFILEMAX + 1];
    int32_t size = getfilesize(file);
    // A longer file would run past the buffer the list is read into.
    if (size > FEGFXFILEMAX) {
        fatalerror("load_fegfx_lists - %s: OVER %d BYTES\n", file, FEGFXFILEMAX);
        return 0;
    }
    // The size check above holds the file to FEGFXFILEMAX bytes, so only that many are read; the
    // loop below stops at size, not at a terminator.
    if (!readfile(file, text, FEGFXFILEMAX)) return 0;
    auto separator = [](char c) { return c == ' ' || c == '\r' || c == '\n'; };
    int count = 0, at = 0;
    // For "a.pcx  b.pcx\r\n" the first pass takes "a.pcx" and skips both blanks, the second takes
    // "b.pcx" and skips the line end, and the loop stops at size with count 2.
    while (at < size) {
        int start = at;
        while (at < size && !separator(text[at]))
            at++;
        // Checked before a name is stored, so the 101st name is the one refused; if fatalerror
        // returns, the names read so far stand.
        if (count == FEGFXNAMES) {
            fatalerror("load_fegfx_lists - %s: OVER %d NAMES\n", file, FEGFXNAMES);
            return count;
        }
        if (at - start > FEGFXNAMELEN) {
            fatalerror("load_fegfx_lists - %s: NAME OVER %d CHARACTERS\n", file, FEGFXNAMELEN);
            return count;
        }
        std::memcpy(names[count], text + start, (size_t)(at - start));
        names[count][at - start] = 0;
        count++;
        while (at < size && separator(text[at]))
            at++;
    }
    printdebug("Number of files = %i \n", count);
    return count;
}

// Whether name is one of a front-end list's names.
int listed(const char (*names)[FEGFXNAMELEN + 1], int count, const char *name)
{
    // An exact, case-sensitive match against the first count names; a name missing from the list
    // is not wanted.
    for (int i = 0; i < count; i++)
        if (std::strcmp(names[i], name) == 0) return 1;
    return 0;
}

// The lines of "instdatz.dat", read whole: the next line into line (its end
// cut off); 0 at the end of the file.
struct LINES {
    const char *text;
    int32_t size, at;
};

// 1 a line read, 0 at the end of the text, -1 a line too long. A last line without a line feed is
// still returned whole.
int next_line(LINES &l, char *line, int cap)
{
    if (l.at >= l.size) return 0;
    int n = 0;
    while (l.at < l.size && l.text[l.at] != '\n') {
        char c = l.text[l.at++];
        if (c == '\r') continue; // text mode
        // An 8.3 name has 12 characters: a longer one would overrun the
        // 16-byte blocks the names are kept in.
        if (n >= cap - 1) {
            // With the 14-byte line of read_install_data, 13 characters get through here; dos_name
            // then turns away anything over 12.
            fatalerror("read_install_data - %s: NAME OVER 12 CHARACTERS\n", INSTDATZ);
            return -1;
        }
        line[n++] = c;
    }
    // Steps over the line feed so the next call starts on the next line.
    if (l.at < l.size) l.at++;
    line[n] = 0;
    return 1;
}

// An 8.3 name of the characters DOS takes: a damaged byte in the list would
// otherwise be copied from a name no disc holds.
int dos_name(const char *name)
{
    // "KORVA.EXE" gives base 5 and ext 3 and passes; ".EXE" fails at the dot (no base), "A.B.C" at
    // its second dot, "NINECHARS" on base 9; a name with no dot keeps ext at -1 and passes on its
    // base alone.
    static const char OTHERS[] = "!#$%&'()-@^_`{}~";
    int base = 0, ext = -1;
    for (const char *p = name; *p; p++) {
        char c = *p;
        if (c == '.') {
            if (ext >= 0 || base == 0) return 0;
            ext = 0;
            continue;
        }
        int ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                 std::strchr(OTHERS, c) != nullptr;
        if (!ok) return 0;
        if (ext >= 0)
            ext++;
        else
            base++;
    }
    return base >= 1 && base <= 8 && ext <= 3;
}

void store_name(int g, int k, const char *line)
{
    // The last group's blocks are asked for with MB_HIGH; the songs group, with up to 5000 names,
    // uses the quiet reservation.
    uint32_t flags = g == INSTALLGROUPS - 1 ? (uint32_t)MB_HIGH : 0u;
    char *block = g == GROUP_SONGS ? (char *)reservememadrquiet("group", 16, flags)
                                   : (char *)reservememadr("group", 16, flags);
    if (!block) {
        // The name stays out of the list, which then ends before the
        // table's entries do: the copy stops there, out of sync.
        printdebug("Toast on %i\n", k);
        return;
    }
    // A 16-byte block holds any name dos_name passed, with its terminator.
    std::snprintf(block, 16, "%s", line);
    namelists[g][k] = block;
}

// A size taken up to whole clusters.
int64_t clusters_of(int64_t bytes)
{
    // A cluster size of 0 (no reading yet) counts as 1, which leaves every size as it is. With
    // 4096: 5000 bytes become 8192, 4096 stay 4096, 0 stays 0.
    int64_t k = cluster_size > 0 ? cluster_size : 1;
    return (bytes + k - 1) / k * k;
}

// Checks the loaded length table: eight lists each ended by a 0, no
// negative length. Anything else would walk the copy out of the table.
void check_lengths()
{
    int32_t at = 0;
    // Eight lists: the seven groups' and, at list INSTALLGROUPS, the program files'.
    for (int list = 0; list <= INSTALLGROUPS; list++) {
        for (;;) {
            if (at >= length_words) {
                fatalerror("prepare_install - %s: CUT SHORT\n", LENGTHS);
                // A length table of no words stops every later walk of it at once, as each walk is
                // bounded by length_words.
                length_words = 0;
                return;
            }
            int32_t v = length_table[at++];
            if (v < 0) {
                fatalerror("prepare_install - %s: NEGATIVE LENGTH %d\n", LENGTHS, (int)v);
                length_words = 0;
                return;
            }
            if (v == 0) break;
        }
    }
}

} // namespace

INSTALL_GROUP installgroups[INSTALLGROUPS + 1];
int last_group;
char fegfx_min[FEGFXNAMES][FEGFXNAMELEN + 1];
char fegfx_rec[FEGFXNAMES][FEGFXNAMELEN + 1];
int fegfx_min_count, fegfx_rec_count;
int32_t pbyp_big[3], pbyp_off[3];
int32_t *length_table;
int32_t length_words;
void *crcvals, *fnames;
int32_t cluster_size;
int32_t install_rest;

void load_fegfx_lists()
{
    // The minimum list belongs to install type 3 and the recommended to type 1, as fegfx_wanted
    // picks them.
    fegfx_min_count = split_fegfx("minfegfx.dat", fegfx_min);
    fegfx_rec_count = split_fegfx("recfegfx.dat", fegfx_rec);
}

void read_install_data()
{
    load_fegfx_lists();
    int32_t handle = 0, offset = 0, size = 0;
    if (!openhandlequiet(INSTDATZ, &handle, &offset, &size)) {
        fatalerror("Missing install data file.");
        return;
    }
    // At least one byte, so an empty file still gives a buffer; next_line then reports the end at
    // once and the first group is fatal.
    char *text = (char *)reservememadr("instdatz", size > 0 ? size : 1, 0);
    int32_t got = size > 0 ? readhandle(handle, text, size) : 0;
    closehandle(handle);
    LINES lines = {text, got, 0};
    for (int g = 0; g < INSTALLGROUPS; g++) {
        char line[14];
        int k = 0;
        for (;;) {
            // A list without its closing empty line runs on into its limit,
            // as a reader that kept taking the last line would.
            int got_line = next_line(lines, line, (int)sizeof line);
            if (got_line < 0) {
                freemem(text);
                return;
            }
            if (!got_line) {
                fatalerror("%s %s ends in the %s list: it needs seven lists, each closed by an "
                           "empty line\n",
                           grouprows[g].full, INSTDATZ, grouprows[g].folder);
                freemem(text);
                return;
            }
            // Only a name counts toward the limit, so a list holding exactly its limit and then
            // its empty line is accepted.
            if (line[0] && k >= grouprows[g].limit) {
                fatalerror("%s %s lists more than %d names in the %s list\n", grouprows[g].full,
                           INSTDATZ, (int)grouprows[g].limit, grouprows[g].folder);
                freemem(text);
                return;
            }
            // The empty line closes the list; entry k stays the null end entry resetinstdata left
            // there.
            if (line[0] == 0) break;
            if (!dos_name(line)) {
                fatalerror("read_install_data - %s: \"%s\" IN THE %s LIST IS NOT A DOS FILE NAME\n",
                           INSTDATZ, line, grouprows[g].folder);
                freemem(text);
                return;
            }
            // A name that store_name cannot keep still takes its index, leaving a null entry
            // inside the list.
            store_name(g, k, line);
            k++;
        }
    }
    freemem(text);
}

int fegfx_wanted(const char *name)
{
    // Type 2 takes every front-end file, type 1 only those in recfegfx.dat, type 3 only those in
    // minfegfx.dat; any other type takes none.
    switch (install_type) {
    case 2: return 1;
    case 1: return listed(fegfx_rec, fegfx_rec_count, name);
    case 3: return listed(fegfx_min, fegfx_min_count, name);
    default: return 0;
    }
}

void read_pbypinfo()
{
    // Words 0 to 2 are the archives' sizes and 3 to 5 the offset files', each by level; the file
    // must be exactly 36 bytes.
    int32_t words[9] = {};
    if (getfilesize(PBYPINFO) != (int32_t)sizeof words)
        fatalerror("read_pbypinfo - %s: NOT %d BYTES\n", PBYPINFO, (int)sizeof words);
    readfile(PBYPINFO, words, (int32_t)sizeof words);
    for (int i = 0; i < 3; i++) {
        pbyp_big[i] = words[i];
        pbyp_off[i] = words[3 + i];
        if (pbyp_big[i] < 0 || pbyp_off[i] < 0)
            fatalerror("read_pbypinfo - %s: NEGATIVE SIZE\n", PBYPINFO);
    }
}

void write_pbypinfo()
{
    // The last three words stay 0, so the file is the 36 bytes read_pbypinfo expects.
    int32_t words[9] = {};
    char name[32];
    for (int i = 0; i < 3; i++) {
        std::snprintf(name, sizeof name, "pbypdata\\%s", pbypbigs[i]);
        words[i] = getfilesize(name);
        std::snprintf(name, sizeof name, "pbypdata\\%s", pbypoffs[i]);
        words[3 + i] = getfilesize(name);
    }
    savefile(PBYPINFO, words, (int32_t)sizeof words);
}

// Writes "instgrps.dat": three 16-bit counts (the first 0, then the recommended install's files
// and the maximum's, each with the four program files), then a 13-byte field per name for the
// recommended install, then the same for the maximum.
void build_instgrps()
{
    int32_t handle = 0, offset = 0, size = 0;
    if (!createhandle("instgrps.dat", &handle, &offset, &size)) {
        printdebug("Error!\n");
        return;
    }
    // Counts first, then the recommended names, then the maximum's.
    uint16_t counts[3] = {0, 0, 0};
    for (int pass = 0; pass < 3; pass++) {
        if (pass == 0) {
            for (int which = 0; which < 2; which++) {
                for (int g = 0; g < INSTALLGROUPS; g++) {
                    if (!(which == 0 ? installgroups[g].inrec : installgroups[g].inmax)) continue;
                    // The count is 16 bits; a group's names are counted up to its null end entry.
                    for (int k = 0; installgroups[g].names[k]; k++)
                        counts[1 + which]++;
                }
                counts[1 + which] = (uint16_t)(counts[1 + which] + NEEDEDFILES);
            }
            if (writehandle(handle, counts, (int32_t)sizeof counts) != (int32_t)sizeof counts)
                printdebug("Error!\n");
            continue;
        }
        auto put = [&](const char *name) {
            // snprintf keeps at most 12 characters and the terminator; the rest of the field stays
            // zero.
            char field[13] = {};
            std::snprintf(field, sizeof field, "%s", name);
            if (writehandle(handle, field, 13) != 13) printdebug("Error!\n");
        };
        for (int g = 0; g < INSTALLGROUPS; g++) {
            if (!(pass == 1 ? installgroups[g].inrec : installgroups[g].inmax)) continue;
            for (int k = 0; installgroups[g].names[k]; k++)
                put(installgroups[g].names[k]);
        }
        for (const char *name : neededfiles)
            put(name);
    }
    closehandle(handle);
}

// Each name gives a 4-byte length; with crcfile also a 2-byte CRC and a 12-byte name field, the
// part after the last backslash, cut to 12 with no terminator when it is that long. The list ends
// with a 0 length, the end check_lengths expects.
void build_file_tables(char *const *names, const char *folder, int32_t lengthfile, int32_t crcfile,
                       int32_t namefile)
{
    for (int k = 0; names[k]; k++) {
        char path[96];
        std::snprintf(path, sizeof path, "%s%s", folder, names[k]);
        int32_t length = getfilesize(path);
        if (length == 0) printdebug("%s not found!\n", path);
        if (crcfile) {
            uint16_t crc = 0;
            // An empty file, or one of CRCMAXFILE bytes or more, keeps CRC 0 and is never loaded.
            if (length > 0 && length < CRCMAXFILE) {
                void *data = loadfileadr(path, 0);
                crc = (uint16_t)calccrc(data, length);
                freemem(data);
            }
            char record[12] = {};
            const char *base = std::strrchr(path, '\\');
            base = base ? base + 1 : path;
            std::memcpy(record, base, std::min(std::strlen(base), sizeof record));
            if (writehandle(crcfile, &crc, 2) != 2) printdebug("Error!\n");
            if (writehandle(namefile, record, 12) != 12) printdebug("Error!\n");
        }
        if (writehandle(lengthfile, &length, 4) != 4) printdebug("Error!\n");
    }
    int32_t end = 0;
    if (writehandle(lengthfile, &end, 4) != 4) printdebug("Error!\n");
}

// In the authoring mode the disc's tables are written first: pbypinfo, instgrps, and the lengths,
// CRC and name tables for the seven groups from their authoring folders, then the program files
// from the current folder. Every mode then reads the archive sizes and loads and checks the
// lengths.
void prepare_install()
{
    if (reverse_mode) {
        write_pbypinfo();
        build_instgrps();
        // The tables are made here: a disc being authored need not have them.
        int32_t files[3] = {}, offset = 0, size = 0;
        const char *names[3] = {LENGTHS, "crcvals.dat", "fnames.dat"};
        for (int i = 0; i < 3; i++)
            if (!createhandle(names[i], &files[i], &offset, &size))
                fatalerror("prepare_install - %s: CANNOT BE CREATED\n", names[i]);
        uint16_t zeros[2] = {0, 0};
        // The CRC table begins with four zero bytes before the first CRC.
        if (writehandle(files[1], zeros, 4) != 4) printdebug("Error!\n");
        for (int g = 0; g < INSTALLGROUPS; g++) {
            char folder[32];
            std::snprintf(folder, sizeof folder, "%s\\", installgroups[g].authfolder);
            build_file_tables(installgroups[g].names, folder, files[0], files[1], files[2]);
        }
        char *needed[NEEDEDFILES + 1] = {};
        for (int i = 0; i < NEEDEDFILES; i++)
            needed[i] = (char *)neededfiles[i];
        build_file_tables(needed, "", files[0], files[1], files[2]);
        for (int32_t file : files)
            closehandle(file);
    }
    read_pbypinfo();
    // A second call frees the table the first loaded instead of keeping both.
    if (length_table) freemem(length_table);
    length_table = (int32_t *)loadfileadr(LENGTHS, 0);
    // A word is 4 bytes; a trailing part word is not counted.
    length_words = getmemsize(length_table) / 4;
    check_lengths();
    // Cleared here; run_install picks the groups from the install type.
    for (int g = 0; g < INSTALLGROUPS; g++)
        installgroups[g].chosen = 0;
}

void load_crcvals()
{
    // The copy already loaded, if any, is freed before the file is loaded again.
    if (crcvals) freemem(crcvals);
    crcvals = loadfileadr("crcvals.dat", 0);
}

void load_fnames()
{
    if (fnames) freemem(fnames);
    fnames = loadfileadr("fnames.dat", 0);
}

int group_counts(int group)
{
    // Types 1 and 3 both take the recommended groups; type 3 differs only in its front-end list.
    if (install_type == 1 || install_type == 3) return installgroups[group].inrec;
    if (install_type == 2) return installgroups[group].inmax;
    return 0;
}

// Walks the length table in step with the groups, through every group, counted or not, since the
// lists lie back to back. With cluster size 2048, files of 100, 3000 and 5000 bytes take 2048,
// 4096 and 6144; their three 32-byte entries take one more cluster: 14336 bytes, 14 KB, rest 0.
int32_t calc_install_size(int cluster_mode)
{
    auto take = [&](int64_t bytes) { return cluster_mode ? clusters_of(bytes) : bytes; };
    int64_t total = 0;
    int folders = 0, soundfolder = 0;
    int32_t at = 0;
    for (int g = 0; g < INSTALLGROUPS; g++) {
        int64_t bytes = 0;
        int files = 0, passed = 0;
        for (int k = 0; at < length_words && length_table[at] != 0; k++, at++) {
            const char *name = installgroups[g].names[k];
            files++;
            // A null name (a list shorter than its lengths) is counted, not filtered.
            if (g == GROUP_FEGFX && name && !fegfx_wanted(name)) {
                passed++;
                continue;
            }
            bytes += take(length_table[at]);
        }
        // Steps over the list's closing 0.
        at++;
        if (cluster_mode) {
            int64_t entries = 32 * (int64_t)(files - passed);
            bytes += clusters_of(entries > 0 ? entries : 0);
        }
        if (!group_counts(g)) continue;
        total += bytes;
        // Sounds and songs share one folder, so only the first of them to count adds a folder.
        if (g == GROUP_SOUNDS || g == GROUP_SONGS) {
            if (!soundfolder) folders++;
            soundfolder = 1;
        } else {
            folders++;
        }
    }
    int needed = 0;
    for (; at < length_words && length_table[at] != 0; at++) {
        total += take(length_table[at]);
        needed++;
    }
    if (cluster_mode) {
        total += clusters_of(32 * (int64_t)(needed + (folders > 0 ? 1 : 0)));
        total += 3 * (int64_t)(cluster_size > 0 ? cluster_size : 1);
    }
    // The remainder lets copy_total add the archives' bytes before dividing: 1500 bytes give 1 KB
    // with 476 left over.
    install_rest = (int32_t)(total % 1024);
    return (int32_t)(total / 1024);
}

int32_t calc_pbyp_size(int level)
{
    if (level < 0 || level > 2) return 0;
    int64_t k = cluster_size > 0 ? cluster_size : 1;
    // Each file is taken up a whole cluster beyond its whole clusters, plus one cluster and 32 KB
    // more. With 4096-byte clusters a 10000-byte file gives 3 clusters, 12 KB, plus 4 and 32: 48
    // KB.
    auto one = [&](int64_t bytes) { return (bytes / k + 1) * k / 1024 + k / 1024 + 32; };
    return (int32_t)(one(pbyp_big[level]) + one(pbyp_off[level]));
}
