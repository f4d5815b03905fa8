// fieldpos.cpp - the field layout and the fielders' positioning: the
// standard spots, taking and leaving the field, the modes before a pitch,
// facing and the ready stance, covering the bases and the safe test.
#include "fieldpos.h"
#include "animeng.h"
#include "animev.h"
#include "movement.h"
#include "runners.h"
#include "game/ratings.h"
#include "cmn/debug.h"
#include "cmn/fixmath.h"
#include "game/game.h"
#include "game/random.h"

#include <cstring>

namespace
{

// clang-format off
// The layout at match start; the formations move the fielders' spots later.
const int32_t FIELDSPOTS[10][3] = {
    {48, 0, -48},     // catcher
    {-673, 0, 689},   // pitcher
    {-480, 0, 2000},  // first baseman
    {-1632, 0, 1568}, // second baseman
    {-2080, 0, 1024}, // shortstop
    {-2000, 0, 480},  // third baseman
    {-4400, 0, 1024}, // left field
    {-3280, 0, 3280}, // centre field
    {-1024, 0, 4400}, // right field
    {208, 0, -240},   // position 9
};
// Index 0 is the home team's dugout, index 1 the visitors'; dugoutexit spreads the home exit along
// x and the visitors' along z, while WalkOffAll sends players to these points unspread.
const int32_t DUGOUTS[2][3] = {{-480, 0, -480}, {480, 0, 480}}; // home, visitors
const int32_t DERBYSPOTS[2][3] = {{-272, 0, -272}, {272, 0, 272}};
const int32_t BATTERSPOTS[2][3] = {{-24, 0, -38}, {38, 0, 24}}; // right-, left-handed
// Home, first, second, third, then home plate itself.
const int32_t RUNBASES[5][3] = {{-16, 0, 16}, {-32, 0, 1424}, {-1424, 0, 1424}, {-1424, 0, 16}, {0, 0, 0}};
// Matches RUNBASES except at home, where the bag is the origin while the runner's point is (-16,
// 0, 16). Fielders are tested against these bags and the hold spots, and runners against RUNBASES.
const int32_t BAGS[5][3] = {{0, 0, 0}, {-32, 0, 1424}, {-1424, 0, 1424}, {-1424, 0, 16}, {0, 0, 0}};
const int32_t BACKUPS[5][3] = {{96, 0, -96}, {64, 0, 1520}, {-1520, 0, 1520}, {-1520, 0, -80}, {96, 0, -96}};
const int32_t UMPSPOTS[4][3] = {{96, 0, -96}, {139, 0, 1394}, {-1700, 0, 1500}, {-1394, 0, -139}};
// Each base's running point moved 64 or 96 units toward the next base.
const int32_t LEADSPOTS[3][3] = {{-96, 0, 1424}, {-1424, 0, 1328}, {-1360, 0, 16}};

// What a fielder gains in covering a base (home, first, second, third) by
// his position; base 4 is home again.
const int32_t coverbonus[4][9] = {
    {8, 4, 0, 0, 0, 0, 0, 0, 0},  // home: catcher, pitcher
    {0, 8, 8, -4, 0, 0, 0, 0, 0}, // first: pitcher, first baseman, second baseman
    {0, 0, 0, 8, 4, 0, 0, 0, 0},  // second: second baseman, shortstop
    {0, 0, 0, 0, 4, 8, 0, 0, 0},  // third: shortstop, third baseman
};
// clang-format on

constexpr int32_t ONBASE = 32;      // units in x and in z
// The spread drawn is (NextRandom() & 0x7FFF) % 400, so it is 0..399 units.
constexpr int32_t EXITSPREAD = 400; // dugout exits spread over this many units
// Added to the margin of whoever covers the base now, so a rival must beat his margin by more than
// 6 to be ranked ahead of him.
constexpr int32_t COVERERBONUS = 6; // a base's current coverer keeps it
// Animation ids shared with fielding.h: 44 is ANIM_READY, 60 ANIM_RECEIVE, 5 ANIM_CATCHERREADY, 77
// ANIM_PITCHERFOLLOW, 64 ANIM_JUMP and 62 ANIM_DIVE.
constexpr int16_t READYSTANCE = 44;
constexpr int16_t CATCHREADY = 60; // the receiver of a throw
constexpr int16_t CATCHERCROUCH = 5;
constexpr int16_t SETFORPITCH = 45;
constexpr int16_t WATCHBATTER = 46;
constexpr int16_t FIELDERIDLE = 48;
constexpr int16_t PITCHERIDLE = 77;
constexpr int16_t JUMPA = 64;
constexpr int16_t JUMPB = 62;
// A phase id, not an animation: GatherTeam compares it with game.phaseid.
constexpr int32_t CELEBRATE1 = 37;

void copypoint(int32_t *to, const int32_t *from)
{
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
}

// Both tables have the same N by the template, so the memcpy covers exactly N points of three
// coordinates.
template <int N> void copytable(int32_t (&to)[N][3], const int32_t (&from)[N][3])
{
    std::memcpy(to, from, sizeof to);
}

// A square test with reach included on each side, and height ignored: with reach 32, an offset of
// (32, -32) still counts as within.
int within(const int32_t *pos, const int32_t *point, int32_t reach)
{
    int32_t dx = pos[0] - point[0], dz = pos[2] - point[2];
    return dx >= -reach && dx <= reach && dz >= -reach && dz <= reach;
}

int samepoint(const int32_t *a, const int32_t *b)
{
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

int teamof(const FIELD_PLAYER *p)
{
    return (p->bits & PB_TEAM) ? 1 : 0;
}

// 1 only when the fielding side is the block starting at players[10]; with no fielding team it is
// 0. The result picks the dugout the fielders come out of.
int fieldingteam()
{
    return game.fieldteam && game.fieldteam == &game.players[10] ? 1 : 0;
}

// A team's dugout point with the random spread: along x for the home team,
// along z for the visitors.
void dugoutexit(int32_t team, int32_t *out)
{
    copypoint(out, game.dugouts[team]);
    // One draw is spent on every call, even when the caller discards the point.
    int32_t spread = (int32_t)((NextRandom() & 0x7FFF) % EXITSPREAD);
    out[team == 0 ? 0 : 2] += spread;
}

int runneron(int32_t base)
{
    return GetRunnerOnBase(base) != nullptr;
}

int islocked(const FIELD_PLAYER *p)
{
    return (p->anim.flags & FIG_LOCKED) != 0;
}

// The point near the gathering point a player makes for.
void gathertarget(int32_t *out)
{
    // A random point on a ring of radius 64..111 around the gathering point. The 16.16 sine and
    // cosine are multiplied by the radius and shifted down 16, and the height is copied unchanged.
    int32_t angle = (int32_t)(NextRandom() & 1023);
    int32_t radius = 64 + (int32_t)((NextRandom() & 0x7FFF) % 48);
    out[0] = game.gatherpoint[0] + (int32_t)((int64_t)getsin(angle) * radius >> 16);
    out[1] = game.gatherpoint[1];
    out[2] = game.gatherpoint[2] + (int32_t)((int64_t)getcos(angle) * radius >> 16);
}

// A player already on the field starts from where he stands; anyone else starts from a freshly
// spread exit of his own team's dugout.
void gatherstart(FIELD_PLAYER *p, int32_t *out)
{
    if (p->bits & PB_ONFIELD)
        copypoint(out, p->anim.pos);
    else
        dugoutexit(teamof(p), out);
}

void sendtogather(FIELD_PLAYER *p, const int32_t *start, const int32_t *target)
{
    SendPlayerTo(p, start, target, MOVE_GATHER);
    // Set after SendPlayerTo, so the ready stance is what stays queued, whatever that call left in
    // next.
    p->anim.next = READYSTANCE;
}

// The fielders' pitch stances: a random tempo each, 0 to 25 ticks a frame
// (0 moves a frame every step).
void fieldersstance(int16_t animation, int clearflags)
{
    for (int i = 0; i < 9; i++) {
        FIELD_PLAYER *f = game.fieldteam + i;
        // The catcher and the pitcher keep their own stances, and players still moving are left
        // alone.
        if (i == POS_C || i == POS_P || f->moveticks != 0) continue;
        f->anim.next = NOANIM;
        if (clearflags) f->anim.flags = 0;
        // Each player faces the batter, or keeps his direction when there is no batter.
        int32_t d = game.batter ? GetDirection(f->anim.pos, game.batter->anim.pos) : KEEPDIR;
        // The tempo is 5 x (0..5), giving one of 0, 5, 10, 15, 20 or 25.
        int32_t ticks = 5 * (int32_t)((NextRandom() & 0x7FFF) % 6);
        StartAnimation(&f->anim, animation, d, 0, ticks);
    }
}

} // namespace

// The rest of this file reads the game's copies rather than the constants, so formations can move
// spots during a match. The hold spots begin as the bags themselves.
void SetupFieldLayout()
{
    copytable(game.fieldspots, FIELDSPOTS);
    copytable(game.dugouts, DUGOUTS);
    copytable(game.derbyspots, DERBYSPOTS);
    copytable(game.batterspots, BATTERSPOTS);
    copytable(game.runbases, RUNBASES);
    copytable(game.bags, BAGS);
    copytable(game.holdspots, BAGS);
    copytable(game.backups, BACKUPS);
    copytable(game.umpspots, UMPSPOTS);
    copytable(game.leadspots, LEADSPOTS);
}

int32_t GetDirection(const int32_t *from, const int32_t *to)
{
    // Sectors of 128 angle units numbered 0..7, with 192 (a half sector plus a whole one) added
    // first. Angle 0 gives (0 + 192) >> 7 = 1, and angle 64 gives 256 >> 7 = 2.
    return ((getangle(to[0] - from[0], to[2] - from[2]) + 192) >> 7) & 7;
}

// Stops any move and drops the receiver mark. A throw's target takes the catching-ready animation
// and others the ready stance. The catcher crouches, and only when catcherset is raised are his
// flags cleared and EvCatcherStance hooked; the flag is used up here.
void SetReadyStance(FIELD_PLAYER *player, int32_t direction)
{
    FIELD_PLAYER *p = player;
    p->moveticks = 0;
    p->movestate = MOVE_STANDING;
    p->bits2 &= ~P2_RECEIVER;
    if (p->position != POS_C) {
        SetAnimation(&p->anim, p == game.throwto ? CATCHREADY : READYSTANCE, direction, 0);
        return;
    }
    if (!game.catcherset) {
        SetAnimation(&p->anim, CATCHERCROUCH, direction, 0);
        return;
    }
    p->anim.flags = 0;
    SetAnimation(&p->anim, CATCHERCROUCH, direction, 0);
    game.catcherset = 0;
    SetEventCallback(&p->anim, EvCatcherStance, 0);
}

void FaceTheBall(FIELD_PLAYER *player)
{
    SetReadyStance(player, GetDirection(player->anim.pos, game.ball.pos));
}

int32_t GetThrowSpeed(const FIELD_PLAYER *player)
{
    // With no player the speed is 24; otherwise it is 17 plus the arm rating.
    return player ? 17 + (int32_t)RatingArm(player->attr) : 24;
}

int32_t GetCoverBase(const FIELD_PLAYER *fielder)
{
    // Bases are tried 1..4 and the first match wins, so a fielder at home reports 4, never 0.
    for (int32_t b = 1; b <= 4; b++)
        if (within(fielder->anim.pos, game.bags[b], ONBASE) ||
            within(fielder->anim.pos, game.holdspots[b], ONBASE))
            return b;
    return NOBASE;
}

int IsSafeOnBase(const FIELD_PLAYER *runner)
{
    // lastbase also holds 6, 8 and 16 (leaving, gathered, none): no base.
    int32_t base = runner->lastbase;
    // Any lastbase outside 0..4 is treated as no base, and the runner is not safe.
    if (base < 0 || base >= 5) return 0;
    const int32_t *point = game.runbases[base];
    if (!within(runner->anim.pos, point, ONBASE)) return 0;
    // Two runners on one base: it belongs to the lead runner (the later
    // slot) unless he is forced on, then to the trailing one. (Giving it to
    // the trailing runner unless forced put out a batter who reached first
    // while the runner from first stood back on it.) A runner in no slot
    // counts as the trailing one.
    int mine = 4;
    for (int slot = 0; slot < 4; slot++)
        if (game.runners[slot] == runner) mine = slot;
    for (int slot = 0; slot < 4; slot++) {
        const FIELD_PLAYER *other = game.runners[slot];
        if (!other || other == runner) continue;
        // Only runners on the field and not out can share the base, and only when both have it as
        // lastbase and stand inside its square.
        if (!(other->bits & PB_ONFIELD) || (other->bits & PB_OUT)) continue;
        if (other->lastbase != base || !within(other->anim.pos, point, ONBASE)) continue;
        const FIELD_PLAYER *lead = slot > mine ? other : runner;
        // Unsafe when being the lead equals the lead being forced. This runner as an unforced lead
        // is safe, as a forced lead he is out; as the trailer he is safe only when the lead is
        // forced.
        if ((lead == runner) == ((lead->bits & PB_FORCED) != 0)) return 0;
    }
    return 1;
}

FIELD_PLAYER *NearestFielderTo(const int32_t *point)
{
    if (!game.fieldteam) return nullptr;
    FIELD_PLAYER *best = nullptr;
    // Strict less-than keeps the lowest position code on ties. Fielders off the field are measured
    // too, and none is returned beyond a length of 100000.
    int32_t bestlength = 100000;
    for (int i = 0; i < 9; i++) {
        FIELD_PLAYER *f = game.fieldteam + i;
        int32_t length = (int32_t)getlength2(f->anim.pos[0] - point[0], f->anim.pos[2] - point[2]);
        if (length < bestlength) {
            bestlength = length;
            best = f;
        }
    }
    return best;
}

void RankFieldersForBase(int32_t base, int32_t *order, int32_t *margin)
{
    if (base < 0 || base > 4) base = 0;
    // An out-of-range base becomes home. Base 4 uses home's bonus row, while the ticks are
    // measured to bags[4].
    int32_t row = base & 3; // base 4 is home
    for (int i = 0; i < 9; i++) {
        FIELD_PLAYER *f = game.fieldteam + i;
        order[i] = i;
        // Margin is bonus less ticks. At first base, the first baseman (bonus 8, 20 ticks) gets
        // -12 and the second baseman (bonus -4, 10 ticks) gets -14; if the second baseman is the
        // current coverer he rises to -8 and ranks ahead.
        margin[i] = coverbonus[row][i] - TicksToReach(f, game.bags[base]);
        if (f == game.coverers[row]) margin[i] += COVERERBONUS;
    }
    // order starts as position codes 0..8 and goes to sortdescending along with margin.
    sortdescending(9, margin, order);
}

void PositionFielders(int32_t mode)
{
    if (!game.fieldteam) return;
    for (int i = 0; i < 9; i++) {
        FIELD_PLAYER *f = game.fieldteam + i;
        // Players off the field, holding the ball, awaiting the throw, charging the bunt or in a
        // locked animation keep their places.
        if (!(f->bits & PB_ONFIELD) || f->holdticks != 0 || f == game.throwto ||
            i == game.buntcharger || islocked(f))
            continue;
        const int32_t *q = game.fieldspots[i];
        int32_t s = MOVE_TOSPOT;
        switch (mode) {
        case POSMODE_HOLD:
            if ((i == POS_1B && runneron(1)) || (i == POS_2B && runneron(2)) ||
                (i == POS_3B && runneron(3))) {
                q = game.holdspots[i == POS_1B ? 1 : i == POS_2B ? 2 : 3];
                // A base fielder with a runner on his base holds him from the hold spot; the rest
                // go to their standard spots.
                s = MOVE_FACEPITCHER;
            }
            break;
        case POSMODE_COVER:
            // The move state passed is the base number 0..3; fielders other than the four base
            // fielders stay where they are.
            if (i == POS_C)
                q = game.bags[0], s = 0;
            else if (i == POS_1B)
                q = game.bags[1], s = 1;
            else if (i == POS_2B)
                q = game.bags[2], s = 2;
            else if (i == POS_3B)
                q = game.bags[3], s = 3;
            else
                s = MOVE_STANDING;
            break;
        case POSMODE_PLAYS:
            // Only the base fielders with a possible play at their base go to the bag; the rest,
            // as in the default, return to their standard spots.
            if (i == POS_C && runneron(3))
                q = game.bags[0], s = 0;
            else if (i == POS_1B && runneron(1))
                q = game.bags[1], s = 1;
            else if (i == POS_2B && (runneron(1) || runneron(2)))
                q = game.bags[2], s = 2;
            else if (i == POS_3B && (runneron(2) || runneron(3)))
                q = game.bags[3], s = 3;
            break;
        default: break;
        }
        // A fielder already on his point is not sent again.
        if (s == MOVE_STANDING || samepoint(q, f->anim.pos)) continue;
        SendPlayerTo(f, f->anim.pos, q, s);
    }
}

void StopFielders()
{
    if (!game.fieldteam) return;
    for (int i = 0; i < 9; i++) {
        FIELD_PLAYER *f = game.fieldteam + i;
        if (!(f->bits & PB_ONFIELD) || f->moveticks == 0) continue;
        f->moveticks = 0;
        // Only the loop flag survives the stop.
        f->anim.flags &= FIG_LOOP;
    }
}

int FieldersStill()
{
    if (!game.fieldteam) return 1;
    for (int i = 0; i < 9; i++)
        if (game.fieldteam[i].moveticks != 0) return 0;
    return 1;
}

void TakeTheField()
{
    if (!game.fieldteam) return;
    int32_t team = fieldingteam();
    for (int i = 0; i < 9; i++) {
        FIELD_PLAYER *f = game.fieldteam + i;
        f->anim.flags = 0;
        f->anim.next = NOANIM;
        f->anim.nextdir = 4;
        f->anim.callback = nullptr;
        f->anim.eventframe = 0;
        int32_t start[3];
        dugoutexit(team, start);
        // The speed-class bits are set to 4 for the walk out, as LeaveTheField does.
        f->bits2 = (f->bits2 & ~P2_SPEEDCLASS) | 4u;
        SendPlayerTo(f, start, game.fieldspots[i], MOVE_TOSPOT);
        f->lastbase = MOVE_LEAVING;
    }
    // Each base's coverer restarts at the fielder of that position.
    game.coverers[0] = game.fieldteam + POS_C;
    game.coverers[1] = game.fieldteam + POS_1B;
    game.coverers[2] = game.fieldteam + POS_2B;
    game.coverers[3] = game.fieldteam + POS_3B;
}

void QueueFielderIdle()
{
    if (!game.fieldteam) return;
    for (int i = 0; i < 9; i++) {
        ANIM_STATE &a = game.fieldteam[i].anim;
        a.next = i == POS_C ? NOANIM : i == POS_P ? PITCHERIDLE : FIELDERIDLE;
        a.nextdir = 4;
    }
}

void FieldersSetForPitch()
{
    if (game.fieldteam) fieldersstance(SETFORPITCH, 1);
}

void FieldersWatchBatter()
{
    if (game.fieldteam) fieldersstance(WATCHBATTER, 0);
}

void FieldersFaceHome()
{
    if (!game.fieldteam) return;
    static const int32_t home[3] = {0, 0, 0};
    for (int i = 0; i < 9; i++) {
        FIELD_PLAYER *f = game.fieldteam + i;
        if (i == POS_P || f->moveticks != 0) continue;
        SetReadyStance(f, GetDirection(f->anim.pos, home));
    }
}

// All four coverers and every fielder's marker bits are cleared, then DefaultCoverers fills the
// bases it needs.
void ClearCoverers()
{
    for (FIELD_PLAYER *&c : game.coverers)
        c = nullptr;
    if (game.fieldteam)
        for (int i = 0; i < 9; i++)
            game.fieldteam[i].bits2 &= ~(P2_MARKER | P2_THROWMARKS);
    DefaultCoverers();
}

// Fills only empty entries. First always gets the first baseman; second needs a runner on first or
// second, third a runner on second or third, and home a runner on third, the same cases as
// PlayPositioning.
void DefaultCoverers()
{
    if (!game.fieldteam) return;
    FIELD_PLAYER **c = game.coverers;
    if (!c[1]) c[1] = game.fieldteam + POS_1B;
    if (!c[2] && (runneron(1) || runneron(2))) c[2] = game.fieldteam + POS_2B;
    if (!c[3] && (runneron(2) || runneron(3))) c[3] = game.fieldteam + POS_3B;
    if (!c[0] && runneron(3)) c[0] = game.fieldteam + POS_C;
}

int LeaveTheField(int32_t team)
{
    int result = 1;
    for (FIELD_PLAYER &player : game.players) {
        FIELD_PLAYER *p = &player;
        // Team 2 takes both teams.
        if (!(p->bits & PB_ONFIELD) || (team != 2 && teamof(p) != team)) continue;
        p->lastbase = 8;
        int32_t exit[3];
        dugoutexit(teamof(p), exit);
        // A player already leaving at speed 10.0 or more (16.16) keeps his move and is not
        // restarted.
        int leaving = p->movestate == MOVE_LEAVING && p->moveticks != 0 && p->speed >= 10 * 65536;
        if (!leaving) {
            p->bits2 = (p->bits2 & ~P2_SPEEDCLASS) | 4u;
            p->bits &= ~PB_WALKMODE;
            p->moveticks = 0;
            if (IsRunningSide(p))
                BeginPlayerMove(p, p->anim.pos, exit, MOVE_LEAVING);
            else
                SendPlayerTo(p, p->anim.pos, exit, MOVE_LEAVING);
        }
        // The result is 1 only when every player it considers still has move ticks after this
        // pass.
        if (p->moveticks == 0) result = 0;
    }
    return result;
}

int GatherTeam(int32_t team)
{
    int result = 1;
    for (FIELD_PLAYER &player : game.players) {
        FIELD_PLAYER *p = &player;
        // A locked player of either team holds the result at 0, before the team test.
        if ((p->bits & PB_ONFIELD) && islocked(p)) {
            result = 0;
            continue;
        }
        if (teamof(p) != team) continue;
        p->lastbase = 8;
        int32_t start[3], target[3];
        gatherstart(p, start);
        // Both points are drawn for each team member whether or not they are used, so moving these
        // calls shifts later random numbers.
        gathertarget(target);
        // In the first celebration phase every member is sent again, to a new random target on
        // each call. Otherwise those standing with a finished animation jump toward the gathering
        // point, one of two jumps at random.
        if (game.phaseid == CELEBRATE1) {
            sendtogather(p, start, target);
        } else if (p->moveticks == 0 && (p->anim.flags & FIG_FINISHED)) {
            int16_t jump = (NextRandom() & 1) ? JUMPA : JUMPB;
            SetAnimation(&p->anim, jump, GetDirection(p->anim.pos, game.gatherpoint), 0);
        }
    }
    return result;
}

int GatherAround()
{
    int result = 1;
    for (FIELD_PLAYER &player : game.players) {
        FIELD_PLAYER *p = &player;
        if (p == game.pitcher || p == game.batter) continue;
        if ((p->bits & PB_ONFIELD) && islocked(p)) {
            result = 0;
            continue;
        }
        p->lastbase = 8;
        int32_t start[3], target[3];
        gatherstart(p, start);
        gathertarget(target);
        // Only players standing still are sent, so those already moving keep their targets.
        if (p->moveticks == 0) sendtogather(p, start, target);
    }
    return result;
}

void WalkOffAll()
{
    for (FIELD_PLAYER &player : game.players) {
        FIELD_PLAYER *p = &player;
        if (!(p->bits & PB_ONFIELD)) continue;
        // Only the running side and the designated hitter walk off, straight to their dugout point
        // without spread.
        if (!IsRunningSide(p) && p->position != POS_DH) continue;
        p->lastbase = NOBASE;
        BeginPlayerMove(p, p->anim.pos, game.dugouts[teamof(p)], MOVE_LEAVING);
    }
}
