// matrix.cpp - rotation matrices and vector transforms in 16.16.
#include "matrix.h"
#include "fixmath.h"

namespace
{

// The nine values are stored row by row.
void setmatrix(MATRIX3 *m, int32_t m0, int32_t m1, int32_t m2, int32_t m3, int32_t m4, int32_t m5,
               int32_t m6, int32_t m7, int32_t m8)
{
    const int32_t v[9] = {m0, m1, m2, m3, m4, m5, m6, m7, m8};
    for (int i = 0; i < 9; i++)
        m->m[i] = v[i];
}

// 65536 is 1.0 in 16.16. With row vectors this gives y' = y c - z s and z' = y s + z c; with s =
// 65536 and c = 0, (x, y, z) becomes (x, -z, y).
void xrot(MATRIX3 *m, int32_t s, int32_t c)
{
    setmatrix(m, 65536, 0, 0, 0, c, s, 0, -s, c);
}

// With row vectors, x' = x c + z s and z' = z c - x s, y unchanged.
void yrot(MATRIX3 *m, int32_t s, int32_t c)
{
    setmatrix(m, c, 0, -s, 0, 65536, 0, s, 0, c);
}

// With row vectors, x' = x c - y s and y' = x s + y c, z unchanged.
void zrot(MATRIX3 *m, int32_t s, int32_t c)
{
    setmatrix(m, c, s, 0, -s, c, 0, 0, 0, 65536);
}

// One component of v x m: the three 64-bit products added, then shifted.
int32_t rowtimescolumn(const VECTOR3 *v, const MATRIX3 *m, int column)
{
    // The products are summed in 64 bits and shifted once, so no product or sum overflows before
    // the 16.16 result is taken.
    int64_t sum = (int64_t)v->x * m->m[column] + (int64_t)v->y * m->m[3 + column] +
                  (int64_t)v->z * m->m[6 + column];
    return (int32_t)(sum >> 16);
}

} // namespace

void makexrot(MATRIX3 *m, int32_t a)
{
    int32_t s, c;
    getsincos(a, &s, &c);
    xrot(m, s, c);
}

void makeyrot(MATRIX3 *m, int32_t a)
{
    int32_t s, c;
    getsincos(a, &s, &c);
    yrot(m, s, c);
}

void makezrot(MATRIX3 *m, int32_t a)
{
    int32_t s, c;
    getsincos(a, &s, &c);
    zrot(m, s, c);
}

void makexrot16(MATRIX3 *m, int32_t a)
{
    int32_t s, c;
    getsincos16(a, &s, &c);
    xrot(m, s, c);
}

void makeyrot16(MATRIX3 *m, int32_t a)
{
    int32_t s, c;
    getsincos16(a, &s, &c);
    yrot(m, s, c);
}

void makezrot16(MATRIX3 *m, int32_t a)
{
    int32_t s, c;
    getsincos16(a, &s, &c);
    zrot(m, s, c);
}

void mulmatrix(const MATRIX3 *a, const MATRIX3 *b, MATRIX3 *out)
{
    // Each product is shifted on its own before the three are added.
    MATRIX3 r;
    for (int row = 0; row < 3; row++)
        for (int col = 0; col < 3; col++) {
            uint32_t sum = 0;
            for (int k = 0; k < 3; k++)
                sum += (uint32_t)(int32_t)((int64_t)a->m[row * 3 + k] * b->m[k * 3 + col] >> 16);
            r.m[row * 3 + col] = (int32_t)sum;
        }
    *out = r;
}

void transformvector(const VECTOR3 *v, const MATRIX3 *m, VECTOR3 *out)
{
    // All three components are read from v before out is written, so out may be v.
    VECTOR3 r = {rowtimescolumn(v, m, 0), rowtimescolumn(v, m, 1), rowtimescolumn(v, m, 2)};
    *out = r;
}

void transformvectors(int n, const VECTOR3 *in, const MATRIX3 *m, VECTOR3 *out)
{
    for (int i = 0; i < n; i++)
        transformvector(&in[i], m, &out[i]);
}

void transformvectorsb(int n, const VECTOR3 *in, const MATRIX3 *m, VECTOR3 *out)
{
    // Does exactly what transformvectors does.
    transformvectors(n, in, m, out);
}

void addvectors(int n, const VECTOR3 *a, const VECTOR3 *b, VECTOR3 *out)
{
    for (int i = 0; i < n; i++)
        out[i] = {(int32_t)((uint32_t)a[i].x + (uint32_t)b[i].x),
                  (int32_t)((uint32_t)a[i].y + (uint32_t)b[i].y),
                  (int32_t)((uint32_t)a[i].z + (uint32_t)b[i].z)};
}

void addshiftedvectors(int n, const VECTOR3 *a, int shift, const VECTOR3 *b, VECTOR3 *out)
{
    for (int i = 0; i < n; i++)
        out[i] = {(int32_t)((uint32_t)(a[i].x >> shift) + (uint32_t)b[i].x),
                  (int32_t)((uint32_t)(a[i].y >> shift) + (uint32_t)b[i].y),
                  (int32_t)((uint32_t)(a[i].z >> shift) + (uint32_t)b[i].z)};
}
