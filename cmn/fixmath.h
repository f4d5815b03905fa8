// fixmath.h - the library's integer maths: sines and cosines from one
// quarter-wave table, arc tangents from octant tables, vector lengths and
// the integer square root.
//
// Fractions are 16.16 fixed point (65536 = 1.0). Angles are 1024ths of a
// turn (256 = 90 degrees) for getsin, getcos and getangle, and 65536ths of
// a turn (0x4000 = 90 degrees) for the camera's 16-bit forms.
#pragma once
#include <cstdint>

struct VECTOR3;

// 65536 x sin(i x 90 / 256 degrees) truncated, entries 105, 142, 144 and
// 222 one lower than that (the values the game was tuned with).
extern const int32_t sintable[257];
// round(atan(i / 256) x 512 / pi): 0..128.
extern const uint8_t atantable[257];
// round(atan(i / 256) x 32768 / pi): 0..8192.
extern const int32_t atantable16[257];
// Entry k: the largest c with c x c < 256 x (k + 1), that is
// ceil(16 x sqrt(k + 1)) - 1.
extern const uint8_t sqrttable[256];

// 16.16 sine and cosine of a 1024-unit angle (any integer, taken modulo
// 1024).
int32_t getsin(int32_t a);
int32_t getcos(int32_t a);
void getsincos(int32_t a, int32_t *sine, int32_t *cosine);
// The same for a 16-bit angle, interpolated between table entries.
int32_t getsin16(int32_t a);
int32_t getcos16(int32_t a);
void getsincos16(int32_t a, int32_t *sine, int32_t *cosine);

// Angle of the point (x, y): -512..512 in 1024ths; getangle16 -0x8000..0x8000.
int32_t getangle(int32_t y, int32_t x);
int32_t getangle16(int32_t y, int32_t x);

// Length of (x, y) with both magnitudes below 65536; getlength3 of a vector
// of three components.
uint32_t getlength2(int32_t x, int32_t y);
uint32_t getlength3(const VECTOR3 *v);

// Integer square root: exact from 65536 up, the table's approximation below
// (isqrt (4) is 1, isqrt (16) is 3).
uint32_t isqrt(uint32_t n);
// About sqrt(n) x 256, interpolated between powers of two.
uint32_t approxsqrt(uint32_t n);

// a + (b - a) x t for a 16.16 t, the product rounded to nearest.
int32_t interpolate(int32_t a, int32_t b, int32_t t);
