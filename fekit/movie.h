// movie.h - the movie player: a TGV movie streamed from the disc through the
// CD stream, its sound chunks routed to a sub-stream for the audio stream
// player, frames decoded and shown in the planar 320-wide movie mode with two
// pages flipped at the retrace, kept in step by a clock of 15 frames a second
// that follows the audio while it plays and the timer otherwise. Late frames
// are dropped; a key stops the movie.
#pragma once
#include "game/moviemode.h"
#include "cmn/cdstream.h"
#include "cmn/tgv.h"
#include "cmn/window.h"

#include <cstdint>

constexpr int32_t MOVIE_FPS = 15;
constexpr int32_t MOVIE_ATTEMPTS = 10;     // frames read at most for one frame shown
constexpr int32_t MOVIE_STALLTICKS = 400;  // without a chunk: that side of the movie ends
constexpr int32_t MOVIE_DRAINTICKS = 1600; // the sound's play-out at the end

// Sound modes: what drives the movie clock.
enum : int32_t {
    MOVIESOUND_NONE = 0,  // not started
    MOVIESOUND_AUDIO = 1, // the audio plays and its clock counts the frames
    MOVIESOUND_TIMER = 2, // the clock runs on the timer
};

// Fault flags.
enum : int32_t {
    MOVIEFAULT_VIDEO = 1,  // no video chunk for MOVIE_STALLTICKS
    MOVIEFAULT_SOUND = 2,  // no sound chunk for MOVIE_STALLTICKS
    MOVIEFAULT_DRAIN = 4,  // the sound did not play out within MOVIE_DRAINTICKS
    MOVIEFAULT_STREAM = 8, // the file is damaged or a read failed: the rest is skipped
};

// The one movie that plays.
struct MOVIE_STATE {
    TGV_STATE *decoder;
    STREAM_CONTEXT *primary; // the file
    STREAM_CONTEXT *sound;   // its "SC" chunks
    int32_t soundavailable;  // the sound system opened
    int32_t soundmode;       // MOVIESOUND_
    int32_t clockbase;       // movie clock when the sound mode was set
    uint32_t anchortick;     // timer tick and audio frame of the last audio-clock reading
    int32_t anchorframe;
    int32_t framesshown;  // frames handed out so far: the index of the frame due next
    int32_t videoended;   // 0 running, 1 end of the video stream, -1 time-out
    int32_t soundended;   // the sound stream ended or timed out
    int32_t soundseen;    // a sound chunk has arrived
    int32_t stopflags;    // bit 0: a key was pressed; shifted left once at the end
    int32_t faultflags;   // MOVIEFAULT_
    int32_t keyframe;     // a key frame's palette waits to be set
    uint8_t palette[768]; // the movie palette, 8-bit red, green, blue
    int32_t page;         // 0 or 1: the page drawn into
    int32_t doubled;      // the movie's lines are doubled
    int32_t height;       // the movie window's height H in screen lines
    int32_t voice;        // the audio stream's voice; -1 none
    uint32_t videowait;   // timer tick the current wait for video began (or its last chunk)
    int32_t videofeeding; // the video wait broke off to feed the sound and goes on
    char name[sizeof STREAM_BLOCK::name]; // the file, for the notice when it is skipped
};
extern MOVIE_STATE movie;

// Plays a movie file: 0 when the file does not exist or the movie ran to its
// end (or its streams timed out, or the file proved damaged: the rest of it
// is skipped with a line on the debug console naming it), 1 when a key
// stopped it. keep 0 sets the
// movie mode; otherwise only the movie window is set on the screen as it is.
// The movie mode stays set afterwards: the caller restores its own mode.
int PlayMovie(const char *name, int keep);

// The planar movie mode for a movie of width x height (height doubled when
// the movie's lines are), with its screen window; a wider movie gets the
// 640 x 480 mode instead.
void SetMovieMode(int width, int height);
// The same window settings without changing the video mode.
void SetMovieWindow(int width, int height);

// The movie clock in frames.
int32_t MovieClock();
// The next frame to show, waiting until it is due and dropping late ones;
// null at the end of the movie.
SHAPE_HEADER *NextMovieFrame();
// Draws a frame into planar video memory at (x, y) of the current window,
// clipped, 32 rows at a time.
void DrawMovieFrame(const SHAPE_HEADER *frame, int x, int y);
// A key or button that has just gone down mutes the sound and sets stop
// flag bit 0.
void MovieKeyPoll();

// The movie's frames from the set-up to the end: 0 at the end of the movie,
// -1 when a key stopped it. Its steps: StartMovie, then NextMovieFrame and
// ShowMovieFrame until the end or a key, then EndMovie.
int PlayMovieFrames(const char *name);
void StartMovie(const char *name);
// Puts a frame on the screen: drawn into the page not shown, the page
// flipped and a key frame's palette set at the retrace.
void ShowMovieFrame(const SHAPE_HEADER *frame);
void EndMovie();
