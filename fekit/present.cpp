// present.cpp - the presentation screens. Each picture is a shape of a
// front-end file found by its tag, with its 6-bit palette in the record
// attached to it.
#include "present.h"
#include "audio/sndpxp.h"
#include "fedraw.h"
#include "fefiles.h"
#include "feinput.h"
#include "game/game.h"
#include "game/options.h"
#include "shadow.h"
#include "cmn/getargb.h"
#include "cmn/init.h"
#include "cmn/inittmr.h"
#include "cmn/keyboard.h"
#include "cmn/loadshp.h"
#include "cmn/memman.h"
#include "font/textman.h"
#include "tga/drawrect.h"
#include "tga/movdfl.h"
#include "pc/intr.h"

#include <cstdio>

namespace
{

const char SOURCE[] = "present";
constexpr int32_t HOLDTICKS = 300;
constexpr int32_t NOTICETICKS = 400;
constexpr int32_t NOTICEREADTICKS = 150; // before a key may close a notice

enum : int32_t {
    FEF_LEGAL = 43,
    FEF_TEAMA = 44,
    FEF_TEAMB = 45,
    FEF_LICENCE = 48,
    FEF_ASSOCIATION = 49,
    FEF_DERBYLOAD = 50,
    FEF_TITLE = 51,
    FEF_MERCHANDISE = 52,
};

// The loaded front-end file as an image bank; the loader has checked it
// before any shape of it is looked up.
const SHAPE_FILE *loadbank(int32_t id)
{
    return (const SHAPE_FILE *)FE_LoadFile(id);
}

// The 256 6-bit entries attached to a picture. The record is found through
// the shape's next offset; it must be a 6-bit palette lying whole inside
// the file, or the file is refused by name.
const uint8_t *picturepalette(int32_t id, const SHAPE_HEADER *shape)
{
    const uint8_t *file = (const uint8_t *)fefiletab[id].block;
    int64_t size = getmemsize(file);
    int64_t at = (const uint8_t *)shape - file + shapenext(shape);
    int next = shapenext(shape) != 0;
    if (!next || at < 0 || at + SHAPERECORDHEADER + 768 > size || file[at] != SHAPE_PAL6) {
        FATALERROR(SOURCE, "%s - PICTURE HAS NO PALETTE\n", fefiletab[id].name);
        return nullptr;
    }
    return file + at + SHAPERECORDHEADER;
}

// The screen goes black: a full-redraw frame cleared and presented.
void blackframe()
{
    FE_BeginFrame(1);
    clearwindow(0);
    FE_Present();
}

void holduntil(uint32_t start, int32_t ticks)
{
    while (getticksince(start) < ticks) pcidle();
}

// The picture stands for HOLDTICKS from the call; whileheld (when given)
// runs once it is shown, inside that time.
int heldscreen(int32_t id, const char *tag, int skippable, void (*whileheld)() = nullptr)
{
    uint32_t start = gettimerticks();
    SHAPE_HEADER *picture = locateshape(loadbank(id), tag);
    const uint8_t *palette = picturepalette(id, picture);
    blackframe();
    setpalette6(0, 256, palette);
    FE_BeginFrame(1);
    drawshapepos(picture);
    FE_Present();
    FE_ReleaseFile(id);
    if (whileheld) whileheld();
    holduntil(start, HOLDTICKS);
    return skippable && FE_AnyKeyPressed();
}

// A value in thousands with K above 999, else as it is with a blank.
void thousands(int32_t value, int32_t *shown, char *unit)
{
    *shown = value > 999 ? value / 1000 : value;
    *unit = value > 999 ? 'K' : ' ';
}

} // namespace

int ShowLegalScreen(int skippable)
{
    return heldscreen(FEF_LEGAL, "legl", skippable);
}

int ShowLicenceScreen(int skippable)
{
    return heldscreen(FEF_LICENCE, "lgxl", skippable);
}

int ShowAssociationScreen(int skippable)
{
    return heldscreen(FEF_ASSOCIATION, "mydq", skippable);
}

int ShowMerchandiseScreen(int skippable)
{
    return heldscreen(FEF_MERCHANDISE, "lgxm", skippable);
}

