// linkmsg.cpp - the link's message layer: typed 6-byte messages over the
// reliable framing, the three queues in "COMMPKT", the transmit tick, the
// control exchanges (ready barrier, sync points, round-trip probe, block
// transfer), bringing the link up and down, and the watchdogs.
#include "link/link.h"
#include "link/frames.h"
#include "link/modemcfg.h"
#include "link/serial.h"
#include "cmn/crc.h"
#include "cmn/debug.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "cmn/memman.h"
#include "game/game.h"
#include "game/random.h"
#include "pc/machine.h"

#include <cstring>

int32_t linkgame;
int32_t linkdecisions;
int32_t linkinput;
int32_t linkframes;

int32_t linkqueuesready;
int32_t linkup;
int32_t linkerror;
int32_t linkabort;
int32_t linkclosed;
int32_t linkdeadline;
int32_t syncid;
int32_t ctrlpending;
LINK_MSG ctrlmsg;
int32_t linkping;
int32_t linksynclimit;
int32_t blocklength;
LINK_QUEUE *linkqueues;
uint8_t *linkblock;
LINK_WAIT_CALLBACK linkwaitcallback;
void (*linksynchook)();
LINK_SHELL linkshell;

namespace
{

enum : uint8_t { SC_ESC = 1, SC_BACKSPACE = 14, SC_ALT = 56, SC_F10 = 68 };

int32_t transmitting;   // LinkTransmitTick is on the timer list
int32_t carrierwatch;   // the line had its carrier when the link came up
int32_t intick, insend; // the tick's and the sender's re-entry guards
int32_t refusals;       // payloads the frame check refused running
// The far end's watch: the last tick nothing was outstanding or an
// acknowledgement came, the framing's last acknowledgement then, the tick
// of the last probe.
uint32_t farendheard, farendprobed;
int32_t farendack;

void resetlinkmsg()
{
    linkgame = linkdecisions = linkinput = linkframes = 0;
    linkqueuesready = linkup = linkerror = linkabort = linkclosed = 0;
    carrierwatch = 0;
    linkdeadline = syncid = ctrlpending = linkping = blocklength = 0;
    ctrlmsg = LINK_MSG{};
    linksynclimit = 1;
    linkqueues = nullptr;
    linkblock = nullptr;
    linkwaitcallback = nullptr;
    linksynchook = nullptr;
    linkshell = LINK_SHELL{};
    transmitting = intick = insend = refusals = 0;
    farendheard = farendprobed = 0;
    farendack = 0;
}
PC_RESET linkmsgreset(resetlinkmsg);

void *namedblock(const char *name, int32_t size)
{
    MEM_BLOCK *block = findrammemblockbyname(name);
    return block ? getmemaddress(block) : reservememadr(name, size, MB_HIGH);
}

void resetqueues()
{
    std::memset(linkqueues, 0, COMMPKTSIZE);
}

// The state of a link that is not up (also after a failed connect).
void resetstate()
{
    ctrlpending = 0;
    refusals = 0;
    linkabort = 0;
    linkclosed = 0;
    carrierwatch = 0;
    syncid = 0;
    linkerror = 0;
    linkdeadline = (int32_t)gettimerticks() + CONNECTTICKS;
}

int32_t ownside()
{
    return linkup ? GetAnswerSide() : 0;
}

int32_t msgtype(uint8_t typeside)
{
    return typeside >> 2;
}

int32_t lowhalf(int32_t value)
{
    return value & 0xFFFF;
}

int32_t highhalf(int32_t value)
{
    return (int32_t)((uint32_t)value >> 16);
}

int32_t entryvalue(const uint8_t *entry)
{
    int32_t v;
    std::memcpy(&v, entry + 5, 4);
    return v;
}

// A line that closed after the link came up breaks the link: every wait
// ends on it at once. The framing gives a modem's line up when its carrier
// goes; the carrier is also read here, on a modem's line and on a cable's,
// whose carrier pin follows the other PC's port: it drops when that PC
// closes its port or goes away. It is read only when it was up as the link
// came up, after the first sync point: before it, the other PC may still
// close and open its port again for a connect that failed there.
int linedead()
{
    if (!linkup || linkclosed) return linkabort;
    int down = serialstate != SERIAL_CONNECTED || (carrierwatch && !comcarrier(serialport));
    if (!down) return linkabort;
    printdebug("The line closed under the link at tick %u\n", (unsigned)gettimerticks());
    linkclosed = 1;
    linkabort = 1;
    return linkabort;
}

// Nothing came from the other machine for a wait's bound on a line still
// open: every wait ends, and the match ends saying the line went quiet (a
// reason given before stands).
void quiet()
{
    if (!linkerror && !linkabort) linkerror = LINKERR_SILENT;
    linkabort = 1;
}

int32_t watchdog()
{
    int32_t r = linkwaitcallback ? linkwaitcallback() : 0;
    return r || linedead();
}

int32_t framingcallback(int32_t)
{
    return watchdog();
}

void queuemessage(int32_t n, const LINK_MSG &m)
{
    LINK_QUEUE &q = linkqueues[n];
    uint8_t *e = q.entries[q.writeidx];
    int32_t seq = (int32_t)(((uint32_t)q.seqcounter & ~0xFFu) | m.seq);
    e[0] = m.typeside;
    std::memcpy(e + 1, &seq, 4);
    std::memcpy(e + 5, &m.value, 4);
    q.writeidx = q.writeidx + 1 >= LINKQUEUELEN ? 0 : q.writeidx + 1;
    q.unread = q.unread + 1;
    if (q.unread >= LINKQUEUELEN) {
        q.unread = LINKQUEUELEN;
        if (linkup) linkerror = LINKERR_RECEIVEFULL;
    }
}

void transmitmessage()
{
    if (insend || !linkqueuesready || !linkup) return;
    insend = 1;
    LINK_QUEUE &q = linkqueues[ownside()];
    if (q.unsent > 0) {
        const uint8_t *e = q.entries[q.sendidx];
        LINK_MSG m;
        m.typeside = e[0];
        m.seq = e[1];
        m.value = entryvalue(e);
        if (SendDataFrame(&m, sizeof m)) {
            q.unsent = q.unsent - 1;
            q.sendidx = q.sendidx + 1 >= LINKQUEUELEN ? 0 : q.sendidx + 1;
        }
    }
    insend = 0;
}

// Takes the next control entry into entry; 0 when there is none.
int32_t popcontrol(uint8_t *entry)
{
    return PopLinkMessage(CONTROLQUEUE, entry);
}

void installtick()
{
    if (transmitting) return;
    addtimer(LinkTransmitTick);
    transmitting = 1;
}

void removetick()
{
    if (!transmitting) return;
    removetimer(LinkTransmitTick);
    transmitting = 0;
}

int backheld()
{
    if (linkshell.backheld) return linkshell.backheld();
    return keyboard.keydown[SC_ESC] || keyboard.keydown[SC_BACKSPACE];
}

void fademusic()
{
    if (linkshell.fademusic) linkshell.fademusic();
}

void startmusic()
{
    if (linkshell.startmusic) linkshell.startmusic();
}

} // namespace

