// present.h - the still screens shown outside the menus: the legal notice,
// the licence, association, merchandise and title pictures (each held for
// three seconds), the loading screen before a game and the low-memory
// notice.
#pragma once
#include <cstdint>

// Free extended memory below this gives low-quality game animations and
// the low-memory notice.
constexpr int32_t LOWANIMSMEMORY = 9200000;

// Each returns 1 when skippable is set and a key or button has just gone
// down at the end of the hold, else 0.
int ShowLegalScreen(int skippable);
int ShowLicenceScreen(int skippable);
int ShowAssociationScreen(int skippable);
int ShowMerchandiseScreen(int skippable);
int ShowTitleScreen(int skippable);

// The two teams' logos on the versus picture, or the derby picture.
void ShowLoadingScreen();
// The notice that game animations are reduced, for freeextmem bytes free.
void ShowLowMemoryNotice(int32_t freeextmem);
// A game that cannot start: the reason (naming the file at fault) and that
// the game returns to the menu, held like the low-memory notice.
void ShowRefusalNotice(const char *reason);
