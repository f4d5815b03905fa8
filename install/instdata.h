// instdata.h - the disc's install tables: the groups' name lists
// ("instdatz.dat"), the front-end lists, the play-by-play sizes, the length
// table, the CRC and name tables, the authoring mode that writes them from
// the disc, and the size model that turns them into KB.
#pragma once
#include "groups.h"
#include <cstdint>

struct INSTALL_GROUP {
    char **names; // filled from "instdatz.dat", ended by a null entry
    const char *display;
    const char *discfolder;
    const char *instfolder;
    const char *authfolder;
    uint8_t inrec;
    uint8_t inmax;
    uint8_t chosen; // set by the install run from the install type
};
// The seven groups and an end entry without a name list.
extern INSTALL_GROUP installgroups[INSTALLGROUPS + 1];
extern int last_group; // index of the last group, for the group loops

// The front-end lists: the minimum ("minfegfx.dat") and the recommended
// ("recfegfx.dat").
extern char fegfx_min[FEGFXNAMES][FEGFXNAMELEN + 1];
extern char fegfx_rec[FEGFXNAMES][FEGFXNAMELEN + 1];
extern int fegfx_min_count, fegfx_rec_count;

// "pbypdata\pbypinfo.dat": the archives' sizes, then the offset files', by
// level (0 minimum, 1 recommended, 2 maximum).
extern int32_t pbyp_big[3], pbyp_off[3];

// "LENGTHS.DAT" whole: a length a file, each group's list and the required
// files each ended by a 0.
extern int32_t *length_table;
extern int32_t length_words;
// "CRCVALS.DAT" and "FNAMES.DAT" whole; the install run does not read them.
extern void *crcvals, *fnames;

// The cluster size of the destination drive's last disk-free reading, and
// the bytes beyond the last whole KB of the last calc_install_size.
extern int32_t cluster_size;
extern int32_t install_rest;

void load_fegfx_lists();
void read_install_data();
int fegfx_wanted(const char *name);
void read_pbypinfo();
void write_pbypinfo();
void build_instgrps();
// Writes one list's lengths (and with crcfile its CRCs and names) from the
// files folder + name; the handles are DOS handles, crcfile 0 none.
void build_file_tables(char *const *names, const char *folder, int32_t lengthfile, int32_t crcfile,
                       int32_t namefile);
void prepare_install();
void load_crcvals();
void load_fnames();

// KB of the current install type, each size taken up to whole clusters in
// cluster mode; the bytes beyond the last whole KB go to install_rest.
int32_t calc_install_size(int cluster_mode);
// KB of a play-by-play level (3 none: 0).
int32_t calc_pbyp_size(int level);
// Whether a group counts toward the current install type.
int group_counts(int group);
