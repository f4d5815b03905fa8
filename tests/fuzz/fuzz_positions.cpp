// The fielding spots of "position.def" on arbitrary data: the check of the
// table's whole records; for spots it passes, the table taken and both
// sides' working copies made from it.
#include "match/positions.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096) return 0;
    int32_t length = size < (size_t)POSITIONDEFSIZE ? (int32_t)size : POSITIONDEFSIZE;
    length -= length % (int32_t)sizeof(POSITION_DEF);
    std::vector<uint8_t> file(data, data + size);
    file.push_back(0); // never empty: its bytes are copied from
    if (checkpositions(file.data(), length)) return 0;
    std::memcpy(positiondefs, file.data(), (size_t)length);
    ResetTeamPositions();
    for (const POSITION_DEF &p : teampositions[1])
        if (p.x < -MAXSPOTREACH || p.x > MAXSPOTREACH || p.z < -MAXSPOTREACH || p.z > MAXSPOTREACH)
            std::abort();
    return 0;
}
