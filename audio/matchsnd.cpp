// matchsnd.cpp - the match's sound as its hook table reaches it: the
// effects from the game's banks, the bat's crack, the crowd and the organ.
// The play-by-play's speech and its calls (pbyp.h, announce.h).
#include "audio/matchsnd.h"
#include "audio/announce.h"
#include "audio/crowd.h"
#include "audio/pbyp.h"
#include "audio/organ.h"
#include "audio/sndpxp.h"

#include "field/loadani.h"
#include "match/hooks.h"
#include "pc/machine.h"

// The play-by-play switch that every queue, draw and speaker of the commentary checks; each reset
// turns it off.
int32_t pbypon;

namespace
{

// While the animation loaders read during a match, the crowd keeps going.
void loaderkeepalive()
{
    UpdateCrowd(0);
    // The speech stream is fed as well as the crowd during the loads.
    FeedSpeechStream();
}

void resetmatchsnd()
{
    pbypon = 0;
    // Each reset installs the keepalive as the loaders' poll.
    animloadpoll = loaderkeepalive;
}
PC_RESET matchsndreset(resetmatchsnd);

// Maps a bank id to its loaded slot; any id other than game or crowd maps to the front-end slot.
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
    // smallbanks chooses the smaller bank file.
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

// Kinds other than the three are ignored.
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

void crowdoh()
{
    PlayCrowdCue("OH");
}

} // namespace

// Points every audio entry of the match's table at this code. Some go straight to the public
// calls; the wrappers above map bank ids to slots or fix the cue name.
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

    t->openplaybyplay = OpenPlayByPlay;
    t->feedspeech = FeedSpeechStream;
    t->announcepitch = AnnouncePitch;
    t->announcescore = AnnounceScore;
    t->announcebatter = AnnounceBatter;
    t->announcerunnergoing = AnnounceRunnerGoing;
    t->announcebunt = AnnounceBunt;
    t->announcebattedball = AnnounceBattedBall;
    t->announcedeepdrive = AnnounceDeepDrive;
    t->announcedeepdriveresult = AnnounceDeepDriveResult;
    t->announcehomerun = AnnounceHomeRun;
    t->announcebuntresult = AnnounceBuntResult;
    t->announcecatch = AnnounceCatch;
    t->announcethrow = AnnounceThrow;
    t->announcecollision = AnnounceCollision;
    t->announceplayatbase = AnnouncePlayAtBase;
    t->announceerror = AnnounceError;
    t->announcehitresult = AnnounceHitResult;
    t->announcedoubleplay = AnnounceDoublePlay;
    t->announcethreeouts = AnnounceThreeOutsOnPlay;
    t->announcesideretired = AnnounceSideRetired;
    t->announcebasesituation = AnnounceBaseSituation;
    t->announcefinalscore = AnnounceFinalScore;
    t->announceinningscore = AnnounceInningScore;
    t->announcefoulball = AnnounceFoulBall;
    t->announcemissedcatch = AnnounceMissedCatch;
    t->announcesubstitute = AnnounceSubstitute;
    t->announcelineupchange = AnnounceLineupChange;
    t->announceinjury = AnnounceInjury;
    t->crowdoh = crowdoh;
}
