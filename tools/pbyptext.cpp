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
const char *const ZONES[] = {
    "to deep center", "to deep left",  "to deep right", "toward third",  "toward short",
    "toward first",   "toward second", "down the line", "up the middle", "in front of the plate"};
const char *const KINDS[] = {"a ground ball", "a line drive", "a long fly",
                             "a pop up",      "a fly ball",   "a high fly"};
const char *const PITCHES[] = {"fastball", "changeup", "curve",     "slider", "sinker",
                               "knuckler", "splitter", "screwball", "cutter"};
const char *const HEIGHTS[] = {"high", "at the belt", "low"};
const char *const SIDES[] = {"over the middle", "on the inside corner", "on the outside corner",
                             "way outside"};
const char *const INNINGROWS[] = {"in the first",   "in the second",   "in the third",
                                  "in the fourth",  "in the fifth",    "in the sixth",
                                  "in the seventh", "in the eighth",   "in the ninth",
                                  "last inning",    "in extra innings"};
const char *const LASTKINDS[] = {"He singled", "He doubled",      "He tripled",   "He homered",
                                 "He walked",  "He grounded out", "He popped up", "He flew out"};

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
            {"Strike three, and the side is out", "He strikes out to end it",
             "Three outs on the strikeout"});
    for (int i = 0; i < 20; i++)
        put(b, CLIP_KREMARK + i,
            i < 2 || i == 2 ? "His first strikeout"
                            : "Strikeout number " + num(i < 15 ? i - 2 : 13 + i - 15));
    put(b, CLIP_KREMARK + 0, "That is the first strikeout for");
    put(b, CLIP_KREMARK + 2, "The first strikeout of the day");
    for (int i = 0; i < 11; i++)
        put(b, CLIP_WALKREMARK + i,
            i == 1 || i == 5   ? "The first walk allowed"
            : i == 0 || i == 4 ? "The second walk allowed"
            : i == 10          ? "Too many walks today"
                               : "Another walk, that makes " + num(i + 1));
    for (int row = 0; row < 3; row++)
        for (int type = 0; type < 9; type++)
            for (int col = 0; col < 4; col++)
                put(b, CLIP_PITCHDESC + (row * 9 + type) * 4 + col,
                    std::string(PITCHES[type]) + " " + HEIGHTS[row] + " " + SIDES[col]);
    putlist(b, CLIP_PITCHGENERAL, {"The pitch", "Here it comes", "He deals", "And the delivery"});
    static const char *const results[15] = {"Strike one",
                                            "Strike two",
                                            "Ball",
                                            "Ball, outside",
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
    for (int n = 1; n <= 8; n++)
        put(b, CLIP_HOMERSTODAY + n,
            n <= 4 ? "Already gone deep " + num(n) + " today, for"
                   : "He has homered " + num(n - 4) + " times today");
    for (int l = 0; l < 2; l++)
        for (int r = 0; r < 11; r++)
            put(b, CLIP_LASTSCORE + 11 * l + r,
                std::string(l ? "He drove in two " : "He drove in a run ") + INNINGROWS[r]);
    for (int n = 1; n <= 4; n++)
        put(b, CLIP_RUNSTODAY + n, "Scored " + num(n) + " today, has");
    for (int g = 0; g < 3; g++)
        for (int r = 0; r < 11; r++)
            put(b, CLIP_LASTRUNNERS + 11 * g + r,
                std::string(g == 0   ? "He reached first "
                            : g == 1 ? "He got to second "
                                     : "He made third ") +
                    INNINGROWS[r]);
    for (int n = 1; n <= 3; n++)
        put(b, CLIP_STEALSTODAY + n,
            num(n) + (n == 1 ? " stolen base today" : " stolen bases today"));
    for (int r = 0; r < 11; r++)
        put(b, CLIP_LASTHIT + r, std::string("He had a hit ") + INNINGROWS[r]);
    putlist(b, CLIP_RUNNERGOING,
            {"The runner is going", "There goes the runner", "He is off", "Running on the pitch"});
    putlist(b, CLIP_BUNT2,
            {"Squaring to bunt", "He shows bunt", "A bunt down the line", "He beats it out",
             "Squeeze play on", "Suicide squeeze"});
    putlist(b, CLIP_BUNT, {"A drag bunt", "The sacrifice is down", "He pulls the bat back"});
}