int InitLinkQueues()
{
    linkqueues = (LINK_QUEUE *)namedblock("COMMPKT", COMMPKTSIZE);
    linkblock = (uint8_t *)namedblock("COMMBLK", COMMBLKSIZE);
    linkqueuesready = 1;
    resetqueues();
    // The shared random numbers' connect exchange runs over this layer.
    randomlink = RANDOM_LINK{[] { return (int)linkgame; },
                             CountLinkMachines,
                             GetLinkSide,
                             SyncLink,
                             SendLinkBlock,
                             ReceiveLinkBlock,
                             CloseLink};
    return 1;
}

int SendLinkMessage(int32_t type, int32_t value)
{
    if (!linkqueuesready || type < 0 || type > LINKMSG_LASTGAME) return 0;
    int32_t s = ownside();
    LINK_QUEUE &q = linkqueues[s];
    LINK_MSG m;
    m.typeside = (uint8_t)(type << 2 | s);
    m.seq = (uint8_t)q.seqcounter;
    m.value = value;
    queuemessage(s, m);
    if (linkup) {
        q.unsent = q.unsent + 1;
        if (q.unsent > LINKQUEUELEN - 1) {
            linkerror = LINKERR_SENDFULL;
            q.unsent = LINKQUEUELEN;
        }
    }
    return 1;
}

void NextLinkSequence()
{
    if (linkqueuesready) linkqueues[ownside()].seqcounter = linkqueues[ownside()].seqcounter + 1;
}

int32_t PeekLinkMessage(int32_t queue, uint8_t *entry)
{
    if (!linkqueuesready || queue < 0 || queue >= NUMLINKQUEUES) return 0;
    LINK_QUEUE &q = linkqueues[queue];
    if (q.unread <= 0) return 0;
    std::memcpy(entry, q.entries[q.readidx], LINKENTRYSIZE);
    return msgtype(entry[0]);
}

