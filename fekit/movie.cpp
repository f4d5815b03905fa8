// movie.cpp - the movie player.
//
// The file plays on the primary CD stream; its sound chunks ("SC..") go to a
// sub-stream that feeds the audio stream player. Frames are due by the movie
// clock: 15 a second, counted by the audio while it plays and by the timer
// otherwise. A frame read when it is already two frames late is dropped.
//
// The screen: 320 x 240 movies with doubled lines are shown in the planar
// 480-line mode. Each frame row goes to every other scan line (a window row
// is two screen lines, 160 bytes), and two pages cannot both hold 480 lines
// in the 64 KB of a plane, so each page holds the top 168 rows of a frame
// and the 72 rows below them live once at the start of video memory, shown
// below the split line at scan line 336 (rows 168 and beyond):
//
//   window rows   0 ..  72   bottom of the frame (shared by both pages)
//   window rows  72 .. 240   page 0: frame rows 0 .. 168
//   window rows 240 .. 408   page 1: frame rows 0 .. 168
//
// A page is flipped by the display start, one blank line above its first
// row; its shared bottom is drawn right after the flip.
#include "movie.h"
#include "cmn/createw.h"
#include "cmn/debug.h"
#include "cmn/files.h"
#include "cmn/getargb.h"
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "cmn/memman.h"
#include "audio/sndpxp.h"
#include "sound/sound.h"
#include "pc/pc.h"
#include "feinput.h"
#include "game/options.h"
#include "tga/drawrect.h"
#include "tga/initgrf.h"
#include "tga/movdfl.h"

#include <cstdio>
#include <cstring>

MOVIE_STATE movie = {};

