// cdstream.cpp - the CD stream reader: request queue, ring rules, the
// reader's state machine, chunk hand-out and the speed test.
//
// A ring [start, end) holds, in ring order from the release pointer: chunks
// handed out (released ones marked CHUNK_RELEASED), from the consumer
// pointer the complete chunks not yet handed out, from the chunk start the
// partial chunk being assembled, up to the write pointer. A CHUNK_WRAP
// marker (or a place too close to the end for a chunk head) sends the walk
// back to the start. Writes only ever go into the contiguous free space at
// the write pointer, and never fill it completely, so the write pointer
// meets the release pointer only when the ring is empty.
#include "cdstream.h"
#include "blockio.h"
#include "cdrom.h"
#include "init.h"
#include "inittmr.h"
#include "debug.h"
#include "memman.h"
#include "pc/pc.h"

#include <cstdio>
#include <cstring>

namespace
{

// What the throttle and the seek budget start at, and go back to without a
// speed test.
constexpr int32_t DEFAULTTHROTTLE = 218;
constexpr int32_t DEFAULTSEEKBUDGET = 300;

} // namespace

STREAM_CONTEXT *streamprimary = nullptr;
STREAM_CONTEXT *streamcurrent = nullptr;
int32_t streamblockcount = 8;
int32_t streamthrottle = DEFAULTTHROTTLE;
int32_t streamseekbudget = DEFAULTSEEKBUDGET;
uint32_t streamticks = 0;
uint32_t streambytes = 0;
uint32_t streamreadticks = 0;
int32_t streamrate = 0;

