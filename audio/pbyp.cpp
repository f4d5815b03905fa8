// pbyp.cpp - the play-by-play's speech stream. The clips are spoken from
// the installed "pbypdata.big" through a CD stream: a clip is queued by its
// offset from "pbypdata.off", and the stream reads it once what it holds
// has played, so clips follow each other without gaps. Before each match
// the name clips of the two rosters are copied from the disc's name archive
// to the end of the clip file and the table is pointed at the copies.
#include "audio/pbyp.h"
#include "audio/matchsnd.h"
#include "audio/sndpxp.h"
#include "sound/sound.h"

#include "cmn/cdstream.h"
#include "cmn/debug.h"
#include "cmn/files.h"
#include "cmn/init.h"
#include "cmn/loadcall.h"
#include "cmn/memman.h"
#include "game/game.h"
#include "game/options.h"
#include "instdat/install.h"
#include "pc/machine.h"

#include <cstdio>
#include <cstring>

int32_t *pbyptable;
int32_t pbypcount;
STREAM_CONTEXT *speechstream;
int32_t phrasesqueued;

namespace
{

constexpr const char *SOURCE = "sndpxp";
constexpr const char OFFNAME[] = "pbypdata.off";
constexpr const char BIGNAME[] = "pbypdata.big";
constexpr int32_t SPEECHPREFILL = 20;
constexpr int32_t SPEECHPREFILLTICKS = 300;
constexpr int32_t SPEECHFPS = 15;
constexpr int32_t SPEECHFULL = 90; // percent of the buffer: the feed stops
constexpr int32_t SPEECHEXTRA = 3; // services after the first, at most

char archivepath[64];
// The offset file's fault is said once a run: every match would say it
// again, and it stays until the game is installed again.
int offfaulttold;

void resetpbyp()
{
    pbyptable = nullptr;
    pbypcount = 0;
    speechstream = nullptr;
    phrasesqueued = 0;
    offfaulttold = 0;
}
PC_RESET pbypreset(resetpbyp);

int soundopen()
{
    return soundstatus >= 0;
}

// Lets the stream, its player and the table go.
void releasespeech()
{
    closeaudiostream();
    if (speechstream) delstream(speechstream);
    speechstream = nullptr;
    if (pbyptable) freemem(pbyptable);
    pbyptable = nullptr;
    pbypcount = 0;
}

// A fault of the installed speech files: the debug console and the error
// output, as the game goes on without what it names.
void speechline(const char *text)
{
    printdebug("%s", text);
    pcwrite(2, text, (int)std::strlen(text));
}

// The two rosters' speech numbers, ascending, so the archive is read front
// to back.
int collectspeech(int16_t *out)
{
    int n = 0;
    for (int t = 0; t < 2; t++)
        for (int s = 0; s < ROSTERSIZE; s++)
            out[n++] = game.speechnum[t][s];
    for (int swapped = 1; swapped;) {
        swapped = 0;
        for (int i = 0; i + 1 < n; i++)
            if (out[i] > out[i + 1]) {
                int16_t x = out[i];
                out[i] = out[i + 1];
                out[i + 1] = x;
                swapped = 1;
            }
    }
    return n;
}

// Where the clip that starts at 'at' in the clip file ends: past its end
// chunk, found by walking its chunk heads; -1 when it does not end by
// 'limit' (a chunk runs past it, or a head is no chunk's).
int64_t clipend(int32_t at, int32_t limit)
{
    int32_t big, offset, size;
    if (!openhandlequiet(BIGNAME, &big, &offset, &size)) return -1;
    int64_t end = -1;
    for (int64_t pos = at; pos + (int64_t)sizeof(STREAM_CHUNK) <= limit;) {
        STREAM_CHUNK head;
        if (dosseek(big, offset + (int32_t)pos, 0) != offset + pos ||
            readhandle(big, &head, sizeof head) != (int32_t)sizeof head ||
            head.size < (int32_t)sizeof head || pos + head.size > limit)
            break;
        pos += head.size;
        if (head.id == CHUNK_LASTOFFILE) {
            end = pos;
            break;
        }
    }
    closehandle(big);
    return end;
}

} // namespace

const char *NameArchivePath(const char *name)
{
    char letter = (char)('A' + (cddrive >= 1 && cddrive <= 26 ? cddrive : 4) - 1);
    std::snprintf(archivepath, sizeof archivepath, "%c:\\pbypdata\\%s", letter, name);
    return archivepath;
}

