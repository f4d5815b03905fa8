// gripwrite.cpp - the game-pad driver file: the loader's header and the
// body record of the PC's driver.
#include "gripwrite.h"

#include <cstddef>
#include <cstring>

// Only the low 4n bits are kept. Nibble values 10..15 become the characters after '9', so 0x1A in
// two digits is "1:".
void gripdigits(char *out, int n, uint32_t value)
{
    for (int i = n - 1; i >= 0; i--) {
        out[i] = (char)('0' + (value & 0x0F));
        value >>= 4;
    }
}

// Reads the head and body lengths back from the header as 16-byte paragraphs and recomputes the
// integrity value over the body that follows the head. The file is left as it is when it is
// shorter than the header or the lengths run past its end.
void gripreseal(std::vector<uint8_t> &file)
{
    if (file.size() < sizeof(GRIP_FILEHEADER)) return;
    GRIP_FILEHEADER h;
    std::memcpy(&h, file.data(), sizeof h);
    auto digits = [](const char *p, int n) {
        uint32_t v = 0;
        for (int i = 0; i < n; i++)
            v = v << 4 | (uint32_t)(p[i] & 0x0F);
        return v;
    };
    size_t head = digits(h.headlen, 4) * 16, body = digits(h.bodylen, 4) * 16;
    if (head + body > file.size()) return;
    gripdigits(h.integrity, 2, GripIntegrity(file.data() + head, (int32_t)body));
    std::memcpy(file.data(), &h, sizeof h);
}

std::vector<uint8_t> gripdriverfile(const GRIP_DRIVERLAYOUT &layout)
{
    GRIP_DRIVERBODY body{};
    std::memcpy(body.name, PC_GRIPNAME, sizeof body.name);
    body.entry = offsetof(GRIP_DRIVERBODY, code);
    body.version = 1;
    body.buttons = (uint8_t)layout.buttons;
    body.axes = (uint8_t)layout.axes;
    body.axismax = (uint16_t)layout.axismax;
    std::memcpy(body.code, PC_GRIPCODE, sizeof body.code);

    // With 0 paragraphs given, the body size is rounded up to whole paragraphs.
    int bodyparas = layout.bodyparagraphs ? layout.bodyparagraphs : (int)(sizeof body + 15) / 16;
    size_t head = (size_t)layout.headparagraphs * 16, bodybytes = (size_t)bodyparas * 16;
    std::vector<uint8_t> file(head + bodybytes, 0);
    // A body given fewer paragraphs than the struct needs is cut short.
    std::memcpy(file.data() + head, &body, bodybytes < sizeof body ? bodybytes : sizeof body);

    GRIP_FILEHEADER h;
    h.id[0] = 'D';
    h.id[1] = 'B';
    gripdigits(h.headlen, 4, (uint32_t)layout.headparagraphs);
    gripdigits(h.bodylen, 4, (uint32_t)bodyparas);
    gripdigits(h.integrity, 2, 0);
    // The header is written only when the head holds it; gripreseal then replaces the zero
    // integrity set above.
    if (head >= sizeof h) std::memcpy(file.data(), &h, sizeof h);
    gripreseal(file);
    return file;
}
