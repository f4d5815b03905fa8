// bigwrite.cpp - BIG archive and unit file writers.
#include "bigwrite.h"
#include "cmn/shpbytes.h"

#include <cstring>

namespace
{

// Each directory entry takes its fixed part, the name and the name's terminating zero: names "a"
// and "bc" with a fixed part of 8 take 10 + 11 = 21 bytes.
size_t directorysize(const std::vector<BIGMEMBER> &members, size_t fixed)
{
    size_t n = 0;
    for (const BIGMEMBER &m : members)
        n += fixed + m.name.size() + 1;
    return n;
}

// Directory entries from header onward, then the data; fixed and field are
// the entry's fixed part and the width of its two numbers.
std::vector<uint8_t> build(const std::vector<BIGMEMBER> &members, size_t header, size_t fixed,
                           int field, size_t align = 1)
{
    // Rounds up to a multiple of align: with align 4, 13 becomes 16; align 1 leaves every offset
    // as it is.
    auto up = [align](size_t at) { return (at + align - 1) / align * align; };
    size_t dirend = header + directorysize(members, fixed);
    size_t total = dirend;
    // Pads before each member exactly as the second loop does, so out is sized to the last data
    // byte.
    for (const BIGMEMBER &m : members)
        total = up(total) + m.data.size();
    std::vector<uint8_t> out(total, 0);
    size_t entry = header, data = dirend;
    for (const BIGMEMBER &m : members) {
        data = up(data);
        putbigendian(&out[entry], (uint32_t)data, field);
        putbigendian(&out[entry + (size_t)field], (uint32_t)m.data.size(), field);
        std::memcpy(out.data() + entry + fixed, m.name.c_str(), m.name.size() + 1);
        entry += fixed + m.name.size() + 1;
        // Skipped for an empty member, whose data() may be null.
        if (!m.data.empty()) std::memcpy(out.data() + data, m.data.data(), m.data.size());
        data += m.data.size();
    }
    return out;
}

} // namespace

std::vector<uint8_t> writebig(const std::vector<BIGMEMBER> &members)
{
    return writebigaligned(members, 1);
}

std::vector<uint8_t> writebigaligned(const std::vector<BIGMEMBER> &members, int align)
{
    std::vector<uint8_t> out =
        build(members, sizeof(BIG_HEADER), sizeof(BIG_ENTRY), 4, align > 1 ? (size_t)align : 1);
    BIG_HEADER head;
    std::memcpy(head.tag, "BIGF", 4);
    putbigendian(head.unused, (uint32_t)out.size(), 4); // not read; the archive's length
    putbigendian(head.count, (uint32_t)members.size(), 4);
    // The same directory end that build used, so the data starts right after it.
    putbigendian(head.dirend,
                 (uint32_t)(sizeof(BIG_HEADER) + directorysize(members, sizeof(BIG_ENTRY))), 4);
    // The header goes in last, over the zeroed bytes build left before the first entry.
    std::memcpy(out.data(), &head, sizeof head);
    return out;
}

std::vector<uint8_t> writeunit(const std::vector<BIGMEMBER> &members)
{
    size_t dirend = sizeof(UNIT_HEADER) + directorysize(members, sizeof(UNIT_ENTRY));
    size_t total = dirend;
    for (const BIGMEMBER &m : members)
        total += m.data.size();
    // Returns an empty vector when the 2-byte header fields or the 3-byte offsets and sizes could
    // not hold these values.
    if (dirend - 4 > 0xFFFF || members.size() > 0xFFFF || total > 0xFFFFFF) return {};
    std::vector<uint8_t> out = build(members, sizeof(UNIT_HEADER), sizeof(UNIT_ENTRY), 3);
    UNIT_HEADER head = {{0xC0, 0xFB}, {}, {}};
    putbigendian(head.dirend, (uint32_t)(dirend - 4), 2);
    putbigendian(head.count, (uint32_t)members.size(), 2);
    std::memcpy(out.data(), &head, sizeof head);
    return out;
}
