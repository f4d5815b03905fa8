// fixmath.cpp - sines, arc tangents, lengths and square roots in integers:
// every value comes from a table, so no floating point is used.
#include "fixmath.h"
#include "matrix.h"

// Quarter-wave sine table. Entries 105, 142, 144 and 222 are one below the
// truncated sine: the game's angles and paths were tuned with these values.
const int32_t sintable[257] = {
    0,     402,   804,   1206,  1608,  2010,  2412,  2814,  3215,  3617,  4018,  4420,  4821,
    5222,  5622,  6023,  6423,  6823,  7223,  7623,  8022,  8421,  8819,  9218,  9616,  10013,
    10410, 10807, 11204, 11600, 11995, 12390, 12785, 13179, 13573, 13966, 14359, 14751, 15142,
    15533, 15923, 16313, 16702, 17091, 17479, 17866, 18253, 18638, 19024, 19408, 19792, 20175,
    20557, 20938, 21319, 21699, 22078, 22456, 22833, 23210, 23586, 23960, 24334, 24707, 25079,
    25450, 25820, 26189, 26557, 26925, 27291, 27656, 28020, 28383, 28745, 29105, 29465, 29824,
    30181, 30538, 30893, 31247, 31600, 31952, 32302, 32651, 32999, 33346, 33692, 34036, 34379,
    34721, 35061, 35400, 35738, 36074, 36409, 36743, 37075, 37406, 37736, 38064, 38390, 38716,
    39039, 39361, 39682, 40002, 40319, 40636, 40950, 41263, 41575, 41885, 42194, 42501, 42806,
    43110, 43412, 43712, 44011, 44308, 44603, 44897, 45189, 45480, 45768, 46055, 46340, 46624,
    46906, 47186, 47464, 47740, 48015, 48288, 48558, 48828, 49095, 49360, 49624, 49886, 50145,
    50403, 50659, 50914, 51166, 51416, 51665, 51911, 52155, 52398, 52639, 52877, 53114, 53348,
    53581, 53811, 54040, 54266, 54491, 54713, 54933, 55152, 55368, 55582, 55794, 56004, 56212,
    56417, 56621, 56822, 57022, 57219, 57414, 57606, 57797, 57986, 58172, 58356, 58538, 58718,
    58895, 59070, 59243, 59414, 59583, 59749, 59913, 60075, 60235, 60392, 60547, 60700, 60850,
    60998, 61144, 61288, 61429, 61568, 61705, 61839, 61971, 62100, 62228, 62353, 62475, 62596,
    62714, 62829, 62942, 63053, 63162, 63268, 63371, 63473, 63571, 63668, 63762, 63854, 63943,
    64030, 64114, 64197, 64276, 64353, 64428, 64501, 64571, 64638, 64703, 64766, 64826, 64884,
    64939, 64992, 65043, 65091, 65136, 65179, 65220, 65258, 65294, 65327, 65358, 65386, 65412,
    65436, 65457, 65475, 65491, 65505, 65516, 65524, 65531, 65534, 65536,
};
// Arc tangents of the first octant, indexed by the tangent in 256ths.
const uint8_t atantable[257] = {
    0,   1,   1,   2,   3,   3,   4,   4,   5,   6,   6,   7,   8,   8,   9,   10,  10,  11,  11,
    12,  13,  13,  14,  15,  15,  16,  16,  17,  18,  18,  19,  20,  20,  21,  22,  22,  23,  23,
    24,  25,  25,  26,  27,  27,  28,  28,  29,  30,  30,  31,  31,  32,  33,  33,  34,  34,  35,
    36,  36,  37,  38,  38,  39,  39,  40,  41,  41,  42,  42,  43,  44,  44,  45,  45,  46,  46,
    47,  48,  48,  49,  49,  50,  51,  51,  52,  52,  53,  53,  54,  55,  55,  56,  56,  57,  57,
    58,  58,  59,  60,  60,  61,  61,  62,  62,  63,  63,  64,  65,  65,  66,  66,  67,  67,  68,
    68,  69,  69,  70,  70,  71,  71,  72,  72,  73,  74,  74,  75,  75,  76,  76,  77,  77,  78,
    78,  79,  79,  80,  80,  81,  81,  82,  82,  83,  83,  84,  84,  84,  85,  85,  86,  86,  87,
    87,  88,  88,  89,  89,  90,  90,  91,  91,  91,  92,  92,  93,  93,  94,  94,  95,  95,  96,
    96,  96,  97,  97,  98,  98,  99,  99,  99,  100, 100, 101, 101, 102, 102, 102, 103, 103, 104,
    104, 104, 105, 105, 106, 106, 106, 107, 107, 108, 108, 108, 109, 109, 110, 110, 110, 111, 111,
    112, 112, 112, 113, 113, 113, 114, 114, 115, 115, 115, 116, 116, 116, 117, 117, 118, 118, 118,
    119, 119, 119, 120, 120, 120, 121, 121, 121, 122, 122, 122, 123, 123, 123, 124, 124, 124, 125,
    125, 125, 126, 126, 126, 127, 127, 127, 128, 128,
};
const int32_t atantable16[257] = {
    0,    41,   81,   122,  163,  204,  244,  285,  326,  367,  407,  448,  489,  529,  570,  610,
    651,  692,  732,  773,  813,  854,  894,  935,  975,  1015, 1056, 1096, 1136, 1177, 1217, 1257,
    1297, 1337, 1377, 1417, 1457, 1497, 1537, 1577, 1617, 1656, 1696, 1736, 1775, 1815, 1854, 1894,
    1933, 1973, 2012, 2051, 2090, 2129, 2168, 2207, 2246, 2285, 2324, 2363, 2401, 2440, 2478, 2517,
    2555, 2594, 2632, 2670, 2708, 2746, 2784, 2822, 2860, 2897, 2935, 2973, 3010, 3047, 3085, 3122,
    3159, 3196, 3233, 3270, 3307, 3344, 3380, 3417, 3453, 3490, 3526, 3562, 3599, 3635, 3670, 3706,
    3742, 3778, 3813, 3849, 3884, 3920, 3955, 3990, 4025, 4060, 4095, 4129, 4164, 4199, 4233, 4267,
    4302, 4336, 4370, 4404, 4438, 4471, 4505, 4539, 4572, 4605, 4639, 4672, 4705, 4738, 4771, 4803,
    4836, 4869, 4901, 4933, 4966, 4998, 5030, 5062, 5094, 5125, 5157, 5188, 5220, 5251, 5282, 5313,
    5344, 5375, 5406, 5437, 5467, 5498, 5528, 5559, 5589, 5619, 5649, 5679, 5708, 5738, 5768, 5797,
    5826, 5856, 5885, 5914, 5943, 5972, 6000, 6029, 6058, 6086, 6114, 6142, 6171, 6199, 6227, 6254,
    6282, 6310, 6337, 6365, 6392, 6419, 6446, 6473, 6500, 6527, 6554, 6580, 6607, 6633, 6660, 6686,
    6712, 6738, 6764, 6790, 6815, 6841, 6867, 6892, 6917, 6943, 6968, 6993, 7018, 7043, 7068, 7092,
    7117, 7141, 7166, 7190, 7214, 7238, 7262, 7286, 7310, 7334, 7358, 7381, 7405, 7428, 7451, 7475,
    7498, 7521, 7544, 7566, 7589, 7612, 7635, 7657, 7679, 7702, 7724, 7746, 7768, 7790, 7812, 7834,
    7856, 7877, 7899, 7920, 7942, 7963, 7984, 8005, 8026, 8047, 8068, 8089, 8110, 8131, 8151, 8172,
    8192,
};
// Square roots in 16ths, each one below the next integer at or above
// 16 x sqrt(k + 1), so that T(n) = entry n - 1 squared stays below 256 x n.
const uint8_t sqrttable[256] = {
    15,  22,  27,  31,  35,  39,  42,  45,  47,  50,  53,  55,  57,  59,  61,  63,  65,  67,  69,
    71,  73,  75,  76,  78,  79,  81,  83,  84,  86,  87,  89,  90,  91,  93,  94,  95,  97,  98,
    99,  101, 102, 103, 104, 106, 107, 108, 109, 110, 111, 113, 114, 115, 116, 117, 118, 119, 120,
    121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139,
    140, 141, 142, 143, 143, 144, 145, 146, 147, 148, 149, 150, 150, 151, 152, 153, 154, 155, 155,
    156, 157, 158, 159, 159, 160, 161, 162, 163, 163, 164, 165, 166, 167, 167, 168, 169, 170, 170,
    171, 172, 173, 173, 174, 175, 175, 176, 177, 178, 178, 179, 180, 181, 181, 182, 183, 183, 184,
    185, 185, 186, 187, 187, 188, 189, 189, 190, 191, 191, 192, 193, 193, 194, 195, 195, 196, 197,
    197, 198, 199, 199, 200, 201, 201, 202, 203, 203, 204, 204, 205, 206, 206, 207, 207, 208, 209,
    209, 210, 211, 211, 212, 212, 213, 214, 214, 215, 215, 216, 217, 217, 218, 218, 219, 219, 220,
    221, 221, 222, 222, 223, 223, 224, 225, 225, 226, 226, 227, 227, 228, 229, 229, 230, 230, 231,
    231, 232, 232, 233, 234, 234, 235, 235, 236, 236, 237, 237, 238, 238, 239, 239, 240, 241, 241,
    242, 242, 243, 243, 244, 244, 245, 245, 246, 246, 247, 247, 248, 248, 249, 249, 250, 250, 251,
    251, 252, 252, 253, 253, 254, 254, 255, 255,
};

