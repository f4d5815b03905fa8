// chunkwrite.cpp - the chunk stream writer.
#include "chunkwrite.h"

#include <cstring>

int appendchunk(std::vector<uint8_t> &stream, const std::string &id,
                const std::vector<uint8_t> &data)
{
    if (id.size() != 4 || data.size() > (size_t)INT32_MAX - sizeof(STREAM_CHUNK)) return 0;
    uint32_t size = (uint32_t)(data.size() + sizeof(STREAM_CHUNK));
    uint8_t head[sizeof(STREAM_CHUNK)];
    std::memcpy(head, id.data(), 4);
    for (int i = 0; i < 4; i++)
        head[4 + i] = (uint8_t)(size >> (8 * i));
    stream.insert(stream.end(), head, head + sizeof head);
    stream.insert(stream.end(), data.begin(), data.end());
    return 1;
}

std::vector<uint8_t> writechunkstream(const std::vector<CHUNKOUT> &chunks)
{
    std::vector<uint8_t> stream;
    for (const CHUNKOUT &c : chunks)
        if (!appendchunk(stream, c.id, c.data)) return {};
    return stream;
}
