// simulate.cpp - the quick game simulator (see simulate.h).
//
// Every random number is the shared generator's, taken as its low 15 bits.
#include "simulate.h"
#include "lineupchg.h"
#include "cmn/debug.h"
#include "game/game.h"
#include "game/random.h"
#include "rules/injury.h"
#include "rules/stats.h"

// Zero-initialised, so both hooks stay null until the program fills them; SimulateGame and
// SimulateHalfInning test each one before calling it.
SIM_HOOKS simhooks;

namespace
{

// The simulator's tables name the ratings by the places of the data base's
// record; these are the fields of the attribute words they are copied to
// (the match reads the same bits as other ratings).
constexpr ATTR_FIELD SR_ARM = AF_CONTACT;     // word 1 bits 27-29
constexpr ATTR_FIELD SR_CONTACT = AF_EYE;     // word 2 bits 0-2
constexpr ATTR_FIELD SR_POWER = AF_POWER;     // word 2 bits 3-5
constexpr ATTR_FIELD SR_SPEED = AF_ARM;       // word 2 bits 7-9
constexpr ATTR_FIELD SR_FIELD1 = AF_FIELD1;   // word 2 bits 10-12
constexpr ATTR_FIELD SR_FIELD2 = AF_FIELDING; // word 2 bits 13-15
constexpr ATTR_FIELD SR_FIELD3 = AF_SPEED;    // word 2 bits 16-18
constexpr ATTR_FIELD SR_FIELD4 = AF_REACTION; // word 2 bits 19-21

// Runner slots: 0 holds the batter, 1-3 the bases, and 4 a runner crossing home. AdvanceRunners
// shifts slots upward and ScoreRunner empties slot 4.
constexpr int32_t SLOT_BATTER = 0, SLOT_CROSSING = 4;
constexpr int32_t OUTS = 2, STRIKES = 0, BALLS = 1; // places of game.count
// Taken off the pitcher's stamina in battersup each time a batter comes up, stopping at 0.
constexpr int32_t STAMINAPERBATTER = 6;
constexpr int32_t LINE_RUNS = 0, LINE_HITS = 1, LINE_ERRORS = 2;

// Indexed as game.players is, 0-19 over both sides. battersup sets a batter's flag, fieldingerror
// clears it, and ScoreRunner charges an earned run only while it is set.
uint8_t earned[20]; // by player index: the runner's runs are earned

// 0-32767, so chance(below) succeeds with odds below/32768: 16383 is about one in two, 3276 about
// one in ten.
uint32_t rnd()
{
    return NextRandom() & 0x7FFF;
}

// 0-999, the draw that the bands and thresholds of the plate appearance are measured against.
int32_t rnd1000()
{
    return (int32_t)(rnd() % 1000);
}

// A random number below 32768 under the limit: "percent" draws.
int chance(uint32_t below)
{
    return rnd() < below;
}

// The player's place in game.players, found by pointer difference, so it is meaningful only for a
// pointer into that array.
int32_t index(const FIELD_PLAYER *p)
{
    return (int32_t)(p - game.players);
}

int32_t sideof(const FIELD_PLAYER *p)
{
    return (p->bits & PB_TEAM) ? 1 : 0;
}

// A null player or a missing attribute record reads as 0, the lowest rating.
uint32_t attr(const FIELD_PLAYER *p, ATTR_FIELD f)
{
    return p && p->attr ? GetAttr(*p->attr, f) : 0;
}

// The side's staff entry for the player's roster slot: null when the slot is past the roster or
// the index table holds no staff place (STAFFSIZE or more) for that slot.
PITCHER_ATTR *pitcherattr(const FIELD_PLAYER *p)
{
    if (!p) return nullptr;
    int32_t side = sideof(p), slot = (int32_t)(p->bits & PB_SLOT);
    if (slot >= ROSTERSIZE) return nullptr;
    uint8_t idx = game.pitchidx[side][slot];
    return idx < STAFFSIZE ? &game.pitchers[side][idx] : nullptr;
}

// The fielding side is the one not batting, and each side owns ten entries. With side 0 batting,
// position p is players[10 + p].
FIELD_PLAYER *fielder(int32_t position)
{
    return &game.players[(1 - game.batside) * 10 + position];
}

// Outs stop at three. The extra outs that a double-play ball calls for after the third are neither
// counted nor credited to the pitcher.
void out(FIELD_PLAYER *pitcher)
{
    if (game.count[OUTS] >= 3) return;
    game.count[OUTS]++;
    AddPitchingStat(pitcher, nullptr, PS_OUTS);
}

// Stops at 255 rather than wrapping.
void bumpline(int32_t side, int32_t which)
{
    if (game.linescore[side][which] < 255) game.linescore[side][which]++;
}

// The batter's base after the play's advances.
void removebatter(FIELD_PLAYER *batter)
{
    // Clears every slot that holds the batter, wherever hit and extrabase left him, so he is put
    // out at whatever base he reached.
    for (FIELD_PLAYER *&r : game.runners)
        if (r == batter) r = nullptr;
}

// Slot 0 is emptied before the out, so no later advance carries the batter onto a base.
void strikeout(FIELD_PLAYER *batter, FIELD_PLAYER *pitcher)
{
    AddBattingStat(batter, nullptr, BS_STRIKEOUTS);
    AddPitchingStat(pitcher, nullptr, PS_STRIKEOUTS);
    game.runners[SLOT_BATTER] = nullptr;
    out(pitcher);
}

// battersup already counted an at-bat, and a walk is not one, so it is taken back after the force.
void walk(FIELD_PLAYER *batter, FIELD_PLAYER *pitcher)
{
    AddBattingStat(batter, nullptr, BS_WALKS);
    AddPitchingStat(pitcher, nullptr, PS_WALKS);
    ForceAdvance(batter, pitcher);
    UndoAtBat(batter);
}

// Only the at-bat is undone and the runners forced; no walk or other stat is counted.
void hitbypitch(FIELD_PLAYER *batter, FIELD_PLAYER *pitcher)
{
    UndoAtBat(batter);
    ForceAdvance(batter, pitcher);
}

// A hit of 1-4 bases: every runner and the batter move up.
void hit(FIELD_PLAYER *batter, FIELD_PLAYER *pitcher, int32_t bases)
{
    // Indexed by bases 1-4; entry 0 is never read.
    static const int32_t HITSTAT[5] = {0, BS_SINGLES, BS_DOUBLES, BS_TRIPLES, BS_HOMERUNS};
    // The batter is passed so that the runs this hit drives in are credited to him as RBIs.
    AdvanceRunners(batter, pitcher, bases);
    AddBattingStat(batter, nullptr, HITSTAT[bases]);
    AddPitchingStat(pitcher, nullptr, PS_HITS);
    bumpline(game.batside, LINE_HITS);
}

// After the hit every runner takes one base more, the batter among them.
void extrabase(FIELD_PLAYER *pitcher)
{
    // No batter is passed, so runs that score on the extra base give nobody an RBI.
    AdvanceRunners(nullptr, pitcher, 1);
}

// The batter is credited with the hit, and everyone takes one base more; then he is taken off
// wherever he stands, counted caught and made an out. The other runners keep the extra base.
void thrownout(FIELD_PLAYER *batter, FIELD_PLAYER *pitcher, int32_t bases)
{
    hit(batter, pitcher, bases);
    extrabase(pitcher);
    removebatter(batter);
    AddBattingStat(batter, nullptr, BS_CAUGHT);
    out(pitcher);
}

// The count: walk, strikeout, hit batter, a ball to a fielder or a
// grounder decided by the pitcher's control and the batter's eye and arm;
// 0 when it leaves the ball in play.
int count(FIELD_PLAYER *batter, FIELD_PLAYER *pitcher)
{
    // q, e and a are read once. Each test below compares against these copies and uses the literal
    // values, so the order of the checks decides the outcome.
    uint32_t q = attr(pitcher, SR_FIELD1), e = attr(batter, SR_FIELD4), a = attr(batter, SR_ARM);
    if (q == 0) {
        hitbypitch(batter, pitcher);
        return 1;
    }
    if (q == 1 || q == 2) {
        (e >= 3 ? walk : strikeout)(batter, pitcher);
        return 1;
    }
    // 9830 is about 30% and 6553 about 20%. When that draw fails, play falls through to the rows
    // below.
    if (q == 4 && chance(9830)) {
        (e >= 2 ? walk : strikeout)(batter, pitcher);
        return 1;
    }
    if (q == 5 && chance(6553)) {
        (e >= 1 ? walk : strikeout)(batter, pitcher);
        return 1;
    }
    // The rows by the batter's eye, then by his arm: which random test,
    // and what it gives.
    struct ROW {
        uint32_t field, value, below;
        void (*then)(FIELD_PLAYER *, FIELD_PLAYER *);
    };
    // Rows are tried in order, and the first row whose field value matches and whose draw succeeds
    // ends the count. For example, e = 7 walks with odds 19660/32768, about 60%.
    static const ROW rows[] = {
        {SR_FIELD1, 6, 3276, walk},      {SR_FIELD4, 0, 16383, strikeout},
        {SR_FIELD4, 1, 8191, strikeout}, {SR_FIELD4, 2, 3276, strikeout},
        {SR_FIELD4, 3, 1638, strikeout}, {SR_FIELD4, 4, 1638, walk},
        {SR_FIELD4, 5, 4915, walk},      {SR_FIELD4, 6, 9830, walk},
        {SR_FIELD4, 7, 19660, walk},     {SR_ARM, 0, 22936, strikeout},
        {SR_ARM, 1, 16383, strikeout},
    };
    for (const ROW &r : rows) {
        // Selects which of the three copied ratings this row compares against.
        uint32_t v = r.field == SR_FIELD1 ? q : r.field == SR_FIELD4 ? e : a;
        if (v == r.value && chance(r.below)) {
            r.then(batter, pitcher);
            return 1;
        }
    }
    // Indexed by arm 2-4 (entries 0-1 unused). Arm 2 enters this branch about 40% of the time, and
    // then splits evenly between a ground ball and a strikeout.
    static const uint32_t GROUNDORK[5] = {0, 0, 13106, 9830, 6553}; // arm 2-4
    if (a >= 2 && a <= 4 && chance(GROUNDORK[a])) {
        if (chance(16383))
            FieldGroundBall(pitcher);
        else
            strikeout(batter, pitcher);
        return 1;
    }
    // Arm 5 enters about 10% of the time and arm 6 about 5%. Then 10813/32768, about a third, is a
    // ground ball and the rest a ball to a fielder.
    if ((a == 5 && chance(3276)) || (a == 6 && chance(1638))) {
        if (chance(10813))
            FieldGroundBall(pitcher);
        else
            FieldBallToFielder(pitcher);
        return 1;
    }
    return 0;
}

// The fielder by a random number of 1000 against the upper ends of bands.
struct BAND {
    // Inclusive upper end of the band within 0-999.
    int32_t last;
    uint8_t position;
};

// Returns the first band whose end is at or above the draw; for example, 300 in the ground-ball
// table falls in 64-351, second base. The return after the loop serves a table whose last end is
// below 999.
FIELD_PLAYER *pickfielder(const BAND *bands, int n)
{
    int32_t a = rnd1000();
    for (int i = 0; i < n; i++)
        if (a <= bands[i].last) return fielder(bands[i].position);
    return fielder(bands[n - 1].position);
}

// An error by the fielder: charged, counted on the line, and everybody
// (the batter too, his runs now unearned) takes a base.
int fieldingerror(FIELD_PLAYER *f, FIELD_PLAYER *pitcher, int32_t limit)
{
    // The error happens when the 15-bit draw is at most limit, so the odds are (limit + 1)/32768.
    if ((int32_t)rnd() > limit) return 0;
    AddBattingStat(f, nullptr, BS_ERRORS);
    bumpline(1 - game.batside, LINE_ERRORS);
    // The batter now reaches base on the error, so any run he scores is unearned.
    if (game.runners[SLOT_BATTER]) SetSimEarned(game.runners[SLOT_BATTER], 0);
    AdvanceRunners(nullptr, pitcher, 1);
    return 1;
}

int groundball(FIELD_PLAYER *pitcher)
{
    static const BAND bands[] = {{63, POS_1B},  {351, POS_2B}, {574, POS_3B}, {926, POS_SS},
                                 {932, POS_CF}, {942, POS_RF}, {989, POS_C},  {999, POS_P}};
    FIELD_PLAYER *f = pickfielder(bands, 8);
    // A fielding rating of 7 gives 82 (about 0.25%); a rating of 0 gives 4667 (about 14%).
    int32_t limit = (7 - (int32_t)attr(f, SR_FIELD2)) * 655 + 82;
    // Even on an error an out is counted. The return of 1 tells FieldDoublePlayBall to stop there.
    if (fieldingerror(f, pitcher, limit)) {
        out(pitcher);
        return 1;
    }
    // The chosen fielder gets the assist and first base the putout, whoever fielded the ball.
    AddBattingStat(f, nullptr, BS_ASSISTS);
    AddBattingStat(fielder(POS_1B), nullptr, BS_PUTOUTS);
    game.runners[SLOT_BATTER] = nullptr;
    out(pitcher);
    return 0;
}

// Puts the batter in slot 0 with his runs earned, counts the at-bat (a walk or hit batter takes it
// back), clears the count and takes six from the pitcher's stamina (4 becomes 0).
void battersup(FIELD_PLAYER *batter, FIELD_PLAYER *pitcher)
{
    game.runners[SLOT_BATTER] = batter;
    SetSimEarned(batter, 1);
    AddBattingStat(batter, nullptr, BS_ATBATS);
    NotePlayerAppeared(batter);
    game.count[STRIKES] = game.count[BALLS] = 0;
    if (PITCHER_ATTR *p = pitcherattr(pitcher))
        p->stamina = (uint8_t)(p->stamina > STAMINAPERBATTER ? p->stamina - STAMINAPERBATTER : 0);
}

int homeleadsinlast()
{
    // True from the last scheduled inning onward whenever home is ahead. It ends the game early,
    // skips the home half, and stops runs from counting.
    return game.inning >= game.schedinnings &&
           game.linescore[SIDE_HOME][LINE_RUNS] > game.linescore[SIDE_AWAY][LINE_RUNS];
}

// The side's pitcher with the most outs of this game, the first of equals.
int32_t pitcherofrecord(int32_t side)
{
    // Because of the strict greater-than, the first pitcher among those tied on outs is kept. The
    // result is -1 only when no entry has more than -1 outs.
    int32_t best = -1, most = -1;
    for (int32_t idx = 0; idx < STAFFSIZE; idx++) {
        int32_t outs = game.pitchbox[side][idx].stats[BOX_GAME].outs;
        if (outs > most) {
            most = outs;
            best = idx;
        }
    }
    return best;
}

void progress(int32_t stage)
{
    // Stage 0 starts each inning from the second, 1 follows each half inning, and 2 ends the game.
    if (game.simprogress) game.simprogress(stage);
}

} // namespace