int32_t PopLinkMessage(int32_t queue, uint8_t *entry)
{
    int32_t type = PeekLinkMessage(queue, entry);
    if (!linkqueuesready || queue < 0 || queue >= NUMLINKQUEUES) return 0;
    LINK_QUEUE &q = linkqueues[queue];
    if (q.unread <= 0) return 0;
    q.readidx = q.readidx + 1 >= LINKQUEUELEN ? 0 : q.readidx + 1;
    q.unread = q.unread - 1;
    return type;
}

namespace
{

// A game message follows the last one taken from its stream: the next
// number, or 0 where the stream restarts (at its start, or past 255).
int seqfollows(uint8_t last, uint8_t seq)
{
    return seq == (uint8_t)(last + 1) || (seq == 0 && (last == 0 || last == 255));
}

} // namespace

void ReceiveLinkMessage(const uint8_t *payload)
{
    if (!linkup || !linkqueuesready) return;
    LINK_MSG m;
    std::memcpy(&m, payload, sizeof m);
    // Only the other machine speaks on the line: its side number picks the
    // queue, and any other number would fill the wrong one or none.
    int32_t s = m.typeside & 3;
    if (s != GetOtherSide()) return;
    LINK_QUEUE &q = linkqueues[s];
    int32_t type = msgtype(m.typeside);
    if (type == LINKMSG_CONTROL && lowhalf(m.value) == LINKCTL_READY) {
        // The other machine's stream restarts at its ready mark. Its queue
        // is cleared here, in line order, rather than when this machine
        // leaves the barrier: on a slow line the mark and the first
        // messages after it can arrive in one burst, and a later clear
        // would throw those away and hold the match for good.
        std::memset(&q, 0, sizeof q);
        q.ready = 1;
    }
    if (type >= LINKMSG_CONTROL) {
        queuemessage(CONTROLQUEUE, m);
        return;
    }
    if (!seqfollows(q.lastseq, m.seq)) return;
    queuemessage(s, m);
    q.seqcounter = q.seqcounter + 1;
    q.lastseq = m.seq;
}

namespace
{

// The value of a message of this type as this game sends it.
int valuefits(int32_t type, int32_t value)
{
    uint32_t v = (uint32_t)value;
    switch (type) {
    case LINKMSG_CHAT: return v >= 1 && v <= 0xFF; // a key's low byte
    case LINKMSG_INPUT:
        // The device byte, two zeros, the system byte's pause, panel and
        // chat bits.
        return (v & 0x00FFFF00u) == 0 && ((v >> 24) & ~(uint32_t)0xC2) == 0;
    case LINKMSG_MATCHEND: return v == 0;
    case LINKMSG_CONTROL:
        if (lowhalf(value) == LINKCTL_SYNC) return highhalf(value) < SYNCIDS;
        return (lowhalf(value) == LINKCTL_READY || lowhalf(value) == LINKCTL_PING) &&
               highhalf(value) == 0;
    case LINKMSG_BLOCKHEAD: return highhalf(value) >= 1 && highhalf(value) <= MAXLINKBLOCK;
    case LINKMSG_BLOCKDATA: return 1;
    }
    return 0;
}

int messagefits(const LINK_MSG &m)
{
    if ((m.typeside & 3) != GetOtherSide()) return 0;
    int32_t type = msgtype(m.typeside);
    if (!valuefits(type, m.value)) return 0;
    if (type >= LINKMSG_CONTROL) return m.seq == 0;
    return seqfollows(linkqueues[m.typeside & 3].lastseq, m.seq);
}

} // namespace

int LinkMessageFits(const uint8_t *payload)
{
    if (!linkup || !linkqueuesready) return 1;
    LINK_MSG m;
    std::memcpy(&m, payload, sizeof m);
    if (messagefits(m)) {
        refusals = 0;
        return 1;
    }
    refusals++;
    printdebug("LinkMessageFits: %02x %02x %08x refused (%d running)\n", m.typeside, m.seq,
               (unsigned)m.value, (int)refusals);
    if (refusals < LINKREFUSALS) return 0;
    // The far end sends it again and again as it is: the message is its
    // own, and its stream cannot go on.
    refusals = 0;
    linkerror = LINKERR_UNFIT;
    return 1;
}

