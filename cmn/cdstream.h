// cdstream.h - the CD stream reader: a stream file read through a block
// handle in fixed-size, throttled reads into a ring, cut into chunks, chunks
// routed to sub-streams by their id, complete chunks handed to the consumer.
//
// Nothing runs by itself: the consumer calls streamreader repeatedly, and
// each call goes as far as it can without waiting. The timer callback
// streamtick only lowers the read budget.
#pragma once
#include <cstdint>

// A chunk of a stream file and of a ring: the 4-character id, the size that
// counts this 8-byte head, then the data.
#pragma pack(push, 1)
struct STREAM_CHUNK {
    int32_t id;
    int32_t size;
};
#pragma pack(pop)
static_assert(sizeof(STREAM_CHUNK) == 8);

// The id word of 4 characters as they lie in the file ("SCEl").
constexpr int32_t streamchunkid(const char (&text)[5])
{
    return (int32_t)((uint32_t)(uint8_t)text[0] | (uint32_t)(uint8_t)text[1] << 8 |
                     (uint32_t)(uint8_t)text[2] << 16 | (uint32_t)(uint8_t)text[3] << 24);
}

// Ids that mark places in a ring instead of chunks.
enum : int32_t {
    CHUNK_WRAP = -1,     // the data goes on at the ring's start (its size word is 0)
    CHUNK_RELEASED = -2, // the consumer is done with the chunk
    CHUNK_END = -3,      // end of the stream; size 8
};
constexpr int32_t CHUNK_LASTOFFILE = streamchunkid("SCEl");

// What getstreamchunk gives besides a chunk: STREAM_NOCHUNK (null) while no
// chunk is ready, STREAM_ENDED at the end of the stream, STREAM_FAILED in
// the error state.
inline STREAM_CHUNK *const STREAM_NOCHUNK = nullptr;
inline STREAM_CHUNK *const STREAM_ENDED = reinterpret_cast<STREAM_CHUNK *>(intptr_t{-1});
inline STREAM_CHUNK *const STREAM_FAILED = reinterpret_cast<STREAM_CHUNK *>(intptr_t{-2});

enum STREAM_STATE : int32_t {
    STREAM_PLAY = 1,      // open the request's file, drop what is buffered
    STREAM_START = 2,     // drop the buffered chunks, seek, start reading
    STREAM_HEADER = 3,    // read the next chunk's head
    STREAM_TOSUB = 4,     // move the chunk's first bytes into its sub-stream
    STREAM_ROOM = 5,      // make room for the rest of the chunk
    STREAM_DATA = 6,      // read the rest of the chunk
    STREAM_IDLE = 7,      // take the next request, if any
    STREAM_ENDOFFILE = 9, // next chunk, next request or the end marker
    STREAM_SURPLUS = 10,  // keep what the last read brought beyond the chunk
    STREAM_RESTART = 11,  // empty every ring, then as STREAM_START
    STREAM_REPLACE = 13,  // as STREAM_PLAY, then as STREAM_RESTART
    STREAM_ERROR = 14,    // no further progress
    STREAM_CONTINUE = 16, // drop only the partial chunk, seek, go on reading
    STREAM_APPEND = 17,   // open the request's file, keep what is buffered
};

// A queued request: the commands are the states above that start it.
#pragma pack(push, 1)
struct STREAM_BLOCK {
    char name[143]; // file name, zero-terminated
    int32_t value;  // a position
    int32_t command;
    uint32_t next; // linear address of the next block; 0 none
};
#pragma pack(pop)
static_assert(sizeof(STREAM_BLOCK) == 155);

// The head of a "CDSTREAM" (primary) or "SECCDSTREAM" (sub-stream) block,
// in the PC's memory; addresses are linear.
#pragma pack(push, 1)
struct STREAM_CONTEXT {
    uint32_t ringstart;
    uint32_t ringend;
    uint32_t write;      // where the next read lands
    uint32_t chunkstart; // end of the complete chunks
    uint32_t consumer;   // the next complete chunk to hand out
    uint32_t release;    // the oldest chunk not yet released
    int32_t handle;      // block handle of the open file; 0 none
    int32_t state;       // STREAM_STATE
    int32_t wake;        // 15: leave idle for the queued request
    int32_t fatalchunks; // 1: an illegal chunk is named on the error output; both STREAM_ERROR
    int32_t ringsize;
    int32_t readsize;  // bytes a read
    int32_t remaining; // of the current chunk still to read; negative past its end
    int32_t chunksize;
    int32_t have; // bytes of the current chunk (or surplus) from chunkstart to write
    int32_t filestart;
    int32_t fileend;
    int32_t filesize;
    int32_t fileposition; // offset of the next read
    int32_t readposition; // where the current request starts reading
    int32_t skip;         // offset within the first disc sector after a seek
    int32_t subid;        // a chunk whose id AND submask is subid goes to this sub-stream
    int32_t submask;
    uint32_t next; // next context of the primary's chain
    uint32_t freeblocks;
    uint32_t queuehead;
    uint32_t queuetail;
    uint32_t current;      // the request being started
    int32_t budget;        // no read starts while positive
    int32_t readcost;      // added to the budget by every read
    uint32_t destination;  // the context the current chunk goes to
    int32_t chunkid;       // the current chunk's id
    int32_t chunkposition; // file offset of the current chunk's head
    int32_t ownblock;      // 1: the library reserved the block and frees it
    int32_t unused[2];
};
#pragma pack(pop)
static_assert(sizeof(STREAM_CONTEXT) == 144);