namespace
{

// The contexts of a stopped PC are gone with its memory.
void resetcdstream()
{
    streamprimary = streamcurrent = nullptr;
    streamblockcount = 8;
    streamthrottle = DEFAULTTHROTTLE;
    streamseekbudget = DEFAULTSEEKBUDGET;
    streamticks = streambytes = streamreadticks = 0;
    streamrate = 0;
}
PC_RESET cdstreamreset(resetcdstream);

constexpr int32_t HEADSIZE = sizeof(STREAM_CONTEXT);
constexpr int32_t CHUNKHEAD = sizeof(STREAM_CHUNK);
constexpr int32_t WAKE = 15;
constexpr int32_t TICKBUDGET = 10; // budget units a timer tick takes away

constexpr int32_t FASTTHROTTLE = 163; // below: the medium needs no throttle
constexpr int32_t SPEEDREAD = 8192;
constexpr int32_t SPEEDLENGTH = 262144;
constexpr int32_t SPEEDMINIMUM = 20000;

// The file the primary stream reads, kept for the fatal stop: the request
// block that named it is back on the free list and may be taken by the next
// request before the chunk that is at fault.
char streamfile[sizeof STREAM_BLOCK::name];

STREAM_CONTEXT *contextat(uint32_t lin)
{
    return (STREAM_CONTEXT *)pcptr(lin);
}

STREAM_CHUNK *chunkat(uint32_t lin)
{
    return (STREAM_CHUNK *)pcptr(lin);
}

STREAM_BLOCK *blockat(uint32_t lin)
{
    return (STREAM_BLOCK *)pcptr(lin);
}

STREAM_CONTEXT *nextcontext(const STREAM_CONTEXT *x)
{
    return contextat(x->next);
}

int32_t requestbytes(int32_t count)
{
    return (int32_t)(((int64_t)count * (int64_t)sizeof(STREAM_BLOCK) + 15) & ~(int64_t)15);
}

int32_t readcostof(int32_t readsize)
{
    return (int32_t)(((int64_t)readsize * streamthrottle + 32768) / 65536);
}

// ------------------------------------------------------------------ ring

// A place where the walk goes back to the ring's start: a wrap marker, or
// too little room before the end for a chunk head.
int atwrap(const STREAM_CONTEXT *x, uint32_t at)
{
    if (x->ringend - at < (uint32_t)CHUNKHEAD) return 1;
    const STREAM_CHUNK *c = chunkat(at);
    // A held chunk may carry -1 in its id word (the consumer's queue link);
    // a wrap marker alone has size 0.
    return c->id == CHUNK_WRAP && c->size == 0;
}

// A chunk size that lies whole inside the ring from at.
int chunkfits(const STREAM_CONTEXT *x, uint32_t at, int32_t size)
{
    return size >= CHUNKHEAD && (uint32_t)size <= x->ringend - at;
}

// Walks the release pointer over released chunks and wrap markers up to the
// consumer pointer or the chunk start; a consumer pointer standing on a wrap
// marker goes to the start with it.
void releasepass(STREAM_CONTEXT *x)
{
    for (int64_t guard = x->ringsize / CHUNKHEAD + 2; guard > 0; guard--) {
        uint32_t r = x->release;
        if (r == x->chunkstart) return;
        if (atwrap(x, r)) {
            if (x->consumer == r) x->consumer = x->ringstart;
            x->release = x->ringstart;
            continue;
        }
        if (r == x->consumer) return;
        const STREAM_CHUNK *c = chunkat(r);
        if (c->id != CHUNK_RELEASED || !chunkfits(x, r, c->size)) return;
        x->release = r + (uint32_t)c->size;
    }
}

// The contiguous free space at the write pointer.
int64_t ringfree(STREAM_CONTEXT *x)
{
    releasepass(x);
    if (x->release < x->write || (x->release == x->write && x->consumer == x->write))
        return x->ringend - x->write;
    return x->release - x->write;
}

int64_t ringendspace(const STREAM_CONTEXT *x)
{
    return x->ringend - x->write;
}

int64_t ringstartspace(const STREAM_CONTEXT *x)
{
    return x->release > x->write ? 0 : x->release - x->ringstart;
}

// Moves the partial chunk to the ring's start and leaves a wrap marker
// where it was (when the marker fits; closer to the end the place itself
// says wrap).
void wrapring(STREAM_CONTEXT *x)
{
    uint32_t move = x->write - x->chunkstart;
    if (move) std::memmove(pcptr(x->ringstart), pcptr(x->chunkstart), move);
    if (x->ringend - x->chunkstart >= (uint32_t)CHUNKHEAD) {
        STREAM_CHUNK *marker = chunkat(x->chunkstart);
        marker->id = CHUNK_WRAP;
        marker->size = 0;
    }
    x->chunkstart = x->ringstart;
    x->write = x->ringstart + move;
}

// When the ring holds nothing but the partial chunk, it slides down to the
// start: nobody looks at the place it leaves. Without this a partial chunk
// that starts closer to the ring's start than its own length could never
// wrap, and a large chunk there would wait for room for ever.
void slidering(STREAM_CONTEXT *x)
{
    uint32_t move = x->write - x->chunkstart;
    if (move) std::memmove(pcptr(x->ringstart), pcptr(x->chunkstart), move);
    x->chunkstart = x->consumer = x->release = x->ringstart;
    x->write = x->ringstart + move;
}

// 1 when more than need bytes are free at the write pointer; 0 to wait.
// When the end is short and nothing unreleased lies ahead, the partial
// chunk first goes to the start: slid there when it is all the ring holds,
// else wrapped when it fits below the release pointer.
int makeroom(STREAM_CONTEXT *x, int64_t need)
{
    int64_t freebytes = ringfree(x);
    if (freebytes > need) return 1;
    if (ringendspace(x) != freebytes) return 0;
    if (x->release == x->chunkstart && x->consumer == x->chunkstart &&
        x->chunkstart != x->ringstart)
        slidering(x);
    else if (ringstartspace(x) > (int64_t)(x->write - x->chunkstart))
        wrapring(x);
    else
        return 0;
    return ringfree(x) > need;
}

void emptyring(STREAM_CONTEXT *x)
{
    x->write = x->chunkstart = x->consumer = x->release = x->ringstart;
}

// --------------------------------------------------------------- requests

void dropqueue(STREAM_CONTEXT *x)
{
    while (x->queuehead) {
        STREAM_BLOCK *b = blockat(x->queuehead);
        x->queuehead = b->next;
        b->next = x->freeblocks;
        x->freeblocks = pclin(b);
    }
    x->queuetail = 0;
}

// The first request becomes the current one; its block goes back to the
// free list at once (its name is read by the open that follows).
void takerequest(STREAM_CONTEXT *x)
{
    STREAM_BLOCK *b = blockat(x->queuehead);
    x->queuehead = b->next;
    if (!x->queuehead) x->queuetail = 0;
    x->current = pclin(b);
    x->readposition = (int32_t)((uint32_t)x->filestart + (uint32_t)b->value);
    b->next = x->freeblocks;
    x->freeblocks = pclin(b);
    switch (b->command) {
    case STREAM_PLAY:
    case STREAM_START:
    case STREAM_RESTART:
    case STREAM_REPLACE:
    case STREAM_CONTINUE:
    case STREAM_APPEND: x->state = b->command; break;
    default: break; // not a request: stays idle and takes the next one
    }
}

// ------------------------------------------------------------ the reader

// A damaged stream goes silent as a damaged sound bank does: the game goes
// on without the music track or the speech, and the file is named on the
// error output (a stream made quiet leaves that to its owner).
void illegalchunk(STREAM_CONTEXT *x, int64_t size, const STREAM_CONTEXT *d)
{
    if (x->fatalchunks) {
        char line[160];
        int n = std::snprintf(line, sizeof line,
                              "streamreader - ILLEGAL CHUNK SIZE %d BUFFERSIZE %d IN %s: the stream "
                              "stops\n",
                              (int)size, d->ringsize, streamfile);
        if (n > (int)sizeof line - 1) n = (int)sizeof line - 1;
        printdebug("%s", line);
        pcwrite(2, line, n);
    }
    x->state = STREAM_ERROR;
}

// One read of the read size (less the skip after a seek) at d's write
// pointer: 1 with *got set, or 0 when it must wait for the budget or room,
// or the read fell short before the file's end (the stream then fails).
int readinto(STREAM_CONTEXT *x, STREAM_CONTEXT *d, int32_t *got)
{
    if (x->budget > 0) return 0;
    if (ringfree(d) <= x->readsize) return 0;
    int32_t want = x->readsize - x->skip;
    if (want <= 0) want = x->readsize;
    streamreadticks = 0;
    int32_t n = readblock(x->handle, pcptr(d->write), want);
    if (n < 0) n = 0;
    if (n > want) n = want;
    x->skip = 0;
    x->budget += x->readcost;
    streamticks += streamreadticks;
    streambytes += (uint32_t)n;
    // A read that falls short (or brings nothing) while the file has more
    // would leave a hole in the data or never end.
    if ((n < want || n == 0) && (int64_t)x->fileposition + n < x->fileend) {
        x->state = STREAM_ERROR;
        return 0;
    }
    x->fileposition += n;
    d->write += (uint32_t)n;
    *got = n;
    return 1;
}

STREAM_CONTEXT *destinationof(const STREAM_CONTEXT *x)
{
    return contextat(x->destination);
}

STREAM_CONTEXT *route(STREAM_CONTEXT *x, int32_t id)
{
    for (STREAM_CONTEXT *d = nextcontext(x); d; d = nextcontext(d))
        if ((id & d->submask) == d->subid) return d;
    return x;
}

void openrequest(STREAM_CONTEXT *x)
{
    closeblockhandle(x->handle);
    x->handle = 0;
    STREAM_BLOCK *b = blockat(x->current);
    int32_t handle, offset, size, granule;
    openblockhandlefatal(b->name, &handle, &offset, &size, &granule);
    std::memcpy(streamfile, b->name, sizeof streamfile);
    streamfile[sizeof streamfile - 1] = 0;
    x->handle = handle;
    x->filestart = offset;
    x->filesize = size;
    x->fileend = (int32_t)((uint32_t)offset + (uint32_t)size);
    x->readposition = offset;
}

// States 2 and 16: drop what the request drops, make room for a read, seek.
void startreading(STREAM_CONTEXT *x)
{
    if (x->state == STREAM_START) x->chunkstart = x->consumer;
    x->write = x->chunkstart;
    x->have = 0;
    if (!makeroom(x, x->readsize)) return;
    x->fileposition = x->readposition;
    x->skip = seekblock(x->handle, x->readposition);
    x->budget = streamseekbudget;
    x->state = STREAM_HEADER;
}

// State 3: the next chunk's head, then where the chunk goes. 1 to go on.
int readheader(STREAM_CONTEXT *x)
{
    while (x->have < CHUNKHEAD) {
        int64_t at = (int64_t)x->fileposition - x->have;
        if (at >= x->fileend) {
            x->state = STREAM_ENDOFFILE;
            return 1;
        }
        // The file ends inside a chunk head.
        if (x->fileend - at < CHUNKHEAD) {
            illegalchunk(x, x->fileend - at, x);
            return 0;
        }
        if (!makeroom(x, x->readsize)) return 0;
        int32_t got;
        if (!readinto(x, x, &got)) return 0;
        x->have += got;
    }
    const STREAM_CHUNK *c = chunkat(x->chunkstart);
    if (c->id == CHUNK_LASTOFFILE && x->queuehead) {
        x->state = STREAM_IDLE;
        return 1;
    }
    STREAM_CONTEXT *d = route(x, c->id);
    int64_t size = c->size;
    int64_t at = (int64_t)x->fileposition - x->have;
    // Besides sizes below a head or above the ring: a chunk that with a read
    // and a marker can never fit the ring would wait for room for ever, and
    // one that runs past the file's end would never be complete.
    if (size < CHUNKHEAD || size > d->ringsize || size + x->readsize + CHUNKHEAD >= d->ringsize ||
        at + size > x->fileend) {
        illegalchunk(x, size, d);
        return 0;
    }
    x->chunkid = c->id;
    x->chunksize = c->size;
    x->chunkposition = (int32_t)at;
    x->remaining = x->chunksize - x->have;
    x->destination = pclin(d);
    x->state = d == x ? STREAM_ROOM : STREAM_TOSUB;
    return 1;
}

// State 4: the chunk's bytes read so far go to the sub-stream's ring.
int movetosub(STREAM_CONTEXT *x)
{
    STREAM_CONTEXT *d = destinationof(x);
    d->write = d->chunkstart; // whatever an interrupted chunk left there is void
    if (!makeroom(d, (int64_t)x->readsize + x->chunksize + CHUNKHEAD)) return 0;
    if (x->remaining > 0) {
        std::memcpy(pcptr(d->chunkstart), pcptr(x->chunkstart), (size_t)x->have);
        d->write = d->chunkstart + (uint32_t)x->have;
        x->have = 0;
        x->write = x->chunkstart;
    } else {
        std::memcpy(pcptr(d->chunkstart), pcptr(x->chunkstart), (size_t)x->chunksize);
        d->write = d->chunkstart + (uint32_t)x->chunksize;
        int32_t surplus = x->have - x->chunksize;
        std::memmove(pcptr(x->chunkstart), pcptr(x->chunkstart + (uint32_t)x->chunksize),
                     (size_t)surplus);
        x->have = surplus;
        x->write = x->chunkstart + (uint32_t)surplus;
        x->remaining = 0;
    }
    x->state = STREAM_ROOM;
    return 1;
}

// State 5: room for the rest of the chunk, a read past its end and a marker.
int roomforchunk(STREAM_CONTEXT *x)
{
    STREAM_CONTEXT *d = destinationof(x);
    if (x->remaining > 0 && !makeroom(d, (int64_t)x->remaining + x->readsize + CHUNKHEAD)) return 0;
    x->state = STREAM_DATA;
    return 1;
}

// State 6: the rest of the chunk, then it is complete.
int readchunk(STREAM_CONTEXT *x)
{
    STREAM_CONTEXT *d = destinationof(x);
    while (x->remaining > 0) {
        int32_t got;
        if (!readinto(x, d, &got)) return 0;
        x->remaining -= got;
    }
    d->chunkstart += (uint32_t)x->chunksize;
    x->state = x->chunkid == CHUNK_LASTOFFILE ? STREAM_IDLE : STREAM_SURPLUS;
    return 1;
}

// State 10: what the last read brought beyond the chunk belongs to the next
// chunk, which starts in the primary's ring.
int takesurplus(STREAM_CONTEXT *x)
{
    STREAM_CONTEXT *d = destinationof(x);
    if (d != x) {
        uint32_t surplus = d->write - d->chunkstart;
        if (surplus) {
            if (!makeroom(x, surplus)) return 0;
            std::memcpy(pcptr(x->write), pcptr(d->chunkstart), surplus);
            x->write += surplus;
        }
        d->write = d->chunkstart;
    }
    x->have = (int32_t)(x->write - x->chunkstart);
    x->state = STREAM_ENDOFFILE;
    return 1;
}

// State 9: the next chunk (one a call), the next request, or the end
// marker in every ring of the chain.
void endoffile(STREAM_CONTEXT *x)
{
    if ((int64_t)x->fileposition - x->have < x->fileend) {
        x->state = STREAM_HEADER;
        return;
    }
    if (x->queuehead) {
        x->state = STREAM_IDLE;
        return;
    }
    // What lies past the file's end is no data.
    for (STREAM_CONTEXT *d = x; d; d = nextcontext(d))
        d->write = d->chunkstart;
    x->have = 0;
    for (STREAM_CONTEXT *d = x; d; d = nextcontext(d))
        if (!makeroom(d, CHUNKHEAD)) return;
    for (STREAM_CONTEXT *d = x; d; d = nextcontext(d)) {
        STREAM_CHUNK *c = chunkat(d->chunkstart);
        c->id = CHUNK_END;
        c->size = CHUNKHEAD;
        d->chunkstart += CHUNKHEAD;
        d->write = d->chunkstart;
    }
    x->state = STREAM_IDLE;
}

// Lays a context head out at lin with its ring behind it.
void laycontext(STREAM_CONTEXT *x, uint32_t ringstart, int32_t ringsize, int32_t readsize)
{
    std::memset(x, 0, sizeof *x);
    x->ringstart = ringstart;
    x->ringsize = ringsize;
    x->ringend = ringstart + (uint32_t)ringsize;
    emptyring(x);
    x->state = STREAM_IDLE;
    x->readsize = readsize;
    x->readcost = readcostof(readsize);
}

int inchain(const STREAM_CONTEXT *s)
{
    for (const STREAM_CONTEXT *x = streamprimary; x; x = nextcontext(x))
        if (x == s) return 1;
    return 0;
}

} // namespace