void LinkTransmitTick()
{
    if (intick) return;
    intick = 1;
    if (ctrlpending && SendDataFrame(&ctrlmsg, sizeof ctrlmsg)) ctrlpending = 0;
    transmitmessage();
    intick = 0;
}

int SendControlMessage(int32_t type, int32_t low, int32_t high)
{
    if (!linkup) return 0;
    ctrlmsg.typeside = (uint8_t)(type << 2 | ownside());
    ctrlmsg.seq = 0;
    ctrlmsg.value = (int32_t)((uint32_t)high << 16 | ((uint32_t)low & 0xFFFF));
    ctrlpending = 1;
    uint32_t start = gettimerticks();
    while (ctrlpending) {
        if (watchdog() && getticksince(start) > CTRLGIVEUPTICKS) return 0;
        // The framing takes a frame as soon as the far end acknowledges
        // one, whatever screen it shows: a far end silent this long is gone.
        if (getticksince(start) > SYNCLIMITTICKS) {
            printdebug("SendControlMessage: no acknowledgement, the link is broken\n");
            quiet();
            return 0;
        }
        pcidle();
    }
    return 1;
}

int SendLinkBlock(const void *data, int32_t length)
{
    if (!linkup || length < 1 || length > MAXLINKBLOCK) return 0;
    const uint8_t *bytes = (const uint8_t *)data;
    int32_t crc = (int32_t)(calccrc(data, length) & 0xFFFF);
    if (!SendControlMessage(LINKMSG_BLOCKHEAD, crc, length)) return 0;
    for (int32_t at = 0; at < length; at += 4) {
        // The last word is padded with zeros, not with what lies behind.
        uint8_t word[4] = {0, 0, 0, 0};
        std::memcpy(word, bytes + at, (size_t)(length - at < 4 ? length - at : 4));
        int32_t low = word[0] | word[1] << 8;
        int32_t high = word[2] | word[3] << 8;
        if (!SendControlMessage(LINKMSG_BLOCKDATA, low, high)) return 0;
    }
    return 1;
}

const void *ReceiveLinkBlock(int32_t ticks, int32_t *length)
{
    if (length) *length = 0;
    if (!linkup || !linkqueuesready) return nullptr;
    uint32_t start = gettimerticks();
    uint8_t entry[LINKENTRYSIZE];
    int32_t crc = 0;
    for (;;) {
        if (popcontrol(entry) == LINKMSG_BLOCKHEAD) {
            int32_t v = entryvalue(entry);
            crc = lowhalf(v);
            blocklength = highhalf(v);
            break;
        }
        if (getticksince(start) > ticks || watchdog()) {
            printdebug("ReceiveLinkBlock: no header in %d ticks\n", (int)getticksince(start));
            return nullptr;
        }
        pcidle();
    }
    if (blocklength < 1 || blocklength > MAXLINKBLOCK) {
        blocklength = 0;
        return nullptr;
    }
    // The caller's ticks bound the wait for the header alone: the data
    // come at the pace the line lets them through, which on a noisy line
    // is many times the clean line's. A peer that stops halfway never
    // holds the game: a word missing for as long as a sync point waits
    // ends the block.
    int32_t got = 0;
    uint32_t lastword = gettimerticks();
    while (got < blocklength) {
        if (popcontrol(entry) == LINKMSG_BLOCKDATA) {
            std::memcpy(linkblock + got, entry + 5, 4);
            got += 4;
            lastword = gettimerticks();
            continue;
        }
        if (getticksince(lastword) > SYNCLIMITTICKS || watchdog()) {
            printdebug("ReceiveLinkBlock: %d of %d bytes, then nothing for %d ticks\n", (int)got,
                       (int)blocklength, (int)SYNCLIMITTICKS);
            return nullptr;
        }
        pcidle();
    }
    if ((int32_t)(calccrc(linkblock, blocklength) & 0xFFFF) != crc) {
        printdebug("ReceiveLinkBlock: %d bytes whose CRC does not match\n", (int)blocklength);
        return nullptr;
    }
    if (length) *length = blocklength;
    return linkblock;
}

