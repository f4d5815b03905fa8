// leaguegen.cpp - the player data base writer and the fictional league.
#include "leaguegen.h"
#include "toolfile.h"
#include "league/deftables.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <set>

namespace
{

// A small generator of its own (splitmix64), so that a seed gives the same
// league with every compiler and library.
struct RANDOM {
    uint64_t state;
    uint32_t next()
    {
        state += 0x9E3779B97F4A7C15ull;
        uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return (uint32_t)((z ^ (z >> 31)) >> 32);
    }
    int below(int n) { return n <= 0 ? 0 : (int)(next() % (uint32_t)n); }
    int range(int lo, int hi) { return lo + below(hi - lo + 1); }
    int chance(int percent) { return below(100) < percent; }
};

const char *const GIVENNAMES[] = {
    "Mike",   "Dave",  "Tom",   "Joe",   "Steve",  "Jim",   "Bob",  "Rick",  "Tony",  "Chris",
    "Matt",   "Dan",   "Jeff",  "Ken",   "Greg",   "Paul",  "Mark", "Scott", "Brian", "Kevin",
    "Eric",   "Sam",   "Ben",   "Luis",  "Carlos", "Jose",  "Juan", "Pedro", "Ray",   "Al",
    "Ed",     "Ron",   "Gary",  "Larry", "Terry",  "Andy",  "Nick", "Pete",  "Phil",  "Doug",
    "Bill",   "Frank", "Hal",   "Walt",  "Roy",    "Lou",   "Vic",  "Manny", "Omar",  "Felix",
    "Hector", "Ruben", "Marco", "Ivan",  "Kenji",  "Todd",  "Brad", "Randy", "Keith", "Wade",
    "Dusty",  "Chad",  "Troy",  "Shane", "Jason",  "Aaron", "Adam", "Cody",  "Derek", "Glenn",
};
// Surnames are an invented stem and an invented ending.
const char *const STEMS[] = {
    "Brak", "Quel", "Vosk", "Drev", "Zell", "Thrum", "Plon", "Gask", "Yorv", "Krell",
    "Mirr", "Tov",  "Skel", "Orv",  "Hux",  "Jund",  "Fesk", "Wrel", "Norv", "Dask",
    "Crov", "Bilt", "Garv", "Hesk", "Lort", "Mosk",  "Prav", "Rusk", "Stov", "Trask",
    "Ulv",  "Vand", "Wisk", "Yelt", "Zorb", "Flenn", "Grod", "Harv", "Jelk", "Kasp",
};
const char *const ENDINGS[] = {
    "quist", "ardo", "ovic", "enby",  "holm", "etti", "ander", "stead", "marsh", "ko",
    "elli",  "ane",  "uck",  "ersen", "ista", "ock",  "unga",  "abee",  "imer",  "owsky",
    "ley",   "ton",  "berg", "ridge", "ino",  "ez",   "ald",   "ford",  "wick",  "ling",
};
// Players whose surnames need the formatter's table of exceptions.
struct FIXED_NAME {
    int id;
    const char *name;
};
const FIXED_NAME FIXEDNAMES[] = {
    {305, "Rafael de la Vega"},
    {420, "Milo Van Brandt"},
    {510, "Curt Hollis Jr."},
    {88, "Ned St. Amand"},
};

// Batters on each side of the data base's qualification for the rate
// leaders (more than 446 at-bats), and pitchers on each side of 144 innings
// (league 0) and 115 innings (league 1).
struct FIXED_FIGURE {
    int id;
    int figure;
};
const FIXED_FIGURE BOUNDARYATBATS[] = {{315, 446}, {326, 447}, {505, 446}, {520, 447}};
const FIXED_FIGURE BOUNDARYOUTS[] = {{4, 432}, {15, 431}, {154, 345}, {165, 344}};
constexpr int HEAVYPLAYER = 360; // 355 pounds: the file's weight byte is 99
constexpr int LONGNAMEPLAYER = 600;

// The All-Star slot of an id on either All-Star team, or -1.
int allstarslot(int id)
{
    for (const auto &team : ALLSTARIDS)
        for (int s = 0; s < ROSTERPLACES; s++)
            if (team[s] == id) return s;
    return -1;
}

// The lineup place of an id on its team, or -1.
int lineupplace(int team, int id)
{
    for (int i = 0; i < LINEUPPLACES; i++)
        if (DEFAULTLINEUPS[team][i].id == id) return i;
    return -1;
}

// Where a position player plays: his place in his team's lineup; a DH or a
// bench player who is an All-Star at his All-Star position; other DHs as
// DH or first base; the bench covers catcher and the middle first.
int chooseposition(int team, int id, int &bench)
{
    static const uint8_t BENCH[] = {POS_C, POS_SS, POS_CF, POS_2B, POS_1B, POS_3B, POS_LF, POS_RF};
    int place = lineupplace(team, id);
    if (place >= 0 && DEFAULTLINEUPS[team][place].position != POS_P)
        return DEFAULTLINEUPS[team][place].position;
    int star = allstarslot(id);
    if (star >= 0) return ALLSTARPOSITIONS[star];
    if (place >= 0) return team % 2 ? POS_1B : POS_DH;
    return BENCH[bench++ % (int)sizeof BENCH];
}

std::string ending(RANDOM &rnd)
{
    return ENDINGS[rnd.below((int)std::size(ENDINGS))];
}

// An invented stem and one ending, or now and then three endings: a
// surname longer than the short forms keep.
std::string surname(RANDOM &rnd)
{
    std::string last = STEMS[rnd.below((int)std::size(STEMS))] + ending(rnd);
    if (rnd.chance(4)) last += ending(rnd) + ending(rnd);
    return last;
}

// Invented names, all different; some surnames run past the 13 characters
// that the short forms keep, a few names have three words.
std::string makename(RANDOM &rnd, int id, std::set<std::string> &used)
{
    for (const FIXED_NAME &f : FIXEDNAMES)
        if (f.id == id) return f.name;
    for (;;) {
        std::string name = GIVENNAMES[rnd.below((int)std::size(GIVENNAMES))];
        if (rnd.chance(3))
            name += std::string(" ") + GIVENNAMES[rnd.below((int)std::size(GIVENNAMES))];
        std::string last = surname(rnd);
        if (id == LONGNAMEPLAYER) {
            // Exactly 31 characters: the longest name the field holds.
            last = "Quistenvaldarossianderkovic";
            name = "Bo";
            while (name.size() + 1 + last.size() < 31)
                name += "b";
        }
        name += " " + last;
        if (name.size() > 31) continue;
        if (used.insert(name).second) return name;
    }
}

void makebirth(RANDOM &rnd, DB_PLAYER &p)
{
    p.birthmonth = rnd.range(1, 12);
    p.birthday = rnd.range(1, 28);
    // Ages as of the 1997 season's start.
    p.birthyear = 97 - p.age - (p.birthmonth > 3 ? 1 : 0);
    p.height = rnd.range(68, 79);
    p.weight = std::clamp(160 + (p.height - 68) * 6 + rnd.range(-10, 25), 150, 260);
    p.pro = p.age >= 25 || rnd.chance(40);
    p.skin = rnd.below(3);
    p.hair = (uint16_t)(rnd.chance(70) ? rnd.below(3) : rnd.below(8));
    p.stance = (uint16_t)rnd.below(3);
    p.cardflag = rnd.chance(5);
    p.bats = rnd.chance(60) ? 0 : rnd.chance(75) ? 1 : 2;
}

// How the league's ratings are drawn.
//
// A rating is its field's mean for the player's position (a batter) or role
// (a pitcher), moved by his grade (All-Star, regular or bench), by his place
// in the batting order and, for about half of a club's regulars, by the
// club's lift (-1, 0 or 1, so that clubs differ); then spread: a third of
// the players at the mean, one in nine two off either way.
//
// The quick simulator reads a batter's power, contact, eye and reaction (his
// eye at the count) and his data-base ratings, and a pitcher's arm, poise,
// glove and pitches. Its tables turn few balls in play into runs (a
// ground ball with a runner on ends the inning, a single moves every runner
// one base), so a league that scores the era's runs needs the era's rates at
// their high side: these means make seasons that bat about .280 with one
// plate appearance in six and a half a strike-out, one in eleven a walk and
// one in thirty-three a home run, and score about 4.5 runs a team game.
enum BATTER_FIELD {
    BF_CONTACT,
    BF_EYE,
    BF_POWER,
    BF_SPEED,
    BF_REACTION,
    BF_ARM,
    BF_FIELDING,
    BF_POISE,
    NUMBATTERFIELDS
};
// Means of a regular by position. Catchers throw and field; the corners
// and the DH hit for power; the middle infield and centre field run and
// field; right fielders throw.
const int BATTERMEANS[10][NUMBATTERFIELDS] = {
    //contact eye power speed reaction arm fielding poise
    {3, 4, 4, 3, 4, 6, 5, 4}, // C
    {0, 0, 0, 0, 0, 0, 0, 0}, // P: pitchers are drawn by role
    {4, 4, 6, 3, 4, 3, 4, 4}, // 1B
    {4, 4, 4, 6, 5, 4, 5, 4}, // 2B
    {3, 4, 4, 6, 5, 6, 5, 4}, // SS
    {4, 4, 6, 4, 4, 6, 4, 4}, // 3B
    {4, 5, 6, 5, 4, 3, 4, 4}, // LF
    {4, 4, 5, 7, 5, 5, 5, 4}, // CF
    {4, 4, 6, 5, 4, 6, 4, 4}, // RF
    {4, 5, 6, 3, 5, 2, 2, 4}, // DH
};
// Moves by grade. An All-Star is better everywhere but at power, whose top
// most sluggers reach anyway (TOPPOWER below); a bench player is a weaker
// bat.
enum BATTER_GRADE { GRADE_BENCH, GRADE_REGULAR, GRADE_STAR };
const int GRADEMOVES[3][NUMBATTERFIELDS] = {
    {-1, -1, -1, 0, -1, 0, 0, 0}, // bench
    {0, 0, 0, 0, 0, 0, 0, 0},     // regular
    {1, 1, 0, 1, 1, 1, 1, 1},     // All-Star
};
// Moves by the place in the batting order: the top of the order gets on
// base and runs, the clean-up hitters hit for power, the bottom of the
// order is the lineup's weakest bats.
const int ORDERMOVES[LINEUPPLACES][NUMBATTERFIELDS] = {
    //contact eye power speed reaction
    {1, 0, -1, 1, 1}, // leading off
    {1, 0, 0, 0, 0},
    {1, 1, 0, 0, 0},
    {0, 0, 1, 0, 0}, // clean-up
    {0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0},
    {-1, 0, 0, 0, 0},
    {-1, 0, -1, 0, 0},
};
// The lowest ratings of a regular. Contact or reaction below 2 puts a
// batter in the count's rows that end nearly every count in a strike-out:
// no everyday player strikes out two times in five. Power below 4 hits
// fewer than ten home runs a season, which the simulator's lineups cannot
// afford and still score.
const int BATTERFLOORS[NUMBATTERFIELDS] = {2, 1, 4, 0, 2, 0, 0, 0};
// The simulator's surest home-run hitters (a home-run band past 7: power 7,
// or power 6 with the top eye) hit sixty a season in its tables, more than
// anyone of the era: the league's best power is 6, and a 6 keeps his eye
// below the top. Its sluggers then lead the league with 40 to 50.
constexpr int TOPPOWER = 6, TOPEYE = 7;

// The spread around a mean: -2..2, a third at the mean, one in nine at
// either end.
int spread(RANDOM &rnd)
{
    return rnd.below(3) + rnd.below(3) - 2;
}

int drawrating(RANDOM &rnd, int mean, int floor = 0)
{
    return std::clamp(mean + spread(rnd), floor, 7);
}

// lift: the club's lift, 0 for him when it passes him by; place: his place
// in the batting order, -1 on the bench.
void makebatter(RANDOM &rnd, DB_PLAYER &p, int id, int grade, int lift, int place)
{
    int pos = p.position;
    int regular = grade != GRADE_BENCH;
    int ratings[NUMBATTERFIELDS];
    for (int f = 0; f < NUMBATTERFIELDS; f++) {
        int batting = f <= BF_REACTION && f != BF_SPEED;
        int mean = BATTERMEANS[pos][f] + GRADEMOVES[grade][f] + (batting ? lift : 0);
        if (place >= 0 && f <= BF_REACTION) mean += ORDERMOVES[place][f];
        ratings[f] = drawrating(rnd, mean, regular ? BATTERFLOORS[f] : 0);
    }
    p.contact = ratings[BF_CONTACT];
    p.eye = ratings[BF_EYE];
    p.power = std::min(ratings[BF_POWER], TOPPOWER);
    if (p.power == TOPPOWER) p.eye = std::min(p.eye, TOPEYE - 1);
    p.speed = ratings[BF_SPEED];
    p.reaction = ratings[BF_REACTION];
    p.arm = ratings[BF_ARM];
    p.fielding = ratings[BF_FIELDING];
    p.field1 = ratings[BF_POISE];
    // Data-base rating 2 is his worth at the bat, rating 1 his experience.
    p.dbrating[1] = std::clamp((p.contact + p.power + p.eye) / 3 + rnd.range(0, 2), 0, 7);
    p.dbrating[0] =
        std::clamp(4 + (p.age - 24) / 4 + (grade == GRADE_STAR) + rnd.range(-1, 1), 0, 7);
    p.batflag = p.contact >= 5;
    p.throws = (pos == POS_1B || pos >= POS_LF) && rnd.chance(20);

    int games = regular ? rnd.range(130, 162) : rnd.range(40, 110);
    int ab = regular ? rnd.range(470, 640) : rnd.range(60, 320);
    for (const FIXED_FIGURE &f : BOUNDARYATBATS)
        if (f.id == id) ab = f.figure;
    int avg = 215 + p.contact * 12 + p.eye * 4 + rnd.below(30); // per thousand
    int hits = ab * avg / 1000;
    int hr = std::min((p.power * p.power + rnd.below(8)) * ab / 1000, hits / 3);
    int triples = std::min(p.speed * ab / 600 + rnd.below(3), 31);
    int doubles = hits * (16 + rnd.below(9)) / 100;
    int singles = std::max(hits - hr - triples - doubles, 0);
    int walks = std::min(ab * (3 + p.reaction * 2 + rnd.below(4)) / 100, 255);
    int strikeouts =
        std::clamp(ab * (16 + p.power * 2 - p.contact * 2 + rnd.below(6)) / 100, 5, 255);
    int stolen = p.speed * p.speed * ab / 600 + rnd.below(3);
    int caught = std::min(stolen / 3 + rnd.below(3), 63);
    uint16_t *b = p.batting;
    b[DBBAT_GAMES] = (uint16_t)games;
    b[DBBAT_ATBATS] = (uint16_t)ab;
    b[DBBAT_SINGLES] = (uint16_t)singles;
    b[DBBAT_DOUBLES] = (uint16_t)doubles;
    b[DBBAT_TRIPLES] = (uint16_t)triples;
    b[DBBAT_HOMERUNS] = (uint16_t)hr;
    b[DBBAT_WALKS] = (uint16_t)walks;
    b[DBBAT_SACFLIES] = (uint16_t)(rnd.below(3) + ab / 120);
    b[DBBAT_STRIKEOUTS] = (uint16_t)strikeouts;
    b[DBBAT_RUNS] = (uint16_t)std::min((hits + walks) * (30 + p.speed * 3) / 100, 255);
    b[DBBAT_RBI] = (uint16_t)std::min(hits * (20 + p.power * 4) / 100 + hr, 255);
    b[DBBAT_STOLEN] = (uint16_t)stolen;
    b[DBBAT_CAUGHT] = (uint16_t)caught;

    // Fielding figures per game at the position: putouts and assists in
    // tenths, errors over the season. Shortstops' assists may pass the 511
    // that the counter holds.
    struct FIELDING {
        int putouts, assists, errors;
    };
    static const FIELDING BYPOSITION[10] = {
        {70, 5, 10}, {1, 1, 2},  {90, 5, 8}, {20, 30, 14}, {17, 32, 20},
        {7, 20, 18}, {21, 1, 5}, {27, 1, 4}, {21, 1, 6},   {0, 0, 0},
    };
    const FIELDING &f = BYPOSITION[pos];
    b[DBBAT_PUTOUTS] = (uint16_t)(games * f.putouts / 10 + rnd.below(30));
    b[DBBAT_ASSISTS] = (uint16_t)(games * f.assists / 10 + rnd.below(30));
    b[DBBAT_ERRORS] = (uint16_t)(f.errors * (9 - p.fielding) * games / 600 + rnd.below(5));
}

// Pitchers by role. The arm is how hard he throws, the poise his control
// (at the simulator's count 4 walks the most, 5 fewer, 6 fewer still), the
// glove his fielding. Pitch 1 is the fastball, which everyone throws; of
// pitches 2-7 a starter throws three and a reliever two, the others not at
// all (0); the knuckleball (pitch 8) is a rare pitcher's own. An All-Star
// throws one harder and each of his pitches one better. The pitcher's score
// that the simulator sets against the batter's sums his pitches, so a
// pitcher rated well in all eight would strike out a third of the league.
enum PITCHER_ROLE { ROLE_STARTER, ROLE_RELIEVER, ROLE_CLOSER };
struct ROLE_MEANS {
    int arm, poise, glove, fastball, others, otherpitches;
};
const ROLE_MEANS ROLEMEANS[3] = {
    {4, 5, 3, 4, 2, 3}, // starter
    {4, 5, 3, 4, 2, 2}, // reliever
    {6, 5, 3, 6, 4, 2}, // closer
};
constexpr int KNUCKLEBALLERS = 40; // one pitcher in forty

// A pitcher's score as the quick simulator reckons it, for his figures.
int pitcherscore(const DB_PLAYER &p)
{
    int score = p.arm * 4 + (p.field1 * 8 - 32) + p.fielding / 2 + p.pitch[0] * 2;
    for (int i = 1; i < 8; i++)
        score += p.pitch[i];
    return std::max(score, 0);
}

void makepitcher(RANDOM &rnd, DB_PLAYER &p, int id, int star, int role, int league)
{
    const ROLE_MEANS &m = ROLEMEANS[role];
    p.position = POS_P;
    p.armslot = rnd.below(8);
    p.stamina = role == ROLE_STARTER ? rnd.range(5, 7) : role == ROLE_CLOSER ? 2 : rnd.range(1, 3);
    p.arm = drawrating(rnd, m.arm + star);
    // Poise 0-2 would walk or strike out every count and 0 hit every
    // batter: no pitcher of the league is that wild. Each step of poise
    // is worth two of arm in the pitcher's score, so it spreads by one.
    p.field1 = std::clamp(m.poise + rnd.below(2) + rnd.below(2) - 1, 3, 7);
    p.fielding = drawrating(rnd, m.glove);
    p.pitch[0] = drawrating(rnd, m.fastball + star, 2);
    std::fill(p.pitch + 1, p.pitch + 8, 0);
    for (int n = 0; n < m.otherpitches;) {
        int k = rnd.range(1, 6);
        if (p.pitch[k]) continue;
        p.pitch[k] = drawrating(rnd, m.others + star, 1);
        n++;
    }
    if (rnd.below(KNUCKLEBALLERS) == 0) {
        p.pitch[7] = rnd.range(5, 7);
        p.pitch[0] = std::min(p.pitch[0], 3);
    }
    p.contact = drawrating(rnd, 0);
    p.eye = drawrating(rnd, 1);
    p.power = drawrating(rnd, 0);
    p.speed = drawrating(rnd, 2);
    p.reaction = drawrating(rnd, 3);
    p.dbrating[1] = std::clamp((p.contact + p.power + p.eye) / 3 + rnd.range(-1, 1), 0, 7);
    p.dbrating[0] = std::clamp(3 + (p.age - 24) / 4 + star + rnd.range(-1, 1), 0, 7);
    p.throws = rnd.chance(30);

    int outs = role == ROLE_STARTER  ? rnd.range(450, 700)
               : role == ROLE_CLOSER ? rnd.range(180, 250)
                                     : rnd.range(120, 270);
    for (const FIXED_FIGURE &f : BOUNDARYOUTS)
        if (f.id == id) outs = f.figure;
    int score = pitcherscore(p);
    int era = std::clamp(430 - (score - 42) * 6 + rnd.below(80) - 40, 180, 800); // per hundred
    uint16_t *q = p.pitching;
    int quality = std::clamp((score - 30) / 5, 0, 6);
    q[DBPIT_OUTS] = (uint16_t)outs;
    q[DBPIT_EARNEDRUNS] = (uint16_t)(outs * era / 2700);
    q[DBPIT_WINS] =
        (uint16_t)(role == ROLE_STARTER ? rnd.range(4, 12) + quality : rnd.range(0, 8));
    q[DBPIT_LOSSES] =
        (uint16_t)(role == ROLE_STARTER ? rnd.range(5, 16) - quality / 2 : rnd.range(0, 7));
    q[DBPIT_SAVES] = (uint16_t)(role == ROLE_CLOSER ? rnd.range(20, 48)
                                : rnd.chance(20)    ? rnd.range(1, 5)
                                                    : 0);
    q[DBPIT_STRIKEOUTS] = (uint16_t)(outs * (12 + p.arm * 2 + p.pitch[0] + rnd.below(6)) / 100);
    q[DBPIT_WALKS] = (uint16_t)std::min(outs * (6 + (p.field1 == 4) * 5 + (p.field1 == 5) * 3 +
                                                (p.field1 == 6) + rnd.below(6)) /
                                            100,
                                        255);

    // League-1 pitchers bat; league-0 teams use the DH.
    uint16_t *b = p.batting;
    b[DBBAT_GAMES] = (uint16_t)(role == ROLE_STARTER ? rnd.range(28, 35) : rnd.range(40, 75));
    int ab = league == 1 ? (role == ROLE_STARTER ? rnd.range(40, 80) : rnd.below(6)) : 0;
    int hits = ab * (80 + rnd.below(100)) / 1000;
    b[DBBAT_ATBATS] = (uint16_t)ab;
    b[DBBAT_SINGLES] = (uint16_t)hits;
    b[DBBAT_STRIKEOUTS] = (uint16_t)(ab * 35 / 100);
    b[DBBAT_PUTOUTS] = (uint16_t)rnd.below(20);
    b[DBBAT_ASSISTS] = (uint16_t)rnd.below(40);
    b[DBBAT_ERRORS] = (uint16_t)rnd.below(4);
}

// Numbers 0-99 without repeats inside a team, and now and then "00".
void givenumbers(RANDOM &rnd, std::vector<DB_PLAYER> &players, int team)
{
    std::vector<int> numbers;
    for (int n = 0; n < 100; n++)
        numbers.push_back(n);
    if (team % 7 == 3) numbers[0] = 127;
    for (int i = (int)numbers.size() - 1; i > 0; i--)
        std::swap(numbers[(size_t)i], numbers[(size_t)rnd.below(i + 1)]);
    int next = 0;
    for (const int16_t id : defaultrosters.team[team].ids)
        if (id >= 0) players[(size_t)id].uniform = numbers[(size_t)next++];
}

} // namespace

