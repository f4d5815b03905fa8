// viewerpc.h - the headless PC the viewers draw in: the virtual clock, the
// given folder as drive C: and its current folder, the memory manager, the
// timer and the keyboard, and every file read from that folder.
#pragma once

void startviewerpc(const char *folder);
