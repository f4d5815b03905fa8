// roles.cpp - the fielding AI: each role rated by the state of the bases,
// handed to the fielders best placed for it, and carried out (chase, back
// up, cover, return); the runs of the loose-ball and got-ball phases, and
// the small set pieces around the pitch and the bunt.
#include "roles.h"
#include "animeng.h"
#include "ballflight.h"
#include "fielding.h"
#include "rules/injury.h"
#include "fieldpos.h"
#include "movement.h"
#include "phases.h"
#include "cmn/debug.h"
#include "cmn/fixmath.h"
#include "game/game.h"

#include <cstdlib>

namespace
{

// Half-width of the square round a base's run point inside which a runner counts as standing on
// it; within tests each axis separately, so the diagonal reach is larger.
constexpr int32_t ONBAG = 32;
constexpr int32_t LATECHASE = 35;  // a chaser may come this late under a fly
constexpr int32_t DEEPFLY = 2160;  // beyond it the outfielders take the fly
constexpr int32_t DEEPBALL = 2240; // beyond it the chaser is backed up
constexpr int32_t BACKUPGAP = 224;
constexpr int32_t LATEBACKUP = 15;
constexpr int32_t HOLDERCOVER = 34; // the holder covers only if this near
// The pitcher backs up first only when he reaches the bag more than this many ticks before the
// first baseman.
constexpr int32_t PITCHERLEAD = 60;
constexpr int32_t ATTHEPOINT = 16;
// A bunt charger stops once the ball is fewer than this many ticks from the chase point at its
// present speed.
constexpr int32_t BUNTSTOP = 44;
// Added to looseticks on each DecideLooseBall call, so LOOSEBOUND is reached after about
// LOOSEBOUND / 6 calls.
constexpr int16_t AIPERIOD = 6;

// Ground distance between two points; index 1 is skipped, so a ball's height has no effect.
int32_t xzlength(const int32_t *a, const int32_t *b)
{
    return (int32_t)getlength2(b[0] - a[0], b[2] - a[2]);
}

int within(const int32_t *pos, const int32_t *point, int32_t reach)
{
    return std::abs(pos[0] - point[0]) <= reach && std::abs(pos[2] - point[2]) <= reach;
}

int running(const FIELD_PLAYER *r)
{
    return r && (r->bits & PB_ONFIELD) && !(r->bits & PB_OUT);
}

int isoutfielder(int32_t position)
{
    return position >= POS_LF && position <= POS_RF;
}

int loose()
{
    return game.holder == nullptr;
}

int ballinair()
{
    return game.ball.mode == 1 && game.ball.firstflight;
}

// How far from home the ball is expected to come down or stop.
int32_t predicteddistance()
{
    const int32_t home[3] = {0, 0, 0};
    return xzlength(home, game.ball.landing);
}

// Home (base 0) counts only the runner in slot 0 whose last base is home. Other bases accept a
// running runner from any slot, wherever he stands.
int runneronbase(int32_t base)
{
    if (base == 0) {
        FIELD_PLAYER *b = game.runners[0];
        return running(b) && b->lastbase == 0;
    }
    return GetActiveRunnerOnBase(base) != nullptr;
}

// Returns 1 when some running runner is outside the ONBAG square of his last base. A home runner
// counts only from slot 0, and only while the ball is in play, loose or held. Runners whose last
// base is above 3 are skipped.
int anyoffbase()
{
    for (int slot = 0; slot < 4; slot++) {
        FIELD_PLAYER *r = game.runners[slot];
        if (!running(r)) continue;
        int32_t base = r->lastbase;
        if (base == 0 && slot != 0) continue;
        if (base == 0 && !(game.phaseid == PH_BALLINPLAY || game.phaseid == PH_BALLISLOOSE ||
                           game.phaseid == PH_GOTBALL))
            continue;
        if (base > 3) continue;
        if (!within(r->anim.pos, game.runbases[base], ONBAG)) return 1;
    }
    return 0;
}

int anyrunner()
{
    for (int slot = 0; slot < 4; slot++)
        if (running(game.runners[slot])) return 1;
    return 0;
}

// The roles being handed out and who is still free.
struct ASSIGNMENT {
    uint8_t role[9];
    int32_t order[9];     // the chase list, quickest first
    int32_t points[9][3]; // their meeting points
    int32_t ticks[9];
};

int32_t roleposition(const ASSIGNMENT &a, int32_t role)
{
    for (int i = 0; i < 9; i++)
        if (a.role[i] == role) return i;
    return -1;
}

// Picks the chaser in up to three passes. For a ball in the air, it first takes the quickest free
// non-pitcher with a slot who arrives no more than LATECHASE ticks late. Next, for a fly beyond
// DEEPFLY, the quickest free outfielder who arrives in time. Otherwise the quickest free fielder.
void givechase(ASSIGNMENT &a)
{
    int inair = ballinair();
    int32_t balltime = game.ball.ticksleft;
    int32_t pick = -1, deep = 0;
    if (inair) {
        for (int j = 0; j < 9 && pick < 0; j++) {
            int32_t i = a.order[j];
            FIELD_PLAYER *f = game.fieldteam + i;
            if (a.role[i] == ROLE_NONE && f->slot && i != POS_P &&
                a.ticks[j] <= balltime + LATECHASE)
                pick = j;
        }
        if (pick < 0 && predicteddistance() > DEEPFLY) {
            for (int j = 0; j < 9 && pick < 0; j++) {
                int32_t i = a.order[j];
                if (a.role[i] == ROLE_NONE && isoutfielder(i) && a.ticks[j] <= balltime) {
                    pick = j;
                    deep = 1;
                }
            }
        }
    }
    for (int j = 0; j < 9 && pick < 0; j++)
        if (a.role[a.order[j]] == ROLE_NONE) pick = j;
    if (pick < 0) return;
    int32_t i = a.order[pick];
    a.role[i] = ROLE_CHASE;
    // Example: the ball is 40 ticks from landing and the chaser needs 30; 30 > 40 - 15, so
    // needbackup is set.
    game.fld.needbackup = inair && a.ticks[pick] > balltime - LATEBACKUP;
    int32_t flight = game.ball.flyticks + game.ball.ticksleft;
    game.fld.deepfly = inair && a.ticks[pick] < balltime && flight > (deep ? 60 : 80);
    game.fld.chaser = game.fieldteam + i;
    for (int k = 0; k < 3; k++)
        game.fld.chasepoint[k] = a.points[pick][k];
}

// Runs only for a ball expected beyond DEEPBALL or a late chaser. It takes the quickest free
// outfielder; any free fielder qualifies when the chaser is not an outfielder.
void givebackup(ASSIGNMENT &a)
{
    if (predicteddistance() <= DEEPBALL && !game.fld.needbackup) return;
    int chaserinfield = game.fld.chaser && !isoutfielder(game.fld.chaser->position);
    for (int j = 0; j < 9; j++) {
        int32_t i = a.order[j];
        if (a.role[i] != ROLE_NONE) continue;
        if (!isoutfielder(i) && !chaserinfield) continue;
        a.role[i] = ROLE_BACKUP;
        game.fld.backup = game.fieldteam + i;
        return;
    }
}

// The positions allowed to cover a base when its priority is below 56.
int maycover(int32_t base, int32_t position)
{
    switch (base) {
    case 0: return position == POS_C;
    case 1: return position == POS_P || position == POS_1B || isoutfielder(position);
    case 2: return position == POS_2B || position == POS_SS || isoutfielder(position);
    default: return position == POS_3B || isoutfielder(position);
    }
}

// Ranks by RankFieldersForBase, with 4 meaning home. The ball holder is passed over when he is
// more than HOLDERCOVER ticks from the bag. At a priority of 56 or more, any free fielder may
// cover.
void givecover(ASSIGNMENT &a, int32_t base, int32_t priority)
{
    int32_t order[9], margin[9];
    RankFieldersForBase(base == 0 ? 4 : base, order, margin);
    for (int j = 0; j < 9; j++) {
        int32_t i = order[j];
        if (i < 0 || i > 8 || a.role[i] != ROLE_NONE) continue;
        FIELD_PLAYER *f = game.fieldteam + i;
        if (f == game.holder && TicksToReach(f, game.bags[base]) > HOLDERCOVER) continue;
        if (priority < 56 && !maycover(base, i)) continue;
        a.role[i] = (uint8_t)(ROLE_COVERHOME + base);
        return;
    }
}

// Right, centre and left fielder back up first, second and third, only when still free; home gets
// no one here.
void givebasebackup(ASSIGNMENT &a, int32_t base)
{
    static const int32_t backers[4] = {-1, POS_RF, POS_CF, POS_LF};
    int32_t i = backers[base];
    if (i >= 0 && a.role[i] == ROLE_NONE) a.role[i] = (uint8_t)(ROLE_BACKUPHOME + base);
}

// Example: chase point (-300, 900) gives 300 < 900, so the check passes; with the pitcher 40 ticks
// from first and the first baseman 110, 40 + 60 < 110 and the pitcher backs up first.
void pitcherbacksfirst(ASSIGNMENT &a)
{
    if (a.role[POS_P] != ROLE_NONE) return;
    // The pitcher holding the ball has no throw to first to back up; sent
    // there, he would be pulled between the backing-up spot and his own.
    if (game.holder == game.fieldteam + POS_P) return;
    const int32_t *c = game.fld.chasepoint;
    if (!(-c[0] < c[2])) return;
    if (ballinair() && predicteddistance() > DEEPBALL) return;
    int32_t p = TicksToReach(game.fieldteam + POS_P, game.bags[1]);
    int32_t f = TicksToReach(game.fieldteam + POS_1B, game.bags[1]);
    if (p + PITCHERLEAD < f) a.role[POS_P] = ROLE_BACKUPHOME + 1;
}

// Roles are handed out in descending priority, so the most urgent role claims its fielder first.
// With coversonly the chase ranking is skipped, and only cover roles are given. Their rankings
// come from RankFieldersForBase, not from order.
void assign(ASSIGNMENT &a, int coversonly)
{
    int32_t priority[NUMROLES], ids[NUMROLES];
    RateFieldingRoles(priority, ids);
    for (int i = 0; i < 9; i++)
        a.role[i] = ROLE_NONE;
    if (!coversonly) RankChasers(a.order, a.points, a.ticks);
    for (int k = 0; k < NUMROLES; k++) {
        int32_t role = ids[k];
        if (priority[k] == 0 || role == ROLE_NONE) continue;
        if (role >= ROLE_COVERHOME && role < ROLE_BACKUPHOME) {
            givecover(a, role - ROLE_COVERHOME, priority[k]);
            continue;
        }
        if (coversonly) continue;
        if (role == ROLE_CHASE)
            givechase(a);
        else if (role == ROLE_BACKUP)
            givebackup(a);
        else
            givebasebackup(a, role - ROLE_BACKUPHOME);
    }
    if (!coversonly) pitcherbacksfirst(a);
}

// Where the backup stands: the chase point moved further from home.
void backupspot(int32_t *out)
{
    const int32_t *c = game.fld.chasepoint;
    int32_t length = (int32_t)getlength2(c[0], c[2]);
    if (length == 0) {
        out[0] = c[0] - 158;
        out[1] = c[1];
        out[2] = c[2] + 158;
        return;
    }
    out[0] = c[0] + (int32_t)((int64_t)c[0] * BACKUPGAP / length);
    out[1] = c[1];
    out[2] = c[2] + (int32_t)((int64_t)c[2] * BACKUPGAP / length);
}

// True with no batter, no batter slot, or a slot of level 0. carryout then bursts the chaser;
// otherwise it bursts the backup.
int batterhelped()
{
    FIELD_PLAYER *b = game.batter;
    return !b || !b->slot || b->slot->level == 0;
}

// Fielders the roles do not steer: locked or special animations, the thrower and his target, and
// the bunt charger. Slotted fielders are also skipped, unless the level option is on, their stick
// direction is 0 and the ball is loose. A fielder with holdticks is skipped too.
int leftalone(const FIELD_PLAYER *f)
{
    if (InSpecialAnimation(f) || f == game.thrower || f == game.throwto) return 1;
    if (game.buntcharger == f->position) return 1;
    if (f->slot) {
        int aid = (gv.options & GVO_LEVEL) != 0;
        if (!(aid && f->slot->dir == 0 && loose())) return 1;
    }
    return f->holdticks != 0;
}

// With no role, an outfielder only turns to the ball when no base needs covering. A pitcher in his
// follow-through or fielding animation is left there. Everyone else returns to his standard spot.
void carryout(FIELD_PLAYER *f, int32_t role, int basesneeded)
{
    switch (role) {
    case ROLE_CHASE:
        if (batterhelped()) f->burstticks = BURSTTICKS;
        MoveToChasePoint(f, game.fld.chasepoint);
        return;
    case ROLE_BACKUP: {
        if (!batterhelped()) f->burstticks = BURSTTICKS;
        int32_t spot[3];
        backupspot(spot);
        MoveToChasePoint(f, spot);
        return;
    }
    case ROLE_NONE:
        if (isoutfielder(f->position) && !basesneeded) {
            FaceTheBall(f);
            return;
        }
        if (f->position == POS_P &&
            (f->anim.id == ANIM_PITCHERFOLLOW || f->anim.id == ANIM_PITCHERFIELD))
            return;
        SendPlayerTo(f, f->anim.pos, game.fieldspots[f->position], MOVE_RETURN);
        return;
    default: break;
    }
    if (role < ROLE_BACKUPHOME) {
        int32_t base = role - ROLE_COVERHOME;
        // Records the coverer, so the fielder moving to the bag is also the one game.coverers
        // names.
        game.coverers[base] = f;
        SendPlayerTo(f, f->anim.pos, game.bags[base], MOVE_COVER);
    } else {
        SendPlayerTo(f, f->anim.pos, game.backups[role - ROLE_BACKUPHOME], MOVE_COVER);
    }
}

} // namespace

