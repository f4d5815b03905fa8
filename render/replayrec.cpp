// replayrec.cpp - the replay's recording: the live players, umpires and ball
// packed into a frame once a frame of the play, and a frame unpacked back
// into them for the viewer.
#include "render/replay.h"

#include "game/control.h"
#include "pc/machine.h"
#include "game/game.h"

// Slots 0..359 hold the recording and slot 360 the live scene, so a recording is never written
// over by the viewer's own frame.
REPLAY_FRAME replayframes[REPLAYFRAMES + 1];
int32_t replaycount;
int32_t replayrecording;
int32_t replaybatside;
int32_t replayclock;

namespace
{

void resetreplayrec()
{
    for (REPLAY_FRAME &f : replayframes)
        f = REPLAY_FRAME{};
    replaycount = replayrecording = replaybatside = replayclock = 0;
}
PC_RESET replayrecreset(resetreplayrec);

// The controller slot steering the player, -1 none.
int32_t slotnumber(const FIELD_PLAYER &p)
{
    // The player's slot pointer becomes an index into game.slots; a pointer outside the NUMSLOTS
    // entries also gives -1.
    if (!p.slot) return -1;
    int32_t n = (int32_t)(p.slot - game.slots);
    return n >= 0 && n < NUMSLOTS ? n : -1;
}

void storeframe(REPLAY_FRAME &f)
{
    for (int i = 0; i < 20; i++) {
        const FIELD_PLAYER &p = game.players[i];
        int32_t slot = slotnumber(p);
        // Shifting by 2 frees the low two bits for the flags and keeps only 14 bits of position: x
        // = -100 gives 0xFE70, and controlled plus on the field gives 0xFE73.
        uint32_t x = (uint32_t)p.anim.pos[0] << 2, z = (uint32_t)p.anim.pos[2] << 2;
        f.px[i] = (uint16_t)(x | (slot >= 0 ? 2u : 0u) | ((p.bits & PB_ONFIELD) ? 1u : 0u));
        f.pz[i] = (uint16_t)z;
        f.panim[i] = (uint8_t)p.anim.id;
        f.pframe[i] = p.anim.frame;
        f.pface[i] = (uint8_t)(((p.anim.dir & 15u) << 4) |
                               ((slot >= 0 ? (uint32_t)slot : 0u) << 1) | (p.anim.mirror & 1u));
    }
    for (int i = 0; i < 4; i++) {
        const FIELD_UMPIRE &u = game.umpires[i];
        f.ux[i] = (uint16_t)(((uint32_t)u.anim.pos[0] << 1) | (u.active ? 1u : 0u));
        f.uz[i] = (int16_t)(uint16_t)(uint32_t)u.anim.pos[2];
        f.uanim[i] = (uint8_t)u.anim.id;
        f.uframe[i] = u.anim.frame;
        f.uface[i] = (uint8_t)(((u.anim.dir & 7u) << 1) | (u.anim.mirror & 1u));
    }
    f.ballshown = game.ball.state != 0;
    for (int k = 0; k < 3; k++)
        f.ball[k] = (int16_t)(uint16_t)(uint32_t)game.ball.pos[k];
    // game.step is clamped into the byte: a step of 300 is stored as 255.
    f.ticks = (uint8_t)(game.step < 0 ? 0 : game.step > 255 ? 255 : game.step);
}

} // namespace

void StartReplayRecording()
{
    replaycount = 0;
    replayrecording = 1;
    replaybatside = game.batside;
}

void StopReplayRecording()
{
    replayrecording = 0;
}

void RecordReplayFrame(int32_t kind)
{
    if (kind) {
        storeframe(replayframes[REPLAYLIVESLOT]);
        return;
    }
    // Only an ordinary match that is not suspended records, and only while recording is on; the
    // 361st call turns recording off rather than writing past slot 359.
    if (!replayrecording || game.type != 0 || game.suspend) return;
    if (replaycount >= REPLAYFRAMES) {
        replayrecording = 0;
        return;
    }
    storeframe(replayframes[replaycount++]);
}

void RestoreReplayFrame(int32_t n)
{
    if (n < 0 || n > REPLAYLIVESLOT) return;
    const REPLAY_FRAME &f = replayframes[n];
    // The fields are written, never an animation started: a start would
    // drop the callbacks the live figures' phases wait on.
    for (int i = 0; i < 20; i++) {
        FIELD_PLAYER &p = game.players[i];
        // The cast to int16_t sign-extends before the shift: 0xFE73 is -397, and -397 >> 2 is
        // -100, the x that was stored.
        p.anim.pos[0] = (int16_t)f.px[i] >> 2;
        p.anim.pos[2] = (int16_t)f.pz[i] >> 2;
        if (f.px[i] & 1)
            p.bits |= PB_ONFIELD;
        else
            p.bits &= ~PB_ONFIELD;
        p.anim.id = f.panim[i];
        p.anim.frame = f.pframe[i];
        p.anim.dir = (uint8_t)(f.pface[i] >> 4);
        p.anim.mirror = (uint8_t)((p.anim.mirror & ~1u) | (f.pface[i] & 1u));
        // The slot index is taken modulo NUMSLOTS so a stored number can never point past
        // game.slots.
        p.slot = (f.px[i] & 2) ? &game.slots[((f.pface[i] >> 1) & 7) % NUMSLOTS] : nullptr;
    }
    for (int i = 0; i < 4; i++) {
        FIELD_UMPIRE &u = game.umpires[i];
        u.active = (int16_t)(f.ux[i] & 1);
        u.anim.pos[0] = (int16_t)f.ux[i] >> 1;
        u.anim.pos[2] = f.uz[i];
        u.anim.id = f.uanim[i];
        u.anim.frame = f.uframe[i];
        u.anim.dir = (uint8_t)((f.uface[i] >> 1) & 7);
        u.anim.mirror = (uint8_t)((u.anim.mirror & ~1u) | (f.uface[i] & 1u));
    }
    // A shown ball keeps whatever non-zero state it already has; only a hidden ball gets 1.
    if (!f.ballshown)
        game.ball.state = 0;
    else if (!game.ball.state)
        game.ball.state = 1;
    for (int k = 0; k < 3; k++)
        game.ball.pos[k] = f.ball[k];
    // The sum is taken unsigned so it wraps with the frame counter; the viewer's controls wait
    // until game.frames reaches it before stepping to the next frame.
    replayclock = (int32_t)((uint32_t)game.frames + f.ticks);
}
