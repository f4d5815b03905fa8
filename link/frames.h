// frames.h - reliable serial framing: an ordered channel of 6-byte payloads
// between the two machines over one serial port, in 12-byte data frames
// with slot numbers and CRCs, acknowledged in every frame, missing ones
// asked for again with 6-byte control frames. Also opens and closes the
// port and has the modem dial or answer.
#pragma once
#include <cstdint>

constexpr int32_t FRAMESLOTS = 64;
constexpr int32_t FRAMEPAYLOAD = 6;
constexpr int32_t MAXUNACKED = 31;
constexpr int32_t SERIALRINGSIZE = 268;
constexpr uint8_t FRAMESTART = 0xBD;
constexpr uint8_t FRAMEDATA = 'd';
constexpr uint8_t FRAMECTRL = 'C';
constexpr uint8_t FRAMENOSLOT = 0xFF;

#pragma pack(push, 1)
struct LINK_DATA_FRAME {
    uint8_t start; // FRAMESTART
    uint8_t kind;  // FRAMEDATA
    uint8_t slot;  // 0-63
    uint8_t ack;   // last slot received in order, FRAMENOSLOT for none
    uint8_t crc[2];
    uint8_t payload[FRAMEPAYLOAD];
};
struct LINK_CTRL_FRAME {
    uint8_t start; // FRAMESTART
    uint8_t kind;  // FRAMECTRL
    uint8_t slot;  // the slot asked for again, FRAMENOSLOT for a pure acknowledgement
    uint8_t ack;
    uint8_t crc[2];
};
// The argument of OpenSerial: the link's parameters as the link set-up
// fills them.
struct LINK_PARAMS {
    char phone[40];
    int32_t comport;
    int32_t baudindex;
    int32_t unused0;
    int32_t answer; // 1 answers the call, 0 dials
    int32_t direct; // 1 direct cable: no modem commands
    int32_t timed;  // 1 the receive side runs in SerialTick
    int32_t unused1;
    int32_t owntick; // 1 OpenSerial puts SerialTick on the timer list
    int32_t unused2;
    int32_t unused3;
    int32_t irq;  // interrupt line, 0 the port's own
    int32_t tone; // 1 tone dialling, 0 pulse
    int32_t unused4;
    int32_t profile;
    char init[40];
    char dialprefix[40];
};
#pragma pack(pop)
static_assert(sizeof(LINK_DATA_FRAME) == 12);
static_assert(sizeof(LINK_CTRL_FRAME) == 6);
static_assert(sizeof(LINK_PARAMS) == 176);

struct TX_SLOT {
    int32_t state; // 0 free, 3 sent and not yet acknowledged
    int32_t age;   // ticks since last sent
    int32_t spare;
    uint8_t frame[sizeof(LINK_DATA_FRAME)];
};
struct RX_SLOT {
    int32_t state; // 0 expected, 1 received, 2 asked for again, 4 acknowledged
    int32_t ackage;
    int32_t nakage;
    int32_t nakcount;
};
struct RX_PAYLOAD {
    uint8_t data[FRAMEPAYLOAD];
    uint8_t full; // 1 holds a payload not yet delivered
};

enum SERIAL_STATE : int32_t { SERIAL_DOWN = 0, SERIAL_CONNECTING = 1, SERIAL_CONNECTED = 2 };

using FRAME_HANDLER = void (*)(const uint8_t *payload);
// Asked about each payload before it is handed on: 0 when it cannot be a
// message of the far end's stream, so that the frame was damaged in a way
// its CRC did not show; the frame is then asked for again.
using FRAME_CHECK = int (*)(const uint8_t *payload);
using SERIAL_WAIT_CALLBACK = int32_t (*)(int32_t state);

extern int32_t serialport, serialbaud, serialanswer, serialdirect, serialtimed, serialowntick,
    serialirq, serialtone;
extern int32_t serialstate;
extern int32_t txseq, unacked, lastackrcvd, lastinorder, rxdeliver;
extern int32_t carriercount, carrierperiod, resendticks, nakticks, ackticks;
extern TX_SLOT txslots[FRAMESLOTS];
extern RX_SLOT rxslots[FRAMESLOTS];
extern RX_PAYLOAD rxpayloads[FRAMESLOTS];

// What the framing saw since the open: for the link's own reports.
struct SERIAL_COUNTS {
    int32_t framesin;  // valid data frames
    int32_t repeats;   // data frames already held
    int32_t damaged;   // damaged frames skipped
    int32_t stray;     // bytes outside any frame
    int32_t naks;      // negative acknowledgements sent
    int32_t resends;   // frames sent again
    int32_t acks;      // pure acknowledgements sent
    int32_t delivered; // payloads handed on
    int32_t refused;   // payloads the frame check refused, asked for again
    int32_t contradicted; // acknowledgements the next frame contradicted, freeing nothing
};
extern SERIAL_COUNTS serialcounts;

int OpenSerial(const LINK_PARAMS *params);
int ConnectSerial();
void CloseSerial();
void SerialTick();
int SendDataFrame(const void *payload, int32_t length);
FRAME_HANDLER SetFrameHandler(FRAME_HANDLER handler);
FRAME_CHECK SetFrameCheck(FRAME_CHECK check);
SERIAL_WAIT_CALLBACK SetSerialWaitCallback(SERIAL_WAIT_CALLBACK callback);
