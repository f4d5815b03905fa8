// textfor.cpp - finding a character in the font, and reading character
// codes from single-byte and Shift-JIS strings.
#include "textman.h"
#include "cmn/init.h"
#include "tga/pixio.h"

// Printable bytes 0x20-0x7F as full-width Shift-JIS codes.
const uint16_t fullwidthcodes[96] = {
    // space ! " # $ % & '
    0x8140, 0x8149, 0x8167, 0x8194, 0x8190, 0x8193, 0x8195, 0x8166,
    // ( ) * + , - . /
    0x8169, 0x816A, 0x8196, 0x817B, 0x8143, 0x817C, 0x8144, 0x815E,
    // 0-9
    0x824F, 0x8250, 0x8251, 0x8252, 0x8253, 0x8254, 0x8255, 0x8256, 0x8257, 0x8258,
    // : ; < = > ? @
    0x8146, 0x8147, 0x8183, 0x8181, 0x8184, 0x8148, 0x8197,
    // A-Z
    0x8260, 0x8261, 0x8262, 0x8263, 0x8264, 0x8265, 0x8266, 0x8267, 0x8268, 0x8269, 0x826A, 0x826B,
    0x826C, 0x826D, 0x826E, 0x826F, 0x8270, 0x8271, 0x8272, 0x8273, 0x8274, 0x8275, 0x8276, 0x8277,
    0x8278, 0x8279,
    // [ \ ] ^ _ `
    0x816D, 0x815F, 0x816E, 0x81AA, 0x8151, 0x8165,
    // a-z
    0x8281, 0x8282, 0x8283, 0x8284, 0x8285, 0x8286, 0x8287, 0x8288, 0x8289, 0x828A, 0x828B, 0x828C,
    0x828D, 0x828E, 0x828F, 0x8290, 0x8291, 0x8292, 0x8293, 0x8294, 0x8295, 0x8296, 0x8297, 0x8298,
    0x8299, 0x829A,
    // { | } ~ and 0x7F
    0x816F, 0x8162, 0x8170, 0x8160, 0x81A6};

const FONT_CHAR *fortext(uint32_t code)
{
    if (textstate.textmarker < TEXTMARKER) {
        FATALERROR("font\\textfor",
                   "fortext - TEXT MANAGER NOT INITIALIZED (call inittextman first) %d\n",
                   textstate.textmarker);
        return nullptr;
    }
    // A dense table from code 32 holds the code at its own place; codes
    // below 32 or past the table's end are only searched for, never read
    // from outside it.
    if (code >= 32 && code - 32 < (uint32_t)textstate.count) {
        const FONT_CHAR *entry = textstate.chars + (code - 32);
        if (entry->code == code) return entry;
    }
    return findfontchar(code, textstate.chars, textstate.count, sizeof(FONT_CHAR));
}

const FONT_CHAR *findfontchar(uint32_t code, const void *table, int count, int entrysize)
{
    const uint8_t *base = (const uint8_t *)table;
    for (int n = count; n > 0; n /= 2) {
        const uint8_t *probe = base + (size_t)(n / 2) * (size_t)entrysize;
        uint32_t found = load16(probe);
        if (found == code) return (const FONT_CHAR *)probe;
        if (code > found) {
            base = probe + entrysize;
            n--;
        }
    }
    return nullptr;
}

uint32_t readchar(const char **string)
{
    uint8_t b = (uint8_t) * *string;
    if (b) (*string)++;
    return b;
}

uint32_t readcharjis(const char **string)
{
    const uint8_t *s = (const uint8_t *)*string;
    if (s[0] & 0x80) {
        // A lead byte at the end of the string has no second byte: it is
        // taken alone, and the terminator is left for the next read.
        if (s[1] == 0) {
            (*string)++;
            return s[0];
        }
        *string += 2;
        return (uint32_t)s[0] << 8 | s[1];
    }
    if (s[0] >= 0x20) {
        (*string)++;
        return fullwidthcodes[s[0] - 0x20];
    }
    if (s[0]) (*string)++;
    return s[0];
}
