// linkpair - one of two PCs that pass numbered payloads to each other over
// the reliable serial framing on COM1 (a small program on the library, not
// the game). Run two of them, joined by a cable (KORVA_COM1=tcp:...) or by
// two modems (KORVA_COM1=modem):
//
//   linkpair cable COUNT          direct cable
//   linkpair answer COUNT         modem: answers a call
//   linkpair dial NUMBER COUNT    modem: dials NUMBER
//
// Each side sends COUNT payloads, checks that the other's come once each and
// in order, and prints what it saw: lines whose PC times and counts are the
// same on every run with the same input. The modem sides also print the
// modem's results: RING and CONNECT on the answering side, and after the
// dialling side hangs up, NO CARRIER there. Exit code 0 when every payload
// came in order.
#include "cmn/inittmr.h"
#include "cmn/memman.h"
#include "link/frames.h"
#include "link/modem.h"
#include "link/serial.h"
#include "pc/pc.h"

#include <cstdlib>
#include <cstring>

namespace
{

constexpr int PERTICK = 4;             // payloads offered a tick
constexpr int LINGERTICKS = 500;       // serving the other side's last frames
constexpr int32_t LIMITTICKS = 200000; // the whole exchange, at most

int32_t expected, received, wrong;
uint32_t digest = 2166136261u;

void takepayload(const uint8_t *p)
{
    int32_t index;
    std::memcpy(&index, p, 4);
    uint16_t check = (uint16_t)(p[4] | p[5] << 8);
    if (index != expected || check != (uint16_t)(index * 7 + 3)) wrong++;
    expected = index + 1;
    received++;
    for (int i = 0; i < FRAMEPAYLOAD; i++)
        digest = (digest ^ p[i]) * 16777619u;
}

void nexttick()
{
    uint32_t t = gettimerticks();
    while (gettimerticks() == t)
        pcidle();
}

const char *resultname(int code)
{
    switch (code) {
    case 2: return "RING";
    case 3: return "NO CARRIER";
    case 13: return "CONNECT 9600";
    }
    return "other";
}

// The answering side waits for the call by hand to show each result.
int answer()
{
    if (!setautoanswer(serialport)) return 0;
    // Before the call this PC is alone and its clock runs free: the bound is
    // far beyond any start of the other program.
    for (int32_t turn = 0; turn < 1000000; turn++) {
        int code = readmodemresponse(serialport, 25);
        if (code == 2) pcprintf("linkpair: RING\n");
        if (code == 1 || code == 5 || code >= 10) {
            pcprintf("linkpair: %s\n", resultname(code));
            serialstate = SERIAL_CONNECTED;
            return 1;
        }
        if (code > 2) return 0;
    }
    return 0;
}

// Sends count payloads and takes the other side's; 1 when all came.
int exchange(int32_t count)
{
    int32_t sent = 0;
    uint32_t start = gettimerticks();
    int32_t doneat = -1;
    while (getticksince(start) < LIMITTICKS) {
        for (int i = 0; i < PERTICK && sent < count; i++) {
            uint8_t p[FRAMEPAYLOAD];
            std::memcpy(p, &sent, 4);
            uint16_t check = (uint16_t)(sent * 7 + 3);
            p[4] = (uint8_t)check;
            p[5] = (uint8_t)(check >> 8);
            if (!SendDataFrame(p, FRAMEPAYLOAD)) break;
            sent++;
        }
        if (doneat < 0 && sent == count && unacked == 0 && received == count) {
            doneat = getticksince(start);
            pcprintf("linkpair: exchanged %d each way by tick %d\n", count, doneat);
        }
        if (doneat >= 0 && getticksince(start) >= doneat + LINGERTICKS) break;
        if (serialstate != SERIAL_CONNECTED) break;
        nexttick();
    }
    pcprintf("linkpair: sent %d received %d out of order %d digest %08x\n", sent, received, wrong,
             digest);
    pcprintf("linkpair: frames in %d repeats %d damaged %d stray %d naks %d resends %d acks %d\n",
             serialcounts.framesin, serialcounts.repeats, serialcounts.damaged, serialcounts.stray,
             serialcounts.naks, serialcounts.resends, serialcounts.acks);
    return doneat >= 0 && wrong == 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        const char usage[] = "usage: linkpair cable|answer COUNT | linkpair dial NUMBER COUNT\n";
        pcwrite(2, usage, (int)sizeof usage - 1);
        return 2;
    }
    const char *mode = argv[1];
    int dialling = std::strcmp(mode, "dial") == 0;
    if (dialling && argc < 4) return 2;
    int32_t count = std::atoi(argv[dialling ? 3 : 2]);
    pcstartdefault();
    initmemmandefault(50);
    inittimer(100);
    LINK_PARAMS params{};
    if (dialling) std::strncpy(params.phone, argv[2], sizeof params.phone - 1);
    params.comport = 0;
    params.baudindex = 9;
    params.answer = std::strcmp(mode, "answer") == 0;
    params.direct = std::strcmp(mode, "cable") == 0;
    params.timed = 1;
    params.owntick = 1;
    params.irq = 4;
    params.tone = 1;
    std::strcpy(params.init, "ATZS7=60S11=55");
    std::strcpy(params.dialprefix, "ATD");
    SetFrameHandler(takepayload);
    if (!OpenSerial(&params)) {
        pcprintf("linkpair: the line did not open\n");
        pcexit(1);
    }
    int up = params.answer ? answer() : ConnectSerial();
    if (!up) {
        pcprintf("linkpair: no connection\n");
        pcexit(1);
    }
    if (dialling) pcprintf("linkpair: connected\n");
    int ok = exchange(count);
    if (dialling) {
        CloseSerial(); // "+++", ATH0, DTR off
        pcprintf("linkpair: hung up\n");
    } else if (params.answer) {
        // Frames no more: the far side's hang-up is read as the modem says it.
        serialtimed = 0;
        uint32_t start = gettimerticks();
        while (serialstate == SERIAL_CONNECTED && getticksince(start) < 3000)
            nexttick();
        int code = readmodemresponse(serialport, 100);
        pcprintf("linkpair: carrier %s, %s\n", comcarrier(serialport) ? "on" : "off",
                 resultname(code));
    }
    pcprintf("linkpair: pc time %llu ms\n", (unsigned long long)(pcclock_us() / 1000));
    pcexit(ok ? 0 : 1);
}