void WaitLinkReady()
{
    if (!linkqueuesready) return;
    int32_t own = ownside();
    int32_t sides = CountLinkMachines();
    // What this machine queued before the barrier is dropped on both; none
    // of it may follow the ready mark onto the line, where the other
    // machine would take it for the first messages after the barrier.
    if (linkup) linkqueues[own].unsent = 0;
    linkqueues[own].ready = 1;
    // The bound runs from the barrier's start, as the stall that follows it
    // does (ResyncLink): on a line that dies here both machines give up
    // alike, whichever of them got the other's mark.
    uint32_t start = gettimerticks();
    SendControlMessage(LINKMSG_CONTROL, LINKCTL_READY, 0);
    for (;;) {
        int all = 1;
        for (int32_t s = 0; s < sides; s++)
            if (!linkqueues[s].ready) all = 0;
        if (all) break;
        // A line that drops out for a few seconds holds the other machine's
        // mark back while the framing resends it: the barrier waits as long
        // as a sync point does before it calls the other machine gone.
        if (getticksince(start) > (linkup ? SYNCLIMITTICKS : READYTICKS) || watchdog()) {
            printdebug("WaitLinkReady: the other machine did not come, error %d, abort %d\n",
                       (int)linkerror, (int)linkabort);
            if (linkup) quiet();
            break;
        }
        pcidle();
    }
    if (!linkup) {
        resetqueues();
        return;
    }
    // The other machine's queue was cleared at its mark and may already
    // hold what it sent since; the control queue keeps what arrived too (its
    // readers pass over entries they do not wait for).
    std::memset(&linkqueues[own], 0, sizeof(LINK_QUEUE));
    linkqueues[own ^ 1].ready = 0;
}

int SyncLink()
{
    if (!linkup) return 0;
    syncid = (syncid + 1) % SYNCIDS;
    randidx = syncid;
    if (linksynchook) linksynchook();
    int32_t own = ownside();
    if (own == 1) SendControlMessage(LINKMSG_CONTROL, LINKCTL_SYNC, syncid);
    uint32_t start = gettimerticks();
    StartFarEndWatch();
    uint8_t entry[LINKENTRYSIZE];
    for (;;) {
        if (linksynclimit && getticksince(start) > SYNCLIMITTICKS) {
            printdebug("SyncLink %d: no answer\n", (int)syncid);
            game.matchstate = MATCH_ABORTED;
            return 0;
        }
        if (!linksynclimit && getticksince(start) > MENUSYNCTICKS) {
            printdebug("SyncLink %d: the other player did not come back in %d ticks\n", (int)syncid,
                       (int)MENUSYNCTICKS);
            game.matchstate = MATCH_ABORTED;
            return 0;
        }
        if (!linksynclimit && FarEndGone()) {
            printdebug("SyncLink %d: the other machine has gone\n", (int)syncid);
            game.matchstate = MATCH_ABORTED;
            return 0;
        }
        if (popcontrol(entry)) {
            int32_t v = entryvalue(entry);
            if (msgtype(entry[0]) == LINKMSG_CONTROL && lowhalf(v) == LINKCTL_SYNC &&
                highhalf(v) == syncid && (entry[0] & 3) == GetOtherSide()) {
                if (own == 0) SendControlMessage(LINKMSG_CONTROL, LINKCTL_SYNC, syncid);
                return 1;
            }
            continue;
        }
        if (watchdog() || !linkup) return 0;
        pcidle();
    }
}

void MeasureLinkPing()
{
    linkping = 0;
    uint32_t start = gettimerticks();
    int32_t own = ownside();
    if (own == 0) SendControlMessage(LINKMSG_CONTROL, LINKCTL_PING, 0);
    uint8_t entry[LINKENTRYSIZE];
    while (getticksince(start) <= PINGTICKS) {
        if (popcontrol(entry) && lowhalf(entryvalue(entry)) == LINKCTL_PING) {
            if (own == 1)
                SendControlMessage(LINKMSG_CONTROL, LINKCTL_PING, 0);
            else
                linkping = getticksince(start);
            return;
        }
        pcidle();
    }
}

int32_t GetLinkPing()
{
    return linkping;
}

