// organ.cpp - the stadium organ: its tune rotation, the named riffs and the
// one-sample bank each tune plays through.
#include "audio/organ.h"
#include "audio/sndpxp.h"
#include "sound/banks.h"
#include "sound/patch.h"
#include "sound/sound.h"

#include "cmn/files.h"
#include "cmn/loadcall.h"
#include "cmn/memman.h"
#include "game/game.h"
#include "game/options.h"
#include "game/pacing.h"
#include "game/paths.h"
#include "pc/machine.h"

#include <cstdio>
#include <initializer_list>

ORGAN_STATE organ;

const char *const organtunes[ORGANTUNES] = {
    "BOOGIE2", "CHARGE1", "MEXI2",   "BOOGIE4", "ORGAN1",   "CHARGE2", "BOOGIE1",
    "ORGAN3",  "CHARGE5", "BOOGIE6", "CLAPS2",  "HEREWEGO", "CHARGE3", "MEXI1",
    "BOOGIE5", "CHARGE4", "BOOGIE3", "ORGAN2",  "CHARGE6",  "CLAPS1",
};

namespace
{

void resetorgan()
{
    organ = ORGAN_STATE{};
    organ.bank = organ.voice = -1;
}
PC_RESET organreset(resetorgan);

int organheard()
{
    return soundstatus >= 0 && game.type != 1 && organ.organon;
}

void stopsounding()
{
    if (organ.voice >= 0 && !sounddone(organ.voice)) {
        stopsound(organ.voice);
        WaitSoundDone(organ.voice, 0);
    }
}

const char *tunefile(const char *name, const char *extension)
{
    char file[64];
    std::snprintf(file, sizeof file, "%s%s", name, extension);
    return MakeSoundPath(file);
}

// Builds the one-sample bank from a tune of headerbytes and databytes and
// plays it.
void starttune(void *header, uint32_t headerbytes, void *data, uint32_t databytes)
{
    if (!organheard()) return;
    if (organ.bank >= 0) removebank(organ.bank);
    organ.bank = createbank(organ.bankblock);
    if (organ.bank < 0 ||
        addbanksoundin(organ.bank, &organ.sample, header, headerbytes, data, databytes) < 0) {
        ReportSoundError(organ.bank < 0 ? organ.bank : SOUND_BADFORMAT);
        return;
    }
    organ.voice = playsound(organ.bank, organ.sample, gv.crowdvol);
    ReportSoundError(organ.voice);
}

// Reads a tune into the organ's blocks and plays it; a tune that is missing
// or larger than its blocks is not played (half a pair would play what the
// blocks held before), nor one whose patch reaches past the bytes read.
void readandplay(const char *name)
{
    stopsounding();
    int32_t headerbytes = ReadSoundFile(name, ".pth", organ.header, ORGANHEADER);
    int32_t databytes = headerbytes ? ReadSoundFile(name, ".ptd", organ.data, ORGANDATA) : 0;
    if (!databytes) {
        if (organ.bank >= 0) removebank(organ.bank);
        organ.bank = -1;
        return;
    }
    starttune(organ.header, (uint32_t)headerbytes, organ.data, (uint32_t)databytes);
}

} // namespace

int32_t OpenOrgan()
{
    organ.organon = 0;
    if (soundstatus < 0 || game.type == 1 || lowanims) return -1;
    if (getlargestfree(0) < ORGANMEMORY) return -1;
    // The biggest first; a refusal leaves the organ off for the match.
    organ.data = reservememadrquiet("OrganData", ORGANDATA, 0);
    organ.header = organ.data ? reservememadrquiet("OrganHdr", ORGANHEADER, 0) : nullptr;
    organ.bankblock = organ.header ? reservememadrquiet("orgbank", banksize(), 0) : nullptr;
    if (!organ.bankblock) {
        for (void *block : {organ.data, organ.header})
            if (block) freemem(block);
        organ.data = organ.header = nullptr;
        return -1;
    }
    organ.organon = 1;
    return 0;
}

void CloseOrgan()
{
    stopsounding();
    if (organ.bank >= 0) removebank(organ.bank);
    organ.bank = -1;
    for (void *block : {organ.header, organ.data, organ.bankblock})
        if (block) freemem(block);
    organ.voice = -1;
    organ.header = organ.data = organ.bankblock = nullptr;
    organ.organon = 0;
}

void PlayNextOrganTune()
{
    if (!organheard() || !organ.header || !organ.data) return;
    int32_t index = organ.next;
    readandplay(organtunes[index]);
    organ.next = index >= ORGANTUNES - 1 ? 0 : index + 1;
}

void PlayOrganTune(const char *name)
{
    if (!organheard() || !organ.header || !organ.data) return;
    readandplay(name);
}

int32_t OrganTuneDone()
{
    if (!organheard() || organ.voice < 0) return 1;
    return sounddone(organ.voice) ? 1 : 0;
}

void StartOrganTune(void *header, void *data)
{
    starttune(header, blockbytes(header), data, data ? blockbytes(data) : 0);
}

void PlayOrganTuneAndWait(const char *name)
{
    if (!organheard()) return;
    void *header = loadfileadrquiet(tunefile(name, ".pth"), 0);
    void *data = header ? loadfileadrquiet(tunefile(name, ".ptd"), 0) : nullptr;
    if (!header || !data) {
        if (header) freemem(header);
        return;
    }
    stopsounding();
    StartOrganTune(header, data);
    // The tune's own length bounds the wait: at most the data's playing time
    // at the lowest rate, here a minute.
    if (organ.voice >= 0) WaitSoundDone(organ.voice, 6000);
    stopsounding();
    if (organ.bank >= 0) removebank(organ.bank);
    organ.bank = -1;
    freemem(data);
    freemem(header);
}

void StopOrgan()
{
    stopsounding();
}