namespace
{

// The streams of a movie.
constexpr int32_t PRIMARYRING = 1000000;
constexpr int32_t PRIMARYREAD = 8192;
constexpr uint32_t PRIMARYFLAGS = MB_HIGH;
constexpr int32_t SOUNDID = 0x4353; // "SC"
constexpr int32_t SOUNDMASK = 0xFFFF;
constexpr int32_t SOUNDRING = 400000;
// The audio stream player: chunks read before play, the ticks that pre-read
// may take, and when the audio starts.
constexpr int32_t AUDIOPREFILL = 45;
constexpr int32_t AUDIOPREFILLTICKS = 300;
constexpr int32_t AUDIOSTARTCHUNKS = 45; // more than this queued: play
constexpr int32_t AUDIOLOWCHUNKS = 7;    // this many or fewer: feed the sound first
constexpr int32_t LATEFRAMES = 2;        // a frame this far behind the clock is dropped
constexpr int32_t TIMERCLOCKFRAMES = 15; // with no sound seen, the timer clock starts after these

// The planar screen.
constexpr int32_t SCREENWIDTH = 320;
constexpr int32_t PLANEBYTES = 65536;
constexpr int32_t ROWBYTES = SCREENWIDTH / 4;
constexpr int32_t STRIPROWS = 32;
// The 480-line arrangement (window rows).
constexpr int32_t SPLITLINE = 168;    // frame rows in a page, and the split line
constexpr int32_t SHAREDROWS = 72;    // frame rows below them, kept once at row 0
constexpr int32_t PAGESTART = 107520; // page 1's display start beyond page 0's, x 4
constexpr int32_t FIRSTSTART = 45760; // page 0's display start, x 4

int32_t speedtested = 0; // the stream speed test runs once a run

void resetmovie()
{
    movie = MOVIE_STATE{};
    speedtested = 0;
}
PC_RESET moviereset(resetmovie);

const int32_t KEYFRAMEID = streamchunkid("TGVk");
const int32_t DELTAFRAMEID = streamchunkid("TGVf");

bool ischunk(const STREAM_CHUNK *c)
{
    return c != STREAM_NOCHUNK && c != STREAM_ENDED && c != STREAM_FAILED;
}

int anykeydown()
{
    for (uint8_t down : keyboard.keydown)
        if (down) return 1;
    return 0;
}

// The audio plays: its voice runs and chunks are queued.
int audioplaying()
{
    return movie.voice >= 0 && !sounddone(movie.voice) && audiostreamchunks() >= 0;
}

void stopmoviesound()
{
    if (movie.voice >= 0) stopsound(movie.voice);
    waitticks(2);
}

void setsoundmode(int32_t mode)
{
    movie.soundmode = mode;
    movie.clockbase = MovieClock();
}

// All four planes of the 64 KB cleared.
void clearvideomemory()
{
    static const uint8_t zeros[4 * 1024] = {};
    setseqreg(2, 15);
    for (int32_t at = 0; at < PLANEBYTES; at += 1024)
        copyplanarrow(zeros, PC_VGAWINDOW + (uint32_t)at, 1024);
}

// The screen window of the planar movie mode: rows of 80 bytes, 160 with
// doubled lines, two pages of H lines. Its rows stop at the end of the
// 64 KB window, beyond which lies no video memory.
void setmoviescreen()
{
    int32_t stride = movie.doubled ? 2 * ROWBYTES : ROWBYTES;
    int32_t rows = 2 * movie.height;
    if (rows > PLANEBYTES / stride) rows = PLANEBYTES / stride;
    screenwindow.width = SCREENWIDTH;
    screenwindow.height = rows;
    screenwindow.minx = screenwindow.miny = 0;
    screenwindow.maxx = SCREENWIDTH;
    screenwindow.maxy = rows;
    setscreenrows(&screenwindow, stride);
    setscreenwindow();
}

int planarscreen()
{
    return sysconfig.screenwidth == SCREENWIDTH;
}

void setmoviepalette()
{
    setpalette8(0, 256, movie.palette);
    movie.keyframe = 0;
}

// ---- the video side ----

// Decodes a video chunk: the frame, or null for a chunk that is no frame.
SHAPE_HEADER *decodevideo(const STREAM_CHUNK *c)
{
    if (c->id != KEYFRAMEID && c->id != DELTAFRAMEID) return nullptr;
    SHAPE_HEADER *frame = tgvdecode(movie.decoder, c);
    if (frame && c->id == KEYFRAMEID) {
        std::memcpy(movie.palette, movie.decoder->palette, sizeof movie.palette);
        movie.keyframe = 1;
    }
    return frame;
}

// A movie is optional: a damaged file (a chunk size the stream reader
// refuses) or a failed read ends it here, and the program goes on.
void skipdamaged()
{
    printdebug("PlayMovie: %s is damaged or cannot be read; the movie is skipped\n", movie.name);
    movie.videoended = 1;
    movie.faultflags |= MOVIEFAULT_STREAM;
}

// Takes video chunks until one gives a frame. Null at the end of the video,
// after MOVIE_STALLTICKS without a chunk, or when the wait breaks off so that
// the playing sound is fed first (the wait then goes on at the next call).
SHAPE_HEADER *readvideo()
{
    if (!movie.videofeeding) movie.videowait = timerticks;
    movie.videofeeding = 0;
    for (;;) {
        streamreader();
        STREAM_CHUNK *c = getstreamchunk(movie.primary);
        if (ischunk(c)) {
            movie.videowait = timerticks;
            SHAPE_HEADER *frame = decodevideo(c);
            releasestreamchunk(movie.primary, c);
            if (frame) return frame;
            continue;
        }
        if (c == STREAM_FAILED) {
            skipdamaged();
            return nullptr;
        }
        if (c == STREAM_ENDED || (c == STREAM_NOCHUNK && isstreamdone(movie.primary, c))) {
            movie.videoended = 1;
            return nullptr;
        }
        if (timerticks - movie.videowait >= (uint32_t)MOVIE_STALLTICKS) {
            movie.videoended = -1;
            movie.faultflags |= MOVIEFAULT_VIDEO;
            return nullptr;
        }
        if (movie.soundmode == MOVIESOUND_AUDIO && !movie.soundended && audioplaying() &&
            audiostreamchunks() <= AUDIOLOWCHUNKS) {
            movie.videofeeding = 1;
            return nullptr;
        }
        pcidle();
    }
}

// ---- the sound side and the clock ----

void takesoundchunk(STREAM_CHUNK *c)
{
    movie.soundseen = 1;
    // A chunk after the sound timed out is not played, but taken all the
    // same: left in the ring it would fill it and stall the video behind it.
    if (movie.soundended || !movie.soundavailable) {
        releasestreamchunk(movie.sound, c);
        if (!movie.soundended && movie.soundmode == MOVIESOUND_NONE) setsoundmode(MOVIESOUND_TIMER);
        return;
    }
    addaudiochunk(c);
    if (movie.soundmode == MOVIESOUND_NONE && audiostreamchunks() > AUDIOSTARTCHUNKS) {
        movie.voice = playaudiostream(MOVIE_FPS);
        setsoundvolume(movie.voice, gv.musicvol);
        setsoundmode(MOVIESOUND_AUDIO);
    }
}

// Feeds the sound and waits until frame target is due (or the movie's ends
// say there is nothing to wait for); returns the elapsed movie clock.
int32_t feedsound(int32_t target)
{
    uint32_t waitstart = timerticks;
    for (;;) {
        streamreader();
        STREAM_CHUNK *c = getstreamchunk(movie.sound);
        if (ischunk(c)) {
            waitstart = timerticks;
            takesoundchunk(c);
        } else if (c == STREAM_ENDED || c == STREAM_FAILED ||
                   (c == STREAM_NOCHUNK && isstreamdone(movie.sound, c)) || movie.videoended) {
            movie.soundended = 1;
        }
        int32_t elapsed = MovieClock() - movie.clockbase;
        // No sound in sight: the timer drives the clock, which keeps its
        // base, so the frames of the time waited are late by now.
        if (movie.soundmode == MOVIESOUND_NONE && !movie.soundseen && elapsed > TIMERCLOCKFRAMES)
            movie.soundmode = MOVIESOUND_TIMER;
        if (movie.soundmode != MOVIESOUND_NONE && elapsed >= target && !movie.videoended)
            return elapsed;
        if (movie.soundended && elapsed > target) return elapsed;
        if (timerticks - waitstart >= (uint32_t)MOVIE_STALLTICKS) {
            movie.soundended = 1;
            movie.faultflags |= MOVIEFAULT_SOUND;
            return elapsed;
        }
        if (!ischunk(c)) pcidle();
    }
}

// ---- the screen ----

// A coordinate that centres size in room, on a multiple of 4.
int centred(int32_t room, int32_t size)
{
    return ((room - size) / 2 + 3) & ~3;
}

// A 640-wide screen: the frame drawn straight onto it with the palette set
// at the retrace; there are no pages to flip.
void showonwidescreen(const SHAPE_HEADER *frame)
{
    waitretrace();
    if (movie.keyframe) setmoviepalette();
    resetclip();
    drawshape(frame, centred(screenwindow.width, frame->width),
              centred(screenwindow.height, frame->height));
}

// Pages of H lines one after another, flipped by the display start.
void showonpages(const SHAPE_HEADER *frame, int x, int y, int32_t pagerows)
{
    int32_t top = movie.page * pagerows;
    setclip(0, SCREENWIDTH, top, top + pagerows);
    DrawMovieFrame(frame, x, y + top);
    pcdisable();
    setvgastart((uint32_t)(movie.page * movie.height * ROWBYTES));
    if (movie.keyframe) {
        waitretrace();
        setmoviepalette();
    }
    pcenable();
}

// The 480-line arrangement (see the top of the file).
void showsplit(const SHAPE_HEADER *frame, int x, int y)
{
    int32_t top = movie.page * SPLITLINE + SHAREDROWS;
    setclip(0, SCREENWIDTH, top, top + SPLITLINE);
    DrawMovieFrame(frame, x, y + top);
    pcdisable();
    setvgastart((uint32_t)(movie.page * PAGESTART + FIRSTSTART) / 4);
    waitretrace();
    if (movie.keyframe) setmoviepalette();
    pcenable();
    setclip(0, SCREENWIDTH, 0, SHAREDROWS);
    DrawMovieFrame(frame, x, y - SPLITLINE);
}

} // namespace