int SimEarned(const FIELD_PLAYER *player)
{
    int32_t i = index(player);
    // An index outside 0-19 reads as unearned.
    return i >= 0 && i < 20 ? earned[i] : 0;
}

void SetSimEarned(const FIELD_PLAYER *player, int e)
{
    int32_t i = index(player);
    if (i >= 0 && i < 20) earned[i] = e ? 1 : 0;
}

FIELD_PLAYER *GetBatterAt(int32_t side, int32_t ahead)
{
    side &= 1;
    // Wraps modulo 9 and corrects a negative remainder: place 8 ahead 2 is 1, and place 0 ahead -1
    // is 8.
    int32_t place = (game.ctl.battingorder[side] + ahead) % 9;
    if (place < 0) place += 9;
    int32_t code = game.lineup[side][place];
    // With the DH flag the pitcher's spot bats the DH, and any code past POS_DH is read as the DH
    // as well.
    if (code == POS_P && (gv.flags & GVF_DH)) code = POS_DH;
    if (code > POS_DH) code = POS_DH;
    return &game.players[side * 10 + code];
}

int32_t SimBatterScore(const FIELD_PLAYER *b)
{
    // Each database rating adds rating*2-8, so a rating of 4 is neutral. Power weighs 4, arm and
    // contact 2, and SR_FIELD4 1.
    return (int32_t)(attr(b, SR_POWER) * 4 + attr(b, SR_ARM) * 2 + attr(b, SR_CONTACT) * 2 +
                     attr(b, SR_FIELD4)) +
           ((int32_t)attr(b, AF_DBRATING1) * 2 - 8) + ((int32_t)attr(b, AF_DBRATING2) * 2 - 8);
}

