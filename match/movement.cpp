// movement.cpp - straight moves at the player's speed, stepped once a
// sub-step; the speed model, the time estimates, arrivals, the nearest
// fielder, the play log and the reset of the player records.
#include "movement.h"
#include "match/hooks.h"
#include "animeng.h"
#include "fieldpos.h"
#include "runners.h"
#include "cpurun.h"
#include "field/wall.h"
#include "game/ratings.h"
#include "field/wall.h"
#include "cmn/fixmath.h"
#include "cmn/matrix.h"
#include "game/game.h"

namespace
{

// Moves field players in straight lines across the ground, with positions kept in 16.16 fixed
// point and stepped by game.step ticks each sub-step. BeginPlayerMove picks the speed, animation,
// velocity and tick count for a move. UpdatePlayerMove advances it, stops it at the wall, restarts
// it when a burst ends and calls arrive at the target, which hands runners to RunnerArrived and
// fielders to FaceAfterArrival. The same speed model feeds the time estimates (TicksToReach,
// ThrowTicks, PitcherThrowTimes). The file also finds the nearest fielder, writes each player's
// five-byte play log and resets the player and umpire records.
constexpr int32_t ONE = 65536; // 1.0 unit a tick

constexpr int32_t WALKSPEED = 2 * ONE;
constexpr int32_t TROTSPEED = 10 * ONE; // the home-run trot, and speed class 4
constexpr int32_t CLASS3SPEED = 15 * ONE;
constexpr int32_t WALKOFFSPEED = 13 * ONE;
constexpr int32_t BURSTGAIN = 2 * ONE;
constexpr int32_t LEASTSPEED = 98304; // 1.5
// Condition ids from 11 up take two units off both ends of the speed range; from 30 up the player
// moves at walking speed.
constexpr int32_t HAMPERED = 11;      // condition ids that slow a player
constexpr int32_t BADLYHAMPERED = 30;

// A speed band in 16.16 units a tick; GetMoveSpeed places a player inside it by his run-speed
// rating over 7, so fieldspeeds' 5.5 to 7.0 gives 5.5 at rating 0 and 7.0 at rating 7.
struct SPEEDRANGE {
    int32_t min, max;
};
// Runners by the base they left (0..4), whatever it is: 6.4 to 7.45.
const SPEEDRANGE runnerspeeds[5] = {
    {419430, 488243}, {419430, 488243}, {419430, 488243}, {419430, 488243}, {419430, 488243},
};
// Fielders by position while a batted ball is in play, 4.4 to 5.8, and at
// any other time, 5.5 to 7.0.
const SPEEDRANGE chasespeeds[9] = {
    {288358, 380108}, {288358, 380108}, {288358, 380108}, {288358, 380108}, {288358, 380108},
    {288358, 380108}, {288358, 380108}, {288358, 380108}, {288358, 380108},
};
const SPEEDRANGE fieldspeeds[9] = {
    {360448, 458752}, {360448, 458752}, {360448, 458752}, {360448, 458752}, {360448, 458752},
    {360448, 458752}, {360448, 458752}, {360448, 458752}, {360448, 458752},
};

// A runner's animation in a burst by the direction of his run, (d - 1) mod
// 8: the sprint of each base path, the plain run for any other direction.
const int16_t burstruns[8] = {10, 9, 11, 9, 12, 9, 13, 9};
// The catcher shuffles in his stance animation, whatever his hand.
const int16_t catchermoves[2] = {0, 0};

constexpr int16_t RUNANIM = 9;
constexpr int16_t WALKOFFANIM = 15;
constexpr int16_t WALKPLATEANIM = 98;
constexpr int16_t FIELDERRUN = 51;
constexpr int16_t FIELDERBURST = 47;

// The walk-mode field of bits. It lasts only for the move it was set for: BeginPlayerMove clears
// it on every exit, and an arrival clears it as well.
int32_t walkmode(const FIELD_PLAYER *p)
{
    return (int32_t)((p->bits & PB_WALKMODE) >> PB_WALKSHIFT);
}

// Compares all three coordinates, height included, unlike xzlength.
int samepoint(const int32_t *a, const int32_t *b)
{
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

int32_t xzlength(const int32_t *from, const int32_t *to)
{
    return (int32_t)getlength2(to[0] - from[0], to[2] - from[2]);
}

// True for a crossing of any wall kind; the points are copied into VECTOR3 for CrossesWall.
int crosseswall(const int32_t *from, const int32_t *to)
{
    const VECTOR3 a = {from[0], from[1], from[2]}, b = {to[0], to[1], to[2]};
    return CrossesWall(&a, &b) != WALL_NONE;
}

// A walk-off always reaches the dugout: its path may cross the wall, and
// the change of sides waits for everyone to be gone.
int walltested(const FIELD_PLAYER *p)
{
    return p->movestate != MOVE_LEAVING;
}

void arrive(FIELD_PLAYER *p)
{
    if (IsRunningSide(p))
        RunnerArrived(p);
    else
        FaceAfterArrival(p);
}

// Walk modes win over everything else. A bursting player gets P2_BURST set here even when he keeps
// the plain run, and UpdatePlayerMove reads that flag. Runner example: direction 1 gives index 0
// and animation 10, and direction 0 wraps to index 7 and animation 9.
int16_t moveanimation(FIELD_PLAYER *p, const int32_t *from, const int32_t *to, int32_t state)
{
    int32_t walk = walkmode(p);
    if (walk == WALK_OFF) return WALKOFFANIM;
    if (walk == WALK_PLATE) return WALKPLATEANIM;
    if (IsRunningSide(p)) {
        if (p->burstticks <= 0) return RUNANIM;
        p->bits2 |= P2_BURST;
        if (state < MOVE_TOFIRST || state > MOVE_TOHOME) return RUNANIM;
        return burstruns[(GetDirection(from, to) - 1) & 7];
    }
    if (p->position == POS_C) return catchermoves[ThrowsLeft(p->attr)];
    if (p->burstticks <= 0) return FIELDERRUN;
    p->bits2 |= P2_BURST;
    return FIELDERBURST;
}

} // namespace

// The player's team bit (1 or 0) compared with game.batside: true for any player of the batting
// team, not only for those on the bases.
int IsRunningSide(const FIELD_PLAYER *player)
{
    return ((player->bits & PB_TEAM) ? 1 : 0) == game.batside;
}

// The speed class is read once and cleared, so every call, including the estimates in
// TicksToReach, uses it up. A lastbase above 4 falls back to row 0, and so does position 9.
// Example: a fielder at rating 4 in 5.5..7.0 gets 360448 + 4*98304/7 = 416621, about 6.36 units a
// tick.
int32_t GetMoveSpeed(FIELD_PLAYER *player)
{
    uint32_t speedclass = player->bits2 & P2_SPEEDCLASS;
    player->bits2 &= ~P2_SPEEDCLASS;
    int32_t walk = walkmode(player);
    if (walk == WALK_OFF || walk == WALK_PLATE) return WALKSPEED;
    int running = IsRunningSide(player);
    if (game.homerun && running) return TROTSPEED;
    if (speedclass == 3) return CLASS3SPEED;
    if (speedclass == 4) return TROTSPEED;

    SPEEDRANGE range;
    if (running) {
        if (player->movestate == MOVE_LEAVING) return WALKOFFSPEED;
        range = runnerspeeds[player->lastbase <= 4 ? player->lastbase : 0];
    } else {
        int32_t position = player->position < 9 ? player->position : 0;
        // A fielder chases at the slower band while ball.mode is 1 and fewer than three outs are
        // on the count.
        int chasing = game.ball.mode == 1 && game.count[2] < 3;
        range = chasing ? chasespeeds[position] : fieldspeeds[position];
    }
    uint32_t condition = ConditionId(player->attr);
    if (condition >= BADLYHAMPERED) {
        range.min = range.max = WALKSPEED;
    } else if (condition >= HAMPERED) {
        range.min -= 2 * ONE;
        range.max -= 2 * ONE;
    }
    // The 1.5 floor and the max raise keep the band from inverting after the hampered cut.
    if (range.min < LEASTSPEED) range.min = LEASTSPEED;
    if (range.max < range.min) range.max = range.min;
    uint32_t rating = RatingRunSpeed(player->attr);
    return range.min + (int32_t)(rating * (uint32_t)(range.max - range.min) / 7u);
}

// Adds the burst gain while burstticks is nonzero, which is the same sum BeginPlayerMove makes
// inline.
int32_t GetCurrentSpeed(FIELD_PLAYER *player)
{
    int32_t speed = GetMoveSpeed(player);
    return player->burstticks != 0 ? speed + BURSTGAIN : speed;
}

void BeginPlayerMove(FIELD_PLAYER *player, const int32_t *from, const int32_t *to, int32_t state)
{
    // Either point may be one of the player's own, which this rewrites.
    const int32_t a[3] = {from[0], from[1], from[2]};
    const int32_t b[3] = {to[0], to[1], to[2]};
    FIELD_PLAYER *p = player;

    // A fielder ordered to the point he already stands on stops and faces; a runner given the same
    // order is left as he is. A repeat order to the current target, or any order to a locked
    // figure, keeps the move already running.
    if (p->bits & PB_ONFIELD) {
        if (samepoint(a, b)) {
            if (!IsRunningSide(p)) {
                p->moveticks = 0;
                FaceAfterArrival(p);
            }
            goto done;
        }
        if ((p->moveticks != 0 && samepoint(p->target, b)) || (p->anim.flags & FIG_LOCKED))
            goto done;
    }

    // The wall flag makes UpdatePlayerMove test every step of this move for a crossing.
    if (crosseswall(a, b))
        p->bits2 |= P2_WALL;
    else
        p->bits2 &= ~P2_WALL;
    p->bits |= PB_ONFIELD;
    p->movestate = (uint8_t)state;
    for (int i = 0; i < 3; i++) {
        p->target[i] = b[i];
        p->anim.pos[i] = a[i];
    }
    p->bits2 &= ~P2_BURST;
    // A runner starting a move clears runnerhesitation; a fielder's lastbase stays NOBASE until
    // FaceAfterArrival sets it on arrival.
    if (IsRunningSide(p))
        runnerhesitation = 0;
    else
        p->lastbase = NOBASE;

    {
        int32_t speed = GetMoveSpeed(p);
        int16_t animation = moveanimation(p, a, b, state);
        if (p->burstticks != 0) speed += BURSTGAIN;
        p->speed = speed;

        int32_t dx = b[0] - a[0], dz = b[2] - a[2];
        int64_t length = getlength2(dx, dz);
        // The time as 16.16 ticks, so that the whole ticks and the step per
        // tick both come from the one unrounded value.
        int64_t time = (length << 32) / speed;
        // Example: 100 units at 5.5 gives time = 100*65536/5.5 = 1191563, so 18 whole ticks, and
        // vx = dx*65536/18.18. A move shorter than one tick is finished at once. The player stays
        // put only if his path crosses the wall and he is not walking off.
        if (time >= ONE) {
            p->vx = (int32_t)(((int64_t)dx << 32) / time);
            p->vz = (int32_t)(((int64_t)dz << 32) / time);
            p->moveticks = (int16_t)(time >> 16 > INT16_MAX ? INT16_MAX : time >> 16);
            p->fx = a[0] * ONE;
            p->fz = a[2] * ONE;
            int32_t d = GetDirection(a, b);
            // The animation restarts only on a new direction or id, and keeps its frame.
            if (d != p->anim.dir || animation != p->anim.id) {
                p->anim.flags = 0;
                SetAnimation(&p->anim, animation, d, KEEPFRAME);
            }
        } else {
            p->moveticks = 0;
            if (!(p->bits2 & P2_WALL) || !walltested(p)) {
                p->anim.pos[0] = b[0];
                p->anim.pos[2] = b[2];
            }
            arrive(p);
        }
    }

done:
    // Reached by both the early exits and a full start.
    p->bits &= ~(PB_WALKMODE | PB_BIT23 | PB_SLIDES);
}

// Once catcherset is on, an order to the catcher only puts him in his ready stance.
void SendPlayerTo(FIELD_PLAYER *player, const int32_t *from, const int32_t *to, int32_t state)
{
    if (player->position == POS_C && game.catcherset)
        SetReadyStance(player, 0);
    else
        BeginPlayerMove(player, from, to, state);
}

void UpdatePlayerMove(FIELD_PLAYER *player)
{
    FIELD_PLAYER *p = player;
    int32_t s = game.step;
    // The hold and think counts run down to zero even when no move is running.
    p->holdticks = (uint8_t)(p->holdticks > s ? p->holdticks - s : 0);
    p->thinkticks = (uint8_t)(p->thinkticks > s ? p->thinkticks - s : 0);
    if (p->moveticks == 0) return;

    p->moveticks = (int16_t)(p->moveticks - s);
    if (p->burstticks != 0) {
        int32_t left = p->burstticks - s;
        // The burst ends when its count runs out, whatever the animation it
        // began with: the catcher and a walker never take the burst
        // animation, and their count would otherwise run on below zero.
        int over = left <= 0;
        p->burstticks = (int8_t)(over ? 0 : left);
        // When the burst ends, or a burst flag was never set, the move is started again from where
        // the player stands, picking the speed and animation afresh.
        if (over || !(p->bits2 & P2_BURST)) {
            p->moveticks = 0;
            BeginPlayerMove(p, p->anim.pos, p->target, p->movestate);
            if (p->moveticks == 0) return;
            // The step below is the new move's: counted, a move shorter
            // than the step arrives at its target. Uncounted, a quick
            // game's 4-tick step ran past a target by the wall and through
            // it, and the catcher stranded there held the game for good.
            p->moveticks = (int16_t)(p->moveticks - s);
        }
    }

    // The old point serves both the wall test and the undo of the step.
    const int32_t old[3] = {p->anim.pos[0], p->anim.pos[1], p->anim.pos[2]};
    p->fx += p->vx * s;
    p->fz += p->vz * s;
    p->anim.pos[0] = p->fx >> 16;
    p->anim.pos[2] = p->fz >> 16;

    // On crossing the wall, the step is undone and the target becomes the point where he stands,
    // so the move ends there in the ready stance.
    if ((p->bits2 & P2_WALL) && walltested(p) && crosseswall(old, p->anim.pos)) {
        p->fx -= p->vx * s;
        p->fz -= p->vz * s;
        p->anim.pos[0] = old[0];
        p->anim.pos[2] = old[2];
        p->moveticks = 0;
        p->target[0] = p->anim.pos[0];
        p->target[2] = p->anim.pos[2];
        SetReadyStance(p, KEEPDIR);
        return;
    }

    // On arrival he is put on the target, unless the wall lies between. A walk-off leaves the
    // field and loses its controller, and any queued animation starts before arrive runs.
    if (p->moveticks <= 0) {
        p->moveticks = 0;
        p->bits &= ~PB_WALKMODE;
        if (!walltested(p) || !crosseswall(old, p->target)) {
            p->anim.pos[0] = p->target[0];
            p->anim.pos[2] = p->target[2];
        }
        if (p->movestate == MOVE_LEAVING) {
            p->bits &= ~PB_ONFIELD;
            DetachController(p);
        }
        if (p->anim.next != NOANIM) SetAnimation(&p->anim, p->anim.next, p->anim.nextdir, 0);
        arrive(p);
        return;
    }

    // A fielder carrying the ball tries for a force out on every step of his move.
    if (!IsRunningSide(p) && p == game.holder) TryForceOut(p);
}

// A player already bound for the point returns his remaining ticks. Otherwise the estimate is xz
// length over his current speed: 100 units at 5.5 is 100*65536/360448 = 18 ticks.
int32_t TicksToReach(FIELD_PLAYER *player, const int32_t *point)
{
    if (player->moveticks != 0 && samepoint(player->target, point)) return player->moveticks;
    int64_t length = xzlength(player->anim.pos, point);
    return (int32_t)(length * ONE / GetCurrentSpeed(player));
}

// Zero without a thrower; a null from means the thrower's own position.
int32_t ThrowTicks(const FIELD_PLAYER *thrower, const int32_t *from, const int32_t *to)
{
    if (!thrower) return 0;
    if (!from) from = thrower->anim.pos;
    return xzlength(from, to) / GetThrowSpeed(thrower);
}

void PitcherThrowTimes()
{
    FIELD_PLAYER *pitcher = game.pitcher;
    // One time for each of the four bags, capped at 255 to fit the byte.
    for (int b = 0; b < 4; b++) {
        int32_t ticks = pitcher ? ThrowTicks(pitcher, pitcher->anim.pos, game.bags[b]) : 0;
        game.pickofftimes[b] = (uint8_t)(ticks > 255 ? 255 : ticks);
    }
}

void FaceAfterArrival(FIELD_PLAYER *fielder)
{
    FIELD_PLAYER *f = fielder;
    int32_t base = GetCoverBase(f);
    // A cover move becomes the base he covers, which is then kept as his lastbase.
    if (f->movestate == MOVE_COVER && base != NOBASE) f->movestate = (uint8_t)base;
    f->lastbase = f->movestate;
    if (f == game.holder) TryForceOut(f);
    if (f == game.throwto) {
        FaceTheBall(f);
        return;
    }
    if (f->position == POS_C && samepoint(f->anim.pos, game.fieldspots[POS_C])) {
        SetReadyStance(f, 0);
        return;
    }
    // A queued animation keeps its facing; otherwise the state picks whom to face, with KEEPDIR
    // when that figure is missing.
    if (f->anim.next != NOANIM) return;
    switch (f->movestate) {
    case 0:
    case 1:
    case 2:
    case 3:
    case MOVE_TOSPOT:
    case MOVE_COVER:
        SetReadyStance(f, game.batter ? GetDirection(f->anim.pos, game.batter->anim.pos) : KEEPDIR);
        break;
    case MOVE_FACEPITCHER:
        SetReadyStance(f,
                       game.pitcher ? GetDirection(f->anim.pos, game.pitcher->anim.pos) : KEEPDIR);
        break;
    default: SetReadyStance(f, KEEPDIR); break;
    }
}

// Null without a field team or point. Only fielders nearer than 15984 can replace the default, so
// with none that near, or all skipped for having a slot, the team's first record is returned.
FIELD_PLAYER *NearestFielder(const int32_t *point, int freeonly)
{
    if (!game.fieldteam || !point) return nullptr;
    FIELD_PLAYER *best = game.fieldteam;
    int32_t bestlength = 15984;
    for (int i = 0; i < 9; i++) {
        FIELD_PLAYER *f = game.fieldteam + i;
        if (freeonly && f->slot) continue;
        int32_t length = xzlength(f->anim.pos, point);
        if (length < bestlength) {
            bestlength = length;
            best = f;
        }
    }
    return best;
}

void PlacePlayer(FIELD_PLAYER *player, const int32_t *point, int32_t animation, int32_t direction)
{
    player->bits |= PB_ONFIELD;
    for (int i = 0; i < 3; i++)
        player->anim.pos[i] = point[i];
    player->moveticks = 0;
    // An animation of -1 leaves the current one running.
    if (animation != -1) SetAnimation(&player->anim, animation, direction, 0);
}

void RetimeMove(FIELD_PLAYER *player, int32_t newspeed)
{
    if (newspeed <= 0 || player->speed <= 0) return;
    player->vx = (int32_t)((int64_t)player->vx * newspeed / player->speed);
    player->vz = (int32_t)((int64_t)player->vz * newspeed / player->speed);
    int64_t ticks = ((int64_t)player->moveticks * player->speed + newspeed / 2) / newspeed;
    player->moveticks = (int16_t)(ticks > INT16_MAX ? INT16_MAX : ticks);
    player->speed = newspeed;
}

void MarkSubstituted(FIELD_PLAYER *player)
{
    // Writes 5 into the three-bit field at P2_SUBSTSHIFT, the value ResetFieldPlayer also sets.
    player->bits2 = (player->bits2 & ~(7u << P2_SUBSTSHIFT)) | (5u << P2_SUBSTSHIFT);
}

void PlayOutSound(FIELD_PLAYER *player)
{
    // Plays at most once per player while PB_OUTCALL stays set.
    if (player->bits & PB_OUTCALL) return;
    hooks.playeffect(BANK_GAME, 21);
    player->bits |= PB_OUTCALL;
}

void ResetFieldPlayer(FIELD_PLAYER *player)
{
    FIELD_PLAYER *p = player;
    p->anim.dir = 4;
    p->anim.next = NOANIM;
    p->anim.nextdir = 4;
    p->anim.flags = 0;
    p->vx = p->vz = 0;
    p->moveticks = 0;
    p->burstticks = 0;
    // Even positions start at 0 think ticks and odd ones at 3.
    p->thinkticks = (uint8_t)(p->position * 3 % 6);
    p->lastbase = 0;
    p->movestate = MOVE_TOSPOT;
    // Clears bits 6-10, 12-14, 20-23 and 28-30, and sets the field at bits 17-19 to 5.
    const uint32_t cleared = (0x1Fu << 6) | (7u << 12) | (0xFu << 20) | (7u << 28);
    p->bits = (p->bits & ~cleared & ~(7u << 17)) | (5u << 17);
    p->bits2 =
        (p->bits2 & ~(7u << P2_SUBSTSHIFT) & ~P2_BURST & ~P2_RECEIVER) | (5u << P2_SUBSTSHIFT);
    ClearPlayLog(p);
    p->anim.owner = p;
}

void ResetFieldPlayers()
{
    for (FIELD_PLAYER &p : game.players)
        ResetFieldPlayer(&p);
    for (FIELD_UMPIRE &u : game.umpires) {
        u.active = 0;
        u.anim.flags = 0;
        u.anim.next = NOANIM;
    }
}

// A null player means the batter, and -1 leaves a field unwritten. Hit kinds 2, 3 and 4 OR in bits
// 1, 2 and 4. Any outorder other than -1 writes 2 when the outs equal game.playouts, else 1.
void WritePlayLog(FIELD_PLAYER *player, int32_t result, int32_t hitkind, int32_t outorder,
                  int32_t kind)
{
    FIELD_PLAYER *p = player ? player : game.batter;
    if (!p) return;
    p->playlog[0] = game.inning;
    if (result != -1) p->playlog[1] = (uint8_t)result;
    if (hitkind != -1) p->playlog[4] |= hitkind == 2 ? 1 : hitkind == 3 ? 2 : hitkind == 4 ? 4 : 0;
    if (outorder != -1) p->playlog[3] = game.count[2] == game.playouts ? 2 : 1;
    if (kind != -1) p->playlog[2] = (uint8_t)kind;
}

void LogCatchResult(FIELD_PLAYER *player)
{
    int32_t code;
    // A pop-up logs 11 when game.flyout is set and 12 otherwise; any unlisted kind also logs 12.
    switch (game.hitkind) {
    case 1: code = 10; break;                    // fly ball
    case 2: code = 13; break;                    // line drive
    case 4: code = game.flyout ? 11 : 12; break; // pop-up
    default: code = 12; break;
    }
    WritePlayLog(player, code, -1, -1, -1);
}

void ClearPlayLog(FIELD_PLAYER *player)
{
    // Byte 2 of the log starts at 16 and the other bytes at 0.
    const uint8_t cleared[5] = {0, 0, 16, 0, 0};
    for (int i = 0; i < 5; i++)
        player->playlog[i] = cleared[i];
}
