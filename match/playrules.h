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
    // pitch lands in round the point he aims his miss at (below), by the
    // rating of the pitch thrown (0..7); drawn evenly on each axis from
    // the shared numbers.
    // Why: with the target alone every rested pitcher puts three pitches
    // in four in the zone and nobody walks; these widths put about three
    // in five of a middling pitcher's pitches in it, a better pitch more.
    // Ratings 1 to 4 share the width. An unrated pitch (0) comes at its
    // row's slowest speed, and the computer's steering in flight bends a
    // slow pitch furthest: at 19 the sample league's unrated pitches,
    // half of all its pitchers throw (the computer picks among seven
    // kinds), met the zone on 45 % of throws against 50-53 % for ratings
    // 1 to 4, and its clubs walked in 11.3 % of plate appearances, with
    // a bullpen worn out and wild in 4 games of 60. Over those 60 games
    // rating 0 at 18 gave walks 8.8 %, at 17 8.9 %, 16 7.9 %, 14 6.8 %,
    // 12 5.7 %; 17 sits in the middle of the era's 7-10 %. With the
    // computer batter's swing timed and missing as below, over 120 field
    // games: 19 for ratings 1 to 4 walked middling sides (rating 4 only)
    // in 5.4 % of plate appearances and the sample league's clubs in
    // 8.7 %; 20 gives 6.8 % and 9.4 %; 21 (at a launch scale of 1.38)
    // 7.6 % and 10.7 %.
    // Departs from: the release aims at the target exactly unless the
    // pitcher is tired (stamina below 32) or injured.
    int32_t scatter[8];
    // Sets: the target offset, in units, at which the pitches of a
    // pitcher's throwing hand (right, left) cross the middle of the plate
    // as the zone meets them; every miss is drawn round the far corner
    // from the batter, as far off this middle as a right-hander's target
    // (offset 11) is off his, so a left-handed batter's round the target
    // mirrored about it.
    // Why: the pitch leaves the pitcher's hand off the plate's line, a
    // left-hander's from the other side and further back, and crosses the
    // zone slanting, so the plate's middle as the pitches meet it is not
    // offset 0. Measured with the miss widened to 34 over 20 field games
    // of middling sides, the zone spans offsets -13 to 16.5 of a
    // right-hander's pitches and -12 to 20.5 of a left-hander's. With the
    // miss drawn round the target for a right-handed batter, a
    // left-hander's pitches went to him with 2 units less room and hit
    // him 2.4 times a game (a right-hander's 0.2).
    // Departs from: nothing of the design's (the miss itself is added).
    int32_t platemiddle[2];
    // Sets: the height, in units off the zone's middle (below it
    // negative), round which a computer pitcher's miss is drawn, by his
    // throwing hand (right, left).
    // Why: a left-hander's longer flight meets the zone higher: over the
    // same 20 games a right-hander's pitches left the zone's top from
    // about 20 units above its middle, a left-hander's from about 10, so
    // with the miss drawn round the middle nearly every miss of his more
    // than 10 units high was a ball, and he walked 11.6 % of right-handed
    // and 14.5 % of left-handed batters (a right-hander 6.3 % and 5.7 %);
    // drawn 10 units lower, 5.2 % and 5.9 %.
    // Departs from: nothing of the design's (the miss itself is added).
    int32_t missheight[2];
    // Sets: how far toward the batter, in units off the plate's middle as
    // the pitcher's hand meets it (platemiddle), a computer pitcher's miss
    // may come, by his throwing hand (right, left); a miss beyond it stops
    // there.
    // Why: a right-hander's misses come no nearer either batter than 10
    // units inside the middle at the widths above, and hit nobody there; a
    // left-hander's pitch crosses the plate toward a right-handed batter:
    // stopped at 10 units, rested left-handers of the sample league hit
    // right-handed batters on 16 of 1,400 pitches (20 games), stopped at
    // 4 on 9 of 4,100 (60 games).
    // Departs from: nothing of the design's (the miss itself is added).
    int32_t inside[2];
    // Sets: how far, in units, the computer batter may read a pitch off
    // the middle of the zone before his eye may tell him to take it, and
    // the chance a unit beyond that adds, in 1/32768, per point of eye
    // (eye + 1 points); drawn once a pitch, at his first look.
    // Why: looking every tick he would chase nearly every pitch within a
    // few feet of the zone; a good eye lays off the wide ones. 400 brought
    // middling sides' walks to 7-8 % of plate appearances but the sample
    // league's better eyes to 13-14 %, and a side that walks that often
    // tires every pitcher of the other's staff, whose wild pitches then
    // hit batters several times a game; 300 gives 6 % and 10 %. With
    // more pitches taken early in the count (firsttake below, 24000 and
    // 15000), over 120 field games (seeds 1001-1120): 300 walks the
    // sample league's clubs in 10.4 % of plate appearances and middling
    // sides in 8.9 %; 250 in 9.3 % and 7.9 %. The derby's batter takes by
    // his eye too.
    // Departs from: the swing decision has no take by the batting eye
    // (the eye only steers the aim).
    int32_t eyefree, eyeperunit;
    // Sets: the scale (16.16) on a batted ball's launch speed, the whole
    // product of the base speed and its factors, before the kind's window.
    // Why: the base speed (0.2 of the pitch's speed + 1.5 P' + 14, about 37
    // units a tick for a middling hitter) is the most any contact gives,
    // and a computer's fly ball keeps h squared (0.78..1.0): no middling
    // hitter ever reaches the 36 units a tick a fly needs to clear the
    // nearest wall, and most flies stop at the kind's floor of 25. With
    // the computer's swing timed round the middle of the hitting box
    // (fieldjudge below), over 120 field games each: 1.3 gives the sample
    // league's clubs AVG .208 and home runs on 1.9 % of plate appearances
    // (middling sides .263, 0.5 %); 1.38 gives .227 and 3.1 % (.290,
    // 1.7 %); 1.4 gives .239 and 3.5 % (.294, 1.9 %); 1.45 gives .261 and
    // 5.2 % (.306, 2.9 %) with 7.5 runs a side. The sample league's
    // regulars have power 4 to 6 and its sluggers aim up and pull a
    // third of the time: 1.4 set them at the top of the era's home runs
    // and middling hitters at its foot. Since a ball let go is an error
    // only when it costs a base, the hits the false errors hid count, and
    // 1.4 gives the sample league's clubs home runs on 4.1 % of plate
    // appearances (middling sides 2.15 %, 240 games). With the takes
    // below (24000 and 15000, eye 250), over 120 field games each (seeds
    // 1001-1120): 1.4 gives 3.9 % (middling sides 2.0 %), 1.395 3.5 %
    // (1.6 %), 1.39 3.7 % (1.8 %), 1.385 3.2 % (1.7 %), 1.38 3.1 %
    // (1.8 %); one game's home runs spread so far that these middling
    // figures differ by chance alone. No scale puts both in the era's 2
    // to 3.5 %: the gap between them is the power ratings' (the base
    // speed's 1.5 P', the power-pull by power). 1.385 is the least cut
    // that brings the sample league's clubs into the band; middling
    // hitters then fall a little short of it.
    // Departs from: the launch speed is the base speed times its factors.
    int32_t launchscale;
    // Sets: the chance, in 1/32768, that a computer batter takes the pitch
    // outright at his first look, with no strike and with one strike (two
    // strikes: never); drawn once a pitch.
    // Why: looking at every tick of his window he swings at four pitches
    // in five in the zone and puts the ball in play so early that a plate
    // appearance lasts 2.5 pitches; taking early in the count gives the
    // called strikes, the deeper counts and the walks of a baseball game.
    // Over 60 field games, 15000 and 9000 gave 3.0 pitches a plate
    // appearance and middling sides walks in 4.3 % of them; 20000 and
    // 12000 give 3.2-3.3 pitches, walks 5.4 % (the sample league's 9 %)
    // and two points more strike-outs. Since a ball let go is an error
    // only when it costs a base, the hits the false errors hid count, and
    // 20000 and 12000 give the sample league's clubs a .300 average and
    // middling sides .297 (strike-outs 15.3 % for both, walks 8.7 % and
    // 6.9 %, 240 games). With the eye at 250 and a launch scale of 1.4,
    // over 120 field games (seeds 1001-1120): 24000 and 15000 give .283,
    // strike-outs 18.2 %, walks 9.3 % (middling sides .280, 18.1 %,
    // 7.9 %); 25000 and 15500 .285, 18.3 %, 10.0 % (.284, 19.6 %, 8.1 %);
    // at a launch scale of 1.38, 23000 and 14000 .276, 17.8 %, 9.6 %
    // (.276, 17.3 %, 6.8 %). 24000 and 15000 bring both kinds of side into
    // the era's average, strike-outs and walks.
    // Not in the derby: there is no count to work, and a derby batter who
    // took half his pitches hit home runs on one in twenty-five.
    // Departs from: the swing decision knows no take but the manager's.
    int32_t firsttake[2];
    // Sets: the ticks before the plate, beyond the plan's lead, from which
    // the computer batter judges a pitch on the field and in the derby.
    // Why: his swing meets the ball on its third frame, 8 to 11 ticks
    // after he starts it, and a pitch crosses the 128-unit hitting box in
    // about five ticks. Swinging from lead + 12 ticks his bat is through
    // the front of the box before the ball is in it: he met 62-78 % of the
    // pitches he put in play at the box's front edge, his timing at its
    // worst (weak flies and pop-ups), and missed only with the lead's
    // last tick, the count's only strike-outs. From lead + 8 his timing
    // spreads round the middle of the box (12 % at an edge) and he meets
    // 96 % of his swings; the misses are then the whiff below. The derby
    // judges from 9: with every swing a power-pull, its top five power
    // hitters clear the wall on 27 % of their pitches (8 ticks: 43 %,
    // 10: 13 %).
    // Departs from: the swing decision starts at lead + 12 ticks.
    int32_t fieldjudge, derbyjudge;
    // Sets: the chance, in 1/32768, that a computer batter's swing that
    // meets the pitch in his hitting box passes it by all the same, by
    // his contact rating (0..7); drawn once a swing, not in the derby.
    // Why: judging from lead + 8 he meets 96 % of his swings and strikes
    // out in 1-2 % of plate appearances. Over 120 field games each, a
    // whiff of 8000 for every rating gives the sample league's clubs
    // strike-outs in 11.8 % of plate appearances and middling sides 12.3 %,
    // 12000 18.3 % and 19.5 %; spread by contact rating from 12000 to
    // 8500 (10000 at a middling 4) 16.1 % and 15.8 %, the better contact
    // hitter missing less. Judging from lead + 12 as well, the early
    // misses and the whiff together strike out 28 %.
    // Departs from: a swing whose frame meets the pitch in the box always
    // puts it in play.
    int32_t whiff[8];
    // Sets: the current stamina down to which the computer's manager
    // leaves the game's starting pitcher in. Nobody is left in below the
    // wild line (WILDSTAMINA, 32), where every pitch is slow and its aim
    // scatters; relievers go at the design's 16 x stamina rating + 15.
    // Why: a pitch costs 1 to 3 of stamina (2.3 on the computer's mix), an
    // inning about 34, so the design's line, half his fresh stamina, takes
    // a starter out after 50 to 60 pitches: over 240 field games (seeds
    // 500-739) the sample league's starters (stamina rating 5 to 7) went
    // 3.65 innings and a side used 4.67 pitchers, its bullpen spent by the
    // middle innings, and middling starters (rating 4) 2.67. Over 240
    // field games of the sample league (seeds 1001-1240): 64 gives 5.15
    // innings and 3.71 pitchers a side, 48 5.61 and 3.49, 32 (the wild
    // line itself) 6.06 and 3.21; every pitcher, relievers too, to 32
    // gave 5.99 and 2.69 (seeds 500-739). 32 lets starters go as deep as
    // the era's (about six innings, three pitchers a side); a middling
    // arm is wild after some 55 pitches whatever the line (3.8 innings).
    // Departs from: the design relieves every pitcher below 16 x his
    // stamina rating + 15.
    int32_t starterstays;
};

inline constexpr PLAY_RULES playrules = {
    {17, 20, 20, 20, 20, 18, 18, 17}, // scatter by pitch rating 0..7
    {2, 4},                           // platemiddle by the pitcher's hand
    {0, -10},                         // missheight by the pitcher's hand
    {10, 4},                          // inside by the pitcher's hand
    16,                               // eyefree
    250,                              // eyeperunit
    90767,                            // launchscale, 1.385
    {24000, 15000},                   // firsttake with 0 and 1 strikes
    8,                                // fieldjudge
    9,                                // derbyjudge
    {12000, 11500, 11000, 10500, 10000, 9500, 9000, 8500}, // whiff by contact
    32,                                                    // starterstays
};