void setstreamblocks(int32_t count)
{
    if (count < 1) {
        FATALERROR("cmn\\cdstream", "setstreamblocks - ILLEGAL NUMBER OF BLOCKS SET");
        return;
    }
    if (installerlibrary) return; // the installer's streams always have 8
    streamblockcount = count;
}

STREAM_CONTEXT *initstream(void *block, int32_t blocksize, int32_t readsize, int fatalchunks)
{
    int64_t requests = requestbytes(streamblockcount);
    if (!block || blocksize < HEADSIZE + requests || !pcinside(block, (size_t)blocksize))
        return nullptr;
    if (readsize < 0) readsize = 0;
    STREAM_CONTEXT *x = (STREAM_CONTEXT *)block;
    uint32_t base = pclin(block);
    laycontext(x, base + (uint32_t)(HEADSIZE + requests),
               (int32_t)(blocksize - HEADSIZE - requests), readsize);
    x->fatalchunks = fatalchunks ? 1 : 0;
    for (int32_t i = streamblockcount - 1; i >= 0; i--) {
        STREAM_BLOCK *b =
            blockat(base + (uint32_t)HEADSIZE + (uint32_t)i * (uint32_t)sizeof(STREAM_BLOCK));
        std::memset(b, 0, sizeof *b);
        b->next = x->freeblocks;
        x->freeblocks = pclin(b);
    }
    streamprimary = x;
    streamcurrent = x;
    streamfile[0] = 0;
    // One stream tick, however many streams were made before.
    removetimer(streamtick);
    addtimer(streamtick);
    return x;
}

