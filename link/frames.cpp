// frames.cpp - reliable serial framing: the send and receive slots, frames
// built and checked, the receive ring parsed each tick, acknowledgements,
// requests for missing frames, resends, in-order delivery, the carrier test,
// and opening, connecting and closing the line.
#include "frames.h"
#include "modem.h"
#include "serial.h"
#include "cmn/crc.h"
#include "cmn/debug.h"
#include "cmn/inittmr.h"
#include "pc/machine.h"

#include <cstring>

int32_t serialport, serialbaud, serialanswer, serialdirect, serialtimed, serialowntick, serialirq,
    serialtone;
int32_t serialstate;
int32_t txseq, unacked, lastackrcvd, lastinorder, rxdeliver;
int32_t carriercount, carrierperiod, resendticks, nakticks, ackticks;
TX_SLOT txslots[FRAMESLOTS];
RX_SLOT rxslots[FRAMESLOTS];
RX_PAYLOAD rxpayloads[FRAMESLOTS];
SERIAL_COUNTS serialcounts;

namespace
{

uint8_t rxring[SERIALRINGSIZE];
int32_t ringread, ringcount;
FRAME_HANDLER framehandler;
FRAME_CHECK framecheck;
SERIAL_WAIT_CALLBACK serialwaitcallback;
char phonenumber[40], dialprefix[40], initstring[40];
int tickdepth;
// Frames acknowledged in all, counted as txseq counts those sent; and the
// acknowledgement the last valid frame brought, which the next has yet to
// confirm, -1 none.
int32_t txacked, ackpending;
// A repeat came in: the far end did not hear our acknowledgement. The next
// frame out carries it; one goes out for it when none did for ACKQUIET
// ticks.
int ackagain;
int32_t quietticks; // ticks since the last frame went out
constexpr int32_t ACKQUIET = 4;
// The optional hooks; nothing installs them.
void (*statushook)(int32_t value);
void (*noticehook)(int32_t reason);

void ResetSerialState()
{
    serialport = 0;
    serialbaud = 9;
    serialanswer = 1;
    serialdirect = 1;
    serialtimed = 1;
    serialowntick = 0;
    serialirq = 4;
    serialtone = 1;
    serialstate = SERIAL_DOWN;
    txseq = unacked = 0;
    lastackrcvd = lastinorder = -1;
    rxdeliver = 0;
    carriercount = 0;
    carrierperiod = 6;
    resendticks = 50;
    nakticks = 100;
    ackticks = 10;
    ringread = ringcount = 0;
    std::memset(rxring, 0, sizeof rxring);
    std::memset(phonenumber, 0, sizeof phonenumber);
    std::memset(dialprefix, 0, sizeof dialprefix);
    std::memset(initstring, 0, sizeof initstring);
    serialcounts = SERIAL_COUNTS{};
    tickdepth = 0;
    txacked = 0;
    ackpending = -1;
    ackagain = 0;
    quietticks = 0;
}

void ClearTxSlot(int s)
{
    txslots[s] = TX_SLOT{};
}

void ClearRxSlot(int s)
{
    rxslots[s] = RX_SLOT{};
    rxpayloads[s] = RX_PAYLOAD{};
}

void resetframes()
{
    ResetSerialState();
    for (int s = 0; s < FRAMESLOTS; s++) {
        ClearTxSlot(s);
        ClearRxSlot(s);
    }
    framehandler = nullptr;
    framecheck = nullptr;
    serialwaitcallback = nullptr;
    statushook = nullptr;
    noticehook = nullptr;
}
PC_RESET framesreset(resetframes);

int nextslot(int s)
{
    return (s + 1) % FRAMESLOTS;
}

void notice(int32_t reason)
{
    if (noticehook) noticehook(reason);
}

void SetFrameCrc(uint8_t *frame, int length)
{
    frame[4] = frame[5] = 0;
    uint32_t crc = calccrc(frame, length);
    frame[4] = (uint8_t)crc;
    frame[5] = (uint8_t)(crc >> 8);
}

// A frame is whole when its CRC matches and its slot and acknowledgement
// are slot numbers (or FRAMENOSLOT where one is allowed).
int CheckFrame(const uint8_t *frame, int length)
{
    uint8_t copy[sizeof(LINK_DATA_FRAME)];
    std::memcpy(copy, frame, (size_t)length);
    SetFrameCrc(copy, length);
    if (copy[4] != frame[4] || copy[5] != frame[5]) return 0;
    int ctrl = frame[1] == FRAMECTRL;
    if (frame[2] >= FRAMESLOTS && !(ctrl && frame[2] == FRAMENOSLOT)) return 0;
    return frame[3] == FRAMENOSLOT || frame[3] < FRAMESLOTS;
}

// The highest slot received without a gap, marking the slots it passes as
// acknowledged; FRAMENOSLOT when nothing was received in order. A payload
// not yet handed on is not acknowledged: the frame check may still refuse
// it, and the far end must then keep the frame to send it again.
int CurrentAck()
{
    int s = lastinorder < 0 ? 0 : lastinorder;
    int last = -1;
    for (int i = 0;
         i < FRAMESLOTS && (rxslots[s].state == 1 || rxslots[s].state == 4) && !rxpayloads[s].full;
         i++) {
        rxslots[s].state = 4;
        lastinorder = s;
        last = s;
        s = nextslot(s);
    }
    if (lastinorder >= 0) rxslots[lastinorder].state = 4;
    return last < 0 ? FRAMENOSLOT : last;
}

void BuildDataFrame(const void *payload, int32_t length, int slot, uint8_t *buffer)
{
    LINK_DATA_FRAME f{};
    f.start = FRAMESTART;
    f.kind = FRAMEDATA;
    f.slot = (uint8_t)slot;
    f.ack = (uint8_t)CurrentAck();
    if (length > 0) std::memcpy(f.payload, payload, (size_t)length);
    std::memcpy(buffer, &f, sizeof f);
    SetFrameCrc(buffer, sizeof f);
}

// Every frame carries the current acknowledgement.
void writeframe(const void *frame, int32_t length)
{
    comwrite(serialport, length, frame);
    quietticks = 0;
    ackagain = 0;
}

void sendctrl(int slot)
{
    LINK_CTRL_FRAME f{FRAMESTART, FRAMECTRL, (uint8_t)slot, (uint8_t)CurrentAck(), {0, 0}};
    SetFrameCrc((uint8_t *)&f, sizeof f);
    writeframe(&f, sizeof f);
}

void SendAck()
{
    if (comtxfree(serialport) < (int32_t)sizeof(LINK_CTRL_FRAME)) return;
    sendctrl(FRAMENOSLOT);
    serialcounts.acks++;
}

void SendNak(int slot, int32_t reason)
{
    int s = slot % FRAMESLOTS;
    RX_SLOT &r = rxslots[s];
    if (r.state == 1 || (r.state == 2 && r.nakage < nakticks / 2)) return;
    rxpayloads[s].full = 0;
    r.state = 2;
    r.nakage = 0;
    r.nakcount++;
    if (comtxfree(serialport) < (int32_t)sizeof(LINK_CTRL_FRAME)) return;
    sendctrl(s);
    serialcounts.naks++;
    notice(reason);
}

void ResendFrame(int slot)
{
    if (slot < 0 || slot >= FRAMESLOTS || txslots[slot].state != 3) return;
    if (comtxfree(serialport) < (int32_t)sizeof(LINK_DATA_FRAME)) return;
    TX_SLOT &t = txslots[slot];
    t.frame[3] = (uint8_t)CurrentAck();
    SetFrameCrc(t.frame, sizeof t.frame);
    writeframe(t.frame, sizeof t.frame);
    t.age = 0;
    serialcounts.resends++;
}

// The frames acknowledged in all when ack names the last of them: the frame
// sent last in that slot is the one meant. -1 when no frame went out in it.
int32_t acknumber(int ack)
{
    if (txseq <= 0) return -1;
    int32_t last = txseq - 1;
    int32_t f = last - ((last - ack) % FRAMESLOTS + FRAMESLOTS) % FRAMESLOTS;
    return f < 0 ? -1 : f + 1;
}

// Frames from up to (not including) to are acknowledged.
void freesent(int32_t from, int32_t to)
{
    for (int32_t f = from; f < to; f++) {
        TX_SLOT &t = txslots[f % FRAMESLOTS];
        if (t.state != 3) continue;
        t.state = 0;
        t.age = t.spare = 0;
        if (unacked > 0) unacked--;
    }
    txacked = to;
    lastackrcvd = (to - 1) % FRAMESLOTS;
}

// On a line that keeps the bytes' order the far end's acknowledgements
// only grow. A damaged frame whose CRC still matched brings one at random:
// freed at once, it would free frames the far end never had, and they
// would be lost for good (the far end asks for them, and nobody keeps
// them). Nor can it be taken back later: the frames sent again could reach
// a far end that had them, whose slots have come round to the next frames,
// and be taken for those. So an acknowledgement frees frames only once the
// next valid frame confirms it, with one as far or further; one the next
// contradicts frees nothing.
void ProcessAck(int ack)
{
    if (ack == FRAMENOSLOT || ack >= FRAMESLOTS) return;
    int32_t n = acknumber(ack);
    int32_t pending = ackpending;
    ackpending = -1;
    if (pending >= 0) {
        if (n >= pending)
            freesent(txacked, pending);
        else
            serialcounts.contradicted++;
    }
    if (n > txacked) ackpending = n;
}

int FirstMissingSlot()
{
    int s = nextslot(lastinorder < 0 ? FRAMESLOTS - 1 : lastinorder);
    for (int i = 0; i < FRAMESLOTS - 1; i++, s = nextslot(s))
        if (rxslots[s].state != 1) return s;
    return -1;
}

void NakGaps(int slot)
{
    if (serialstate != SERIAL_CONNECTED) return;
    for (int s = nextslot(lastinorder < 0 ? FRAMESLOTS - 1 : lastinorder); s != slot;
         s = nextslot(s)) {
        RX_SLOT &r = rxslots[s];
        if (r.state == 0 || (r.state == 2 && r.nakage > nakticks)) SendNak(s, 'm');
    }
}

int StorePayload(int slot, const uint8_t *payload)
{
    if (rxpayloads[slot].full) return 0;
    std::memcpy(rxpayloads[slot].data, payload, FRAMEPAYLOAD);
    rxpayloads[slot].full = 1;
    return 1;
}

// Hands on the payloads now in order. One the frame check refuses is asked
// for again and holds those behind it, as a gap does: it was acknowledged
// to nobody, so the far end still has the frame.
void DeliverFrames()
{
    for (int i = 0; i < FRAMESLOTS && rxpayloads[rxdeliver].full; i++) {
        if (framecheck && !framecheck(rxpayloads[rxdeliver].data)) {
            serialcounts.refused++;
            rxslots[rxdeliver].state = 0;
            SendNak(rxdeliver, 'e');
            return;
        }
        if (framehandler) framehandler(rxpayloads[rxdeliver].data);
        rxpayloads[rxdeliver].full = 0;
        serialcounts.delivered++;
        rxdeliver = nextslot(rxdeliver);
    }
}

// The far end sends at most 31 frames past the last one we acknowledged:
// only their slots can hold a new frame. A frame in any other slot was
// received before (its sender had not heard our acknowledgement yet), or
// came from a far end that believed a false acknowledgement: stored, it
// would stand for a frame of the next round, and its slot's reset would
// clear a slot that the round still holds.
int inwindow(int slot)
{
    int ahead = (slot - lastinorder + FRAMESLOTS) % FRAMESLOTS;
    if (lastinorder < 0) ahead = slot + 1;
    return ahead >= 1 && ahead <= MAXUNACKED;
}

void takedataframe(const uint8_t *frame)
{
    int s = frame[2];
    ProcessAck(frame[3]);
    RX_SLOT &r = rxslots[s];
    if (!inwindow(s) || (r.state != 0 && r.state != 2)) {
        // Its sender missed our acknowledgement: it goes out again.
        serialcounts.repeats++;
        ackagain = 1;
        return;
    }
    serialcounts.framesin++;
    if (StorePayload(s, frame + 6)) {
        r.state = 1;
        r.ackage = r.nakage = r.nakcount = 0;
        // The slot 33 behind comes round next: it may be received anew.
        rxslots[(s + MAXUNACKED) % FRAMESLOTS].state = 0;
        // Handed on at once, so that every frame sent from here on
        // acknowledges what the frame check let through.
        DeliverFrames();
    }
    NakGaps(s);
}

uint8_t peek(int i)
{
    return rxring[(ringread + i) % SERIALRINGSIZE];
}

void copyout(uint8_t *out, int n)
{
    for (int i = 0; i < n; i++)
        out[i] = peek(i);
}

void consume(int n)
{
    ringread = (ringread + n) % SERIALRINGSIZE;
    ringcount -= n;
}

void damaged()
{
    serialcounts.damaged++;
    int s = FirstMissingSlot();
    if (s >= 0) SendNak(s, 'e');
}

// Looks at the front of the ring: handles a frame found there, and returns
// how many bytes to consume (0: wait for more).
int ParseFrame()
{
    if (ringcount == 0) return 0;
    if (peek(0) != FRAMESTART) {
        serialcounts.stray++;
        return 1;
    }
    if (ringcount < 2) return 0;
    uint8_t kind = peek(1);
    if (kind == FRAMEDATA || kind == FRAMECTRL) {
        int length =
            kind == FRAMEDATA ? (int)sizeof(LINK_DATA_FRAME) : (int)sizeof(LINK_CTRL_FRAME);
        if (ringcount < length) return 0;
        uint8_t frame[sizeof(LINK_DATA_FRAME)];
        copyout(frame, length);
        if (!CheckFrame(frame, length)) {
            damaged();
            return 2;
        }
        if (kind == FRAMEDATA) {
            takedataframe(frame);
        } else {
            ProcessAck(frame[3]);
            if (frame[2] != FRAMENOSLOT) {
                notice('r');
                ResendFrame(frame[2]);
            }
        }
        return length;
    }
    damaged();
    return kind == FRAMESTART ? 1 : 2;
}

void ReadFrames()
{
    // Never more than the ring has room for.
    int32_t want = SERIALRINGSIZE - ringcount;
    if (want > 256) want = 256;
    uint8_t in[256];
    int32_t n = want > 0 ? comread(serialport, want, in) : 0;
    if (n < 0) n = -n;
    if (n == 0) return;
    for (int32_t i = 0; i < n; i++)
        rxring[(ringread + ringcount + i) % SERIALRINGSIZE] = in[i];
    ringcount += n;
    for (int used; (used = ParseFrame()) != 0;)
        consume(used);
}

void FrameTimers()
{
    quietticks++;
    for (int s = 0; s < FRAMESLOTS; s++) {
        if (txslots[s].state != 3) continue;
        if (++txslots[s].age > resendticks) ResendFrame(s);
    }
    int due = 0;
    int s = nextslot(lastinorder < 0 ? FRAMESLOTS - 1 : lastinorder);
    for (int i = 0; i < FRAMESLOTS - 1; i++, s = nextslot(s)) {
        RX_SLOT &r = rxslots[s];
        if (r.state == 2) {
            if (++r.nakage > nakticks) SendNak(s, 't');
        } else if (r.state == 1) {
            if (++r.ackage > ackticks || due) {
                r.ackage = 0;
                due = 1;
            }
        }
    }
    // The far end frees frames only on an acknowledgement that the next
    // frame confirms: a pure one goes out twice, as nothing else may follow
    // it for long.
    if (due) {
        SendAck();
        SendAck();
    } else if (ackagain && quietticks >= ACKQUIET) {
        SendAck();
    }
}

} // namespace