// Library stream globals.
extern STREAM_CONTEXT *streamprimary;
extern STREAM_CONTEXT *streamcurrent;
extern int32_t streamblockcount; // request blocks of the next primary; 8
extern int32_t streamthrottle;   // 218: about 300,000 bytes a second
extern int32_t streamseekbudget; // budget after a seek; 300
extern uint32_t streamticks;     // ticks spent in reads so far
extern uint32_t streambytes;     // bytes read so far
extern uint32_t streamreadticks; // ticks counted during the current read
extern int32_t streamrate;       // measured by the speed test, bytes a second

void setstreamblocks(int32_t count);

// A primary stream: the ring, read size bytes at a time, in "CDSTREAM" of
// the given memory flags (fatal when it cannot be reserved). A chunk of an
// illegal size stops the stream (STREAM_FAILED): the plain and fatal forms
// name the file on the error output, the quiet forms leave it to the owner.
STREAM_CONTEXT *createstreama(int32_t ringsize, int32_t readsize, uint32_t memflags,
                              int fatalchunks);
STREAM_CONTEXT *createstream(int32_t ringsize, int32_t readsize, uint32_t memflags);
STREAM_CONTEXT *createstreamquiet(int32_t ringsize, int32_t readsize, uint32_t memflags);
// The same laid out in a caller's block of blocksize bytes (which the
// caller frees after delstream).
STREAM_CONTEXT *initstream(void *block, int32_t blocksize, int32_t readsize, int fatalchunks);
STREAM_CONTEXT *initstreamquiet(void *block, int32_t blocksize, int32_t readsize);
STREAM_CONTEXT *initstreamfatal(void *block, int32_t blocksize, int32_t readsize);
// A sub-stream of the primary: chunks whose id AND mask equals id go to its
// ring. Null when there is no primary stream.
STREAM_CONTEXT *createsubstream(int32_t id, int32_t mask, int32_t ringsize, uint32_t memflags);
void delstream(STREAM_CONTEXT *stream);
void stopstream(STREAM_CONTEXT *stream);

// Requests. Each returns 1 when queued; the quiet forms return 0 when no
// request block is free or the name does not fit, where the others stop the
// program.
STREAM_BLOCK *getstreamblock(int fatal);
int queuestreamrequest(STREAM_CONTEXT *stream, const char *name, int32_t command, int32_t value,
                       int wake, int fatal);
int playstream(STREAM_CONTEXT *stream, const char *name);
int playstreamquiet(STREAM_CONTEXT *stream, const char *name);
int appendstream(STREAM_CONTEXT *stream, const char *name);
int appendstreamquiet(STREAM_CONTEXT *stream, const char *name);
int seekstream(STREAM_CONTEXT *stream, int32_t position);
int seekstreamquiet(STREAM_CONTEXT *stream, int32_t position);
int continuestream(STREAM_CONTEXT *stream, int32_t position);
int continuestreamquiet(STREAM_CONTEXT *stream, int32_t position);
int replacestream(STREAM_CONTEXT *stream, const char *name);
int restartstream(STREAM_CONTEXT *stream, int32_t position);

void streamreader();
STREAM_CHUNK *getstreamchunk(STREAM_CONTEXT *stream);
void releasestreamchunk(STREAM_CONTEXT *stream, STREAM_CHUNK *chunk);
int32_t getstreambuffered(STREAM_CONTEXT *stream);
int32_t getstreamheld(STREAM_CONTEXT *stream);
int isstreamidle();
int isstreamdone(STREAM_CONTEXT *stream, STREAM_CHUNK *chunk);

// The speed test: sets the throttle and the seek budget from reads of the
// files; returns the measured rate in bytes a second. A file too small to
// time stops the program; the quiet form returns 0 and leaves the throttle
// and the seek budget as they were.
int32_t setstreamspeeda(const char *file, const char *secondfile, int fatal);
int32_t setstreamspeed(const char *file, const char *secondfile);
int32_t setstreamspeedquiet(const char *file, const char *secondfile);
void resetstreamspeed();
void streamtick();
