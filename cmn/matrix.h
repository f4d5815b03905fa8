// matrix.h - 3 x 3 rotation matrices in 16.16 and the vectors they turn.
//
// Vectors are rows: the result's x is v.x x m[0] + v.y x m[3] + v.z x m[6],
// its y takes m[1], m[4], m[7] and its z m[2], m[5], m[8].
#pragma once
#include <cstdint>

#pragma pack(push, 1)
struct VECTOR3 {
    int32_t x;
    int32_t y;
    int32_t z;
};
struct MATRIX3 {
    int32_t m[9]; // 16.16, row-major
};
#pragma pack(pop)
static_assert(sizeof(VECTOR3) == 12);
static_assert(sizeof(MATRIX3) == 36);

// Rotations about one axis by a 1024-unit angle, and by a 16-bit angle.
void makexrot(MATRIX3 *m, int32_t a);
void makeyrot(MATRIX3 *m, int32_t a);
void makezrot(MATRIX3 *m, int32_t a);
void makexrot16(MATRIX3 *m, int32_t a);
void makeyrot16(MATRIX3 *m, int32_t a);
void makezrot16(MATRIX3 *m, int32_t a);

// out = a x b; out may be a or b.
void mulmatrix(const MATRIX3 *a, const MATRIX3 *b, MATRIX3 *out);
// out = v x m; out may be v.
void transformvector(const VECTOR3 *v, const MATRIX3 *m, VECTOR3 *out);
// n vectors; in and out may be the same array.
void transformvectors(int n, const VECTOR3 *in, const MATRIX3 *m, VECTOR3 *out);
void transformvectorsb(int n, const VECTOR3 *in, const MATRIX3 *m, VECTOR3 *out);
// out[i] = a[i] + b[i]; addshiftedvectors shifts a[i] right first.
void addvectors(int n, const VECTOR3 *a, const VECTOR3 *b, VECTOR3 *out);
void addshiftedvectors(int n, const VECTOR3 *a, int shift, const VECTOR3 *b, VECTOR3 *out);