int OpenSerial(const LINK_PARAMS *params)
{
    ResetSerialState();
    std::memcpy(phonenumber, params->phone, sizeof phonenumber - 1);
    serialport = params->comport & 3;
    serialbaud = params->baudindex;
    serialanswer = params->answer;
    serialdirect = params->direct;
    serialtimed = params->timed;
    serialowntick = params->owntick;
    serialirq = params->irq;
    serialtone = params->tone;
    std::memcpy(initstring, params->init, sizeof initstring - 1);
    std::memcpy(dialprefix, params->dialprefix, sizeof dialprefix - 1);
    for (int s = 0; s < FRAMESLOTS; s++) {
        ClearTxSlot(s);
        ClearRxSlot(s);
    }
    if (serialirq > 0 && serialirq < 16) setcomirq(serialport, 1 << serialirq);
    opencomport(serialport);
    setcomline(serialport, serialbaud, 0, 0, 3);
    if (!serialdirect && initmodem(serialport, initstring) == MODEM_FAILED) {
        closecomport(serialport);
        return 0;
    }
    comflushrx(serialport);
    carriercount = carrierperiod = 100;
    if (serialowntick) addtimer(SerialTick);
    return 1;
}

int ConnectSerial()
{
    serialstate = SERIAL_DOWN;
    if (serialdirect) {
        serialstate = SERIAL_CONNECTED;
    } else if (serialanswer) {
        setautoanswer(serialport);
        serialstate = SERIAL_CONNECTING;
    } else {
        dialnumber(serialport, phonenumber, dialprefix, serialtone);
        serialstate = SERIAL_CONNECTING;
    }
    while (serialstate == SERIAL_CONNECTING) {
        int code = pollconnect(serialport);
        if (code == MODEM_FAILED)
            serialstate = SERIAL_DOWN;
        else if (code)
            serialstate = SERIAL_CONNECTED;
        if (serialwaitcallback && serialwaitcallback(serialstate)) {
            comwrite(serialport, 1, "\r");
            serialstate = SERIAL_DOWN;
        }
    }
    return serialstate != SERIAL_DOWN;
}

