// matchsnd.cpp - the match's sound. Its effects play from the game's banks;
// the crowd, the organ and the play-by-play have no banks, tunes or speech
// in this program yet: each entry below stands in for its module by playing
// nothing, and leaves when that module fills its entry.
#include "audio/matchsnd.h"
#include "audio/sndpxp.h"

#include "match/hooks.h"
#include "pc/machine.h"

int32_t playbyplay;

namespace
{

void resetmatchsnd()
{
    playbyplay = 0;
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
    return playbyplay;
}

// ---- stand-ins: the bat's crack, the crowd, the organ, the play-by-play ----
void batcontact(int32_t) {}
void loadcrowd() {}
void openorgan() {}
void excitecrowd(int32_t, int32_t) {}
void crowdcue(const char *) {}
void organtune(const char *) {}
void nextorgantune() {}
void updatecrowd(int32_t) {}
void raisecrowd(int32_t) {}
void nudgecrowd(int32_t) {}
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

void FreeCrowd() {}
void CloseOrgan() {}
void ClosePlayByPlay() {}

void FillAudioHooks(MATCH_HOOKS *t)
{
    t->loadgamebank = loadgamebank;
    t->playeffect = playeffect;
    t->playeffectpanned = playeffectpanned;
    t->batcontact = batcontact;
    t->setvolume = setvolume;
    t->playbyplayon = playbyplayon;

    t->loadcrowd = loadcrowd;
    t->openorgan = openorgan;
    t->excitecrowd = excitecrowd;
    t->crowdcue = crowdcue;
    t->organtune = organtune;
    t->nextorgantune = nextorgantune;
    t->updatecrowd = updatecrowd;
    t->raisecrowd = raisecrowd;
    t->nudgecrowd = nudgecrowd;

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