namespace
{

// Square roots of the sizes approxsqrt works between: round(sqrt(2^b) x 256),
// and the step from each to the next.
const uint32_t approxbase[32] = {
    256,    362,    512,     724,     1024,    1448,    2048,    2896,    4096,    5793,     8192,
    11585,  16384,  23170,   32768,   46341,   65536,   92682,   131072,  185364,  262144,   370728,
    524288, 741455, 1048576, 1482910, 2097152, 2965821, 4194304, 5931642, 8388608, 11863283,
};
const uint32_t approxstep[32] = {
    106,    150,    212,    300,    424,    600,     848,     1200,    1697,    2399,    3393,
    4799,   6786,   9598,   13573,  19195,  27146,   38390,   54292,   76780,   108584,  153560,
    217167, 307121, 434334, 614242, 868669, 1228483, 1737338, 2456966, 3474675, 4913933,
};

// The angle's bits taken unsigned: bits 0-7 the place in the quadrant, bits
// 8-9 the quadrant, so any integer works modulo 1024.
int32_t sinofbits(uint32_t a)
{
    uint32_t quadrant = a >> 8 & 3, i = a & 255;
    if (quadrant & 1) i = 256 - i;
    return quadrant & 2 ? -sintable[i] : sintable[i];
}

uint32_t magnitude(int32_t v)
{
    return v < 0 ? 0u - (uint32_t)v : (uint32_t)v;
}

// The angle t of the first octant placed in the octant of (x, y); quarter is
// 90 degrees in the result's unit. swapped: |y| was the larger magnitude.
int32_t placeangle(int32_t t, int32_t y, int32_t x, int swapped, int32_t quarter)
{
    int32_t half = 2 * quarter;
    if (y >= 0) {
        if (x >= 0) return swapped ? quarter - t : t;
        return swapped ? quarter + t : half - t;
    }
    if (x >= 0) return swapped ? t - quarter : -t;
    return swapped ? -t - quarter : t - half;
}

// The smaller magnitude over the larger as a 32-bit fraction.
uint32_t tangent(uint32_t small, uint32_t large)
{
    return (uint32_t)(((uint64_t)small << 32) / large);
}

// T(n): the table read one entry back, T(0) = 0.
uint32_t roottable(uint32_t n)
{
    return n ? sqrttable[n - 1] : 0;
}

} // namespace