STREAM_CONTEXT *initstreamquiet(void *block, int32_t blocksize, int32_t readsize)
{
    return initstream(block, blocksize, readsize, 0);
}

STREAM_CONTEXT *initstreamfatal(void *block, int32_t blocksize, int32_t readsize)
{
    return initstream(block, blocksize, readsize, 1);
}

STREAM_CONTEXT *createstreama(int32_t ringsize, int32_t readsize, uint32_t memflags,
                              int fatalchunks)
{
    if (ringsize < 0) ringsize = 0;
    int64_t total = HEADSIZE + (int64_t)requestbytes(streamblockcount) + ringsize;
    // A size past 32 bits cannot be reserved; the manager says so.
    int32_t size = total > INT32_MAX ? INT32_MAX : (int32_t)total;
    void *block = reservememadr("CDSTREAM", size, memflags);
    if (!block) return nullptr;
    STREAM_CONTEXT *x = initstream(block, size, readsize, fatalchunks);
    if (x) x->ownblock = 1;
    return x;
}

STREAM_CONTEXT *createstream(int32_t ringsize, int32_t readsize, uint32_t memflags)
{
    return createstreama(ringsize, readsize, memflags, 1);
}

STREAM_CONTEXT *createstreamquiet(int32_t ringsize, int32_t readsize, uint32_t memflags)
{
    return createstreama(ringsize, readsize, memflags, 0);
}