// ---- modes ----

void SetMovieMode(int width, int height)
{
    if (width > SCREENWIDTH) {
        int32_t mode = sysconfig.graphicsactive;
        if (mode != 2 && mode != 7 && mode != 8) {
            uint8_t palette[768];
            waitretrace();
            getpalette8(0, 256, palette);
            initgraphics(640, 480, 8);
            setpalette8(0, 256, palette);
            clearwindow(0);
        }
        movie.height = height;
        return;
    }
    if (movie.doubled) height *= 2;
    movie.height = height <= 200 ? 200 : height <= 240 ? 240 : height <= 400 ? 400 : 480;
    if (sysconfig.graphicsactive == MOVIE_MODE && planarscreen()) {
        setmoviescreen();
        return;
    }
    uint8_t palette[768];
    waitretrace();
    getpalette6(0, 256, palette);
    initgraphics(SCREENWIDTH, 200, 8);
    setpalette6(0, 256, palette);
    setunchained();
    if (movie.height == 240) {
        setmodex();
    } else if (movie.height == 400) {
        setlinerepeat(0);
    } else if (movie.height == 480) {
        setmodex();
        setlinerepeat(0);
        setsplitline(SPLITLINE);
    }
    setmoviescreen();
    clearvideomemory();
    sysconfig.graphicsactive = MOVIE_MODE;
}

