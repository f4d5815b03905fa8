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
    // A 0-7 rating around a mean: most players near it, a few far off.
    int rating(int mean)
    {
        int r = mean + below(3) + below(3) + below(3) - 3;
        return std::clamp(r, 0, 7);
    }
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

void makebatter(RANDOM &rnd, DB_PLAYER &p, int id, int mean, int regular)
{
    int pos = p.position;
    int middle = pos == POS_C || pos == POS_SS || pos == POS_2B;
    p.contact = rnd.rating(mean);
    p.eye = rnd.rating(mean);
    p.power = rnd.rating(mean - middle);
    p.speed = rnd.rating(pos == POS_CF || pos == POS_SS || pos == POS_2B ? mean + 1 : mean - 1);
    p.arm = rnd.rating(pos == POS_C || pos == POS_RF || pos == POS_SS || pos == POS_3B ? mean + 1
                                                                                       : mean - 1);
    for (int *f : {&p.field1, &p.fielding, &p.reaction})
        *f = rnd.rating(pos == POS_DH ? mean - 2 : mean);
    p.dbrating[0] = rnd.rating(mean);
    p.dbrating[1] = std::clamp((p.contact + p.power) / 2 + rnd.range(-1, 1), 0, 7);
    p.batflag = p.contact >= 5;
    p.throws = (pos == POS_1B || pos >= POS_LF) && rnd.chance(20);

    int games = regular ? rnd.range(130, 162) : rnd.range(40, 110);
    int ab = regular ? rnd.range(470, 640) : rnd.range(60, 320);
    for (const FIXED_FIGURE &f : BOUNDARYATBATS)
        if (f.id == id) ab = f.figure;
    int avg = 200 + p.contact * 18 + rnd.below(30); // per thousand
    int hits = ab * avg / 1000;
    int hr = std::min((p.power * 6 + rnd.below(8)) * ab / 600, hits / 3);
    int triples = std::min(p.speed * ab / 600 + rnd.below(3), 31);
    int doubles = hits * (16 + rnd.below(9)) / 100;
    int singles = std::max(hits - hr - triples - doubles, 0);
    int walks = std::min(ab * (6 + p.eye * 2 + rnd.below(4)) / 100, 255);
    int strikeouts = std::clamp(ab * (10 + p.power * 2 - p.contact + rnd.below(8)) / 100, 5, 255);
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
    b[DBBAT_ERRORS] = (uint16_t)(f.errors * games / 150 + rnd.below(5));
}

void makepitcher(RANDOM &rnd, DB_PLAYER &p, int id, int mean, int role, int league)
{
    // role: 0 starter, 1 reliever, 2 closer
    p.position = POS_P;
    p.armslot = rnd.rating(mean);
    p.stamina = role == 0 ? rnd.range(5, 7) : role == 2 ? 2 : rnd.range(1, 3);
    for (int &r : p.pitch)
        r = rnd.rating(mean);
    p.contact = rnd.rating(1);
    p.eye = rnd.rating(1);
    p.power = rnd.rating(1);
    p.speed = rnd.rating(2);
    p.arm = rnd.rating(5);
    for (int *f : {&p.field1, &p.fielding, &p.reaction})
        *f = rnd.rating(3);
    p.dbrating[0] = rnd.rating(mean);
    p.dbrating[1] = rnd.rating(mean);
    p.throws = rnd.chance(30);

    int outs = role == 0   ? rnd.range(450, 700)
               : role == 2 ? rnd.range(180, 250)
                           : rnd.range(120, 270);
    for (const FIXED_FIGURE &f : BOUNDARYOUTS)
        if (f.id == id) outs = f.figure;
    int quality = (p.pitch[0] + p.pitch[1] + p.pitch[2] + p.pitch[3]) / 4;
    int era = 250 + (7 - quality) * 40 + rnd.below(80); // per hundred
    uint16_t *q = p.pitching;
    q[DBPIT_OUTS] = (uint16_t)outs;
    q[DBPIT_EARNEDRUNS] = (uint16_t)(outs * era / 2700);
    q[DBPIT_WINS] = (uint16_t)(role == 0 ? rnd.range(4, 12) + quality : rnd.range(0, 8));
    q[DBPIT_LOSSES] = (uint16_t)(role == 0 ? rnd.range(5, 16) - quality / 2 : rnd.range(0, 7));
    q[DBPIT_SAVES] = (uint16_t)(role == 2        ? rnd.range(20, 48)
                                : rnd.chance(20) ? rnd.range(1, 5)
                                                 : 0);
    q[DBPIT_STRIKEOUTS] = (uint16_t)(outs * (15 + p.pitch[0] * 3 + rnd.below(6)) / 100);
    q[DBPIT_WALKS] = (uint16_t)std::min(outs * (8 + rnd.below(6)) / 100, 255);

    // League-1 pitchers bat; league-0 teams use the DH.
    uint16_t *b = p.batting;
    b[DBBAT_GAMES] = (uint16_t)(role == 0 ? rnd.range(28, 35) : rnd.range(40, 75));
    int ab = league == 1 ? (role == 0 ? rnd.range(40, 80) : rnd.below(6)) : 0;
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
        // Each club is a little better or worse than the next.
        int strength = rnd.range(3, 4);
        int bench = 0;
        for (int id = r.firstpitcher; id <= r.lastplayer; id++) {
            if (id > r.lastpitcher && id < r.firstplayer) id = r.firstplayer;
            DB_PLAYER &p = players[(size_t)id];
            p.team = team;
            p.speech = (uint16_t)(id + 1);
            p.age = rnd.chance(15) ? rnd.range(21, 24) : rnd.range(24, 38);
            makebirth(rnd, p);
            int star = allstarslot(id) >= 0;
            int mean = star ? 6 : strength;
            if (id <= r.lastpitcher) {
                int index = id - r.firstpitcher;
                int role = index < 5 ? 0 : id == r.lastpitcher ? 2 : 1;
                makepitcher(rnd, p, id, mean, role, league);
            } else {
                p.position = chooseposition(team, id, bench);
                int regular = star || lineupplace(team, id) >= 0;
                makebatter(rnd, p, id, regular ? mean : std::min(mean, 3), regular);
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