// The first running runner in slot order whose last base matches, whether or not he is on the bag.
FIELD_PLAYER *GetActiveRunnerOnBase(int32_t base)
{
    for (int slot = 0; slot < 4; slot++) {
        FIELD_PLAYER *r = game.runners[slot];
        if (running(r) && r->lastbase == base) return r;
    }
    return nullptr;
}

// Like GetActiveRunnerOnBase, but he must also be inside the ONBAG square of the base. Bases
// outside 0..4 give null.
FIELD_PLAYER *GetActiveRunnerStandingOnBase(int32_t base)
{
    if (base < 0 || base > 4) return nullptr;
    for (int slot = 0; slot < 4; slot++) {
        FIELD_PLAYER *r = game.runners[slot];
        if (running(r) && r->lastbase == base && within(r->anim.pos, game.runbases[base], ONBAG))
            return r;
    }
    return nullptr;
}

int InSpecialAnimation(const FIELD_PLAYER *fielder)
{
    const ANIM_STATE &a = fielder->anim;
    return (a.flags & FIG_LOCKED) || a.id == ANIM_COLLISION || a.id == ANIM_DIVE ||
           a.id == ANIM_JUMP || a.id == ANIM_TAG;
}

void ClearFieldingPlay()
{
    game.fld.chaser = game.fld.backup = nullptr;
    for (int i = 0; i < 3; i++) {
        game.fld.nearest[i] = nullptr;
        game.fld.nearestticks[i] = 0;
        game.fld.chasepoint[i] = 0;
    }
    for (uint8_t &r : game.fld.roles)
        r = ROLE_NONE;
    game.throwbase = NOBASE;
    game.fld.throwdelay = game.fld.heldticks = game.fld.looseticks = 0;
    game.fld.catchpending = game.fld.dpchance = game.fld.dpchecked = 0;
    game.fld.throwbutton = game.fld.deepfly = game.fld.needbackup = game.fld.fielderschoice = 0;
}

