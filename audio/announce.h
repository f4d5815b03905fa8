// announce.h - the commentary's calls, one for each event of the match.
// Each queues its clips through the commentary engine (comment.h) and ends
// by speaking them; while the play-by-play is off each does nothing.
#pragma once
#include <cstdint>

// The at-bat.
void AnnounceBatter(int32_t speech, int32_t club, int32_t first);
void AnnouncePitch(int32_t speech, int32_t pitcher, int32_t type, int32_t location, int32_t balls,
                   int32_t strikes, int32_t result);
void AnnounceRunnerGoing();
void AnnounceBunt(int32_t inplay, int32_t situation, int32_t speech);
void AnnounceBuntResult(int32_t safe);

// The ball in play.
void AnnounceBattedBall(int32_t kind, int32_t zone);
void AnnounceDeepDrive();
void AnnounceDeepDriveResult(int32_t outcome);
void AnnounceHomeRun();
void AnnounceFoulBall(int32_t kind);
void AnnounceCatch(int32_t afterdeep, int32_t kind, int32_t speech);
void AnnounceMissedCatch(int32_t kind, int32_t speech);
void AnnounceThrow(int32_t base);
void AnnouncePlayAtBase(int32_t kind, int32_t base, int32_t speech, int32_t closeness);
void AnnounceCollision();
void AnnounceError(int32_t errors, int32_t speech);
void AnnounceDoublePlay();
void AnnounceThreeOutsOnPlay();

// After the play, the innings, the score and the changes.
void AnnounceHitResult(int32_t clean, int32_t speech, int32_t club, int32_t bases, int32_t rbi);
void AnnounceBaseSituation(int32_t outs, int32_t r1, int32_t r2, int32_t r3);
void AnnounceSideRetired(int32_t left, int32_t visitors, int32_t perfect, int32_t over);
void AnnounceInningScore(int32_t inning, int32_t full, int32_t home, int32_t visitors, int32_t hr,
                         int32_t vr, int32_t special);
void AnnounceScore(int32_t hr, int32_t vr);
void AnnounceFinalScore(int32_t home, int32_t visitors, int32_t hr, int32_t vr, int32_t ending);
void AnnounceSubstitute(int32_t kind, int32_t speech, int32_t club, int32_t side);
void AnnounceLineupChange(int32_t kind, int32_t speech, int32_t club, int32_t side);
void AnnounceInjury(int32_t who);

// Calls of the same kind the match does not make: a name, a pause, the
// pending clips flushed, three single clips, the closing words, a remark,
// a phrase of two clubs, a phrase by column and two phrases by a count.
void SpeakPlayerNameNow(int32_t speech, int32_t usename);
void SpeakNameNow(int32_t speech);
void SpeakNameVariantNow(int32_t speech, int32_t variant, int32_t usename);
void SpeakPauseNow();
void FlushClips(int32_t speech);
void AnnounceClip989();
void AnnounceClip1212();
void AnnounceClip1213();
void AnnounceClosingClip();
void AnnounceRemarkOfSix();
// kind 0..6 picks the phrase (rows 0..PAIRROWS-1 where the kind has rows),
// then the two clubs are named.
void AnnounceClubPair(int32_t kind, int32_t row, int32_t club1, int32_t club2);
void AnnounceColumnPhrase(int32_t column); // column 0..PHRASECOLUMNS-1
// Counts beyond a list's end take its last clip.
void AnnounceCountedPhraseA(int32_t speech, int32_t n, int32_t flag);
void AnnounceCountedPhraseB(int32_t n, int32_t flag, int32_t speech);

// Every ring of the calls back to empty, as at program start.
void ResetCommentaryRings();
void ResetPlayRings();
void ResetScoreRings();