int32_t SimPitcherScore(const FIELD_PLAYER *p)
{
    // SR_FIELD1 adds rating*8-32, which is neutral at 4. With the staff record found, the first
    // pitch field counts double and pitches 2-8 once each. The total is never below 0.
    int32_t score = (int32_t)attr(p, SR_SPEED) * 4 + ((int32_t)attr(p, SR_FIELD1) * 8 - 32) +
                    (int32_t)attr(p, SR_FIELD2) / 2;
    if (const PITCHER_ATTR *pa = pitcherattr(p)) {
        score += (int32_t)GetPitcherField(*pa, PF_PITCH1) * 2;
        for (int f = PF_PITCH2; f <= PF_PITCH8; f++)
            score += (int32_t)GetPitcherField(*pa, (PITCHER_FIELD)f);
    }
    return score < 0 ? 0 : score;
}

int32_t SimHomeRunLimit(int32_t contact, int32_t power)
{
    static const int32_t LIMITS[10] = {1, 5, 25, 80, 225, 350, 450, 600, 720, 900};
    // For example, contact 7 and power 5 give k = 2 + 5 = 7, a limit of 600, so 601 of the 0-999
    // draws are home runs. k is clamped to 0-9.
    int32_t k = (contact + 1) / 4 + power;
    return LIMITS[k < 0 ? 0 : k > 9 ? 9 : k];
}