// Priorities are filled in role-id order, then sorted together with their ids. A base next to an
// occupied previous base gets 80. A base with a runner on it gets 56, and any other base gets 10.
// Backups get 30, or 1, only while some runner is off his base. With a homer, a dead ball or no
// runners, only chase and backup can be nonzero.
int RateFieldingRoles(int32_t *priority, int32_t *roleids)
{
    for (int k = 0; k < NUMROLES; k++) {
        priority[k] = 0;
        roleids[k] = k;
    }
    if (game.phaseid == PH_BALLINPLAY || game.phaseid == PH_BALLISLOOSE) {
        priority[ROLE_CHASE] = 100;
        priority[ROLE_BACKUP] = 55;
    }
    int needed = !(game.homerun || game.deadball) && anyrunner();
    if (needed) {
        int off = anyoffbase();
        priority[ROLE_COVERHOME] = runneronbase(3) ? 80 : 10;
        priority[ROLE_BACKUPHOME] = runneronbase(3) && off ? 30 : 0;
        for (int32_t b = 1; b <= 3; b++) {
            int before = runneronbase(b - 1);
            int on = runneronbase(b) || GetActiveRunnerStandingOnBase(b);
            priority[ROLE_COVERHOME + b] = before ? 80 : on ? 56 : 10;
            priority[ROLE_BACKUPHOME + b] = before && off ? 30 : on && off ? 1 : 0;
        }
    }
    sortdescending(NUMROLES, priority, roleids);
    return needed;
}

