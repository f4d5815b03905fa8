// savefail.h - what the player is told when the league cannot be saved, a
// slot file cannot be loaded or a damaged save was set aside: the fault in
// words over the current screen, and, for a save, the choice to go on or
// stop.
#pragma once
#include <cstdint>

// How long the notice waits for a choice before it goes on by itself, and
// how long it stands before a key counts (a key still held from the screen
// before would otherwise close it unread), in timer ticks (100 a second).
constexpr int32_t SAVEFAILWAITTICKS = 12000;
constexpr int32_t SAVEFAILREADTICKS = 150;

// The first line of the notice for what could not be written (master set:
// the master save; else the slot file of kind) and the save's fault: "The
// season could not be saved: the disk is full".
void SaveFailedLine(char *out, int size, int32_t master, int32_t kind, int32_t fault);

// After a failed SaveMaster (masterfault says why, masterfailed and
// masterkind what): the notice, with whether the last game was taken back
// (resultunsaved); the image is remembered as told (MasterFailureTold).
// Returns 1 when the player goes on (Enter, or no choice in
// SAVEFAILWAITTICKS), 0 when he chose to stop (Esc); the caller then ends
// the program, whose files stand as the last save left them.
int FE_AskAfterFailedSave();
// The program quits after a failed save that leaves the image unsaved: what
// could not be saved and that it is not kept, held until a key or
// SAVEFAILWAITTICKS.
void FE_TellUnsavedAtQuit();
// A slot file that was refused: its fault named (the text of the load's
// refusal), held until a key or SAVEFAILWAITTICKS.
void FE_ShowSlotRefusal(const char *fault);
// The notices of damaged saves the league found (masternotices), one
// after another over the current screen, each held until a key or
// SAVEFAILWAITTICKS: which file, what is wrong with it and what became of
// it. Then none is pending. The screens' frame shows them as soon as a
// screen stands open.
void FE_TellMasterNotices();