void ResetSimGame()
{
    for (int side = 0; side < 2; side++) {
        game.linescore[side][LINE_RUNS] = 0;
        game.linescore[side][LINE_HITS] = 0;
        game.linescore[side][LINE_ERRORS] = 0;
        game.ctl.battingorder[side] = 0;
        for (uint8_t &r : game.runsbyinning[side])
            r = 0;
    }
    game.count[STRIKES] = game.count[BALLS] = game.count[OUTS] = 0;
    game.inning = 1;
    // For example, gv.innings 4 schedules 9 innings.
    game.schedinnings = (uint8_t)(2 * gv.innings + 1);
    game.batside = SIDE_AWAY;
}

void SimulateGame()
{
    ResetSimGame();
    for (;;) {
        // Checked at the top of each inning, after the increment, so a tied game plays on into
        // extra innings and a decided one stops once the scheduled innings are done.
        if (game.inning > game.schedinnings &&
            game.linescore[SIDE_HOME][LINE_RUNS] != game.linescore[SIDE_AWAY][LINE_RUNS])
            break;
        if (game.inning > SIMMAXINNINGS) {
            // No real game goes on this long: the ratings of the sides can
            // make every half inning endless, so the game stops here.
            printdebug("SimulateGame - stopped after %d innings at %d-%d\n", (int)SIMMAXINNINGS,
                       (int)game.linescore[SIDE_AWAY][LINE_RUNS],
                       (int)game.linescore[SIDE_HOME][LINE_RUNS]);
            break;
        }
        // No stage 0 before the first inning.
        if (game.inning >= 2) progress(0);
        game.batside = SIDE_AWAY;
        SimulateHalfInning();
        progress(1);
        // The home half is skipped when home already leads in the last inning or any later one.
        if (!homeleadsinlast()) {
            game.batside = SIDE_HOME;
            SimulateHalfInning();
            progress(1);
        }
        // The stop is polled once per full inning. Returning here skips the win, the loss, the
        // inning decrement and progress(2).
        if (simhooks.stoppressed && simhooks.stoppressed()) {
            game.matchstate = MATCH_ABORTED;
            return;
        }
        game.inning++;
    }
    int32_t home = game.linescore[SIDE_HOME][LINE_RUNS],
            away = game.linescore[SIDE_AWAY][LINE_RUNS];
    // A game still tied, such as one stopped at SIMMAXINNINGS, records neither a win nor a loss.
    if (home != away) {
        int32_t winner = home > away ? SIDE_HOME : SIDE_AWAY;
        int32_t w = pitcherofrecord(winner), l = pitcherofrecord(1 - winner);
        if (w >= 0) AddPitchingStat(nullptr, &game.pitchbox[winner][w], PS_WINS);
        if (l >= 0) AddPitchingStat(nullptr, &game.pitchbox[1 - winner][l], PS_LOSSES);
    }
    // The loop has already advanced past the last inning played, so this leaves game.inning on
    // that inning.
    game.inning--;
    progress(2);
}