void SetMovieWindow(int width, int height)
{
    (void)width;
    movie.height = movie.doubled ? 2 * height : height;
    // A screen that is not planar keeps its own window: frames are drawn
    // onto it with the ordinary blitter.
    if (planarscreen()) setmoviescreen();
    sysconfig.graphicsactive = MOVIE_MODE;
}

// ---- the clock ----

int32_t MovieClock()
{
    if (!movie.soundavailable) return (int32_t)((uint64_t)timerticks * MOVIE_FPS / 100);
    if (movie.soundmode == MOVIESOUND_AUDIO && !movie.soundended && audioplaying()) {
        movie.anchortick = timerticks;
        movie.anchorframe = audiostreamclock();
        return movie.anchorframe;
    }
    return (int32_t)((uint64_t)(timerticks - movie.anchortick) * MOVIE_FPS / 100) +
           movie.anchorframe;
}

// ---- frames ----

SHAPE_HEADER *NextMovieFrame()
{
    SHAPE_HEADER *frame = nullptr;
    int attempts = 0;
    for (;;) {
        SHAPE_HEADER *decoded = movie.videoended ? nullptr : readvideo();
        int32_t target = movie.framesshown;
        int32_t latelimit = target + LATEFRAMES;
        int32_t elapsed = feedsound(target);
        if (decoded) {
            frame = decoded;
            movie.framesshown++;
        }
        if (frame && elapsed < latelimit) return frame;
        if (movie.videoended && movie.soundended) return frame;
        if (!decoded) {
            // The video wait broke off to feed the sound, or the video has
            // ended and the sound plays on: no frame was read, none dropped.
            pcidle();
            continue;
        }
        if (++attempts >= MOVIE_ATTEMPTS) return frame;
    }
}

void DrawMovieFrame(const SHAPE_HEADER *frame, int x, int y)
{
    int32_t width = frame->width, height = frame->height;
    const uint8_t *pixels = (const uint8_t *)(frame + 1);
    int32_t left = x > curwindow.minx ? x : curwindow.minx;
    int32_t top = y > curwindow.miny ? y : curwindow.miny;
    int32_t right = x + width < curwindow.maxx ? x + width : curwindow.maxx;
    int32_t bottom = y + height < curwindow.maxy ? y + height : curwindow.maxy;
    if (right <= left || bottom <= top) return;
    int32_t w = right - left;
    // A strip of rows in each plane in turn, so that one plane is selected
    // four times a strip, not four times a row.
    for (int32_t strip = top; strip < bottom; strip += STRIPROWS) {
        int32_t stripend = strip + STRIPROWS < bottom ? strip + STRIPROWS : bottom;
        for (int32_t p = 0; p < 4 && p < w; p++) {
            setseqreg(2, 1 << ((left + p) & 3));
            int32_t n = (w - p + 3) / 4;
            for (int32_t row = strip; row < stripend; row++) {
                const uint8_t *source =
                    pixels + (size_t)(row - y) * (size_t)width + (size_t)(left + p - x);
                uint32_t destination = curwindow.base + (uint32_t)row * (uint32_t)curwindow.stride +
                                       (uint32_t)(left + p) / 4;
                copyplanarrow(source, destination, n);
            }
        }
    }
}