STREAM_CONTEXT *createsubstream(int32_t id, int32_t mask, int32_t ringsize, uint32_t memflags)
{
    if (!streamprimary) return nullptr;
    if (ringsize < 0) ringsize = 0;
    int64_t total = HEADSIZE + (int64_t)ringsize;
    int32_t size = total > INT32_MAX ? INT32_MAX : (int32_t)total;
    void *block = reservememadr("SECCDSTREAM", size, memflags);
    if (!block) return nullptr;
    STREAM_CONTEXT *x = (STREAM_CONTEXT *)block;
    laycontext(x, pclin(block) + HEADSIZE, size - HEADSIZE, 0);
    x->subid = id;
    x->submask = mask;
    x->ownblock = 1;
    STREAM_CONTEXT *last = streamprimary;
    while (last->next)
        last = nextcontext(last);
    last->next = pclin(x);
    return x;
}

void stopstream(STREAM_CONTEXT *stream)
{
    if (!stream || !inchain(stream)) return;
    removetimer(streamtick);
    closeblockhandle(streamprimary->handle);
    streamprimary->handle = 0;
}

void delstream(STREAM_CONTEXT *stream)
{
    STREAM_CONTEXT *x = streamprimary;
    if (stream && stream == x) {
        removetimer(streamtick);
        closeblockhandle(x->handle);
        x->handle = 0;
        if (inchain(streamcurrent)) streamcurrent = nullptr;
        streamprimary = nullptr;
        while (x) {
            STREAM_CONTEXT *next = nextcontext(x);
            if (x->ownblock) freemem(x);
            x = next;
        }
        return;
    }
    for (STREAM_CONTEXT *prev = x; stream && prev && prev->next; prev = nextcontext(prev)) {
        if (prev->next != pclin(stream)) continue;
        // A chunk on its way into this sub-stream is read again from its
        // head (or, when it was complete, the reading goes on behind it), so
        // the reader never writes into the freed ring.
        if (x->destination == pclin(stream)) {
            x->destination = pclin(x);
            int32_t s = x->state;
            if (s == STREAM_TOSUB || s == STREAM_ROOM || s == STREAM_DATA || s == STREAM_SURPLUS) {
                x->readposition =
                    s == STREAM_SURPLUS ? x->chunkposition + x->chunksize : x->chunkposition;
                x->state = STREAM_CONTINUE;
            }
        }
        prev->next = stream->next;
        if (stream->ownblock) freemem(stream);
        return;
    }
    FATALERROR("cmn\\cdstream", "delstream - STREAM NOT FOUND\n");
}