void SimulateHalfInning()
{
    int32_t fside = 1 - game.batside;
    for (int32_t pos = POS_C; pos <= POS_RF; pos++)
        NotePlayerAppeared(&game.players[fside * 10 + pos]);
    // game.pitcher is read again before each batter, so a change made by the calls after a plate
    // appearance applies to the next batter.
    game.pitcher = &game.players[fside * 10 + POS_P];
    for (FIELD_PLAYER *&r : game.runners)
        r = nullptr;
    game.count[OUTS] = 0;
    for (int32_t batters = 0; game.count[OUTS] < 3; batters++) {
        if (simhooks.updatemusic) simhooks.updatemusic();
        // A home side that takes the lead in the last inning stops batting at once.
        if (game.batside == SIDE_HOME && homeleadsinlast()) break;
        if (batters >= SIMMAXBATTERS) {
            printdebug("SimulateHalfInning - ended after %d batters\n", (int)SIMMAXBATTERS);
            break;
        }
        FIELD_PLAYER *pitcher = game.pitcher;
        FIELD_PLAYER *batter = GetBatterAt(game.batside, 0);
        game.batter = batter;
        battersup(batter, pitcher);
        SimulatePlateAppearance(batter, pitcher);
        for (int32_t pos = POS_C; pos <= POS_RF; pos++) {
            // Each fielder rolls once per plate appearance: a draw of 0 or 1, each about 1 in
            // 3000, calls RollCollisionInjury with 2 or with 1.
            uint32_t r = rnd() % 3000;
            if (r == 0) RollCollisionInjury(&game.players[fside * 10 + pos], 2);
            if (r == 1) RollCollisionInjury(&game.players[fside * 10 + pos], 1);
        }
        ChooseReliefPitcher();
        SubstituteFielders();
        // The batting order moves on even after the third out, so the next inning starts with the
        // next batter.
        game.ctl.battingorder[game.batside] =
            (uint8_t)((game.ctl.battingorder[game.batside] + 1) % 9);
    }
}