int ConnectLink()
{
    flushkeys();
    if (linkup) return linkup;
    resetstate();
    SetLinkWaitCallback(ConnectWatchdog);
    fademusic();
    waitticks(100);
    if (backheld()) {
        startmusic();
        CloseSerial();
        SetLinkWaitCallback(nullptr);
        resetstate();
        return 0;
    }
    resetqueues();
    // A port that is not fitted would leave the call waiting for a far end
    // it can never reach: it is refused at once, and the set-up says why.
    if (!LinkPortFitted()) {
        linkerror = LINKERR_NOPORT;
        printdebug("ConnectLink: no serial port at COM%d\n",
                   (int)(GetLinkSetting(LSET_COMPORT) + 1));
    } else if (OpenSerialLink()) {
        linkup = ConnectSerial();
        if (linkup) {
            SetFrameHandler(ReceiveLinkMessage);
            SetFrameCheck(LinkMessageFits);
            installtick();
            linkup = SyncLink();
            if (linkup) carrierwatch = comcarrier(serialport) != 0;
            if (linkup) MeasureLinkPing();
        }
        if (!linkup) {
            removetick();
            CloseSerial();
        }
    }
    printdebug("ConnectLink: side %d, link %s, error %d, ping %d\n", (int)GetAnswerSide(),
               linkup ? "up" : "down", (int)linkerror, (int)linkping);
    if (linkup) {
        SetLinkWaitCallback(PlayWatchdog);
    } else {
        SetLinkWaitCallback(nullptr);
        startmusic();
        int32_t error = linkerror;
        resetstate();
        // The set-up screen shows why: a cancel or the time-out.
        linkerror = error;
    }
    flushkeys();
    return linkup;
}

int DialLink()
{
    SetAnswerSide(0);
    return ConnectLink();
}

int AnswerLink()
{
    SetAnswerSide(1);
    return ConnectLink();
}

void CloseLink(int32_t)
{
    if (!linkqueuesready) return;
    waitticks(100);
    removetick();
    if (linkup)
        printdebug("CloseLink: frames in %d, repeats %d, damaged %d, naks %d, resends %d, "
                   "refused %d, acknowledgements contradicted %d\n",
                   (int)serialcounts.framesin, (int)serialcounts.repeats, (int)serialcounts.damaged,
                   (int)serialcounts.naks, (int)serialcounts.resends, (int)serialcounts.refused,
                   (int)serialcounts.contradicted);
    if (linkup) CloseSerial();
    linkup = 0;
    SetLinkWaitCallback(nullptr);
    resetstate();
}

int IsLinkBroken()
{
    linedead();
    return linkerror != 0 || linkabort != 0;
}

int LinkHeardFarEnd()
{
    return serialcounts.framesin > 0;
}

void StartFarEndWatch()
{
    farendheard = farendprobed = gettimerticks();
    farendack = lastackrcvd;
}

int FarEndGone()
{
    if (!linkup) return 0;
    if (unacked == 0 || lastackrcvd != farendack) {
        farendheard = gettimerticks();
        farendack = lastackrcvd;
    }
    if (getticksince(farendheard) > SYNCLIMITTICKS) {
        if (!linkabort)
            printdebug(
                "The other machine has acknowledged nothing for %d ticks: the link is broken\n",
                (int)SYNCLIMITTICKS);
        quiet();
        return 1;
    }
    if (unacked == 0 && !ctrlpending && getticksince(farendprobed) >= LINKPROBETICKS) {
        SendControlMessage(LINKMSG_CONTROL, LINKCTL_PING, 0);
        farendprobed = gettimerticks();
    }
    return 0;
}

int CountLinkMachines()
{
    return linkup ? 2 : 1;
}

int GetLinkSide()
{
    return linkup ? GetAnswerSide() : 0;
}

int GetOtherSide()
{
    return linkup ? (GetAnswerSide() ^ 1) : 1;
}

int32_t CountOwnMessages()
{
    return linkqueuesready ? linkqueues[GetLinkSide()].unread : 0;
}

int32_t CountOwnUnsent()
{
    if (!linkqueuesready || !linkup) return 0;
    return linkqueues[GetLinkSide()].unsent + unacked + ctrlpending;
}

int32_t CountOtherMessages()
{
    return linkqueuesready ? linkqueues[GetOtherSide()].unread : 0;
}

int32_t ConnectWatchdog()
{
    if (backheld()) {
        linkabort = 1;
        linkerror = LINKERR_CANCEL;
    } else if (!linkabort && (int32_t)gettimerticks() - linkdeadline > 0) {
        linkabort = 1;
        linkerror = LINKERR_CANCEL;
    }
    return linkabort;
}

int32_t PlayWatchdog()
{
    if (keyboard.keydown[SC_ALT] && keyboard.keydown[SC_F10]) {
        linkabort = 1;
        linkerror = LINKERR_ABORTKEY;
    }
    return linkabort;
}

LINK_WAIT_CALLBACK SetLinkWaitCallback(LINK_WAIT_CALLBACK callback)
{
    LINK_WAIT_CALLBACK old = linkwaitcallback;
    linkwaitcallback = callback;
    SetSerialWaitCallback(callback ? framingcallback : nullptr);
    return old;
}