STREAM_BLOCK *getstreamblock(int fatal)
{
    STREAM_CONTEXT *x = streamprimary;
    if (x && x->freeblocks) {
        STREAM_BLOCK *b = blockat(x->freeblocks);
        x->freeblocks = b->next;
        b->next = 0;
        return b;
    }
    if (fatal || installerlibrary)
        FATALERROR("cmn\\cdstream", "getstreamblock - NO STREAM BLOCKS LEFT\n");
    return nullptr;
}

namespace
{

// A taken block filled with the request and put at the end of the queue.
void linkrequest(STREAM_BLOCK *b, const char *name, size_t length, int32_t command,
                 int32_t value, int wake)
{
    STREAM_CONTEXT *x = streamprimary;
    std::memset(b->name, 0, sizeof b->name);
    if (length) std::memcpy(b->name, name, length);
    b->value = value;
    b->command = command;
    b->next = 0;
    if (x->queuetail)
        blockat(x->queuetail)->next = pclin(b);
    else
        x->queuehead = pclin(b);
    x->queuetail = pclin(b);
    if (wake && x->wake == 0) x->wake = WAKE;
}

// The replace and restart requests drop what is queued and go in alone.
// The game gives the queued blocks back first, so they always find one;
// the installer's build takes its block first, so with every block queued
// it stops the program (getstreamblock is always fatal there).
int queuealone(STREAM_CONTEXT *stream, const char *name, int32_t command, int32_t value)
{
    if (!installerlibrary) {
        if (streamprimary) dropqueue(streamprimary);
        return queuestreamrequest(stream, name, command, value, 1, 1);
    }
    size_t length = name ? std::strlen(name) : 0;
    if (length >= sizeof(STREAM_BLOCK::name)) {
        FATALERROR("cmn\\cdstream", "queuestreamrequest - %s NAME TOO LONG\n", name);
        return 0;
    }
    STREAM_BLOCK *b = getstreamblock(1);
    if (!b) return 0;
    dropqueue(streamprimary);
    linkrequest(b, name, length, command, value, 1);
    return 1;
}

} // namespace

int queuestreamrequest(STREAM_CONTEXT *stream, const char *name, int32_t command, int32_t value,
                       int wake, int fatal)
{
    // The primary holds the request blocks and the queue the reader takes
    // its requests from, whichever context of the chain is named.
    (void)stream;
    size_t length = name ? std::strlen(name) : 0;
    // A longer name would open another file than the one asked for.
    if (length >= sizeof(STREAM_BLOCK::name)) {
        if (fatal) FATALERROR("cmn\\cdstream", "queuestreamrequest - %s NAME TOO LONG\n", name);
        return 0;
    }
    STREAM_BLOCK *b = getstreamblock(fatal);
    if (!b) return 0;
    linkrequest(b, name, length, command, value, wake);
    return 1;
}

int playstream(STREAM_CONTEXT *stream, const char *name)
{
    return queuestreamrequest(stream, name, STREAM_PLAY, 0, 1, 1);
}

int playstreamquiet(STREAM_CONTEXT *stream, const char *name)
{
    return queuestreamrequest(stream, name, STREAM_PLAY, 0, 1, 0);
}

int appendstream(STREAM_CONTEXT *stream, const char *name)
{
    return queuestreamrequest(stream, name, STREAM_APPEND, 0, 0, 1);
}

int appendstreamquiet(STREAM_CONTEXT *stream, const char *name)
{
    return queuestreamrequest(stream, name, STREAM_APPEND, 0, 0, 0);
}

