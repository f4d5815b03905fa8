// playrules.h - the sizes the match's rules leave open and the few rules
// added so that computer sides walk, take pitches and hit home runs as a
// baseball game does. Every figure of play that is not the design's own
// formula is here, each with what it sets, why its value, and which rule
// of the design it departs from. The rates they give are measured with
// bench_wholegame (100 quick and 20 field games of middling players and of
// the sample league).
#pragma once
#include <cstdint>

struct PLAY_RULES {
    // Sets: half the width, in units, of the square a computer pitcher's
    // pitch lands in round his target, by the rating of the pitch thrown
    // (0..7); drawn evenly on each axis from the shared numbers.
    // Why: with the target alone every rested pitcher puts three pitches
    // in four in the zone and nobody walks; these widths put about three
    // in five of a middling pitcher's pitches in it, a better pitch more.
    // Ratings 0 to 4 share the width: a pitcher's unrated pitches already
    // come slow, and a wider miss for them walked a batter in eight.
    // Departs from: the release aims at the target exactly unless the
    // pitcher is tired (stamina below 32) or injured.
    int32_t scatter[8];
    // Sets: how far toward the batter, in units off the plate's middle
    // (the target's offset and the miss together), a computer pitcher's
    // miss may come, for a batter of either hand.
    // Why: the target lies 11 units toward first base whoever bats, inside
    // on a left-handed batter, so his misses are drawn round the target
    // mirrored to the far corner; at the widths above they come no closer
    // to either batter than 8 units, and this bound keeps a wider miss off
    // the batter's body should the widths grow.
    // Departs from: nothing of the design's (the miss itself is added).
    int32_t inside;
    // Sets: the target offset, in units, whose pitches cross the plate
    // as far from a left-handed batter's side of the zone as from a
    // right-handed one's, by the pitcher's throwing hand (right, left): a
    // left-handed batter's miss is drawn round the target mirrored about
    // it.
    // Why: the pitch leaves the pitcher's hand off the plate's line toward
    // first base, more so a left-hander's, and crosses the zone slanting
    // across it, so the plate's middle as the pitches meet it is not
    // offset 0. Measured over four field games of middling sides: mirrored
    // about 0 a left-handed batter took balls on 41 % of a right-handed
    // pitcher's pitches and a right-handed one on 32 %; about 2 on 33 %
    // and 32 %; a left-handed pitcher's, about 4: 43 % and 41 %.
    // Departs from: nothing of the design's (the miss itself is added).
    int32_t platemiddle[2];
    // Sets: how far, in units, the computer batter may read a pitch off
    // the middle of the zone before his eye may tell him to take it, and
    // the chance a unit beyond that adds, in 1/32768, per point of eye
    // (eye + 1 points); drawn once a pitch, at his first look.
    // Why: looking every tick he would chase nearly every pitch within a
    // few feet of the zone; a good eye lays off the wide ones. 400 brought
    // middling sides' walks to 7-8 % of plate appearances but the sample
    // league's better eyes to 13-14 %, and a side that walks that often
    // tires every pitcher of the other's staff, whose wild pitches then
    // hit batters several times a game; 300 gives 6 % and 10 %.
    // Departs from: the swing decision has no take by the batting eye
    // (the eye only steers the aim).
    int32_t eyefree, eyeperunit;
    // Sets: the scale (16.16) on a batted ball's launch speed, the whole
    // product of the base speed and its factors, before the kind's window.
    // Why: the base speed (0.2 of the pitch's speed + 1.5 P' + 14, about 37
    // units a tick for a middling hitter) is the most any contact gives,
    // and a computer's fly ball keeps h squared (0.78..1.0): no middling
    // hitter ever reaches the 36 units a tick a fly needs to clear the
    // nearest wall, and most flies stop at the kind's floor of 25. At 1.4 a
    // well-met fly of a middling hitter clears the wall and the timing and
    // squareness still spread the rest; 1.25 gave home runs on 0.7 % of
    // plate appearances. The computer batter's swing reaches the ball as
    // it enters the hitting box, the front of his reach (the swing's
    // timing about 0.8 of its error, the bat early), so its timing and
    // squareness factors take a third off the speed: 1.6 gives middling
    // sides home runs on 2.5 % of plate appearances but the sample
    // league's stronger hitters 5.4 % and ten runs a side; 1.55 gives
    // about 2 % and 4 %, 1.5 about 1.2 % and 2.7 %.
    // Departs from: the launch speed is the base speed times its factors.
    int32_t launchscale;
    // Sets: the chance, in 1/32768, that a computer batter takes the pitch
    // outright at his first look, with no strike and with one strike (two
    // strikes: never); drawn once a pitch.
    // Why: looking at every tick of his window he swings at four pitches
    // in five in the zone and puts the ball in play so early that a plate
    // appearance lasts 2.5 pitches; taking early in the count gives the
    // called strikes, the deeper counts and the walks of a baseball game.
    // Takes of 46 % and 27 % give 3.3 pitches a plate appearance.
    // Not in the derby: there is no count to work, and a derby batter who
    // took half his pitches hit home runs on one in twenty-five.
    // Departs from: the swing decision knows no take but the manager's.
    int32_t firsttake[2];
    // Sets: the ticks before the plate, beyond the plan's lead, from which
    // the computer batter judges a pitch in the derby (the field: 12).
    // Why: swinging from lead + 12 ticks his bat is through the front of
    // the hitting box before the ball is in it, and he meets the ball at
    // the box's front edge, his timing near its worst: the sample league's
    // five top power hitters cleared the wall on 6 % of their pitches. At
    // 10 they clear it on 16 %, at 9 on 27 %, at 8 on 48 % (a pitch in
    // two, past the derby's great hitters). The field keeps 12: there the
    // early swings are the count's misses, its strike-outs and weak
    // contact; judged at 9 or 10, a field batter met 96 % of his swings
    // and struck out in 3-5 % of plate appearances.
    // Departs from: the swing decision starts at lead + 12 ticks.
    int32_t derbyjudge;
};

inline constexpr PLAY_RULES playrules = {
    {19, 19, 19, 19, 19, 18, 18, 17}, // scatter by pitch rating 0..7
    10,                               // inside
    {2, 4},                           // platemiddle by the pitcher's hand
    16,                               // eyefree
    300,                              // eyeperunit
    101581,                           // launchscale, 1.55
    {15000, 9000},                    // firsttake with 0 and 1 strikes
    9,                                // derbyjudge
};
