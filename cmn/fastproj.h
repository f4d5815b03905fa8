// fastproj.h - the perspective projection: camera-space points to screen
// positions, exactly (a division per point) or fast (a table of
// reciprocals of the depth and multiplications).
//
// Camera space: x right, y up, z away from the viewer. A projected point is
// two int32 (x, y); both are PROJECTED_NONE when the point is not in front
// of the viewer.
#pragma once
#include <cstdint>

struct VECTOR3;

constexpr int32_t PROJECTED_NONE = INT32_MIN; // 0x80000000
constexpr int RECIPZSIZE = 1024;

struct PROJECTION {
    int32_t halfwidth; // half the view size in pixels
    int32_t halfheight;
    int32_t offsetx; // shift of the view centre
    int32_t offsety;
    int32_t centrex; // screen position of the optical axis
    int32_t centrey;
    int32_t focalx; // positive
    int32_t focaly; // negative: y is up in the world, down on the screen
    int32_t hangle; // half-angles in 1024ths of a turn
    int32_t vangle;
    int32_t flags;  // bit 0: a point was found behind the viewer
    int32_t *recip; // the reciprocal table of the fast projection
};
extern PROJECTION projection;
extern int32_t recipztable[RECIPZSIZE];
extern int32_t projaspect; // focal y / focal x in 16.16

// Sets the view's half-angles (1024ths) and size. Returns 1; 0 when the
// angles give no focal length (a half-angle whose sine is 0) or a focal
// length of 32768 or more, which the reciprocal table cannot hold: the
// previous projection then stays.
int setprojectp(int32_t h, int32_t v, int32_t width, int32_t height);
int setprojectpdeg(int32_t hdeg, int32_t vdeg, int32_t width, int32_t height);
void setprojectcentre(int32_t x, int32_t y);
// out[0], out[1]: the screen position of v.
void projectpoint(const VECTOR3 *v, int32_t *out);

// Sets the reciprocal table the fast projection reads (null: none set) and
// returns the previous one.
int32_t *setfastprojecttable(int32_t *table);
// Fills the reciprocal table and projaspect for the current focal lengths;
// must follow every setprojectp.
void initfastproject();
// Points nearer than the near limit of SYS_CONFIG are not projected. The
// points of fastprojectpoints carry shift - 16 fractional bits.
void fastprojectpoint(const VECTOR3 *v, int32_t *out);
void fastprojectpoints(int n, const VECTOR3 *points, int32_t *out, int shift);