void PatchNameClips()
{
    char bigname[64];
    std::snprintf(bigname, sizeof bigname, "%s", NameArchivePath("players.big"));
    printdebug("Open Players %s\n", bigname);
    int32_t players, offset, size;
    if (!openhandlequiet(bigname, &players, &offset, &size))
        FATALERROR(SOURCE, "Problem loading PBYP players file %s: it cannot be opened\n", bigname);
    char offname[64];
    std::snprintf(offname, sizeof offname, "%s", NameArchivePath("players.off"));
    printdebug("Open off %s\n", offname);
    uint8_t *offs = (uint8_t *)loadfileadrquiet(offname, MB_HIGH);
    if (!offs)
        FATALERROR(SOURCE, "Problem loading PBYP offset file %s: it is missing or empty.\n",
                   offname);
    int32_t offwords = getfilesizequiet(offname) / 4;
    printdebug("Open Big file %s \n", BIGNAME);
    int32_t big = openhandleupdate(BIGNAME);
    if (!big)
        FATALERROR(SOURCE, "Problem loading PBYP big file %s: it cannot be opened for writing\n",
                   BIGNAME);
    // OpenPlayByPlay has checked entry 0 against the clip file: the names
    // go past every clip the table lists, at the file's end or inside it.
    int64_t pos = pbyptable[0];
    if (dosseek(big, (int32_t)pos, 0) != pos)
        FATALERROR(SOURCE, "Problem loading PBYP big file %s: it cannot be sought to %d\n", BIGNAME,
                   (int)pos);

    int16_t speech[2 * ROSTERSIZE];
    int count = collectspeech(speech);
    for (int i = 0; i < count; i++) {
        int32_t n = speech[i];
        if (n < 1 || n > NAMEPLAYERS) continue;
        // The player's entry and the next player's first offset, after the
        // word that is not read; that offset ends his last clip.
        int32_t w = 3 * (n - 1) + 1;
        if (w + 3 >= offwords || NAMECLIP3 + 1 + n >= pbypcount) {
            printdebug("PBYP name %d beyond the tables\n", (int)n);
            continue;
        }
        PLAYER_CLIPS own;
        int32_t end;
        std::memcpy(&own, offs + 4 * w, sizeof own);
        std::memcpy(&end, offs + 4 * (w + 3), sizeof end);
        int32_t c1 = own.clip[0], c2 = own.clip[1], c3 = own.clip[2];
        // Every offset lies inside the archive, in order, and the copy ends
        // where a file offset can still reach.
        if (c1 < 0 || c2 < c1 || c3 < c2 || end < c3 || end - c1 <= 0 || end - c1 > NAMECLIPMAX ||
            end > size || pos + (end - c1) > INT32_MAX) {
            printdebug("PBYP name %d has bad offsets in %s\n", (int)n, offname);
            continue;
        }
        int32_t length = end - c1;
        void *temp = reservememadr("temp", length, MB_HIGH);
        int32_t got =
            dosseek(players, offset + c1, 0) == offset + c1 ? readhandle(players, temp, length) : 0;
        printdebug("Read %d\n", (int)got);
        if (got != length) {
            freemem(temp);
            FATALERROR(SOURCE, "Problem loading PBYP players file %s: %d bytes at %d read as %d\n",
                       bigname, (int)length, (int)c1, (int)got);
        }
        int32_t wrote = writehandle(big, temp, length);
        if (wrote < length) {
            printdebug("Read %d\n", (int)wrote);
            printdebug("Out of disk space or something\n");
            freemem(temp);
            FATALERROR(SOURCE, "Out of hard disk space writing the name clips to %s.\n", BIGNAME);
        }
        freemem(temp);
        // An empty clip is none: its entry would point at the next clip,
        // or at the file's end.
        pbyptable[NAMECLIP1 + 1 + n] = c2 > c1 ? (int32_t)pos : -1;
        pos += c2 - c1;
        pbyptable[NAMECLIP2 + 1 + n] = c3 > c2 ? (int32_t)pos : -1;
        pos += c3 - c2;
        pbyptable[NAMECLIP3 + 1 + n] = end > c3 ? (int32_t)pos : -1;
        pos += end - c3;
    }
    closehandle(big);
    freemem(offs);
    closehandle(players);
}

