// cable.h - a serial line to another PC over a host socket, kept in step
// (internal to pc/ and its tests).
//
// Two PCs on one line are one machine as far as time goes: every record on
// the line carries the PC time at which it reaches the far end, and each PC
// tells the other how far its clock has come (a grant: nothing it sends
// later will arrive before that time). On the virtual clock a PC never runs
// past the time its peer has granted: it stops there and waits (at most
// LINKWAIT_MS of host time without a word from the peer) for the next grant.
// Since a byte needs one character time on the wire, a PC can always grant
// its clock plus one character, and the two take turns without ever both
// waiting. So the same programs with the same input give the same run on
// both PCs, however the host schedules the two processes. On the real-time
// clock records are taken as they come.
#pragma once
#include <cstdint>

constexpr int LINKWAIT_MS = 20000;

// Record kinds on the line.
constexpr uint8_t REC_BYTE = 'B';  // a byte
constexpr uint8_t REC_LINES = 'L'; // the sender's DTR and RTS (MCR bits 0-1)
constexpr uint8_t REC_GRANT = 'G'; // time only
// A modem's call signals (modem.cpp).
constexpr uint8_t REC_CALL = 'C';   // a call comes in (the caller's time)
constexpr uint8_t REC_ACCEPT = 'K'; // the call reached a modem (its time)
constexpr uint8_t REC_BUSY = 'Y';   // the called modem is busy
constexpr uint8_t REC_ANSWER = 'A'; // the called modem went off hook: carrier
constexpr uint8_t REC_HANGUP = 'H'; // the far modem hung up

// What the owner of a line (the cable plug or a modem) is told: a record
// that reaches this PC at at_us; lost() when the line broke (the peer went
// away or said nothing for LINKWAIT_MS).
struct LINE_OWNER {
    void (*deliver)(int port, uint8_t kind, uint8_t value, uint64_t at_us);
    void (*lost)(int port);
};

// Puts the socket handle on port's line; the peer's clock reads offset_us
// more here (its time t is our t + offset_us); nothing from the peer can
// arrive before granted_us.
void pclinestart(int port, int handle, int64_t offset_us, uint64_t granted_us,
                 const LINE_OWNER *owner);
// Sends a record arriving at the far end at at_us in our clock (not before
// any grant we gave). Returns 0 when the line is down.
int pclinesend(int port, uint8_t kind, uint8_t value, uint64_t at_us);
// Closes the socket; the peer sees the line go.
void pclinestop(int port);
int pclineup(int port);
// The next record from the peer now, taken with a wait of at most wait_ms
// (the modem waits for a call's first answer this way); 1, 0 none, -1 lost.
int pclinerecvraw(int port, uint8_t *kind, uint64_t *time_us, uint8_t *value, int wait_ms);

// The null-modem cable plugged into port at power-on: "tcp:HOST:PORT"
// connects, "listen:PORT" waits for the other PC (port 0: any free one,
// announced on stderr), each for at most LINKWAIT_MS.
void pccableplug(int port, const char *setting);
