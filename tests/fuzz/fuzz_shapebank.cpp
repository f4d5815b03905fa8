// Image banks on arbitrary data, loaded whole as the program loads them
// (unpacked first when packed): a bank the loader refuses ends in its fatal
// message naming the file; every shape of a bank it takes has its chain of
// attached records inside the bank and ending, is found by its name and
// number, and is searched for its palette and comment, drawn and converted.
#include "matchpc.h"
#include "shapewalk.h"
#include "cmn/loadshp.h"
#include "cmn/memman.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > (1u << 20)) return 0;
    putmatchfile("ART/BANK.FSH", data, size);
    matchpclight = 1; // a refused bank leaves nothing behind (loadshape frees its block)
    setwindow(matchcanvas());
    catchfatal();
    MEM_BLOCK *block = loadshape("C:\\ART\\BANK.FSH", 0, 1);
    if (!block) {
        // Refused: through the fatal stop (a file that is empty or cannot
        // be read, a foreign signature, a damaged bank), never quietly.
        if (exitcode == 0 && size > 0) std::abort();
        endinput();
        return 0;
    }
    const SHAPE_FILE *bank = (const SHAPE_FILE *)getmemaddress(block);
    int32_t length = getmemlength(block);
    int32_t count = getshapecount(bank);
    if (count > 0 && 16 + (int64_t)count * 8 > length) std::abort();
    for (int32_t i = -1; i <= count; i++) {
        SHAPE_HEADER *shape = getnthshape(bank, i);
        if ((i < 0 || i >= count) != (shape == nullptr)) std::abort();
        if (!shape) continue;
        int64_t at = (const uint8_t *)shape - (const uint8_t *)bank;
        if (at < 0 || at + (int64_t)sizeof(SHAPE_HEADER) > length) std::abort();
        walkinside((const uint8_t *)bank, at, length);
        char name[5] = {};
        getshapename(bank, i, name);
        // Names are asked for as strings: one with a byte after its first
        // zero cannot be spelled, so it is not looked for.
        size_t spelled = std::strlen(name);
        bool spellable = true;
        for (size_t k = spelled; k < 4; k++)
            if (name[k]) spellable = false;
        if (spellable && !locateshapequiet(bank, name)) std::abort();
        useshape(shape);
    }
    freememblock(block);
    endinput();
    return 0;
}
