// pbyptext.cpp - the clip book: the text of every clip the commentary can
// queue, laid out by the list places of audio/clipbook.h.
#include "pbyptext.h"

#include "audio/clipbook.h"
#include "audio/comment.h"
#include "game/fetext.h"

#include <map>
#include <vector>

namespace
{

const char *const ONES[] = {"zero",    "one",     "two",       "three",    "four",
                            "five",    "six",     "seven",     "eight",    "nine",
                            "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                            "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
const char *const TENS[] = {"", "", "twenty", "thirty", "forty", "fifty"};

std::string num(int n)
{
    if (n < 0) n = 0;
    if (n < 20) return ONES[n];
    if (n < 60) return std::string(TENS[n / 10]) + (n % 10 ? std::string(" ") + ONES[n % 10] : "");
    return "many";
}

const char *const ORDINALS[] = {"first", "second",  "third",  "fourth", "fifth",
                                "sixth", "seventh", "eighth", "ninth",  "tenth"};
const char *const POSITIONS[] = {"the catcher",          "the pitcher",        "the first baseman",
                                 "the second baseman",   "the shortstop",      "the third baseman",
                                 "the left fielder",     "the center fielder", "the right fielder",
                                 "the designated hitter"};
// The match's zones of a batted ball's landing point: the outfield's three
// (past some 150 feet, so not deep), the infield's four, along a line, up
// the middle, and the plate's own few feet.
const char *const ZONES[] = {
    "to center",    "to left",       "to right",      "toward third",  "toward short",
    "toward first", "toward second", "down the line", "up the middle", "in front of the plate"};
// The call kinds the ball-in-play phase makes of the match's batted balls:
// a fly ball, a pop-up, either of them carried past some 300 feet, a
// ground ball, and a line drive (kinds 4 and 5, drawn half and half).
const char *const KINDS[] = {"a fly ball",    "a pop fly",    "a long fly",
                             "a ground ball", "a line drive", "a liner"};
// The pitch kinds by number: the straight ones, the drop, the knuckleball,
// the one that breaks by the pitcher's arm slot, the two that break in and
// out, the sinker and the hardest, thrown with no aftertouch.
const char *const PITCHES[] = {"Fastball", "Changeup",  "Drop ball", "Knuckleball", "Slider",
                               "Curve",    "Screwball", "Sinker",    "Heater"};
// The pitch's place as the caller gives it: the row above the zone, level
// with it, below it; the columns (mirrored for the batter's side) well off
// the plate, just off it, in the zone, and off the other side at any
// distance.
const char *const HEIGHTS[] = {", high,", "", ", low,"};
const char *const SIDES[] = {"way off the plate", "just off the plate", "over the plate",
                             "off the plate"};
const char *const INNINGROWS[] = {"in the first",   "in the second",   "in the third",
                                  "in the fourth",  "in the fifth",    "in the sixth",
                                  "in the seventh", "in the eighth",   "in the ninth",
                                  "last inning",    "in extra innings"};
// The groups of the batter's last result: a single or a stolen base (both
// found him on base), a double, a triple, a home run, a strikeout, an out
// on the ground (or a pop-up not caught in the air), a pop-up caught, a fly
// ball caught.
const char *const LASTKINDS[] = {"He was on base", "He doubled",    "He tripled",
                                 "He homered",     "He struck out", "He was put out",
                                 "He popped out",  "He flew out"};

// Club row -> club number, the inverse of a row map.
int clubofrow(const uint8_t *map, int row)
{
    for (int t = 0; t < 30; t++)
        if (map[t] == row) return t;
    return 0;
}

using BOOK = std::map<int32_t, std::string>;

void put(BOOK &b, int32_t clip, const std::string &text)
{
    b[clip] = text;
}

void putlist(BOOK &b, int32_t base, const std::vector<std::string> &texts)
{
    for (size_t i = 0; i < texts.size(); i++)
        b[base + (int32_t)i] = texts[i];
}

void atbat(BOOK &b)
{
    static const char *const leadoff[4] = {"Leading off for the %s", "Here come the %s",
                                           "The %s send up their leadoff man",
                                           "First up for the %s"};
    for (int l = 0; l < 4; l++)
        for (int row = 0; row < 30; row++) {
            std::string t = leadoff[l];
            t.replace(t.find("%s"), 2, clubtext(clubofrow(leadoffcliprow, row)));
            put(b, CLIP_LEADOFF + 30 * l + row, t);
        }
    for (int ab = 1; ab <= 14; ab++)
        for (int h = 0; h <= ab; h++) {
            put(b, CLIP_HFORAB + HitsForAtBatsEntry(h, ab),
                "He is " + num(h) + " for " + num(ab) + " today");
            put(b, CLIP_HFORAB2 + HitsForAtBatsEntry(h, ab),
                num(h) + " for " + num(ab) + " so far");
        }
    for (int v = 0; v < 2; v++)
        for (int r = 1; r <= 3; r++)
            put(b, CLIP_BATRUNS + 3 * v + r - 1,
                (v ? "Scored " : "He has crossed the plate ") + num(r) +
                    (r == 1 ? " time" : " times"));
    putlist(b, CLIP_BATSTEALS,
            {"Three steals today", "Four steals today", "Five steals today", "Six or seven steals",
             "Stealing everything today"});
    for (int v = 0; v < 2; v++)
        for (int h = 1; h <= 3; h++)
            put(b, CLIP_BATHOMERS + 3 * v + h - 1,
                (v ? "Already " : "He has hit ") + num(h) + (h == 1 ? " home run" : " home runs"));
    put(b, CLIP_BATHOMERS + 6, "A home run machine today");
    for (int r = 1; r <= 10; r++)
        put(b, CLIP_BATRBI + r - 1, num(r) + (r == 1 ? " run batted in" : " runs batted in"));
    put(b, CLIP_BATRBI + 10, "Over ten runs batted in");
    put(b, CLIP_BATRBI + 11, "Fifteen runs batted in and more");
    putlist(b, CLIP_INTRO,
            {"Now batting", "Stepping in", "Up to the plate", "Here is", "Next up", "Batting now",
             "At the plate", "Coming up", "The hitter is", "Taking his stance", "Into the box"});
    putlist(b, CLIP_HITBYPITCH,
            {"He is hit by the pitch", "Plunked", "That hit him", "He takes one on the arm"});
    putlist(b, CLIP_BALLFOUR,
            {"Ball four", "He walks", "A base on balls", "Take your base", "Ball four, walk",
             "He draws the walk", "Four wide ones", "That is ball four"});
    putlist(b, CLIP_CALLEDTHREE,
            {"Called strike three", "Caught looking", "Rung up", "Strike three, called",
             "He took strike three", "Looking at strike three"});
    putlist(b, CLIP_SWUNGTHREE,
            {"Swing and a miss, strike three", "He struck out swinging", "Struck him out",
             "Strike three", "Swung through it", "He whiffs", "Fanned him"});
    putlist(b, CLIP_THIRDOUTK,
            {"Strike three, and the side is out", "He strikes out to end the inning",
             "Three outs on the strikeout"});
    // The strikeout remarks: the first (0 and 2), the second to the twelfth
    // (4 to 14, the count being the pitcher's strikeouts with this one),
    // and four for thirteen and more, which name no count; 0 to 16 are
    // followed by the pitcher's name. 1, 3 and 17 are not drawn.
    for (int i = 0; i < 20; i++)
        put(b, CLIP_KREMARK + i, "Strikeout number " + num(i - 2) + " for");
    put(b, CLIP_KREMARK + 0, "That is the first strikeout for");
    put(b, CLIP_KREMARK + 1, "His first strikeout");
    put(b, CLIP_KREMARK + 2, "The first strikeout of the day for");
    put(b, CLIP_KREMARK + 3, "Another strikeout for");
    put(b, CLIP_KREMARK + 15, "Yet another strikeout for");
    put(b, CLIP_KREMARK + 16, "The strikeouts keep coming for");
    put(b, CLIP_KREMARK + 17, "He is mowing them down");
    put(b, CLIP_KREMARK + 18, "He keeps piling up the strikeouts");
    put(b, CLIP_KREMARK + 19, "Another one sits down");
    // The walk remarks by the walks with this one: the first (1 and 5), the
    // second (0 and 4), the third to the tenth (2 and 6, so no count), more
    // (10); 0 to 4 are followed by the pitcher's name. 3, 7, 8 and 9 are
    // not drawn.
    putlist(b, CLIP_WALKREMARK,
            {"The second walk allowed by", "The first walk allowed by", "Another walk issued by",
             "Another walk for", "That is two walks now for", "The first walk allowed",
             "Another free pass", "Another walk", "Another base on balls", "He walks another",
             "Too many walks today"});
    for (int row = 0; row < 3; row++)
        for (int type = 0; type < 9; type++)
            for (int col = 0; col < 4; col++)
                put(b, CLIP_PITCHDESC + (row * 9 + type) * 4 + col,
                    std::string(PITCHES[type]) + HEIGHTS[row] + " " + SIDES[col]);
    putlist(b, CLIP_PITCHGENERAL, {"The pitch", "Here it comes", "He deals", "And the delivery"});
    // The result remarks: 0 to 3 are followed by the pitcher's name; 3 is a
    // ball with two or three in the count, wherever it went.
    static const char *const results[15] = {"Strike one, thrown by",
                                            "Strike two, thrown by",
                                            "Ball one, thrown by",
                                            "Another ball, thrown by",
                                            "Swing and a miss",
                                            "He swings, misses",
                                            "Swung on and missed",
                                            "Strike on the corner",
                                            "Caught the black",
                                            "Painted",
                                            "Right on the edge",
                                            "A called strike",
                                            "Just missed"};
    for (int i = 0; i < 15; i++)
        put(b, CLIP_RESULTREMARK + i, i < 13 ? results[i] : "Strike");
    for (int balls = 0; balls < 4; balls++)
        for (int strikes = 0; strikes < 3; strikes++)
            put(b, CLIP_COUNT + 3 * balls + strikes,
                "The count is " + num(balls) + " and " + num(strikes));
    for (int g = 0; g < 8; g++)
        for (int r = 0; r < 11; r++)
            put(b, CLIP_LASTKIND + 11 * g + r, std::string(LASTKINDS[g]) + " " + INNINGROWS[r]);
    // The batter's home runs today, four standing for four and more: 1 to 4
    // are followed by his name, 5 to 8 not.
    putlist(b, CLIP_HOMERSTODAY + 1,
            {"Already a home run today for", "Two home runs today for", "Three home runs today for",
             "Four home runs or more today for", "He has homered once today",
             "He has homered twice today", "He has homered three times today",
             "He has homered four times or more today"});
    // The batter's out order: set the first time he is put out and kept for
    // the rest of the game, while the inning it comes with is that of his
    // latest result; so they say he has been put out before, not when.
    for (int l = 0; l < 2; l++)
        for (int r = 0; r < 11; r++)
            put(b, CLIP_LASTSCORE + 11 * l + r,
                l ? "He has been retired already today" : "He has made an out already today");
    putlist(b, CLIP_RUNSTODAY + 1,
            {"One run scored today for", "Two runs scored today for", "Three runs scored today for",
             "He has scored four runs or more today"});
    // The batted-ball kinds of the batter's game, gathered since the first
    // pitch: line drives alone, a ground ball, a pop-up; whatever inning
    // comes with them.
    for (int g = 0; g < 3; g++)
        for (int r = 0; r < 11; r++)
            put(b, CLIP_LASTRUNNERS + 11 * g + r,
                g == 0   ? "He has hit a line drive today"
                : g == 1 ? "He has hit one on the ground today"
                         : "He has popped one up today");
    for (int n = 1; n <= 3; n++)
        put(b, CLIP_STEALSTODAY + n,
            num(n) + (n == 1 ? " stolen base today" : " stolen bases today"));
    for (int r = 0; r < 11; r++)
        put(b, CLIP_LASTHIT + r, std::string("He had a hit ") + INNINGROWS[r]);
    putlist(b, CLIP_RUNNERGOING,
            {"The runner is going", "There goes the runner", "He is off", "Running on the pitch"});
    // The bunts: 1124 and 1125 followed by the batter's name (1125 also for
    // an attempt not put in play), 1127 the batter safe, 1128 and 1129 with
    // a runner on third (running on the pitch for 1129), 1047 the batter out
    // and the runners on, 1048 an attempt not put in play.
    putlist(b, CLIP_BUNT2,
            {"A bunt laid down by", "A bunt try by", "He lays one down", "He beats it out",
             "A bunt with a man on third", "Suicide squeeze"});
    putlist(b, CLIP_BUNT,
            {"He gets the bunt down", "The sacrifice is down", "He could not get it down"});
}

void inplay(BOOK &b)
{
    // Kind 0's clips of the outfield and the lines also serve the kinds
    // that have none there (the ground balls and half the line drives), so
    // they name no kind; only a long fly is deep.
    for (int k = 0; k < 6; k++)
        for (int z = 0; z < 10; z++)
            if (BattedBallEntry(k, z) >= 0)
                put(b, CLIP_BATTED + k * 10 + z,
                    k == 0 && BattedBallEntry(3, z) < 0 ? std::string("Hit ") + ZONES[z]
                    : k == 2 && z < 3 ? std::string(KINDS[k]) + " to deep " + (ZONES[z] + 3)
                                      : std::string(KINDS[k]) + " " + ZONES[z]);
    // The phrases of a ball landing in foul ground, of any kind: behind the
    // plate (12), off to a side (8), into the stands (4, 5, 13, 15, 19, 20),
    // a long fly or pop-up (6, 7 with 0, 1, 2); a pop-up's lead comes
    // before those of the foul ground. 9, 10, 14 and 16 are not drawn.
    static const char *const phrases[21] = {"Off the bat",     "Here it goes",
                                            "Swung on",        "He gets a piece of it",
                                            "Into the stands", "Into the seats",
                                            "A long drive",    "Into the air",
                                            "Off to the side", "Bouncing",
                                            "Chopped",         "Out of reach",
                                            "Back and away",   "Over into the crowd",
                                            "Skying",          "Back into the stands",
                                            "Shallow",         "He swings and hits it",
                                            "There it goes",   "A souvenir for a fan",
                                            "Souvenir time"};
    for (int i = 0; i < 21; i++)
        put(b, CLIP_BATTEDPHRASE + i, phrases[i]);
    put(b, CLIP_BATTEDLEAD, "Popped up");
    putlist(b, 954,
            {"Back, back", "That ball is hit deep", "Going, going", "Way out there",
             "To the warning track", "Deep drive", "Headed for the wall", "Gone, a home run",
             "It is out of here", "Home run", "Off the wall", "See you later", "Caught at the wall",
             "It drops in", "Hauled in at the track", "Just foul", "Foul by a few feet",
             "Hooking foul"});
    // The catches, of a ball in the air: 0 to 5 followed by the fielder's
    // name; 1 after a deep drive whose catch was called just before; the
    // ordinary catch of a fielder standing (5, 6, 11, 12, 14, 15, 17 to 20,
    // 22) is no diving one; 3, 4, 9 and 10 are misses.
    putlist(b, CLIP_CATCH,
            {"Caught by", "And the catch is made by", "A fine catch by", "Dropped by",
             "It got away from", "Snagged by", "Made the play", "Nice grab", "What a catch",
             "It pops out", "It falls in", "Routine fly, caught", "Easy out"});
    putlist(b, 4766,
            {"Caught on the run", "Right at him", "He has it", "He squeezes it", "Under it, caught",
             "No trouble there", "He hangs on", "Gloved", "Line drive, caught", "Pulled in"});
    // The plays at a base. 0 to 2 safe (0 followed by the fielder's name, a
    // tag or a force); 5, 6, 22, 24 a plain out (6 a tag anywhere, home
    // too), 7 and 8 the plain out at second and third. The close calls are
    // drawn for outs and safe plays alike (11 to 15) and 13 to 15 for any
    // base: they name neither; 16, a closer out, names no base. 10 is a
    // missed grounder or a dropped throw.
    putlist(b, CLIP_PLAYATBASE,
            {"Safe, ahead of", "Safe", "He is in there", "Out at first", "Out", "He is out",
             "Tagged out", "Tagged out at second", "Tagged out at third", "Nobody covering",
             "He cannot handle it", "A close play", "Just in time"});
    putlist(b, 4828,
            {"Bang bang play", "A close one", "That was close", "Just got him",
             "Close, but he is out", "Out by a step", "Forced out", "Forced at second",
             "Out on the force", "Easy out", "Not even close", "Way out"});
    putlist(b, CLIP_THROW,
            {"Throw to first", "Throw to second", "Throw to third", "Throw to the plate"});
    putlist(b, CLIP_COLLISION,
            {"They collide", "A collision", "They ran into each other", "Ouch, a collision"});
    putlist(b, CLIP_DOUBLEPLAY, {"Double play", "Triple play", "Around the horn"});
    put(b, 1213, "Turned two");
    putlist(
        b, 1214,
        {"Two for one", "A twin killing", "Three outs on one play", "Unbelievable, a triple play"});
    // The errors: 0 to 2 followed by the fielder's name; a fielding or a
    // throwing error alike.
    putlist(b, CLIP_ERROR,
            {"Another error by", "Error again by", "An error by", "A mistake in the field",
             "That is an error", "A misplay", "Charged with an error", "Error on the play"});
    // The fouls: a ball in the air or at its first bounce draws 4749 to
    // 4752, 4758, 4759, 4763 and 4764, one after bounces 4750 to 4752, 4758,
    // 4903 and 4904; neither is called over the wall. 4902 is a fair ball
    // rolling past the bags close to a line.
    putlist(b, CLIP_FOUL,
            {"Foul ball", "Fouled back", "Foul, out of play", "That one is foul", "Just foul"});
    putlist(b, 4758, {"Off to the side, foul", "Fouled off", "Foul down the line"});
    putlist(b, 4763, {"Fouled away", "Hit foul"});
    putlist(b, 4902, {"Fair by inches", "Bounces foul", "Skips foul"});
}

void results(BOOK &b)
{
    // The singles say nothing of where the ball went: 0 to 4 and the plain
    // ones' 0 to 2 are followed by the batter's name.
    putlist(b, CLIP_SINGLE,
            {"Base hit for", "A single by", "A safe hit for", "A one base hit for",
             "A clean single for", "Base hit", "A single", "Singled"});
    for (int t = 3; t <= 13; t++)
        put(b, CLIP_CLUBHITS + t - 3,
            t < 13 ? "Hit number " + num(t) + " for" : "Plenty of hits today for");
    for (int row = 0; row < 30; row++)
        put(b, CLIP_CLUBNAME + row, "the " + clubtext(clubofrow(teamcliprow, row)));
    putlist(b, CLIP_PLAINSINGLE,
            {"A base hit by", "A hit for", "A base knock for", "He is aboard with a hit",
             "A base hit", "He is on"});
    // The doubles and triples: 0 to 2 followed by the batter's name. The
    // double that was not clean is the ground-rule double.
    putlist(b, CLIP_DOUBLE,
            {"A double for", "Two bases for", "A two base hit for", "He has a double",
             "That is a double"});
    put(b, CLIP_DOUBLEBYOTHERS, "He takes two bases");
    putlist(b, CLIP_TRIPLE,
            {"A triple for", "Three bases for", "A three bagger for",
             "He is on third with a triple", "A three base hit"});
    // The home-run list. The entries below 20 are followed by the batting
    // club: the plain three, the clean one (a home run in the park: one
    // over the fence is not clean), the grand slam, the club's second to
    // twelfth today and more. The rest are said alone, so they are whole:
    // the drive's own call as it leaves the park (20, 22, 23), the plain
    // result said after it (21, 24, 25), two and three runs (26 to 29), the
    // grand slam (30 to 33). 16 and 17 are not drawn.
    for (int d = 0; d < 34; d++) {
        std::string t = d == 3              ? "An inside the park home run for"
                        : d == 4            ? "Grand slam for"
                        : d >= 5 && d <= 15 ? "Home run number " + num(d - 3) + " today for"
                        : d >= 18 && d < 20 ? "Yet another home run for"
                                            : "Home run for";
        put(b, d < 26 ? CLIP_HOMERUN + d : 4820 + d - 26, t);
    }
    put(b, CLIP_HOMERUN + 1, "A homer for");
    put(b, CLIP_HOMERUN + 2, "A round tripper for");
    putlist(b, CLIP_HOMERUN + 20,
            {"That ball is gone", "A home run", "Over the fence", "Goodbye, home run",
             "A trip around the bases", "A big fly"});
    putlist(b, 4820,
            {"A two run homer", "Two runs score on the homer", "A three run homer",
             "Three runs come home on the homer", "Grand slam", "A grand slam home run",
             "Four runs on one swing", "The bases are cleared, grand slam"});
    // The hits that drove runs in, by the bases reached (0 a single, 1 a
    // single or a double, 2 a double or a triple, 3 a triple), one run or
    // more; 0 to 2 are followed by the batter's name.
    putlist(b, CLIP_RBIHIT,
            {"A run scoring single by", "A run scoring hit for", "A run scoring extra base hit for",
             "A run scoring triple"});
    static const char *const columns[7] = {"nobody on",
                                           "a runner on base",
                                           "two runners on",
                                           "bases loaded",
                                           "runners on first and second",
                                           "runners on first and third",
                                           "runners on second and third"};
    for (int outs = 0; outs < 3; outs++)
        for (int c = 0; c < 7; c++)
            put(b, CLIP_SITUATION + 7 * outs + c,
                (outs ? num(outs) : std::string("no")) + (outs == 1 ? " out, " : " outs, ") +
                    columns[c]);
    put(b, CLIP_THREEOUTS, "Three outs");
    putlist(b, CLIP_THIRDBASEMAN,
            {"A runner on third, less than two out", "They need to bring him home"});
    putlist(b, CLIP_SIDERETIRED,
            {"One two three inning", "The side is retired", "Leaves one on", "Leaves two on",
             "Leaves the bases loaded", "Three left on base", "End of the inning",
             "The visitors are retired", "That is the game", "Game over", "And that will do it",
             "The final out"});
    // The end of a full inning: the ninth's (i = 8, v = 0) also ends every
    // extra inning, and its second form is not drawn.
    for (int i = 0; i < 9; i++)
        for (int v = 0; v < 2; v++)
            put(b, CLIP_INNING + 2 * i + v,
                v ? "After " + num(i + 1) + (i ? " innings" : " inning")
                  : std::string("At the end of the ") + ORDINALS[i] + " inning");
    put(b, CLIP_INNING + 16, "At the end of the inning");
    for (int s = 0; s <= 30; s++)
        put(b, CLIP_TIE + s, "tied at " + num(s));
    for (int m = 1; m <= 30; m++) {
        put(b, CLIP_LEAD + m - 1, "ahead by " + num(m));
        put(b, CLIP_TRAIL + m - 1, "behind by " + num(m));
    }
    for (int row = 0; row < 30; row++) {
        std::string club = clubtext(clubofrow(teamcliprow, row));
        put(b, CLIP_CLUBLEADS + row, "The " + club + " are in front");
        put(b, CLIP_CLUBTRAILS + row, "The " + club + " trail");
        put(b, CLIP_VICTORY + row, "A big win for the " + club);
        put(b, CLIP_WINNERENDING + row, "The " + club + " win it");
        put(b, CLIP_CLUBPITCHING + row, "The " + club + " go to the bullpen");
        for (int s = 0; s <= 10; s++) {
            put(b, CLIP_FINALHOME + 11 * row + s, "the " + club + " " + num(s));
            put(b, CLIP_FINALVISITORS + 11 * row + s, "the " + club + " " + num(s));
        }
    }
    putlist(b, 1416, {"All tied up", "A blowout", "A lopsided game", "A one run game"});
    for (int i = 0; i < 10; i++)
        put(b, 1420 + i, i < 9 ? std::string("in the ") + ORDINALS[i] : "in extra innings");
    putlist(
        b, CLIP_SEVENTH,
        {"Time for the seventh inning stretch", "Stretch time", "Everybody up for the stretch"});
    putlist(b, CLIP_CLOSING, {"Thanks for joining us", "So long, everybody"});
    put(b, CLIP_ENDING6, "In extra innings");
    // The lineup changes by group: the home club, the visitors, the club in
    // the field, the club at bat (a batter or a runner), either.
    putlist(b, CLIP_LINEUP,
            {"A change for the home side", "The home team makes a move",
             "The visitors make a change", "A change for the visitors", "A change in the field",
             "A defensive change", "A change for the batting side", "The batting side makes a move",
             "A lineup change", "Here comes a change"});
    static const char *const roles[13] = {
        "pitcher",           "catcher",      "first baseman", "second baseman", "shortstop",
        "third baseman",     "reliever",     "left fielder",  "center fielder", "right fielder",
        "designated hitter", "pinch hitter", "pinch runner"};
    put(b, 1498, "Now pitching");
    put(b, 1499, "A new pitcher coming in");
    put(b, 1500, "The closer is coming in");
    for (int k = 1; k <= 12; k++)
        put(b, 1500 + k, std::string("The new ") + roles[k] + " is");
    for (int k = 0; k <= 12; k++)
        put(b, 1513 + k, std::string("A new ") + roles[k]);
    putlist(b, 1526,
            {"The manager goes to the bullpen", "A pitching change", "He is done for the day"});
    putlist(b, CLIP_INJURY,
            {"Somebody is hurt", "An injury on the field", "The pitcher is hurt",
             "The batter is hurt", "The runner is hurt", "The catcher is hurt",
             "A fielder is hurt"});
    for (int m = 0; m <= 31; m++)
        put(b, CLIP_MARGIN + m,
            m < 31 ? "by " + num(m) + (m == 1 ? " run" : " runs") : "by a mile");
    putlist(b, CLIP_ENDINGS,
            {"On a walk off", "In a rain shortened game", "On a forfeit", "In a shutout"});
    putlist(b, CLIP_ENDING5, {"What a comeback", "They came from behind", "A late rally did it"});
    put(b, CLIP_FINALSCORE, "The final score");
    for (int s = 0; s <= 11; s++)
        put(b, CLIP_SCORETIE + s, s < 11 ? "Tied at " + num(s) : "A high scoring tie");
    int e = 0;
    for (int low = 1; low < 10; low++)
        for (int high = low + 1; high <= 10; high++)
            put(b, CLIP_SCOREPAIR + e++, num(high) + " to " + num(low));
    // Said at the end of a full inning when the game is tied at its
    // scheduled length: more innings to come.
    putlist(b, CLIP_INNINGSPECIAL, {"We are headed for extra innings", "Extra innings coming up"});
}

// The calls the match does not make: a remark, the phrases of two clubs,
// the phrase by column and the counted phrases.
void others(BOOK &b)
{
    putlist(b, CLIP_REMARK,
            {"What a day for baseball", "A beautiful afternoon", "Quite a crowd today",
             "The fans are into it", "Nice weather for it", "A good one so far"});
    put(b, CLIP_PAIRPLAIN + 2, "Opening day, and it is");
    put(b, CLIP_PAIRPLAIN + 3, "Today it is");
    put(b, CLIP_PAIRPLAIN + 6, "The midsummer classic:");
    put(b, CLIP_PAIRLATE + 0, "An early meeting of");
    put(b, CLIP_PAIRLATE + 1, "Another meeting of");
    put(b, CLIP_PAIRLATE + 6, "The last meeting of");
    static const char *const rowlead[4] = {"Game %d between", "It is game %d for",
                                           "Number %d in the set for", "Meeting %d of"};
    for (int row = 0; row < PAIRROWS; row++) {
        put(b, CLIP_PAIRONE + row, "Game " + num(row + 1) + " of the series,");
        for (int v = 0; v < 4; v++) {
            std::string t = rowlead[v];
            t.replace(t.find("%d"), 2, num(row + 1));
            put(b, CLIP_PAIRROW + 4 * row + v, t);
        }
        for (int k = 0; k < 3; k++)
            for (int v = 0; v < 2; v++)
                put(b, CLIP_PAIRTWO + 2 * (PAIRROWS * k + row) + v,
                    std::string(v ? "Round " : "Stage ") + num(k + 1) + ", game " + num(row + 1) +
                        ":");
    }
    for (int row = 0; row < 30; row++) {
        std::string club = clubtext(clubofrow(teamcliprow, row));
        put(b, CLIP_PAIRCLUB1 + row, "the " + club);
        put(b, CLIP_PAIRCLUB2 + row, "and the " + club);
    }
    for (int r = 0; r < 2; r++)
        for (int c = 0; c < PHRASECOLUMNS; c++)
            put(b, CLIP_COLUMN + PHRASECOLUMNS * r + c,
                std::string(r ? "Down to the " : "Now the ") + ORDINALS[c] + " spot");
    putlist(b, CLIP_COLUMNEND, {"in the order", "in the lineup", "of the batting order"});
    for (int n = 0; n <= 4; n++)
        put(b, CLIP_COUNTEDA5 + n, n < 4 ? num(n) + " times on base for" : "On base again for");
    for (int n = 0; n <= 3; n++)
        put(b, CLIP_COUNTEDA4 + n, n < 3 ? num(n) + " times on base" : "On base all day");
    for (int n = 0; n <= 11; n++)
        put(b, CLIP_COUNTEDB12 + n, n < 11 ? num(n) + " hits this year for" : "Many hits for");
    for (int n = 0; n <= 21; n++)
        put(b, CLIP_COUNTEDB22 + n,
            n < 21 ? num(n) + " games this year for" : "A great many games for");
}

const BOOK &book()
{
    static BOOK b;
    if (b.empty()) {
        put(b, CLIP_PAUSE, " ");
        atbat(b);
        inplay(b);
        results(b);
        others(b);
        for (int f = 0; f < 3; f++) {
            for (int p = 0; p < 10; p++)
                put(b, PositionClip(f + 1, p), POSITIONS[p]);
            // The fixed file's own names, speech numbers 1000 and on.
            for (int k = 701; k <= NAMEINDEXMAX; k++)
                put(b, NameClip(f + 1, k), "number " + num(k - 700));
        }
    }
    return b;
}

} // namespace

std::string clubtext(int32_t club)
{
    if (club >= 0 && club < 28) return fetexttab[6 + club].text;
    return club == 28 ? "American All Stars" : "National All Stars";
}

std::string nametext(const std::string &name, int form)
{
    size_t space = name.rfind(' ');
    std::string last = space == std::string::npos ? name : name.substr(space + 1);
    std::string first = space == std::string::npos ? name : name.substr(0, name.find(' '));
    switch (form) {
    case 2: return last;
    case 3: return first;
    default: return name;
    }
}

std::string cliptext(int32_t clip)
{
    const BOOK &b = book();
    auto it = b.find(clip);
    return it == b.end() ? std::string() : it->second;
}