// Besides storing the roles, givechase has already set the chaser, the chase point and the deepfly
// and needbackup flags.
void AssignFieldingRoles()
{
    if (!game.fieldteam) return;
    ASSIGNMENT a;
    assign(a, 0);
    for (int i = 0; i < 9; i++)
        game.fld.roles[i] = a.role[i];
}

// Only game.coverers changes, and only for bases that got a coverer; game.fld.roles and earlier
// coverers of other bases stay as they were.
void AssignBaseCoverers()
{
    if (!game.fieldteam) return;
    ASSIGNMENT a;
    assign(a, 1);
    for (int32_t base = 0; base < 4; base++) {
        int32_t i = roleposition(a, ROLE_COVERHOME + base);
        if (i >= 0) game.coverers[base] = game.fieldteam + i;
    }
}

// A computer-run chaser under a ball in the air dives when the ball lands in 13 to 22 ticks and he
// needs 16 to 22. Example: landing in 18 with 20 needed gives a dive, and the dive's injury roll.
void MoveToChasePoint(FIELD_PLAYER *fielder, const int32_t *point)
{
    FIELD_PLAYER *f = fielder;
    if (within(f->anim.pos, point, ATTHEPOINT)) {
        FaceTheBall(f);
        return;
    }
    if (f == game.fld.chaser && ballinair() && !f->slot) {
        int32_t arrives = game.ball.ticksleft, needs = TicksToReach(f, point);
        if (arrives >= 13 && arrives <= 22 && needs >= 16 && needs <= 22) {
            f->moveticks = 0;
            SetAnimation(&f->anim, ANIM_DIVE, GetDirection(f->anim.pos, point), 0);
            RollDiveInjury(f);
            return;
        }
    }
    SendPlayerTo(f, f->anim.pos, point, MOVE_CHASE);
}