int32_t getsin(int32_t a)
{
    return sinofbits((uint32_t)a);
}

int32_t getcos(int32_t a)
{
    return sinofbits((uint32_t)a + 256);
}

void getsincos(int32_t a, int32_t *sine, int32_t *cosine)
{
    *sine = getsin(a);
    *cosine = getcos(a);
}

// A 16-bit angle is a 1024-unit angle i and 64ths of a unit f; the sine is
// carried from i along its derivative by d = f x 2 pi / 65536 in 16.16.
namespace
{

int32_t fraction16(int32_t a)
{
    return (a & 63) * 411774 >> 9;
}

int32_t slope16(int32_t d, int32_t derivative)
{
    return (int32_t)((int64_t)d * (derivative >> 2) >> 21);
}

} // namespace

int32_t getsin16(int32_t a)
{
    int32_t i = a >> 6;
    return getsin(i) + slope16(fraction16(a), getcos(i));
}

int32_t getcos16(int32_t a)
{
    int32_t i = a >> 6;
    return getcos(i) + slope16(fraction16(a), -getsin(i));
}

void getsincos16(int32_t a, int32_t *sine, int32_t *cosine)
{
    int32_t i = a >> 6, d = fraction16(a), s, c;
    getsincos(i, &s, &c);
    *sine = s + slope16(d, c);
    *cosine = c - slope16(d, s);
}