void CloseSerial()
{
    serialstate = SERIAL_DOWN;
    if (!serialdirect) hangupmodem(serialport);
    dropdtr(serialport);
    closecomport(serialport);
    if (serialowntick) removetimer(SerialTick);
}

void SerialTick()
{
    if (serialstate != SERIAL_CONNECTED || tickdepth) return;
    tickdepth++;
    if (serialtimed) {
        FrameTimers();
        ReadFrames();
        DeliverFrames();
    }
    if (--carriercount <= 0) {
        if (serialtimed && statushook) statushook(serialstate);
        if (!serialdirect && !comcarrier(serialport)) serialstate = SERIAL_DOWN;
        carriercount = carrierperiod;
    }
    tickdepth--;
}

int SendDataFrame(const void *payload, int32_t length)
{
    if (comtxfree(serialport) <= 11) return 0;
    int s = txseq % FRAMESLOTS;
    if (txslots[s].state != 0 || unacked > MAXUNACKED - 1) return 0;
    // A payload is at most one frame's room.
    if (length < 0) length = 0;
    if (length > FRAMEPAYLOAD) length = FRAMEPAYLOAD;
    txseq++;
    unacked++;
    txslots[s].state = 3;
    txslots[s].age = 0;
    BuildDataFrame(payload, length, s, txslots[s].frame);
    writeframe(txslots[s].frame, sizeof txslots[s].frame);
    return 1;
}

FRAME_HANDLER SetFrameHandler(FRAME_HANDLER handler)
{
    FRAME_HANDLER old = framehandler;
    framehandler = handler;
    return old;
}

FRAME_CHECK SetFrameCheck(FRAME_CHECK check)
{
    FRAME_CHECK old = framecheck;
    framecheck = check;
    return old;
}

SERIAL_WAIT_CALLBACK SetSerialWaitCallback(SERIAL_WAIT_CALLBACK callback)
{
    SERIAL_WAIT_CALLBACK old = serialwaitcallback;
    serialwaitcallback = callback;
    return old;
}
