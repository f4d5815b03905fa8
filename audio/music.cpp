// music.cpp - the menu music's entry points. The music is a stream of the
// sound library, and the library never opens on this PC (soundlib.cpp: no
// card is fitted), so there is never a music stream to start, top up or
// fade: the menus run silent and these calls return at once.
#include "sndpxp.h"

void StartMusic() {}

void UpdateMusic() {}

void NextMusicTrack() {}