int32_t getangle(int32_t y, int32_t x)
{
    uint32_t ax = magnitude(x), ay = magnitude(y);
    int32_t t = 128; // equal magnitudes (and the origin): 45 degrees
    int swapped = 0;
    if (ax != ay) {
        swapped = ay > ax;
        uint32_t r = swapped ? tangent(ax, ay) : tangent(ay, ax);
        t = atantable[((uint64_t)r + 0x800000) >> 24];
    }
    return placeangle(t, y, x, swapped, 256);
}

int32_t getangle16(int32_t y, int32_t x)
{
    uint32_t ax = magnitude(x), ay = magnitude(y);
    int32_t t = 0x2000;
    int swapped = 0;
    if (ax != ay) {
        swapped = ay > ax;
        uint32_t r = swapped ? tangent(ax, ay) : tangent(ay, ax);
        uint32_t index = r >> 24, f = r >> 8 & 0xFFFF;
        int32_t low = atantable16[index], high = atantable16[index + 1];
        t = low + (int32_t)((int64_t)(high - low) * f >> 16);
    }
    return placeangle(t, y, x, swapped, 0x4000);
}

uint32_t getlength2(int32_t x, int32_t y)
{
    int32_t a = getangle(y, x);
    if (a < 0) a = -a;
    if (a > 256) a = 512 - a;
    // Divide by whichever of cos and sin is at least cos 45 degrees.
    if (a <= 128) return (uint32_t)(((uint64_t)magnitude(x) << 16) / (uint32_t)getcos(a));
    return (uint32_t)(((uint64_t)magnitude(y) << 16) / (uint32_t)getsin(a));
}

uint32_t getlength3(const VECTOR3 *v)
{
    return getlength2((int32_t)getlength2(v->x, v->y), v->z);
}

uint32_t isqrt(uint32_t n)
{
    if (n >= 0x10000) {
        // The table brackets the root; bisection finds its exact floor.
        uint32_t e, low, high;
        if (n >= 0x1000000) {
            e = n >> 24;
            low = roottable(e) * 256;
            high = roottable(e + 1) * 256 + 256;
        } else {
            e = n >> 16;
            low = roottable(e) * 16;
            high = roottable(e + 1) * 16 + 16;
        }
        while (high - low > 1) {
            uint32_t mid = (low + high) / 2;
            if ((uint64_t)mid * mid > n)
                high = mid;
            else
                low = mid;
        }
        return low;
    }
    if (n >= 256) {
        // One bisection step only: below 65536 the result may be one short.
        uint32_t top = n >> 8, e;
        int shift;
        if (top & 0xC0)
            shift = 0, e = n >> 8;
        else if (top & 0x30)
            shift = 1, e = n >> 6;
        else if (top & 0x0C)
            shift = 2, e = n >> 4;
        else
            shift = 3, e = n >> 2;
        uint32_t low = roottable(e) >> shift, high = (roottable(e + 1) + 1) >> shift;
        if (high - low <= 1) return low;
        uint32_t mid = (low + high) / 2;
        return mid * mid < n ? mid : low;
    }
    return roottable(n) >> 4;
}

uint32_t approxsqrt(uint32_t n)
{
    if (!n) return 0;
    int b = 31;
    while (!(n >> b))
        b--;
    uint64_t above = n - (1u << b);
    return approxbase[b] + (uint32_t)(above * approxstep[b] >> b);
}

int32_t interpolate(int32_t a, int32_t b, int32_t t)
{
    return (int32_t)(a + ((((int64_t)b - a) * t + 0x8000) >> 16));
}