PLAYER_DB_REC dbrecord(const DB_PLAYER &p)
{
    PLAYER_DB_REC r{};
    int weight = std::clamp(p.weight, 100, 355);
    struct {
        DB_FIELD field;
        int value;
    } fields[] = {
        {DBF_BIRTHDAY, p.birthday},
        {DBF_BIRTHMONTH, p.birthmonth},
        {DBF_BIRTHYEAR, p.birthyear},
        {DBF_WEIGHT, weight & 255},
        {DBF_HEIGHT, p.height},
        {DBF_PRO, p.pro},
        {DBF_UNIFORM, p.uniform},
        {DBF_BATS, p.bats},
        {DBF_POSITION, p.position},
        {DBF_SKIN, p.skin},
        {DBF_THROWS, p.throws},
        {DBF_AGE, p.age},
        {DBF_CONTACT, p.contact},
        {DBF_EYE, p.eye},
        {DBF_POWER, p.power},
        {DBF_BATFLAG, p.batflag},
        {DBF_ARM, p.arm},
        {DBF_FIELD1, p.field1},
        {DBF_FIELDING, p.fielding},
        {DBF_SPEED, p.speed},
        {DBF_REACTION, p.reaction},
        {DBF_DBRATING1, p.dbrating[0]},
        {DBF_DBRATING2, p.dbrating[1]},
        {DBF_ARMSLOT, p.armslot},
        {DBF_STAMINA, p.stamina},
        {DBF_PITCH1, p.pitch[0]},
        {DBF_PITCH2, p.pitch[1]},
        {DBF_PITCH3, p.pitch[2]},
        {DBF_PITCH4, p.pitch[3]},
        {DBF_PITCH5, p.pitch[4]},
        {DBF_PITCH6, p.pitch[5]},
        {DBF_PITCH7, p.pitch[6]},
        {DBF_PITCH8, p.pitch[7]},
        {DBF_TEAM, p.team},
    };
    for (const auto &f : fields)
        SetDbField(r, f.field, (uint32_t)f.value);
    std::memcpy(r.batting, p.batting, sizeof r.batting);
    std::memcpy(r.pitching, p.pitching, sizeof r.pitching);
    r.speech = p.speech;
    r.stance = p.stance;
    r.hair = p.hair;
    r.cardflag = p.cardflag;
    std::strncpy(r.name, p.name.c_str(), sizeof r.name - 1);
    return r;
}

