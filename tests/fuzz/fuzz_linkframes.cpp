// The link's incoming bytes on arbitrary data: the first byte sets the
// scene, the rest is what the other machine's port sends, each byte
// reaching this machine's COM1 as the line delivers it. The link is up
// over a direct cable or a modem line (bit 6), as the caller or the
// answerer (bit 0), at 9,600 or 115,200 baud (bit 3), the bytes back to
// back or in bursts with pauses between (bits 4-5). On a modem line the
// next two bytes give the length of the modem's part: its answers, split at
// zero bytes, one answer sent each time this machine ends a command line;
// the rest follows the connect. With bit 7 every whole frame found in the
// line's bytes has its CRC made right first, so that what a frame carries
// reaches the message layer, through its frame check as in the game. This
// machine has its own messages
// outstanding (bit 2) and, while the bytes arrive, the game reads the other
// machine's queue and the control messages; at the end it waits a bounded
// time for a block (bit 1). Whatever arrived: the framing's ring, slots and
// counts and the three queues keep within their tables, a queue holds only
// the types it is for and only the other machine's messages, every wait
// ends, and a block is taken only whole, with a length of 1 to 1,020 bytes,
// or refused with no length.
#include "cmn/crc.h"
#include "cmn/inittmr.h"
#include "cmn/memman.h"
#include "link/frames.h"
#include "link/link.h"
#include "link/modem.h"
#include "link/modemcfg.h"
#include "link/serial.h"
#include "pc/intr.h"
#include "pc/machine.h"
#include "pc/pc.h"
#include "pc/uart.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{

// The modem's answers still to send, and where the next one starts.
const uint8_t *answers, *answersend;
uint64_t lastarrival; // when the last byte handed to the port arrives

// The far end: a modem sends its next answer once a command line ends;
// the other machine's port only listens.
void farsend(int port, uint64_t start_us, uint8_t byte)
{
    if (byte != '\r' || answers >= answersend) return;
    uint64_t t = start_us + 2 * pcuartchar_us(port);
    while (answers < answersend && *answers) {
        pcuartreceive(port, t, *answers++);
        lastarrival = t;
        t += pcuartchar_us(port);
    }
    if (answers < answersend) answers++; // the zero that ends the answer
}
const SERIAL_PLUG farend = {farsend, nullptr, nullptr};

int32_t ownside, otherside;
int readcontrol; // the game takes the control entries as they come

void runticks(uint32_t ticks)
{
    uint32_t start = gettimerticks();
    while (getticksince(start) < (int32_t)ticks)
        pcidle();
}

// The game takes what the other machine sent, as its loops do between
// frames: the other side's messages and, unless a block is awaited, the
// control entries.
void readqueues()
{
    uint8_t entry[LINKENTRYSIZE];
    for (int i = 0; i < 8 && PopLinkMessage(otherside, entry); i++)
        if ((entry[0] >> 2) > LINKMSG_LASTGAME || (entry[0] & 3) != otherside) std::abort();
    for (int i = 0; readcontrol && i < 8 && PopLinkMessage(CONTROLQUEUE, entry); i++)
        if ((entry[0] >> 2) < LINKMSG_CONTROL || (entry[0] & 3) != otherside) std::abort();
}

void within(int32_t v, int32_t low, int32_t high)
{
    if (v < low || v > high) std::abort();
}

void check()
{
    for (int32_t n = 0; n < NUMLINKQUEUES; n++) {
        const LINK_QUEUE &q = linkqueues[n];
        within(q.readidx, 0, LINKQUEUELEN - 1);
        within(q.sendidx, 0, LINKQUEUELEN - 1);
        within(q.writeidx, 0, LINKQUEUELEN - 1);
        within(q.unread, 0, LINKQUEUELEN);
        within(q.unsent, 0, LINKQUEUELEN);
    }
    within(lastinorder, -1, FRAMESLOTS - 1);
    within(lastackrcvd, -1, FRAMESLOTS - 1);
    within(rxdeliver, 0, FRAMESLOTS - 1);
    within(unacked, 0, MAXUNACKED);
    within(comports[0].rxcount, 0, COMRINGSIZE);
    if (serialcounts.delivered > serialcounts.framesin) std::abort();
}

// The bytes stamped one character apart from the clock now, in bursts of
// burst bytes with a pause of pause characters after each; an arrival
// queue that is full waits for the port to take some. Returns when the
// last byte will have arrived.
uint64_t feed(const uint8_t *bytes, size_t n, int burst, int pause, uint32_t charus)
{
    uint64_t t = pcclock_us() + charus;
    for (size_t i = 0; i < n; i++) {
        for (int tries = 0; !pcuartreceive(0, t, bytes[i]); tries++) {
            if (tries > 4096) std::abort(); // the port stopped taking bytes
            pcidle();
            readqueues();
            check();
            if (t < pcclock_us()) t = pcclock_us() + charus;
        }
        lastarrival = t;
        t += charus;
        if (burst && (i + 1) % (size_t)burst == 0) t += (uint64_t)pause * charus;
    }
    return t;
}