int seekstream(STREAM_CONTEXT *stream, int32_t position)
{
    return queuestreamrequest(stream, nullptr, STREAM_START, position, 1, 1);
}

int seekstreamquiet(STREAM_CONTEXT *stream, int32_t position)
{
    return queuestreamrequest(stream, nullptr, STREAM_START, position, 1, 0);
}

int continuestream(STREAM_CONTEXT *stream, int32_t position)
{
    return queuestreamrequest(stream, nullptr, STREAM_CONTINUE, position, 0, 1);
}

int continuestreamquiet(STREAM_CONTEXT *stream, int32_t position)
{
    return queuestreamrequest(stream, nullptr, STREAM_CONTINUE, position, 0, 0);
}

int replacestream(STREAM_CONTEXT *stream, const char *name)
{
    return queuealone(stream, name, STREAM_REPLACE, 0);
}

int restartstream(STREAM_CONTEXT *stream, int32_t position)
{
    return queuealone(stream, nullptr, STREAM_RESTART, position);
}

void streamreader()
{
    STREAM_CONTEXT *x = streamprimary;
    if (!x || x->budget > 0) return;
    for (;;) {
        if (x->wake == WAKE) x->state = STREAM_IDLE;
        x->wake = 0;
        switch (x->state) {
        case STREAM_IDLE:
            if (!x->queuehead) {
                x->budget = 0;
                return;
            }
            takerequest(x);
            break;
        case STREAM_PLAY:
        case STREAM_APPEND:
            openrequest(x);
            x->state = x->state == STREAM_PLAY ? STREAM_START : STREAM_CONTINUE;
            break;
        case STREAM_REPLACE: openrequest(x); [[fallthrough]];
        case STREAM_RESTART:
            for (STREAM_CONTEXT *d = x; d; d = nextcontext(d))
                emptyring(d);
            x->have = 0;
            x->state = STREAM_START;
            break;
        case STREAM_START:
        case STREAM_CONTINUE: startreading(x); return;
        case STREAM_HEADER:
            if (!readheader(x)) return;
            break;
        case STREAM_TOSUB:
            if (!movetosub(x)) return;
            break;
        case STREAM_ROOM:
            if (!roomforchunk(x)) return;
            break;
        case STREAM_DATA:
            if (!readchunk(x)) return;
            break;
        case STREAM_SURPLUS:
            if (!takesurplus(x)) return;
            break;
        case STREAM_ENDOFFILE: endoffile(x); return;
        default: return; // STREAM_ERROR: no further progress until a new request
        }
    }
}

STREAM_CHUNK *getstreamchunk(STREAM_CONTEXT *stream)
{
    if (!stream) return STREAM_NOCHUNK;
    int32_t state = streamprimary && inchain(stream) ? streamprimary->state : stream->state;
    if (state == STREAM_PLAY || state == STREAM_START) return STREAM_NOCHUNK;
    if (state == STREAM_ERROR) return STREAM_FAILED;
    for (int pass = 0; pass < 2; pass++) {
        uint32_t at = stream->consumer;
        if (at == stream->chunkstart) return STREAM_NOCHUNK;
        if (atwrap(stream, at)) {
            stream->consumer = stream->ringstart;
            continue;
        }
        STREAM_CHUNK *c = chunkat(at);
        if (c->id == CHUNK_END) {
            c->id = CHUNK_RELEASED;
            stream->consumer = at + CHUNKHEAD;
            return STREAM_ENDED;
        }
        uint32_t limit = stream->chunkstart > at ? stream->chunkstart : stream->ringend;
        if (c->size < CHUNKHEAD || (uint32_t)c->size > limit - at) return STREAM_NOCHUNK;
        stream->consumer = at + (uint32_t)c->size;
        return c;
    }
    return STREAM_NOCHUNK;
}

void releasestreamchunk(STREAM_CONTEXT *stream, STREAM_CHUNK *chunk)
{
    if (!stream || chunk == STREAM_NOCHUNK || chunk == STREAM_ENDED || chunk == STREAM_FAILED)
        return;
    if (!pcinside(chunk, sizeof *chunk)) return;
    uint32_t at = pclin(chunk);
    if (at < stream->ringstart || stream->ringend - at < (uint32_t)CHUNKHEAD) return;
    chunk->id = CHUNK_RELEASED;
}

