// crcwrite.cpp - the CRC trailer writer.
#include "crcwrite.h"
#include "cmn/shpbytes.h"

#include <cstring>

void addcrctrailer(std::vector<uint8_t> &data)
{
    // Computed before the trailer is appended, so it covers only the preceding data.
    uint32_t crc = calccrc(data.data(), (int32_t)data.size());
    CRC_TRAILER t;
    std::memcpy(t.tag, "CRCF", 4);
    std::memset(t.unused, 0, sizeof t.unused);
    putlittleendian(t.crc, crc, 4);
    const uint8_t *p = (const uint8_t *)&t;
    data.insert(data.end(), p, p + sizeof t);
}
