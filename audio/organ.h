// organ.h - the stadium organ: a rotation of twenty short tunes, the next
// one whenever a new batter steps in, and named riffs on cue. Each tune is
// a ".pth" patch with its ".ptd" data, read into fixed blocks and played
// through a one-sample bank at the crowd volume.
#pragma once
#include <cstdint>

constexpr int ORGANTUNES = 20;
constexpr int32_t ORGANHEADER = 100;
constexpr int32_t ORGANDATA = 280000;
constexpr int32_t ORGANMEMORY = 280100; // the largest free block the organ needs

struct ORGAN_STATE {
    int32_t organon;
    void *header;    // "OrganHdr"
    void *data;      // "OrganData"
    void *bankblock; // "orgbank"
    int32_t bank;    // -1 none
    int32_t sample;
    int32_t voice; // -1 none
    int32_t next;  // the next rotation tune; never reset in a run
};
extern ORGAN_STATE organ;
extern const char *const organtunes[ORGANTUNES];

int32_t OpenOrgan();
void CloseOrgan();
void PlayNextOrganTune();
void PlayOrganTune(const char *name);
int32_t OrganTuneDone();
void StartOrganTune(void *header, void *data);
void PlayOrganTuneAndWait(const char *name);
void StopOrgan();