// Data bytes of the chunks in the ring from one place up to another,
// leaving out chunks of the id skip; the walk is bounded, so a damaged ring
// cannot keep it going.
static int32_t sumchunks(STREAM_CONTEXT *stream, uint32_t from, uint32_t to, int32_t skip)
{
    int64_t total = 0;
    uint32_t at = from;
    for (int64_t guard = stream->ringsize / CHUNKHEAD + 2; guard > 0 && at != to; guard--) {
        if (atwrap(stream, at)) {
            at = stream->ringstart;
            continue;
        }
        const STREAM_CHUNK *c = chunkat(at);
        if (!chunkfits(stream, at, c->size)) break;
        if (c->id != skip) total += c->size - CHUNKHEAD;
        at += (uint32_t)c->size;
    }
    return (int32_t)total;
}

int32_t getstreambuffered(STREAM_CONTEXT *stream)
{
    if (!stream) return 0;
    return sumchunks(stream, stream->consumer, stream->chunkstart, CHUNK_END);
}

int32_t getstreamheld(STREAM_CONTEXT *stream)
{
    if (!stream) return 0;
    releasepass(stream);
    return sumchunks(stream, stream->release, stream->consumer, CHUNK_RELEASED);
}

int isstreamidle()
{
    STREAM_CONTEXT *x = streamprimary;
    return !x || (x->state == STREAM_IDLE && !x->queuehead);
}

int isstreamdone(STREAM_CONTEXT *stream, STREAM_CHUNK *chunk)
{
    if (chunk == STREAM_ENDED) return 1;
    return isstreamidle() && getstreambuffered(stream) == 0;
}

void streamtick()
{
    streamreadticks++;
    STREAM_CONTEXT *x = streamprimary;
    if (x && x->budget > INT32_MIN + TICKBUDGET) x->budget -= TICKBUDGET;
}

void resetstreamspeed()
{
    streamthrottle = DEFAULTTHROTTLE;
    streamseekbudget = DEFAULTSEEKBUDGET;
}

int32_t setstreamspeeda(const char *file, const char *secondfile, int fatal)
{
    int32_t first, offset, size, granule;
    openblockhandlefatal(file, &first, &offset, &size, &granule);
    int same = std::strcmp(file, secondfile) == 0;
    int32_t second = first, secondoffset = offset, secondsize, secondgranule;
    if (!same)
        openblockhandlefatal(secondfile, &second, &secondoffset, &secondsize, &secondgranule);

    int64_t length = ((int64_t)size - SPEEDREAD) & ~(int64_t)(SPEEDREAD - 1);
    if (length > SPEEDLENGTH) length = SPEEDLENGTH;
    if (length < SPEEDMINIMUM) {
        closeblockhandle(first);
        if (!same) closeblockhandle(second);
        if (fatal)
            FATALERROR("cmn\\cdstream",
                       "setstreamspeed - %s FILE IS TOO SMALL TO ESTIMATE DATA STREAM SPEED\nSize "
                       "is %d. Require %d.\n",
                       file, (int)length, SPEEDMINIMUM);
        return 0;
    }

    void *buffer = reservememadr("STREAM", SPEEDREAD, 0);
    if (!buffer) return 0;
    readblock(first, buffer, SPEEDREAD); // the drive spins up
    getticklap();
    for (int64_t done = 0; done < length; done += SPEEDREAD)
        readblock(first, buffer, SPEEDREAD);
    int64_t t1 = getticklap();
    // The second file is read from its start, so the time includes moving
    // there.
    seekblock(second, secondoffset);
    readblock(second, buffer, SPEEDREAD);
    int64_t t2 = getticklap();
    closeblockhandle(first);
    if (!same) closeblockhandle(second);
    freemem(buffer);

    int64_t cost = t1 * TICKBUDGET * 65536 / length;
    if (cost < 1) cost = 1;
    streamrate = (int32_t)(65536000 / cost);
    int64_t throttle = t1 * TICKBUDGET * 65536 / (length + length / 4);
    if (throttle > DEFAULTTHROTTLE) throttle = DEFAULTTHROTTLE;
    if (throttle < FASTTHROTTLE) {
        throttle = 1;
        cdromdirectoff = 1;
    } else {
        char full[256];
        if (getfullpath(full, file, sizeof full) && iscdromdrive(getdrivenumber(full)) &&
            !cdromcheck())
            throttle = 1;
    }
    streamthrottle = (int32_t)throttle;
    int64_t seek = t2 * TICKBUDGET;
    streamseekbudget = seek > INT32_MAX ? INT32_MAX : (int32_t)seek;
    return streamrate;
}

int32_t setstreamspeed(const char *file, const char *secondfile)
{
    return setstreamspeeda(file, secondfile, 1);
}

int32_t setstreamspeedquiet(const char *file, const char *secondfile)
{
    return setstreamspeeda(file, secondfile, 0);
}