// The PC run on until the clock passes end and then for ticks more.
void rununtil(uint64_t end, uint32_t ticks)
{
    for (int i = 0; pcclock_us() < end && i < 1000000; i++) {
        pcidle();
        if (i % 64 == 0) readqueues();
    }
    runticks(ticks);
}

// Each whole frame's CRC written as the framing makes it.
void fixcrcs(std::vector<uint8_t> &line)
{
    for (size_t i = 0; i + sizeof(LINK_CTRL_FRAME) <= line.size();) {
        uint8_t kind = line[i + 1];
        if (line[i] != FRAMESTART || (kind != FRAMEDATA && kind != FRAMECTRL)) {
            i++;
            continue;
        }
        size_t length = kind == FRAMEDATA ? sizeof(LINK_DATA_FRAME) : sizeof(LINK_CTRL_FRAME);
        if (i + length > line.size()) break;
        line[i + 4] = line[i + 5] = 0;
        uint32_t crc = calccrc(&line[i], (int32_t)length);
        line[i + 4] = (uint8_t)crc;
        line[i + 5] = (uint8_t)(crc >> 8);
        i += length;
    }
}

// One PC for every input: its start is far slower than a run of the link.
void startlinkpc()
{
    static int started = 0;
    if (started) return;
    started = 1;
    PC_CONFIG c;
    c.headless = 1;
    c.virtualclock = 1;
    pcstart(c);
    pcuartfit(0, 4);
    pcuartplug(0, &farend);
    initmemmandefault(50);
    inittimer(100);
}

// The line's carrier and the handshake lines up, as a modem shows them
// once connected.
void carrier()
{
    pcuartinputs(0, pcclock_us(), MSR_DCD | MSR_DSR | MSR_CTS);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 16384) return 0;
    startlinkpc();
    const uint8_t scene = data[0];
    const uint8_t *bytes = data + 1;
    size_t n = size - 1;
    // A fresh link on the same PC: the queues cleared and the link's state
    // as a connect starts it (the framing's is set by the port's opening).
    InitLinkQueues();
    linkup = linkerror = linkabort = ctrlpending = syncid = blocklength = 0;
    numericseen = 0;
    ownside = scene & 1;
    otherside = ownside ^ 1;
    readcontrol = !(scene & 2);
    SetAnswerSide(ownside);
    int modem = (scene & 0x40) != 0;
    LINK_PARAMS p{};
    p.comport = 0;
    p.baudindex = scene & 8 ? 14 : 9;
    p.direct = !modem;
    p.answer = ownside;
    p.timed = 1;
    p.owntick = 1;
    p.irq = 4;
    const int bursts[4] = {0, 12, 64, 300};
    int burst = bursts[scene >> 4 & 3], pause = burst ? 40 * (scene >> 4 & 3) : 0;
    uint32_t charus = (uint32_t)(10 * comdivisors[p.baudindex] * 1000000ull / 115200);
    answers = answersend = nullptr;
    if (modem) {
        size_t m = n < 2 ? 0 : bytes[0] | (size_t)bytes[1] << 8;
        bytes += n < 2 ? n : 2;
        n -= n < 2 ? n : 2;
        if (m > n) m = n;
        answers = bytes;
        answersend = bytes + m;
        bytes += m;
        n -= m;
        carrier();
        // The connect has until the link's deadline.
        linkdeadline = (int32_t)gettimerticks() + CONNECTTICKS;
        SetLinkWaitCallback(ConnectWatchdog);
    }
    std::vector<uint8_t> line(bytes, bytes + n);
    if (scene & 0x80) fixcrcs(line);
    int up = OpenSerial(&p) && ConnectSerial();
    SetLinkWaitCallback(nullptr);
    answers = answersend = nullptr;
    if (up) {
        SetFrameHandler(ReceiveLinkMessage);
        SetFrameCheck(LinkMessageFits);
        linkup = 1;
        addtimer(LinkTransmitTick);
        if (scene & 4)
            for (int32_t i = 0; i < 40; i++)
                SendLinkMessage(LINKMSG_INPUT, i * 0x01010101);
        // What is still on the line arrives, and the framing's timers run.
        rununtil(feed(line.data(), line.size(), burst, pause, charus), 20);
        readqueues();
        check();
        if (scene & 2) {
            int32_t length = -1;
            const void *block = ReceiveLinkBlock(200, &length);
            if (block) {
                if (block != linkblock) std::abort();
                within(length, 1, MAXLINKBLOCK);
            } else if (length != 0) {
                std::abort();
            }
            within(blocklength, 0, MAXLINKBLOCK);
        }
        check();
        removetimer(LinkTransmitTick);
        linkup = 0;
    }
    // The line closed as a cable's (a modem's hang-up would talk to the
    // modem again), after the last answer a modem sent has arrived.
    serialdirect = 1;
    CloseSerial();
    rununtil(lastarrival, 1);
    return 0;
}
