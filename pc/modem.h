// modem.h - a Hayes-style modem behind a serial port (internal to pc/ and
// its tests).
//
// Calls go over host sockets: ATD dials "host:port" or a bare port on this
// machine; the modem answers calls on KORVA_COM<n>_ANSWER=PORT. From the
// call on, the two PCs are kept in step as on a cable (cable.h).
#pragma once

// Plugs a modem into port (KORVA_COM<n>=modem); opens its answering socket
// when the setting gives one.
void pcmodemplug(int port);
// The port the modem answers on (the system's choice for 0), or 0 when it
// answers no calls.
int pcmodemanswerport(int port);