int CheckSpeechTable(int32_t *table, int32_t count, int32_t bigsize)
{
    // Entries that point outside the file are damaged themselves: dropped.
    int32_t outside = 0;
    for (int32_t e = 1; e < count; e++) {
        int32_t v = table[e];
        if (v == -1 || (v >= 0 && v < bigsize)) continue;
        table[e] = -1;
        outside++;
    }
    if (outside) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "%s: %d entries point outside %s (%d bytes): those clips are not said\n",
                      OFFNAME, (int)outside, BIGNAME, (int)bigsize);
        speechline(line);
    }
    // The names are written from entry 0 on, over whatever lies there: that
    // part is the table's only while every clip it lists, and the opening
    // stream at the file's start, lie wholly before it. A table that says
    // otherwise cannot tell where the fixed clips end, and a write through
    // it would lose the clips it lies among for good.
    int32_t entry0 = count >= 1 ? table[0] : 0;
    int32_t last = 0, after = 0;
    for (int32_t e = 1; e < count; e++) {
        if (table[e] >= entry0)
            after++;
        else if (table[e] > last)
            last = table[e];
    }
    char why[160] = "";
    if (entry0 <= 0 || entry0 > bigsize)
        std::snprintf(why, sizeof why, "entry 0 (%d) is not inside %s (%d bytes)", (int)entry0,
                      BIGNAME, (int)bigsize);
    else if (after)
        std::snprintf(why, sizeof why, "entry 0 (%d) lies before %d of its clips in %s",
                      (int)entry0, (int)after, BIGNAME);
    else if (clipend(last, entry0) < 0)
        std::snprintf(why, sizeof why, "entry 0 (%d) lies inside the clip at %d of %s", (int)entry0,
                      (int)last, BIGNAME);
    if (!*why) return 1;
    char line[320];
    std::snprintf(line, sizeof line,
                  "%s is damaged: %s: no name clips this match, nothing written to %s\n", OFFNAME,
                  why, BIGNAME);
    speechline(line);
    // The name entries are the rosters': none from the file is said.
    for (int32_t e = NAMECLIP1 + 2; e < count && e <= NAMECLIP3 + 1 + NAMEPLAYERS; e++)
        table[e] = -1;
    return 0;
}

void OpenPlayByPlay()
{
    // A stream a match left open (one that ended without closing it) goes
    // before the next is made.
    if (speechstream || pbyptable) releasespeech();
    pbypon = 0;
    if (!soundopen() || pbyplevel == PBYP_NONE) return;
    int32_t size = getfilesizequiet(OFFNAME);
    if (getlargestfree(0) < size + SPEECHMEMSPARE) return;
    pbyptable = size >= 4 ? (int32_t *)loadfileadrquiet(OFFNAME, MB_HIGH) : nullptr;
    if (!pbyptable) {
        printdebug("Couldn't load offset file No Play By Play\n");
        if (!offfaulttold) {
            char line[96];
            std::snprintf(line, sizeof line, "%s is %s: no play-by-play\n", OFFNAME,
                          size >= 4 ? "unreadable" : "missing or empty");
            speechline(line);
        }
        offfaulttold = 1;
        return;
    }
    pbypcount = size / 4;
    phrasesqueued = 0;
    int32_t bigsize = getfilesizequiet(BIGNAME);
    if (bigsize <= 0) {
        char line[96];
        std::snprintf(line, sizeof line, "%s is missing or empty: no play-by-play\n", BIGNAME);
        speechline(line);
        releasespeech();
        return;
    }
    if (CheckSpeechTable(pbyptable, pbypcount, bigsize)) PatchNameClips();
    setstreamblocks(SPEECHREQUESTS);
    speechstream = createstream(SPEECHRING, SPEECHREAD, MB_HIGH);
    appendstream(speechstream, BIGNAME);
    if (openaudiostream(speechstream, SPEECHPREFILL, SPEECHPREFILLTICKS, SPEECHRING, 1) < 0) {
        printdebug("No Play By Play stream\n");
        releasespeech();
        return;
    }
    speechvoice = playaudiostream(SPEECHFPS);
    if (speechvoice < 0) {
        ReportSoundError(speechvoice);
        speechvoice = -1;
        releasespeech();
        return;
    }
    setsoundvolume(speechvoice, SpeechLoudness(gv.speechvol));
    pbypon = 1;
}

void ClosePlayByPlay()
{
    if (!soundopen() || !pbypon) return;
    FadeSpeech(SPEECHFADE);
    releasespeech();
    speechvoice = -1;
}

void PlayPhrase(int32_t clip)
{
    if (!soundopen() || !pbypon || !pbyptable) return;
    // Entry 0 is no clip: it says where the name part begins.
    int32_t e = clip + 1;
    if (e < 1 || e >= pbypcount || pbyptable[e] < 0) return;
    if (e > NAMECLIP1 + 1) printdebug("Playing id %d\n", (int)e);
    phrasesqueued += continuestreamquiet(speechstream, pbyptable[e]);
}

void SpeakClip(int32_t clip)
{
    PlayPhrase(clip);
}

void FeedSpeechStream()
{
    if (!pbypon || !soundopen()) return;
    serviceaudiostream();
    for (int i = 0; i < SPEECHEXTRA && audiostreamlevel() < SPEECHFULL; i++)
        serviceaudiostream();
}

void FadeSpeech(int32_t ticks)
{
    if (!soundopen() || !pbypon || speechvoice < 0) return;
    if (!sounddone(speechvoice)) fadesound(speechvoice, ticks, -1);
    WaitSoundDone(speechvoice, ticks);
    if (!sounddone(speechvoice)) stopsound(speechvoice);
}
