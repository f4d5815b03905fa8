// serial.h - host sockets that carry the PC's serial lines (the cable
// between two PCs, a modem's call). The only place sockets live.
//
// Only pc/ calls these (its cable and modem), and tools that speak the same
// records (the fault-injecting relay). A line is a stream of fixed records:
// what happened on the line (a byte, a change of the control lines, a
// modem's call signal) and the sender's PC time. Nothing here calls back.
#pragma once
#include <cstdint>

#pragma pack(push, 1)
struct HOST_LINKREC {
    uint8_t kind;     // the sender's meaning: a byte, a grant of time, ...
    uint64_t time_us; // PC time; little-endian on the wire
    uint8_t value;
};
#pragma pack(pop)
static_assert(sizeof(HOST_LINKREC) == 10);

// A socket listening on 127.0.0.1 or all interfaces (any = 1) at port (0:
// the system picks one); a handle, or -1 with the reason on stderr.
int hostlinklisten(int port, int any);
// The port a listening handle is bound to.
int hostlinkport(int handle);
// A connection taken from a listening handle within wait_ms (0: only one
// already waiting); a handle, or -1.
int hostlinkaccept(int listener, int wait_ms);
// A connection to host:port, tried again until wait_ms have passed (the
// peer may not be listening yet); a handle, or -1.
int hostlinkconnect(const char *host, int port, int wait_ms);
// Sends the records; 0 when the peer is gone.
int hostlinksend(int handle, const HOST_LINKREC *recs, int count);
// The next record, waiting at most wait_ms (0: only one already there):
// 1 a record, 0 none within the wait, -1 the peer closed the line.
int hostlinkrecv(int handle, HOST_LINKREC *rec, int wait_ms);
// Ends the connection both ways without giving up the handle: a wait on it
// elsewhere (another thread of a tool) sees the end.
void hostlinkshutdown(int handle);
void hostlinkclose(int handle);