void SimulatePlateAppearance(FIELD_PLAYER *batter, FIELD_PLAYER *pitcher)
{
    // With equal scores v runs from -20 to 979, and the first 141 values (-20 to 120) are
    // strikeouts. Each point the batter's score leads by moves v up 3.
    int32_t v = rnd1000() + 3 * (SimBatterScore(batter) - SimPitcherScore(pitcher)) - 20;
    if (v <= 120)
        strikeout(batter, pitcher);
    else if (v <= 130)
        FieldGroundBall(pitcher);
    else if (v <= 150)
        FieldBallToFielder(pitcher);
    else if (v <= 170)
        walk(batter, pitcher);
    else if (v <= 175)
        hitbypitch(batter, pitcher);
    else if (v <= 400) {
        if (!count(batter, pitcher)) ResolveBallInPlay(batter, pitcher);
    } else
        ResolveBallInPlay(batter, pitcher);
}

void ResolveBallInPlay(FIELD_PLAYER *batter, FIELD_PLAYER *pitcher)
{
    int32_t a = rnd1000(), b = rnd1000();
    int32_t contact = (int32_t)attr(batter, SR_CONTACT), power = (int32_t)attr(batter, SR_POWER);
    int32_t arm = (int32_t)attr(batter, SR_ARM);
    int32_t f3 = (int32_t)attr(batter, SR_FIELD3), f4 = (int32_t)attr(batter, SR_FIELD4);
    // a picks the kind of ball and b the success test within it. For example, contact 5 gives a
    // single when b <= 50, about 5% of the time.
    if (a <= 280) {
        if (b <= contact * 8 + 10)
            hit(batter, pitcher, 1);
        else
            FieldBallToFielder(pitcher);
    } else if (a <= 500) {
        if (b <= (power + f3) * 3 + 10)
            hit(batter, pitcher, 1);
        else
            FieldGroundBall(pitcher);
    } else if (a <= 635) {
        // A double-play ball needs a runner on some base; with the bases empty it is an ordinary
        // ground ball.
        if (game.runners[1] || game.runners[2] || game.runners[3])
            FieldDoublePlayBall(pitcher);
        else
            FieldGroundBall(pitcher);
    } else if (a <= 735) {
        if (b <= arm * 50 + 600)
            hit(batter, pitcher, 1);
        else
            FieldGroundBall(pitcher);
    } else if (a <= 815) {
        static const uint32_t PLAINSINGLE[5] = {0, 0, 31128, 21626, 10813}; // by F3 2-4
        // F3 0-1 is always a plain single. For F3 2-4 the odds are about 95%, 66% and 33%.
        if (f3 <= 1 || (f3 <= 4 && chance(PLAINSINGLE[f3]))) {
            hit(batter, pitcher, 1);
        } else if (b <= (3 * f3 + f4) * 25 + 150) {
            hit(batter, pitcher, 1);
            extrabase(pitcher);
            AddBattingStat(batter, nullptr, BS_STOLEN);
            if (chance(27851) && (int32_t)rnd() <= (2 * f3 + f4) * 1000)
                AdvanceRunnerFrom(batter, pitcher, 2);
        } else {
            thrownout(batter, pitcher, 1);
        }
    } else if (a <= 885) {
        // A double when b <= (F3 + power)*50 + 300, otherwise a single.
        hit(batter, pitcher, b <= (f3 + power) * 50 + 300 ? 2 : 1);
    } else if (a <= 895) {
        if (b <= (f3 + f4) * 20 + 500) {
            hit(batter, pitcher, 2);
            extrabase(pitcher);
            AddBattingStat(batter, nullptr, BS_STOLEN);
        } else {
            thrownout(batter, pitcher, 2);
        }
    } else if (a <= 904) {
        hit(batter, pitcher, b <= (power * 2 + f3) * 30 + 300 ? 3 : 1);
    } else {
        // A missed home run is a double for power 4 or more, otherwise a single.
        if (b <= SimHomeRunLimit(contact, power))
            hit(batter, pitcher, 4);
        else
            hit(batter, pitcher, power >= 4 ? 2 : 1);
    }
}

