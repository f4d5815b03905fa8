// textman.cpp - the text state: start-up and shut-down of the text manager,
// the cursor, the blend flag, and saving and restoring the whole state.
#include "textman.h"
#include "glyph.h"
#include "cmn/getargb.h"
#include "cmn/memman.h"
#include "pc/machine.h"

#include <cstring>

TEXT_STATE textstate;

namespace
{
// The blend table of a stopped PC went with its memory: the next start-up
// gets a new one.
void resettextman() { textstate = TEXT_STATE{}; }
PC_RESET textmanreset(resettextman);
} // namespace

void inittextman()
{
    // A second start-up keeps the blend table block it already has instead
    // of losing it.
    uint8_t *table = textstate.blendtable;
    int32_t size = textstate.blendtablesize;
    textstate = TEXT_STATE{};
    textstate.blendtable = table;
    textstate.blendtablesize = size;
    setfont(builtinfont);
    textcolour(findcolour(0xFFFFFFFF), findcolour(0xFF000000));
}

void closetextman()
{
    if (textstate.blendtable) gfree(textstate.blendtable);
    textstate = TEXT_STATE{};
}

void settextpos(int x, int y)
{
    textstate.cursorx = x;
    textstate.cursory = y;
}

void settextblend(int flag)
{
    textstate.blend = flag;
    selectglyphrenderer();
}

int gettextblend()
{
    return textstate.blend;
}

int gettextheight()
{
    return textstate.lineheight;
}

void savetextstate(TEXT_STATE *buffer)
{
    std::memcpy(buffer, &textstate, sizeof textstate);
}

void restoretextstate(const TEXT_STATE *buffer)
{
    // The blend table block belongs to the text manager, not to the saved
    // look: a state saved before closetextman may name a block that has been
    // freed since, so the block in use now is kept.
    uint8_t *table = textstate.blendtable;
    int32_t size = textstate.blendtablesize;
    std::memcpy(&textstate, buffer, sizeof textstate);
    textstate.blendtable = table;
    textstate.blendtablesize = size;
    if (textstate.blend && textstate.glyphbpp == 4) {
        takeblendtable();
        makeblendramp();
        makeblendtable();
    }
}