int ShowTitleScreen(int skippable)
{
    // The menus come next: the drive seeks and reads their first track
    // ahead while the title stands, so the music sounds as the main menu
    // opens rather than some half a second after it.
    return heldscreen(FEF_TITLE, "krvn", skippable, CueMusic);
}

void ShowLoadingScreen()
{
    if (GetGameType() == 4) {
        const SHAPE_FILE *file = loadbank(FEF_DERBYLOAD);
        SHAPE_HEADER *picture = locateshape(file, "hrun");
        const uint8_t *palette = picturepalette(FEF_DERBYLOAD, picture);
        blackframe();
        setpalette6(0, 256, palette);
        FE_BeginFrame(1);
        drawshapetranspos(picture);
        FE_ReleaseFile(FEF_DERBYLOAD);
        FE_Present();
        return;
    }
    char away[8], home[8];
    std::snprintf(away, sizeof away, "mn%2.2u", (unsigned)game.team[SIDE_AWAY]);
    std::snprintf(home, sizeof home, "mn%2.2u", (unsigned)game.team[SIDE_HOME]);
    const SHAPE_FILE *filea = loadbank(FEF_TEAMA);
    const SHAPE_FILE *fileb = loadbank(FEF_TEAMB);
    SHAPE_HEADER *versus = locateshape(filea, "vsvs");
    SHAPE_HEADER *awaylogo = locateshape(filea, away);
    SHAPE_HEADER *homelogo = locateshape(fileb, home);
    const uint8_t *versuspal = picturepalette(FEF_TEAMA, versus);
    const uint8_t *awaypal = picturepalette(FEF_TEAMA, awaylogo);
    const uint8_t *homepal = picturepalette(FEF_TEAMB, homelogo);
    blackframe();
    setpalette6(0, 256, versuspal);
    setpalette6(64, 96, awaypal + 64 * 3);
    setpalette6(160, 95, homepal + 160 * 3);
    FE_BeginFrame(1);
    drawshapetranspos(versus);
    drawshapetranspos(awaylogo);
    drawshapetranspos(homelogo);
    FE_ReleaseFile(FEF_TEAMA);
    FE_ReleaseFile(FEF_TEAMB);
    FE_Present();
}

namespace
{

// Two centred lines in colour 3 on black under the association picture's
// palette, held until a key (one that comes once readticks have passed)
// or NOTICETICKS.
void shownotice(const char *first, const char *second, int32_t readticks)
{
    const SHAPE_FILE *file = loadbank(FEF_ASSOCIATION);
    SHAPE_HEADER *picture = locateshape(file, "mydq");
    const uint8_t *palette = picturepalette(FEF_ASSOCIATION, picture);
    blackframe();
    setpalette6(0, 256, palette);
    FE_ReleaseFile(FEF_ASSOCIATION);
    for (int i = 0; i < 2; i++) {
        FE_BeginFrame(1);
        clearwindow(0);
        FE_Present();
    }
    FE_BeginFrame(1);
    setfont(builtinfont);
    textcolour(3, 0);
    DrawTextCentred(first, 320, 240);
    DrawTextCentred(second, 320, 252);
    FE_Present();
    // A key still held or buffered from the menu that started the game
    // would close a notice before it was seen: with readticks, keys count
    // only once it has stood that long.
    if (readticks) flushkeys();
    uint32_t start = timerticks;
    while (timerticks - start < (uint32_t)NOTICETICKS) {
        int key = getkey();
        if (key && timerticks - start >= (uint32_t)readticks) break;
        pcidle();
    }
}

} // namespace

void ShowLowMemoryNotice(int32_t freeextmem)
{
    int32_t have, need;
    char haveunit, needunit;
    thousands(freeextmem, &have, &haveunit);
    thousands(LOWANIMSMEMORY, &need, &needunit);
    char line[96];
    std::snprintf(line, sizeof line, "Your machine has only %d%c of extended memory available (need > %d%c).", have,
                  haveunit, need, needunit);
    shownotice(line, "Forcing game animations to low quality.", 0);
}

void ShowRefusalNotice(const char *reason)
{
    // The attract mode's demo ends at any key, as its pictures do.
    shownotice(reason, "The game returns to the menu.", game.demo ? 0 : NOTICEREADTICKS);
}