void inplay(BOOK &b)
{
    for (int k = 0; k < 6; k++)
        for (int z = 0; z < 10; z++)
            if (BattedBallEntry(k, z) >= 0)
                put(b, CLIP_BATTED + k * 10 + z, std::string(KINDS[k]) + " " + ZONES[z]);
    static const char *const phrases[21] = {
        "Hit hard",         "Here it goes",  "On the ground",   "Sharply hit",     "Way back",
        "That one is high", "A long drive",  "Into the air",    "Toward the hole", "Bouncing",
        "Chopped",          "A slow roller", "A hard grounder", "Lofted",          "Skying",
        "Up and away",      "Shallow",       "Lined",           "Smoked",          "Towering",
        "A rocket"};
    for (int i = 0; i < 21; i++)
        put(b, CLIP_BATTEDPHRASE + i, phrases[i]);
    put(b, CLIP_BATTEDLEAD, "And a liner");
    putlist(b, 954,
            {"Back, back", "That ball is hit deep", "Going, going", "Way out there",
             "To the warning track", "Deep drive", "Headed for the wall", "Gone, a home run",
             "It is out of here", "Home run", "Off the wall", "See you later", "Caught at the wall",
             "It drops in", "Hauled in at the track", "Just foul", "Foul by a few feet",
             "Hooking foul"});
    putlist(b, CLIP_CATCH,
            {"Caught by", "Caught at the wall by", "A fine catch by", "He dropped it",
             "It got away from", "Snagged by", "Made the play", "Nice grab", "What a catch",
             "It pops out", "It falls in", "Routine fly, caught", "Easy out"});
    putlist(b, 4766,
            {"Caught on the run", "Right at him", "Diving catch", "He squeezes it",
             "Under it, caught", "Sliding catch", "He hangs on", "Reaching catch",
             "Line drive, caught", "Pulled in"});
    putlist(b, CLIP_PLAYATBASE,
            {"Safe, beats the tag by", "Safe", "He is in there", "Out at first", "Out", "He is out",
             "Tagged out at first", "Tagged out at second", "Tagged out at third",
             "Nobody covering", "The ball is dropped", "Safe, a close play", "Just in time"});
    putlist(b, 4828,
            {"Bang bang play", "Out at first, a close one", "Out at second, close",
             "Out at third, close", "Close, but he is out", "Out by a step", "Forced out",
             "Forced at second", "Out on the force", "Easy out", "Not even close", "Way out"});
    putlist(b, CLIP_THROW,
            {"Throw to first", "Throw to second", "Throw to third", "Throw to the plate"});
    putlist(b, CLIP_COLLISION,
            {"They collide", "A collision", "They ran into each other", "Ouch, a collision"});
    putlist(b, CLIP_DOUBLEPLAY, {"Double play", "Triple play", "Around the horn"});
    put(b, 1213, "Turned two");
    putlist(
        b, 1214,
        {"Two for one", "A twin killing", "Three outs on one play", "Unbelievable, a triple play"});
    putlist(b, CLIP_ERROR,
            {"Another error by", "Error again by", "An error by", "Booted by", "A bad throw",
             "A misplay", "Fumbled", "Error on the play"});
    putlist(
        b, CLIP_FOUL,
        {"Foul ball", "Fouled back", "Foul, out of play", "Into the stands, foul", "Just foul"});
    putlist(b, 4758, {"Foul tip", "Fouled off", "Foul down the line"});
    putlist(b, 4763, {"Off the foot, foul", "Rolls foul"});
    putlist(b, 4902, {"Fair by inches", "Foul into the seats", "Pulled foul"});
}

void results(BOOK &b)
{
    putlist(b, CLIP_SINGLE,
            {"Base hit for", "A single by", "Through the hole, hit for", "Bloop single by",
             "A clean single for", "Base hit", "A single", "Singled"});
    for (int t = 3; t <= 13; t++)
        put(b, CLIP_CLUBHITS + t - 3,
            t < 13 ? "Hit number " + num(t) + " for" : "Plenty of hits today for");
    for (int row = 0; row < 30; row++)
        put(b, CLIP_CLUBNAME + row, "the " + clubtext(clubofrow(teamcliprow, row)));
    putlist(b, CLIP_PLAINSINGLE,
            {"Lined for a hit by", "A hit for", "Singled by", "Into the outfield", "A base hit",
             "He is on"});
    putlist(
        b, CLIP_DOUBLE,
        {"A double for", "Two bases for", "Doubled by", "Into the gap, double", "Stand up double"});
    put(b, CLIP_DOUBLEBYOTHERS, "He takes two bases");
    putlist(b, CLIP_TRIPLE,
            {"A triple for", "Three bases for", "Tripled by", "He slides into third, triple",
             "A three base hit"});
    for (int d = 0; d < 34; d++) {
        std::string t = d == 3               ? "A clean home run for"
                        : d == 4 || d >= 30  ? "Grand slam for"
                        : d == 26 || d == 27 ? "A two run homer for"
                        : d == 28 || d == 29 ? "A three run homer for"
                        : d >= 5 && d <= 15  ? "Home run number " + num(d - 3) + " today for"
                        : d == 18 || d == 19 ? "Yet another home run for"
                                             : "Home run for";
        put(b, d < 26 ? CLIP_HOMERUN + d : 4820 + d - 26, t);
    }
    putlist(b, CLIP_RBIHIT,
            {"A run scores on the hit by", "He drives one in,", "Runs score on the hit by",
             "Runs are in"});
    static const char *const columns[7] = {"nobody on",       "a runner on",      "runners on",
                                           "bases loaded",    "first and second", "first and third",
                                           "second and third"};
    for (int outs = 0; outs < 3; outs++)
        for (int c = 0; c < 7; c++)
            put(b, CLIP_SITUATION + 7 * outs + c,
                num(outs) + (outs == 1 ? " out, " : " outs, ") + columns[c]);
    put(b, CLIP_THREEOUTS, "Three outs");
    putlist(b, CLIP_THIRDBASEMAN,
            {"A runner on third, less than two out", "They need to bring him home"});
    putlist(b, CLIP_SIDERETIRED,
            {"One two three inning", "The side is retired", "Leaves one on", "Leaves two on",
             "Leaves the bases loaded", "Three left on base", "End of the inning",
             "The visitors are retired", "That is the game", "Game over", "And that will do it",
             "The final out"});
    for (int i = 0; i < 9; i++)
        for (int v = 0; v < 2; v++)
            put(b, CLIP_INNING + 2 * i + v,
                std::string(v ? "After " : "At the end of the ") + ORDINALS[i] +
                    (v ? " innings" : " inning"));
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
    putlist(b, CLIP_LINEUP,
            {"A change for the home side", "The home team makes a move",
             "The visitors make a change", "A change for the visitors", "A change in the field",
             "A defensive change", "A change at the plate", "A pinch hitter", "A lineup change",
             "Here comes a change"});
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
    putlist(b, CLIP_INNINGSPECIAL, {"A strange inning", "What an inning"});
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