void ShowMovieFrame(const SHAPE_HEADER *frame)
{
    setscreenwindow();
    if (!planarscreen()) {
        showonwidescreen(frame);
        return;
    }
    int32_t pagerows = movie.doubled ? movie.height / 2 : movie.height;
    int x = centred(SCREENWIDTH, frame->width);
    int y = centred(pagerows, frame->height);
    if (movie.height < 480)
        showonpages(frame, x, y, pagerows);
    else
        showsplit(frame, x, y);
    resetclip();
}

void MovieKeyPoll()
{
    if (!FE_AnyKeyPressed()) return;
    if (movie.voice >= 0) setsoundvolume(movie.voice, 0);
    movie.stopflags |= 1;
}

// ---- the movie ----

void StartMovie(const char *name)
{
    std::snprintf(movie.name, sizeof movie.name, "%s", name);
    movie.decoder = createtgv();
    // Quiet chunks: a damaged file fails the stream, and the movie is skipped
    // rather than the program stopped.
    movie.primary = createstreama(PRIMARYRING, PRIMARYREAD, PRIMARYFLAGS, 0);
    movie.sound = createsubstream(SOUNDID, SOUNDMASK, SOUNDRING, 0);
    playstream(movie.primary, name);
    movie.voice = -1;
    // The stream player is another's (music plays): this movie runs on the
    // timer, and its chunks go nowhere near the other stream's queue.
    if (movie.soundavailable &&
        openaudiostream(movie.sound, AUDIOPREFILL, AUDIOPREFILLTICKS, SOUNDRING, 0) < 0)
        movie.soundavailable = 0;
    movie.soundmode = MOVIESOUND_NONE;
    movie.anchortick = 0;
    movie.anchorframe = 0;
    movie.framesshown = 0;
    movie.videoended = 0;
    movie.soundended = 0;
    movie.soundseen = 0;
    movie.stopflags = 0;
    movie.faultflags = 0;
    movie.keyframe = 0;
    movie.page = 0;
    movie.videofeeding = 0;
    resetframerate();
    resettimerticks();
    movie.videowait = timerticks;
    movie.clockbase = MovieClock();
}

void EndMovie()
{
    movie.stopflags <<= 1;
    int started = movie.soundmode == MOVIESOUND_AUDIO || movie.soundmode == MOVIESOUND_TIMER;
    if (movie.soundavailable && started) {
        if (!movie.soundended || anykeydown()) {
            stopmoviesound();
        } else if (movie.soundmode == MOVIESOUND_AUDIO) {
            uint32_t start = timerticks;
            while (audioplaying() && !anykeydown()) {
                if (timerticks - start >= (uint32_t)MOVIE_DRAINTICKS) {
                    movie.faultflags |= MOVIEFAULT_DRAIN;
                    break;
                }
                pcidle();
            }
            stopmoviesound();
        }
    }
    if (movie.soundavailable) closeaudiostream();
    delstream(movie.primary);
    deletetgv(movie.decoder);
    movie.primary = movie.sound = nullptr;
    movie.decoder = nullptr;
    movie.voice = -1;
}

int PlayMovieFrames(const char *name)
{
    StartMovie(name);
    int result = 0;
    while (SHAPE_HEADER *frame = NextMovieFrame()) {
        ShowMovieFrame(frame);
        MovieKeyPoll();
        if (movie.stopflags & 1) {
            result = -1;
            break;
        }
        movie.page = 1 - movie.page;
    }
    EndMovie();
    MovieKeyPoll();
    return result;
}

int PlayMovie(const char *name, int keep)
{
    if (!fileexists(name)) return 0;
    // The keys typed before the movie; the ring holds no more than this, so
    // a reader that makes keys of its own cannot keep the loop going.
    for (uint32_t n = 0; n <= keyboard.ringmask && getkey(); n++) {
    }
    movie.doubled = 1;
    if (keep)
        SetMovieWindow(SCREENWIDTH, 240);
    else
        SetMovieMode(SCREENWIDTH, 240);
    movie.soundavailable = OpenSound() >= 0;
    // A file too small to time (a short movie, or a damaged one) keeps the
    // default throttle; the next movie tries again.
    if (!speedtested) speedtested = setstreamspeedquiet(name, name) > 0;
    setscreenwindow();
    if (sysconfig.graphicsactive == MOVIE_MODE && planarscreen())
        clearvideomemory();
    else
        clearwindow(0);
    int r = PlayMovieFrames(name);
    return r == -1 ? 1 : r;
}