void ApplyFieldingRoles()
{
    if (!game.fieldteam) return;
    int32_t priority[NUMROLES], ids[NUMROLES];
    // Rated again only for basesneeded; AssignFieldingRoles rates afresh inside assign.
    int basesneeded = RateFieldingRoles(priority, ids);
    AssignFieldingRoles();
    for (int i = 0; i < 9; i++) {
        FIELD_PLAYER *f = game.fieldteam + i;
        if (leftalone(f)) continue;
        carryout(f, game.fld.roles[i], basesneeded);
    }
}

void DecideGotBall()
{
    RankNearestToBall();
    game.fld.looseticks = 0;
    // Also for a human holder: his patience ends only when the computer
    // sees no play ("none").
    ChooseThrowBase();
    ApplyFieldingRoles();
}

void DecideLooseBall()
{
    RankNearestToBall();
    ApplyFieldingRoles();
    // No ball lies loose for ever (one stuck against a wall corner, a
    // chaser who cannot get there): past the bound the nearest fielder has it.
    game.fld.looseticks = (int16_t)(game.fld.looseticks + AIPERIOD);
    if (game.fld.looseticks < LOOSEBOUND || game.holder) return;
    // The chosen chaser is preferred; the nearest fielder gathers the ball only when nobody was
    // chosen.
    FIELD_PLAYER *f = game.fld.chaser ? game.fld.chaser : game.fld.nearest[0];
    if (!f) return;
    printdebug("Loose ball gathered by position %d\n", f->position);
    StopBall();
    game.ball.firstflight = 0;
    f->moveticks = 0;
    GiveBall(f);
    game.fld.looseticks = 0;
}