void FieldBallToFielder(FIELD_PLAYER *pitcher)
{
    static const BAND bands[] = {{100, POS_1B}, {204, POS_2B}, {244, POS_3B},
                                 {324, POS_SS}, {444, POS_LF}, {599, POS_CF},
                                 {719, POS_RF}, {997, POS_C},  {999, POS_P}};
    FIELD_PLAYER *f = pickfielder(bands, 9);
    // The limit runs from 82 (about 0.25%) at a rating of 7 to 1230 (about 3.8%) at 0. On an error
    // no out is made.
    int32_t limit = (7 - (int32_t)attr(f, SR_FIELD2)) * 164 + 82;
    if (fieldingerror(f, pitcher, limit)) return;
    AddBattingStat(f, nullptr, BS_PUTOUTS);
    game.runners[SLOT_BATTER] = nullptr;
    out(pitcher);
}

void FieldGroundBall(FIELD_PLAYER *pitcher)
{
    groundball(pitcher);
}

void FieldDoublePlayBall(FIELD_PLAYER *pitcher)
{
    // The ball to a fielder, the extra out and the ground ball each try an out, and a lead runner
    // is taken after them. out() stops the count at three, and an error on the ground ball ends
    // the play early.
    FieldBallToFielder(pitcher);
    out(pitcher);
    if (groundball(pitcher)) return;
    for (int32_t slot = SLOT_CROSSING; slot >= 1; slot--)
        if (game.runners[slot]) {
            game.runners[slot] = nullptr;
            out(pitcher);
            break;
        }
}

