// stadwrite.cpp - writing ".std" stadium models.
#include "stadwrite.h"
#include "cmn/fixmath.h"
#include "cmn/shpbytes.h"

#include <algorithm>

namespace
{

// Writes the low 16 bits of v big-endian, high byte first: 0x1234 gives 12 34. Higher bits are
// dropped, so the header counts rely on checkmodel's 65535 limit.
void put16(BYTES &out, uint32_t v)
{
    out.push_back((uint8_t)(v >> 8));
    out.push_back((uint8_t)v);
}

// A 32-bit number as two big-endian halves, high half first.
void put32(BYTES &out, int32_t v)
{
    // Casting to uint32_t before the shift keeps it logical, so a negative coordinate such as -1
    // is written as FF FF FF FF.
    put16(out, (uint32_t)v >> 16);
    put16(out, (uint32_t)v & 0xFFFF);
}

// Stores the reason only when the caller passed an error string, and returns 0 so each check can
// fail in a single return.
int fail(std::string *error, const std::string &why)
{
    if (error) *error = why;
    return 0;
}

int checkmodel(const STD_MODEL &m, std::string *error)
{
    // A model with no texture is refused outright, so every written file has at least one texture
    // record.
    if (m.textures.empty()) return fail(error, "no texture");
    if (m.textures.size() > 65535 || m.vertices.size() > 65535 || m.stadpolys.size() > 65535 ||
        m.fieldpolys.size() > 65535)
        return fail(error, "more than 65535 textures, vertices or polygons");
    for (size_t t = 0; t < m.textures.size(); t++) {
        const std::string &n = m.textures[t].name;
        // writestadium copies the name's characters into its name field, so this 3-or-4 rule
        // bounds that copy; an embedded NUL would cut the name short when it is read back.
        if (n.size() < 3 || n.size() > 4 || n.find('\0') != std::string::npos)
            return fail(error, "texture " + std::to_string(t) + ": name '" + n +
                                   "' is not 3 or 4 characters");
    }
    // Every corner index of every polygon must name an existing vertex, so the vertex count
    // written in the header bounds every index in the file.
    for (size_t p = 0; p < m.stadpolys.size(); p++)
        for (uint16_t v : m.stadpolys[p].vertex)
            if (v >= m.vertices.size())
                return fail(error, "stadium polygon " + std::to_string(p) + ": vertex " +
                                       std::to_string(v) + " outside the model");
    for (size_t p = 0; p < m.fieldpolys.size(); p++)
        for (uint16_t v : m.fieldpolys[p].vertex)
            if (v >= m.vertices.size())
                return fail(error, "field polygon " + std::to_string(p) + ": vertex " +
                                       std::to_string(v) + " outside the model");
    return 1;
}

// Counts only stadium polygons of one type; field polygons never count. The header's wall and
// mound counts therefore describe polygons already among the stadium records, not extra records.
uint32_t counttype(const STD_MODEL &m, uint16_t type)
{
    uint32_t n = 0;
    for (const STD_POLY &p : m.stadpolys)
        n += p.type == type;
    return n;
}

} // namespace

BYTES writestadium(const STD_MODEL &m, std::string *error)
{
    // A failed check returns an empty vector; a valid file is never empty because the 12-byte
    // header is always written.
    if (!checkmodel(m, error)) return {};
    BYTES out;
    // The header is six 16-bit counts in this order: vertices, stadium polygons, field polygons,
    // walls, mounds, textures.
    put16(out, (uint32_t)m.vertices.size());
    put16(out, (uint32_t)m.stadpolys.size());
    put16(out, (uint32_t)m.fieldpolys.size());
    put16(out, counttype(m, SPT_WALL));
    put16(out, counttype(m, SPT_MOUND));
    put16(out, (uint32_t)m.textures.size());
    // Each texture record is three colour bytes followed by the name, zero-padded to STDNAMEBYTES.
    for (const STD_TEXTURE &t : m.textures) {
        out.push_back((uint8_t)(t.rgb >> 16));
        out.push_back((uint8_t)(t.rgb >> 8));
        out.push_back((uint8_t)t.rgb);
        uint8_t name[STDNAMEBYTES] = {};
        for (size_t i = 0; i < t.name.size(); i++)
            name[i] = (uint8_t)t.name[i];
        out.insert(out.end(), name, name + STDNAMEBYTES);
    }
    // Each vertex takes 12 bytes: x, y, z as 32-bit big-endian values.
    for (const VECTOR3 &v : m.vertices) {
        put32(out, v.x);
        put32(out, v.y);
        put32(out, v.z);
    }
    // A stadium polygon record is texture, type, four indices and four plane values (28 bytes),
    // then zero-filled up to STDPOLYBYTES.
    for (const STD_POLY &p : m.stadpolys) {
        put16(out, p.texture);
        put16(out, p.type);
        for (uint16_t v : p.vertex)
            put16(out, v);
        for (int32_t c : p.plane)
            put32(out, c);
        out.insert(out.end(), STDPOLYBYTES - STDPOLYFIELDBYTES, 0);
    }
    // Field records carry only the texture and four indices (10 bytes), with no plane and no
    // padding.
    for (const STD_FIELD &f : m.fieldpolys) {
        put16(out, f.texture);
        for (uint16_t v : f.vertex)
            put16(out, v);
    }
    return out;
}

void stadiumplane(const VECTOR3 &p0, const VECTOR3 &p1, const VECTOR3 &p2, int32_t *plane)
{
    int64_t ux = (int64_t)p1.x - p0.x, uy = (int64_t)p1.y - p0.y, uz = (int64_t)p1.z - p0.z;
    int64_t vx = (int64_t)p2.x - p0.x, vy = (int64_t)p2.y - p0.y, vz = (int64_t)p2.z - p0.z;
    // The cross product is taken in 64 bits: coordinate differences can need 33 bits, and their
    // products far exceed 32.
    int64_t nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    // Scaled until the largest component lies in 15000..30000: the length's
    // square then fits the library's root, which is exact above 65535.
    auto largest = [&] {
        int64_t m = nx < 0 ? -nx : nx;
        m = std::max(m, ny < 0 ? -ny : ny);
        return std::max(m, nz < 0 ? -nz : nz);
    };
    // Collinear or repeated corners give a zero normal; the plane is then written as all zeros
    // rather than dividing by a zero length.
    if (largest() == 0) {
        plane[0] = plane[1] = plane[2] = plane[3] = 0;
        return;
    }
    while (largest() > 30000) {
        nx /= 2;
        ny /= 2;
        nz /= 2;
    }
    // Example: a normal of (0, 100, 0) doubles 8 times to 25600, its length is 25600, and the
    // plane becomes (0, 2047, 0).
    while (largest() < 15000) {
        nx *= 2;
        ny *= 2;
        nz *= 2;
    }
    // With the largest component at most 30000, the sum of squares is at most 2.7e9, which stays
    // below 2^32, so the cast does not wrap.
    int64_t length = isqrt((uint32_t)(nx * nx + ny * ny + nz * nz));
    if (length == 0) length = 1;
    // Each component has magnitude at most the length, so a, b and c stay within -2047..2047.
    plane[0] = (int32_t)(nx * 2047 / length);
    plane[1] = (int32_t)(ny * 2047 / length);
    plane[2] = (int32_t)(nz * 2047 / length);
    // d is computed from p0, so a x + b y + c z + d is 0 at the first corner; because the normal
    // is scaled, d is in units of 2047 times a coordinate.
    plane[3] = (int32_t)(-((int64_t)plane[0] * p0.x + (int64_t)plane[1] * p0.y +
                           (int64_t)plane[2] * p0.z));
}
