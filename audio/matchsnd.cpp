// matchsnd.cpp - the match's sound as its hook table reaches it: the
// effects from the game's banks, the bat's crack, the crowd and the organ.
// The play-by-play has no speech in this program yet: its entries stand in
// by playing nothing.
#include "audio/matchsnd.h"
#include "audio/crowd.h"
#include "audio/organ.h"
#include "audio/sndpxp.h"

#include "field/loadani.h"
#include "match/hooks.h"
#include "pc/machine.h"

int32_t pbypon;

namespace
{

// While the animation loaders read during a match, the crowd keeps going.
void loaderkeepalive()
{
    UpdateCrowd(0);
}

void resetmatchsnd()
{
    pbypon = 0;
    animloadpoll = loaderkeepalive;
}
PC_RESET matchsndreset(resetmatchsnd);

int32_t bankslot(int32_t bank)
{
    switch (bank) {
    case BANK_GAME: return gamebankslot;
    case BANK_CROWD: return crowdbankslot;
    default: return febankslot;
    }
}

void loadgamebank()
{
    gamebankslot = LoadSoundBank(smallbanks ? "gamesmll" : "gameplay");
}

void playeffect(int32_t bank, int32_t effect)
{
    PlayEffect(bankslot(bank), effect);
}

void playeffectpanned(int32_t bank, int32_t effect, int32_t pan, int32_t volume, int32_t bend)
{
    PlayEffectPanned(bankslot(bank), effect, pan, volume, bend);
}

void setvolume(int32_t kind, int32_t volume)
{
    switch (kind) {
    case VOLUME_EFFECTS: SetEffectsVolume(volume); break;
    case VOLUME_CROWD: SetCrowdVolume(volume); break;
    case VOLUME_SPEECH: SetSpeechVolume(volume); break;
    }
}

int32_t playbyplayon()
{
    return pbypon;
}

void openorgan()
{
    OpenOrgan();
}

// ---- stand-ins: the play-by-play ----
void openplaybyplay() {}
void feedspeech() {}
void announcepitch(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void announcescore(int32_t, int32_t) {}
void announcebatter(int32_t, int32_t, int32_t) {}
void announcerunnergoing() {}
void announcebunt(int32_t, int32_t, int32_t) {}
void announcebattedball(int32_t, int32_t) {}
void announcedeepdrive() {}
void announcedeepdriveresult(int32_t) {}
void announcehomerun() {}
void announcebuntresult(int32_t) {}
void announcecatch(int32_t, int32_t, int32_t) {}
void announcethrow(int32_t) {}
void announcecollision() {}
void announceplayatbase(int32_t, int32_t, int32_t, int32_t) {}
void announceerror(int32_t, int32_t) {}
void announcehitresult(int32_t, int32_t, int32_t, int32_t, int32_t) {}
void announcedoubleplay() {}
void announcethreeouts() {}
void announcesideretired(int32_t, int32_t, int32_t, int32_t) {}
void announcebasesituation(int32_t, int32_t, int32_t, int32_t) {}
void announcefinalscore(int32_t, int32_t, int32_t, int32_t, int32_t) {}
void announceinningscore(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}

} // namespace

void ClosePlayByPlay() {}

void FillAudioHooks(MATCH_HOOKS *t)
{
    t->loadgamebank = loadgamebank;
    t->playeffect = playeffect;
    t->playeffectpanned = playeffectpanned;
    t->batcontact = PlayBatContact;
    t->setvolume = setvolume;
    t->playbyplayon = playbyplayon;

    t->loadcrowd = LoadCrowd;
    t->openorgan = openorgan;
    t->excitecrowd = ExciteCrowd;
    t->crowdcue = PlayCrowdCue;
    t->organtune = PlayOrganTune;
    t->nextorgantune = PlayNextOrganTune;
    t->organtunedone = OrganTuneDone;
    t->updatecrowd = UpdateCrowd;
    t->raisecrowd = RaiseCrowdLevel;
    t->nudgecrowd = NudgeCrowd;

    t->openplaybyplay = openplaybyplay;
    t->feedspeech = feedspeech;
    t->announcepitch = announcepitch;
    t->announcescore = announcescore;
    t->announcebatter = announcebatter;
    t->announcerunnergoing = announcerunnergoing;
    t->announcebunt = announcebunt;
    t->announcebattedball = announcebattedball;
    t->announcedeepdrive = announcedeepdrive;
    t->announcedeepdriveresult = announcedeepdriveresult;
    t->announcehomerun = announcehomerun;
    t->announcebuntresult = announcebuntresult;
    t->announcecatch = announcecatch;
    t->announcethrow = announcethrow;
    t->announcecollision = announcecollision;
    t->announceplayatbase = announceplayatbase;
    t->announceerror = announceerror;
    t->announcehitresult = announcehitresult;
    t->announcedoubleplay = announcedoubleplay;
    t->announcethreeouts = announcethreeouts;
    t->announcesideretired = announcesideretired;
    t->announcebasesituation = announcebasesituation;
    t->announcefinalscore = announcefinalscore;
    t->announceinningscore = announceinningscore;
}
