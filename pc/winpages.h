// winpages.h - which pages of the VGA window the program may have stored
// into, as the host's memory protection tells it. Internal to pc/.
//
// The card must send the program's plain stores into the window through
// the mapping in force when they were made, so before each register write
// that changes it the window is compared with the card's copy. Comparing
// all of it at every map-mask write costs more than the drawing; here the
// window's pages are kept read-only while they hold what the card last
// loaded, and the program's first store into one opens it (a write fault
// taken in our handler). Only open pages need comparing. The card writes
// the window through a second view of the same memory, which never faults.
//
// When the host offers no shared mapping, or KORVA_VGA_TRACK=0 asks for it
// (a debugger stops at every write fault), every page stays open and the
// window is compared whole, as before.
#pragma once
#include <cstdint>

// Called by pcmeminit with the window's 64 KB inside the address space just
// mapped (page-aligned), and by pcmemfree before it unmaps it.
void winpagesmap(uint8_t *window);
void winpagesunmap();

// The card's view of the window: writes through it never fault and leave
// the pages as they are. The program's own view when nothing is tracked.
uint8_t *winpagesview();

// Called by the card when it is fitted: 1 protects every page (they hold
// what the card loaded) and tracks them; 0 leaves all of them open. Returns
// whether pages are tracked.
int winpagestrack(int on);
// Bytes a page spans (the host's page size), and the pages the program may
// have stored into, bit n for bytes [n x pagebytes, (n + 1) x pagebytes).
uint32_t winpagesbytes();
uint32_t winpagesopen();
// Pages found again equal to the card's copy: they are made read-only.
void winpagesclose(uint32_t pages);
// Before a host call writes into the PC's memory at [lin, lin + n): the
// call cannot take our write fault (it fails instead), so the pages of the
// window it covers are opened first.
void winpageshoststore(uint32_t lin, uint32_t n);
