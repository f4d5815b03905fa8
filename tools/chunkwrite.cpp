// chunkwrite.cpp - the chunk stream writer.
#include "chunkwrite.h"

#include <cstring>

int appendchunk(std::vector<uint8_t> &stream, const std::string &id,
                const std::vector<uint8_t> &data)
{
    // The size counts the 8-byte head, so 100 data bytes give 108; failing here leaves stream
    // untouched.
    if (id.size() != 4 || data.size() > (size_t)INT32_MAX - sizeof(STREAM_CHUNK)) return 0;
    STREAM_CHUNK head;
    std::memcpy(&head.id, id.data(), 4);
    head.size = (int32_t)(data.size() + sizeof head);
    const uint8_t *p = (const uint8_t *)&head;
    stream.insert(stream.end(), p, p + sizeof head);
    stream.insert(stream.end(), data.begin(), data.end());
    return 1;
}

// The first bad chunk discards everything already appended.
std::vector<uint8_t> writechunkstream(const std::vector<CHUNKOUT> &chunks)
{
    std::vector<uint8_t> stream;
    for (const CHUNKOUT &c : chunks)
        if (!appendchunk(stream, c.id, c.data)) return {};
    return stream;
}