void AdvanceRunners(FIELD_PLAYER *batter, FIELD_PLAYER *pitcher, int32_t bases)
{
    // Moves everyone one slot per step and scores slot 4 after each step. For example, with a
    // runner on third and bases 2, the runner scores on step 1 and the batter reaches second.
    // bases 4 makes every run of a home run count.
    for (int32_t step = 0; step < bases; step++) {
        for (int32_t slot = SLOT_CROSSING; slot > SLOT_BATTER; slot--)
            game.runners[slot] = game.runners[slot - 1];
        game.runners[SLOT_BATTER] = nullptr;
        if (game.runners[SLOT_CROSSING]) ScoreRunner(batter, pitcher, bases == 4);
    }
}

void ForceAdvance(FIELD_PLAYER *batter, FIELD_PLAYER *pitcher)
{
    // Only forced runners move, checked from third base down. For example, with runners on first
    // and third, first goes to second and the batter to first, while third stays.
    FIELD_PLAYER **r = game.runners;
    if (r[1] && r[2] && r[3]) {
        r[4] = r[3];
        r[3] = nullptr;
    }
    if (r[1] && r[2] && !r[3]) {
        r[3] = r[2];
        r[2] = nullptr;
    }
    if (r[1] && !r[2]) {
        r[2] = r[1];
        r[1] = nullptr;
    }
    if (!r[1]) {
        r[1] = r[0];
        r[0] = nullptr;
    }
    ScoreRunner(batter, pitcher, 0);
}

void ScoreRunner(FIELD_PLAYER *batter, FIELD_PLAYER *pitcher, int32_t alwayscount)
{
    FIELD_PLAYER *runner = game.runners[SLOT_CROSSING];
    if (!runner) return;
    // Slot 4 is emptied before the walk-off test, so an uncounted run still leaves the bases.
    game.runners[SLOT_CROSSING] = nullptr;
    // A home run after the winning run still counts whole; any other run
    // of the home side once it leads in the last inning does not, and
    // credits nobody.
    if (game.batside == SIDE_HOME && homeleadsinlast() && !alwayscount) return;
    if (batter) AddBattingStat(batter, nullptr, BS_RBI);
    AddBattingStat(runner, nullptr, BS_RUNS);
    bumpline(game.batside, LINE_RUNS);
    // Runs by inning are kept only up to MAXINNINGS and stop at 255; the line-score total counts
    // on.
    if (game.inning <= MAXINNINGS && game.runsbyinning[game.batside][game.inning] < 255)
        game.runsbyinning[game.batside][game.inning]++;
    if (SimEarned(runner)) AddPitchingStat(pitcher, nullptr, PS_EARNEDRUNS);
}

void UndoAtBat(FIELD_PLAYER *batter)
{
    TakeBackBattingStat(batter, BS_ATBATS);
}

void AdvanceRunnerFrom(FIELD_PLAYER *batter, FIELD_PLAYER *pitcher, int32_t base)
{
    // Nothing happens unless base is 1-3, is occupied, and has an empty base ahead of it. The
    // stolen base goes to the batter argument, and a runner moved from third scores.
    if (base < 1 || base > 3 || !game.runners[base] || game.runners[base + 1]) return;
    game.runners[base + 1] = game.runners[base];
    game.runners[base] = nullptr;
    AddBattingStat(batter, nullptr, BS_STOLEN);
    ScoreRunner(nullptr, pitcher, 0);
}