std::vector<uint8_t> playerdbbytes(const std::vector<DB_PLAYER> &players)
{
    std::vector<uint8_t> bytes(players.size() * sizeof(PLAYER_DB_REC));
    for (size_t i = 0; i < players.size(); i++) {
        PLAYER_DB_REC r = dbrecord(players[i]);
        std::memcpy(bytes.data() + i * sizeof r, &r, sizeof r);
    }
    return bytes;
}

std::vector<DB_PLAYER> makeleague(uint32_t seed)
{
    RANDOM rnd{seed};
    std::vector<DB_PLAYER> players((size_t)NUMDBPLAYERS);
    std::set<std::string> used;
    for (const FIXED_NAME &f : FIXEDNAMES)
        used.insert(f.name);
    for (int team = 0; team < NUMLEAGUETEAMS; team++) {
        const DEFAULT_RANGE &r = DEFAULTRANGES[team];
        int league = team < 14 ? 0 : 1;
        // Each club lifts or lowers about half of its regulars.
        int lift = rnd.range(-1, 1);
        int bench = 0;
        for (int id = r.firstpitcher; id <= r.lastplayer; id++) {
            if (id > r.lastpitcher && id < r.firstplayer) id = r.firstplayer;
            DB_PLAYER &p = players[(size_t)id];
            p.team = team;
            p.speech = (uint16_t)(id + 1);
            p.age = rnd.chance(15) ? rnd.range(21, 24) : rnd.range(24, 38);
            makebirth(rnd, p);
            int star = allstarslot(id) >= 0;
            if (id <= r.lastpitcher) {
                int index = id - r.firstpitcher;
                int role = index < 5 ? ROLE_STARTER : id == r.lastpitcher ? ROLE_CLOSER
                                                                          : ROLE_RELIEVER;
                makepitcher(rnd, p, id, star, role, league);
            } else {
                p.position = chooseposition(team, id, bench);
                int regular = star || lineupplace(team, id) >= 0;
                int grade = star ? GRADE_STAR : regular ? GRADE_REGULAR : GRADE_BENCH;
                makebatter(rnd, p, id, grade, regular && rnd.chance(50) ? lift : 0,
                           lineupplace(team, id));
            }
        }
        givenumbers(rnd, players, team);
    }
    for (int id = 0; id < NUMDBPLAYERS; id++)
        players[(size_t)id].name = makename(rnd, id, used);
    players[HEAVYPLAYER].weight = 355;
    return players;
}

int writeleague(const std::string &path, uint32_t seed)
{
    return writehostfile(path, playerdbbytes(makeleague(seed)));
}