// movestate is the runner's destination. A runner from slots 1-3 under way to second or third
// sends the second or third baseman to that bag, once per base.
void CoverStolenBase()
{
    if (!game.fieldteam) return;
    for (int32_t base = 2; base <= 3; base++) {
        for (int slot = 1; slot < 4; slot++) {
            FIELD_PLAYER *r = game.runners[slot];
            if (!running(r) || r->movestate != base || r->moveticks == 0) continue;
            FIELD_PLAYER *f = game.fieldteam + (base == 2 ? POS_2B : POS_3B);
            SendPlayerTo(f, f->anim.pos, game.bags[base], MOVE_COVER);
            break;
        }
    }
}

void ChargeBunt()
{
    FIELD_PLAYER *f = game.fld.chaser;
    // The charger is skipped when he has a controller slot or is in a special animation. Setting
    // buntcharger makes leftalone keep ApplyFieldingRoles off him.
    if (!game.fieldteam || !f || f->position > POS_3B || f->slot || InSpecialAnimation(f)) return;
    game.buntcharger = f->position;
    f->burstticks = BURSTTICKS;
    SendPlayerTo(f, f->anim.pos, game.fld.chasepoint, MOVE_CHASE);
}

void StopBuntCharge()
{
    const BALL_STATE &b = game.ball;
    if (!game.fieldteam || game.buntcharger > 8) return;
    if (!b.flying || (b.fvel[0] == 0 && b.fvel[2] == 0)) return;
    // The ball's target is where the charger meets it: its ticks to there
    // at the speed it rolls or flies now.
    int32_t speed = (int32_t)getlength2(b.fvel[0] >> 8, b.fvel[2] >> 8);
    int32_t away = xzlength(b.pos, game.fld.chasepoint);
    // Example: speed 512 and 80 away give 80 x 256 = 20480 < 44 x 512 = 22528, so he stops.
    if (speed <= 0 || (int64_t)away * 256 >= (int64_t)BUNTSTOP * speed) return;
    FIELD_PLAYER *f = game.fieldteam + game.buntcharger;
    f->moveticks = 0;
    SetAnimation(&f->anim, ANIM_LOWCATCH, GetDirection(f->anim.pos, b.pos), 0);
    game.buntcharger = NOCHARGER;
    RollDiveInjury(f);
}

void FaceBallAll()
{
    if (!game.fieldteam) return;
    for (int i = 0; i < 9; i++) {
        FIELD_PLAYER *f = game.fieldteam + i;
        if (!InSpecialAnimation(f)) FaceTheBall(f);
    }
}

FIELD_PLAYER *GetChaser()
{
    return game.fld.chaser;
}
